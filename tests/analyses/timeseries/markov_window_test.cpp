// The "Markov chain" window through its menu command: the matrices it shows, the embedded
// option, and the sequence it refuses.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>

#include "analyses/timeseries/markovUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {
const char* const markovPath = "Timeseries>Markov chain";
using MarkovWindow = MainFormTest;
}  // namespace

TEST_F(MarkovWindow, MatricesAndTest) {
    // 1 2 1 2 1 in two columns: 1 2 1 | 2 1 2: transitions 1->2 x2, 2->1 x2 (none across).
    fill("\ta\tb\nr1\t1\t2\nr2\t2\t1\nr3\t1\t2\n");
    select("A1:B3");
    form().menuAction(markovPath)->trigger();
    auto* w = form().findChild<TmarkovForm*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_EQ(w->chainGrid->Cells(1, 0), "1");
    EXPECT_EQ(w->chainGrid->Cells(2, 1), "2");
    EXPECT_EQ(w->chainGrid->Cells(1, 1), "0");
    EXPECT_EQ(w->chi2Label->text(), "4");
    EXPECT_EQ(w->pLabel->text(), "0.0455");  // pchisq(4, 1, lower.tail = FALSE) = 0.04550026
    w->matrixCombo->setCurrentIndex(1);
    EXPECT_EQ(w->chainGrid->Cells(2, 1), "1");
    w->matrixCombo->setCurrentIndex(2);
    EXPECT_EQ(w->chainGrid->Cells(2, 1), "1");
    w->embedCheck->setChecked(true);
    EXPECT_EQ(w->pLabel->text(), "?");
}

TEST_F(MarkovWindow, StateWithoutSuccessor) {
    // A window open from an earlier run closes and is freed.
    fill("\ta\nr1\t1\nr2\t2\nr3\t1\n");
    select("A1:A3");
    form().menuAction(markovPath)->trigger();
    ASSERT_TRUE(windowShown("TmarkovForm"));
    fill("\ta\nr1\t1\nr2\t2\nr3\t3\n");
    select("A1:A3");
    form().menuAction(markovPath)->trigger();
    EXPECT_EQ(dialogs().errors(), QStringList{"Found states without successors - exiting"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(form().findChild<TmarkovForm*>(), nullptr);
}

TEST_F(MarkovWindow, TooManyStates) {
    // 1001 continuous values: one state each, past the 1000 the window can show.
    QString tsv = "\ta\n";
    for (int i = 1; i <= 1001; ++i) tsv += QString("r%1\t%2\n").arg(i).arg(i + 0.5);
    fill(tsv);
    select("A1:A1001");
    form().menuAction(markovPath)->trigger();
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Too many states: 1001 distinct values, at most 1000 can be states"});
    auto* w = form().findChild<TmarkovForm*>();
    EXPECT_TRUE(w == nullptr || !w->isVisible());
}
