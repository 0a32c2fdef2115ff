// The two-sample window driven through its menu command: selection, checks and error boxes,
// the six report pages, Recompute, the count boxes, Copy and Print.
// Numbers are R's (tests/analyses/univariate/twosample_reference.R) written with 5 significant
// digits; Monte Carlo values are read from the page and checked within their error.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <cmath>

#include "analyses/univariate/twosampleUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

using testkit::ReportValues;

namespace {

const char* const twosampleMenuPath = "Univariate>Two-sample tests (F, t, Mann-Wh, Kolm-Sm etc.)";

// Student's sleep data as two columns.
const char* const sleepTsv =
    "\tDrug1\tDrug2\n"
    "1\t0.7\t1.9\n"
    "2\t-1.6\t0.8\n"
    "3\t-0.2\t1.1\n"
    "4\t-1.2\t0.1\n"
    "5\t-0.1\t-0.1\n"
    "6\t3.4\t4.4\n"
    "7\t3.7\t5.5\n"
    "8\t0.8\t1.6\n"
    "9\t0\t4.6\n"
    "10\t2\t3.4\n";

class TwosampleWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        setseed(-2);
        rtlRandSeed(5);
    }
    TtwosampleForm* run() {
        form().menuAction(twosampleMenuPath)->trigger();
        return form().findChild<TtwosampleForm*>();
    }
    void setType(const QString& letter, const QString& type) {
        grid().setCells(testkit::gridColumn(letter), 1, type);
    }
};

}  // namespace

TEST_F(TwosampleWindow, SleepDataOnEveryPage) {
    fill(sleepTsv);
    select("A1:B10");
    TtwosampleForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->processing);
    EXPECT_EQ(w->windowTitle(), "Two-sample tests");
    QStringList captions;
    for (int i = 0; i < w->pageTabs->count(); ++i) captions << w->pageTabs->tabText(i);
    EXPECT_EQ(captions, QStringList({"t test", "F test", "Mann-Whitney", "Mood median",
                                     "Kolmogorov-Smirnov", "Coeff. of variation"}));
    // Each page opens with its title and the two names.
    EXPECT_TRUE(w->t_HTMLText->Text().startsWith(
        "<b>Tests for equal means</b><br><br><i><b>Drug1</b></i><ind x=\"200\"><i><b>Drug2</b>"
        "</i><br>"));

    // t.test(g1), t.test(g2), t.test(g1, g2, var.equal = TRUE / FALSE); exactperm(g1, g2).
    const ReportValues t(w->t_HTMLText->Text());
    EXPECT_EQ(t.text("N", 0), "10");
    EXPECT_EQ(t.text("N", 1), "10");
    EXPECT_EQ(t.text("Mean", 0), "0.75");
    EXPECT_EQ(t.text("Mean", 1), "2.33");
    EXPECT_EQ(t.text("Variance", 0), "3.2006");
    EXPECT_EQ(t.text("Variance", 1), "4.009");
    const double conf[] = {-0.529780413526232, 2.02978041352623, 0.897677539376705,
                           3.76232246062329};
    // To their five printed digits.
    auto digits5 = [](double x) {
        return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 4);
    };
    for (int k = 0; k < 2; ++k) {
        const auto [lo, hi] = t.interval("95% conf.", k);
        EXPECT_NEAR(lo, conf[2 * k], digits5(conf[2 * k]));
        EXPECT_NEAR(hi, conf[2 * k + 1], digits5(conf[2 * k + 1]));
    }
    EXPECT_EQ(t.text("Difference between means"), "1.58");
    EXPECT_EQ(t.text("95% conf. interval (parametric)"), "(-0.20387 3.3639)");
    const auto [blo, bhi] = t.interval("95% conf. interval (bootstrap)");
    EXPECT_NEAR(blo, 0.01, 0.09);  // bootstrap, B = 2e5 in R
    EXPECT_NEAR(bhi, 3.15, 0.09);
    EXPECT_EQ(t.text("t"), "-1.8608");
    EXPECT_EQ(t.text("p (same mean)", 0), "0.079187");
    EXPECT_EQ(t.text("Uneq. var. t"), "-1.8608");
    EXPECT_EQ(t.text("p (same mean)", 1), "0.079394");
    EXPECT_NEAR(t.value("p (same mean)", 2), 0.081448, 4 * 0.0028);  // Monte Carlo
    EXPECT_EQ(t.text("p (same mean)", 3), "0.081448");               // exact

    // var.test(g2, g1); exactperm(g1, g2).
    const ReportValues f(w->F_HTMLText->Text());
    EXPECT_EQ(f.text("F"), "1.2526");
    EXPECT_EQ(f.text("p (same var.)", 0), "0.74272");
    EXPECT_NEAR(f.value("p (same var.)", 1), 0.6854, 4 * 0.0047);
    EXPECT_EQ(f.text("p (same var.)", 2), "0.6854");

    // wilcox.test(g1, g2, exact = FALSE, correct = TRUE); z from its formula in R; exactmw.
    const ReportValues mw(w->mann_HTMLText->Text());
    EXPECT_EQ(mw.text("Mean rank", 0), "8.05");
    EXPECT_EQ(mw.text("Mean rank", 1), "12.95");
    EXPECT_EQ(mw.text("Mann-Whitn U"), "25.5");
    EXPECT_EQ(mw.text("z"), "-1.8163");
    EXPECT_EQ(mw.text("p (same med.)", 0), "0.069328");
    EXPECT_NEAR(mw.value("p (same med.)", 1), 0.065817, 4 * 0.0025);
    EXPECT_EQ(mw.text("p (same med.)", 2), "0.065817");

    // chisq.test(table, correct = FALSE) of the counts above the pooled median.
    const ReportValues mood(w->mood_HTMLText->Text());
    EXPECT_EQ(mood.text("Chi2"), "3.2");
    EXPECT_EQ(mood.text("p (same med.)"), "0.073638");

    // ks.test(g1, g2)$statistic; the asymptotic tail from SciPy (see the rank tests). Exact
    // permutation p over all C(20, 10) splits: twosample_reference.py.
    const ReportValues ks(w->ks_HTMLText->Text());
    EXPECT_EQ(ks.text("D"), "0.4");
    EXPECT_EQ(ks.text("p (same dist.)", 0), "0.31285");
    EXPECT_NEAR(ks.value("p (same dist.)", 1), 0.39683, 4 * 0.0049);

    // Negative hours in the first sample: no coefficient of variation.
    EXPECT_TRUE(w->cvar_HTMLText->Text().endsWith("<b>Zero or negative value in column 1</b><br>"));

    // Copy takes the showing page's plain text; Print prints the window.
    w->pageTabs->setCurrentIndex(3);
    w->copyButton->click();
    EXPECT_EQ(QApplication::clipboard()->text(),
              "Tests for equal medians\r\n\r\nDrug1\tDrug2\r\nN:\t10\tN:\t10\r\n\r\n"
              "Chi2:\t3.2\tp (same med.):\t0.073638\r\n");
    w->printButton->click();
    EXPECT_EQ(dialogs().printCount, 1);
}

TEST_F(TwosampleWindow, OneColumnSplitByItsGroupColumn) {
    // PlantGrowth, control and treatment 1 in one column with a group column.
    fill(
        "\tgroup\tweight\n"
        "1\tctrl\t4.17\n2\tctrl\t5.58\n3\tctrl\t5.18\n4\tctrl\t6.11\n5\tctrl\t4.50\n"
        "6\ttrt1\t4.81\n7\ttrt1\t4.17\n8\ttrt1\t4.41\n9\ttrt1\t3.59\n10\ttrt1\t5.87\n"
        "11\tctrl\t4.61\n12\tctrl\t5.17\n13\tctrl\t4.53\n14\tctrl\t5.33\n15\tctrl\t5.14\n"
        "16\ttrt1\t3.83\n17\ttrt1\t6.03\n18\ttrt1\t4.89\n19\ttrt1\t4.32\n20\ttrt1\t4.69\n");
    setType("A", "Group");
    select("A1:B20");
    TtwosampleForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(w->col1->name, "ctrl");
    EXPECT_EQ(w->col2->name, "trt1");
    EXPECT_EQ(w->N1, 10);
    EXPECT_EQ(w->N2, 10);
    // cvtest(ctrl, trt1) in the script; the bootstrap ends from R with B = 2e5.
    const ReportValues cv(w->cvar_HTMLText->Text());
    EXPECT_EQ(cv.text("CV", 0), "11.588");
    EXPECT_EQ(cv.text("CV", 1), "17.028");
    const auto [lo1, hi1] = cv.interval("95% conf.", 0);
    const auto [lo2, hi2] = cv.interval("95% conf.", 1);
    EXPECT_NEAR(lo1, 8.3297, 0.25);
    EXPECT_NEAR(hi1, 16.530, 0.25);
    EXPECT_NEAR(lo2, 12.844, 0.4);
    EXPECT_NEAR(hi2, 25.495, 0.4);
    EXPECT_EQ(cv.text("T"), "10.575");
    EXPECT_EQ(cv.text("Expected T"), "7.7601");
    EXPECT_EQ(cv.text("z"), "1.2785");
    EXPECT_EQ(cv.text("p (one-tailed)"), "0.10053");
    EXPECT_EQ(cv.text("p (two-tailed)"), "0.20106");
    // t.test(ctrl, trt1, var.equal = TRUE)
    const ReportValues t(w->t_HTMLText->Text());
    EXPECT_EQ(t.text("t"), "1.1913");
    EXPECT_EQ(t.text("p (same mean)"), "0.24902");
}

TEST_F(TwosampleWindow, SelectionErrors) {
    struct Case {
        const char* tsv;
        const char* range;
        bool group;
        const char* error;
    };
    const Case cases[] = {
        // Three labels in the group column.
        {"\tg\tx\n1\ta\t1\n2\tb\t2\n3\tc\t3\n4\ta\t4\n5\tb\t5\n6\tc\t6\n", "A1:B6", true,
         "Two columns or groups not selected"},
        // One column without a group column.
        {"\tx\n1\t1\n2\t2\n3\t3\n", "A1:A3", false, "Two columns or groups not selected"},
        // Three columns.
        {"\tx\ty\tz\n1\t1\t2\t3\n2\t4\t5\t6\n", "A1:C2", false,
         "Two columns or groups not selected"},
        // One known value in the second column.
        {"\tx\ty\n1\t1\t2\n2\t3\t?\n3\t4\t\n", "A1:B3", false, "More than one value must be given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tsv);
        grid().clearCells();
        fill(c.tsv);
        grid().setCells(testkit::gridColumn("A"), 1, c.group ? "Group" : "-");
        select(c.range);
        dialogs().clear();
        TtwosampleForm* w = run();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->columns, nullptr);
        EXPECT_EQ(w->t_HTMLText->Text(), "Computing ...");
    }
}

TEST_F(TwosampleWindow, RecomputeAfterAFailedExecuteComputesNothing) {
    fill(sleepTsv);
    select("A1:B10");
    TtwosampleForm* w = run();
    ASSERT_NE(w, nullptr);
    const QString before = w->t_HTMLText->Text();
    select("A1:A10");  // one column, no groups
    run();
    EXPECT_EQ(dialogs().errors(), QStringList({"Two columns or groups not selected"}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->columns, nullptr);
    w->computeButton->click();
    w->F_computeButton->click();
    w->mann_computeButton->click();
    w->ks_computeButton->click();
    w->cvar_computeButton->click();
    EXPECT_EQ(w->t_HTMLText->Text(), before);
}

TEST_F(TwosampleWindow, RecomputeReadsTheCountsAndRefusesUnusableOnes) {
    fill(sleepTsv);
    select("A1:B10");
    TtwosampleForm* w = run();
    ASSERT_NE(w, nullptr);
    const QString mood = w->mood_HTMLText->Text();
    const QString ks = w->ks_HTMLText->Text();

    w->bootEdit->setText("38");
    w->computeButton->click();
    EXPECT_EQ(w->t_HTMLText->Text(), "Bootstrap N must be a whole number from 39 to 1000000<br>");
    w->bootEdit->setText("99");
    w->permEdit->setText("9.5");
    w->computeButton->click();
    EXPECT_EQ(w->t_HTMLText->Text(), "'9.5' is not a valid integer value<br>");
    w->permEdit->setText("0");
    w->computeButton->click();
    EXPECT_EQ(w->t_HTMLText->Text(), "Permutation N must be a whole number from 1 to 10000000<br>");
    w->CV_bootEdit->setText("x");
    w->cvar_computeButton->click();
    EXPECT_EQ(w->cvar_HTMLText->Text(), "'x' is not a valid integer value<br>");

    // A Recompute redraws its own page only, with new draws.
    w->permEdit->setText("199");
    w->computeButton->click();
    EXPECT_TRUE(w->t_HTMLText->Text().startsWith("<b>Tests for equal means</b>"));
    w->F_permEdit->setText("1");
    w->F_computeButton->click();
    EXPECT_TRUE(w->F_HTMLText->Text().contains(
        QRegularExpression("<b>Monte Carlo permutation:</b><ind x=\"200\"><b><i>p</i> \\(same "
                           "var.\\)</b>:<ind x=\"310\">(0.5|1)<br>")));
    EXPECT_EQ(w->mood_HTMLText->Text(), mood);
    EXPECT_EQ(w->ks_HTMLText->Text(), ks);
    EXPECT_TRUE(w->computeButton->isEnabled());
    EXPECT_TRUE(w->closeButton->isEnabled());
    EXPECT_FALSE(w->processing);
}

TEST_F(TwosampleWindow, EqualValuesAndNoExactTestsAboveTwentySix) {
    // A sample of equal values stops the t and F pages after the variance line.
    fill("\tx\ty\n1\t0.1\t1\n2\t0.1\t2\n3\t0.1\t4\n");
    select("A1:B3");
    TtwosampleForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->t_HTMLText->Text().endsWith(
        "<b>Variance:</b><ind x=\"100\">0<ind x=\"200\"><b>Variance:</b><ind x=\"310\">2.3333"
        "<br><br><b>Zero variance, can not perform tests<br>"));
    EXPECT_TRUE(
        w->F_HTMLText->Text().endsWith("<br><br><b>Zero variance, can not perform tests</b><br>"));

    // 14 + 13 values: no exact lines.
    QString tsv = "\tx\ty\n";
    for (int i = 1; i <= 14; ++i)
        tsv += QString("%1\t%2\t%3\n")
                   .arg(i)
                   .arg(i * 1.5)
                   .arg(i <= 13 ? QString::number(i * 1.1 + 2) : "");
    grid().clearCells();
    fill(tsv);
    select("A1:B14");
    run();
    EXPECT_EQ(w->N1 + w->N2, 27);
    for (THTMLText* page : {w->t_HTMLText, w->F_HTMLText, w->mann_HTMLText})
        EXPECT_FALSE(page->Text().contains("Exact permutation")) << page->Text().toStdString();
    EXPECT_TRUE(w->mann_HTMLText->Text().endsWith("<br>"));
}

TEST_F(TwosampleWindow, WhileProcessingNothingStartsAndClosingIsRefused) {
    fill(sleepTsv);
    select("A1:B10");
    TtwosampleForm* w = run();
    ASSERT_NE(w, nullptr);
    const QString t = w->t_HTMLText->Text();
    w->processing = true;
    select("A1:A10");
    run();
    w->computeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(w->t_HTMLText->Text(), t);
    EXPECT_NE(w->columns, nullptr);
    EXPECT_FALSE(w->close());
    w->processing = false;
    EXPECT_TRUE(w->close());
}
