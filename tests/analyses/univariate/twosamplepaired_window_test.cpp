// The paired-sample window through its menu command: the report, the pairing of values by grid
// row, the selection errors, the zero-variance box and the limits of the exact tests.
// Numbers are R's (twosamplepaired_reference.R) written with 5 significant digits.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>

#include "analyses/univariate/twosamplepairedUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

using testkit::ReportValues;

namespace {

const char* const twosamplepairedMenuPath = "Univariate>Two-sample paired tests";

// Student's sleep data: extra hours of sleep of ten patients under two drugs.
const char* const twosamplepairedSleepTsv =
    "\tDrug1\tDrug2\n"
    "1\t0.7\t1.9\n2\t-1.6\t0.8\n3\t-0.2\t1.1\n4\t-1.2\t0.1\n5\t-0.1\t-0.1\n"
    "6\t3.4\t4.4\n7\t3.7\t5.5\n8\t0.8\t1.6\n9\t0\t4.6\n10\t2\t3.4\n";

// n pairs whose differences are i/10 with every third negated.
QString pairsTsv(int n) {
    QString s = "\tA\tB\n";
    for (int i = 1; i <= n; ++i)
        s += QString("%1\t%2\t0\n").arg(i).arg((i % 3 == 0 ? -0.1 : 0.1) * i);
    return s;
}

class PairedWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        rtlRandSeed(5);
    }
    TtwosamplepairedForm* run() {
        form().menuAction(twosamplepairedMenuPath)->trigger();
        return form().findChild<TtwosamplepairedForm*>();
    }
};

}  // namespace

TEST_F(PairedWindow, SleepData) {
    fill(twosamplepairedSleepTsv);
    select("A1:B10");
    TtwosamplepairedForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->processing);
    EXPECT_EQ(w->windowTitle(), "Two-sample paired tests");
    const QString text = w->testsText->Text();
    EXPECT_TRUE(
        text.startsWith("<i><b>Drug1</b></i><ind x=\"200\"><i><b>Drug2</b></i><br>"
                        "<b>N:</b><ind x=\"100\">10<br>"));
    EXPECT_TRUE(text.contains("<b><font color=\"claBrown\">t test</font></b><br>"));
    EXPECT_TRUE(text.contains("<b><font color=\"claBrown\">Wilcoxon test</font> :</b><br>"));

    const ReportValues v(text);
    EXPECT_EQ(v.text("Mean", 0), "0.75");
    EXPECT_EQ(v.text("Mean", 1), "2.33");
    EXPECT_EQ(v.text("Median", 0), "0.35");
    EXPECT_EQ(v.text("Median", 1), "1.75");
    // t.test(g1, g2, paired = TRUE)
    EXPECT_EQ(v.text("Mean difference"), "1.58");
    const auto [lo, hi] = v.interval("95% conf.");
    EXPECT_NEAR(lo, 0.70011, 2e-5);
    EXPECT_NEAR(hi, 2.4599, 1e-4);
    EXPECT_EQ(v.text("t"), "-4.0621");
    EXPECT_EQ(v.text("p (same mean)", 0), "0.0028329");
    EXPECT_EQ(v.text("p (same mean)", 1), "0.0039063");  // exact sign-flip: 4/1024
    // binom.test(0, 9)
    EXPECT_EQ(v.text("r"), "9");
    EXPECT_EQ(v.text("p (same median)", 0), "0.0039063");
    // wilcox.test(paired = TRUE, exact = FALSE, correct = FALSE); exact: 2/512.
    EXPECT_EQ(v.text("W"), "45");
    EXPECT_EQ(v.text("Normal appr. z"), "2.6679");
    EXPECT_EQ(v.text("p (same median)", 1), "0.0076324");
    EXPECT_NEAR(v.value("p (same median)", 2), 0.0039063, 4 * 0.0002);
    EXPECT_EQ(v.text("p (same median)", 3), "0.0039063");

    // Copy takes the report's plain text.
    w->copyButton->click();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("Drug1\tDrug2\r\nN:\t10\r\n"));
}

// Values are paired by the grid row they stand in: with the first cell of Drug1 and the last of
// Drug2 emptied, both columns span nine rows, and only rows 2..9 hold pairs.
TEST_F(PairedWindow, PairsValuesOfTheSameGridRow) {
    fill(twosamplepairedSleepTsv);
    testkit::typeCell(form(), testkit::gridColumn("A"), 3, "");
    testkit::typeCell(form(), testkit::gridColumn("B"), 12, "");
    select("A1:B10");
    TtwosamplepairedForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(w->samples.N, 8);
    EXPECT_EQ(w->samples.N0, 7);
    const ReportValues v(w->testsText->Text());
    EXPECT_EQ(v.text("N"), "8");
    EXPECT_EQ(v.text("t"), "-3.3731");  // t.test(g1[2:9], g2[2:9], paired = TRUE)
    EXPECT_EQ(v.text("p (same mean)", 0), "0.01187");
    EXPECT_EQ(v.text("p (same mean)", 1), "0.015625");
    EXPECT_EQ(v.text("r"), "7");
    EXPECT_EQ(v.text("Normal appr. z"), "2.3707");
}

TEST_F(PairedWindow, SelectionErrors) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* error;
    } cases[] = {
        {"\tx\n1\t1\n2\t2\n3\t3\n", "A1:A3", "Two columns not selected"},
        {"\tx\ty\tz\n1\t1\t2\t3\n2\t4\t5\t6\n", "A1:C2", "Two columns not selected"},
        // The second column's last cell is empty: the spans differ.
        {"\tx\ty\n1\t1\t2\n2\t3\t5\n3\t4\t\n", "A1:B3",
         "Paired tests require equal number of "
         "values in the two columns"},
        // One complete row.
        {"\tx\ty\n1\t1\t2\n2\t?\t5\n3\t4\t?\n", "A1:B3", "More than one value pair must be given"},
        {"\tx\ty\n1\t1\t1\n2\t2\t2\n3\t4\t4\n", "A1:B3", "Samples are equal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tsv);
        grid().clearCells();
        fill(c.tsv);
        select(c.range);
        dialogs().clear();
        TtwosamplepairedForm* w = run();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->columns, nullptr);
        EXPECT_EQ(w->testsText->Text(), "Computing ...");
    }
}

TEST_F(PairedWindow, ZeroVarianceLeavesTheSignAndWilcoxonTests) {
    fill("\tx\ty\n1\t2\t1\n2\t3\t2\n3\t4\t3\n4\t5\t4\n5\t9\t8\n6\t1\t0\n");
    select("A1:B6");
    TtwosamplepairedForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList({"Zero variance in difference - t test aborted"}));
    EXPECT_TRUE(w->isVisible());
    const QString text = w->testsText->Text();
    EXPECT_FALSE(text.contains("t test"));
    EXPECT_TRUE(text.contains("<br><br><b><font color=\"claBrown\">Sign test</font></b>"));
    const ReportValues v(text);
    EXPECT_EQ(v.text("r"), "6");
    EXPECT_EQ(v.text("p (same median)", 0), "0.03125");  // binom.test(6, 6)
    EXPECT_EQ(v.text("p (same median)", 3), "0.03125");
}

TEST_F(PairedWindow, NormalApproximationNoteAndExactLimits) {
    struct Case {
        int n;
        bool note;
        bool exact;
    } cases[] = {{5, true, true}, {6, false, true}, {25, false, true}, {26, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        grid().clearCells();
        fill(pairsTsv(c.n));
        select(QString("A1:B%1").arg(c.n));
        dialogs().clear();
        TtwosamplepairedForm* w = run();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(dialogs().errors().isEmpty());
        const QString text = w->testsText->Text();
        EXPECT_EQ(text.contains("Wilcoxon test</font> (normal approximation inaccurate) :</b>"),
                  c.note);
        EXPECT_EQ(text.count("Exact test not executed (N>25)<br>"), c.exact ? 0 : 2);
        EXPECT_EQ(text.count("<b>Exact:</b>"), c.exact ? 2 : 0);
    }
}
