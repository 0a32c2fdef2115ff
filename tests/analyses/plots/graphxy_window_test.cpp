// The XY graph and the XY graph with error bars through the menu: pairs and quadruples of
// columns, styles, labels, overlays, value transforms, error bars, flip and the selection
// errors. Coordinates worked out by hand.
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <cmath>

#include "analyses/plots/graphXYUnit.h"
#include "analyses/plots/graphXYerrorUnit.h"
#include "platform/grid.h"
#include "plotwindowkit.h"

namespace {

using XYWindowTest = PlotWindowTest;

}  // namespace

TEST_F(XYWindowTest, OnePairIsAScatterPlotWithTheColumnNamesAsTitles) {
    fill("\tLen\tWid\nr1\t1\t4\nr2\t2\t?\nr3\t3\t5\nr4\t4\t9\n");
    grid().setCells(2, 5, "Star");  // row 3's symbol
    auto* g = run<TgraphXYForm>("Plot>XY graph", "A1:B4");
    expectShown(g);
    EXPECT_EQ(g->windowTitle(), "XY graph");
    EXPECT_EQ(g->N2, 1);
    EXPECT_EQ(g->grc->xlabeltext, "Len");
    EXPECT_EQ(g->grc->ylabeltext, "Wid");
    // Points by default: the row with a missing y has no symbol; labels always added, hidden.
    EXPECT_EQ(kinds(g), std::vector<otype>({otype::Dot, otype::Star, otype::Dot, otype::Txt,
                                            otype::Txt, otype::Txt}));
    const auto labels = objects(g, otype::Txt);
    EXPECT_FALSE(labels[0]->visible);
    EXPECT_EQ(labels[1]->text, "r3");
    EXPECT_EQ(labels[1]->Color, 0xFF0000FFu);
    g->labelsCheck->setChecked(true);
    EXPECT_TRUE(objects(g, otype::Txt)[0]->visible);
    // x exact 1..4, y 4..9 rounded to 4..10.
    expectRanges(g, 1, 4, 4, 10);

    // Line: one polyline joining row 1 directly to row 3.
    g->typeComboBox->setCurrentText("Line");
    const auto lines = objects(g, otype::Polyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->pointlistx, std::vector<double>({1, 3, 4}));
    EXPECT_EQ(lines[0]->pointlisty, std::vector<double>({4, 5, 9}));
    EXPECT_EQ(lines[0]->Color, 0xFF000000u);
    g->typeComboBox->setCurrentText("Line+points");
    EXPECT_EQ(kinds(g)[0], otype::Polyline);
    EXPECT_EQ(objects(g, otype::Dot).size(), 2u);

    // Log Y and the three-point average together: the logarithms are averaged.
    g->typeComboBox->setCurrentText("Points");
    g->logCheck->setChecked(true);
    g->avgCheck->setChecked(true);
    // A missing neighbour, and the absent one at each end, count as the centre value again.
    std::vector<const grobject*> dots;
    for (const auto& o : g->grc->grobjects)
        if (o->otyp == otype::Dot || o->otyp == otype::Star) dots.push_back(o.get());
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_NEAR(dots[0]->y1, std::log10(4.0), 1e-12);
    EXPECT_NEAR(dots[1]->y1, (2 * std::log10(5.0) + std::log10(9.0)) / 3, 1e-12);
    EXPECT_NEAR(dots[2]->y1, (std::log10(5.0) + 2 * std::log10(9.0)) / 3, 1e-12);

    // Flipped: x and y swap and so does the rounded axis.
    g->logCheck->setChecked(false);
    g->avgCheck->setChecked(false);
    g->flipCheck->setChecked(true);
    EXPECT_DOUBLE_EQ(objects(g, otype::Dot)[0]->x1, 4);
    EXPECT_DOUBLE_EQ(objects(g, otype::Dot)[0]->y1, 1);
    expectRanges(g, 4, 10, 1, 4);
}

TEST_F(XYWindowTest, GroupOverlays) {
    fill(
        "\tG\tX\tY\nr1\ta\t0\t0\nr2\ta\t2\t0\nr3\ta\t1\t2\nr4\tb\t5\t5\nr5\tb\t6\t5\n"
        "r6\tb\t5\t7\n");
    grid().setCells(4, 1, "Group");
    auto* g = run<TgraphXYForm>("Plot>XY graph", "A1:C6");
    ASSERT_NE(g, nullptr);
    g->convexCheck->setChecked(true);
    g->ellipseCheck->setChecked(true);
    g->mstCheck->setChecked(true);
    g->grouplabelsCheck->setChecked(true);
    EXPECT_EQ(objects(g, otype::Polygon).size(), 2u);
    EXPECT_EQ(objects(g, otype::Ellipse).size(), 2u);
    EXPECT_EQ(objects(g, otype::Line).size(), 5u);  // the tree of six points
    const auto txt = objects(g, otype::Txt);
    ASSERT_EQ(txt.size(), 8u);  // six row labels, two group labels
    EXPECT_EQ(txt[6]->text, "a");
    EXPECT_DOUBLE_EQ(txt[6]->x1r, 1);  // the group's centroid
    EXPECT_DOUBLE_EQ(txt[7]->y1r, 17.0 / 3);
}

TEST_F(XYWindowTest, TwoPairsHaveNoTitlesAndTheirOwnColours) {
    fill("\tA\tB\tC\tD\nr1\t1\t2\t1\t5\nr2\t2\t3\t2\t6\n");
    auto* g = run<TgraphXYForm>("Plot>XY graph", "A1:D2");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->N2, 2);
    EXPECT_TRUE(g->grc->xlabeltext.isEmpty());
    g->typeComboBox->setCurrentText("Line");
    const auto lines = objects(g, otype::Polyline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]->Color, 0xFFFF0000u);
}

TEST_F(XYWindowTest, SelectionErrorsCloseTheWindow) {
    fill(
        "\tA\tB\tC\tD\nr1\t1\t2\t3\t4\nr2\t1\t2\t3\t4\nr3\t1\t2\t3\t\nr4\t1\t\t3\t\n"
        "r5\t1\t\t3\t\n");
    const struct {
        const char* command;
        const char* range;
        const char* error;
    } cases[] = {
        {"Plot>XY graph", "A1:C2", "Even number of columns required"},
        {"Plot>XY graph", "A1:B5", "Unequal number of points in x/y columns"},
        {"Plot>XY with error bars", "A1:C2",
         "Multiple of four columns required (x, y, x err, y err)"},
        {"Plot>XY with error bars", "A1:D5", "Unequal number of points in x/y/xerr/yerr columns"},
    };
    for (const auto& c : cases) {
        dialogs().clear();
        select(c.range);
        form().menuAction(c.command)->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error})) << c.range;
        EXPECT_TRUE(form().findChildren<TgraphXYForm*>().isEmpty()) << c.range;
        EXPECT_TRUE(form().findChildren<TgraphXYerrorForm*>().isEmpty()) << c.range;
    }
}

TEST_F(XYWindowTest, ErrorBars) {
    // x, y, x error, y error; row 2 has only a y error, row 3 a negative and a missing one.
    fill("\tX\tY\tEX\tEY\nr1\t1\t2\t0.5\t1\nr2\t2\t3\t0\t2\nr3\t3\t1\t-1\t?\n");
    auto* g = run<TgraphXYerrorForm>("Plot>XY with error bars", "A1:D3");
    expectShown(g);
    EXPECT_EQ(g->windowTitle(), "XY graph with error bars");
    EXPECT_TRUE(g->pointsRadioButton->isChecked());
    EXPECT_EQ(g->grc->xlabeltext, "X");
    const auto h = objects(g, otype::Horibarline), v = objects(g, otype::Vertbarline);
    ASSERT_EQ(h.size(), 1u);
    ASSERT_EQ(v.size(), 2u);
    expectRec(h[0], 0.5, 2, 1.5, 2);
    expectRec(v[0], 1, 1, 1, 3);
    expectRec(v[1], 2, 1, 2, 5);
    EXPECT_EQ(v[1]->Color, 0xFF000000u);
    EXPECT_EQ(v[1]->tag, 1);
    // The bars count for the ranges: x 0.5..3, y 1..5 rounded to 1..6.
    expectRanges(g, 0.5, 3, 1, 6);

    // Flipped: x error bars vertical at the flipped point, y error bars horizontal.
    g->flipCheck->setChecked(true);
    const auto fv = objects(g, otype::Vertbarline), fh = objects(g, otype::Horibarline);
    ASSERT_EQ(fv.size(), 1u);
    expectRec(fv[0], 2, 0.5, 2, 1.5);
    expectRec(fh[0], 1, 1, 3, 1);

    // Line style.
    g->flipCheck->setChecked(false);
    g->lineRadioButton->setChecked(true);
    EXPECT_EQ(objects(g, otype::Polyline).size(), 1u);
    EXPECT_TRUE(objects(g, otype::Dot).empty());
}
