// The multivariate windows on the same data in other units, written forms and magnitudes:
// discriminant analysis with columns in different units, PCA's iterative imputation on iris,
// the Mantel test and PERMANOVA at x 1E155, x 1E300, x 1E-170 and rows near +-1E307, and
// PERMANOVA's permutation counts at tenths + 1E9.
//
// References: R (MASS::lda, cor, the imputation written out; multivariate_forms_reference.R beside
// this file), and for PERMANOVA the exact replay of the random steps in rational arithmetic
// (rounding_slack_ties_reference.py one folder up, whose numbers the same data in any exact form
// share).
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <functional>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/multivariate/anosimCalc.h"
#include "analyses/multivariate/discrimCalc.h"
#include "analyses/multivariate/mantelCalc.h"
#include "analyses/multivariate/pcaCalc.h"
#include "analyses/multivariate/twowaypermanovaCalc.h"
#include "core/random.h"
#include "support/offsetforms.h"

namespace multivariateforms {

namespace {

// A selection of rows with group columns g1 (and g2).
Tmyarray selection(const std::vector<std::vector<double>>& rows, const std::vector<int>& g1,
                   const std::vector<int>& g2 = {}) {
    Tmyarray a;
    a.numrows = int(rows.size());
    a.numcolumns = int(rows[0].size());
    a.arr = newMatrix(a.numrows, a.numcolumns);
    for (int i = 1; i <= a.numrows; ++i) {
        a.rownames << QString::number(i);
        for (int j = 1; j <= a.numcolumns; ++j) {
            const double v = rows[std::size_t(i - 1)][std::size_t(j - 1)];
            a.arr[i][j] = std::isnan(v) ? missing : v;
        }
    }
    for (int j = 1; j <= a.numcolumns; ++j) {
        a.datatypes << "-";
        a.colnames << QString(QChar('A' + j - 1));
    }
    const auto groups = [&a](const std::vector<int>& g, TarrayI& nums, int& count,
                             QStringList& names) {
        nums.assign(std::size_t(a.numrows) + 1, 0);
        count = 0;
        for (int i = 1; i <= a.numrows; ++i) {
            nums[std::size_t(i)] = g[std::size_t(i - 1)];
            count = std::max(count, g[std::size_t(i - 1)]);
        }
        for (int k = 1; k <= count; ++k) names << QString::number(k);
    };
    a.numgroups = g2.empty() ? 1 : 2;
    groups(g1, a.group1nums, a.numgroups1, a.group1names);
    if (!g2.empty()) groups(g2, a.group2nums, a.numgroups2, a.group2names);
    return a;
}

// ---- Magnitudes: the same whole numbers times a power of ten, or moved to near +-1E307 ----

struct Magnitude {
    const char* name;
    std::function<double(double)> of;  // the double a whole number v is written as
};
// Read as the grid reads a cell: "3E155" is the double nearest 3 x 10^155.
double readDouble(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double d = NAN;
    in >> d;
    return d;
}
double timesTen(double v, int power) {
    return readDouble(std::to_string(static_cast<long long>(v)) + "E" + std::to_string(power));
}
const std::vector<Magnitude>& magnitudes() {
    static const std::vector<Magnitude> m = {
        {"as is", [](double v) { return v; }},
        {"x 1E155", [](double v) { return timesTen(v, 155); }},
        {"x 1E200", [](double v) { return timesTen(v, 200); }},
        {"x 1E300", [](double v) { return timesTen(v, 300); }},
        {"x 1E-170", [](double v) { return timesTen(v, -170); }},
        // v - 6 in units of 1.5E306: the rows lie between -7.5E306 and 9E306.
        {"rows near +-1E307", [](double v) { return timesTen(static_cast<long long>(v) * 15 - 90, 305); }},
    };
    return m;
}

// ---- Written forms for the permutation counts: the kit's, and tenths + 1E9 ----

struct Written {
    const char* name;
    std::function<double(long long)> of;
};
const std::vector<Written>& writtenForms() {
    using offsetforms::written;
    static const std::vector<Written> w = {
        {"integers", [](long long v) { return written(v, offsetforms::Written::Integers); }},
        {"tenths", [](long long v) { return written(v, offsetforms::Written::Tenths); }},
        {"tenths + 1E6", [](long long v) { return written(v, offsetforms::Written::TenthsPlus1E6); }},
        // 3 is written 1000000000.3.
        {"tenths + 1E9",
         [](long long v) {
             const long long w = v + 10000000000LL;
             return readDouble(std::to_string(w / 10) + "." + std::to_string(w % 10));
         }},
    };
    return w;
}

// The PERMANOVA tables: 12 whole numbers in three groups of four (one-way), and 12 values of 1 to
// 3 in 2 x 2 cells of three rows (two-way), one column, Euclidean distances, 999 permutations
// right after setseed(-2). rounding_slack_ties_reference.py: in exact arithmetic, one-way F
// 129/19, p 0.037, pairs 2-1 F 75/47 p 0.305, 3-1 F 507/23 p 0.033, 3-2 F 48/11 p 0.116; two-way
// F_A = F_B = 1/8, F_AB = 9/8, p 0.877, 0.877 and 0.44 (about one permutation in six ties).
const std::vector<int> onewayValues = {1, 3, 4, 6, 2, 5, 7, 10, 8, 9, 11, 12};
const std::vector<int> onewayGroups = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
const std::vector<int> twowayValues = {3, 2, 3, 3, 1, 2, 1, 2, 3, 2, 2, 3};
const std::vector<int> twowayA = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2};
const std::vector<int> twowayB = {1, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2};
constexpr int P = 999;

std::vector<std::vector<double>> column(const std::vector<int>& v,
                                        const std::function<double(double)>& form) {
    std::vector<std::vector<double>> rows;
    for (int x : v) rows.push_back({form(x)});
    return rows;
}

// F, p and the pairs' F and p of the one-way test.
std::vector<double> oneway(const std::vector<std::vector<double>>& rows) {
    setseed(-2);
    const permanova::PermanovaResult r = permanova::permanova(
        selection(rows, onewayGroups), SimilarityIndex::Euclidean, P, {});
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    return {r.F,
            r.p,
            r.pairs.stat[2][1],
            r.pairs.p[2][1],
            r.pairs.stat[3][1],
            r.pairs.p[3][1],
            r.pairs.stat[3][2],
            r.pairs.p[3][2]};
}
const std::vector<double> onewayExpected = {129.0 / 19, 0.037,      75.0 / 47, 0.305,
                                            507.0 / 23, 0.033,      48.0 / 11, 0.116};
const std::vector<bool> onewayIsF = {true, false, true, false, true, false, true, false};

std::vector<double> twoway(const std::vector<std::vector<double>>& rows) {
    setseed(-2);
    const twowaypermanova::TwowayPermanovaResult r = twowaypermanova::twowaypermanova(
        selection(rows, twowayA, twowayB), SimilarityIndex::Euclidean, P, {});
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    return {r.A.F, r.B.F, r.AB.F, r.A.p, r.B.p, r.AB.p};
}
const std::vector<double> twowayExpected = {0.125, 0.125, 1.125, 0.877, 0.877, 0.44};
const std::vector<bool> twowayIsF = {true, true, true, false, false, false};

void expectStatistics(const std::vector<double>& got, const std::vector<double>& expected,
                      const std::vector<bool>& isF, double tolerance, const char* form) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
        if (isF[k])
            EXPECT_NEAR(got[k], expected[k], tolerance * expected[k]) << form << ", value " << k;
        else
            EXPECT_EQ(got[k], expected[k]) << form << ", value " << k;
    }
}

}  // namespace

// PERMANOVA on the same whole numbers at every magnitude: the table's F and the exact counts,
// never "?" for F (a squared distance that overflows or underflows) nor a refusal of data that
// vary; the sums themselves are "?" where they leave the double range.
TEST(MultivariateForms, PermanovaAtEveryMagnitude) {
    for (const Magnitude& m : magnitudes()) {
        SCOPED_TRACE(m.name);
        expectStatistics(oneway(column(onewayValues, m.of)), onewayExpected, onewayIsF, 1e-12,
                         m.name);
        expectStatistics(twoway(column(twowayValues, m.of)), twowayExpected, twowayIsF, 1e-12,
                         m.name);
    }
    // The sums in the data's units: 1 x 10^310 and 10^-340 leave the double range.
    setseed(-2);
    const permanova::PermanovaResult big = permanova::permanova(
        selection(column(onewayValues, magnitudes()[1].of), onewayGroups),
        SimilarityIndex::Euclidean, 0, {});
    EXPECT_TRUE(std::isnan(big.sst));
    EXPECT_TRUE(std::isnan(big.ssw));
    const permanova::PermanovaResult small = permanova::permanova(
        selection(column(onewayValues, magnitudes()[4].of), onewayGroups),
        SimilarityIndex::Euclidean, 0, {});
    EXPECT_TRUE(std::isnan(small.sst));
    const twowaypermanova::TwowayPermanovaResult tiny = twowaypermanova::twowaypermanova(
        selection(column(twowayValues, magnitudes()[4].of), twowayA, twowayB),
        SimilarityIndex::Euclidean, 0, {});
    EXPECT_TRUE(std::isnan(tiny.total.ss));
    EXPECT_TRUE(std::isnan(tiny.residual.ms));
    // x 1E-150 stays in range: SS_T is the sum of squares about the mean, 6.25 x 1E-300.
    const twowaypermanova::TwowayPermanovaResult inRange = twowaypermanova::twowaypermanova(
        selection(column(twowayValues, [](double v) { return timesTen(v, -150); }), twowayA,
                  twowayB),
        SimilarityIndex::Euclidean, 0, {});
    EXPECT_NEAR(inRange.total.ss / 1e-300, 6.25, 1e-12);
}

// PERMANOVA's counts at an offset: a permutation tied with the observed F in exact arithmetic
// counts, one below it does not, in every written form (the rounding the within sums carry,
// not a worst case over every labelling).
TEST(MultivariateForms, PermanovaCountsInEveryWrittenForm) {
    for (const Written& w : writtenForms()) {
        SCOPED_TRACE(w.name);
        const auto form = [&w](double v) { return w.of(static_cast<long long>(v)); };
        // tenths + 1E9 keep about 8 digits of differences near 1.
        expectStatistics(oneway(column(onewayValues, form)), onewayExpected, onewayIsF, 1e-6,
                         w.name);
        expectStatistics(twoway(column(twowayValues, form)), twowayExpected, twowayIsF, 1e-6,
                         w.name);
    }
}

// Three columns in groups of 3, 5 and 7 rows, 9999 permutations (permanova_counts_replay.py:
// exact arithmetic, the random steps replayed): the counts of the whole numbers in every form,
// the offset of 1E9 included, where a worst case over every labelling counted permutations below
// the observed F.
TEST(MultivariateForms, PermanovaCountsOfUnbalancedGroupsInEveryWrittenForm) {
    const std::vector<std::vector<int>> rows = {{3, 5, 2}, {0, 7, 4}, {8, 5, 1}, {0, 4, 5},
                                                {2, 6, 3}, {3, 4, 3}, {0, 5, 6}, {0, 3, 2},
                                                {2, 3, 4}, {5, 5, 1}, {3, 5, 2}, {1, 3, 5},
                                                {4, 6, 2}, {2, 2, 3}, {6, 4, 4}};
    const std::vector<int> groups = {1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3};
    for (const Written& w : writtenForms()) {
        SCOPED_TRACE(w.name);
        std::vector<std::vector<double>> data;
        for (const auto& r : rows) data.push_back({w.of(r[0]), w.of(r[1]), w.of(r[2])});
        setseed(-2);
        const permanova::PermanovaResult r = permanova::permanova(
            selection(data, groups), SimilarityIndex::Euclidean, 9999, {});
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        expectStatistics({r.F, r.p, r.pairs.stat[2][1], r.pairs.p[2][1], r.pairs.stat[3][1],
                          r.pairs.p[3][1], r.pairs.stat[3][2], r.pairs.p[3][2]},
                         {389.0 / 235, 0.1811, 489.0 / 256, 0.1584, 99.0 / 146, 0.558,
                          615.0 / 236, 0.0868},
                         onewayIsF, 1e-6, w.name);
    }
}

// Denser tables at 9999 permutations, where a worst case over every labelling, or rounding of
// the within sums where an effect's own sum is small, counted permutations below the observed F
// at tenths + 1E9 (permanova_counts_replay.py): one-way, 24 rows of 0 to 9 in groups of 2, 8
// and 14; two-way, 24 rows of 0 to 5 in 2 x 3 cells of four.
TEST(MultivariateForms, PermanovaCountsOfDenseTablesInEveryWrittenForm) {
    const std::vector<std::vector<int>> oneRows = {
        {2, 9, 9}, {0, 7, 3}, {6, 2, 4}, {2, 2, 1}, {5, 5, 9}, {7, 4, 6}, {8, 5, 2}, {9, 4, 4},
        {1, 6, 0}, {4, 1, 8}, {9, 1, 9}, {9, 1, 1}, {1, 4, 0}, {8, 9, 2}, {9, 0, 1}, {2, 2, 1},
        {1, 7, 1}, {8, 1, 0}, {0, 9, 6}, {5, 4, 6}, {2, 6, 4}, {6, 1, 7}, {3, 8, 3}, {9, 6, 9}};
    std::vector<int> oneGroups(24, 3);
    for (int i = 0; i < 10; ++i) oneGroups[std::size_t(i)] = i < 2 ? 1 : 2;
    const std::vector<std::vector<int>> twoRows = {
        {2, 3, 5}, {2, 4, 4}, {4, 3, 4}, {1, 0, 0}, {2, 2, 1}, {3, 2, 2}, {5, 3, 2}, {5, 2, 0},
        {0, 2, 1}, {4, 0, 4}, {5, 3, 1}, {0, 2, 2}, {0, 1, 1}, {0, 4, 0}, {0, 0, 5}, {2, 2, 5},
        {5, 1, 1}, {3, 3, 4}, {0, 2, 0}, {0, 0, 2}, {0, 1, 0}, {1, 3, 0}, {4, 3, 2}, {1, 3, 0}};
    std::vector<int> twoA(24), twoB(24);
    for (int i = 0; i < 24; ++i) {
        twoA[std::size_t(i)] = i / 12 + 1;
        twoB[std::size_t(i)] = (i / 4) % 3 + 1;
    }
    for (const Written& w : writtenForms()) {
        SCOPED_TRACE(w.name);
        const auto rowsOf = [&w](const std::vector<std::vector<int>>& rows) {
            std::vector<std::vector<double>> data;
            for (const auto& r : rows) data.push_back({w.of(r[0]), w.of(r[1]), w.of(r[2])});
            return data;
        };
        setseed(-2);
        const permanova::PermanovaResult r = permanova::permanova(
            selection(rowsOf(oneRows), oneGroups), SimilarityIndex::Euclidean, 9999, {});
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        expectStatistics({r.F, r.p, r.pairs.stat[2][1], r.pairs.p[2][1], r.pairs.stat[3][1],
                          r.pairs.p[3][1], r.pairs.stat[3][2], r.pairs.p[3][2]},
                         {12481.0 / 9766, 0.2757, 6872.0 / 2305, 0.0654, 7329.0 / 3676, 0.1024,
                          7340.0 / 51777, 0.9327},
                         onewayIsF, 1e-6, w.name);
        setseed(-2);
        const twowaypermanova::TwowayPermanovaResult t = twowaypermanova::twowaypermanova(
            selection(rowsOf(twoRows), twoA, twoB), SimilarityIndex::Euclidean, 9999, {});
        ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        expectStatistics({t.A.F, t.B.F, t.AB.F, t.A.p, t.B.p, t.AB.p},
                         {501.0 / 299, 432.0 / 299, 150.0 / 299, 0.1883, 0.2146, 0.799}, twowayIsF,
                         1e-6, w.name);
    }
}

// The Mantel test of two blocks of 8 objects (two columns each, Euclidean) at every magnitude:
// R's cor of the two distance vectors, and the same permutation p as the data as they are.
TEST(MultivariateForms, MantelAtEveryMagnitude) {
    const std::vector<std::vector<int>> block1 = {{3, 5}, {0, 7}, {8, 5}, {0, 4},
                                                  {2, 6}, {3, 4}, {0, 5}, {0, 3}};
    const std::vector<std::vector<int>> block2 = {{4, 6}, {1, 6}, {9, 3}, {2, 4},
                                                  {2, 7}, {5, 4}, {1, 2}, {0, 3}};
    const SimilarityIndex euclid[4] = {SimilarityIndex::Euclidean, SimilarityIndex::Euclidean,
                                       SimilarityIndex::Euclidean, SimilarityIndex::Euclidean};
    double pAsIs = NAN;
    for (const Magnitude& m : magnitudes()) {
        SCOPED_TRACE(m.name);
        std::vector<std::vector<double>> rows;
        std::vector<int> groups;
        for (const auto& r : block1) {
            rows.push_back({m.of(r[0]), m.of(r[1])});
            groups.push_back(1);
        }
        for (const auto& r : block2) {
            rows.push_back({m.of(r[0]), m.of(r[1])});
            groups.push_back(2);
        }
        const mantel::Blocks b = mantel::splitBlocks(selection(rows, groups));
        ASSERT_TRUE(b.error.isEmpty()) << b.error.toStdString();
        setseed(-2);
        const mantel::MantelResult r = mantel::mantel(b, euclid, 999, {});
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        // R: cor(as.vector(dist(b1)), as.vector(dist(b2))).
        EXPECT_NEAR(r.R, 0.872325686307658, 1e-12);
        if (std::isnan(pAsIs)) pAsIs = r.p;
        EXPECT_EQ(r.p, pAsIs);
        EXPECT_LT(r.p, 0.01);
    }
}

// Discriminant analysis of three columns in three groups of four: the same data with x in mol/L
// (x 1E-3) and y in Pa (x 1E5) keep every axis, as R's lda gives them (66.247 % and 33.753 %),
// and classify the rows alike.
TEST(MultivariateForms, DiscriminantAnalysisWithColumnsInDifferentUnits) {
    const double x[12] = {3, 0, 8, 0, 2, 3, 0, 0, 2, 5, 3, 1};
    const double y[12] = {5, 7, 5, 4, 6, 4, 5, 3, 3, 5, 5, 3};
    const double z[12] = {2, 4, 1, 5, 3, 3, 6, 2, 4, 1, 2, 5};
    struct Units {
        const char* name;
        double x, y, z;
    };
    TarrayI groups(13, 0);
    for (int i = 1; i <= 12; ++i) groups[i] = (i + 3) / 4;
    TarrayI classes;
    for (const Units& u : {Units{"one unit", 1, 1, 1}, Units{"mol/L, Pa, plain", 1e-3, 1e5, 1},
                           Units{"Pa, plain, mol/L", 1e5, 1, 1e-3},
                           Units{"x 1E-9, x 1E6, plain", 1e-9, 1e6, 1}}) {
        SCOPED_TRACE(u.name);
        TarrayDD d = newMatrix(12, 3);
        for (int i = 1; i <= 12; ++i) {
            d[i][1] = x[i - 1] * u.x;
            d[i][2] = y[i - 1] * u.y;
            d[i][3] = z[i - 1] * u.z;
        }
        const discrim::CvaResult r = discrim::cva(d, 12, 3, groups, 3);
        ASSERT_EQ(r.K, 2);
        EXPECT_NEAR(r.eig[1], 0.233818881157653, 1e-9);
        EXPECT_NEAR(r.eig[2], 0.119130472914077, 1e-9);
        EXPECT_NEAR(r.percent[1], 66.2471480568665, 1e-8);
        EXPECT_NEAR(r.percent[2], 33.7528519431335, 1e-8);
        EXPECT_EQ(r.errtype, 0);
        if (classes.empty()) classes = r.classified;
        EXPECT_EQ(r.classified, classes);
    }
}

// PCA's iterative imputation of iris with cells (10, 2) and (120, 3) missing, on the correlation
// matrix: the stop of 1e-4 in the data's units (the widest deviation is 1.765) gives R's 75
// decompositions and eigenvalues 2.9238 and 0.90905 (22.726 %); the same data / 1000 (mol/L)
// stop at 1e-4 of the widest deviation, after 68.
TEST(MultivariateForms, IterativeImputationOfIris) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QTextStream in(&f);
    in.readLine();
    std::vector<std::vector<double>> rows;
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        if (cells.size() < 5) continue;
        rows.push_back({cells[1].toDouble(), cells[2].toDouble(), cells[3].toDouble(),
                        cells[4].toDouble()});
    }
    ASSERT_EQ(rows.size(), 150u);
    rows[9][1] = rows[119][2] = NAN;
    struct Case {
        double unit;
        int iterations;
        double v102, v1203, eig1, eig2, percent2;
    };
    for (const Case& c :
         {Case{1, 75, 3.4364907367657147, 4.9607818490713029, 2.923816035768449950,
               0.909052817573087646, 22.72632043932718204},
          Case{1e-3, 68, 3.4356312723048785, 4.9607902814929323, 2.923803806215382384,
               0.909064831968424247, 22.72662079921061817}}) {
        SCOPED_TRACE(c.unit);
        std::vector<std::vector<double>> scaled = rows;
        for (auto& r : scaled)
            for (double& v : r) v *= c.unit;
        const Tmyarray t = selection(scaled, std::vector<int>(150, 1));
        TarrayDD arr = t.arr;
        const pca::ImputationResult r = pca::iterateMissing(arr, 150, 4, true);
        ASSERT_TRUE(r.error.isEmpty());
        EXPECT_EQ(r.iterations, c.iterations);
        EXPECT_NEAR(arr[10][2] / c.unit, c.v102, 1e-9);
        EXPECT_NEAR(arr[120][3] / c.unit, c.v1203, 1e-9);

        pca::Options o;
        o.matrix = pca::MatrixType::Correlation;
        o.missingFill = pca::MissingFill::Iterative;
        const pca::Analysis a = pca::analyse(t, o);
        ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
        EXPECT_NEAR(a.d[1], c.eig1, 1e-9);
        EXPECT_NEAR(a.d[2], c.eig2, 1e-9);
        EXPECT_NEAR(pca::percentages(a)[2], c.percent2, 1e-8);
    }
}

}  // namespace multivariateforms
