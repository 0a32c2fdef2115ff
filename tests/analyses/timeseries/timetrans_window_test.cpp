// The "Time transformation" window through its menu command: dates and times typed into the
// main grid become elapsed times in its own grid; the selections and texts it refuses.
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "analyses/timeseries/timetransUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const path = "Timeseries>Date/time conversion";

class TimetransWindow : public MainFormTest {
protected:
    TtimetransForm* open(const char* tsv, const char* range) {
        fill(tsv);
        select(range);
        form().menuAction(path)->trigger();
        return form().findChild<TtimetransForm*>();
    }
};

}  // namespace

TEST_F(TimetransWindow, ConvertsDatesAndTimes) {
    // Two columns: dates and times; the defaults read them as Year/Month/Day and
    // Hours:mins:secs, in years from the smallest given time.
    auto* w = open("\tdate\ttime\nr1\t2014/8/14\t12:00:00\nr2\t2014/8/15\t0:00:00\n", "A1:B2");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->col2ListBox->currentRow(), 3);
    // The lists and Convert stand in one row above the results, which show without a tab.
    const auto top = [w](const QWidget* c) { return c->mapTo(w, QPoint(0, 0)).y(); };
    for (const QWidget* c :
         {static_cast<QWidget*>(w->col2ListBox), static_cast<QWidget*>(w->outListBox),
          static_cast<QWidget*>(w->startListBox)})
        EXPECT_EQ(top(c), top(w->col1ListBox)) << c->objectName().toStdString();
    EXPECT_LT(w->goButton->mapTo(w, QPoint(0, 0)).y(), top(w->col1ListBox));
    EXPECT_GT(top(w->timeGrid), top(w->col1ListBox) + w->col1ListBox->height());
    EXPECT_FALSE(w->pageTabs->tabBar()->isVisible());
    w->outListBox->setCurrentRow(2);  // Hours
    w->goButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    ASSERT_EQ(w->timeGrid->RowCount(), 2);
    EXPECT_EQ(w->timeGrid->Cells(0, 0), "0");
    EXPECT_EQ(w->timeGrid->Cells(0, 1), "12");
    w->outListBox->setCurrentRow(0);  // Years: 0.5 / 365.2425
    w->goButton->click();
    EXPECT_EQ(w->timeGrid->Cells(0, 1), "0.00136895350349425");
}

TEST_F(TimetransWindow, Refusals) {
    auto* w = open("\ta\tb\tc\nr1\t2014/8/14\t1:00:00\t3\n", "A1:C1");
    EXPECT_EQ(dialogs().errors(), QStringList{"One or two columns required"});
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    dialogs().clear();
    w = open("\tdate\nr1\t2014/8/14\nr2\t2014/2/32\n", "A1:A2");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->col2ListBox->isEnabled());
    w->outListBox->setCurrentRow(1);
    w->goButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{"Illegal date"});
    EXPECT_EQ(w->timeGrid->RowCount(), 0);
}
