// Standard tests against R 4.2: t.test, var.test, cor.test, ks.test, shapiro.test and lm.
// The R calls that produced each fixture are given beside it.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "core/distributions.h"
#include "core/random.h"
#include "core/specfun.h"
#include "core/tests.h"
#include "support/numkit.h"
#include "support/offsetforms.h"
#include "support/testkit.h"

namespace {

class StatTests : public VornTest {};

using numkit::vec;

// A 1-based vector of f(1), ..., f(n).
template <class F>
TarrayD vecOf(int n, F f) {
    TarrayD v(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) v[i] = f(i);
    return v;
}

}  // namespace

// a <- c(19.1, 21.3, 18.4, 22.7, 20.5, 19.9, 23.1); b <- c(17.2, 18.8, 16.9, 19.5, 18.1, 17.7)
// t.test(a, b, var.equal = TRUE); t.test(a, b); var.test(a, b)
TEST_F(StatTests, TwoSampleTestsFromSummaries) {
    const double ma = 20.7142857142857, va = 3.10809523809524;
    const double mb = 18.0333333333333, vb = 0.966666666666668;
    double t = 0, p = 0;
    ttest(7, 6, t, va, vb, ma, mb, p);
    EXPECT_NEAR(t, 3.29816023026589, 1e-10);
    EXPECT_NEAR(p, 0.00710113484138178, 1e-6 * 0.0071);
    tutest(7, 6, t, va, vb, ma, mb, p);
    EXPECT_NEAR(t, 3.44640771652779, 1e-10);
    EXPECT_NEAR(p, 0.00662503415560664, 1e-6 * 0.0066);  // df 9.6237, not rounded
    ttest(6, 7, t, vb, va, mb, ma, p);
    EXPECT_NEAR(t, -3.29816023026589, 1e-10);

    double f = 0;
    ftest(7, 6, f, va, vb, p);
    EXPECT_NEAR(f, 3.21527093596059, 1e-10);
    EXPECT_NEAR(p, 0.220843244947327, 1e-6);
    // The larger variance goes on top whichever sample it belongs to.
    ftest(6, 7, f, vb, va, p);
    EXPECT_NEAR(f, 3.21527093596059, 1e-10);
    EXPECT_NEAR(p, 0.220843244947327, 1e-6);

    ttest(5, 8, t, 2.0, 3.0, 4.5, 4.5, p);
    EXPECT_EQ(t, 0.0);
    EXPECT_DOUBLE_EQ(p, 1.0);
    tutest(5, 8, t, 2.0, 3.0, 4.5, 4.5, p);
    EXPECT_EQ(t, 0.0);
    EXPECT_DOUBLE_EQ(p, 1.0);
    ftest(6, 6, f, 2.5, 2.5, p);
    EXPECT_EQ(f, 1.0);
    EXPECT_NEAR(p, 1.0, 1e-12);
    // Unequal sizes: 2 P(F > 1) exceeds 1 and is folded back, as var.test's
    // 2 min(pf(1, 7, 4), 1 - pf(1, 7, 4)).
    ftest(5, 8, f, 2.5, 2.5, p);
    EXPECT_EQ(f, 1.0);
    EXPECT_NEAR(p, 0.934428468272627, 1e-6);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(StatTests, TwoSampleTestsDegenerate) {
    struct Case {
        int na, nb;
        double va, vb, ma, mb;
        double t;  // expected t: 0 or missing
    };
    // Constant samples, single values: never a NaN, never a significant p.
    const Case cases[] = {{4, 4, 0.0, 0.0, 1.0, 1.0, 0.0},     {4, 4, 0.0, 0.0, 1.0, 2.0, missing},
                          {1, 1, 0.0, 0.0, 3.0, 5.0, missing}, {1, 1, 0.0, 0.0, 3.0, 3.0, 0.0},
                          {0, 0, 0.0, 0.0, 3.0, 5.0, missing}, {0, 5, 0.0, 2.0, 3.0, 5.0, missing}};
    for (const Case& c : cases) {
        double t = -1, p = -1;
        ttest(c.na, c.nb, t, c.va, c.vb, c.ma, c.mb, p);
        EXPECT_EQ(t, c.t) << c.na << " " << c.nb << " " << c.ma << " " << c.mb;
        EXPECT_EQ(p, 1.0);
        t = p = -1;
        tutest(c.na, c.nb, t, c.va, c.vb, c.ma, c.mb, p);
        EXPECT_EQ(t, c.t) << c.na << " " << c.nb << " " << c.ma << " " << c.mb;
        EXPECT_EQ(p, 1.0);
    }
    // One value in a sample: the pooled test takes its variance from the other sample
    // (t.test(3, c(4, 5, 5, 6, 5), var.equal = TRUE)); Welch's test has no degrees of freedom.
    double t = -1, p = -1;
    ttest(1, 5, t, 0.0, 0.5, 3.0, 5.0, p);
    EXPECT_NEAR(t, -2.58198889747161, 1e-12);
    EXPECT_NEAR(p, 0.0611988196375124, 1e-7);
    tutest(1, 5, t, 0.0, 0.5, 3.0, 5.0, p);
    EXPECT_EQ(t, missing);
    EXPECT_EQ(p, 1.0);

    // A zero variance cannot form F.
    for (auto [va, vb] : {std::pair{0.0, 2.0}, {2.0, 0.0}, {0.0, 0.0}}) {
        double f = -1, p = -1;
        ftest(5, 5, f, va, vb, p);
        EXPECT_EQ(f, missing);
        EXPECT_EQ(p, 1.0);
    }
    double f = -1;
    p = -1;
    ftest(1, 5, f, 1.0, 2.0, p);
    EXPECT_EQ(f, missing);
    EXPECT_EQ(p, 1.0);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

// x <- c(3.1, 1.2, 5.6, 4.4, 2.8, 6.9, 7.3, 0.5, 8.8, 6.1)
// y <- c(2.0, 1.5, 4.9, 5.1, 2.2, 7.7, 6.0, 1.1, 9.4, 3.3)
// cor.test(x, y, method = "kendall", exact = FALSE, continuity = FALSE)
TEST_F(StatTests, KendallTau) {
    const TarrayD x = vec({3.1, 1.2, 5.6, 4.4, 2.8, 6.9, 7.3, 0.5, 8.8, 6.1});
    const TarrayD y = vec({2.0, 1.5, 4.9, 5.1, 2.2, 7.7, 6.0, 1.1, 9.4, 3.3});
    double tau, z, p;
    kendl1(x, y, 10, tau, z, p);
    EXPECT_NEAR(tau, 0.777777777777778, 1e-12);
    EXPECT_NEAR(z, 3.13049516849971, 1e-10);
    // erfcc's fractional error and the rounded sqrt(2) allow a few 1e-7 relative.
    EXPECT_NEAR(p, 0.00174511869952891, 5e-7 * 0.00175);

    // With ties tau is tau-b (cor(xt, yt, method = "kendall")); z has no tie correction:
    // tau / sqrt((4n + 10)/(9n(n - 1))) and p = 2 pnorm(-|z|), worked in R.
    const TarrayD xt = vec({1, 2, 2, 3, 4, 4, 4, 5, 6, 7});
    const TarrayD yt = vec({2, 1, 3, 3, 5, 4, 6, 6, 8, 7});
    kendl1(xt, yt, 10, tau, z, p);
    EXPECT_NEAR(tau, 0.833569639401696, 1e-12);
    EXPECT_NEAR(z, 3.35505307982792, 1e-10);
    EXPECT_NEAR(p, 0.000793497574523036, 5e-7 * 0.00079);

    // tau rests on the order alone: the same pairs at any scale within the double range give the
    // same tau, z and p (the product of two differences underflows below 1E-162 and overflows
    // above 1E154).
    for (double scale : {1e-300, 1e-170, 1e-163, 1e155, 1e300}) {
        SCOPED_TRACE(scale);
        for (auto [a, b, t] :
             {std::tuple{&x, &y, 0.777777777777778}, {&xt, &yt, 0.833569639401696}}) {
            TarrayD as = *a, bs = *b;
            for (int i = 1; i <= 10; ++i) {
                as[i] *= scale;
                bs[i] *= scale;
            }
            double ts, zs, ps;
            kendl1(as, bs, 10, ts, zs, ps);
            kendl1(*a, *b, 10, tau, z, p);
            EXPECT_NEAR(ts, t, 1e-12);
            EXPECT_EQ(zs, z);
            EXPECT_EQ(ps, p);
        }
    }

    // 400 distinct pairs in the same order: tau = 1 (not the missing code); reversed: -1.
    const TarrayD up = vecOf(400, [](int i) { return i * 0.5; });
    const TarrayD down = vecOf(400, [](int i) { return 1000.0 - i; });
    kendl1(up, up, 400, tau, z, p);
    EXPECT_DOUBLE_EQ(tau, 1.0);
    kendl1(up, down, 400, tau, z, p);
    EXPECT_DOUBLE_EQ(tau, -1.0);
}

// A constant variable leaves tau undefined; the p value must not read as significant.
TEST_F(StatTests, KendallUndefinedIsNotSignificant) {
    const TarrayD x = vec({1, 2, 3, 4, 5, 6});
    const TarrayD c = vec({7, 7, 7, 7, 7, 7});
    for (auto [a, b] : {std::pair{&x, &c}, {&c, &x}, {&c, &c}}) {
        double tau = 0, z = 0, p = 0;
        kendl1(*a, *b, 6, tau, z, p);
        EXPECT_EQ(tau, missing);
        EXPECT_EQ(z, missing);
        EXPECT_EQ(p, 1.0);
    }
    for (int n : {0, 1}) {
        double tau = 0, z = 0, p = 0;
        kendl1(x, x, n, tau, z, p);
        EXPECT_EQ(tau, missing) << n;
        EXPECT_EQ(p, 1.0) << n;
    }
}

// lx <- 1:8; ly <- c(2.3, 4.1, 6.2, 7.9, 10.3, 11.8, 14.2, 15.9)
// sg <- c(0.5, 0.4, 0.6, 0.5, 0.3, 0.7, 0.5, 0.4)
TEST_F(StatTests, StraightLineFit) {
    TarrayD x = vec({1, 2, 3, 4, 5, 6, 7, 8});
    TarrayD y = vec({2.3, 4.1, 6.2, 7.9, 10.3, 11.8, 14.2, 15.9});
    const TarrayD sig = vec({0.5, 0.4, 0.6, 0.5, 0.3, 0.7, 0.5, 0.4});
    double a, b, siga, sigb, chi2, q;
    bool error = true;

    // s <- summary(lm(ly ~ lx)): coefficients, their standard errors, sum(resid^2)
    linfit(x, y, 8, sig, 0, a, b, siga, sigb, chi2, q, false, error);
    EXPECT_FALSE(error);
    EXPECT_NEAR(a, 0.253571428571435, 1e-12);
    EXPECT_NEAR(b, 1.96309523809524, 1e-12);
    EXPECT_NEAR(siga, 0.14630995970333, 1e-12);
    EXPECT_NEAR(sigb, 0.0289736894226537, 1e-12);
    EXPECT_NEAR(chi2, 0.211547619047619, 1e-12);
    EXPECT_EQ(q, 1.0);

    // mw <- lm(ly ~ lx, weights = 1/sg^2): the standard errors without the residual scale
    // (coef SE / sigma), chi2 = sum(resid^2/sg^2), q = pchisq(chi2, 6, lower.tail = FALSE)
    linfit(x, y, 8, sig, 1, a, b, siga, sigb, chi2, q, false, error);
    EXPECT_NEAR(a, 0.264351097205246, 1e-12);
    EXPECT_NEAR(b, 1.9699576834158, 1e-12);
    EXPECT_NEAR(siga, 0.359651024992008, 1e-12);
    EXPECT_NEAR(sigb, 0.0700658501801259, 1e-12);
    EXPECT_NEAR(chi2, 1.05541251386399, 1e-12);
    EXPECT_NEAR(q, 0.983424191264377, 1e-6);

    // Through the origin: s0 <- summary(lm(ly ~ lx - 1)): its coefficient and standard error,
    // chi2 = sum((ly - b0 lx)^2)
    linfit(x, y, 8, sig, 0, a, b, siga, sigb, chi2, q, true, error);
    EXPECT_EQ(a, 0.0);
    EXPECT_NEAR(b, 2.0078431372549, 1e-12);
    EXPECT_EQ(siga, 0.0);
    EXPECT_NEAR(sigb, 0.0149098829008733, 1e-12);
    EXPECT_NEAR(chi2, 0.317450980392156, 1e-12);
    // A falling line through the origin still has a positive standard error.
    TarrayD yneg = y;
    for (double& v : yneg) v = -v;
    linfit(x, yneg, 8, sig, 0, a, b, siga, sigb, chi2, q, true, error);
    EXPECT_NEAR(b, -2.0078431372549, 1e-12);
    EXPECT_NEAR(sigb, 0.0149098829008733, 1e-12);
}

// x = 1..6, y = 2, 1, 4, 3, 6, 5, by hand: means 3.5, Sxx = Syy = 17.5, Sxy = 14.5, so b = 29/35,
// a = 3.5 (1 - b) = 0.6, chi2 = Syy - Sxy^2/Sxx = 192/35, s^2 = chi2/4, sigb = sqrt(s^2/Sxx)
// = sqrt(96)/35 and siga = s sqrt(1/6 + mean^2/Sxx). Shifted by c (exact for whole numbers) the
// intercept is 6/35 (3.5 + c); scaled by k, a, siga scale by k and chi2 by k^2. Weighted with
// sig = 0.5 k: chi2 = 4 192/35, q = Q(2, chi2/2) = 2.05738273697535e-4 (mpmath), sigb =
// 0.5/sqrt(17.5), siga = 0.5 k sqrt(1/6 + mean^2/Sxx).
TEST_F(StatTests, StraightLineFitAtOffsetsAndScales) {
    const std::vector<double> x0{0, 1, 2, 3, 4, 5, 6}, y0{0, 2, 1, 4, 3, 6, 5};
    for (offsetforms::Form f : offsetforms::allForms) {
        SCOPED_TRACE(offsetforms::name(f));
        const double k = f == offsetforms::Form::Times1e_150  ? 1e-150
                         : f == offsetforms::Form::Times1e150 ? 1e150
                                                              : 1.0;
        const double m = offsetforms::apply(3.5, f) / k;  // the mean in units of k
        const TarrayD x = offsetforms::apply(x0, f), y = offsetforms::apply(y0, f);
        const TarrayD sig = vec({0.5 * k, 0.5 * k, 0.5 * k, 0.5 * k, 0.5 * k, 0.5 * k});
        const double tol = 1e-13;
        double a, b, siga, sigb, chi2, q;
        bool error = true;
        linfit(x, y, 6, sig, 0, a, b, siga, sigb, chi2, q, false, error);
        ASSERT_FALSE(error);
        EXPECT_NEAR(b, 29.0 / 35.0, tol);
        EXPECT_NEAR(a / k, 6.0 / 35.0 * m, tol * m);
        EXPECT_NEAR(sigb, std::sqrt(96.0) / 35.0, tol);
        const double siga0 = std::sqrt(48.0 / 35.0 * (1.0 / 6.0 + m * m / 17.5));
        EXPECT_NEAR(siga / k, siga0, tol * siga0);
        EXPECT_NEAR(chi2 / k / k, 192.0 / 35.0, tol);
        linfit(x, y, 6, sig, 1, a, b, siga, sigb, chi2, q, false, error);
        EXPECT_NEAR(b, 29.0 / 35.0, tol);
        EXPECT_NEAR(sigb, 0.5 / std::sqrt(17.5), tol);
        const double sigaw = 0.5 * std::sqrt(1.0 / 6.0 + m * m / 17.5);
        EXPECT_NEAR(siga / k, sigaw, tol * sigaw);
        EXPECT_NEAR(chi2, 4.0 * 192.0 / 35.0, tol);
        EXPECT_NEAR(q, 2.05738273697535e-4, 1e-12);
        // Through the origin: b = Sum xy/Sum x^2 = 88/91, the same at a scale (not at an offset).
        if (f == offsetforms::Form::AsIs || k != 1.0) {
            linfit(x, y, 6, sig, 0, a, b, siga, sigb, chi2, q, true, error);
            EXPECT_NEAR(b, 88.0 / 91.0, tol);
        }
    }
    // Squares beyond the double range: the line and its errors are still there, chi2 (in the
    // squared units of y) is not.
    TarrayD x = vec({1, 2, 3, 4, 5, 6}), y = vec({2, 1, 4, 3, 6, 5});
    for (double k : {1e-175, 1e175}) {
        SCOPED_TRACE(k);
        TarrayD xs(x), ys(y);
        for (int i = 1; i <= 6; ++i) {
            xs[i] *= k;
            ys[i] *= k;
        }
        double a, b, siga, sigb, chi2, q;
        bool error = true;
        linfit(xs, ys, 6, TarrayD(), 0, a, b, siga, sigb, chi2, q, false, error);
        ASSERT_FALSE(error);
        EXPECT_NEAR(b, 29.0 / 35.0, 1e-13);
        EXPECT_NEAR(a / k, 0.6, 1e-13);
        EXPECT_NEAR(sigb, std::sqrt(96.0) / 35.0, 1e-13);
        EXPECT_TRUE(std::isnan(chi2));
    }
}

TEST_F(StatTests, StraightLineFitEdges) {
    const TarrayD none = vec({0, 0, 0, 0});
    double a = -7, b = -7, siga = -7, sigb = -7, chi2 = -7, q = -7;
    bool error = false;
    // (1, 2), (2, 4), (3, 6): a = 0, b = 2, chi2 = 0; a missing y in a fourth pair changes
    // nothing.
    TarrayD x = vec({1, 2, 3, 4});
    TarrayD y = vec({2, 4, 6, missing});
    for (int n : {3, 4}) {
        linfit(x, y, n, none, 0, a, b, siga, sigb, chi2, q, false, error);
        EXPECT_FALSE(error);
        EXPECT_NEAR(a, 0.0, 1e-14);
        EXPECT_NEAR(b, 2.0, 1e-14);
        EXPECT_NEAR(chi2, 0.0, 1e-24);
        EXPECT_NEAR(sigb, 0.0, 1e-7);
    }
    // A perfect line through the origin: no NaN from 1 - r^2 rounding below 0.
    linfit(x, y, 4, none, 0, a, b, siga, sigb, chi2, q, true, error);
    EXPECT_FALSE(error);
    EXPECT_DOUBLE_EQ(b, 2.0);
    EXPECT_EQ(sigb, 0.0);

    // All x equal, or no usable pair: error, b = 0, the rest untouched.
    TarrayD same = vec({5, 5, 5});
    a = siga = -7;
    linfit(same, y, 3, none, 0, a, b, siga, sigb, chi2, q, false, error);
    EXPECT_TRUE(error);
    EXPECT_EQ(b, 0.0);
    EXPECT_EQ(a, -7.0);
    EXPECT_EQ(siga, -7.0);
    TarrayD gaps = vec({missing, 2, missing});
    TarrayD gaps2 = vec({1, missing, 3});
    linfit(gaps, gaps2, 3, none, 0, a, b, siga, sigb, chi2, q, false, error);
    EXPECT_TRUE(error);
    linfit(x, y, 0, none, 0, a, b, siga, sigb, chi2, q, false, error);
    EXPECT_TRUE(error);

    // Two pairs leave no degrees of freedom for the standard errors.
    const TarrayD sig = vec({1, 1});
    linfit(x, y, 2, none, 0, a, b, siga, sigb, chi2, q, false, error);
    EXPECT_FALSE(error);
    EXPECT_NEAR(b, 2.0, 1e-14);
    EXPECT_EQ(siga, missing);
    EXPECT_EQ(sigb, missing);
    linfit(x, y, 2, sig, 1, a, b, siga, sigb, chi2, q, false, error);
    EXPECT_EQ(q, 1.0);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(StatTests, PolyHorner) {
    const double c[] = {1.5, -2.0, 0.5, 3.0};
    EXPECT_EQ(poly(c, 1, 7.0), 1.5);
    EXPECT_EQ(poly(c, 2, 2.0), 1.5 - 4.0);
    EXPECT_EQ(poly(c, 4, 2.0), 1.5 - 4.0 + 2.0 + 24.0);
}

// v <- sort(data); shapiro.test(v)
TEST_F(StatTests, ShapiroWilk) {
    struct Case {
        std::vector<double> data;
        double w, p;
    };
    const std::vector<Case> cases = {
        {{2.1, 3.4, 7.9}, 0.907880532565671, 0.41104473219824},
        {{1.0, 1.3, 2.2, 5.0}, 0.843020720487026, 0.204353966566177},
        {{4.2, 4.9, 5.1, 5.3, 8.8}, 0.764447285362269, 0.0402794525768024},
        {{10.2, 11.5, 9.8, 10.9, 12.4, 10.1}, 0.921290264660805, 0.514702114661326},
        {{3.3, 2.9, 4.1, 3.8, 5.6, 3.0, 3.5, 4.4, 2.7, 3.9, 6.8},
         0.873083839296946,
         0.0849173721437708},
        {{0.021, 0.085, 0.147, 0.468, 0.802, 0.802, 0.834, 0.853, 1.283, 2.463, 4.204, 6.993},
         0.727146313051959,
         0.00155864080205734}};
    for (const Case& c : cases) {
        const int n = int(c.data.size());
        TarrayD x(1, 0.0);
        x.insert(x.end(), c.data.begin(), c.data.end());
        std::sort(x.begin() + 1, x.end());
        TarrayD a(std::size_t(n / 2) + 1, 0.0);
        bool init = false;
        double w = 0, pw = 0;
        swilk(init, x, n, n, n / 2, a, w, pw, 0);
        EXPECT_TRUE(init);
        EXPECT_NEAR(w, c.w, 1e-6) << n;
        // n = 3 uses the rounded constants 1.909859 and 1.047198 for 6/pi and pi/3.
        EXPECT_NEAR(pw, c.p, n == 3 ? 2e-6 : 1e-6 * std::max(c.p, 0.01)) << n;
    }
}

// Larger samples from formulas, the same in R:
// f20 <- function(i) 50 + 10*sin(1.3*i) + 0.1*i;  f50 <- function(i) exp(1.5*sin(1.7*i))
// f120 <- function(i) qnorm((i-0.375)/120.25) + 0.05*sin(5*i);  f1000 <- function(i) sin(i)^3
// shapiro.test(f(1:n))
TEST_F(StatTests, ShapiroWilkLargeSamples) {
    struct Case {
        int n;
        double (*f)(int);
        double w, p;
    };
    const Case cases[] = {
        {20, [](int i) { return 50 + 10 * std::sin(1.3 * i) + 0.1 * i; }, 0.885540650612287,
         0.0222867317614912},
        {50, [](int i) { return std::exp(1.5 * std::sin(1.7 * i)); }, 0.831281869663706,
         4.99926727953476e-06},
        {120,
         // ndtri agrees with R's qnorm to 1e-15
         [](int i) { return ndtri((i - 0.375) / 120.25) + 0.05 * std::sin(5.0 * i); },
         0.998946364086875, 0.999999853452084},
        {1000, [](int i) { return std::pow(std::sin(double(i)), 3); }, 0.952283932917647,
         1.7204177672499e-17}};
    for (const Case& c : cases) {
        TarrayD x = vecOf(c.n, c.f);
        std::sort(x.begin() + 1, x.end());
        TarrayD a(std::size_t(c.n / 2) + 1, 0.0);
        bool init = false;
        double w = 0, pw = 0;
        swilk(init, x, c.n, c.n, c.n / 2, a, w, pw, 0);
        EXPECT_NEAR(w, c.w, 1e-6) << c.n;
        EXPECT_NEAR(pw, c.p, 1e-5 * c.p) << c.n;
    }
}

TEST_F(StatTests, ShapiroWilkEdges) {
    auto run = [](const TarrayD& x, int n, int nused, double& w, double& pw) {
        TarrayD a(std::size_t(std::max(n / 2, 1)) + 1, 0.0);
        bool init = false;
        swilk(init, x, n, nused, n / 2, a, w, pw, 0);
    };
    double w = 0, pw = 0;
    // Three values with one apart: the smallest W of three values, and p = 0.
    run(vec({0, 0, 1}), 3, 3, w, pw);
    EXPECT_NEAR(w, 0.75, 1e-9);
    EXPECT_EQ(pw, 0.0);
    // A range beyond the double range leaves W undefined, and its p with it.
    for (int n : {3, 4}) {
        run(vec({-1e308, 0, 1e308, 1e308}), n, n, w, pw);
        EXPECT_TRUE(std::isnan(w)) << w;
        EXPECT_TRUE(std::isnan(pw)) << pw;
    }
    w = 0;
    // Nothing computable: W = p = 1.
    for (int n : {0, 1, 2}) {
        run(vec({1, 2, 3}), n, n, w, pw);
        EXPECT_EQ(w, 1.0) << n;
        EXPECT_EQ(pw, 1.0) << n;
    }
    run(vec({4, 4, 4, 4, 4}), 5, 5, w, pw);  // no range
    EXPECT_EQ(w, 1.0);
    EXPECT_EQ(pw, 1.0);
    const TarrayD x12 = vecOf(12, [](int i) { return std::sqrt(double(i)); });
    run(x12, 12, 10, w, pw);  // censoring needs n >= 20
    EXPECT_EQ(pw, 1.0);
    run(x12, 12, 13, w, pw);  // more used than there are
    EXPECT_EQ(pw, 1.0);
    TarrayD a(7, 0.0);
    bool init = false;
    swilk(init, x12, 12, 12, 5, a, w, pw, 0);  // too few coefficients
    EXPECT_EQ(pw, 1.0);
    EXPECT_FALSE(init);

    // A negative w asks for the p of a known W = -w (1 - W = 1 + w) with the coefficients
    // already computed.
    TarrayD x20 = vecOf(20, [](int i) { return 50 + 10 * std::sin(1.3 * i) + 0.1 * i; });
    std::sort(x20.begin() + 1, x20.end());
    TarrayD a20(11, 0.0);
    init = false;
    swilk(init, x20, 20, 20, 10, a20, w, pw, 0);
    const double pFromData = pw;
    double wneg = -w;
    swilk(init, x20, 20, 20, 10, a20, wneg, pw, 0);
    EXPECT_NEAR(pw, pFromData, 1e-12);
    EXPECT_NEAR(pw, 0.0222867317614912, 1e-7);  // shapiro.test(f20(1:20))

    // Censoring on the right: W from the 16 smallest values, a p value in (0, 1].
    init = false;
    swilk(init, x20, 20, 16, 10, a20, w, pw, 0);
    EXPECT_GT(w, 0.0);
    EXPECT_LT(w, 1.0);
    EXPECT_GT(pw, 0.0);
    EXPECT_LE(pw, 1.0);
}

// ks.test(a, b)$statistic; p as the asymptotic Kolmogorov tail of the routine:
// ne <- sqrt(n1*n2/(n1+n2)); l <- (ne + 0.12 + 0.11/ne)*D; 2*sum((-1)^(j-1)*exp(-2*j^2*l^2))
TEST_F(StatTests, KolmogorovSmirnovTwoSample) {
    TarrayD a =
        vec({0.61,  0.29, 0.06, 0.59, -1.73, -0.74, 0.51, -0.56, 0.39,  1.64, 0.05, -0.06, 0.64,
             -0.82, 0.37, 1.77, 1.09, -1.28, 2.36,  1.31, 1.05,  -0.32, -0.4, 1.06, -2.47});
    TarrayD b = vec({2.2,  1.66, 1.38, 0.2,  0.36,  0,     0.96, 1.56, 0.44, 1.5,
                     -0.3, 0.66, 2.31, 3.29, -0.27, -0.37, 0.38, 0.7,  0.52, -0.71});
    double d = -1, p = -1;
    kstwo(25, 20, a, b, d, p);
    EXPECT_NEAR(d, 0.23, 1e-12);
    EXPECT_NEAR(p, 0.541124553721675, 1e-6);
    // Both samples come back sorted.
    EXPECT_TRUE(std::is_sorted(a.begin() + 1, a.end()));
    EXPECT_TRUE(std::is_sorted(b.begin() + 1, b.end()));

    TarrayD c1 = vec({1.2, 3.4, 2.2, 5.1, 4.4, 3.3, 2.9});
    TarrayD c2 = vec({2.5, 4.1, 3.9, 6.2, 5.8, 4.7, 3.6, 5.5});
    kstwo(7, 8, c1, c2, d, p);
    EXPECT_NEAR(d, 0.589285714285714, 1e-12);
    EXPECT_NEAR(p, 0.0910448974969783, 1e-6);

    // Identical samples, and two disjoint samples of ten.
    TarrayD s1 = vecOf(10, [](int i) { return std::cos(double(i)); });
    TarrayD s2 = s1;
    kstwo(10, 10, s1, s2, d, p);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(p, 1.0);
    TarrayD lo = vecOf(10, [](int i) { return double(i); });
    TarrayD hi = vecOf(10, [](int i) { return 100.0 + i; });
    kstwo(10, 10, hi, lo, d, p);
    EXPECT_EQ(d, 1.0);
    EXPECT_LT(p, 1e-3);
    // An empty sample.
    TarrayD empty(1, 0.0);
    kstwo(0, 10, empty, lo, d, p);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(p, 1.0);
}

// Heart and body weights of 47 female and 97 male cats, MASS::cats, many values tied within
// and between the sexes. D is the distance of the two empirical distribution functions:
//   library(MASS); f <- cats$Sex == "F"
//   ks.test(cats$Hwt[f], cats$Hwt[!f])$statistic   # 0.494187321781092
//   ks.test(cats$Bwt[f], cats$Bwt[!f])$statistic   # 0.548146523360386
// p is the routine's asymptotic tail at that D:
//   pks <- function(n1, n2, D) { ne <- sqrt(n1*n2/(n1+n2)); l <- (ne + 0.12 + 0.11/ne)*D
//                                j <- 1:100; 2*sum((-1)^(j-1)*exp(-2*j^2*l^2)) }
//   pks(47, 97, 0.494187321781092)   # 1.76956307236459e-07
//   pks(47, 97, 0.548146523360386)   # 4.2028150239514e-09
TEST_F(StatTests, KolmogorovSmirnovWithTies) {
    TarrayD hwtF = vec({7,   7.4,  9.5,  7.2,  7.3,  7.6,  8.1, 8.2,  8.3,  8.5,  8.7, 9.8,
                        7.1, 8.7,  9.1,  9.7,  10.9, 11,   7.3, 7.9,  8.4,  9,    9,   9.5,
                        9.6, 9.7,  10.1, 10.1, 10.6, 11.2, 6.3, 8.7,  8.8,  10.2, 9,   10.9,
                        8.7, 10.1, 10.1, 8.5,  10.2, 10.8, 9.9, 10.1, 10.1, 10.6, 13});
    TarrayD hwtM =
        vec({6.5,  6.5,  10.1, 7.2,  7.6,  7.9,  8.5,  9.1,  9.6,  9.6,  10.7, 9.6,  7.3,  7.9,
             7.9,  9.1,  9.3,  7.9,  8.6,  8.8,  8.8,  9.3,  11,   12.7, 12.7, 7.7,  8.3,  9.4,
             9.4,  10.5, 11.5, 8,    9,    9.6,  9.6,  9.8,  10.4, 11.1, 12,   12.5, 9.1,  10,
             10.2, 11.4, 12,   13.3, 13.5, 9.4,  10.1, 10.6, 11.3, 11.8, 10,   10.4, 10.6, 11.6,
             12.2, 12.4, 12.7, 13.3, 13.8, 9.9,  11.5, 12.1, 12.5, 13,   14.3, 11.6, 11.9, 12.3,
             13,   13.5, 13.6, 11.5, 12,   14.1, 14.9, 15.4, 11.2, 12.2, 12.4, 12.8, 14.4, 11.7,
             12.9, 15.6, 15.7, 17.2, 11.8, 13.3, 14.8, 15,   11,   14.8, 16.8, 14.4, 20.5});
    TarrayD bwtF =
        vec({2,   2,   2,   2.1, 2.1, 2.1, 2.1, 2.1, 2.1, 2.1, 2.1, 2.1, 2.2, 2.2, 2.2, 2.2,
             2.2, 2.2, 2.3, 2.3, 2.3, 2.3, 2.3, 2.3, 2.3, 2.3, 2.3, 2.3, 2.3, 2.3, 2.4, 2.4,
             2.4, 2.4, 2.5, 2.5, 2.6, 2.6, 2.6, 2.7, 2.7, 2.7, 2.9, 2.9, 2.9, 3,   3});
    TarrayD bwtM = vecOf(97, [](int i) {
        // 2 (2), 2.1, 2.2 (8), 2.3, 2.4 (5), 2.5 (8), 2.6 (6), 2.7 (9), 2.8 (7), 2.9 (5), 3 (9),
        // 3.1 (6), 3.2 (6), 3.3 (5), 3.4 (5), 3.5 (5), 3.6 (4), 3.7, 3.8 (2), 3.9 (2)
        static const double values[] = {2, 2.1, 2.2, 2.3, 2.4, 2.5, 2.6, 2.7, 2.8, 2.9,
                                        3, 3.1, 3.2, 3.3, 3.4, 3.5, 3.6, 3.7, 3.8, 3.9};
        static const int counts[] = {2, 1, 8, 1, 5, 8, 6, 9, 7, 5, 9, 6, 6, 5, 5, 5, 4, 1, 2, 2};
        int k = 0, seen = 0;
        while (seen + counts[k] < i) seen += counts[k++];
        return values[k];
    });
    double d = -1, p = -1;
    kstwo(47, 97, hwtF, hwtM, d, p);
    EXPECT_NEAR(d, 0.494187321781092, 1e-12);
    EXPECT_NEAR(p, 1.76956307236459e-07, 1e-6 * 1.77e-7);
    kstwo(47, 97, bwtF, bwtM, d, p);
    EXPECT_NEAR(d, 0.548146523360386, 1e-12);
    EXPECT_NEAR(p, 4.2028150239514e-09, 1e-6 * 4.2e-9);

    // A run of equal values inside one sample that meets the other sample's equal value:
    //   ks.test(c(1, 2, 2, 3, 3, 3, 5), c(2, 3, 3, 4, 4, 5))$statistic   # 0.357142857142857
    TarrayD a = vec({3, 1, 2, 5, 3, 2, 3}), b = vec({4, 2, 3, 5, 4, 3});
    kstwo(7, 6, a, b, d, p);
    EXPECT_NEAR(d, 0.357142857142857, 1e-12);
}

// F tests whose p lies far below the double epsilon: the tail is formed directly.
//   a <- iris$Petal.Length[iris$Species == "setosa"]
//   b <- iris$Petal.Length[iris$Species == "virginica"]
//   var(a); var(b); var.test(a, b)$p.value                     # 1.874736027627274e-13
//   var(faithful$eruptions); var(faithful$waiting)
//   var.test(faithful$eruptions, faithful$waiting)$p.value     # 7.2571011540157347e-213
TEST_F(StatTests, FTestSmallP) {
    double f = 0, p = 0;
    ftest(50, 50, f, 0.030159183673469387, 0.304587755102040836, p);
    EXPECT_NEAR(f, 0.304587755102040836 / 0.030159183673469387, 1e-12);
    EXPECT_NEAR(p, 1.874736027627274e-13, 1e-6 * 1.87e-13);
    ftest(272, 272, f, 1.3027283328494683, 184.8233123507705784, p);
    EXPECT_NEAR(p, 7.2571011540157347e-213, 1e-6 * 7.26e-213);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

// x <- c(3.1, 1.2, 5.6, 4.4, 2.8, 6.9, 7.3, 0.5, 8.8, 6.1, 9.9, 0.2)
// y <- c(2.0, 1.5, 4.9, 5.1, 2.2, 7.7, 6.0, 1.1, 9.4, 3.3, 8.1, 2.5)
// rs = cor(x, y, method = "spearman"); probrs = cor.test(x, y, method = "spearman",
// exact = FALSE)$p.value; D = sum((rank(x) - rank(y))^2); zd = (D - en3n/6)/sqrt((n-1) n^2
// (n+1)^2/36), probd = 2 pnorm(-|zd|).
TEST_F(StatTests, SpearmanRankCorrelation) {
    const TarrayD x = vec({3.1, 1.2, 5.6, 4.4, 2.8, 6.9, 7.3, 0.5, 8.8, 6.1, 9.9, 0.2});
    const TarrayD y = vec({2.0, 1.5, 4.9, 5.1, 2.2, 7.7, 6.0, 1.1, 9.4, 3.3, 8.1, 2.5});
    const TarrayD xcopy = x;
    double d, zd, probd, rs, probrs;
    spear(x, y, 12, d, zd, probd, rs, probrs);
    EXPECT_EQ(x, xcopy);  // inputs are not changed
    EXPECT_EQ(d, 34.0);
    EXPECT_NEAR(zd, -2.92234072436909, 1e-12);
    EXPECT_NEAR(probd, 0.00347411258573588, 5e-7 * 0.0035);
    EXPECT_NEAR(rs, 0.881118881118881, 1e-12);
    EXPECT_NEAR(probrs, 0.000152674064676699, 1e-6 * 0.00015);

    // With ties (mid-ranks): rs = cor(rank(xt), rank(yt)), zd with the tie terms, p from t.
    const TarrayD xt = vec({1, 2, 2, 3, 4, 4, 4, 5, 6, 7});
    const TarrayD yt = vec({2, 1, 3, 3, 5, 4, 6, 6, 8, 7});
    spear(xt, yt, 10, d, zd, probd, rs, probrs);
    EXPECT_EQ(d, 10.0);
    EXPECT_NEAR(zd, -2.81436287998641, 1e-12);
    EXPECT_NEAR(probd, 0.00488740231582051, 5e-7 * 0.0049);
    EXPECT_NEAR(rs, 0.93812095999547, 1e-12);
    EXPECT_NEAR(probrs, 5.95022070769685e-05, 1e-6 * 6e-5);

    // x = y without ties: rs = 1, d = 0, probrs = 0.
    spear(x, x, 12, d, zd, probd, rs, probrs);
    EXPECT_EQ(d, 0.0);
    EXPECT_DOUBLE_EQ(rs, 1.0);
    EXPECT_EQ(probrs, 0.0);
}

// Undefined correlations must not read as significant.
TEST_F(StatTests, SpearmanDegenerate) {
    const TarrayD x = vec({3, 1, 4, 1.5, 9, 2.6});
    const TarrayD c = vec({5, 5, 5, 5, 5, 5});
    double d, zd, probd, rs, probrs;
    spear(c, x, 6, d, zd, probd, rs, probrs);
    EXPECT_EQ(rs, 0.0);
    EXPECT_EQ(zd, 0.0);
    EXPECT_EQ(probd, 1.0);
    EXPECT_EQ(probrs, 1.0);
    EXPECT_EQ(d, 17.5);  // d keeps its sum: the sum of (3.5 - rank)^2 over ranks 1..6
    double p = 0;
    spearexact(c, x, 6, p);
    EXPECT_EQ(p, 1.0);
    // Two points are always perfectly ranked.
    spear(x, x, 2, d, zd, probd, rs, probrs);
    EXPECT_DOUBLE_EQ(std::fabs(rs), 1.0);
    EXPECT_EQ(probrs, 1.0);
    spearexact(x, x, 2, p);
    EXPECT_EQ(p, 1.0);
    for (int n : {0, 1}) {
        spear(x, x, n, d, zd, probd, rs, probrs);
        EXPECT_EQ(rs, 0.0);
        EXPECT_EQ(probrs, 1.0);
        spearexact(x, x, n, p);
        EXPECT_EQ(p, 1.0);
    }
}

// cor.test(x[1:m], y[1:m], method = "spearman", exact = TRUE)$p.value
TEST_F(StatTests, SpearmanExact) {
    const TarrayD x = vec({3.1, 1.2, 5.6, 4.4, 2.8, 6.9, 7.3, 0.5, 8.8});
    const TarrayD y = vec({2.0, 1.5, 4.9, 5.1, 2.2, 7.7, 6.0, 1.1, 9.4});
    struct Case {
        int n;
        double p;
    };
    for (const Case& c : {Case{4, 0.333333333333333}, Case{5, 0.133333333333333},
                          Case{7, 0.0123015873015873}, Case{9, 0.000352733686067019}}) {
        double p = -1;
        spearexact(x, y, c.n, p);
        EXPECT_NEAR(p, c.p, 1e-13) << c.n;
    }
    // n = 4 perfectly concordant: the identity and the full reversal, 2/24.
    const TarrayD r4 = vec({1, 2, 3, 4});
    double p = -1;
    spearexact(r4, r4, 4, p);
    EXPECT_DOUBLE_EQ(p, 2.0 / 24.0);

    // With ties, by enumeration in R of all 7! orders of the mid-ranks:
    // rx <- rank(c(1, 2, 2, 3, 5, 5, 6)); ry <- rank(c(1, 3, 2, 2, 4, 6, 6));
    // mean(apply(perms(ry), 1, function(p) cor(rx, p))^2 >= cor(rx, ry)^2 - 1e-12)
    const TarrayD xt = vec({1, 2, 2, 3, 5, 5, 6});
    const TarrayD yt = vec({1, 3, 2, 2, 4, 6, 6});
    spearexact(xt, yt, 7, p);
    EXPECT_NEAR(p, 0.0206349206349206, 1e-13);
}

// x <- c(2.3, 4.1, 3.3, 5.9, 2.8, 3.7, 4.4, 9.6, 3.1, 2.2, 3.9, 4.8, 3.5, 6.1, 2.9)
// tseries::jarque.bera.test(x); jarque.bera.test(sin(1:40) + 0.1*(1:40))
TEST_F(StatTests, JarqueBera) {
    const TarrayD x =
        vec({2.3, 4.1, 3.3, 5.9, 2.8, 3.7, 4.4, 9.6, 3.1, 2.2, 3.9, 4.8, 3.5, 6.1, 2.9});
    const TarrayD copy = x;
    setseed(-2);
    setgaussflag(0);
    double jb = 0, p = 0, pmc = 0;
    jarquebera(x, 15, 9999, jb, p, pmc);
    EXPECT_EQ(x, copy);
    EXPECT_NEAR(jb, 10.7441801644304, 1e-11);
    EXPECT_NEAR(p, 0.00464441395178117, 1e-6 * 0.0046);
    // Monte Carlo p against 400000 normal samples of 15 in NumPy: P(JB >= jb) = 0.005475;
    // with 9999 replicates its standard error is 0.00074.
    EXPECT_NEAR(pmc, 0.005475, 4 * 0.00074);

    const TarrayD y = vecOf(40, [](int i) { return std::sin(double(i)) + 0.1 * i; });
    jarquebera(y, 40, 0, jb, p, pmc);
    EXPECT_NEAR(jb, 1.00078149731082, 1e-11);
    EXPECT_NEAR(p, 0.606293704970773, 1e-6);
    EXPECT_EQ(pmc, 1.0);  // no replicates: (0 + 1)/(0 + 1)

    // A constant sample: jb missing, p and pmc untouched.
    const TarrayD c = vec({4, 4, 4, 4});
    p = pmc = -5;
    for (int n : {4, 1, 0}) {
        jarquebera(c, n, 99, jb, p, pmc);
        EXPECT_EQ(jb, missing) << n;
        EXPECT_EQ(p, -5.0);
        EXPECT_EQ(pmc, -5.0);
    }
}

// A2 = scipy.stats.anderson(v, "norm").statistic; p from Stephens' formula on
// A2 (1 + 0.75/n + 2.25/n^2), worked in Python beside the statistic:
// 15 values of the Jarque-Bera fixture (z* >= 0.6), sin(1:40) + 0.1*(1:40) (z* <= 0.2),
// v_i = sin(1.3 i) + (k/20) 3 sin(0.37 i)^2, i = 1..25, k = 9 (0.2 < z* <= 0.34) and k = 5
// (0.34 < z* < 0.6)
TEST_F(StatTests, AndersonDarling) {
    struct Case {
        TarrayD x;
        double a2, p;
    };
    auto v25 = [](int k) {
        return vecOf(25, [k](int i) {
            const double s = std::sin(0.37 * i);
            return std::sin(1.3 * i) + (k / 20.0) * s * s * 3.0;
        });
    };
    const Case cases[] = {
        {vec({2.3, 4.1, 3.3, 5.9, 2.8, 3.7, 4.4, 9.6, 3.1, 2.2, 3.9, 4.8, 3.5, 6.1, 2.9}),
         0.8184461092682316, 0.026117227748139876},
        {vecOf(40, [](int i) { return std::sin(double(i)) + 0.1 * i; }), 0.15205920142466312,
         0.956302785489789},
        {v25(9), 0.23931315436619016, 0.7532757303931472},
        {v25(5), 0.5162316128994355, 0.17232586211529868}};
    for (const Case& c : cases) {
        TarrayD x = c.x;
        const int n = int(x.size()) - 1;
        double a2 = 0, p = 0, pmc = 0;
        andersondarling(x, n, 0, a2, p, pmc);
        EXPECT_TRUE(std::is_sorted(x.begin() + 1, x.end()));  // sorted in place
        // AS 66 in the distribution function (about 1e-8 in probability) limits the statistic.
        EXPECT_NEAR(a2, c.a2, 5e-7) << n;
        EXPECT_NEAR(p, c.p, 1e-5 * c.p) << n;
        EXPECT_EQ(pmc, 1.0);
    }

    // Monte Carlo p against 400000 normal samples of 25 in NumPy: P(A2 >= 0.51623) = 0.17435,
    // standard error with 9999 replicates 0.0038.
    setseed(-2);
    setgaussflag(0);
    TarrayD x = v25(5);
    double a2 = 0, p = 0, pmc = 0;
    andersondarling(x, 25, 9999, a2, p, pmc);
    EXPECT_NEAR(pmc, 0.17435, 4 * 0.0038);
    andersondarling(x, 25, 1, a2, p, pmc);
    EXPECT_EQ(pmc, 1.0);
}

TEST_F(StatTests, AndersonDarlingDegenerate) {
    double a2 = 0, p = -5, pmc = -5;
    TarrayD c = vec({2, 2, 2, 2, 2});
    for (int n : {5, 1, 0}) {
        andersondarling(c, n, 99, a2, p, pmc);
        EXPECT_EQ(a2, missing) << n;
        EXPECT_EQ(p, -5.0);
        EXPECT_EQ(pmc, -5.0);
    }
    // 999 ties and one outlier: A2 = 386.184 (in NumPy with the same 1e-300 floor under the
    // outlier's vanishing tail: z = (v - mean)/sd; F = norm.cdf(z), values <= 0 raised to 1e-300,
    // likewise 1 - F[::-1]), far past the point where Stephens' last quadratic turns upwards;
    // the p value stays tiny instead of exceeding 1.
    TarrayD x = vecOf(1000, [](int i) { return i == 1000 ? 1.0 : 0.0; });
    andersondarling(x, 1000, 0, a2, p, pmc);
    EXPECT_NEAR(a2, 386.1844014014737, 1e-6 * 386);
    EXPECT_GT(p, 0.0);
    EXPECT_LT(p, 1e-150);
    // Monotone: the larger the statistic, the smaller p, all the way out.
    std::vector<std::pair<double, double>> seen;
    for (int n = 50; n <= 1000; n += 50) {
        TarrayD y = vecOf(n, [n](int i) { return i == n ? 1.0 : 0.0; });
        andersondarling(y, n, 0, a2, p, pmc);
        seen.emplace_back(a2, p);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(seen.back().first, 160.0);  // beyond the turning point at 153.5
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_LE(seen[i].second, seen[i - 1].second) << seen[i].first;
}
