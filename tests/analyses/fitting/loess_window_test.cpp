// The LOESS window through its menu command: the smooth and the table, the missing rows, the
// bootstrap band and the selections it refuses. Data: the first twelve rows of Ezekiel's
// stopping distances (R's datasets::cars); reference
//   lowess(cars$speed[1:12], cars$dist[1:12], f = 0.5, iter = 2, delta = 0)$y
// in R 4.2 (here with f typed as 0.5).
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "analyses/fitting/loessUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace loess_window_test {

namespace {

const char* const loessMenuPath = "Model>LOESS smoothing";

// Row 13 has no distance: it is drawn nowhere and listed nowhere, but the table keeps its row.
const char* const carsTsv =
    "\tspeed\tdist\tthird\n"
    "1\t4\t2\t1\n2\t4\t10\t1\n3\t7\t4\t1\n4\t7\t22\t1\n5\t8\t16\t1\n6\t9\t10\t1\n"
    "7\t10\t18\t1\n8\t10\t26\t1\n9\t10\t34\t1\n10\t11\t17\t1\n11\t11\t28\t1\n12\t12\t14\t1\n"
    "13\t5\t\t1\n";

class LoessWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(carsTsv);
    }
    TloessForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(loessMenuPath)->trigger();
        return form().findChild<TloessForm*>();
    }
};

}  // namespace

TEST_F(LoessWindow, SmoothsAndListsInXOrder) {
    TloessForm* w = run("A1:B13");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->smoothEdit->text(), "0.2");
    EXPECT_EQ(w->nomiss, 12);
    w->smoothEdit->setText("0.5");
    w->computeButton->click();
    const double want[] = {5.9945156342472377,
                           5.9945156342472377,
                           13.872496513191411,
                           13.872496513191411,
                           13.30956505584815,
                           17.528465928956535,
                           26,
                           26,
                           26,
                           22.5,
                           22.5,
                           13.999999999999973};
    const TResultGrid* g = w->numbersGrid;
    ASSERT_EQ(g->RowCount(), 14);
    ASSERT_EQ(g->ColumnCount(), 5);
    EXPECT_EQ(g->Cells(1, 0), "speed");
    EXPECT_EQ(g->Cells(3, 0), "LOESS");
    EXPECT_EQ(g->Cells(4, 0), "Residual");
    for (int r = 1; r <= 12; ++r) {
        EXPECT_NEAR(g->Cells(3, r).toDouble(), want[r - 1], 1e-12) << r;
        EXPECT_NEAR(g->Cells(4, r).toDouble(), g->Cells(2, r).toDouble() - want[r - 1], 1e-12);
    }
    EXPECT_EQ(g->Cells(0, 13), "");
    // Three and four share x = 7 and the smoothed value.
    EXPECT_EQ(g->Cells(3, 3), g->Cells(3, 4));
}

TEST_F(LoessWindow, BootstrapAddsTheBandAndItsColumns) {
    setseed(-3);
    TloessForm* w = run("A1:B12");
    ASSERT_NE(w, nullptr);
    w->bootCheck->setChecked(true);
    EXPECT_FALSE(w->processing);
    const TResultGrid* g = w->numbersGrid;
    ASSERT_EQ(g->ColumnCount(), 7);
    EXPECT_EQ(g->Cells(5, 0), "2.5 percentile");
    EXPECT_EQ(g->Cells(6, 0), "97.5 percentile");
    ASSERT_EQ(w->bootlo.size(), 13u);
    for (int r = 1; r <= 12; ++r) EXPECT_LE(w->bootlo[r], w->boothi[r]);
    // The band lines, the smooth, 12 points and 12 labels.
    EXPECT_EQ(int(w->graph.grc->grobjects.size()), 3 + 12 + 12);
    w->bootCheck->setChecked(false);
    EXPECT_EQ(g->ColumnCount(), 5);
    EXPECT_TRUE(w->bootlo.empty());
}

// The band on all of Ezekiel's data at the default factor 0.2, from a fresh start of the
// program's generator: each replicate is the observed distance plus a centred residual drawn with
// replacement. Reference: loess_bootstrap_reference.py beside this file (the smooth and bootstrap
// written out from their description, fed the generator's draws). The window's sort leaves tied
// speeds out of row order, so its first point is row 2; the draws go to the points in that order.
TEST_F(LoessWindow, BootstrapBandOfTheObservedValuesOnAllOfTheData) {
    const int speed[] = {4,  4,  7,  7,  8,  9,  10, 10, 10, 11, 11, 12, 12, 12, 12, 13, 13,
                         13, 13, 14, 14, 14, 14, 15, 15, 15, 16, 16, 17, 17, 17, 18, 18, 18,
                         18, 19, 19, 19, 20, 20, 20, 20, 20, 22, 23, 24, 24, 24, 24, 25};
    const int dist[] = {2,  10, 4,  22, 16, 10, 18, 26, 34, 17, 28, 14, 20, 24, 28,  26, 34,
                        34, 46, 26, 36, 60, 80, 20, 26, 54, 32, 40, 32, 40, 50, 42,  56, 76,
                        84, 36, 46, 68, 32, 48, 52, 56, 64, 66, 54, 70, 92, 93, 120, 85};
    QString tsv = "\tspeed\tdist\n";
    for (int i = 0; i < 50; ++i)
        tsv += QString("%1\t%2\t%3\n").arg(i + 1).arg(speed[i]).arg(dist[i]);
    fill(tsv);
    setseed(-2);
    TloessForm* w = run("A1:B50");
    ASSERT_NE(w, nullptr);
    w->bootCheck->setChecked(true);
    const TResultGrid* g = w->numbersGrid;
    ASSERT_EQ(g->ColumnCount(), 7);
    struct Point {
        int gridRow;
        const char* name;
        double lower, upper;
    } points[] = {
        {1, "2", -12.972048291257185, 21.752557083942811},
        {24, "26", 27.222896588841159, 47.907950371325803},
        {27, "28", 26.129173652225518, 45.673426039717782},
        {50, "50", 70.830256207625183, 110.46411310537262},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.gridRow);
        EXPECT_EQ(g->Cells(0, p.gridRow), p.name);
        EXPECT_NEAR(g->Cells(5, p.gridRow).toDouble(), p.lower, 1e-9);
        EXPECT_NEAR(g->Cells(6, p.gridRow).toDouble(), p.upper, 1e-9);
    }
}

TEST_F(LoessWindow, RefusesAnythingButTwoColumns) {
    for (const char* range : {"A1:A12", "A1:C12"}) {
        SCOPED_TRACE(range);
        TloessForm* w = run(range);
        EXPECT_EQ(dialogs().errors(), QStringList({"Two columns must be selected"}));
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

}  // namespace loess_window_test
