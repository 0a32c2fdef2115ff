// The map coordinate conversion: positions read in one of eight coordinate formats (geographic
// WGS84 in three notations, UTM on four ellipsoids, Swedish RT90), carried through latitude and
// longitude and written in another. No datum shift is applied: a conversion between formats of
// different ellipsoids changes only the projection.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/arrays.h"

namespace coordtrans {

enum class Format {
    Degrees = 0,    // latitude, longitude
    DegMin = 1,     // degrees and decimal minutes of each
    DegMinSec = 2,  // degrees, minutes and seconds of each
    UtmEd50 = 3,    // easting, northing, zone (negative: southern hemisphere)
    UtmWgs84 = 4,
    UtmNad27 = 5,
    UtmNad83 = 6,
    Rt90 = 7,  // easting (Y), northing (X)
};
inline constexpr int formatCount = 8;

// The list-box texts of the formats, in the order of Format.
const QStringList& formatNames();
// The number of input columns a format reads.
int inputColumns(Format f);
// The column headers a format writes.
QStringList outputHeaders(Format f);

// Reads one row's values v[1..inputColumns(from)] as latitude and longitude in decimal degrees.
// False when a value is missing or the zone of a UTM row is not 1..61.
//
// Minute and second notations: a position is negative when any of its parts carries a minus
// sign, "-0" degrees included; the parts' sizes add up (-10, 30 is -10.5 degrees; -0, 30 and
// 0, -30 are both -0.5).
bool decode(Format from, const TarrayD& v, long double& lat, long double& lon);

// Writes a position in a format: the cells of outputHeaders(to). Degrees in 9 significant
// digits; minutes in 6; seconds in 4; whole degrees as an integer, "-0" for a negative position
// within one degree of zero; UTM and RT90 metres with two decimals and the UTM zone followed by
// N or S. "?" for a position the format can't write (RT90 outside 55..70 N, 10..25 E) and for
// any value that is not a number.
QStringList encode(Format to, long double lat, long double lon);

// The conversion of every row of a selection's data matrix (rows 1..M, the input columns from
// 1): one list of output cells per row; a row that can't be read gets "?" in every cell.
std::vector<QStringList> convert(Format from, Format to, const TarrayDD& data, int M);

}  // namespace coordtrans
