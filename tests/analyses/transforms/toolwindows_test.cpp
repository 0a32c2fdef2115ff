// The tool windows of the Edit and Transform menus through the menu: Box-Cox, Procrustes,
// Bookstein and the landmark transform, regular interpolation, size removal, removal of rows
// and columns, row colours and the counter. Each writes back as one undo step, leaves missing
// cells alone where it must, and refuses to write when the grid changed under it.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "analyses/transforms/boxcoxUnit.h"
#include "analyses/transforms/landmarksUnit.h"
#include "analyses/transforms/reginterpolUnit.h"
#include "analyses/transforms/remsizedistUnit.h"
#include "core/colors.h"
#include "main/counterUnit.h"
#include "main/gridchange.h"
#include "main/mainUnit.h"
#include "main/removenodataUnit.h"
#include "main/rowcolsymUnit.h"
#include "platform/grid.h"
#include "platform/openform.h"
#include "platform/toneplayer.h"
#include "support/mainkit.h"
#include "support/sweepdata.h"

namespace {

class ToolWindowTest : public MainFormTest {
protected:
    template <class T>
    T* open(const QString& path) {
        QAction* a = form().menuAction(path);
        EXPECT_TRUE(a && a->isEnabled());
        a->trigger();
        return openform<T>(&form());
    }
    QString cell(int dataCol, int dataRow) { return grid().Cells(dataCol + 3, dataRow + 2); }
    QStringList column(int dataCol, int n) {
        QStringList s;
        for (int r = 1; r <= n; ++r) s << cell(dataCol, r);
        return s;
    }
    double value(int dataCol, int dataRow) { return cell(dataCol, dataRow).toDouble(); }
    // A fresh history of one snapshot, the unsaved flag cleared.
    void mark() {
        form().undostatelist.clear();
        form().undopt = 0;
        form().undosave(false);
        form().dirtyflag = false;
    }
    void expectOneUndoStep() {
        EXPECT_EQ(form().undostatelist.size(), 2u);
        EXPECT_TRUE(form().dirtyflag);
    }
    void expectNoUndoStep() { EXPECT_EQ(form().undostatelist.size(), 1u); }
    // Removes data row 1 from the grid, as Edit > Remove does.
    void removeFirstRow() { grid().removeRows(3, 1); }
};

}  // namespace

// ---- The button row ---------------------------------------------------------------------

// Every tool window ends in one row of buttons: its action button where it has one, before
// Close (at the row's right end where the row is not filled), and Close closes the window.
TEST_F(ToolWindowTest, ButtonRowsEndInCloseWhichClosesTheWindow) {
    struct Case {
        std::function<QWidget*()> make;
        const char* action;  // nullptr: none
        bool right;          // the buttons at the row's right end
    };
    QWidget* owner = &form();
    const Case cases[] = {
        {[owner] { return new TboxcoxForm(owner); }, "Transform", false},
        {[owner] { return new TprocrustesForm(owner); }, "OK", false},
        {[owner] { return new TlandtransForm(owner); }, "OK", false},
        {[owner] { return new TremsizedistForm(owner); }, "OK", false},
        {[owner] { return new TremovenodataForm(owner); }, "Remove", false},
        {[owner] { return new TreginterpolForm(owner); }, nullptr, true},
        {[owner] { return new TrowcolsymForm(owner); }, nullptr, true},
        {[owner] { return new TcounterForm(owner); }, nullptr, false},
    };
    for (const Case& c : cases) {
        QPointer<QWidget> w = c.make();
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        QApplication::processEvents();
        auto* close = w->findChild<QPushButton*>("closeButton");
        ASSERT_TRUE(close);
        EXPECT_EQ(close->text(), "Close");
        auto* action = w->findChild<QPushButton*>("computeButton");
        if (c.action) {
            ASSERT_TRUE(action);
            EXPECT_EQ(action->text(), c.action);
            EXPECT_LT(action->mapTo(w, QPoint()).x(), close->mapTo(w, QPoint()).x());
        } else {
            EXPECT_FALSE(action);
        }
        const int rightGap = w->width() - close->mapTo(w, QPoint(close->width(), 0)).x();
        if (c.right) {
            EXPECT_LT(rightGap, 20);
        }
        close->click();
        EXPECT_FALSE(w->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());  // a tool window frees itself when closed
    }
}

// ---- Box-Cox ----------------------------------------------------------------------------

TEST_F(ToolWindowTest, BoxCoxShiftsAndWritesTransformedValues) {
    fill("\tA\tB\n1\t0\t\n2\t1\t?\n3\t2\t2\n");
    select("A1:B3");
    auto* w = open<TboxcoxForm>("Transform>Box-Cox");
    EXPECT_EQ(dialogs().texts(mtWarning),
              QStringList{"Adding 1 to avoid zero or negative input values"});
    ASSERT_TRUE(w->isVisible());
    // The values 1, 2, 3, 3 (the B value 2 shifted too).
    EXPECT_EQ(w->N, 4);
    // Lambda 4 is accepted; the likelihood at a bound is -1E100.
    w->lambdaEdit->setText("4");
    w->lambdaEditChange();
    EXPECT_EQ(w->lambdaval, 4);
    EXPECT_EQ(w->loglikeLabel->text(), "-1E100");
    w->lambdaEdit->setText("5");
    w->lambdaEditChange();
    EXPECT_EQ(dialogs().errors(), QStringList{"Lambda must be between -4 and 4"});
    EXPECT_EQ(w->lambdaval, 4);
    w->lambdaEdit->setText("abc");
    w->lambdaEditChange();
    EXPECT_EQ(dialogs().errors().last(), "Invalid numerical value");
    // An empty box means the log transform.
    w->lambdaEdit->setText("");
    w->lambdaEditChange();
    EXPECT_EQ(w->lambdaval, 0);
    mark();
    w->computeButton->click();
    EXPECT_EQ(column(1, 3), (QStringList{"0", QString::number(std::log(2.0), 'g', 15),
                                         QString::number(std::log(3.0), 'g', 15)}));
    EXPECT_EQ(column(2, 3), (QStringList{"", "?", QString::number(std::log(3.0), 'g', 15)}));
    expectOneUndoStep();
}

TEST_F(ToolWindowTest, BoxCoxRefusesSamplesWithoutSpreadAndStaleGrids) {
    fill("\tA\n1\t2\n2\t2\n");
    select("A1:A2");
    auto* w = open<TboxcoxForm>("Transform>Box-Cox");
    EXPECT_EQ(dialogs().errors(), QStringList{"Zero standard deviation"});
    EXPECT_FALSE(w->isVisible());
    dialogs().clear();
    fill("\tA\n1\t5\n");
    select("A1:A1");
    open<TboxcoxForm>("Transform>Box-Cox");
    EXPECT_EQ(dialogs().errors(), QStringList{"More than one value must be given"});
    dialogs().clear();
    fill("\tA\n1\t1\n2\t2\n3\t4\n4\t9\n");
    select("A1:A4");
    w = open<TboxcoxForm>("Transform>Box-Cox");
    ASSERT_TRUE(w->isVisible());
    removeFirstRow();
    mark();
    w->computeButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{staleSelectionMessage});
    EXPECT_EQ(column(1, 3), (QStringList{"2", "4", "9"}));
    expectNoUndoStep();
}

TEST_F(ToolWindowTest, BoxCoxRefusesResultsPastTheLargestDouble) {
    // +-1e308 shifted above 0 by adding 1e308 + 1 overflows: refused before the window opens.
    fill(sweepdata::table("near_max_values.tsv"));
    select("B1:B3");
    auto* w = open<TboxcoxForm>("Transform>Box-Cox");
    EXPECT_EQ(dialogs().errors(),
              QStringList{"A result is beyond \u00b11.7977E308 and cannot be written: the cells "
                          "are left as they were"});
    EXPECT_FALSE(w->isVisible());
    // 1e100^4 overflows: lambda 4 is refused when writing, and no cell changes.
    dialogs().clear();
    fill("\tA\n1\t1e100\n2\t1e101\n3\t1e103\n");
    select("A1:A3");
    w = open<TboxcoxForm>("Transform>Box-Cox");
    ASSERT_TRUE(w->isVisible());
    w->lambdaEdit->setText("4");
    w->lambdaEditChange();
    mark();
    w->computeButton->click();
    EXPECT_EQ(dialogs().errors(),
              QStringList{"A result is beyond \u00b11.7977E308 and cannot be written: the cells "
                          "are left as they were"});
    EXPECT_EQ(column(1, 3), (QStringList{"1e100", "1e101", "1e103"}));
    expectNoUndoStep();
}

// ---- Landmarks --------------------------------------------------------------------------

TEST_F(ToolWindowTest, ProcrustesWithASizeColumn) {
    // A triangle and the same turned by 90 degrees, doubled and moved.
    fill("\tx1\ty1\tx2\ty2\tx3\ty3\n1\t0\t0\t4\t0\t0\t3\n2\t10\t-5\t10\t3\t4\t-5\n");
    select("A1:F2");
    auto* w = open<TprocrustesForm>("Transform>Landmarks>Procrustes (2D+3D)");
    ASSERT_TRUE(w->isVisible());
    w->addsizeCheck->setChecked(true);
    mark();
    w->computeButton->click();
    EXPECT_EQ(grid().Cells(4, 2), "Size");
    EXPECT_EQ(cell(1, 1), "4.082483");  // sqrt(50/3), 7 digits
    EXPECT_EQ(cell(1, 2), "8.164966");
    for (int c = 2; c <= 7; ++c) EXPECT_NEAR(value(c, 1), value(c, 2), 1e-6) << c;
    expectOneUndoStep();
    form().undo();
    EXPECT_EQ(grid().Cells(4, 2), "x1");

    select("A1:E2");
    w = open<TprocrustesForm>("Transform>Landmarks>Procrustes (2D+3D)");
    w->computeButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{"Wrong number of columns"});
    EXPECT_EQ(cell(1, 2), "10");
}

TEST_F(ToolWindowTest, BooksteinAndLandmarkTransformLeaveMissingCellsMissing) {
    fill("\tx1\ty1\tx2\ty2\tx3\ty3\n1\t0\t0\t2\t0\t1\t1\n2\t0\t0\t4\t0\t\t?\n");
    select("A1:F2");
    mark();
    QAction* b = form().menuAction("Transform>Landmarks>Bookstein fitting (2D)");
    b->trigger();
    EXPECT_EQ(column(5, 2), (QStringList{"0.5", ""}));
    EXPECT_EQ(column(6, 2), (QStringList{"0.5", "?"}));
    EXPECT_EQ(column(3, 2), (QStringList{"1", "1"}));
    expectOneUndoStep();

    fill("\tx1\ty1\tx2\ty2\n1\t1\t0\t-1\t0\n2\t0\t\t0\t0\n");
    select("A1:D2");
    auto* w = open<TlandtransForm>("Transform>Landmarks>Transform (2D)");
    w->rot90Radio->setChecked(true);
    w->computeButton->click();
    EXPECT_EQ(column(1, 2), (QStringList{"0", "0"}));
    EXPECT_EQ(column(2, 2), (QStringList{"-1", ""}));
    EXPECT_EQ(column(3, 2), (QStringList{"0", "0"}));
    EXPECT_EQ(column(4, 2), (QStringList{"1", "0"}));
}

// ---- Regular interpolation --------------------------------------------------------------

TEST_F(ToolWindowTest, RegularInterpolationByNumberAndSpacing) {
    fill("\tpos\tv\n1\t3\t30\n2\t0\t0\n3\t1\t10\n");
    select("A1:B3");
    auto* w = open<TreginterpolForm>("Transform>Regular interpolation");
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->nLabel->text(), "3");
    EXPECT_EQ(w->dtLabel->text(), "1.5");
    w->linearRadio->setChecked(true);
    w->nEdit->setText("x");
    w->nButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{"Invalid N value"});
    w->nEdit->setText("5");
    mark();
    w->nButton->click();
    EXPECT_EQ(column(1, 5), (QStringList{"0", "0.75", "1.5", "2.25", "3"}));
    EXPECT_EQ(column(2, 5), (QStringList{"0", "7.5", "15", "22.5", "30"}));
    expectOneUndoStep();

    fill("\tpos\tv\n1\t0\t0\n2\t10.5\t1\n");
    select("A1:B2");
    w = open<TreginterpolForm>("Transform>Regular interpolation");
    for (const char* bad : {"0", "-1", "x"}) {
        dialogs().clear();
        w->dtEdit->setText(bad);
        w->dtButton->click();
        EXPECT_EQ(dialogs().errors(), QStringList{"Invalid numerical value"});
    }
    w->dtEdit->setText("1");
    w->dtButton->click();
    EXPECT_EQ(cell(1, 11), "10");
    EXPECT_EQ(cell(1, 12), "");
    EXPECT_EQ(grid().Cells(3, 13), "11");

    fill("\tpos\tv\n1\t0\t0\n2\t1\t1\n3\t2\t2\n");
    select("A1:B3");
    w = open<TreginterpolForm>("Transform>Regular interpolation");
    removeFirstRow();
    dialogs().clear();
    w->nButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{staleSelectionMessage});
    EXPECT_EQ(column(1, 2), (QStringList{"1", "2"}));
}

// Positions that give no spacing are refused before the window opens, so that neither "Apply"
// can write a column of one unknown position; a series whose interpolated values pass the
// range of a Double is refused whole. Either way no cell changes.
TEST_F(ToolWindowTest, RegularInterpolationRefusesWhatItCannotCompute) {
    const struct {
        const char* tsv;
        const char* error;
    } unusablePositions[] = {
        {"\tpos\tv\tw\n1\t\t1\t2\n2\t?\t1\t2\n3\t\t1\t2\n",
         "The first selected column (the positions) holds no number"},
        {"\tpos\tv\n1\t-1e308\t1\n2\t1e308\t2\n3\t0\t3\n",
         "The positions span more than \u00b11.7977E308: no spacing can be computed"},
    };
    for (const auto& c : unusablePositions) {
        SCOPED_TRACE(c.error);
        fill(c.tsv);
        select("A1:C3");
        const QStringList before = column(1, 3) + column(2, 3) + column(3, 3);
        mark();
        dialogs().clear();
        QAction* a = form().menuAction("Transform>Regular interpolation");
        a->trigger();
        auto* w = form().findChild<TreginterpolForm*>();
        EXPECT_TRUE(w == nullptr || !w->isVisible());
        EXPECT_EQ(dialogs().errors(), QStringList{QString::fromUtf8(c.error)});
        EXPECT_EQ(column(1, 3) + column(2, 3) + column(3, 3), before);
        expectNoUndoStep();
        delete w;
    }

    // The line between 1e308 and -1e308 halfway is -inf in floating point (the difference
    // overflows); the nearest neighbour of the same data is written.
    fill("\tpos\tv\n1\t0\t1e308\n2\t1\t-1e308\n");
    select("A1:B2");
    const QStringList before = column(1, 3) + column(2, 3);
    auto* w = open<TreginterpolForm>("Transform>Regular interpolation");
    w->linearRadio->setChecked(true);
    w->nEdit->setText("3");
    mark();
    dialogs().clear();
    w->nButton->click();
    EXPECT_EQ(dialogs().errors(),
              QStringList{"A result is beyond \u00b11.7977E308 and cannot be written: the cells "
                          "are left as they were"});
    EXPECT_EQ(column(1, 3) + column(2, 3), before);
    expectNoUndoStep();
    EXPECT_TRUE(w->isVisible());
    w->nearestRadio->setChecked(true);
    w->nButton->click();
    EXPECT_EQ(column(1, 3), (QStringList{"0", "0.5", "1"}));
    expectOneUndoStep();
}

// ---- Size removal -----------------------------------------------------------------------

TEST_F(ToolWindowTest, SizeRemovalChecksBeforeItWrites) {
    fill("\tS\tL\n1\t2\t1\n2\t4\t2\n");
    select("A1:B2");
    auto* w = open<TremsizedistForm>("Transform>Remove size from distances");
    w->RadioAlloStandard->setChecked(true);
    mark();
    w->computeButton->click();
    EXPECT_EQ(column(1, 2), (QStringList{"3", "3"}));
    EXPECT_EQ(column(2, 2), (QStringList{"1.5", "1.5"}));
    expectOneUndoStep();

    fill("\tS\tL\n1\t2\t1\n2\t4\t0\n");
    select("A1:B2");
    w = open<TremsizedistForm>("Transform>Remove size from distances");
    w->RadioAlloStandard->setChecked(true);
    mark();
    w->computeButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{"Can not log-transform zero or negative values"});
    EXPECT_EQ(column(1, 2), (QStringList{"2", "4"}));
    expectNoUndoStep();
}

TEST_F(ToolWindowTest, SizeRemovalThatFailsWritesNothing) {
    // Values of +-1e308: their covariances overflow, and so does the mean size of the
    // standard; the computation fails and not a cell changes.
    fill(sweepdata::table("near_max_values.tsv"));
    const QStringList before = column(2, 3);
    const struct {
        const char *method, *range;
    } cases[] = {{"RadioIsoBurnaby", "A1:C3"}, {"RadioAlloStandard", "A1:A3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        dialogs().clear();
        select(c.range);
        auto* w = open<TremsizedistForm>("Transform>Remove size from distances");
        w->findChild<QRadioButton*>(c.method)->setChecked(true);
        mark();
        w->computeButton->click();
        ASSERT_FALSE(dialogs().errors().isEmpty());
        EXPECT_EQ(dialogs().errors().last(),
                  "The size could not be removed from these values: the cells are left as they "
                  "were");
        EXPECT_EQ(column(1, 3), (QStringList{"1e308", "1e308", "1e308"}));
        EXPECT_EQ(column(2, 3), before);
        expectNoUndoStep();
    }
}

// ---- Removal of uninformative rows and columns ------------------------------------------

TEST_F(ToolWindowTest, RemoveUninformativeRowsAndColumns) {
    fill("\tA\tB\tC\tD\n1\t0\t0\t?\t\n2\t0\t0\t1\t\n3\t5\t?\t2\t\n");
    auto* w = open<TremovenodataForm>("Edit>Remove uninformative rows/columns ...");
    ASSERT_TRUE(w->isVisible());
    w->allzerorowCheck->setChecked(true);
    w->allmisscolumnCheck->setChecked(true);
    mark();
    w->computeButton->click();
    // Row 1 (0, 0, ?) goes; column D, empty, stays; no column is all missing.
    EXPECT_EQ(column(1, 2), (QStringList{"0", "5"}));
    EXPECT_EQ(grid().Cells(3, 3), "2");
    EXPECT_EQ(grid().Cells(7, 2), "D");
    expectOneUndoStep();
}

// ---- Row colours and symbols ------------------------------------------------------------

TEST_F(ToolWindowTest, RowColoursByGroup) {
    fill("\tG\tA\n1\ta\t1\n2\tb\t2\n3\ta\t3\n4\t?\t4\n");
    grid().setCells(4, 1, "Group");
    select("A1:B4");
    auto* w = open<TrowcolsymForm>("Edit>Row colors/symbols ...");
    ASSERT_TRUE(w->isVisible());
    ASSERT_EQ(w->symGrid->RowCount(), 3);
    EXPECT_EQ(w->symGrid->Cells(0, 1), "a");
    EXPECT_EQ(w->symGrid->Cells(0, 2), "b");
    grid().setCells(1, 6, "Blue");
    mark();
    w->symGrid->setCells(1, 1, "Red");
    w->symGridCellEditDone(1, 1);
    w->symGrid->setCells(2, 1, "Star");
    w->symGridCellEditDone(2, 1);
    EXPECT_EQ(grid().Cells(1, 3), "Red");
    EXPECT_EQ(grid().Cells(2, 3), "Star");
    EXPECT_EQ(grid().Cells(1, 4), "Black");
    EXPECT_EQ(grid().Cells(2, 4), "Dot");
    EXPECT_EQ(grid().Cells(1, 5), "Red");
    EXPECT_EQ(grid().Cells(1, 6), "Blue");  // its group is missing
    EXPECT_TRUE(form().dirtyflag);
    // The grid sorted under the window: nothing written.
    removeFirstRow();
    w->symGrid->setCells(1, 2, "Lime");
    w->symGridCellEditDone(1, 2);
    EXPECT_EQ(dialogs().errors(), QStringList{staleSelectionMessage});
    EXPECT_EQ(grid().Cells(1, 3), "Black");
    // A file that is no picture clears the symbol's file name, without a message.
    form().symbitmapnames[3] = "old.png";
    w->openimage("/nonexistent/file.txt", 3);
    EXPECT_EQ(form().symbitmapnames[3], "");
    EXPECT_EQ(dialogs().errors().size(), 1);
}

// ---- Counter ----------------------------------------------------------------------------

TEST_F(ToolWindowTest, CounterSelectionChecks) {
    fill("\tA\tB\n1\t1\t2\n2\t3\t4\n");
    struct Case {
        TGridRect sel;
        const char* error;
    };
    const Case cases[] = {{{4, 5, 5, 6}, "Must select one row only"},
                          {{4, 1, 4, 1}, "Must select one data row"},
                          {{1, 4, 3, 4}, "Must select one row and at least one data column"}};
    for (const Case& c : cases) {
        dialogs().clear();
        grid().setSelection(c.sel);
        auto* w = open<TcounterForm>("Edit>Counter ...");
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        EXPECT_FALSE(w->isVisible());
        delete w;
    }
}

TEST_F(ToolWindowTest, CounterWritesOnlyWhatWasCounted) {
    fill("\tA\tB\tC\tD\n1\t5\t12.7\t\t?\n");
    std::vector<int> beeps;
    const std::function<void(int, int)> saved = TcounterForm::beepSound();
    TcounterForm::beepSound() = [&beeps](int hz, int) { beeps.push_back(hz); };
    grid().setSelection(TGridRect{1, 3, 7, 3});
    auto* w = open<TcounterForm>("Edit>Counter ...");
    ASSERT_TRUE(w->isVisible());
    ASSERT_EQ(w->N, 4);
    EXPECT_EQ(w->windowTitle(), "Counter, row 1");
    EXPECT_EQ(w->cpanels[2]->count, 12);
    EXPECT_EQ(w->totalcount, 17);
    w->beep10Check->setChecked(true);
    w->FormKeyDown('1');
    w->FormKeyDown('1');
    w->FormKeyDown('B');  // upper case counts nothing
    w->FormKeyDown('7');  // no seventh panel
    w->FormKeyDown('1');
    EXPECT_EQ(w->totalcount, 20);
    EXPECT_EQ(beeps, (std::vector<int>{440}));
    w->cpanels[4]->minusbutton->click();  // at 0: nothing
    EXPECT_EQ(w->logMemo->toPlainText(), "A\nA\nA");
    w->cpanels[3]->plusbutton->click();
    w->cpanels[3]->minusbutton->click();
    mark();
    w->close();
    EXPECT_EQ(column(1, 1), QStringList{"8"});
    EXPECT_EQ(column(2, 1), QStringList{"12.7"});
    EXPECT_EQ(column(3, 1), QStringList{""});
    EXPECT_EQ(column(4, 1), QStringList{"?"});
    expectOneUndoStep();
    TcounterForm::beepSound() = saved;
}

TEST_F(ToolWindowTest, CounterClosedUncountedOrOnAMovedRowWritesNothing) {
    fill("\tA\tB\n1\t5\t12.7\n2\t1\t1\n");
    grid().setSelection(TGridRect{4, 3, 5, 3});
    auto* w = open<TcounterForm>("Edit>Counter ...");
    mark();
    w->close();
    EXPECT_EQ(column(2, 1), QStringList{"12.7"});
    expectNoUndoStep();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    grid().setSelection(TGridRect{4, 3, 5, 3});
    w = open<TcounterForm>("Edit>Counter ...");
    w->FormKeyDown('2');
    removeFirstRow();
    w->close();
    EXPECT_EQ(dialogs().errors(), QStringList{staleSelectionMessage});
    EXPECT_EQ(column(2, 1), QStringList{"1"});
}

// On Fisher's iris data (first row, all five columns) every panel shows its column name whole,
// at 14 points where it fits and smaller where it does not, in the style's own colours on the
// dark slate area; a name too long for any size down to 7 points is shortened in the middle,
// whole in its tool tip and in the log.
TEST_F(ToolWindowTest, CounterPanelsShowTheirColumnNamesWhole) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    fill(QString::fromUtf8(f.readAll()));
    grid().setCells(9, 2, "Number of specimens counted under the microscope");
    grid().setSelection(TGridRect{4, 3, 9, 3});
    auto* w = open<TcounterForm>("Edit>Counter ...");
    ASSERT_TRUE(w->isVisible());
    ASSERT_EQ(w->N, 6);
    const QColor slate(0x2F, 0x4F, 0x4F);
    const QStringList names = {"Sepal.Length", "Sepal.Width", "Petal.Length", "Petal.Width",
                               "Species"};
    for (int i = 1; i <= 6; ++i) {
        const Tcpanel* p = w->cpanels[std::size_t(i)];
        const QLabel* l = p->namelabel;
        SCOPED_TRACE(l->text().toStdString());
        EXPECT_LE(l->font().pointSize(), 14);
        EXPECT_GE(l->font().pointSize(), 7);
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width());
        EXPECT_TRUE(p->autoFillBackground());
        EXPECT_NE(p->palette().color(QPalette::Window), slate);
        EXPECT_EQ(p->palette().color(QPalette::Window),
                  QApplication::palette().color(QPalette::Window));
        EXPECT_EQ(l->palette().color(QPalette::WindowText),
                  QApplication::palette().color(QPalette::WindowText));
        if (i <= 5) {
            EXPECT_EQ(l->text(), names[i - 1]);
        }
    }
    EXPECT_EQ(w->cpanels[5]->namelabel->font().pointSize(), 14);  // "Species" fits
    const Tcpanel* longName = w->cpanels[6];
    EXPECT_EQ(longName->namelabel->toolTip(), "Number of specimens counted under the microscope");
    EXPECT_TRUE(longName->namelabel->text().contains(QChar(0x2026)));
    w->FormKeyDown('6');
    EXPECT_EQ(w->logMemo->toPlainText(), "Number of specimens counted under the microscope");
    w->FormKeyDown('6');
    w->cpanels[6]->minusbutton->click();
    w->close();
}

namespace {

// Whether a line edit shows its whole text: painted with the cursor at the end, as it stands, its
// first character is where it is when painted with the cursor at the start (nothing scrolled).
bool showsWholeText(QLineEdit* e) {
    e->end(false);
    e->grab();
    e->setCursorPosition(0);
    const int asShown = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    e->grab();
    const int unscrolled = e->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    e->end(false);
    return asShown == unscrolled;
}

}  // namespace

// The window is min(N, 8) * 122 + 140 pixels wide, at least 400: at one or two panels the foot
// holds it no wider, and shows its controls whole. Edit1 shows the whole total at any width, in
// 18 points while that fits.
TEST_F(ToolWindowTest, CounterWidthAndTheTotalShownWhole) {
    fill("\tA\tB\tC\n1\t1226\t8\t0\n");
    struct Case {
        int lastColumn;
        int width;
    };
    for (const Case c : {Case{4, 400}, Case{5, 400}, Case{6, 506}}) {
        SCOPED_TRACE(c.lastColumn);
        grid().setSelection(TGridRect{4, 3, c.lastColumn, 3});
        auto* w = open<TcounterForm>("Edit>Counter ...");
        ASSERT_TRUE(w->isVisible());
        QApplication::processEvents();
        EXPECT_EQ(w->width(), c.width);
        for (QWidget* control : std::initializer_list<QWidget*>{
                 w->closeButton, w->beepCheck, w->beep10Check,
                 w->findChild<QWidget*>("Panel1")->findChild<QLabel*>()}) {
            EXPECT_GE(control->width(), control->sizeHint().width());
            EXPECT_LE(control->mapTo(w, QPoint(control->width(), 0)).x(), w->width());
        }
        EXPECT_LE(w->totalEdit->mapTo(w, QPoint(w->totalEdit->width(), 0)).x(), w->width());
        EXPECT_TRUE(showsWholeText(w->totalEdit)) << w->totalEdit->text().toStdString();
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Two digits take 18 points even at the least width.
    fill("\tA\n1\t9\n");
    grid().setSelection(TGridRect{4, 3, 4, 3});
    auto* w = open<TcounterForm>("Edit>Counter ...");
    QApplication::processEvents();
    EXPECT_EQ(w->width(), 400);
    w->FormKeyDown('1');
    EXPECT_EQ(w->totalEdit->text(), "10");
    EXPECT_EQ(w->totalEdit->font().pointSize(), 18);
    EXPECT_TRUE(showsWholeText(w->totalEdit));
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A long total takes a smaller size (one too long even at 7 points widens the window), and
    // 18 points again in a window made wider.
    fill("\tA\n1\t99999\n");
    grid().setSelection(TGridRect{4, 3, 4, 3});
    w = open<TcounterForm>("Edit>Counter ...");
    QApplication::processEvents();
    w->FormKeyDown('1');
    EXPECT_EQ(w->totalEdit->text(), "100000");
    EXPECT_LT(w->totalEdit->font().pointSize(), 18);
    EXPECT_TRUE(showsWholeText(w->totalEdit));
    w->resize(900, w->height());
    QApplication::processEvents();
    EXPECT_EQ(w->totalEdit->font().pointSize(), 18);
    EXPECT_TRUE(showsWholeText(w->totalEdit));
    w->close();
}

// Each panel beeps a semitone above the one before, from 440 Hz, for 100 ms, through the tone
// player by default. Pitches from Python: [int(440 * 2 ** (k / 12)) for k in range(13)].
TEST_F(ToolWindowTest, CounterBeepsAtThePitchOfEachPanel) {
    ASSERT_NE(TcounterForm::beepSound().target<void (*)(int, int)>(), nullptr);
    EXPECT_EQ(*TcounterForm::beepSound().target<void (*)(int, int)>(), &playTone);
    const std::function<void(int, int)> saved = TcounterForm::beepSound();
    std::vector<std::pair<int, int>> beeps;
    TcounterForm::beepSound() = [&beeps](int hz, int ms) { beeps.emplace_back(hz, ms); };
    QString header, row = "1";
    for (int i = 1; i <= 13; ++i) {
        header += QString("\tC%1").arg(i);
        row += "\t0";
    }
    fill(header + "\n" + row + "\n");
    grid().setSelection(TGridRect{4, 3, 16, 3});
    auto* w = open<TcounterForm>("Edit>Counter ...");
    ASSERT_EQ(w->N, 13);
    w->FormKeyDown('1');  // no beep yet
    w->beepCheck->setChecked(true);
    for (QChar key : {'1', '2', '3', '0', 'a', 'b', 'c'}) w->FormKeyDown(key);
    w->cpanels[13]->minusbutton->click();  // "-" never beeps
    const std::vector<std::pair<int, int>> expected = {
        {440, 100}, {466, 100}, {493, 100}, {739, 100}, {783, 100}, {830, 100}, {880, 100}};
    EXPECT_EQ(beeps, expected);
    TcounterForm::beepSound() = saved;
    // Far up the pitch leaves the range of an int; it saturates rather than overflow.
    EXPECT_EQ(TcounterForm::beepFrequency(36), 3520);
    EXPECT_EQ(TcounterForm::beepFrequency(266), 2071496705);
    EXPECT_EQ(TcounterForm::beepFrequency(267), 2147483647);
    EXPECT_EQ(TcounterForm::beepFrequency(1000), 2147483647);
}
