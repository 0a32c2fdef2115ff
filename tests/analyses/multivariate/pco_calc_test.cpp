// Similarity matrices and principal coordinates on the dune table, against R (pco_reference.R:
// vegan::vegdist, dist, cmdscale of d^(c/2) with eig = TRUE).
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "analyses/multivariate/pcoCalc.h"
#include "analyses/multivariate/pcoReport.h"
#include "analyses/multivariate/similarityCalc.h"
#include "analyses/multivariate/similarityReport.h"
#include "dune_fixture.h"
#include "support/testkit.h"

namespace {

Tmyarray dune() {
    Tmyarray a;
    a.numrows = 8;
    a.numcolumns = 10;
    a.arr.assign(9, TarrayD(11, 0.0));
    for (int i = 1; i <= 8; ++i) {
        a.rownames << QString::number(i);
        for (int j = 1; j <= 10; ++j) a.arr[i][j] = duneValues[i - 1][j - 1];
    }
    for (int j = 1; j <= 10; ++j) a.datatypes << "-";
    return a;
}

}  // namespace

using SimilarityCalc = VornTest;
using PcoCalc = VornTest;

TEST_F(SimilarityCalc, SimilaritiesAndDistancesOfTheDuneSites) {
    const Tmyarray a = dune();
    struct Case {
        SimilarityIndex index;
        double m12, m13, m23, diagonal;
    };
    // 1 - vegdist(x, "bray"), dist(x), 1 - vegdist(x, "jaccard", binary = TRUE),
    // dist(x, "manhattan").
    const Case cases[] = {
        {SimilarityIndex::BrayCurtis, 0.1538461538, 0.0, 0.32, 1},
        {SimilarityIndex::Euclidean, 5.744562647, 8.366600265, 8.185352772, 0},
        {SimilarityIndex::Jaccard, 0.25, 0.0, 0.4, 1},
        {SimilarityIndex::Manhattan, 11, 14, 17, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(similarityIndexName(c.index).toStdString());
        const auto r = similarity::similarityMatrix(a, c.index);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_NEAR(r.matrix[1][2], c.m12, 1e-9);
        EXPECT_NEAR(r.matrix[1][3], c.m13, 1e-9);
        EXPECT_NEAR(r.matrix[3][2], c.m23, 1e-9);
        EXPECT_NEAR(r.matrix[5][5], c.diagonal, 1e-12);
    }
    // The grid: names in the headers, 8 significant digits.
    const auto cells = similarity::similarityCells(
        similarity::similarityMatrix(a, SimilarityIndex::Euclidean), a.rownames);
    ASSERT_EQ(cells.size(), 9u);
    EXPECT_EQ(cells[0][3], "3");
    EXPECT_EQ(cells[2][0], "2");
    EXPECT_EQ(cells[1][2], "5.7445626");
    EXPECT_EQ(cells[3][3], "0");
}

TEST_F(SimilarityCalc, TheWindowsListAndSenses) {
    const QStringList names = similarity::measureNames();
    ASSERT_EQ(names.size(), 26);
    EXPECT_EQ(names[22], "Geographical distance");
    EXPECT_EQ(names[25], "User-supplied distance");
    int shownAsSimilarity = 0;
    for (SimilarityIndex i : similarity::measureList())
        shownAsSimilarity += similarity::showsSimilarity(i) ? 1 : 0;
    EXPECT_EQ(shownAsSimilarity, 12);
    EXPECT_FALSE(similarity::showsSimilarity(SimilarityIndex::UserSimilarity));
    EXPECT_FALSE(similarity::showsSimilarity(SimilarityIndex::Mixed));
}

TEST_F(PcoCalc, DoubleCentringLeavesZeroRowAndColumnSums) {
    TarrayDD A = {{0, 0, 0, 0}, {0, 1, 2, 3}, {0, 4, 5, 9}, {0, -2, 0, 7}};
    pco::transform(A);
    for (int i = 1; i <= 3; ++i) {
        double row = 0, col = 0;
        for (int j = 1; j <= 3; ++j) {
            row += A[i][j];
            col += A[j][i];
        }
        EXPECT_NEAR(row, 0, 1e-12);
        EXPECT_NEAR(col, 0, 1e-12);
    }
}

TEST_F(PcoCalc, EuclideanEigenvaluesAndCoordinatesAsCmdscale) {
    const Tmyarray a = dune();
    struct Case {
        int c;
        double eig[7];
        double pct1;
        double x[8], y[8];  // coordinates on axes 1 and 2, eigenvalue scale
    };
    const Case cases[] = {
        {2,
         {106.3639345, 33.03599824, 22.24878442, 10.62637844, 1.900808833, 0.4302559599,
          0.01883958096},
         60.90991240,
         {2.241660335, 1.522094703, -5.033317717, -5.084236715, 3.568015090, 3.359846844,
          3.152030709, -3.726093249},
         {1.1117531559, -1.2147507172, 2.5965934138, -4.2049207244, -0.9177278871, 0.8632386562,
          -0.2906075473, 2.0564216501}},
        {1,
         {9.747804141, 4.263684593, 3.408456326, 2.386539680, 1.278832779, 1.125996669,
          1.004475504},
         41.98782066,
         {0.6936478384, 0.3767405363, -1.5615047891, -1.3656225438, 1.0427308356, 1.0430322721,
          1.0300558133, -1.2590799627},
         {-0.3420311987579, 0.4202470481398, -0.8760672341529, 1.5931356116585, 0.2069152700887,
          -0.2568861971116, 0.0001478495943, -0.7454611494590}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.c);
        const pco::PcoResult r = pco::pcoa(a, SimilarityIndex::Euclidean, cs.c);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.naxes, 8);
        for (int k = 0; k < 7; ++k) EXPECT_NEAR(r.d[k + 1], cs.eig[k], 1e-9 * cs.eig[0]);
        EXPECT_NEAR(100 * r.d[1] / r.total, cs.pct1, 1e-7);
        // Each axis up to its sign.
        const double s1 = r.v[1][1] * cs.x[0] > 0 ? 1 : -1;
        const double s2 = r.v[1][2] * cs.y[0] > 0 ? 1 : -1;
        // The table's coordinates and the scatter plot's points alike.
        const TarrayD px = pco::axisCoordinates(r, 1, true), py = pco::axisCoordinates(r, 2, true);
        ASSERT_EQ(px.size(), 9u);
        for (int i = 1; i <= 8; ++i) {
            EXPECT_NEAR(s1 * pco::coordinate(r, i, 1, true), cs.x[i - 1], 1e-8);
            EXPECT_NEAR(s2 * pco::coordinate(r, i, 2, true), cs.y[i - 1], 1e-8);
            EXPECT_NEAR(s1 * px[i], cs.x[i - 1], 1e-8);
            EXPECT_NEAR(s2 * py[i], cs.y[i - 1], 1e-8);
        }
        // Unit eigenvectors without the scale.
        double len = 0;
        const TarrayD unit = pco::axisCoordinates(r, 1, false);
        for (int i = 1; i <= 8; ++i) {
            len += pco::coordinate(r, i, 1, false) * pco::coordinate(r, i, 1, false);
            EXPECT_EQ(unit[i], r.v[i][1]);
        }
        EXPECT_NEAR(len, 1, 1e-12);
    }
}

TEST_F(PcoCalc, NegativeEigenvaluesOfBrayCurtisCountByTheirSize) {
    const Tmyarray a = dune();
    // cmdscale(vegdist(x, "bray"), k = 7, eig = TRUE)$eig
    const double eig[8] = {1.283917466, 0.4917945928,   0.2413996117,  0.09030379902, 0.06347409907,
                           0,           -0.02958346497, -0.08203755682};
    const pco::PcoResult r = pco::pcoa(a, SimilarityIndex::BrayCurtis, 2);
    ASSERT_EQ(r.error, "");
    double total = 0;
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(r.d[k + 1], eig[k], 1e-9);
        total += std::fabs(eig[k]);
    }
    EXPECT_NEAR(r.total, total, 1e-9);
    // Negative eigenvalues are listed with negative percentages but offered as no axis.
    const auto summary = pco::summaryCells(r);
    EXPECT_EQ(summary[0][0], "Axis");
    EXPECT_TRUE(summary[2][8].startsWith("-")) << summary[2][8].toStdString();
    EXPECT_LE(r.listed, 6);
    EXPECT_GE(r.listed, 5);
}

// The eigenanalysis reports as it goes (the window processes pending messages there): once per
// row of the reduction, per eigenvalue and per reflection of each block of 32 vectors, with
// the count rising to its total; and the report changes nothing in the result.
TEST_F(PcoCalc, EigenanalysisReportsProgressWithTheSameResult) {
    const int M = 70;
    Tmyarray a;
    a.numrows = M;
    a.numcolumns = 40;
    a.arr.assign(M + 1, TarrayD(41, 0.0));
    for (int i = 1; i <= M; ++i) {
        a.rownames << QString::number(i);
        for (int j = 1; j <= 40; ++j) a.arr[i][j] = std::sin(0.7 * i * j + 0.3 * j) + 0.01 * i;
    }
    for (int j = 1; j <= 40; ++j) a.datatypes << "-";
    const pco::PcoResult plain = pco::pcoa(a, SimilarityIndex::Euclidean, 2);
    std::vector<std::pair<long long, long long>> calls;
    const pco::PcoResult reported =
        pco::pcoa(a, SimilarityIndex::Euclidean, 2, {},
                  [&](long long done, long long total) { calls.emplace_back(done, total); });
    // 40 axes wanted: two blocks of vectors.
    const long long total = (M - 1) + M + 2 * (M - 1);
    ASSERT_EQ(calls.size(), std::size_t(total));
    for (std::size_t k = 0; k < calls.size(); ++k) {
        EXPECT_EQ(calls[k].first, (long long)k);
        EXPECT_EQ(calls[k].second, total);
    }
    EXPECT_EQ(reported.d, plain.d);
    EXPECT_EQ(reported.v, plain.v);
    EXPECT_EQ(reported.listed, plain.listed);
}

TEST_F(PcoCalc, EdgeCases) {
    Tmyarray a = dune();
    // Two rows: one axis listed.
    a.numrows = 2;
    pco::PcoResult r = pco::pcoa(a, SimilarityIndex::Euclidean, 2);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.listed, 1);
    EXPECT_EQ(pco::axisNames(r), QStringList({"Coord 1"}));
    // Every pair of the dune sites: the second eigenvalue is 0 up to rounding, so it counts as
    // 0 (listed as 0 in the summary) and only the first axis is offered.
    for (int i = 1; i <= 8; ++i)
        for (int j = i + 1; j <= 8; ++j) {
            SCOPED_TRACE(QString("sites %1 and %2").arg(i).arg(j).toStdString());
            Tmyarray pair = dune();
            pair.numrows = 2;
            pair.arr = {pair.arr[0], pair.arr[std::size_t(i)], pair.arr[std::size_t(j)]};
            pair.rownames = QStringList{pair.rownames[i - 1], pair.rownames[j - 1]};
            const pco::PcoResult p = pco::pcoa(pair, SimilarityIndex::Euclidean, 2);
            ASSERT_EQ(p.error, "");
            EXPECT_EQ(p.naxes, 2);
            EXPECT_EQ(p.listed, 1);
            EXPECT_EQ(p.d[2], 0.0);
            // d^2 / 2 for two points at distance d (by hand).
            EXPECT_NEAR(p.d[1], 0.5 * p.carr[1][2] * p.carr[1][2], 1e-12 * p.d[1]);
            EXPECT_EQ(pco::summaryCells(p)[1][2], "0");
        }
    // Three rows of ten columns: naxes 3, the third eigenvalue (0 up to rounding) is listed as 0
    // in the summary and not offered as an axis.
    Tmyarray three = dune();
    three.numrows = 3;
    r = pco::pcoa(three, SimilarityIndex::Euclidean, 2);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.naxes, 3);
    EXPECT_EQ(r.listed, 2);
    EXPECT_EQ(r.d[3], 0.0);
    // A small but real eigenvalue stays: three points (0, 0), (1, 0), (0.5, h) have the
    // eigenvalues 1/2 and 2h^2/3 (by hand: the centred coordinates' sums of squares, their
    // cross product being 0).
    const double h = 1e-5;
    Tmyarray flat;
    flat.numrows = 3;
    flat.numcolumns = 2;
    flat.arr = {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0.5, h}};
    flat.rownames = QStringList{"a", "b", "c"};
    flat.datatypes = QStringList{"-", "-"};
    r = pco::pcoa(flat, SimilarityIndex::Euclidean, 2);
    ASSERT_EQ(r.error, "");
    EXPECT_NEAR(r.d[1], 0.5, 1e-12);
    EXPECT_NEAR(r.d[2], 2 * h * h / 3, 1e-6 * h * h);
    EXPECT_EQ(r.d[3], 0.0);
    EXPECT_EQ(r.listed, 2);
    EXPECT_EQ(pco::axisNames(r), QStringList({"Coord 1", "Coord 2"}));
    // All rows equal: the eigenvalues sum to 0 and nothing is shown.
    Tmyarray same = dune();
    for (int i = 1; i <= 8; ++i) same.arr[i] = same.arr[1];
    r = pco::pcoa(same, SimilarityIndex::Euclidean, 2);
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.zeroTotal);
    // Eigenvalue scale: an axis whose eigenvalue is 0 up to rounding shows 0.
    r = pco::pcoa(dune(), SimilarityIndex::Euclidean, 2);
    EXPECT_EQ(pco::coordinate(r, 3, 8, true), 0.0);
    // An eigenvalue of 1e-8 next to 4 is no rounding: it scales by 1e-4 (by hand), in the table
    // as in the plot.
    pco::PcoResult tiny;
    tiny.M = 2;
    tiny.d = {0, 4, 1e-8};
    tiny.scaled = tiny.d;
    tiny.v = {{}, {0, 0.6, 0.8}, {0, -0.8, 0.6}};
    EXPECT_NEAR(pco::coordinate(tiny, 1, 2, true), 0.8e-4, 1e-18);
    const TarrayD t2 = pco::axisCoordinates(tiny, 2, true);
    EXPECT_NEAR(t2[1], 0.8e-4, 1e-18);
    EXPECT_NEAR(t2[2], 0.6e-4, 1e-18);
    const TarrayD t1 = pco::axisCoordinates(tiny, 1, true);
    EXPECT_DOUBLE_EQ(t1[1], 1.2);
    EXPECT_DOUBLE_EQ(t1[2], -1.6);
    const auto scores = pco::scoreCells(r, dune().rownames, false);
    EXPECT_EQ(scores[1][0], "Coord 1");
    EXPECT_EQ(scores[0][1], "1");
}
