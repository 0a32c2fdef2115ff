// Spherical statistics: data formats, projections, the mean direction and Kamb densities against R
// (spherical_reference.R), and the contour and clipping rules.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "analyses/geometry/sphericalCalc.h"

namespace spherical {

namespace {

std::vector<Direction> sphericalFive() {
    const double tp[5][2] = {{10, 20}, {30, 40}, {350, 10}, {200, 5}, {45, 60}};
    std::vector<Direction> d;
    for (const auto& r : tp) d.push_back(directioncosines(r[0], r[1]));
    return d;
}

}  // namespace

TEST(Spherical, ProjectionsOfSpecialLines) {
    for (Projection proj : {Projection::EqualArea, Projection::EqualAngle}) {
        double x = 1, y = 1;
        ASSERT_TRUE(SphereProject2(directioncosines(123, 90), x, y, proj));
        EXPECT_NEAR(x, 0, 1e-12);
        EXPECT_NEAR(y, 0, 1e-12);
        // Horizontal, trend 90: east on the primitive in both projections.
        SphereProject2(directioncosines(90, 0), x, y, proj);
        EXPECT_NEAR(x, 1, 1e-12);
        EXPECT_NEAR(y, 0, 1e-12);
        // The inverse projection gives the direction back.
        const Direction d = directioncosines(200, 35);
        SphereProject2(d, x, y, proj);
        const Direction back = SphereBProject(x, y, proj);
        EXPECT_NEAR(back.e, d.e, 1e-12);
        EXPECT_NEAR(back.n, d.n, 1e-12);
        EXPECT_NEAR(back.u, d.u, 1e-12);
    }
}

TEST(Spherical, PlaneAsItsPole) {
    // Dip azimuth 90, dip 30 plots as trend 270, plunge 60; strike 0 (rhr) is the same plane.
    double x1, y1, x2, y2, x3, y3, t, p;
    trendplunge(90, 30, DataFormat::DipAzimuthDip, t, p);
    SphereProject2(directioncosines(t, p), x1, y1, Projection::EqualArea);
    SphereProject2(directioncosines(270, 60), x2, y2, Projection::EqualArea);
    trendplunge(0, 30, DataFormat::StrikeDip, t, p);
    SphereProject2(directioncosines(t, p), x3, y3, Projection::EqualArea);
    EXPECT_NEAR(x1, x2, 1e-12);
    EXPECT_NEAR(y1, y2, 1e-12);
    EXPECT_NEAR(x3, x2, 1e-12);
    EXPECT_NEAR(y3, y2, 1e-12);
    EXPECT_LT(x2, 0);
}

// The mean direction is the normalised resultant of the unit vectors (R in
// spherical_reference.R and tests/data/volcano_descent_lines.R), not an axis: data that cancel
// leave the vertical, upward default.
TEST(Spherical, MeanDirection) {
    double t = 0, p = 0;
    meandirection({0, 10, 30, 350, 200, 45}, {0, 20, 40, 10, 5, 60}, t, p);
    EXPECT_NEAR(t, 11.1090668287, 1e-7);
    EXPECT_NEAR(p, 46.3578574675, 1e-7);

    // 101 directions of steepest descent on Maunga Whau.
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/volcano_descent_lines.tsv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    TarrayD trends{0.0}, plunges{0.0};
    for (const QString& line :
         QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts).mid(1)) {
        trends.push_back(line.section('\t', 1, 1).toDouble());
        plunges.push_back(line.section('\t', 2, 2).toDouble());
    }
    ASSERT_EQ(trends.size(), 102u);
    meandirection(trends, plunges, t, p);
    EXPECT_NEAR(t, 150.979460, 1e-6);
    EXPECT_NEAR(p, 56.216880, 1e-6);
    EXPECT_EQ(meantext(t, p, DataFormat::TrendPlunge), "151.0; 56.2");

    // Trends 0 and 180 at plunge 0 cancel: colatitude 0, azimuth 0.
    meandirection({0, 0, 180}, {0, 0, 0}, t, p);
    EXPECT_EQ(meantext(t, p, DataFormat::TrendPlunge), "0.0; -90.0");
    // Straight down and straight up, each alone.
    meandirection({0, 40}, {0, 90}, t, p);
    EXPECT_EQ(meantext(t, p, DataFormat::TrendPlunge), "0.0; 90.0");
    meandirection({0, 40}, {0, -90}, t, p);
    EXPECT_EQ(meantext(t, p, DataFormat::TrendPlunge), "0.0; -90.0");

    // A plane is reported as a plane: one dipping 30 to the east, whose upward pole has trend
    // 270 and plunge -60, read as dip azimuth and dip and as strike and dip.
    double dt, dp;
    trendplunge(90, 30, DataFormat::DipAzimuthDip, dt, dp);
    meandirection({0, dt}, {0, dp}, t, p);
    EXPECT_NEAR(t, 90, 1e-9);
    EXPECT_NEAR(p, -60, 1e-9);
    EXPECT_EQ(meantext(t, p, DataFormat::DipAzimuthDip), "90.0; 30.0");
    trendplunge(0, 30, DataFormat::StrikeDip, dt, dp);
    meandirection({0, dt}, {0, dp}, t, p);
    EXPECT_EQ(meantext(t, p, DataFormat::StrikeDip), "0.0; 30.0");
}

// One decimal, at most three significant digits, halves away from zero.
TEST(Spherical, MeanTextDigits) {
    const struct {
        double trend, plunge;
        const char* text;
    } cases[] = {{150.98, 56.23, "151.0; 56.2"}, {99.96, 9.96, "100.0; 10.0"},
                 {359.6, -0.04, "360.0; 0.0"},   {56.25, -56.25, "56.3; -56.3"},
                 {0.05, 123.5, "0.1; 124.0"},    {NAN, 1, "?; 1.0"}};
    for (const auto& c : cases)
        EXPECT_EQ(meantext(c.trend, c.plunge, DataFormat::TrendPlunge), c.text) << c.text;
}

TEST(Spherical, KambDensities) {
    const struct {
        Smoothing smooth;
        double center, quarter, zmax;
    } cases[] = {
        {Smoothing::InverseArea, 1.84040519467, 5.90544736412, 6.77654444968},
        {Smoothing::InverseAreaSquared, 1.84069430577, 6.64151107042, 8.32745382612},
        {Smoothing::Exponential, 1.40425651423, 4.4091408928, 5.31866383556},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.smooth));
        const KambGrid g = GridKamb(sphericalFive(), 3, c.smooth, Projection::EqualArea, 5);
        EXPECT_NEAR(g.grid[2][2], c.center, 1e-9);
        EXPECT_NEAR(g.grid[3][3], c.quarter, 1e-9);
        EXPECT_NEAR(g.zMax, c.zmax, 1e-9);
    }
}

TEST(Spherical, ContourCrossingsAndClipping) {
    double x, y;
    EXPECT_TRUE(Interpolate(0, 0, 2, 1, 0, 4, 2, x, y));  // at the first corner
    EXPECT_EQ(x, 0);
    EXPECT_FALSE(Interpolate(0, 0, 1, 1, 0, 2, 2, x, y));  // the second corner: next edge
    EXPECT_TRUE(Interpolate(0, 0, 1, 1, 0, 3, 2, x, y));
    EXPECT_DOUBLE_EQ(x, 0.5);
    EXPECT_FALSE(Interpolate(0, 0, 3, 1, 0, 5, 2, x, y));

    // One saddle-free cell: level 1.5 crosses edges 1 and 4 once each.
    const TarrayDD grid = {{2, 0}, {1, 0}};  // grid[i][j]
    const std::vector<Segment> s = ContourGrid(grid, 2, -10, -10, 10, 10, 1.5, 90);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_DOUBLE_EQ(s[0].x1, 0);  // edge 1: from (-10,-10) z=2 to (10,-10) z=1
    EXPECT_DOUBLE_EQ(s[0].y1, -10);
    EXPECT_DOUBLE_EQ(s[0].x2, -10);  // edge 4: from (-10,10) z=0 to (-10,-10) z=2
    EXPECT_DOUBLE_EQ(s[0].y2, -5);

    // A segment through the circle keeps the part inside it; one outside is dropped.
    double x1 = -100, y1 = 0, x2 = 100, y2 = 0;
    ASSERT_TRUE(ClipLineCircle(x1, y1, x2, y2, 90));
    EXPECT_DOUBLE_EQ(x1, -90);
    EXPECT_DOUBLE_EQ(x2, 90);
    x1 = 95, y1 = 95, x2 = 120, y2 = -120;
    EXPECT_FALSE(ClipLineCircle(x1, y1, x2, y2, 90));
}

}  // namespace spherical
