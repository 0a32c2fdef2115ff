// The non-metric scaling: tie blocks of the dissimilarity ranks, the runs' stopping rules, and
// the configuration of the dune table compared with vegan's metaMDS by a Procrustes fit.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cmath>

#include "analyses/multivariate/nmdsCalc.h"
#include "analyses/multivariate/nmdsReport.h"
#include "core/linalg.h"
#include "core/random.h"
#include "core/shownfailures.h"
#include "support/testkit.h"

namespace {

TarrayDD squareMatrix(int M, const std::vector<double>& lowerByPairs) {
    TarrayDD d(std::size_t(M) + 1, TarrayD(std::size_t(M) + 1, 0.0));
    int l = 0;
    for (int i = 1; i < M; ++i)
        for (int j = i + 1; j <= M; ++j) d[i][j] = d[j][i] = lowerByPairs[std::size_t(l++)];
    return d;
}

// The whole dune table (20 sites x 30 species) from the test data.
Tmyarray duneTable() {
    Tmyarray a;
    QFile f(QString(VORN_TEST_DATA) + "/dune.tsv");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QTextStream in(&f);
    const QStringList header = in.readLine().split('\t');
    a.numcolumns = int(header.size()) - 1;
    a.arr.push_back(TarrayD());
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        if (cells.size() < 2) continue;
        a.rownames << cells[0];
        TarrayD row{0.0};
        for (int j = 1; j < cells.size(); ++j) row.push_back(cells[j].toDouble());
        a.arr.push_back(row);
    }
    a.numrows = int(a.rownames.size());
    for (int j = 1; j <= a.numcolumns; ++j) a.datatypes << "-";
    a.colnames = header.mid(1);
    return a;
}

// Procrustes correlation of two 2-D configurations (vegan's protest statistic): both centred
// and scaled to unit sum of squares; r = sum of the singular values of X'Y.
double procrustesR(const TarrayD& x1, const TarrayD& y1, const TarrayD& x2, const TarrayD& y2,
                   int n) {
    auto centred = [n](const TarrayD& a, const TarrayD& b) {
        double ma = 0, mb = 0;
        for (int i = 1; i <= n; ++i) ma += a[i], mb += b[i];
        ma /= n, mb /= n;
        std::vector<std::array<double, 2>> p(std::size_t(n) + 1);
        double ss = 0;
        for (int i = 1; i <= n; ++i) {
            p[i] = {a[i] - ma, b[i] - mb};
            ss += p[i][0] * p[i][0] + p[i][1] * p[i][1];
        }
        for (int i = 1; i <= n; ++i) p[i][0] /= std::sqrt(ss), p[i][1] /= std::sqrt(ss);
        return p;
    };
    const auto P = centred(x1, y1), Q = centred(x2, y2);
    TarrayDD c(3, TarrayD(3, 0.0));
    for (int i = 1; i <= n; ++i)
        for (int r = 0; r < 2; ++r)
            for (int s = 0; s < 2; ++s) c[r + 1][s + 1] += P[i][r] * Q[i][s];
    // The singular values of the 2 x 2 matrix are s1 + s2 and |s1 - s2|.
    const double a = c[1][1], b = c[1][2], cc = c[2][1], d = c[2][2];
    const double s1 = std::hypot(a + d, cc - b) / 2, s2 = std::hypot(a - d, cc + b) / 2;
    return s1 + s2 + std::fabs(s1 - s2);
}

}  // namespace

using NmdsCalc = VornTest;

TEST_F(NmdsCalc, TiedDissimilaritiesShareOneBlockOfRanks) {
    // Six dissimilarities that sort to 1, 2, 2, 3, 3, 3.
    const TarrayDD d = squareMatrix(4, {3, 1, 2, 3, 2, 3});
    const nmds::PairRanks r = nmds::prepranks(d, 4);
    ASSERT_EQ(r.ntbnd, 6);
    // Pairs in lexicographic order: (0,1) 3, (0,2) 1, (0,3) 2, (1,2) 3, (1,3) 2, (2,3) 3.
    const int lo[6] = {4, 1, 2, 4, 2, 4}, hi[6] = {6, 1, 3, 6, 3, 6};
    for (int l = 1; l <= 6; ++l) {
        EXPECT_EQ(r.lo[l], lo[l - 1]) << l;
        EXPECT_EQ(r.hi[l], hi[l - 1]) << l;
    }
    EXPECT_EQ(r.pi[4], 1);
    EXPECT_EQ(r.pj[4], 2);
}

TEST_F(NmdsCalc, RankStressComparesEachPositionWithItsTieBlocksLowestRank) {
    // Dissimilarities 3, 1, 2, 3, 2, 3 (pairs in lexicographic order) have the lowest ranks
    // lo = 4, 1, 2, 4, 2, 4. By hand, stress = sqrt(sum (lo[iperm[p]] - p)^2 / sum p^2) with
    // sum p^2 = 91 over six positions.
    nmds::PairRanks r = nmds::prepranks(squareMatrix(4, {3, 1, 2, 3, 2, 3}), 4);
    ASSERT_EQ(r.ntbnd, 6);
    const struct {
        int iperm[6];
        double stress;
    } cases[] = {
        // The order of the dissimilarities: the tie blocks still leave (2-3)^2 + (4-5)^2 +
        // (4-6)^2 = 6.
        {{2, 3, 5, 1, 4, 6}, std::sqrt(6.0 / 91)},
        // Reversed: lo at positions 1..6 is 4, 2, 4, 2, 1, 4, so 9 + 0 + 1 + 4 + 16 + 4 = 34.
        {{6, 5, 4, 3, 2, 1}, std::sqrt(34.0 / 91)},
    };
    for (const auto& c : cases) {
        for (int p = 1; p <= 6; ++p) r.iperm[p] = c.iperm[p - 1];
        EXPECT_NEAR(nmds::rankstress(r), c.stress, 1e-15);
    }
}

TEST_F(NmdsCalc, RunsThatHaveNothingToMoveStopAfterOneIteration) {
    // Two objects: one pair, no force.
    nmds::PairRanks ranks;
    nmds::RunResult run = nmds::mds(squareMatrix(2, {1.5}), 2, 2, true, ranks);
    EXPECT_EQ(run.iterations, 1);
    EXPECT_EQ(nmds::rankstress(ranks), 0.0);
    // Points in the plane with all distances different, from the principal-coordinates start:
    // the ranks agree at once.
    const double px[5] = {0, 1, 3.5, 7, 2.2}, py[5] = {0, 5, 1, 2.5, 9};
    std::vector<double> pairs;
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) pairs.push_back(std::hypot(px[i] - px[j], py[i] - py[j]));
    run = nmds::mds(squareMatrix(5, pairs), 5, 2, true, ranks);
    EXPECT_EQ(run.iterations, 1);
    EXPECT_EQ(nmds::rankstress(ranks), 0.0);
}

TEST_F(NmdsCalc, ThreeDimensionsFindABoxFromRandomStarts) {
    // The eight corners of a 1 x 2.5 x 4.5 box: their 28 distances fall in seven blocks of four
    // equal ones (three edges, three face diagonals, the body diagonal), an order that only
    // three dimensions can follow. From random starts the runs move the points until every
    // pair lies in its block: the least rank stress there is, each block of four adding
    // 0 + 1 + 4 + 9 to the sum over positions, sqrt(7 * 14 / sum_{p=1}^{28} p^2) =
    // sqrt(98 / 7714) (python3: math.sqrt(98 / 7714)). The last order holds every pair once.
    const double side[3] = {1, 2.5, 4.5};
    std::vector<std::array<double, 3>> corner;
    for (int c = 0; c < 8; ++c)
        corner.push_back({side[0] * (c & 1), side[1] * ((c >> 1) & 1), side[2] * ((c >> 2) & 1)});
    std::vector<double> pairs;
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j)
            pairs.push_back(std::hypot(corner[i][0] - corner[j][0], corner[i][1] - corner[j][1],
                                       corner[i][2] - corner[j][2]));
    rtlRandSeed(5);
    for (int run = 1; run <= 3; ++run) {
        nmds::PairRanks ranks;
        const nmds::RunResult r = nmds::mds(squareMatrix(8, pairs), 8, 3, false, ranks);
        EXPECT_LT(r.iterations, 500) << run;
        EXPECT_NEAR(nmds::rankstress(ranks), 0.11271279531923221, 1e-15) << run;
        std::vector<int> seen(29, 0);
        for (int p = 1; p <= 28; ++p) ++seen[std::size_t(ranks.iperm[std::size_t(p)])];
        EXPECT_EQ(std::count(seen.begin() + 1, seen.end(), 1), 28) << run;
    }
}

TEST_F(NmdsCalc, DuneConfigurationAgreesWithMetaMDS) {
    // set.seed(1); metaMDS(dune, distance = "bray", k = 2, autotransform = FALSE)$points
    // (stress 0.118).
    const double ref[20][2] = {
        {-0.840546, -0.715828}, {-0.504854, -0.408937}, {-0.082670, -0.436675},
        {-0.115625, -0.522239}, {-0.626544, -0.086695}, {-0.542698, 0.113156},
        {-0.540300, -0.058206}, {0.281155, -0.166837},  {0.110576, -0.442577},
        {-0.516972, 0.027381},  {-0.338310, 0.350816},  {0.442468, -0.364109},
        {0.418631, -0.583347},  {0.943320, 0.476068},   {0.895997, 0.222356},
        {1.081091, -0.179664},  {-0.859903, 0.987118},  {-0.177203, 0.523413},
        {-0.070018, 1.012139},  {1.042405, 0.252667}};
    const Tmyarray dune = duneTable();
    ASSERT_EQ(dune.numrows, 20);
    rtlRandSeed(7);
    nmds::NmdsOptions o;
    o.index = SimilarityIndex::BrayCurtis;
    long long calls = 0;
    const nmds::NmdsResult r = nmds::nmdscompute(dune, o, {}, [&calls](long long, long long total) {
        ++calls;
        EXPECT_EQ(total, 11);
    });
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(calls, 11);
    EXPECT_GT(r.beststress, 0.0);
    EXPECT_LT(r.beststress, 0.2);
    TarrayD x2(21), y2(21);
    for (int i = 1; i <= 20; ++i) x2[i] = ref[i - 1][0], y2[i] = ref[i - 1][1];
    EXPECT_GT(procrustesR(r.coords[0], r.coords[1], x2, y2, 20), 0.95);
    // Oriented axes, R² in [0, 1], a Shepard point per pair.
    for (const TarrayD& axis : r.coords) EXPECT_LE(axis[1], axis[20]);
    EXPECT_GT(r.r2[0], 0.0);
    EXPECT_LE(r.r2[0], 1.0);
    EXPECT_EQ(r.shepvec1.size(), 191u);
    const auto cells = nmds::scoreCells(r, dune.rownames, dune.colnames, false);
    EXPECT_EQ(cells[0][0], "Name");
    EXPECT_EQ(cells[2][0], "Axis 2");
    EXPECT_EQ(cells[0][20], "20");
}

TEST_F(NmdsCalc, RunsSideBySideGiveTheResultOfOneAfterTheOther) {
    // The eleven runs one after the other, each drawing its random start when it begins, and
    // the best rank stress kept: the threaded computation gives the same bits on any number of
    // threads, and the same "All points coincide" boxes.
    const Tmyarray dune = duneTable();
    nmds::NmdsOptions o;
    o.index = SimilarityIndex::BrayCurtis;
    TarrayDD carr;
    int err = 0;
    computeDistance(o.index, dune, carr, 20, dune.numcolumns, err, {});
    ASSERT_EQ(err, 0);
    rtlRandSeed(11);
    double best = 2147483647.0;
    TarrayD shepard;
    for (int run = 1; run <= 11; ++run) {
        nmds::PairRanks ranks;
        nmds::mds(carr, 20, 2, run == 1, ranks);
        const double stress = nmds::rankstress(ranks);
        if (stress < best) {
            best = stress;
            shepard.assign(ranks.iperm.size(), 0.0);
            for (int p = 1; p <= ranks.ntbnd; ++p) shepard[p] = ranks.lo[ranks.iperm[p]];
        }
    }
    TarrayDD first;
    for (int threads : {1, 3, 11}) {
        rtlRandSeed(11);
        o.threads = threads;
        const nmds::NmdsResult r = nmds::nmdscompute(dune, o);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.beststress, best) << threads;
        EXPECT_EQ(r.shepvec1, shepard) << threads;
        if (first.empty())
            first = {r.coords[0], r.coords[1]};
        else
            EXPECT_EQ((TarrayDD{r.coords[0], r.coords[1]}), first) << threads;
    }
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(NmdsCalc, EnvironmentalColumnsAreLeftOutAndCorrelated) {
    // Column 1 is environmental: the scaling uses columns 2 and 3 only, so the first axis of
    // points on a line follows column 2, and column 1 (equal to column 2) correlates fully.
    Tmyarray a;
    a.numrows = 6;
    a.numcolumns = 3;
    a.arr.assign(7, TarrayD(4, 0.0));
    const double c2[6] = {1, 2, 4, 7, 11, 16};
    for (int i = 1; i <= 6; ++i) {
        a.arr[i][1] = c2[i - 1];
        a.arr[i][2] = c2[i - 1];
        a.arr[i][3] = 0.5 * c2[i - 1];
        a.rownames << QString::number(i);
    }
    a.datatypes = QStringList({"-", "-", "-"});
    a.colnames = QStringList({"env", "x", "y"});
    nmds::NmdsOptions o;
    o.envN = 1;
    o.runs = 3;
    const nmds::NmdsResult r = nmds::nmdscompute(a, o);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_NEAR(std::fabs(r.envcorr[0][1]), 1.0, 1e-6);
    const auto cells = nmds::scoreCells(r, a.rownames, a.colnames, true);
    EXPECT_EQ(cells[0][1], "env");
    EXPECT_EQ(cells[0].size(), 2);
}

TEST_F(NmdsCalc, TheMeasuresRefusalIsAFailureItHasShown) {
    // Rows 1 and 2 have no column known in both: the Euclidean distance says so in its box, and
    // the result's error is the measure's, which the window does not show again.
    Tmyarray a;
    a.numrows = 4;
    a.numcolumns = 2;
    a.arr = {TarrayD(), {0, 1, missing}, {0, missing, 2}, {0, 3, 4}, {0, 5, 1}};
    for (int i = 1; i <= 4; ++i) a.rownames << QString::number(i);
    a.datatypes = QStringList({"-", "-"});
    a.colnames = QStringList({"x", "y"});
    const nmds::NmdsResult r = nmds::nmdscompute(a, nmds::NmdsOptions{});
    EXPECT_EQ(r.error, measureFailureText);
    EXPECT_TRUE(r.notices.isEmpty());
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Matrix contains pairs of rows with no common known values"});
}

TEST_F(NmdsCalc, ARunWithoutSpreadIsReportedInTheResult) {
    // Identical rows: every dissimilarity is 0, so the principal-coordinates start of the one
    // run has no spread. Its box comes in the result, for the window to show after the runs.
    Tmyarray a;
    a.numrows = 4;
    a.numcolumns = 2;
    a.arr.assign(5, TarrayD(3, 1.0));
    for (int i = 1; i <= 4; ++i) a.rownames << QString::number(i);
    a.datatypes = QStringList({"-", "-"});
    a.colnames = QStringList({"x", "y"});
    nmds::NmdsOptions o;
    o.runs = 1;
    const nmds::NmdsResult r = nmds::nmdscompute(a, o);
    EXPECT_TRUE(r.coincide);
    EXPECT_EQ(r.notices, QStringList{"All points coincide"});
    EXPECT_TRUE(dialogs().messages.empty());
}
