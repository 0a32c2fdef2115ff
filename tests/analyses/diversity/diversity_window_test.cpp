// The diversity indices window through its menu command: the grid, the plot's display list and
// its options, the replicate count box, the busy state and the selections it refuses.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "analyses/diversity/diversityUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/sweepdata.h"

namespace {

// Three samples of six taxa. A is the sample 5, 3, 1, 1 of diversity_reference.R.
const char* const diversityCountsTsv =
    "\tA\tB\tC\n"
    "t1\t5\t0\t10\nt2\t3\t2\t1\nt3\t1\t7\t1\nt4\t1\t0\t1\nt5\t0\t4\t2\nt6\t0\t1\t0\n";

int countDiversityObjects(const grcontext* g, otype type) {
    return int(std::count_if(g->grobjects.begin(), g->grobjects.end(),
                             [&](const grobjectP& o) { return o->otyp == type; }));
}

class DiversityWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(diversityCountsTsv);
    }
    TdiversityForm* run(const QString& range) {
        select(range);
        form().menuAction("Diversity>Diversity indices")->trigger();
        return form().findChild<TdiversityForm*>();
    }
};

}  // namespace

TEST_F(DiversityWindowTest, GridHoldsTheIndicesAndTheirBounds) {
    TdiversityForm* f = run("A1:C6");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "Alpha diversity indices");
    TResultGrid* g = f->divGrid;
    ASSERT_EQ(g->ColumnCount(), 10);
    ASSERT_EQ(g->RowCount(), 14);
    EXPECT_EQ(g->Cells(0, 1), "Taxa_S");
    EXPECT_EQ(g->Cells(0, 13), "Chao-1");
    EXPECT_EQ(g->Cells(4, 0), "B");
    EXPECT_EQ(g->Cells(8, 0), "Lower");
    EXPECT_EQ(g->Cells(9, 0), "Upper");
    // Sample A by vegan (diversity_reference.R) at four significant digits.
    const QStringList a = {"4",     "10",    "0.36",   "0.64",  "1.168", "0.8041", "0.8525",
                           "1.265", "1.303", "0.8427", "2.471", "0.5",   "5"};
    for (int r = 1; r <= 13; ++r) EXPECT_EQ(g->Cells(1, r), a[r - 1]) << r;
    // N in both bounds; S within its bounds; every lower bound below its upper one.
    EXPECT_EQ(g->Cells(2, 2), "10");
    EXPECT_EQ(g->Cells(3, 2), "10");
    EXPECT_LE(g->Cells(2, 1).toInt(), 4);
    EXPECT_EQ(g->Cells(3, 1), "4");
    for (int c : {2, 5, 8})
        for (int r = 1; r <= 13; ++r)
            EXPECT_LE(g->Cells(c, r).toDouble(), g->Cells(c + 1, r).toDouble()) << c << " " << r;
    EXPECT_FALSE(f->processing);
    EXPECT_TRUE(f->closeButton->isEnabled() && f->computeButton->isEnabled());
    EXPECT_FALSE(f->progressBar->isVisible());

    f->pageTabs->setCurrentWidget(f->TabItemSummary);
    f->copyButtonClick();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(
        "\tA\tLower\tUpper\tB\tLower\tUpper\tC\tLower\tUpper\r\nTaxa_S\t4\t"));

    // Centred bounds lie symmetrically about the value.
    f->bootCombo->setCurrentIndex(1);
    f->computeButton->click();
    const double lo = g->Cells(2, 5).toDouble(), v = g->Cells(1, 5).toDouble(),
                 hi = g->Cells(3, 5).toDouble();
    EXPECT_NEAR(v - lo, hi - v, 0.0011);
}

TEST_F(DiversityWindowTest, PlotShowsTheChosenIndexWithErrorBars) {
    TdiversityForm* f = run("A1:C6");
    ASSERT_NE(f, nullptr);
    const grcontext* grc = f->plot.grc.get();
    ASSERT_NE(grc, nullptr);
    EXPECT_EQ(countDiversityObjects(grc, otype::Dot), 3);
    EXPECT_EQ(grc->M, 3);
    EXPECT_EQ(grc->xlabelstringlist, QStringList({"A", "B", "C"}));
    EXPECT_EQ(grc->ylabeltext, "S");
    EXPECT_EQ(grc->xscalestart, 0);
    EXPECT_EQ(grc->xscaleend, 4);
    const int bars = countDiversityObjects(grc, otype::Vertbarline);
    EXPECT_GE(bars, 2);  // S of A ranges over 3..4 at least

    f->indexCombo->setCurrentIndex(4);  // Shannon H
    grc = f->plot.grc.get();
    EXPECT_EQ(grc->ylabeltext, "H");
    EXPECT_EQ(countDiversityObjects(grc, otype::Vertbarline), 3);
    for (const grobjectP& o : grc->grobjects)
        if (o->otyp == otype::Dot && o->x1 == 1) {
            EXPECT_NEAR(o->y1, 1.168282450176563, 1e-12);
        }

    f->fenceCheck->setChecked(true);
    EXPECT_EQ(countDiversityObjects(f->plot.grc.get(), otype::Line), 2);
    f->errorCheck->setChecked(false);
    EXPECT_EQ(countDiversityObjects(f->plot.grc.get(), otype::Vertbarline), 0);
    f->errorCheck->setChecked(true);

    // Flipped: the values along x, bars horizontal, the samples on y from 0 to 4.
    f->flipCheck->setChecked(true);
    grc = f->plot.grc.get();
    EXPECT_TRUE(grc->flipaxes);
    EXPECT_EQ(countDiversityObjects(grc, otype::Horibarline), 3);
    EXPECT_EQ(countDiversityObjects(grc, otype::Vertbarline), 0);
    EXPECT_EQ(grc->yscalestart, 0);
    EXPECT_EQ(grc->yscaleend, 4);
    EXPECT_EQ(grc->ylabeltext, "H");    // drawn on the horizontal axis when flipped
    f->indexCombo->setCurrentIndex(1);  // Individuals: no bootstrap bounds
    EXPECT_EQ(countDiversityObjects(f->plot.grc.get(), otype::Horibarline), 0);
    EXPECT_EQ(f->plot.grc->ylabeltext, "N");
    EXPECT_EQ(f->graphObjectCount(f->TabItemScatter), int(f->plot.grc->grobjects.size()));
}

TEST_F(DiversityWindowTest, ReplicateCountsBelowFortyOrNotWholeAreRefused) {
    TdiversityForm* f = run("A1:C6");
    ASSERT_NE(f, nullptr);
    const QString shown = gridtotext(*f->divGrid);
    for (const auto& [text, message] :
         {std::pair{"39", "Bootstrap N must be a whole number from 40 to 1000000"},
          std::pair{"0", "Bootstrap N must be a whole number from 40 to 1000000"},
          std::pair{"-10", "Bootstrap N must be a whole number from 40 to 1000000"},
          std::pair{"many", "'many' is not a valid integer value"},
          std::pair{"99.5", "'99.5' is not a valid integer value"}}) {
        dialogs().clear();
        f->bootEdit->setText(text);
        f->computeButton->click();
        EXPECT_EQ(dialogs().errors(), QStringList{message}) << text;
        EXPECT_EQ(gridtotext(*f->divGrid), shown) << text;
        EXPECT_FALSE(f->processing);
    }
    dialogs().clear();
    f->bootEdit->setText("40");
    f->computeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(DiversityWindowTest, SelectionsAndTheirMessages) {
    const int d = testkit::gridColumn("D");
    const int e = testkit::gridColumn("E");
    testkit::typeCell(form(), d, 2, "Zeros");
    testkit::typeCell(form(), e, 2, "Frac");
    for (int row = 3; row <= 8; ++row) {
        testkit::typeCell(form(), d, row, row % 2 ? "0" : "-1");
        testkit::typeCell(form(), e, row, row == 3 ? "2.5" : "1");
    }
    // A column without positive counts: the window opens, computes nothing and says why.
    TdiversityForm* f = run("A1:D6");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList{"A column contains all zero or negative values"});
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->failed());
    EXPECT_EQ(f->divGrid->ColumnCount(), 1);

    // Fractional counts: a warning, then the indices with N the sum of the whole parts.
    dialogs().clear();
    run("E1:E6");
    EXPECT_EQ(dialogs().texts(mtWarning),
              QStringList{"Noninteger species counts - bootstrapping invalidated"});
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_FALSE(f->failed());
    EXPECT_EQ(f->divGrid->Cells(1, 0), "Frac");
    EXPECT_EQ(f->divGrid->Cells(1, 2), "7");        // 2 + 5 x 1 (the sum is 7.5)
    EXPECT_EQ(f->divGrid->Cells(1, 12), "0.2667");  // Berger-Parker: whole part 2 of 7.5

    // A sample whose Fisher's alpha is not found: "?".
    dialogs().clear();
    testkit::typeCell(form(), d, 2, "Singles");
    for (int row = 3; row <= 8; ++row) testkit::typeCell(form(), d, row, "1");
    run("D1:D6");
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(f->divGrid->Cells(1, 11), "?");
}

TEST_F(DiversityWindowTest, AFailedComputationKeepsTheLastCompleteGraph) {
    const int d = testkit::gridColumn("D");
    testkit::typeCell(form(), d, 2, "Zeros");
    for (int row = 3; row <= 8; ++row) testkit::typeCell(form(), d, row, "0");
    // Failing before any complete computation: no graph, and the plot options draw none.
    TdiversityForm* f = run("D1:D6");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->failed());
    f->indexCombo->setCurrentIndex(4);
    EXPECT_EQ(f->plot.grc, nullptr);

    // After a complete computation of A, B and C a failure leaves their graph, which still
    // follows the plot options.
    f->indexCombo->setCurrentIndex(0);
    run("A1:C6");
    ASSERT_TRUE(f->computed());
    dialogs().clear();
    run("D1:D6");
    EXPECT_EQ(dialogs().errors(), QStringList{"A column contains all zero or negative values"});
    EXPECT_TRUE(f->failed());
    f->indexCombo->setCurrentIndex(4);  // Shannon H
    ASSERT_NE(f->plot.grc, nullptr);
    EXPECT_EQ(f->plot.grc->ylabeltext, "H");
    EXPECT_EQ(f->plot.grc->xlabelstringlist, QStringList({"A", "B", "C"}));
    EXPECT_EQ(countDiversityObjects(f->plot.grc.get(), otype::Dot), 3);
}

TEST_F(DiversityWindowTest, OnlyGroupColumnsGiveAnEmptyGridAndGraph) {
    const int d = testkit::gridColumn("D");
    testkit::typeCell(form(), d, 1, "Group");
    for (int row = 3; row <= 5; ++row) testkit::typeCell(form(), d, row, "g");
    TdiversityForm* f = run("D1:D3");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->divGrid->ColumnCount(), 1);
    EXPECT_EQ(f->divGrid->Cells(0, 5), "Shannon_H");
    ASSERT_NE(f->plot.grc, nullptr);
    EXPECT_TRUE(f->plot.grc->grobjects.empty());
}

TEST_F(DiversityWindowTest, BusyWhileBootstrapping) {
    TdiversityForm* f = run("A1:A6");
    ASSERT_NE(f, nullptr);
    int calls = 0;
    bool busy = false;
    QTimer::singleShot(0, f, [&] {
        ++calls;
        busy = f->processing && !f->closeButton->isEnabled() && !f->computeButton->isEnabled() &&
               f->progressBar->isVisible();
        // A new execute and a close are refused while the bootstrap runs.
        select("B1:C6");
        form().menuAction("Diversity>Diversity indices")->trigger();
        f->close();
    });
    f->computeButton->click();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(busy);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->divGrid->ColumnCount(), 4);
    EXPECT_EQ(f->divGrid->Cells(1, 0), "A");
    EXPECT_FALSE(f->processing);
    EXPECT_TRUE(f->closeButton->isEnabled() && f->computeButton->isEnabled());
}

TEST_F(DiversityWindowTest, CountsPastTheIntegerRange) {
    // Counts of 3e9, 1, 1 and 1.5e9, 1.5e9, 1: the individuals counted exactly, Chao-1 by hand
    // (S + F1(F1 - 1)/(2(F2 + 1)): 3 + 2/2 and 3 + 0).
    fill(sweepdata::table("huge_counts.tsv"));
    TdiversityForm* f = run("B1:C3");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    const TResultGrid* g = f->divGrid;
    ASSERT_EQ(g->ColumnCount(), 7);
    const struct {
        int column;
        const char *S, *N, *chao1;
    } cases[] = {{1, "3", "3000000002", "4"}, {4, "3", "3000000001", "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(g->Cells(c.column, 1), c.S);
        EXPECT_EQ(g->Cells(c.column, 2), c.N);
        EXPECT_EQ(g->Cells(c.column, 13), c.chao1);
    }
    // A count of 1e308 cannot be counted as a whole number of individuals: refused, once.
    dialogs().clear();
    run("A1:A3");
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Too many individuals in a sample: the counts of a column must sum to "
                          "at most 9007199254740992"});
    EXPECT_TRUE(f->failed());
}

// Counts of 1e-320 sum to a subnormal total: every diversity window that computes with the
// total refuses them with one message instead of showing indices near 1e305.
TEST_F(DiversityWindowTest, SubnormalCountsAreRefusedByTheWindowsThatShareTheIndices) {
    QString tsv = "\tA\tB\n";
    for (int i = 1; i <= 8; ++i) tsv += QString("t%1\t1e-320\t1e-320\n").arg(i);
    fill(tsv);
    const QStringList tiny = {
        "The counts of a column are too small to compute with: they sum to less than 2.2251E-308"};
    for (const char* command :
         {"Diversity>Diversity indices", "Diversity>Diversity t test",
          "Diversity>Diversity permutation test", "Diversity>Diversity profiles"}) {
        SCOPED_TRACE(command);
        select("A1:B8");
        dialogs().clear();
        form().menuAction(command)->trigger();
        EXPECT_EQ(dialogs().errors(), tiny);
    }
    const TdiversityForm* f = form().findChild<TdiversityForm*>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->failed());
    EXPECT_EQ(f->divGrid->Cells(1, 1), "");
}
