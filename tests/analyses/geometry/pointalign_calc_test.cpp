// Point alignments on hand-made patterns: the doubled-angle statistics and p against
// pointalign_reference.py, the critical values for few neighbours, the boundary rule, the
// dispersion filter and the table's angles.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/geometry/pointalignCalc.h"
#include "analyses/geometry/pointalignReport.h"
#include "support/numkit.h"

namespace pointalign {

namespace {

// Point 1 = (5, 5), then neighbours at (distance, degrees), then the corners (0, 0), (10, 10).
void pointalignPattern(std::initializer_list<std::pair<double, double>> polar, TarrayD& x,
                       TarrayD& y) {
    x = numkit::vec({5});
    y = numkit::vec({5});
    for (const auto& [r, a] : polar) {
        x.push_back(5 + r * std::cos(a * M_PI / 180));
        y.push_back(5 + r * std::sin(a * M_PI / 180));
    }
    x.push_back(0);
    y.push_back(0);
    x.push_back(10);
    y.push_back(10);
}

}  // namespace

TEST(PointalignCalc, CircleStatistics) {
    TarrayD x, y;
    pointalignPattern(
        {{1, 10}, {2, 190}, {1.5, 20}, {2.5, 200}, {1, 100}, {2, 15}, {1.2, 185}, {2.2, 5}}, x, y);
    CircleStats s = insidecircle(x, y, 1, 3);
    EXPECT_EQ(s.k, 8);
    EXPECT_NEAR(s.Rbar, 0.732011587667, 1e-11);
    EXPECT_NEAR(s.theta * 180 / M_PI, 12.5, 1e-9);
    EXPECT_NEAR(s.p, 0.0101218551974, 1e-12);
    EXPECT_NEAR(s.m, 0.558333333333, 1e-11);

    // Three neighbours (k = 3): Rbar 0.8819 keeps p from the formula, 0.9172 reads 0.07.
    pointalignPattern({{1, 0}, {2, 0}, {1, 30}}, x, y);
    s = insidecircle(x, y, 1, 2.5);
    EXPECT_EQ(s.k, 3);
    EXPECT_NEAR(s.Rbar, 0.881917103688, 1e-11);
    EXPECT_NEAR(s.p, 0.0908861051473, 1e-12);
    pointalignPattern({{1, 0}, {2, 0}, {1, 25}}, x, y);
    s = insidecircle(x, y, 1, 2.5);
    EXPECT_NEAR(s.Rbar, 0.917190785845, 1e-11);
    EXPECT_DOUBLE_EQ(s.p, 0.07);

    // One neighbour: p = 1.
    pointalignPattern({{1, 0}}, x, y);
    s = insidecircle(x, y, 1, 2.5);
    EXPECT_EQ(s.k, 1);
    EXPECT_DOUBLE_EQ(s.p, 1);
}

TEST(PointalignCalc, CollinearPointsAndTableAngles) {
    // Four points on a line at -30 degrees: each has collinear neighbours (Rbar = 1, p = 0);
    // the axis reads 150 in the table.
    TarrayD x, y;
    pointalignPattern({{1, -30}, {1, 150}, {2, -30}}, x, y);
    const PointalignResult r = pointalign::pointalign(x, y, {2.5, 0.1, false});
    ASSERT_EQ(r.numlines, 4);
    for (int l = 1; l <= 4; ++l) {
        EXPECT_EQ(r.alignindex[l], l);
        EXPECT_NEAR(r.thetavec[l] * 180 / M_PI, -30, 1e-9);
    }
    const QList<QStringList> t = pointalignTable(x, y, r);
    ASSERT_EQ(t.size(), 5);
    EXPECT_EQ(t[0], QStringList({"x", "y", "Angle"}));
    EXPECT_EQ(t[1], QStringList({"5", "5", "150"}));

    // A radius reaching past the box edges tests no point.
    EXPECT_EQ(pointalign::pointalign(x, y, {5.5, 0.1, false}).numlines, 0);
}

TEST(PointalignCalc, DispersionFilter) {
    TarrayD x, y;
    pointalignPattern(
        {{1, 10}, {2, 190}, {1.5, 20}, {2.5, 200}, {1, 100}, {2, 15}, {1.2, 185}, {2.2, 5}}, x, y);
    // Point 1's neighbours crowd at m = 0.558 of the radius: the filter drops it.
    const PointalignResult plain = pointalign::pointalign(x, y, {3, 0.1, false});
    ASSERT_GE(plain.numlines, 1);
    EXPECT_EQ(plain.alignindex[1], 1);
    EXPECT_NEAR(plain.thetavec[1] * 180 / M_PI, 12.5, 1e-9);
    const PointalignResult filtered = pointalign::pointalign(x, y, {3, 0.1, true});
    for (int l = 1; l <= filtered.numlines; ++l) EXPECT_NE(filtered.alignindex[l], 1);
    // alpha below the point's p drops it too.
    const PointalignResult strict = pointalign::pointalign(x, y, {3, 0.01, false});
    for (int l = 1; l <= strict.numlines; ++l) EXPECT_NE(strict.alignindex[l], 1);
}

}  // namespace pointalign
