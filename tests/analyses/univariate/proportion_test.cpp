// The single proportion: binom.test's exact interval and prop.test(correct = FALSE)'s p
// (proportion_reference.R), the typed-input messages, and the window through its menu command.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "analyses/univariate/proportionCalc.h"
#include "analyses/univariate/proportionUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

// The numeric functions are checked directly first. The form is then driven by setting its edits,
// clicking compute and reading the report text back. One sample, 37 of 80, runs through all three
// tests: as a count for the interval, as 37/80 for the z test and as the typed 0.4625 in the
// window, so the report must show rounded forms of the values checked before it.
TEST(SingleProportion, ExactIntervalAgreesWithBinomTest) {
    // d successes out of n. The 0/10 and 10/10 rows pin the closed ends, exactly 0 and 1, and
    // mirror each other: 0.3084971078 = 1 - 0.6915028922.
    struct Case {
        int d, n;
        double lo, hi;
    } cases[] = {{2, 10, 0.02521072633, 0.55609546231},
                 {0, 10, 0.0, 0.3084971078},
                 {10, 10, 0.6915028922, 1.0},
                 {1, 4, 0.00630946321, 0.80587955032},
                 {37, 80, 0.3502764265, 0.5775824720}};
    for (const Case& c : cases) {
        // Starting from NaN makes a bound that is never written fail, because EXPECT_NEAR does not
        // accept NaN.
        double lo = NAN, hi = NAN;
        proportion::clopperPearson(c.d, c.n, lo, hi);
        EXPECT_NEAR(lo, c.lo, 1e-8) << c.d << "/" << c.n;
        EXPECT_NEAR(hi, c.hi, 1e-8) << c.d << "/" << c.n;
    }
}

TEST(SingleProportion, ZTestAgreesWithPropTest) {
    // The standard error comes from the hypothetical proportion: (0.4625 - 0.3) / sqrt(0.3 * 0.7 /
    // 80) = 3.1717.
    const proportion::ProportionResult r = proportion::proportionTest(37.0 / 80, 80, 0.3);
    EXPECT_NEAR(r.z, 3.171675237, 1e-8);
    EXPECT_NEAR(r.p, 0.001515623959, 1e-10);
    // 0.25 of 10 rounds 2.5 to the even 2: binom.test(2, 10)'s interval.
    const proportion::ProportionResult q = proportion::proportionTest(0.25, 10, 0.5);
    EXPECT_NEAR(q.exactLow, 0.02521072633, 1e-8);
    EXPECT_NEAR(q.exactHigh, 0.55609546231, 1e-8);
    // With no successes p(1 - p)/n is 0, so the normal interval shrinks to the single point 0.
    const proportion::ProportionResult zero = proportion::proportionTest(0, 10, 0.5);
    EXPECT_EQ(zero.exactLow, 0.0);
    EXPECT_EQ(zero.normalLow, 0.0);
    EXPECT_EQ(zero.normalHigh, 0.0);
}

namespace {
class ProportionWindow : public MainFormTest {};
}  // namespace

TEST_F(ProportionWindow, ComputesAndReportsInputErrors) {
    form().menuAction("Univariate>Single proportion test")->trigger();
    auto* w = form().findChild<TproportionForm*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->hypEdit->text(), "0.5");
    struct Case {
        // Each row spoils one field only, so the message shows which check fired. The first three
        // rows are not numbers; the last three parse but are out of range, a hypothetical
        // proportion of exactly 1 included.
        const char *obs, *n, *hyp, *report;
    } cases[] = {
        {"x", "10", "0.5", "Invalid value for observed proportion<br>"},
        {"0.2", "10", "x", "Invalid value for hypothetical proportion<br>"},
        {"0.2", "ten", "0.5", "Invalid value for sample size N<br>"},
        {"1.2", "10", "0.5", "Invalid value for observed proportion<br>"},
        {"0.2", "10", "1", "Invalid value for hypothetical proportion<br>"},
        {"0.2", "1", "0.5", "Invalid value for sample size N<br>"},
    };
    for (const Case& c : cases) {
        w->obsEdit->setText(c.obs);
        w->nEdit->setText(c.n);
        w->hypEdit->setText(c.hyp);
        w->tcomputeButton->click();
        // Comparing the whole text also shows that each message replaces the previous one.
        EXPECT_EQ(w->p_HTMLText->Text(), c.report);
    }
    w->obsEdit->setText("0.4625");
    w->nEdit->setText("80");
    w->hypEdit->setText("0.3");
    w->tcomputeButton->click();
    const QString text = w->p_HTMLText->Text();
    EXPECT_TRUE(
        text.contains("<b>95% conf. interval (exact):</b><ind x=\"170\">(0.3503 0.5776)<br>"))
        << text.toStdString();
    const testkit::ReportValues v(text);
    EXPECT_EQ(v.text("Z"), "3.1717");
    EXPECT_EQ(v.text("p (same)"), "0.0015156");
}
