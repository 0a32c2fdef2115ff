// The ranking-scaling window through its menu command: nothing is computed before Compute, the
// warnings of the threshold boxes, the error of a tolerance that is not a number, the pages.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "analyses/stratigraphy/rankingUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

// The scaling example of ranking_calc_test.cpp with a missing cell (empty) in W6.
const char* const rankingWellsTsv =
    "\tA\tB\tC\tD\n"
    "W1\t1\t2\t3\t4\n"
    "W2\t1\t3\t2\t4\n"
    "W3\t2\t1\t3\t4\n"
    "W4\t1\t2\t4\t3\n"
    "W5\t1\t2\t3\t0\n"
    "W6\t\t1\t2\t3\n";

class RankingWindow : public MainFormTest {
protected:
    TrankingForm* open() {
        fill(rankingWellsTsv);
        select("A1:D6");
        form().menuAction("Stratigraphy>Ranking-Scaling")->trigger();
        return form().findChild<TrankingForm*>();
    }
};

}  // namespace

TEST_F(RankingWindow, ComputesOnTheButton) {
    TrankingForm* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Ranking-scaling");
    EXPECT_EQ(w->rankingGrid->RowCount(), 0);
    w->goButton->click();
    EXPECT_TRUE(dialogs().messages.empty());
    ASSERT_EQ(w->rankingGrid->RowCount(), 5);
    EXPECT_EQ(w->rankingGrid->Cells(2, 1), "D");
    EXPECT_EQ(w->rankingGrid->Cells(2, 4), "A");
    EXPECT_EQ(w->rankingIterationsLabel->text(), "0");
    EXPECT_EQ(w->cyclesLabel->text(), "0");
    EXPECT_EQ(w->scalingIterationsLabel->text(), "1");
    // ranking_reference.py scaling: the missing cell is an absent event, as 0.
    EXPECT_EQ(w->scalingGrid->Cells(3, 2), "2.109");
    // Column widths of the two tables: Position 60, Event 200 (ranking) and 170 (scaling).
    EXPECT_EQ(w->rankingGrid->ColumnWidths(0), 60);
    EXPECT_EQ(w->rankingGrid->ColumnWidths(2), 200);
    EXPECT_EQ(w->scalingGrid->ColumnWidths(0), 60);
    EXPECT_EQ(w->scalingGrid->ColumnWidths(1), 170);
    EXPECT_EQ(w->wellSpin->maximum(), 6);
    w->wellSpin->setValue(6);
    EXPECT_EQ(w->wellLabel->text(), "W6");
}

TEST_F(RankingWindow, ThresholdWarningsAndABadTolerance) {
    TrankingForm* w = open();
    ASSERT_NE(w, nullptr);
    w->wellThresholdEdit->setText("-3");
    w->scalingThresholdEdit->setText("x");
    w->goButton->click();
    EXPECT_EQ(dialogs().texts(mtWarning), (QStringList{"Invalid well threshold, using 1",
                                                       "Invalid scaling pair threshold, using 1"}));
    EXPECT_EQ(w->rankingGrid->RowCount(), 5);

    dialogs().clear();
    w->toleranceEdit->setText("");
    w->goButton->click();
    EXPECT_EQ(dialogs().errors().size(), 1);

    // The threshold warnings come first, in the order well, pair, scaling, then the tolerance.
    dialogs().clear();
    w->pairThresholdEdit->setText("-1");
    w->toleranceEdit->setText("-1");
    w->goButton->click();
    EXPECT_EQ(dialogs().texts(mtWarning),
              (QStringList{"Invalid well threshold, using 1", "Invalid pair threshold, using 1",
                           "Invalid scaling pair threshold, using 1",
                           "Invalid tolerance value, using 0"}));
    dialogs().clear();
    w->toleranceEdit->setText("abc");
    w->goButton->click();
    EXPECT_EQ(dialogs().texts(mtWarning).size(), 3);
    EXPECT_EQ(dialogs().errors().size(), 1);
}

TEST_F(RankingWindow, NoEventRetained) {
    TrankingForm* w = open();
    ASSERT_NE(w, nullptr);
    w->wellThresholdEdit->setText("7");
    w->goButton->click();
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(w->rankingGrid->RowCount(), 1);
    EXPECT_EQ(w->scalingIterationsLabel->text(), "0");
}

// The frequency matrices hold every pair of retained events: beyond 5000 of them Compute is
// refused before anything is allocated, and the results of an earlier Compute stay. What counts
// is the retained events, not the selected columns.
TEST_F(RankingWindow, TooManyRetainedEventsRefused) {
    // Every event in well W1, only the first three in W2 as well.
    QString names, w1 = "W1", w2 = "W2";
    for (int j = 1; j <= 5001; ++j) {
        names += QString("\tE%1").arg(j);
        w1 += QString("\t%1").arg(j);
        w2 += j <= 3 ? QString("\t%1").arg(4 - j) : QString("\t0");
    }
    fill(names + "\n" + w1 + "\n" + w2 + "\n");
    select("all");
    form().menuAction("Stratigraphy>Ranking-Scaling")->trigger();
    TrankingForm* w = form().findChild<TrankingForm*>();
    ASSERT_NE(w, nullptr);
    w->wellThresholdEdit->setText("2");
    w->goButton->click();
    EXPECT_TRUE(dialogs().messages.empty());
    ASSERT_EQ(w->rankingGrid->RowCount(), 4);
    const QString top = w->rankingGrid->Cells(2, 1);

    w->wellThresholdEdit->setText("1");
    w->goButton->click();
    EXPECT_EQ(dialogs().errors(),
              QStringList({"Too many events: 5001. This analysis compares every pair of events "
                           "and takes at most 5000."}));
    EXPECT_EQ(w->rankingGrid->RowCount(), 4);
    EXPECT_EQ(w->rankingGrid->Cells(2, 1), top);
}
