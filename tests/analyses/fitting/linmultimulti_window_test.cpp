// The multivariate multiple regression window through its menu command: the typed number of
// dependent variables, the overall labels, the grid's layout and the refused inputs. Data: the
// first eight rows of R's datasets::mtcars (mpg, qsec, wt, hp). References from R 4.2:
//   d <- mtcars[1:8, c("mpg", "qsec", "wt", "hp")]
//   anova(lm(as.matrix(d[, 1:2]) ~ wt + hp, d), lm(as.matrix(d[, 1:2]) ~ 1, d), test = "Wilks"):
//   Wilks 0.04995181, approx F 6.948586 on 4 and 8 df, p 0.010245229.
#include <QAction>
#include <QFont>
#include <QLabel>

#include "analyses/fitting/linmultimultiUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace linmultimulti_window_test {

namespace {

const char* const linmultimultiMenuPath = "Model>Linear>Multivariate multiple (m indep., n dep.)";

const char* const linmultimultiMtcarsTsv =
    "\tmpg\tqsec\twt\thp\n"
    "1\t21\t16.46\t2.62\t110\n2\t21\t17.02\t2.875\t110\n3\t22.8\t18.61\t2.32\t93\n"
    "4\t21.4\t19.44\t3.215\t110\n5\t18.7\t17.02\t3.44\t175\n6\t18.1\t20.22\t3.46\t105\n"
    "7\t14.3\t15.84\t3.57\t245\n8\t24.4\t20\t3.19\t62\n";

class LinmultimultiWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(linmultimultiMtcarsTsv);
    }
    TlinmultimultiForm* run(const QString& range, const QString& answer) {
        select(range);
        dialogs().clear();
        dialogs().answer(answer);
        form().menuAction(linmultimultiMenuPath)->trigger();
        return form().findChild<TlinmultimultiForm*>();
    }
};

}  // namespace

TEST_F(LinmultimultiWindow, TwoDependentsOnTwoIndependents) {
    TlinmultimultiForm* w = run("A1:D8", "2");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_EQ(dialogs().inputPrompts, (QStringList{"Linear regression", "Number of dep. vars:"}))
        << dialogs().inputPrompts.join("|").toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lambdaLabel->text(), "0.04995");
    EXPECT_EQ(w->FLabel->text(), "6.949");
    EXPECT_EQ(w->df1Label->text(), "4");
    EXPECT_EQ(w->df2Label->text(), "8");
    EXPECT_EQ(w->pregLabel->text(), "0.01025");
    const TResultGrid* g = w->resultsGrid;
    // m(p + 2) + p + 6 rows.
    EXPECT_EQ(g->RowCount(), 2 * 4 + 2 + 6);
    EXPECT_EQ(g->Cells(0, 0), "Tests on independent variables");
    EXPECT_EQ(g->Cells(0, 2), "wt");
    EXPECT_EQ(g->Cells(0, 4), "Tests on dependent variables");
    EXPECT_EQ(g->Cells(0, 6), "mpg");
    EXPECT_EQ(g->Cells(0, 8), "Regression coefficients and statistics");
    EXPECT_EQ(g->Cells(0, 10), "mpg");
    EXPECT_EQ(g->Cells(1, 10), "Constant");
    EXPECT_EQ(g->Cells(1, 11), "wt");
    EXPECT_EQ(g->Cells(0, 13), "qsec");
}

// The three section titles are merged over the seven columns, centred and bold, and take no
// width of the first column, whose names and numbers stay whole.
TEST_F(LinmultimultiWindow, SectionTitlesSpanTheTable) {
    TlinmultimultiForm* w = run("A1:D8", "2");
    ASSERT_NE(w, nullptr);
    TResultGrid* g = w->resultsGrid;
    EXPECT_EQ(g->FixedRows(), 0);
    EXPECT_EQ(g->FixedColumns(), 0);
    for (int row : {0, 4, 8}) {
        EXPECT_EQ(g->columnSpan(row, 0), 7) << row;
        EXPECT_TRUE(g->isMergedTitle(0, row)) << row;
        const QModelIndex title = g->model()->index(row, 0);
        EXPECT_TRUE(g->model()->data(title, Qt::FontRole).value<QFont>().bold()) << row;
        EXPECT_EQ(g->model()->data(title, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
    EXPECT_EQ(g->columnSpan(2, 0), 1);
    EXPECT_LT(g->columnWidth(0),
              g->fontMetrics().horizontalAdvance("Regression coefficients and statistics"));
    // Another number of dependent variables moves the titles with the table.
    w = run("A1:D8", "1");
    g = w->resultsGrid;
    EXPECT_EQ(g->Cells(0, 5), "Tests on dependent variables");
    EXPECT_EQ(g->columnSpan(5, 0), 7);
    EXPECT_EQ(g->columnSpan(4, 0), 1);
}

TEST_F(LinmultimultiWindow, RefusedInputs) {
    struct Case {
        const char* range;
        const char* answer;
        const char* error;
    } cases[] = {
        {"A1:D8", "4", "The number of dependent variables must be a whole number from 1 to 3"},
        {"A1:D8", "x", "The number of dependent variables must be a whole number from 1 to 3"},
        {"A1:D3", "1", "Need more rows than independent variables"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TlinmultimultiForm* w = run(c.range, c.answer);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
    // An empty answer ends silently.
    TlinmultimultiForm* w = run("A1:D8", "");
    EXPECT_TRUE(dialogs().errors().isEmpty());
    if (w) {
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(LinmultimultiWindow, TooFewCasesForTheManova) {
    // Three rows, two dependents, one independent: n = m + 1.
    TlinmultimultiForm* w = run("A1:C3", "2");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList{"Need two more cases than variables for MANOVA"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lambdaLabel->text(), "error");
    EXPECT_EQ(w->FLabel->text(), "error");
    EXPECT_EQ(w->pregLabel->text(), "error");
    EXPECT_EQ(w->resultsGrid->Cells(1, 2), "error");
}

}  // namespace linmultimulti_window_test
