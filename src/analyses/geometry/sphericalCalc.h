// One sample of lines or planes on the sphere: trend and plunge from the data format, direction
// cosines, the mean direction, projection onto the lower-hemisphere stereonet (equal area or equal
// angle) and the modified Kamb density grid with its contour segments.
#pragma once

#include <QString>
#include <vector>

#include "core/arrays.h"

namespace spherical {

// The window's choices, each with its count and its names in the enum's order.
enum class DataFormat { TrendPlunge = 0, DipAzimuthDip = 1, StrikeDip = 2 };
inline constexpr int dataFormatCount = 3;
inline constexpr const char* dataFormatNames[dataFormatCount] = {"Trend, plunge", "Dip azim, dip",
                                                                 "Strike, dip (rhr)"};
enum class Projection { EqualArea = 0, EqualAngle = 1 };
inline constexpr int projectionCount = 2;
inline constexpr const char* projectionNames[projectionCount] = {"Equal area (Schmidt)",
                                                                 "Equal angle (Wulff)"};
enum class Smoothing { InverseArea = 0, InverseAreaSquared = 1, Exponential = 2 };
inline constexpr int smoothingCount = 3;
inline constexpr const char* smoothingNames[smoothingCount] = {"Inverse area", "Inv. area squared",
                                                               "Exponential"};

struct Direction {
    double e = 0, n = 0, u = 0;  // direction cosines: east, north, up
};

// Trend and plunge in degrees of a datum (f1, f2) in the given format (planes: their pole).
void trendplunge(double f1, double f2, DataFormat format, double& trend, double& plunge);
Direction directioncosines(double trend, double plunge);

// The mean direction of k directions given as colatitude a[i][1] and azimuth a[i][2] in radians
// (i = 1..k), with unit weights: the sum of their unit vectors (sin a1 cos a2, sin a1 sin a2,
// cos a1), normalised, as colatitude and azimuth (0..2 pi). Directions that cancel (a resultant
// shorter than 1e-8) give colatitude 0, azimuth 0.
struct MeanDirection {
    double colatitude = 0, azimuth = 0;  // radians
};
MeanDirection sphstat(const TarrayDD& a, int k);

// The mean direction of lines (trend, plunge in degrees, [1..n]) as trend and plunge in
// degrees: sphstat of the lines taken as colatitude plunge + 90 and azimuth trend, its
// colatitude less 90 the plunge (negative where the mean points upwards).
void meandirection(const TarrayD& trends, const TarrayD& plunges, double& trend, double& plunge);

// The mean as the window's label shows it in the data format: "first; second" (trend and
// plunge; dip azimuth and dip = plunge + 90; strike = trend - 90 and dip = plunge + 90), each in
// fixed format with one decimal and at most three significant digits.
QString meantext(double trend, double plunge, DataFormat format);

// Lower-hemisphere projection of a direction onto the unit net (radius 1 at the primitive).
bool SphereProject2(const Direction& d, double& x, double& y, Projection proj);
// The direction of a point (x, y) of the unit net.
Direction SphereBProject(double x, double y, Projection proj);

// Standardized Kamb densities at nGrid x nGrid nodes of the unit net square: grid[i][j] at
// x = -1 + 2i/(nGrid - 1), y = -1 + 2j/(nGrid - 1) (0-based), with zMin and zMax.
struct KambGrid {
    TarrayDD grid;
    double zMin = 1e30, zMax = 1e-30;
};
KambGrid GridKamb(const std::vector<Direction>& data, double sigma, Smoothing smooth,
                  Projection proj, int nGrid);

// One contour segment, in plot units.
struct Segment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// The crossing of level on the edge from (x1, y1, z1) to (x2, y2, z2).
bool Interpolate(double x1, double y1, double z1, double x2, double y2, double z2, double level,
                 double& x, double& y);
// The segments of one level over the grid spanning (x1, y1)-(x2, y2), clipped to the circle of
// radius r.
std::vector<Segment> ContourGrid(const TarrayDD& grid, int nGrid, double x1, double y1, double x2,
                                 double y2, double level, double r);
// Clips a segment to the circle of radius r about the origin; false when nothing is left.
bool ClipLineCircle(double& x1, double& y1, double& x2, double& y2, double r);
bool LineCircleInt(double x1, double y1, double x2, double y2, double r, double& t1, double& t2);

}  // namespace spherical
