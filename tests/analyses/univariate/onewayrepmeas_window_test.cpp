// The repeated-measures window through its menu command: the reports, the Tukey and Wilcoxon
// tables, the exact Friedman line and the selection errors. Numbers are R's
// (onewayrepmeas_reference.R).
#include <QAction>
#include <QComboBox>

#include "analyses/univariate/onewayRepmeasUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

using testkit::ReportValues;

namespace {

const char* const onewayrepmeasMenuPath =
    "Univariate>ANOVA etc. (several samples)>Several-sample repeated measures tests";

// The first seven players of Hollander & Wolfe's base-running times.
const char* const runsTsv =
    "\tRound\tNarrow\tWide\n1\t5.40\t5.50\t5.55\n2\t5.85\t5.70\t5.75\n3\t5.20\t5.60\t5.50\n"
    "4\t5.55\t5.50\t5.40\n5\t5.90\t5.85\t5.70\n6\t5.45\t5.55\t5.60\n7\t5.40\t5.40\t5.35\n";

class RepmeasWindow : public MainFormTest {
protected:
    TonewayRepmeasForm* run() {
        form().menuAction(onewayrepmeasMenuPath)->trigger();
        return form().findChild<TonewayRepmeasForm*>();
    }
};

}  // namespace

TEST_F(RepmeasWindow, SevenPlayers) {
    fill(runsTsv);
    select("A1:C7");
    TonewayRepmeasForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->processing);
    const QString text = w->anova_HTMLText->Text();
    EXPECT_TRUE(
        text.startsWith("<b>Test for equal means</b><br><br><b><ind x=\"150\">Sum of "
                        "sqrs<ind x=\"250\">df<ind x=\"300\">Mean square<ind "
                        "x=\"400\"><i>F</i><ind x=\"500\"><i>p</i> (same)</b><br>"));
    const ReportValues a(text);
    EXPECT_EQ(a.text("Between groups"), "0.00928571");
    EXPECT_EQ(a.text("Error"), "0.147381");
    EXPECT_EQ(a.text("Between subjects"), "0.504762");
    EXPECT_TRUE(text.contains("<ind x=\"400\">0.378<ind x=\"500\">0.6931<br>"));

    const ReportValues f(w->friedman_HTMLText->Text());
    EXPECT_EQ(f.text("chi2, tie corrected"), "0.22222");
    EXPECT_EQ(f.text("p (same), asymptotic"), "0.96435");
    EXPECT_EQ(f.text("p (same), exact"), "0.97199");

    // Wilcoxon pairs (exact): Wide x Narrow, |differences| 0.05 (four tied), 0.10 (two tied)
    // and 0.15: W = 20.5, p = 36/128.
    TResultGrid* g = w->wilcoxonGrid;
    EXPECT_EQ(g->Cells(3, 2), "0.2813");
    EXPECT_EQ(g->Cells(2, 3), "0.2813");
    w->mannwhitCombo->setCurrentIndex(3);
    EXPECT_EQ(g->Cells(2, 3), "20.5");
    EXPECT_EQ(g->Colors(2, 3), 0xFFFFFFFFu);
    w->mannwhitCombo->setCurrentIndex(2);
    EXPECT_EQ(g->Cells(2, 3), "0.8438");
    EXPECT_EQ(w->tukeyGrid->Cells(0, 2), "Narrow");
}

TEST_F(RepmeasWindow, FiveColumnsHaveNoExactLine) {
    fill("\ta\tb\tc\td\te\n1\t1\t2\t3\t4\t6\n2\t2\t1\t4\t6\t5\n3\t3\t5\t4\t8\t9\n");
    select("A1:E3");
    TonewayRepmeasForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->friedman_HTMLText->Text().contains("exact"));
    EXPECT_EQ(w->wilcoxonGrid->RowCount(), 6);
}

TEST_F(RepmeasWindow, SelectionErrors) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* error;
    } cases[] = {
        {"\ta\tb\tc\n1\t1\t2\t3\n2\t2\t3\t5\n", "A1:C2",
         "Need at least two columns and three rows for repeated-measures ANOVA"},
        {"\ta\n1\t1\n2\t2\n3\t3\n", "A1:A3",
         "Need at least two columns and three rows for repeated-measures ANOVA"},
        {"\ta\tb\n1\t1\t2\n2\t?\t3\n3\t2\t5\n", "A1:B3",
         "Missing values not supported for repeated measures ANOVA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tsv);
        grid().clearCells();
        fill(c.tsv);
        select(c.range);
        dialogs().clear();
        TonewayRepmeasForm* w = run();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->arr, nullptr);
    }
}

// A column without variance stops the analysis of variance with its box and nothing more: the
// page shows no text of its own making and Tukey's table no numbers, while Friedman's test and
// the Wilcoxon table are still made.
TEST_F(RepmeasWindow, ColumnWithoutVarianceStopsOnlyTheAnova) {
    fill("\ta\tb\tc\n1\t4\t1\t6\n2\t4\t2\t8\n3\t4\t3\t7\n");
    select("A1:C3");
    dialogs().clear();
    TonewayRepmeasForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList({"Column contains all equal values (no variance)"}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->anova_HTMLText->Text(), "");
    EXPECT_EQ(w->tukeyGrid->Cells(0, 1), "a");
    EXPECT_EQ(w->tukeyGrid->Cells(2, 1), "");
    EXPECT_EQ(w->tukeyGrid->Cells(1, 2), "");
    EXPECT_TRUE(w->friedman_HTMLText->Text().contains("chi<sup>2</sup>"));
    EXPECT_FALSE(w->wilcoxonGrid->Cells(2, 1).isEmpty());
}
