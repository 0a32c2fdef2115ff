// The multivariate linear regression window through its menu command on the first eight rows of
// R's datasets::mtcars (wt, then mpg and qsec). References from R 4.2
// (linmultivar_reference.R): lm(mpg ~ wt): slope -4.44518163723 (se 2.24019517554), intercept
// 33.93144182791, r -0.62945938038 (p 0.09446149492); summary(manova(cbind(mpg, qsec) ~ wt),
// test = "Wilks"): Wilks 0.4076675762, F 3.63244748 on 2 and 5 df, p 0.1061122267; R^2
// 0.3064638, MSE 5.136464.
#include <QAction>
#include <QComboBox>
#include <QLabel>

#include "analyses/fitting/linmultivarUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace linmultivar_window_test {

namespace {

const char* const linmultivarMenuPath = "Model>Linear>Multivariate (1 independent, n dependent)";

// The independent variable comes first here, and the columns to its right are the dependents.
const char* const linmultivarMtcarsTsv =
    "\twt\tmpg\tqsec\n"
    "1\t2.62\t21\t16.46\n2\t2.875\t21\t17.02\n3\t2.32\t22.8\t18.61\n4\t3.215\t21.4\t19.44\n"
    "5\t3.44\t18.7\t17.02\n6\t3.46\t18.1\t20.22\n7\t3.57\t14.3\t15.84\n8\t3.19\t24.4\t20\n";

class LinmultivarWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(linmultivarMtcarsTsv);
    }
    // Returns the window found after the command, or null if there is none. Messages from earlier
    // runs are dropped before the trigger, so each errors() check concerns one run.
    TlinmultivarForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(linmultivarMenuPath)->trigger();
        return form().findChild<TlinmultivarForm*>();
    }
};

}  // namespace

TEST_F(LinmultivarWindow, RegressionsManovaAndTables) {
    TlinmultivarForm* w = run("A1:C8");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    // The labels start with the first dependent variable, mpg.
    EXPECT_EQ(w->slopeLabel->text(), "-4.4452");
    EXPECT_EQ(w->erraLabel->text(), "2.2402");
    EXPECT_EQ(w->intLabel->text(), "33.931");
    EXPECT_EQ(w->rLabel->text(), "-0.62946");
    EXPECT_EQ(w->pLabel->text(), "0.094461");
    const testkit::ReportValues v(w->stat_HTMLText->Text());
    // R2 pools both dependents, so it is not the square of r above (0.3962): the regression sums
    // of squares give 27.24 / 88.88 = 0.3065. MSE is the pooled remainder, 61.64 / (2 * (8 - 2)) =
    // 5.136.
    EXPECT_EQ(v.text("R2"), "0.3065");
    EXPECT_EQ(v.text("MSE"), "5.136");
    EXPECT_EQ(v.text("Wilks´ lambda"), "0.4077");
    // (1 - 0.40767) / 0.40767 * 5 / 2 = 3.632, with df1 = 2 dependents and df2 = 8 - 2 - 1 = 5.
    EXPECT_EQ(v.text("F"), "3.632");
    EXPECT_EQ(v.text("df1"), "2");
    EXPECT_EQ(v.text("df2"), "5");
    EXPECT_EQ(v.text("p(regr)"), "0.1061");

    // Index 1 is the second dependent. The labels and the graph must follow within this call,
    // since they are read straight after it.
    w->varCombo->setCurrentIndex(1);
    EXPECT_EQ(w->slopeLabel->text(), "0.2099");
    EXPECT_EQ(w->graph.grc->ylabeltext, "qsec");

    EXPECT_EQ(w->numbersGrid->Cells(0, 1), "mpg");
    EXPECT_EQ(w->numbersGrid->Cells(1, 1), "-4.4452");
    w->gridCombo->setCurrentIndex(2);  // predictions: 33.93144 - 4.44518 * 2.62 = 22.2850
    EXPECT_EQ(w->numbersGrid->Cells(0, 0), "wt");
    EXPECT_EQ(w->numbersGrid->Cells(0, 1), "2.62");
    EXPECT_EQ(w->numbersGrid->Cells(1, 1), "22.285");
}

TEST_F(LinmultivarWindow, MissingXShowsAQuestionMarkInTheTables) {
    QString tsv = linmultivarMtcarsTsv;
    fill(tsv.replace("3\t2.32\t", "3\t\t"));
    TlinmultivarForm* w = run("A1:C8");
    ASSERT_NE(w, nullptr);
    w->gridCombo->setCurrentIndex(1);
    // Grid row 0 is the header, so row 3 is the case without wt. Its other cell is blank, while
    // row 4 is still filled: the gap must not shift or empty later cases.
    EXPECT_EQ(w->numbersGrid->Cells(0, 3), "?");
    EXPECT_EQ(w->numbersGrid->Cells(1, 3), "");
    EXPECT_NE(w->numbersGrid->Cells(1, 4), "");
}

TEST_F(LinmultivarWindow, FailuresAndManovaMessages) {
    // x is constant here, so no slope exists; column c is constant for the dependent-variable case
    // further down.
    fill("\tx\ty\tz\tc\n1\t1\t1\t5\t3\n2\t1\t3\t6\t3\n3\t1\t9\t2\t3\n");
    TlinmultivarForm* w = run("A1:B3");
    EXPECT_EQ(dialogs().errors(), QStringList{"Zero standard deviation on X"});
    if (w) {
        EXPECT_FALSE(w->isVisible());
    }
    // Three rows are enough, but a single column leaves no dependent variable.
    run("A1:A3");
    EXPECT_EQ(dialogs().errors(), QStringList{"At least 3 rows and 2 columns required"});
    fill("\tx\ty\tz\tc\n1\t1\t1\t5\t3\n2\t2\t3\t6\t3\n3\t3\t9\t2\t3\n");
    // A constant dependent variable: the regressions but no MANOVA.
    w = run("A1:D3");
    // Three cases are also too few for three dependents, but only the constant column is reported,
    // so that check takes precedence.
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Zero stdev on a dependent variable, can not run MANOVA"});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // A failed MANOVA closes the report with this mark and leaves the window open.
    EXPECT_TRUE(w->stat_HTMLText->Text().endsWith("<b>MANOVA</b><br><b>FAILED</b>"));
    // Three rows and two dependent variables: too few cases.
    w = run("A1:C3");
    // Two dependents need at least 2 + 2 = 4 cases, and there are 3.
    EXPECT_EQ(dialogs().errors(), QStringList{"Need two more cases than variables for MANOVA"});
    EXPECT_TRUE(w->stat_HTMLText->Text().endsWith("<b>FAILED</b>"));
}

}  // namespace linmultivar_window_test
