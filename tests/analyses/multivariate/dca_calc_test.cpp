// The detrended correspondence analysis engine and computation on the dune meadows (vegan's
// dune table, tests/data/dune.tsv) against vegan::decorana(iweigh = 0) (dca_reference.R), and
// the engine's routines on hand-made cases.
#include <gtest/gtest.h>

#include "analyses/multivariate/caCalc.h"
#include "analyses/multivariate/dcaCalc.h"
#include "analyses/multivariate/decorana.h"
#include "communitydata.h"

namespace {

struct Dune {
    CommunityTable t = readCommunity("dune.tsv");
    TarrayDD dcarr = transposed(t.x, t.rows(), t.columns());
    dca::Result run(dca::Options o = {}) { return dca::decorana(dcarr, t.columns(), t.rows(), o); }
};

// Largest sample score of an axis in hundredths: the axis length, as the scores start at 0.
int axisLength(const dca::Result& r, int k) {
    int m = 0;
    for (int i = 1; i < int(r.ix[k].size()); ++i) m = std::max(m, r.ix[k][i]);
    return m;
}

}  // namespace

TEST(DcaCalc, DuneAgainstDecorana) {
    Dune dune;
    struct Case {
        int segments;
        double eig[4];
        double length[3];
        int site1[3], site20[3], achimill[3], callcusp[3];
    };
    // dca_reference.R: decorana values, axis lengths and trunc(100 x score).
    const Case cases[] = {
        {26,
         {0.53600512, 0.28690165, 0.08136252, 0.04813884},
         {3.700371, 3.116633, 1.300547},
         {117, 0, 53},
         {366, 218, 46},
         {-35, -85, 197},
         {469, 184, 111}},
        {10,
         {0.53600512, 0.32808212, 0.12591446, 0.09230162},
         {3.700371, 3.129250, 1.370859},
         {117, 0, 82},
         {366, 210, 0},
         {-35, 28, 189},
         {469, 181, 188}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.segments);
        dca::Options o;
        o.segments = c.segments;
        const dca::Result r = dune.run(o);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.axisError, "");
        EXPECT_EQ(r.mk, c.segments);
        EXPECT_EQ(r.extracted, 4);
        for (int k = 1; k <= 4; ++k) EXPECT_NEAR(r.eig[k], c.eig[k - 1], 1e-8) << "axis " << k;
        for (int k = 1; k <= 3; ++k) {
            // Truncated hundredths: the largest score is the length less at most 0.01.
            EXPECT_NEAR(axisLength(r, k), 100 * c.length[k - 1], 1.0) << "axis " << k;
            // Truncated towards zero: Achimill's -0.356 on axis 1 is -35.
            EXPECT_EQ(r.ix[k][1], c.site1[k - 1]) << "axis " << k;
            EXPECT_EQ(r.ix[k][20], c.site20[k - 1]) << "axis " << k;
            EXPECT_EQ(r.iy[k][1], c.achimill[k - 1]) << "axis " << k;
            EXPECT_EQ(r.iy[k][30], c.callcusp[k - 1]) << "axis " << k;
        }
    }
}

// The analysis does not depend on the scale of the abundances: the dune table multiplied by
// a factor towards either end of the Double range, its absences written as -1e308, gives
// decorana's eigenvalues (dca_reference.R, as above) and the same scores, give or take the
// last truncated hundredth.
TEST(DcaCalc, AbundancesAtTheEndsOfTheDoubleRange) {
    const double eig[4] = {0.53600512, 0.28690165, 0.08136252, 0.04813884};
    Dune dune;
    const dca::Result plain = dune.run();
    for (double factor : {1e307, 1e300, 1e-300, 1e-307}) {
        SCOPED_TRACE(factor);
        TarrayDD t = dune.dcarr;
        for (TarrayD& column : t)
            for (double& v : column) v = v > 0 ? v * factor : -1e308;
        const dca::Result r = dca::decorana(t, dune.t.columns(), dune.t.rows(), {});
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.axisError, "");
        ASSERT_EQ(r.extracted, 4);
        for (int k = 1; k <= 4; ++k) EXPECT_NEAR(r.eig[k], eig[k - 1], 1e-8) << "axis " << k;
        for (int k = 1; k <= 3; ++k) {
            for (int i = 1; i <= dune.t.rows(); ++i) EXPECT_NEAR(r.ix[k][i], plain.ix[k][i], 1);
            for (int j = 1; j <= dune.t.columns(); ++j) EXPECT_NEAR(r.iy[k][j], plain.iy[k][j], 1);
        }
    }
}

TEST(DcaCalc, ReciprocalAveragingGivesTheCorrespondenceEigenvalues) {
    Dune dune;
    dca::Options o;
    o.detrending = false;
    const dca::Result r = dune.run(o);
    ASSERT_EQ(r.extracted, 4);
    // decorana(ira = 1) in dca_reference.R, and the SVD of the same table.
    const double ra[] = {0.5360051, 0.4001436, 0.2597930, 0.1759788};
    const ca::Result c = ca::correspond(dune.t.x, dune.t.rows(), dune.t.columns());
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(r.eig[k], ra[k - 1], 5e-7) << "axis " << k;
        EXPECT_NEAR(r.eig[k], c.eigenvalues[k], 5e-6) << "axis " << k;
    }
    // Not rescaled: the sample scores are not moved to start at 0.
    EXPECT_LT(*std::min_element(r.ix[1].begin() + 1, r.ix[1].end()), 0);
}

TEST(DcaCalc, RescaledAxesStartAtZero) {
    Dune dune;
    const dca::Result r = dune.run();
    for (int k = 1; k <= 3; ++k) {
        ASSERT_LE(r.eig[k], 0.999);
        EXPECT_EQ(*std::min_element(r.ix[k].begin() + 1, r.ix[k].end()), 0) << "axis " << k;
    }
}

TEST(DcaCalc, SegmentSlots) {
    // "Segments" 2 gives 10 segments, 99 gives 46, the default 26 gives 26 (30 slots).
    const std::pair<double, int> cases[] = {{2, 14}, {26, 30}, {99, 50}, {10.7, 14}, {46, 50}};
    for (const auto& [segments, count] : cases) EXPECT_EQ(dca::segmentSlots(segments), count);
}

TEST(DcaCalc, AnAxisAboveEigenvalueOneIsNormalisedNotRescaled) {
    // Two blocks of rows and columns that share nothing: the first axis separates them with
    // eigenvalue 1, and its largest absolute column score becomes 1.
    const TarrayDD x = {{},
                        {0, 3, 1, 2, 0, 0, 0},
                        {0, 1, 4, 1, 0, 0, 0},
                        {0, 2, 1, 5, 0, 0, 0},
                        {0, 0, 0, 0, 2, 1, 1},
                        {0, 0, 0, 0, 1, 3, 2},
                        {0, 0, 0, 0, 1, 1, 4}};
    const dca::Result r = dca::decorana(transposed(x, 6, 6), 6, 6, {});
    ASSERT_GE(r.extracted, 1);
    EXPECT_NEAR(r.eig[1], 1.0, 1e-6);
    int largest = 0;
    for (int j = 1; j <= 6; ++j) largest = std::max(largest, std::abs(r.iy[1][j]));
    EXPECT_GE(largest, 99);
    EXPECT_LE(largest, 100);
}

TEST(DcaCalc, TablesWithoutAnAxis) {
    // No positive value: no sample is retained and the first axis fails.
    const TarrayDD none = {{}, {0, 0, -1, 0}, {0, 0, 0, 0}, {0, -2, 0, 0}, {0, 0, 0, 0}};
    const dca::Result r = dca::decorana(transposed(none, 4, 3), 3, 4, {});
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.axisError, "Eigenanalysis failed for axis 1");
    EXPECT_EQ(r.extracted, 0);
    EXPECT_EQ(r.eig[1], 0.0);

    // Identical rows have no inertia: every axis that is found has a zero eigenvalue and puts
    // all samples at one score (the rescaling has no range to work on), and one fails.
    const TarrayDD same = {{}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}};
    for (bool detrending : {true, false}) {
        SCOPED_TRACE(detrending);
        dca::Options o;
        o.detrending = detrending;
        const dca::Result s = dca::decorana(transposed(same, 4, 3), 3, 4, o);
        EXPECT_TRUE(s.axisError.startsWith("Eigenanalysis failed for axis "));
        EXPECT_LT(s.extracted, 4);
        for (int k = 1; k <= s.extracted; ++k) {
            EXPECT_LT(s.eig[k], 1e-20);
            if (k <= 3) {
                EXPECT_EQ(s.ix[k], (TarrayI{0, 0, 0, 0, 0}));
            }
        }
    }
}

TEST(DcaCalc, RowsAndColumnsWithoutPositiveValuesTakeNoPart) {
    Dune dune;
    // A row of zeros after the meadows and a species column of zeros after the species.
    TarrayDD x = newMatrix(21, 31);
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 30; ++j) x[i][j] = dune.t.x[i][j];
    const dca::Result r = dca::decorana(transposed(x, 21, 31), 31, 21, {});
    ASSERT_EQ(r.extracted, 4);
    EXPECT_FALSE(r.rowScored[21]);
    EXPECT_FALSE(r.columnScored[31]);
    EXPECT_TRUE(r.rowScored[20]);
    EXPECT_TRUE(r.columnScored[30]);
    // The others are analysed as before.
    EXPECT_NEAR(r.eig[2], 0.28690165, 1e-8);
    EXPECT_EQ(r.ix[1][20], 366);
}

TEST(DcaCalc, MoreValuesThanTheLayoutHoldsAreRefused) {
    TarrayDD dcarr = newMatrix(3, 4, 1.0);
    dca::SparseData s;
    EXPECT_TRUE(dca::QUIKIN(dcarr, 4, 3, 12, s));
    EXPECT_EQ(s.MI, 4);
    EXPECT_FALSE(dca::QUIKIN(dcarr, 4, 3, 11, s));

    // 1001 x 1000 positive values are more than the window's 1 000 000.
    const TarrayDD big = newMatrix(1000, 1001, 1.0);
    const dca::Result r = dca::decorana(big, 1000, 1001, {});
    EXPECT_EQ(r.error, "No more space for data");
    EXPECT_EQ(r.extracted, 0);
}

TEST(DcaEngine, QuikinKeepsPositiveValuesSampleBySample) {
    // Rows (samples) 1..3 of a 3 x 4 table; row 2 has nothing positive.
    const TarrayDD x = {{}, {0, 0, 2, -1, 5}, {0, 0, 0, 0, -3}, {0, 1, 0, 0, 0}};
    dca::SparseData s;
    ASSERT_TRUE(dca::QUIKIN(transposed(x, 3, 4), 3, 4, dca::NDAT, s));
    EXPECT_EQ(s.MI, 2);
    EXPECT_EQ(s.N, 4);
    EXPECT_EQ(s.INFLAG[1], 1);
    EXPECT_EQ(s.INFLAG[2], 3);
    EXPECT_EQ(std::vector<int>(s.IDAT.begin() + 1, s.IDAT.end()), (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(std::vector<double>(s.QIDAT.begin() + 1, s.QIDAT.end()),
              (std::vector<double>{2, 5, 1}));
    EXPECT_EQ(s.IX4[2], 3);
    EXPECT_EQ(s.IEND[2], 3);
}

TEST(DcaEngine, CutupPutsSamplesIntoTheInnerSegments) {
    // Scores spread evenly from 0 to 1, 30 slots: segments 3..28.
    TarrayD x = newVector(27);
    for (int i = 1; i <= 27; ++i) x[i] = (i - 1) / 26.0;
    TarrayI ix(28, 0);
    dca::CUTUP(x, ix, 27, 30);
    EXPECT_EQ(ix[1], 3);
    EXPECT_EQ(ix[27], 28);
    EXPECT_EQ(ix[14], 3 + 13);
    // Equal scores share the first inner segment.
    TarrayD flat = newVector(4, 0.5);
    TarrayI fx(5, 0);
    dca::CUTUP(flat, fx, 4, 30);
    EXPECT_EQ(fx, (TarrayI{0, 3, 3, 3, 3}));
}

TEST(DcaEngine, SmoothStopsAfterThreeCleanPasses) {
    TarrayD positive = {0, 4, 1, 3, 2, 6};
    EXPECT_EQ(dca::SMOOTH(positive, 5), 3);
    // Three passes of (1, 2, 1)/4 with (3, 1)/4 at the ends, in Python:
    //   o = z[:]; z = [.75*o[0] + .25*o[1]] + [(o[k-1] + 2*o[k] + o[k+1])/4 for k in 1..n-2]
    //                 + [.25*o[-2] + .75*o[-1]]
    EXPECT_EQ(positive, (TarrayD{0, 2.875, 2.625, 2.734375, 3.484375, 4.28125}));
    // A zero inside the vector is filled by the passes before the clean ones count.
    TarrayD gap = {0, 1, 1, 0, 0, 1, 1};
    const int passes = dca::SMOOTH(gap, 6);
    EXPECT_GT(passes, 3);
    for (int k = 1; k <= 6; ++k) EXPECT_GT(gap[k], 0.0);
}

TEST(DcaEngine, OrthogonalisationAgainstEarlierAxes) {
    // Without detrending the new sample scores are made AIDOT-orthogonal to each earlier axis.
    const TarrayDD x = {
        {}, {0, 3, 1, 0, 0}, {0, 1, 4, 1, 0}, {0, 0, 1, 5, 2}, {0, 0, 0, 2, 3}, {0, 1, 0, 1, 4}};
    dca::SparseData s;
    ASSERT_TRUE(dca::QUIKIN(transposed(x, 5, 4), 5, 4, dca::NDAT, s));
    dca::Work w;
    w.allocate(5, 4);
    TarrayD ones = newVector(5, 1.0);
    dca::YXMULT(ones, w.AIDOT, 5, 4, s);
    // Two AIDOT-orthonormal sample vectors, each centred.
    double total = 0.0;
    for (int i = 1; i <= 5; ++i) total += w.AIDOT[i];
    const auto normalise = [&](TarrayD& v) {
        double m = 0.0, q = 0.0;
        for (int i = 1; i <= 5; ++i) m += w.AIDOT[i] * v[i] / total;
        for (int i = 1; i <= 5; ++i) v[i] -= m;
        for (int i = 1; i <= 5; ++i) q += w.AIDOT[i] * v[i] * v[i];
        for (int i = 1; i <= 5; ++i) v[i] /= std::sqrt(q);
    };
    const auto wdot = [&](const TarrayD& a, const TarrayD& b) {
        double q = 0.0;
        for (int i = 1; i <= 5; ++i) q += w.AIDOT[i] * a[i] * b[i];
        return q;
    };
    w.XEIG1 = {0, -2, -1, 0, 1, 2};
    normalise(w.XEIG1);
    w.XEIG2 = {0, 1, -1, -1, 0.5, 1};
    normalise(w.XEIG2);
    const double c = wdot(w.XEIG2, w.XEIG1);
    for (int i = 1; i <= 5; ++i) w.XEIG2[i] -= c * w.XEIG1[i];
    normalise(w.XEIG2);

    TarrayD y = {0, 0.3, -1.2, 2.0, 0.7}, yy = newVector(4), xs = newVector(5);
    dca::TRANS(y, yy, xs, 2, 1, w, 5, 14, 4, s);
    EXPECT_NEAR(wdot(xs, w.XEIG1), 0.0, 1e-12);
    EXPECT_NEAR(wdot(xs, w.XEIG2), 0.0, 1e-12);
    // yy holds the column sums of the new sample scores.
    TarrayD check = newVector(4);
    dca::XYMULT(xs, check, 5, 4, s);
    for (int j = 1; j <= 4; ++j) EXPECT_DOUBLE_EQ(yy[j], check[j]);
}
