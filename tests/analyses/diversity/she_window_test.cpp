// The SHE analysis window through its menu command: the grid, the three series of the graph
// and its options, and the refused selections.
#include <QAction>
#include <QCheckBox>
#include <algorithm>

#include "analyses/diversity/sheUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

// The table of she_calc_test.cpp, a sample of zeros first (Z) and one with a missing cell (M).
const char* const sheTsv =
    "\tA\tB\tC\tZ\tM\nt1\t2\t4\t0.5\t0\t1\nt2\t2\t0\t1\t0\t\nt3\t1\t0\t3\t0\t2\n";

class SheWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(sheTsv);
    }
    // Selects before triggering, because the command works on the current selection. The form is
    // returned after a refusal too, so the tests look at its visibility and the dialogs as well.
    TsheForm* run(const QString& range) {
        select(range);
        form().menuAction("Diversity>SHE analysis")->trigger();
        return form().findChild<TsheForm*>();
    }
};

}  // namespace

TEST_F(SheWindowTest, GridAndGraph) {
    TsheForm* f = run("A1:C3");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(f->isVisible());
    TResultGrid* g = f->numbersGrid;
    ASSERT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->Cells(1, 0), "N");
    // N adds whole parts: 5 + 4 + 4, the 0.5 in sample C counting as 0.
    EXPECT_EQ(g->Cells(1, 3), "13");
    // H of samples A and B pooled: the taxa hold 6, 2 and 1 of 9.
    EXPECT_EQ(g->Cells(4, 2), "0.84869");
    const grcontext* grc = f->plot.grc.get();
    ASSERT_NE(grc, nullptr);
    EXPECT_EQ(grc->legendstringlist, QStringList({"ln S", "ln E", "H"}));
    EXPECT_EQ(grc->xlabeltext, "N");
    EXPECT_EQ(grc->ylabeltext, "Diversity");
    // Reads the context through the form at each call, so the count is of the current graph even
    // if an option has replaced the one grc points to.
    const auto polylines = [&] {
        return std::count_if(f->plot.grc->grobjects.begin(), f->plot.grc->grobjects.end(),
                             [](const grobjectP& o) { return o->otyp == otype::Polyline; });
    };
    EXPECT_EQ(polylines(), 3);
    f->lognCheck->setChecked(true);
    EXPECT_EQ(f->plot.grc->xlabeltext, "ln N");
    // The three series share their abscissa, which starts at the first sample's N of 2 + 2 + 1 =
    // 5.
    for (const grobjectP& o : f->plot.grc->grobjects)
        if (o->otyp == otype::Polyline) {
            EXPECT_NEAR(o->pointlistx[0], std::log(5.0), 1e-12);
        }
    // The logarithm stays on, so the flipped graph carries ln N on the y axis.
    f->flipCheck->setChecked(true);
    EXPECT_EQ(f->plot.grc->xlabeltext, "Diversity");
    EXPECT_EQ(f->plot.grc->ylabeltext, "ln N");
    EXPECT_EQ(polylines(), 3);
}

TEST_F(SheWindowTest, RefusedSelections) {
    struct Case {
        const char* range;
        const char* message;
    };
    // D1:E3 has both a first column of zeros and a missing cell, and the zeros are reported. In
    // A1:E3 the zero column is not first, so the missing cell decides.
    for (const Case& c : {Case{"A1:A3", "At least two columns must be selected"},
                          Case{"A1:C1", "At least two rows must be selected"},
                          Case{"D1:E3", "First column contains all zero counts"},
                          Case{"A1:E3", "Missing values not supported in SHE analysis"}}) {
        // Errors from the previous range would otherwise add to the list, which must hold exactly
        // one message.
        dialogs().clear();
        TsheForm* f = run(c.range);
        ASSERT_NE(f, nullptr) << c.range;
        EXPECT_EQ(dialogs().errors(), QStringList{c.message}) << c.range;
        EXPECT_FALSE(f->isVisible()) << c.range;
    }
}
