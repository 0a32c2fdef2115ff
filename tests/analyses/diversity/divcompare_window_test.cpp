// The diversity permutation test window through its menu command: the grid of two identical
// samples, the busy state restored, and the refused selections.
#include <QAction>
#include <QProgressBar>
#include <QPushButton>

#include "analyses/diversity/divcompareUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/sweepdata.h"

namespace {

const char* const divcompareTsv = "\tA\tB\tC\nt1\t5\t5\t1\nt2\t3\t3\t1\nt3\t0\t0\t1\nt4\t2\t2\t\n";

class DivcompareWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(divcompareTsv);
    }
    TdivcompareForm* run(const QString& range) {
        select(range);
        form().menuAction("Diversity>Diversity permutation test")->trigger();
        return form().findChild<TdivcompareForm*>();
    }
};

}  // namespace

TEST_F(DivcompareWindowTest, IdenticalSamples) {
    TdivcompareForm* f = run("A1:B4");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(f->isVisible());
    TResultGrid* g = f->divpermGrid;
    ASSERT_EQ(g->RowCount(), 12);
    ASSERT_EQ(g->ColumnCount(), 4);
    EXPECT_EQ(g->Cells(3, 0), "Perm p(eq)");
    EXPECT_EQ(g->Cells(0, 6), "Simpson indx");
    EXPECT_EQ(g->Cells(1, 1), "3");
    EXPECT_EQ(g->Cells(2, 2), "10");
    EXPECT_EQ(g->Cells(1, 3), "0.38");
    for (int r = 1; r <= 11; ++r) EXPECT_EQ(g->Cells(3, r), "1") << r;
    EXPECT_FALSE(f->processing);
    EXPECT_TRUE(f->closeButton->isEnabled());
    EXPECT_FALSE(f->progressBar->isVisible());

    // Different sizes: the "Individuals" row shows 0; C's missing cell holds no individuals.
    f = run("B1:C4");
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(f->divpermGrid->Cells(3, 2), "0");
    EXPECT_EQ(f->divpermGrid->Cells(2, 2), "3");
}

TEST_F(DivcompareWindowTest, RefusedSelections) {
    for (const char* range : {"A1:A4", "A1:C4"}) {
        dialogs().clear();
        TdivcompareForm* f = run(range);
        ASSERT_NE(f, nullptr) << range;
        EXPECT_EQ(dialogs().errors(), QStringList{"Two columns not selected"}) << range;
        EXPECT_FALSE(f->isVisible()) << range;
    }
}

TEST_F(DivcompareWindowTest, SamplesTooLargeToPermute) {
    // 3e9 + 1 + 1 and 1.5e9 + 1.5e9 + 1 individuals: the observed values, and the permutation
    // refused by its limit of 30000 individuals.
    fill(sweepdata::table("huge_counts.tsv"));
    TdivcompareForm* f = run("B1:C3");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList{"Error in permutation, N>30000"});
    EXPECT_EQ(f->divpermGrid->Cells(1, 2), "3000000002");
    EXPECT_EQ(f->divpermGrid->Cells(2, 2), "3000000001");
    EXPECT_EQ(f->divpermGrid->Cells(3, 5), "");
    // A count of 1e308 is no whole number of individuals: refused before anything is counted.
    dialogs().clear();
    run("A1:B3");
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Too many individuals in a sample: the counts of a column must sum to "
                          "at most 9007199254740992"});
}

// Replay of the random tables on dune plots 19 and 20 (31 individuals each; tests/data/
// dune_taxa.tsv), the run-time generator seeded 1. The expected p-values come from
// divcompare_replay.py beside this file, a port written from the description of the random
// tables and the window that counts ties in exact arithmetic. At equal N, Menhinick, Margalef
// and Fisher's alpha order the tables as S does, and Simpson's index as dominance: their p
// are equal.
TEST_F(DivcompareWindowTest, DunePlotsFollowTheRandomTables) {
    loadDataFile(VORN_TEST_DATA "/dune_taxa.tsv");
    rtlRandSeed(1);
    TdivcompareForm* f = run("S1:T30");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().messages.empty());
    // python3 divcompare_replay.py dune 1, rows 1..11.
    const char* const p[] = {"0.6881", "1",      "0.7576", "0.5058", "0.607", "0.7576",
                             "0.6881", "0.6881", "0.6097", "0.6881", "0.7142"};
    for (int r = 1; r <= 11; ++r)
        EXPECT_EQ(f->divpermGrid->Cells(3, r).toStdString(), p[r - 1]) << r;
}
