// The test and seriation windows whose one report or table fills the window show it without a
// tab above it.
#include <QAction>
#include <QTabBar>
#include <QTabWidget>

#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/baseform.h"
#include "platform/grid.h"
#include "support/mainkit.h"

namespace {

// Two variables in two groups of four rows (column C), crossed with a second factor (column D).
const char* const crossed =
    "\tx\ty\tg\th\n"
    "r1\t1.2\t2.5\t1\t1\nr2\t3.4\t1.1\t1\t2\nr3\t2.2\t4.8\t1\t1\nr4\t5.1\t3.3\t1\t2\n"
    "r5\t4.3\t7.4\t2\t1\nr6\t7.7\t5.9\t2\t2\nr7\t6.1\t8.8\t2\t1\nr8\t9\t6.2\t2\t2\n";
// One row for each of three by three levels.
const char* const unreplicated =
    "\tx\ty\tg\th\n"
    "r1\t1.2\t2.5\t1\t1\nr2\t3.4\t1.1\t2\t1\nr3\t2.2\t4.8\t3\t1\n"
    "r4\t5.1\t3.3\t1\t2\nr5\t4.3\t7.4\t2\t2\nr6\t7.7\t5.9\t3\t2\n"
    "r7\t6.1\t8.8\t1\t3\nr8\t9\t6.2\t2\t3\nr9\t2.9\t3.6\t3\t3\n";

class SinglePageWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // A fixed seed, set after the base fixture is ready, keeps random draws the same from run
        // to run.
        setseed(-2);
    }
};

}  // namespace

TEST_F(SinglePageWindow, ShowsNoTab) {
    struct Case {
        const char* path;
        const char* windowClass;
        const char* tsv;
        const char* range;
        int groupColumns;
    };
    // The design without replication needs one row per cell, which the three by three table gives;
    // the crossed table has two, such as r1 and r3 at levels 1 and 1.
    const Case cases[] = {
        {"Multivariate>Tests>Two-way ANOSIM", "TtwowayanosimForm", crossed, "A1:D8", 2},
        {"Multivariate>Tests>Two-way ANOSIM without replication", "TtwowayanosimNorepForm",
         unreplicated, "A1:D9", 2},
        {"Multivariate>Tests>Two-way PERMANOVA", "TtwowaypermanovaForm", crossed, "A1:D8", 2},
        {"Multivariate>Tests>SIMPER", "TsimperForm", crossed, "A1:C8", 1},
        {"Multivariate>Tests>Mantel test", "TmantelForm", crossed, "A1:C8", 1},
        {"Multivariate>Tests>Paired Hotelling", "TpairhotelForm", crossed, "A1:C8", 1},
        {"Multivariate>Tests>Box's M for equal var-covar", "TboxmForm", crossed, "A1:C8", 1},
        {"Multivariate>Tests>Multivariate normality", "TmultinormForm", crossed, "A1:B8", 0},
        {"Multivariate>Ordination>Seriation", "TseriationForm", crossed, "A1:B8", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The tables differ in length: without clearing, row r9 of the longer one could stay below
        // the eight rows filled in next.
        grid().clearCells();
        fill(c.tsv);
        for (const char* column : {"C", "D"}) {
            // The letter's distance from C is compared with the count: with 2 both C and D become
            // group columns, with 1 only C (0 < 1, but 1 is not < 1), with 0 neither.
            if (column[0] - 'C' < c.groupColumns)
                grid().setCells(testkit::gridColumn(column), 1, "Group");
        }
        select(c.range);
        dialogs().clear();
        form().menuAction(c.path)->trigger();
        EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
        TbaseForm* w = nullptr;
        // Windows of earlier cases are not closed, so the form is picked by its class name at run
        // time, which also spares including the header of each window.
        for (TbaseForm* f : form().findChildren<TbaseForm*>())
            if (f->inherits(c.windowClass)) w = f;
        ASSERT_NE(w, nullptr);
        // A tab bar inside a hidden window also reports itself as not visible, so the window must
        // be shown for the last check to mean anything.
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(w->pageTabs->count(), 1);
        EXPECT_FALSE(w->pageTabs->tabBar()->isVisible());
    }
}
