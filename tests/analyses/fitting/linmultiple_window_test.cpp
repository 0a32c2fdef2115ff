// The multiple linear regression window through its menu command on Brownlee's stack loss data
// (R's datasets::stackloss, dependent column first). References from R 4.2
// (linmultiple_reference.R): summary(lm(stack.loss ~ Air.Flow + Water.Temp + Acid.Conc.)).
#include <QAction>

#include "analyses/fitting/linmultipleUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace linmultiple_window_test {

namespace {

const char* const linmultipleMenuPath = "Model>Linear>Multiple (1 dependent, n independent)";

// The header line starts with a tab because the first field of each line is the row name. Cell
// ranges count from the data, so A1 is the first loss and D21 the last acid value.
const char* const stacklossTsv =
    "\tloss\tair\twater\tacid\n"
    "1\t42\t80\t27\t89\n2\t37\t80\t27\t88\n3\t37\t75\t25\t90\n4\t28\t62\t24\t87\n"
    "5\t18\t62\t22\t87\n6\t18\t62\t23\t87\n7\t19\t62\t24\t93\n8\t20\t62\t24\t93\n"
    "9\t15\t58\t23\t87\n10\t14\t58\t18\t80\n11\t14\t58\t18\t89\n12\t13\t58\t17\t88\n"
    "13\t11\t58\t18\t82\n14\t12\t58\t19\t93\n15\t8\t50\t18\t89\n16\t7\t50\t18\t86\n"
    "17\t8\t50\t19\t72\n18\t8\t50\t19\t79\n19\t9\t50\t20\t80\n20\t15\t56\t20\t82\n"
    "21\t15\t70\t20\t91\n";

class LinmultipleWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(stacklossTsv);
    }
    // The selection has to be in place before the command is triggered. Clearing the dialogs first
    // leaves only this run's messages in errors(). The result is null when no window exists, and a
    // window left by an earlier run can be found again.
    TlinmultipleForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(linmultipleMenuPath)->trigger();
        return form().findChild<TlinmultipleForm*>();
    }
};

}  // namespace

TEST_F(LinmultipleWindow, ReportAndCoefficientTable) {
    TlinmultipleForm* w = run("A1:D21");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    const testkit::ReportValues v(w->stat_HTMLText->Text());
    EXPECT_EQ(v.text("Dependent variable"), "loss");
    EXPECT_EQ(v.text("N"), "21");
    EXPECT_EQ(v.text("Multiple R"), "0.95581");  // sqrt(0.9135769045)
    EXPECT_EQ(v.text("Multiple R2"), "0.91358");
    // 1 - (1 - 0.913577) * 20 / 17 = 0.89833, with 20 = n - 1 and 17 = n - p - 1.
    EXPECT_EQ(v.text("Multiple R2 adj."), "0.89833");
    EXPECT_EQ(v.text("F"), "59.902");
    EXPECT_EQ(v.text("df1, df2"), "3, 17");
    EXPECT_EQ(v.text("p"), "3.0163E-9");

    const TResultGrid* g = w->numbersGrid;
    // One header row, the constant and three independent variables.
    EXPECT_EQ(g->RowCount(), 5);
    const QStringList header{"", "Coeff.", "Std.err.", "t", "p", "R^2"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(g->Cells(c, 0), header[c]);
    // Cells show five significant digits without trailing zeros: -39.91967 rounds to -39.920 and
    // appears as -39.92. The constant has no R^2, so its last cell is empty.
    const QStringList rows[] = {{"Constant", "-39.92", "11.896", "-3.3557", "0.0037503", ""},
                                {"air", "0.71564", "0.13486", "5.3066", "0.00005799", "0.84578"},
                                {"water", "1.2953", "0.36802", "3.5196", "0.0026301", "0.76651"},
                                {"acid", "-0.15212", "0.15629", "-0.97331", "0.34405", "0.15986"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(g->Cells(c, r + 1), rows[r][c]) << r << "," << c;
}

TEST_F(LinmultipleWindow, EmptyCellsBecomeColumnMeans) {
    // Row 3 without its loss and row 5 without its water temperature.
    QString tsv = stacklossTsv;
    // Each pattern includes the row name, so it matches in one place only. The tabs around the
    // removed number must stay, or later cells would shift left.
    tsv.replace("3\t37\t75", "3\t\t75").replace("5\t18\t62\t22", "5\t18\t62\t");
    fill(tsv);
    TlinmultipleForm* w = run("A1:D21");
    ASSERT_NE(w, nullptr);
    const testkit::ReportValues v(w->stat_HTMLText->Text());
    // Both incomplete rows still count. The gaps take the mean of the other 20 values, 331 / 20 =
    // 16.55 for loss and 421 / 20 = 21.05 for water.
    EXPECT_EQ(v.text("N"), "21");
    EXPECT_EQ(v.text("Multiple R2"), "0.79773");
    EXPECT_EQ(v.text("F"), "22.349");
    EXPECT_EQ(w->numbersGrid->Cells(1, 1), "-32.045");
}

TEST_F(LinmultipleWindow, RefusedSelections) {
    // A constant dependent column, and an independent column copied into the next one.
    fill("\ty\tx1\tx2\tx3\n1\t5\t1\t2\t2\n2\t5\t2\t1\t1\n3\t5\t3\t5\t5\n4\t5\t4\t2\t2\n");
    // The first range also has a constant dependent column, yet only the row count is reported, so
    // that check must come first. In the last range x1 is the dependent and x2 and x3 are
    // identical, which makes the normal equations singular.
    struct Case {
        const char* range;
        const char* error;
    } cases[] = {
        {"A1:C3", "Need more rows than columns"},
        {"A1:C4", "All dependent values equal - multiple regression failed"},
        {"B1:D4", "Matrix not invertible - multiple regression failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        TlinmultipleForm* w = run(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        // A refusal may leave either no window or a hidden one; both are accepted.
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

}  // namespace linmultiple_window_test
