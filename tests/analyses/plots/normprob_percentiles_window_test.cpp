// The normal probability plot and the percentile plot through the menu. The order statistic
// medians and the correlation against SciPy's probplot (tests/core/plotstats_reference.py);
// percentiles worked out by hand.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "analyses/plots/normprobUnit.h"
#include "analyses/plots/percentilesUnit.h"
#include "platform/grid.h"
#include "platform/resultgrid.h"
#include "plotwindowkit.h"

namespace {

using ProbabilityWindowTest = PlotWindowTest;

// The first 13 eruption durations of R's faithful data.
const char* const eruptionsTsv =
    "\tEruption\n1\t3.6\n2\t1.8\n3\t3.333\n4\t2.283\n5\t4.533\n6\t2.883\n7\t4.7\n8\t3.6\n"
    "9\t1.95\n10\t4.35\n11\t1.833\n12\t3.917\n13\t4.2\n";

}  // namespace

TEST_F(ProbabilityWindowTest, NormalProbabilityPlotAgreesWithProbplot) {
    fill(eruptionsTsv);
    grid().setCells(2, 3, "Star");  // data row 1: the smallest value takes its symbol
    auto* w = run<TnormprobForm>("Plot>Normal probability plot", "A1:A13");
    expectShown(w);
    EXPECT_EQ(w->windowTitle(), "Normal probability plot");
    // scipy.stats.probplot(x): r = 0.9673252535737937.
    EXPECT_EQ(w->PPCClabel->text(), "0.9673");
    EXPECT_EQ(w->grc->xlabeltext, "Normal order statistic medians");
    EXPECT_EQ(w->grc->ylabeltext, "Sample values");
    EXPECT_EQ(kinds(w)[0], otype::Line);
    EXPECT_EQ(kinds(w)[1], otype::Star);
    const grobject* first = objects(w, otype::Star)[0];
    EXPECT_NEAR(first->x1, -1.6264922940802453, 2e-6);
    EXPECT_DOUBLE_EQ(first->y1, 1.8);
    EXPECT_EQ(objects(w, otype::Dot).size(), 12u);

    const NormProbPlot p = normalprobplot(
        TarrayD{0, 3.6, 1.8, 3.333, 2.283, 4.533, 2.883, 4.7, 3.6, 1.95, 4.35, 1.833, 3.917, 4.2});
    EXPECT_NEAR(p.r, 0.9673252535737937, 1e-6);
    // The line passes through the means with the ratio of the deviations as its slope.
    const grobject* line = objects(w, otype::Line)[0];
    EXPECT_EQ(line->Color, 0xFFFF0000u);
    EXPECT_NEAR(line->y1, p.intercept + p.slope * line->x1, 1e-12);
    EXPECT_NEAR(p.intercept, 3.3063076923076924, 1e-6);  // the mean of the values: x sums to 0
}

TEST_F(ProbabilityWindowTest, NormalProbabilityPlotEdgeCases) {
    fill("\tA\tB\tC\tD\nr1\t1\t5\t7\t2\nr2\t5\t5\t\t?\nr3\t\t5\t\t6\n");
    // Two values: symmetric medians, r = 1, the line through both points.
    auto* w = run<TnormprobForm>("Plot>Normal probability plot", "A1:A3");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->PPCClabel->text(), "1");
    const auto dots = objects(w, otype::Dot);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_NEAR(dots[0]->x1, -dots[1]->x1, 1e-15);
    EXPECT_NEAR(dots[1]->x1, 0.5449521356173604, 2e-6);
    const grobject* line = objects(w, otype::Line)[0];
    EXPECT_NEAR(line->y1, 1, 1e-12);
    EXPECT_NEAR(line->y2, 5, 1e-12);
    // Missing cells are skipped: D has two known values.
    dialogs().clear();
    w = run<TnormprobForm>("Plot>Normal probability plot", "D1:D3");
    EXPECT_EQ(objects(w, otype::Dot).size(), 2u);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    // Equal values: the points on a row, no line, no coefficient.
    dialogs().clear();
    w = run<TnormprobForm>("Plot>Normal probability plot", "B1:B3");
    EXPECT_EQ(dialogs().errors(), QStringList({"Zero standard deviation on Y"}));
    EXPECT_EQ(w->PPCClabel->text(), "N/A");
    EXPECT_TRUE(objects(w, otype::Line).empty());
    EXPECT_EQ(objects(w, otype::Dot).size(), 3u);
    EXPECT_TRUE(w->isVisible());

    const struct {
        const char* range;
        const char* error;
    } refused[] = {{"A1:B3", "Please select one column only"},
                   {"C1:C3", "More than one value must be given"}};
    for (const auto& c : refused) {
        dialogs().clear();
        w = run<TnormprobForm>("Plot>Normal probability plot", c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error})) << c.range;
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->columns);
    }
}

TEST_F(ProbabilityWindowTest, PercentilesByRoundingAndInterpolation) {
    fill("\tA\tB\nr1\t4\t10\nr2\t2\t30\nr3\t3\t20\nr4\t1\t\n");
    auto* w = run<TpercentilesForm>("Plot>Percentiles", "A1:A4");
    expectShown(w);
    EXPECT_EQ(w->windowTitle(), "Percentile plot");
    ASSERT_EQ(w->pageTabs->count(), 2);
    EXPECT_EQ(w->pageCaption(w->pageTabs->widget(0)), "Graph");
    EXPECT_EQ(w->pageTabs->tabText(0), "Graph");
    EXPECT_EQ(w->pageTabs->tabText(1), "Numbers");
    EXPECT_TRUE(w->roundingRadio->isChecked());
    EXPECT_FALSE(w->grc->legend);
    EXPECT_EQ(w->grc->xlabeltext, "Percentile");
    EXPECT_EQ(w->grc->ylabeltext, "Value");
    const auto lines = objects(w, otype::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]->pointlisty.size(), 100u);
    // 1, 2, 3, 4 rounded: h = 0.05 at 1 % gives 1, h = 2.5 at 50 % rounds to 2, h = 5 at 100 %
    // is held at 4.
    EXPECT_EQ(lines[0]->pointlisty[0], 1);
    EXPECT_EQ(lines[0]->pointlisty[49], 2);
    EXPECT_EQ(lines[0]->pointlisty[99], 4);
    EXPECT_EQ(lines[0]->pointlistx[49], 50);
    // The percent axis runs exactly from 0 to 100.
    EXPECT_DOUBLE_EQ(w->grc->xscalestart, 0);
    EXPECT_DOUBLE_EQ(w->grc->xscaleend, 100);
    // The table: percents and values, no header.
    EXPECT_EQ(w->TMSFMXGrid->ColumnCount(), 2);
    EXPECT_EQ(w->TMSFMXGrid->RowCount(), 100);
    EXPECT_EQ(w->TMSFMXGrid->Cells(0, 49), "50");
    EXPECT_EQ(w->TMSFMXGrid->Cells(1, 49), "2");

    // Interpolated: 2.5 at 50 %, 1 at 10 % (h = 0.5), 4 at 90 % (h = 4.5).
    w->interpolRadio->setChecked(true);
    const auto v = objects(w, otype::Polyline)[0]->pointlisty;
    EXPECT_EQ(v[49], 2.5);
    EXPECT_EQ(v[9], 1);
    EXPECT_EQ(v[89], 4);
    EXPECT_EQ(w->TMSFMXGrid->Cells(1, 49), "2.5");
    // Flipped: the percent axis is y.
    w->flipCheck->setChecked(true);
    EXPECT_DOUBLE_EQ(w->grc->yscaleend, 100);
}

TEST_F(ProbabilityWindowTest, PercentilesOfTwoColumnsAndErrors) {
    fill("\tA\tB\tC\nr1\t4\t10\t1\nr2\t2\t30\t\nr3\t3\t20\t\nr4\t1\t\t\n");
    auto* w = run<TpercentilesForm>("Plot>Percentiles", "A1:B4");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->grc->legend);
    EXPECT_EQ(w->grc->legendstringlist, QStringList({"A", "B"}));
    EXPECT_EQ(w->grc->legendcolors[2], 0xFFFF0000u);
    EXPECT_EQ(w->TMSFMXGrid->ColumnCount(), 4);
    EXPECT_EQ(w->TMSFMXGrid->Cells(2, 0), "1");
    // Copy on the "Numbers" page gives the table as 100 lines of text.
    w->pageTabs->setCurrentIndex(1);
    w->copyButton->click();
    EXPECT_EQ(QApplication::clipboard()->text().split("\r\n", Qt::SkipEmptyParts).size(), 100);

    dialogs().clear();
    w = run<TpercentilesForm>("Plot>Percentiles", "C1:C4");
    EXPECT_EQ(dialogs().errors(), QStringList({"More than one value must be given"}));
    EXPECT_EQ(w, nullptr);
}
