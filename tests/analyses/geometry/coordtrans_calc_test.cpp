// The coordinate conversion: reading each format, writing each format, whole conversions.
// Grid positions are PROJ's (tests/analyses/geometry/coordtrans_reference.sh, cs2cs with the
// same ellipsoid on both sides); degree, minute and second texts are worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/geometry/coordtransCalc.h"
#include "support/testkit.h"

using coordtrans::Format;

namespace {

TarrayD row(std::initializer_list<double> values) {
    TarrayD v{0.0};
    v.insert(v.end(), values);
    return v;
}

using CoordtransCalc = VornTest;

}  // namespace

TEST_F(CoordtransCalc, FormatsTheirColumnsAndHeaders) {
    EXPECT_EQ(coordtrans::formatNames().size(), coordtrans::formatCount);
    EXPECT_EQ(coordtrans::formatNames()[2], "Deg/min/sec (WGS84)");
    EXPECT_EQ(coordtrans::formatNames()[7], "Sweden (RT90)");
    const int columns[] = {2, 4, 6, 3, 3, 3, 3, 2};
    for (int f = 0; f < coordtrans::formatCount; ++f)
        EXPECT_EQ(coordtrans::inputColumns(Format(f)), columns[f]) << f;
    EXPECT_EQ(coordtrans::outputHeaders(Format::DegMinSec),
              QStringList({"Lat deg", "Lat min", "Lat sec", "Lon deg", "Lon min", "Lon sec"}));
    EXPECT_EQ(coordtrans::outputHeaders(Format::UtmNad27),
              QStringList({"Easting (m)", "Northing (m)", "Zone"}));
    EXPECT_EQ(coordtrans::outputHeaders(Format::Rt90),
              QStringList({"Easting (m)", "Northing (m)"}));
}

TEST_F(CoordtransCalc, GeographicNotations) {
    struct Case {
        Format to;
        double lat, lon;
        QStringList cells;
    };
    const Case cases[] = {
        {Format::Degrees, 59.123456789123, -8.5, {"59.1234568", "-8.5"}},
        {Format::DegMin, 59.5, 18.123456, {"59", "30", "18", "7.40736"}},
        {Format::DegMinSec, 59.5, 18.123456, {"59", "30", "0", "18", "7", "24.44"}},
        {Format::DegMinSec, 59.3293, -43.1729, {"59", "19", "45.48", "-43", "10", "22.44"}},
        // Within a degree of zero the degrees keep the position's sign.
        {Format::DegMin, -0.5, -0.25, {"-0", "30", "-0", "15"}},
        {Format::DegMinSec, -0.5, 0.25, {"-0", "30", "0", "0", "15", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.to) << ": " << c.lat << ", " << c.lon);
        EXPECT_EQ(coordtrans::encode(c.to, c.lat, c.lon), c.cells);
    }
}

TEST_F(CoordtransCalc, MinutesAndSecondsCarryTheSignOfTheWhole) {
    struct Case {
        Format from;
        TarrayD v;
        double lat, lon;
    };
    const Case cases[] = {
        {Format::DegMin, row({59, 30, 18, 7.5}), 59.5, 18.125},
        {Format::DegMin, row({-10, 30, -0.0, 30}), -10.5, -0.5},
        {Format::DegMin, row({0, -30, 0, 30}), -0.5, 0.5},
        {Format::DegMinSec, row({-0.0, 30, 36, 10, 0, -36}), -0.51, -10.01},
    };
    for (const Case& c : cases) {
        long double lat = 0, lon = 0;
        ASSERT_TRUE(coordtrans::decode(c.from, c.v, lat, lon));
        EXPECT_NEAR(double(lat), c.lat, 1e-12);
        EXPECT_NEAR(double(lon), c.lon, 1e-12);
    }
    // What the minute notation writes reads back as the same position.
    const QStringList written = coordtrans::encode(Format::DegMin, -0.75, 12.25);
    EXPECT_EQ(written, QStringList({"-0", "45", "12", "15"}));
    long double lat = 0, lon = 0;
    ASSERT_TRUE(coordtrans::decode(Format::DegMin, row({-0.0, 45, 12, 15}), lat, lon));
    EXPECT_DOUBLE_EQ(double(lat), -0.75);
}

TEST_F(CoordtransCalc, GridFormatsAgreeWithProj) {
    // cs2cs: 60 N 18 E is 332705.1789 6655205.4836 in UTM-WGS84 zone 34 and
    // 1622268.0910 6655401.7325 in RT90.
    EXPECT_EQ(coordtrans::encode(Format::UtmWgs84, 60, 18),
              QStringList({"332705.18", "6655205.48", "34N"}));
    EXPECT_EQ(coordtrans::encode(Format::Rt90, 60, 18), QStringList({"1622268.09", "6655401.73"}));
    // cs2cs: Sydney is 334368.6336 6250948.3455 in UTM-NAD83 zone 56 south.
    EXPECT_EQ(coordtrans::encode(Format::UtmNad83, -33.8688, 151.2093),
              QStringList({"334368.63", "6250948.35", "56S"}));

    // A negative zone is the southern hemisphere: cs2cs gives 36.1447180988 S, 15 E for
    // UTM-WGS84 500000 6000000 zone 33 south, and 500000.0000 5999935.6740 for that position in
    // UTM-ED50 zone 33 south.
    long double lat = 0, lon = 0;
    ASSERT_TRUE(coordtrans::decode(Format::UtmWgs84, row({500000, 6000000, -33}), lat, lon));
    EXPECT_NEAR(double(lat), -36.1447180988, 1e-9);
    EXPECT_NEAR(double(lon), 15, 1e-9);
    EXPECT_EQ(coordtrans::encode(Format::UtmEd50, lat, lon),
              QStringList({"500000.00", "5999935.67", "33S"}));
}

TEST_F(CoordtransCalc, Rt90RoundTripAndItsWindow) {
    long double lat = 0, lon = 0;
    ASSERT_TRUE(coordtrans::decode(Format::Rt90, row({1622268.0911, 6655401.7329}), lat, lon));
    EXPECT_EQ(coordtrans::encode(Format::Degrees, lat, lon), QStringList({"60", "18"}));
    // Outside 55..70 N, 10..25 E there is no RT90 position: "?", not a made-up 0.00.
    EXPECT_EQ(coordtrans::encode(Format::Rt90, 50, 18), QStringList({"?", "?"}));
    EXPECT_EQ(coordtrans::encode(Format::Rt90, 60, 26), QStringList({"?", "?"}));
}

TEST_F(CoordtransCalc, RowsThatCannotBeReadAreMarked) {
    TarrayDD data = {TarrayD{},
                     row({60, 18, 0}),
                     row({missing, 18, 0}),
                     row({600000, 6650000, 0}),
                     row({600000, 6650000, 62}),
                     row({600000, 6650000, -32.7})};
    // Degrees: the second row lacks its latitude.
    std::vector<QStringList> out = coordtrans::convert(Format::Degrees, Format::DegMin, data, 2);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], QStringList({"60", "0", "18", "0"}));
    EXPECT_EQ(out[1], QStringList({"?", "?", "?", "?"}));
    // UTM: zones 0 and 62 are no zones; -32.7 is zone 32 south.
    out = coordtrans::convert(Format::UtmWgs84, Format::Degrees, data, 5);
    EXPECT_EQ(out[2], QStringList({"?", "?"}));
    EXPECT_EQ(out[3], QStringList({"?", "?"}));
    // cs2cs: UTM-WGS84 600000 6650000 zone 32 south is 30.277565498 S, 10.039708890 E.
    EXPECT_EQ(out[4], QStringList({"-30.2775655", "10.0397089"}));
}

TEST_F(CoordtransCalc, NumbersInTheUsersLocale) {
    testkit::setLocale("de_DE");
    EXPECT_EQ(coordtrans::encode(Format::UtmWgs84, 60, 18),
              QStringList({"332705,18", "6655205,48", "34N"}));
    EXPECT_EQ(coordtrans::encode(Format::DegMin, 59.5, 18.123456),
              QStringList({"59", "30", "18", "7,40736"}));
}
