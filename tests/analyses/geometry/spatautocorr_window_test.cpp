// The "Spatial autocorrelation" window through its menu command: the table of the opening, the
// class count box, the distance histogram, and the selections it refuses.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include "analyses/geometry/spatautocorrUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {
const char* const spatPath = "Geometry>Points with z values (2D+z)>Spatial autocorrelation";
using SpatautocorrWindow = MainFormTest;
}  // namespace

TEST_F(SpatautocorrWindow, TableClassesAndHistogram) {
    // Points on a line at 0, 1, 2, 4 (see the calc test): class 1 empty with 2 classes.
    fill("\tx\ty\tz\nr1\t0\t0\t1\nr2\t1\t0\t2\nr3\t2\t0\t4\nr4\t4\t0\t3\n");
    select("A1:C4");
    form().menuAction(spatPath)->trigger();
    auto* w = form().findChild<TspatautocorrForm*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_EQ(w->numbersGrid->RowCount(), 11);
    EXPECT_EQ(w->numbersGrid->Cells(3, 0), "p<0.05 critical");
    w->binsEdit->setText("2");
    emit w->binsEdit->editingFinished();
    EXPECT_EQ(w->bins.numbins, 2);
    EXPECT_DOUBLE_EQ(w->bins.bindvec[2], 1.5);
    // The table keeps the classes of the opening.
    EXPECT_EQ(w->numbersGrid->RowCount(), 11);
    w->binsEdit->setText("0");
    emit w->binsEdit->editingFinished();
    EXPECT_EQ(w->bins.numbins, 1);
    w->binsEdit->setText("x");
    emit w->binsEdit->editingFinished();
    EXPECT_EQ(dialogs().errors(), QStringList{"'x' is not a valid integer value"});
    // A class count that would take hours is refused, and the classes stay as they were.
    dialogs().clear();
    w->binsEdit->setText("2000000000");
    emit w->binsEdit->editingFinished();
    EXPECT_EQ(dialogs().errors(), QStringList{"At most 1000 bins"});
    EXPECT_EQ(w->bins.numbins, 1);
    dialogs().clear();
    w->binsEdit->setText("1000");
    emit w->binsEdit->editingFinished();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(w->bins.numbins, 1000);
    w->countsRadio->setChecked(true);
    EXPECT_GT(w->plot.grc->grobjects.size(), 0u);
}

TEST_F(SpatautocorrWindow, TooManyPointsRefused) {
    // Every pair of points is kept: 10001 points would be 50.0 million pairs.
    QString text = "\tx\ty\tz\n";
    for (int i = 1; i <= 10001; ++i)
        text += QString("r%1\t%2\t%3\t%4\n").arg(i).arg(i % 71).arg(i / 71).arg(i % 7);
    fill(text);
    select("A1:C10001");
    form().menuAction(spatPath)->trigger();
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Too many points: 10001. This analysis compares every pair of points and "
                          "takes at most 10000."});
    EXPECT_FALSE(windowShown("TspatautocorrForm"));
}

TEST_F(SpatautocorrWindow, TwoColumnsRefused) {
    fill("\tx\ty\nr1\t0\t0\nr2\t1\t0\nr3\t2\t1\n");
    select("A1:B3");
    form().menuAction(spatPath)->trigger();
    EXPECT_EQ(dialogs().errors(), QStringList{"Three columns required"});
}
