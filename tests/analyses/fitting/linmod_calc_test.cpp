// The computations of the "Linear fit" window: the four line fits, the correlation test, the
// residual diagnostics, the confidence band, the bootstrap and permutation tests and the
// comparison of slopes. Reference values from R 4 (lm, cor.test, predict, lmtest's dwtest and
// bptest, anova): tests/analyses/fitting/linmod_reference.R prints every number used here.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <cmath>

#include "analyses/fitting/linmodCalc.h"
#include "analyses/fitting/linmodReport.h"
#include "analyses/fitting/regressionCalc.h"
#include "core/descriptive.h"
#include "core/random.h"
#include "support/numkit.h"
#include "support/reportvalues.h"
#include "support/testkit.h"

// Test files are compiled in batches: the helpers are the fixture's own.
class LinmodCalc : public VornTest {
protected:
    using Method = linmod::Method;
    static TarrayD vec(std::initializer_list<double> values) { return numkit::vec(values); }

    void SetUp() override {
        VornTest::SetUp();
        setseed(-2);
    }

    static linmod::Pairs pairsOf(const TarrayD& x, const TarrayD& y) {
        linmod::Pairs d;
        d.n = int(x.size()) - 1;
        d.x = x;
        d.y = y;
        d.rows.assign(x.size(), 0);
        for (int i = 1; i <= d.n; ++i) d.rows[std::size_t(i)] = i;
        return d;
    }

    // R's cars (Ezekiel 1930): speed (mph) and stopping distance (ft) of 50 cars.
    static inline const TarrayD speed =
        vec({4,  4,  7,  7,  8,  9,  10, 10, 10, 11, 11, 12, 12, 12, 12, 13, 13,
             13, 13, 14, 14, 14, 14, 15, 15, 15, 16, 16, 17, 17, 17, 18, 18, 18,
             18, 19, 19, 19, 20, 20, 20, 20, 20, 22, 23, 24, 24, 24, 24, 25});
    static inline const TarrayD dist =
        vec({2,  10, 4,  22, 16, 10, 18, 26, 34, 17, 28, 14, 20, 24, 28,  26, 34,
             34, 46, 26, 36, 60, 80, 20, 26, 54, 32, 40, 32, 40, 50, 42,  56, 76,
             84, 36, 46, 68, 32, 48, 52, 56, 64, 66, 54, 70, 92, 93, 120, 85});

    // The boxes a window shows for a regression, in their order: its notices, then its error.
    static QStringList boxesOf(const linmod::Regression& r) {
        QStringList boxes = r.notices;
        if (!r.error.isEmpty()) boxes << r.error;
        return boxes;
    }

    static linmod::Regression fitCars(Method method, bool zero, QStringList* messages = nullptr) {
        lts::LtsWork work;
        linmod::Options o;
        o.method = method;
        o.zeroIntercept = zero;
        linmod::Regression r = linmod::oneregress(pairsOf(speed, dist), o, work);
        if (messages) *messages = boxesOf(r);
        return r;
    }

    static void expectRel(double actual, double expected, double rel) {
        EXPECT_NEAR(actual, expected, std::fabs(expected) * rel) << "expected " << expected;
    }

    // Iris (Anderson, Fisher): sepal length on petal length, by species, from the data file.
    static std::vector<linmod::Pairs> irisBySpecies();
};

TEST_F(LinmodCalc, LeastSquaresOnCarsAsLm) {
    QStringList messages;
    const linmod::Regression r = fitCars(Method::OLS, false, &messages);
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_TRUE(r.error.isEmpty());
    // lm(dist ~ speed) and cor.test(speed, dist).
    expectRel(r.slope, 3.932408759, 1e-9);
    expectRel(r.seSlope, 0.4155127767, 1e-9);
    expectRel(r.intercept, -17.57909489, 1e-9);
    expectRel(r.seIntercept, 6.758440169, 1e-9);
    expectRel(r.r, 0.8068949007, 1e-9);
    expectRel(r.t, 9.46398999, 1e-8);
    expectRel(r.p, 1.489836496e-12, 1e-6);
    EXPECT_EQ(r.n, 50);
    EXPECT_EQ(r.minx, 4);
    EXPECT_EQ(r.maxx, 25);

    // lm(dist ~ 0 + speed): the slope's standard error is the residual one over sum x^2; the
    // correlation stays the one about the means.
    const linmod::Regression z = fitCars(Method::OLS, true);
    ASSERT_TRUE(z.error.isEmpty());
    expectRel(z.slope, 2.909132144, 1e-9);
    expectRel(z.seSlope, 0.1413686375, 1e-9);
    EXPECT_EQ(z.intercept, 0.0);
    EXPECT_EQ(z.seIntercept, 0.0);
    expectRel(z.r, 0.8068949007, 1e-9);
    expectRel(z.p, 1.489836496e-12, 1e-6);
}

TEST_F(LinmodCalc, AxisLinesByTheirFormulas) {
    // sign(r) sd(y)/sd(x), the major axis of var and cov, and their raw-moment forms.
    struct Case {
        Method method;
        bool zero;
        double slope, intercept;
    };
    const Case cases[] = {
        {Method::RMA, false, 4.873508007, -32.0720233},
        {Method::RMA, true, 3.072835714, 0.0},
        {Method::MA, false, 5.953501296, -48.70391995},
        {Method::MA, true, 3.213220391, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.method) * 10 + c.zero);
        const linmod::Regression r = fitCars(c.method, c.zero);
        ASSERT_TRUE(r.error.isEmpty());
        expectRel(r.slope, c.slope, 1e-9);
        EXPECT_NEAR(r.intercept, c.intercept, 1e-8);
        EXPECT_GT(r.seSlope, 0.0);
    }
    // RMA's standard error |b| sqrt((1 - r^2)/(n - 2)) equals least squares' here: b_rma = b/r.
    expectRel(fitCars(Method::RMA, false).seSlope, 0.4155127767, 1e-9);
    // Negative correlation: RMA keeps the magnitude sy/sx with a negative sign.
    const TarrayD x = vec({1, 2, 3, 4, 5, 6}), y = vec({9, 8.5, 6, 5.5, 3, 1});
    lts::LtsWork work;
    linmod::Options o;
    o.method = Method::RMA;
    const linmod::Regression neg = linmod::oneregress(pairsOf(x, y), o, work);
    QStringList m = boxesOf(neg);
    expectRel(neg.slope, -std::sqrt(variance(y) / variance(x)), 1e-12);
    // Equal spreads: RMA and MA give the same line.
    const TarrayD u = vec({1, 2, 3, 4, 5}), v = vec({2, 1, 4, 3, 5});
    o.method = Method::RMA;
    const linmod::Regression rma = linmod::oneregress(pairsOf(u, v), o, work);
    o.method = Method::MA;
    const linmod::Regression ma = linmod::oneregress(pairsOf(u, v), o, work);
    EXPECT_NEAR(ma.slope, rma.slope, 1e-12);
    m << boxesOf(rma) << boxesOf(ma);
    EXPECT_TRUE(m.isEmpty());
}

TEST_F(LinmodCalc, ResidualDiagnosticsOnCars) {
    const linmod::Regression r = fitCars(Method::OLS, false);
    // sqrt(RSS/n); dwtest(exact = TRUE, iterations = 12, alternative = "greater"); bptest.
    expectRel(r.SEE, 15.068856, 1e-7);
    expectRel(r.durbin, 1.676225323, 1e-9);
    expectRel(r.durbinp, 0.0952170898, 1e-7);
    expectRel(r.breusch, 3.214879927, 1e-9);
    expectRel(r.breuschp, 0.07297154505, 1e-6);
}

TEST_F(LinmodCalc, PansProcedureAgainstTwoEigenvalues) {
    // With eigenvalues a > d > b, P((a - d) z1^2 + (b - d) z2^2 < 0) = P(|z2/z1| > c) for a
    // Cauchy ratio, c = sqrt((a - d)/(d - b)): 1 - (2/pi) atan(c). Pan's series converges to it
    // as the number of terms grows; the 12 terms of the Durbin-Watson p are within 3e-3.
    for (const double d : {0.5, 1.0, 1.7, 2.9}) {
        const double a = 3.0, b = 0.2;
        const double expected = 1.0 - 2.0 / M_PI * std::atan(std::sqrt((a - d) / (d - b)));
        const TarrayD desc = {d, a, b}, asc = {d, b, a};
        EXPECT_NEAR(regression::GRADSOL(desc, 2, 0.0, 5000), expected, 1e-7) << d;
        EXPECT_NEAR(regression::GRADSOL(asc, 2, 0.0, 5000), expected, 1e-7) << d;
        EXPECT_NEAR(regression::GRADSOL(desc, 2, 0.0, 12), expected, 3e-3) << d;
        EXPECT_NEAR(regression::GRADSOL(asc, 2, 0.0, 12), expected, 3e-3) << d;
    }
    // Beyond the eigenvalues the probability is 0 or 1.
    EXPECT_EQ(regression::GRADSOL(TarrayD{0.1, 3.0, 0.2}, 2, 0.0, 12), 0.0);
    EXPECT_EQ(regression::GRADSOL(TarrayD{3.5, 3.0, 0.2}, 2, 0.0, 12), 1.0);
}

TEST_F(LinmodCalc, DurbinWatsonExactPForLongSeries) {
    // Pan's series with 12 terms breaks down for long series (a "p" of 5.03 at n = 200, -9.5E9
    // at n = 250, 2% off at n = 150); the exact p must hold up to the 400 pairs it is given for.
    // Reference: Imhof's integral in R over the n - 2 non-zero eigenvalues of M A M,
    //   imhof <- function(lam, d) { l <- lam - d
    //     f <- function(u) sapply(u, function(uu) { th <- 0.5*sum(atan(l*uu))
    //       sin(th)/(uu*exp(sum(log1p(l^2*uu^2))/4)) })
    //     0.5 - integrate(f, 0, Inf, subdivisions=5000, rel.tol=1e-13, abs.tol=1e-16)$value/pi }
    //   dwev <- function(x) { n <- length(x); X <- cbind(1, x)
    //     M <- diag(n) - X %*% solve(crossprod(X)) %*% t(X); A <- diag(c(1, rep(2, n-2), 1))
    //     A[cbind(1:(n-1), 2:n)] <- -1; A[cbind(2:n, 1:(n-1))] <- -1
    //     eigen(M %*% A %*% M, symmetric=TRUE)$values[1:(n-2)] }
    //   imhof(dwev(1:150), 1.6); imhof(dwev(1:250), 1.8); imhof(dwev(sin(1:400)), 1.9)
    //   imhof(dwev(1:400), 2.25); imhof(dwev(sin(1:12)), 1.1)
    struct Case {
        int n;
        bool sine;
        double d, p;
    };
    for (const Case& c :
         {Case{150, false, 1.6, 5.19239742294e-03}, Case{250, false, 1.8, 0.0493837913994},
          Case{400, true, 1.9, 0.152270160182}, Case{400, false, 2.25, 0.993073544344},
          Case{12, true, 1.1, 0.0315971551224}}) {
        TarrayD x = newVector(c.n);
        for (int i = 1; i <= c.n; ++i) x[i] = c.sine ? std::sin(double(i)) : double(i);
        EXPECT_NEAR(regression::durbinwatsonprob(x, c.n, c.d), c.p, 1e-9 + 1e-7 * c.p) << c.n;
    }
}

TEST_F(LinmodCalc, DurbinWatsonExtremesAndLimits) {
    linmod::Regression r;
    const int n = 30;
    r.n = n;
    r.X = newVector(n);
    r.Y = newVector(n);
    r.slope = 0.0;
    r.intercept = 0.0;
    // Alternating residuals: d near 4, p near 1. A smooth wave: d near 0, p near 0.
    for (int i = 1; i <= n; ++i) {
        r.X[i] = i;
        r.Y[i] = (i % 2 ? 1.0 : -1.0) + 0.01 * i;
    }
    linmod::residualstats(r);
    EXPECT_GT(r.durbin, 3.7);
    EXPECT_GT(r.durbinp, 0.999);
    for (int i = 1; i <= n; ++i) r.Y[i] = std::sin(i / 5.0);
    linmod::residualstats(r);
    EXPECT_LT(r.durbin, 0.1);
    EXPECT_LT(r.durbinp, 1e-6);
    // Residuals +-c: their squares have no spread, Breusch-Pagan is not available.
    for (int i = 1; i <= n; ++i) r.Y[i] = i % 3 ? 2.0 : -2.0;
    linmod::residualstats(r);
    EXPECT_EQ(r.breusch, missing);
    EXPECT_EQ(r.breuschp, missing);
    // A perfect fit has no d.
    for (int i = 1; i <= n; ++i) r.Y[i] = 0.0;
    linmod::residualstats(r);
    EXPECT_EQ(r.durbin, missing);
    EXPECT_EQ(r.durbinp, missing);

    // 401 pairs: d without its exact p.
    linmod::Regression big;
    big.n = 401;
    big.X = newVector(401);
    big.Y = newVector(401);
    big.slope = 1.0;
    big.intercept = 0.0;
    for (int i = 1; i <= 401; ++i) {
        big.X[i] = i;
        big.Y[i] = i + std::sin(1.3 * i);
    }
    linmod::residualstats(big);
    EXPECT_NE(big.durbin, missing);
    EXPECT_EQ(big.durbinp, missing);
}

TEST_F(LinmodCalc, ConfidenceBandAsPredict) {
    // predict(lm, interval = "confidence") at x = 4, 14.5 and 25 of 11 points. The tolerance
    // allows for the t quantile, which is being refined to full precision.
    struct Case {
        bool zero;
        double lo[3], hi[3];
    };
    const Case cases[] = {
        {false, {-12.32954333, 35.00352885, 71.59608265}, {8.630623621, 43.87813538, 89.86616552}},
        {true, {10.50016492, 38.06309785, 65.62603077}, {12.77289223, 46.30173433, 79.83057643}},
    };
    for (const Case& c : cases) {
        const linmod::Regression r = fitCars(Method::OLS, c.zero);
        const linmod::Band b = linmod::confidenceband(r, c.zero);
        ASSERT_EQ(b.x.size(), 12u);
        const int at[3] = {1, 6, 11};
        for (int j = 0; j < 3; ++j) {
            const double h = (c.hi[j] - c.lo[j]) / 2;
            EXPECT_NEAR(b.lo[at[j]], c.lo[j], 3e-5 * h + 1e-9) << c.zero << j;
            EXPECT_NEAR(b.hi[at[j]], c.hi[j], 3e-5 * h + 1e-9) << c.zero << j;
        }
        EXPECT_EQ(b.x[1], 4.0);
        EXPECT_EQ(b.x[11], 25.0);
    }
}

TEST_F(LinmodCalc, BootstrapMatchesTheResamplingDistribution) {
    const linmod::Regression r = fitCars(Method::OLS, false);
    const linmod::Bootstrap& b = r.boot;
    ASSERT_TRUE(b.complete());
    ASSERT_EQ(b.filled, 1999);
    // The replicate slopes against the quantiles of 200000 resamples in R: each empirical
    // fraction within 4 standard errors of its probability (sqrt(p(1 - p)/1999)).
    const double probs[] = {0.025, 0.1, 0.25, 0.5, 0.75, 0.9, 0.975};
    const double quants[] = {3.150610013, 3.408564363, 3.648041198, 3.919390538,
                             4.196992481, 4.458766613, 4.764709521};
    for (int k = 0; k < 7; ++k) {
        const double below =
            double(std::upper_bound(b.slopes.begin() + 1, b.slopes.end(), quants[k]) -
                   (b.slopes.begin() + 1)) /
            1999.0;
        EXPECT_NEAR(below, probs[k], 4 * std::sqrt(probs[k] * (1 - probs[k]) / 1999)) << k;
    }
    // Basic intervals: the sorted replicates reflected about the observed values.
    EXPECT_TRUE(std::is_sorted(b.slopes.begin() + 1, b.slopes.end()));
    EXPECT_DOUBLE_EQ(b.slopeLo, 2 * r.slope - b.slopes[1950]);
    EXPECT_DOUBLE_EQ(b.slopeHi, 2 * r.slope - b.slopes[50]);
    EXPECT_DOUBLE_EQ(b.interceptLo, 2 * r.intercept - b.intercepts[1950]);
    EXPECT_DOUBLE_EQ(b.interceptHi, 2 * r.intercept - b.intercepts[50]);

    // A skewed replicate distribution (a long upper tail) puts the observed value off centre
    // with the long side of the interval below it.
    const TarrayD x = vec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const TarrayD y = vec({1.1, 2.3, 2.9, 4.2, 5.1, 5.8, 7.2, 8.1, 8.8, 10.2, 11.1, 40});
    linmod::Options o;
    lts::LtsWork work;
    const linmod::Bootstrap s = linmod::bootstrap(x, y, 12, o, 0.0, 1.0, work);
    ASSERT_TRUE(s.complete());
    const double median = s.slopes[1000];
    EXPECT_GT(s.slopes[1999] - median, median - s.slopes[1]);
    EXPECT_GT(1.0 - s.slopeLo, s.slopeHi - 1.0);
}

TEST_F(LinmodCalc, BootstrapReplicatesWithoutSpreadAreRedrawn) {
    // Three pairs: a resample of one pair thrice has no line and is drawn again. x values that
    // are not exact binary fractions must not pass as a line of enormous slope.
    const TarrayD x = vec({0.1, 0.2, 0.7}), y = vec({0.3, 0.1, 0.9});
    lts::LtsWork work;
    for (Method m : {Method::OLS, Method::RMA, Method::MA}) {
        linmod::Options o;
        o.method = m;
        const linmod::Bootstrap b = linmod::bootstrap(x, y, 3, o, 0.0, 1.0, work);
        ASSERT_TRUE(b.complete()) << int(m);
        EXPECT_LT(std::fabs(b.slopes[1]), 100.0) << int(m);
        EXPECT_LT(std::fabs(b.slopes[1999]), 100.0) << int(m);
    }
    // Every replicate of a robust fit of four pairs fails: no intervals.
    linmod::Options o;
    o.method = Method::Robust;
    const TarrayD x4 = vec({1, 2, 3, 4}), y4 = vec({1, 3, 2, 5});
    const linmod::Bootstrap f = linmod::bootstrap(x4, y4, 4, o, 0.0, 1.0, work);
    EXPECT_FALSE(f.complete());
    EXPECT_EQ(f.filled, 0);
    EXPECT_TRUE(std::isnan(f.slopeLo));
    EXPECT_TRUE(std::isnan(f.interceptHi));
}

TEST_F(LinmodCalc, ReplicatesThroughTheOriginNeedSpreadAboutZeroOnly) {
    // One pair drawn thrice: through the origin its RMA and MA lines run through it (slope
    // y/x = 1.5: sxx = 12/2, syy = 27/2, sxy = 18/2); with an intercept it has no line. Least
    // squares needs unequal x either way, and x all 0 leaves no line through the origin.
    const TarrayD x = vec({2, 2, 2}), y = vec({3, 3, 3}), zeros = vec({0, 0, 0});
    double slope = 0, intercept = 1;
    EXPECT_TRUE(regression::rmareplicate(x, y, 3, true, slope, intercept));
    EXPECT_DOUBLE_EQ(slope, 1.5);
    EXPECT_EQ(intercept, 0.0);
    EXPECT_TRUE(regression::mareplicate(x, y, 3, true, slope, intercept));
    EXPECT_DOUBLE_EQ(slope, 1.5);
    EXPECT_FALSE(regression::rmareplicate(x, y, 3, false, slope, intercept));
    EXPECT_FALSE(regression::mareplicate(x, y, 3, false, slope, intercept));
    EXPECT_FALSE(regression::olsreplicate(x, y, 3, true, slope, intercept));
    EXPECT_FALSE(regression::rmareplicate(zeros, y, 3, true, slope, intercept));
    EXPECT_FALSE(regression::mareplicate(zeros, y, 3, true, slope, intercept));
}

TEST_F(LinmodCalc, RmaBootstrapThroughTheOriginKeepsReplicatesOfEqualX) {
    // (1, 1.5), (2, 2.2), (4, 4.9), RMA through the origin, ran1 seeded with -2 as at start-up:
    // linmod_bootstrap_replay.py beside this file replays the 1999 replicates from the
    // generator's and the slope's textbook definitions and prints the basic slope interval
    // 0.93388774 .. 1.3338877 (slope sqrt(31.1/21) = 1.2169439). A replicate of one pair drawn
    // three times counts, with slope y/x.
    linmod::Options o;
    o.method = Method::RMA;
    o.zeroIntercept = true;
    lts::LtsWork work;
    const linmod::Regression r =
        linmod::oneregress(pairsOf(vec({1, 2, 4}), vec({1.5, 2.2, 4.9})), o, work);
    ASSERT_TRUE(r.error.isEmpty());
    ASSERT_TRUE(r.boot.complete());
    EXPECT_NEAR(r.slope, 1.2169439, 1e-7);
    EXPECT_NEAR(r.boot.slopeLo, 0.93388774, 1e-7);
    EXPECT_NEAR(r.boot.slopeHi, 1.3338877, 1e-7);
    EXPECT_EQ(r.boot.interceptLo, 0.0);
    EXPECT_EQ(r.boot.interceptHi, 0.0);
}

TEST_F(LinmodCalc, BootstrapReportsProgressEvery200Replicates) {
    // Every method, the robust fit's slow replicates too: a report when the next slot is a
    // multiple of 200 (199, 399, ... replicates done), none between.
    const TarrayD x = vec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    const TarrayD y = vec({1.1, 2.3, 2.9, 4.2, 5.1, 5.8, 7.2, 8.1, 8.8, 10.2, 11.1, 40});
    lts::LtsWork work;
    for (Method m : {Method::OLS, Method::Robust}) {
        linmod::Options o;
        o.method = m;
        std::vector<long long> reports;
        const linmod::Bootstrap b =
            linmod::bootstrap(x, y, 12, o, 0.0, 1.0, work,
                              [&](long long done, long long) { reports.push_back(done); });
        ASSERT_TRUE(b.complete()) << int(m);
        ASSERT_GE(reports.size(), 9u) << int(m);
        for (long long done : reports) EXPECT_EQ((done + 1) % 200, 0) << int(m) << " at " << done;
    }
}

TEST_F(LinmodCalc, PermutationTestWithinMonteCarloError) {
    // Girth and height of the first ten of R's trees: 2e6 shuffles in R give p = 0.0481075.
    TarrayD g = vec({8.3, 8.6, 8.8, 10.5, 10.7, 10.8, 11, 11, 11.1, 11.2});
    TarrayD h = vec({70, 65, 63, 72, 81, 83, 66, 75, 80, 75});
    const double p = linmod::permutationtest(g, h, 10);
    EXPECT_NEAR(p, 0.0481075, 4 * std::sqrt(0.048 * 0.952 / 9999));
    // Perfect correlation: never below 1/10000.
    TarrayD x = vec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), y = x;
    EXPECT_GE(linmod::permutationtest(x, y, 10), 0.0001);
    // Two pairs are never swapped: every round counts.
    TarrayD a = vec({1, 2}), b = vec({3, 5});
    EXPECT_EQ(linmod::permutationtest(a, b, 2), 1.0);
}

TEST_F(LinmodCalc, PerfectCorrelationHasAFiniteT) {
    const TarrayD x = vec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    TarrayD y = newVector(10);
    for (int i = 1; i <= 10; ++i) y[i] = 3 * x[i] - 2;
    lts::LtsWork work;
    const linmod::Regression r = linmod::oneregress(pairsOf(x, y), {}, work);
    EXPECT_EQ(r.r, 1.0);
    EXPECT_TRUE(std::isfinite(r.t));
    EXPECT_LT(r.p, 1e-20);
    EXPECT_NEAR(r.slope, 3.0, 1e-12);
    EXPECT_NEAR(r.intercept, -2.0, 1e-12);
}

TEST_F(LinmodCalc, RefusalsAndTheirMessages) {
    struct Case {
        const char* what;
        TarrayD x, y;
        linmod::Options o;
        QStringList messages;
    };
    linmod::Options loglog;
    loglog.loglog = true;
    linmod::Options ma;
    ma.method = Method::MA;
    linmod::Options robust;
    robust.method = Method::Robust;
    linmod::Options robust0 = robust;
    robust0.zeroIntercept = true;
    const Case cases[] = {
        {"two pairs", vec({1, 2}), vec({3, 5}), {}, {"At least 3 x-y pairs required"}},
        {"log of 0",
         vec({1, 2, 0}),
         vec({3, 5, 1}),
         loglog,
         {"Cannot logplot zero or negative values"}},
        {"constant x", vec({2, 2, 2, 2}), vec({3, 5, 1, 2}), {}, {"Zero standard deviation on X"}},
        {"constant y", vec({1, 2, 3, 4}), vec({3, 3, 3, 3}), {}, {"Zero standard deviation on Y"}},
        {"MA without covariance",
         vec({1, 2, 3, 4, 5}),
         vec({2, 4, 1, 4, 2}),
         ma,
         {"Zero covariance - MA slope undefined"}},
        {"robust of four pairs",
         vec({1, 2, 3, 4}),
         vec({1, 3, 2, 5}),
         robust,
         {"The number of rows must be at least 5", "Bootstrapping failed", "Error in regression"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lts::LtsWork work;
        const linmod::Regression r = linmod::oneregress(pairsOf(c.x, c.y), c.o, work);
        EXPECT_EQ(boxesOf(r), c.messages);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_TRUE(std::isnan(r.slope));
        EXPECT_TRUE(std::isnan(r.r));
    }
    // Through the origin the robust fit takes three pairs.
    lts::LtsWork work;
    const linmod::Regression r =
        linmod::oneregress(pairsOf(vec({1, 2, 3}), vec({2, 4.1, 5.9})), robust0, work);
    const QStringList m = boxesOf(r);
    EXPECT_TRUE(m.isEmpty()) << m.join("; ").toStdString();
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.intercept, 0.0);
}

TEST_F(LinmodCalc, UndefinedLinesSayWhy) {
    const TarrayD x = vec({1, 2, 3, 4, 5}), y = vec({2, 4, 1, 4, 2});  // covariance 0
    const TarrayD flat = vec({3, 3, 3, 3, 3});
    struct Case {
        const char* what;
        regression::LineFit f;
        const char* error;
    };
    const Case cases[] = {
        {"OLS, constant x", regression::olsline(flat, y, 5, false), "Error in regression"},
        {"RMA, constant x", regression::rmaline(flat, y, 5, false), "Zero standard deviation on X"},
        {"RMA, constant y", regression::rmaline(x, flat, 5, true), "Zero standard deviation on Y"},
        {"MA, no covariance", regression::maline(x, y, 5, false),
         "Zero covariance - MA slope undefined"},
        {"OLS", regression::olsline(x, y, 5, false), ""},
        {"RMA", regression::rmaline(x, y, 5, false), ""},
        {"MA", regression::maline(x, flat, 5, true), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.f.error, QString(c.error));
        EXPECT_EQ(std::isnan(c.f.slope), !c.f.error.isEmpty());
    }
}

TEST_F(LinmodCalc, PairsDropIncompleteRows) {
    Tcolumn a, b;
    a.nall = b.nall = 5;
    a.vec = vec({1, missing, 3, 4, 5});
    b.vec = vec({2, 4, 6, missing, 10});
    const linmod::Pairs d = linmod::pairsOf(a, b);
    EXPECT_EQ(d.n, 3);
    EXPECT_EQ(d.x, vec({1, 3, 5}));
    EXPECT_EQ(d.y, vec({2, 6, 10}));
    EXPECT_EQ(d.rows, TarrayI({0, 1, 3, 5}));
    // One column: the values against their positions.
    Tcolumn c;
    c.nall = 4;
    c.vec = vec({2, missing, 6, 8});
    const linmod::Pairs e = linmod::pairsOf(c);
    EXPECT_EQ(e.x, vec({1, 3, 4}));
    EXPECT_EQ(e.y, vec({2, 6, 8}));
}

// ---- Comparison of slopes ----

std::vector<linmod::Pairs> LinmodCalc::irisBySpecies() {
    QFile f(VORN_TEST_DATA "/iris.tsv");
    std::vector<linmod::Pairs> pairs(3);
    for (linmod::Pairs& p : pairs) {
        p.x = {0.0};
        p.y = {0.0};
        p.rows = {0};
    }
    if (!f.open(QIODevice::ReadOnly)) return pairs;
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    const QStringList species = {"setosa", "versicolor", "virginica"};
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList c = lines[i].split('\t');
        const int k = int(species.indexOf(c.value(5).trimmed()));
        if (k < 0) continue;
        linmod::Pairs& p = pairs[std::size_t(k)];
        p.x.push_back(c[3].toDouble());
        p.y.push_back(c[1].toDouble());
        p.rows.push_back(int(p.x.size()) - 1);
    }
    for (linmod::Pairs& p : pairs) p.n = int(p.x.size()) - 1;
    return pairs;
}

TEST_F(LinmodCalc, SlopesComparedOnIris) {
    const std::vector<linmod::Pairs> iris = irisBySpecies();
    ASSERT_EQ(iris[2].n, 50);
    struct Case {
        Method method;
        linmod::CompareKind kind;
        double b0, b, stat, p;
    };
    // anova(lm(y ~ x + g), lm(y ~ x * g)); the common RMA and MA slopes written out in R.
    const Case cases[] = {
        {Method::OLS, linmod::CompareKind::OlsF, NAN, NAN, 1.682773201, 0.1894917921},
        {Method::RMA, linmod::CompareKind::CommonSlope, 1.196254247, 1.226170036, 14.41274814,
         0.000741842151},
        {Method::MA, linmod::CompareKind::CommonSlope, 1.266239269, 1.22069707, 20.69392806,
         3.209006656e-05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.method));
        linmod::Options o;
        o.method = c.method;
        const linmod::Analysis a = linmod::analyse(iris, o);
        for (std::size_t k = 1; k < a.regressions.size(); ++k)
            EXPECT_TRUE(boxesOf(a.regressions[k]).isEmpty()) << k;
        const linmod::Comparison& cmp = a.comparison;
        ASSERT_EQ(cmp.kind, c.kind);
        if (c.kind == linmod::CompareKind::OlsF) {
            EXPECT_EQ(cmp.df1, 2);
            EXPECT_EQ(cmp.df2, 144);
            expectRel(cmp.F, c.stat, 1e-8);
        } else {
            EXPECT_TRUE(cmp.converged);
            expectRel(cmp.initial, c.b0, 1e-8);
            expectRel(cmp.common, c.b, 1e-7);
            expectRel(cmp.chi2, c.stat, 1e-6);
        }
        expectRel(cmp.p, c.p, 1e-6);
    }
}

TEST_F(LinmodCalc, SlopesComparedInSpecialCases) {
    const TarrayD x = vec({1, 2, 3, 4, 5, 6, 7}), y = vec({1.2, 1.9, 3.4, 3.8, 5.3, 5.9, 7.4});
    const linmod::Pairs d = pairsOf(x, y);
    linmod::Options rma;
    rma.method = Method::RMA;
    // Identical pairs: the common slope is their RMA slope and chi-square about 0.
    linmod::Analysis same = linmod::analyse({d, d}, rma);
    ASSERT_EQ(same.comparison.kind, linmod::CompareKind::CommonSlope);
    EXPECT_NEAR(same.comparison.common, same.regressions[1].slope, 1e-9);
    EXPECT_NEAR(same.comparison.chi2, 0.0, 1e-9);
    EXPECT_GT(same.comparison.p, 0.99);
    const QString text = linmod::compareReport(same.comparison);
    EXPECT_TRUE(text.contains("<b>Common slope, max likelihood:</b> ")) << text.toStdString();

    // Opposite slopes under RMA: the pooled covariance decides the sign.
    TarrayD yneg = newVector(7);
    for (int i = 1; i <= 7; ++i) yneg[i] = 10 - 1.5 * x[i] + (i % 2 ? 0.3 : -0.3);
    const linmod::Analysis opp = linmod::analyse({d, pairsOf(x, yneg)}, rma);
    EXPECT_LT(opp.comparison.initial, 0.0);

    // Four least-squares pairs of 10 points: 3 and 32 degrees of freedom.
    std::vector<linmod::Pairs> four;
    for (int k = 0; k < 4; ++k) {
        TarrayD u = newVector(10), v = newVector(10);
        for (int i = 1; i <= 10; ++i) {
            u[i] = i;
            v[i] = (1 + 0.1 * k) * i + std::sin(i * (k + 1.0));
        }
        four.push_back(pairsOf(u, v));
    }
    const linmod::Comparison f = linmod::analyse(four, {}).comparison;
    EXPECT_EQ(f.df1, 3);
    EXPECT_EQ(f.df2, 32);

    // The texts of the cases without a comparison.
    linmod::Options robust, zero, ma;
    robust.method = Method::Robust;
    zero.zeroIntercept = true;
    ma.method = Method::MA;
    const TarrayD xs = vec({1, 2, 3, 4, 5, 6, 7}), ys = vec({2, 1, 4, 3, 6, 5, 7});
    // Two MA pairs whose covariances cancel.
    TarrayD yd = newVector(7);
    for (int i = 1; i <= 7; ++i) yd[i] = -ys[i];
    struct TextCase {
        std::vector<linmod::Pairs> pairs;
        linmod::Options o;
        QString text;
    };
    const TextCase texts[] = {
        {{d}, {}, "Only one x-y pair given"},
        {{d, d}, robust, "Comparison of slopes not implemented for robust regression"},
        {{d, d}, zero, "Comparison of slopes not implemented for OLS with zero intercept"},
        {{d, pairsOf(x, vec({3, 3, 3, 3, 3, 3, 3}))},
         {},
         "Comparison of slopes not possible: not every x-y pair could be fitted"},
        {{pairsOf(xs, ys), pairsOf(xs, yd)},
         ma,
         "Comparison of slopes not possible: the pooled covariance is zero"},
    };
    for (const TextCase& t : texts)
        EXPECT_EQ(linmod::compareReport(linmod::analyse(t.pairs, t.o).comparison), t.text);
}

// ---- Reports ----

TEST_F(LinmodCalc, StatisticsReport) {
    linmod::Options o;
    const linmod::Regression r = fitCars(Method::OLS, false);
    const testkit::ReportValues v(linmod::statsReport(r, o, "speed-dist"));
    EXPECT_EQ(v.text("Slope a"), "3.9324");
    EXPECT_EQ(v.text("Std. error a"), "0.41551");
    EXPECT_EQ(v.text("Intercept b"), "-17.579");
    EXPECT_EQ(v.text("Std. error b"), "6.7584");
    EXPECT_EQ(v.text("r"), "0.80689");
    EXPECT_EQ(v.text("p (uncorr.)"), "1.4898E-12");
    EXPECT_TRUE(v.plain().startsWith("Ordinary Least Squares Regression: speed-dist"));
    const QString interval = v.text("Slope a", 1);
    EXPECT_TRUE(interval.startsWith("(") && interval.contains(", ")) << interval.toStdString();

    // After "Bootstrapping failed" the interval lines show no numbers.
    linmod::Regression failed = r;
    failed.boot = linmod::Bootstrap();
    const testkit::ReportValues f(linmod::statsReport(failed, o, "speed-dist"));
    EXPECT_EQ(f.text("Slope a", 1), "");
    EXPECT_EQ(f.text("Intercept b", 1), "");
    EXPECT_EQ(f.text("Slope a"), "3.9324");

    // The robust fit has no standard errors.
    o.method = Method::Robust;
    const QString robust = linmod::statsReport(r, o, "speed-dist");
    EXPECT_FALSE(robust.contains("Std. error"));
    EXPECT_TRUE(robust.startsWith("<b>Robust Regression: speed-dist</b><br><br>"));
    o.loglog = true;
    EXPECT_TRUE(linmod::statsReport(r, o, "a-b")
                    .startsWith("<b>Robust Regression: a-b, log-log transformed</b>"));
}

TEST_F(LinmodCalc, ResidualReport) {
    const linmod::Regression r = fitCars(Method::OLS, false);
    EXPECT_EQ(linmod::residualReport(r),
              "<b>Std. error of estimate:</b><br>15.069<br><br>"
              "<b>Durbin-Watson statistic:</b><br>1.6762<br>"
              "<b><i>p</i> (no pos. autocorr.):</b><br>0.095217<br><br>"
              "<b>Breusch-Pagan statistic:</b><br>3.2149<br>"
              "<b><i>p</i> (homoskedastic):</b><br>0.072972<br>");
    linmod::Regression na = r;
    na.durbinp = missing;
    na.breusch = na.breuschp = missing;
    const QString s = linmod::residualReport(na);
    EXPECT_TRUE(s.contains("(no pos. autocorr.):</b><br>Not available<br><br>"));
    EXPECT_TRUE(s.contains("Breusch-Pagan statistic:</b><br>Not available<br>"));
}
