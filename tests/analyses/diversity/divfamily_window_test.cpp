// The diversity profiles window through its menu command: the grid, the curves and the band,
// missing cells and the refused selection.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

#include "analyses/diversity/divfamilyUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/textboxes.h"

namespace {

// A: four equally common taxa; B: a missing cell that takes its column's mean (2).
const char* const divfamilyTsv = "\tA\tB\nt1\t5\t1\nt2\t5\t\nt3\t5\t3\nt4\t5\t2\n";

class DivfamilyWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(divfamilyTsv);
    }
    TdivfamilyForm* run(const QString& range) {
        select(range);
        form().menuAction("Diversity>Diversity profiles")->trigger();
        return form().findChild<TdivfamilyForm*>();
    }
};

int divfamilyCount(const grcontext* g, TStrokeDash style) {
    return int(std::count_if(g->grobjects.begin(), g->grobjects.end(), [&](const grobjectP& o) {
        return o->otyp == otype::Polyline && o->style == style;
    }));
}

}  // namespace

TEST_F(DivfamilyWindowTest, GridCurvesAndBand) {
    TdivfamilyForm* f = run("A1:B4");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(f->isVisible());
    TResultGrid* g = f->numbersGrid;
    ASSERT_EQ(g->RowCount(), 101);
    ASSERT_EQ(g->ColumnCount(), 3);
    EXPECT_EQ(g->Cells(0, 0), "alpha");
    EXPECT_EQ(g->Cells(0, 100), "3.96");
    for (int r : {1, 26, 51, 100}) EXPECT_EQ(g->Cells(1, r), "4") << r;
    // B is 1, 2, 3, 2: order 2 gives 64/18.
    EXPECT_EQ(g->Cells(2, 51), "3.5556");
    EXPECT_EQ(divfamilyCount(f->plot.grc.get(), TStrokeDash::Solid), 2);
    EXPECT_EQ(f->plot.grc->legendstringlist, QStringList({"A", "B"}));

    f->bootCheck->setChecked(true);
    EXPECT_TRUE(f->bootBandsReady);
    EXPECT_EQ(divfamilyCount(f->plot.grc.get(), TStrokeDash::Dash), 4);
    ASSERT_EQ(g->ColumnCount(), 7);
    EXPECT_EQ(g->Cells(2, 0), "Boot lo");
    EXPECT_LE(g->Cells(2, 1).toDouble(), 4);
    f->bootCheck->setChecked(false);
    EXPECT_EQ(divfamilyCount(f->plot.grc.get(), TStrokeDash::Dash), 0);
    EXPECT_EQ(g->ColumnCount(), 7);
}

TEST_F(DivfamilyWindowTest, OneRowIsRefused) {
    TdivfamilyForm* f = run("A1:B1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList{"At least two rows must be selected"});
    EXPECT_FALSE(f->isVisible());
}

TEST_F(DivfamilyWindowTest, BandOfTooManyIndividualsIsRefused) {
    fill("\tA\nt1\t1e308\nt2\t3\n");
    TdivfamilyForm* f = run("A1:A2");
    ASSERT_NE(f, nullptr);
    f->bootCheck->setChecked(true);
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Too many individuals for the bootstrap: the counts of a sample must "
                          "sum to at most 1000000"});
    EXPECT_FALSE(f->bootCheck->isChecked());
    EXPECT_FALSE(f->bootBandsReady);
    EXPECT_EQ(f->numbersGrid->ColumnCount(), 2);
}

// The 30 species of the dune meadows (tests/data/dune.tsv, sites in rows) at the window's own
// size: the legend of 30 names takes the room it needs above the plot instead of running over
// the frame, the curves and the y axis's labels.
TEST_F(DivfamilyWindowTest, LegendOfThirtySpeciesStandsClearOfThePlot) {
    QFile data(QStringLiteral(VORN_TEST_DATA) + "/dune.tsv");
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    fill(QString::fromUtf8(data.readAll()));
    TdivfamilyForm* f = run("A1:AD20");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(dialogs().messages.empty());
    const grcontext* g = f->plot.grc.get();
    ASSERT_EQ(g->legendstringlist.size(), 30);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("plot.svg");
    ASSERT_TRUE(f->saveGraphSvg(f->plot.page.page, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    EXPECT_EQ(testkit::textCollisions(svg).join("\n").toStdString(), "");
    // Every legend text ends above the frame, wherever the frame's top has moved to.
    const double top = testkit::svgFrameTop(svg);
    ASSERT_TRUE(std::isfinite(top));
    int legendTexts = 0;
    for (const testkit::TextBox& b : testkit::svgTextBoxes(svg)) {
        if (!g->legendstringlist.contains(b.text)) continue;
        ++legendTexts;
        EXPECT_LT(b.box.bottom(), top) << b.text.toStdString();
    }
    EXPECT_EQ(legendTexts, 30);
}
