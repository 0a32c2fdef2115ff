/*
 * Converts rows of map coordinates by way of latitude and longitude: convert passes each row
 * through decode, which yields decimal degrees, and then encode, which writes the cells of the
 * target format. The projection helpers work in place, so the same two variables hold degrees
 * before a projection and metres after it, or the reverse. Anything that can't be read or written
 * becomes a full row of "?" cells, so the output keeps one row per input row.
 */
#include "analyses/geometry/coordtransCalc.h"

#include <QLocale>
#include <cmath>

#include "analyses/geometry/Geomap32Calc.h"
#include "core/numtext.h"

namespace coordtrans {

namespace {

// Degrees from parts that each may carry the sign of the whole position.
long double fromParts(double d, double m, double s) {
    // signbit sees the minus of -0.0, which a test d < 0 would miss. The sizes are added without
    // signs and the sign is applied once at the end: 10, 30, 36 gives 10 + 0.5 + 0.01 = 10.51.
    const bool negative = std::signbit(d) || m < 0 || s < 0;
    const long double size = std::fabs((long double)d) + std::fabs((long double)m) / 60 +
                             std::fabs((long double)s) / 3600;
    return negative ? -size : size;
}

// The whole degrees of a position as an integer, with "-0" for a negative position within one
// degree of zero, so that the minutes written after it keep the position's sign.
QString wholeDegrees(long double value) {
    const long double whole = std::trunc(value);
    // trunc(-0.5) is a negative zero that compares equal to 0, so the sign has to come from value
    // itself.
    if (whole == 0) return value < 0 ? "-0" : "0";
    // The limit keeps the cast within the range of long long; larger sizes take the general
    // format.
    if (std::fabs(whole) < 1e18L) return QString::number((long long)whole);
    return floatToStrG(double(whole), 15);
}

// Fixed notation with two decimals in the user's locale (no group separators); beyond 11
// digits before the point, the general format with 11 digits.
QString fixed2(long double x) {
    // The test is negated so that NaN, which fails every comparison, also leaves here.
    if (!(std::fabs(x) < 1e11L)) return floatToStrG(double(x), 11);  // "?" for NaN
    QString s = QString::number(double(x), 'f', 2);
    s.replace('.', QLocale().decimalPoint());
    return s;
}

QStringList unknownCells(Format f) {
    QStringList cells;
    // The width follows outputHeaders, so an unknown row fills the same columns as a converted
    // one.
    for (int i = 0; i < outputHeaders(f).size(); ++i) cells << "?";
    return cells;
}

// e and n enter as easting and northing and come back as latitude and longitude. The default
// branch stands for NAD83; decode gets here only with the UTM formats.
void inverseUtm(Format f, long double& e, long double& n, int zone, bool south) {
    switch (f) {
        case Format::UtmEd50:
            utmtolatlon_ed50(e, n, zone, south);
            break;
        case Format::UtmWgs84:
            utmtolatlon_wgs84(e, n, zone, south);
            break;
        case Format::UtmNad27:
            utmtolatlon_nad27(e, n, zone, south);
            break;
        default:
            utmtolatlon_nad83(e, n, zone, south);
            break;
    }
}

// The reverse of inverseUtm: lat and lon come back as easting and northing, and zone is filled in.
// A caller that still needs the latitude must use it before this call.
void forwardUtm(Format f, long double& lat, long double& lon, int& zone) {
    switch (f) {
        case Format::UtmEd50:
            latlontoutm_ed50(lat, lon, zone);
            break;
        case Format::UtmWgs84:
            latlontoutm_wgs84(lat, lon, zone);
            break;
        case Format::UtmNad27:
            latlontoutm_nad27(lat, lon, zone);
            break;
        default:
            latlontoutm_nad83(lat, lon, zone);
            break;
    }
}

}  // namespace

const QStringList& formatNames() {
    // The window casts the chosen list row straight to Format, so moving an entry here would make
    // its text run another conversion.
    static const QStringList names = {
        "Decimal degrees (WGS84)", "Deg/decimal mins (WGS84)",
        "Deg/min/sec (WGS84)",     "UTM-ED50 (Intl 1924)",
        "UTM-WGS84 (WGS84)",       "UTM-NAD27 (Clarke 1866)",
        "UTM-NAD83 (GRS80)",       "Sweden (RT90)",
    };
    return names;
}

int inputColumns(Format f) {
    switch (f) {
        case Format::Degrees:
        case Format::Rt90:
            return 2;
        case Format::DegMin:
            return 4;
        case Format::DegMinSec:
            return 6;
        default:
            return 3;
    }
}

QStringList outputHeaders(Format f) {
    switch (f) {
        case Format::Degrees:
            return {"Lat deg", "Lon deg"};
        case Format::DegMin:
            return {"Lat deg", "Lat min", "Lon deg", "Lon min"};
        case Format::DegMinSec:
            return {"Lat deg", "Lat min", "Lat sec", "Lon deg", "Lon min", "Lon sec"};
        case Format::Rt90:
            return {"Easting (m)", "Northing (m)"};
        default:
            return {"Easting (m)", "Northing (m)", "Zone"};
    }
}

bool decode(Format from, const TarrayD& v, long double& lat, long double& lon) {
    const int k = inputColumns(from);
    // v is 1-based, so k values need k + 1 elements: Deg/min/sec reads v[6] and needs a size of at
    // least 7. lat and lon stay untouched whenever a row is refused.
    if (int(v.size()) <= k) return false;
    for (int i = 1; i <= k; ++i)
        if (v[std::size_t(i)] == missing) return false;
    switch (from) {
        case Format::Degrees:
            lat = v[1];
            lon = v[2];
            return true;
        case Format::DegMin:
            lat = fromParts(v[1], v[2], 0);
            lon = fromParts(v[3], v[4], 0);
            return true;
        case Format::DegMinSec:
            lat = fromParts(v[1], v[2], v[3]);
            lon = fromParts(v[4], v[5], v[6]);
            return true;
        case Format::Rt90:
            // These hold easting and northing only until rt90tolatlon replaces them in place.
            lat = v[1];
            lon = v[2];
            rt90tolatlon(lat, lon);
            return true;
        default: {
            // A fractional zone is cut, so 33.7 reads as 33, while 0.9 becomes 0 and is refused.
            // The sign only selects the hemisphere: -33 is zone 33 south. NaN fails the negated
            // range test.
            const double z = std::trunc(v[3]);
            if (!(std::fabs(z) >= 1 && std::fabs(z) <= 61)) return false;
            lat = v[1];
            lon = v[2];
            inverseUtm(from, lat, lon, int(std::fabs(z)), z < 0);
            return true;
        }
    }
}

QStringList encode(Format to, long double lat, long double lon) {
    if (!std::isfinite(lat) || !std::isfinite(lon)) return unknownCells(to);
    // Taken before the projection, because forwardUtm overwrites lat with the easting. The equator
    // counts as N.
    const QString hemisphere = lat >= 0 ? "N" : "S";
    switch (to) {
        case Format::Degrees:
            return {floatToStrG(double(lat), 9), floatToStrG(double(lon), 9)};
        case Format::DegMin: {
            QStringList cells;
            for (long double value : {lat, lon}) {
                long double degrees = value;
                // Rounding happens while the number is formatted, so the carry test below compares
                // the text and not the value.
                QString minutes = floatToStrG(double(std::fabs(value - std::trunc(value)) * 60), 6);
                // Minutes that round up to 60 carry into the degrees ("11 0", not "10 60").
                if (minutes == "60") {
                    // The carry goes away from zero: -10.99999999 has minutes that print as 60 and
                    // becomes -11 0.
                    degrees = std::trunc(value) + (value < 0 ? -1 : 1);
                    minutes = "0";
                }
                cells << wholeDegrees(degrees) << minutes;
            }
            return cells;
        }
        case Format::DegMinSec: {
            QStringList cells;
            for (long double value : {lat, lon}) {
                long double degrees = value;
                const long double minutes = std::fabs(value - std::trunc(value)) * 60;
                // For 10.51 the minutes are 30.6, so whole is 30 and the remaining 0.6 gives 36
                // seconds.
                long long whole = (long long)std::trunc(minutes);
                QString seconds = floatToStrG(double((minutes - whole) * 60), 4);
                // Seconds that round up to 60 carry into the minutes, and 60 minutes into the
                // degrees ("11 0 0", not "10 59 60").
                if (seconds == "60") {
                    seconds = "0";
                    // The carry can run through both parts: 10.99999999 has whole 59 and seconds
                    // printing as 60, so whole reaches 60, drops to 0 and the degrees become 11.
                    if (++whole == 60) {
                        whole = 0;
                        degrees = std::trunc(value) + (value < 0 ? -1 : 1);
                    }
                }
                cells << wholeDegrees(degrees) << QString::number(whole) << seconds;
            }
            return cells;
        }
        case Format::Rt90: {
            // The area is checked while lat and lon are still degrees; the next call turns them
            // into metres.
            if (!insidert90(lat, lon)) return unknownCells(to);
            latlontort90(lat, lon);
            if (!std::isfinite(lat) || !std::isfinite(lon)) return unknownCells(to);
            return {fixed2(lat), fixed2(lon)};
        }
        default: {
            int zone = 0;
            forwardUtm(to, lat, lon, zone);
            if (!std::isfinite(lat) || !std::isfinite(lon)) return unknownCells(to);
            return {fixed2(lat), fixed2(lon), QString::number(zone) + hemisphere};
        }
    }
}

std::vector<QStringList> convert(Format from, Format to, const TarrayDD& data, int M) {
    std::vector<QStringList> rows;
    // A negative M would turn into a huge size_t, hence the lower bound of 0.
    rows.reserve(std::size_t(std::max(M, 0)));
    for (int r = 1; r <= M; ++r) {
        long double lat = 0, lon = 0;
        // An unreadable row still adds an entry, so rows[r - 1] belongs to data row r, which the
        // result grid relies on.
        if (decode(from, data[std::size_t(r)], lat, lon))
            rows.push_back(encode(to, lat, lon));
        else
            rows.push_back(unknownCells(to));
    }
    return rows;
}

}  // namespace coordtrans
