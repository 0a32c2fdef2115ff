// The script window and the script output window driven as a user drives them: a script typed
// into the editor, Run pressed, the output read from the output window's pages. Every
// registered routine is called from a script here.
//
// Reference values (Python 3 with SciPy 1.10 from Debian):
//   stats.skew([1,2,3,10], bias=False) = 1.7636326148038886
//   stats.kurtosis([1,2,3,10], bias=False) = 3.2280000000000015
//   x = [1, 2147483647, 3], the code counted as a value with mean and sd of the known values
//     (1, 3): d = (2147483647 - 2)/sqrt(2); skew = 1.5 d^3 = 5.252134756874758e+27,
//     kurtosis = (d^4 + 0.5)/3 - 3 = 1.7723039844763674e+36
//   stats.norm.ppf(0.975) = 1.959963984540054
//   special.fresnel(1.0) = (S 0.4382591473903547, C 0.779893400376823)
//   np.linalg.svd([[1,2],[3,4],[5,6]]): s = 9.52551809, 0.51430058;
//     V = [[-0.61962948, -0.78489445], [-0.78489445, 0.61962948]] (columns up to sign)
//   np.linalg.inv([[4,7],[2,6]]) = [[0.6, -0.7], [-0.2, 0.4]]
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCompleter>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

#include "graphics/graphUnit.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"
#include "scripting/scriptUnit.h"
#include "scripting/scripteditor.h"
#include "scripting/scriptkit.h"
#include "scripting/scriptobjects.h"
#include "scripting/scriptoutputUnit.h"
#include "support/mainkit.h"

namespace {

// A declaration is enough here because the fixture's method takes only a pointer to the cases. The
// struct's body follows further down, ahead of the method's definition, which copies the cases and
// so needs the complete type. Both places are unnamed namespaces, which are one and the same
// namespace within a translation unit.
struct MemberCase;

// Fixture of the window tests. A test hands a script's text to run() and compares the lines that
// one run wrote, while out()->textMemo goes on holding the text of earlier runs. Message boxes are
// read from dialogs(), which collects them across runs, so a test clears it before it looks for a
// further error.
class ScriptWindow : public ScriptRunTest {
protected:
    // Runs each case's script with a control x on a form f shown modally (see MemberCase).
    void runMemberCases(const MemberCase* cases, std::size_t count);
    double number(const QString& text) {
        bool ok = false;
        const double v = text.toDouble(&ok);
        EXPECT_TRUE(ok) << text.toStdString();
        return v;
    }
};

}  // namespace

// The life of the two windows: the script window opens visible, a run brings up the output window,
// and closing hides the script window without destroying it. The pointer checks use ASSERT because
// the lines after them dereference the windows.
TEST_F(ScriptWindow, OpensHiddenOutputWindowAndRunsAnEmptyScript) {
    TscriptForm* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->windowTitle(), "Scripting");
    // An empty text is a valid script: it writes no line and raises no message box, and the output
    // window is still visible after the run.
    EXPECT_TRUE(run("").isEmpty());
    ASSERT_NE(out(), nullptr);
    EXPECT_TRUE(out()->isVisible());
    EXPECT_EQ(out()->windowTitle(), "Script output");
    EXPECT_TRUE(dialogs().errors().isEmpty());
    // Closing hides; opening again shows the same window with its text.
    s->sourceMemo->setPlainText("x := 1;");
    s->closeSpeedButton->click();
    EXPECT_FALSE(s->isVisible());
    // The same pointer proves that no second window was made. The text typed before closing is
    // still there because the editor lived on inside the hidden window.
    EXPECT_EQ(open(), s);
    EXPECT_EQ(s->sourceMemo->toPlainText(), "x := 1;");
}

TEST_F(ScriptWindow, TextAccumulatesAcrossRunsUntilCleartext) {
    EXPECT_EQ(run("textout('a'); y := 2; textout(y * 1.25);"), QStringList({"a", "2.5"}));
    EXPECT_EQ(out()->textMemo->toPlainText(), "a\n2.5");
    run("textout('a'); y := 2; textout(y * 1.25);");
    EXPECT_EQ(out()->textMemo->toPlainText(), "a\n2.5\na\n2.5");
    // A fresh vector or array is filled with zeros. A vector is written with one element per line,
    // an array with one line per row and a tab after each element, the last one included, hence
    // "0\t0\t". As cleartext comes first, the four lines of the earlier runs are gone.
    run("cleartext; textout(vector(3)); textout(array(2, 2));");
    EXPECT_EQ(out()->textMemo->toPlainText(), "0\n0\n0\n0\t0\t\n0\t0\t");
}

// One line of 1 MiB without a blank: the memo's word wrap would look for the word's end from
// the start of every line of the window (minutes); from such a line on the memo wraps anywhere,
// until cleartext, and takes the text in a time in proportion to its length.
TEST_F(ScriptWindow, OneLongLineWithoutBlanksIsTakenWhole) {
    // 1048576 is 2^20 characters. The short line after the long one shows that the output goes on
    // normally once the memo has changed its way of wrapping.
    const QStringList lines =
        run("s := StringOfChar('x', 1048576); textout(s); textout('short words');");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 1048576);
    EXPECT_EQ(lines[1], "short words");
    EXPECT_EQ(out()->textMemo->wordWrapMode(), QTextOption::WrapAnywhere);
    run("cleartext; textout('short words');");
    // The wrap mode belongs to the window and outlives the run that changed it. Only the run that
    // starts with cleartext brings back wrapping at word boundaries, so a later test of the layout
    // depends on that call.
    EXPECT_EQ(out()->textMemo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

TEST_F(ScriptWindow, ErrorsShowMessageAndLineAndMarkTheLine) {
    TscriptForm* s = open();
    run("x := ;\ntextout(1);");
    ASSERT_EQ(dialogs().errors().size(), 1u);
    EXPECT_EQ(dialogs().errors()[0], "Expression expected but ';' found; Line 1");
    EXPECT_EQ(s->lasterrorline, 0);
    EXPECT_TRUE(s->isMarked(0));
    // The next run removes the mark before it compiles; a run-time error marks its own line.
    dialogs().clear();
    EXPECT_EQ(run("textout(1);\na := vector(2);\na[3] := 1;\ntextout(2);"), QStringList({"1"}));
    EXPECT_FALSE(s->isMarked(0));
    ASSERT_EQ(dialogs().errors().size(), 1u);
    EXPECT_EQ(dialogs().errors()[0], "Index out of bounds; Line 3");
    EXPECT_TRUE(s->isMarked(2));
    EXPECT_EQ(s->lasterrorline, 2);
    // An argument count that does not fit the registered routine is a compile error.
    dialogs().clear();
    run("\ndrawline(0, 0, 1, 1);");
    ASSERT_EQ(dialogs().errors().size(), 1u);
    EXPECT_EQ(dialogs().errors()[0], "Not enough actual parameters; Line 2");
    // The program's windows are not reachable by their names.
    dialogs().clear();
    // The message gives the name in lower case, as the language does not distinguish capitals. The
    // identifier is unknown to the compiler, so nothing is run and the window stays as it is.
    run("scriptForm.Close;");
    EXPECT_EQ(dialogs().errors(), QStringList({"Unknown identifier: scriptform; Line 1"}));
}

// Pins the numbers behind the names. The eight colours are 0 to 7 in this order, so a script may
// write 1 for red, as the test of savegraphic does. The results 1 and 2 are what ShowModal gives
// for OK and Cancel further down, and pi is written with 15 significant digits.
TEST_F(ScriptWindow, ConstantsOfTheWindow) {
    EXPECT_EQ(run("textout(black); textout(red); textout(blue); textout(green); textout(purple); "
                  "textout(yellow); textout(gray); textout(brown); textout(mrOk); "
                  "textout(mrCancel); textout(pi);"),
              QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "1", "2", "3.14159265358979"}));
}

// Sizes and slices of arrays. Indices start at 1; a row or column past the end is no error but
// reads as zeros of the right length, while index 0 stops the run.
TEST_F(ScriptWindow, ShapeRoutines) {
    // With a of 3 rows and 4 columns, row(a, 2) has 4 elements and its third is the 7 stored at
    // [2, 3]; column(a, 4) has 3 elements and its third is the 9 stored at [3, 4]. Row 5 and
    // column 5 do not exist, so their elements add up to 0, but they still have 4 and 3 elements.
    const QStringList r =
        run("v := vector(3); textout(nrows(v));\n"
            "a := array(3, 4); a[2, 3] := 7; a[3, 4] := 9;\n"
            "textout(nrows(a)); textout(ncols(a));\n"
            "r := row(a, 2); textout(nrows(r)); textout(r[3]);\n"
            "r := row(a, 5); textout(nrows(r)); textout(r[1] + r[2] + r[3] + r[4]);\n"
            "c := column(a, 4); textout(nrows(c)); textout(c[3]);\n"
            "c := column(a, 5); textout(nrows(c)); textout(c[1] + c[2] + c[3]);");
    EXPECT_EQ(r, QStringList({"3", "3", "4", "4", "7", "4", "0", "3", "9", "3", "0"}));
    dialogs().clear();
    // Contrast with row(a, 5) above: below the first index there is no empty row to hand out, so
    // the call fails with the line it stands on.
    run("a := array(3, 4);\nr := row(a, 0);");
    EXPECT_EQ(dialogs().errors(), QStringList({"Index out of bounds; Line 2"}));
    dialogs().clear();
    run("x := 5;\nn := nrows(x);");
    EXPECT_EQ(dialogs().errors(), QStringList({"Array expected; Line 2"}));
}

// The code 2147483647 stands for an unknown value. The mean leaves it out, while the expected skew
// and kurtosis take it as an ordinary element, so the two groups of routines must not be given a
// common filter without changing these results.
TEST_F(ScriptWindow, StatisticsRoutines) {
    // For v = (1, 2147483647, 3) the mean is (1 + 3) / 2 = 2. The vector w holds only known
    // values, so its skew and kurtosis can be compared directly with the bias-corrected reference
    // values.
    const QStringList r =
        run("v := vector(3); v[1] := 1; v[2] := 2147483647; v[3] := 3;\n"
            "textout(mean(v)); textout(skew(v)); textout(kurtosis(v));\n"
            "w := vector(4); w[1] := 1; w[2] := 2; w[3] := 3; w[4] := 10;\n"
            "textout(skew(w)); textout(kurtosis(w));");
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[0], "2");
    // The result is divided by its reference to make the tolerance a relative one. Neighbouring
    // doubles near 5e27 lie far more than 1e-12 apart, so an absolute tolerance of that size would
    // demand the identical bits.
    EXPECT_NEAR(number(r[1]) / 5.252134756874758e+27, 1, 1e-12);
    EXPECT_NEAR(number(r[2]) / 1.7723039844763674e+36, 1, 1e-12);
    EXPECT_NEAR(number(r[3]), 1.7636326148038886, 1e-12);
    EXPECT_NEAR(number(r[4]), 3.2280000000000015, 1e-12);
    // A vector without a known element: 0/0 stops the run.
    dialogs().clear();
    run("v := vector(2); v[1] := 2147483647; v[2] := 2147483647;\nm := mean(v);");
    EXPECT_EQ(dialogs().errors(), QStringList({"Invalid floating point operation; Line 2"}));
}

// The arr... routines keep the shape of what they are given: a number gives a number, a vector
// gives a vector written line by line, and an array gives rows with tabs. The last expected entry,
// "2\t3\t", is the one row holding the roots of 4 and 9.
TEST_F(ScriptWindow, ElementwiseRoutines) {
    const QStringList r =
        run("textout(arrabs(-2)); textout(arrsqrt(16)); textout(arrexp(0)); textout(arrln(1));\n"
            "textout(arrcos(0)); textout(arrsin(0)); textout(arrtan(0));\n"
            "v := vector(2); v[1] := -1; v[2] := 4; textout(arrabs(v));\n"
            "a := array(1, 2); a[1, 1] := 4; a[1, 2] := 9; textout(arrsqrt(a));");
    EXPECT_EQ(r, QStringList({"2", "4", "1", "0", "1", "0", "0", "1", "4", "2\t3\t"}));
    dialogs().clear();
    // The elements of a new vector are 0, and the logarithm of 0 has no finite value. The run
    // stops there instead of storing an infinity in the result.
    run("v := vector(2);\nw := arrln(v);");
    EXPECT_EQ(dialogs().errors(), QStringList({"Invalid floating point operation; Line 2"}));
    dialogs().clear();
    run("w := arrsqrt(-1);");
    EXPECT_EQ(dialogs().errors(), QStringList({"Invalid floating point operation; Line 1"}));
}

// Linear algebra from a script: the inverse, the product, the singular value decomposition, and
// what happens with arguments that are no matrices. Results are compared with tolerances wherever
// they come from an elimination or an iteration, and as text where small whole numbers must come
// out exactly.
TEST_F(ScriptWindow, MatrixRoutines) {
    // The determinant of a is 4 * 6 - 7 * 2 = 10, which gives the inverse (0.6, -0.7; -0.2, 0.4).
    // The last line of the script passes a number or a text where a matrix belongs; these calls
    // raise no error, and the sum with 1 reveals what the variables hold afterwards.
    const QStringList r =
        run("a := array(2, 2); a[1, 1] := 4; a[1, 2] := 7; a[2, 1] := 2; a[2, 2] := 6;\n"
            "textout(inv(a));\n"
            "b := array(2, 1); b[1, 1] := 5; b[2, 1] := 6; textout(arrmult(a, b));\n"
            "m := array(3, 2); m[1, 1] := 1; m[1, 2] := 2; m[2, 1] := 3; m[2, 2] := 4;\n"
            "m[3, 1] := 5; m[3, 2] := 6; s := svd(m);\n"
            "textout(nrows(s)); textout(ncols(s)); textout(s[1, 3]); textout(s[2, 3]);\n"
            "textout(abs(s[1, 1])); textout(abs(s[2, 1])); textout(s[0, 0]);\n"
            "x := inv(5); y := arrmult(1, a); z := svd('no'); textout(x + y + z + 1);");
    ASSERT_EQ(r.size(), 12);
    // The tab after the last element makes split() return three parts for a row of two; the third
    // is empty and is not read.
    const QStringList inv1 = r[0].split('\t'), inv2 = r[1].split('\t');
    EXPECT_NEAR(number(inv1[0]), 0.6, 1e-12);
    EXPECT_NEAR(number(inv1[1]), -0.7, 1e-12);
    EXPECT_NEAR(number(inv2[0]), -0.2, 1e-12);
    EXPECT_NEAR(number(inv2[1]), 0.4, 1e-12);
    EXPECT_EQ(r[2], "62\t");  // 4*5 + 7*6
    EXPECT_EQ(r[3], "46\t");  // 2*5 + 6*6
    // For the 3 x 2 matrix m the result has 2 rows and 3 columns: the singular values stand in
    // column 3, and the first two columns hold the vectors. The row and column counts are checked
    // first, as the indices used below depend on them.
    EXPECT_EQ(r[4], "2");
    EXPECT_EQ(r[5], "3");
    // The tolerance follows the reference values, which are given with 8 decimals. For the vectors
    // the script writes absolute values, because a singular vector is determined only up to its
    // sign.
    EXPECT_NEAR(number(r[6]), 9.52551809, 1e-7);
    EXPECT_NEAR(number(r[7]), 0.51430058, 1e-7);
    EXPECT_NEAR(number(r[8]), 0.61962948, 1e-7);
    EXPECT_NEAR(number(r[9]), 0.78489445, 1e-7);
    EXPECT_EQ(r[10], "0");
    EXPECT_EQ(r[11], "1");  // the results left unset read as 0
    EXPECT_TRUE(dialogs().errors().isEmpty());
    // A singular matrix shows the box of the elimination (a zero pivot: "ill conditioned");
    // the routine still returns an array.
    dialogs().clear();
    // array(2, 2) is a matrix of zeros, so the elimination meets a zero pivot. The failure is
    // reported by a message box and not as an error of the script: the run goes on, and the text
    // of the box carries no "; Line" ending.
    EXPECT_EQ(run("b := inv(array(2, 2)); textout(nrows(b));"), QStringList({"2"}));
    EXPECT_EQ(dialogs().errors(), QStringList({"Error in Gauss - ill conditioned matrix"}));
}

// Special functions against reference values, and the random generators by their means. The
// arguments at the edge of a range (probabilities 0 and 1, a standard deviation of 0, gamma(0))
// are compared as exact texts, since a fixed value is expected of them.
TEST_F(ScriptWindow, FunctionsAndRandomNumbers) {
    const QStringList r =
        run("textout(tan(pi / 4)); textout(arctan2(1, 0)); f := fresnel(1);\n"
            "textout(f[1]); textout(f[2]); textout(invnorm(0.975)); textout(invnorm(1));\n"
            "textout(invnorm(0)); textout(normal(5, 0)); textout(gamma(0));\n"
            "s := 0; for i := 1 to 2000 do s := s + normal(10, 2); textout(s / 2000);\n"
            "s := 0; for i := 1 to 2000 do s := s + gamma(3); textout(s / 2000);");
    ASSERT_EQ(r.size(), 11);
    EXPECT_NEAR(number(r[0]), 1, 1e-14);
    EXPECT_NEAR(number(r[1]), M_PI / 2, 1e-14);
    // The order is the cosine integral first and the sine integral second. SciPy's fresnel returns
    // the pair the other way round, so the two reference values from the list at the top must be
    // swapped here.
    EXPECT_NEAR(number(r[2]), 0.779893400376823, 1e-9);
    EXPECT_NEAR(number(r[3]), 0.4382591473903547, 1e-9);
    EXPECT_NEAR(number(r[4]), 1.959963984540054, 1e-6);
    EXPECT_EQ(r[5], "0");
    EXPECT_EQ(r[6], "-2147483647");
    // With a standard deviation of 0 the draw has no spread, so normal(5, 0) must give the mean
    // itself whatever the generator delivers.
    EXPECT_EQ(r[7], "5");
    EXPECT_EQ(r[8], "0");
    // Means of 2000 draws within four standard errors: 2/sqrt(2000), sqrt(3)/sqrt(2000).
    EXPECT_NEAR(number(r[9]), 10, 4 * 2 / std::sqrt(2000.0));
    // A gamma variable of shape 3 and scale 1 has mean 3 and variance 3, hence the square root of
    // 3 as its standard deviation. The limits come to about 0.18 for the normal mean and 0.15 for
    // this one. A correct generator with a varying seed would miss one of them about once in 16000
    // checks.
    EXPECT_NEAR(number(r[10]), 3, 4 * std::sqrt(3.0) / std::sqrt(2000.0));
}

// What a script gets from the selected cells: the numbers, the group codes, the symbols and the
// labels. The order matters: the cells are filled, one column is declared a group column and one
// row gets a symbol, and only then is the selection made and the script run.
TEST_F(ScriptWindow, SelectionRoutines) {
    fill(
        "\tg\tx\ty\n"
        "r1\tA\t1\t5\n"
        "r2\tb\t?\t6\n"
        "r3\ta\t3\t7\n");
    // Column 4, row 1 of the grid belongs to the first data column, as data columns start at grid
    // column 4. The entry turns g into a column of groups, which is why the array handed to the
    // script has the two columns x and y although three are selected.
    testkit::typeCell(form(), 4, 1, "Group");
    // Grid row 4 is the second data row, as data rows start at grid row 3. The script reads this
    // entry as s[2] = 10, the number that also draws stars in drawsymbols; the first row has no
    // entry and gives 0.
    grid().setCells(2, 4, "Star");
    select("A1:C3");
    const QStringList r =
        run("a := spreadsheet_array; textout(a);\n"
            "g := spreadsheet_groups(1); textout(g);\n"
            "textout(spreadsheet_groups(2)); z := spreadsheet_groups(0); textout(z);\n"
            "s := spreadsheet_symbols; textout(s[1]); textout(s[2]);\n"
            "l := spreadsheet_rowlabels; textout(l[1] + l[3]);\n"
            "c := spreadsheet_columnlabels; textout(c[1] + c[2]); textout(nrows(c));");
    // The "?" in x arrives as 2147483647. The groups A, b, a become 1, 2, 1, so capitals do not
    // separate groups. The labels are joined by + to fit in one line: "r1" and "r3" to "r1r3", "x"
    // and "y" to "xy"; the group column has no label among them.
    EXPECT_EQ(r, QStringList({"1\t5\t", "2147483647\t6\t", "3\t7\t", "1", "2", "1", "0", "0", "0",
                              "0", "0", "10", "r1r3", "xy", "2"}));
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

// Without a selection the routines do not stop the script. Each of the three calls shows its own
// message and gives 0, so a script that asks repeatedly brings up as many boxes as it makes calls.
TEST_F(ScriptWindow, SelectionRoutinesWithoutASelection) {
    const QStringList r =
        run("a := spreadsheet_array; textout(a); b := spreadsheet_array; "
            "textout(b); textout(spreadsheet_symbols);");
    EXPECT_EQ(r, QStringList({"0", "0", "0"}));
    EXPECT_EQ(dialogs().errors(),
              QStringList({"No data selected", "No data selected", "No data selected"}));
    // The copy is handed back after the run.
    EXPECT_EQ(form().findChild<TscriptForm*>()->selectedarr, nullptr);
}

// A whole column is read from the grid without a selection. Column numbers count from the first
// data column, so number 1 is grid column 4 and number 0 the row names beside it.
TEST_F(ScriptWindow, SpreadsheetColumnReadsTheGrid) {
    fill("\tx\ty\n1\t1\t\n2\t?\t\n3\tabc\t\n4\t\t\n5\t2.5\t\n6\t\t\n");
    // Grid column 5, row 3 is the first data row of column 2, which is otherwise empty.
    testkit::typeCell(form(), 5, 3, "a");
    const QStringList r =
        run("textout(spreadsheet_column(1)); textout(spreadsheet_column(2)); "
            "textout(spreadsheet_column(3));");
    // Column 1 gives five values: it ends at the last filled row, and the "?", the text and the
    // empty cell before that become 2147483647. Column 2 holds nothing but the text a and gives 1.
    // Column 3 is empty and gives a plain 0.
    EXPECT_EQ(r, QStringList({"1", "2147483647", "2147483647", "2147483647", "2.5", "1", "0"}));
    // Column 0 is the row-name column (grid column 3), inside the grid: its numbers are read as
    // any column's, a name that is no number gives the missing code. The new grid numbers its
    // 99 data rows.
    testkit::typeCell(form(), 3, 4, "second");
    EXPECT_EQ(run("v := spreadsheet_column(0); textout(nrows(v)); textout(v[1]); "
                  "textout(v[2]); textout(v[99]);"),
              QStringList({"99", "1", "2147483647", "99"}));
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
    // Column 0 is the lowest number accepted. A negative one would point to the grid columns left
    // of the row names, and it is refused with the number in the message.
    run("v := spreadsheet_column(-1);");
    EXPECT_EQ(dialogs().errors(), QStringList({"spreadsheet_column: no data column -1; Line 1"}));
}

// Writing cells from a script: where the value lands, that each write can be undone, that the file
// counts as changed, and that an index outside the grid changes nothing.
TEST_F(ScriptWindow, SpreadsheetSetWritesWithUndoAndTheUnsavedFlag) {
    fill("\tx\n1\t1\n2\t2\n");
    select("A1:A2");
    // Cleared before the run so that the flag seen afterwards comes from the script and not from
    // filling the grid. The number of undo states is taken at the same point for the same reason.
    form().dirtyflag = false;
    const int undoStates = int(form().undostatelist.size());
    // The second spreadsheet_array comes after the write, yet b[1, 1] is the 1 from before it. The
    // selection is thus handed out as it stood at the first call of the run, while
    // spreadsheet_column reads the grid itself and shows the new 5.
    const QStringList r =
        run("a := spreadsheet_array;\nspreadsheet_set(1, 1, '5');\n"
            "textout(spreadsheet_column(1)); b := spreadsheet_array; "
            "textout(b[1, 1]); spreadsheet_set(0, 1, 'new');");
    EXPECT_EQ(r, QStringList({"5", "2", "1"}));
    // spreadsheet_set takes the row first and the column second, Cells the column first. The data
    // cell (1, 1) is grid column 1 + 3 = 4 and grid row 1 + 2 = 3; row 0 is the line of column
    // names, so 'new' lands in grid row 2.
    EXPECT_EQ(grid().Cells(4, 3), "5");
    EXPECT_EQ(grid().Cells(4, 2), "new");
    EXPECT_TRUE(form().dirtyflag);
    // One undo state per call: the run made two writes, so the user must undo twice to get back to
    // the starting point.
    EXPECT_EQ(int(form().undostatelist.size()), undoStates + 2);
    // Indices outside the grid are refused; the grid keeps its cells.
    dialogs().clear();
    // The first line is carried out before the second one fails, and its effect stays. A failing
    // script is not rolled back, which the check of the cell further down relies on: it finds the
    // 'x' written here.
    run("spreadsheet_set(1, 1, 'x');\nspreadsheet_set(-1, 1, 'y');");
    EXPECT_EQ(dialogs().errors(),
              QStringList({"spreadsheet_set: cell (-1, 1) lies outside the spreadsheet; Line 2"}));
    dialogs().clear();
    run("spreadsheet_set(1, 100000, 'z');");
    EXPECT_EQ(dialogs().errors().size(), 1);
    EXPECT_EQ(grid().Cells(4, 3), "x");
    // The largest indices are refused too (the grid row and column would overflow int).
    struct Far {
        const char* script;
        const char* error;
    };
    // Both indices are tried together and each one alone, because row and column are shifted by
    // different amounts (2 and 3) and either sum would pass the largest int, 2147483647.
    const Far far[] = {
        {"spreadsheet_set(2147483647, 2147483647, '5');",
         "spreadsheet_set: cell (2147483647, 2147483647) lies outside the spreadsheet; Line 1"},
        {"spreadsheet_set(1, 2147483647, '5');",
         "spreadsheet_set: cell (1, 2147483647) lies outside the spreadsheet; Line 1"},
        {"spreadsheet_set(2147483647, 1, '5');",
         "spreadsheet_set: cell (2147483647, 1) lies outside the spreadsheet; Line 1"},
    };
    // The errors are cleared in each round, so the one expected text is the complete list and a
    // second message would be noticed.
    for (const Far& f : far) {
        dialogs().clear();
        run(f.script);
        EXPECT_EQ(dialogs().errors(), QStringList({f.error})) << f.script;
    }
    EXPECT_EQ(grid().Cells(4, 3), "x");
    // A column far past the grid is an empty column.
    dialogs().clear();
    // Reading is more lenient than writing: a column beyond the grid gives the same 0 as an empty
    // column inside it, without an error, even for the largest number.
    EXPECT_EQ(run("textout(spreadsheet_column(2147483647));"), QStringList({"0"}));
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

// Each drawing routine is judged by the objects it puts into the graph's list and not by pixels.
// The counts by type show how a call is broken up, for instance a polyline into its segments or a
// histogram into its bars.
TEST_F(ScriptWindow, GraphRoutinesAddToTheGraph) {
    run("drawline(0, 0, 1, 1, red); redraw;");
    // The pointer is taken once and used after all the later runs, so the test depends on the
    // output window keeping the same graph object for as long as it lives.
    grcontext* g = out()->grc.get();
    ASSERT_EQ(g->grobjects.size(), 1u);
    EXPECT_EQ(g->grobjects[0]->otyp, otype::Line);
    // Colour number 1 has become an opaque red with alpha in the top byte. The tag keeps the
    // number the script gave: 1 for this red line, 2 for the blue text below.
    EXPECT_EQ(g->grobjects[0]->Color, 0xFFFF0000u);
    EXPECT_EQ(g->grobjects[0]->tag, 1);
    // The line runs from 0 to 1 and must fit on the axis, which may reach further on both sides,
    // hence the inequalities. After setaxes the ends must be exactly those the script asked for.
    EXPECT_LE(g->xscalestart, 0);
    EXPECT_GE(g->xscaleend, 1);
    run("setaxes(-1, 2, -1, 2);");
    EXPECT_EQ(g->xscalestart, -1);
    EXPECT_EQ(g->xscaleend, 2);
    EXPECT_EQ(g->yscalestart, -1);
    EXPECT_EQ(g->yscaleend, 2);

    // Graph and settings stay across runs; cleargraphic empties the list.
    run("cleargraphic; drawtext(0.5, 0.5, 'hi', blue); drawpoints(1, 2, green);\n"
        "x := vector(3); y := vector(4); x[2] := 1; x[3] := 2; y[2] := 1;\n"
        "drawpolyline(x, y, black); drawpoints(x, y, black);\n"
        "drawsymbols(x, y, 2, 10); drawsymbols(1, 1, 2, 16);\n"
        "drawrectangle(0, 0, 1, 1, gray); drawellipse(0, 0, 2, 1, 0.5, brown);\n"
        "one := vector(1); drawpolyline(one, one, red);");
    // From the script above: one single dot and three from the vectors make 4 dots, and a polyline
    // through 3 points makes 2 lines. The vector y has one element more than x, which does no
    // harm, and a polyline of a single point adds no line.
    int lines = 0, dots = 0, stars = 0;
    for (const auto& o : g->grobjects) {
        if (o->otyp == otype::Line) ++lines;
        if (o->otyp == otype::Dot) ++dots;
        if (o->otyp == otype::Star) {
            ++stars;
            // The symbols were drawn with colour number 2, the opaque blue; the 3 stars come from
            // the call with symbol 10 and the vectors of three points.
            EXPECT_EQ(o->Color, 0xFF0000FFu);
        }
        if (o->otyp == otype::Txt) {
            EXPECT_EQ(o->tag, 2);
        }
    }
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(dots, 4);
    EXPECT_EQ(stars, 3);
    // One text, 4 dots, 2 lines, 3 stars and 2 objects of types the loop does not count make 12.
    // The total catches an extra object that the counts by type would overlook.
    EXPECT_EQ(g->grobjects.size(), 1u + 4 + 2 + 3 + 2);
    EXPECT_TRUE(dialogs().errors().isEmpty());

    // The four points are the corners of the unit square: (0, 0), (1, 0), (0, 1) and (1, 1). They
    // all lie on the hull, which is one polygon. The data for the other plots are 30, 60, up to
    // 180, six values that also serve as angles for the rose.
    run("cleargraphic; x := vector(4); y := vector(4); x[2] := 1; y[3] := 1; x[4] := 1; "
        "y[4] := 1; drawconvexhull(x, y, red);\n"
        "d := vector(6); for i := 1 to 6 do d[i] := i * 30; drawhistogram(d, 3, blue, true);\n"
        "drawbars(d, green); drawboxplot(d, 2, true); drawrose(d, 4, false, false);");
    int polygons = 0, recs = 0, sectors = 0;
    for (const auto& o : g->grobjects) {
        if (o->otyp == otype::Polygon) ++polygons;
        if (o->otyp == otype::Rec) ++recs;
        if (o->otyp == otype::Sector) ++sectors;
    }
    EXPECT_EQ(polygons, 1);
    EXPECT_EQ(recs, 3 + 6 + 1);  // three histogram bars, six bars and the box
    // One sector for each of the 4 classes asked of drawrose.
    EXPECT_EQ(sectors, 4);
    EXPECT_TRUE(dialogs().errors().isEmpty());

    dialogs().clear();
    // Here y is the shorter vector. The length of x sets how many points are read, so the third
    // point asks for y[3] and fails, whereas the longer y above was accepted.
    run("x := vector(3);\ny := vector(2);\ndrawpolyline(x, y, red);");
    EXPECT_EQ(dialogs().errors(), QStringList({"Index out of bounds; Line 3"}));
    dialogs().clear();
    // A single number is no data set. The message starts with the name of the routine, which the
    // general "Index out of bounds" does not have.
    run("drawbars(5, red);");
    EXPECT_EQ(dialogs().errors(), QStringList({"drawbars: array expected; Line 1"}));
}

// A matrix takes over the whole graph: it sets both axes and the colour scale itself, so no
// setaxes or redraw is needed in the script.
TEST_F(ScriptWindow, DrawMatrixSetsItsOwnRangesAndColourScale) {
    // Three cells are set and the other nine stay 0. One of the three is 2147483647, the code of
    // an unknown value, which would be the largest number of the matrix if it counted.
    run("a := array(3, 4); a[1, 1] := -1000; a[3, 4] := 5E6; a[2, 2] := 2147483647;\n"
        "drawmatrix(a, false);");
    grcontext* g = out()->grc.get();
    ASSERT_EQ(g->grobjects.size(), 1u);
    EXPECT_EQ(g->grobjects[0]->otyp, otype::Matrix);
    EXPECT_EQ(g->grobjects[0]->tag, 0);
    EXPECT_EQ(g->xscalestart, 0);
    EXPECT_EQ(g->xscaleend, 4);
    // One unit per cell: 4 columns give x from 0 to 4, and 3 rows give y from -3 to 0. The rows
    // run downwards from 0, which puts the first row at the top.
    EXPECT_EQ(g->yscalestart, -3);
    EXPECT_EQ(g->yscaleend, 0);
    EXPECT_TRUE(g->colorscale);
    EXPECT_TRUE(g->absolutey);
    EXPECT_EQ(g->colorscalemin, -1000);
    // The scale ends at 5e6, the largest known value. The 2147483647 in cell (2, 2) is left out,
    // as it would squeeze the colours of the real values into a small part of the scale.
    EXPECT_EQ(g->colorscalemax, 5e6);
}

// savegraphic writes the file it names, without a dialog, in the format of its extension: a
// script may draw and save many pictures.
TEST_F(ScriptWindow, SaveGraphicWritesTheNamedFile) {
    // The folder and the files in it are removed when this object goes out of scope, so it must
    // outlive the checks that read them.
    QTemporaryDir dir;
    const QString svg = dir.filePath("g.svg");
    const QString png = dir.filePath("g.png");
    // A red diagonal from the lower left to the upper right corner of the axes.
    EXPECT_EQ(run(QString("drawline(0, 0, 1, 1, 1); setaxes(0, 1, 0, 1); savegraphic('%1'); "
                          "savegraphic('%2'); textout('on');")
                      .arg(svg, png)),
              QStringList({"on"}));
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(dialogs().answers.empty());
    // The SVG is checked as text: it begins directly with its root element, and the stroke is red
    // because the fifth argument of drawline was colour number 1.
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray doc = f.readAll();
    EXPECT_TRUE(doc.startsWith("<svg "));
    EXPECT_TRUE(doc.contains("stroke=\"rgb(255,0,0)\"")) << doc.left(2000).toStdString();
    const QImage picture(png);
    ASSERT_FALSE(picture.isNull());
    // The bitmap the output window shows serves as the reference for the saved PNG, first by its
    // size and in the end pixel by pixel.
    const QImage& shown = out()->graphicBox->bitmap;
    EXPECT_EQ(picture.size(), shown.size());
    // The midpoint of the diagonal: the middle of the axes' frame (60 .. W - 60, 70 .. H - 70).
    bool red = false;
    // The margins are the same left and right and the same above and below, so the centre of the
    // picture is the centre of the axes and the diagonal passes through it. A square of 5 x 5
    // pixels is searched, as rounding may move the line by a pixel.
    for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor c = picture.pixelColor(shown.width() / 2 + dx, shown.height() / 2 + dy);
            red = red || (c.red() > 200 && c.green() < 100 && c.blue() < 100);
        }
    EXPECT_TRUE(red);
    // Both pictures are brought to one format first: QImage compares with the format in mind, and
    // a PNG read from a file need not come back in the format of the bitmap in memory.
    EXPECT_EQ(picture.convertToFormat(QImage::Format_RGB32),
              shown.convertToFormat(QImage::Format_RGB32));

    // An SVG file that cannot be written: a plain message box naming it, and the run goes on.
    dialogs().clear();
    // The folder does not exist, so the file cannot be created whatever rights the test runs with.
    const QString lostSvg = dir.filePath("no/such/folder/g.svg");
    EXPECT_EQ(run(QString("savegraphic('%1'); textout('still');").arg(lostSvg)),
              QStringList({"still"}));
    ASSERT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(dialogs().messages[0].type, mtCustom);
    EXPECT_TRUE(dialogs().messages[0].text.contains(lostSvg));
    // A bitmap that cannot be written, and an extension no format takes (".SVG" in capitals is
    // no SVG): run-time errors naming the file; the run stops.
    for (const QString& name : {dir.filePath("no/such/folder/g.png"), dir.filePath("g.SVG")}) {
        dialogs().clear();
        // The empty list shows that textout('after') was not reached. This is the difference from
        // the SVG above, where the script went on after the message and wrote 'still'.
        EXPECT_EQ(run(QString("savegraphic('%1'); textout('after');").arg(name)), QStringList());
        ASSERT_EQ(dialogs().errors().size(), 1u) << name.toStdString();
        EXPECT_TRUE(dialogs().errors()[0].contains("\"" + name + "\""))
            << dialogs().errors()[0].toStdString();
        EXPECT_TRUE(dialogs().errors()[0].endsWith("; Line 1"))
            << dialogs().errors()[0].toStdString();
        // A refused save must leave nothing behind, not even an empty file under the name.
        EXPECT_FALSE(QFile::exists(name));
    }
}

// The table page of the output window: its size, its cells, and how Copy puts it on the clipboard.
// Copy works on the page that is in front, so the test selects the page before each click.
TEST_F(ScriptWindow, TableRoutinesAndCopy) {
    // tablesize takes rows and then columns, and tableout counts both from 0. The script therefore
    // gives row 0, column 1 for 'top right', which Cells below reads with the column first, as (1,
    // 0).
    run("tablesize(3, 2); tableout(0, 1, 'top right'); tableout(2, 0, 7);");
    TResultGrid* t = out()->tableGrid;
    EXPECT_EQ(t->RowCount(), 3);
    EXPECT_EQ(t->ColumnCount(), 2);
    EXPECT_EQ(t->Cells(1, 0), "top right");
    out()->pageTabs->setCurrentWidget(out()->tablePage);
    out()->copyButton->click();
    // The cells of a row are separated by tabs and each row ends with CR LF. The first row is an
    // empty cell, a tab and 'top right'; the untouched second row is a lone tab; the third begins
    // with the 7.
    EXPECT_EQ(QApplication::clipboard()->text(), "\ttop right\r\n\t\r\n7\t\r\n");
    // Copy on the Text page with nothing selected leaves the clipboard as it was.
    run("textout('abc');");
    out()->pageTabs->setCurrentWidget(out()->textPage);
    out()->copyButton->click();
    // The same table text as before is expected, which shows that Copy without a selection neither
    // empties the clipboard nor takes the whole text.
    EXPECT_EQ(QApplication::clipboard()->text(), "\ttop right\r\n\t\r\n7\t\r\n");
    dialogs().clear();
    // The table still has the 3 rows of the first run, as tables stay across runs. Row 5 is
    // outside and is refused; the table does not grow to hold it.
    run("tableout(5, 0, 'x');");
    EXPECT_EQ(dialogs().errors(), QStringList({"tableout: cell outside the table; Line 1"}));
}

// A run can be ended from outside while the script is in an endless loop. That works only if the
// interpreter handles window events while it runs: the timers below could not fire otherwise, and
// the test would hang.
TEST_F(ScriptWindow, StopEndsARunningScriptAndRunIsDisabledMeanwhile) {
    TscriptForm* s = open();
    bool runEnabled = true;
    // Set before run() is called, because run() returns only when the script has ended. The lambda
    // may hold a reference to the local variable, as it fires while this function is still waiting
    // in run().
    QTimer::singleShot(50, s, [s, &runEnabled] {
        runEnabled = s->runSpeedButton->isEnabled();
        s->runSpeedButton->click();  // ignored while a script runs
        s->stopSpeedButton->click();
    });
    // The loop has no end of its own, so the test reaches the next line only through Stop. The
    // line written before the loop is kept, and being stopped is not reported as an error.
    EXPECT_EQ(run("textout('start'); while true do x := 1;"), QStringList({"start"}));
    EXPECT_FALSE(runEnabled);
    EXPECT_TRUE(s->runSpeedButton->isEnabled());
    EXPECT_FALSE(s->stopSpeedButton->isEnabled());
    EXPECT_TRUE(dialogs().errors().isEmpty());
    // Escape in any of the program's windows stops the run too.
    QTimer::singleShot(50, s, [this] {
        // The key goes to the output window's memo, not to the script window, to show that the run
        // listens to keys in the program's other windows.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(out()->textMemo, &e);
    });
    EXPECT_EQ(run("i := 0; repeat i := i + 1 until false;"), QStringList());
    EXPECT_TRUE(s->runSpeedButton->isEnabled());
    // sleep lets events through too, and Stop ends the wait.
    QTimer::singleShot(50, s, [s] { s->stopSpeedButton->click(); });
    // The wait would be ten minutes. A stopped sleep also ends the script, so 'after' is not
    // written; the last run shows that the stop request does not linger and spoil the next one.
    EXPECT_EQ(run("sleep(600000); textout('after');"), QStringList());
    EXPECT_EQ(run("sleep(1); textout('after');"), QStringList({"after"}));
}

// What opening and saving do to blanks: opening turns a tab into four blanks and leaves the blanks
// at the end of a line, and saving removes the latter. A script that is opened and saved may thus
// differ from its file without an edit.
TEST_F(ScriptWindow, OpenAndSaveScriptFiles) {
    QTemporaryDir dir;
    const QString path = dir.filePath("s.pas");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("begin\n\ttextout(1);   \nend.\n");
    f.close();
    TscriptForm* s = open();
    // The answer is stored before the click, since the file dialog asks for it while the click is
    // still being handled.
    dialogs().answer(path);
    s->openSpeedButton->click();
    EXPECT_EQ(s->sourceMemo->toPlainText(), "begin\n    textout(1);   \nend.\n");
    const QString saved = dir.filePath("t.pas");
    dialogs().answer(saved);
    s->saveSpeedButton->click();
    QFile g(saved);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    // Compared with the text in the editor, only the three blanks after "textout(1);" are gone;
    // the four at the start of the line, which came from the tab, are kept.
    EXPECT_EQ(QString::fromUtf8(g.readAll()), "begin\n    textout(1);\nend.\n");
}

namespace {

// The check box is made with nil as its owner, so the script frees it itself, before the form.
// After ShowModal the controls still exist and can be read. The last number adds one property of
// each kind: 260 + 140 + 60 + 100 = 560.
const char* const dialogScript = R"(var f: TscriptForm; e: TEdit; c: TCheckBox; ok, cancel: TButton;
    l: TLabel; r: Integer;
begin
  f := TscriptForm.Create(nil);
  f.Caption := 'Sample';
  f.Width := 260; f.Height := 140;
  l := TLabel.Create(f); l.Parent := f; l.Caption := 'Name:'; l.Left := 8; l.Top := 12;
  e := TEdit.Create(f); e.Parent := f; e.Left := 60; e.Top := 8; e.Text := 'first';
  c := TCheckBox.Create(nil); c.Parent := f; c.Top := 40; c.Caption := 'Log scale';
  ok := TButton.Create(f); ok.Parent := f; ok.Caption := 'OK'; ok.ModalResult := mrOk;
  ok.Top := 100; ok.Left := 90;
  cancel := TButton.Create(f); cancel.Parent := f; cancel.Caption := 'Cancel';
  cancel.ModalResult := mrCancel; cancel.Top := 100; cancel.Left := 170;
  r := f.ShowModal;
  textout(r);
  textout(e.Text);
  textout(c.Checked);
  textout(f.Width + f.Height + e.Left + ok.Top);
  c.Free;
  f.Free;
end.)";

}  // namespace

// One script is run three times, with a different user each time: OK, Cancel and the close box.
// What the user changed must be readable by the script in each case, as Cancel takes back nothing
// by itself.
TEST_F(ScriptWindow, AScriptBuildsADialogAndReadsItBackAfterShowModal) {
    ModalUserScope scope;
    QStringList seen;
    // The function plays the user: it is called with the dialog while the script waits in
    // ShowModal. An ASSERT in it leaves only this function, not the test, so the values it
    // collects in seen are compared after the run.
    scope.user->act = [&seen](QDialog& d) {
        auto* edit = d.findChild<QLineEdit*>();
        auto* check = d.findChild<QCheckBox*>();
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(check, nullptr);
        seen << d.windowTitle() << edit->text() << check->text()
             << QString::number(d.width()) + "x" + QString::number(d.height())
             << QString::number(edit->x()) + "," + QString::number(edit->y());
        edit->setText("second");
        check->click();
        buttonNamed(d, "OK")->click();
    };
    // ShowModal gives mrOk = 1, and the edit and the check box give what the user left in them,
    // not the 'first' and unchecked they started with.
    EXPECT_EQ(run(dialogScript), QStringList({"1", "second", "True", "560"}));
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
    EXPECT_EQ(scope.user->shown, 1);
    EXPECT_EQ(seen, QStringList({"Sample", "first", "Log scale", "260x140", "60,8"}));
    // Cancel: the edit keeps what the user typed, the result is mrCancel.
    scope.user->act = [](QDialog& d) {
        d.findChild<QLineEdit*>()->setText("typed");
        buttonNamed(d, "Cancel")->click();
    };
    EXPECT_EQ(run(dialogScript), QStringList({"2", "typed", "False", "560"}));
    // Closed with the window's close box (rejected without a button).
    scope.user->act = [](QDialog& d) { d.reject(); };
    // Only the first line, ShowModal's result, is of interest. value(0) gives an empty text if the
    // script wrote nothing, so a failure shows as a failed comparison and not as a crash.
    EXPECT_EQ(run(dialogScript).value(0), "2");
    // Nothing of the script's windows is left after the runs.
    EXPECT_TRUE(form().findChild<TscriptForm*>()->findChildren<QDialog*>().isEmpty());
}

// Counterpart of the tests with a ModalUserScope: nobody acts on the form here, and the result is
// mrOk = 1. A script with a dialog can therefore run unattended without hanging.
TEST_F(ScriptWindow, ShowModalAnswersWithoutBlockingUnderTheRecorder) {
    // The test recorder (and the driver) accept a modal window as it stands.
    EXPECT_EQ(run("f := TscriptForm.Create(nil); f.Caption := 'Quiet'; textout(f.ShowModal); "
                  "f.Free;"),
              QStringList({"1"}));
    EXPECT_EQ(dialogs().dialogCaptions, QStringList({"Quiet"}));
}

// A form a script makes is a script window as its class makes it: the editor, the button panel
// with its eight buttons acting on that editor, the window's members and handlers. Its Run is
// refused while a script runs; a window the run left open runs its own text afterwards.
TEST_F(ScriptWindow, AScriptMakesAScriptWindowOfItsClass) {
    // The script window that starts the run and the windows that scripts make are separate: s
    // stays open throughout and must not take over text, marks or error lines of the others.
    TscriptForm* s = open();
    ASSERT_NE(s, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("loaded.pas");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text has a tab and no line break at its end, so that opening (tab to four blanks) and
    // saving (a line break added) both leave a trace.
    file.write("textout('loaded');\ttextout(2);");
    file.close();
    const QString saved = dir.filePath("saved.pas");
    {
        ModalUserScope scope;
        // All that the user does in the inner window happens while the outer script waits in
        // ShowModal. The controls are looked up by their object names, which are the names a
        // script uses for the same members.
        scope.user->act = [&](QDialog& d) {
            auto* memo = d.findChild<ScriptMemo*>("TMSFMXMemo1");
            auto* panel = d.findChild<QWidget*>("Panel1");
            auto button = [&d](const char* name) { return d.findChild<QPushButton*>(name); };
            ASSERT_TRUE(memo && panel && button("runSpeedButton") && button("closeSpeedButton"));
            d.show();
            EXPECT_EQ(d.size(), QSize(586, 440));
            // Editor and button panel share the height: 368 + 72 = 440, both over the full width
            // of 586.
            EXPECT_EQ(memo->geometry(), QRect(0, 0, 586, 368));
            EXPECT_EQ(panel->geometry(), QRect(0, 368, 586, 72));
            // QRect::right() is the last pixel inside, that is left + width - 1. A distance of 8
            // to the window's right side thus gives 586 - 8 - 1 = 577.
            EXPECT_EQ(button("closeSpeedButton")->geometry().right(), 586 - 8 - 1);
            EXPECT_EQ(memo->toPlainText(), "textout('inner');");
            // Run while the script that made the window waits for it: refused.
            button("runSpeedButton")->click();
            // Copy, Paste, Undo and Redo work on this window's editor.
            memo->selectAll();
            button("copySpeedButton")->click();
            EXPECT_EQ(QApplication::clipboard()->text(), "textout('inner');");
            // Moving the cursor drops the selection made for Copy. With the selection still in
            // place, Paste would replace the text by itself and the doubled text could not appear.
            memo->moveCursor(QTextCursor::End);
            button("pasteSpeedButton")->click();
            EXPECT_EQ(memo->toPlainText(), "textout('inner');textout('inner');");
            button("undoSpeedButton")->click();
            EXPECT_EQ(memo->toPlainText(), "textout('inner');");
            button("redoSpeedButton")->click();
            EXPECT_EQ(memo->toPlainText(), "textout('inner');textout('inner');");
            // Open loads into this editor (a tab as four blanks), Save writes it.
            scope.user->answer(path);
            // The window's own open dialog takes the path answered just before; the text replaces
            // what the editor held, including the part that could still be undone.
            button("openSpeedButton")->click();
            EXPECT_EQ(memo->toPlainText(), "textout('loaded');    textout(2);");
            scope.user->answer(saved);
            button("saveSpeedButton")->click();
            button("closeSpeedButton")->click();
        };
        // The script asks the new window about itself before showing it. Quotes inside the inner
        // script are doubled, so the editor receives textout('inner'). The last lines, after
        // ShowModal, read what the user loaded in the meantime.
        s->sourceMemo->setPlainText(
            "f := TscriptForm.Create(nil);\n"
            "textout(f.Caption); textout(f.lasterrorline); textout(f.ClientWidth);\n"
            "textout(f.ClientHeight); textout(f.ChildrenCount); textout(f.Panel1.ChildrenCount);\n"
            "textout(f.Panel1.Height); textout(f.TMSFMXMemo1.Align = TAlignLayout.Client);\n"
            "textout(f.Panel1.Align = TAlignLayout.Bottom); textout(f.runSpeedButton.Text);\n"
            "textout(f.closeSpeedButton.Parent = f.Panel1); textout(f.selectedarr = nil);\n"
            "textout(f.TMSFMXMemo1.ClassName); textout(f.OpenDialog1.Filter = '');\n"
            "f.TMSFMXMemo1.Text := 'textout(''inner'');';\n"
            "r := f.ShowModal; textout(r); textout(f.TMSFMXMemo1.Text);\n"
            "textout(f.OpenDialog1.FileName = '" +
            path +
            "');\n"
            "f.Free;");
        s->runSpeedButton->click();
        // The last three of these lines come after ShowModal: the close button gives 2 (mrCancel),
        // the editor holds the loaded text, and the dialog remembers the file's name. Neither
        // 'inner' nor a 2 from the inner script shows up, as its Run was refused.
        EXPECT_EQ(out()->textMemo->toPlainText().split('\n'),
                  QStringList({"Scripting", "-1", "586", "440", "2", "8", "72", "True", "True",
                               "Run", "True", "True", "TTMSFMXMemo", "True", "2",
                               "textout('loaded');    textout(2);", "True"}));
        // One refusal for the one click on Run. Opening, saving and editing are allowed while a
        // script runs and add no message.
        EXPECT_EQ(scope.user->errors(), QStringList({TscriptForm::runningRefusal}));
        EXPECT_EQ(scope.user->shown, 1);
    }
    QFile g(saved);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(g.readAll()), "textout('loaded');    textout(2);\n");

    // A dialog of the script's own hides the window's controls; the handlers are its methods.
    {
        ModalUserScope scope;
        scope.user->act = [](QDialog& d) {
            d.show();
            EXPECT_TRUE(d.findChild<QWidget*>("TMSFMXMemo1")->isHidden());
            EXPECT_TRUE(d.findChild<QWidget*>("Panel1")->isHidden());
            // With editor and panel hidden, a control aligned to Client gets the full 586 x 440.
            // Hidden controls take no strip in the layout; a panel that still counted would leave
            // 368 of the height.
            EXPECT_EQ(d.findChild<QWidget*>("b")->geometry(), QRect(0, 0, 586, 440));
        };
        EXPECT_EQ(run("f := TscriptForm.Create(nil); f.TMSFMXMemo1.Visible := False;\n"
                      "f.Panel1.Visible := False; b := TButton.Create(f); b.Parent := f;\n"
                      "b.Name := 'b'; b.Align := TAlignLayout.Client; f.ShowModal;\n"
                      "f.runSpeedButtonClick(f); f.lasterrorline := 4; textout(f.lasterrorline);"),
                  QStringList({"4"}));
        // The refusal comes here from the script calling the handler as a method of f, not from a
        // click. The call returns normally, and the script goes on to set and read lasterrorline.
        EXPECT_EQ(scope.user->errors(), QStringList({TscriptForm::runningRefusal}));
    }

    // A window the run shows and leaves open stays; its Run then runs its own text, and marks
    // an error on its own editor.
    s->sourceMemo->setPlainText(
        "f := TscriptForm.Create(nil); f.Caption := 'Second';\n"
        "f.TMSFMXMemo1.Text := 'textout(''second'');'; f.Show;");
    s->runSpeedButton->click();
    const QList<QDialog*> left = s->findChildren<QDialog*>();
    // Exactly one dialog: the window left open by the last run. The form of the run before was not
    // freed by its script, and still nothing of it remains.
    ASSERT_EQ(left.size(), 1);
    QDialog* second = left[0];
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->windowTitle(), "Second");
    second->findChild<QPushButton*>("runSpeedButton")->click();
    // The text ends with the new line after earlier output, which shows that both script windows
    // write to the one output window and that Run does not clear it.
    EXPECT_TRUE(out()->textMemo->toPlainText().endsWith("\nsecond"));
    EXPECT_TRUE(dialogs().errors().isEmpty());
    auto* memo = second->findChild<ScriptMemo*>("TMSFMXMemo1");
    memo->setPlainText("textout(1);\nx := ;");
    second->findChild<QPushButton*>("runSpeedButton")->click();
    EXPECT_EQ(dialogs().errors(), QStringList({"Expression expected but ';' found; Line 2"}));
    EXPECT_TRUE(memo->isMarked(1));
    EXPECT_FALSE(s->isMarked(1));
    EXPECT_EQ(s->lasterrorline, -1);
    // Closing it frees it.
    second->findChild<QPushButton*>("closeSpeedButton")->click();
    loopBack();
    EXPECT_TRUE(s->findChildren<QDialog*>().isEmpty());
}

// Handlers written in the script run while the script itself waits in ShowModal, and they share
// its variables. The second part shows what an error in such a handler does to the waiting form.
TEST_F(ScriptWindow, OnClickRunsAScriptProcedureWhileTheFormShows) {
    ModalUserScope scope;
    scope.user->act = [](QDialog& d) {
        auto* count = buttonNamed(d, "Count");
        ASSERT_NE(count, nullptr);
        count->click();
        count->click();
        // The handler closes the form at the third click by setting its modal result.
        count->click();
    };
    // The variable n starts at 0, so the clicks are numbered 1, 2, 3. The handler reaches the
    // clicked button through Sender, and setting f.ModalResult at the third click ends ShowModal
    // with mrYes = 6.
    const char* script = R"(var f: TscriptForm; b: TButton; n: Integer;
procedure Counted(Sender: TObject);
begin
  n := n + 1;
  Sender.Caption := 'Count';
  textout('click ' + IntToStr(n));
  if n = 3 then f.ModalResult := mrYes;
end;
begin
  f := TscriptForm.Create(nil);
  b := TButton.Create(f);
  b.Parent := f;
  b.Caption := 'Count';
  b.OnClick := Counted;
  textout(f.ShowModal);
  textout(b.Owner = f);
  textout(b.Parent = f);
end.)";
    EXPECT_EQ(run(script), QStringList({"click 1", "click 2", "click 3", "6", "True", "True"}));
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
    // An error in the handler closes the form and stops the run at the handler's line.
    scope.user->act = [](QDialog& d) { buttonNamed(d, "Go")->click(); };
    run("procedure Go(Sender);\nbegin\n  x := 1 div 0;\nend;\n"
        "begin\n  f := TscriptForm.Create(nil);\n  b := TButton.Create(f);\n  b.Parent := f;\n"
        "  b.Caption := 'Go';\n  b.OnClick := Go;\n  f.ShowModal;\n  textout('after');\nend.");
    EXPECT_EQ(dialogs().errors(), QStringList({"Division by zero; Line 3"}));
}

// Controls placed on the program's own output window, and the checks on objects a script may get
// wrong. The output window outlives the run, so what a script put on it has to be taken away when
// the run ends.
TEST_F(ScriptWindow, ControlsOnTheOutputWindowAndFreedObjects) {
    TscriptForm* s = open();
    ASSERT_NE(s, nullptr);
    const QStringList r =
        run("l := TLabel.Create(scriptoutputForm);\nl.Parent := scriptoutputForm;\n"
            "l.Caption := 'note'; l.Left := 20; l.Top := 30;\n"
            "textout(l.Parent = scriptoutputForm); textout(l.Visible); l.Visible := false;\n"
            "textout(l.Visible); textout(scriptoutputForm.Width > 0);\n"
            "e := TEdit.Create(nil); e.Enabled := false; textout(e.Enabled); e.Free;\n"
            "textout(e.Text);");
    EXPECT_EQ(r, QStringList({"True", "True", "False", "True", "False"}));
    EXPECT_EQ(dialogs().errors(), QStringList({"TEdit: the object has been freed; Line 7"}));
    // A control anchored to the right side of the output window keeps its distance to it as
    // the window resizes (while the script sleeps).
    QTimer::singleShot(0, [this] { out()->resize(out()->width() + 40, out()->height()); });
    // The button starts with its left side 90 from the window's right side. The window grows by
    // 40; as akRight is set without akLeft, the button moves and keeps its width, so the distance
    // is still 90.
    EXPECT_EQ(run("a := TButton.Create(nil); a.Parent := scriptoutputForm;\n"
                  "a.SetBounds(scriptoutputForm.Width - 90, 5, 80, 25);\n"
                  "a.Anchors := [akTop, akRight]; w := scriptoutputForm.Width;\n"
                  "sleep(50); textout(scriptoutputForm.Width - w); "
                  "textout(scriptoutputForm.Width - a.Left);"),
              QStringList({"40", "90"}));

    // The label the run left on the output window went with the run.
    for (auto* l : out()->findChildren<QLabel*>()) EXPECT_NE(l->text(), "note");
    struct Bad {
        const char* script;
        const char* error;
    };
    // Each script fails in one statement, and the number after "Line" is that statement's. In the
    // first case l already lies on b, so putting b on l would close a circle of parents. Limits
    // are tested with values well outside them, such as a Width of 2147483647 against 100000.
    const Bad bad[] = {
        {"b := TButton.Create(nil);\nl := TLabel.Create(nil); l.Parent := b;\nb.Parent := l;",
         "A control cannot sit on itself or on a control it holds; Line 3"},
        {"b := TButton.Create(nil);\nb.Parent := b.Font;",
         "The parent of a control is a control, a TscriptForm or scriptoutputForm; Line 2"},
        {"b := TButton.Create(1);", "The owner is an object of the script, or nil; Line 1"},
        {"b := TButton.Create(nil);\nb.Checked := true;",
         "Unknown property: TButton.checked; Line 2"},
        {"b := TButton.Create(nil);\nb.ShowModal;", "Unknown member: TButton.showmodal; Line 2"},
        {"b := TButton.Create(nil);\nb.OnClick := 3;",
         "OnClick takes a procedure of the script (or nil); Line 2"},
        {"b := TButton.Create(nil);\nb.Width := 2147483647;",
         "Width 2147483647 lies outside 0..100000; Line 2"},
        {"scriptoutputForm.Free;", "Unknown member: TscriptoutputForm.free; Line 1"},
        {"b := TButton.Create(nil);\nb.SetBounds(1, 2, 3);",
         "Not enough actual parameters; Line 2"},
        {"b := TButton.Create(nil);\nb.Cursor := 5;", "Cursor: 5 is no cursor; Line 2"},
        {"procedure P(Sender: TObject); begin end;\nbegin\nb := TButton.Create(nil);\n"
         "b.OnMouseDown := P;\nend.",
         "OnMouseDown takes a procedure of the script (Sender: TObject; Button: TMouseButton; "
         "Shift: TShiftState; X, Y: Single) (or nil); Line 4"},
        {"e := TEdit.Create(nil);\ne.Caret.Width := 1000;",
         "Caret.Width lies outside 0..100; Line 2"},
        {"b := TButton.Create(nil);\np := b.AbsoluteToLocal(3);",
         "AbsoluteToLocal takes a point (PointF(X, Y)); Line 2"},
        {"b := TButton.Create(nil);\nb.TagFloat := 1e308;",
         "TagFloat lies outside -1e9..1e9; Line 2"},
        {"b := TButton.Create(nil);\nb.ImageIndex := 1e12;",
         "ImageIndex lies outside the range of Integer; Line 2"},
        {"f := TscriptForm.Create(nil);\nf.Quality := 7;",
         "Quality: 7 is not one of its values; Line 2"},
        {"b := TButton.Create(nil);\nb.BoundsRect := RectF(0, 0, 2e9, 1);",
         "RectF: a coordinate lies outside -1e9..1e9; Line 2"},
        {"b := TButton.Create(nil);\nb.BoundsRect := PointF(1, 2);",
         "BoundsRect takes a rectangle (RectF(Left, Top, Right, Bottom)); Line 2"},
        {"b := TButton.Create(nil);\nb.Scale.X := 'wide';",
         "Could not convert variant of type (String) into type (Double); Line 2"},
    };
    for (const Bad& b : bad) {
        dialogs().clear();
        run(b.script);
        EXPECT_EQ(dialogs().errors(), QStringList({b.error})) << b.script;
    }
}

// The buttons are given as a set and come back as a result number: mbNo gives mrNo = 7. The first
// box takes the prepared answer; the second has none and is answered with OK.
TEST_F(ScriptWindow, MessageDlgReturnsTheButtonPressed) {
    dialogs().answer("No");
    EXPECT_EQ(run("r := MessageDlg('Go on?', mtConfirmation, [mbYes, mbNo], 0);\n"
                  "textout(r = mrNo); textout(r);\n"
                  "textout(MessageDlg('Careful', mtWarning, mbOKCancel, 0) = mrOk);"),
              QStringList({"True", "7", "True"}));
    ASSERT_EQ(dialogs().messages.size(), 2u);
    EXPECT_EQ(dialogs().messages[0].type, mtConfirmation);
    EXPECT_EQ(dialogs().messages[0].text, "Go on?");
    EXPECT_EQ(dialogs().messages[0].buttons, mbYes | mbNo);
    EXPECT_EQ(dialogs().messages[1].type, mtWarning);
    // mbOKCancel is a ready-made set and arrives as the same two flags a script would get from
    // [mbOK, mbCancel].
    EXPECT_EQ(dialogs().messages[1].buttons, mbOK | mbCancel);
    dialogs().clear();
    // 3 would be a usable bit pattern for two buttons, but the routine insists on a set. An
    // unknown type, 9 below, is refused as well, before a box is shown.
    run("x := MessageDlg('a', mtError, 3, 0);");
    EXPECT_EQ(dialogs().errors(), QStringList({"Set expected but Integer found; Line 1"}));
    dialogs().clear();
    run("x := MessageDlg('a', 9, [mbOK], 0);");
    EXPECT_EQ(dialogs().errors(), QStringList({"MessageDlg: no message type 9; Line 1"}));
}

// Functions of a shared library declared in the script. The root of 2 is 1.41421356237310 with 15
// significant digits, and the 0 at its end is not written.
TEST_F(ScriptWindow, LibraryRoutinesAndTheirErrors) {
    // cos(0) = 1 and sqrt(2) = 1.4142135623731 (15 digits): by hand.
    EXPECT_EQ(run("function ccos(x: Double): Double; external 'libm.so.6' name 'cos';\n"
                  "function csqrt(x: Double): Double; external 'libm.so.6' name 'sqrt';\n"
                  "begin textout(ccos(0)); textout(csqrt(2)); end."),
              QStringList({"1", "1.4142135623731"}));
    EXPECT_TRUE(dialogs().errors().isEmpty());
    run("function f(x: Double): Double; external 'libvorn-missing.so' name 'f';\n"
        "begin\n  x := f(1);\nend.");
    ASSERT_EQ(dialogs().errors().size(), 1u);
    EXPECT_TRUE(dialogs().errors()[0].startsWith("Cannot load the library 'libvorn-missing.so'"));
    EXPECT_TRUE(dialogs().errors()[0].endsWith("; Line 3"));
}

// The lists offered after a dot, taken from the text in front of it: a declared type, a Create
// call, a class name or an enumeration. Long lists are tested for the names they must contain,
// short ones for their exact entries and order.
TEST_F(ScriptWindow, CompletionAfterADot) {
    TscriptForm* s = open();
    ASSERT_NE(s, nullptr);
    // Expects a text that ends in a dot. The text without the dot is set first and the dot is
    // inserted afterwards, as the list opens on typing. Hiding the list at the end gives the next
    // call a closed one to start from.
    auto offered = [s](const QString& text) {
        s->sourceMemo->setPlainText(text.left(text.size() - 1));
        s->sourceMemo->moveCursor(QTextCursor::End);
        s->sourceMemo->insertPlainText(".");  // typed, so the list opens
        QStringList items;
        auto* m = s->completer()->model();
        for (int i = 0; i < m->rowCount(); ++i) items << m->index(i, 0).data().toString();
        s->completer()->popup()->hide();
        return items;
    };
    // The framework's members, and the older names beside them.
    auto offersAll = [&](const QString& text, const QString& wanted) {
        // The wanted names must be separated by single blanks. Two in a row would give an empty
        // word, which is in no list, and the test would fail; this is why the continued strings
        // begin with a blank.
        const QStringList items = offered(text);
        for (const QString& w : wanted.split(' '))
            EXPECT_TRUE(items.contains(w)) << text.toStdString() << ": " << w.toStdString();
    };
    // Methods are offered with their brackets and properties without, so the names here must carry
    // the "()" to be found.
    const QString everyControl =
        "Name Tag Parent Owner ClassName() Position Width Height Align Margins Visible Enabled "
        "Opacity Hint ShowHint TabOrder TabStop CanFocus IsFocused SetFocus() BringToFront() "
        "SendToBack() Repaint() Free() OnClick OnDblClick OnEnter OnExit OnKeyDown OnKeyUp "
        "OnMouseEnter OnMouseLeave OnResize Text Font FontColor TextAlign TextSettings "
        "StyledSettings";
    offersAll("var e: TEdit;\nbegin\n  e.",
              everyControl +
                  " ReadOnly MaxLength Password TextPrompt FilterChar SelStart SelLength SelText "
                  "KillFocusByReturn SelectAll() ClearSelection() OnChange OnChangeTracking "
                  "OnTyping Left Top Color PasswordChar Modified Clear() OnKeyPress");
    offersAll("l := TLabel.Create(nil);\nl.", everyControl + " AutoSize WordWrap Caption");
    offersAll("c := TCheckBox.Create(nil);\nc.", everyControl + " IsChecked OnChange Checked");
    offersAll("var b: TButton;\nbegin\n  b.",
              everyControl + " ModalResult Default Cancel StaysPressed IsPressed Caption");
    offersAll("f := TscriptForm.Create(nil);\nf.",
              "Caption Left Top Width Height ClientWidth ClientHeight Position BorderStyle "
              "BorderIcons WindowState Fill ModalResult ActiveControl Visible Show() ShowModal() "
              "Close() Hide() OnShow OnHide OnClose OnCloseQuery OnResize OnKeyDown OnCreate "
              "Execute() ClassName()");
    // The members that complete the framework's sets, and the parts they lead to.
    offersAll("var b: TButton;\nbegin\n  b.",
              "Anchors Cursor DragMode HitTest Padding RotationAngle RotationCenter Scale Size "
              "ParentShowHint TagFloat TagString TagObject Children ChildrenCount Controls "
              "ControlsCount ParentControl Root BoundsRect LocalRect AbsoluteRect AbsoluteOpacity "
              "IsMouseOver Pressed SetBounds() ResetFocus() BeginUpdate() EndUpdate() IsUpdating "
              "AbsoluteToLocal() LocalToAbsolute() OnMouseDown OnMouseUp OnMouseMove OnMouseWheel "
              "OnCanFocus OnResized OnPainting OnPaint OnApplyStyleLookup OnDragEnter OnDragOver "
              "OnDragDrop OnDragLeave OnDragEnd RepeatClick GroupName Images ImageIndex "
              "IconTintColor TintColor Action WordWrap Trimming VertTextAlign StyleLookup "
              "PopupMenu HelpContext OnGesture OnTap Locked CanParentFocus ClipChildren "
              "ClipParent DisableFocusEffect EnableDragHighlight TouchTargetExpansion");
    offersAll("var e: TEdit;\nbegin\n  e.",
              "Caret CaretPosition CharCase GoToTextBegin() GoToTextEnd() CopyToClipboard() "
              "CutToClipboard() PasteFromClipboard() OnValidating OnValidate KeyboardType "
              "ReturnKeyType CheckSpelling ControlType ImeMode");
    offersAll("f := TscriptForm.Create(nil);\nf.",
              "Active Constraints Cursor FormStyle FullScreen Padding Transparency Children "
              "ChildrenCount ComponentCount Components Invalidate() Release() CloseModal() "
              "SetBounds() BeginUpdate() EndUpdate() OnActivate OnDeactivate OnDestroy OnKeyUp "
              "OnMouseDown OnMouseMove OnMouseUp OnMouseWheel OnPaint OnFocusChanged StyleBook "
              "FormFactor FormFamily Quality SystemStatusBar ShowFullScreenIcon OnTouch "
              "OnVirtualKeyboardShown OnVirtualKeyboardHidden OnSaveState BiDiMode Border");
    // From here on the whole list is compared, so a new member of one of these parts must be
    // entered here as well, at its place in the order.
    EXPECT_EQ(offered("var b: TButton;\nbegin\n  b.Size."),
              QStringList({"Width", "Height", "PlatformDefault"}));
    EXPECT_EQ(offered("var e: TEdit;\nbegin\n  e.Caret."),
              QStringList({"Color", "Width", "Visible", "ReadOnly"}));
    EXPECT_EQ(offered("f := TscriptForm.Create(nil);\nf.Constraints."),
              QStringList({"MinWidth", "MinHeight", "MaxWidth", "MaxHeight"}));
    // The form is no control and cannot be aligned. Members that exist only for controls must not
    // slip into its list.
    EXPECT_FALSE(offered("f := TscriptForm.Create(nil);\nf.").contains("Align"));
    EXPECT_EQ(offered("l := TLabel.Create(nil);\nl.Font."),
              QStringList({"Family", "Name", "Size", "Color", "Style"}));
    EXPECT_EQ(offered("l := TLabel.Create(nil);\nl.TextSettings.Font."),
              QStringList({"Family", "Name", "Size", "Color", "Style"}));
    EXPECT_EQ(offered("l := TLabel.Create(nil);\nl.TextSettings."),
              QStringList({"Font", "FontColor", "HorzAlign", "VertAlign", "WordWrap", "Trimming"}));
    EXPECT_EQ(offered("var b: TButton;\nbegin\n  b.Position."), QStringList({"X", "Y", "Point"}));
    EXPECT_EQ(offered("var b: TButton;\nbegin\n  b.Margins."),
              QStringList({"Left", "Top", "Right", "Bottom", "Rect"}));
    EXPECT_EQ(offered("f := TscriptForm.Create(nil);\nf.Fill."), QStringList({"Color", "Kind"}));
    // A form's Position is an enumeration, not a part; its values come after TFormPosition.
    EXPECT_TRUE(offered("f := TscriptForm.Create(nil);\nf.Position.").isEmpty());
    EXPECT_EQ(offered("f.Position := TFormPosition."),
              QStringList({"Designed", "Default", "DefaultPosOnly", "DefaultSizeOnly",
                           "ScreenCenter", "DesktopCenter", "MainFormCenter", "OwnerFormCenter"}));
    EXPECT_TRUE(offered("x := TAlignLayout.").contains("Client"));
    EXPECT_EQ(offered("b := TButton."), QStringList({"ClassName()", "ClassNameIs()", "ClassParent",
                                                     "Create()", "InheritsFrom()"}));
    // Nothing is known about x, so the list falls back on two routines. The check of the tool tip
    // that follows reads row 1 of this very list, MessageDlg, and must stay directly behind this
    // call.
    EXPECT_EQ(offered("x."), QStringList({"ShowMessage()", "MessageDlg()"}));
    EXPECT_TRUE(s->completer()
                    ->model()
                    ->index(1, 0)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .startsWith("MessageDlg(Msg: string; DlgType"));
}

namespace {

// One member of the script classes at work: what a script does with it on a control x (made on
// the form f, or f itself), what the script writes, and what the widget shows meanwhile (checked
// while the form shows; the check may also act as the user).
struct MemberCase {
    const char* cls;     // the class of x; "TscriptForm" makes x the form itself
    const char* before;  // statements before the form shows
    const char* after;   // statements after it closed (r: ShowModal's result)
    const char* output;  // the lines the script wrote, joined by '|'
    std::function<void(QDialog& f, QWidget* x)> check;
    // A case that sets this must call f.Show in before, since runMemberCases then only lets the
    // script sleep and does not show the form itself. The default lets the other rows of the
    // tables leave the value out.
    bool modeless = false;  // the form shows with Show (checked while the script sleeps)
};

// The head of the script that runMemberCases completes. It ends inside the main block, so the
// statements of a case can follow directly, and "end." is added last. The handlers report through
// textout; the flags for moving and painting keep those lines to one each, as such events may come
// several times.
const char* const memberHandlers = R"(
var movedSeen, paintingSeen, paintedSeen: Boolean;
procedure Ev(Sender: TObject); begin textout('event ' + Sender.Name); end;
procedure Leaving(Sender: TObject); begin textout('left ' + Sender.Name); end;
procedure Keyed(Sender: TObject; var Key: Char);
begin
  if Key = 'a' then Key := 'A';
  if Key = 'x' then Key := #0;
end;
procedure Closing(Sender: TObject; var Action: TCloseAction);
begin
  textout('closing ' + IntToStr(n));
  if n = 0 then Action := caNone;
  n := n + 1;
end;
procedure Retry(Sender: TObject); begin f.ModalResult := mrRetry; end;
procedure Typed(Sender: TObject); begin textout('typed ' + Sender.Name); end;
procedure Keys(Sender: TObject; var Key: Word; var KeyChar: Char; Shift: TShiftState);
begin
  textout('key ' + Sender.Name + ' ' + IntToStr(Key) + ' ' + IntToStr(Ord(KeyChar)));
  if ssShift in Shift then textout('shift');
  if KeyChar = 'x' then begin Key := 0; KeyChar := #0; end;
  if KeyChar = 'a' then KeyChar := 'A';
end;
procedure Query(Sender: TObject; var CanClose: Boolean);
begin
  textout('query ' + IntToStr(n));
  CanClose := n > 0;
  n := n + 1;
end;
procedure Focused(Sender: TObject); begin textout(f.ActiveControl.IsFocused); end;
procedure Mouse(Sender: TObject; Button: TMouseButton; Shift: TShiftState; X, Y: Single);
begin
  textout('mouse ' + Sender.Name + ' ' + IntToStr(Button) + ' ' + IntToStr(Round(X)) + ',' +
    IntToStr(Round(Y)));
  if ssLeft in Shift then textout('left held');
end;
procedure Moved(Sender: TObject; Shift: TShiftState; X, Y: Single);
begin
  if (ssLeft in Shift) and not movedSeen then textout('move ' + Sender.Name);
  if ssLeft in Shift then movedSeen := true;
end;
procedure Wheel(Sender: TObject; Shift: TShiftState; WheelDelta: Integer; var Handled: Boolean);
begin
  textout('wheel ' + Sender.Name + ' ' + IntToStr(WheelDelta));
  Handled := true;
end;
procedure Validating(Sender: TObject; var Text: string);
begin
  textout('validating ' + Text);
  Text := Text + '!';
end;
procedure DragEnter(Sender: TObject; const Data: TDragObject; const Point: TPointF);
begin
  textout('enter ' + Sender.Name + ' from ' + Data.Source.Name);
end;
procedure DragOver(Sender: TObject; const Data: TDragObject; const Point: TPointF;
  var Operation: TDragOperation);
begin
  Operation := TDragOperation.Move;
end;
procedure Dropped(Sender: TObject; const Data: TDragObject; const Point: TPointF);
begin
  textout('drop ' + Data.Source.Name + ' on ' + Sender.Name + ' at ' + IntToStr(Round(Point.X)));
end;
procedure Refused(Sender: TObject; var ACanFocus: Boolean);
begin
  textout('asked ' + Sender.Name);
  ACanFocus := false;
end;
procedure Painting(Sender: TObject; Canvas: TCanvas; const ARect: TRectF);
begin
  if not paintingSeen then textout('painting ' + FloatToStr(ARect.Width));
  paintingSeen := true;
end;
procedure Painted(Sender: TObject; Canvas: TCanvas; const ARect: TRectF);
begin
  if not paintedSeen then textout('painted ' + FloatToStr(ARect.Height));
  paintedSeen := true;
end;
procedure Bounded(Sender: TObject; var MinWidth, MinHeight, MaxWidth, MaxHeight: Single);
begin
  MaxWidth := 450;
end;
procedure CloseIt(Sender: TObject); begin f.CloseModal; end;
procedure Tapped(Sender: TObject; const Point: TPointF); begin end;
procedure Gestured(Sender: TObject; const EventInfo: TGestureEventInfo; var Handled: Boolean);
begin end;
procedure Touched(Sender: TObject; const Touches: TTouches; const Action: TTouchAction); begin end;
procedure Keyboard(Sender: TObject; KeyboardVisible: Boolean; const Bounds: TRect); begin end;
begin
  n := 0;
  f := TscriptForm.Create(nil); f.Name := 'f';
)";

// fromRgba keeps the alpha byte of the number. The constructor of QColor that takes a QRgb ignores
// it, so a wrong alpha in an expected value would go unnoticed.
QColor rgb(unsigned argb) {
    return QColor::fromRgba(argb);
}

}  // namespace

// Runs the table's cases one after another, each as a script of its own: the shared head, the
// creation of x, the case's before, the showing of the form, the case's after. While the form
// shows, the case's check gets the real widgets. Then the lines the script wrote are compared.
void ScriptWindow::runMemberCases(const MemberCase* cases, std::size_t count) {
    ModalUserScope scope;
    for (const MemberCase& c : std::vector<MemberCase>(cases, cases + count)) {
        // For "TscriptForm" no control is made and x is another name for f. Otherwise the class
        // name goes into the script as it stands, so it must be one the language knows.
        const QString cls = c.cls;
        const QString make = cls == "TscriptForm"
                                 ? QString("  x := f;\n")
                                 : "  x := " + cls + ".Create(f); x.Parent := f; x.Name := 'x';\n";
        // A modal form is answered by the scope's act; a modeless one leaves the script running,
        // and the sleep gives the timer below its chance to look at the form.
        const QString show = c.modeless ? "  sleep(20);\n" : "  r := f.ShowModal;\n";
        const QString script = memberHandlers + make + c.before + "\n" + show + c.after + "\nend.";
        // Set as soon as the form has been looked at. Without the test of it at the end, a form
        // that did not appear would let the case pass with none of its widget checks carried out.
        bool checked = false;
        auto check = [&](QDialog& f) {
            checked = true;
            // x is the control named x (or the first made, when the script renamed it).
            QWidget* x = cls == "TscriptForm" ? &f : f.findChild<QWidget*>("x");
            // The search among the direct children is needed for a case that gives x another name,
            // such as 'okButton'. If x has no parent any more, nothing is found and the check
            // receives a null pointer, which it must not use.
            for (QWidget* c : f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!x && c->objectName() != "TMSFMXMemo1" && c->objectName() != "Panel1") x = c;
            if (c.check) c.check(f, x);
        };
        // The form answers as the check left it (mrCancel unless a button closed it).
        scope.user->act = [&](QDialog& f) {
            check(f);
            // Hiding ends ShowModal, so the script goes on with after. A check that closed the
            // form through a button has fixed the result already.
            f.hide();
        };
        if (c.modeless)
            QTimer::singleShot(0, [&] {
                // The forms are found as children of the script window. The timer is started
                // before the run and fires while the script sleeps, when the form is already
                // shown.
                for (auto* f : form().findChild<TscriptForm*>()->findChildren<QDialog*>())
                    check(*f);
            });
        dialogs().clear();
        // The lines are joined by '|' so that one string in the table can stand for several lines;
        // an empty string stands for a script that wrote nothing.
        EXPECT_EQ(run(script).join('|').toStdString(), c.output) << c.before;
        EXPECT_TRUE(dialogs().errors().isEmpty()) << c.before << "\n"
                                                  << dialogs().errors().join('\n').toStdString();
        EXPECT_TRUE(checked || !c.check) << c.before;
    }
}

// The members under their older names, a few per row. Most rows set a property, let the script
// read it back, and then look at the widget, so that a value which is merely stored but not
// applied is found.
TEST_F(ScriptWindow, EveryMemberOfTheScriptClasses) {
    using W = QWidget*;
    // These casts are not checked at run time. A check may use one only if the class in its row
    // matches: edit for TEdit, label for TLabel, box for TCheckBox, button for TButton.
    auto edit = [](W x) { return static_cast<QLineEdit*>(x); };
    auto label = [](W x) { return static_cast<QLabel*>(x); };
    auto box = [](W x) { return static_cast<QCheckBox*>(x); };
    auto button = [](W x) { return static_cast<QPushButton*>(x); };
    const MemberCase cases[] = {
        // Every window and control.
        {"TButton", "x.Name := 'okButton'; textout(x.Name);", "", "okButton",
         [](QDialog&, W x) { EXPECT_EQ(x->objectName(), "okButton"); }},
        {"TLabel", "x.Tag := 42; textout(x.Tag + 1);", "", "43", nullptr},
        {"TEdit", "x.Left := 30; x.Top := 40; textout(x.Left); textout(x.Top);", "", "30|40",
         [](QDialog&, W x) { EXPECT_EQ(x->pos(), QPoint(30, 40)); }},
        {"TEdit", "x.Width := 150; x.Height := 30; textout(x.Width); textout(x.Height);", "",
         "150|30", [](QDialog&, W x) { EXPECT_EQ(x->size(), QSize(150, 30)); }},
        {"TCheckBox", "x.Visible := false; textout(x.Visible);", "", "False",
         [](QDialog&, W x) { EXPECT_TRUE(x->isHidden()); }},
        {"TButton", "x.Enabled := false; textout(x.Enabled);", "", "False",
         [](QDialog&, W x) { EXPECT_FALSE(x->isEnabled()); }},
        {"TButton", "x.Hint := 'Press me'; textout(x.ShowHint); x.ShowHint := true; textout(x.Hint);",
         "", "False|Press me", [](QDialog&, W x) { EXPECT_EQ(x->toolTip(), "Press me"); }},
        {"TLabel",
         "textout(x.Transparent); textout(x.Color = clDefault); x.Transparent := false; "
         "x.Color := red; textout(x.Color);",
         "", "True|True|1",
         [](QDialog&, W x) {
             // A label paints no background of its own unless this flag is set, so the palette's
             // colour alone would not be visible. The expected value is colour number 1, red, with
             // full alpha.
             EXPECT_TRUE(x->autoFillBackground());
             EXPECT_EQ(x->palette().color(QPalette::Window), rgb(0xFFFF0000));
         }},
        {"TEdit", "x.Color := yellow;", "", "",
         [](QDialog&, W x) { EXPECT_EQ(x->palette().color(QPalette::Base), rgb(0xFFFFFF00)); }},
        {"TLabel", "x.Font.Size := 20; x.Font.Name := 'Courier'; textout(x.Font.Size); "
                   "textout(x.Font.Name);",
         "", "20|Courier",
         [](QDialog&, W x) {
             EXPECT_EQ(x->font().pointSize(), 20);
             EXPECT_EQ(x->font().family(), "Courier");
         }},
        {"TEdit", "textout(x.Font.Color = black); x.Font.Color := blue; textout(x.Font.Color);", "",
         "True|2",
         [](QDialog&, W x) { EXPECT_EQ(x->palette().color(QPalette::Text), rgb(0xFF0000FF)); }},
        {"TCheckBox",
         "x.Font.Style := [fsBold, fsUnderline]; textout(fsBold in x.Font.Style); "
         "textout(fsItalic in x.Font.Style);",
         "", "True|False",
         [](QDialog&, W x) {
             EXPECT_TRUE(x->font().bold());
             EXPECT_TRUE(x->font().underline());
             EXPECT_FALSE(x->font().italic());
         }},
        {"TEdit",
         "y := TEdit.Create(f); y.Parent := f; textout(x.TabOrder); textout(y.TabOrder); "
         "y.TabOrder := 0; textout(x.TabOrder); x.TabStop := false; textout(x.TabStop);",
         // After the form's editor (0) and button panel (1); y first moves them on.
         "", "2|3|3|False",
         [](QDialog& f, W x) {
             // Both edits are found by class, and taking x out leaves y. Giving y the order 0
             // moved it in front of the form's editor, so the editor follows it in the focus chain
             // and x went from 2 to 3. Without TabStop x can still be focused by a click.
             auto edits = f.findChildren<QLineEdit*>();
             edits.removeOne(x);
             ASSERT_EQ(edits.size(), 1);
             QWidget* y = edits[0];
             EXPECT_EQ(y->nextInFocusChain(), f.findChild<QWidget*>("TMSFMXMemo1"));
             EXPECT_EQ(x->focusPolicy(), Qt::ClickFocus);
         }},
        {"TButton", "textout(x.Parent = f); x.Parent := nil; textout(x.Parent = nil);", "",
         "True|True", [](QDialog& f, W) { EXPECT_EQ(f.findChild<QPushButton*>("x"), nullptr); }},
        {"TEdit", "textout(x.Owner = f);", "", "True", nullptr},
        {"TLabel", "x.Hide; textout(x.Visible); x.Show; textout(x.Visible); x.Hide;", "",
         "False|True", [](QDialog&, W x) { EXPECT_TRUE(x->isHidden()); }},
        {"TLabel", "y := TButton.Create(f); y.Parent := f; x.BringToFront;", "", "",
         [](QDialog& f, W x) { EXPECT_EQ(f.children().last(), x); }},
        {"TEdit", "y := TButton.Create(f); y.Parent := f; x.Free;", "", "",
         [](QDialog& f, W) { EXPECT_EQ(f.findChild<QLineEdit*>(), nullptr); }},
        {"TButton", "x.OnClick := Ev;", "", "event x",
         [button](QDialog&, W x) { button(x)->click(); }},
        {"TLabel", "x.Caption := 'click here'; x.HitTest := true; x.OnClick := Ev;", "", "event x",
         [](QDialog& f, W x) {
             // Point (2, 2) lies in the label whatever size its caption gives it. HitTest is set
             // in the script because a label does not take the mouse otherwise.
             f.show();
             QTest::mouseClick(x, Qt::LeftButton, {}, QPoint(2, 2));
         }},
        {"TEdit", "x.OnEnter := Ev; x.OnExit := Leaving;", "", "event x|left x",
         [](QDialog& f, W x) {
             // The focus as the window system gives it (a dialog's own FocusIn before it is
             // active is no entering).
             f.show();
             f.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
             x->setFocus(Qt::TabFocusReason);
             x->clearFocus();
         }},
        {"TEdit", "x.SetFocus; textout(f.ActiveControl = x); y := TButton.Create(f); "
                  "y.Parent := f; f.ActiveControl := y; textout(f.ActiveControl = y);",
         "", "True|True",
         [](QDialog& f, W) { EXPECT_EQ(f.focusWidget(), f.findChild<QPushButton*>()); }},

        // TEdit.
        {"TEdit", "x.Text := 'abc'; textout(x.Text);", "", "abc",
         [edit](QDialog&, W x) { EXPECT_EQ(edit(x)->text(), "abc"); }},
        {"TEdit", "x.Text := 'fixed'; x.ReadOnly := true; textout(x.ReadOnly);", "", "True",
         [edit](QDialog&, W x) {
             QTest::keyClicks(x, "typed");
             EXPECT_EQ(edit(x)->text(), "fixed");
         }},
        {"TEdit", "x.MaxLength := 3; textout(x.MaxLength);", "textout(x.Text);", "3|abc",
         [](QDialog&, W x) { QTest::keyClicks(x, "abcdef"); }},
        {"TEdit", "x.PasswordChar := '*'; textout(x.PasswordChar);", "", "*",
         [edit](QDialog&, W x) { EXPECT_EQ(edit(x)->echoMode(), QLineEdit::Password); }},
        {"TEdit",
         "x.Text := 'hello world'; x.SelStart := 6; x.SelLength := 5; textout(x.SelText); "
         "x.SelText := 'there'; textout(x.Text); textout(x.SelStart); textout(x.SelLength);",
         "", "world|hello there|11|0",
         [edit](QDialog&, W x) { EXPECT_EQ(edit(x)->cursorPosition(), 11); }},
        {"TEdit", "x.Text := 'set'; textout(x.Modified);", "textout(x.Modified);", "False|True",
         [](QDialog&, W x) { QTest::keyClicks(x, "!"); }},
        {"TEdit", "x.Modified := true;", "", "",
         [edit](QDialog&, W x) { EXPECT_TRUE(edit(x)->isModified()); }},
        {"TEdit", "x.Text := 'abc'; x.Clear; textout(x.Text = '');", "", "True",
         [edit](QDialog&, W x) { EXPECT_TRUE(edit(x)->text().isEmpty()); }},
        {"TEdit", "x.Text := 'abc'; x.SelectAll; textout(x.SelLength);", "", "3",
         [edit](QDialog&, W x) { EXPECT_EQ(edit(x)->selectedText(), "abc"); }},
        // OnChange runs for the script's own change at once, and for the user's typing when
        // editing ends (Return here), not at every key.
        {"TEdit", "x.OnChange := Ev; x.Text := 'a'; x.Text := 'a';",
         "x.OnChange := nil; x.Text := 'c';", "event x|event x",
         [](QDialog&, W x) {
             // The changes are counted like this: 'a' set by the script is the first event and the
             // second 'a' changes nothing. Typing "bc" stays silent until Return, the second
             // event; another Return finds no change. The handler is removed before the text 'c'
             // is set, so that one is silent too.
             QTest::keyClicks(x, "bc");
             QTest::keyClick(x, Qt::Key_Return);
             QTest::keyClick(x, Qt::Key_Return);
         }},
        {"TEdit", "x.OnKeyPress := Keyed;", "textout(x.Text);", "Ab",
         [](QDialog&, W x) { QTest::keyClicks(x, "axb"); }},

        // Captions.
        {"TButton", "x.Caption := 'Apply'; textout(x.Caption);", "", "Apply",
         [button](QDialog&, W x) { EXPECT_EQ(button(x)->text(), "Apply"); }},
        {"TLabel", "x.Caption := 'Name:'; textout(x.Caption);", "", "Name:",
         [label](QDialog&, W x) { EXPECT_EQ(label(x)->text(), "Name:"); }},
        {"TCheckBox", "x.Caption := 'Log'; textout(x.Caption);", "", "Log",
         [box](QDialog&, W x) { EXPECT_EQ(box(x)->text(), "Log"); }},
        {"TscriptForm", "x.Caption := 'Options'; textout(x.Caption);", "", "Options",
         [](QDialog& f, W) { EXPECT_EQ(f.windowTitle(), "Options"); }},

        // TLabel.
        {"TLabel", "x.Caption := 'A caption that is long enough to wrap'; x.AutoSize := false; "
                   "x.Width := 60; x.WordWrap := true; textout(x.WordWrap);",
         "", "True",
         [label](QDialog&, W x) {
             EXPECT_TRUE(label(x)->wordWrap());
             EXPECT_EQ(x->width(), 60);
         }},
        {"TLabel", "x.AutoSize := false; x.Width := 200; x.Alignment := taCenter; "
                   "textout(x.Alignment = taCenter);",
         "", "True",
         [label](QDialog&, W x) { EXPECT_TRUE(label(x)->alignment() & Qt::AlignHCenter); }},
        // AutoSize (off by default): the label fits its text; without it, it keeps the width
        // it was given.
        {"TLabel",
         "textout(x.AutoSize); x.WordWrap := false; x.AutoSize := true; "
         "x.Caption := 'A rather long caption for a label';",
         "", "False", [](QDialog&, W x) { EXPECT_EQ(x->width(), x->sizeHint().width()); }},
        {"TLabel", "x.AutoSize := false; x.Width := 30; x.Caption := 'Another long caption';",
         "textout(x.AutoSize);", "False", [](QDialog&, W x) { EXPECT_EQ(x->width(), 30); }},

        // TCheckBox.
        {"TCheckBox", "x.Checked := true; textout(x.Checked);", "textout(x.Checked);",
         "True|False", [box](QDialog&, W x) {
             // The check sees the state set by the script and then clicks as the user, so the
             // script reads False when the form has closed.
             EXPECT_TRUE(box(x)->isChecked());
             box(x)->click();
         }},
        {"TCheckBox",
         "textout(x.AllowGrayed); x.State := cbGrayed; textout(x.State = cbGrayed); "
         "textout(x.Checked); x.AllowGrayed := true; textout(x.AllowGrayed);",
         "", "False|True|False|True",
         [box](QDialog&, W x) {
             // The grayed state is neither on nor off: Checked reads False, and Qt calls it
             // partially checked. The script could set it before AllowGrayed was True.
             EXPECT_EQ(box(x)->checkState(), Qt::PartiallyChecked);
             EXPECT_TRUE(box(x)->isTristate());
         }},
        {"TCheckBox", "x.OnChange := Ev;", "", "event x",
         [box](QDialog&, W x) { box(x)->click(); }},
        // A check box is at least as wide as its caption in its font.
        {"TCheckBox", "x.Caption := 'Use logarithmic scale'; x.Font.Size := 14;", "", "",
         [box](QDialog&, W x) {
             const int text = QFontMetrics(x->font()).horizontalAdvance(box(x)->text());
             EXPECT_GE(x->width(), text);
             EXPECT_GE(x->width(), x->sizeHint().width());
         }},

        // TButton.
        {"TButton", "x.Default := true; x.ModalResult := mrOk; textout(x.Default);",
         "textout(r);", "True|1",
         [button](QDialog& f, W x) {
             // Return is sent to the form, not to the button, so it is the default button's role
             // that is tested. Its ModalResult mrOk then closes the form with 1.
             EXPECT_TRUE(button(x)->isDefault());
             f.show();
             QTest::keyClick(&f, Qt::Key_Return);
         }},
        {"TButton", "x.Cancel := true; x.OnClick := Ev; textout(x.Cancel);", "textout(r);",
         "True|event x|2",
         [](QDialog& f, W) {
             // The button has no ModalResult of its own. Escape runs its OnClick, and the form
             // still closes, with mrCancel = 2.
             f.show();
             QTest::keyClick(&f, Qt::Key_Escape);
         }},
        {"TButton", "x.ModalResult := mrYes; textout(x.ModalResult);", "textout(r);", "6|6",
         [button](QDialog&, W x) { button(x)->click(); }},

        // TscriptForm.
        {"TscriptForm", "f.ClientWidth := 300; f.ClientHeight := 200; textout(f.ClientWidth);",
         "", "300", [](QDialog& f, W) { EXPECT_EQ(f.size(), QSize(300, 200)); }},
        {"TscriptForm",
         "f.ClientWidth := 200; f.ClientHeight := 100; f.Position := poScreenCenter; "
         "textout(f.Position = poScreenCenter);",
         "", "True",
         [](QDialog& f, W) {
             // Centres of rectangles with even sizes fall between pixels and are rounded, so a
             // distance of 2, counted as the sum of both directions, is allowed.
             const QPoint c = f.screen()->availableGeometry().center();
             EXPECT_LE((f.geometry().center() - c).manhattanLength(), 2);
         }},
        {"TscriptForm", "f.Position := poMainFormCenter; textout(f.Position);", "", "6",
         [this](QDialog& f, W) {
             // The value 6 written by the script is the place of MainFormCenter in the list of
             // positions, counted from 0. Both windows are measured with their frames here, since
             // it is the whole windows that are centred.
             const QPoint c = form().frameGeometry().center();
             EXPECT_LE((f.frameGeometry().center() - c).manhattanLength(), 2);
         }},
        {"TscriptForm", "f.BorderStyle := bsDialog; textout(f.BorderStyle = bsDialog);", "",
         "True",
         [](QDialog& f, W) {
             // A dialog border means a fixed size, which Qt expresses by equal minimum and maximum
             // sizes.
             EXPECT_EQ(f.minimumSize(), f.maximumSize());
             EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
         }},
        {"TscriptForm", "f.BorderStyle := bsNone;", "", "",
         [](QDialog& f, W) { EXPECT_TRUE(f.windowFlags() & Qt::FramelessWindowHint); }},
        {"TButton", "x.Caption := 'Retry'; x.OnClick := Retry;", "textout(r = mrRetry);", "True",
         [button](QDialog&, W x) { button(x)->click(); }},
        {"TscriptForm", "f.OnShow := Ev; f.OnCreate := Ev; textout(f.OnCreate = f.OnShow);", "",
         "True|event f", nullptr},
        // OnClose: caNone keeps the form open once, then it closes.
        {"TscriptForm", "f.OnClose := Closing;", "textout(r);", "closing 0|closing 1|2",
         [](QDialog& f, W) {
             // The handler sets caNone while n is 0 and then counts up. The first attempt
             // therefore leaves the form visible, and the second closes it with result 2.
             f.show();
             f.reject();
             EXPECT_TRUE(f.isVisible());
             f.reject();
             EXPECT_FALSE(f.isVisible());
         }},
        {"TscriptForm", "f.Show; textout(f.Visible);", "f.Close; textout(f.Visible);",
         "True|False", [](QDialog& f, W) { EXPECT_TRUE(f.isVisible()); }, true},
        {"TscriptForm", "f.Show; f.Hide;", "textout(f.Visible);", "False",
         [](QDialog& f, W) { EXPECT_FALSE(f.isVisible()); }, true},
    };
    runMemberCases(cases, std::size(cases));
}

// The members as the framework names them, with its scoped enumerations and alpha colours.
TEST_F(ScriptWindow, FrameworkMembersOfTheScriptClasses) {
    using W = QWidget*;
    auto edit = [](W x) { return static_cast<QLineEdit*>(x); };
    auto label = [](W x) { return static_cast<QLabel*>(x); };
    auto button = [](W x) { return static_cast<QPushButton*>(x); };
    auto box = [](W x) { return static_cast<QCheckBox*>(x); };
    auto child = [](QDialog& f, const char* name) { return f.findChild<QWidget*>(name); };
    // The size that comes back when StyledSettings takes the font size from the platform again. It
    // is read from the application, as it depends on the machine the test runs on.
    const int platformSize = QApplication::font().pointSize();
    // Besides plain properties, these rows test positions worked out from the form's 586 x 440
    // with the panel of 72 at the bottom. The centred label of 100 x 20, for example, lies at (586
    // - 100) / 2 = 243 and (440 - 72 - 20) / 2 = 174.
    const MemberCase cases[] = {
        // Every control.
        {"TButton", "x.Text := 'Go'; textout(x.Text); textout(x.Caption);", "", "Go|Go",
         [button](QDialog&, W x) { EXPECT_EQ(button(x)->text(), "Go"); }},
        {"TCheckBox", "textout(x.ClassName); textout(f.ClassName); textout(x.ClassName());", "",
         "TCheckBox|TscriptForm|TCheckBox", nullptr},
        {"TButton",
         "x.Position.X := 12; x.Position.Y := 34; textout(x.Position.X + x.Position.Y); "
         "textout(x.Left); x.Top := 40; textout(x.Position.Y);",
         "", "46|12|40", [](QDialog&, W x) { EXPECT_EQ(x->pos(), QPoint(12, 40)); }},
        {"TEdit",
         "x.Align := TAlignLayout.Client; x.Margins.Left := 5; x.Margins.Top := 6; "
         "x.Margins.Right := 7; x.Margins.Bottom := 8; textout(x.Align = TAlignLayout.Client); "
         "textout(x.Margins.Left + x.Margins.Bottom);",
         "", "True|13",
         [](QDialog&, W x) { EXPECT_EQ(x->geometry(), QRect(5, 6, 586 - 12, 440 - 72 - 14)); }},
        // The edges take their strips in turn, Client fills the rest, and the form's resizing
        // lays them out again.
        {"TButton",
         "x.Height := 30; x.Align := TAlignLayout.Top; y := TLabel.Create(f); y.Parent := f; "
         "y.Name := 'y'; y.AutoSize := false; y.Height := 20; y.Align := TAlignLayout.Bottom; "
         "z := TEdit.Create(f); z.Parent := f; z.Name := 'z'; z.Width := 50; "
         "z.Align := TAlignLayout.Left; c := TCheckBox.Create(f); c.Parent := f; c.Name := 'c'; "
         "c.Align := TAlignLayout.Client; textout(z.Height);",
         "", "318",
         [child](QDialog& f, W x) {
             f.show();
             // The form's own Panel1 (72 high) is the first of the bottom edge.
             EXPECT_EQ(x->geometry(), QRect(0, 0, 586, 30));
             // The strips add up: 30 at the top, 72 for the panel and 20 for y at the bottom leave
             // 440 - 122 = 318 for the middle. There z takes 50 at the left, and c gets the
             // remaining 536.
             EXPECT_EQ(child(f, "Panel1")->geometry(), QRect(0, 368, 586, 72));
             EXPECT_EQ(child(f, "y")->geometry(), QRect(0, 348, 586, 20));
             EXPECT_EQ(child(f, "z")->geometry(), QRect(0, 30, 50, 318));
             EXPECT_EQ(child(f, "c")->geometry(), QRect(50, 30, 536, 318));
             // The form's own editor is aligned to Client too. Both get the same rectangle and lie
             // on top of each other; the space is not divided between them.
             EXPECT_EQ(child(f, "TMSFMXMemo1")->geometry(), QRect(50, 30, 536, 318));
             f.resize(500, 200);
             EXPECT_EQ(x->geometry(), QRect(0, 0, 500, 30));
             // After resizing to 500 x 200 the strips keep their thickness and the middle takes
             // the loss: 500 - 50 = 450 wide and 200 - 122 = 78 high.
             EXPECT_EQ(child(f, "c")->geometry(), QRect(50, 30, 450, 78));
         }},
        {"TLabel",
         "x.AutoSize := false; x.Width := 100; x.Height := 20; x.Align := TAlignLayout.Center;", "",
         "", [](QDialog&, W x) { EXPECT_EQ(x->geometry(), QRect(243, 174, 100, 20)); }},
        {"TLabel", "x.Opacity := 0.5; textout(x.Opacity);", "", "0.5",
         [](QDialog&, W x) {
             // Opacity is carried out by a graphics effect on the widget. The type is checked
             // because another effect could be installed in its place.
             auto* e = qobject_cast<QGraphicsOpacityEffect*>(x->graphicsEffect());
             ASSERT_NE(e, nullptr);
             EXPECT_DOUBLE_EQ(e->opacity(), 0.5);
         }},
        {"TEdit", "textout(x.CanFocus); x.CanFocus := false; textout(x.CanFocus);", "",
         "True|False", [](QDialog&, W x) { EXPECT_EQ(x->focusPolicy(), Qt::NoFocus); }},
        {"TLabel", "y := TButton.Create(f); y.Parent := f; x.SendToBack; x.Repaint;", "", "",
         [](QDialog& f, W x) {
             // Children are drawn in the order of this list, so the one at the back is the first.
             // The form's own editor and panel are in the list as well, and x must come before
             // them.
             EXPECT_EQ(f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).value(0), x);
         }},
        {"TLabel", "x.Caption := 'twice'; x.HitTest := true; x.OnDblClick := Ev;", "", "event x",
         [](QDialog& f, W x) {
             f.show();
             QTest::mouseDClick(x, Qt::LeftButton, {}, QPoint(2, 2));
         }},
        // OnKeyDown: the key code, the typed character; zeroing both drops the key, another
        // character replaces it.
        {"TEdit", "x.OnKeyDown := Keys;", "textout(x.Text);",
         "key x 65 97|key x 88 120|key x 66 98|Ab",
         [](QDialog&, W x) { QTest::keyClicks(x, "axb"); }},
        // Shift+Return released: Return with Shift held, then Shift itself.
        {"TButton", "x.OnKeyUp := Keys;", "", "key x 13 0|shift|key x 16 0",
         [](QDialog&, W x) { QTest::keyRelease(x, Qt::Key_Return, Qt::ShiftModifier); }},
        // The form sees a key before the control with the focus.
        {"TscriptForm",
         "y := TEdit.Create(f); y.Parent := f; y.Name := 'y'; f.OnKeyDown := Keys; "
         "y.OnKeyDown := Keys;",
         "textout(y.Text);", "key f 88 120|key f 66 98|key y 66 98|b",
         [child](QDialog& f, W) { QTest::keyClicks(child(f, "y"), "xb"); }},
        {"TButton",
         "textout(x.OnClick = nil); x.OnClick := Ev; textout(x.OnClick = nil); "
         "textout(x.OnClick <> nil); if x.OnClick <> nil then x.OnClick := nil; "
         "textout(x.OnClick = nil);",
         "", "True|False|True|True", nullptr},

        // The text controls.
        {"TLabel",
         "x.TextSettings.Font.Size := 15; textout(x.Font.Size); "
         "textout(TStyledSetting.Size in x.StyledSettings); "
         "textout(TStyledSetting.Family in x.StyledSettings);",
         "", "15|False|True", [](QDialog&, W x) { EXPECT_EQ(x->font().pointSize(), 15); }},
        {"TLabel", "x.Font.Size := 20; x.StyledSettings := [TStyledSetting.Size];", "", "",
         [platformSize](QDialog&, W x) { EXPECT_EQ(x->font().pointSize(), platformSize); }},
        {"TCheckBox",
         "x.Font.Family := 'Courier'; x.Font.Style := [TFontStyle.fsBold, fsStrikeOut]; "
         "textout(x.TextSettings.Font.Family); textout(fsStrikeOut in x.Font.Style);",
         "", "Courier|True",
         [](QDialog&, W x) {
             EXPECT_EQ(x->font().family(), "Courier");
             EXPECT_TRUE(x->font().bold());
             EXPECT_TRUE(x->font().strikeOut());
         }},
        {"TButton",
         "x.FontColor := TAlphaColors.Red; textout(x.FontColor = $FFFF0000); "
         "textout(x.TextSettings.FontColor = TAlphaColors.Red); "
         "x.TextSettings.FontColor := TAlphaColors.Navy;",
         "", "True|True",
         [](QDialog&, W x) {
             EXPECT_EQ(x->palette().color(QPalette::ButtonText), rgb(0xFF000080));
         }},
        {"TLabel",
         "x.AutoSize := false; x.Width := 200; x.Height := 40; x.TextAlign := TTextAlign.Center; "
         "x.TextSettings.VertAlign := TTextAlign.Trailing; "
         "textout(x.TextSettings.HorzAlign = TTextAlign.Center);",
         "", "True",
         [label](QDialog&, W x) {
             // The framework names sides by reading direction: Trailing means the bottom for the
             // vertical alignment, and the right side in the row for TEdit below.
             EXPECT_EQ(label(x)->alignment(), Qt::AlignHCenter | Qt::AlignBottom);
         }},
        {"TEdit", "x.TextSettings.HorzAlign := TTextAlign.Trailing;", "", "",
         [edit](QDialog&, W x) { EXPECT_TRUE(edit(x)->alignment() & Qt::AlignRight); }},
        {"TLabel", "x.TextSettings.WordWrap := true; textout(x.WordWrap);", "", "True",
         [label](QDialog&, W x) { EXPECT_TRUE(label(x)->wordWrap()); }},

        // TEdit.
        {"TEdit", "x.Password := true; textout(x.Password);", "", "True",
         [edit](QDialog&, W x) { EXPECT_EQ(edit(x)->echoMode(), QLineEdit::Password); }},
        {"TEdit", "x.TextPrompt := 'Your name'; textout(x.TextPrompt);", "", "Your name",
         [edit](QDialog&, W x) { EXPECT_EQ(edit(x)->placeholderText(), "Your name"); }},
        {"TEdit", "x.FilterChar := '0123456789';", "textout(x.Text);", "12",
         [](QDialog&, W x) { QTest::keyClicks(x, "1a2"); }},
        {"TEdit", "x.Text := 'abc'; x.SelectAll; x.ClearSelection; textout(x.SelLength);", "", "0",
         [edit](QDialog&, W x) { EXPECT_FALSE(edit(x)->hasSelectedText()); }},
        {"TEdit", "x.KillFocusByReturn := true; textout(x.KillFocusByReturn);", "", "True",
         [](QDialog& f, W x) {
             // The focus is first given to x and confirmed, so that its loss after Return can be
             // put down to the key.
             f.show();
             x->setFocus();
             EXPECT_EQ(f.focusWidget(), x);
             QTest::keyClick(x, Qt::Key_Return);
             EXPECT_NE(f.focusWidget(), x);
         }},
        // OnChangeTracking follows every change, OnTyping only the user's.
        {"TEdit", "x.OnChangeTracking := Ev; x.OnTyping := Typed; x.Text := 'a';",
         "textout(x.Text);", "event x|typed x|event x|ab",
         [](QDialog&, W x) { QTest::keyClicks(x, "b"); }},

        // TCheckBox and TButton.
        {"TCheckBox", "x.IsChecked := true; textout(x.IsChecked);", "textout(x.IsChecked);",
         "True|False",
         [box](QDialog&, W x) {
             EXPECT_TRUE(box(x)->isChecked());
             box(x)->click();
         }},
        {"TButton", "x.StaysPressed := true; x.IsPressed := true; textout(x.IsPressed);",
         "textout(x.IsPressed);", "True|False",
         [button](QDialog&, W x) {
             // A button that stays pressed is a checkable button in Qt. The script pressed it, so
             // the user's click releases it and the script then reads False.
             EXPECT_TRUE(button(x)->isChecked());
             button(x)->click();
         }},

        // TscriptForm.
        {"TscriptForm",
         "f.ClientWidth := 200; f.ClientHeight := 100; f.Position := TFormPosition.ScreenCenter; "
         "textout(f.Position = poScreenCenter);",
         "", "True",
         [](QDialog& f, W) {
             const QPoint c = f.screen()->availableGeometry().center();
             EXPECT_LE((f.geometry().center() - c).manhattanLength(), 2);
         }},
        {"TscriptForm",
         "f.BorderStyle := TFmxFormBorderStyle.Single; "
         "textout(f.BorderStyle = TFmxFormBorderStyle.Single);",
         "", "True", [](QDialog& f, W) { EXPECT_EQ(f.minimumSize(), f.maximumSize()); }},
        {"TscriptForm",
         "f.BorderIcons := [biSystemMenu]; textout(biMaximize in f.BorderIcons); "
         "textout(biSystemMenu in f.BorderIcons);",
         "", "False|True",
         [](QDialog& f, W) {
             EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
             EXPECT_TRUE(f.windowFlags() & Qt::WindowCloseButtonHint);
         }},
        {"TscriptForm", "f.WindowState := wsMaximized; textout(f.WindowState = wsMaximized);", "",
         "True", [](QDialog& f, W) { EXPECT_TRUE(f.windowState() & Qt::WindowMaximized); }},
        {"TscriptForm", "f.Fill.Color := TAlphaColors.Navy; textout(f.Fill.Color = $FF000080);", "",
         "True",
         [](QDialog& f, W) {
             EXPECT_TRUE(f.autoFillBackground());
             EXPECT_EQ(f.palette().color(QPalette::Window), rgb(0xFF000080));
         }},
        {"TscriptForm", "f.OnHide := Ev;", "", "event f", [](QDialog& f, W) { f.show(); }},
        {"TscriptForm", "f.OnResize := Ev;", "", "event f|event f",
         [](QDialog& f, W) {
             // Two events are expected: one as the form gets its size on being shown, and one for
             // the change to 420 x 310.
             f.show();
             f.resize(420, 310);
         }},
        // OnCloseQuery: CanClose := False keeps the form open once.
        {"TscriptForm", "f.OnCloseQuery := Query;", "textout(r);", "query 0|query 1|2",
         [](QDialog& f, W) {
             // The handler sets CanClose to n > 0 before it counts up: the first query, with n =
             // 0, refuses the closing, and the second allows it.
             f.show();
             f.reject();
             EXPECT_TRUE(f.isVisible());
             f.reject();
             EXPECT_FALSE(f.isVisible());
         }},
        {"TscriptForm", "f.Execute; textout(f.Visible);", "f.Close; textout(f.Visible);",
         "True|False", [](QDialog& f, W) { EXPECT_TRUE(f.isVisible()); }, true},
    };
    runMemberCases(cases, std::size(cases));
}

namespace {

// The form shown and active, so that the window system's input reaches it.
void showActive(QDialog& f) {
    // Showing alone is not enough: focus and key events go to the active window, and activation is
    // granted by the window system at some later moment, so it has to be waited for.
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
}
// A point of a control in the coordinates of its form's window.
QPoint onForm(QDialog& f, QWidget* w, QPoint at) {
    // Input sent to a window handle needs window coordinates. This turns a point inside a control
    // into such a point wherever the script placed the control.
    return w->mapTo(&f, at);
}
// The first and last column, and the first and last row, of the dark pixels the widget draws
// inside the rectangle (its text): (-1, -1, -1, -1) for none.
QRect ink(QWidget* w, const QRect& within) {
    // The widget is drawn into an image, so it need not be visible on the screen. The rectangle is
    // meant in image pixels, which agree with widget coordinates at a device pixel ratio of 1.
    const QImage img = w->grab().toImage();
    QRect r;
    for (int y = within.top(); y <= within.bottom() && y < img.height(); ++y)
        for (int x = within.left(); x <= within.right() && x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 90) r |= QRect(x, y, 1, 1);
    // The result for no dark pixel has -1 at all four sides, as a rectangle of width 1 begins and
    // ends at the same column. A check such as left() > 200 then fails instead of passing by
    // accident.
    return r.isNull() ? QRect(-1, -1, 1, 1) : r;
}

}  // namespace

// The members that complete the framework's published sets of the five classes: the window
// system's mouse, wheel, keys and drags where they are events, and what the controls do with
// the others.
TEST_F(ScriptWindow, CompletedMembersOfTheScriptClasses) {
    using W = QWidget*;
    auto child = [](QDialog& f, const char* name) { return f.findChild<QWidget*>(name); };
    auto edit = [](W x) { return static_cast<QLineEdit*>(x); };
    auto button = [](W x) { return static_cast<QPushButton*>(x); };
    // Sends the click to the window, and Qt then looks for the control under the point. This is
    // what the HitTest rows need: a click sent straight to a widget would reach it whether it
    // takes the mouse or not. The form must be shown first, as it has no window handle before.
    auto clickAt = [](QDialog& f, W w, Qt::MouseButton b = Qt::LeftButton) {
        const QPoint at = onForm(f, w, w->rect().center());
        QTest::mouseClick(f.windowHandle(), b, {}, at);
    };
    // The handlers named in these rows are the ones in memberHandlers. Where a row hides the
    // form's editor and panel, it is because these would otherwise lie under the mouse and take
    // the event meant for the form.
    const MemberCase cases[] = {
        // Geometry: a width reads back as assigned; Size, SetBounds and the rectangles.
        {"TButton",
         "x.Caption := 'A wide caption'; x.Width := 40; textout(x.Width); x.Size.Width := 50; "
         "textout(x.Size.Width); x.SetBounds(10, 20, 60, 30); "
         "textout(x.Left + x.Top + x.Width + x.Height); textout(x.Size.PlatformDefault);",
         "", "40|50|120|False",
         [](QDialog&, W x) { EXPECT_EQ(x->geometry(), QRect(10, 20, 60, 30)); }},
        {"TEdit",
         "x.BoundsRect := RectF(5, 6, 105, 36); b := x.BoundsRect; textout(b.Width); "
         "textout(x.LocalRect.Right); p := x.LocalToAbsolute(PointF(1, 2)); textout(p.X + p.Y); "
         "p := x.AbsoluteToLocal(PointF(10, 10)); textout(p.X); textout(x.AbsoluteRect.Top);",
         "", "100|100|14|5|6",
         [](QDialog&, W x) { EXPECT_EQ(x->geometry(), QRect(5, 6, 100, 30)); }},
        {"TButton",
         "y := TLabel.Create(f); y.Parent := f; z := TEdit.Create(nil); "
         "textout(f.ChildrenCount); textout(f.Children[3] = y); textout(f.ControlsCount); "
         "textout(f.ComponentCount); textout(f.Components[10] = x); textout(x.ChildrenCount); "
         "textout(x.Root = f); textout(f.Root = f); textout(x.ParentControl = nil); z.Free; "
         "textout(f.Children[0] = f.TMSFMXMemo1); textout(f.Children[1] = f.Panel1);",
         "", "4|True|4|15|True|0|True|True|True|True|True", nullptr},
        {"TscriptForm", "f.BeginUpdate; textout(f.IsUpdating); x.BeginUpdate;",
         "textout(f.IsUpdating);", "True|True",
         [](QDialog& f, W) { EXPECT_FALSE(f.updatesEnabled()); }},
        {"TscriptForm", "f.BeginUpdate; f.EndUpdate; textout(f.IsUpdating);", "", "False",
         [](QDialog& f, W) { EXPECT_TRUE(f.updatesEnabled()); }},
        // Anchors keep the distances to the anchored sides as the form resizes; Align Scale
        // scales with it; a form's Padding insets its aligned controls.
        {"TButton",
         "x.SetBounds(300, 250, 80, 25); x.Anchors := [akRight, akBottom]; "
         "y := TEdit.Create(f); y.Parent := f; y.Name := 'y'; y.SetBounds(10, 10, 380, 21); "
         "y.Anchors := [akLeft, akTop, akRight]; textout(akRight in x.Anchors); "
         "textout(TAnchorKind.akTop in x.Anchors);",
         "", "True|False",
         [child](QDialog& f, W x) {
             // The form grows by 100 in both directions. x is tied to the right and bottom and
             // moves from (300, 250) to (400, 350) with its size kept; y is tied to the left and
             // right and stretches from 380 to 480.
             f.show();
             f.resize(686, 540);
             EXPECT_EQ(x->geometry(), QRect(400, 350, 80, 25));
             EXPECT_EQ(child(f, "y")->geometry(), QRect(10, 10, 480, 21));
         }},
        {"TLabel",
         "x.AutoSize := false; x.SetBounds(40, 30, 80, 20); x.Align := TAlignLayout.Scale;",
         "textout(x.Width);", "40",
         [](QDialog& f, W x) {
             // The form is halved, and position and size of the label are halved with it: (40, 30,
             // 80, 20) becomes (20, 15, 40, 10). The script then reads the width 40.
             f.show();
             f.resize(586 / 2, 440 / 2);
             EXPECT_EQ(x->geometry(), QRect(20, 15, 40, 10));
         }},
        {"TEdit",
         "f.Padding.Left := 10; f.Padding.Top := 20; x.Align := TAlignLayout.Client; "
         "textout(f.Padding.Left);",
         "", "10",
         [](QDialog&, W x) { EXPECT_EQ(x->geometry(), QRect(10, 20, 576, 440 - 20 - 72)); }},
        // The form's own members.
        {"TscriptForm",
         "f.Constraints.MaxWidth := 300; f.Constraints.MinHeight := 200; "
         "textout(f.Constraints.MaxWidth); f.Height := 100; textout(f.ClientHeight);",
         "", "300|200",
         [](QDialog& f, W) {
             // The wish for 600 x 50 breaks both limits: the width is cut to the maximum of 300
             // and the height raised to the minimum of 200. The same limit has already turned the
             // script's Height of 100 into 200.
             f.resize(600, 50);
             EXPECT_EQ(f.size(), QSize(300, 200));
         }},
        {"TscriptForm",
         "f.FormStyle := TFormStyle.StayOnTop; textout(f.FormStyle); f.Cursor := crCross; "
         "f.Transparency := true; textout(f.Transparency); textout(f.FullScreen);",
         "", "2|True|False",
         [](QDialog& f, W) {
             EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
             EXPECT_EQ(f.cursor().shape(), Qt::CrossCursor);
         }},
        {"TscriptForm", "f.OnDestroy := Ev;", "f.Free; textout('freed');", "event f|freed",
         nullptr},
        {"TscriptForm",
         "f.OnConstrainedResize := Bounded; f.BiDiMode := bdRightToLeft; textout(f.BiDiMode); "
         "f.Touch.InteractiveGestures := [1]; textout(1 in f.Touch.InteractiveGestures);",
         "textout(f.Constraints.MaxWidth);", "1|True|450",
         [](QDialog& f, W) {
             // The handler lowers MaxWidth to 450 at the moment of resizing. The width of 600 is
             // cut to that, the height of 400 passes, and the new limit can be read from
             // Constraints afterwards.
             f.show();
             f.resize(600, 400);
             EXPECT_EQ(f.size(), QSize(450, 400));
             EXPECT_EQ(f.layoutDirection(), Qt::RightToLeft);
         }},
        {"TscriptForm", "f.OnActivate := Ev; textout(f.Active);", "", "False|event f",
         [](QDialog& f, W) { showActive(f); }},
        {"TscriptForm", "f.OnKeyUp := Keys;", "", "key f 65 97",
         [](QDialog& f, W) {
             showActive(f);
             QTest::keyClick(f.windowHandle(), Qt::Key_A);
         }},
        // The form's editor takes the focus as the form shows, then x.
        {"TEdit", "y := TEdit.Create(f); y.Parent := f; y.Top := 50; f.OnFocusChanged := Ev;", "",
         "event f|event f",
         [](QDialog& f, W x) {
             showActive(f);
             x->setFocus();
         }},
        {"TscriptForm", "f.Show; f.Release; textout('released');", "", "released", nullptr, true},
        {"TButton", "x.OnClick := CloseIt;", "textout(r);", "2",
         [button](QDialog& f, W x) {
             button(x)->click();
             EXPECT_FALSE(f.isVisible());
         }},
        // The mouse as the window system delivers it: down, up and move with the button, the
        // state of the keys and buttons, and the point; the wheel with its delta.
        {"TButton",
         "x.SetBounds(20, 20, 80, 30); x.OnMouseDown := Mouse; x.OnMouseUp := Mouse; "
         "x.OnMouseMove := Moved; x.OnClick := Ev;",
         "", "mouse x 0 5,6|left held|move x|mouse x 0 10,8|event x",
         [](QDialog& f, W) {
             showActive(f);
             QWindow* w = f.windowHandle();
             // The button lies at (20, 20), so the press at (25, 26) is reported as 5,6 and the
             // release at (30, 28) as 10,8. "left held" follows the press only, as the button no
             // longer counts as held in the event of its own release. The click comes last.
             QTest::mousePress(w, Qt::LeftButton, {}, QPoint(25, 26));
             QTest::mouseMove(w, QPoint(30, 28));
             QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(30, 28));
         }},
        {"TscriptForm",
         "f.TMSFMXMemo1.Visible := false; f.Panel1.Visible := false; f.OnMouseDown := Mouse; "
         "f.OnMouseWheel := Wheel;",
         "", "mouse f 1 300,200|wheel f -120",
         [](QDialog& f, W) {
             showActive(f);
             // The right button has the number 1 in the handler. The point is reported unchanged,
             // since it is the form itself that receives the click.
             QTest::mouseClick(f.windowHandle(), Qt::RightButton, {}, QPoint(300, 200));
             const QPoint at(300, 200);
             // The event is put together by hand: no pixel distance, and an angle of -120, one
             // notch of a common wheel towards the user. It goes to the window so that the form is
             // found through the position.
             QWheelEvent wheel(at, f.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(f.windowHandle(), &wheel);
         }},
        // HitTest: a label takes no mouse input until it is set (its click is the form's, on a
        // form without its editor and panel), and a control without it lets the click through.
        {"TLabel",
         "f.TMSFMXMemo1.Visible := false; f.Panel1.Visible := false; x.Caption := 'label'; "
         "x.OnClick := Ev; f.OnClick := Ev; textout(x.HitTest);",
         "", "False|event f",
         [clickAt](QDialog& f, W x) {
             showActive(f);
             clickAt(f, x);
         }},
        {"TLabel", "x.Caption := 'label'; x.HitTest := true; x.OnClick := Ev; f.OnClick := Ev;", "",
         "event x",
         [clickAt](QDialog& f, W x) {
             showActive(f);
             clickAt(f, x);
         }},
        {"TButton",
         "f.TMSFMXMemo1.Visible := false; f.Panel1.Visible := false; x.OnClick := Ev; "
         "x.HitTest := false; f.OnClick := Ev;",
         "", "event f",
         [clickAt](QDialog& f, W x) {
             showActive(f);
             clickAt(f, x);
         }},
        // Dragging a control onto another: the target's OnDragEnter, OnDragOver accepting it and
        // OnDragDrop, then the source's OnDragEnd; the press that began the drag is no click.
        {"TButton",
         "x.DragMode := dmAutomatic; x.OnDragEnd := Ev; x.OnClick := Typed; "
         "x.SetBounds(10, 10, 80, 30); y := TEdit.Create(f); y.Parent := f; y.Name := 'y'; "
         "y.SetBounds(200, 10, 100, 30); y.OnDragEnter := DragEnter; y.OnDragOver := DragOver; "
         "y.OnDragDrop := Dropped;",
         "", "enter y from x|drop x on y at 50|event x",
         [](QDialog& f, W) {
             showActive(f);
             QWindow* w = f.windowHandle();
             // The press lies on x, which reaches from 10 to 90. Several moves are made because a
             // drag begins only after some distance. The release at 250 is over y, which starts at
             // 200, so the drop is reported at 50.
             QTest::mousePress(w, Qt::LeftButton, {}, QPoint(50, 25));
             for (int x : {60, 120, 180, 240, 250}) QTest::mouseMove(w, QPoint(x, 25));
             QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(250, 25));
         }},
        // A target that does not accept (no OnDragOver) gets no drop.
        {"TLabel",
         "x.DragMode := dmAutomatic; x.HitTest := true; x.Caption := 'drag me'; "
         "x.OnDragEnd := Ev; y := TEdit.Create(f); y.Parent := f; y.Name := 'y'; "
         "y.SetBounds(200, 10, 100, 30); y.OnDragEnter := DragEnter; y.OnDragDrop := Dropped; "
         "y.OnDragLeave := Leaving;",
         "", "enter y from x|left y|event x",
         [](QDialog& f, W x) {
             showActive(f);
             QWindow* w = f.windowHandle();
             // The label's position is not set in the script, so the point to grab it by is worked
             // out from the widget. The last two moves, at 220 and 230, are over y.
             QTest::mousePress(w, Qt::LeftButton, {}, onForm(f, x, QPoint(2, 2)));
             for (int at : {20, 100, 220, 230}) QTest::mouseMove(w, QPoint(at, 20));
             QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(230, 20));
         }},
        // Keys, focus, painting and the style.
        {"TEdit",
         "x.OnCanFocus := Refused; y := TEdit.Create(f); y.Parent := f; y.Name := 'y'; "
         "y.Top := 50; x.OnEnter := Ev;",
         // The form's activation gives the focus to its editor; SetFocus offers it to x.
         "", "asked x",
         [](QDialog& f, W x) {
             showActive(f);
             // The request reaches OnCanFocus, which writes "asked x" and refuses. The absence of
             // "event x" in the output shows that OnEnter was not called for the failed attempt.
             x->setFocus();
             EXPECT_FALSE(x->hasFocus());
         }},
        {"TButton", "x.OnPainting := Painting; x.OnPaint := Painted; x.Height := 30;", "",
         "painting 80|painted 30", [](QDialog&, W x) { x->grab(); }},
        {"TButton", "x.OnApplyStyleLookup := Ev; x.OnResized := Leaving; x.Width := 90;", "",
         "left x|event x", [](QDialog& f, W) { f.show(); }},
        // The framework's cursor numbers (crHandPoint = -21, crSize = crSizeAll = -22).
        {"TButton",
         "x.Cursor := crHandPoint; textout(x.Cursor); textout(crDefault); textout(crSize);", "",
         "-21|0|-22",
         [](QDialog&, W x) { EXPECT_EQ(x->cursor().shape(), Qt::PointingHandCursor); }},
        // TButton: RepeatClick, GroupName.
        {"TButton",
         "x.StaysPressed := true; x.GroupName := 'g'; x.RepeatClick := true; "
         "y := TButton.Create(f); y.Parent := f; y.Name := 'y'; y.StaysPressed := true; "
         "y.GroupName := 'g'; y.Left := 100; x.IsPressed := true; textout(x.RepeatClick);",
         "textout(x.IsPressed); textout(y.IsPressed); textout(y.GroupName);", "True|False|True|g",
         [button, child, clickAt](QDialog& f, W x) {
             // Both buttons stay pressed and share the group 'g'. x is pressed by the script; the
             // click on y presses y and releases x, so False and True are read afterwards.
             EXPECT_TRUE(button(x)->autoRepeat());
             showActive(f);
             clickAt(f, child(f, "y"));
         }},
        // TEdit: OnValidating and OnValidate when editing ends may change the text, then
        // OnChange runs once; leaving the edit ends editing as Return does.
        {"TEdit",
         "x.OnValidating := Validating; x.OnValidate := Validating; x.OnChange := Ev; "
         "y := TEdit.Create(f); y.Parent := f; y.Name := 'y'; y.Top := 50;",
         "textout(x.Text);",
         "validating abc|validating abc!|event x|validating abc!!d|validating abc!!d!|event x|"
         "abc!!d!!",
         [child](QDialog& f, W x) {
             showActive(f);
             x->setFocus();
             // Return passes "abc" to OnValidating, which adds "!", and "abc!" to OnValidate,
             // which adds another, giving "abc!!" and one OnChange. The second Return finds
             // nothing changed. With "d" typed and the focus moved to y, the same steps lead to
             // "abc!!d!!".
             for (char c : {'a', 'b', 'c'}) QTest::keyClick(f.windowHandle(), c);
             QTest::keyClick(f.windowHandle(), Qt::Key_Return);
             QTest::keyClick(f.windowHandle(), Qt::Key_Return);
             QTest::keyClick(f.windowHandle(), 'd');
             child(f, "y")->setFocus();
         }},
        {"TCheckBox", "textout(x.IsPressed);", "", "False",
         [](QDialog& f, W x) {
             showActive(f);
             // The state is looked at between press and release, the only time the box is held
             // down. The release belongs to the test, so that no button remains pressed for the
             // following cases.
             QTest::mousePress(f.windowHandle(), Qt::LeftButton, {}, onForm(f, x, QPoint(5, 5)));
             EXPECT_TRUE(static_cast<QCheckBox*>(x)->isDown());
             QTest::mouseRelease(f.windowHandle(), Qt::LeftButton, {}, onForm(f, x, QPoint(5, 5)));
         }},
        {"TEdit", "x.CharCase := ecUpperCase; x.Text := 'mixed'; textout(x.Text);",
         "textout(x.Text);", "MIXED|MIXEDAB", [](QDialog&, W x) { QTest::keyClicks(x, "ab"); }},
        {"TEdit",
         "x.Caret.Width := 3; x.Caret.Color := TAlphaColors.Red; textout(x.Caret.Width); "
         "x.Text := 'hello'; x.GoToTextBegin; textout(x.CaretPosition); x.GoToTextEnd; "
         "textout(x.CaretPosition); x.CaretPosition := 1; x.SelLength := 3; x.CopyToClipboard; "
         "x.GoToTextEnd; x.PasteFromClipboard; textout(x.Text); x.SelStart := 0; "
         "x.SelLength := 5; x.CutToClipboard; textout(x.Text);",
         "", "3|0|5|helloell|ell",
         [edit](QDialog&, W x) {
             // By way of the clipboard: from 'hello' the 3 characters after position 1, "ell", are
             // copied and pasted at the end, giving "helloell". Cutting the first 5 leaves "ell".
             // The caret's width is not stored in the edit but asked from its style.
             EXPECT_EQ(x->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, x), 3);
             EXPECT_EQ(edit(x)->text(), "ell");
         }},
        // The text controls: a check box's text moves with TextAlign, a button's wraps.
        {"TCheckBox",
         "x.Caption := 'WWW'; x.Width := 300; x.Height := 30; "
         "x.TextAlign := TTextAlign.Trailing; textout(x.TextAlign); textout(x.VertTextAlign);",
         "", "2|0", [](QDialog&, W x) { EXPECT_GT(ink(x, QRect(30, 0, 270, 30)).left(), 200); }},
        {"TCheckBox", "x.Caption := 'WWW'; x.Width := 300; x.Height := 30;", "", "",
         [](QDialog&, W x) {
             // The comparison for the row before: without TextAlign the text begins in the left
             // third of the 300 pixels, while with Trailing it begins beyond 200. The search
             // starts at column 30 to pass over the box itself.
             const int left = ink(x, QRect(30, 0, 270, 30)).left();
             EXPECT_GT(left, 0);
             EXPECT_LT(left, 100);
         }},
        {"TButton",
         "x.Caption := 'one two three four'; x.SetBounds(0, 0, 70, 80); x.WordWrap := true; "
         "x.Trimming := TTextTrimming.Word; textout(x.Trimming); textout(x.WordWrap);",
         "", "2|True",
         [](QDialog&, W x) {
             // Text higher than one line of the font proves that the caption was broken into
             // lines. The search leaves out 6 pixels at the edges so that the button's frame is
             // not taken for text.
             EXPECT_GT(ink(x, QRect(6, 6, 58, 68)).height(), x->fontMetrics().height());
         }},
        {"TLabel",
         "x.AutoSize := false; x.SetBounds(0, 0, 60, 20); x.Caption := 'WWWWWWWWWWWWWWWW'; "
         "x.Trimming := TTextTrimming.Character; textout(x.Text);",
         "", "WWWWWWWWWWWWWWWW",
         [](QDialog&, W x) {
             // The ellipsis ends the text inside the label, not cut at its edge.
             EXPECT_LT(ink(x, QRect(0, 0, 60, 20)).right(), 59);
         }},
        // The members that mean nothing on a desktop window are kept and read back.
        {"TEdit",
         "textout(x.KeyboardType = TVirtualKeyboardType.Default); "
         "x.KeyboardType := TVirtualKeyboardType.NumberPad; "
         "x.ReturnKeyType := TReturnKeyType.Go; x.CheckSpelling := true; "
         "x.ControlType := TControlType.Platform; x.ImeMode := imOpen; "
         "x.StyleLookup := 'editstyle'; x.DisableFocusEffect := true; "
         "textout(x.EnableDragHighlight); x.TouchTargetExpansion.Left := 4; "
         "x.HelpKeyword := 'edits'; textout(x.HelpType = htContext); x.PopupMenu := nil; "
         "x.OnTap := Tapped; x.OnGesture := Gestured; "
         "textout(x.KeyboardType); textout(x.ReturnKeyType); textout(x.CheckSpelling); "
         "textout(x.ControlType); textout(x.ImeMode); textout(x.StyleLookup); "
         "textout(x.TouchTargetExpansion.Left); textout(x.HelpKeyword); "
         "textout(x.PopupMenu = nil); textout(x.OnTap = nil);",
         "", "True|True|True|2|2|True|1|3|editstyle|4|edits|True|False", nullptr},
        {"TscriptForm",
         "f.StyleBook := nil; f.FormFamily := 'Desktop'; "
         "f.Quality := TCanvasQuality.HighQuality; f.ShowFullScreenIcon := true; "
         "f.FormFactor.Width := 1024; f.SystemStatusBar.Visibility := 2; f.OnTouch := Touched; "
         "f.OnVirtualKeyboardShown := Keyboard; f.OnVirtualKeyboardHidden := Keyboard; "
         "f.OnSaveState := Ev; f.OnGesture := Gestured; f.HelpContext := 7; "
         "textout(f.FormFamily); textout(f.Quality); textout(f.ShowFullScreenIcon); "
         "textout(f.FormFactor.Width); textout(f.SystemStatusBar.Visibility); "
         "textout(f.HelpContext); textout(f.Border.Styling);",
         "", "Desktop|2|True|1024|2|7|True", nullptr},
        {"TButton",
         "x.CanParentFocus := true; x.ClipChildren := true; x.ClipParent := true; "
         "x.Locked := true; x.RotationAngle := 45; x.RotationCenter.X := 0; x.Scale.Y := 2; "
         "x.TagFloat := 2.5; x.TagString := 'tag'; x.TagObject := f; x.Images := nil; "
         "x.ImageIndex := 3; x.IconTintColor := TAlphaColors.Red; x.Action := nil; "
         "textout(x.ParentShowHint); "
         "textout(x.RotationAngle + x.RotationCenter.X + x.Scale.X + x.Scale.Y + x.TagFloat); "
         "textout(x.TagString); textout(x.TagObject = f); textout(x.ImageIndex); "
         "textout(x.IconTintColor = TAlphaColors.Red); "
         "textout(x.Locked and x.ClipChildren and x.ClipParent and x.CanParentFocus); "
         "textout(x.Pressed); textout(x.IsMouseOver); textout(x.AbsoluteOpacity);",
         "", "True|50.5|tag|True|3|True|True|False|False|1", nullptr},
    };
    runMemberCases(cases, std::size(cases));
}

namespace {

// Two colours alike within a tolerance per channel.
bool near(QColor a, QColor b, int tolerance = 40) {
    // The tolerance applies to red, green and blue separately and leaves alpha out. Drawn colours
    // may differ slightly from those of the palette, by blending at an edge for instance.
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A drag of the button x onto the edit y (accepting it when the script says so): whether y
// shows the selection colour at its left edge while the drag is over it, and after the drop.
void dragOntoY(QDialog& f, bool highlighted) {
    // Works with the script of the test below: x at (10, 10) with 80 x 30 and y at (200, 10) with
    // 100 x 30. An ASSERT that fails here leaves this function only, and the case then fails by
    // its output as well.
    showActive(f);
    auto* y = f.findChild<QLineEdit*>("y");
    ASSERT_NE(y, nullptr);
    const QColor selection = y->palette().color(QPalette::Highlight);
    // The outline lies around the control, just outside its box.
    auto edge = [&] {
        // The form is drawn anew at each call, so the lambda shows the present state. The pixel is
        // 2 to the left of y at half its height: with y at (200, 10) that is (198, 25).
        return QColor(f.grab().toImage().pixel(y->x() - 2, y->y() + y->height() / 2));
    };
    // Taken before the drag, to make sure that the form does not have the selection colour there
    // anyway; the comparison during the drag would mean nothing otherwise.
    EXPECT_FALSE(near(edge(), selection, 10));
    QWindow* w = f.windowHandle();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(50, 25));
    for (int x : {60, 120, 180, 240, 250}) QTest::mouseMove(w, QPoint(x, 25));
    // Asked between the last move and the release, while the drag rests over y. Afterwards the
    // outline must be gone in both variants.
    EXPECT_EQ(near(edge(), selection, 10), highlighted);
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(250, 25));
    EXPECT_FALSE(near(edge(), selection, 10));
}

}  // namespace

// Members that act on a desktop window: hints from the parent, the focus a control passes on
// to its parent, and the highlight of a drag's target.
TEST_F(ScriptWindow, ParentHintsParentFocusAndDragHighlight) {
    using W = QWidget*;
    const QString dragging =
        "x.DragMode := dmAutomatic; x.SetBounds(10, 10, 80, 30); y := TEdit.Create(f); "
        "y.Parent := f; y.Name := 'y'; y.SetBounds(200, 10, 100, 30); y.OnDragOver := DragOver; "
        "y.OnDragDrop := Dropped;";
    // The cases hold plain pointers to characters, so these two strings must stay alive until
    // runMemberCases has returned. A temporary in the table itself would leave the pointers
    // dangling.
    const std::string noHighlight = (dragging + " y.EnableDragHighlight := false;").toStdString();
    const std::string highlight = dragging.toStdString();
    const MemberCase cases[] = {
        // A control takes its parent's ShowHint until it sets its own.
        {"TButton",
         "x.Hint := 'Press me'; y := TButton.Create(f); y.Parent := f; y.Name := 'y'; "
         "y.Hint := 'own'; y.ShowHint := false; textout(y.ParentShowHint); "
         "textout(x.ShowHint); f.ShowHint := true; textout(x.ShowHint);",
         "f.ShowHint := false; textout(x.ShowHint); x.ShowHint := true; "
         "textout(x.ParentShowHint);",
         "False|False|True|False|False",
         [](QDialog& f, W x) {
             // f.ShowHint turned x's hint on, as x follows its parent. y has set ShowHint itself
             // and stays without a tool tip although it has a Hint. Once the form is closed, x
             // follows the form back to False and then leaves it by setting its own value.
             EXPECT_EQ(x->toolTip(), "Press me");
             EXPECT_EQ(f.findChild<QPushButton*>("y")->toolTip(), "");
         }},
        // A click on a control that takes no focus gives the focus to its parent when
        // CanParentFocus is True: the edit that had it loses it.
        {"TButton",
         "x.CanFocus := false; x.CanParentFocus := true; x.OnClick := Ev; "
         "y := TEdit.Create(f); y.Parent := f; y.Name := 'y'; y.Top := 50; "
         "y.OnExit := Leaving; f.ActiveControl := y;",
         "", "left y|event x",
         [](QDialog& f, W x) {
             showActive(f);
             EXPECT_TRUE(f.findChild<QLineEdit*>("y")->hasFocus());
             // x takes no focus, and CanParentFocus passes it on to the form, so y writes "left y"
             // before the click is reported. The click itself is not lost.
             QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, onForm(f, x, QPoint(5, 5)));
             EXPECT_FALSE(f.findChild<QLineEdit*>("y")->hasFocus());
         }},
        {"TButton",
         "x.CanFocus := false; x.OnClick := Ev; y := TEdit.Create(f); y.Parent := f; "
         "y.Name := 'y'; y.Top := 50; f.ActiveControl := y;",
         "", "event x",
         [](QDialog& f, W x) {
             showActive(f);
             QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, onForm(f, x, QPoint(5, 5)));
             // The same click without CanParentFocus: the edit keeps the focus, and "left y" is
             // missing from the expected output.
             EXPECT_TRUE(f.findChild<QLineEdit*>("y")->hasFocus());
         }},
        // The target of a drag shows that it accepts the dragged control, unless
        // EnableDragHighlight is False.
        {"TButton", highlight.c_str(), "", "drop x on y at 50",
         [](QDialog& f, W) { dragOntoY(f, true); }},
        {"TButton", noHighlight.c_str(), "", "drop x on y at 50",
         [](QDialog& f, W) { dragOntoY(f, false); }},
    };
    runMemberCases(cases, std::size(cases));
}

namespace {

// A form with an edit that has the focus, Cancel and OK buttons; OnClose refuses the first
// closing. The script writes what it saw and ShowModal's result.
const char* const keyedFormScript = R"(var f: TscriptForm; e: TEdit; ok, cancel: TButton;
  n, r: Integer;
procedure Closing(Sender: TObject; var Action: TCloseAction);
begin
  textout('closing ' + IntToStr(n));
  if n = 0 then Action := caNone;
  n := n + 1;
end;
begin
  f := TscriptForm.Create(nil); f.Caption := 'Keys'; f.OnClose := Closing;
  e := TEdit.Create(f); e.Parent := f; e.Left := 10; e.Top := 10;
  ok := TButton.Create(f); ok.Parent := f; ok.Caption := 'OK'; ok.ModalResult := mrOk;
  ok.Top := 60; ok.Left := 10;
  %1
  f.ActiveControl := e;
  r := f.ShowModal;
  textout('result ' + IntToStr(r));
end.)";

}  // namespace

// Keys and clicks as the window system delivers them: to the form's window, which passes them
// on to the control with the focus or under the mouse.
TEST_F(ScriptWindow, EscapeAndCloseActionsThroughTheWindowSystem) {
    ModalUserScope scope;
    // The last check confirms that the focus is in the edit before a key is sent. The tests below
    // are about keys that the form must see although the edit has the focus.
    auto activate = [](QDialog& f) {
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_TRUE(qobject_cast<QLineEdit*>(f.focusWidget()));
    };
    // Escape with the focus in the edit: the form closes with mrCancel and the script goes on.
    scope.user->act = [&](QDialog& f) {
        activate(f);
        QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    };
    // With n = 1 the script's OnClose accepts the first closing. There is no Cancel button in this
    // variant, so Escape closes the form itself, with mrCancel = 2.
    EXPECT_EQ(run(QString(keyedFormScript).arg("n := 1;")), QStringList({"closing 1", "result 2"}));
    // Escape presses the Cancel button.
    const QString withCancel =
        "n := 1; cancel := TButton.Create(f); cancel.Parent := f; cancel.Caption := 'Cancel'; "
        "cancel.Cancel := true; cancel.ModalResult := mrAbort; cancel.Top := 60; "
        "cancel.Left := 100;";
    // The result is now 3, mrAbort, the ModalResult of the Cancel button, which shows that Escape
    // went through the button and not straight to closing the form.
    EXPECT_EQ(run(QString(keyedFormScript).arg(withCancel)),
              QStringList({"closing 1", "result 3"}));
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();

    // The OK button clicked with the mouse: Action := caNone keeps the form open once.
    scope.user->act = [&](QDialog& f) {
        activate(f);
        // The form also has the eight buttons of its panel. findChild prefers the child nested
        // least deeply, and the script's OK button lies directly on the form.
        auto* ok = f.findChild<QPushButton*>();
        const QPoint at = ok->mapTo(&f, ok->rect().center());
        // With n = 0 the first click is refused by caNone and the form remains usable, so the same
        // point can be clicked again; the second click then closes it with mrOk = 1.
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_TRUE(f.isVisible());
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(f.isVisible());
    };
    EXPECT_EQ(run(QString(keyedFormScript).arg("n := 0;")),
              QStringList({"closing 0", "closing 1", "result 1"}));
    // Return presses the default button; the first Escape is refused the same way.
    scope.user->act = [&](QDialog& f) {
        activate(f);
        // Escape uses up the one refusal of OnClose. The result in the end must be that of the OK
        // button, 1, with no trace of the mrCancel from the refused attempt.
        QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        QTest::keyClick(f.windowHandle(), Qt::Key_Return);
        EXPECT_FALSE(f.isVisible());
    };
    EXPECT_EQ(run(QString(keyedFormScript).arg("n := 0; ok.Default := true;")),
              QStringList({"closing 0", "closing 1", "result 1"}));
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// While the list is open it has the keyboard, and it must tell its own keys (choosing, moving,
// narrowing, closing) from those that belong to the editor. After each step the editor's text and
// cursor are compared.
TEST_F(ScriptWindow, TheCompletionListTakesItsOwnKeys) {
    TscriptForm* s = open();
    ASSERT_NE(s, nullptr);
    QPlainTextEdit* editor = s->sourceMemo;
    QAbstractItemView* list = s->completer()->popup();
    const QString script = "var e: TEdit;\nbegin\n  e";
    // The script up to "e", then "." typed: the list of TEdit's members opens at "Name".
    auto typeDot = [&] {
        // Brings the editor back to the same starting point, so the steps below do not depend on
        // what the one before inserted. The key is really typed, as setting a text does not open
        // the list.
        editor->setPlainText(script);
        editor->moveCursor(QTextCursor::End);
        QTest::keyClick(editor, Qt::Key_Period, Qt::NoModifier);
        EXPECT_TRUE(list->isVisible());
        EXPECT_EQ(list->currentIndex().data().toString(), "Name");
    };
    struct KeyCase {
        // Empty for the cases in which the last key comes at once. What is typed here goes to the
        // list and ends up in the editor only as part of the chosen name.
        const char* typed;  // keys typed into the list before the last key
        Qt::Key key;
        const char* result;  // the script's end afterwards
    };
    const KeyCase keys[] = {
        {"", Qt::Key_Return, "e.Name"},
        {"", Qt::Key_Enter, "e.Name"},
        {"", Qt::Key_Tab, "e.Name"},
        {"", Qt::Key_Escape, "e."},
        // Typing narrows the list: "sel" leaves SelStart, SelLength, SelText, SelectAll().
        {"sel", Qt::Key_Return, "e.SelStart"},
        {"ReadO", Qt::Key_Tab, "e.ReadOnly"},
    };
    for (const KeyCase& k : keys) {
        typeDot();
        QTest::keyClick(list, Qt::Key_Shift);  // as before a capital letter
        QTest::keyClicks(list, k.typed);
        QTest::keyClick(list, k.key);
        // The script ends in "e" and the expected endings begin with it, so that letter is taken
        // off before joining. For "sel" the result is "e.SelStart": the typed letters are replaced
        // by the name as it is spelled in the list.
        EXPECT_EQ(editor->toPlainText(), script.chopped(1) + k.result) << k.typed << k.key;
        EXPECT_FALSE(list->isVisible()) << k.typed << k.key;
        // The cursor must stand behind the inserted name, so that the user can go on typing there.
        EXPECT_EQ(editor->textCursor().position(), editor->toPlainText().size());
    }
    // The arrows move in the list, not in the editor.
    typeDot();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // Two steps down from "Name" lead to the third entry, Text. The click below aims at row index
    // 2, the same entry, and expects the same text.
    EXPECT_EQ(editor->toPlainText(), script + ".Text");

    // One click inserts once; the rest of a double click does not select the inserted word.
    typeDot();
    const QModelIndex third = list->model()->index(2, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(third).center());
    EXPECT_EQ(editor->toPlainText(), script + ".Text");
    EXPECT_FALSE(list->isVisible());
    // Aims 8 pixels to the left of the cursor, inside the word just inserted, where a double click
    // would normally select it. The x typed afterwards proves the point: with a selection it would
    // replace the word instead of following it.
    QTest::mouseDClick(editor->viewport(), Qt::LeftButton, {},
                       editor->cursorRect().center() - QPoint(8, 0));
    EXPECT_FALSE(editor->textCursor().hasSelection());
    QTest::keyClick(editor, Qt::Key_X);
    EXPECT_EQ(editor->toPlainText(), script + ".Textx");

    // Ctrl+A is no key of the list: the list closes and the editor selects all.
    typeDot();
    // The selection must cover the script and the dot, hence size() + 1. The key thus closed the
    // list and was also passed on to the editor.
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(editor->textCursor().selectionStart(), 0);
    EXPECT_EQ(editor->textCursor().selectionEnd(), script.size() + 1);
    // A member chosen while the editor has a selection goes after the dot, replacing nothing.
    typeDot();
    // The selection is made behind the list's back, while it is open. Inserting at a selection
    // normally replaces it, which here would wipe out the whole script.
    editor->selectAll();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(editor->toPlainText(), script + ".Name");

    // A dot after a keyword or a number opens nothing.
    for (const char* text : {"begin\n  x := 1;\nend", "x := 1", "if a then b := c else"}) {
        // The three texts end in a keyword, a number and a keyword once more. In all of them the
        // dot is an end of the program or a decimal point, and a list that opened would catch the
        // keys typed next.
        editor->setPlainText(text);
        editor->moveCursor(QTextCursor::End);
        QTest::keyClick(editor, Qt::Key_Period);
        EXPECT_FALSE(list->isVisible()) << text;
    }
}

// ---- The framework's public members beyond the published ones ----

namespace {

// A script with procedures of its own: a form f shown modally while act works on it.
const char* const publicMemberScript = R"(var f: TscriptForm; x: TButton; y: TEdit; l: TLabel;
procedure Ev(Sender: TObject); begin textout('event ' + Sender.Name); end;
procedure Enter(Sender: TObject; const Data: TDragObject; const Point: TPointF);
begin textout('enter ' + Sender.Name); textout(Sender.IsDragOver); end;
procedure Over(Sender: TObject; const Data: TDragObject; const Point: TPointF;
  var Operation: TDragOperation);
begin Operation := TDragOperation.Copy; end;
procedure Dropped(Sender: TObject; const Data: TDragObject; const Point: TPointF);
begin
  textout('drop ' + Data.Source.Name + ' on ' + Sender.Name + ' at ' +
    IntToStr(Round(Point.X)) + ',' + IntToStr(Round(Point.Y)));
end;
procedure Painted(Sender: TObject; Canvas: TCanvas; const ARect: TRectF);
begin if Canvas = f.Canvas then f.Tag := 1; end;
begin
  f := TscriptForm.Create(nil); f.Name := 'f'; f.ClientWidth := 400; f.ClientHeight := 300;
  f.TMSFMXMemo1.Free; f.Panel1.Free;
  x := TButton.Create(f); x.Parent := f; x.Name := 'x'; x.SetBounds(10, 10, 80, 30);
  y := TEdit.Create(f); y.Parent := f; y.Name := 'y'; y.SetBounds(10, 60, 100, 22);
  l := TLabel.Create(f); l.Parent := f; l.Name := 'l'; l.SetBounds(150, 60, 80, 20);
)";

}  // namespace

// The public members of the framework's ancestors of the five classes: coordinates through
// one mapping, the lists of children, the order of children and components, the objects of
// classes scripts do not know (held, compared with nil, handed back), and the form's own.
TEST_F(ScriptWindow, PublicMembersOfTheFrameworkClasses) {
    using W = QWidget*;
    // Two coordinates are often packed into one number to save lines: m31 + 1000 * m32 = 20010
    // means (10, 20), and 2211 means x = 11, y = 22. For x with 80 x 30 at (10, 20) the point (89,
    // 49) is the last one inside, and (90, 20) is already outside.
    const MemberCase cases[] = {
        // Coordinates: x lies at (10, 20) on the form, 80 x 30.
        {"TButton",
         "x.SetBounds(10, 20, 80, 30); p := x.LocalToAbsolute(PointF(5, 5)); "
         "textout(p.X + p.Y); m := x.AbsoluteMatrix; textout(m.m31 + 1000 * m.m32); "
         "textout(m.m11 * m.m22); textout(x.PointInObject(89, 49)); "
         "textout(x.PointInObject(90, 20)); textout(x.AbsoluteScale.X); x.Scale.X := 2; "
         "textout(x.AbsoluteScale.X); x.Scale.X := 1; r := x.AbsoluteRect; "
         "textout(r.Right + r.Bottom);",
         "", "40|20010|1|True|False|1|2|140", nullptr},
        {"TButton",
         "x.SetBounds(10, 20, 80, 30); s := x.LocalToScreen(PointF(1, 2)); "
         "c := f.ScreenToClient(s); textout(c.X + 100 * c.Y); q := x.ScreenToLocal(s); "
         "textout(q.X + 100 * q.Y); t := f.ClientToScreen(PointF(11, 22)); "
         "textout((t.X = s.X) and (t.Y = s.Y)); y := TEdit.Create(f); y.Parent := f; "
         "y.SetBounds(100, 50, 50, 20); p := x.ConvertLocalPointTo(y, PointF(0, 0)); "
         "textout(p.X + 1000 * p.Y); p := x.ConvertLocalPointFrom(y, PointF(0, 0)); "
         "textout(p.X + 1000 * p.Y); textout(f.ObjectAtPoint(s) = x); "
         "textout(x.ObjectAtPoint(s) = x); textout(y.ObjectAtPoint(s) = nil); "
         "textout(f.ObjectAtPoint(f.ClientToScreen(PointF(120, 55))) = y); "
         "textout(f.ObjectAtPoint(f.ClientToScreen(PointF(300, 200))) = nil); "
         "x.HitTest := false; textout(f.ObjectAtPoint(s) = nil);",
         "", "2211|201|True|-30090|30090|True|True|True|True|True|True", nullptr},
        // The lists of children, Index and ComponentIndex.
        {"TButton",
         "y := TLabel.Create(f); y.Parent := f; y.Name := 'y'; textout(f.Children.Count); "
         "textout(f.Controls.Count); textout(f.Children[1] = y); "
         "textout(f.Controls.Items[0] = x); textout(x.Children.Count); "
         "textout(f.Children.IndexOf(y)); textout(y.Index); y.Index := 0; "
         "textout(f.Children[0] = y); textout(x.Index); textout(x.ComponentIndex); "
         "textout(y.ComponentIndex); y.ComponentIndex := 0; textout(f.Components[0] = y); "
         "z := TEdit.Create(nil); textout(z.ComponentIndex); textout(z.Index); z.Free;",
         "", "2|2|True|True|0|1|1|True|1|0|1|True|-1|-1",
         [](QDialog& f, W) {
             // The framework draws children in their order: y, now first, lies below x.
             const auto stack = f.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
             EXPECT_EQ(stack.indexOf(f.findChild<QWidget*>("y")), 0);
         }},
        // AddObject, RemoveObject (by the object or its index) and DeleteChildren.
        {"TButton",
         "y := TEdit.Create(f); f.AddObject(y); textout(y.Parent = f); f.RemoveObject(y); "
         "textout(y.Parent = nil); f.AddObject(y); f.RemoveObject(0); textout(x.Parent = nil); "
         "textout(f.ChildrenCount); f.DeleteChildren; textout(f.ChildrenCount); "
         "textout(f.ComponentCount); f.AddObject(x); textout(f.Children[0] = x);",
         "", "True|True|True|1|0|4|True", nullptr},
        // Finding, inserting, exchanging and ordering children and components.
        {"TButton",
         "y := TLabel.Create(f); y.Parent := f; y.Name := 'y'; z := TEdit.Create(f); "
         "z.Name := 'zz'; textout(f.FindComponent('ZZ') = z); "
         "textout(f.FindComponent('none') = nil); textout(f.IsChild(y)); textout(f.IsChild(z)); "
         "f.InsertObject(0, z); textout(f.Children[0] = z); f.Exchange(x, y); "
         "textout(f.Children[2] = x); f.BringChildToFront(z); textout(z.Index); "
         "f.SendChildToBack(z); textout(z.Index); textout(y.GetParentComponent = f); "
         "f.DestroyComponents; textout(f.ChildrenCount);",
         "", "True|True|True|False|True|True|2|0|True|0", nullptr},
        // Objects of classes scripts do not know: held, compared, handed back.
        {"TEdit",
         "c := x.Canvas; textout(c <> nil); textout(c = x.Canvas); textout(c = f.Canvas); "
         "x.TagObject := c; textout(x.TagObject = c); textout(x.Scene <> nil); "
         "y := TLabel.Create(f); y.Parent := f; textout(x.Scene = y.Scene); "
         "z := TLabel.Create(nil); textout(z.Scene = nil); z.Free; "
         "textout(x.Model <> nil); textout(x.ButtonsContent <> nil); "
         "b := x.MakeScreenshot; textout(b.Width = x.Width); textout(x.ClassType.ClassName); "
         "textout(x.ClassType = f.ClassType); textout(x.ClassType = y.ClassType); "
         "textout(y.ClassType = y.ClassType); textout(f.SaveState <> nil); "
         "textout(x.Equals(x)); textout(x.Equals(c)); textout(x.Equals(nil)); "
         "textout(x.ToString); textout(x.FindStyleResource('background') = nil); "
         "textout(x.FindStyleResource('background', true) = nil); textout(f.ParentForm = nil); "
         "textout(x.ParentContent = nil); f.TagObject := x.Model; "
         "textout(f.TagObject = x.Model);",
         "",
         "True|True|False|True|True|True|True|True|True|True|TEdit|False|False|True|True|True|"
         "False|False|TEdit|True|True|True|True|True",
         nullptr},
        // The parts: Position.Point, Margins.Rect, Padding.Rect, TextSettings.Trimming.
        {"TLabel",
         "x.TextSettings.Trimming := TTextTrimming.Word; textout(x.Trimming); "
         "x.Position.Point := PointF(7, 8); textout(x.Left + x.Top * 100); "
         "textout(x.Position.Point.Y); x.Margins.Rect := RectF(1, 2, 3, 4); "
         "textout(x.Margins.Bottom); textout(x.Margins.Rect.Right); "
         "f.Padding.Rect := RectF(5, 6, 7, 8); textout(f.Padding.Left + f.Padding.Bottom); "
         "textout(f.Padding.Rect.Top); x.Scale.Point := PointF(2, 3); textout(x.Scale.Y); "
         "textout(x.ResultingTextSettings.Font.Size = x.TextSettings.Font.Size);",
         "", "2|807|8|4|3|13|6|3|True", nullptr},
        // Enabled, visibility, cursor, style and effects.
        {"TButton",
         "textout(x.AbsoluteEnabled); f.Enabled := false; textout(x.AbsoluteEnabled); "
         "textout(x.Enabled); f.Enabled := true; textout(x.DisabledOpacity); "
         "x.DisabledOpacity := 0.25; textout(x.DisabledOpacity); "
         "textout(x.InheritedCursor = crDefault); f.Cursor := crHandPoint; "
         "textout(x.InheritedCursor = crHandPoint); x.Cursor := crIBeam; "
         "textout(x.InheritedCursor = crIBeam); textout(x.IsDragOver); "
         "textout(x.ParentedVisible); x.Visible := false; textout(x.ParentedVisible); "
         "x.Visible := true; x.OnApplyStyleLookup := Ev; x.ApplyStyleLookup; "
         "x.ApplyStyleLookup; x.NeedStyleLookup; x.ApplyStyleLookup; x.UpdateEffects; "
         "x.InvalidateRect(RectF(0, 0, 5, 5));",
         "", "True|False|True|0.6|0.25|True|True|True|False|True|False|event x|event x", nullptr},
        {"TEdit",
         "x.Text := 'alpha beta gamma'; x.CaretPosition := 8; x.SelectWord; "
         "textout(x.SelText); x.CaretPosition := 5; x.SelectWord; textout(x.SelText);",
         "", "beta|alpha", nullptr},
        // The form: handle, activation, closing query, fill, bounds, form factor.
        {"TscriptForm",
         "textout(f.Handle = nil); f.HandleNeeded; textout(f.Handle <> nil); "
         "f.OnActivate := Ev; f.Activate; f.OnActivate := nil; f.OnDeactivate := Leaving; "
         "f.Deactivate; f.OnDeactivate := nil; f.OnCloseQuery := Query; textout(f.CloseQuery); "
         "textout(f.CloseQuery); f.OnCloseQuery := nil; "
         "textout(f.Fill.Kind = TBrushKind.None); f.Fill.Color := TAlphaColors.Red; "
         "textout(f.Fill.Kind = TBrushKind.Solid); f.Fill.Kind := TBrushKind.None; "
         "f.SetBounds(50, 60, 300, 200); b := f.Bounds; textout(b.Left); "
         "textout(b.Right - b.Left); f.Bounds := RectF(40, 50, 340, 250); "
         "textout(f.Left + f.Height); "
         "textout(TFormOrientation.Landscape in f.FormFactor.Orientations); "
         "f.FormFactor.Orientations := [TFormOrientation.Portrait]; "
         "textout(TFormOrientation.Landscape in f.FormFactor.Orientations); "
         "f.DesignerMasterStyle := 2; textout(f.DesignerMasterStyle); f.RecreateResources;",
         "",
         "True|True|event f|left f|query 0|False|query 1|True|True|True|50|300|240|True|False|2",
         [](QDialog& f, W) {
             // Fill of kind None: the platform's background, not the colour kept.
             EXPECT_NE(f.palette().color(QPalette::Window), QColor(Qt::red));
         }},
    };
    // These cases start from an empty form: the script window's own editor and panel go first.
    std::vector<std::string> befores;
    // All the strings are built before the first pointer is taken. The vector may move its strings
    // while it grows, and pointers from c_str() taken in this loop could then point to memory that
    // is no longer valid.
    for (const MemberCase& c : cases)
        befores.push_back(std::string("f.TMSFMXMemo1.Free; f.Panel1.Free; ") + c.before);
    // A copy, as the table is const and its before has to be exchanged. befores must outlive the
    // call below, because the copied cases refer to its strings.
    std::vector<MemberCase> emptied(std::begin(cases), std::end(cases));
    for (std::size_t k = 0; k < emptied.size(); ++k) emptied[k].before = befores[k].c_str();
    runMemberCases(emptied.data(), emptied.size());
}

TEST_F(ScriptWindow, PublicMembersRefuseWhatTheyCannotTake) {
    const std::pair<const char*, const char*> cases[] = {
        {"f := TscriptForm.Create(nil); f.TMSFMXMemo1.Free; f.Panel1.Free; "
         "textout(f.Children[0]);",
         "List index out of bounds (0)"},
        {"x := TButton.Create(nil); y := TEdit.Create(nil); x.AddObject(y); y.AddObject(x);",
         "A control cannot sit on itself or on a control it holds"},
        {"x := TButton.Create(nil); p := x.ConvertLocalPointTo(nil, PointF(0, 0));",
         "ConvertLocalPointTo takes a control or form of the script"},
        {"x := TButton.Create(nil); x.InvalidateRect(PointF(0, 0));",
         "InvalidateRect takes a rectangle (RectF(Left, Top, Right, Bottom))"},
        {"l := TLabel.Create(nil); f := TscriptForm.Create(nil); l.FocusControl := f;",
         "FocusControl is a control (or nil)"},
        {"x := TButton.Create(nil); x.FindStyleResource;", "Not enough actual parameters"},
        {"f := TscriptForm.Create(nil); f.Fill.Kind := 7;",
         "Fill.Kind: 7 is not one of its values"},
    };
    for (const auto& [script, message] : cases) {
        dialogs().clear();
        run(script);
        // A list of exactly one entry is compared, so a script that fails in the right way but
        // raises another message as well is reported too.
        EXPECT_EQ(dialogs().errors(), QStringList(QString(message) + "; Line 1")) << script;
    }
}

// A label's accelerator key focuses its FocusControl (Alt and the key, as the window system
// delivers them); a drag that ends on the form's own area drops on the form.
TEST_F(ScriptWindow, FocusControlByKeyAndADropOnTheForm) {
    ModalUserScope scope;
    scope.user->act = [](QDialog& f) {
        showActive(f);
        QWidget* x = f.findChild<QWidget*>("x");
        QWidget* y = f.findChild<QWidget*>("y");
        // The focus starts on x, so that y can have it afterwards only through the label's key.
        // The "&" in '&Name:' makes N that key, and y reports the change with "event y".
        x->setFocus();
        QTest::keyClick(f.windowHandle(), Qt::Key_N, Qt::AltModifier);
        EXPECT_TRUE(y->hasFocus());
        // x dragged from (50, 25) to (300, 200), where no control lies.
        QWindow* w = f.windowHandle();
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(50, 25));
        // The moves go in five equal steps of (50, 35) from (50, 25) to (300, 200). Handlers for
        // entering and dropping are set on the form only, so whatever the path crosses on its way,
        // the lines written come from f.
        for (int k = 1; k <= 5; ++k) QTest::mouseMove(w, QPoint(50 + 50 * k, 25 + 35 * k));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(300, 200));
        // This test does not go through runMemberCases, so the form must be hidden here; ShowModal
        // would not return otherwise.
        f.hide();
    };
    // publicMemberScript ends inside its main block, as memberHandlers does, so statements and the
    // closing "end." are added here. OnDragOver accepts with Copy, without which the form would
    // get no drop.
    const QString script = QString(publicMemberScript) +
                           "  l.Caption := '&Name:'; l.FocusControl := y; "
                           "textout(l.FocusControl = y); y.OnEnter := Ev;\n"
                           "  x.DragMode := dmAutomatic; x.OnDragEnd := Ev; f.OnDragEnd := Ev;\n"
                           "  f.OnDragEnter := Enter; f.OnDragOver := Over; "
                           "f.OnDragDrop := Dropped;\n"
                           "  f.ShowModal; textout(f.IsDragOver); l.FocusControl := nil; "
                           "textout(l.FocusControl = nil);\nend.";
    // After the drop the source reports the end of the drag first, then the form, for which
    // OnDragEnd is set as well. IsDragOver is True inside OnDragEnter and False again once the
    // drag is over.
    EXPECT_EQ(run(script),
              QStringList({"True", "event y", "enter f", "True", "drop x on f at 300,200",
                           "event x", "event f", "False", "True"}));
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// Asks scriptCompletions for the list directly, without a window or typing. The text therefore
// includes the dot at its end, which the test through the editor has to take off and type.
TEST_F(ScriptWindow, CompletionOffersThePublicMembers) {
    auto offers = [](const QString& text, const QString& words) {
        // The names are split at single blanks here too, so the continued strings below end in a
        // blank. The check is for presence only; the lists may hold more than is asked for.
        const QStringList items = scriptCompletions(text);
        for (const QString& w : words.split(' '))
            EXPECT_TRUE(items.contains(w)) << text.toStdString() << ": " << w.toStdString();
    };
    offers("var b: TButton;\nbegin\n  b.",
           "AbsoluteEnabled AbsoluteMatrix AbsoluteScale Canvas ClassType ComponentIndex "
           "DisabledOpacity Index InheritedCursor IsDragOver ParentContent ParentedVisible Scene "
           "ResultingTextSettings AddObject() RemoveObject() DeleteChildren() InvalidateRect() "
           "ApplyStyleLookup() NeedStyleLookup() FindStyleResource() UpdateEffects() "
           "LocalToScreen() ScreenToLocal() ConvertLocalPointTo() ConvertLocalPointFrom() "
           "PointInObject() ObjectAtPoint() MakeScreenshot() Equals() ToString() "
           "FindComponent() DestroyComponents() GetParentComponent() IsChild() InsertObject() "
           "Exchange() BringChildToFront() SendChildToBack()");
    offers("var e: TEdit;\nbegin\n  e.", "SelectWord() ButtonsContent Model");
    offers("var l: TLabel;\nbegin\n  l.", "FocusControl");
    offers("f := TscriptForm.Create(nil);\nf.",
           "Activate() Deactivate() AddObject() HandleNeeded() RecreateResources() "
           "ClientToScreen() ScreenToClient() CloseQuery() ObjectAtPoint() Bounds Canvas Focused "
           "Handle ParentForm SaveState DesignerMasterStyle OnDragEnter OnDragOver OnDragDrop "
           "OnDragLeave OnDragEnd");
    offers("var b: TButton;\nbegin\n  b.Children.", "Count Items");
    offers("var b: TButton;\nbegin\n  b.Controls.", "Count");
    offers("var b: TButton;\nbegin\n  b.Position.", "Point");
    offers("var b: TButton;\nbegin\n  b.Margins.", "Rect");
    offers("var b: TButton;\nbegin\n  b.Padding.", "Rect");
    offers("var b: TButton;\nbegin\n  b.TextSettings.", "Trimming");
    offers("f := TscriptForm.Create(nil);\nf.Fill.", "Kind");
    offers("f := TscriptForm.Create(nil);\nf.FormFactor.", "Orientations");
}
