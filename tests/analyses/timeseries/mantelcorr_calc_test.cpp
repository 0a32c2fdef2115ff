// The Mantel correlogram: correlogram, cosine spectrum and scalogram of a 7 x 2 sequence under
// the Euclidean and Bray-Curtis similarities, and the Gaussian smoothing of a 12-row sequence,
// against the R computation in mantelcorr_reference.R (vegan's vegdist for Bray-Curtis).
#include <gtest/gtest.h>

#include <cstdlib>

#include "analyses/timeseries/mantelcorrCalc.h"

namespace {

Tmyarray sequenceOf(const std::vector<std::pair<double, double>>& rows) {
    Tmyarray a;
    a.numrows = int(rows.size());
    a.numcolumns = 2;
    a.arr.assign(rows.size() + 1, TarrayD(3, 0.0));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        a.arr[i + 1][1] = rows[i].first;
        a.arr[i + 1][2] = rows[i].second;
    }
    return a;
}

const Tmyarray seven = sequenceOf({{1, 2}, {3, 1}, {4, 4}, {2, 5}, {6, 3}, {5, 7}, {8, 2}});

mantelcorr::MantelcorrResult run(const Tmyarray& a, SimilarityIndex index) {
    TarrayDD cmat;
    EXPECT_TRUE(mantelcorr::similarities(index, a, cmat));
    return mantelcorr::analyse(cmat, a.numrows);
}

}  // namespace

TEST(MantelcorrCalc, ListHasTheTwentyFourMeasures) {
    const QStringList names = mantelcorr::indexNames();
    ASSERT_EQ(names.size(), 24);
    EXPECT_EQ(names.first(), "Euclidean");
    EXPECT_EQ(names[21], "Tamura");
    EXPECT_EQ(names[22], "User-supplied similarity");
    EXPECT_EQ(names.last(), "User-supplied distance");
}

TEST(MantelcorrCalc, CorrelogramAndSpectrumMatchR) {
    struct Case {
        SimilarityIndex index;
        double r[4], spec[3];
    };
    const Case cases[] = {
        {SimilarityIndex::Euclidean,
         {0.0, -3.67676784843842, -3.16126882630904, -4.15957763207503},
         {0.0, 0.772700412184570, 0.790317206577261}},
        {SimilarityIndex::BrayCurtis,
         {1.0, 0.676893939393939, 0.698677174218970, 0.621493212669683},
         {0.0, 7.24770369946840e-02, 7.53307064452575e-02}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(similarityIndexName(c.index).toStdString());
        const mantelcorr::MantelcorrResult r = run(seven, c.index);
        ASSERT_EQ(r.L, 4);  // lags 0 .. 3
        ASSERT_EQ(r.r.size(), 5u);
        ASSERT_EQ(r.specy.size(), 4u);  // frequency indices 0 .. 2
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(r.r[std::size_t(k + 1)], c.r[k], 1e-12);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(r.specy[std::size_t(k + 1)], c.spec[k], 1e-12);
    }
}

TEST(MantelcorrCalc, ScalogramSitsAtThePairMidpoints) {
    const mantelcorr::MantelcorrResult r = run(seven, SimilarityIndex::Euclidean);
    EXPECT_DOUBLE_EQ(r.minsim, -7.0);
    EXPECT_DOUBLE_EQ(r.maxsim, 0.0);
    // Distances 1 .. 3 are unsmoothed: w2[d][p] from R's arch(s), known only at the midpoints
    // of the pairs (distance 1: positions 1 .. 6, distance 2: 2 .. 6, distance 3: 2 .. 5).
    struct Row {
        int d, first;
        std::vector<double> values;
    };
    const Row rows[] = {
        {1,
         1,
         {-2.23606797749979, -3.16227766016838, -2.23606797749979, -4.47213595499958,
          -4.12310562561766, -5.83095189484530}},
        {2,
         2,
         {-3.60555127546399, -4.12310562561766, -2.23606797749979, -3.60555127546399,
          -2.23606797749979}},
        {3, 2, {-3.16227766016838, -3.60555127546399, -3.16227766016838, -6.70820393249937}},
        // Distance 4 (h = 1): the Gaussian mean of the neighbouring positions 3 .. 5.
        {4, 3, {-5.42861685539833, -5.67220870689031, -4.97032825208666}},
    };
    for (const Row& row : rows)
        for (int p = 1; p <= 7; ++p) {
            SCOPED_TRACE(testing::Message() << "d " << row.d << " p " << p);
            const int k = p - row.first;
            const double want =
                (k >= 0 && k < int(row.values.size())) ? row.values[std::size_t(k)] : missing;
            EXPECT_NEAR(r.w2[std::size_t(row.d)][std::size_t(p)], want, 1e-12);
        }
    for (int p = 1; p <= 7; ++p) EXPECT_TRUE(isMissing(r.w2[7][std::size_t(p)]));
}

TEST(MantelcorrCalc, ScalogramSmoothsLongDistancesAlongThePosition) {
    const Tmyarray twelve = sequenceOf({{3, 7},
                                        {4, 4},
                                        {6, 8},
                                        {9, 5},
                                        {2, 7},
                                        {9, 10},
                                        {9, 4},
                                        {7, 8},
                                        {6, 9},
                                        {1, 2},
                                        {2, 7},
                                        {2, 1}});
    const mantelcorr::MantelcorrResult r = run(twelve, SimilarityIndex::Euclidean);
    const double row4[12] = {missing,           missing,           -2.83155822772288,
                             -5.77126605822918, -5.30006705890925, -4.08475821694719,
                             -5.73848418973421, -9.07994877027687, -8.60861069476001,
                             -8.33700052655958, missing,           missing};
    for (int p = 1; p <= 12; ++p)
        EXPECT_NEAR(r.w2[4][std::size_t(p)], row4[p - 1], 1e-12) << "position " << p;
}

TEST(MantelcorrCalc, TwoRowsGiveOneLagAndAZeroSpectrum) {
    const mantelcorr::MantelcorrResult r =
        run(sequenceOf({{0, 0}, {3, 4}}), SimilarityIndex::Euclidean);
    ASSERT_EQ(r.L, 2);
    EXPECT_DOUBLE_EQ(r.r[1], 0.0);
    EXPECT_DOUBLE_EQ(r.r[2], -5.0);
    ASSERT_EQ(r.specy.size(), 2u);
    EXPECT_NEAR(r.specy[1], 0.0, 1e-15);
    const std::vector<QStringList> cells = mantelcorr::spectrumCells(r);
    EXPECT_EQ(cells[0], QStringList({"Frequency", "0"}));
    EXPECT_EQ(mantelcorr::correlogramCells(r)[1], QStringList({"Similarity", "0", "-5"}));
}

// Values near the ends of the Double range give similarities beyond it (-inf for a Euclidean
// distance that overflows): they are unknown, so the colour scale spans the known similarities
// and the scalogram leaves their cells empty. The cells below follow from the definition: for
// d <= 3 the window h = d / 4 holds the pair's own position only.
TEST(MantelcorrCalc, ScalogramLeavesOutSimilaritiesBeyondTheRange) {
    const double inf = HUGE_VAL;
    TarrayDD cmat(5, TarrayD(5, 0.0));
    const struct {
        int i, j;
        double v;
    } pairs[] = {{2, 1, -inf}, {3, 1, -2}, {4, 1, -5}, {3, 2, -inf}, {4, 2, -3}, {4, 3, -1}};
    for (const auto& p : pairs)
        cmat[std::size_t(p.i)][std::size_t(p.j)] = cmat[std::size_t(p.j)][std::size_t(p.i)] = p.v;
    TarrayDD w2;
    double lo = 0, hi = 0;
    mantelcorr::scalogram(cmat, 4, w2, lo, hi);
    EXPECT_EQ(lo, -5.0);
    EXPECT_EQ(hi, 0.0);
    const struct {
        int d, p;
        double want;
    } cells[] = {{1, 1, missing}, {1, 2, missing}, {1, 3, -1}, {2, 2, -2}, {2, 3, -3}, {3, 2, -5}};
    for (const auto& c : cells)
        EXPECT_EQ(w2[std::size_t(c.d)][std::size_t(c.p)], c.want) << c.d << " " << c.p;
    for (const TarrayD& row : w2)
        for (double v : row) EXPECT_TRUE(std::isfinite(v));

    // Nothing known: no range.
    for (TarrayD& row : cmat) std::fill(row.begin(), row.end(), -inf);
    mantelcorr::scalogram(cmat, 4, w2, lo, hi);
    EXPECT_GT(lo, hi);
}

TEST(MantelcorrCalc, ScalogramReportsProgressAsItsWindowsWiden) {
    // The long distances smooth over wide windows: progress comes more often there. 300 rows:
    // the first call at distance 1, and the calls in order below the 300 distances.
    const int M = 300;
    TarrayDD cmat(std::size_t(M) + 1, TarrayD(std::size_t(M) + 1, 0.0));
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= M; ++j) cmat[std::size_t(i)][std::size_t(j)] = -std::abs(i - j);
    std::vector<long long> done;
    const mantelcorr::MantelcorrResult r =
        mantelcorr::analyse(cmat, M, [&](long long d, long long total) {
            EXPECT_EQ(total, M);
            done.push_back(d);
        });
    ASSERT_GE(done.size(), 5u);
    EXPECT_EQ(done.front(), 0);
    for (std::size_t i = 1; i < done.size(); ++i) EXPECT_GT(done[i], done[i - 1]);
    EXPECT_LT(done.back(), M);
    // A distance of 299 lies between rows 300 and 1 only: position 150.
    EXPECT_EQ(r.w2[299][150], -299);
}
