// Mann-Whitney, Mood's median test and the Kolmogorov-Smirnov permutation test.
// Reference values from R 4.2: tests/analyses/univariate/twosample_reference.R (the R call for
// each stands beside it); the Kolmogorov tail from SciPy as noted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analyses/univariate/rankTestsCalc.h"
#include "analyses/univariate/twosample_data.h"
#include "core/random.h"
#include "support/numkit.h"
#include "support/testkit.h"

namespace twosample {

namespace {

using numkit::vec;

// Exact Mann-Whitney p by brute force over bit patterns, with mid-ranks found by counting.
double bruteForceMannWhitney(const TarrayD& x1, const TarrayD& x2) {
    std::vector<double> z(x1.begin() + 1, x1.end());
    z.insert(z.end(), x2.begin() + 1, x2.end());
    const int n1 = sizeOf(x1), n2 = sizeOf(x2), n = n1 + n2;
    std::vector<double> rank(n);
    for (int i = 0; i < n; ++i) {
        int below = 0, equal = 0;
        for (int j = 0; j < n; ++j) {
            below += z[j] < z[i];
            equal += z[j] == z[i];
        }
        rank[i] = below + (equal + 1) / 2.0;
    }
    auto uOf = [&](unsigned mask) {
        double r = 0;
        for (int i = 0; i < n; ++i)
            if (mask >> i & 1) r += rank[i];
        const double u1 = r - n1 * (n1 + 1) / 2.0;
        return std::min(u1, double(n1) * n2 - u1);
    };
    const double u = uOf((1u << n1) - 1);
    long long all = 0, count = 0;
    for (unsigned mask = 0; mask < (1u << n); ++mask) {
        if (__builtin_popcount(mask) != n1) continue;
        ++all;
        if (uOf(mask) <= u) ++count;
    }
    return double(count) / all;
}

void expectWithinMonteCarloError(double pMonteCarlo, double pExact, int count) {
    const double se = std::sqrt(std::max(pExact * (1 - pExact), 1e-4) / count);
    EXPECT_NEAR(pMonteCarlo, pExact, 4 * se);
}

class RankTests : public VornTest {
protected:
    void SetUp() override {
        VornTest::SetUp();
        setseed(-2);
        rtlRandSeed(17);
    }
};

}  // namespace

// The random steps as the window writes them: the Mann-Whitney Monte Carlo makes N exchanges
// per replicate between a member of sample 1 at place Random(n1) of its list and one of sample 2
// at place Random(n2) (the run-time generator), the labelling going on from replicate to
// replicate; the Kolmogorov-Smirnov permutations shuffle the pool of the sorted samples with
// ran1 for i = N down to 3, going on from the last order. Expected numbers from
// twosample_replay.py beside this file (its own ports of the generators and the steps), 999
// replicates, the run-time generator seeded with 5489 and ran1 with -2.
TEST_F(RankTests, RandomStepsReplayTheWrittenOnes) {
    rtlRandSeed(5489);
    const MannWhitneyResult m = mannwhit(twosampledata::sleep1, twosampledata::sleep2, 10, 10, 999);
    EXPECT_DOUBLE_EQ(m.u, 25.5);
    EXPECT_DOUBLE_EQ(m.permsig, 0.064);
    EXPECT_DOUBLE_EQ(kstests(twosampledata::sleep1, twosampledata::sleep2, 999).permP, 0.405);
}

TEST_F(RankTests, MannWhitneyWithTies) {
    const MannWhitneyResult r =
        mannwhit(twosampledata::sleep1, twosampledata::sleep2, 10, 10, 9999, true);
    // wilcox.test(g1, g2, exact = FALSE, correct = TRUE): W = 25.5, p = 0.0693275754336266;
    // exactmw(g1, g2): mean ranks 8.05 and 12.95, exact p over the mid-ranks 0.0658165364047717.
    EXPECT_FALSE(r.allEqual);
    EXPECT_DOUBLE_EQ(r.u, 25.5);
    EXPECT_DOUBLE_EQ(r.sum1 / 10, 8.05);
    EXPECT_DOUBLE_EQ(r.sum2 / 10, 12.95);
    EXPECT_NEAR(r.sig, 0.0693275754336266, 2e-7);
    ASSERT_TRUE(r.exact);
    EXPECT_NEAR(r.exactsig, 0.0658165364047717, 1e-12);
    EXPECT_NEAR(r.exactsig, bruteForceMannWhitney(twosampledata::sleep1, twosampledata::sleep2),
                1e-12);
    expectWithinMonteCarloError(r.permsig, r.exactsig, 9999);
}

TEST_F(RankTests, MannWhitneyWithoutTies) {
    const MannWhitneyResult r =
        mannwhit(twosampledata::small1, twosampledata::small2, 5, 6, 9999, true);
    // wilcox.test(s1, s2, exact = FALSE, correct = TRUE) and wilcox.test(s1, s2, exact = TRUE)
    EXPECT_DOUBLE_EQ(r.u, 12.0);
    EXPECT_NEAR(r.sig, 0.648076868139146, 2e-7);
    EXPECT_NEAR(r.exactsig, 0.662337662337662, 1e-12);
    expectWithinMonteCarloError(r.permsig, r.exactsig, 9999);
    // The samples the other way round give the same U and p.
    const MannWhitneyResult s =
        mannwhit(twosampledata::small2, twosampledata::small1, 6, 5, 0, true);
    EXPECT_DOUBLE_EQ(s.u, 12.0);
    EXPECT_DOUBLE_EQ(s.exactsig, r.exactsig);
    EXPECT_TRUE(std::isnan(s.permsig));
}

TEST_F(RankTests, MannWhitneyAtTheMeanOfU) {
    // U = n1 n2/2 = 8: the continuity correction must not push z away from 0.
    // wilcox.test(c(1, 4, 5, 8), c(2, 3, 6, 7), exact = FALSE, correct = TRUE)$p.value = 1
    const MannWhitneyResult r = mannwhit(vec({1, 4, 5, 8}), vec({2, 3, 6, 7}), 4, 4, 0, true);
    EXPECT_DOUBLE_EQ(r.u, 8.0);
    EXPECT_EQ(r.zz, 0.0);
    EXPECT_DOUBLE_EQ(r.sig, 1.0);
    EXPECT_DOUBLE_EQ(r.exactsig, 1.0);
}

TEST_F(RankTests, MannWhitneyAllEqualAndOnlyUpToTwentySix) {
    const MannWhitneyResult r = mannwhit(vec({3, 3}), vec({3, 3, 3}), 2, 3, 99, true);
    EXPECT_TRUE(r.allEqual);
    EXPECT_DOUBLE_EQ(r.sum1 / 2, 3.0);
    EXPECT_DOUBLE_EQ(r.sum2 / 3, 3.0);
    EXPECT_DOUBLE_EQ(r.u, 3.0);
    EXPECT_TRUE(std::isnan(r.zz));
    EXPECT_EQ(r.sig, 1.0);
    EXPECT_EQ(r.permsig, 1.0);
    EXPECT_EQ(r.exactsig, 1.0);

    TarrayD a{0.0}, b{0.0};
    for (int i = 1; i <= 13; ++i) a.push_back(i);
    for (int i = 1; i <= 13; ++i) b.push_back(i + 0.5);
    EXPECT_TRUE(mannwhit(a, b, 13, 13, 0, true).exact);
    b.push_back(99);
    const MannWhitneyResult big = mannwhit(a, b, 13, 14, 0, true);
    EXPECT_FALSE(big.exact);
    EXPECT_TRUE(std::isnan(big.exactsig));
}

TEST_F(RankTests, MoodMedian) {
    struct Case {
        TarrayD x1, x2;
        double chi2, p;
        int df;
    };
    // mood() in the script: chisq.test(table, correct = FALSE) on the counts above and not
    // above the pooled median; the last case has no value above the median (df 0, p 1).
    const Case cases[] = {
        {twosampledata::sleep1, twosampledata::sleep2, 3.2000000000000002, 0.0736382701203028, 1},
        {twosampledata::small1, twosampledata::small2, 0.110000000000000, 0.740144135804575, 1},
        {vec({5, 5, 1}), vec({5, 5, 2, 5}), 0.0, 1.0, 0},
    };
    for (const Case& c : cases) {
        const MoodResult r = moodmedian(c.x1, c.x2);
        EXPECT_NEAR(r.chi2, c.chi2, 1e-8);
        EXPECT_NEAR(r.p, c.p, 1e-7);
        EXPECT_EQ(r.df, c.df);
    }
}

TEST_F(RankTests, KolmogorovSmirnov) {
    TarrayD a = twosampledata::sleep1, b = twosampledata::sleep2;
    const KsResult r = kstests(a, b, 999);
    // ks.test(g1, g2)$statistic; the asymptotic tail of kstwo from SciPy:
    //   e = sqrt(5); scipy.special.kolmogorov((e + 0.12 + 0.11/e) * 0.4)
    EXPECT_NEAR(r.d, 0.4, 1e-12);
    EXPECT_NEAR(r.p, 0.3128526760169558, 1e-7);
    // The samples are left as they were.
    EXPECT_EQ(a, twosampledata::sleep1);
    EXPECT_EQ(b, twosampledata::sleep2);

    // ks.test(s1, s2)$statistic; exact permutation p of D over combn(11, 5) in the script.
    TarrayD c = twosampledata::small1, d = twosampledata::small2;
    const KsResult s = kstests(c, d, 9999);
    EXPECT_NEAR(s.d, 0.266666666666667, 1e-12);
    expectWithinMonteCarloError(s.permP, 0.965367965367965, 9999);
}

TEST_F(RankTests, KolmogorovSmirnovIdenticalSamples) {
    // D = 0: every permutation counts.
    TarrayD a = vec({1, 2, 3, 4}), b = vec({4, 3, 2, 1});
    const KsResult r = kstests(a, b, 500);
    EXPECT_EQ(r.d, 0.0);
    EXPECT_EQ(r.permP, 1.0);
}

TEST_F(RankTests, KolmogorovSmirnovPermutationKeepsEqualDistances) {
    // With n1 = n2 = 10 every distance is a multiple of 1/10, but i/10 - j/10 is not always
    // the same double for the same multiple (0.3 - 0.1 != 0.2). An observed D written either
    // way must count the same shuffles, so with the same draws the p values agree.
    TarrayD a{0.0}, b{0.0};
    for (int i = 1; i <= 10; ++i) a.push_back(i);
    for (int i = 1; i <= 10; ++i) b.push_back(i + 0.3);
    double pNear = 0, pExact = 0;
    setseed(-2);
    kstwoperm(10, 10, 2000, a, b, 0.3 - 0.1, pNear);
    setseed(-2);
    kstwoperm(10, 10, 2000, a, b, 0.2, pExact);
    EXPECT_EQ(pNear, pExact);
    EXPECT_LT(pExact, 1.0);
    EXPECT_GT(pExact, 0.5);
}

TEST_F(RankTests, KolmogorovSmirnovPermutationWithTies) {
    // Ties within and between the samples: the distance is read after whole runs of equal
    // values, in the permutations as in D itself.
    //   D <- function(x, y) { z <- sort(unique(c(x, y))); max(abs(ecdf(x)(z) - ecdf(y)(z))) }
    //   a <- c(1, 2, 2, 3, 3, 3, 5); b <- c(2, 3, 3, 4, 4, 5); D(a, b)   # 0.357142857142857
    //   z <- c(a, b); cmb <- combn(13, 7)
    //   mean(apply(cmb, 2, function(i) D(z[i], z[-i])) >= D(a, b) - 1e-12)   # 0.463869463869464
    TarrayD a = vec({3, 1, 2, 5, 3, 2, 3}), b = vec({4, 2, 3, 5, 4, 3});
    setseed(-9);
    const KsResult r = kstests(a, b, 20000);
    EXPECT_NEAR(r.d, 0.357142857142857, 1e-12);
    numkit::expectWithinMonteCarloError(r.permP, 0.463869463869464, 20000);
    // The smaller sample second: the same p.
    TarrayD c = vec({4, 2, 3, 5, 4, 3}), d = vec({3, 1, 2, 5, 3, 2, 3});
    const KsResult s = kstests(c, d, 20000);
    numkit::expectWithinMonteCarloError(s.permP, 0.463869463869464, 20000);
}

TEST_F(RankTests, ProgressOfTheLongLoops) {
    // Every progressInterval replicates, counted up to the total.
    std::vector<std::pair<long long, long long>> calls;
    const Progress progress = [&calls](long long done, long long total) {
        calls.emplace_back(done, total);
    };
    TarrayD a = twosampledata::sleep1, b = twosampledata::sleep2;
    kstests(a, b, 3500, progress);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), std::make_pair(3000LL, 3500LL));
    for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_GT(calls[i].first, calls[i - 1].first);
    calls.clear();
    mannwhit(twosampledata::sleep1, twosampledata::sleep2, 10, 10, 2500, false, progress);
    EXPECT_EQ(calls, (std::vector<std::pair<long long, long long>>{{1000, 2500}, {2000, 2500}}));
}

}  // namespace twosample
