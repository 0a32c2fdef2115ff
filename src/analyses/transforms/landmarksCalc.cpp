/*
 * Fits landmark configurations to one another, or re-expresses them in other axes, on 1-based
 * matrices with one specimen per row. procrustes checks its input, centres the specimens, scales
 * them to unit size, passes them to the 2-D or 3-D fit, and can then turn the whole set and
 * restore sizes. Both fits alternate between turning specimens with rotateOnto and rescaling them,
 * and they rely on that centring because they work with raw coordinate products. bookstein and
 * transformLandmarks are independent of the fits and change 2-D data in place.
 */
#include "analyses/transforms/landmarksCalc.h"

#include <cmath>

#include "core/constants.h"
#include "core/linalg.h"

namespace landmarks {

namespace {

// Each landmark takes d columns, so coordinate a of landmark l is column (l - 1) * d + a: in 2-D,
// x of landmark 2 is column 3.
double coord(const TarrayDD& X, int i, int l, int a, int d) {
    return X[std::size_t(i)][std::size_t((l - 1) * d + a)];
}

double sumSquares(const TarrayD& x, int len) {
    double s = 0;
    for (int q = 1; q <= len; ++q) s += x[std::size_t(q)] * x[std::size_t(q)];
    return s;
}

// Every coordinate is centred on its own mean first: landmarks (0, 0) and (2, 0) have mean (1, 0),
// deviations of -1 and 1 in x, and size sqrt(2). Coinciding landmarks give 0.
double sizeOfConfiguration(const TarrayD& x, int k, int d) {
    double s = 0;
    for (int a = 1; a <= d; ++a) {
        double m = 0;
        for (int l = 1; l <= k; ++l) m += x[std::size_t((l - 1) * d + a)];
        m /= k;
        for (int l = 1; l <= k; ++l) {
            const double v = x[std::size_t((l - 1) * d + a)] - m;
            s += v * v;
        }
    }
    return std::sqrt(s);
}

// Mean configuration of the specimens, leaving one out (skip > 0) or none.
TarrayD meanConfiguration(const TarrayDD& X, int n, int len, int skip = 0) {
    TarrayD Y = newVector(len);
    // A skip of 0 matches no row because i starts at 1. Leaving one out needs n of at least 2, or
    // the divisor is 0.
    const int count = skip > 0 ? n - 1 : n;
    for (int i = 1; i <= n; ++i) {
        if (i == skip) continue;
        for (int q = 1; q <= len; ++q) Y[std::size_t(q)] += X[std::size_t(i)][std::size_t(q)];
    }
    for (int q = 1; q <= len; ++q) Y[std::size_t(q)] /= count;
    return Y;
}

// Sum over pairs i < j of |X_i - X_j|^2.
double pairDistances(const TarrayDD& X, int n, int len) {
    double D = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            for (int q = 1; q <= len; ++q) {
                const double v =
                    X[std::size_t(i)][std::size_t(q)] - X[std::size_t(j)][std::size_t(q)];
                D += v * v;
            }
    return D;
}

}  // namespace

double centroidSize(const TarrayDD& X, int i, int k, int d) {
    return sizeOfConfiguration(X[std::size_t(i)], k, d);
}

// The singular value decomposition of the cross products of target and specimen gives the
// orthogonal matrix that best turns the specimen towards T. Nothing is centred here, so both
// configurations must already have their centroid at the origin.
void rotateOnto(TarrayDD& X, int i, const TarrayD& T, int k, int d) {
    TarrayDD A = newMatrix(d, d), V = newMatrix(d, d);
    TarrayD w = newVector(d);
    for (int a = 1; a <= d; ++a)
        for (int b = 1; b <= d; ++b)
            for (int l = 1; l <= k; ++l)
                A[std::size_t(a)][std::size_t(b)] +=
                    T[std::size_t((l - 1) * d + a)] * coord(X, i, l, b, d);
    if (d == 3) {
        const double scale = centroidSize(X, i, k, d) * sizeOfConfiguration(T, k, d);
        if (scale > 0)
            for (int a = 1; a <= d; ++a)
                for (int b = 1; b <= d; ++b) A[std::size_t(a)][std::size_t(b)] /= scale;
    }
    int err = 0;
    // svdcmp leaves U in A, which is why the product below reads A as U. On an error the specimen
    // keeps its old orientation and the caller is not told.
    svdcmp(A, d, d, w, V, err);
    if (err) return;
    // K = V U^T; the landmark row p becomes p K.
    TarrayDD K = newMatrix(d, d);
    for (int a = 1; a <= d; ++a)
        for (int b = 1; b <= d; ++b)
            for (int c = 1; c <= d; ++c)
                K[std::size_t(a)][std::size_t(b)] +=
                    V[std::size_t(a)][std::size_t(c)] * A[std::size_t(b)][std::size_t(c)];
    TarrayD p = newVector(d);
    for (int l = 1; l <= k; ++l) {
        // The landmark is copied first, because its coordinates are overwritten one by one while
        // the later ones still need the old values.
        for (int a = 1; a <= d; ++a) p[std::size_t(a)] = coord(X, i, l, a, d);
        for (int b = 1; b <= d; ++b) {
            double s = 0;
            for (int a = 1; a <= d; ++a) s += p[std::size_t(a)] * K[std::size_t(a)][std::size_t(b)];
            X[std::size_t(i)][std::size_t((l - 1) * d + b)] = s;
        }
    }
}

void RohlfSliceLs2D(TarrayDD& Xp, int M, int N2) {
    const int len = 2 * N2;
    // Turning the others onto the first specimen gives a usable starting mean; averaging unlike
    // orientations would let coordinates cancel out.
    for (int i = 2; i <= M; ++i) rotateOnto(Xp, i, Xp[1], N2, 2);
    TarrayD Y = meanConfiguration(Xp, M, len);
    // For unit-size specimens this is the summed squared distance from their mean Y. It is 0 when
    // they coincide, as Y then has length 1 too.
    double r = M * (1 - sumSquares(Y, len));
    TarrayD beta = newVector(M);
    for (int iter = 0; iter < 1000; ++iter) {
        for (int i = 1; i <= M; ++i) rotateOnto(Xp, i, Y, N2, 2);
        Y = meanConfiguration(Xp, M, len);
        const double yy = sumSquares(Y, len);
        for (int i = 1; i <= M; ++i) {
            double xy = 0;
            for (int q = 1; q <= len; ++q)
                xy += Xp[std::size_t(i)][std::size_t(q)] * Y[std::size_t(q)];
            const double xx = sumSquares(Xp[std::size_t(i)], len);
            // With xx = 1, yy = 0.64 and xy = 0.64 the quotient is 1 and the specimen keeps its
            // size. A quotient that is not positive gives a factor of 0, which also keeps a
            // negative number out of the square root. The factors act on Xp in place, so they
            // build up over the iterations.
            const double b2 = xy / (xx * yy);
            beta[std::size_t(i)] = b2 > 0 ? std::sqrt(b2) : 0;
            for (int q = 1; q <= len; ++q)
                Xp[std::size_t(i)][std::size_t(q)] *= beta[std::size_t(i)];
        }
        double betasum = 0;
        TarrayD Z = newVector(len);
        for (int i = 1; i <= M; ++i) {
            betasum += beta[std::size_t(i)];
            for (int q = 1; q <= len; ++q)
                Z[std::size_t(q)] += beta[std::size_t(i)] * Xp[std::size_t(i)][std::size_t(q)];
        }
        if (betasum <= 0) break;
        for (int q = 1; q <= len; ++q) Z[std::size_t(q)] /= betasum;
        Y = Z;
        const double rnew = M * (1 - sumSquares(Y, len));
        if (std::fabs(r - rnew) <= 1e-4) break;
        r = rnew;
    }
}

bool procrustes3d(TarrayDD& X, int n, int k) {
    const int len = 3 * k;
    double Douter = noBestYet;
    // Bounds on the passes: each pass lowers the total by at least 0.1, but a total that is
    // not a number would never stop.
    for (int outer = 0; outer < 1000; ++outer) {
        double Dinner = noBestYet;
        for (int inner = 0; inner < 1000; ++inner) {
            for (int i = 1; i <= n; ++i) {
                // The target leaves out specimen i, so the specimen is not drawn towards itself,
                // and it already contains the new orientations of specimens 1 to i - 1.
                const TarrayD T = meanConfiguration(X, n, len, i);
                rotateOnto(X, i, T, k, 3);
            }
            const double D = pairDistances(X, n, len);
            // The negated comparison makes a difference that is not a number end the loop too. The
            // rotations of the last pass stay applied, whether or not they lowered the total.
            if (!(Dinner - D >= 0.1)) break;
            Dinner = D;
        }
        // Specimens as the columns of a 3k x n matrix: x coordinates, then y, then z.
        TarrayDD P = newMatrix(len, n);
        for (int i = 1; i <= n; ++i)
            for (int a = 1; a <= 3; ++a)
                for (int l = 1; l <= k; ++l)
                    P[std::size_t((a - 1) * k + l)][std::size_t(i)] = coord(X, i, l, a, 3);
        TarrayD m = newVector(n), sd = newVector(n);
        for (int i = 1; i <= n; ++i) {
            for (int l = 1; l <= len; ++l) m[std::size_t(i)] += P[std::size_t(l)][std::size_t(i)];
            m[std::size_t(i)] /= len;
        }
        TarrayDD C = newMatrix(n, n);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                double s = 0;
                for (int l = 1; l <= len; ++l)
                    s += (P[std::size_t(l)][std::size_t(i)] - m[std::size_t(i)]) *
                         (P[std::size_t(l)][std::size_t(j)] - m[std::size_t(j)]);
                C[std::size_t(i)][std::size_t(j)] = s / (len - 1);
            }
        for (int i = 1; i <= n; ++i) {
            sd[std::size_t(i)] = std::sqrt(C[std::size_t(i)][std::size_t(i)]);
            if (sd[std::size_t(i)] == 0) return false;
        }
        // The start is a vector of unit length with equal weights, for n = 4 four times 0.5. Each
        // round multiplies it by the correlation matrix and normalises it, until it moves by less
        // than 0.01 or 100 rounds are done.
        TarrayD phi = newVector(n, std::sqrt(1.0 / n)), next = newVector(n);
        for (int iter = 0; iter < 100; ++iter) {
            double norm = 0;
            for (int i = 1; i <= n; ++i) {
                double s = 0;
                for (int j = 1; j <= n; ++j)
                    s += C[std::size_t(i)][std::size_t(j)] /
                         (sd[std::size_t(i)] * sd[std::size_t(j)]) * phi[std::size_t(j)];
                next[std::size_t(i)] = s;
                norm += s * s;
            }
            norm = std::sqrt(norm);
            double change = 0;
            for (int i = 1; i <= n; ++i) {
                next[std::size_t(i)] /= norm;
                const double dd = next[std::size_t(i)] - phi[std::size_t(i)];
                change += dd * dd;
            }
            phi = next;
            if (std::sqrt(change) < 0.01) break;
        }
        double S = 0;
        for (int j = 1; j <= n; ++j) S += sumSquares(X[std::size_t(j)], len);
        for (int i = 1; i <= n; ++i) {
            // phi has unit length, so specimen i ends with squared size S * phi[i]^2 and the total
            // S is kept. For four specimens of size 1 and weights of 0.5, f is sqrt(4 / 1) * 0.5 =
            // 1 and nothing changes.
            const double f =
                std::sqrt(S / sumSquares(X[std::size_t(i)], len)) * phi[std::size_t(i)];
            for (int q = 1; q <= len; ++q) X[std::size_t(i)][std::size_t(q)] *= f;
        }
        const double D = pairDistances(X, n, len);
        if (!(Douter - D >= 0.1)) break;
        Douter = D;
    }
    return true;
}

// The fit runs on the copy X and leaves arr as it is. After a failed check coords stays empty, so
// callers must test error before they use the result.
ProcrustesResult procrustes(const TarrayDD& arr, int n, int ncols, const ProcrustesOptions& o) {
    ProcrustesResult res;
    const int d = o.dimension;
    const int k = ncols / d;
    if (n < 2 || ncols < 2) {
        res.error = "At least 2 rows and columns required";
        return res;
    }
    if (ncols % d != 0) {
        res.error = "Wrong number of columns";
        return res;
    }
    for (int i = 1; i <= n; ++i)
        for (int q = 1; q <= ncols; ++q)
            if (isMissing(arr[std::size_t(i)][std::size_t(q)])) {
                res.error = "Missing values not supported";
                return res;
            }
    TarrayDD X = arr;
    res.sizes = newVector(n);
    for (int i = 1; i <= n; ++i) {
        const double s = centroidSize(X, i, k, d);
        // The size is a divisor further down, so 0 is refused here, and the negated test catches
        // NaN as well. A specimen with a single landmark also ends here, since that landmark is
        // its own centroid.
        if (!(s > 0)) {
            res.error = "All landmarks coincide in a specimen";
            return res;
        }
        res.sizes[std::size_t(i)] = s;
        for (int a = 1; a <= d; ++a) {
            double m = 0;
            for (int l = 1; l <= k; ++l) m += coord(X, i, l, a, d);
            m /= k;
            for (int l = 1; l <= k; ++l) X[std::size_t(i)][std::size_t((l - 1) * d + a)] -= m;
        }
        for (int q = 1; q <= ncols; ++q) X[std::size_t(i)][std::size_t(q)] /= s;
    }
    if (d == 2) {
        RohlfSliceLs2D(X, n, k);
    } else if (!procrustes3d(X, n, k)) {
        res.error = "Zero stdev in column";
        return res;
    }
    if (o.majorAxis) {
        const int points = n * k;
        TarrayD x = newVector(points), y = newVector(points), z = newVector(points);
        for (int i = 1, p = 0; i <= n; ++i)
            for (int l = 1; l <= k; ++l) {
                ++p;
                x[std::size_t(p)] = coord(X, i, l, 1, d);
                y[std::size_t(p)] = coord(X, i, l, 2, d);
                if (d == 3) z[std::size_t(p)] = coord(X, i, l, 3, d);
            }
        if (d == 2)
            principal2d(x, y, points);
        else
            principal3d(x, y, z, points);
        // The points of the whole set were turned together, which keeps the fit between specimens.
        // p runs in the order in which they were gathered, p = (i - 1) * k + l, so each returns to
        // its own slot.
        for (int i = 1, p = 0; i <= n; ++i)
            for (int l = 1; l <= k; ++l) {
                ++p;
                X[std::size_t(i)][std::size_t((l - 1) * d + 1)] = x[std::size_t(p)];
                X[std::size_t(i)][std::size_t((l - 1) * d + 2)] = y[std::size_t(p)];
                if (d == 3) X[std::size_t(i)][std::size_t((l - 1) * d + 3)] = z[std::size_t(p)];
            }
    }
    // The factor uses the size measured after the fit: an initial size of 12 and a fitted size of
    // 0.8 give 15.
    if (o.keepSize)
        for (int i = 1; i <= n; ++i) {
            const double now = centroidSize(X, i, k, d);
            if (now > 0)
                for (int q = 1; q <= ncols; ++q)
                    X[std::size_t(i)][std::size_t(q)] *= res.sizes[std::size_t(i)] / now;
        }
    res.coords = std::move(X);
    return res;
}

void bookstein(TarrayDD& a, int n, int ncols) {
    const int k = ncols / 2;
    if (k < 2) return;
    for (int i = 1; i <= n; ++i) {
        TarrayD& row = a[std::size_t(i)];
        // These are copies because j = 1 and j = 2 overwrite the baseline that the later landmarks
        // still need.
        const double x1 = row[1], y1 = row[2], x2 = row[3], y2 = row[4];
        const double D2 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
        for (int j = 1; j <= k; ++j) {
            const double xj = row[std::size_t(2 * j - 1)], yj = row[std::size_t(2 * j)];
            if (!(D2 > 0)) {
                row[std::size_t(2 * j - 1)] = missing;
                row[std::size_t(2 * j)] = missing;
                continue;
            }
            // The offset from landmark 1 is projected onto the baseline and onto its
            // perpendicular. For a baseline from (0, 0) to (2, 0), D2 is 4 and landmark (1, 1)
            // becomes (2 / 4, 2 / 4) = (0.5, 0.5).
            row[std::size_t(2 * j - 1)] = ((x2 - x1) * (xj - x1) + (y2 - y1) * (yj - y1)) / D2;
            row[std::size_t(2 * j)] = ((x2 - x1) * (yj - y1) - (y2 - y1) * (xj - x1)) / D2;
        }
    }
}

void transformLandmarks(TarrayDD& a, int n, int ncols, Rotation rotation, Flip flip) {
    const int k = ncols / 2;
    const int m = n * k;  // the landmarks, also when an odd last column stands beside them
    if (m < 1) return;
    double cx = 0, cy = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= k; ++j) {
            cx += a[std::size_t(i)][std::size_t(2 * j - 1)];
            cy += a[std::size_t(i)][std::size_t(2 * j)];
        }
    cx /= m;
    cy /= m;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= k; ++j) {
            double& x = a[std::size_t(i)][std::size_t(2 * j - 1)];
            double& y = a[std::size_t(i)][std::size_t(2 * j)];
            const double dx = x - cx, dy = y - cy;
            double u = dx, v = dy;
            switch (rotation) {
                case Rotation::r0:
                    break;
                case Rotation::rm90:
                    // The offset (1, 0) goes to (0, 1), counter-clockwise when y points up; r90
                    // sends it to (0, -1).
                    u = -dy;
                    v = dx;
                    break;
                case Rotation::r90:
                    u = dy;
                    v = -dx;
                    break;
                case Rotation::r180:
                    u = -dx;
                    v = -dy;
                    break;
            }
            // Mirroring follows the rotation, and the order counts: r90 takes (1, 0) to (0, -1)
            // and topBottom then gives (0, 1), whereas mirroring first would end at (0, -1).
            if (flip == Flip::topBottom) v = -v;
            if (flip == Flip::leftRight) u = -u;
            x = u;
            y = v;
        }
}

}  // namespace landmarks
