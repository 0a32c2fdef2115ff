// The similarity-matrix and principal-coordinates windows through their menu commands: the
// selection checks, the grids, the axis lists, the scatter plot and its options.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "analyses/multivariate/nmdsUnit.h"
#include "analyses/multivariate/pcoUnit.h"
#include "analyses/multivariate/similarityUnit.h"
#include "dune_fixture.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

class MultivariateWindow : public MainFormTest {
protected:
    template <class T>
    T* run(const char* path) {
        form().menuAction(path)->trigger();
        return form().findChild<T*>();
    }
};

const char* const similarityPath = "Multivariate>Similarity and distance indices";
const char* const pcoPath = "Multivariate>Ordination>Principal coordinates (PCoA)";

}  // namespace

TEST_F(MultivariateWindow, SimilarityMatrixFollowsTheChosenIndex) {
    fill(duneTsv);
    select("A1:J8");
    auto* w = run<TsimilarityForm>(similarityPath);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->simGrid->Cells(2, 0), "2");
    EXPECT_EQ(w->simGrid->Cells(0, 3), "3");
    EXPECT_EQ(w->simGrid->Cells(1, 2), "5.7445626");  // dist(x)
    w->corrCombo->setCurrentText("Bray-Curtis");
    EXPECT_EQ(w->simGrid->Cells(2, 3), "0.32");  // 1 - vegdist(x, "bray")
    EXPECT_EQ(w->simGrid->Cells(4, 4), "1");
    // A measure that fails (a sequence distance on counts beyond the codes) leaves the cells
    // empty under the names.
    dialogs().clear();
    w->corrCombo->setCurrentText("Jukes-Cantor");
    if (!dialogs().errors().isEmpty()) {
        EXPECT_EQ(w->simGrid->Cells(1, 2), "");
        EXPECT_EQ(w->simGrid->Cells(1, 0), "1");
    }

    // One row: refused.
    select("A1:J1");
    dialogs().clear();
    run<TsimilarityForm>(similarityPath);
    EXPECT_EQ(dialogs().errors(), QStringList({"At least 2 rows required"}));
    EXPECT_EQ(w->arr, nullptr);
}

TEST_F(MultivariateWindow, PrincipalCoordinatesPages) {
    fill(duneTsv);
    select("A1:J8");
    auto* w = run<TpcoForm>(pcoPath);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->processing);
    // cmdscale(dist(x), eig = TRUE): 106.36, 60.91 % of the sum of |eigenvalues|.
    EXPECT_EQ(w->summaryGrid->Cells(0, 0), "Axis");
    EXPECT_EQ(w->summaryGrid->Cells(1, 1), "106.36");
    EXPECT_EQ(w->summaryGrid->Cells(2, 1), "60.91");
    EXPECT_EQ(w->summaryGrid->RowCount(), 9);
    EXPECT_EQ(w->pc1Combo->currentText(), "Coord 1");
    EXPECT_EQ(w->pc2Combo->currentText(), "Coord 2");
    EXPECT_EQ(w->scoresGrid->Cells(1, 0), "Coord 1");
    EXPECT_EQ(w->scoresGrid->Cells(0, 4), "4");
    // The scatter plot: eight symbols, eight labels (hidden), then a hull per group.
    const int plain = w->graphObjectCount(w->scatter.page.page);
    EXPECT_GE(plain, 16);
    w->convexCheck->setChecked(true);
    EXPECT_GT(w->graphObjectCount(w->scatter.page.page), plain);
    EXPECT_EQ(w->scatter.grc->xlabeltext, "Coordinate 1");
    w->pc2Combo->setCurrentIndex(2);
    EXPECT_EQ(w->scatter.grc->ylabeltext, "Coordinate 3");
    // Eigenvalue scale turns the scores into principal coordinates (|2.2417| on axis 1).
    w->scaleCheck->setChecked(true);
    EXPECT_EQ(QString(w->scoresGrid->Cells(1, 1)).remove(QChar(0x2d)), "2.2417");
    // The exponent and the index are read by Recompute.
    w->exponentCombo->setCurrentIndex(0);
    EXPECT_EQ(w->summaryGrid->Cells(1, 1), "106.36");
    w->recomputeButton->click();
    EXPECT_EQ(w->summaryGrid->Cells(1, 1), "9.7478");
    EXPECT_TRUE(w->recomputeButton->isEnabled());
}

// Two rows: one axis, "Coord 1" in both lists; the second eigenvalue, 0 up to rounding, is
// listed as 0.
TEST_F(MultivariateWindow, PrincipalCoordinatesOfTwoRows) {
    fill(duneTsv);
    select("A2:J3");
    auto* w = run<TpcoForm>(pcoPath);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(w->summaryGrid->RowCount(), 3);
    EXPECT_EQ(w->summaryGrid->Cells(1, 1), "33.5");  // dist(x[2:3, ])^2 / 2 = 67 / 2
    EXPECT_EQ(w->summaryGrid->Cells(2, 1), "100");
    EXPECT_EQ(w->summaryGrid->Cells(1, 2), "0");
    EXPECT_EQ(w->summaryGrid->Cells(2, 2), "0");
    for (QComboBox* list : {w->pc1Combo, w->pc2Combo}) {
        EXPECT_EQ(list->count(), 1);
        EXPECT_EQ(list->currentText(), "Coord 1");
    }
    EXPECT_EQ(w->scatter.grc->ylabeltext, "Coordinate 1");
    EXPECT_EQ(w->scoresGrid->ColumnCount(), 2);
}

TEST_F(MultivariateWindow, PrincipalCoordinatesSelectionErrors) {
    fill(duneTsv);
    for (const char* range : {"A1:A8", "A1:J1"}) {
        SCOPED_TRACE(range);
        select(range);
        dialogs().clear();
        auto* w = run<TpcoForm>(pcoPath);
        EXPECT_EQ(dialogs().errors(), QStringList({"At least 2 rows and 2 columns required"}));
        EXPECT_EQ(w->arr, nullptr);
    }
}

// Rows whose eigenvalues sum to 0 (all rows alike) end the computation without a word: the
// window shows what it showed and its options stay idle. Distances too small to square are no
// such case: the identity table times 1E-300 has the identity table's axes (two of 50 %), its
// eigenvalues (1E-600) beyond the double range.
TEST_F(MultivariateWindow, PrincipalCoordinatesWithoutInertiaEndSilently) {
    const char* const alike = "\ta\tb\tc\nr1\t1\t2\t3\nr2\t1\t2\t3\nr3\t1\t2\t3\n";
    const char* const tiny = "\ta\tb\tc\nr1\t1e-300\t0\t0\nr2\t0\t1e-300\t0\nr3\t0\t0\t1e-300\n";
    {
        fill(alike);
        select("A1:C3");
        dialogs().clear();
        auto* w = run<TpcoForm>(pcoPath);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(dialogs().messages.empty());
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->processing);
        EXPECT_EQ(w->summaryGrid->RowCount(), 0);
    }
    {
        grid().clearCells();
        fill(tiny);
        select("A1:C3");
        dialogs().clear();
        auto* w = run<TpcoForm>(pcoPath);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(dialogs().messages.empty());
        EXPECT_FALSE(w->processing);
        ASSERT_EQ(w->summaryGrid->RowCount(), 4);
        for (int row : {1, 2}) {
            EXPECT_EQ(w->summaryGrid->Cells(1, row), "?");
            EXPECT_EQ(w->summaryGrid->Cells(2, row), "50");
        }
        EXPECT_EQ(w->summaryGrid->Cells(2, 3), "0");
        EXPECT_EQ(w->summaryGrid->Cells(1, 3), "0");
    }
    // After a computation the pages stay as they were.
    grid().clearCells();
    fill(duneTsv);
    select("A1:J8");
    auto* w = run<TpcoForm>(pcoPath);
    ASSERT_TRUE(w && w->computed());
    const QString first = w->summaryGrid->Cells(1, 1);
    grid().clearCells();
    fill(alike);
    select("A1:C3");
    dialogs().clear();
    run<TpcoForm>(pcoPath);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->summaryGrid->Cells(1, 1), first);
    EXPECT_FALSE(w->computed());
}

namespace {
const char* const nmdsPath = "Multivariate>Ordination>Non-metric MDS";
}

TEST_F(MultivariateWindow, NonMetricScalingComputesOnCompute) {
    fill(duneTsv);
    select("A1:J8");
    auto* w = run<TnmdsForm>(nmdsPath);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // Nothing is computed before Compute.
    EXPECT_FALSE(w->computed());
    EXPECT_EQ(w->graphObjectCount(w->scatter.page.page), 0);
    EXPECT_EQ(w->stressLabel->text(), "0");
    w->corrCombo->setCurrentText("Bray-Curtis");
    w->recomputeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->computed());
    EXPECT_FALSE(w->processing);
    EXPECT_GE(w->graphObjectCount(w->scatter.page.page), 16);
    EXPECT_EQ(w->graphObjectCount(w->shepard.page.page), 28);  // one dot per pair
    EXPECT_NE(w->stressLabel->text(), "0");
    EXPECT_FALSE(w->axesGroup->isEnabled());
    EXPECT_TRUE(w->R2Label3->isHidden());
    EXPECT_EQ(w->scoresGrid->Cells(2, 0), "Axis 2");
    EXPECT_EQ(w->scoresGrid->ColumnCount(), 3);
    EXPECT_FALSE(w->dataCombo->isEnabled());
    // Three dimensions: the axis choice opens and the third R² shows.
    w->dim3DRadio->setChecked(true);
    w->recomputeButton->click();
    EXPECT_TRUE(w->axesGroup->isEnabled());
    EXPECT_FALSE(w->R2Label3->isHidden());
    EXPECT_EQ(w->scoresGrid->ColumnCount(), 4);
    w->ax23Radio->setChecked(true);
    EXPECT_EQ(w->scatter.grc->xlabeltext, "Coordinate 2");
}

TEST_F(MultivariateWindow, NonMetricScalingCountsItsEnvironmentalColumns) {
    fill(duneTsv);
    select("A1:C8");
    auto* w = run<TnmdsForm>(nmdsPath);
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {{"2", "At least 2 rows and 4 columns required"},
                          {"x", "'x' is not a valid integer value"}};
    for (const Case& c : cases) {
        dialogs().clear();
        w->envirEdit->setText(c.text);
        w->recomputeButton->click();
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        EXPECT_FALSE(w->computed());
    }
    w->envirEdit->setText("1");
    w->recomputeButton->click();
    EXPECT_TRUE(w->computed());
    EXPECT_TRUE(w->dataCombo->isEnabled());
    w->dataCombo->setCurrentIndex(1);
    EXPECT_EQ(w->scoresGrid->Cells(0, 1), "Achimill");
    EXPECT_EQ(w->scoresGrid->RowCount(), 2);
    // One row: refused at the entry.
    select("A1:C1");
    dialogs().clear();
    run<TnmdsForm>(nmdsPath);
    EXPECT_EQ(dialogs().errors(), QStringList({"At least 2 rows and 2 columns required"}));
}

TEST_F(MultivariateWindow, NonMetricScalingShowsTheRunsWithoutSpreadAfterComputing) {
    // Identical rows: no dissimilarity, and at least the run from principal coordinates has no
    // spread; its box shows once the runs are done.
    fill("\tx\ty\n1\t1\t1\n2\t1\t1\n3\t1\t1\n4\t1\t1\n");
    select("A1:B4");
    auto* w = run<TnmdsForm>(nmdsPath);
    ASSERT_NE(w, nullptr);
    dialogs().clear();
    w->recomputeButton->click();
    const QStringList errors = dialogs().errors();
    ASSERT_FALSE(errors.isEmpty());
    for (const QString& e : errors) EXPECT_EQ(e, "All points coincide");
}
