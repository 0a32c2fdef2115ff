// Quantitative distance measures: Euclidean, Manhattan, Mahalanobis, geographical, Gower, Chord,
// Bray-Curtis, Cosine, Morisita, Horn, Correlation and Rho, with their similarity twins.
//
// Every pairwise measure is symmetric, so each pair is computed once (upper triangle and
// diagonal, in cache-sized tiles of rows) and mirrored. Pairs of rows without a missing value
// take unchecked vector kernels, the others masked ones; the distance matrix is the inner loop
// of ANOSIM, PERMANOVA, Mantel and clustering.
#include <emmintrin.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "core/centredsums.h"
#include "core/constants.h"
#include "core/descriptive.h"
#include "core/distancekit.h"
#include "core/distances.h"

#include "core/linalg.h"
#include "core/messages.h"
#include "core/resampling.h"
#include "core/simd.h"

namespace distkit {

bool prepare(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err) {
    const int size = std::max(n, 0) + 1;
    dist.resize(std::size_t(size));
    for (TarrayD& row : dist) row.resize(std::size_t(size));
    bool ok = n >= 0 && ncols >= 0 && a.arr.size() >= std::size_t(n) + 1;
    for (int i = 1; ok && i <= n; ++i) ok = a.arr[i].size() >= std::size_t(ncols) + 1;
    if (!ok) err = 1;
    return ok;
}

void noCommon(bool quiet, int& err) {
    if (!quiet) showError(noCommonText);
    err = 1;
}

void toSimilarity(TarrayDD& dist, int n, Twin twin) {
    const double base = twin == Twin::OneMinus ? 1.0 : 0.0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) dist[i][j] = base - dist[i][j];
}

void mirrorLower(TarrayDD& dist, int n) {
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j < i; ++j) dist[j][i] = dist[i][j];
}

void mirrorUpper(TarrayDD& dist, int n) {
    constexpr int block = 32;
    for (int bi = 1; bi <= n; bi += block)
        for (int bj = 1; bj <= bi; bj += block)
            for (int i = bi; i < std::min(bi + block, n + 1); ++i) {
                double* row = dist[i].data();
                for (int j = bj; j < std::min(bj + block, i); ++j) row[j] = dist[j][i];
            }
}

std::vector<char> completeRows(const TarrayDD& arr, int n, int ncols) {
    std::vector<char> flag(std::size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        const double* x = arr[i].data();
        bool complete = true;
        for (int c = 1; c <= ncols && complete; ++c) complete = x[c] != missing;
        flag[i] = complete;
    }
    return flag;
}

}  // namespace distkit

namespace {

// ---- kernels over columns 1..ncols ----
// Two-lane SSE2 vectors (present on every x86-64) with two accumulators each. The "complete"
// kernels assume no missing value; the "checked" ones mask the columns where either cell is
// missing instead of branching, and count the others.

using v2d = __m128d;  // loaded by load2 of core/simd.h
inline v2d vabs(v2d v) {
    return _mm_and_pd(v, _mm_castsi128_pd(_mm_set1_epi64x(0x7fffffffffffffffLL)));
}
inline double hsum(v2d a, v2d b) {
    const v2d s = _mm_add_pd(a, b);
    return _mm_cvtsd_f64(s) + _mm_cvtsd_f64(_mm_unpackhi_pd(s, s));
}

// The sums over columns of term(x, y), and for the checked variant the count of known pairs.
// Term works on two-lane vectors; the scalar tail runs through the same term in lane 0.
template <class Term>
double sumComplete(const double* x, const double* y, int ncols, Term term) {
    v2d s0 = _mm_setzero_pd(), s1 = _mm_setzero_pd(), s2 = _mm_setzero_pd(), s3 = _mm_setzero_pd();
    int c = 1;
    for (; c + 7 <= ncols; c += 8) {
        s0 = _mm_add_pd(s0, term(load2(x + c), load2(y + c)));
        s1 = _mm_add_pd(s1, term(load2(x + c + 2), load2(y + c + 2)));
        s2 = _mm_add_pd(s2, term(load2(x + c + 4), load2(y + c + 4)));
        s3 = _mm_add_pd(s3, term(load2(x + c + 6), load2(y + c + 6)));
    }
    for (; c + 1 <= ncols; c += 2) s0 = _mm_add_pd(s0, term(load2(x + c), load2(y + c)));
    for (; c <= ncols; ++c) s1 = _mm_add_pd(s1, term(_mm_set_sd(x[c]), _mm_set_sd(y[c])));
    return hsum(_mm_add_pd(s0, s2), _mm_add_pd(s1, s3));
}

template <class Term>
double sumChecked(const double* x, const double* y, int ncols, int& k, Term term) {
    const v2d m = _mm_set1_pd(missing);
    v2d s[4] = {_mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd(), _mm_setzero_pd()};
    __m128i kv = _mm_setzero_si128();
    int c = 1;
    for (; c + 7 <= ncols; c += 8)
        for (int u = 0; u < 4; ++u) {
            const v2d xu = load2(x + c + 2 * u), yu = load2(y + c + 2 * u);
            const v2d known = _mm_and_pd(_mm_cmpneq_pd(xu, m), _mm_cmpneq_pd(yu, m));
            s[u] = _mm_add_pd(s[u], _mm_and_pd(term(xu, yu), known));
            kv = _mm_sub_epi64(kv, _mm_castpd_si128(known));  // a known lane is -1
        }
    long long kk[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(kk), kv);
    int count = int(kk[0] + kk[1]);
    double tail = 0.0;
    for (; c <= ncols; ++c)
        if (x[c] != missing && y[c] != missing) {
            tail += _mm_cvtsd_f64(term(_mm_set_sd(x[c]), _mm_set_sd(y[c])));
            ++count;
        }
    k = count;
    return hsum(_mm_add_pd(s[0], s[2]), _mm_add_pd(s[1], s[3])) + tail;
}

// Bray-Curtis needs two sums of one pass: sum |x - y| and sum (x + y).
void brayComplete(const double* x, const double* y, int ncols, double& num, double& den) {
    v2d n0 = _mm_setzero_pd(), n1 = _mm_setzero_pd(), d0 = _mm_setzero_pd(), d1 = _mm_setzero_pd();
    int c = 1;
    for (; c + 3 <= ncols; c += 4) {
        const v2d x0 = load2(x + c), y0 = load2(y + c);
        const v2d x1 = load2(x + c + 2), y1 = load2(y + c + 2);
        n0 = _mm_add_pd(n0, vabs(_mm_sub_pd(x0, y0)));
        d0 = _mm_add_pd(d0, _mm_add_pd(x0, y0));
        n1 = _mm_add_pd(n1, vabs(_mm_sub_pd(x1, y1)));
        d1 = _mm_add_pd(d1, _mm_add_pd(x1, y1));
    }
    double nt = 0.0, dt = 0.0;
    for (; c <= ncols; ++c) {
        nt += std::fabs(x[c] - y[c]);
        dt += x[c] + y[c];
    }
    num = hsum(n0, n1) + nt;
    den = hsum(d0, d1) + dt;
}

void brayChecked(const double* x, const double* y, int ncols, double& num, double& den) {
    const v2d m = _mm_set1_pd(missing);
    v2d n0 = _mm_setzero_pd(), n1 = _mm_setzero_pd(), d0 = _mm_setzero_pd(), d1 = _mm_setzero_pd();
    int c = 1;
    for (; c + 3 <= ncols; c += 4) {
        const v2d x0 = load2(x + c), y0 = load2(y + c);
        const v2d x1 = load2(x + c + 2), y1 = load2(y + c + 2);
        const v2d k0 = _mm_and_pd(_mm_cmpneq_pd(x0, m), _mm_cmpneq_pd(y0, m));
        const v2d k1 = _mm_and_pd(_mm_cmpneq_pd(x1, m), _mm_cmpneq_pd(y1, m));
        n0 = _mm_add_pd(n0, _mm_and_pd(vabs(_mm_sub_pd(x0, y0)), k0));
        d0 = _mm_add_pd(d0, _mm_and_pd(_mm_add_pd(x0, y0), k0));
        n1 = _mm_add_pd(n1, _mm_and_pd(vabs(_mm_sub_pd(x1, y1)), k1));
        d1 = _mm_add_pd(d1, _mm_and_pd(_mm_add_pd(x1, y1), k1));
    }
    double nt = 0.0, dt = 0.0;
    for (; c <= ncols; ++c)
        if (x[c] != missing && y[c] != missing) {
            nt += std::fabs(x[c] - y[c]);
            dt += x[c] + y[c];
        }
    num = hsum(n0, n1) + nt;
    den = hsum(d0, d1) + dt;
}

struct SquaredDifference {
    v2d operator()(v2d x, v2d y) const {
        const v2d d = _mm_sub_pd(x, y);
        return _mm_mul_pd(d, d);
    }
};
struct AbsoluteDifference {
    v2d operator()(v2d x, v2d y) const { return vabs(_mm_sub_pd(x, y)); }
};

double sqdiffComplete(const double* x, const double* y, int ncols) {
    return sumComplete(x, y, ncols, SquaredDifference());
}
double sqdiffChecked(const double* x, const double* y, int ncols, int& k) {
    return sumChecked(x, y, ncols, k, SquaredDifference());
}
double absdiffComplete(const double* x, const double* y, int ncols) {
    return sumComplete(x, y, ncols, AbsoluteDifference());
}
double absdiffChecked(const double* x, const double* y, int ncols, int& k) {
    return sumChecked(x, y, ncols, k, AbsoluteDifference());
}

// Reads the pair's cells of column c as known or not; shared by the measures that accumulate
// several sums per pair.
inline bool bothKnown(double x, double y) {
    return x != missing && y != missing;
}

// A sum of squares at least this large kept every digit of its terms: a square below the
// smallest normal double (2^-1022) loses digits, but then adds less than the sum's own rounding.
constexpr double fullSquareSum = 0x1p-968;

// The sum over the common known columns of ((x - y) 2^-e)^2, with 2^e just above the pair's
// largest |x - y|, and its count k: for a pair whose plain sum of squares overflows (differences
// beyond about 1E154) or underflows (below about 1E-154). The scaled differences go through the
// plain kernel against zeros, so the terms are summed in the same order: the sum is the plain
// one times 2^-2e wherever both are exact. dx and zero are work space.
double scaledSqdiff(const double* x, const double* y, int ncols, bool complete, int& k, int& e,
                    TarrayD& dx, TarrayD& zero) {
    dx.assign(std::size_t(ncols) + 1, missing);
    zero.assign(std::size_t(ncols) + 1, 0.0);
    double largest = 0.0;
    for (int c = 1; c <= ncols; ++c)
        if (bothKnown(x[c], y[c])) largest = std::max(largest, std::fabs(x[c] - y[c]));
    // A difference beyond the double range (values near +-1E308 of opposite signs) is formed
    // on the values divided by 2^1025, which holds any difference of two doubles below 1.
    e = std::isinf(largest) ? 1025 : scaleExponent(largest);
    const PowerOfTwo down(e);
    for (int c = 1; c <= ncols; ++c)
        if (bothKnown(x[c], y[c])) {
            const double d = x[c] - y[c];
            dx[c] = std::isfinite(d) ? down(d) : down(x[c]) - down(y[c]);
        }
    k = ncols;
    return complete ? sqdiffComplete(dx.data(), zero.data(), ncols)
                    : sqdiffChecked(dx.data(), zero.data(), ncols, k);
}

// Rows 1..n of arr, each divided by the power of two near its largest known magnitude (exact;
// missing cells stay missing): for the measures that do not depend on a row's scale (Chord,
// Cosine, Morisita, Correlation), whose sums of squares and products of rows near 1E155 or
// 1E-155 would leave the double range. Every sum is then the plain one times a power of two, so
// the measure is the same, to the bit, wherever the plain sums are exact.
TarrayDD rowsScaled(const TarrayDD& arr, int n, int ncols) {
    TarrayDD z = newMatrix(n, ncols);
    for (int r = 1; r <= n; ++r) {
        double largest = 0.0;
        for (int c = 1; c <= ncols; ++c)
            if (arr[r][c] != missing) largest = std::max(largest, std::fabs(arr[r][c]));
        const PowerOfTwo down(scaleExponent(largest));
        for (int c = 1; c <= ncols; ++c) z[r][c] = arr[r][c] == missing ? missing : down(arr[r][c]);
    }
    return z;
}

}  // namespace

// ---- Euclidean and Manhattan ----

void disteuclid(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD& arr = a.arr;
    const std::vector<char> full = distkit::completeRows(arr, n, ncols);
    TarrayD dx, zero;
    const bool ok = distkit::fillSymmetric(dist, n, [&](int i, int j, double& v) {
        const bool complete = full[i] && full[j];
        int k = ncols;
        const double s = complete ? sqdiffComplete(arr[i].data(), arr[j].data(), ncols)
                                  : sqdiffChecked(arr[i].data(), arr[j].data(), ncols, k);
        if (k == 0) return false;
        v = std::sqrt(ncols * s / k);
        if (s >= fullSquareSum && std::isfinite(v)) return true;
        // Squares beyond the double range or of rounding size: the pair's differences divided
        // by a power of two, the distance multiplied back (hypot's way).
        int e = 0;
        const double scaled =
            scaledSqdiff(arr[i].data(), arr[j].data(), ncols, complete, k, e, dx, zero);
        v = std::ldexp(std::sqrt(ncols * scaled / k), e);
        return true;
    });
    if (!ok) distkit::noCommon(false, err);
}

void simeuclid(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err) {
    disteuclid(a, dist, n, ncols, err);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::Negate);
}

void distmanhattan(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD& arr = a.arr;
    const std::vector<char> full = distkit::completeRows(arr, n, ncols);
    const bool ok = distkit::fillSymmetric(dist, n, [&](int i, int j, double& v) {
        int k = ncols;
        const double s = full[i] && full[j]
                             ? absdiffComplete(arr[i].data(), arr[j].data(), ncols)
                             : absdiffChecked(arr[i].data(), arr[j].data(), ncols, k);
        if (k == 0) return false;
        v = ncols * s / k;
        return true;
    });
    if (!ok) distkit::noCommon(false, err);
}

void simmanhattan(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err) {
    distmanhattan(a, dist, n, ncols, err);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::Negate);
}

// ---- Mahalanobis ----

// Mahalanobis distance with pairwise deletion. The covariance of columns c1, c2 is taken over the
// rows where both are known, around each column's mean over all its known values, and inverted
// by Gauss-Jordan elimination. For a complete pair Q = (x - y)'(Wx - Wy) with W = S^-1 applied
// to every complete row once; other pairs use e' W e with e zero outside the common columns.
void distmahal(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    TarrayD m = newVector(ncols);
    for (int c = 1; c <= ncols; ++c) {
        double s = 0.0;
        int cnt = 0;
        for (int r = 1; r <= n; ++r)
            if (a.arr[r][c] != missing) {
                s += a.arr[r][c];
                ++cnt;
            }
        m[c] = cnt > 0 ? s / cnt : 0.0;
    }
    // The form Q does not depend on the data's scale: it is formed on the table and its means
    // divided by one power of two near the largest deviation from a column mean (exact, and
    // common to all columns, so that the elimination's rounding is that of the table as it is),
    // where neither the covariances of values near 1E155 nor those near 1E-155 leave the double
    // range.
    // A column more than 2^240 below the largest deviation (1E-100 beside 1E100) is divided by
    // its own power of two instead, where its covariances stay in the double range: Q does not
    // depend on any column's units.
    TarrayD largest = newVector(ncols);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= ncols; ++c)
            if (a.arr[r][c] != missing)
                largest[c] = std::max(largest[c], std::fabs(a.arr[r][c] - m[c]));
    const int common = scaleExponent(*std::max_element(largest.begin() + 1, largest.end()));
    std::vector<PowerOfTwo> down;
    down.reserve(std::size_t(ncols) + 1);
    down.emplace_back(common);
    for (int c = 1; c <= ncols; ++c)
        down.emplace_back(largest[c] > 0.0 ? columnExponent(scaleExponent(largest[c]), common)
                                            : common);
    TarrayDD arr = newMatrix(n, ncols);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= ncols; ++c)
            arr[r][c] = a.arr[r][c] == missing ? missing : down[std::size_t(c)](a.arr[r][c]);
    for (int c = 1; c <= ncols; ++c) m[c] = down[std::size_t(c)](m[c]);
    TarrayDD w = newMatrix(ncols, ncols);
    for (int c1 = 1; c1 <= ncols; ++c1)
        for (int c2 = c1; c2 <= ncols; ++c2) {
            double s = 0.0;
            int cnt = 0;
            for (int r = 1; r <= n; ++r)
                if (bothKnown(arr[r][c1], arr[r][c2])) {
                    s += (arr[r][c1] - m[c1]) * (arr[r][c2] - m[c2]);
                    ++cnt;
                }
            // Fewer than two rows known together: outside the measure's limits; 0 keeps the
            // matrix finite (a zero variance then fails the inversion with its message).
            w[c1][c2] = w[c2][c1] = cnt > 1 ? s / (cnt - 1) : 0.0;
        }
    int invErr = 0;
    TarrayDD rhs = newMatrix(ncols, 1);
    gaussj(w, ncols, rhs, 1, invErr, false);
    if (invErr != 0) {
        err = 1;
        return;
    }

    const std::vector<char> full = distkit::completeRows(arr, n, ncols);
    TarrayDD u(std::size_t(n) + 1);  // W x for every complete row
    for (int i = 1; i <= n; ++i) {
        if (!full[i]) continue;
        u[i] = newVector(ncols);
        for (int b = 1; b <= ncols; ++b) {
            double s = 0.0;
            for (int c = 1; c <= ncols; ++c) s += w[b][c] * arr[i][c];
            u[i][b] = s;
        }
    }
    TarrayD e = newVector(ncols);
    bool indefinite = false;
    const bool ok = distkit::fillSymmetric(dist, n, [&](int i, int j, double& v) {
        const double* x = arr[i].data();
        const double* y = arr[j].data();
        double q = 0.0, scale = 0.0;
        int k = 0;
        if (full[i] && full[j]) {
            k = ncols;
            for (int b = 1; b <= ncols; ++b) {
                const double t = (x[b] - y[b]) * (u[i][b] - u[j][b]);
                q += t;
                scale += std::fabs(t);
            }
        } else {
            for (int c = 1; c <= ncols; ++c) {
                const bool known = bothKnown(x[c], y[c]);
                e[c] = known ? x[c] - y[c] : 0.0;
                k += known;
            }
            for (int b = 1; b <= ncols; ++b) {
                if (e[b] == 0.0) continue;
                double s = 0.0;
                for (int c = 1; c <= ncols; ++c) s += e[c] * w[c][b];
                q += e[b] * s;
                scale += std::fabs(e[b] * s);
            }
        }
        if (k == 0) return false;
        if (q < 0.0) {
            // Rounding of a zero or tiny form gives 0; a clearly negative form comes from an
            // indefinite pairwise covariance matrix and has no distance.
            if (q < -1e-10 * scale) indefinite = true;
            q = 0.0;
        }
        v = std::sqrt(ncols * q / k);
        return !indefinite;
    });
    if (indefinite) {
        showError("Mahalanobis distance undefined: covariance matrix not positive definite");
        err = 1;
    } else if (!ok) {
        distkit::noCommon(false, err);
    }
}

void simmahal(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err) {
    distmahal(a, dist, n, ncols, err);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::Negate);
}

// ---- Geographical distance ----

namespace {

// Vincenty's inverse formula on the WGS-84 ellipsoid (T. Vincenty, Survey Review 23, 1975):
// the geodesic in metres between two points in decimal degrees; NaN when the longitude on the
// auxiliary sphere has not settled within 100 passes.
double vincentyInverse(double lat1, double lon1, double lat2, double lon2) {
    constexpr double a = 6378137.0;
    constexpr double b = 6356752.3142;
    constexpr double f = 0.003352810664747481;  // 1/298.257223563
    constexpr double rad = pi / 180.0;
    const double L = (lon2 - lon1) * rad;
    const double U1 = std::atan((1.0 - f) * std::tan(lat1 * rad));
    const double U2 = std::atan((1.0 - f) * std::tan(lat2 * rad));
    const double sinU1 = std::sin(U1), cosU1 = std::cos(U1);
    const double sinU2 = std::sin(U2), cosU2 = std::cos(U2);

    double lambda = L;
    double sinSigma = 0.0, cosSigma = 0.0, sigma = 0.0, cosSqAlpha = 0.0, cos2SigmaM = 0.0;
    int iterations = 0;
    while (true) {
        const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
        const double t1 = cosU2 * sinLambda;
        const double t2 = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
        sinSigma = std::sqrt(t1 * t1 + t2 * t2);
        if (sinSigma == 0.0) return 0.0;  // coincident points
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = std::atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        cosSqAlpha = 1.0 - sinAlpha * sinAlpha;
        cos2SigmaM = cosSqAlpha != 0.0 ? cosSigma - 2.0 * sinU1 * sinU2 / cosSqAlpha : 0.0;
        const double C = f / 16.0 * cosSqAlpha * (4.0 + f * (4.0 - 3.0 * cosSqAlpha));
        const double previous = lambda;
        lambda = L + (1.0 - C) * f * sinAlpha *
                         (sigma +
                          C * sinSigma *
                              (cos2SigmaM + C * cosSigma * (2.0 * cos2SigmaM * cos2SigmaM - 1.0)));
        ++iterations;
        if (std::fabs(lambda - previous) <= 1e-12 || iterations >= 100) break;
    }
    if (iterations >= 100) return std::numeric_limits<double>::quiet_NaN();

    const double uSq = cosSqAlpha * (a * a - b * b) / (b * b);
    const double A = 1.0 + uSq / 16384.0 * (4096.0 + uSq * (-768.0 + uSq * (320.0 - 175.0 * uSq)));
    const double B = uSq / 1024.0 * (256.0 + uSq * (-128.0 + uSq * (74.0 - 47.0 * uSq)));
    const double c2 = cos2SigmaM * cos2SigmaM;
    const double deltaSigma =
        B * sinSigma *
        (cos2SigmaM +
         B / 4.0 *
             (cosSigma * (2.0 * c2 - 1.0) -
              B / 6.0 * cos2SigmaM * (4.0 * sinSigma * sinSigma - 3.0) * (4.0 * c2 - 3.0)));
    return b * A * (sigma - deltaSigma);
}

}  // namespace

void distgeo(const Tmyarray& a, TarrayDD& dist, int n, int /*ncols*/, int& err) {
    if (!distkit::prepare(a, dist, n, 2, err)) return;
    const TarrayDD& arr = a.arr;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            double d;
            if (!bothKnown(arr[i][1], arr[i][2]) || !bothKnown(arr[j][1], arr[j][2]))
                d = std::numeric_limits<double>::quiet_NaN();
            else
                d = vincentyInverse(arr[i][1], arr[i][2], arr[j][1], arr[j][2]);
            if (std::isnan(d)) err = 1;
            dist[i][j] = d;
        }
}

// ---- Gower ----

void distgower(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD& arr = a.arr;
    // Each column divided by its range once; zero-range columns become 0 (they add nothing but
    // still count among the common columns).
    TarrayDD z = newMatrix(n, ncols);
    for (int c = 1; c <= ncols; ++c) {
        double lo = 0.0, hi = 0.0;
        bool any = false;
        for (int r = 1; r <= n; ++r) {
            const double x = arr[r][c];
            if (x == missing) continue;
            if (!any || x < lo) lo = x;
            if (!any || x > hi) hi = x;
            any = true;
        }
        const double range = hi - lo;
        for (int r = 1; r <= n; ++r) {
            const double x = arr[r][c];
            z[r][c] = x == missing ? missing : (range != 0.0 ? x / range : 0.0);
        }
    }
    const std::vector<char> full = distkit::completeRows(arr, n, ncols);
    const bool ok = distkit::fillSymmetric(dist, n, [&](int i, int j, double& v) {
        int k = ncols;
        const double s = full[i] && full[j] ? absdiffComplete(z[i].data(), z[j].data(), ncols)
                                            : absdiffChecked(z[i].data(), z[j].data(), ncols, k);
        if (k == 0) return false;
        v = s / k;
        return true;
    });
    if (!ok) distkit::noCommon(quiet, err);
}

void simgower(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    distgower(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::Negate);
}

// ---- Chord ----

void distchord(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool /*quiet*/) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD arr = rowsScaled(a.arr, n, ncols);
    distkit::fillSymmetric(dist, n, [&](int i, int j, double& v) {
        const double* x = arr[i].data();
        const double* y = arr[j].data();
        double sx = 0.0, sy = 0.0;
        for (int c = 1; c <= ncols; ++c)
            if (bothKnown(x[c], y[c])) {
                sx += x[c] * x[c];
                sy += y[c] * y[c];
            }
        if (sx * sy <= 0.0) {
            v = 1.0;
            return true;
        }
        const double qx = std::sqrt(sx), qy = std::sqrt(sy);
        double s = 0.0;
        for (int c = 1; c <= ncols; ++c)
            if (bothKnown(x[c], y[c])) {
                const double d = x[c] / qx - y[c] / qy;
                s += d * d;
            }
        v = std::sqrt(s);
        return true;
    });
}

void simchord(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    distchord(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::Negate);
}

// ---- Bray-Curtis ----

void distbray(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool /*quiet*/) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD& arr = a.arr;
    const std::vector<char> full = distkit::completeRows(arr, n, ncols);
    distkit::fillSymmetric(dist, n, [&](int i, int j, double& v) {
        double num, den;
        if (full[i] && full[j])
            brayComplete(arr[i].data(), arr[j].data(), ncols, num, den);
        else
            brayChecked(arr[i].data(), arr[j].data(), ncols, num, den);
        v = den == 0.0 ? 0.0 : std::min(num / den, 1.0);
        return true;
    });
}

void simbray(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    distbray(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::OneMinus);
}

// ---- Cosine ----

void distcosine(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool /*quiet*/) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD arr = rowsScaled(a.arr, n, ncols);
    distkit::fillSymmetric(dist, n, [&](int i, int j, double& v) {
        const double* x = arr[i].data();
        const double* y = arr[j].data();
        double sxy = 0.0, sxx = 0.0, syy = 0.0;
        for (int c = 1; c <= ncols; ++c)
            if (bothKnown(x[c], y[c])) {
                sxy += x[c] * y[c];
                sxx += x[c] * x[c];
                syy += y[c] * y[c];
            }
        const double p = sxx * syy;
        v = p <= 0.0 ? 1.0 : std::min(1.0 - sxy / std::sqrt(p), 1.0);
        return true;
    });
}

void simcosine(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    distcosine(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::OneMinus);
}

// ---- Morisita ----

// Morisita's overlap index in Horn's simplified form (Horn 1966; Krebs, Ecological
// Methodology): row totals N and lambda = sum x^2 / N^2 over each row's own known values, the
// cross sum over the common known columns.
void distmorisita(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool /*quiet*/) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD arr = rowsScaled(a.arr, n, ncols);
    TarrayD total = newVector(n), squares = newVector(n);
    for (int r = 1; r <= n; ++r) {
        double s = 0.0, s2 = 0.0;
        for (int c = 1; c <= ncols; ++c)
            if (arr[r][c] != missing) {
                s += arr[r][c];
                s2 += arr[r][c] * arr[r][c];
            }
        total[r] = s;
        squares[r] = s2;
    }
    distkit::fillSymmetric(dist, n, [&](int i, int j, double& v) {
        const double* x = arr[i].data();
        const double* y = arr[j].data();
        double sxy = 0.0;
        for (int c = 1; c <= ncols; ++c)
            if (bothKnown(x[c], y[c])) sxy += x[c] * y[c];
        // (lambda_i + lambda_j) N_i N_j written as Q_i N_j/N_i + Q_j N_i/N_j (Q the sums of
        // squares), which makes the diagonal exactly 0; lambda = 0 for a row total of 0.
        const double ni = total[i], nj = total[j];
        const double den =
            ni == 0.0 || nj == 0.0 ? 0.0 : squares[i] * (nj / ni) + squares[j] * (ni / nj);
        v = den == 0.0 ? 1.0 : distkit::plusZero(1.0 - 2.0 * sxy / den);
        return true;
    });
}

void simmorisita(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    distmorisita(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::OneMinus);
}

// ---- Horn ----

// Horn's (1966) overlap index Ro = (S - Ti - Tj) / ((Ni + Nj) ln(Ni + Nj) - Ni ln Ni - Nj ln Nj)
// with T = sum x ln x and N the total of the integer parts, per pair over the common known
// columns (a missing cell is left out with its partner, as in every pairwise measure).
void disthorn(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool /*quiet*/) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD& arr = a.arr;
    // x ln x of every positive cell, once.
    TarrayDD xlnx = newMatrix(n, ncols);
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= ncols; ++c) {
            const double x = arr[r][c];
            xlnx[r][c] = x != missing && x > 0.0 ? x * std::log(x) : 0.0;
        }
    distkit::fillSymmetric(dist, n, [&](int i, int j, double& v) {
        const double* x = arr[i].data();
        const double* y = arr[j].data();
        double ni = 0.0, nj = 0.0, ti = 0.0, tj = 0.0, s = 0.0;
        for (int c = 1; c <= ncols; ++c) {
            if (!bothKnown(x[c], y[c])) continue;
            if (x[c] > 0.0) {
                ni += std::trunc(x[c]);
                ti += xlnx[i][c];
            }
            if (y[c] > 0.0) {
                nj += std::trunc(y[c]);
                tj += xlnx[j][c];
            }
            const double sum = x[c] + y[c];
            if (sum > 0.0) s += sum * std::log(sum);
        }
        if (ni <= 0.0 || nj <= 0.0) {
            v = 1.0;
            return true;
        }
        const double d = (ni + nj) * std::log(ni + nj) - ni * std::log(ni) - nj * std::log(nj);
        v = d <= 0.0 ? 1.0 : distkit::plusZero(1.0 - (s - ti - tj) / d);
        return true;
    });
}

void simhorn(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    disthorn(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::OneMinus);
}

// ---- Correlation ----

void distcorr(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool /*quiet*/) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD arr = rowsScaled(a.arr, n, ncols);
    distkit::fillSymmetric(dist, n, [&](int i, int j, double& v) {
        if (i == j) {
            v = 0.0;
            return true;
        }
        const double* x = arr[i].data();
        const double* y = arr[j].data();
        double sx = 0.0, sy = 0.0;
        int k = 0;
        for (int c = 1; c <= ncols; ++c)
            if (bothKnown(x[c], y[c])) {
                sx += x[c];
                sy += y[c];
                ++k;
            }
        if (k <= 1) {
            v = 1.0;
            return true;
        }
        const double mx = sx / k, my = sy / k;
        double sxx = 0.0, syy = 0.0, sxy = 0.0;
        for (int c = 1; c <= ncols; ++c)
            if (bothKnown(x[c], y[c])) {
                const double dx = x[c] - mx, dy = y[c] - my;
                sxx += dx * dx;
                syy += dy * dy;
                sxy += dx * dy;
            }
        if (sxx == 0.0 || syy == 0.0) {
            v = 1.0;
            return true;
        }
        // r = cov / (sx sy); the k - 1 divisors cancel.
        const double r = std::clamp(sxy / std::sqrt(sxx * syy), -1.0, 1.0);
        v = 1.0 - r;
        return true;
    });
}

void simcorr(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    distcorr(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::OneMinus);
}

// ---- Rho ----

namespace {

// Mean ranks 1..m of v[1..m] (ties share their mean rank) into rank[1..m], with the tie sum
// sum (t^3 - t) as Spearman's coefficient needs it; order[1..m] is work space.
double midranks(const double* v, int m, double* rank, int* order) {
    std::iota(order + 1, order + m + 1, 1);
    std::sort(order + 1, order + m + 1, [v](int p, int q) { return v[p] < v[q]; });
    double ties = 0.0;
    for (int s = 1; s <= m;) {
        int e = s;
        while (e < m && v[order[e + 1]] == v[order[s]]) ++e;
        const double r = 0.5 * (s + e);
        for (int t = s; t <= e; ++t) rank[order[t]] = r;
        const double t = e - s + 1;
        ties += t * t * t - t;
        s = e + 1;
    }
    return ties;
}

// The mean that stands in for a row's missing values. It is a computed value: (0.1 + 0.2 +
// 0.3)/3 comes out 0.20000000000000004, and ranked as it is it would lose its tie with the 0.2
// beside it. A mean carries the rounding of its sum, some units in the last place of the sum of
// its terms' magnitudes, so when it is tied with a known value of the row at that size (the tie
// rule of core/resampling.h) it is that value, the nearest of them when several are.
double imputedMean(const double* row, int ncols) {
    double sum = 0.0, magnitude = 0.0;
    int cnt = 0;
    for (int c = 1; c <= ncols; ++c)
        if (row[c] != missing) {
            sum += row[c];
            magnitude += std::fabs(row[c]);
            ++cnt;
        }
    if (cnt == 0) return 0.0;
    const double mean = sum / cnt;
    double best = mean, gap = std::numeric_limits<double>::infinity();
    for (int c = 1; c <= ncols; ++c) {
        const double x = row[c];
        if (x != missing &&
            tiedWith(x, mean, roundingOf(magnitude / cnt + std::fabs(x), 8.0 + cnt)) &&
            std::fabs(x - mean) < gap) {
            best = x;
            gap = std::fabs(x - mean);
        }
    }
    return best;
}

}  // namespace

// Spearman's rs of the two rows, each row's missing values replaced by the mean of its own
// known values (0 when it has none; imputedMean), over all ncols columns, by the tie-corrected
// formula of Numerical Recipes' spear: rs = (1 - 6/(m^3 - m) (D + (sf + sg)/12)) / sqrt(fac);
// rs = 0 when fac = 0 (a constant row). A row's ranks do not depend on its partner, so they are
// found once.
void distrho(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool /*quiet*/) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD& arr = a.arr;
    TarrayDD rank = newMatrix(n, ncols);
    TarrayD ties = newVector(n), filled = newVector(ncols);
    std::vector<int> order(std::size_t(ncols) + 1);
    for (int r = 1; r <= n; ++r) {
        const double mean = imputedMean(arr[r].data(), ncols);
        for (int c = 1; c <= ncols; ++c) filled[c] = arr[r][c] == missing ? mean : arr[r][c];
        ties[r] = midranks(filled.data(), ncols, rank[r].data(), order.data());
    }
    const double en3n = double(ncols) * ncols * ncols - ncols;
    distkit::fillSymmetric(dist, n, [&](int i, int j, double& v) {
        double fac = 0.0;
        if (en3n > 0.0) fac = (1.0 - ties[i] / en3n) * (1.0 - ties[j] / en3n);
        if (fac <= 0.0) {
            v = 1.0;  // rs = 0
            return true;
        }
        const double d = sqdiffComplete(rank[i].data(), rank[j].data(), ncols);
        const double rs = (1.0 - 6.0 / en3n * (d + (ties[i] + ties[j]) / 12.0)) / std::sqrt(fac);
        v = distkit::plusZero(1.0 - rs);
        return true;
    });
}

void simrho(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    distrho(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::OneMinus);
}
