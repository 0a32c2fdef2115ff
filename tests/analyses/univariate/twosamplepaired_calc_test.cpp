// The paired-sample computations against R (twosamplepaired_reference.R beside this file):
// t.test(paired = TRUE), binom.test, wilcox.test(exact = FALSE, correct = FALSE), the exact
// signed-rank distribution and the exact sign-flip test by enumeration on whole numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/univariate/signedRankCalc.h"
#include "analyses/univariate/twosamplepairedCalc.h"
#include "core/random.h"

namespace twosamplepaired {

namespace {

// Student's sleep data (Cushny and Peebles), the two drugs.
const TarrayD sleep1{0, 0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0};
const TarrayD sleep2{0, 1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4};

// A column as the selection gives it: its first grid row and its cells from there.
Tcolumn column(int firstrow, const TarrayD& cells) {
    Tcolumn c;
    c.firstrow = firstrow;
    c.vec = cells;
    c.nall = int(cells.size()) - 1;
    for (int i = 1; i <= c.nall; ++i) c.n += isMissing(cells[i]) ? 0 : 1;
    return c;
}

PairedSamples samplesOf(const TarrayD& a, const TarrayD& b) {
    return pairByRow(column(3, a), column(3, b));
}

TarrayD differences(std::initializer_list<double> d) {
    TarrayD v{0.0};
    v.insert(v.end(), d);
    return v;
}

void expectRel(double actual, double expected, double rel = 1e-9) {
    EXPECT_NEAR(actual, expected, rel * std::fabs(expected) + 1e-14);
}

// Interval bounds rest on the core's t quantile (tinv), whose Cornish-Fisher expansion is good
// to about 2e-5 above 6 degrees of freedom.
constexpr double tQuantileRel = 3e-5;

}  // namespace

TEST(PairedTests, SleepDataAgainstR) {
    const PairedSamples s = samplesOf(sleep1, sleep2);
    ASSERT_EQ(s.N, 10);
    EXPECT_EQ(s.N0, 9);  // patient 5 slept the same under both drugs

    const PairedTResult t = pairedttest(s);
    expectRel(t.mean1, 0.75);
    expectRel(t.mean2, 2.33);
    expectRel(t.median1, 0.35);
    expectRel(t.median2, 1.75);
    EXPECT_FALSE(t.zeroVariance);
    expectRel(t.t, -4.06212768338204);
    expectRel(t.p, 0.00283289019738427, 1e-7);
    expectRel(t.meanDiff, 1.58);
    expectRel(t.confLo, 0.700114236723018, tQuantileRel);
    expectRel(t.confHi, 2.45988576327698, tQuantileRel);
    ASSERT_TRUE(t.exact);
    EXPECT_DOUBLE_EQ(t.exactP, 0.00390625);  // 4/1024: every difference is negative or zero

    const SignTestResult sg = signtest(s);
    EXPECT_EQ(sg.r, 9);
    expectRel(sg.p, 0.00390625, 1e-7);

    rtlRandSeed(5);
    const WilcoxonResult w = wilcoxontest(s);
    EXPECT_EQ(w.N0, 9);
    EXPECT_DOUBLE_EQ(w.W, 45.0);  // all ranks negative
    expectRel(w.z, 2.66791125027938, 1e-7);
    expectRel(w.p, 0.00763244164820552, 1e-6);
    ASSERT_TRUE(w.exact);
    EXPECT_DOUBLE_EQ(w.exactP, 0.00390625);
    // Monte Carlo with 99999 replicates: p = 2/512 exactly, its error sd about 0.0002.
    EXPECT_NEAR(w.monteCarloP, 0.00390625, 4 * 0.0002);
}

TEST(PairedTests, TwelvePairsWithTiedSubsetSums) {
    const TarrayD a{0, 12.1, 14.3, 11.8, 15.2, 13.9, 12.6, 16.1, 14.8, 13.1, 12.9, 15.7, 14.0};
    const TarrayD b{0, 11.4, 14.9, 10.1, 13.0, 13.6, 10.2, 15.0, 15.1, 11.3, 12.1, 12.9, 14.4};
    const PairedSamples s = samplesOf(a, b);
    const PairedTResult t = pairedttest(s);
    expectRel(t.t, 3.13328925744181);
    expectRel(t.p, 0.00952164627906976, 1e-7);
    expectRel(t.confLo, 0.309945881664092, tQuantileRel);
    expectRel(t.confHi, 1.77338745166924, tQuantileRel);
    // One-decimal differences: many patterns share the observed |sum| in exact arithmetic.
    EXPECT_DOUBLE_EQ(t.exactP, 0.0126953125);

    const SignTestResult sg = signtest(s);
    EXPECT_EQ(sg.r, 9);
    expectRel(sg.p, 0.14599609375, 1e-7);

    rtlRandSeed(5);
    const WilcoxonResult w = wilcoxontest(s);
    // |13.9 - 13.6| and |14.8 - 15.1| tie (mid-rank 1.5) although rounding makes them differ.
    EXPECT_DOUBLE_EQ(w.W, 69.5);
    expectRel(w.z, 2.393537617182, 1e-7);
    expectRel(w.p, 0.0166867701140132, 1e-6);
    EXPECT_DOUBLE_EQ(w.exactP, 54.0 / 4096.0);  // signrankexact(round(a - b, 9))
    EXPECT_NEAR(w.monteCarloP, 54.0 / 4096.0, 4 * 0.00036);
}

TEST(PairedTests, ExactSignFlipOverTwentyDifferences) {
    const TarrayD d = differences({0.31,  -0.12, 0.45, 0.08, -0.27, 0.52, 0.19, -0.05, 0.36, 0.11,
                                   -0.22, 0.41,  0.03, 0.27, -0.18, 0.33, 0.09, -0.31, 0.24, 0.15});
    EXPECT_DOUBLE_EQ(exactSignFlipP(d, 20), 49174.0 / 1048576);
    // Reversing every sign, or the order, changes nothing.
    TarrayD neg = d, rev{0.0};
    for (double& x : neg) x = -x;
    for (int i = 20; i >= 1; --i) rev.push_back(d[i]);
    EXPECT_DOUBLE_EQ(exactSignFlipP(neg, 20), 49174.0 / 1048576);
    EXPECT_DOUBLE_EQ(exactSignFlipP(rev, 20), 49174.0 / 1048576);
}

TEST(PairedTests, ExactSignFlipKeepsSumsThatTieInDecimals) {
    // 0.1 + 0.2 - 0.3 is 0 only in decimal arithmetic: the patterns that reverse 0.7, 0.4 and
    // 0.6 reach the observed |sum| and count.
    EXPECT_DOUBLE_EQ(exactSignFlipP(differences({0.1, 0.2, -0.3, 0.7, 0.4, 0.6}), 6), 0.15625);
    // One pair near 1E6 beside ordinary ones: its difference 0.3 carries the rounding of 1E6.
    // 94 of the 256 patterns reach the observed |sum| of the decimal differences (Python:
    //   from fractions import Fraction as F; import itertools
    //   a = '1000000.3 1.4 1.7 1.4 1.4 1.6 1.8 0.6'.split()
    //   b = '1000000 0.5 1.6 1.5 2.0 1.9 0.5 0.3'.split()
    //   d = [F(x) - F(y) for x, y in zip(a, b)]
    //   sum(abs(sum(s * x for s, x in zip(p, d))) >= abs(sum(d))
    //       for p in itertools.product((1, -1), repeat=8))  ->  94).
    const PairedSamples s = samplesOf(differences({1000000.3, 1.4, 1.7, 1.4, 1.4, 1.6, 1.8, 0.6}),
                                      differences({1000000, 0.5, 1.6, 1.5, 2.0, 1.9, 0.5, 0.3}));
    EXPECT_DOUBLE_EQ(pairedttest(s).exactP, 94.0 / 256);
}

TEST(PairedTests, ExactSignFlipEdges) {
    // A mean difference of 0: every pattern is at least as far from 0.
    EXPECT_DOUBLE_EQ(exactSignFlipP(differences({1, -1, 2, -2}), 4), 1.0);
    // Only the observed pattern and its mirror reach the sum of n equal differences.
    EXPECT_DOUBLE_EQ(exactSignFlipP(differences({1, 1, 1, 1, 1, 1, 1, 1}), 8), 2.0 / 256);
    EXPECT_TRUE(std::isnan(exactSignFlipP(differences({}), 0)));

    // 25 differences are tested exactly, 26 are not.
    TarrayD d25{0.0}, d26{0.0};
    for (int i = 1; i <= 26; ++i) {
        const double v = (i % 3 == 0 ? -1.0 : 1.0) * (0.1 * i);
        if (i <= 25) d25.push_back(v);
        d26.push_back(v);
    }
    const TarrayD zero(27, 0.0);
    const PairedTResult t25 = pairedttest(samplesOf(d25, TarrayD(26, 0.0)));
    const PairedTResult t26 = pairedttest(samplesOf(d26, zero));
    EXPECT_TRUE(t25.exact);
    EXPECT_GT(t25.exactP, 0.0);
    EXPECT_LE(t25.exactP, 1.0);
    EXPECT_FALSE(t26.exact);
    EXPECT_TRUE(std::isnan(t26.exactP));
    rtlRandSeed(5);
    EXPECT_TRUE(wilcoxontest(samplesOf(d25, TarrayD(26, 0.0))).exact);
    EXPECT_FALSE(wilcoxontest(samplesOf(d26, zero)).exact);
}

// Values belong to grid rows: two columns of equal span that begin at different rows are paired
// row by row, and rows where either is empty are left out.
TEST(PairedTests, PairsByGridRow) {
    // The sleep columns with the first cell of the first and the last of the second emptied:
    // column 1 spans grid rows 4..12, column 2 rows 3..11.
    TarrayD a{0.0}, b{0.0};
    for (int i = 2; i <= 10; ++i) a.push_back(sleep1[i]);
    for (int i = 1; i <= 9; ++i) b.push_back(sleep2[i]);
    const PairedSamples s = pairByRow(column(4, a), column(3, b));
    ASSERT_EQ(s.N, 8);  // rows 4..11: the sleep pairs 2..9
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(s.vec1[i], sleep1[i + 1]);
        EXPECT_EQ(s.vec2[i], sleep2[i + 1]);
    }
    EXPECT_EQ(s.N0, 7);
    const PairedTResult t = pairedttest(s);
    expectRel(t.t, -3.37307158837439);
    expectRel(t.p, 0.0118704188169965, 1e-7);
    expectRel(t.median1, -0.05);
    expectRel(t.median2, 1.35);
    EXPECT_DOUBLE_EQ(t.exactP, 0.015625);
    rtlRandSeed(5);
    const WilcoxonResult w = wilcoxontest(s);
    expectRel(w.z, 2.37066903733689, 1e-7);
    expectRel(w.p, 0.0177559226140361, 1e-6);

    // Empty cells inside the span drop their rows, whichever column they are in.
    const PairedSamples gaps =
        pairByRow(column(3, {0, 1, missing, 3, 4, 5}), column(3, {0, 2, 2, 2, missing, 7}));
    ASSERT_EQ(gaps.N, 3);
    EXPECT_EQ(gaps.vec, differences({-1, 1, -2}));
}

TEST(PairedTests, ZeroVarianceAndZeroDifferences) {
    // Every difference 1: no t test; the sign and signed-rank tests still run.
    const PairedSamples s = samplesOf({0, 2, 3, 4, 5}, {0, 1, 2, 3, 4});
    const PairedTResult t = pairedttest(s);
    EXPECT_TRUE(t.zeroVariance);
    EXPECT_TRUE(std::isnan(t.t));
    EXPECT_FALSE(t.exact);
    expectRel(t.mean1, 3.5);
    EXPECT_EQ(signtest(s).r, 4);
    expectRel(signtest(s).p, 0.125);  // binom.test(4, 4)
    rtlRandSeed(5);
    EXPECT_DOUBLE_EQ(wilcoxontest(s).exactP, 0.125);
    // Every difference 0.3 in decimals, though 100001.4 - 100001.1 computes 1.2E-11 away from
    // the others: no t test either.
    EXPECT_TRUE(pairedttest(samplesOf({0, 100000.3, 100001.4, 100002.5, 100003.6},
                                      {0, 100000, 100001.1, 100002.2, 100003.3}))
                    .zeroVariance);

    // Equal numbers of each sign: twice the tail would pass 1.
    const PairedSamples even = samplesOf({0, 1, 2, 3, 4}, {0, 2, 1, 4, 3});
    EXPECT_DOUBLE_EQ(signtest(even).p, 1.0);
}

TEST(SignedRanks, ExactDistributionWithTies) {
    // Enumeration of every sign pattern of the mid-ranks in R (twosamplepaired_reference.R's
    // signrankexact).
    struct Case {
        TarrayD d;
        double W, p;
    } cases[] = {
        {differences({1, 1, 2, -2, 3, 3, -1, 4}), 29.5, 0.140625},
        {differences({0.5, -0.5, 0.5, 1.5, 1.5, -2, 2.5, 3, 3, 3, -4}), 47.0, 0.2216796875},
    };
    for (const Case& c : cases) {
        const signedrank::SignedRanks r = signedrank::signedRanks(c.d, TarrayD(c.d.size(), 4.0));
        EXPECT_DOUBLE_EQ(r.W, c.W);
        EXPECT_DOUBLE_EQ(signedrank::exactP(r), c.p);
        EXPECT_DOUBLE_EQ(r.tPlus + r.tMinus, r.n * (r.n + 1) / 2.0);
    }
    // A single difference: both patterns reach W.
    EXPECT_DOUBLE_EQ(
        signedrank::exactP(signedrank::signedRanks(differences({-3}), differences({3}))), 1.0);
}

TEST(PairedTests, WilcoxonTiesFromEachPairsOwnValues) {
    // A pair near 1E6 widens no other pair's slack: |d| 1.3E-6 and 1.4E-6 (pairs near 1E-6) keep
    // ranks 1 and 2, the far pair's |d| = 1 rank 3. By hand: T+ = 1, T- = 2 + 3, W = 5, no ties.
    // Tied at the far pair's scale they would share rank 1.5 and give W = 4.5.
    const PairedSamples s = samplesOf({0, 2.3e-6, 1e-6, 1e6}, {0, 1e-6, 2.4e-6, 1e6 + 1});
    const WilcoxonResult r = wilcoxontest(s);
    EXPECT_DOUBLE_EQ(r.W, 5.0);
    EXPECT_DOUBLE_EQ(r.exactP, 0.5);  // patterns with max(T+, T-) >= 5: 4 of 8
}

TEST(PairedTests, WilcoxonTiesDifferencesEqualInDecimal) {
    // R's USJudgeRatings, judges 1-20, CONT and INTG: several absolute differences are equal in
    // decimal arithmetic (|8.3 - 8.2| = |7.7 - 7.6|, ...) but not after rounding, and must share
    // their mid-rank. Reference from the differences rounded to 9 decimals:
    //   x <- USJudgeRatings[1:20, ]; d <- round(x$CONT - x$INTG, 9); d <- d[d != 0]
    //   rk <- rank(abs(d)); W <- max(sum(rk[d > 0]), sum(rk[d < 0])); t <-
    //   rle(sort(abs(d)))$lengths m <- length(d); z <- (W - m*(m + 1)/4)/sqrt(m*(m + 1)*(2*m +
    //   1)/24 - sum(t^3 - t)/48) 2*pnorm(-abs(z)); S <- as.matrix(expand.grid(rep(list(0:1), m)));
    //   tp <- S %*% rk mean(pmax(tp, sum(rk) - tp) >= W)  # 46772 of the 2^19 patterns
    // Without the tolerance W is 138 and p 0.08349.
    const PairedSamples s = samplesOf({0, 5.7, 6.8, 7.2, 6.8, 7.3, 6.2, 10.6, 7,   7.3, 8.2,
                                       7, 6.5, 6.7, 7,   6.5, 7.3, 8,   7.7,  8.3, 9.6},
                                      {0, 7.9, 8.9, 8.1, 8.8, 6.4, 8.8, 9,   5.9, 8.9, 7.9,
                                       8, 8,   8.6, 7.5, 8.1, 8,   7.6, 7.7, 8.2, 6.9});
    rtlRandSeed(3);
    const WilcoxonResult w = wilcoxontest(s);
    EXPECT_EQ(w.N0, 19);
    EXPECT_DOUBLE_EQ(w.W, 137.5);
    expectRel(w.z, 1.71115891809, 1e-9);
    expectRel(w.p, 0.0870517801808, 1e-6);  // erfcc: about 1e-7
    EXPECT_DOUBLE_EQ(w.exactP, 46772.0 / 524288.0);
}

}  // namespace twosamplepaired
