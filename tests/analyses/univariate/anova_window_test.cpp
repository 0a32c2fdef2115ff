// The several-sample window through its menu command: samples as columns or as the groups of
// one column, the pages and their tables, the display modes of the Mann-Whitney table, the
// residual plot's controls and the selection errors. Numbers are R's (anova_reference.R).
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <vector>

#include "analyses/univariate/anovaUnit.h"
#include "graphics/graphUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

using testkit::ReportValues;

namespace {

const char* const anovaMenuPath =
    "Univariate>ANOVA etc. (several samples)>Several-sample tests (ANOVA, Kruskal-Wallis)";

// R's PlantGrowth as three columns.
const char* const plantTsv =
    "\tctrl\ttrt1\ttrt2\n"
    "1\t4.17\t4.81\t6.31\n2\t5.58\t4.17\t5.12\n3\t5.18\t4.41\t5.54\n4\t6.11\t3.59\t5.5\n"
    "5\t4.5\t5.87\t5.37\n6\t4.61\t3.83\t5.29\n7\t5.17\t6.03\t4.92\n8\t4.53\t4.89\t6.15\n"
    "9\t5.33\t4.32\t5.8\n10\t5.14\t4.69\t5.26\n";

class AnovaWindow : public MainFormTest {
protected:
    TANOVAForm* run() {
        form().menuAction(anovaMenuPath)->trigger();
        return form().findChild<TANOVAForm*>();
    }
};

}  // namespace

TEST_F(AnovaWindow, PlantGrowthColumns) {
    fill(plantTsv);
    select("A1:C10");
    TANOVAForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Several-sample tests");

    const ReportValues a(w->anova_HTMLText->Text());
    EXPECT_EQ(a.text("Between groups"), "3.76634");  // aov
    EXPECT_EQ(a.text("Within groups"), "10.4921");
    EXPECT_EQ(a.text("Total"), "14.2584");
    EXPECT_EQ(a.text("omega2"), "0.2041");
    const QString text = w->anova_HTMLText->Text();
    EXPECT_TRUE(
        text.contains("<b>Between groups:</b><ind x=\"100\">3.76634<ind x=\"200\">2<ind "
                      "x=\"250\">1.88317<ind x=\"350\">4.846<ind x=\"450\">0.01591<br>"));
    EXPECT_TRUE(
        text.contains("from means<ind x=\"350\"><i>p</i> (same):</b><ind x=\"450\">0.3062"));
    EXPECT_TRUE(
        text.contains("from medians<ind x=\"350\"><i>p</i> (same):</b><ind "
                      "x=\"450\">0.3412"));
    EXPECT_TRUE(text.endsWith("<i>F</i>=5.181, df=17.13, <i>p</i>=0.01739"));

    // Tukey: Q below, p above the diagonal; trt1-trt2 is significant.
    TResultGrid* t = w->tukeyGrid;
    EXPECT_EQ(t->Cells(1, 0), "ctrl");
    EXPECT_EQ(t->Cells(0, 3), "trt2");
    EXPECT_EQ(t->Cells(1, 2), "1.882");
    EXPECT_EQ(t->Cells(2, 3), "4.388");
    EXPECT_NEAR(t->Cells(3, 2).toDouble(), 0.01201, 2e-4);  // ptukey is being refined
    EXPECT_EQ(t->Colors(3, 2), 0xFFFAEBD7u);
    EXPECT_EQ(t->Colors(2, 1), 0xFFFFFFFFu);
    EXPECT_TRUE(t->Cells(1, 1).isEmpty());

    const ReportValues k(w->kruskal_HTMLText->Text());
    EXPECT_EQ(k.text("Hc (tie corrected)"), "7.988");
    EXPECT_EQ(k.text("p (same)"), "0.01842");

    // Residuals: Shapiro-Wilk of the ANOVA residuals.
    EXPECT_EQ(w->WLabel->text(), "0.9661");
    EXPECT_EQ(w->pLabel->text(), "0.4379");
    EXPECT_FALSE(w->startEdit->isEnabled());  // no histogram in the normal probability plot
    EXPECT_GT(w->graphObjectCount(w->residualGraph.page.page), 30);

    // The page's "View numbers" button, with no action: a click shows and changes nothing.
    auto* view = w->residualGraph.page.page->findChild<QPushButton*>("viewButton");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->text(), "View numbers");
    const int pageIndex = w->pageTabs->currentIndex();
    view->click();
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(w->pageTabs->currentIndex(), pageIndex);
}

TEST_F(AnovaWindow, MannWhitneyDisplaysRedrawFromKeptResults) {
    fill(plantTsv);
    select("A1:C10");
    TANOVAForm* w = run();
    ASSERT_NE(w, nullptr);
    TResultGrid* g = w->mannWhitneyGrid;
    struct Mode {
        int item;
        const char* cell;   // trt2 x trt1 (row 3, column 2)
        const char* other;  // trt2 x ctrl
        bool colouredTrt;   // the trt1-trt2 pair
    } modes[] = {{0, "0.01133", "0.06402", true},
                 {1, "0.01133", "0.06402", true},
                 {2, "0.03399", "0.1921", true},
                 {3, "16", "25", false}};
    for (const Mode& m : modes) {
        SCOPED_TRACE(m.item);
        w->mannwhitCombo->setCurrentIndex(m.item);
        EXPECT_EQ(g->Cells(2, 3), m.cell);
        EXPECT_EQ(g->Cells(3, 2), m.cell);
        EXPECT_EQ(g->Cells(1, 3), m.other);
        EXPECT_EQ(g->Colors(2, 3) == 0xFFFAEBD7u, m.colouredTrt);
        // ctrl-trt2: p = 0.064 is neither below 0.05 nor flagged by Holm's procedure.
        EXPECT_EQ(g->Colors(1, 3), 0xFFFFFFFFu);
    }
}

TEST_F(AnovaWindow, OneColumnSplitByGroupsAndTheHistogram) {
    fill(
        "\tgroup\tweight\n1\tctrl\t4.17\n2\tctrl\t5.58\n3\ttrt\t4.81\n4\ttrt\t4.17\n"
        "5\tctrl\t5.18\n6\ttrt\t4.41\n7\tx\t6.31\n8\tx\t5.12\n9\t?\t9\n10\tx\t5.54\n");
    grid().setCells(testkit::gridColumn("A"), 1, "Group");
    select("A1:B10");
    TANOVAForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(w->tukeyGrid->Cells(0, 3), "x");
    EXPECT_EQ(w->anovaResult.N, 9);  // the "?" row belongs to no group
    w->plotTypeCombo->setCurrentIndex(2);
    EXPECT_TRUE(w->binsSpin->isEnabled());
    const int bars = w->graphObjectCount(w->residualGraph.page.page);
    w->binsSpin->setValue(w->binsSpin->value() + 3);
    EXPECT_EQ(w->graphObjectCount(w->residualGraph.page.page), bars + 3);
    // An unreadable start leaves the histogram as it was.
    const double start = w->startbin;
    w->startEdit->setText("abc");
    EXPECT_EQ(w->startbin, start);
    w->startEdit->setText("-2");
    EXPECT_EQ(w->startbin, -2.0);
}

// PlantGrowth with 1000 g added: the residuals are PlantGrowth's, and so are the bars of their
// histogram in four bins, 7 13 6 4 (exact fractions: computed_histograms_reference.py), though
// residual 0.149 lies on the second edge and carries the rounding of 1000 once computed.
TEST_F(AnovaWindow, ResidualHistogramAtAnOffsetCountsAsInExactArithmetic) {
    fill(
        "\tctrl\ttrt1\ttrt2\n"
        "1\t1004.17\t1004.81\t1006.31\n2\t1005.58\t1004.17\t1005.12\n"
        "3\t1005.18\t1004.41\t1005.54\n4\t1006.11\t1003.59\t1005.5\n"
        "5\t1004.5\t1005.87\t1005.37\n6\t1004.61\t1003.83\t1005.29\n"
        "7\t1005.17\t1006.03\t1004.92\n8\t1004.53\t1004.89\t1006.15\n"
        "9\t1005.33\t1004.32\t1005.8\n10\t1005.14\t1004.69\t1005.26\n");
    select("A1:C10");
    TANOVAForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    w->plotTypeCombo->setCurrentIndex(2);
    w->binsSpin->setValue(4);
    std::vector<double> bars;
    for (const auto& o : w->residualGraph.grc->grobjects)
        if (o->otyp == otype::Rec) bars.push_back(o->y2);
    EXPECT_EQ(bars, (std::vector<double>{7, 13, 6, 4}));
}

TEST_F(AnovaWindow, FailedAnovaStillGivesKruskalWallis) {
    fill("\ta\tb\tc\n1\t1\t2\t3\n2\t2\t2\t5\n3\t3\t2\t4\n");
    select("A1:C3");
    TANOVAForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList({"Column contains all equal values (no variance)"}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->anova_HTMLText->Text(), "ANOVA failed");
    EXPECT_EQ(w->WLabel->text(), "N/A");
    EXPECT_FALSE(w->binsSpin->isEnabled());
    EXPECT_TRUE(w->kruskal_HTMLText->Text().contains("Kruskal-Wallis"));
    EXPECT_EQ(w->graphObjectCount(w->residualGraph.page.page), 0);
}

TEST_F(AnovaWindow, SelectionErrors) {
    struct Case {
        const char* tsv;
        const char* range;
        bool group;
        const char* error;
    } cases[] = {
        {"\tx\n1\t1\n2\t2\n3\t3\n", "A1:A3", false,
         "Need at least two columns or groups for ANOVA"},
        {"\tg\tx\n1\ta\t1\n2\ta\t2\n3\ta\t3\n", "A1:B3", true,
         "Need at least two columns or groups for ANOVA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tsv);
        grid().clearCells();
        fill(c.tsv);
        grid().setCells(testkit::gridColumn("A"), 1, c.group ? "Group" : "-");
        select(c.range);
        dialogs().clear();
        TANOVAForm* w = run();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->columns, nullptr);
    }
}
