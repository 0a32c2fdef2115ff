// The map projections: UTM on four ellipsoids and RT90, forward and inverse.
// Reference values from PROJ's cs2cs (PROJ 9.1.1, Debian proj-bin) with the same ellipsoid on
// both sides: tests/analyses/geometry/geomap32_reference.sh prints every one of them with the
// command line that made it.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/geometry/Geomap32Calc.h"

namespace {

enum class Ellipsoid { Ed50, Nad27, Wgs84, Nad83 };

void forward(Ellipsoid e, long double& a, long double& b, int& zone) {
    switch (e) {
        case Ellipsoid::Ed50:
            return latlontoutm_ed50(a, b, zone);
        case Ellipsoid::Nad27:
            return latlontoutm_nad27(a, b, zone);
        case Ellipsoid::Wgs84:
            return latlontoutm_wgs84(a, b, zone);
        case Ellipsoid::Nad83:
            return latlontoutm_nad83(a, b, zone);
    }
}

void inverse(Ellipsoid e, long double& a, long double& b, int zone, bool south) {
    switch (e) {
        case Ellipsoid::Ed50:
            return utmtolatlon_ed50(a, b, zone, south);
        case Ellipsoid::Nad27:
            return utmtolatlon_nad27(a, b, zone, south);
        case Ellipsoid::Wgs84:
            return utmtolatlon_wgs84(a, b, zone, south);
        case Ellipsoid::Nad83:
            return utmtolatlon_nad83(a, b, zone, south);
    }
}

int zoneOf(Ellipsoid e, double lat, double lon) {
    long double a = lat, b = lon;
    int zone = 0;
    forward(e, a, b, zone);
    return zone;
}

struct UtmCase {
    Ellipsoid ellipsoid;
    double lat, lon;
    int zone;
    double easting, northing;  // cs2cs
};

// geomap32_reference.sh, "utm" lines. The Clarke 1866 point at 40.5 N, 73.5 W is also Snyder's
// worked example (Map Projections - A Working Manual, USGS PP 1395, 1987, p. 269:
// x = 127106.5 m, y = 4484124.4 m before the false easting).
const UtmCase utmCases[] = {
    {Ellipsoid::Wgs84, 59.9139, 10.7522, 32, 597979.9029, 6643118.9915},
    {Ellipsoid::Wgs84, 59.3293, 18.0686, 34, 333230.0612, 6580391.3234},
    {Ellipsoid::Wgs84, -33.8688, 151.2093, 56, 334368.6336, 6250948.3454},
    {Ellipsoid::Wgs84, -22.9068, -43.1729, 23, 687394.5933, 7465634.1277},
    {Ellipsoid::Wgs84, 60, 5, 32, 276979.9264, 6658157.2024},
    {Ellipsoid::Wgs84, 78, 15, 33, 500000.0000, 8658369.5858},
    {Ellipsoid::Wgs84, 78, 7, 31, 592770.3678, 8661538.5165},
    {Ellipsoid::Wgs84, 60, 18, 34, 332705.1789, 6655205.4836},
    {Ellipsoid::Wgs84, 0, 3, 31, 500000.0000, 0.0000},
    {Ellipsoid::Ed50, 60, 5, 32, 276968.7715, 6658313.0545},
    {Ellipsoid::Ed50, 41.9, 12.5, 33, 292615.4016, 4641778.0632},
    {Ellipsoid::Ed50, 78, 20, 33, 615920.6654, 8663571.9444},
    {Ellipsoid::Ed50, 78, 7, 31, 592775.2823, 8661790.1651},
    {Ellipsoid::Nad27, 40.7128, -74.006, 18, 583961.6165, 4507139.6236},
    {Ellipsoid::Nad27, 34.05, -118.25, 11, 384626.8436, 3768210.0257},
    {Ellipsoid::Nad27, 60, 5, 31, 611548.3786, 6652890.9367},
    {Ellipsoid::Nad27, 40.5, -73.5, 18, 627106.4674, 4484124.4344},
    {Ellipsoid::Nad83, 45.5, -73.57, 18, 611721.1400, 5039491.0066},
    {Ellipsoid::Nad83, 78, 7, 32, 453588.9825, 8659161.9972},
    {Ellipsoid::Nad83, 60, 5, 32, 276979.9264, 6658157.2023},
    {Ellipsoid::Nad83, -54.8, -68.3, 19, 545000.0534, 3927239.3814},
};

constexpr double millimetre = 1e-3;
// One millimetre on the ground, in degrees of latitude.
constexpr double millimetreDegrees = 1e-3 / 111000.0;

}  // namespace

TEST(Geomap32, UtmAgreesWithProjToTheMillimetre) {
    for (const UtmCase& c : utmCases) {
        SCOPED_TRACE(testing::Message()
                     << c.lat << ", " << c.lon << " ellipsoid " << int(c.ellipsoid));
        long double a = c.lat, b = c.lon;
        int zone = 0;
        forward(c.ellipsoid, a, b, zone);
        EXPECT_EQ(zone, c.zone);
        EXPECT_NEAR(double(a), c.easting, millimetre);
        EXPECT_NEAR(double(b), c.northing, millimetre);

        // PROJ's grid position back to latitude and longitude.
        a = c.easting;
        b = c.northing;
        inverse(c.ellipsoid, a, b, c.zone, c.lat < 0);
        EXPECT_NEAR(double(a), c.lat, millimetreDegrees);
        EXPECT_NEAR(double(b), c.lon, 2 * millimetreDegrees / std::cos(c.lat * M_PI / 180));
    }
}

TEST(Geomap32, ZonesAndTheirExceptions) {
    struct ZoneCase {
        double lat, lon;
        int ed50, nad27, wgs84, nad83;
    };
    const ZoneCase cases[] = {
        {60, 5, 32, 31, 32, 32},      // Norway: every grid but Clarke 1866's
        {56, 5, 31, 31, 31, 31},      // the Norway exception's bounds are strict
        {78, 15, 33, 33, 33, 33},     // Svalbard's 33 and the general rule agree here
        {78, 7, 31, 32, 31, 32},      // Svalbard exception: International 1924 and WGS 84 only
        {78, 30, 35, 36, 35, 36},     //
        {78, 40, 37, 37, 37, 37},     //
        {60, 18, 34, 34, 34, 34},     // a zone boundary belongs to the eastern zone
        {0, 180, 61, 61, 61, 61},     // central meridian 183
        {0, -180, 1, 1, 1, 1},        //
        {-45, -0.5, 30, 30, 30, 30},  //
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon);
        EXPECT_EQ(zoneOf(Ellipsoid::Ed50, c.lat, c.lon), c.ed50);
        EXPECT_EQ(zoneOf(Ellipsoid::Nad27, c.lat, c.lon), c.nad27);
        EXPECT_EQ(zoneOf(Ellipsoid::Wgs84, c.lat, c.lon), c.wgs84);
        EXPECT_EQ(zoneOf(Ellipsoid::Nad83, c.lat, c.lon), c.nad83);
    }
}

TEST(Geomap32, ForwardThenInverseReturnsThePosition) {
    // Across a zone (central meridian 15, three degrees either side), both hemispheres, every
    // ellipsoid; the zone is the one the forward routine chose.
    for (Ellipsoid e : {Ellipsoid::Ed50, Ellipsoid::Nad27, Ellipsoid::Wgs84, Ellipsoid::Nad83})
        for (double lat : {-79.5, -45.0, -0.01, 0.0, 12.3, 47.0, 70.0, 83.9})
            for (double lon : {12.0001, 13.5, 15.0, 17.2, 17.9999}) {
                SCOPED_TRACE(testing::Message() << int(e) << ": " << lat << ", " << lon);
                long double a = lat, b = lon;
                int zone = 0;
                forward(e, a, b, zone);
                inverse(e, a, b, zone, lat < 0);
                EXPECT_NEAR(double(a), lat, millimetreDegrees);
                EXPECT_NEAR(double(b), lon, millimetreDegrees / std::cos(lat * M_PI / 180));
            }
}

TEST(Geomap32, EquatorOnTheCentralMeridianAndTheSouthernFalseNorthing) {
    long double a = 0, b = 3;
    int zone = 0;
    latlontoutm_wgs84(a, b, zone);
    EXPECT_EQ(zone, 31);
    EXPECT_NEAR(double(a), 500000, 1e-6);
    EXPECT_NEAR(double(b), 0, 1e-6);
    a = -1e-9;
    b = 3;
    latlontoutm_wgs84(a, b, zone);
    EXPECT_NEAR(double(b), 10000000, 1e-3);
}

TEST(Geomap32, EllipsoidConstants) {
    // k0 times the rectifying radius of each ellipsoid, and two coefficients of International
    // 1924, as the grid's definition states them.
    EXPECT_NEAR(double(utmEllipsoid(6378388.0L, 297.0L).k0ahat), 6365107.438257557, 1e-6);
    EXPECT_NEAR(double(utmEllipsoid(6378206.4L, 294.9786982L).k0ahat), 6364852.7292936, 1e-6);
    EXPECT_NEAR(double(utmEllipsoid(6378137.0L, 298.257223563L).k0ahat), 6364902.16616509, 1e-6);
    EXPECT_NEAR(double(utmEllipsoid(6378137.0L, 298.257222101L).k0ahat), 6364902.16611274, 1e-6);
    const UtmEllipsoid intl = utmEllipsoid(6378388.0L, 297.0L);
    EXPECT_NEAR(double(intl.c[1]), -0.003370779072487, 1e-15);
    EXPECT_NEAR(double(intl.alpha[1]), 0.000841275991010, 1e-15);
}

TEST(Geomap32, ClenshawSumsEqualTheDirectSums) {
    const Tkruger c = {0, 0.3, -0.2, 0.05, 0.011};
    for (double x : {-2.0, -0.3, 0.0, 0.7, 1.9}) {
        long double direct = 0;
        for (int k = 1; k <= 4; ++k) direct += c[std::size_t(k)] * std::sin(k * x);
        EXPECT_NEAR(double(clenshawsum(c, x)), double(direct), 1e-15);
        for (double y : {-0.4, 0.0, 0.25}) {
            long double re = 0, im = 0, dre = 0, dim = 0;
            for (int k = 1; k <= 4; ++k) {
                dre += c[std::size_t(k)] * std::sin(k * x) * std::cosh(k * y);
                dim += c[std::size_t(k)] * std::cos(k * x) * std::sinh(k * y);
            }
            clenshawcomplex(c, re, im, x, y);
            EXPECT_NEAR(double(re), double(dre), 1e-15);
            EXPECT_NEAR(double(im), double(dim), 1e-15);
        }
    }
}

TEST(Geomap32, SmallHelpers) {
    EXPECT_EQ(hypsin(1e-17L), 0.0L);
    EXPECT_EQ(hypcos(-1e-17L), 1.0L);
    EXPECT_NEAR(double(hypsin(0.5L)), std::sinh(0.5), 1e-16);
    EXPECT_NEAR(double(hypcos(-2.0L)), std::cosh(2.0), 1e-15);
    EXPECT_NEAR(double(arctanquad(1, 1)), M_PI / 4, 1e-16);
    EXPECT_NEAR(double(arctanquad(1, -1)), M_PI - M_PI / 4, 1e-15);
}

TEST(Geomap32, Rt90AgreesWithProjNearTheCentralMeridian) {
    // geomap32_reference.sh, "rt90" lines: PROJ's exact transverse Mercator on Bessel 1841.
    struct Rt90Case {
        double lat, lon, Y, X, tolerance;
    };
    // The classical series drops the sixth power of the longitude difference: sub-millimetre
    // near the central meridian, some centimetres to decimetres at the window's far corners.
    const Rt90Case cases[] = {
        {60, 18, 1622268.0910, 6655401.7325, 1e-3},
        {59.3293, 18.0686, 1628638.2247, 6580847.4567, 1e-3},
        {63, 15.808277777777778, 1500000.0000, 6987648.0370, 1e-3},
        {55.6050, 13.0038, 1323287.6274, 6167515.0361, 2e-3},
        {67.8558, 20.2253, 1685720.6499, 7535632.3354, 0.005},
        {55, 10, 1128568.1766, 6112042.8390, 0.03},
        {69, 24.5, 1846721.6880, 7681218.8964, 0.2},
    };
    for (const Rt90Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon);
        long double a = c.lat, b = c.lon;
        latlontort90(a, b);
        EXPECT_NEAR(double(a), c.Y, c.tolerance);
        EXPECT_NEAR(double(b), c.X, c.tolerance);
    }
}

TEST(Geomap32, Rt90WindowAndRoundTrip) {
    long double a = 60, b = 18;
    latlontort90(a, b);
    rt90tolatlon(a, b);
    EXPECT_NEAR(double(a), 60, 1e-8);
    EXPECT_NEAR(double(b), 18, 1e-8);

    a = 63;
    b = 15.808277777777778;
    latlontort90(a, b);
    EXPECT_NEAR(double(a), 1500000, 1e-6);

    // Outside the window both come back 0; its edges are inside.
    for (auto [lat, lon] : {std::pair{54.99, 15.0}, {70.01, 15.0}, {60.0, 9.99}, {60.0, 25.01}}) {
        a = lat;
        b = lon;
        latlontort90(a, b);
        EXPECT_EQ(a, 0.0L);
        EXPECT_EQ(b, 0.0L);
    }
    a = 55;
    b = 10;
    latlontort90(a, b);
    EXPECT_GT(a, 1e6L);
    EXPECT_TRUE(insidert90(70, 25));
    EXPECT_FALSE(insidert90(70.0001, 25));
}
