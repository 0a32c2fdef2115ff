// Gridding: z known at scattered points (x, y) interpolated onto a regular matrix of nodes over a
// square region, by inverse distance weighting, thin-plate spline or multiquadric radial basis
// functions, or ordinary kriging with a semivariogram model. Every method works on the residuals
// from the least-squares plane z = b0 + b1 x + b2 y and adds the plane back at the nodes.
//
// Vectors are 1-based (element 0 unused); a matrix is [1..M][1..N], row 1 at the top.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/arrays.h"
#include "core/progress.h"

namespace gridding {

struct Points {
    int n = 0;
    TarrayD x, y;       // [1..n]
    TarrayD z;          // [1..n]: residuals of z from the plane
    TarrayD zorg;       // [1..n]: z as read
    QStringList names;  // entry i - 1: the row name of point i
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    double xm = 0.0, ym = 0.0, zm = 0.0;  // the means the plane passes through
    TarrayD dvec, svec;  // [1..n(n-1)/2]: distance and semivariance 0.5 (r_i - r_j)^2 of a pair
    // [1..n(n-1)/2]: |x_i| + |x_j| + |y_i| + |y_j|, the magnitude of the coordinates whose
    // rounding a pair's distance carries
    TarrayD dmag;
    QString error;  // the refusal, empty when the points are usable
};

// The rows of a three-column selection whose x, y and z are all known, in order, with the plane
// and the pairs. error: "Three columns required (x, y, z)", "At least 3 rows required", or (the
// normal equations of the plane being singular, all points on one line) the solver's message.
Points prepare(const Tmyarray& a);

// The square region: 5 % wider than the longer side of the points' bounding box, centred on it.
struct Region {
    double minx = 0.0, maxx = 0.0, miny = 0.0, maxy = 0.0;
};
Region boundgridding(const TarrayD& x, const TarrayD& y, int n);
// Node (i, j) of an M x N matrix (M, N >= 2): the first and last nodes on the region's edges.
double nodeX(const Region& r, int j, int N);
double nodeY(const Region& r, int i, int M);
// The centre of cell (i, j) when the region is cut into N x M equal cells.
double cellX(const Region& r, int j, int N);
double cellY(const Region& r, int i, int M);

// ---- Semivariogram ----

enum Model { spherical = 0, exponential = 1, gaussian = 2, cubic = 3 };
inline constexpr int modelCount = 4;
// The names of the semivariogram models, in the enum's order.
inline constexpr const char* modelNames[modelCount] = {"Spherical", "Exponential", "Gaussian",
                                                       "Cubic"};

struct Semivariogram {
    int model = -1;  // -1 before any is chosen
    double nugget = 0.0, scale = 0.0, range = 1.0;
};

// The shape of a model at t = h / range (0 at t = 0, 1 at and beyond the range for the
// spherical and cubic models); 0 for an unknown model number.
double modelshape(double t, int model);
// nugget + scale * shape(h / range); the nugget itself at h = 0; 0 for an unknown model.
double semimodel(double h, const Semivariogram& s);

struct Bins {
    int numbins = 0;
    double maxxsemi = 0.0;     // the largest pair distance D
    TarrayD bindvec, binsvec;  // [1..numbins]: mean distance and mean semivariance, 0 when empty
};
// Bin k holds the pairs with (k - 1) D / numbins <= d < k D / numbins (those at D in none). A
// distance within the rounding of an edge lies on it (core/roundingbounds.h): the rounding of
// its own coordinates, dmag[k], and of those of the largest distance, which sets the edges, so
// that a regular grid written in other units or at map coordinates bins as its integers do.
// Without dmag the distances are taken as exact.
Bins calcbins(const TarrayD& dvec, const TarrayD& svec, int numbins, const TarrayD& dmag = {});
// The slack of each distance against the edges above ([1..pairs], 0 without dmag): the
// rounding of its own coordinates and of the largest distance's (core/roundingbounds.h), which
// the histogram of the distances takes too, so that its bars agree with the bins.
TarrayD binSlacks(const TarrayD& dvec, const TarrayD& dmag);
// The largest bin count the Bins box takes: each bin is a point of the fitted model, and a
// larger count is ignored like any other text that is no bin count.
inline constexpr int maxBins = 1000;

// Sum over the bins (empty ones as (0, 0)) of (mean semivariance - model)^2.
double sserror(const Bins& b, const Semivariogram& s);

// Least squares of the bins on (1, shape(h / range)) by singular value decomposition: nugget and
// scale for a fixed model and range, and the sum of squared errors.
struct SemiFit {
    double nugget = 0.0, scale = 0.0, chisq = 0.0;
    QString error;  // the decomposition's message, empty when it succeeded
};
SemiFit svdfit(const Bins& b, int model, double range);

// The best of the four models over the ranges D/2 + k D/1000, k = 0..1000 (ties keep the lowest
// model, then the shortest range).
struct Optimum {
    Semivariogram best;  // the best so far when the decomposition failed
    QString error;       // the decomposition's message, empty when it succeeded
};
Optimum optimize(const Bins& b);

// ---- Interpolation ----

enum Method { inverseDistance = 0, thinPlate = 1, multiquadric = 2, kriging = 3 };

struct Options {
    Method method = inverseDistance;
    int K = 10;  // neighbourhood of inverse distance weighting
    Semivariogram model;
};

struct GridResult {
    TarrayDD grd;      // [1..M][1..N]: z at the nodes, plane included
    TarrayDD varians;  // [1..M][1..N]: kriging standard error (0 for the other methods)
    Region region;
    QString error;  // a singular system: the solver's message, nothing to show
};

// The plane's value at (x, y), b0 + b1 x + b2 y formed about the means.
double plane(const Points& p, double x, double y);

// The matrix of M x N nodes (M, N >= 2; K within 1..n for inverse distance weighting).
GridResult interpolate(const Points& p, const Options& o, int M, int N,
                       const Progress& progress = {});

// Leave-one-out estimates of z at every point from the other n - 1 (plane included); error is the
// solver's message after a singular system.
struct CrossValidation {
    TarrayD zjack;  // [1..n]
    QString error;
};
CrossValidation crossvalidate(const Points& p, const Options& o, const Progress& progress = {});

// Single-point pieces, residual scale (for tests and the routines above).
// Inverse distance weighting (power 1) of the K nearest of the points k != skip at (x, y); dist,
// res and size are work vectors of n + 1 entries at least. Distances equal in exact arithmetic
// are tied within the rounding of the coordinates they were formed from.
double idwAt(const Points& p, int K, double x, double y, int skip, TarrayD& dist, TarrayD& res,
             TarrayD& size);
// The same with a work vector of its own for the sizes.
double idwAt(const Points& p, int K, double x, double y, int skip, TarrayD& dist, TarrayD& res);

// ---- The map ----

// The starting model of a new selection: nugget 0, range 0.8 D (D the largest pair distance) and
// scale the largest mean semivariance of the bins; the model number is left as it is.
Semivariogram startingModel(const Bins& b);

// The smallest and largest value of a matrix [1..M][1..N] (both 0 when it is empty): the range of
// the map's colour scale.
struct ValueRange {
    double min = 0.0, max = 0.0;
};
ValueRange matrixRange(const TarrayDD& s);

// Whether the centre of cell (i, j) of an M x N matrix over the region lies inside or on the
// hull (hx, hy) (counter-clockwise, as convexhull gives it).
bool cellInHull(const Region& r, int i, int j, int M, int N, const TarrayD& hx, const TarrayD& hy);
// The matrix with every cell whose centre lies outside the hull set to blank.
TarrayDD cropToHull(const TarrayDD& s, const Region& r, const TarrayD& hx, const TarrayD& hy,
                    double blank);

// ---- Tables ----

// Header row (cell-centre x of each column) and one row per matrix row: cell-centre y, then the
// values; cells whose centre is outside the hull (when crop) read 0. 15 significant digits.
QList<QStringList> numbersRows(const TarrayDD& s, const Region& r, bool crop, const TarrayD& hx,
                               const TarrayD& hy);
// "", "x", "y", "z", "Cross val", "Difference", then one row per point; without estimates the
// last two columns are empty.
QList<QStringList> crossvalRows(const Points& p, const TarrayD* zjack);
// Mean squared difference of z and its estimates.
double crossvalMse(const Points& p, const TarrayD& zjack);

}  // namespace gridding
