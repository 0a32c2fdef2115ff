// The one-sample window through its menu command: three empty pages on opening, each page's
// Compute with its typed value, the invalid-value and zero-variance lines, and the selection
// errors. Numbers are R's (onesample_reference.R) written with 5 significant digits.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>

#include "analyses/univariate/onesampleUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

using testkit::ReportValues;

namespace {

const char* const onesampleMenuPath = "Univariate>One-sample tests (t, Wilcoxon, single-case)";

// Control group of R's PlantGrowth data, with an empty cell.
const char* const ctrlTsv =
    "\tweight\n1\t4.17\n2\t5.58\n3\t5.18\n4\t\n5\t6.11\n6\t4.50\n7\t4.61\n8\t5.17\n9\t4.53\n"
    "10\t5.33\n11\t5.14\n";

// Fixture for the one-sample window. The tests lean on the form being reused: several keep the
// pointer from their first run and call run() again without taking its result, so a command that
// built a second form would break them.
class OnesampleWindow : public MainFormTest {
protected:
    // Triggering the action runs the command before the lookup. findChild gives nullptr when no
    // such form exists, so callers assert on the result before using it.
    TonesampleForm* run() {
        form().menuAction(onesampleMenuPath)->trigger();
        return form().findChild<TonesampleForm*>();
    }
    // A failed EXPECT here doesn't stop the test, so the form is still returned and each caller
    // makes its own null check.
    TonesampleForm* open() {
        fill(ctrlTsv);
        select("A1:A11");
        TonesampleForm* w = run();
        EXPECT_TRUE(dialogs().errors().isEmpty());
        return w;
    }
};

}  // namespace

TEST_F(OnesampleWindow, OpensWithThreeEmptyPages) {
    TonesampleForm* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "One-sample tests");
    QStringList captions;
    for (int i = 0; i < w->pageTabs->count(); ++i) captions << w->pageTabs->tabText(i);
    EXPECT_EQ(captions, QStringList({"t test", "Wilcoxon test", "Single-case"}));
    // Eleven rows are selected, but row 4 is empty, which leaves 10 values.
    EXPECT_EQ(w->N, 10);
    for (THTMLText* t : {w->t_HTMLText, w->wilcox_HTMLText, w->single_HTMLText})
        EXPECT_EQ(t->Text(), "");
    // The default "0" is also a usable input: ExactTestUpToTwelveDifferences computes without
    // typing a median.
    for (QLineEdit* e : {w->meanEdit, w->medianEdit, w->singleEdit}) EXPECT_EQ(e->text(), "0");
}

TEST_F(OnesampleWindow, EachPageComputesWithItsValue) {
    TonesampleForm* w = open();
    ASSERT_NE(w, nullptr);

    // t.test(x, mu = 4.8)
    w->meanEdit->setText("4.8");
    w->tcomputeButton->click();
    const QString t = w->t_HTMLText->Text();
    EXPECT_TRUE(t.startsWith("<b>Given mean:</b><ind x=\"120\">4.8<br>")) << t.toStdString();
    // Consistent with the interval below: 4.8 lies between 4.6149 and 5.4491, and p is well above
    // 0.05.
    EXPECT_TRUE(t.endsWith("<br><br>Means are not significantly different</br>"));
    const ReportValues tv(t);
    EXPECT_EQ(tv.text("Sample mean"), "5.032");
    // The bounds depend on the core's approximate t quantile, so they are compared as numbers with
    // a tolerance, while the other results are matched as text.
    const auto [lo, hi] = tv.interval("95% conf. interval", 0);
    EXPECT_NEAR(lo, 4.6149, 1e-4);
    EXPECT_NEAR(hi, 5.4491, 1e-4);
    EXPECT_EQ(tv.text("Difference"), "0.232");
    EXPECT_EQ(tv.text("t"), "1.2582");
    EXPECT_EQ(tv.text("p (same mean)"), "0.23998");

    // wilcox.test(x, mu = 4, exact = FALSE, correct = FALSE); psignrank for the exact p.
    w->medianEdit->setText("4");
    w->wilcox_computeButton->click();
    const QString wt = w->wilcox_HTMLText->Text();
    EXPECT_TRUE(wt.endsWith("<br><br>Medians are significantly different<br>"));
    const ReportValues wv(wt);
    EXPECT_EQ(wv.text("Sample median"), "5.155");
    // All ten values exceed 4, so W is the full rank sum, 10 * 11 / 2 = 55.
    EXPECT_EQ(wv.text("W"), "55");
    EXPECT_EQ(wv.text("Normal appr. z"), "2.8031");
    EXPECT_EQ(wv.text("p (same median)"), "0.005062");
    // With every difference positive, only one sign pattern of 1024 is as extreme on each side: 2
    // / 1024 = 0.001953125, shown with 5 significant digits.
    EXPECT_EQ(wv.text("p (exact)"), "0.0019531");

    // Crawford and Howell's single-case test of 3.5.
    w->singleEdit->setText("3.5");
    w->single_computeButton->click();
    const QString st = w->single_HTMLText->Text();
    EXPECT_TRUE(st.endsWith("Single case is significantly different from sample"));
    const ReportValues sv(st);
    EXPECT_EQ(sv.text("Z"), "-2.6274");
    // This label occurs twice in the report, so the index picks the occurrence: 0 is the p of Z, 1
    // the p of t.
    EXPECT_EQ(sv.text("p(two tailed)", 0), "0.0086046");
    // t is Z shrunk for the sample size: -2.6274 / sqrt(1 + 1/10) = -2.5051.
    EXPECT_EQ(sv.text("t"), "-2.5051");
    EXPECT_EQ(sv.text("p(two tailed)", 1), "0.033579");
}

TEST_F(OnesampleWindow, WilcoxonLeavesOutValuesEqualToTheMedian) {
    fill("\tx\n1\t3\n2\t1.5\n3\t3\n4\t4.2\n5\t5.1\n6\t2.4\n7\t6.3\n");
    select("A1:A7");
    TonesampleForm* w = run();
    ASSERT_NE(w, nullptr);
    w->medianEdit->setText("3");
    w->wilcox_computeButton->click();
    const QString text = w->wilcox_HTMLText->Text();
    // n = 5: the note, then the exact p over 32 patterns.
    EXPECT_TRUE(text.startsWith("Normal approximation inaccurate (N&lt;6)</br><br>"));
    // The source text holds the escaped &lt;, so the document's plain text is checked too: a bare
    // < could be taken for the start of a tag.
    EXPECT_TRUE(w->wilcox_HTMLText->document()->toPlainText().startsWith(
        "Normal approximation inaccurate (N<6)"));
    const ReportValues v(text);
    // The differences left are -1.5, 1.2, 2.1, -0.6 and 3.3. Ranked by size, the positive ones
    // hold ranks 2, 4 and 5, which add up to 11.
    EXPECT_EQ(v.text("W"), "11");
    EXPECT_EQ(v.text("p (same median)"), "0.34523");
    // Seven of the 32 sign patterns give a rank sum of 11 or more, and as many give 4 or less: 14
    // / 32 = 0.4375.
    EXPECT_EQ(v.text("p (exact)"), "0.4375");

    // Every value equal to the given median.
    grid().clearCells();
    fill("\tx\n1\t2\n2\t2\n3\t2\n");
    select("A1:A3");
    // Changing the grid and selection isn't enough: the command must run again for the form to
    // take the new sample. w still points to the same form.
    run();
    w->medianEdit->setText("2");
    w->wilcox_computeButton->click();
    EXPECT_TRUE(w->wilcox_HTMLText->Text().endsWith(
        "All values equal the given median, can not compute<br>"));
}

// Checks both sides of the limit: 12 differences still get the exact p, 13 get the note in its
// place.
TEST_F(OnesampleWindow, ExactTestUpToTwelveDifferences) {
    for (int n : {12, 13}) {
        SCOPED_TRACE(n);
        QString tsv = "\tx\n";
        // The values 1.5, 3, 4.5 and so on are distinct and above the default median 0, so none is
        // left out and N equals n.
        for (int i = 1; i <= n; ++i) tsv += QString("%1\t%2\n").arg(i).arg(i * 1.5);
        grid().clearCells();
        fill(tsv);
        select(QString("A1:A%1").arg(n));
        TonesampleForm* w = run();
        ASSERT_NE(w, nullptr);
        w->wilcox_computeButton->click();
        EXPECT_EQ(w->wilcox_HTMLText->Text().contains("Exact test not executed (N>12)<br><br>"),
                  n == 13);
        EXPECT_EQ(w->wilcox_HTMLText->Text().contains("<b><i>p</i> (exact)</b>:"), n == 12);
    }
}

TEST_F(OnesampleWindow, TypedValuesAndZeroVariance) {
    TonesampleForm* w = open();
    ASSERT_NE(w, nullptr);
    // A comma is not the decimal separator of the test locale (en_US).
    w->meanEdit->setText("4,8");
    w->tcomputeButton->click();
    EXPECT_EQ(w->t_HTMLText->Text(), "Invalid value for mean<br>");
    w->medianEdit->setText("x");
    w->wilcox_computeButton->click();
    EXPECT_EQ(w->wilcox_HTMLText->Text(), "Invalid value for median<br>");
    // An empty box is refused like any other bad text, not read as 0.
    w->singleEdit->setText("");
    w->single_computeButton->click();
    EXPECT_EQ(w->single_HTMLText->Text(), "Invalid value for single case<br>");
    // Bad input is reported on the page itself, so no error box may have appeared.
    EXPECT_TRUE(dialogs().errors().isEmpty());

    grid().clearCells();
    fill("\tx\n1\t7\n2\t7\n3\t7\n");
    select("A1:A3");
    run();
    // The typed mean equals the sample's, so t would be 0 / 0. The zero-variance line must appear
    // here as well as for the single case of 1, which differs from the mean.
    w->meanEdit->setText("7");
    w->tcomputeButton->click();
    w->singleEdit->setText("1");
    w->single_computeButton->click();
    EXPECT_EQ(w->t_HTMLText->Text(), "Zero variance in data, can not compute<br>");
    EXPECT_EQ(w->single_HTMLText->Text(), "Zero variance in data, can not compute<br>");
}

// In the second case neither "?" nor the empty cell counts as a value, so three selected rows
// yield just one.
TEST_F(OnesampleWindow, SelectionErrors) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* error;
    } cases[] = {
        {"\tx\ty\n1\t1\t2\n2\t3\t4\n", "A1:B2", "One column must be selected"},
        {"\tx\n1\t1\n2\t?\n3\t\n", "A1:A3", "More than one value must be given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tsv);
        grid().clearCells();
        fill(c.tsv);
        select(c.range);
        // Drops the errors of the previous case, since the check below compares the whole list.
        dialogs().clear();
        TonesampleForm* w = run();
        // The form exists even after a refused selection. It just stays hidden and holds no
        // columns, so its buttons can still be clicked from here.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->columns, nullptr);
        // Compute does nothing without a sample.
        w->tcomputeButton->click();
        EXPECT_EQ(w->t_HTMLText->Text(), "");
    }
}
