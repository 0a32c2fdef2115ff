// The sample rarefaction window through its menu command: the grid and its list, the graph and
// its band, and the refused selections.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <algorithm>

#include "analyses/diversity/samprarefactUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

// The table of samprarefact_calc_test.cpp with its missing cells.
const char* const samprarefactTsv = "\tA\tB\tC\nt1\t1\t\t0\nt2\t2\t1\t1\nt3\t\t0\t3\n";

class SamprarefactWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(samprarefactTsv);
    }
    // Goes through the menu command, so selection checks and window creation run as they do for a
    // user. A refused selection still yields a form, only a hidden one, so a non-null result does
    // not show that the analysis ran.
    TsamprarefactForm* run(const QString& range) {
        select(range);
        form().menuAction("Diversity>Sample rarefaction (Mao's tau)")->trigger();
        return form().findChild<TsamprarefactForm*>();
    }
};

// The number of polylines tells whether the band is drawn: 3 with the confidence box checked, 1
// for the curve alone.
int samprarefactPolylines(const grcontext* g) {
    return int(std::count_if(g->grobjects.begin(), g->grobjects.end(),
                             [](const grobjectP& o) { return o->otyp == otype::Polyline; }));
}

}  // namespace

TEST_F(SamprarefactWindowTest, GridAndGraph) {
    TsamprarefactForm* f = run("A1:C3");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(f->windowTitle(), "Sample rarefaction");
    TResultGrid* g = f->numbersGrid;
    // A heading row and one row for each sample count from 1 to 3. Cells takes the column first,
    // then the row.
    ASSERT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->Cells(2, 0), "Std.err 1s");
    EXPECT_EQ(g->Cells(1, 1), "1.6667");  // (2 + 1 + 2)/3: the missing cells are absences
    // With all three samples pooled every taxon has been found, so the curve ends at 3.
    EXPECT_EQ(g->Cells(1, 3), "3");
    // This choice drops the standard error column but leaves the graph's band, which follows the
    // check box.
    f->gridCombo->setCurrentIndex(2);
    EXPECT_EQ(g->ColumnCount(), 2);
    EXPECT_EQ(samprarefactPolylines(f->plot.grc.get()), 3);
    EXPECT_EQ(f->plot.grc->ylabeltext, "Taxa (95% confidence)");
    f->confCheck->setChecked(false);
    EXPECT_EQ(samprarefactPolylines(f->plot.grc.get()), 1);
    EXPECT_EQ(f->plot.grc->ylabeltext, "Taxa");
}

TEST_F(SamprarefactWindowTest, RefusedSelections) {
    // One column, then one row: either shortage gives the same message.
    for (const char* range : {"A1:A3", "A1:C1"}) {
        dialogs().clear();
        TsamprarefactForm* f = run(range);
        ASSERT_NE(f, nullptr) << range;
        EXPECT_EQ(dialogs().errors(),
                  QStringList{"Need at least two rows (taxa) and two columns (samples)"});
        EXPECT_FALSE(f->isVisible()) << range;
    }
}
