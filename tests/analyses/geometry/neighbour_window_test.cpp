// The nearest neighbours window through its menu command: the report on the Japanese pines
// (numbers from neighbour_reference.R), the options recomputing, the table, "Zero area" and
// the selection refusals.
#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <vector>

#include "analyses/geometry/neighbourUnit.h"
#include "graphics/graphUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "pointpatterndata.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

class NeighbourWindow : public MainFormTest {
protected:
    // Hands back the first neighbour window found under the main form once the command has run, or
    // null when there is none, so callers test the pointer before using it.
    TneighbourForm* run(const QString& text, const QString& range) {
        fill(text);
        select(range);
        form().menuAction("Geometry>Point pattern analysis (2D)>Nearest neighbours")->trigger();
        return form().findChild<TneighbourForm*>();
    }
};

}  // namespace

TEST_F(NeighbourWindow, PinesReportAndOptions) {
    TneighbourForm* w = run(pointpatterndata::pinesText(), "A1:B65");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    testkit::ReportValues v(w->statisticsText->Text());
    EXPECT_EQ(v.text("Number of points"), "65");
    // The combos are untouched here, so these are the defaults: convex hull with wrap-around,
    // whose R of 1.04004017 is shown as 1.04.
    EXPECT_EQ(v.text("Area"), "0.84755");
    EXPECT_EQ(v.text("R"), "1.04");
    EXPECT_EQ(v.text("Z"), "0.61756");
    EXPECT_EQ(v.text("p (random)"), "0.53686");
    EXPECT_TRUE(w->statisticsText->Text().contains("wrap-around edge correction"));
    // One header row plus a row for each of the 65 points.
    EXPECT_EQ(w->distancesGrid->RowCount(), 66);
    EXPECT_GE(w->binsSpin->value(), 2);

    // Index 1 is the bounding rectangle, 0.96 * 0.95 = 0.912, and index 2 below is Donnelly's
    // correction. Changing a combo recomputes at once, with no button to press.
    w->areaCombo->setCurrentIndex(1);
    w->edgeCombo->setCurrentIndex(2);
    // The earlier values were read from the old report text, so they are parsed again after the
    // change.
    v = testkit::ReportValues(w->statisticsText->Text());
    EXPECT_EQ(v.text("Area"), "0.912");
    // The report writes the name with an acute accent (U+00B4), so a plain apostrophe would not
    // match.
    EXPECT_TRUE(
        w->statisticsText->Text().contains(QString::fromUtf8("Donnelly\u00b4s edge correction")));
    EXPECT_EQ(v.text("R"), "1.055");
    EXPECT_EQ(v.text("Z"), "0.78763");
    EXPECT_EQ(v.text("p (random)"), "0.43091");
    EXPECT_GT(w->plot.grc->grobjects.size(), 2u);
}

// Fourteen points in tenths near 1000: the hull's area is that of the points at the origin,
// 2.89 (289/100, exact), and the nearest-neighbour distances 0.1 .. 0.5 that lie on the edges of
// five bins count as in exact arithmetic, 0 3 3 3 5 (computed_histograms_reference.py).
TEST_F(NeighbourWindow, TenthsNear1000GiveTheAreaAndBarsOfThePointsAtTheOrigin) {
    TneighbourForm* w =
        run("\tX\tY\n"
            "1\t1000.0\t1000.0\n2\t1000.1\t1000.0\n3\t1000.0\t1000.5\n"
            "4\t1000.2\t1000.5\n5\t1001.0\t1000.0\n6\t1001.3\t1000.0\n"
            "7\t1001.0\t1001.0\n8\t1001.4\t1001.0\n9\t1000.5\t1001.4\n"
            "10\t1000.5\t1000.9\n11\t1002.0\t1000.3\n12\t1002.0\t1000.8\n"
            "13\t1001.6\t1001.6\n14\t1001.9\t1002.0\n",
            "A1:B14");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(testkit::ReportValues(w->statisticsText->Text()).text("Area"), "2.89");
    w->binsSpin->setValue(5);
    std::vector<double> bars;
    for (const auto& o : w->plot.grc->grobjects)
        if (o->otyp == otype::Rec) bars.push_back(o->y2);
    // Wrap-around shapes these counts: points 1 and 14 are 0.1 apart across the box's edges.
    // Distances 0.1, 0.2, 0.3, 0.4 and 0.5 occur 3, 3, 3, 2 and 3 times. A value on an inner edge
    // counts in the bin above it, which leaves the first bin empty, and the last bin holds both
    // 0.4 and 0.5: 2 + 3 = 5.
    EXPECT_EQ(bars, (std::vector<double>{0, 3, 3, 3, 5}));
}

TEST_F(NeighbourWindow, ZeroAreaStillOpens) {
    // The points lie on the line y = 2x, so the default hull has no area.
    TneighbourForm* w = run("\tX\tY\n1\t0\t0\n2\t1\t2\n3\t2\t4\n", "A1:B3");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList({"Zero area"}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->computed());
    dialogs().clear();
    // The rectangle would have area 2 * 4 = 8, yet the change stays silent.
    w->areaCombo->setCurrentIndex(1);  // nothing computed yet: no recomputation
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(NeighbourWindow, Refusals) {
    // The gaps leave three values in Y and two in Short, which makes B1:C4 unequal.
    const char* text = "\tX\tY\tShort\n1\t0\t0\t1\n2\t1\t\t2\n3\t2\t5\t\n4\t3\t1\t\n";
    const struct {
        const char* range;
        const char* message;
    } cases[] = {
        {"A1:A4", "Two columns must be selected"},
        {"A1:C4", "Two columns must be selected"},
        {"B1:C4", "Equal number of values in the two columns required"},
        {"A1:B1", "More than one value pair must be given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        // Messages accumulate, so they are cleared for each case to compare exactly one.
        dialogs().clear();
        TneighbourForm* w = run(text, c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        EXPECT_TRUE(w == nullptr || !w->isVisible());
    }
}
