// The computations of the "t test", "F test" and "Coeff. of variation" pages.
// Reference values from R 4.2: tests/analyses/univariate/twosample_reference.R, which prints
// every number used here (the R call for each stands beside it).
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "analyses/univariate/twosampleCalc.h"
#include "analyses/univariate/twosamplePagesCalc.h"
#include "analyses/univariate/twosample_data.h"
#include "core/random.h"
#include "support/numkit.h"
#include "support/testkit.h"

namespace twosample {

namespace {

using numkit::vec;

// PlantGrowth: control, treatment 1 and the first seven values of treatment 2.
const TarrayD ctrl = vec({4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14});
const TarrayD trt1 = vec({4.81, 4.17, 4.41, 3.59, 5.87, 3.83, 6.03, 4.89, 4.32, 4.69});
const TarrayD trt2 = vec({6.31, 5.12, 5.54, 5.50, 5.37, 5.29, 4.92});

// Brute-force exact permutation p values, independent of the enumeration under test: every
// bit pattern of n positions with k bits set, two-pass means and variances in double.
struct BruteForce {
    double pMeans = 0.0, pVariances = 0.0;
};

BruteForce bruteForce(const TarrayD& x1, const TarrayD& x2) {
    std::vector<double> z(x1.begin() + 1, x1.end());
    z.insert(z.end(), x2.begin() + 1, x2.end());
    const int n1 = int(x1.size()) - 1, n2 = int(x2.size()) - 1, n = n1 + n2;
    const int k = std::min(n1, n2);
    auto stats = [&](unsigned mask, double& dm, double& ratio, bool& constant) {
        double s[2] = {0, 0}, q[2] = {0, 0}, lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
        int c[2] = {0, 0};
        for (int i = 0; i < n; ++i) {
            const int g = (mask >> i & 1) ? 0 : 1;
            s[g] += z[i];
            ++c[g];
            lo[g] = std::min(lo[g], z[i]);
            hi[g] = std::max(hi[g], z[i]);
        }
        const double m[2] = {s[0] / c[0], s[1] / c[1]};
        for (int i = 0; i < n; ++i) {
            const int g = (mask >> i & 1) ? 0 : 1;
            q[g] += (z[i] - m[g]) * (z[i] - m[g]);
        }
        const double v0 = q[0] / (c[0] - 1), v1 = q[1] / (c[1] - 1);
        dm = std::fabs(m[0] - m[1]);
        constant = lo[0] == hi[0] || lo[1] == hi[1];
        ratio = std::max(v0, v1) / std::min(v0, v1);
    };
    // The observed split: the smaller sample (sample 1 when the sizes are equal).
    const unsigned observed = n1 <= n2 ? (1u << n1) - 1 : ((1u << n) - 1) & ~((1u << n1) - 1);
    double dObs = 0, fObs = 0;
    bool constObs = false;
    stats(observed, dObs, fObs, constObs);
    long long all = 0, means = 0, valid = 0, vars = 0;
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        if (__builtin_popcount(mask) != k) continue;
        double dm = 0, ratio = 0;
        bool constant = false;
        stats(mask, dm, ratio, constant);
        ++all;
        if (dm >= dObs - 1e-9) ++means;
        if (constant) continue;
        ++valid;
        if (ratio >= fObs * (1 - 1e-9)) ++vars;
    }
    return {double(means) / all, valid ? double(vars) / valid : NAN};
}

using numkit::expectWithinMonteCarloError;

class TwosampleCalc : public VornTest {
protected:
    void SetUp() override {
        VornTest::SetUp();
        setseed(-2);
    }
};

}  // namespace

// The random steps as the window writes them: per bootstrap replicate n1 draws of ran1 from
// sample 1, then n2 from sample 2 (value floor(ran1 n) + 1); the permutation tests shuffle the
// pool (sample 1 first) for i = n down to 3, each shuffle going on from the last; the
// coefficient-of-variation intervals resample sample 1 B times, then sample 2. Expected numbers
// from twosample_replay.py beside this file (its own ports of ran1 and of the steps), ran1
// seeded with -2 before each page, 999 replicates. Data: the sleep data; R's datasets::women
// (height, weight) for the coefficients of variation.
TEST_F(TwosampleCalc, RandomStepsReplayTheWrittenOnes) {
    const MeansTestResult t = ttests(twosampledata::sleep1, twosampledata::sleep2, 999, 999);
    EXPECT_NEAR(t.bootLo, -0.16999999999999993, 1e-13);
    EXPECT_NEAR(t.bootHi, 3.2299999999999995, 1e-13);
    EXPECT_DOUBLE_EQ(t.permP, 0.078);
    setseed(-2);
    EXPECT_DOUBLE_EQ(Ftests(twosampledata::sleep1, twosampledata::sleep2, 999).permP, 0.66);
    setseed(-2);
    const TarrayD height =
        numkit::vec({58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72});
    const TarrayD weight =
        numkit::vec({115, 117, 120, 123, 126, 129, 132, 135, 139, 142, 146, 150, 154, 159, 164});
    const CvTestResult cv = cvartests(height, weight, 999);
    EXPECT_NEAR(cv.conf1Lo, 5.5695597095485745, 1e-12);
    EXPECT_NEAR(cv.conf1Hi, 9.06810561635113, 1e-12);
    EXPECT_NEAR(cv.conf2Lo, 9.182235381676628, 1e-12);
    EXPECT_NEAR(cv.conf2Hi, 14.634721180479636, 1e-12);
}

TEST_F(TwosampleCalc, MeansOfTheSleepData) {
    const MeansTestResult r = ttests(twosampledata::sleep1, twosampledata::sleep2, 9999, 9999);
    // mean(); var(); t.test(g1)$conf.int; t.test(g2)$conf.int
    EXPECT_EQ(r.n1, 10);
    EXPECT_NEAR(r.mean1, 0.75, 1e-12);
    EXPECT_NEAR(r.mean2, 2.33, 1e-12);
    EXPECT_NEAR(r.var1, 3.20055555555556, 1e-12);
    EXPECT_NEAR(r.var2, 4.009, 1e-12);
    EXPECT_NEAR(r.conf1Lo, -0.529780413526232, 1e-13);
    EXPECT_NEAR(r.conf1Hi, 2.02978041352623, 1e-13);
    EXPECT_NEAR(r.conf2Lo, 0.897677539376705, 1e-13);
    EXPECT_NEAR(r.conf2Hi, 3.76232246062329, 1e-13);
    EXPECT_FALSE(r.zeroVariance);
    // t.test(g1, g2, var.equal = TRUE): conf.int of mean1 - mean2 is (-3.36387, 0.20387).
    EXPECT_NEAR(r.diff, 1.58, 1e-12);
    EXPECT_NEAR(r.paramLo, -0.2038740322875986, 1e-13);
    EXPECT_NEAR(r.paramHi, 3.3638740322875984, 1e-13);
    EXPECT_NEAR(r.t, -1.8608134674868528, 1e-10);
    EXPECT_NEAR(r.p, 0.0791867142159382, 1e-8);
    // t.test(g1, g2, var.equal = FALSE)
    EXPECT_NEAR(r.welchT, -1.8608134674868531, 1e-10);
    EXPECT_NEAR(r.welchP, 0.0793941401873582, 1e-8);
    // Exact: R's enumeration over combn(20, 10) (exactperm in the script).
    ASSERT_TRUE(r.exact);
    EXPECT_NEAR(r.exactP, 0.081447963800905, 1e-12);
    expectWithinMonteCarloError(r.permP, r.exactP, 9999);
    // Basic bootstrap interval; R with B = 2e5 gives (0.0100, 3.1500), and an end drawn with
    // B = 9999 varies with a standard deviation of about 0.022.
    EXPECT_NEAR(r.bootLo, 0.01, 0.09);
    EXPECT_NEAR(r.bootHi, 3.15, 0.09);
}

// Samples of very small and very large values give the tests of the same samples near 1; their
// variances, beyond the double range, are NaN ("?"), and never "Zero variance". R:
//   x <- c(1, 2, 3, 4, 10); y <- c(2, 3, 5, 7, 11)
//   t.test(x, y, var.equal = TRUE)  t -0.71128675915901907, p 0.4971188315440338
//   t.test(x, y)                    p 0.497121595786578
//   var.test(x, y)                  F 1/0.9765625 = 1.024, p 0.98221427236300807
TEST_F(TwosampleCalc, ExtremeMagnitudes) {
    for (double scale : {1e-300, 1e200}) {
        auto scaled = [scale](std::initializer_list<double> v) {
            TarrayD x = vec(v);
            for (std::size_t i = 1; i < x.size(); ++i) x[i] *= scale;
            return x;
        };
        const TarrayD x = scaled({1, 2, 3, 4, 10}), y = scaled({2, 3, 5, 7, 11});
        const MeansTestResult m = ttests(x, y, 999, 999);
        EXPECT_FALSE(m.zeroVariance) << scale;
        EXPECT_NEAR(m.mean1 / scale, 4.0, 1e-14);
        EXPECT_TRUE(std::isnan(m.var1) && std::isnan(m.var2)) << scale;
        EXPECT_NEAR(m.t, -0.71128675915901907, 1e-13);
        EXPECT_NEAR(m.p, 0.4971188315440338, 1e-8);
        EXPECT_NEAR(m.welchP, 0.497121595786578, 1e-8);
        EXPECT_NEAR(m.diff / scale, 1.6, 1e-14);
        for (double v : {m.conf1Lo, m.conf1Hi, m.paramLo, m.paramHi, m.bootLo, m.bootHi})
            EXPECT_TRUE(std::isfinite(v)) << scale;
        EXPECT_LT(m.bootLo, m.bootHi);
        EXPECT_TRUE(m.permP > 0.3 && m.permP < 0.7) << m.permP;
        const VariancesTestResult f = Ftests(x, y, 999);
        EXPECT_FALSE(f.zeroVariance);
        EXPECT_NEAR(f.F, 1.024, 1e-13);
        EXPECT_NEAR(f.p, 0.98221427236300807, 1e-7);
        const CvTestResult c = cvartests(x, y, 999);
        EXPECT_NEAR(c.cv1, 88.388347648318444, 1e-12);
    }
}

// A sample's own statistics do not depend on the other sample: beside a sample holding 1E300, or
// beside values near 1E-300, an ordinary sample keeps its mean, variance, intervals and
// coefficient of variation, to the bit those it has beside an ordinary partner of the same size
// (the same draws give the same bootstrap interval). The statistics that compare the two are
// those of the doubles in exact arithmetic: twosample_mixed_scale_reference.py (mpmath, 60
// digits). A variance or F beyond the double range is NaN ("?"), never 0 or "Zero variance"; the
// p of an F beyond the range is its far tail. In the exact variance test of {1, 2, 1E300} and
// {3, 4}, the three splits whose two-value part has variance 0.5 have ratios within a relative
// 4E-300 of the observed one, far inside the rounding of 1E300: 3 of 10 splits. Of {1, 3, 2, 5}
// E-300 beside ten values, only the observed split reaches its ratio: 1 of C(14, 4) = 1001.
TEST_F(TwosampleCalc, EachSampleOnItsOwnScale) {
    struct OwnStatistics {
        double mean, variance, confLo, confHi, Fvariance, cv, cvLo, cvHi;
    };
    // Sample `which` of a run of all three pages, ran1 seeded before each.
    auto own = [](const TarrayD& x1, const TarrayD& x2, int which) {
        setseed(-2);
        const MeansTestResult t = ttests(x1, x2, 39, 9);
        const VariancesTestResult f = Ftests(x1, x2, 9);
        setseed(-2);
        const CvTestResult c = cvartests(x1, x2, 99);
        return which == 1 ? OwnStatistics{t.mean1, t.var1, t.conf1Lo, t.conf1Hi,
                                          f.var1,  c.cv1,  c.conf1Lo, c.conf1Hi}
                          : OwnStatistics{t.mean2, t.var2, t.conf2Lo, t.conf2Hi,
                                          f.var2,  c.cv2,  c.conf2Lo, c.conf2Hi};
    };
    auto expectSame = [](const OwnStatistics& a, const OwnStatistics& b) {
        EXPECT_EQ(a.mean, b.mean);
        EXPECT_EQ(a.variance, b.variance);
        EXPECT_EQ(a.confLo, b.confLo);
        EXPECT_EQ(a.confHi, b.confHi);
        EXPECT_EQ(a.Fvariance, b.Fvariance);
        EXPECT_EQ(a.cv, b.cv);
        EXPECT_EQ(a.cvLo, b.cvLo);
        EXPECT_EQ(a.cvHi, b.cvHi);
    };

    const TarrayD big = vec({1, 2, 1e300}), pair = vec({3, 4});
    const OwnStatistics beside = own(big, pair, 2);
    expectSame(beside, own(vec({1, 2, 7}), pair, 2));
    EXPECT_EQ(beside.mean, 3.5);
    EXPECT_EQ(beside.variance, 0.5);
    EXPECT_NEAR(beside.confLo, -2.853102368087352, 1e-13);
    EXPECT_NEAR(beside.confHi, 9.853102368087352, 1e-13);
    EXPECT_NEAR(beside.cv, 20.203050891044215, 1e-12);
    MeansTestResult t = ttests(big, pair, 39, 99);
    EXPECT_FALSE(t.zeroVariance);
    EXPECT_NEAR(t.mean1 / 3.3333333333333335e299, 1.0, 1e-15);
    EXPECT_TRUE(std::isnan(t.var1));
    EXPECT_NEAR(t.conf1Lo / -1.1008842432498213e300, 1.0, 1e-13);
    EXPECT_NEAR(t.conf1Hi / 1.767550909916488e300, 1.0, 1e-13);
    EXPECT_NEAR(t.diff / 3.3333333333333335e299, 1.0, 1e-15);
    EXPECT_NEAR(t.t, 0.77459666924148338, 1e-13);
    EXPECT_NEAR(t.p, 0.49502534605971097, 1e-8);
    EXPECT_NEAR(t.welchT, 1.0, 1e-13);
    EXPECT_NEAR(t.welchP, 0.42264973081037424, 1e-8);
    VariancesTestResult f = Ftests(big, pair, 9999);
    EXPECT_FALSE(f.zeroVariance);
    EXPECT_TRUE(std::isnan(f.F));
    EXPECT_NEAR(f.p / 1.7320508075688772e-300, 1.0, 1e-10);
    EXPECT_DOUBLE_EQ(f.exactP, 0.3);
    expectWithinMonteCarloError(f.permP, 0.3, 9999);
    EXPECT_NEAR(cvartests(big, pair, 39).cv1, 173.20508075688773, 1e-12);

    const TarrayD tiny = vec({1e-300, 3e-300, 2e-300, 5e-300});
    const OwnStatistics first = own(ctrl, tiny, 1);
    expectSame(first, own(ctrl, vec({1, 3, 2, 5}), 1));
    EXPECT_NEAR(first.variance, 0.33999555555555558, 1e-15);
    EXPECT_NEAR(first.cv, 11.587666502233816, 1e-12);
    const OwnStatistics second = own(ctrl, tiny, 2);
    EXPECT_NEAR(second.mean / 2.75e-300, 1.0, 1e-15);
    EXPECT_TRUE(std::isnan(second.variance) && std::isnan(second.Fvariance));
    EXPECT_NEAR(second.confLo / 3.2469116203983342e-302, 1.0, 1e-12);
    EXPECT_NEAR(second.confHi / 5.4675308837960168e-300, 1.0, 1e-13);
    EXPECT_NEAR(second.cv, 62.102731914906655, 1e-12);
    t = ttests(ctrl, tiny, 39, 99);
    EXPECT_FALSE(t.zeroVariance);
    EXPECT_NEAR(t.diff, 5.032, 1e-14);
    EXPECT_NEAR(t.t, 16.843772173809174, 1e-12);
    EXPECT_NEAR(t.p / 1.0253492991118516e-9, 1.0, 1e-7);
    EXPECT_NEAR(t.welchT, 27.290029960378737, 1e-12);
    EXPECT_NEAR(t.welchP / 5.7741929669491568e-10, 1.0, 1e-7);
    f = Ftests(ctrl, tiny, 99);
    EXPECT_FALSE(f.zeroVariance);
    EXPECT_TRUE(std::isnan(f.F));
    EXPECT_EQ(f.p, 0.0);  // 7.5E-899
    EXPECT_DOUBLE_EQ(f.exactP, 1.0 / 1001.0);
}

TEST_F(TwosampleCalc, VariancesOfTheSleepData) {
    const VariancesTestResult r = Ftests(twosampledata::sleep1, twosampledata::sleep2, 9999);
    // var.test(g2, g1): the larger variance over the smaller.
    EXPECT_NEAR(r.F, 1.252595035584100, 1e-12);
    EXPECT_NEAR(r.p, 0.742719931726045, 1e-8);
    ASSERT_TRUE(r.exact);
    EXPECT_NEAR(r.exactP, 0.685401286020481, 1e-12);
    expectWithinMonteCarloError(r.permP, r.exactP, 9999);
}

TEST_F(TwosampleCalc, ExactPermutationTestsAgainstBruteForce) {
    // Ties, decimals that do not sum exactly, unequal sizes either way, a constant part, and
    // values far from zero with a small spread.
    const std::vector<std::pair<TarrayD, TarrayD>> cases = {
        {twosampledata::small1, twosampledata::small2},
        {twosampledata::small2, twosampledata::small1},
        {vec({0.1, 0.2, 0.3, 0.1, 0.2}), vec({0.3, 0.1, 0.2, 0.2})},
        {vec({1, 1, 2, 5}), vec({1, 1, 1, 3, 4})},
        {vec({1000.1, 1000.4, 1000.2}), vec({1000.3, 1000.7, 1000.5, 1000.6, 1000.2})},
        {twosampledata::sleep1, vec({1.9, 0.8, 1.1, 0.1, -0.1, 4.4})},
    };
    for (const auto& [x1, x2] : cases) {
        const BruteForce want = bruteForce(x1, x2);
        const double d =
            std::fabs(std::accumulate(x1.begin() + 1, x1.end(), 0.0) / (x1.size() - 1) -
                      std::accumulate(x2.begin() + 1, x2.end(), 0.0) / (x2.size() - 1));
        EXPECT_NEAR(exactpermmeans(x1, x2, d), want.pMeans, 1e-12);
        const VariancesTestResult f = Ftests(x1, x2, 1);
        if (f.zeroVariance) continue;
        EXPECT_NEAR(exactpermvariances(x1, x2, f.F), want.pVariances, 1e-12);
    }
    // R: exactperm(s1, s2)
    EXPECT_NEAR(bruteForce(twosampledata::small1, twosampledata::small2).pMeans, 0.456709956709957,
                1e-12);
    EXPECT_NEAR(bruteForce(twosampledata::small1, twosampledata::small2).pVariances,
                0.984848484848485, 1e-12);
}

// One far value among tiny ones: splits whose statistics differ by 6.7E-7 are not ties, and the
// observed split itself ties with the observed statistic. Exact rational arithmetic in
// twosample_replay.py ("wide ..."): p 0.8992 for 9999 shuffles from a fresh start, 18 of 20
// splits for the means; 8 of 20 valid splits for the variances, in both variance cases (two of
// them at F exactly: the observed split and its mirror). In the second the split's rest is left
// with a sum of squares of 0.26 out of a total of 1E8.
TEST_F(TwosampleCalc, WideDataKeepTheirTies) {
    const MeansTestResult t =
        ttests(vec({1000000, 0, 0.000002}), vec({0.000001, 0.000003, 0.000004}), 0, 9999);
    EXPECT_DOUBLE_EQ(t.permP, 0.8992);
    EXPECT_DOUBLE_EQ(t.exactP, 0.9);
    const VariancesTestResult f = Ftests(vec({1000, 0, 0.002}), vec({0.001, 0.003, 0.004}), 0);
    EXPECT_DOUBLE_EQ(f.exactP, 0.4);
    EXPECT_DOUBLE_EQ(Ftests(vec({10000, 0, 0.2}), vec({0.1, 0.3, 0.4}), 0).exactP, 0.4);
}

TEST_F(TwosampleCalc, ExactTestsOnlyUpToTwentySixValues) {
    TarrayD a{0.0}, b{0.0};
    for (int i = 1; i <= 13; ++i) a.push_back(i * 1.5 + (i % 3));
    for (int i = 1; i <= 13; ++i) b.push_back(i * 1.1 + (i % 4));
    const MeansTestResult r26 = ttests(a, b, 39, 99);
    EXPECT_TRUE(r26.exact);
    EXPECT_TRUE(std::isfinite(r26.exactP));
    EXPECT_TRUE(Ftests(a, b, 99).exact);
    b.push_back(40.0);
    const MeansTestResult r27 = ttests(a, b, 39, 99);
    EXPECT_FALSE(r27.exact);
    EXPECT_TRUE(std::isnan(r27.exactP));
    EXPECT_FALSE(Ftests(a, b, 99).exact);
    EXPECT_TRUE(std::isnan(exactpermmeans(a, b, 1.0)));
}

TEST_F(TwosampleCalc, EqualValuesStopBothPages) {
    // Values whose computed variance is not exactly 0.
    const TarrayD flat = vec({0.1, 0.1, 0.1});
    const MeansTestResult t = ttests(flat, twosampledata::small2, 9999, 9999);
    EXPECT_TRUE(t.zeroVariance);
    EXPECT_EQ(t.var1, 0.0);
    EXPECT_NEAR(t.mean1, 0.1, 1e-15);
    EXPECT_NEAR(t.conf1Lo, t.mean1, 1e-15);
    EXPECT_TRUE(std::isnan(t.t));
    const VariancesTestResult f = Ftests(twosampledata::small1, flat, 9999);
    EXPECT_TRUE(f.zeroVariance);
    EXPECT_EQ(f.var2, 0.0);
    EXPECT_TRUE(std::isnan(f.F));
}

TEST_F(TwosampleCalc, BootstrapReplicatesFollowTheLargerMean) {
    // Equal means: D = 0 and the replicates are m2* - m1*, so the interval is centred near 0
    // with ends of both signs.
    const TarrayD x1 = vec({1, 2, 3, 4, 5}), x2 = vec({5, 4, 3, 2, 1, 3});
    const MeansTestResult r = ttests(x1, x2, 9999, 99);
    EXPECT_EQ(r.diff, 0.0);
    EXPECT_LT(r.bootLo, 0.0);
    EXPECT_GT(r.bootHi, 0.0);
    EXPECT_NEAR(r.bootLo, -r.bootHi, 0.3);
    EXPECT_EQ(r.exactP, 1.0);
}

TEST_F(TwosampleCalc, CoefficientsOfVariationEqualSizes) {
    const CvTestResult r = cvartests(ctrl, trt1, 9999);
    // cvtest(ctrl, trt1) in the script: sample 2's scores make the statistic.
    EXPECT_NEAR(r.cv1, 11.587666502233816, 1e-10);
    EXPECT_NEAR(r.cv2, 17.028013225374455, 1e-10);
    EXPECT_NEAR(r.T, 10.575307194780011, 1e-6);
    EXPECT_NEAR(r.expectedT, 7.760116537302193, 1e-6);
    EXPECT_NEAR(r.z, 1.278534236388481, 1e-6);
    EXPECT_NEAR(r.pOneTailed, 0.100530560570896, 1e-6);
    EXPECT_NEAR(r.pTwoTailed, 0.201061121141792, 1e-6);
    // Basic bootstrap intervals; R with B = 2e5: (8.330, 16.530) and (12.844, 25.495), ends at
    // B = 9999 varying by 0.054 to 0.093.
    EXPECT_NEAR(r.conf1Lo, 8.32971663259705, 0.25);
    EXPECT_NEAR(r.conf1Hi, 16.52984314627314, 0.25);
    EXPECT_NEAR(r.conf2Lo, 12.8436952704988, 0.4);
    EXPECT_NEAR(r.conf2Hi, 25.4952032881792, 0.4);
}

TEST_F(TwosampleCalc, CoefficientsOfVariationSmallerFirstSampleAndTwoValues) {
    // cvtest(trt2, ctrl): sample 1 is the smaller.
    CvTestResult r = cvartests(trt2, ctrl, 39);
    EXPECT_NEAR(r.T, 2.994978537942699, 1e-6);
    EXPECT_NEAR(r.expectedT, 5.069368483876622, 1e-6);
    EXPECT_NEAR(r.z, -1.090199475616828, 1e-6);
    EXPECT_NEAR(r.pTwoTailed, 0.275625284301523, 1e-6);
    // cvtest(c(2, 3), c(5, 9)): T = 2 deviations, variance divisor 2.
    r = cvartests(vec({2, 3}), vec({5, 9}), 39);
    EXPECT_NEAR(r.T, 0.935904486558669, 1e-6);
    EXPECT_NEAR(r.expectedT, 0.560715246458513, 1e-6);
    EXPECT_NEAR(r.z, 1.0, 1e-6);
    EXPECT_NEAR(r.pTwoTailed, 0.317310507862914, 1e-6);
}

TEST_F(TwosampleCalc, CoefficientsOfVariationFailures) {
    CvTestResult r = cvartests(vec({1, 0, 2}), vec({-1, 2}), 9999);
    EXPECT_EQ(r.nonPositiveColumn, 1);
    EXPECT_TRUE(std::isnan(r.cv1));
    r = cvartests(vec({1, 3, 2}), vec({-1, 2}), 9999);
    EXPECT_EQ(r.nonPositiveColumn, 2);
    // Equal values in each sample: every deviation is 0, one tie run, no standard error.
    r = cvartests(vec({0.1, 0.1, 0.1}), vec({7, 7}), 99);
    EXPECT_EQ(r.nonPositiveColumn, 0);
    EXPECT_EQ(r.cv1, 0.0);
    EXPECT_EQ(r.conf1Lo, 0.0);
    EXPECT_EQ(r.conf1Hi, 0.0);
    EXPECT_TRUE(r.zeroStandardError);
    EXPECT_TRUE(std::isnan(r.z));
}

}  // namespace twosample

namespace twosample {

// The pages computed on threads, ran1's stream drawn ahead, against the serial run: every number
// the same to the bit, and both generators left in the same state.
TEST_F(TwosampleCalc, ParallelPagesEqualTheSerialRun) {
    TarrayD x1{0.0}, x2{0.0};
    for (int i = 1; i <= 230; ++i) x1.push_back(std::round(10 * (5 + 2 * std::sin(1.3 * i))) / 10);
    for (int i = 1; i <= 190; ++i)
        x2.push_back(std::round(10 * (5.4 + 2.5 * std::cos(0.7 * i))) / 10);
    PageRequest q;
    q.t = q.F = q.mann = q.mood = q.ks = q.cv = true;
    q.bootN = 499;
    q.permN = 777;
    q.FpermN = 555;
    q.mannPermN = 333;
    q.ksPermN = 444;
    q.cvBootN = 399;
    struct Run {
        PagesResult r;
        double nextRan1, nextRtl;
    };
    auto run = [&](int threads) {
        setseed(-2);
        rtlRandSeed(5);
        Run out{computePages(x1, x2, q, {}, threads), 0.0, 0.0};
        out.nextRan1 = ran1();
        out.nextRtl = rtlRandom();
        return out;
    };
    const Run a = run(1), b = run(8);
    auto same = [](double u, double v) { return (std::isnan(u) && std::isnan(v)) || u == v; };
    const double serial[] = {a.r.t.bootLo,     a.r.t.bootHi,   a.r.t.permP,    a.r.F.permP,
                             a.r.mann.permsig, a.r.ks.permP,   a.r.cv.conf1Lo, a.r.cv.conf1Hi,
                             a.r.cv.conf2Lo,   a.r.cv.conf2Hi, a.r.mood.p,     a.nextRan1,
                             a.nextRtl};
    const double parallel[] = {b.r.t.bootLo,     b.r.t.bootHi,   b.r.t.permP,    b.r.F.permP,
                               b.r.mann.permsig, b.r.ks.permP,   b.r.cv.conf1Lo, b.r.cv.conf1Hi,
                               b.r.cv.conf2Lo,   b.r.cv.conf2Hi, b.r.mood.p,     b.nextRan1,
                               b.nextRtl};
    for (std::size_t k = 0; k < std::size(serial); ++k)
        EXPECT_TRUE(same(serial[k], parallel[k])) << k << ": " << serial[k] << " " << parallel[k];
    EXPECT_TRUE(std::isfinite(a.r.t.permP) && std::isfinite(a.r.cv.conf2Hi));
}

}  // namespace twosample
