// The two-block partial least squares window through its menu command: the iris sepal and petal
// measurements (R's datasets::iris; pls_reference.R), the matrix combo, and the block sizes it
// refuses.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>

#include "analyses/multivariate/plsUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

// Drives the analysis from grid to window: a table is filled in, a range selected, and the menu
// command triggered with the prompt's answer already queued. The tests then read the form's labels
// and grids, which hold rounded text of the values checked in pls_calc_test.cpp. The refusal test
// also needs forms deleted between runs, because the lookup by type would otherwise find an old
// one.
const char* const plsMenuPath = "Multivariate>Ordination>Partial Least Squares (PLS)";

class PlsWindow : public MainFormTest {
protected:
    // The answer is queued before the trigger, since the prompt is met while the command runs.
    // Clearing first keeps errors of an earlier run out of the checks.
    TplsForm* run(const QString& range, const QString& answer) {
        select(range);
        dialogs().clear();
        dialogs().answer(answer);
        form().menuAction(plsMenuPath)->trigger();
        return form().findChild<TplsForm*>();
    }
};

}  // namespace

TEST_F(PlsWindow, IrisBlocks) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
    f.open(QIODevice::ReadOnly);
    fill(QString::fromUtf8(f.readAll()));
    TplsForm* w = run("A1:D150", "2");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Two-block Partial Least Squares");
    EXPECT_EQ(w->summaryGrid->Cells(1, 1), "1.4191");
    EXPECT_EQ(w->sqcovarLabel->text(), "62.203");
    EXPECT_EQ(w->xaxisCombo->count(), 2);
    EXPECT_EQ(w->axisCombo->itemText(1), "2");
    // Two axes of block 1 fill columns 1 and 2, so block 2 starts at column 3.
    EXPECT_EQ(w->scoresGrid->Cells(3, 0), "B2:Axis 1");
    EXPECT_EQ(w->loadingsGrid->Cells(0, 3), "Petal.Length");
    w->matrixCombo->setCurrentIndex(1);
    EXPECT_EQ(w->summaryGrid->Cells(1, 1), "1.3214");
    EXPECT_EQ(w->sqcovarLabel->text(), "43.665");
}

TEST_F(PlsWindow, RefusedBlockSizes) {
    fill(
        "\ta\tb\tc\td\te\n1\t1\t2\t3\t4\t5\n2\t2\t1\t3\t5\t4\n3\t3\t5\t1\t2\t2\n"
        "4\t5\t1\t2\t2\t3\n5\t2\t2\t4\t1\t1\n");
    // Of five columns, 1 leaves blocks of 1 and 4, and 4 leaves 4 and 1; the five rows are enough.
    for (const char* answer : {"1", "4"}) {
        TplsForm* w = run("A1:E5", answer);
        EXPECT_EQ(dialogs().errors(), QStringList{"At least 4 rows and 2+2 columns required"})
            << answer;
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
        delete w;
    }
    // An empty answer ends quietly.
    TplsForm* w = run("A1:E5", "");
    EXPECT_TRUE(dialogs().errors().isEmpty());
    if (w) {
        EXPECT_FALSE(w->isVisible());
    }
}
