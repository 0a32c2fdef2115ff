// The EFA PCA window through its menu command: the selection checks, Compute and its pages,
// the options before and after a computation. Eigenvalues against prcomp are checked end to end
// on the mouse outlines (tests/tools/efapca_e2e_test.cpp).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>

#include "analyses/geometry/efaPCAUnit.h"
#include "core/constants.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

// Checks the EFA PCA window from menu command to filled pages, on five synthetic outlines. The
// sheet is filled and a range selected before run() opens the window, since the selection is
// checked on opening. Compute then turns the outlines into coefficients and the coefficients into
// components, and the tests read both from the form. Selection errors appear on opening, while
// errors in the options appear only on Compute. A failed execute() on an open window must disable
// what the earlier result had enabled.
const char* const efaPCAMenuPath = "Geometry>Elliptic Fourier (2D outlines)>EFA PCA";

// A 12-gon of radius 1 with y stretched by stretch and x bent by bend (24 columns).
QString efaPCAOutlineRow(const QString& name, double stretch, double bend) {
    QString row = name;
    for (int j = 0; j < 12; ++j) {
        const double t = 2 * pi * j / 12;
        // The bend adds nothing at t = 0 and pi and most at pi/2 and 3 pi/2, so it pushes top and
        // bottom the same way and breaks the left-right symmetry.
        const double x = std::cos(t) + bend * std::sin(t) * std::sin(t);
        row += "\t" + QString::number(x, 'g', 17) + "\t" +
               QString::number(stretch * std::sin(t), 'g', 17);
    }
    return row + "\n";
}

QString header() {
    QString h;
    for (int c = 1; c <= 24; ++c) h += "\tc" + QString::number(c);
    return h + "\n";
}

class EfaPcaWindow : public MainFormTest {
protected:
    TefaPCAForm* run() {
        form().menuAction(efaPCAMenuPath)->trigger();
        return form().findChild<TefaPCAForm*>();
    }
    // The row names stand in the first cell of each line, so the 24 coordinates fall in columns A
    // to X.
    void fillOutlines() {
        fill(header() + efaPCAOutlineRow("a", 1.2, 0.1) + efaPCAOutlineRow("b", 1.5, 0.0) +
             efaPCAOutlineRow("c", 1.8, 0.3) + efaPCAOutlineRow("d", 1.4, 0.4) +
             efaPCAOutlineRow("e", 1.6, 0.2));
    }
};

}  // namespace

TEST_F(EfaPcaWindow, ComputesOnTheButtonOnly) {
    fillOutlines();
    select("A1:X5");
    TefaPCAForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "EFA PCA");
    EXPECT_FALSE(w->computed());
    EXPECT_FALSE(w->pc1Combo->isEnabled());
    EXPECT_FALSE(w->groupsCombo->isEnabled());
    w->drawScatter();  // declines without results
    w->drawDeformation();
    w->drawScree();

    w->modesSpin->setValue(4);
    w->recomputeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    ASSERT_TRUE(w->computed());
    // Four harmonics with four coefficients each give 16 variables. Five outlines, once centred,
    // span at most four dimensions, hence four components.
    EXPECT_EQ(w->result.N, 16);
    EXPECT_EQ(w->result.numcomp, 4);
    // The eigenvalues share out the total variance of the coefficients.
    double variance = 0;
    for (int j = 1; j <= 16; ++j) {
        double s = 0, ss = 0;
        for (int i = 1; i <= 5; ++i) s += w->coefficients.coeffs[i][j];
        for (int i = 1; i <= 5; ++i) ss += std::pow(w->coefficients.coeffs[i][j] - s / 5, 2);
        // Divided by n - 1 = 4, the sample variance. Summed over the columns it is the trace of
        // the covariance matrix, which equals the sum of its eigenvalues; the four components hold
        // all of it, as the other eigenvalues are zero.
        variance += ss / 4;
    }
    double eigen = 0;
    for (int k = 1; k <= 4; ++k) eigen += w->result.d[k];
    EXPECT_NEAR(eigen, variance, 1e-12 * variance);
    EXPECT_EQ(w->summaryGrid->Cells(0, 0), "PC");
    EXPECT_EQ(w->summaryGrid->RowCount(), 5);
    EXPECT_EQ(w->scoresGrid->RowCount(), 6);
    // One row per coefficient below the header, so row 16 is the last coefficient of harmonic 4.
    EXPECT_EQ(w->loadingsGrid->RowCount(), 17);
    EXPECT_EQ(w->loadingsGrid->Cells(0, 16), "siny 4");
    EXPECT_TRUE(w->pc1Combo->isEnabled());
    EXPECT_EQ(w->graphObjectCount(w->pageByCaption("Deformations")), 1);
    EXPECT_GT(w->graphObjectCount(w->pageByCaption("Scatter plot")), 0);
    EXPECT_GT(w->graphObjectCount(w->pageByCaption("Scree plot")), 0);
}

TEST_F(EfaPcaWindow, TwoOutlinesGiveOneComponent) {
    fillOutlines();
    select("A1:X2");
    TefaPCAForm* w = run();
    ASSERT_NE(w, nullptr);
    w->recomputeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(w->result.numcomp, 1);
    EXPECT_EQ(w->pc2Combo->count(), 1);
    // The second axis normally shows the second component; with only one in the list it must fall
    // back to index 0 and not point past the end.
    EXPECT_EQ(w->pc2Combo->currentIndex(), 0);
}

TEST_F(EfaPcaWindow, RefusesBadSelectionsAndCounts) {
    struct Case {
        const char* name;
        const char* range;
        QString error;
    };
    // S is the 19th column and U the 21st, so each case breaks one rule. The single row spans all
    // 24 columns and gets past both column checks.
    const Case cases[] = {
        {"19 columns", "A1:S5", "At least 20 columns required (10 x,y pairs)"},
        {"21 columns", "A1:U5", "Even number of columns required (x/y)"},
        {"one row", "A1:X1", "At least 2 rows required"},
    };
    fillOutlines();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().clear();
        select(c.range);
        TefaPCAForm* w = run();
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        if (w) {
            EXPECT_FALSE(w->isVisible());
            // Without this, findChild in the next round could return the form of an earlier case.
            delete w;
        }
    }
    dialogs().clear();
    select("A1:X5");
    TefaPCAForm* w = run();
    ASSERT_NE(w, nullptr);
    // The selection is valid here, so the window opens; the text is converted to a number on
    // Compute, and a failure there must leave no result.
    w->bootEdit->setText("many");
    w->recomputeButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{"'many' is not a valid integer value"});
    EXPECT_FALSE(w->computed());
}

TEST_F(EfaPcaWindow, FailedRerunTurnsComputeOff) {
    fillOutlines();
    select("A1:X5");
    TefaPCAForm* w = run();
    ASSERT_NE(w, nullptr);
    w->recomputeButton->click();
    ASSERT_TRUE(w->computed());
    select("A1:X1");
    // Reads the new selection in the same window, so there is an earlier result and an enabled
    // button to withdraw.
    w->execute();
    EXPECT_EQ(dialogs().errors(), QStringList{"At least 2 rows required"});
    // The old data must be dropped as well, or a later recompute() would work on a selection that
    // is no longer there.
    EXPECT_FALSE(w->arr);
    EXPECT_FALSE(w->recomputeButton->isEnabled());
    EXPECT_FALSE(w->pc1Combo->isEnabled());
    w->recompute();  // no selection: nothing happens
    EXPECT_FALSE(w->computed());
}
