// The principal components computation: eigenvalues, percentages, coefficients, scores and
// correlation loadings against R's prcomp on Anderson's iris measurements (Fisher 1936; R's
// datasets::iris, tests/data/iris.tsv) and on a wide matrix; the group modes against a hand
// computation; the iterative imputation against the same algorithm written in R; the broken
// stick against vegan::bstick; the bootstrap's tails against sorting and its limits against
// 20 000 replicates of the same algorithm in R, within their Monte Carlo error, and on wide
// landmark data against the same replicates in R; two-variable bootstraps against ports of their
// steps. Every reference value comes from pca_reference.R, pca_bootstrap_wide_reference.R,
// pca_bootstrap_iris_petals_port.py or pca_bootstrap_iris_sepals_port.py beside this file.
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "analyses/multivariate/pcaCalc.h"
#include "analyses/multivariate/pcaReport.h"
#include "core/random.h"
#include "core/shownfailures.h"
#include "support/testkit.h"

namespace pca {

namespace {

// A selection record from rows of values (NAN for a missing cell) and optional group codes.
Tmyarray makeArray(const std::vector<std::vector<double>>& rows,
                   const std::vector<int>& groups = {}, int ngroups = 1) {
    Tmyarray t;
    t.numrows = int(rows.size());
    t.numcolumns = int(rows[0].size());
    t.arr = newMatrix(t.numrows, t.numcolumns);
    for (int i = 1; i <= t.numrows; ++i) {
        t.rownames << QString::number(i);
        for (int j = 1; j <= t.numcolumns; ++j) {
            const double v = rows[std::size_t(i - 1)][std::size_t(j - 1)];
            t.arr[i][j] = std::isnan(v) ? missing : v;
        }
    }
    for (int j = 1; j <= t.numcolumns; ++j) t.colnames << QString(QChar('A' + j - 1));
    t.group1nums = TarrayI(std::size_t(t.numrows) + 1, 1);
    for (std::size_t i = 0; i < groups.size(); ++i) t.group1nums[i + 1] = groups[i];
    t.numgroups1 = ngroups;
    return t;
}

// The 150 iris flowers: four measurements, species as group column 1.
Tmyarray iris() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QTextStream in(&f);
    const QStringList header = in.readLine().split('\t');
    std::vector<std::vector<double>> rows;
    std::vector<int> groups;
    QStringList species;
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        if (cells.size() < 6) continue;
        rows.push_back(
            {cells[1].toDouble(), cells[2].toDouble(), cells[3].toDouble(), cells[4].toDouble()});
        if (!species.contains(cells[5])) species << cells[5];
        groups.push_back(int(species.indexOf(cells[5])) + 1);
    }
    Tmyarray t = makeArray(rows, groups, int(species.size()));
    t.colnames = header.mid(1, 4);
    t.group1names = species;
    return t;
}

// The skulls of 9 female and 9 male macaques, seven landmarks in 3-D fitted by Procrustes
// (tests/data/macaques_procrustes.dat): 18 rows, 21 coordinates.
Tmyarray macaques() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/macaques_procrustes.dat");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QTextStream in(&f);
    in.readLine();
    in.readLine();
    std::vector<std::vector<double>> rows;
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        if (cells.size() < 24) continue;
        std::vector<double> row;
        for (int j = 3; j < 24; ++j) row.push_back(cells[j].toDouble());
        rows.push_back(row);
    }
    return makeArray(rows);
}

Options withMatrix(MatrixType m, GroupMode g = GroupMode::Disregard, int bootn = 0) {
    Options o;
    o.matrix = m;
    o.groups = g;
    o.bootn = bootn;
    return o;
}

// The boxes a window shows for an analysis, in order: its notices, then its error.
QStringList boxes(const Analysis& a) {
    QStringList shown = a.notices;
    if (!a.error.isEmpty()) shown << a.error;
    return shown;
}

void expectRelNear(double actual, double expected, double rel, const char* what = "") {
    EXPECT_NEAR(actual, expected, rel * std::max(1.0, std::fabs(expected))) << what;
}

}  // namespace

using PcaCalc = VornTest;

TEST_F(PcaCalc, IrisOnTheCovarianceMatrixAsPrcomp) {
    const Analysis a = analyse(iris(), withMatrix(MatrixType::VarianceCovariance));
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_TRUE(a.notices.isEmpty());
    EXPECT_EQ(a.numcomp, 4);
    EXPECT_EQ(a.naxes, 4);
    // prcomp(iris[, 1:4]): sdev^2, the percentages, the rotation and x (signs: column sums >= 0).
    const double d[] = {4.228241706034867597, 0.242670747928633412, 0.078209500042919336,
                        0.023835092973449434};
    const double pct[] = {92.4618723201727164, 5.3066483117067786, 1.7102609807929741,
                          0.5212183873275370};
    const double V[4][4] = {
        {0.361386591785368361, 0.65658877128684157, -0.582029851306065993, 0.31548719290397603},
        {-0.084522514064568788, 0.73016143478502815, 0.597910830100085167, -0.31972310366612816},
        {0.856670605949835462, -0.17337266279585639, 0.076236075820963367, -0.47983898699463429},
        {0.358289197151550720, -0.07548101991746381, 0.545831432020075225, 0.75365742526404567}};
    const double scores1[] = {-2.6841256259695352, 0.31939724658510138, -0.027914827589413105,
                              0.0022624370713162367};
    const double scores150[] = {1.3901888619479164, -0.28266093799054970, 0.362909648085376069,
                                -0.1550386282301123853};
    // cor(x, scores): the correlation loadings.
    const double corr[4][4] = {
        {0.89740176195829846, 0.390604412888492902, -0.196566721433619807, 0.058820016074604714},
        {-0.39874847245570022, 0.825228709231998203, 0.383630296939033277, -0.113247642112337982},
        {0.99787394224131121, -0.048380599689891265, 0.012077365275542784, -0.041964868848020753},
        {0.96654751670330696, -0.048781602929394659, 0.200261695447415539, 0.152648309872190996}};
    const TarrayD p = percentages(a);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        expectRelNear(a.d[k], d[k - 1], 1e-12, "eigenvalue");
        EXPECT_NEAR(p[k], pct[k - 1], 1e-10);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_NEAR(a.V[i][k], V[i - 1][k - 1], 1e-10);
            EXPECT_NEAR(correlationLoading(a, i, k), corr[i - 1][k - 1], 1e-10);
        }
        EXPECT_NEAR(score(a, 1, k, false), scores1[k - 1], 1e-10);
        EXPECT_NEAR(score(a, 150, k, false), scores150[k - 1], 1e-10);
    }
    EXPECT_NEAR(scores(a, 1, false)[51], 1.2848256888583538, 1e-10);
    EXPECT_NEAR(
        a.total,
        4.228241706034867597 + 0.242670747928633412 + 0.078209500042919336 + 0.023835092973449434,
        1e-12);
}

TEST_F(PcaCalc, IrisOnTheCorrelationMatrixAsPrcomp) {
    const Analysis a = analyse(iris(), withMatrix(MatrixType::Correlation));
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    // prcomp(iris[, 1:4], scale. = TRUE).
    const double d[] = {2.918497816531996136, 0.914030471468069927, 0.146756875571315032,
                        0.020714836428619248};
    const double pct[] = {72.96244541329990341, 22.85076178670174940, 3.66892188928287588,
                          0.51787091071548119};
    const double V[4][4] = {
        {0.52106591467011998, 0.377417615564567321, -0.71956635270081659, -0.26128627995245224},
        {-0.26934744250594234, 0.923295659540714575, 0.24438177951439960, 0.12350961958551929},
        {0.58041309579629441, 0.024491609085585453, 0.14212636933390443, 0.80144924633598780},
        {0.56485653577936068, 0.066941986968057976, 0.63427273711092269, -0.52359713456619117}};
    const double scores51[] = {1.09810243761409732, 0.860091033195534482, -0.68230039282705202,
                               -0.034717468769396742};
    // x / sdev: the scores with the eigenvalue scale.
    const double scaled1[] = {-1.32123185810944244, 0.500417476207745460, -0.33224591818655008,
                              -0.16735979145468985};
    const TarrayD p = percentages(a);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        expectRelNear(a.d[k], d[k - 1], 1e-12, "eigenvalue");
        EXPECT_NEAR(p[k], pct[k - 1], 1e-10);
        double sum = 0.0;
        for (int i = 1; i <= 4; ++i) {
            EXPECT_NEAR(a.V[i][k], V[i - 1][k - 1], 1e-10);
            sum += a.V[i][k];
            // On the correlation matrix every column has variance 1: r = v sqrt(d).
            EXPECT_NEAR(correlationLoading(a, i, k), a.V[i][k] * std::sqrt(a.d[k]), 1e-12);
        }
        EXPECT_GE(sum, 0.0);
        EXPECT_NEAR(score(a, 51, k, false), scores51[k - 1], 1e-10);
        EXPECT_NEAR(score(a, 1, k, true), scaled1[k - 1], 1e-10);
    }
    EXPECT_NEAR(score(a, 150, 3, true), 1.37431662765419627, 1e-10);
    // The whole score matrix at once gives the same numbers.
    for (const bool scaled : {false, true}) {
        const TarrayDD sm = scoreMatrix(a, scaled);
        for (int i = 1; i <= 150; ++i)
            for (int k = 1; k <= 4; ++k) ASSERT_EQ(sm[i][k], score(a, i, k, scaled));
    }
}

TEST_F(PcaCalc, MoreColumnsThanRowsReportsRowsLessOneComponents) {
    // mtcars[1:5, 1:8]
    const Tmyarray t = makeArray({{21.0, 6, 160, 110, 3.90, 2.620, 16.46, 0},
                                  {21.0, 6, 160, 110, 3.90, 2.875, 17.02, 0},
                                  {22.8, 4, 108, 93, 3.85, 2.320, 18.61, 1},
                                  {21.4, 6, 258, 110, 3.08, 3.215, 19.44, 1},
                                  {18.7, 8, 360, 175, 3.15, 3.440, 17.02, 0}});
    const Analysis a = analyse(t, withMatrix(MatrixType::VarianceCovariance));
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_EQ(a.numcomp, 4);
    EXPECT_EQ(a.naxes, 4);
    const double d[] = {1.0894855087927184e+04, 1.7489988014501327e+02, 1.1445669331267523e+00,
                        3.1512494680391766e-02};
    for (int k = 1; k <= 4; ++k) expectRelNear(a.d[k], d[k - 1], 1e-9, "eigenvalue");
    const double v1[] = {-0.01237730915515289354, 0.01215916484641063611,  0.95984907426638210737,
                         0.27992470439839561847,  -0.00346960335338527799, 0.00404745800251240552,
                         -0.00072457519785231253, -0.00138793113148113698};
    for (int i = 1; i <= 8; ++i) EXPECT_NEAR(a.V[i][1], v1[i - 1], 1e-10);
    const double s1[] = {-49.912871425842958, -49.912245086163111, -104.634327273679602,
                         44.149093075640607, 160.310350710045128};
    for (int i = 1; i <= 5; ++i) EXPECT_NEAR(score(a, i, 1, false), s1[i - 1], 1e-8);
    // The tables list only those components.
    EXPECT_EQ(loadingTable(a, t.colnames, false).columns, 5);
    EXPECT_EQ(scoreTable(a, t.rownames, false).columns, 5);
    EXPECT_EQ(summaryTable(a, nullptr).rows, 5);
}

TEST_F(PcaCalc, GroupModesByHand) {
    // Groups A: (1,2) (3,4); B: (2,1) (4,1) (6,4); C: (5,7).
    const Tmyarray t =
        makeArray({{1, 2}, {3, 4}, {2, 1}, {4, 1}, {6, 4}, {5, 7}}, {1, 1, 2, 2, 2, 3}, 3);

    // Between groups: the means (2,3), (4,2), (5,7) centred on their unweighted mean (11/3, 4)
    // have the covariance matrix [7/3 5/2; 5/2 7] (divisor 2), eigenvalues (28 +- sqrt 421)/6.
    Analysis a = analyse(t, withMatrix(MatrixType::VarianceCovariance, GroupMode::BetweenGroup));
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_EQ(a.groups, GroupMode::BetweenGroup);
    EXPECT_EQ(a.numcomp, 2);
    EXPECT_NEAR(a.d[1], (28 + std::sqrt(421.0)) / 6, 1e-13);
    EXPECT_NEAR(a.d[2], (28 - std::sqrt(421.0)) / 6, 1e-13);
    // Eigenvector of d1: (5/2, d1 - 7/3), normalised; rows projected after overall centring
    // (overall means 3.5 and 19/6).
    double ex = 2.5, ey = a.d[1] - 7.0 / 3.0;
    const double len = std::hypot(ex, ey);
    ex /= len;
    ey /= len;
    EXPECT_NEAR(a.V[1][1], ex, 1e-13);
    EXPECT_NEAR(a.V[2][1], ey, 1e-13);
    EXPECT_NEAR(score(a, 6, 1, false), (5 - 3.5) * ex + (7 - 19.0 / 6.0) * ey, 1e-13);

    // Within groups: deviations from the group means (-1,-1) (1,1) (-2,-1) (0,-1) (2,2) (0,0)
    // have the covariance matrix [2 1.6; 1.6 1.6] (divisor 5), eigenvalues 1.8 +- sqrt(2.6).
    a = analyse(t, withMatrix(MatrixType::VarianceCovariance, GroupMode::WithinGroup));
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_EQ(a.numcomp, 2);
    EXPECT_NEAR(a.d[1], 1.8 + std::sqrt(2.6), 1e-13);
    EXPECT_NEAR(a.d[2], 1.8 - std::sqrt(2.6), 1e-13);

    // Within groups on correlations: that matrix scaled by its deviations, r = 1.6/sqrt(3.2);
    // eigenvalues 1 +- r.
    a = analyse(t, withMatrix(MatrixType::Correlation, GroupMode::WithinGroup));
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_NEAR(a.d[1], 1 + 1.6 / std::sqrt(3.2), 1e-13);

    // A single group: "Disregard" applies whatever was chosen.
    Tmyarray single = t;
    single.numgroups1 = 1;
    std::fill(single.group1nums.begin() + 1, single.group1nums.end(), 1);
    a = analyse(single, withMatrix(MatrixType::VarianceCovariance, GroupMode::BetweenGroup));
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_EQ(a.groups, GroupMode::Disregard);
    EXPECT_EQ(a.numcomp, 2);
}

TEST_F(PcaCalc, BetweenGroupsOfIrisGiveTwoComponents) {
    const Analysis a =
        analyse(iris(), withMatrix(MatrixType::Correlation, GroupMode::BetweenGroup));
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_EQ(a.numcomp, 2);
    EXPECT_EQ(a.naxes, 2);
    EXPECT_EQ(summaryTable(a, nullptr).rows, 3);
    // Scores project every row, not the group means.
    EXPECT_EQ(int(scores(a, 1, false).size()), 151);
}

TEST_F(PcaCalc, MissingCellsFilledByColumnMeans) {
    const double nan = NAN;
    const Tmyarray t = makeArray({{1, 2, 3}, {nan, 4, 1}, {5, nan, 2}, {3, 6, 8}});
    Options o = withMatrix(MatrixType::VarianceCovariance);
    o.bootn = 1;  // keeps the filled-in matrix before centring
    const Analysis a = analyse(t, o);
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_EQ(a.nmiss, 2);
    EXPECT_DOUBLE_EQ(a.bootFrom[2][1], 3.0);
    EXPECT_DOUBLE_EQ(a.bootFrom[3][2], 4.0);
    EXPECT_DOUBLE_EQ(a.bootFrom[4][3], 8.0);
}

TEST_F(PcaCalc, IterativeImputationAsTheAlgorithmInR) {
    // iris rows 1-6, 51-56, 101-106 with cells (2,3), (8,1), (15,2), (15,4) missing.
    Tmyarray t = iris();
    std::vector<std::vector<double>> rows;
    for (int start : {1, 51, 101})
        for (int i = start; i < start + 6; ++i)
            rows.push_back({t.arr[i][1], t.arr[i][2], t.arr[i][3], t.arr[i][4]});
    rows[1][2] = rows[7][0] = rows[14][1] = rows[14][3] = NAN;
    const Tmyarray y = makeArray(rows);
    struct Case {
        bool correlation;
        int iterations;
        double v23, v81, v152, v154;
    };
    for (const Case& c : {Case{false, 43, 1.6789868917458648, 6.4444256251304992,
                               3.1125428634294501, 2.0102848303935055},
                          Case{true, 101, 1.7591599881854432, 6.3174389954459222,
                               3.3066847511536155, 2.0769698532123382}}) {
        SCOPED_TRACE(c.correlation);
        TarrayDD arr = y.arr;
        const ImputationResult r = iterateMissing(arr, 18, 4, c.correlation);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        ASSERT_TRUE(r.notice.isEmpty());
        EXPECT_EQ(r.iterations, c.iterations);
        EXPECT_NEAR(arr[2][3], c.v23, 1e-8);
        EXPECT_NEAR(arr[8][1], c.v81, 1e-8);
        EXPECT_NEAR(arr[15][2], c.v152, 1e-8);
        EXPECT_NEAR(arr[15][4], c.v154, 1e-8);
        // Known cells keep their values.
        EXPECT_NEAR(arr[1][1], 5.1, 1e-12);
        EXPECT_NEAR(arr[18][4], y.arr[18][4], 1e-12);

        // The analysis uses the filled-in matrix.
        Options o =
            withMatrix(c.correlation ? MatrixType::Correlation : MatrixType::VarianceCovariance);
        o.missingFill = MissingFill::Iterative;
        o.bootn = 1;
        const Analysis a = analyse(y, o);
        ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
        EXPECT_NEAR(a.bootFrom[15][4], c.v154, 1e-8);
    }
}

// The imputation stops when its estimates move by less than 1e-4 in the data's units wherever the
// widest column has a deviation of 1 or more (the same concentrations x 1E7), and by less than
// 1e-4 of that deviation below it, so that mol/L converge too (in the data's units they would
// stop after two decompositions at 96.019 %). pca_reference.R: the algorithm in R, then prcomp.
TEST_F(PcaCalc, IterativeImputationStopsInTheDataUnitsDownToASpreadOfOne) {
    const double conc[20][4] = {
        {3.23, 2.02, 4.43, 1.59}, {1.47, 1.00, 2.25, 0.87}, {1.78, 1.03, 2.57, 1.08},
        {1.66, 1.65, 2.69, 0.74}, {1.64, 0.95, 2.40, 1.01}, {1.54, 1.18, 2.41, 0.89},
        {2.45, 1.57, 3.52, 1.30}, {2.00, 1.35, 2.96, 1.12}, {1.98, 1.74, 3.10, 0.95},
        {3.07, 2.21, 4.36, 1.43}, {2.09, 1.78, 3.20, 0.96}, {3.43, 2.17, 4.63, 1.61},
        {3.15, 2.16, 4.39, 1.44}, {2.15, 1.61, 3.28, 1.01}, {2.91, 2.15, 4.17, 1.23},
        {2.18, 1.75, 3.30, 0.94}, {1.65, 1.03, 2.39, 0.93}, {1.74, 1.63, 2.83, 0.74},
        {1.98, 1.53, 3.01, 0.97}, {2.53, 1.73, 3.55, 1.37}};
    struct Case {
        double unit;
        int iterations;
        double v42, v134, pc1;
    };
    for (const Case& c :
         {Case{1e-3, 19, 1.5316842817263621, 1.4652543509380840, 96.1239023422053549},
          Case{1e4, 48, 1.5315006565102072, 1.4652606181624999, 96.1242665013048168}}) {
        SCOPED_TRACE(c.unit);
        std::vector<std::vector<double>> rows;
        for (const auto& r : conc)
            rows.push_back({r[0] * c.unit, r[1] * c.unit, r[2] * c.unit, r[3] * c.unit});
        rows[3][1] = rows[12][3] = NAN;
        const Tmyarray t = makeArray(rows);
        TarrayDD arr = t.arr;
        const ImputationResult r = iterateMissing(arr, 20, 4, false);
        ASSERT_TRUE(r.error.isEmpty());
        EXPECT_EQ(r.iterations, c.iterations);
        EXPECT_NEAR(arr[4][2] / c.unit, c.v42, 1e-10);
        EXPECT_NEAR(arr[13][4] / c.unit, c.v134, 1e-10);

        Options o = withMatrix(MatrixType::VarianceCovariance);
        o.missingFill = MissingFill::Iterative;
        const Analysis a = analyse(t, o);
        ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
        EXPECT_NEAR(percentages(a)[1], c.pc1, 1e-9);
    }
}

TEST_F(PcaCalc, RefusalsAndTheirMessages) {
    const double nan = NAN;
    struct Case {
        const char* what;
        std::vector<std::vector<double>> rows;
        Options options;
        bool ok;
        QStringList messages;
    };
    Options iterativeCorrelation = withMatrix(MatrixType::Correlation);
    iterativeCorrelation.missingFill = MissingFill::Iterative;
    const std::vector<Case> cases = {
        {"an all-missing column",
         {{1, nan, 3}, {2, nan, 1}, {4, nan, 0}},
         withMatrix(MatrixType::VarianceCovariance),
         false,
         {"No values for variable B"}},
        {"a constant column, correlation",
         {{1, 5, 3}, {2, 5, 1}, {4, 5, 0}},
         withMatrix(MatrixType::Correlation),
         false,
         {"Zero stdev in column"}},
        {"a constant column, covariance",
         {{1, 5, 3}, {2, 5, 1}, {4, 5, 0}},
         withMatrix(MatrixType::VarianceCovariance),
         true,
         {}},
        {"a single known value, correlation",
         {{1, 5, 3}, {2, nan, 1}, {4, nan, 0}},
         withMatrix(MatrixType::Correlation),
         false,
         {"Zero stdev in column"}},
        {"a single known value, iterative imputation and correlation",
         {{1, 5, 3}, {2, nan, 1}, {4, nan, 0}},
         iterativeCorrelation,
         false,
         {"Zero stdev in column", "Zero stdev in column"}},
        {"every column constant",
         {{1, 5}, {1, 5}, {1, 5}},
         withMatrix(MatrixType::VarianceCovariance),
         false,
         {"Total variance is zero"}},
        // Three equal rows whose mean differs from them in the last bit (0.1 + 0.1 + 0.1 over
        // 3 is not 0.1): the centring leaves rounding residue, no variance.
        {"identical rows, covariance",
         {{0.1, 0.7, 3.7}, {0.1, 0.7, 3.7}, {0.1, 0.7, 3.7}},
         withMatrix(MatrixType::VarianceCovariance),
         false,
         {"Total variance is zero"}},
        {"identical rows, correlation",
         {{0.1, 0.7, 3.7}, {0.1, 0.7, 3.7}, {0.1, 0.7, 3.7}},
         withMatrix(MatrixType::Correlation),
         false,
         {"Zero stdev in column"}},
        {"equal known values, iterative imputation and correlation",
         {{0.1, 5, 3}, {0.1, 2, 1}, {0.1, 4, 0}, {nan, 1, 2}},
         iterativeCorrelation,
         false,
         {"Zero stdev in column", "Zero stdev in column"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Analysis a = analyse(makeArray(c.rows), c.options);
        EXPECT_EQ(a.error.isEmpty(), c.ok);
        EXPECT_EQ(boxes(a), c.messages);
    }

    // A bootstrap asked for in a group mode: the message, no bootstrap, the analysis goes on.
    const Tmyarray g = makeArray({{1, 2}, {3, 4}, {2, 1}, {4, 1}}, {1, 1, 2, 2}, 2);
    const Analysis a =
        analyse(g, withMatrix(MatrixType::VarianceCovariance, GroupMode::WithinGroup, 100));
    EXPECT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_EQ(boxes(a),
              QStringList{"Bootstrapping not yet supported for within- or between-group PCA"});
    EXPECT_TRUE(a.bootRefused);
    EXPECT_EQ(a.bootn, 0);
    EXPECT_EQ(summaryTable(a, nullptr).columns, 3);

    // Between groups on correlations, a column whose group means are equal.
    const Tmyarray e = makeArray({{1, 2}, {3, 4}, {2, 1}, {2, 5}}, {1, 1, 2, 2}, 2);
    EXPECT_EQ(boxes(analyse(e, withMatrix(MatrixType::Correlation, GroupMode::BetweenGroup))),
              QStringList{"Zero stdev in column"});
}

TEST_F(PcaCalc, TwoRowsGiveOneComponent) {
    const Analysis a =
        analyse(makeArray({{1, 2, 3}, {4, 0, 5}}), withMatrix(MatrixType::VarianceCovariance));
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_EQ(a.numcomp, 1);
    EXPECT_EQ(a.naxes, 1);
    // Half the squared distance between the two rows.
    EXPECT_NEAR(a.d[1], (9 + 4 + 4) / 2.0, 1e-13);
    EXPECT_NEAR(percentages(a)[1], 100.0, 1e-12);
}

TEST_F(PcaCalc, EigenvalueScaleOfAZeroEigenvalueGivesZeroScores) {
    Analysis a;
    a.M = 1;
    a.N = 2;
    a.r = 2;
    a.arr = {{}, {0, 1, 2}};
    a.d = {0, 4, 0};
    a.V = {{}, {0, 1, 0}, {0, 0, 1}};
    EXPECT_EQ(score(a, 1, 1, true), 0.5);
    EXPECT_EQ(score(a, 1, 2, true), 0.0);
    EXPECT_EQ(score(a, 1, 2, false), 2.0);
}

TEST_F(PcaCalc, BrokenStickAsVegan) {
    // bstick(4, 100) and bstick(7, 100)
    const TarrayD b4 = brokenStick(4);
    const double e4[] = {52.083333333333336, 27.083333333333336, 14.583333333333334, 6.25};
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(b4[k], e4[k - 1], 1e-12);
    const TarrayD b7 = brokenStick(7);
    const double e7[] = {37.0408163265306101, 22.7551020408163254, 15.6122448979591848,
                         10.8503401360544220, 7.2789115646258509,  4.4217687074829941,
                         2.0408163265306123};
    for (int k = 1; k <= 7; ++k) EXPECT_NEAR(b7[k], e7[k - 1], 1e-12);
}

TEST_F(PcaCalc, CorrvecAsPearson) {
    const Tmyarray t = iris();
    // Columns as matrices [row][column]: sepal length against petal length, cor() in R.
    bool zero = false;
    EXPECT_NEAR(corrvec(t.arr, t.arr, 150, 3, 1, zero), 0.87175377588658309, 1e-12);
    EXPECT_FALSE(zero);
    const TarrayDD flat = {{}, {0, 0.5}, {0, 0.5}, {0, 0.5}};
    EXPECT_EQ(corrvec(flat, t.arr, 3, 1, 1, zero), 0.0);
    EXPECT_TRUE(zero);
    // 1/sqrt 2 twice, one of them an ulp off: a spread of rounding residue is none, and the
    // correlation is 0, not +-1.
    const TarrayDD axis = {{}, {0, 0.70710678118654746}, {0, 0.70710678118654757}};
    const TarrayDD other = {{}, {0, -0.6}, {0, 0.8}};
    zero = false;
    EXPECT_EQ(corrvec(axis, other, 2, 1, 1, zero), 0.0);
    EXPECT_TRUE(zero);
    // 900 units apart: a spread for coefficients that carry only their own rounding (the
    // correlation of two pairs is +-1, here to the digits the cross products keep), none for
    // those of an axis that carries 1E-13 from its decomposition.
    const TarrayDD turned = {{}, {0, 0.70710678118654746}, {0, 0.70710678118664746}};
    zero = false;
    EXPECT_NEAR(std::fabs(corrvec(turned, other, 2, 1, 1, zero)), 1.0, 1e-2);
    EXPECT_FALSE(zero);
    EXPECT_EQ(corrvec(turned, other, 2, 1, 1, zero, 1e-13, 0.0), 0.0);
    EXPECT_TRUE(zero);
}

TEST_F(PcaCalc, BootstrapPositions) {
    struct Case {
        int B, lo, hi;
    };
    for (const Case c : {Case{1000, 26, 975}, Case{20, 1, 19}, Case{250, 7, 243}, Case{39, 1, 38},
                         Case{40, 2, 39}, Case{9999, 250, 9749}, Case{1, 1, 1}}) {
        int lo = 0, hi = 0;
        bootPositions(c.B, lo, hi);
        EXPECT_EQ(lo, c.lo) << c.B;
        EXPECT_EQ(hi, c.hi) << c.B;
    }
}

TEST_F(PcaCalc, BootTailsGiveTheSortedOrderStatistics) {
    std::mt19937 gen(3);
    std::uniform_int_distribution<int> coarse(0, 9);  // many ties
    std::normal_distribution<double> normal;
    for (int B : {1, 2, 20, 39, 40, 250, 1000}) {
        SCOPED_TRACE(B);
        int lo = 0, hi = 0;
        bootPositions(B, lo, hi);
        const int streams = 3;
        BootTails tails(streams, lo, B - hi + 1);
        std::vector<std::vector<double>> all(streams);
        for (int b = 0; b < B; ++b) {
            for (int s = 0; s < streams; ++s) {
                const double x = s == 2 ? coarse(gen) : normal(gen);
                all[std::size_t(s)].push_back(x);
                tails.push(s, x);
            }
            tails.next();
        }
        for (int s = 0; s < streams; ++s) {
            std::vector<double>& v = all[std::size_t(s)];
            std::sort(v.begin(), v.end());
            EXPECT_EQ(tails.lower(s), v[std::size_t(lo - 1)]);
            EXPECT_EQ(tails.upper(s), v[std::size_t(hi - 1)]);
        }
    }
}

TEST_F(PcaCalc, BootstrapOfIrisWithinItsMonteCarloError) {
    rtlRandSeed(5);
    Options o = withMatrix(MatrixType::Correlation);
    o.bootn = 2000;
    const Analysis a = analyse(iris(), o);
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    std::vector<std::pair<long long, long long>> calls;
    const BootstrapResult b =
        bootstrap(a.bootFrom, a.M, a.N, a.V, a.numcomp, true, o.bootn,
                  [&calls](long long done, long long total) { calls.emplace_back(done, total); });
    ASSERT_TRUE(b.error.isEmpty()) << b.error.toStdString();
    EXPECT_TRUE(b.notices.isEmpty());
    EXPECT_EQ(calls.size(), 20u);
    EXPECT_EQ(calls.front(), std::make_pair(99LL, 2000LL));
    // 20 000 replicates in R; the limits of 2000 vary by about 0.1 (shares) and 0.001 to 0.003
    // (coefficients): allowed 4 times that.
    const double eiglo[] = {70.177034505568301, 19.642182554139410, 2.7824280011835780,
                            0.37468462367051170};
    const double eighi[] = {76.324673713362259, 25.463600252497734, 4.6499396519200547,
                            0.67061127685393263};
    const double tol[] = {0.4, 0.4, 0.1, 0.02};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(b.eiglo[k], eiglo[k - 1], tol[k - 1]) << k;
        EXPECT_NEAR(b.eighi[k], eighi[k - 1], tol[k - 1]) << k;
    }
    const double lo1[] = {0.49890803888063345, -0.34763018300034820, 0.56683748557275604,
                          0.55049974445204664};
    const double hi1[] = {0.54332794910751170, -0.16205543107663328, 0.59163335329876909,
                          0.57698384981807649};
    const double tol1[] = {0.004, 0.015, 0.003, 0.003};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_NEAR(b.loadlo[i][1], lo1[i - 1], tol1[i - 1]) << i;
        EXPECT_NEAR(b.loadhi[i][1], hi1[i - 1], tol1[i - 1]) << i;
        // The analysis' coefficient lies inside its interval.
        EXPECT_LT(b.loadlo[i][1], a.V[i][1]);
        EXPECT_GT(b.loadhi[i][1], a.V[i][1]);
    }
    // The summary grid gets the limits in its columns 3 and 4.
    const TableText s = summaryTable(a, &b);
    EXPECT_EQ(s.columns, 5);
    EXPECT_EQ(s.cell(3, 0), "Eig 2.5%");
    EXPECT_EQ(s.cell(4, 0), "Eig 97.5%");
}

// Fewer rows than columns: each replicate keeps all N axes, the null axes of its decomposition
// among the candidates of the matching. The macaque skulls (18 x 21), 1000 replicates drawn
// after rtlRandSeed(5489); limits from pca_bootstrap_wide_reference.R, which follows the same
// steps with its own Golub-Reinsch decomposition and its own Mersenne Twister. Keeping only
// min(M, N) axes gives 1.6572, 7.7286 and 1.6939 for the lower limits of PC 1, 2 and 4.
TEST_F(PcaCalc, BootstrapOfWideDataMatchesAmongAllAxes) {
    rtlRandSeed(5489);
    Options o = withMatrix(MatrixType::VarianceCovariance);
    o.bootn = 1000;
    const Analysis a = analyse(macaques(), o);
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    ASSERT_EQ(a.numcomp, 17);
    const BootstrapResult b = bootstrap(a.bootFrom, a.M, a.N, a.V, a.numcomp, false, o.bootn);
    ASSERT_TRUE(b.error.isEmpty()) << b.error.toStdString();
    const double lo[] = {1.616641327, 7.770565555, 4.175261575, 1.643019925, 0.6057832969};
    const double hi[] = {54.37273046, 41.04726563, 33.64027546, 26.83214161, 14.12853202};
    for (int k = 1; k <= 5; ++k) {
        expectRelNear(b.eiglo[k], lo[k - 1], 1e-8, "lower");
        expectRelNear(b.eighi[k], hi[k - 1], 1e-8, "upper");
    }
}

// Two variables: every replicate axis correlates +-1 with every axis of the analysis (two
// coefficients), so the first candidate always keeps its place and PC 1 stays the larger share.
// Iris petal length and width, variance-covariance, 1000 replicates after rtlRandSeed(5489);
// limits from pca_bootstrap_iris_petals_port.py beside this file. Taking whichever candidate's
// |correlation| came out an ulp larger swapped the axes in about a third of the replicates:
// PC 1 0.86352 to 99.271, PC 2 0.72892 to 99.136.
TEST_F(PcaCalc, BootstrapOfTwoVariablesKeepsTheFirstOfTiedAxes) {
    Tmyarray t = iris();
    std::vector<std::vector<double>> rows;
    for (int i = 1; i <= t.numrows; ++i) rows.push_back({t.arr[i][3], t.arr[i][4]});
    const Analysis a = analyse(makeArray(rows), withMatrix(MatrixType::VarianceCovariance, {}, 1));
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    rtlRandSeed(5489);
    const BootstrapResult b = bootstrap(a.bootFrom, a.M, a.N, a.V, a.numcomp, false, 1000);
    ASSERT_TRUE(b.error.isEmpty()) << b.error.toStdString();
    expectRelNear(b.eiglo[1], 98.72757008, 1e-9, "PC 1 lower");
    expectRelNear(b.eighi[1], 99.27237904, 1e-9, "PC 1 upper");
    expectRelNear(b.eiglo[2], 0.7276209598, 1e-9, "PC 2 lower");
    expectRelNear(b.eighi[2], 1.272429916, 1e-9, "PC 2 upper");
    const double lo[3][3] = {{}, {0, 0.9149625764, -0.4035387017}, {0, 0.3732585399, 0.9149625764}};
    const double hi[3][3] = {{}, {0, 0.9277273643, -0.3732585399}, {0, 0.4035387017, 0.9277273643}};
    for (int i = 1; i <= 2; ++i)
        for (int k = 1; k <= 2; ++k) {
            EXPECT_NEAR(b.loadlo[i][k], lo[i][k], 1e-9) << i << k;
            EXPECT_NEAR(b.loadhi[i][k], hi[i][k], 1e-9) << i << k;
        }
}

// Two variables on the correlation matrix: the axes are (1, 1)/sqrt 2 and (1, -1)/sqrt 2 in every
// replicate, and the first has coefficients without spread in exact arithmetic, so it correlates
// 0 with the analysis' axis and PC 1 always takes the other: its share 50 (1 - r) follows the
// replicate's correlation r across 50 %. Iris sepal length and width, 1000 replicates after
// rtlRandSeed(5489); limits from pca_bootstrap_iris_sepals_port.py beside this file. Computed, a
// replicate's axis (1, 1)/sqrt 2 carries the rounding of its decomposition over the distance of
// its singular value to the other one, thousands of units in the last place where r is near 0;
// judged by units of the coefficients' own magnitude it had a spread, and PC 1 came out 41.571
// to 62.636, PC 2 37.364 to 58.429.
TEST_F(PcaCalc, BootstrapOfTwoStandardisedVariablesFollowsTheCorrelation) {
    Tmyarray t = iris();
    std::vector<std::vector<double>> rows;
    for (int i = 1; i <= t.numrows; ++i) rows.push_back({t.arr[i][1], t.arr[i][2]});
    const Analysis a = analyse(makeArray(rows), withMatrix(MatrixType::Correlation, {}, 1));
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    rtlRandSeed(5489);
    const BootstrapResult b = bootstrap(a.bootFrom, a.M, a.N, a.V, a.numcomp, true, 1000);
    ASSERT_TRUE(b.error.isEmpty()) << b.error.toStdString();
    EXPECT_EQ(b.notices, QStringList{"Zero standard deviation"});
    expectRelNear(b.eiglo[1], 48.26564154, 1e-9, "PC 1 lower");
    expectRelNear(b.eighi[1], 62.66749912, 1e-9, "PC 1 upper");
    expectRelNear(b.eiglo[2], 37.33250088, 1e-9, "PC 2 lower");
    expectRelNear(b.eighi[2], 51.73435846, 1e-9, "PC 2 upper");
}

TEST_F(PcaCalc, BootstrapProgressAndEarlyStops) {
    // Every 100 replicates: none for 99, before replicates 100 and 200 for 250.
    const Analysis a = analyse(iris(), withMatrix(MatrixType::VarianceCovariance, {}, 1));
    for (const auto& [B, expected] :
         std::vector<std::pair<int, std::vector<long long>>>{{99, {}}, {250, {99, 199}}}) {
        std::vector<long long> done;
        const BootstrapResult b = bootstrap(a.bootFrom, a.M, a.N, a.V, a.numcomp, false, B,
                                            [&done](long long d, long long) { done.push_back(d); });
        EXPECT_TRUE(b.error.isEmpty()) << b.error.toStdString();
        EXPECT_EQ(done, expected);
    }

    // Two rows on correlations: a replicate that repeats one row stops the bootstrap. The first
    // axis (1/sqrt 2, 1/sqrt 2) has no spread for the matching, which says so once.
    rtlRandSeed(1);
    const Analysis two =
        analyse(makeArray({{1, 2}, {3, 7}}), withMatrix(MatrixType::Correlation, {}, 200));
    ASSERT_TRUE(two.error.isEmpty()) << two.error.toStdString();
    const BootstrapResult b = bootstrap(two.bootFrom, 2, 2, two.V, two.numcomp, true, 200);
    EXPECT_EQ(b.error, "Zero stdev in column in bootstrap replicate");
    EXPECT_LE(b.notices.count("Zero standard deviation"), 1);
    // The summary keeps its interval columns empty.
    const TableText s = summaryTable(two, &b);
    EXPECT_EQ(s.columns, 5);
    EXPECT_EQ(s.cell(3, 0), "");
    EXPECT_EQ(s.cell(3, 1), "");
}

// A replicate that draws one of three rows three times has only the rounding residue of its
// centring: no variance, and no deviation for "Correlation". The rows' values are not their
// mean to the last bit (0.1 + 0.1 + 0.1 over 3 is not 0.1). The first replicate after
// rtlRandSeed(8) draws row 3 three times (trunc(3 u) of the generator's first six fractions).
// (A replicate of rows 1 and 2 alone, on correlations, has the flat axis (1, 1, 1)/sqrt 3,
// which correlates 0 with every axis: the null axes take the reported places and its total
// variance is zero.)
TEST_F(PcaCalc, AReplicateOfOneRowIsResidue) {
    const Tmyarray t = makeArray({{0.1, 0.7, 3.7}, {0.7, 3.7, 12.34}, {3.7, 12.34, 0.1}});
    for (const bool corr : {false, true}) {
        SCOPED_TRACE(corr);
        const Analysis a = analyse(
            t,
            withMatrix(corr ? MatrixType::Correlation : MatrixType::VarianceCovariance, {}, 100));
        ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
        rtlRandSeed(8);
        const BootstrapResult b = bootstrap(a.bootFrom, 3, 3, a.V, a.numcomp, corr, 100);
        EXPECT_EQ(b.error, corr ? "Zero stdev in column in bootstrap replicate"
                                : "Total variance is zero in bootstrap replicate");
    }
}

TEST_F(PcaCalc, BootstrapRefusesACountWhoseTailsWouldNotFitInMemory) {
    Options o = withMatrix(MatrixType::VarianceCovariance);
    o.bootn = 1;
    const Analysis a = analyse(iris(), o);
    // 4 x 5 streams keeping about 5 % of 2e9 replicates each: beyond 2^28 values.
    const BootstrapResult b = bootstrap(a.bootFrom, a.M, a.N, a.V, a.numcomp, false, 2000000000);
    EXPECT_EQ(b.error, "Too many bootstrap replicates for the memory");
    EXPECT_TRUE(b.notices.isEmpty());
}

TEST_F(PcaCalc, AFailedDecompositionIsTheAnalysisErrorAndShowsNoBox) {
    // A cell that is not a number (and not the missing code) keeps the decomposition from
    // converging, in the imputation's first step as in the analysis itself.
    struct Case {
        const char* what;
        bool missingCell;
        MissingFill fill;
        int iterations;  // decompositions of the imputation
    };
    for (const Case& c : {Case{"complete data", false, MissingFill::MeanValue, 0},
                          Case{"mean value imputation", true, MissingFill::MeanValue, 0},
                          Case{"iterative imputation", true, MissingFill::Iterative, 1}}) {
        SCOPED_TRACE(c.what);
        dialogs().clear();
        Tmyarray t = makeArray({{1, 2, 3}, {2, 4, 1}, {4, 1, 0}, {3, 3, 5}});
        t.arr[2][2] = NAN;
        if (c.missingCell) t.arr[4][1] = missing;
        Options o = withMatrix(MatrixType::VarianceCovariance);
        o.missingFill = c.fill;
        const Analysis a = analyse(t, o);
        EXPECT_EQ(a.error, "SVD did not converge");
        EXPECT_TRUE(a.notices.isEmpty());
        EXPECT_TRUE(dialogs().messages.empty());
        if (c.iterations > 0) {
            TarrayDD arr = t.arr;
            const ImputationResult r = iterateMissing(arr, 4, 3, false);
            EXPECT_EQ(r.error, "SVD did not converge");
            EXPECT_EQ(r.iterations, c.iterations);
            EXPECT_TRUE(dialogs().messages.empty());
        }
    }
}

TEST_F(PcaCalc, AReplicatesFailedDecompositionShowsItsBoxAsItFails) {
    // Axes whose first coefficients are equal have no spread for the matching, which the first
    // replicate notes; a row that is not a number then stops a later replicate's decomposition.
    TarrayDD V = newMatrix(2, 2);
    V[1][1] = V[2][1] = V[2][2] = std::sqrt(0.5);
    V[1][2] = -std::sqrt(0.5);
    TarrayDD from = newMatrix(21, 2);
    for (int i = 1; i <= 20; ++i) {
        from[i][1] = i;
        from[i][2] = (i * 7) % 11;
    }
    from[21][1] = from[21][2] = NAN;
    rtlRandSeed(3);  // a first replicate without row 21
    const BootstrapResult b = bootstrap(from, 21, 2, V, 2, false, 100);
    EXPECT_EQ(b.error, svdShownText);
    EXPECT_EQ(b.notices, QStringList{"Zero standard deviation"});
    // The decomposition's box is the only one shown so far: the window shows the notices after
    // it, and no second box for the failure.
    EXPECT_EQ(dialogs().errors(), QStringList{"SVD did not converge"});
    EXPECT_TRUE(failureShown(b.error));
}

TEST_F(PcaCalc, SummaryTableTexts) {
    const Analysis a = analyse(iris(), withMatrix(MatrixType::VarianceCovariance));
    const TableText s = summaryTable(a, nullptr);
    ASSERT_EQ(s.columns, 3);
    ASSERT_EQ(s.rows, 5);
    EXPECT_EQ(s.cells[0], QStringList({"PC", "Eigenvalue", "% variance"}));
    // 6 significant digits for the eigenvalue, 5 for the percentage.
    EXPECT_EQ(s.cells[1], QStringList({"1", "4.22824", "92.462"}));
    EXPECT_EQ(s.cells[4], QStringList({"4", "0.0238351", "0.52122"}));
    const TableText l = loadingTable(a, iris().colnames, false);
    EXPECT_EQ(l.cell(1, 0), "PC 1");
    EXPECT_EQ(l.cell(0, 2), "Sepal.Width");
    EXPECT_EQ(l.cell(1, 2), "-0.084523");
    const TableText c = loadingTable(a, iris().colnames, true);
    EXPECT_EQ(c.cell(1, 3), "0.99787");
    const TableText sc = scoreTable(a, iris().rownames, false);
    EXPECT_EQ(sc.rows, 151);
    EXPECT_EQ(sc.cell(0, 150), "150");
    EXPECT_EQ(sc.cell(1, 1), "-2.6841");
}

}  // namespace pca
