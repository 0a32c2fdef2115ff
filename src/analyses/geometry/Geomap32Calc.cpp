/*
 * Converts between geographic and plane coordinates by two separate methods. The UTM routines
 * share one forward and one inverse function, driven by a set of series coefficients that is built
 * once per ellipsoid; thin public wrappers pick the ellipsoid and the zone exceptions. The RT90
 * routines instead use fixed constants and short power series about the central meridian. Angles
 * are turned into radians on entry and back into degrees on return.
 */
#include "analyses/geometry/Geomap32Calc.h"

#include <cmath>

#include "core/constants.h"

namespace {

constexpr long double deg2rad = piExtended / 180.0L;
constexpr long double rad2deg = 180.0L / piExtended;
constexpr long double sixth = 1.0L / 6.0L;
constexpr long double twentyfourth = 1.0L / 24.0L;
constexpr long double hundredtwentieth = 1.0L / 120.0L;

constexpr long double k0 = 0.9996L;

// Which zone exceptions an ellipsoid's grid has.
enum class Exceptions { None, Norway, NorwaySvalbard };

// The bounds are strict, and the exceptions are tested before the general rule. At 60 N, 5 E the
// Norway exception gives 32, where the general rule would give trunc(191 / 6) = 31.
int utmzone(long double lat, long double lon, Exceptions exceptions) {
    if (exceptions != Exceptions::None && lat > 56 && lat < 64 && lon > 3 && lon < 12) return 32;
    if (exceptions == Exceptions::NorwaySvalbard && lat > 72 && lat < 84) {
        if (lon > 0 && lon < 9) return 31;
        if (lon > 9 && lon < 21) return 33;
        if (lon > 21 && lon < 33) return 35;
        if (lon > 33 && lon < 42) return 37;
    }
    // Longitude 15 gives 201 / 6 = 33.5, so zone 33, whose central meridian is 6 * 33 - 183 = 15.
    return int(std::trunc((lon + 186) * sixth));
}

// Goes from geographic to conformal latitude, then to transverse Mercator coordinates on the
// sphere, and last applies the alpha series for the ellipsoid. lat and lon keep their input values
// until the final two assignments.
void latlontoutm(const UtmEllipsoid& e, Exceptions exceptions, long double& lat, long double& lon,
                 int& zone) {
    zone = utmzone(lat, lon, exceptions);
    const long double lon0 = 6.0L * zone - 183;
    const long double dlon = (lon - lon0) * deg2rad;
    const long double phi = lat * deg2rad;
    const long double chi = phi + clenshawsum(e.c, 2 * phi);
    const long double xip = arctanquad(std::tan(chi), std::cos(dlon));
    const long double s = std::cos(chi) * std::sin(dlon);
    // This is the inverse hyperbolic tangent of s. It is zero on the central meridian and grows
    // without bound as s nears 1 or -1.
    const long double etap = 0.5L * std::log((1 + s) / (1 - s));
    long double re = 0, im = 0;
    clenshawcomplex(e.alpha, re, im, 2 * xip, 2 * etap);
    long double northing = (xip + re) * e.k0ahat;
    // lat must still be the latitude here. The equator itself counts as northern and gets no
    // offset.
    if (lat < 0) northing += 10000000.0L;
    // On the central meridian etap and im are both zero, which leaves exactly 500000.
    const long double easting = (etap + im) * e.k0ahat + 500000.0L;
    lat = easting;
    lon = northing;
}

// Undoes the steps of latlontoutm in reverse order. zone and south must be those of the forward
// result: the zone only sets the central meridian that is added to the longitude, and south only
// removes the false northing.
void utmtolatlon(const UtmEllipsoid& e, long double& easting, long double& northing, int zone,
                 bool south) {
    long double n = northing;
    if (south) n -= 10000000.0L;
    const long double xi = n / e.k0ahat;
    const long double eta = (easting - 500000.0L) / e.k0ahat;
    long double re = 0, im = 0;
    clenshawcomplex(e.beta, re, im, 2 * xi, 2 * eta);
    // The beta series is subtracted, whereas the forward direction adds alpha; the coefficients
    // are stored with signs that suit this.
    const long double xip = xi - re;
    const long double etap = eta - im;
    const long double lon = arctanquad(hypsin(etap), std::cos(xip)) * rad2deg + (6.0L * zone - 183);
    const long double chi = std::asin(std::sin(xip) / hypcos(etap));
    const long double lat = (chi + clenshawsum(e.delta, 2 * chi)) * rad2deg;
    // The inputs double as outputs, so they are overwritten only after the last use.
    easting = lat;
    northing = lon;
}

// The four ellipsoids of the UTM routines.
const UtmEllipsoid& intl1924() {
    // Built on the first call and shared by later ones; the language makes this initialisation
    // safe between threads.
    static const UtmEllipsoid e = utmEllipsoid(6378388.0L, 297.0L);
    return e;
}
const UtmEllipsoid& clarke1866() {
    static const UtmEllipsoid e = utmEllipsoid(6378206.4L, 294.9786982L);
    return e;
}
const UtmEllipsoid& wgs84() {
    static const UtmEllipsoid e = utmEllipsoid(6378137.0L, 298.257223563L);
    return e;
}
const UtmEllipsoid& grs80() {
    static const UtmEllipsoid e = utmEllipsoid(6378137.0L, 298.257222101L);
    return e;
}

// RT90: Bessel 1841, central meridian 15 deg 48' 29.8".
constexpr long double rt90lon0 = 15.808277777777778L;
constexpr long double rt90falseeasting = 1500000.0L;
constexpr long double rt90c = 6398786.84789116L;      // polar radius of curvature
constexpr long double rt90e2 = 0.00671921874158154L;  // second eccentricity squared
// Per degree, unlike the other arc coefficients, so rt90arc turns its radians into degrees for
// this term alone.
constexpr long double rt90A0 = 111120.619607403L;     // metres per degree of meridian arc
constexpr long double rt90A2 = 15988.6165685108L;
constexpr long double rt90A4 = 33.4598159509944L;
constexpr long double rt90A6 = 0.0871254230857056L;
constexpr long double rt90A8 = 0.000237760430025504L;
// The reciprocal of rt90A0; the two must be changed together.
constexpr long double rt90invA0 = 8.999229877704703e-06L;  // degrees per metre
constexpr long double rt90F2 = 0.00251126583988562L;
constexpr long double rt90F4 = 7.3575728939209e-06L;
constexpr long double rt90F6 = 2.95217897705328e-08L;

}  // namespace

// The result runs from -pi/2 to 3 pi/2, not from -pi to pi as with atan2: y = -1, x = -1 gives
// pi/4 + pi = 5 pi/4.
long double arctanquad(long double y, long double x) {
    long double a = std::atan(y / x);
    if (x < 0) a += piExtended;
    return a;
}

long double hypsin(long double x) {
    if (std::fabs(x) <= 1e-16L) return 0;
    return (std::exp(x) - std::exp(-x)) / 2;
}

long double hypcos(long double x) {
    if (std::fabs(x) <= 1e-16L) return 1;
    return (std::exp(x) + std::exp(-x)) / 2;
}

// Needs one sine and one cosine for all four terms. With only c[2] set, y2 = c[2] and y1 = 2
// cos(x) c[2], so the result is 2 sin(x) cos(x) c[2] = c[2] sin(2x).
long double clenshawsum(const Tkruger& c, long double x) {
    const long double a = 2 * std::cos(x);
    const long double y4 = c[4];
    const long double y3 = a * y4 + c[3];
    const long double y2 = a * y3 - y4 + c[2];
    const long double y1 = a * y2 - y3 + c[1];
    return std::sin(x) * y1;
}

// For y = 0 every imaginary part vanishes, and re equals clenshawsum(c, x).
void clenshawcomplex(const Tkruger& c, long double& re, long double& im, long double x,
                     long double y) {
    const long double sx = std::sin(x), cx = std::cos(x);
    const long double shy = hypsin(y), chy = hypcos(y);
    // a = 2 cos(x + iy)
    const long double ar = 2 * cx * chy, ai = -2 * sx * shy;
    // y_k = a*y_(k+1) - y_(k+2) + c_k, complex, from y4 = c4 down to y1.
    long double y2r = 0, y2i = 0;     // y_(k+2)
    long double y1r = c[4], y1i = 0;  // y_(k+1)
    for (int k = 3; k >= 1; --k) {
        // Both parts are computed from the old y1 before the shift below. The coefficients are
        // real, so c enters the real part only.
        const long double r = ar * y1r - ai * y1i - y2r + c[std::size_t(k)];
        const long double i = ar * y1i + ai * y1r - y2i;
        y2r = y1r;
        y2i = y1i;
        y1r = r;
        y1i = i;
    }
    // times sin(x + iy) = sin x cosh y + i cos x sinh y
    const long double sr = sx * chy, si = cx * shy;
    re = sr * y1r - si * y1i;
    im = sr * y1i + si * y1r;
}

// n equals 1 / (2 invf - 1): an inverse flattening of 297 gives 1 / 593, about 0.001686, whose
// fourth power is near 8e-12.
UtmEllipsoid utmEllipsoid(long double a, long double invf) {
    const long double f = 1 / invf;
    const long double n = f / (2 - f);
    const long double n2 = n * n, n3 = n2 * n, n4 = n3 * n;
    UtmEllipsoid e;
    // In this and the next three arrays the leading 0 fills the unused element, so that index k
    // matches the factor k in sin(kx).
    e.c = {0, -2 * n + 2.0L / 3 * n2 + 4.0L / 3 * n3 - 82.0L / 45 * n4,
           5.0L / 3 * n2 - 16.0L / 15 * n3 - 13.0L / 9 * n4, -26.0L / 15 * n3 + 34.0L / 21 * n4,
           1237.0L / 630 * n4};
    e.alpha = {0, 0.5L * n - 2.0L / 3 * n2 + 5.0L / 16 * n3 + 41.0L / 180 * n4,
               13.0L / 48 * n2 - 3.0L / 5 * n3 + 557.0L / 1440 * n4,
               61.0L / 240 * n3 - 103.0L / 140 * n4, 49561.0L / 161280 * n4};
    e.beta = {0, 0.5L * n - 2.0L / 3 * n2 + 37.0L / 96 * n3 - 1.0L / 360 * n4,
              1.0L / 48 * n2 + 1.0L / 15 * n3 - 437.0L / 1440 * n4,
              17.0L / 480 * n3 - 37.0L / 840 * n4, 4397.0L / 161280 * n4};
    e.delta = {0, 2 * n - 2.0L / 3 * n2 - 2 * n3 + 116.0L / 45 * n4,
               7.0L / 3 * n2 - 8.0L / 5 * n3 - 227.0L / 45 * n4, 56.0L / 15 * n3 - 136.0L / 35 * n4,
               4279.0L / 630 * n4};
    // The scale factor is folded into the radius, so the forward routine multiplies by k0ahat once
    // and the inverse divides by it once.
    const long double ahat = a / (1 + n) * (1 + n2 / 4 + n4 / 64);
    e.k0ahat = k0 * ahat;
    return e;
}

// Each forward wrapper has an inverse on the same ellipsoid; mixing pairs would shift the
// position. The inverses need no exception rule because the caller supplies the zone.
void latlontoutm_ed50(long double& lat, long double& lon, int& zone) {
    latlontoutm(intl1924(), Exceptions::NorwaySvalbard, lat, lon, zone);
}
void utmtolatlon_ed50(long double& easting, long double& northing, int zone, bool south) {
    utmtolatlon(intl1924(), easting, northing, zone, south);
}
// Without exceptions, 60 N, 5 E falls in zone 31 here but in zone 32 in the other three forward
// routines.
void latlontoutm_nad27(long double& lat, long double& lon, int& zone) {
    latlontoutm(clarke1866(), Exceptions::None, lat, lon, zone);
}
void utmtolatlon_nad27(long double& easting, long double& northing, int zone, bool south) {
    utmtolatlon(clarke1866(), easting, northing, zone, south);
}
void latlontoutm_wgs84(long double& lat, long double& lon, int& zone) {
    latlontoutm(wgs84(), Exceptions::NorwaySvalbard, lat, lon, zone);
}
void utmtolatlon_wgs84(long double& easting, long double& northing, int zone, bool south) {
    utmtolatlon(wgs84(), easting, northing, zone, south);
}
// At 78 N, 10 E this gives zone 32 by the general rule, where the routines with the Svalbard zones
// give 33.
void latlontoutm_nad83(long double& lat, long double& lon, int& zone) {
    latlontoutm(grs80(), Exceptions::Norway, lat, lon, zone);
}
void utmtolatlon_nad83(long double& easting, long double& northing, int zone, bool south) {
    utmtolatlon(grs80(), easting, northing, zone, south);
}

// The edges belong to the window. A NaN coordinate fails the comparisons and counts as outside.
bool insidert90(long double lat, long double lon) {
    return lat >= 55 && lat <= 70 && lon >= 10 && lon <= 25;
}

// At 45 degrees cos(2 phi) is zero and sin(2 phi) is one, so the arc is 45 * rt90A0 - rt90A2,
// about 4984439.27 m.
long double rt90arc(long double phi) {
    const long double c2 = std::cos(2 * phi);
    return rt90A0 * phi * rad2deg -
           std::sin(2 * phi) * (rt90A2 - c2 * (rt90A4 - c2 * (rt90A6 - rt90A8 * c2)));
}

// Expands northing and easting in powers of L, the longitude difference in radians times cos(phi).
// On the central meridian L is zero, leaving the meridian arc as northing and 1500000 as easting.
void latlontort90(long double& lat, long double& lon) {
    // The zero pair is the only sign of a refusal, so a caller must test for it or call insidert90
    // first.
    if (!insidert90(lat, lon)) {
        lat = 0;
        lon = 0;
        return;
    }
    const long double phi = lat * deg2rad;
    const long double cphi = std::cos(phi);
    const long double eta2 = rt90e2 * cphi * cphi;
    // The radius of curvature across the meridian at this latitude, which turns the angle L into
    // metres.
    const long double N = rt90c / std::sqrt(1 + eta2);
    const long double t = std::tan(phi);
    const long double t2 = t * t;
    const long double L = (lon - rt90lon0) * cphi * deg2rad;
    const long double L2 = L * L;
    const long double X =
        rt90arc(phi) + N * t * L2 * (0.5L + L2 * twentyfourth * (5 - t2 + 9 * eta2));
    const long double Y =
        rt90falseeasting + N * L *
                               (1 + L2 * sixth * (1 - t2 + eta2) +
                                L2 * L2 * hundredtwentieth * (5 - 18 * t2 + t2 * t2));
    lat = Y;
    lon = X;
}

void rt90tolatlon(long double& easting, long double& northing) {
    // First estimate of the latitude whose meridian arc equals the northing, taking every degree
    // as equally long. A northing of 4984439.27 gives about 44.8561 degrees, and the correction in
    // phi1 adds about 0.1439 to reach 45.
    const long double phi0 = northing * rt90invA0 * deg2rad;
    const long double c2 = std::cos(2 * phi0);
    const long double phi1 = phi0 + std::sin(2 * phi0) * (rt90F2 + c2 * (rt90F4 + rt90F6 * c2));
    const long double cphi = std::cos(phi1);
    const long double eta2 = rt90e2 * cphi * cphi;
    const long double N = rt90c / std::sqrt(1 + eta2);
    const long double t = std::tan(phi1);
    const long double t2 = t * t;
    // The offset from the central meridian as a fraction of N at phi1. When it is zero the
    // latitude is phi1 and the longitude rt90lon0.
    const long double y = (easting - rt90falseeasting) / N;
    const long double y2 = y * y;
    const long double lat =
        (phi1 -
         t * y2 * ((1 + eta2) / 2 - y2 * twentyfourth * (5 + 3 * t2 + 6 * eta2 - 6 * t2 * eta2))) *
        rad2deg;
    // Dividing by cphi turns the offset into a longitude difference, since meridians draw together
    // towards the pole.
    const long double lon =
        rt90lon0 + (y / cphi) * rad2deg *
                       (1 - y2 * ((1 + 2 * t2 + eta2) * sixth -
                                  y2 * hundredtwentieth * (5 + 28 * t2 + 24 * t2 * t2)));
    easting = lat;
    northing = lon;
}
