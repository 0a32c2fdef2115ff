// The ternary plot and the bubble plot through the menu: positions, grids, bubbles, the
// gridded map against SciPy's RBFInterpolator (linear kernel, degree 1; the script is
// tests/analyses/plots/ternary_reference.py), overlays and the error boxes.
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QRadioButton>
#include <cmath>

#include "analyses/plots/bubbleplotUnit.h"
#include "analyses/plots/ternaryCalc.h"
#include "analyses/plots/ternaryUnit.h"
#include "platform/grid.h"
#include "platform/paintbox.h"
#include "plotwindowkit.h"

namespace {

using TernaryWindowTest = PlotWindowTest;

const double r3 = std::sqrt(3.0);

}  // namespace

TEST_F(TernaryWindowTest, CompositionsStandInTheTriangle) {
    fill(
        "\tA\tB\tC\nr1\t1\t0\t0\nr2\t0\t1\t0\nr3\t0\t0\t1\nr4\t1\t1\t1\nr5\t10\t20\t70\n"
        "r6\t1\t2\t7\nr7\t?\t1\t1\n");
    auto* t = run<TternaryForm>("Plot>Ternary plot", "A1:C7");
    expectShown(t);
    EXPECT_EQ(t->windowTitle(), "Ternary plot");
    EXPECT_TRUE(t->grc->ternary);
    EXPECT_FALSE(t->grc->frame);
    EXPECT_EQ(t->grc->ternarylabel1, "A");
    EXPECT_EQ(t->grc->ternarylabel3, "C");
    EXPECT_TRUE(t->fourthColumnGroup->isHidden());
    const auto dots = objects(t, otype::Dot);
    ASSERT_EQ(dots.size(), 6u);  // the row with a missing part is left out
    const double want[][2] = {{0.5, r3 / 2 + 0.05}, {0, 0.05}, {1, 0.05}, {0.5, r3 / 6 + 0.05}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(dots[std::size_t(k)]->x1, want[k][0], 1e-15) << k;
        EXPECT_NEAR(dots[std::size_t(k)]->y1, want[k][1], 1e-15) << k;
    }
    EXPECT_NEAR(dots[4]->x1, dots[5]->x1, 1e-15);
    EXPECT_NEAR(dots[4]->y1, dots[5]->y1, 1e-15);

    // The grid: three grey lines with the texts "50", or 27 lines with 10 .. 90 on each side.
    const auto greys = [&] {
        int n = 0;
        for (const grobject* o : objects(t, otype::Line)) n += o->Color == 0xFF808080u;
        return n;
    };
    const auto texts = [&](const QString& s) {
        int n = 0;
        for (const grobject* o : objects(t, otype::Txt)) n += o->text == s;
        return n;
    };
    EXPECT_EQ(greys(), 3);
    EXPECT_EQ(texts("50"), 3);
    t->finegridCheck->setChecked(true);
    EXPECT_EQ(greys(), 27);
    EXPECT_EQ(texts("10"), 3);
    EXPECT_EQ(texts("90"), 3);
    // Only the y axis is rounded: x spans the triangle exactly.
    EXPECT_DOUBLE_EQ(t->grc->xscalestart, 0);
    EXPECT_DOUBLE_EQ(t->grc->xscaleend, 1);
    EXPECT_TRUE(wellformed(svgOf(t)));
}

TEST_F(TernaryWindowTest, FourthColumnAsBubbles) {
    fill("\tA\tB\tC\tD\nr1\t1\t0\t0\t3\nr2\t0\t1\t0\t9\nr3\t0\t0\t1\t5\nr4\t1\t1\t1\t?\n");
    auto* t = run<TternaryForm>("Plot>Ternary plot", "A1:D4");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->fourthColumnGroup->isHidden());
    EXPECT_TRUE(t->bubblesRadio->isChecked());
    t->bubbleComboTrackBar->setValue(50);
    // Largest first: 9, 5, 3; radius d * 0.001 at size 50. The row without a size gets none.
    auto bubbles = objects(t, otype::Bubble);
    ASSERT_EQ(bubbles.size(), 3u);
    EXPECT_NEAR(bubbles[0]->r, 0.009, 1e-15);
    EXPECT_NEAR(bubbles[2]->r, 0.003, 1e-15);
    EXPECT_TRUE(objects(t, otype::Dot).empty());
    t->subtractCheck->setChecked(true);
    bubbles = objects(t, otype::Bubble);
    EXPECT_NEAR(bubbles[0]->r, 0.006, 1e-15);
    EXPECT_EQ(bubbles[2]->r, 0);
    EXPECT_FALSE(t->grc->colorscale);
}

TEST_F(TernaryWindowTest, GriddedMapAgreesWithScipy) {
    // The last row coincides with the first and is merged into it (z = mean(1, 5) = 3).
    fill(
        "\tA\tB\tC\tD\nr1\t1\t0\t0\t1\nr2\t0\t1\t0\t2\nr3\t0\t0\t1\t3\nr4\t1\t1\t1\t2.5\n"
        "r5\t2\t5\t3\t0.5\nr6\t10\t0\t0\t5\n");
    auto* t = run<TternaryForm>("Plot>Ternary plot", "A1:D6");
    ASSERT_NE(t, nullptr);
    t->mapRadio->setChecked(true);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(t->grc->colorscale);
    EXPECT_TRUE(t->bubbleComboTrackBar->isHidden());
    const auto maps = objects(t, otype::Matrix);
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0]->symbol, 2);  // the triangle mask
    EXPECT_TRUE(maps[0]->colormapped);
    EXPECT_NEAR(maps[0]->y2, r3 / 2 + 0.05, 1e-15);
    EXPECT_EQ(t->grc->colorscalemin, 0.5);
    EXPECT_EQ(t->grc->colorscalemax, 5);
    const TarrayDD& g = maps[0]->matrix;
    ASSERT_EQ(g.size(), 70u);
    ASSERT_EQ(g[1].size(), 81u);
    EXPECT_NEAR(g[35][41], 2.6136871018456187, 1e-10);
    EXPECT_NEAR(g[60][20], 1.1173463960796313, 1e-10);
    EXPECT_NEAR(g[60][60], 2.4252157897577558, 1e-10);
    EXPECT_NEAR(g[1][40], 2.991961361285081, 1e-10);
    EXPECT_EQ(trigrid(TarrayDD(), 0).points, 0);
    // The points are drawn too, and the map is in the SVG.
    EXPECT_EQ(objects(t, otype::Dot).size(), 6u);
    EXPECT_EQ(linesWith(svgOf(t), "clip-path=\"url(#MYCLIP)\"").size(), 1);
}

TEST_F(TernaryWindowTest, ErrorBoxes) {
    fill(
        "\tA\tB\tC\tD\nr1\t1\t2\t3\t1\nr2\t2\t4\t6\t2\nr3\t1\t0\t0\t3\nr4\t0\t0\t0\t1\n"
        "r5\t-1\t2\t3\t1\n");
    // Two rows with the same composition and one more: two distinct points.
    auto* t = run<TternaryForm>("Plot>Ternary plot", "A1:D3");
    ASSERT_NE(t, nullptr);
    t->mapRadio->setChecked(true);
    EXPECT_EQ(dialogs().errors(), QStringList({"Need at least 3 unique points for gridding"}));
    EXPECT_TRUE(objects(t, otype::Matrix).empty());
    EXPECT_EQ(objects(t, otype::Dot).size(), 3u);
    // A row of zeros: the error on every redraw, and nothing added.
    dialogs().clear();
    t = run<TternaryForm>("Plot>Ternary plot", "A1:C4");
    EXPECT_EQ(dialogs().errors(), QStringList({"A row contains all zeros"}));
    EXPECT_TRUE(t->grc->grobjects.empty());
    t->labelsCheck->setChecked(true);
    EXPECT_EQ(dialogs().errors().size(), 2);

    const struct {
        const char* range;
        const char* error;
    } refused[] = {{"A1:B3", "3 or 4 columns required"}};
    for (const auto& c : refused) {
        dialogs().clear();
        t = run<TternaryForm>("Plot>Ternary plot", c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error})) << c.range;
        EXPECT_FALSE(t->isVisible());
        EXPECT_FALSE(t->arr);
    }
}

// A negative part is placed by the formula: (-1, 2, 3) sums to 4 and stands at
// x = (3 - 1/2)/4 = 0.625, y = (sqrt 3/2)(-1/4) + 0.05 = -0.16650635094610966 (below the base).
// A row that sums to zero without being all zeros has no place: refused on every redraw, as a
// row of zeros is, and nothing is drawn.
TEST_F(TernaryWindowTest, NegativePartsArePlacedAndZeroSumsRefused) {
    fill("\tA\tB\tC\nr1\t1\t0\t0\nr2\t-1\t2\t3\nr3\t1\t-1\t0\n");
    auto* t = run<TternaryForm>("Plot>Ternary plot", "A1:C2");
    expectShown(t);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    const auto dots = objects(t, otype::Dot);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_DOUBLE_EQ(dots[1]->x1, 0.625);
    EXPECT_NEAR(dots[1]->y1, -0.16650635094610966, 1e-15);
    EXPECT_LT(t->grc->yscalestart, dots[1]->y1);  // the scale takes it in

    t = run<TternaryForm>("Plot>Ternary plot", "A1:C3");
    EXPECT_EQ(dialogs().errors(), QStringList({"A row sums to zero"}));
    EXPECT_TRUE(t->grc->grobjects.empty());
    t->finegridCheck->setChecked(true);
    EXPECT_EQ(dialogs().errors().size(), 2);
}

// Parts that cancel leave a sum that is next to nothing beside them (1 beside 1E16, 1E-320
// beside 1E-300): such a row would stand some 1E16 triangle widths out, and the triangle, its
// labels and every other point would shrink into one corner. It is refused as a zero sum is, and
// nothing is drawn. A sum a third of the parts, as in (2, -1, 0), is placed by the formula:
// x = (0 + 2/2)/1 = 1, y = (sqrt 3/2)*2 + 0.05. Parts near the top of the double range, whose
// sum overflows, stand by their proportions: (1E308, 1E308, 1E308) in the middle.
TEST_F(TernaryWindowTest, RowsWhosePartsCancelAreRefused) {
    fill(
        "\tA\tB\tC\nr1\t1\t0\t0\nr2\t1E16\t-1E16\t1\nr3\t1\t0\t0\n"
        "r4\t1E-300\t-1E-300\t1E-320\nr5\t2\t-1\t0\nr6\t1E308\t1E308\t1E308\n");
    for (const char* range : {"A1:C2", "A3:C4"}) {
        dialogs().clear();
        auto* t = run<TternaryForm>("Plot>Ternary plot", range);
        EXPECT_EQ(dialogs().errors(), QStringList({"A row sums to nearly zero"})) << range;
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->grc->grobjects.empty()) << range;
    }
    dialogs().clear();
    auto* t = run<TternaryForm>("Plot>Ternary plot", "A5:C6");
    expectShown(t);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    const auto dots = objects(t, otype::Dot);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_DOUBLE_EQ(dots[0]->x1, 1);
    EXPECT_DOUBLE_EQ(dots[0]->y1, r3 + 0.05);
    EXPECT_DOUBLE_EQ(dots[1]->x1, 0.5);
    EXPECT_DOUBLE_EQ(dots[1]->y1, r3 / 6 + 0.05);
    // The same test on the parts alone, at the edge of the tolerance of 1E-12 of their size.
    EXPECT_TRUE(ternarysumnegligible(1e16, -1e16, 1));
    EXPECT_TRUE(ternarysumnegligible(1e-300, -1e-300, 1e-320));
    EXPECT_TRUE(ternarysumnegligible(1e308, -1e308, 0));
    EXPECT_FALSE(ternarysumnegligible(1e308, 1e308, 1e308));
    EXPECT_FALSE(ternarysumnegligible(5e11, -5e11, 2));  // 2 beside 1E12: 2E-12
    EXPECT_TRUE(ternarysumnegligible(5e11, -5e11, 0.5));
}

using BubbleWindowTest = PlotWindowTest;

TEST_F(BubbleWindowTest, BubblesLargestFirst) {
    fill("\tX\tY\tS\nr1\t1\t1\t2\nr2\t2\t3\t9\nr3\t3\t2\t5\nr4\t4\t4\t?\nr5\t5\t5\t-3\n");
    grid().setCells(1, 3, "Red");
    auto* b = run<TbubbleplotForm>("Plot>Bubble plot", "A1:C5");
    expectShown(b);
    EXPECT_EQ(b->windowTitle(), "Bubble plot");
    EXPECT_EQ(b->grc->xlabeltext, "X");
    EXPECT_EQ(b->grc->ylabeltext, "Y");
    // Default size 0: radius s * 0.01; the negative size becomes 0; no bubble and no label for
    // the missing size.
    auto bubbles = objects(b, otype::Bubble);
    ASSERT_EQ(bubbles.size(), 4u);
    EXPECT_DOUBLE_EQ(bubbles[0]->r, 0.09);
    EXPECT_DOUBLE_EQ(bubbles[0]->x1, 2);
    EXPECT_DOUBLE_EQ(bubbles[1]->r, 0.05);
    EXPECT_DOUBLE_EQ(bubbles[2]->r, 0.02);
    EXPECT_EQ(bubbles[2]->Color, 0xFFFF0000u);  // row 1's colour
    EXPECT_EQ(bubbles[3]->r, 0);
    EXPECT_EQ(objects(b, otype::Txt).size(), 4u);
    EXPECT_FALSE(objects(b, otype::Txt)[0]->visible);

    // Subtract minimum: sizes 5, 12, 8, 0 from the minimum -3, at size 50 (factor 1).
    b->subtractCheck->setChecked(true);
    b->bubbleComboTrackBar->setValue(50);
    bubbles = objects(b, otype::Bubble);
    EXPECT_DOUBLE_EQ(bubbles[0]->r, 12);
    EXPECT_DOUBLE_EQ(bubbles[3]->r, 0);
    // The tree joins the four rows with all three values; flipped, x and y swap.
    b->mstCheck->setChecked(true);
    EXPECT_EQ(objects(b, otype::Line).size(), 3u);
    b->flipCheck->setChecked(true);
    EXPECT_DOUBLE_EQ(objects(b, otype::Bubble)[0]->x1, 3);
    b->ellipseCheck->setChecked(true);
    EXPECT_EQ(objects(b, otype::Ellipse).size(), 1u);

    dialogs().clear();
    b = run<TbubbleplotForm>("Plot>Bubble plot", "A1:B5");
    EXPECT_EQ(dialogs().errors(), QStringList({"3 columns required"}));
    EXPECT_FALSE(b->isVisible());
}

// The ternary window's options panel is 181 pixels wide, and its paint box spans the window's
// width less the panel and is as high: 547 - 181 = 366 at the window's designed width, with no
// gap before the panel, and after every resize (a window wider than high cuts the box off below).
TEST_F(TernaryWindowTest, PaintBoxSpansTheWidthLessThePanel) {
    fill("\tA\tB\tC\nr1\t1\t0\t0\nr2\t0\t1\t0\n");
    auto* t = run<TternaryForm>("Plot>Ternary plot", "A1:C2");
    expectShown(t);
    QApplication::processEvents();
    const auto* panel = t->findChild<QWidget*>("Panel2");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 181);
    EXPECT_EQ(t->width(), 547);
    EXPECT_EQ(t->paintBox->size(), QSize(366, 366));
    EXPECT_EQ(t->paintBox->mapTo(t, QPoint(366, 0)).x(), panel->mapTo(t, QPoint(0, 0)).x());
    for (const QSize size : {QSize(800, 900), QSize(600, 500), QSize(900, 450)}) {
        t->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(t->paintBox->size(), QSize(size.width() - 181, size.width() - 181))
            << size.width() << "x" << size.height();
        EXPECT_EQ(t->bitmap().size(), t->paintBox->size());
    }
}
