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

// Replay of the random subsamples on dune with genus, family and order as the three levels
// (tests/data/dune_taxon.dat's first three group columns), ran1 as the main window seeds it. The
// expected cells come from distinct_replay.py beside this file, a port of the subsamples written
// from their description: n individuals drawn without replacement (every exchange first, then the
// taxa of the first n places), elements 25 and 975 of the 1000 sorted values.
class DistinctReplayTest : public MainFormTest {};

TEST_F(DistinctReplayTest, DuneLimitsFollowTheSubsamplesDrawnWithoutReplacement) {
    loadDataFile(VORN_TEST_DATA "/dune_taxon.dat");
    select("A1:W30");
    form().menuAction("Diversity>Taxonomic distinctness")->trigger();
    TdistinctForm* f = form().findChild<TdistinctForm*>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().messages.empty());
    // python3 distinct_replay.py 3: per plot Delta, its limits, Delta*, its limits.
    const char* const expected[20][6] = {{"1.725", "2.784", "3.621", "2.218", "3", "3.795"},
                                         {"2.885", "2.974", "3.511", "3.164", "3.185", "3.693"},
                                         {"2.472", "2.94", "3.515", "2.743", "3.135", "3.69"},
                                         {"2.83", "2.984", "3.504", "3.072", "3.188", "3.683"},
                                         {"3.327", "2.952", "3.517", "3.555", "3.167", "3.686"},
                                         {"3.425", "3.013", "3.488", "3.725", "3.218", "3.668"},
                                         {"3.264", "2.969", "3.514", "3.507", "3.179", "3.69"},
                                         {"3.021", "2.944", "3.515", "3.241", "3.161", "3.689"},
                                         {"2.938", "2.978", "3.508", "3.147", "3.177", "3.684"},
                                         {"3.185", "2.979", "3.508", "3.444", "3.19", "3.69"},
                                         {"3.403", "2.917", "3.538", "3.802", "3.121", "3.724"},
                                         {"3.187", "2.95", "3.534", "3.564", "3.158", "3.718"},
                                         {"2.778", "2.936", "3.536", "3.162", "3.15", "3.721"},
                                         {"3.42", "2.808", "3.569", "3.933", "3.046", "3.756"},
                                         {"3.372", "2.842", "3.577", "3.791", "3.07", "3.762"},
                                         {"2.949", "2.936", "3.53", "3.392", "3.148", "3.722"},
                                         {"3.086", "2.686", "3.648", "3.447", "2.926", "3.804"},
                                         {"3.476", "2.889", "3.553", "3.885", "3.12", "3.738"},
                                         {"3.432", "2.929", "3.542", "3.8", "3.141", "3.719"},
                                         {"3.441", "2.897", "3.548", "3.837", "3.106", "3.715"}};
    TResultGrid* g = f->distinctGrid;
    ASSERT_EQ(g->ColumnCount(), 21);
    for (int c = 1; c <= 20; ++c)
        for (int r = 1; r <= 6; ++r)
            EXPECT_EQ(g->Cells(c, r).toStdString(), expected[c - 1][r - 1])
                << "plot " << c << " row " << r;
}
