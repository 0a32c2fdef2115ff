// The individual rarefaction window through its menu command: the grid and its list, the
// graph of all samples and of one, the variance models and the refused selection.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <algorithm>

#include "analyses/diversity/rarefactUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/sweepdata.h"

namespace {

// A: 5 individuals of 3 taxa (a missing cell is none); B: 3 of 2.
const char* const rarefactTsv = "\tA\tB\nt1\t3\t2\nt2\t1\t0\nt3\t1\t1\nt4\t\t0\n";

class RarefactWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(rarefactTsv);
    }
    TrarefactForm* run(const QString& range) {
        select(range);
        form().menuAction("Diversity>Individual rarefaction")->trigger();
        return form().findChild<TrarefactForm*>();
    }
};

int rarefactCount(const grcontext* g, otype t) {
    return int(std::count_if(g->grobjects.begin(), g->grobjects.end(),
                             [&](const grobjectP& o) { return o->otyp == t; }));
}

}  // namespace

TEST_F(RarefactWindowTest, GridGraphAndOptions) {
    TrarefactForm* f = run("A1:B4");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(f->isVisible());
    TResultGrid* g = f->numbersGrid;
    ASSERT_EQ(g->RowCount(), 6);
    ASSERT_EQ(g->ColumnCount(), 5);
    EXPECT_EQ(g->Cells(0, 0), "Samp size");
    EXPECT_EQ(g->Cells(3, 0), "B");
    EXPECT_EQ(g->Cells(1, 1), "1");
    // m = 2 of A (3, 1, 1): E = 3 - (C(2,2) + 2 C(4,2))/C(5,2) = 3 - 13/10.
    EXPECT_EQ(g->Cells(1, 2), "1.7");
    EXPECT_EQ(g->Cells(1, 5), "3");
    EXPECT_EQ(g->Cells(2, 5), "0");
    EXPECT_EQ(g->Cells(3, 4), "");
    EXPECT_EQ(f->sampleCombo->count(), 3);

    const grcontext* grc = f->plot.grc.get();
    EXPECT_EQ(rarefactCount(grc, otype::Polyline), 6);
    EXPECT_EQ(rarefactCount(grc, otype::Txt), 2);
    EXPECT_EQ(grc->ylabeltext, "Taxa (95% confidence)");
    f->sampleCombo->setCurrentIndex(2);
    EXPECT_EQ(f->plot.grc->title, "B");
    EXPECT_EQ(rarefactCount(f->plot.grc.get(), otype::Polyline), 3);
    EXPECT_EQ(rarefactCount(f->plot.grc.get(), otype::Txt), 0);
    f->confCombo->setCurrentIndex(0);  // redraws without bounds; the grid keeps its errors
    EXPECT_EQ(rarefactCount(f->plot.grc.get(), otype::Polyline), 1);
    EXPECT_EQ(f->plot.grc->ylabeltext, "Taxa");
    f->confCombo->setCurrentIndex(2);  // recomputes: the list back to "All"
    EXPECT_EQ(f->sampleCombo->currentIndex(), 0);
    f->gridCombo->setCurrentIndex(2);
    EXPECT_EQ(g->ColumnCount(), 3);
}

TEST_F(RarefactWindowTest, TwoRowsAreRefused) {
    TrarefactForm* f = run("A1:B2");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList{"More than two rows must be given"});
    EXPECT_FALSE(f->isVisible());
}

TEST_F(RarefactWindowTest, CurvesTooLongAreRefused) {
    // 20 000 taxa of 5 individuals: sizes 1, 101, ..., 99 901 (step 100), and under the
    // conditional variance 20 000 + 20 000 * 19 999 / 2 exponentials at each of the 1000.
    QString tsv = "\tA\n";
    for (int k = 1; k <= 20000; ++k) tsv += QString("t%1\t5\n").arg(k);
    fill(tsv);
    TrarefactForm* f = run("A1:A20000");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Too many taxa and sample sizes: the curves take 2E11 steps, at most "
                          "5E9. Choose another variance, or leave \"Step by one\" off."});
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->arr, nullptr);
}

TEST_F(RarefactWindowTest, SamplesPastTheIntegerRangeAreRefused) {
    // A count of 1e308, a count of 3e9 and two counts of 1.5e9: each sample holds more than
    // 2147483646 individuals.
    fill(sweepdata::table("huge_counts.tsv"));
    for (const char* range : {"A1:A3", "B1:B3", "C1:C3", "A1:C3"}) {
        SCOPED_TRACE(range);
        dialogs().messages.clear();
        TrarefactForm* f = run(range);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(dialogs().errors(),
                  QStringList{"Too many individuals in a sample: the counts of a column must sum "
                              "to at most 2147483646"});
        EXPECT_FALSE(f->isVisible());
        delete f;
    }
}
