#include "analyses/geometry/griddingCalc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/constants.h"
#include "core/descriptive.h"
#include "core/hull.h"
#include "core/linalg.h"
#include "core/reportkit.h"
#include "core/resampling.h"
#include "core/roundingbounds.h"
#include "core/simd.h"

namespace gridding {

namespace {

std::size_t toIndex(int i) {
    return std::size_t(i);
}

// The rows M and columns N of a matrix [1..M][1..N].
struct MatrixSize {
    int M = 0, N = 0;
};
MatrixSize matrixSize(const TarrayDD& s) {
    const int M = int(s.size()) - 1;
    return {M, M > 0 ? int(s[1].size()) - 1 : 0};
}

// The radial basis kernels: r^2 ln r (thin-plate spline) and r (multiquadric); 0 at r = 0.
double radialKernel(double r, Method m) {
    if (r <= 0.0) return 0.0;
    return m == thinPlate ? r * r * std::log(r) : r;
}

// The bordered radial-basis system of the points other than skip (0: all) in scaled
// coordinates, solved for the residuals: weights w[1..m] and the linear part a0, ax, ay.
struct Rbf {
    TarrayD x, y, w;        // [1..m], scaled
    double scale = 1000.0;  // the divisor of the coordinates
    double a0 = 0.0, ax = 0.0, ay = 0.0;
    int m = 0;
    QString error;  // the solver's message, empty when the system was solved
};

// The coordinates are divided by 1000 (km for metres). Below an extent of 1 (coordinates in
// degrees over a few metres, or at 1E-8) the divisor shrinks with the extent, by the power of two
// that brings it into [0.5, 1), so that the kernel keeps the size it has beside the border of
// ones at an extent near 1: r^2 ln r of points 1E-11 apart would be lost in the rounding of the
// ones and the system refused. The interpolant does not depend on the divisor c in exact
// arithmetic: (r/c)^2 ln(r/c) = (r^2 ln r - r^2 ln c)/c^2, and the weights' sum of r^2 terms is
// a constant (they sum to 0 and are orthogonal to x and y), which the linear part absorbs; r/c
// is r scaled. So the surface is that of the same points in other units.
double rbfScale(const Points& p) {
    double xlo = HUGE_VAL, xhi = -HUGE_VAL, ylo = HUGE_VAL, yhi = -HUGE_VAL;
    for (int k = 1; k <= p.n; ++k) {
        xlo = std::min(xlo, p.x[toIndex(k)]);
        xhi = std::max(xhi, p.x[toIndex(k)]);
        ylo = std::min(ylo, p.y[toIndex(k)]);
        yhi = std::max(yhi, p.y[toIndex(k)]);
    }
    const double extent = std::max(xhi - xlo, yhi - ylo);
    if (!(extent > 0.0) || extent >= 1.0) return 1000.0;
    int e = 0;
    std::frexp(extent, &e);
    return std::ldexp(1000.0, e);
}

Rbf fitRbf(const Points& p, Method method, int skip) {
    Rbf f;
    f.scale = rbfScale(p);
    const double coordScale = f.scale;
    f.x.assign(1, 0.0);
    f.y.assign(1, 0.0);
    TarrayD r(1, 0.0);
    for (int k = 1; k <= p.n; ++k) {
        if (k == skip) continue;
        f.x.push_back(p.x[toIndex(k)] / coordScale);
        f.y.push_back(p.y[toIndex(k)] / coordScale);
        r.push_back(p.z[toIndex(k)]);
    }
    const int m = int(f.x.size()) - 1;
    f.m = m;
    const int order = m + 3;
    TarrayDD a = newMatrix(order, order);
    TarrayDD b = newMatrix(order, 1);
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= m; ++j)
            a[toIndex(i)][toIndex(j)] =
                i == j ? 0.0
                       : radialKernel(std::hypot(f.x[toIndex(i)] - f.x[toIndex(j)],
                                                 f.y[toIndex(i)] - f.y[toIndex(j)]),
                                      method);
        a[toIndex(i)][toIndex(m + 1)] = a[toIndex(m + 1)][toIndex(i)] = 1.0;
        a[toIndex(i)][toIndex(m + 2)] = a[toIndex(m + 2)][toIndex(i)] = f.x[toIndex(i)];
        a[toIndex(i)][toIndex(m + 3)] = a[toIndex(m + 3)][toIndex(i)] = f.y[toIndex(i)];
        b[toIndex(i)][1] = r[toIndex(i)];
    }
    f.error = gaussjError(a, order, b, 1);
    f.w.assign(toIndex(m + 1), 0.0);
    for (int k = 1; k <= m; ++k) f.w[toIndex(k)] = b[toIndex(k)][1];
    f.a0 = b[toIndex(m + 1)][1];
    f.ax = b[toIndex(m + 2)][1];
    f.ay = b[toIndex(m + 3)][1];
    return f;
}

// The value at (x, y) in unscaled coordinates.
double rbfAt(const Rbf& f, Method method, double x, double y) {
    const double X = x / f.scale, Y = y / f.scale;
    double v = f.a0 + f.ax * X + f.ay * Y;
    for (int k = 1; k <= f.m; ++k)
        v += f.w[toIndex(k)] *
             radialKernel(std::hypot(X - f.x[toIndex(k)], Y - f.y[toIndex(k)]), method);
    return v;
}

// The inverse of the ordinary kriging matrix of the points other than skip (0: all), order
// m + 1: semivariances between distinct points, 0 on the diagonal, a border of ones.
struct Krige {
    TarrayDD ginv;
    TarrayI index;  // [1..m]: the point of each row
    int m = 0;
    QString error;  // the solver's message, empty when the matrix was inverted
};

Krige krigeSystem(const Points& p, const Semivariogram& s, int skip) {
    Krige k;
    k.index.assign(1, 0);
    for (int i = 1; i <= p.n; ++i)
        if (i != skip) k.index.push_back(i);
    const int m = int(k.index.size()) - 1;
    k.m = m;
    k.ginv = newMatrix(m + 1, m + 1);
    TarrayDD& g = k.ginv;
    for (int i = 1; i <= m; ++i) {
        const int pi = k.index[toIndex(i)];
        for (int j = 1; j <= m; ++j) {
            const int pj = k.index[toIndex(j)];
            g[toIndex(i)][toIndex(j)] =
                i == j ? 0.0
                       : semimodel(std::hypot(p.x[toIndex(pi)] - p.x[toIndex(pj)],
                                              p.y[toIndex(pi)] - p.y[toIndex(pj)]),
                                   s);
        }
        g[toIndex(i)][toIndex(m + 1)] = g[toIndex(m + 1)][toIndex(i)] = 1.0;
    }
    TarrayDD ones = newMatrix(m + 1, 1, 1.0);
    k.error = gaussjError(g, m + 1, ones, 1);
    return k;
}

// The kriged residual at (x, y) and its variance; gvec is a work vector of m + 2 entries.
void krigeAt(const Points& p, const Semivariogram& s, const Krige& k, double x, double y,
             TarrayD& gvec, double& estimate, double& variance) {
    const int m = k.m;
    for (int l = 1; l <= m; ++l) {
        const int pl = k.index[toIndex(l)];
        gvec[toIndex(l)] = semimodel(std::hypot(x - p.x[toIndex(pl)], y - p.y[toIndex(pl)]), s);
    }
    gvec[toIndex(m + 1)] = 1.0;
    estimate = 0.0;
    variance = 0.0;
    for (int r = 1; r <= m + 1; ++r) {
        const TarrayD& row = k.ginv[toIndex(r)];
        double w = 0.0;
        for (int l = 1; l <= m + 1; ++l) w += row[toIndex(l)] * gvec[toIndex(l)];
        if (r <= m) {
            estimate += w * p.z[toIndex(k.index[toIndex(r)])];
            variance += w * gvec[toIndex(r)];
        } else {
            variance += w;
        }
    }
}

// The kriging of a block of up to krigeBlock nodes on one matrix row at once. Each node's weights
// are the same sums as krigeAt's, term by term in the same order; only independent sums
// (of other nodes and other rows of the inverse) run side by side, so that the inverse is read
// once per block and not once per node.
constexpr int krigeBlock = 8;

struct KrigeRow {
    // gT[l * krigeBlock + b]: the semivariance between point l + 1 and node b of the block (the
    // border's 1 at l = m); lanes beyond the block's width hold 0.
    TarrayD gT, w;  // w: the weights, laid out as gT
    explicit KrigeRow(int m)
        : gT(std::size_t(m + 1) * krigeBlock, 0.0), w(std::size_t(m + 1) * krigeBlock, 0.0) {}
};

// w[r][b] = sum over l = 1..m+1 of ginv[r][l] g[l][b], the terms added in the order of l; two
// rows of the inverse and eight nodes per pass.
void krigeWeights(const Krige& k, KrigeRow& row) {
    const int order = k.m + 1;
    const double* g = row.gT.data();
    int r = 0;
    for (; r + 2 <= order; r += 2) {
        const double* a = k.ginv[toIndex(r + 1)].data() + 1;
        const double* b = k.ginv[toIndex(r + 2)].data() + 1;
        double2 a0 = splat2(0.0), a1 = a0, a2 = a0, a3 = a0, b0 = a0, b1 = a0, b2 = a0, b3 = a0;
        for (int l = 0; l < order; ++l) {
            const double* gl = g + std::size_t(l) * krigeBlock;
            const double2 g0 = load2(gl), g1 = load2(gl + 2), g2 = load2(gl + 4),
                          g3 = load2(gl + 6);
            const double2 av = splat2(a[l]), bv = splat2(b[l]);
            a0 += av * g0;
            a1 += av * g1;
            a2 += av * g2;
            a3 += av * g3;
            b0 += bv * g0;
            b1 += bv * g1;
            b2 += bv * g2;
            b3 += bv * g3;
        }
        double* wa = row.w.data() + std::size_t(r) * krigeBlock;
        double* wb = wa + krigeBlock;
        store2(wa, a0);
        store2(wa + 2, a1);
        store2(wa + 4, a2);
        store2(wa + 6, a3);
        store2(wb, b0);
        store2(wb + 2, b1);
        store2(wb + 4, b2);
        store2(wb + 6, b3);
    }
    for (; r < order; ++r) {
        const double* a = k.ginv[toIndex(r + 1)].data() + 1;
        double2 a0 = splat2(0.0), a1 = a0, a2 = a0, a3 = a0;
        for (int l = 0; l < order; ++l) {
            const double* gl = g + std::size_t(l) * krigeBlock;
            const double2 av = splat2(a[l]);
            a0 += av * load2(gl);
            a1 += av * load2(gl + 2);
            a2 += av * load2(gl + 4);
            a3 += av * load2(gl + 6);
        }
        double* wa = row.w.data() + std::size_t(r) * krigeBlock;
        store2(wa, a0);
        store2(wa + 2, a1);
        store2(wa + 4, a2);
        store2(wa + 6, a3);
    }
}

// Kriges the nodes j0 .. j0 + width - 1 (width <= krigeBlock) of matrix row i into grd and
// varians (plane added), as krigeAt does node by node.
void krigeNodes(const Points& p, const Semivariogram& s, const Krige& k, const Region& region,
                int i, int M, int j0, int width, int N, KrigeRow& row, GridResult& g) {
    const int m = k.m;
    const double y = nodeY(region, i, M);
    double xs[krigeBlock] = {};
    for (int b = 0; b < width; ++b) xs[b] = nodeX(region, j0 + b, N);
    for (int l = 1; l <= m; ++l) {
        const int pl = k.index[toIndex(l)];
        const double px = p.x[toIndex(pl)], py = p.y[toIndex(pl)];
        double* gl = row.gT.data() + std::size_t(l - 1) * krigeBlock;
        for (int b = 0; b < width; ++b) gl[b] = semimodel(std::hypot(xs[b] - px, y - py), s);
        for (int b = width; b < krigeBlock; ++b) gl[b] = 0.0;
    }
    double* border = row.gT.data() + std::size_t(m) * krigeBlock;
    for (int b = 0; b < krigeBlock; ++b) border[b] = 1.0;
    krigeWeights(k, row);
    double estimate[krigeBlock] = {}, variance[krigeBlock] = {};
    for (int r = 1; r <= m; ++r) {
        const double* wr = row.w.data() + std::size_t(r - 1) * krigeBlock;
        const double* gr = row.gT.data() + std::size_t(r - 1) * krigeBlock;
        const double z = p.z[toIndex(k.index[toIndex(r)])];
        for (int b = 0; b < krigeBlock; ++b) {
            estimate[b] += wr[b] * z;
            variance[b] += wr[b] * gr[b];
        }
    }
    const double* wmu = row.w.data() + std::size_t(m) * krigeBlock;
    for (int b = 0; b < width; ++b) {
        const double s2 = variance[b] + wmu[b];
        const int j = j0 + b;
        g.varians[toIndex(i)][toIndex(j)] = s2 >= 0.0 ? std::sqrt(s2) : 0.0;
        g.grd[toIndex(i)][toIndex(j)] = estimate[b] + plane(p, xs[b], y);
    }
}

}  // namespace

namespace {

// The points lie on one line to within the rounding their coordinates carry. A coordinate's
// deviation from its mean carries some units in the last place of the coordinates themselves
// (boundSlack of the largest magnitude, for x and for y apart, their units being their own), so
// points collinear as written come out off their line by that much, not by nothing, when the
// coordinates are large beside their spread (1 + k 1E-9, time stamps near 1.7E9): the plane's
// system is then regular in the doubles, but only through rounding. In units of that rounding
// (u = dx / slack x, v = dy / slack y), points on one line as written lie within sqrt 2 of a line
// through their mean, so the smallest principal sum of squares of (u, v) is at most 2 n; any
// point a unit of the data off the line puts it many orders above. The direction and the
// residuals are formed in extended precision, so that the residuals' own rounding stays far
// below one such unit.
bool collinearWithinRounding(const Points& p) {
    const int n = p.n;
    double bigx = 0.0, bigy = 0.0;
    for (int i = 1; i <= n; ++i) {
        bigx = std::max(bigx, std::fabs(p.x[toIndex(i)]));
        bigy = std::max(bigy, std::fabs(p.y[toIndex(i)]));
    }
    const double sx = boundSlack(bigx), sy = boundSlack(bigy);
    if (!(sx > 0.0) || !(sy > 0.0)) return false;  // a zero column: the solver refuses it
    long double suu = 0.0L, svv = 0.0L, suv = 0.0L;
    std::vector<long double> u(toIndex(n + 1)), v(toIndex(n + 1));
    for (int i = 1; i <= n; ++i) {
        u[toIndex(i)] = (static_cast<long double>(p.x[toIndex(i)]) - p.xm) / sx;
        v[toIndex(i)] = (static_cast<long double>(p.y[toIndex(i)]) - p.ym) / sy;
        suu += u[toIndex(i)] * u[toIndex(i)];
        svv += v[toIndex(i)] * v[toIndex(i)];
        suv += u[toIndex(i)] * v[toIndex(i)];
    }
    if (!std::isfinite(double(suu + svv))) return false;
    const long double theta = 0.5L * std::atan2(2.0L * suv, suu - svv);
    const long double c = std::cos(theta), s = std::sin(theta);
    long double across = 0.0L;
    for (int i = 1; i <= n; ++i) {
        const long double r = c * v[toIndex(i)] - s * u[toIndex(i)];
        across += r * r;
    }
    return across <= 2.0L * n;
}

}  // namespace

Points prepare(const Tmyarray& a) {
    Points p;
    if (a.numcolumns != 3) {
        p.error = "Three columns required (x, y, z)";
        return p;
    }
    p.x.assign(1, 0.0);
    p.y.assign(1, 0.0);
    p.zorg.assign(1, 0.0);
    for (int i = 1; i <= a.numrows; ++i) {
        const TarrayD& row = a.arr[toIndex(i)];
        if (row[1] == missing || row[2] == missing || row[3] == missing) continue;
        p.x.push_back(row[1]);
        p.y.push_back(row[2]);
        p.zorg.push_back(row[3]);
        p.names.append(i - 1 < a.rownames.size() ? a.rownames[i - 1] : QString());
    }
    p.n = int(p.x.size()) - 1;
    if (p.n < 3) {
        p.error = "At least 3 rows required";
        return p;
    }
    const int n = p.n;
    // The plane by the normal equations of its slopes about the means, each column's
    // deviations scaled by a power of two: coordinates near 1E5 (a map grid) give what
    // coordinates near 0 give, where the raw sums of x^2 and xy would cancel to the digits of
    // their rounding.
    long double sx = 0.0L, sy = 0.0L, sz = 0.0L;
    for (int i = 1; i <= n; ++i) {
        sx += p.x[toIndex(i)];
        sy += p.y[toIndex(i)];
        sz += p.zorg[toIndex(i)];
    }
    p.xm = double(sx / n);
    p.ym = double(sy / n);
    p.zm = double(sz / n);
    double bigxy = 0.0, bigz = 0.0;
    for (int i = 1; i <= n; ++i) {
        bigxy =
            std::max({bigxy, std::fabs(p.x[toIndex(i)] - p.xm), std::fabs(p.y[toIndex(i)] - p.ym)});
        bigz = std::max(bigz, std::fabs(p.zorg[toIndex(i)] - p.zm));
    }
    const int exy = scaleExponent(bigxy), ez = scaleExponent(bigz);
    TarrayDD A = newMatrix(2, 2);
    TarrayDD B = newMatrix(2, 1);
    for (int i = 1; i <= n; ++i) {
        const double dx = std::ldexp(p.x[toIndex(i)] - p.xm, -exy);
        const double dy = std::ldexp(p.y[toIndex(i)] - p.ym, -exy);
        const double dz = std::ldexp(p.zorg[toIndex(i)] - p.zm, -ez);
        A[1][1] += dx * dx;
        A[1][2] += dx * dy;
        A[2][2] += dy * dy;
        B[1][1] += dx * dz;
        B[2][1] += dy * dz;
    }
    A[2][1] = A[1][2];
    p.error = gaussjError(A, 2, B, 1);
    if (p.error.isEmpty() && collinearWithinRounding(p))
        p.error = QStringLiteral("Error in Gauss - ill conditioned matrix");
    if (!p.error.isEmpty()) return p;
    p.b1 = std::ldexp(B[1][1], ez - exy);
    p.b2 = std::ldexp(B[2][1], ez - exy);
    p.b0 = p.zm - p.b1 * p.xm - p.b2 * p.ym;
    p.z.assign(toIndex(n + 1), 0.0);
    for (int i = 1; i <= n; ++i)
        p.z[toIndex(i)] = p.zorg[toIndex(i)] - plane(p, p.x[toIndex(i)], p.y[toIndex(i)]);
    const std::size_t pairs = std::size_t(n) * std::size_t(n - 1) / 2;
    p.dvec.assign(1, 0.0);
    p.svec.assign(1, 0.0);
    p.dmag.assign(1, 0.0);
    p.dvec.reserve(pairs + 1);
    p.svec.reserve(pairs + 1);
    p.dmag.reserve(pairs + 1);
    for (int i = 2; i <= n; ++i)
        for (int j = 1; j < i; ++j) {
            p.dvec.push_back(
                std::hypot(p.x[toIndex(i)] - p.x[toIndex(j)], p.y[toIndex(i)] - p.y[toIndex(j)]));
            p.dmag.push_back(std::fabs(p.x[toIndex(i)]) + std::fabs(p.x[toIndex(j)]) +
                             std::fabs(p.y[toIndex(i)]) + std::fabs(p.y[toIndex(j)]));
            const double d = p.z[toIndex(i)] - p.z[toIndex(j)];
            p.svec.push_back(0.5 * d * d);
        }
    return p;
}

double plane(const Points& p, double x, double y) {
    return p.zm + p.b1 * (x - p.xm) + p.b2 * (y - p.ym);
}

Region boundgridding(const TarrayD& x, const TarrayD& y, int n) {
    Region r;
    if (n < 1) return r;
    double minx = x[1], maxx = x[1], miny = y[1], maxy = y[1];
    for (int i = 2; i <= n; ++i) {
        minx = std::min(minx, x[toIndex(i)]);
        maxx = std::max(maxx, x[toIndex(i)]);
        miny = std::min(miny, y[toIndex(i)]);
        maxy = std::max(maxy, y[toIndex(i)]);
    }
    const double s = std::max(1.05 * (maxy - miny), 1.05 * (maxx - minx));
    const double cx = (minx + maxx) / 2, cy = (miny + maxy) / 2;
    r.minx = cx - s / 2;
    r.maxx = cx + s / 2;
    r.miny = cy - s / 2;
    r.maxy = cy + s / 2;
    return r;
}

double nodeX(const Region& r, int j, int N) {
    return r.minx + (j - 1) * (r.maxx - r.minx) / (N - 1);
}
double nodeY(const Region& r, int i, int M) {
    return r.miny + (M - i) * (r.maxy - r.miny) / (M - 1);
}
double cellX(const Region& r, int j, int N) {
    return r.minx + (j - 0.5) * (r.maxx - r.minx) / N;
}
double cellY(const Region& r, int i, int M) {
    return r.miny + (M - i + 0.5) * (r.maxy - r.miny) / M;
}

double modelshape(double t, int model) {
    switch (model) {
        case spherical:
            return t <= 1.0 ? 1.5 * t - 0.5 * t * t * t : 1.0;
        case exponential:
            return 1.0 - std::exp(-t);
        case gaussian:
            return 1.0 - std::exp(-t * t);
        case cubic: {
            if (t > 1.0) return 1.0;
            const double t2 = t * t, t3 = t2 * t, t5 = t3 * t2, t7 = t5 * t2;
            return 7 * t2 - 8.75 * t3 + 3.5 * t5 - 0.75 * t7;
        }
        default:
            return 0.0;
    }
}

double semimodel(double h, const Semivariogram& s) {
    if (s.model < spherical || s.model > cubic) return 0.0;
    return s.nugget + s.scale * modelshape(h / s.range, s.model);
}

TarrayD binSlacks(const TarrayD& dvec, const TarrayD& dmag) {
    const std::size_t pairs = dvec.empty() ? 0 : dvec.size() - 1;
    TarrayD slack(pairs + 1, 0.0);
    if (dmag.size() != dvec.size()) return slack;
    double largest = 0.0, magD = 0.0;  // the magnitude behind the largest distance, the edges'
    for (std::size_t k = 1; k <= pairs; ++k)
        if (dvec[k] > largest) {
            largest = dvec[k];
            magD = dmag[k];
        }
    for (std::size_t k = 1; k <= pairs; ++k) slack[k] = boundSlack(dmag[k] + magD);
    return slack;
}

Bins calcbins(const TarrayD& dvec, const TarrayD& svec, int numbins, const TarrayD& dmag) {
    Bins b;
    b.numbins = numbins;
    const std::size_t pairs = dvec.empty() ? 0 : dvec.size() - 1;
    for (std::size_t k = 1; k <= pairs; ++k) b.maxxsemi = std::max(b.maxxsemi, dvec[k]);
    const TarrayD slack = binSlacks(dvec, dmag);
    b.bindvec.assign(toIndex(numbins + 1), 0.0);
    b.binsvec.assign(toIndex(numbins + 1), 0.0);
    std::vector<int> count(toIndex(numbins + 1), 0);
    const double D = b.maxxsemi;
    if (D <= 0.0) return b;
    for (std::size_t k = 1; k <= pairs; ++k) {
        // The bin whose half-open interval [(c - 1) D/numbins, c D/numbins) holds the distance.
        // A distance that overflowed (coordinates near the largest Double) falls in no bin.
        const int c = halfOpenBin(dvec[k], 0.0, D / numbins, numbins, slack[k]);
        if (c < 1) continue;
        b.bindvec[toIndex(c)] += dvec[k];
        b.binsvec[toIndex(c)] += svec[k];
        ++count[toIndex(c)];
    }
    for (int c = 1; c <= numbins; ++c)
        if (count[toIndex(c)] > 0) {
            b.bindvec[toIndex(c)] /= count[toIndex(c)];
            b.binsvec[toIndex(c)] /= count[toIndex(c)];
        }
    return b;
}

double sserror(const Bins& b, const Semivariogram& s) {
    double sum = 0.0;
    for (int k = 1; k <= b.numbins; ++k) {
        const double e = b.binsvec[toIndex(k)] - semimodel(b.bindvec[toIndex(k)], s);
        sum += e * e;
    }
    return sum;
}

SemiFit svdfit(const Bins& b, int model, double range) {
    SemiFit f;
    const int nd = b.numbins, ma = 2;
    TarrayDD u = newMatrix(std::max(nd, ma), ma);
    TarrayDD v = newMatrix(ma, ma);
    TarrayD w(toIndex(ma + 1), 0.0), a(toIndex(ma + 1), 0.0);
    TarrayD y(toIndex(std::max(nd, ma) + 1), 0.0);
    for (int i = 1; i <= nd; ++i) {
        u[toIndex(i)][1] = 1.0;
        u[toIndex(i)][2] = modelshape(b.bindvec[toIndex(i)] / range, model);
        y[toIndex(i)] = b.binsvec[toIndex(i)];
    }
    TarrayDD basis = u;
    f.error = svdcmpError(u, nd, ma, w, v);
    if (!f.error.isEmpty()) return f;
    const double wmax = std::max(w[1], w[2]);
    for (int j = 1; j <= ma; ++j)
        if (w[toIndex(j)] < 1e-5 * wmax) w[toIndex(j)] = 0.0;
    svbksb(u, w, v, nd, ma, nd, ma, y, a);
    f.nugget = a[1];
    f.scale = a[2];
    for (int i = 1; i <= nd; ++i) {
        const double e = y[toIndex(i)] - a[1] * basis[toIndex(i)][1] - a[2] * basis[toIndex(i)][2];
        f.chisq += e * e;
    }
    return f;
}

Optimum optimize(const Bins& b) {
    Optimum o;
    Semivariogram& best = o.best;
    double bestChisq = noBestYet;
    const double D = b.maxxsemi;
    for (int m = spherical; m <= cubic; ++m)
        for (int k = 0; k <= 1000; ++k) {
            const double range = D / 2 + k * D / 1000;
            const SemiFit f = svdfit(b, m, range);
            if (!f.error.isEmpty()) {
                o.error = f.error;
                return o;
            }
            if (f.chisq < bestChisq) {
                bestChisq = f.chisq;
                best.model = m;
                best.nugget = f.nugget;
                best.scale = f.scale;
                best.range = range;
            }
        }
    return o;
}

double idwAt(const Points& p, int K, double x, double y, int skip, TarrayD& dist, TarrayD& res,
             TarrayD& size) {
    int m = 0;
    for (int k = 1; k <= p.n; ++k) {
        if (k == skip) continue;
        ++m;
        const double px = p.x[toIndex(k)], py = p.y[toIndex(k)];
        dist[toIndex(m)] = std::hypot(x - px, y - py);
        res[toIndex(m)] = p.z[toIndex(k)];
        // A distance carries the rounding of the coordinates it was formed from: two points
        // near 1000 a tenth apart carry that of 1000 (8 units in the last place of them).
        size[toIndex(m)] =
            roundingOf(std::fabs(x) + std::fabs(px) + std::fabs(y) + std::fabs(py)).slack;
    }
    // Points at distances equal in exact arithmetic keep the order the exact distances give
    // them, so that the nearest K are the same points however the distances were rounded.
    heapsort2Rounded(m, dist, res, size);
    if (dist[1] == 0.0) return res[1];
    const int kk = std::min(K, m);
    double num = 0.0, den = 0.0;
    for (int l = 1; l <= kk; ++l) {
        num += res[toIndex(l)] / dist[toIndex(l)];
        den += 1.0 / dist[toIndex(l)];
    }
    return num / den;
}

double idwAt(const Points& p, int K, double x, double y, int skip, TarrayD& dist, TarrayD& res) {
    TarrayD size(dist.size(), 0.0);
    return idwAt(p, K, x, y, skip, dist, res, size);
}

GridResult interpolate(const Points& p, const Options& o, int M, int N, const Progress& progress) {
    GridResult g;
    g.region = boundgridding(p.x, p.y, p.n);
    g.grd = newMatrix(M, N);
    g.varians = newMatrix(M, N);
    Rbf rbf;
    Krige krige;
    if (o.method == thinPlate || o.method == multiquadric) {
        rbf = fitRbf(p, o.method, 0);
        if (!rbf.error.isEmpty()) {
            g.error = rbf.error;
            return g;
        }
    } else if (o.method == kriging) {
        krige = krigeSystem(p, o.model, 0);
        if (!krige.error.isEmpty()) {
            g.error = krige.error;
            return g;
        }
    }
    if (o.method == kriging) {
        KrigeRow row(krige.m);
        for (int i = 1; i <= M; ++i) {
            reportProgress(progress, i, M);
            for (int j0 = 1; j0 <= N; j0 += krigeBlock)
                krigeNodes(p, o.model, krige, g.region, i, M, j0, std::min(krigeBlock, N - j0 + 1),
                           N, row, g);
        }
        return g;
    }
    TarrayD dist(toIndex(p.n + 2), 0.0), res(toIndex(p.n + 2), 0.0), size(toIndex(p.n + 2), 0.0);
    for (int i = 1; i <= M; ++i) {
        reportProgress(progress, i, M);
        const double y = nodeY(g.region, i, M);
        for (int j = 1; j <= N; ++j) {
            const double x = nodeX(g.region, j, N);
            const double v = o.method == inverseDistance ? idwAt(p, o.K, x, y, 0, dist, res, size)
                                                         : rbfAt(rbf, o.method, x, y);
            g.grd[toIndex(i)][toIndex(j)] = v + plane(p, x, y);
        }
    }
    return g;
}

CrossValidation crossvalidate(const Points& p, const Options& o, const Progress& progress) {
    CrossValidation cv;
    cv.zjack.assign(toIndex(p.n + 1), 0.0);
    TarrayD dist(toIndex(p.n + 2), 0.0), res(toIndex(p.n + 2), 0.0), size(toIndex(p.n + 2), 0.0);
    for (int i = 1; i <= p.n; ++i) {
        reportProgress(progress, i, p.n);
        const double x = p.x[toIndex(i)], y = p.y[toIndex(i)];
        double v = 0.0;
        switch (o.method) {
            case inverseDistance:
                v = idwAt(p, o.K, x, y, i, dist, res, size);
                break;
            case thinPlate:
            case multiquadric: {
                const Rbf f = fitRbf(p, o.method, i);
                if (!f.error.isEmpty()) {
                    cv.error = f.error;
                    return cv;
                }
                v = rbfAt(f, o.method, x, y);
                break;
            }
            case kriging: {
                const Krige k = krigeSystem(p, o.model, i);
                if (!k.error.isEmpty()) {
                    cv.error = k.error;
                    return cv;
                }
                double s2 = 0.0;
                krigeAt(p, o.model, k, x, y, dist, v, s2);
                break;
            }
        }
        cv.zjack[toIndex(i)] = v + plane(p, x, y);
    }
    return cv;
}

Semivariogram startingModel(const Bins& b) {
    double largest = 0.0;
    for (int k = 1; k <= b.numbins; ++k) largest = std::max(largest, b.binsvec[toIndex(k)]);
    Semivariogram s;
    s.nugget = 0.0;
    s.range = 0.8 * b.maxxsemi;
    s.scale = largest;
    return s;
}

ValueRange matrixRange(const TarrayDD& s) {
    ValueRange v;
    const auto [M, N] = matrixSize(s);
    bool first = true;
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j) {
            const double x = s[toIndex(i)][toIndex(j)];
            if (first || x < v.min) v.min = x;
            if (first || x > v.max) v.max = x;
            first = false;
        }
    return v;
}

bool cellInHull(const Region& r, int i, int j, int M, int N, const TarrayD& hx, const TarrayD& hy) {
    return inconvexpoly(hx, hy, cellX(r, j, N), cellY(r, i, M));
}

TarrayDD cropToHull(const TarrayDD& s, const Region& r, const TarrayD& hx, const TarrayD& hy,
                    double blank) {
    TarrayDD shown = s;
    const auto [M, N] = matrixSize(s);
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j)
            if (!cellInHull(r, i, j, M, N, hx, hy)) shown[toIndex(i)][toIndex(j)] = blank;
    return shown;
}

QList<QStringList> numbersRows(const TarrayDD& s, const Region& r, bool crop, const TarrayD& hx,
                               const TarrayD& hy) {
    QList<QStringList> rows;
    const auto [M, N] = matrixSize(s);
    QStringList head{QString()};
    for (int j = 1; j <= N; ++j) head << report::num(cellX(r, j, N), 15);
    rows << head;
    for (int i = 1; i <= M; ++i) {
        QStringList row{report::num(cellY(r, i, M), 15)};
        for (int j = 1; j <= N; ++j) {
            const bool outside = crop && !cellInHull(r, i, j, M, N, hx, hy);
            row << report::num(outside ? 0.0 : s[toIndex(i)][toIndex(j)], 15);
        }
        rows << row;
    }
    return rows;
}

QList<QStringList> crossvalRows(const Points& p, const TarrayD* zjack) {
    QList<QStringList> rows;
    rows << QStringList{QString(), "x", "y", "z", "Cross val", "Difference"};
    for (int i = 1; i <= p.n; ++i) {
        const double z = p.zorg[toIndex(i)];
        QStringList row{p.names.value(i - 1), report::num(p.x[toIndex(i)], 15),
                        report::num(p.y[toIndex(i)], 15), report::num(z, 15)};
        if (zjack) {
            const double e = (*zjack)[toIndex(i)];
            row << report::num(e, 15) << report::num(z - e, 15);
        } else {
            row << QString() << QString();
        }
        rows << row;
    }
    return rows;
}

double crossvalMse(const Points& p, const TarrayD& zjack) {
    double s = 0.0;
    for (int i = 1; i <= p.n; ++i) {
        const double d = p.zorg[toIndex(i)] - zjack[toIndex(i)];
        s += d * d;
    }
    return p.n > 0 ? s / p.n : NAN;
}

}  // namespace gridding
