// The taxonomic distinctness window through its menu command: the grid with a group column,
// a sample of a single taxon, and the refused selections.
#include <QAction>

#include "analyses/diversity/distinctUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

// Column A: the genus of each taxon (a group column); B, C: samples; D: a single taxon.
const char* const distinctTsv =
    "\tgenus\tB\tC\tD\nt1\tx\t2\t1\t4\nt2\tx\t1\t1\t0\nt3\ty\t1\t0\t0\nt4\ty\t0\t2\t0\n";

class DistinctWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(distinctTsv);
    }
    TdistinctForm* run(const QString& range, bool group = true) {
        grid().setCells(testkit::gridColumn("A"), 1, group ? "Group" : "-");
        select(range);
        form().menuAction("Diversity>Taxonomic distinctness")->trigger();
        return form().findChild<TdistinctForm*>();
    }
};

}  // namespace

TEST_F(DistinctWindowTest, GridOfTheSamples) {
    TdistinctForm* f = run("A1:D4");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "Taxonomic distinctness with pooled 95% conf.");
    TResultGrid* g = f->distinctGrid;
    ASSERT_EQ(g->ColumnCount(), 4);
    ASSERT_EQ(g->RowCount(), 7);
    EXPECT_EQ(g->Cells(0, 4), "Distinctness");
    EXPECT_EQ(g->Cells(1, 0), "B");
    // B = (2, 1, 1, 0): pairs t1t2 (2, weight 1), t1t3 (2, weight 2), t2t3 (1, weight 2):
    // P = 5, W = 8, Q = 1: Delta 8/6, Delta* 8/5.
    EXPECT_EQ(g->Cells(1, 1), "1.333");
    EXPECT_EQ(g->Cells(1, 4), "1.6");
    EXPECT_FALSE(g->Cells(1, 2).isEmpty());
    // D: a single taxon, no values.
    EXPECT_EQ(g->Cells(3, 0), "D");
    for (int r = 1; r <= 6; ++r) EXPECT_EQ(g->Cells(3, r), "") << r;
    EXPECT_EQ(f->arr, nullptr);
}

TEST_F(DistinctWindowTest, RefusedSelections) {
    struct Case {
        const char* range;
        bool group;
        const char* message;
    };
    for (const Case& c : {Case{"A1:D1", true, "At least 2 rows must be selected"},
                          Case{"B1:D4", true, "At least one Group column must be included"}}) {
        dialogs().clear();
        TdistinctForm* f = run(c.range, c.group);
        ASSERT_NE(f, nullptr) << c.range;
        EXPECT_EQ(dialogs().errors(), QStringList{c.message}) << c.range;
        EXPECT_FALSE(f->isVisible()) << c.range;
    }
    // A negative count of individuals.
    dialogs().clear();
    testkit::typeCell(form(), testkit::gridColumn("C"), 3, "-1");
    TdistinctForm* f = run("A1:D4");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList{"Negative values not supported"});
    EXPECT_FALSE(f->isVisible());
}
