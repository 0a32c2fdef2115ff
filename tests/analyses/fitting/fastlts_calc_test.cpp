// The least trimmed squares line (FAST-LTS): its objective against an exhaustive search over
// every h-subset, the raw fit of R's robustbase on cars, the refusals, the pieces of the
// algorithm and the partition mode for large n. Reference values:
// tests/analyses/fitting/linmod_reference.R.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "analyses/fitting/fastltsCalc.h"
#include "core/constants.h"
#include "core/random.h"
#include "support/numkit.h"
#include "support/offsetforms.h"
#include "support/testkit.h"

// Test files are compiled in batches: the helpers are the fixture's own.
class FastLts : public VornTest {
protected:
    static TarrayD vec(std::initializer_list<double> values) { return numkit::vec(values); }

    void SetUp() override {
        VornTest::SetUp();
        rtlRandSeed(12345);
    }

    // The raw LTS objective of a line: the sum of the h smallest squared residuals.
    static double objective(const TarrayD& x, const TarrayD& y, double slope, double intercept,
                            int h) {
        std::vector<double> r;
        for (std::size_t i = 1; i < x.size(); ++i)
            r.push_back(std::pow(y[i] - intercept - slope * x[i], 2));
        std::sort(r.begin(), r.end());
        double s = 0.0;
        for (int i = 0; i < h; ++i) s += r[std::size_t(i)];
        return s;
    }

    // The first 14 stars of the cluster CYG OB1 (Rousseeuw and Leroy 1987): log surface
    // temperature and log light intensity; stars 7 and 11 are giants.
    static inline const TarrayD logTe =
        vec({4.37, 4.56, 4.26, 4.56, 4.3, 4.46, 3.84, 4.57, 4.26, 4.37, 3.49, 4.43, 4.48, 4.01});
    static inline const TarrayD logLight =
        vec({5.23, 5.74, 4.93, 5.74, 5.19, 5.46, 4.65, 5.27, 5.57, 5.12, 5.73, 5.45, 5.42, 4.05});
};

TEST_F(FastLts, ObjectiveOfTheExhaustiveSearch) {
    // min over every h-subset of its least-squares residual sum: with an intercept h = 8 of 14,
    // through the origin h = 8 as well.
    struct Case {
        bool zero;
        double best;
    };
    for (const Case& c : {Case{false, 0.02161745503}, Case{true, 0.07664562019}}) {
        const lts::LtsFit f = lts::fastlts(logTe, logLight, 14, c.zero, false);
        ASSERT_TRUE(f.fitted) << c.zero;
        EXPECT_EQ(f.h, 8);
        EXPECT_NEAR(objective(logTe, logLight, f.slope, f.intercept, 8), c.best, 1e-9 * c.best)
            << c.zero;
        EXPECT_NEAR(f.objective, c.best, 1e-9 * c.best) << c.zero;
        if (c.zero) {
            EXPECT_EQ(f.intercept, 0.0);
        }
    }
}

TEST_F(FastLts, CarsAsRobustbase) {
    // ltsReg(dist ~ speed, cars, nsamp = "exact")$raw.coefficients; every pair is a start
    // (n = 50), so the fit does not depend on the generator.
    const TarrayD speed = vec({4,  4,  7,  7,  8,  9,  10, 10, 10, 11, 11, 12, 12, 12, 12, 13, 13,
                               13, 13, 14, 14, 14, 14, 15, 15, 15, 16, 16, 17, 17, 17, 18, 18, 18,
                               18, 19, 19, 19, 20, 20, 20, 20, 20, 22, 23, 24, 24, 24, 24, 25});
    const TarrayD dist = vec({2,  10, 4,  22, 16, 10, 18, 26, 34, 17, 28, 14, 20, 24, 28,  26, 34,
                              34, 46, 26, 36, 60, 80, 20, 26, 54, 32, 40, 32, 40, 50, 42,  56, 76,
                              84, 36, 46, 68, 32, 48, 52, 56, 64, 66, 54, 70, 92, 93, 120, 85});
    const lts::LtsFit f = lts::fastlts(speed, dist, 50, false, false);
    ASSERT_TRUE(f.fitted);
    EXPECT_NEAR(f.intercept, -12.87456705, 1e-7);
    EXPECT_NEAR(f.slope, 3.179614052, 1e-8);
    EXPECT_NEAR(f.objective, 513.8231074, 1e-6);
    rtlRandSeed(99);
    const lts::LtsFit again = lts::fastlts(speed, dist, 50, false, true);
    EXPECT_EQ(again.slope, f.slope);
    EXPECT_EQ(again.intercept, f.intercept);
}

TEST_F(FastLts, GrossOutliersAreIgnored) {
    // Ten points on y = 2x + 1 and two far off it.
    TarrayD x = newVector(12), y = newVector(12);
    for (int i = 1; i <= 10; ++i) {
        x[i] = i;
        y[i] = 2 * i + 1;
    }
    x[11] = 3;
    y[11] = 90;
    x[12] = 8;
    y[12] = -60;
    const lts::LtsFit f = lts::fastlts(x, y, 12, false, false);
    ASSERT_TRUE(f.fitted);
    EXPECT_NEAR(f.slope, 2.0, 1e-12);
    EXPECT_NEAR(f.intercept, 1.0, 1e-12);
    EXPECT_NEAR(f.objective, 0.0, 1e-20);
}

TEST_F(FastLts, RefusalsAndTheSmallestSizes) {
    const TarrayD x4 = vec({1, 2, 3, 4}), y4 = vec({1, 3, 2, 5});
    lts::LtsFit f = lts::fastlts(x4, y4, 4, false, false);
    EXPECT_FALSE(f.fitted);
    EXPECT_EQ(f.refusal, "The number of rows must be at least 5");
    f = lts::fastlts(x4, y4, 4, false, true);
    EXPECT_FALSE(f.fitted);
    EXPECT_TRUE(f.refusal.isEmpty());
    // Through the origin two cases are too few, three enough.
    EXPECT_EQ(lts::fastlts(x4, y4, 2, true, false).refusal,
              "The number of rows must be at least 5");
    EXPECT_TRUE(lts::fastlts(x4, y4, 3, true, false).fitted);
    // Five cases with an intercept: h = 4, every one of the 10 pairs tried.
    const TarrayD x5 = vec({1, 2, 3, 4, 5}), y5 = vec({1.1, 2.0, 3.2, 3.9, 12});
    f = lts::fastlts(x5, y5, 5, false, false);
    ASSERT_TRUE(f.fitted);
    EXPECT_EQ(f.h, 4);
    // The best 4 of 5 leave out the last case.
    EXPECT_NEAR(f.slope, 0.96, 1e-12);
    EXPECT_NEAR(f.intercept, 0.15, 1e-12);

    // More than half of y equal: the median absolute deviation is 0 and the mean absolute
    // deviation scales y. All y equal: no scale at all, refused without a message.
    const TarrayD x9 = vec({1, 2, 3, 4, 5, 6, 7, 8, 9});
    const TarrayD y9 = vec({5, 5, 5, 5, 5, 5, 1, 9, 3});
    EXPECT_TRUE(lts::fastlts(x9, y9, 9, false, false).fitted);
    const TarrayD flat = vec({5, 5, 5, 5, 5, 5, 5, 5, 5});
    f = lts::fastlts(x9, flat, 9, false, false);
    EXPECT_FALSE(f.fitted);
    EXPECT_TRUE(f.refusal.isEmpty());

    // The same five cases in small units, and with squares beyond the double range: the same
    // line, the intercept in the data's units; equal y are still no scale.
    for (double k : {1e-7, 1e-175, 1e175}) {
        SCOPED_TRACE(k);
        TarrayD xk(x5), yk(y5), fk(flat);
        for (double& v : xk) v *= k;
        for (double& v : yk) v *= k;
        for (double& v : fk) v *= k;
        f = lts::fastlts(xk, yk, 5, false, false);
        ASSERT_TRUE(f.fitted);
        EXPECT_NEAR(f.slope, 0.96, 1e-12);
        EXPECT_NEAR(f.intercept / k, 0.15, 1e-12);
        EXPECT_FALSE(lts::fastlts(x9, fk, 9, false, false).fitted);
    }
}

TEST_F(FastLts, RandomStartsAndPartitions) {
    // A line with small deterministic noise and a fifth of the cases far above it: above 50
    // cases the starts are 500 random pairs, from 600 the cases are split into groups of 300.
    for (const int n : {51, 700, 1300, 1800}) {
        TarrayD x = newVector(n), y = newVector(n);
        for (int i = 1; i <= n; ++i) {
            x[i] = i * 0.1;
            y[i] = 3.0 - 0.5 * x[i] + 0.01 * std::sin(7.0 * i);
            if (i % 5 == 0) y[i] += 50.0 + i % 7;
        }
        const lts::LtsFit f = lts::fastlts(x, y, n, false, true);
        ASSERT_TRUE(f.fitted) << n;
        EXPECT_NEAR(f.slope, -0.5, 1e-2) << n;
        // No worse than the line the data were made from, and no outlier among the h cases
        // with the smallest residuals.
        EXPECT_LE(f.objective, objective(x, y, -0.5, 3.0, f.h) * (1 + 1e-9)) << n;
        std::vector<std::pair<double, int>> r;
        for (int i = 1; i <= n; ++i)
            r.emplace_back(std::fabs(y[i] - f.intercept - f.slope * x[i]), i);
        std::sort(r.begin(), r.end());
        for (int j = 0; j < f.h; ++j) EXPECT_NE(r[std::size_t(j)].second % 5, 0) << n;
    }
}

TEST_F(FastLts, Pieces) {
    // Five equal windows of two: the middle (third) one, mean 2.5.
    const double s[] = {0, 1, 2, 3, 4, 5};
    EXPECT_EQ(lts::mcduni(s, 6, 2), 2.5);
    const double t[] = {0, 0.1, 0.2, 5, 9};
    EXPECT_NEAR(lts::mcduni(t, 5, 3), 0.1, 1e-15);
    EXPECT_NEAR(lts::mcduni(t, 5, 5), 2.86, 1e-15);
    // A far value leaving the first window takes no digits of the next ones with it.
    const double far[] = {-1e8, 1.1, 1.2, 1.3, 50};
    EXPECT_NEAR(lts::mcduni(far, 5, 3), 1.2, 1e-14);

    // The pairs of 1..4 in lexicographic order.
    int a[2] = {1, 2};
    std::vector<std::pair<int, int>> seen{{1, 2}};
    while (lts::genpn(4, 2, a)) seen.emplace_back(a[0], a[1]);
    EXPECT_EQ(seen,
              (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}));

    struct Steps {
        int n, p, steps;
    };
    for (const Steps& c :
         {Steps{500, 2, 100}, Steps{50000, 2, 100}, Steps{50001, 2, 10}, Steps{100000, 2, 10},
          Steps{150000, 2, 9}, Steps{500000, 2, 2}, Steps{500001, 2, 1}, Steps{250000, 1, 9}})
        EXPECT_EQ(lts::finalsteps(c.n, c.p), c.steps) << c.n << " " << c.p;

    struct Groups {
        int n;
        std::vector<int> sizes;
    };
    for (const Groups& g :
         {Groups{600, {300, 300}}, Groups{899, {449, 450}}, Groups{901, {300, 301, 300}},
          Groups{902, {300, 301, 301}}, Groups{1201, {300, 301, 300, 300}},
          Groups{1202, {300, 301, 301, 300}}, Groups{1203, {300, 301, 301, 301}},
          Groups{1500, {300, 300, 300, 300, 300}}, Groups{90000, {300, 300, 300, 300, 300}}}) {
        int sizes[5] = {0, 0, 0, 0, 0};
        const int count = lts::groupsizes(g.n, sizes);
        EXPECT_EQ(std::vector<int>(sizes, sizes + count), g.sizes) << g.n;
    }
}

// Small tables of whole numbers 0 ... 3 (every p-subset enumerated, so nothing random), written
// as integers and in the kit's other forms, time stamps 1.7E9 s + ms among them: lines whose
// objectives are equal in exact arithmetic (frequent among such numbers) keep the first found,
// and so do windows of the location step, residuals at a concentration step's threshold, the
// stop of the concentration steps, the list's test for a fit already kept and the final choice,
// in every form; the slope and intercept are the integers'. (The floor of 1E-12 of the
// objective's own size or of h lost 16 of these 800 fits; exact comparisons in the stop and the
// list's test for a fit kept lost 6 of the time stamps' tables, and so did a residual rounding
// of units of the time stamps' magnitude, 12 times the half unit they carry, which tied
// objectives 0.7 % apart.) Time stamps keep about 4 digits of a few milliseconds' variation
// (1.2E-7 s of rounding in 1.7E9), the other forms all.
TEST_F(FastLts, EqualObjectivesInEveryWrittenForm) {
    using offsetforms::Stamped;
    unsigned state = 2024u;
    const auto draw = [&state]() {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % 4u);
    };
    for (int table = 0; table < 400; ++table) {
        const int n = 6 + table % 9;
        std::vector<int> xi(static_cast<std::size_t>(n)), yi(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            xi[std::size_t(i)] = draw();
            yi[std::size_t(i)] = draw();
        }
        const auto column = [&](const std::vector<int>& v, Stamped f) {
            TarrayD c(std::size_t(n) + 1, 0.0);
            for (int i = 0; i < n; ++i)
                c[std::size_t(i) + 1] = offsetforms::written(v[std::size_t(i)], f);
            return c;
        };
        const lts::LtsFit ref = lts::fastlts(column(xi, Stamped::Integers),
                                             column(yi, Stamped::Integers), n, false, true);
        for (const Stamped f : offsetforms::allStamped) {
            SCOPED_TRACE(offsetforms::name(f));
            const lts::LtsFit fit = lts::fastlts(column(xi, f), column(yi, f), n, false, true);
            ASSERT_EQ(fit.fitted, ref.fitted) << "table " << table;
            if (!ref.fitted) continue;
            // The line in the integers' units: a form v -> a v + c has the slope as written,
            // and its value at the data's middle, x = 1.5, is (line(c + 1.5 a) - c) / a, which
            // loses the digits of c's cancellation.
            const double tol = f == Stamped::StampMs ? 1e-3 : 1e-9;
            const double c0 = offsetforms::written(0, f);
            const double a = (offsetforms::written(1000000, f) - c0) / 1e6;
            const double mid = (fit.intercept + fit.slope * (c0 + 1.5 * a) - c0) / a;
            const double cancel =
                8 * machineEpsilon *
                (std::fabs(c0) * (1 + std::fabs(fit.slope)) + std::fabs(fit.intercept)) / a;
            EXPECT_NEAR(fit.slope, ref.slope, tol * (1.0 + std::fabs(ref.slope)))
                << "table " << table;
            EXPECT_NEAR(mid, ref.intercept + 1.5 * ref.slope, tol * 4 + cancel)
                << "table " << table;
        }
    }
}
