// Nearest-neighbour analysis: Clark and Evans's R, Z and p on the Japanese pines against R
// (spatstat's clarkevans with the same window and correction, and the normal-approximation
// formulas; script neighbour_reference.R), and hand-made patterns for the neighbours, the
// directions and the wrap-around.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/geometry/neighbourCalc.h"
#include "analyses/geometry/neighbourReport.h"
#include "analyses/geometry/pointpatternCalc.h"
#include "pointpatterndata.h"
#include "support/numkit.h"
#include "support/offsetforms.h"

namespace neighbour {

TEST(NeighbourCalc, PinesAgainstSpatstat) {
    TarrayD x, y;
    pointpatterndata::pines(x, y);
    ASSERT_EQ(x.size(), 66u);
    const struct {
        Area area;
        Edge edge;
        double A, delta, R, Z, p;
    } cases[] = {
        {Area::ConvexHull, Edge::None, 0.84755, 0.05709472561, 1.155739091, 2.402052731,
         0.01630335814},
        {Area::Rectangle, Edge::None, 0.96 * 0.95, 0.05922577402, 1.114153548, 1.760655214,
         0.07829677732},
        {Area::Rectangle, Edge::Donnelly, 0.96 * 0.95, 0.06254683683, 1.054995098, 0.7876328598,
         0.4309114882},
        {Area::ConvexHull, Edge::WrapAround, 0.84755, 0.05709472561, 1.04004017, 0.6175623537,
         0.5368638668},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.area) * 10 + int(c.edge));
        const NeighbourResult r = neighbours(x, y, {c.area, c.edge});
        ASSERT_FALSE(r.zeroArea);
        EXPECT_EQ(r.N, 65);
        EXPECT_NEAR(r.area, c.A, 1e-12);
        EXPECT_NEAR(r.delta, c.delta, 1e-10);
        EXPECT_NEAR(r.R, c.R, 1e-8);
        EXPECT_NEAR(r.Z, c.Z, 1e-8);
        EXPECT_NEAR(r.p, c.p, 1e-7);
    }
}

TEST(NeighbourCalc, NeighboursAndDirections) {
    // A horizontal pair, a vertical pair and a far point whose neighbour is (5, 6).
    const TarrayD x = numkit::vec({0, 1, 5, 5, 10});
    const TarrayD y = numkit::vec({0, 0, 5, 6, 10});
    const NeighbourResult r = neighbours(x, y, {Area::Rectangle, Edge::None});
    ASSERT_FALSE(r.zeroArea);
    const double dist[] = {1, 1, 1, 1, std::hypot(5, 4)};
    const double dir[] = {0, 0, 90, 90, std::atan2(4, 5) * 180 / M_PI};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_NEAR(r.nndists[i], dist[i - 1], 1e-12) << i;
        EXPECT_NEAR(r.direction[i], dir[i - 1], 1e-12) << i;
    }
    EXPECT_NEAR(r.dmean, (4 + std::hypot(5, 4)) / 5, 1e-12);
    EXPECT_NEAR(r.delta, 0.5 * std::sqrt(100.0 / 5), 1e-12);

    // Two points: each the other's neighbour, on one undirected axis.
    const NeighbourResult two =
        neighbours(numkit::vec({0, 3}), numkit::vec({0, 4}), {Area::Rectangle, Edge::None});
    EXPECT_DOUBLE_EQ(two.nndists[1], 5);
    EXPECT_DOUBLE_EQ(two.nndists[2], 5);
    EXPECT_NEAR(two.direction[1], std::atan2(4, 3) * 180 / M_PI, 1e-12);
    EXPECT_NEAR(two.direction[2], two.direction[1], 1e-12);

    // (0.2, 0.2) has two neighbours at 0.1, due west and due north; in floating point the
    // northern one (0.3 - 0.2) is a little closer. The first of the equal ones is taken: 0°.
    const NeighbourResult tie = neighbours(
        numkit::vec({0.2, 0.1, 0.2}), numkit::vec({0.2, 0.2, 0.3}), {Area::ConvexHull, Edge::None});
    EXPECT_NEAR(tie.nndists[1], 0.1, 1e-15);
    EXPECT_NEAR(tie.direction[1], 0, 1e-12);
}

TEST(NeighbourCalc, WrapAroundJoinsOppositeEdges) {
    const TarrayD x = numkit::vec({0, 10, 0.2, 9.9});
    const TarrayD y = numkit::vec({0, 10, 5, 5});
    const NeighbourResult plain = neighbours(x, y, {Area::Rectangle, Edge::None});
    const NeighbourResult wrap = neighbours(x, y, {Area::Rectangle, Edge::WrapAround});
    EXPECT_NEAR(plain.nndists[3], std::hypot(0.2, 5), 1e-12);
    EXPECT_NEAR(wrap.nndists[3], 0.3, 1e-12);
    EXPECT_NEAR(wrap.nndists[4], 0.3, 1e-12);
    // The direction uses the unfolded differences: (0.2 - 9.9, 0) reads 0.
    EXPECT_NEAR(wrap.direction[3], 0, 1e-12);
}

TEST(NeighbourCalc, ZeroArea) {
    // Collinear points: no hull area, but a rectangle unless the line is parallel to an axis.
    const TarrayD x = numkit::vec({0, 1, 2, 3}), y = numkit::vec({0, 2, 4, 6});
    EXPECT_TRUE(neighbours(x, y, {Area::ConvexHull, Edge::None}).zeroArea);
    const NeighbourResult rect = neighbours(x, y, {Area::Rectangle, Edge::None});
    EXPECT_FALSE(rect.zeroArea);
    EXPECT_DOUBLE_EQ(rect.area, 18);
    EXPECT_TRUE(neighbours(x, numkit::vec({1, 1, 1, 1}), {Area::Rectangle, Edge::None}).zeroArea);
    EXPECT_DOUBLE_EQ(
        pointpattern::convexarea(numkit::vec({0, 4, 4, 0, 1}), numkit::vec({0, 0, 3, 3, 1})), 12);
}

// Map coordinates: 30 points in whole centimetres, written as metres near the origin, as metres
// at 6.5E6 m (a projected northing) and as tenths near 1E9. The hull's area, R, Z and p are those
// of the points near the origin (exact area 4399/20000 m^2, 4399/200 in tenths; R, Z and p from
// exact squared distances, with the default hull and wrap-around: neighbour_offset_reference.py).
TEST(NeighbourCalc, MapCoordinatesGiveTheAreaOfThePointsAtTheOrigin) {
    const int cx[30] = {58, 52, 36, 50, 57, 14, 0,  25, 9,  42, 4,  11, 37, 48, 59,
                        40, 29, 48, 31, 0,  59, 56, 43, 13, 36, 37, 5,  10, 30, 13};
    const int cy[30] = {17, 42, 1,  8,  3,  7, 21, 10, 35, 5,  19, 28, 46, 35, 16,
                        33, 41, 45, 34, 42, 8, 0,  6,  36, 21, 12, 31, 41, 30, 41};
    // The text a user types: c centimetres after whole metres, or c tenths after 1E9.
    using offsetforms::readText;
    static const auto cm = [](int c) {
        return std::string(c < 10 ? ".0" : ".") + std::to_string(c);
    };
    const struct {
        const char* form;
        double (*coordinate)(int);
        double area;
    } cases[] = {
        {"m", [](int c) { return readText("0" + cm(c)); }, 0.21995},
        {"m at 6.5E6", [](int c) { return readText("6500000" + cm(c)); }, 0.21995},
        {"tenths + 1E9",
         [](int c) {
             return readText(std::to_string(1000000000 + c / 10) + "." + std::to_string(c % 10));
         },
         21.995},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        TarrayD x(1, 0.0), y(1, 0.0);
        for (int i = 0; i < 30; ++i) {
            x.push_back(c.coordinate(cx[i]));
            y.push_back(c.coordinate(cy[i]));
        }
        const NeighbourResult r = neighbours(x, y, NeighbourOptions{});
        ASSERT_FALSE(r.zeroArea);
        EXPECT_NEAR(r.area, c.area, 1e-6 * c.area);
        EXPECT_NEAR(r.R, 1.16679569, 1e-6);
        EXPECT_NEAR(r.Z, 1.747727318, 1e-5);
        EXPECT_NEAR(r.p, 0.08051125605, 1e-6);
    }
}

TEST(NeighbourReport, Verdicts) {
    const struct {
        double p, R;
        const char* verdict;
    } cases[] = {
        {0.05, 0.5, "can not be rejected at <i>p</i>&lt;0.05"},
        {0.049, 0.5, "There is statistically significant clustering"},
        {0.049, 1.5, "There is statistically significant overdispersion"},
    };
    for (const auto& c : cases) {
        NeighbourResult r;
        r.N = 10;
        r.area = 2;
        r.p = c.p;
        r.R = c.R;
        EXPECT_TRUE(neighbourReport(r).contains(c.verdict)) << c.p << " " << c.R;
    }
}

}  // namespace neighbour
