// The species packing computation: Gaussian response curves along a gradient, against
// nls.lm (MINPACK) fits from the same start values (speciespack_reference.R), and the rows and
// taxa that give no fit.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <cmath>

#include "analyses/fitting/speciespackCalc.h"
#include "analyses/fitting/speciespackReport.h"
#include "core/reportkit.h"
#include "support/testkit.h"

// File-local names live in a namespace of their own: the tests are compiled in unity
// batches with their neighbours.
namespace speciespack_test {

using namespace speciespack;

namespace {

// A TSV with a header row and row names as a 1-based matrix.
TarrayDD readTsv(const QString& path, QStringList& names) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    names = lines[0].split('\t').mid(1);
    TarrayDD m(1);
    for (int r = 1; r < lines.size(); ++r) {
        TarrayD row{0.0};
        for (const QString& cell : lines[r].split('\t').mid(1)) row.push_back(cell.toDouble());
        m.push_back(row);
    }
    m[0].assign(m[1].size(), 0.0);
    return m;
}

TarrayDD matrix(std::initializer_list<std::initializer_list<double>> rows) {
    TarrayDD m(1);
    for (const auto& r : rows) {
        TarrayD row{0.0};
        row.insert(row.end(), r);
        m.push_back(row);
    }
    m[0].assign(m[1].size(), 0.0);
    return m;
}

}  // namespace

// Humus depth and six species of vegan's varespec (tests/data/varespec_humdepth.tsv).
TEST(SpeciesPacking, CurvesAlongHumusDepth) {
    QStringList names;
    const TarrayDD d = readTsv(VORN_TEST_DATA "/varespec_humdepth.tsv", names);
    ASSERT_EQ(d.size(), 25u);
    const Result r = compute(d, 24, 6);
    EXPECT_DOUBLE_EQ(r.minx, 1.0);
    EXPECT_DOUBLE_EQ(r.maxx, 3.8);
    struct Reference {
        double optimum, tolerance, maximum;
    };
    const Reference refs[] = {
        {2.172235784, 0.139355907, 5.192736296},  {3.903404722, 1.933593797, 9.474681559},
        {2.934580388, 1.428414121, 14.04002303},  {3.213769601, 0.5777944161, 43.43349259},
        {1.755753475, 0.7035333483, 15.49195473}, {1.409372353, 0.5426315746, 45.88734017}};
    for (int j = 1; j <= 6; ++j) {
        SCOPED_TRACE(names[j].toStdString());
        const Reference& ref = refs[j - 1];
        EXPECT_NEAR(r.bvec[j], ref.optimum, 1e-6 * ref.optimum);
        EXPECT_NEAR(std::fabs(r.cvec[j]), ref.tolerance, 1e-6 * ref.tolerance);
        EXPECT_NEAR(r.avec[j], ref.maximum, 1e-6 * ref.maximum);
    }
    testkit::setLocale("en_US");
    const std::vector<QStringList> cells = tableCells(r, names.mid(1));
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[0], QStringList({"", "Optimum", "Tolerance", "Maximum"}));
    EXPECT_EQ(cells[4], QStringList({"Pleuschr", "3.2138", "0.57779", "43.433"}));
}

// Rows without a gradient value count for no taxon and do not widen the range; a taxon with
// fewer than three pairs keeps its start values; taxa without start values are not fitted.
TEST(SpeciesPacking, TaxaWithoutAFit) {
    const TarrayDD d = matrix({
        // gradient, two pairs only, no positive value, one positive value, a curve
        {1, 1, 0, 0, 1},
        {2, missing, 0, 0, 4},
        {3, 3, 0, 5, 9},
        {missing, 100, 7, 7, 100},
        {4, missing, 0, 0, 4},
        {5, missing, 0, 0, 1},
    });
    const Result r = compute(d, 6, 4);
    EXPECT_TRUE(r.hasRange);
    EXPECT_EQ(r.minx, 1);
    EXPECT_EQ(r.maxx, 5);
    // Two pairs (1, 1), (3, 3): a = 3, b = 10/4, c = sqrt((1.5^2 + 0.5^2)/2), as started.
    EXPECT_EQ(r.avec[1], 3);
    EXPECT_DOUBLE_EQ(r.bvec[1], 2.5);
    EXPECT_DOUBLE_EQ(r.cvec[1], std::sqrt(1.25));
    for (int j : {2, 3}) {
        EXPECT_TRUE(std::isnan(r.avec[j]));
        TarrayD x, y;
        EXPECT_FALSE(curve(r, j, x, y));
    }
    // The fourth taxon: a symmetric peak at 3.
    EXPECT_NEAR(r.bvec[4], 3, 1e-9);
    TarrayD x, y;
    ASSERT_TRUE(curve(r, 4, x, y));
    ASSERT_EQ(x.size(), 201u);
    EXPECT_EQ(x[1], 1);
    EXPECT_EQ(x[200], 5);
    EXPECT_NEAR(
        y[100],
        r.avec[4] * std::exp(-std::pow(x[100] - r.bvec[4], 2) / (2 * r.cvec[4] * r.cvec[4])),
        1e-12);
    testkit::setLocale("en_US");
    const std::vector<QStringList> cells = tableCells(r, {"s1", "s2", "s3", "s4"});
    EXPECT_EQ(cells[2], QStringList({"s2", "?", "?", "?"}));
}

// The model depends on c only through c squared, and a fit may end at a negative c: the table
// shows the tolerance as |c|. Callvulg along Al (vegan's varechem and varespec) is such a fit: its
// curve narrows onto the one large cover, 24.13 at Al 329.7, and c ends below 0 (nls.lm from
// the same start values stops at about -4.6 too, speciespack_reference.R).
TEST(SpeciesPacking, NegativeToleranceShownAsItsSize) {
    Result r;
    r.N = 1;
    r.avec = {0, 31.148};
    r.bvec = {0, 332.98};
    r.cvec = {0, -4.5951};
    testkit::setLocale("en_US");
    EXPECT_EQ(tableCells(r, {"s"})[1], QStringList({"s", "332.98", "4.5951", "31.148"}));

    QStringList names;
    const TarrayDD all = readTsv(VORN_TEST_DATA "/varechem_varespec.tsv", names);
    // names[k] heads matrix column k + 1.
    const int al = int(names.indexOf("Al")) + 1, callvulg = int(names.indexOf("Callvulg")) + 1;
    ASSERT_GT(al, 0);
    ASSERT_GT(callvulg, 0);
    TarrayDD d(all.size(), TarrayD(3, 0.0));
    for (std::size_t i = 1; i < all.size(); ++i) {
        d[i][1] = all[i][std::size_t(al)];
        d[i][2] = all[i][std::size_t(callvulg)];
    }
    const Result f = compute(d, 24, 1);
    EXPECT_LT(f.cvec[1], 0);
    EXPECT_NEAR(f.bvec[1], 333, 3);
    EXPECT_EQ(tableCells(f, {"Callvulg"})[1][2], report::num(-f.cvec[1], 5));
    // The graph keeps the fitted c.
    TarrayD x, y;
    ASSERT_TRUE(curve(f, 1, x, y));
    for (std::size_t i = 1; i < x.size(); ++i)
        EXPECT_NEAR(
            y[i],
            f.avec[1] * std::exp(-std::pow(x[i] - f.bvec[1], 2) / (2 * f.cvec[1] * f.cvec[1])),
            1e-12 * f.avec[1]);
}

TEST(SpeciesPacking, NoKnownGradient) {
    const TarrayDD d = matrix({{missing, 1}, {missing, 2}, {missing, 3}});
    const Result r = compute(d, 3, 1);
    EXPECT_FALSE(r.hasRange);
    TarrayD x, y;
    EXPECT_FALSE(curve(r, 1, x, y));
}

}  // namespace speciespack_test
