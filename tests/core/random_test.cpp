#include "core/random.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/descriptive.h"
#include "support/numkit.h"
#include "support/testkit.h"

namespace {

using numkit::vec;

// Kolmogorov-Smirnov statistic of a sample against a continuous distribution function.
template <class Cdf>
double ksStatistic(std::vector<double> sample, Cdf cdf) {
    std::sort(sample.begin(), sample.end());
    const double n = double(sample.size());
    double d = 0.0;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const double f = cdf(sample[i]);
        d = std::max({d, (i + 1) / n - f, f - i / n});
    }
    return d;
}

// Gamma distribution function of integer order k, unit scale:
// 1 - exp(-x) * sum_{j<k} x^j / j!.
double gammaCdfInteger(int k, double x) {
    if (x <= 0) return 0.0;
    double term = 1.0, sum = 1.0;
    for (int j = 1; j < k; ++j) {
        term *= x / j;
        sum += term;
    }
    return 1.0 - std::exp(-x) * sum;
}

// Critical value of the KS statistic at the 1 % level for large n.
double ksCritical(int n) {
    return 1.628 / std::sqrt(double(n));
}

// A Monte Carlo p from nperm replicates lies within four standard errors of the exact one.
void expectWithinMonteCarloError(double p, double exact, int nperm) {
    const double se = std::sqrt(exact * (1.0 - exact) / nperm);
    EXPECT_NEAR(p, exact, 4.0 * se + 1.0 / nperm);
}

}  // namespace

class Random : public VornTest {
protected:
    void SetUp() override {
        VornTest::SetUp();
        setseed(-2);
        setgaussflag(0);
    }
};

TEST_F(Random, Ran1ReproducesTheShuffledMinimalStandardSequence) {
    // The published algorithm written independently in Python with unbounded integers:
    //   IA, IM, NTAB = 16807, 2147483647, 32; NDIV = 1 + (IM - 1) // NTAB
    //   def gen(seed):
    //       state = -seed if seed < 0 else 1; iv = [0] * NTAB
    //       for j in range(NTAB + 7, -1, -1):
    //           state = IA * state % IM
    //           if j < NTAB: iv[j] = state
    //       iy = iv[0]
    //       while True:
    //           state = IA * state % IM; j = iy // NDIV; iy = iv[j]; iv[j] = state
    //           yield min(iy / IM, 0.9999999)
    //   g = gen(-2); vals = [next(g) for _ in range(10000)]
    const double first[] = {0.34229876815448457, 0.4023811888892116,  0.3078379245977094,
                            0.8206416609793165,  0.06914422105492289, 0.5128209719028421};
    for (double f : first) EXPECT_EQ(ran1(), f);
    double sum = 0.0;
    for (double f : first) sum += f;
    double last = 0.0, lo = 1.0, hi = 0.0;
    for (int i = 7; i <= 10000; ++i) {
        last = ran1();
        sum += last;
        lo = std::min(lo, last);
        hi = std::max(hi, last);
    }
    EXPECT_EQ(last, 0.5057642583296468);
    EXPECT_NEAR(sum, 4994.830704860777, 1e-9);
    EXPECT_GT(lo, 0.0);
    EXPECT_LE(hi, 0.9999999);

    // Re-seeding repeats the sequence.
    setseed(-2);
    EXPECT_EQ(ran1(), first[0]);
}

TEST_F(Random, Ran1SeedsOfZeroAndTheModulusStayAwayFromZero) {
    // 0 and 2147483647 are fixed points of the congruential step; the generator must not
    // get stuck on them.
    for (int seed : {0, 2147483647, -2147483647, int(-2147483647 - 1)}) {
        setseed(seed);
        double lo = 1.0;
        std::vector<double> seen;
        for (int i = 0; i < 1000; ++i) {
            const double u = ran1();
            lo = std::min(lo, u);
            seen.push_back(u);
        }
        EXPECT_GT(lo, 0.0) << seed;
        std::sort(seen.begin(), seen.end());
        EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 990) << seed;
    }
}

TEST_F(Random, GasdevIsStandardNormal) {
    const int n = 20000;
    std::vector<double> s(n);
    for (double& v : s) v = gasdev();
    const double d = ksStatistic(s, [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); });
    EXPECT_LT(d, ksCritical(n));
}

TEST_F(Random, GasdevHandsOutBothMembersOfAPair) {
    // Draw the first accepted pair by hand from the same sequence.
    auto pairFromRan1 = [](double& stored, double& returned) {
        double v1, v2, r;
        do {
            v1 = 2.0 * ran1() - 1.0;
            v2 = 2.0 * ran1() - 1.0;
            r = v1 * v1 + v2 * v2;
        } while (r >= 1.0 || r == 0.0);
        const double f = std::sqrt(-2.0 * std::log(r) / r);
        stored = v1 * f;
        returned = v2 * f;
    };
    double a1, b1, a2, b2;
    pairFromRan1(a1, b1);
    pairFromRan1(a2, b2);

    setseed(-2);
    EXPECT_EQ(gasdev(), b1);
    EXPECT_EQ(gasdev(), a1);  // the stored partner, no new draw
    EXPECT_EQ(gasdev(), b2);

    setseed(-2);  // the stored a2 survives re-seeding
    EXPECT_EQ(gasdev(), a2);
    setgaussflag(0);
    setseed(-2);
    EXPECT_EQ(gasdev(), b1);
    setgaussflag(0);          // discard a1
    EXPECT_EQ(gasdev(), b2);  // a new pair
}

TEST_F(Random, GamdevFollowsTheGammaDistribution) {
    EXPECT_EQ(gamdev(0), 0.0);
    EXPECT_EQ(gamdev(-3), 0.0);
    const int n = 20000;
    // Orders 1 and 3 use the product of uniforms, 6 and 25 the rejection method.
    for (int k : {1, 3, 6, 25}) {
        std::vector<double> s(n);
        for (double& v : s) v = gamdev(k);
        const double d = ksStatistic(s, [k](double x) { return gammaCdfInteger(k, x); });
        EXPECT_LT(d, ksCritical(n)) << "order " << k;
    }
}

TEST_F(Random, PermMeansAgreesWithFullEnumeration) {
    // Exact p by enumerating every split with rational arithmetic (Python, fractions):
    //   (0.1, 0.2, 0.7) vs (0.4, 0.5, 0.6): 10 of 20 splits at least as extreme;
    //   (4.1, 5.3, 6.2, 5.9, 7.4) vs (3.2, 4.4, 2.9, 5.1, 3.8, 4.0): 8 of 462.
    // The first pair is full of exact ties that floating-point sums in other orders miss.
    struct Case {
        TarrayD a, b;
        double exact;
    } cases[] = {
        {vec({0.1, 0.2, 0.7}), vec({0.4, 0.5, 0.6}), 10.0 / 20.0},
        {vec({4.1, 5.3, 6.2, 5.9, 7.4}), vec({3.2, 4.4, 2.9, 5.1, 3.8, 4.0}), 8.0 / 462.0}};
    const int nperm = 9999;
    for (const Case& c : cases) {
        const TarrayD a = c.a, b = c.b;
        double p = -1.0;
        permmeans(a, b, p, std::fabs(mean(a) - mean(b)), nperm);
        expectWithinMonteCarloError(p, c.exact, nperm);
        EXPECT_EQ(a, c.a);  // the samples are not changed
        EXPECT_EQ(b, c.b);
    }
}

TEST_F(Random, PermutationTestsReplayTheirShufflesOfRan1) {
    // Cushny and Peebles' sleep data (Student 1908). Expected counts from the replay in
    // random_permutation_port.py beside this file, starting from setseed(-2) each time.
    const TarrayD g1 = vec({0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0});
    const TarrayD g2 = vec({1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4});
    double p = -1.0;
    permmeans(g1, g2, p, 1.58, 999);
    EXPECT_EQ(p, 66.0 / 1000.0);
    setseed(-2);
    permmeans(g1, g2, p, 1.58, 9999);
    EXPECT_EQ(p, 791.0 / 10000.0);
    setseed(-2);
    const double va = variance(g1), vb = variance(g2);
    permvariances(g1, g2, p, std::max(va, vb) / std::min(va, vb), 999);
    EXPECT_EQ(p, 660.0 / 1000.0);
}

TEST_F(Random, PermMeansEdges) {
    double p = -1.0;
    permmeans(vec({1, 2, 3}), vec({4, 5}), p, 0.0, 999);
    EXPECT_EQ(p, 1.0);  // every shuffle counts
    permmeans(vec({1, 2, 3}), vec({4, 5}), p, 1e9, 999);
    EXPECT_EQ(p, 1.0 / 1000.0);
    // A single value in the first sample still shuffles fairly: exact p = 2/5.
    permmeans(vec({3}), vec({1, 2, 4, 5}), p, std::fabs(3.0 - 3.0), 999);
    EXPECT_EQ(p, 1.0);
    permmeans(vec({5}), vec({1, 2, 3, 4}), p, 5.0 - 2.5, 9999);
    expectWithinMonteCarloError(p, 2.0 / 5.0, 9999);
    // Empty samples and no permutations give no evidence.
    permmeans(TarrayD{0.0}, vec({1, 2}), p, 0.5, 99);
    EXPECT_EQ(p, 1.0);
    permmeans(vec({1, 2}), vec({3, 4}), p, 2.0, 0);
    EXPECT_EQ(p, 1.0);
    permmeans(vec({1, 2}), vec({3, 4}), p, std::nan(""), 99);
    EXPECT_EQ(p, 1.0);
}

TEST_F(Random, PermVariancesAgreesWithFullEnumeration) {
    // Python, fractions: (1.5, 2.5, 3.5, 2.0) vs (2.2, 2.9, 1.8, 2.6): ratio 3.1818..., 24 of 70
    // splits at least as extreme; (2.1, 7.3, 4.4, 9.6, 0.8) vs (4.9, 5.2, 5.6, 4.7, 5.0, 5.3):
    // ratio 129.67, 3 of 462; (0.1, 0.1, 5.0) vs (0.1, 1.0, 1.1): ratio 26.38, 6 of the 18
    // valid splits; the two splits with a group of three 0.1 have no variance, though the
    // mean of three 0.1 in floating point is not 0.1.
    struct Case {
        TarrayD a, b;
        double exact;
    } cases[] = {{vec({1.5, 2.5, 3.5, 2.0}), vec({2.2, 2.9, 1.8, 2.6}), 24.0 / 70.0},
                 {vec({2.1, 7.3, 4.4, 9.6, 0.8}), vec({4.9, 5.2, 5.6, 4.7, 5.0, 5.3}), 3.0 / 462.0},
                 {vec({0.1, 0.1, 5.0}), vec({0.1, 1.0, 1.1}), 6.0 / 18.0}};
    const int nperm = 9999;
    for (const Case& c : cases) {
        const double va = variance(c.a), vb = variance(c.b);
        double p = -1.0;
        permvariances(c.a, c.b, p, std::max(va, vb) / std::min(va, vb), nperm);
        expectWithinMonteCarloError(p, c.exact, nperm);
    }
}

TEST_F(Random, PermVariancesSkipsShufflesWithoutVariance) {
    double p = -1.0;
    // Distinct values: every shuffle is valid, so a ratio beyond reach gives 1/(nperm + 1).
    permvariances(vec({1, 2, 3}), vec({4, 5, 6, 7}), p, 1e9, 999);
    EXPECT_EQ(p, 1.0 / 1000.0);
    // Five equal values and one other: one group always lacks variance, nothing is valid.
    permvariances(vec({1, 1, 1}), vec({1, 1, 2}), p, 1.0, 999);
    EXPECT_EQ(p, 1.0);
    // A sample of one value has no variance.
    permvariances(vec({1}), vec({2, 3, 4}), p, 1.0, 99);
    EXPECT_EQ(p, 1.0);
}

TEST_F(Random, Rcont2RefusesBadMargins) {
    struct Case {
        int nrow, ncol;
        TarrayI rows, cols;
        int ierror;
    } cases[] = {
        {1, 2, {0, 3}, {0, 1, 2}, 1},
        {2, 1, {0, 1, 2}, {0, 3}, 2},
        {2, 2, {0, 0, 3}, {0, 1, 2}, 3},
        {2, 2, {0, 1, 2}, {0, 3, 0}, 4},
        {2, 2, {0, 15000, 15001}, {0, 15000, 15001}, 5},
        {2, 2, {0, 2, 2}, {0, 3, 3}, 6},
    };
    for (const Case& c : cases) {
        TarrayI jwork(c.ncol + 1);
        TarrayII matrix = newMatrixI(c.nrow, c.ncol, -7);
        const TarrayII before = matrix;
        TarrayD fact(30002);
        bool key = false;
        int ierror = -1, ntotal = 0, nrowm = 0, ncolm = 0;
        rcont2(c.nrow, c.ncol, c.rows, c.cols, jwork, matrix, key, ierror, ntotal, nrowm, ncolm,
               fact);
        EXPECT_EQ(ierror, c.ierror);
        EXPECT_TRUE(key);
        EXPECT_EQ(matrix, before);
    }
}

TEST_F(Random, Rcont2KeepsTheMargins) {
    rtlRandSeed(7);
    // Margins with small and empty remainders, so that rows end early.
    const std::vector<std::pair<TarrayI, TarrayI>> margins = {
        {{0, 2, 1, 3}, {0, 4, 1, 1}},
        {{0, 10, 1, 1, 30}, {0, 1, 20, 20, 1}},
        {{0, 5, 5}, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {{0, 1000, 2000, 7}, {0, 3000, 7}},
    };
    for (const auto& [rows, cols] : margins) {
        const int nrow = int(rows.size()) - 1, ncol = int(cols.size()) - 1;
        TarrayI jwork(ncol + 1);
        TarrayII matrix = newMatrixI(nrow, ncol);
        TarrayD fact(2);  // too short: the routine makes room
        bool key = false;
        int ierror = 0, ntotal = 0, nrowm = 0, ncolm = 0;
        for (int t = 0; t < 500; ++t) {
            rcont2(nrow, ncol, rows, cols, jwork, matrix, key, ierror, ntotal, nrowm, ncolm, fact);
            ASSERT_EQ(ierror, 0);
            for (int i = 1; i <= nrow; ++i) {
                int s = 0;
                for (int j = 1; j <= ncol; ++j) {
                    ASSERT_GE(matrix[i][j], 0);
                    s += matrix[i][j];
                }
                ASSERT_EQ(s, rows[i]);
            }
            for (int j = 1; j <= ncol; ++j) {
                int s = 0;
                for (int i = 1; i <= nrow; ++i) s += matrix[i][j];
                ASSERT_EQ(s, cols[j]);
            }
        }
        EXPECT_EQ(nrowm, nrow - 1);
        EXPECT_EQ(ncolm, ncol - 1);
        EXPECT_NEAR(fact[ntotal + 1], std::lgamma(ntotal + 1.0), 1e-9 * ntotal);
    }
}

TEST_F(Random, Rcont2DrawsHypergeometricCells) {
    // In a 2 x 2 table with rows (6, 9) and columns (7, 8) the first cell is hypergeometric:
    // P(k) = C(7, k) C(8, 6 - k) / C(15, 6), k = 0..6.
    rtlRandSeed(11);
    const TarrayI rows{0, 6, 9}, cols{0, 7, 8};
    TarrayI jwork(3);
    TarrayII matrix = newMatrixI(2, 2);
    TarrayD fact(30002);
    bool key = false;
    int ierror = 0, ntotal = 0, nrowm = 0, ncolm = 0;
    const int n = 20000;
    std::map<int, int> freq;
    for (int t = 0; t < n; ++t) {
        rcont2(2, 2, rows, cols, jwork, matrix, key, ierror, ntotal, nrowm, ncolm, fact);
        ++freq[matrix[1][1]];
    }
    auto choose = [](int a, int b) {
        double r = 1;
        for (int i = 1; i <= b; ++i) r = r * (a - b + i) / i;
        return r;
    };
    for (int k = 0; k <= 6; ++k) {
        const double pk = choose(7, k) * choose(8, 6 - k) / choose(15, 6);
        EXPECT_NEAR(freq[k] / double(n), pk, 4.0 * std::sqrt(pk * (1 - pk) / n) + 1e-4) << k;
    }
}

TEST_F(Random, RunTimeLibraryGenerator) {
    rtlRandSeed(100);
    std::vector<double> a(1000);
    for (double& v : a) v = rtlRandom();
    rtlRandSeed(100);
    for (double v : a) EXPECT_EQ(rtlRandom(), v);  // a fixed seed repeats the sequence
    EXPECT_GE(*std::min_element(a.begin(), a.end()), 0.0);
    EXPECT_LT(*std::max_element(a.begin(), a.end()), 1.0);
    const double d = ksStatistic(a, [](double x) { return x; });
    EXPECT_LT(d, ksCritical(1000));

    std::vector<int> hits(7, 0);
    for (int i = 0; i < 7000; ++i) ++hits.at(rtlRandomInt(7));
    for (int h : hits) EXPECT_GT(h, 800);
    EXPECT_EQ(rtlRandomInt(0), 0);
    EXPECT_EQ(rtlRandomInt(-5), 0);
    EXPECT_EQ(rtlRandomInt(1), 0);

    // Seeded from the clock (as every program start does), the sequence is not the fixed one
    // of a seed, and a second seeding starts another.
    rtlRandSeed(100);
    const double fixedFirst = rtlRandom();
    rtlRandomize();
    const double first = rtlRandom(), second = rtlRandom();
    rtlRandomize();
    const double again = rtlRandom(), againSecond = rtlRandom();
    EXPECT_NE(first, fixedFirst);
    EXPECT_FALSE(first == again && second == againSecond);
}
