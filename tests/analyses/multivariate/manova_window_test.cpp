// The MANOVA window through its menu command on five flowers of each iris species (sepal and
// petal length; R's datasets::iris): the summary, the pairwise table in its four displays, the
// constraint count and the refused selections. Reference values: manova_reference.R.
#include <QAction>
#include <QComboBox>
#include <QSpinBox>

#include "analyses/multivariate/manovaUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

const char* const menuPath = "Multivariate>Tests>MANOVA";

const char* const irisTsv =
    "\tSepal.Length\tPetal.Length\tSpecies\n"
    "1\t5.1\t1.4\tsetosa\n2\t4.9\t1.4\tsetosa\n3\t4.7\t1.3\tsetosa\n4\t4.6\t1.5\tsetosa\n"
    "5\t5\t1.4\tsetosa\n51\t7\t4.7\tversicolor\n52\t6.4\t4.5\tversicolor\n"
    "53\t6.9\t4.9\tversicolor\n54\t5.5\t4\tversicolor\n55\t6.5\t4.6\tversicolor\n"
    "101\t6.3\t6\tvirginica\n102\t5.8\t5.1\tvirginica\n103\t7.1\t5.9\tvirginica\n"
    "104\t6.3\t5.6\tvirginica\n105\t6.5\t5.8\tvirginica\n";

// Both helpers go through the main form's own grid and menu, so the window gets its data as it
// would from a user's selection.
class ManovaWindow : public MainFormTest {
protected:
    // The messages are cleared after the selection and before the trigger, so what a test reads
    // afterwards comes from the command. The result is null when the form holds no MANOVA window.
    TmanovaForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(menuPath)->trigger();
        return form().findChild<TmanovaForm*>();
    }
    void fillIris() {
        fill(irisTsv);
        // Grid row 1 holds the column type. It is set after the fill, which puts the data in place
        // first, and makes column C the groups instead of a variable.
        grid().setCells(testkit::gridColumn("C"), 1, "Group");
    }
};

}  // namespace

TEST_F(ManovaWindow, SummaryAndPairwiseDisplays) {
    fillIris();
    TmanovaForm* w = run("A1:C15");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "MANOVA");
    // Several labels occur twice in the report; the second argument picks the occurrence, 0 for
    // Wilks and 1 for Pillai.
    const testkit::ReportValues v(w->summaryText->Text());
    EXPECT_EQ(v.text(QString::fromUtf8("Wilks\u00b4 lambda")), "0.00741");
    EXPECT_EQ(v.text("Pillai trace"), "1.284");
    EXPECT_EQ(v.text("df2", 0), "22");
    EXPECT_EQ(v.text("df2", 1), "24");
    EXPECT_EQ(v.text("F", 0), "58.39");
    EXPECT_EQ(v.text("F", 1), "10.77");
    EXPECT_EQ(v.text("p(same)", 0), "2.125E-11");
    EXPECT_EQ(v.text("p(same)", 1), "0.00003838");
    // Two variables allow at most n - 1 = 1 constraint.
    EXPECT_EQ(w->constraintSpin->maximum(), 1);

    const TResultGrid* g = w->pairGrid;
    EXPECT_EQ(g->Cells(1, 0), "setosa");
    EXPECT_EQ(g->Cells(0, 3), "virginica");
    EXPECT_EQ(g->Cells(1, 1), "");
    // Column = one group, row = the other, both triangles alike.
    EXPECT_EQ(g->Cells(3, 2), "0.000064197");
    EXPECT_EQ(g->Cells(2, 3), "0.000064197");
    // The cell is coloured because it shows a p of 0.000064, far below the usual levels.
    EXPECT_EQ(g->Colors(3, 2), significantColor);
    // The Bonferroni display: 3 * 0.000064197 = 0.00019259.
    w->pairwiseCombo->setCurrentIndex(2);
    EXPECT_EQ(g->Cells(3, 2), "0.00019259");
    // The last display shows the T-squared statistics. These are no p values, so the cells must
    // lose the significance colour.
    w->pairwiseCombo->setCurrentIndex(3);
    EXPECT_EQ(g->Cells(2, 1), "199.66");
    EXPECT_EQ(g->Cells(3, 1), "434.09");
    EXPECT_NE(g->Colors(2, 1), significantColor);

    // One constraint: one variable in the degrees of freedom, Pillai's V/s >= 1 gives "Big".
    w->constraintSpin->setValue(1);
    // The report is read again because changing the constraint count rewrites it; v still holds
    // the text from before. Wilks' df2 falls from 22 to 12.
    const testkit::ReportValues c(w->summaryText->Text());
    EXPECT_EQ(c.text("df2", 0), "12");
    EXPECT_EQ(c.text("F", 1), "Big");
    EXPECT_EQ(c.text("p(same)", 1), "0");
}

TEST_F(ManovaWindow, RefusedSelections) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* error;
    };
    const Case cases[] = {
        {"\tx\ty\tg\n1\t1\t2\ta\n2\t2\t1\ta\n3\t3\t3\tb\n", "A1:C3",
         "Must have at least 4 rows and 2 columns"},
        {"\tx\ty\tz\tw\tg\n1\t1\t2\t3\t4\ta\n2\t2\t1\t5\t1\ta\n3\t3\t3\t1\t2\tb\n4\t4\t1\t1\t3\tb"
         "\n",
         "A1:E4", "Need more cases than variables"},
        {"\tx\ty\tg\n1\t1\t2\ta\n2\t2\t1\ta\n3\t3\t3\ta\n4\t5\t1\ta\n", "A1:C4",
         "Must have at least two groups"},
        {"\tx\ty\tg\n1\t1\t2\ta\n2\t2\t1\ta\n3\t3\t3\tb\n4\t5\t1\tb\n5\t5\t2\t?\n", "A1:C5",
         "Group column can not contain unknown values"},
        {"\tx\ty\tg\n1\t1\t2\ta\n2\t2\t1\ta\n3\t3\t3\ta\n4\t5\t1\tb\n", "A1:C4",
         "Each group must have more than one row"},
        {"\tx\ty\tg\n1\t1\t2\ta\n2\t?\t1\ta\n3\t3\t3\tb\n4\t5\t1\tb\n5\t2\t2\tb\n", "A1:C5",
         "Missing values not supported"},
    };
    for (const Case& c : cases) {
        fill(c.tsv);
        // The fourth character of a range such as "A1:E4" is the letter of its last column, here
        // E, which holds the groups. This works as long as the range starts at A1 and ends in a
        // one-letter column.
        const int groupColumn = testkit::gridColumn(QString(QChar(c.range[3])));
        grid().setCells(groupColumn, 1, "Group");
        TmanovaForm* w = run(c.range);
        // Comparing with a list of one entry also demands that the command stops after its first
        // message.
        EXPECT_EQ(dialogs().errors(), QStringList{c.error}) << c.range;
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
        // The type is reset so that the next table does not inherit a group column, which may lie
        // elsewhere: C in one case, E in another. The window is deleted so that findChild cannot
        // return it in the next round; Qt then takes it off its parent's list.
        grid().setCells(groupColumn, 1, "-");
        if (w) delete w;
    }
}

TEST_F(ManovaWindow, SingularCovarianceIsReported) {
    // The second variable is twice the first, so the pooled covariance has no inverse. Unlike a
    // refused selection, this still leaves a window, with "fail" in place of the p.
    fill("\tx\ty\tg\n1\t1\t2\ta\n2\t2\t4\ta\n3\t4\t8\ta\n4\t5\t10\tb\n5\t7\t14\tb\n6\t9\t18\tb\n");
    grid().setCells(testkit::gridColumn("C"), 1, "Group");
    TmanovaForm* w = run("A1:C6");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().contains("Singular pooled covariance matrix, no pairwise tests"))
        << dialogs().errors().join("; ").toStdString();
    EXPECT_EQ(w->pairGrid->Cells(2, 1), "fail");
}

TEST_F(ManovaWindow, OptionsComputeNothingBeforeASelectionPasses) {
    // The window is built directly, without the menu command, so it has no data yet. Both methods
    // must return quietly in that state.
    TmanovaForm w(&form());
    dialogs().clear();
    w.compute_p();
    w.fillstringgrid();
    EXPECT_TRUE(w.summaryText->Text().isEmpty());
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
}
