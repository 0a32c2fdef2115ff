// The contingency table window through its menu command on the job satisfaction table
// (R's fisher.test example; references in contingency_reference.R), its modes, residual
// grid and selection errors.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "analyses/univariate/contingencyUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

// The text must match the menu entries exactly, with ">" between the levels, because menuAction
// finds the command by this path.
const char* const contingencyMenuPath = "Univariate>Contingency table (chi^2 etc.)";

// The leading tab leaves the corner empty: the first line holds the column names and the first
// field of each later line the row name. A1:D4 therefore covers just the 16 counts, which sum to
// 96.
const char* const jobTsv =
    "\tVD\tLD\tMS\tVS\n<5000\t1\t3\t10\t6\n5000-15000\t2\t3\t10\t7\n15000-25000\t1\t6\t14\t12\n"
    ">25000\t0\t1\t9\t11\n";

class ContingencyWindow : public MainFormTest {
protected:
    // findChild searches the main form's children, so a window left from an earlier run could be
    // the one returned; the tests that loop delete theirs first. The result is null when no such
    // window exists.
    TcontingencyForm* run() {
        form().menuAction(contingencyMenuPath)->trigger();
        return form().findChild<TcontingencyForm*>();
    }
};

}  // namespace

TEST_F(ContingencyWindow, JobSatisfaction) {
    fill(jobTsv);
    select("A1:D4");
    TcontingencyForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    // The report is read as soon as the trigger returns, so the computation must be over by then,
    // with no exact test still waiting on its timer.
    EXPECT_FALSE(w->processing);
    EXPECT_FALSE(w->exactTimer->isActive());
    const testkit::ReportValues v(w->contingency_HTMLText->Text());
    EXPECT_EQ(v.text("Rows, columns"), "4, 4");
    EXPECT_EQ(v.text("Degrees freedom"), "9");
    EXPECT_EQ(v.text("Chi2"), "5.9655");
    // Two rows of the report share this label; the second argument picks the occurrence, 0 being
    // the chi-square p.
    EXPECT_EQ(v.text("p (no assoc.)", 0), "0.74336");
    EXPECT_EQ(v.text("p (no assoc.)", 1), "0.78268");  // Fisher's exact
    EXPECT_EQ(v.text("Contingency C"), "0.24188");
    // This p is estimated from random tables and varies from run to run, hence a tolerance instead
    // of the exact text used above.
    EXPECT_NEAR(v.value("Monte Carlo p"), 0.7717, 0.02);

    // Residual grid: the combo chooses the kind.
    EXPECT_EQ(w->residualsGrid->Cells(1, 0), "VD");
    EXPECT_EQ(w->residualsGrid->Cells(0, 2), "5000-15000");
    // Cells takes the column first, then the row, with names in row 0 and column 0. The first kind
    // is observed minus expected: 11 - 21*36/96 = 3.125.
    EXPECT_EQ(w->residualsGrid->Cells(4, 4), "3.125");
    // The kinds are chosen above the grid.
    EXPECT_EQ(w->residCombo->parentWidget()->objectName(), "Panel3");
    // The combo sits inside a panel, so the panel's place in the page layout is compared with the
    // grid's, not the combo's own.
    QLayout* page = w->residualsGrid->parentWidget()->layout();
    EXPECT_LT(page->indexOf(w->residCombo->parentWidget()), page->indexOf(w->residualsGrid));
    // Index 2 gives adjusted residuals: for 2 observed and 22*4/96 = 0.9167 expected, 1.0833 /
    // sqrt(0.9167 * (1 - 22/96) * (1 - 4/96)) = 1.3165.
    w->residCombo->setCurrentIndex(2);
    EXPECT_EQ(w->residualsGrid->Cells(1, 2), "1.3165");
    // Index 3 shows the expected counts themselves: 33*43/96 = 14.781.
    w->residCombo->setCurrentIndex(3);
    EXPECT_EQ(w->residualsGrid->Cells(3, 3), "14.781");
}

TEST_F(ContingencyWindow, SampleVersusExpected) {
    fill("\to\te\n1\t30\t25\n2\t20\t25\n3\t25\t25\n4\t25\t25\n");
    select("A1:B4");
    TcontingencyForm* w = run();
    ASSERT_NE(w, nullptr);
    // Checking the box recomputes at once, without the compute button, so the report is parsed
    // only afterwards. Chi2 = (5^2 + 5^2)/25 = 2, with 4 - 1 = 3 degrees of freedom.
    w->expectedCheck->setChecked(true);
    const testkit::ReportValues v(w->contingency_HTMLText->Text());
    EXPECT_EQ(v.text("Chi2"), "2");
    EXPECT_EQ(v.text("Degrees freedom"), "3");
    EXPECT_EQ(v.text("p (no assoc.)"), "0.57241");
    EXPECT_FALSE(w->contingency_HTMLText->Text().contains("Fisher"));
    // Column 1 holds sample minus expected, 30 - 25; the column of expected values shows 0.
    EXPECT_EQ(w->residualsGrid->Cells(1, 1), "5");
    EXPECT_EQ(w->residualsGrid->Cells(2, 1), "0");

    // Three columns: refused in this mode, the report kept.
    fill("\ta\tb\tc\n1\t3\t4\t5\n2\t6\t2\t1\n");
    select("A1:C2");
    dialogs().clear();
    // The window is still open with the box checked, so the command puts the three columns through
    // the sample and expected mode. The returned pointer is not needed, as only the dialog is
    // checked.
    run();
    EXPECT_TRUE(dialogs().errors().contains("Two columns required (sample and expected values)"));
}

TEST_F(ContingencyWindow, FisherNotAvailable) {
    // An empty message means that no dialog may appear, although the exact test is still reported
    // as not available.
    struct Case {
        const char* tsv;
        const char* range;
        const char* message;
    } cases[] = {
        {"\tx\n1\t3\n2\t4\n", "A1:A2", "Exact: NCOL must be greater than 1"},
        {"\tx\ty\n1\t61\t20\n2\t20\t20\n", "A1:B2", "Table too large for Fisher\u00b4s exact test"},
        {"\tx\ty\tz\n1\t3\t4\t5\n", "A1:C1", ""},  // a single row: no message
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        fill(c.tsv);
        select(c.range);
        dialogs().clear();
        TcontingencyForm* w = run();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->exactUnavailable);
        EXPECT_TRUE(
            w->contingency_HTMLText->Text().contains("<p align=\"left\">Not available</p>"));
        // Errors and warnings are joined so that a case need not say which kind of dialog carries
        // its message.
        const QString shown = (dialogs().texts(mtError) + dialogs().texts(mtWarning)).join("|");
        // Every string contains the empty string, so the silent case needs its own check that
        // nothing was shown.
        if (*c.message)
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.message))) << shown.toStdString();
        else
            EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
        // Deleting the window takes it out of the main form's children, so the next run() cannot
        // find the one from this case.
        delete w;
    }
}

TEST_F(ContingencyWindow, SelectionErrors) {
    // The last case sits just past the limit: 2^52 + (2^52 + 2) + 1 + 0 = 2^53 + 3, though each
    // count alone is far below it.
    struct Case {
        const char* tsv;
        const char* range;
        const char* error;
    } cases[] = {
        {"\tx\ty\n1\t1\t\n2\t2\t3\n", "A1:B2", "Missing values not supported"},
        // Counts are never negative; a total past 2^53 is no longer summed exactly (and 1e308
        // overflows the products of the margins).
        {"\ta\tb\tc\n1\t-3\t2\t1\n2\t4\t5\t0\n3\t1\t1\t2\n", "A1:C3",
         "Negative values not supported"},
        {"\tx\ty\n1\t-1e308\t2\n2\t4\t5\n", "A1:B2", "Negative values not supported"},
        {"\tx\ty\n1\t1e308\t2\n2\t4\t1e308\n", "A1:B2",
         "Too many counts in the table: the counts must sum to at most 9007199254740992"},
        {"\tx\ty\n1\t4503599627370496\t4503599627370498\n2\t1\t0\n", "A1:B2",
         "Too many counts in the table: the counts must sum to at most 9007199254740992"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        fill(c.tsv);
        select(c.range);
        dialogs().clear();
        TcontingencyForm* w = run();
        // One message, and nothing computed from the refused table.
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        EXPECT_TRUE(dialogs().texts(mtWarning).isEmpty());
        // A refused table may leave no window or a hidden one; a hidden one must have an empty
        // report and grid, column names included.
        if (w) {
            EXPECT_FALSE(w->isVisible());
            EXPECT_EQ(w->contingency_HTMLText->Text(), "");
            EXPECT_EQ(w->residualsGrid->Cells(1, 1), "");
            EXPECT_EQ(w->residualsGrid->Cells(1, 0), "");
            delete w;
        }
    }
}

// A count of 0 draws no replicate: the observed statistic alone, p = 1, in both modes.
TEST_F(ContingencyWindow, NoPermutationGivesMonteCarloPOne) {
    for (const bool expected : {false, true}) {
        SCOPED_TRACE(expected);
        fill("\to\te\n1\t30\t25\n2\t20\t25\n3\t25\t25\n4\t25\t25\n");
        select("A1:B4");
        TcontingencyForm* w = run();
        ASSERT_NE(w, nullptr);
        w->expectedCheck->setChecked(expected);
        w->permEdit->setText("0");
        // The new count is applied by the button, so the report must be parsed after this click;
        // in the second pass it replaces the one made by checking the box.
        w->computeButton->click();
        EXPECT_TRUE(dialogs().errors().isEmpty());
        const testkit::ReportValues v(w->contingency_HTMLText->Text());
        EXPECT_EQ(v.text("Monte Carlo p"), "1");
        delete w;
    }
}

// Expected counts with fractions open a new window: the table itself is refused, the sample
// against its expected values is tested. o = 10, 20, 30 against e = 12.5, 20.5, 27:
// chi2 = 2.5^2/12.5 + 0.5^2/20.5 + 3^2/27 = 0.845528, df 2, p = exp(-chi2/2) = 0.655233.
TEST_F(ContingencyWindow, ExpectedValuesWithFractions) {
    fill("\to\te\n1\t10\t12.5\n2\t20\t20.5\n3\t30\t27\n");
    select("A1:B3");
    TcontingencyForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Counts must be whole numbers in a contingency table"});
    // Unlike the refusals in SelectionErrors, the window stays open, since its checkbox is the way
    // to the mode that accepts these values.
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->contingency_HTMLText->Text().contains("Chi<sup>2</sup>"));
    EXPECT_EQ(w->residualsGrid->Cells(1, 1), "N/A");

    // The refusal above is still in the dialog list and would fail the check for no errors below.
    dialogs().clear();
    w->expectedCheck->setChecked(true);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    const testkit::ReportValues v(w->contingency_HTMLText->Text());
    EXPECT_EQ(v.text("Chi2"), "0.84553");
    EXPECT_EQ(v.text("Degrees freedom"), "2");
    EXPECT_EQ(v.text("p (no assoc.)"), "0.65523");
    // Sample minus expected again: 10 - 12.5 = -2.5 in the first row and 30 - 27 = 3 in the third.
    EXPECT_EQ(w->residualsGrid->Cells(1, 1), "-2.5");
    EXPECT_EQ(w->residualsGrid->Cells(1, 3), "3");
    EXPECT_EQ(w->residualsGrid->Cells(2, 2), "0");
}
