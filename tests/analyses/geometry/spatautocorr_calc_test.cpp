// Moran's I correlogram on the Meuse river topsoil data (sp's meuse: 155 points, log zinc)
// against spdep's moran.test with binary weights per distance class (spatautocorr_reference.R),
// and the class rules by hand.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "analyses/geometry/spatautocorrCalc.h"

namespace {

Tmyarray readMeuse() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/meuse.dat");
    f.open(QIODevice::ReadOnly);
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    Tmyarray a;
    a.numcolumns = 3;
    a.arr.assign(1, TarrayD());
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList c = lines[i].split('\t');
        a.arr.push_back({0.0, c[3].toDouble(), c[4].toDouble(), c[5].toDouble()});
    }
    a.numrows = int(a.arr.size()) - 1;
    return a;
}

Tmyarray points(const std::vector<std::array<double, 3>>& rows) {
    Tmyarray a;
    a.numcolumns = 3;
    a.arr.assign(1, TarrayD());
    for (const auto& r : rows) a.arr.push_back({0.0, r[0], r[1], r[2]});
    a.numrows = int(rows.size());
    return a;
}

}  // namespace

TEST(SpatautocorrCalc, MeuseAgainstSpdep) {
    const spatautocorr::Points p = spatautocorr::prepare(readMeuse());
    ASSERT_TRUE(p.error.isEmpty());
    ASSERT_EQ(p.n, 155);
    const spatautocorr::Bins b = spatautocorr::calcbins(p, 10);
    // Moran's I and the critical level of classes 1-4 (points share neighbours in every
    // class, so S2 comes from the weights, not 8k).
    const double I[] = {0.511752335746, 0.103606048205, -0.141854788348, -0.0653622550934};
    const double crit[] = {0.0767649951041, 0.0260351545584, 0.0231538778797, 0.0271152490096};
    for (int j = 1; j <= 4; ++j) {
        EXPECT_NEAR(b.binsvec[std::size_t(j)], I[j - 1], 1e-10) << j;
        EXPECT_NEAR(b.bincrit[std::size_t(j)], crit[j - 1], 1e-10) << j;
    }
}

TEST(SpatautocorrCalc, ClassesAndUndefinedCases) {
    // Points on a line at 0, 1, 2, 4: D = 4; with 2 classes w = 2: class 1 [0, 1) is empty,
    // class 2 [1, 3) holds the pairs at 1, 1, 2, 2, 3 is excluded (3 >= 3), and D is in none.
    const spatautocorr::Points p =
        spatautocorr::prepare(points({{0, 0, 1}, {1, 0, 2}, {2, 0, 4}, {4, 0, 3}}));
    const spatautocorr::Bins b = spatautocorr::calcbins(p, 2);
    EXPECT_EQ(b.bindvec[1], missing);
    EXPECT_DOUBLE_EQ(b.bindvec[2], 1.5);  // (1 + 1 + 2 + 2) / 4
    const QList<QStringList> rows = spatautocorr::tableRows(b);
    EXPECT_EQ(rows[1], (QStringList{"1", "0", "0", "0"}));
    // z constant: Moran's I undefined ("?"), no crash.
    const spatautocorr::Points flat =
        spatautocorr::prepare(points({{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {4, 0, 1}, {5, 1, 1}}));
    const QList<QStringList> frows = spatautocorr::tableRows(spatautocorr::calcbins(flat, 3));
    EXPECT_EQ(frows[2][2], "?");
    // Missing values drop the row; two columns are refused.
    Tmyarray withGap = points({{0, 0, 1}, {1, 0, missing}, {2, 0, 4}});
    EXPECT_EQ(spatautocorr::prepare(withGap).n, 2);
    withGap.numcolumns = 2;
    EXPECT_EQ(spatautocorr::prepare(withGap).error, "Three columns required");
}
