// Map projections: geographic coordinates (latitude and longitude in decimal degrees) to plane
// grid coordinates in metres and back, for the Universal Transverse Mercator grid on four
// ellipsoids and for the Swedish RT90 grid. Plain routines without state; no datum shift is made
// anywhere, each routine works on its own ellipsoid only.
//
// Every conversion works in place on 80-bit reals: a forward routine takes latitude and
// longitude in its first two parameters and returns easting and northing in them; an inverse
// routine takes easting and northing and returns latitude and longitude.
#pragma once

#include <array>

using Tkruger = std::array<long double, 5>;  // coefficients [1..4]; element 0 unused

// arctan(y/x), plus pi when x < 0.
long double arctanquad(long double y, long double x);
// sinh and cosh from the exponential; exactly 0 and 1 for |x| <= 1e-16.
long double hypsin(long double x);
long double hypcos(long double x);
// Sum of c[k]*sin(k*x), k = 1..4, by Clenshaw's recurrence.
long double clenshawsum(const Tkruger& c, long double x);
// The same sum at the complex argument x + i*y: re = sum c[k]*sin(kx)*cosh(ky),
// im = sum c[k]*cos(kx)*sinh(ky), by the complex form of Clenshaw's recurrence.
void clenshawcomplex(const Tkruger& c, long double& re, long double& im, long double x,
                     long double y);

// Universal Transverse Mercator by Krueger's series in the third flattening n to fourth order
// (Krueger 1912; Karney 2011, J. Geodesy 85:475, for the coefficients). Within a zone the
// truncation error is far below a millimetre. Scale factor 0.9996, false easting 500000 m,
// false northing 10000000 m for southern latitudes.
//
// Forward: the zone is chosen from the position (trunc((lon + 186)/6), with the Norway exception
// 56 < lat < 64, 3 < lon < 12 -> 32 and the Svalbard zones 31/33/35/37 for 72 < lat < 84, where
// the ellipsoid's grid has them) and returned in zone. Inverse: the zone and hemisphere are given.
// Poles and positions about 90 degrees from the central meridian are not guarded: there the
// results are infinite or not numbers.
//
// International 1924 (ED50): Norway and Svalbard exceptions.
void latlontoutm_ed50(long double& lat, long double& lon, int& zone);
void utmtolatlon_ed50(long double& easting, long double& northing, int zone, bool south);
// Clarke 1866 (NAD27): no exceptions.
void latlontoutm_nad27(long double& lat, long double& lon, int& zone);
void utmtolatlon_nad27(long double& easting, long double& northing, int zone, bool south);
// WGS 84: Norway and Svalbard exceptions.
void latlontoutm_wgs84(long double& lat, long double& lon, int& zone);
void utmtolatlon_wgs84(long double& easting, long double& northing, int zone, bool south);
// GRS 80 (NAD83): the Norway exception only.
void latlontoutm_nad83(long double& lat, long double& lon, int& zone);
void utmtolatlon_nad83(long double& easting, long double& northing, int zone, bool south);

// Swedish RT90 (2.5 gon V): Gauss-Krueger on the Bessel 1841 ellipsoid by the classical power
// series, central meridian 15 deg 48' 29.8", false easting 1500000 m, scale factor 1. The series
// is truncated after the fourth power of the longitude difference in northing and the fifth in
// easting: under a millimetre within 2 degrees of the central meridian, but some decimetres in
// the far north-east of the window (69 N, 24.5 E), where the inverse is off by about 2 m.
//
// True when lat/lon lies in the window the RT90 routines serve: 55..70 N, 10..25 E.
bool insidert90(long double lat, long double lon);
// Forward: easting (Y) into the first parameter, northing (X) into the second; a position
// outside the window gives 0, 0.
void latlontort90(long double& lat, long double& lon);
// Inverse: Y (easting) in the first parameter, X (northing) in the second; no range check.
void rt90tolatlon(long double& easting, long double& northing);
// The Bessel meridian arc from the equator to latitude phi (radians), in metres.
long double rt90arc(long double phi);

// One UTM ellipsoid's constants: Krueger's coefficient arrays and k0 times the rectifying radius.
struct UtmEllipsoid {
    Tkruger c;      // geographic to conformal latitude
    Tkruger alpha;  // forward series
    Tkruger beta;   // inverse series
    Tkruger delta;  // conformal to geographic latitude
    long double k0ahat = 0;
};
// The constants of the ellipsoid with semi-major axis a (metres) and inverse flattening invf.
UtmEllipsoid utmEllipsoid(long double a, long double invf);
