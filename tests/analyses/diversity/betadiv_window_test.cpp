// The beta diversity window through its menu command: the report, the pairwise table and its
// index list, and the refused selection.
#include <QAction>
#include <QComboBox>

#include "analyses/diversity/betadivUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

// Samples A and B share taxon t2; C is empty apart from a missing cell; D is empty.
const char* const betadivTsv = "\tA\tB\tC\tD\nt1\t1\t0\t\t0\nt2\t2\t3\t0\t0\nt3\t0\t1\t0\t0\n";

class BetadivWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(betadivTsv);
    }
    TbetadivForm* run(const QString& range) {
        select(range);
        form().menuAction("Diversity>Beta diversity")->trigger();
        return form().findChild<TbetadivForm*>();
    }
};

}  // namespace

TEST_F(BetadivWindowTest, ReportAndPairwiseTable) {
    TbetadivForm* f = run("A1:D3");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "Beta diversity");
    // gamma 3, alphas 2, 2, 0, 0: Whittaker 3/1 - 1 = 2; Williams 1 - 2/3.
    const testkit::ReportValues v(f->summaryText->Text());
    EXPECT_EQ(v.value("Whittaker"), 2);
    EXPECT_EQ(v.text("Williams"), "0.33333");
    TResultGrid* g = f->pairwiseGrid;
    ASSERT_EQ(g->ColumnCount(), 5);
    ASSERT_EQ(g->RowCount(), 5);
    EXPECT_EQ(g->Cells(1, 0), "A");
    EXPECT_EQ(g->Cells(0, 2), "B");
    EXPECT_EQ(g->Cells(2, 1), "0.5");  // A, B: b = c = 1, a = 1
    EXPECT_EQ(g->Cells(1, 2), "0.5");
    EXPECT_EQ(g->Cells(3, 4), "NA");
    EXPECT_EQ(g->Cells(3, 1), "1");
    f->indexCombo->setCurrentIndex(2);  // Cody: (b + c)/2
    EXPECT_EQ(g->Cells(2, 1), "1");
}

TEST_F(BetadivWindowTest, OneColumnIsRefused) {
    TbetadivForm* f = run("A1:A3");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList{"Need at least two columns (samples)"});
    EXPECT_FALSE(f->isVisible());
}
