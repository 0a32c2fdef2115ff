// The Bar chart/Box plot window through the menu: items per column or per group, bar charts
// with their whiskers, box plots, jitter with its own generator, enabled controls and ranges.
// Means and standard deviations worked out by hand.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <cmath>

#include "analyses/plots/boxplotUnit.h"
#include "core/random.h"
#include "platform/grid.h"
#include "plotwindowkit.h"

namespace {

class BoxplotWindowTest : public PlotWindowTest {
protected:
    TboxplotForm* run(const QString& range) {
        return PlotWindowTest::run<TboxplotForm>("Plot>Barchart/Boxplot", range);
    }
    // Three groups a, b, c of a column V: a 1, 3; b 2, 6; c 4, 8 (one missing in c).
    void fillGroups() {
        fill("\tG\tV\nr1\ta\t1\nr2\tb\t2\nr3\ta\t3\nr4\tc\t4\nr5\tb\t6\nr6\tc\t8\nr7\tc\t?\n");
        grid().setCells(4, 1, "Group");
    }
    static std::vector<std::pair<double, double>> dots(const TboxplotForm* b, otype kind) {
        std::vector<std::pair<double, double>> p;
        for (const grobject* o : objects(b, kind)) p.emplace_back(o->x1, o->y1);
        return p;
    }
};

}  // namespace

TEST_F(BoxplotWindowTest, GroupsOfOneColumnAreTheItems) {
    fillGroups();
    TboxplotForm* b = run("A1:B7");
    expectShown(b);
    EXPECT_EQ(b->windowTitle(), "Box plot");
    EXPECT_TRUE(b->groupdata);
    EXPECT_TRUE(b->grc->xlabels);
    EXPECT_EQ(b->grc->M, 3);
    EXPECT_EQ(b->grc->xlabelstringlist, QStringList({"a", "b", "c"}));
    // Bar chart with standard-error whiskers: means 2, 4, 6; sd sqrt 2, 2 sqrt 2, 2 sqrt 2 of
    // two values each, so half-lengths 1, 2, 2.
    const auto bars = objects(b, otype::Rec);
    ASSERT_EQ(bars.size(), 3u);
    expectRec(bars[0], 0.75, 0, 1.25, 2);
    expectRec(bars[2], 2.75, 0, 3.25, 6);
    EXPECT_EQ(bars[0]->Color, 0xFF00FFFFu);
    const auto lines = objects(b, otype::Line);
    ASSERT_EQ(lines.size(), 9u);  // a whisker and two caps per item
    expectRec(lines[0], 1, 1, 1, 3);
    expectRec(lines[1], 0.9, 1, 1.1, 1);
    expectRec(lines[5], 1.9, 6, 2.1, 6);
    EXPECT_EQ(lines[0]->tag, 2);
    // The category axis runs from 0 to the number of items plus 1.
    EXPECT_DOUBLE_EQ(b->grc->xscalestart, 0);
    EXPECT_DOUBLE_EQ(b->grc->xscaleend, 4);

    // Jitter plot of groups: black dots at the category positions (jitter 0).
    b->typeComboBox->setCurrentText("Jitter plot");
    const auto d = dots(b, otype::Dot);
    EXPECT_EQ(d, (std::vector<std::pair<double, double>>{
                     {1, 1}, {1, 3}, {2, 2}, {2, 6}, {3, 4}, {3, 8}}));
    for (const grobject* o : objects(b, otype::Dot)) EXPECT_EQ(o->Color, 0xFF000000u);
}

TEST_F(BoxplotWindowTest, OneColumnWithoutGroupsIsOneItemWithTheRowsSymbols) {
    fill("\tLen\nr1\t1\nr2\t5\nr3\t3\n");
    grid().setCells(2, 4, "Square");
    TboxplotForm* b = run("A1:A3");
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->groupdata);
    EXPECT_EQ(b->grc->xlabelstringlist, QStringList({"Len"}));
    b->typeComboBox->setCurrentText("Jitter plot");
    EXPECT_EQ(kinds(b), std::vector<otype>({otype::Dot, otype::Square, otype::Dot}));
    // A group column with a single group gives the same single item.
    fill("\tG\tLen\nr1\tx\t1\nr2\tx\t5\n");
    grid().setCells(4, 1, "Group");
    b = run("A1:B2");
    EXPECT_FALSE(b->groupdata);
    EXPECT_EQ(b->grc->xlabelstringlist, QStringList({"Len"}));
}

TEST_F(BoxplotWindowTest, JitterRepeatsAndReseedsTheRunTimeGenerator) {
    fillGroups();
    TboxplotForm* b = run("A1:B7");
    ASSERT_NE(b, nullptr);
    b->typeComboBox->setCurrentText("Box and jitter");
    b->jitterTrack->setValue(40);
    EXPECT_EQ(b->jitterLabel->text(), "Jitter: 40 %");
    const auto first = dots(b, otype::Dot);
    ASSERT_EQ(first.size(), 6u);
    for (std::size_t k = 0; k < first.size(); ++k) {
        const double item = k < 2 ? 1 : k < 4 ? 2 : 3;
        EXPECT_LE(std::fabs(first[k].first - item), 0.2);
    }
    // Redrawing gives the same positions.
    b->flipCheck->setChecked(true);
    b->flipCheck->setChecked(false);
    EXPECT_EQ(dots(b, otype::Dot), first);
}

// Every drawing seeds the run-time generator with 100 and draws the jitter from it: per item
// one draw is discarded, then one draw u per cell gives the position i + (u - 0.5) J/100; the
// generator then goes on from there, for whatever draws from it next.
TEST_F(BoxplotWindowTest, JitterDrawsFromTheRunTimeGeneratorSeededWith100) {
    fill("\tG\tV\nr1\ta\t1\nr2\tb\t2\nr3\ta\t3\nr4\tb\t6\n");
    grid().setCells(4, 1, "Group");
    TboxplotForm* b = run("A1:B4");
    ASSERT_NE(b, nullptr);
    b->typeComboBox->setCurrentText("Jitter plot");
    b->jitterTrack->setValue(40);
    rtlRandSeed(100);
    std::vector<double> expected;
    for (int item = 1; item <= 2; ++item) {
        rtlRandom();
        for (int cell = 1; cell <= 2; ++cell) expected.push_back(item + (rtlRandom() - 0.5) * 0.4);
    }
    const double next = rtlRandom();
    const auto d = dots(b, otype::Dot);
    ASSERT_EQ(d.size(), 4u);
    for (std::size_t k = 0; k < d.size(); ++k) EXPECT_DOUBLE_EQ(d[k].first, expected[k]);
    rtlRandSeed(7);
    b->flipCheck->setChecked(true);
    EXPECT_EQ(rtlRandom(), next);
}

TEST_F(BoxplotWindowTest, BarWhiskersAndEnabledControls) {
    fill("\tA\tB\nr1\t1\t10\nr2\t2\t10\nr3\t3\t10\nr4\t6\t10\n");
    TboxplotForm* b = run("A1:B4");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->whiskerTypeGroup->isEnabled());
    EXPECT_FALSE(b->outlierCheck->isEnabled());
    EXPECT_FALSE(b->jitterTrack->isEnabled());
    // A: mean 3, sd sqrt(14/3); with both whisker types and the 95 % length: 1.96 s and
    // 1.96 s / 2.
    b->stdevCheck->setChecked(true);
    b->conf95Radio->setChecked(true);
    const double s = std::sqrt(14.0 / 3);
    const auto lines = objects(b, otype::Line);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_NEAR(lines[0]->y1, 3 - 1.96 * s, 1e-12);
    EXPECT_NEAR(lines[0]->y2, 3 + 1.96 * s, 1e-12);
    EXPECT_NEAR(lines[3]->y1, 3 - 1.96 * s / 2, 1e-12);
    // B has no spread: whiskers of zero length at 10.
    EXPECT_DOUBLE_EQ(lines[6]->y1, 10);

    b->typeComboBox->setCurrentText("Box plot");
    EXPECT_FALSE(b->whiskerTypeGroup->isEnabled());
    EXPECT_FALSE(b->whiskerLengthGroup->isEnabled());
    EXPECT_TRUE(b->outlierCheck->isEnabled());
    EXPECT_TRUE(b->quartileGroup->isEnabled());
    EXPECT_FALSE(b->jitterTrack->isEnabled());
    // Rounded ranks 1.25, 2.5, 3.75 of 1, 2, 3, 6: Q1 1, median 2, Q3 6.
    const auto boxes = objects(b, otype::Rec);
    ASSERT_EQ(boxes.size(), 2u);
    expectRec(boxes[0], 0.75, 1, 1.25, 6);
    b->interpolButton->setChecked(true);
    // Interpolated: Q1 1.25, Q3 5.25.
    expectRec(objects(b, otype::Rec)[0], 0.75, 1.25, 1.25, 5.25);
    // Flipped: the category axis is y, still 0 .. 3.
    b->flipCheck->setChecked(true);
    EXPECT_DOUBLE_EQ(b->grc->yscalestart, 0);
    EXPECT_DOUBLE_EQ(b->grc->yscaleend, 3);
}

// Each type enables its own controls and disables (never hides) the others', the jitter's label
// with its track, whichever type came before.
TEST_F(BoxplotWindowTest, EachTypeEnablesOnlyItsOwnControls) {
    fill("\tA\tB\nr1\t1\t10\nr2\t2\t10\nr3\t3\t10\nr4\t6\t10\n");
    TboxplotForm* b = run("A1:B4");
    ASSERT_NE(b, nullptr);
    struct Case {
        const char* type;
        bool bar, box, jitter;
    };
    const Case cases[] = {{"Jitter plot", false, false, true},
                          {"Bar chart", true, false, false},
                          {"Box and jitter", false, true, true},
                          {"Box plot", false, true, false},
                          {"Jitter plot", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        b->typeComboBox->setCurrentText(c.type);
        const std::pair<QWidget*, bool> controls[] = {
            {b->typeComboBox, true},        {b->whiskerTypeGroup, c.bar},
            {b->whiskerLengthGroup, c.bar}, {b->outlierCheck, c.box},
            {b->quartileGroup, c.box},      {b->jitterTrack, c.jitter},
            {b->jitterLabel, c.jitter},     {b->flipCheck, true}};
        for (const auto& [control, enabled] : controls) {
            EXPECT_EQ(control->isEnabled(), enabled) << control->objectName().toStdString();
            EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
        }
    }
}

TEST_F(BoxplotWindowTest, AGroupWithoutKnownValuesIsAnEmptyItem) {
    fill("\tG\tV\nr1\ta\t1\nr2\tb\t?\nr3\ta\t3\n");
    grid().setCells(4, 1, "Group");
    TboxplotForm* b = run("A1:B3");
    expectShown(b);
    EXPECT_EQ(b->grc->M, 2);
    for (const char* type : {"Bar chart", "Box plot", "Jitter plot", "Box and jitter"}) {
        b->typeComboBox->setCurrentText(type);
        for (const auto& o : b->grc->grobjects) {
            EXPECT_TRUE(std::isfinite(o->x1) && std::isfinite(o->y1) && std::isfinite(o->x2) &&
                        std::isfinite(o->y2))
                << type;
            EXPECT_LT(o->x2, 1.5) << type;  // nothing at position 2
        }
    }
    EXPECT_TRUE(dialogs().errors().isEmpty());
}
