// Diversity indices and their bootstrap: the indices against vegan, Fisher's alpha inside and
// outside its search range, the grid texts, the binomial deviates against the exact
// distribution, and the bootstrap bounds against R's multinomial resampling within their Monte
// Carlo error.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "analyses/diversity/divbootCalc.h"
#include "analyses/diversity/diversityCalc.h"
#include "analyses/diversity/diversityReport.h"
#include "core/descriptive.h"
#include "core/random.h"
#include "core/resampling.h"
#include "diversitytestdata.h"
#include "support/numkit.h"

// In the namespace of the code under test, so that no using-directive leaks into the files
// compiled after this one in a unity batch.
namespace diversity {

// vegan 2.6-4 (diversity_reference.R): diversity(x, "shannon"), 1 - diversity(x, "simpson"),
// Fisher's alpha as fisher.alpha's root solved to 1e-12, Brillouin by lgamma, Chao-1 as S + F1(F1 -
// 1)/(2(F2 + 1)) (vegan 2.6-4's estimateR gives the same; later versions scale the second term by
// (N - 1)/N).
TEST(DiversityCalc, IndicesAgreeWithVegan) {
    struct Case {
        const char* what;
        TarrayD counts;
        double expected[nindices];
    };
    const Case cases[] = {
        {"BCI P1",
         divtestdata::bciPlot(1),
         {93, 448, 0.0253706951530612, 0.9746293048469388, 4.0184116622323582, 0.5979860632405483,
          3.7193412110224751, 4.3938369987322661, 15.0701254731285754, 0.8865578501481087,
          35.6729734574723452, 0.0558035714285714, 117.4736842105263150}},
        {"BCI P2",
         divtestdata::bciPlot(2),
         {84, 435, 0.0316607213634562, 0.9683392786365438, 3.8484711681984156, 0.5585865908708394,
          3.5702645587920769, 4.0274917324772268, 13.6617732677732988, 0.8685692374379095,
          30.9909101383613752, 0.0827586206896552, 117.2142857142857224}},
        {"BCI P5",
         divtestdata::bciPlot(5),
         {101, 505, 0.0321733163415352, 0.9678266836584648, 3.9699403002763760, 0.5245679977450173,
          3.6842807241585254, 4.4944410108488464, 16.0653966279245957, 0.8602029537017450,
          37.9642293432195217, 0.1089108910891089, 136}},
        {"5 3 1 1 with zero, negative and missing cells",
         numkit::vec({5, 0, 3, -2, missing, 1, 1}),
         {4, 10, 0.36, 0.64, 1.168282450176563, 0.804115863831036, 0.852516136106542,
          1.264911064067352, 1.302883445709755, 0.842737648613667, 2.470984273711531, 0.5, 5}},
    };
    for (const Case& c : cases) {
        ASSERT_GT(c.counts.size(), 1u) << c.what;
        const SampleIndices s = computeone(positiveCounts(c.counts));
        for (int i = 0; i < nindices; ++i) {
            const std::string what = std::string(c.what) + " " + indexNames()[i].toStdString();
            if (Index(i) == Index::FisherAlpha)
                // Bisection to 0.00005, ending below the root.
                EXPECT_NEAR(gridValue(s, Index(i)), c.expected[i] - 0.000025, 0.000025) << what;
            else
                divtestdata::expectRel(gridValue(s, Index(i)), c.expected[i], 1e-12, what);
        }
        // Whole-number counts: the plot shows what the grid shows.
        for (int i = 0; i < nindices; ++i)
            divtestdata::expectRel(plotValue(s, Index(i)), gridValue(s, Index(i)), 1e-15, c.what);
    }
}

// Roots of alpha ln(1 + N/alpha) = S by R's uniroot (diversity_reference.R).
TEST(DiversityCalc, FisherAlphaOutsideItsSearchRangeIsNotFound) {
    struct Case {
        double N;
        int S;
        double root;  // NaN: outside 0.0001..1000
    };
    for (const Case& c : {Case{10, 1, 0.276628966335694}, Case{10, 9, 43.447511167601931},
                          Case{100, 99, NAN},  // the root lies near 4933
                          Case{10, 10, NAN},   // every individual a taxon of its own
                          Case{2, 4, NAN}}) {  // fractional counts summing to less than S
        const double a = fisherAlpha(c.N, c.S);
        if (std::isnan(c.root)) {
            EXPECT_TRUE(std::isnan(a)) << c.N << " " << c.S << ": " << a;
        } else {
            EXPECT_LE(a, c.root) << c.N << " " << c.S;
            EXPECT_GT(a, c.root - fisherAcc) << c.N << " " << c.S;
        }
    }
    // All singletons: the grid says "?".
    const SampleIndices s = computeone(numkit::vec({1, 1, 1, 1, 1}));
    EXPECT_TRUE(std::isnan(s.alpha));
    EXPECT_EQ(gridColumns({"x"}, {s}, {Bounds()})[1][1 + int(Index::FisherAlpha)], "?");
}

TEST(DiversityCalc, SingleTaxonAndFractionalCounts) {
    // One positive count: S 1, D 1, H 0, Margalef 0, J empty in the grid and 0 in the plot.
    const SampleIndices one = computeone(positiveCounts(numkit::vec({0, 7, 0})));
    EXPECT_EQ(one.S, 1);
    EXPECT_EQ(one.D, 1.0);
    EXPECT_EQ(one.H, 0.0);
    EXPECT_EQ(gridValue(one, Index::Margalef), 0.0);
    EXPECT_EQ(plotValue(one, Index::Equitability), 0.0);
    const std::vector<QStringList> cells = gridColumns({"one"}, {one}, {Bounds()});
    EXPECT_EQ(cells[1][1 + int(Index::Equitability)], "");
    EXPECT_EQ(cells[1][1 + int(Index::Dominance)], "1");

    // 2.5, 1.5, 1: N is 4 (whole parts), sum 5; proportions on the sum (R by hand:
    // sum(p^2), -sum(p log p), (lgamma(5) - sum(lgamma(x + 1)))/5, 2/log(4), 3/sqrt(5)).
    const SampleIndices f = computeone(numkit::vec({2.5, 1.5, 1}));
    EXPECT_EQ(f.N, 4);
    EXPECT_EQ(f.nmax, 2);
    EXPECT_DOUBLE_EQ(f.sum, 5.0);
    divtestdata::expectRel(f.D, 0.38, 1e-14, "D");
    divtestdata::expectRel(f.H, 1.029653014064574, 1e-14, "H");
    divtestdata::expectRel(f.brillouin, 0.338479471505590, 1e-13, "Brillouin");
    divtestdata::expectRel(gridValue(f, Index::Margalef), 1.442695040888963, 1e-14, "Margalef");
    divtestdata::expectRel(gridValue(f, Index::Menhinick), 1.341640786499874, 1e-14,
                           "Menhinick, grid");
    divtestdata::expectRel(plotValue(f, Index::Menhinick), 1.5, 1e-14, "Menhinick, plot");
    divtestdata::expectRel(gridValue(f, Index::BergerParker), 0.4, 1e-14, "Berger-Parker, grid");
    divtestdata::expectRel(plotValue(f, Index::BergerParker), 0.5, 1e-14, "Berger-Parker, plot");
    EXPECT_EQ(f.F1, 1);  // 1 counts, 2.5 and 1.5 do not

    // Counts below 1: N = 0, so Margalef is 0 and the plot has no Menhinick or Berger-Parker.
    const SampleIndices small = computeone(numkit::vec({0.5, 0.7}));
    EXPECT_EQ(small.N, 0);
    EXPECT_EQ(gridValue(small, Index::Margalef), 0.0);
    EXPECT_TRUE(std::isnan(plotValue(small, Index::Menhinick)));
    EXPECT_TRUE(std::isnan(plotValue(small, Index::BergerParker)));
    EXPECT_EQ(gridColumns({"s"}, {small}, {Bounds()})[1][1 + int(Index::Margalef)], "0");

    EXPECT_TRUE(hasFractionalCounts(numkit::vec({1, missing, 2.5})));
    EXPECT_FALSE(hasFractionalCounts(numkit::vec({1, missing, -3, 0})));
}

TEST(DiversityCalc, GridColumnsWriteFourDigitsAndWholeTaxa) {
    const SampleIndices s = computeone(positiveCounts(divtestdata::bciPlot(1)));
    Bounds b;
    b.lower[int(Index::TaxaS)] = 71.5;  // a centred bound: its whole part
    b.upper[int(Index::TaxaS)] = 85;
    b.lower[int(Index::Individuals)] = b.upper[int(Index::Individuals)] = 448;
    b.lower[int(Index::Shannon)] = 3.806123;
    const std::vector<QStringList> cells = gridColumns({"P1"}, {s}, {b});
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0],
              QStringList({"", "Taxa_S", "Individuals", "Dominance_D", "Simpson_1-D", "Shannon_H",
                           "Evenness_e^H/S", "Brillouin", "Menhinick", "Margalef", "Equitability_J",
                           "Fisher_alpha", "Berger-Parker", "Chao-1"}));
    // vegan's values of plot 1 at four significant digits.
    EXPECT_EQ(cells[1],
              QStringList({"P1", "93", "448", "0.02537", "0.9746", "4.018", "0.598", "3.719",
                           "4.394", "15.07", "0.8866", "35.67", "0.0558", "117.5"}));
    EXPECT_EQ(cells[2][0], "Lower");
    EXPECT_EQ(cells[3][0], "Upper");
    EXPECT_EQ(cells[2][1], "71");
    EXPECT_EQ(cells[3][1], "85");
    EXPECT_EQ(cells[2][2], "448");
    EXPECT_EQ(cells[3][2], "448");
    EXPECT_EQ(cells[2][5], "3.806");
    EXPECT_EQ(cells[3][5], "?");
}

// Identity test of the binomial deviates: 200000 draws against the exact distribution (computed
// with lgamma), chi-square over the cells with an expectation of at least 5 and the two tails
// pooled. The critical values are the 0.9999 quantiles of chi-square.
TEST(DiversityCalc, BinomialDeviatesFollowTheBinomialDistribution) {
    struct Case {
        long long n;
        double p;
    };
    // Inversion (np <= 30), BTPE (np > 30), each with p above 0.5 (drawn as n - x).
    const Case cases[] = {{10, 0.3},       {60, 0.45}, {50, 0.8},     {1000, 0.2}, {1000, 0.9},
                          {100000, 0.003}, {25, 0.5},  {448, 0.0558}, {200, 0.25}};
    setseed(-7);
    const int draws = 200000;
    for (const Case& c : cases) {
        std::vector<double> counts(std::size_t(c.n) + 1, 0.0);
        double sum = 0.0, sum2 = 0.0;
        for (int i = 0; i < draws; ++i) {
            const long long x = Random_Binomial2(c.n, c.p);
            ASSERT_GE(x, 0);
            ASSERT_LE(x, c.n);
            counts[std::size_t(x)] += 1;
            sum += double(x);
            sum2 += double(x) * double(x);
        }
        double chi2 = 0.0, pooled = 0.0, pooledExpected = 0.0;
        int cells = 0;
        for (long long k = 0; k <= c.n; ++k) {
            const double lp = std::lgamma(c.n + 1.0) - std::lgamma(k + 1.0) -
                              std::lgamma(double(c.n - k) + 1.0) + k * std::log(c.p) +
                              double(c.n - k) * std::log1p(-c.p);
            const double e = draws * std::exp(lp);
            if (e < 5) {
                pooled += counts[std::size_t(k)];
                pooledExpected += e;
                continue;
            }
            chi2 += (counts[std::size_t(k)] - e) * (counts[std::size_t(k)] - e) / e;
            ++cells;
        }
        if (pooledExpected > 0) {
            chi2 += (pooled - pooledExpected) * (pooled - pooledExpected) / pooledExpected;
            ++cells;
        }
        const int df = cells - 1;
        // The bound lies above qchisq(0.9999, df) for every df met here.
        EXPECT_LT(chi2, df + 4.8 * std::sqrt(2.0 * df) + 16) << c.n << " " << c.p << " df " << df;
        const double mean = sum / draws;
        const double var = sum2 / draws - mean * mean;
        const double npq = c.n * c.p * (1 - c.p);
        EXPECT_NEAR(mean, c.n * c.p, 5 * std::sqrt(npq / draws)) << c.n << " " << c.p;
        EXPECT_NEAR(var, npq, 0.03 * npq) << c.n << " " << c.p;
    }
    EXPECT_EQ(Random_Binomial2(17, 0.99999995), 17);
    EXPECT_EQ(Random_Binomial2(17, 0.00000005), 0);
    EXPECT_EQ(Random_Binomial2(0, 0.5), 0);
}

TEST(DiversityCalc, BootCountsBelowFortyAreRefused) {
    struct Text {
        const char* text;
        int value;  // 0: refused
    };
    for (const Text& t :
         {Text{"9999", 9999}, Text{" 40 ", 40}, Text{"1000000", 1000000}, Text{"39", 0},
          Text{"1", 0}, Text{"0", 0}, Text{"-5", 0}, Text{"1000001", 0}}) {
        int B = -1;
        QString error;
        EXPECT_EQ(readWholeCount(t.text, minBoot, maxBoot, "Bootstrap N", B, error), t.value > 0)
            << t.text;
        if (t.value > 0)
            EXPECT_EQ(B, t.value) << t.text;
        else
            EXPECT_EQ(error, "Bootstrap N must be a whole number from 40 to 1000000") << t.text;
    }
}

// The bounds of 9999 replicates of BCI plot 1 lie between the quantiles of 400000 multinomial
// resamples in R at 0.025 -+ 4 and 0.975 -+ 4 standard errors (divboot_reference.R).
TEST(DiversityCalc, PercentileBoundsLieWithinMonteCarloErrorOfR) {
    struct Ref {
        Index index;
        double lower[2], upper[2];
    };
    const Ref refs[] = {
        {Index::TaxaS, {72, 73}, {84, 85}},
        {Index::Dominance, {0.02427455357, 0.02458346620}, {0.03087133291, 0.03130978954}},
        {Index::Simpson, {0.96869021046, 0.96912866709}, {0.97541653380, 0.97572544643}},
        {Index::Shannon, {3.80548839394, 3.81640132404}, {3.99159974805, 4.00128134869}},
        {Index::Evenness, {0.58624975297, 0.59109647171}, {0.67555663686, 0.68061899406}},
        {Index::Brillouin, {3.55138368904, 3.56074428806}, {3.71084690446, 3.71930773308}},
        {Index::Equitability, {0.87793886775, 0.87978823616}, {0.90985111956, 0.91150552326}},
        {Index::BergerParker, {0.04910714286, 0.05133928571}, {0.08035714286, 0.08258928571}},
        {Index::Chao1, {77.66666666667, 78.68750000000}, {107, 110}},
    };
    const TarrayD x = positiveCounts(divtestdata::bciPlot(1));
    const SampleIndices s = computeone(x);
    BootWork work;
    setseed(-3);
    long long calls = 0, last = 0;
    const Bounds b =
        bootstrapone(x, s, 9999, BootType::Percentiles, work, [&](long long done, long long total) {
            ++calls;
            last = done;
            EXPECT_EQ(total, 9999);
        });
    EXPECT_EQ(calls, 9);  // every 1000 replicates
    EXPECT_EQ(last, 8999);
    {
        // 20 000 taxa: a replicate is 20 000 draws, and progress comes every 50 replicates.
        TarrayD many{0.0};
        for (int k = 1; k <= 20000; ++k) many.push_back(k % 9 + 1);
        calls = 0;
        bootstrapone(many, computeone(many), 250, BootType::Percentiles, work,
                     [&](long long done, long long) {
                         ++calls;
                         last = done;
                     });
        EXPECT_EQ(calls, 5);
        EXPECT_EQ(last, 249);
    }
    const double eps = 1e-9;
    for (const Ref& r : refs) {
        const std::string what = indexNames()[int(r.index)].toStdString();
        EXPECT_GE(b.lower[int(r.index)], r.lower[0] - eps) << what;
        EXPECT_LE(b.lower[int(r.index)], r.lower[1] + eps) << what;
        EXPECT_GE(b.upper[int(r.index)], r.upper[0] - eps) << what;
        EXPECT_LE(b.upper[int(r.index)], r.upper[1] + eps) << what;
    }
    // Bounds derived from the taxa bounds.
    const double Slo = b.lower[int(Index::TaxaS)], Shi = b.upper[int(Index::TaxaS)];
    EXPECT_DOUBLE_EQ(b.lower[int(Index::Menhinick)], Slo / std::sqrt(448.0));
    EXPECT_DOUBLE_EQ(b.upper[int(Index::Margalef)], (Shi - 1) / std::log(448.0));
    EXPECT_DOUBLE_EQ(b.lower[int(Index::FisherAlpha)], fisherAlpha(448, int(Slo)));
    EXPECT_DOUBLE_EQ(b.upper[int(Index::FisherAlpha)], fisherAlpha(448, int(Shi)));
    EXPECT_EQ(b.lower[int(Index::Individuals)], 448);
    EXPECT_EQ(b.upper[int(Index::Individuals)], 448);
}

// The replicates drawn again the plain way from the same ran1 sequence (a multinomial draw by
// conditional binomials, S and H = -sum q ln q by their definitions): the bounds are the sorted
// replicates at positions floor(0.025 B) and floor(0.975 B), 249 and 9749 for B = 9999.
TEST(DiversityCalc, BoundsAreTheSortedReplicatesAtTheirPositions) {
    const TarrayD x = numkit::vec({12, 7, 5, 3, 2, 2, 1, 1, 1, 40});
    const SampleIndices s = computeone(x);
    struct Case {
        int B, lo, hi;
    };
    for (const Case& c : {Case{9999, 249, 9749}, Case{40, 1, 39}, Case{999, 24, 974}}) {
        BootWork work;
        setseed(-21);
        const Bounds b = bootstrapone(x, s, c.B, BootType::Percentiles, work);

        setseed(-21);
        TarrayD S = newVector(c.B), H = newVector(c.B);
        for (int r = 1; r <= c.B; ++r) {
            long long n = s.N;
            double P = 0.0;
            for (int k = 1; k <= s.S; ++k) {
                const double p = x[std::size_t(k)] / s.sum;
                const long long ck = Random_Binomial2(n, p / (1.0 - P));
                n -= ck;
                P += p;
                if (ck > 0) {
                    const double q = double(ck) / s.sum;
                    S[std::size_t(r)] += 1;
                    H[std::size_t(r)] -= q * std::log(q);
                }
            }
        }
        heapsort(c.B, S);
        heapsort(c.B, H);
        EXPECT_EQ(b.lower[int(Index::TaxaS)], S[std::size_t(c.lo)]) << c.B;
        EXPECT_EQ(b.upper[int(Index::TaxaS)], S[std::size_t(c.hi)]) << c.B;
        EXPECT_NEAR(b.lower[int(Index::Shannon)], H[std::size_t(c.lo)], 1e-13) << c.B;
        EXPECT_NEAR(b.upper[int(Index::Shannon)], H[std::size_t(c.hi)], 1e-13) << c.B;
    }
}

TEST(DiversityCalc, CentredBoundsHaveThePercentileWidthAboutTheValue) {
    const TarrayD x = positiveCounts(divtestdata::bciPlot(2));
    const SampleIndices s = computeone(x);
    BootWork work;
    setseed(-5);
    const Bounds p = bootstrapone(x, s, 1999, BootType::Percentiles, work);
    setseed(-5);
    const Bounds c = bootstrapone(x, s, 1999, BootType::Centered, work);
    auto half = [&](Index i) { return (p.upper[int(i)] - p.lower[int(i)]) / 2; };
    struct Case {
        Index index;
        double value;
    };
    const double N = 435;
    for (const Case& k :
         {Case{Index::TaxaS, 84.0}, Case{Index::Dominance, s.D}, Case{Index::Simpson, 1 - s.D},
          Case{Index::Shannon, s.H}, Case{Index::Evenness, std::exp(s.H) / 84},
          Case{Index::Brillouin, s.brillouin}, Case{Index::Equitability, s.H / std::log(84.0)},
          Case{Index::BergerParker, 36 / N}, Case{Index::Chao1, s.chao1}}) {
        const std::string what = indexNames()[int(k.index)].toStdString();
        EXPECT_NEAR(c.lower[int(k.index)], k.value - half(k.index), 1e-12) << what;
        EXPECT_NEAR(c.upper[int(k.index)], k.value + half(k.index), 1e-12) << what;
    }
    const double hS = half(Index::TaxaS);
    EXPECT_NEAR(c.lower[int(Index::Menhinick)], 84 / std::sqrt(N) - hS / std::sqrt(N), 1e-12);
    EXPECT_NEAR(c.upper[int(Index::Margalef)], 83 / std::log(N) + hS / std::log(N), 1e-12);
    const double ha = (fisherAlpha(N, int(p.upper[int(Index::TaxaS)])) -
                       fisherAlpha(N, int(p.lower[int(Index::TaxaS)]))) /
                      2;
    EXPECT_NEAR(c.lower[int(Index::FisherAlpha)], s.alpha - ha, 1e-12);
    EXPECT_NEAR(c.upper[int(Index::FisherAlpha)], s.alpha + ha, 1e-12);
}

TEST(DiversityCalc, DegenerateSamplesGiveFixedBounds) {
    // A single taxon: every replicate draws all individuals of it.
    const TarrayD one = numkit::vec({25});
    const SampleIndices s = computeone(one);
    BootWork work;
    for (BootType type : {BootType::Percentiles, BootType::Centered}) {
        const Bounds b = bootstrapone(one, s, 99, type, work);
        for (Index i : {Index::TaxaS, Index::Dominance, Index::Evenness, Index::BergerParker})
            EXPECT_EQ(b.lower[int(i)], 1.0) << int(type) << " " << int(i);
        for (Index i : {Index::Shannon, Index::Equitability, Index::Brillouin}) {
            EXPECT_EQ(b.lower[int(i)], 0.0) << int(type) << " " << int(i);
            EXPECT_EQ(b.upper[int(i)], 0.0) << int(type) << " " << int(i);
        }
    }
    const Bounds b = bootstrapone(one, s, 99, BootType::Percentiles, work);
    EXPECT_EQ(b.lower[int(Index::FisherAlpha)], fisherAlpha(25, 1));
    EXPECT_EQ(b.upper[int(Index::FisherAlpha)], fisherAlpha(25, 1));

    // Ten singletons: Fisher's alpha is not found, so the centred bounds, which are built on it,
    // have none either; percentile bounds come from the replicates' numbers of taxa.
    const TarrayD singles = newVector(10, 1.0);
    const SampleIndices t = computeone(singles);
    EXPECT_TRUE(std::isnan(t.alpha));
    setseed(-2);
    const Bounds c = bootstrapone(singles, t, 999, BootType::Centered, work);
    EXPECT_TRUE(std::isnan(c.lower[int(Index::FisherAlpha)]));
    EXPECT_TRUE(std::isnan(c.upper[int(Index::FisherAlpha)]));
    const Bounds d = bootstrapone(singles, t, 999, BootType::Percentiles, work);
    EXPECT_LT(d.upper[int(Index::TaxaS)], 10);  // ten distinct draws of ten are rare (0.04 %)
    EXPECT_EQ(d.upper[int(Index::FisherAlpha)], fisherAlpha(10, int(d.upper[int(Index::TaxaS)])));

    // Counts below 1: nothing to draw, no bounds that divide by N.
    const TarrayD small = numkit::vec({0.4, 0.8});
    const SampleIndices u = computeone(small);
    const Bounds e = bootstrapone(small, u, 99, BootType::Centered, work);
    EXPECT_TRUE(std::isnan(e.lower[int(Index::Menhinick)]));
    EXPECT_TRUE(std::isnan(e.lower[int(Index::BergerParker)]));
    EXPECT_EQ(e.lower[int(Index::Margalef)], 0.0);
}

// Counts whose total is subnormal (1e-320) are refused: their reciprocal overflows and the
// indices divided by the total came out near 1e305. Tiny counts with a normal total are
// computed, the Brillouin index without lngamma's error near 1 (about 1e-15) divided by the
// total: -sum lnGamma(1 + x)/sum x tends to Euler's constant as the counts go to 0, since
// lnGamma(1 + x) = -gamma x + O(x^2).
TEST(DiversityCalc, TinyCountsAreRefusedOrComputedWithTheirDigits) {
    const QString tiny =
        "The counts of a column are too small to compute with: they sum to less "
        "than 2.2251E-308";
    const struct {
        TarrayD x;
        QString error;
    } samples[] = {
        {newVector(8, 1e-320), tiny},
        {numkit::vec({4.9e-324}), tiny},
        {numkit::vec({1e-320, 1}), ""},
        {numkit::vec({2.2250738585072014e-308}), ""},  // the smallest normal Double
        {newVector(8, 1e-300), ""},
        {numkit::vec({1e308, 2}),
         "Too many individuals in a sample: the counts of a column must sum to at most "
         "9007199254740992"},
    };
    for (const auto& c : samples) {
        SCOPED_TRACE(c.x[1]);
        EXPECT_EQ(sampleError(c.x), c.error);
    }

    const double eulerGamma = 0.57721566490153287;  // R: -digamma(1)
    const TarrayD x = newVector(8, 1e-300);
    const SampleIndices s = computeone(x);
    divtestdata::expectRel(s.brillouin, eulerGamma, 1e-15, "Brillouin of counts 1e-300");
    // R: x <- c(1e-6, 3e-6); -sum(lgamma(1 + x))/sum(x) = 0.57721360873985506 (R rounds 1 + x,
    // which leaves it about 1e-10 relative).
    divtestdata::expectRel(brillouin(numkit::vec({1e-6, 3e-6}), 0, 4e-6), 0.57721360873985506, 1e-9,
                           "Brillouin of counts 1e-6, 3e-6");
    // R: lgamma(1 + 1e-6) = -5.7721484242272514e-07; ln 0! and ln 1! are 0 exactly.
    EXPECT_NEAR(lnfactorial(1e-6), -5.7721484242272514e-07, 1e-9 * 5.8e-7);
    EXPECT_EQ(lnfactorial(0), 0.0);
    EXPECT_EQ(lnfactorial(1), 0.0);

    // No individual is drawn from counts below 1: every replicate is empty, and its dominance
    // and Brillouin index are 0 (not 0/0 from a squared total that underflows, nor lngamma's
    // error divided by 8e-300).
    BootWork work;
    const Bounds b = bootstrapone(x, s, 99, BootType::Percentiles, work);
    for (Index i : {Index::Dominance, Index::Brillouin}) {
        EXPECT_EQ(b.lower[int(i)], 0.0) << int(i);
        EXPECT_EQ(b.upper[int(i)], 0.0) << int(i);
    }
}

}  // namespace diversity
