// The pie chart, stacked chart and matrix plot windows through the menu: sectors, stacks,
// colour matrices, their options, missing values and the error boxes. Angles, heights and
// ranges worked out by hand.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "analyses/plots/matrixplotUnit.h"
#include "analyses/plots/piechartUnit.h"
#include "analyses/plots/stackedchartUnit.h"
#include "graphics/graphprefUnit.h"
#include "platform/paintbox.h"
#include "plotwindowkit.h"

namespace {

using ChartWindowTest = PlotWindowTest;

}  // namespace

TEST_F(ChartWindowTest, PieSectorsRunClockwiseFromTwelve) {
    fill("\tN\tM\nr1\t1\t1\nr2\t1\t?\nr3\t2\t1\n");
    auto* p = run<TpiechartForm>("Plot>Pie chart", "A1:A3");
    expectShown(p);
    EXPECT_EQ(p->windowTitle(), "Pie chart");
    EXPECT_EQ(p->grc->title, "N");
    EXPECT_FALSE(p->grc->axes);
    EXPECT_FALSE(p->grc->frame);
    expectRanges(p, -180, 180, -180, 180);
    const auto s = objects(p, otype::Sector);
    ASSERT_EQ(s.size(), 3u);
    // 90, 90 and 180 degrees: 12 to 3 o'clock grey, 3 to 6 blue, 6 back to 12 orange.
    EXPECT_DOUBLE_EQ(s[0]->a1, 0);
    EXPECT_DOUBLE_EQ(s[0]->a2, 90);
    EXPECT_DOUBLE_EQ(s[1]->a1, -90);
    EXPECT_DOUBLE_EQ(s[2]->a1, -270);
    EXPECT_DOUBLE_EQ(s[2]->a2, -90);
    EXPECT_EQ(s[0]->Color, 0xFF808080u);
    EXPECT_EQ(s[1]->Color, 0xFF0000FFu);
    EXPECT_EQ(s[2]->Color, 0xFFFFA500u);
    EXPECT_DOUBLE_EQ(s[0]->r, 100);
    // Row labels: right of the pie left-aligned after a blank, left of it right-aligned.
    const auto left = objects(p, otype::TxtRight), right = objects(p, otype::Txt);
    ASSERT_EQ(right.size(), 2u);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(right[0]->text, " r1");
    EXPECT_EQ(left[0]->text, "r3  ");
    EXPECT_NEAR(right[0]->x1r, 120 * std::cos(M_PI / 4), 1e-12);
    EXPECT_EQ(objects(p, otype::Line).size(), 3u);
    EXPECT_EQ(p->explodeCombo->count(), 4);
    EXPECT_EQ(p->explodeCombo->itemText(2), "r2");

    // Explode one: the second row's sector moves 15 units out along its mid angle (-45 deg).
    p->explodeCombo->setCurrentIndex(2);
    const auto e = objects(p, otype::Sector);
    EXPECT_DOUBLE_EQ(e[0]->x1r, 0);
    EXPECT_NEAR(e[1]->x1r, 15 * std::cos(M_PI / 4), 1e-12);
    EXPECT_NEAR(e[1]->y1r, -15 * std::sin(M_PI / 4), 1e-12);
    p->explodeCheck->setChecked(true);
    EXPECT_NE(objects(p, otype::Sector)[0]->x1r, 0);
    p->doughCheck->setChecked(true);
    const auto hole = objects(p, otype::Bubble);
    ASSERT_EQ(hole.size(), 1u);
    EXPECT_EQ(hole[0]->fillColor, 0xFFFFFFFFu);
    EXPECT_DOUBLE_EQ(hole[0]->r, 50);

    // A missing cell gets no sector but keeps its colour and its entry.
    p->rowlabelsCheck->setChecked(false);
    p = run<TpiechartForm>("Plot>Pie chart", "B1:B3");
    const auto m = objects(p, otype::Sector);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1]->Color, 0xFFFFA500u);
    EXPECT_EQ(p->explodeCombo->count(), 4);
    EXPECT_EQ(p->explodeCombo->currentIndex(), 0);
    EXPECT_EQ(piecolor(10), 0xFF808080u);
}

TEST_F(ChartWindowTest, PieKeepsItsSettingsAndRefusesWhatItCannotDraw) {
    fill("\tA\tB\tC\tD\nr1\t1\t2\t0\t3\nr2\t2\t-1\t0\t?\n");
    auto* p = run<TpiechartForm>("Plot>Pie chart", "A1:A2");
    ASSERT_NE(p, nullptr);
    p->graphsetButton->click();
    p->grc->prefForm->gridCheck->setChecked(true);
    p = run<TpiechartForm>("Plot>Pie chart", "D1:D2");
    EXPECT_EQ(p->grc->title, "D");
    EXPECT_TRUE(p->grc->grid);
    EXPECT_EQ(objects(p, otype::Sector).size(), 1u);

    const struct {
        const char* range;
        const char* error;
    } refused[] = {{"A1:B2", "One column not selected"}};
    for (const auto& c : refused) {
        dialogs().clear();
        p = run<TpiechartForm>("Plot>Pie chart", c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error})) << c.range;
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(p->column, nullptr);
        p->doughCheck->toggle();  // nothing to redraw, no crash
    }
}

TEST_F(ChartWindowTest, StackedBarsAndPercentages) {
    fill("\tA\tB\nr1\t1\t2\nr2\t3\t1\nr3\t0\t0\n");
    auto* s = run<TstackedchartForm>("Plot>Stacked chart", "A1:B2");
    expectShown(s);
    EXPECT_EQ(s->windowTitle(), "Stacked chart");
    EXPECT_TRUE(s->grc->legend);
    EXPECT_EQ(s->grc->legendstringlist, QStringList({"A", "B"}));
    EXPECT_EQ(s->grc->legendcolors[2], 0xFF0000FFu);
    EXPECT_TRUE(s->grc->xlabels);
    EXPECT_EQ(s->grc->xlabelstringlist, QStringList({"r1", "r2"}));
    const auto bars = objects(s, otype::Rec);
    ASSERT_EQ(bars.size(), 4u);
    expectRec(bars[0], 0.7, 0, 1.3, 1);
    expectRec(bars[1], 0.7, 1, 1.3, 3);
    expectRec(bars[2], 1.7, 0, 2.3, 3);
    expectRec(bars[3], 1.7, 3, 2.3, 4);
    EXPECT_EQ(bars[1]->Color, 0xFF0000FFu);

    s->percCheck->setChecked(true);
    const auto pc = objects(s, otype::Rec);
    EXPECT_NEAR(pc[0]->y2, 100.0 / 3, 1e-12);
    EXPECT_NEAR(pc[1]->y2, 100, 1e-12);
    EXPECT_NEAR(pc[2]->y2, 75, 1e-12);
    EXPECT_DOUBLE_EQ(s->grc->yscaleend, 100.01);
    s->flipCheck->setChecked(true);
    EXPECT_DOUBLE_EQ(s->grc->xscaleend, 100.01);

    // A row of zeros with percentages: segments of zero height.
    s->flipCheck->setChecked(false);
    s = run<TstackedchartForm>("Plot>Stacked chart", "A1:B3");
    const auto z = objects(s, otype::Rec);
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[4]->y1, 0);
    EXPECT_EQ(z[5]->y2, 0);
}

TEST_F(ChartWindowTest, StackedChartSkipsMissingCells) {
    fill("\tA\tB\tC\nr1\t1\t?\t2\nr2\t2\t1\t1\n");
    auto* s = run<TstackedchartForm>("Plot>Stacked chart", "A1:C2");
    ASSERT_NE(s, nullptr);
    // Row 1: A from 0 to 1, no B, C from 1 to 3; the value axis stays near the data.
    const auto bars = objects(s, otype::Rec);
    ASSERT_EQ(bars.size(), 5u);
    expectRec(bars[1], 0.7, 1, 1.3, 3);
    EXPECT_EQ(bars[1]->Color, piecolor(3));
    EXPECT_LT(s->grc->yscaleend, 10);
    s->percCheck->setChecked(true);
    EXPECT_NEAR(objects(s, otype::Rec)[0]->y2, 100.0 / 3, 1e-12);

    // Stacked areas: one polygon per column in layer 0, 2m + 1 vertices; the missing cell adds
    // nothing to its stack.
    s->percCheck->setChecked(false);
    s->typeComboBox->setCurrentText("Stacked area");
    const auto areas = objects(s, otype::Polygon);
    ASSERT_EQ(areas.size(), 3u);
    EXPECT_EQ(areas[0]->tag, 0);
    EXPECT_EQ(areas[1]->pointlistx, std::vector<double>({1, 2, 2, 1, 1}));
    EXPECT_EQ(areas[1]->pointlisty, std::vector<double>({1, 2, 3, 1, 1}));
    EXPECT_EQ(areas[2]->fillColor, piecolor(3));

    // One column: no legend, its name as title.
    s = run<TstackedchartForm>("Plot>Stacked chart", "A1:A2");
    EXPECT_FALSE(s->grc->legend);
    EXPECT_EQ(s->grc->title, "A");
}

TEST_F(ChartWindowTest, MatrixPlot) {
    fill("\tA\tB\nr1\t1\t2\nr2\t3\t?\nr3\t5\t6\n");
    auto* m = run<TmatrixplotForm>("Plot>Matrix plot", "A1:B3");
    expectShown(m);
    EXPECT_EQ(m->windowTitle(), "Plot matrix");
    // x 0..2, y -3..0 read as 3..0; row 1 at the top.
    expectRanges(m, 0, 2, -3, 0);
    EXPECT_TRUE(m->grc->absolutey);
    EXPECT_DOUBLE_EQ(m->grc->xlabeloffset, -0.5);
    const auto mat = objects(m, otype::Matrix);
    ASSERT_EQ(mat.size(), 1u);
    expectRec(mat[0], 0, -3, 2, 0);
    EXPECT_EQ(mat[0]->matrix[1][2], 2);
    // The colour bar spans the known values: the missing cell is left out.
    EXPECT_TRUE(m->grc->colorscale);
    EXPECT_EQ(m->grc->colorscalemin, 1);
    EXPECT_EQ(m->grc->colorscalemax, 6);

    m->xlabelsCheck->setChecked(true);
    EXPECT_TRUE(m->grc->xlabels);
    EXPECT_EQ(m->grc->xlabelstringlist, QStringList({"A", "B"}));
    m->interCheck->setChecked(true);
    EXPECT_TRUE(objects(m, otype::Matrix)[0]->colormapped);
    EXPECT_TRUE(wellformed(svgOf(m)));

    // Contours of 1..9 in three rows: black under Cold-hot, blue under another map from the
    // next change on.
    fill("\tA\tB\tC\nr1\t1\t2\t3\nr2\t4\t5\t6\nr3\t7\t8\t9\n");
    m = run<TmatrixplotForm>("Plot>Matrix plot", "A1:C3");
    m->contoursCheck->setChecked(true);
    const auto lines = objects(m, otype::Polyline);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0]->Color, 0xFF000000u);
    EXPECT_EQ(lines[0]->tag, 2);
    m->grc->colorscheme = 1;
    m->xlabelsCheck->toggle();
    EXPECT_EQ(objects(m, otype::Polyline)[0]->Color, 0xFF0000FFu);

    // Values beyond a million on either side still set the colour bar.
    fill("\tA\tB\nr1\t2000000\t3000000\nr2\t-5000000\t-4000000\n");
    m = run<TmatrixplotForm>("Plot>Matrix plot", "A1:A1");
    EXPECT_EQ(m->grc->colorscalemin, 2000000);
    EXPECT_EQ(m->grc->colorscalemax, 2000000);
    m = run<TmatrixplotForm>("Plot>Matrix plot", "A2:B2");
    EXPECT_EQ(m->grc->colorscalemin, -5000000);
    EXPECT_EQ(m->grc->colorscalemax, -4000000);
}

// The pie chart has no foot panel: Graph settings, Copy, Print and Close stand at the foot of
// its 181-pixel options panel, below the options, and the paint box is 20 pixels taller than
// wide at any window size.
TEST_F(ChartWindowTest, PieButtonsStandInItsOptionsPanel) {
    fill("\tN\nr1\t1\nr2\t2\n");
    auto* p = run<TpiechartForm>("Plot>Pie chart", "A1:A2");
    expectShown(p);
    QApplication::processEvents();
    const auto* foot = p->findChild<QWidget*>("Panel1");
    ASSERT_NE(foot, nullptr);
    EXPECT_FALSE(foot->isVisible());
    const auto* panel = p->findChild<QWidget*>("Panel2");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 181);
    int above = p->explodeCombo->mapTo(p, QPoint(0, 0)).y();
    for (const char* name : {"graphsetButton", "copyButton", "printButton", "closeButton"}) {
        const auto* b = p->findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->parentWidget(), panel) << name;
        EXPECT_TRUE(b->isVisible()) << name;
        const int y = b->mapTo(p, QPoint(0, 0)).y();
        EXPECT_GT(y, above) << name;  // in this order, below the options
        above = y;
    }
    const QWidget* box = p->paintBox;
    EXPECT_EQ(box->size(), QSize(385, 405));  // the design size
    for (const QSize size : {QSize(900, 1000), QSize(700, 500)}) {
        p->resize(size);
        QApplication::processEvents();
        const int want = std::min(box->width() + 20, p->height());
        EXPECT_EQ(box->height(), want) << size.width() << "x" << size.height();
        EXPECT_EQ(p->bitmap().size(), box->size());
    }
}
