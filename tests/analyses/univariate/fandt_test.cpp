// F and t tests from typed parameters: the report against R, the order of the input checks,
// and the window opened from its menu item.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>

#include "analyses/univariate/fandtCalc.h"
#include "analyses/univariate/fandtReport.h"
#include "analyses/univariate/fandtUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"

namespace fandt {

namespace {

QString report(const QString& f, const QString& pf, const QString& t, const QString& pt,
               const QString& tu, const QString& pu) {
    return "<b><i>F</i> :</b><ind x=\"100\">" + f +
           "<ind x=\"200\"><b><i>p</i> (same var.)</b>:<ind x=\"310\">" + pf + "<br>" +
           "<b><i>t</i> :</b><ind x=\"100\">" + t +
           "<ind x=\"200\"><b><i>p</i> (same mean)</b>:<ind x=\"310\">" + pt + "<br>" +
           "<b>Uneq. var. <i>t</i> :</b><ind x=\"100\">" + tu +
           "<ind x=\"200\"><b><i>p</i> (same mean)</b>:<ind x=\"310\">" + pu + "<br>";
}

QString run(const QStringList& texts) {
    FandtInput in;
    QString text;
    if (!readFandtInput(texts, in, text)) return text;
    return fandtReport(fandtcompute(in));
}

}  // namespace

// R, to 5 significant digits:
//   f <- max(v1, v2)/min(v1, v2); pF <- min(1, 2*pf(f, d1, d2, lower.tail = FALSE)) with d1 the
//   larger variance's n - 1; t <- (m1 - m2)/sqrt(sp2*(1/n1 + 1/n2)), pooled sp2 on
//   n1 + n2 - 2 df, pt <- 2*pt(-abs(t), n1 + n2 - 2); Welch tu <- (m1 - m2)/sqrt(v1/n1 + v2/n2)
//   with Welch-Satterthwaite df, pu <- 2*pt(-abs(tu), dfw).
TEST(Fandt, ReportsAgreeWithR) {
    struct Case {
        QStringList texts;
        QString expected;
    };
    const Case cases[] = {
        // Equal variances and sizes: F = 1, p = 1; t = -2.2361 on 18 df.
        {{"10", "4", "10", "12", "4", "10"},
         report("1", "1", "-2.2361", "0.03825", "-2.2361", "0.03825")},
        {{"5.2", "2.5", "8", "4.1", "0.9", "12"},
         report("2.7778", "0.12642", "1.9533", "0.066505", "1.7671", "0.10655")},
        // The larger variance in sample 2; equal means give t = 0 and p = 1.
        {{"3", "0.25", "5", "3", "1.75", "31"}, report("7", "0.070479", "0", "1", "0", "1")},
        {{"-0.5", "1e-4", "40", "-0.4", "3e-4", "25"},
         report("3", "0.0022362", "-29.55", "1.2491E-38", "-26.261", "3.2047E-24")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.texts), c.expected) << c.texts.join(" ").toStdString();
}

TEST(Fandt, TheFirstFaultyValueIsReported) {
    struct Case {
        QStringList texts;
        const char* expected;
    };
    const Case cases[] = {
        {{"x", "", "", "", "", ""}, "Invalid value for mean 1<br>"},
        {{"1", "", "", "", "", ""}, "Invalid value for variance 1<br>"},
        {{"1", "2", "3.5", "", "", ""}, "Invalid value for sample 1 size N<br>"},
        {{"1", "2", "3", "1,5", "", ""}, "Invalid value for mean 2<br>"},
        {{"1", "2", "3", "1", "NaN", ""}, "Invalid value for variance 2<br>"},
        {{"1", "2", "3", "1", "2", ""}, "Invalid value for sample 2 size<br>"},
        {{"1", "2", "3", "1", "2", "99999999999"}, "Invalid value for sample 2 size<br>"},
        // Variances are checked before sizes.
        {{"1", "0", "1", "1", "2", "5"}, "Invalid value (negative or zero) for variance<br>"},
        {{"1", "2", "1", "1", "-2", "5"}, "Invalid value (negative or zero) for variance<br>"},
        {{"1", "2", "1", "1", "2", "5"}, "Invalid value for sample size N<br>"},
        {{"1", "2", "5", "1", "2", "-3"}, "Invalid value for sample size N<br>"},
        // Two sizes whose degrees of freedom would not fit in an integer.
        {{"1", "2", "2000000000", "1", "2", "2000000000"}, "Invalid value for sample size N<br>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.texts), c.expected) << c.texts.join(" ").toStdString();
    // Decimal numbers are read in the user's locale.
    testkit::setLocale("de_DE");
    EXPECT_EQ(run({"5,2", "2,5", " 8 ", "4,1", "0,9", "12"}),
              report("2,7778", "0,12642", "1,9533", "0,066505", "1,7671", "0,10655"));
    testkit::setLocale("en_US");
}

TEST(Fandt, ExtremeValuesGiveNoNumberTexts) {
    // Variances so small that Welch's degrees of freedom underflow, means whose difference
    // overflows: the report shows "?" rather than NAN or INF.
    const QString small = run({"1", "1e-300", "5", "2", "1e-300", "5"});
    const QString large = run({"1e308", "1", "5", "-1e308", "1", "5"});
    for (const QString& text : {small, large}) {
        EXPECT_FALSE(text.contains("NAN")) << text.toStdString();
        EXPECT_FALSE(text.contains("INF")) << text.toStdString();
    }
}

using FandtWindowTest = MainFormTest;

TEST_F(FandtWindowTest, ComputesFromTheMenuWindow) {
    form().menuAction("Univariate>F and t tests from parameters")->trigger();
    auto* f = form().findChild<TfandtForm*>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "F and t tests from entered parameters");
    EXPECT_EQ(f->p_HTMLText->Text(), "");

    // Only the boxes before N2 filled: the N2 message alone.
    f->mean1Edit->setText("10");
    f->var1Edit->setText("4");
    f->N1Edit->setText("10");
    f->mean2Edit->setText("12");
    f->var2Edit->setText("4");
    f->computeButton->click();
    EXPECT_EQ(f->p_HTMLText->Text(), "Invalid value for sample 2 size<br>");

    f->N2Edit->setText("10");
    f->computeButton->click();
    EXPECT_EQ(f->p_HTMLText->Text(), report("1", "1", "-2.2361", "0.03825", "-2.2361", "0.03825"));
    EXPECT_TRUE(dialogs().errors().isEmpty());

    f->copyButtonClick();
    EXPECT_EQ(QApplication::clipboard()->text(),
              "F :\t1\tp (same var.):\t1\r\nt :\t-2.2361\tp (same mean):\t0.03825\r\n"
              "Uneq. var. t :\t-2.2361\tp (same mean):\t0.03825\r\n");
    const int printed = dialogs().printCount;
    f->printButtonClick();
    EXPECT_EQ(dialogs().printCount, printed + 1);

    // A second menu click brings back the same window.
    form().menuAction("Univariate>F and t tests from parameters")->trigger();
    EXPECT_EQ(form().findChildren<TfandtForm*>().size(), 1);
}

// Means of opposite sign near the largest double: their difference passes the double range, but
// t = 2e308/sqrt(1e300 (1/10 + 1/10)) = 4.4721359549995797e158 does not (R: (1e308/2 + 1e308/2) /
// (sqrt(1e300 * 0.2)/2)), and its p is 0 to double precision. With variances of 1, t itself is
// beyond the range: "?" with p = 0, never p = 1.
TEST(FandtCalc, MeansNearTheLargestDouble) {
    FandtResult r = fandtcompute({1e308, 1e300, 10, -1e308, 1e300, 10});
    EXPECT_NEAR(r.t, 4.4721359549995797e158, 1e-14 * 4.47e158);
    EXPECT_EQ(r.pt, 0.0);
    EXPECT_NEAR(r.tu, 4.4721359549995797e158, 1e-14 * 4.47e158);
    EXPECT_EQ(r.pu, 0.0);
    EXPECT_EQ(r.f, 1.0);
    r = fandtcompute({1e308, 1, 10, -1e308, 1, 10});
    EXPECT_TRUE(std::isnan(r.t));
    EXPECT_EQ(r.pt, 0.0);
    EXPECT_EQ(r.pu, 0.0);
    EXPECT_EQ(fandtReport(r), report("1", "1", "?", "0", "?", "0"));
}

}  // namespace fandt
