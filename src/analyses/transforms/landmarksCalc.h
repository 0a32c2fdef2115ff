// Landmark superimposition and orientation on a matrix of specimens: one specimen per row,
// its landmarks in order along the row (x1, y1, x2, y2, ... or x1, y1, z1, ...).
// Generalised Procrustes fitting in 2-D (Rohlf and Slice's iterative least squares) and 3-D,
// Bookstein shape coordinates, and rotations and mirrorings of a whole data set.
#pragma once

#include <QString>

#include "core/arrays.h"

namespace landmarks {

// Rotates specimen i of X (n x k*d, row layout as above) onto the target configuration
// T[1..k*d]: A[a][b] = sum over landmarks of T_a X_b (in 3-D divided by the product of the two
// centroid sizes), A = U W V^T, K = V U^T, every landmark row becomes itself times K.
// Reflections are not excluded.
void rotateOnto(TarrayDD& X, int i, const TarrayD& T, int k, int d);

// Centroid size of specimen i: the square root of its summed squared distances from its
// centroid.
double centroidSize(const TarrayDD& X, int i, int k, int d);

// Rohlf and Slice's iterative generalised least-squares superimposition of M centred specimens
// of unit size with N2 landmarks (Rohlf & Slice 1990, Syst. Zool. 39:40-59), in place on Xp.
// At most 1000 iterations; stops when M(1 - |Y|^2) changes by at most 1e-4.
void RohlfSliceLs2D(TarrayDD& Xp, int M, int N2);

// The 3-D fit of n centred unit-size specimens with k landmarks: rotation of each specimen onto
// the mean of the others until the summed pairwise squared distances fall by less than 0.1,
// then scaling by the first eigenvector of the specimens' correlation matrix (power
// iteration), repeated while the total falls by 0.1 or more. false when a specimen has no
// spread ("Zero stdev in column").
bool procrustes3d(TarrayDD& X, int n, int k);

struct ProcrustesOptions {
    int dimension = 2;      // 2 or 3
    bool majorAxis = true;  // rotate the whole set onto its principal axes
    bool keepSize = false;  // give every specimen back its initial centroid size
};

struct ProcrustesResult {
    TarrayDD coords;  // [1..n][1..numcolumns], the fitted coordinates
    TarrayD sizes;    // [1..n], initial centroid sizes
    QString error;    // non-empty: nothing to write
};

// Checks the layout ("At least 2 rows and columns required", "Wrong number of columns"), the
// values ("Missing values not supported", specimens whose landmarks all coincide) and fits.
ProcrustesResult procrustes(const TarrayDD& arr, int n, int ncols, const ProcrustesOptions& o);

// Bookstein shape coordinates of a[1..n][1..ncols] in place: landmark 1 to (0, 0), landmark 2 to
// (1, 0). An odd last column is left alone, and so are fewer than two landmarks. A specimen
// whose baseline landmarks coincide has no coordinates: every landmark of it becomes missing.
void bookstein(TarrayDD& a, int n, int ncols);

enum class Rotation { r0, rm90, r90, r180 };
enum class Flip { none, topBottom, leftRight };

// Turns the whole data set a[1..n][1..ncols] about its grand centroid (the mean of all its
// landmarks) and mirrors it; the result stays centred there. An odd last column takes part in
// neither.
void transformLandmarks(TarrayDD& a, int n, int ncols, Rotation rotation, Flip flip);

}  // namespace landmarks
