#include "core/linalg.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "core/descriptive.h"
#include "core/messages.h"
#include "core/simd.h"

namespace {

// True when adding small to big leaves big unchanged in extended precision (64-bit mantissa).
// The eigen-solvers use this as their negligibility test; the operands are Double values.
inline bool negligibleNext(double small, double big) {
    const long double b = std::fabs(static_cast<long double>(big));
    return b + std::fabs(static_cast<long double>(small)) == b;
}

// sign(a, b) of the decomposition: |a| with the sign of b, b >= 0 counting as positive.
template <typename T>
inline T signOf(T a, T b) {
    return b >= 0 ? std::fabs(a) : -std::fabs(a);
}

inline double hypotOf(double a, double b) {
    return pythag(a, b);
}
inline long double hypotOf(long double a, long double b) {
    return pythagext(a, b);
}

template <typename T>
inline void ensureVector(std::vector<T>& x, int n) {
    if (int(x.size()) < n + 1) x.resize(std::size_t(n) + 1, T(0));
}

template <typename T>
inline void ensureMatrix(std::vector<std::vector<T>>& x, int m, int n) {
    if (int(x.size()) < m + 1) x.resize(std::size_t(m) + 1);
    for (auto& row : x) ensureVector(row, n);
}

// Householder reduction of a[1..m][1..n] to bidiagonal form, the first stage of Golub-Reinsch:
// diagonal w[1..n], superdiagonal rv1[2..n] (rv1[1] = 0). a keeps the reflections: row i right
// of the diagonal holds the one applied from the right, column i from the diagonal down the one
// applied from the left. Returns the largest |w[i]| + |rv1[i]|, the scale of the convergence
// tests. progress runs before each column.
template <typename T>
T householderBidiagonal(std::vector<std::vector<T>>& a, int m, int n, std::vector<T>& w,
                        std::vector<T>& rv1, long long& step, long long steps,
                        const Progress& progress) {
    T g = 0, scale = 0, anorm = 0, s = 0, f = 0, h = 0;
    for (int i = 1; i <= n; ++i) {
        reportProgress(progress, step++, steps);
        const int l = i + 1;
        rv1[i] = scale * g;
        g = s = scale = 0;
        if (i <= m) {
            for (int k = i; k <= m; ++k) scale += std::fabs(a[k][i]);
            if (scale != 0) {
                for (int k = i; k <= m; ++k) {
                    a[k][i] /= scale;
                    s += a[k][i] * a[k][i];
                }
                f = a[i][i];
                g = -signOf(std::sqrt(s), f);
                h = f * g - s;
                a[i][i] = f - g;
                for (int j = l; j <= n; ++j) {
                    s = 0;
                    for (int k = i; k <= m; ++k) s += a[k][i] * a[k][j];
                    f = s / h;
                    for (int k = i; k <= m; ++k) a[k][j] += f * a[k][i];
                }
                for (int k = i; k <= m; ++k) a[k][i] *= scale;
            }
        }
        w[i] = scale * g;
        g = s = scale = 0;
        if (i <= m && i != n) {
            T* ai = a[i].data();
            for (int k = l; k <= n; ++k) scale += std::fabs(ai[k]);
            if (scale != 0) {
                for (int k = l; k <= n; ++k) {
                    ai[k] /= scale;
                    s += ai[k] * ai[k];
                }
                f = ai[l];
                g = -signOf(std::sqrt(s), f);
                h = f * g - s;
                ai[l] = f - g;
                for (int k = l; k <= n; ++k) rv1[k] = ai[k] / h;
                for (int j = l; j <= m; ++j) {
                    T* aj = a[j].data();
                    s = 0;
                    for (int k = l; k <= n; ++k) s += aj[k] * ai[k];
                    for (int k = l; k <= n; ++k) aj[k] += s * rv1[k];
                }
                for (int k = l; k <= n; ++k) ai[k] *= scale;
            }
        }
        anorm = std::max(anorm, std::fabs(w[i]) + std::fabs(rv1[i]));
    }
    return anorm;
}

// The second stage of Golub-Reinsch: implicit-shift QR passes on the bidiagonal w[1..n],
// rv1[1..n] until every superdiagonal element is negligible against anorm, then the singular
// values made non-negative. The plane rotations of the left vectors (columns p and q) go to
// rotateU(p, q, c, s), those of the right vectors to rotateV(p, q, c, s), in the order of the
// passes: column p becomes p c + q s and column q becomes q c - p s. negateV(k) changes the sign
// of right vector k. False after 100 passes on one singular value without convergence, with w
// and rv1 as they are then. progress runs before each singular value.
template <typename T, class RotateU, class RotateV, class NegateV>
bool qrDiagonalise(std::vector<T>& w, std::vector<T>& rv1, int n, T anorm, long long& step,
                   long long steps, const Progress& progress, RotateU&& rotateU, RotateV&& rotateV,
                   NegateV&& negateV) {
    constexpr int maxPasses = 100;
    T f = 0, g = 0, h = 0, s = 0;
    for (int k = n; k >= 1; --k) {
        reportProgress(progress, step++, steps);
        for (int its = 1; its <= maxPasses; ++its) {
            bool cancel = true;
            int nm = 0;
            int l;
            for (l = k; l >= 1; --l) {
                nm = l - 1;
                // rv1[1] is always zero, so the search ends at l = 1 at the latest.
                if (std::fabs(rv1[l]) + anorm == anorm) {
                    cancel = false;
                    break;
                }
                if (std::fabs(w[nm]) + anorm == anorm) break;
            }
            if (cancel) {
                T c = 0;
                s = 1;
                for (int i = l; i <= k; ++i) {
                    f = s * rv1[i];
                    rv1[i] = c * rv1[i];
                    if (std::fabs(f) + anorm == anorm) break;
                    g = w[i];
                    h = hypotOf(f, g);
                    w[i] = h;
                    h = 1 / h;
                    c = g * h;
                    s = -f * h;
                    rotateU(nm, i, c, s);
                }
            }
            T z = w[k];
            if (l == k) {
                // Converged: make the singular value non-negative.
                if (z < 0) {
                    w[k] = -z;
                    negateV(k);
                }
                break;
            }
            if (its == maxPasses) return false;
            // Shift from the bottom 2 x 2 minor.
            T x = w[l];
            nm = k - 1;
            T y = w[nm];
            g = rv1[nm];
            h = rv1[k];
            f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2 * h * y);
            g = hypotOf(f, T(1));
            f = ((x - z) * (x + z) + h * ((y / (f + signOf(g, f))) - h)) / x;
            // Next QR transformation.
            T c = 1;
            s = 1;
            for (int j = l; j <= nm; ++j) {
                const int i = j + 1;
                g = rv1[i];
                y = w[i];
                h = s * g;
                g = c * g;
                z = hypotOf(f, h);
                rv1[j] = z;
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = g * c - x * s;
                h = y * s;
                y *= c;
                rotateV(j, i, c, s);
                z = hypotOf(f, h);
                w[j] = z;
                // The rotation can be arbitrary when z = 0.
                if (z != 0) {
                    z = 1 / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                rotateU(j, i, c, s);
            }
            rv1[l] = 0;
            rv1[k] = f;
            w[k] = x;
        }
    }
    return true;
}

// The rotation of columns p and q of x over rows 1..rows (see qrDiagonalise).
template <typename T>
inline void rotateColumns(std::vector<std::vector<T>>& x, int rows, int p, int q, T c, T s) {
    for (int r = 1; r <= rows; ++r) {
        T* xr = x[r].data();
        const T xp = xr[p];
        const T xq = xr[q];
        xr[p] = xp * c + xq * s;
        xr[q] = xq * c - xp * s;
    }
}

// Golub-Reinsch singular value decomposition (Householder bidiagonalisation, then implicit-shift
// QR on the bidiagonal), after Golub & Reinsch, Numer. Math. 14 (1970) 403-420, in the classic
// 1-based row-oriented form. The sign choices fix the signs of U and V, which the windows show.
// Accuracy: backward stable; singular values to about eps times the largest one. The
// convergence tests compare |e| + anorm with anorm in the precision of T.
template <typename T>
void svdGolubReinsch(std::vector<std::vector<T>>& a, int m, int n, std::vector<T>& w,
                     std::vector<std::vector<T>>& v, int& error, const Progress& progress,
                     bool quiet = false) {
    if (m < 1 || n < 1) return;
    // One step per row or column of each of the four stages.
    long long step = 0;
    const long long steps = 3LL * n + std::min(m, n);
    ensureVector(w, n);
    ensureMatrix(v, n, n);
    std::vector<T> rv1(std::size_t(n) + 1, T(0));
    const T anorm = householderBidiagonal(a, m, n, w, rv1, step, steps, progress);
    T g = 0, s = 0, f = 0;
    int l = 1;

    // Accumulation of the right-hand transformations.
    for (int i = n; i >= 1; --i) {
        reportProgress(progress, step++, steps);
        if (i < n) {
            if (g != 0) {
                // Double division avoids a possible underflow.
                for (int j = l; j <= n; ++j) v[j][i] = (a[i][j] / a[i][l]) / g;
                for (int j = l; j <= n; ++j) {
                    s = 0;
                    for (int k = l; k <= n; ++k) s += a[i][k] * v[k][j];
                    for (int k = l; k <= n; ++k) v[k][j] += s * v[k][i];
                }
            }
            for (int j = l; j <= n; ++j) v[i][j] = v[j][i] = 0;
        }
        v[i][i] = 1;
        g = rv1[i];
        l = i;
    }

    // Accumulation of the left-hand transformations.
    for (int i = std::min(m, n); i >= 1; --i) {
        reportProgress(progress, step++, steps);
        l = i + 1;
        g = w[i];
        for (int j = l; j <= n; ++j) a[i][j] = 0;
        if (g != 0) {
            g = 1 / g;
            for (int j = l; j <= n; ++j) {
                s = 0;
                for (int k = l; k <= m; ++k) s += a[k][i] * a[k][j];
                f = (s / a[i][i]) * g;
                for (int k = i; k <= m; ++k) a[k][j] += f * a[k][i];
            }
            for (int j = i; j <= m; ++j) a[j][i] *= g;
        } else {
            for (int j = i; j <= m; ++j) a[j][i] = 0;
        }
        a[i][i] += 1;
    }

    // Diagonalisation of the bidiagonal form.
    const bool converged = qrDiagonalise(
        w, rv1, n, anorm, step, steps, progress,
        [&](int p, int q, T c, T sn) { rotateColumns(a, m, p, q, c, sn); },
        [&](int p, int q, T c, T sn) { rotateColumns(v, n, p, q, c, sn); },
        [&](int k) {
            for (int j = 1; j <= n; ++j) v[j][k] = -v[j][k];
        });
    if (!converged) {
        error = 1;
        if (!quiet) showError(svdFailureText);
    }
}

// Back-substitution x = V diag(1/w) U^T b, dropping the terms with w[j] = 0.
template <typename T>
void svdBacksubstitute(const std::vector<std::vector<T>>& u, const std::vector<T>& w,
                       const std::vector<std::vector<T>>& v, int m, int n, int np,
                       const std::vector<T>& b, std::vector<T>& x) {
    if (n < 1) return;
    ensureVector(x, n);
    std::vector<T> tmp(std::size_t(std::max(np, n)) + 1, T(0));
    for (int j = 1; j <= n; ++j) {
        T s = 0;
        if (w[j] != 0) {
            for (int i = 1; i <= m; ++i) s += u[i][j] * b[i];
            s /= w[j];
        }
        tmp[j] = s;
    }
    for (int j = 1; j <= n; ++j) {
        T s = 0;
        for (int jj = 1; jj <= n; ++jj) s += v[j][jj] * tmp[jj];
        x[j] = s;
    }
}

inline void swapColumns(TarrayDD& a, int rows, int c1, int c2) {
    for (int r = 1; r <= rows; ++r) std::swap(a[r][c1], a[r][c2]);
}

// Selection sort into descending order, the last of equal maxima winning; columns of p over
// rows 1..prows and of q over rows 1..qrows move along.
void sortDescendingWithColumns(TarrayD& w, int n, TarrayDD* p, int prows, TarrayDD* q, int qrows) {
    for (int i = 1; i < n; ++i) {
        int k = i;
        double big = w[i];
        for (int j = i + 1; j <= n; ++j) {
            if (w[j] >= big) {
                big = w[j];
                k = j;
            }
        }
        if (k != i) {
            w[k] = w[i];
            w[i] = big;
            if (p) swapColumns(*p, prows, i, k);
            if (q) swapColumns(*q, qrows, i, k);
        }
    }
}

}  // namespace

double pythag(double a, double b) {
    const double absa = std::fabs(a);
    const double absb = std::fabs(b);
    if (absa > absb) {
        const double r = absb / absa;
        return absa * std::sqrt(1.0 + r * r);
    }
    if (absb == 0.0) return 0.0;
    const double r = absa / absb;
    return absb * std::sqrt(1.0 + r * r);
}

long double pythagext(long double a, long double b) {
    const long double absa = std::fabs(a);
    const long double absb = std::fabs(b);
    if (absa > absb) {
        const long double r = absb / absa;
        return absa * std::sqrt(1.0L + r * r);
    }
    if (absb == 0.0L) return 0.0L;
    const long double r = absa / absb;
    return absb * std::sqrt(1.0L + r * r);
}

int imin(int a, int b) {
    return a < b ? a : b;
}
int imin2(int a, int b) {
    return a < b ? a : b;
}

double signab(double a, double b) {
    return b >= 0.0 ? std::fabs(a) : -std::fabs(a);
}
double signab2(double a, double b) {
    return b >= 0.0 ? std::fabs(a) : -std::fabs(a);
}

void svdcmp(TarrayDD& a, int m, int n, TarrayD& w, TarrayDD& v, int& error,
            const Progress& progress) {
    svdGolubReinsch(a, m, n, w, v, error, progress);
}

QString svdcmpError(TarrayDD& a, int m, int n, TarrayD& w, TarrayDD& v, const Progress& progress) {
    int error = 0;
    svdGolubReinsch(a, m, n, w, v, error, progress, true);
    return error != 0 ? svdFailureText : QString();
}

void svdcmpext(TarrayEE& a, int m, int n, TarrayE& w, TarrayEE& v, int& error) {
    svdGolubReinsch(a, m, n, w, v, error, Progress{});
}

// Right vector j of svdcmp is built by its accumulation of the right-hand reflections: the unit
// vector e_j, then for i = j - 1 down to 1 the reflection of row i, x += (row_i . x) vec_i over
// the elements i + 1..n. The vectors do not mix there, so each one is built alone by the same
// operations. Only the QR passes mix them, and they rotate vectors 1..m + 1 only: beyond m + 1
// the bidiagonal is zero and each singular value converges at once.
void WideSvd::decompose(TarrayDD& a, int m, int n, int& error, bool quiet) {
    m_ = m;
    n_ = n;
    formed_ = std::min(m + 1, n);
    copy_.resize(std::size_t(m) + 1);
    for (int i = 1; i <= m; ++i) copy_[std::size_t(i)].assign(a[i].begin(), a[i].begin() + n + 1);
    w_.assign(std::size_t(n) + 1, 0.0);
    rv1_.assign(std::size_t(n) + 1, 0.0);
    long long step = 0;
    const double anorm = householderBidiagonal(a, m, n, w_, rv1_, step, 0, Progress{});
    const auto fallback = [&] {
        // svdcmp itself, every vector formed.
        formed_ = n;
        int err = 0;
        svdGolubReinsch(copy_, m, n, w_, fullV_, err, Progress{}, quiet);
        if (err != 0) error = 1;
        axes_.assign(std::size_t(n) * n, 0.0);
        for (int j = 1; j <= n; ++j)
            for (int k = 1; k <= n; ++k) axes_[std::size_t(j - 1) * n + k - 1] = fullV_[k][j];
    };
    if (!std::isfinite(anorm)) return fallback();

    // The reflections from the right: row i of a right of the diagonal, and its vector
    // (a[i][k] / a[i][i + 1]) / g with g = rv1[i + 1] (none when g = 0).
    rows_.assign(std::size_t(m) * n, 0.0);
    vecs_.assign(std::size_t(m) * n, 0.0);
    reflects_.assign(std::size_t(m) + 1, 0);
    for (int i = 1; i <= m; ++i) {
        const double g = rv1_[std::size_t(i + 1)];
        if (g == 0) continue;
        reflects_[std::size_t(i)] = 1;
        double* row = rows_.data() + std::size_t(i - 1) * n;
        double* vec = vecs_.data() + std::size_t(i - 1) * n;
        const double* ai = a[i].data();
        for (int k = i + 1; k <= n; ++k) {
            row[k - 1] = ai[k];
            vec[k - 1] = (ai[k] / ai[i + 1]) / g;
        }
    }
    axes_.assign(std::size_t(formed_) * n, 0.0);
    for (int j = 1; j <= formed_; ++j) reflect(j, axes_.data() + std::size_t(j - 1) * n);

    bool spilled = false;  // a rotation beyond the formed vectors: never with finite data
    const auto column = [&](int j) { return axes_.data() + std::size_t(j - 1) * n; };
    const bool converged = qrDiagonalise(
        w_, rv1_, n, anorm, step, 0, Progress{}, [](int, int, double, double) {},
        [&](int p, int q, double c, double sn) {
            if (p < 1 || q > formed_) {
                spilled = true;
                return;
            }
            double* vp = column(p);
            double* vq = column(q);
            for (int r = 0; r < n; ++r) {
                const double xp = vp[r];
                const double xq = vq[r];
                vp[r] = xp * c + xq * sn;
                vq[r] = xq * c - xp * sn;
            }
        },
        [&](int k) {
            if (k > formed_) {
                spilled = true;
                return;
            }
            double* vk = column(k);
            for (int r = 0; r < n; ++r) vk[r] = -vk[r];
        });
    if (spilled) return fallback();
    if (!converged) {
        error = 1;
        if (!quiet) showError(svdFailureText);
    }
}

void WideSvd::axis(int j, double* out) const {
    if (j <= formed_) {
        std::copy(formedAxis(j), formedAxis(j) + n_, out);
        return;
    }
    reflect(j, out);
}

// y += (a . y) b over the elements from..n - 1 of the three.
inline void reflectAlong(const double* a, const double* b, double* y, int from, int n) {
    double s = 0;
    for (int k = from; k < n; ++k) s += a[k] * y[k];
    for (int k = from; k < n; ++k) y[k] += s * b[k];
}

// Vector j from the reflections; element k of a row, a vector or out is at index k - 1.
void WideSvd::reflect(int j, double* out) const {
    std::fill(out, out + n_, 0.0);
    out[j - 1] = 1.0;
    for (int i = std::min(j - 1, m_); i >= 1; --i)
        if (reflects_[std::size_t(i)])
            reflectAlong(rows_.data() + std::size_t(i - 1) * n_,
                         vecs_.data() + std::size_t(i - 1) * n_, out, i, n_);
}

// The transposed reflections in the opposite order.
void WideSvd::project(const double* x, double* out) const {
    std::copy(x, x + n_, out);
    for (int i = 1; i <= m_; ++i)
        if (reflects_[std::size_t(i)])
            reflectAlong(vecs_.data() + std::size_t(i - 1) * n_,
                         rows_.data() + std::size_t(i - 1) * n_, out, i, n_);
}

void svbksb(const TarrayDD& u, const TarrayD& w, const TarrayDD& v, int m, int n, int /*mp*/,
            int np, const TarrayD& b, TarrayD& x) {
    svdBacksubstitute(u, w, v, m, n, np, b, x);
}

void svbksbext(const TarrayEE& u, const TarrayE& w, const TarrayEE& v, int m, int n, int /*mp*/,
               int np, const TarrayE& b, TarrayE& x) {
    svdBacksubstitute(u, w, v, m, n, np, b, x);
}

// Shell sort (increments 1, 4, 13, 40, ...) by descending singular value, then the sign
// convention that makes most elements of each pair of singular vectors non-negative.
void svdreorder(TarrayDD& u, TarrayDD& v, TarrayD& w, int m, int n) {
    if (n < 1) return;
    TarrayD su(std::size_t(std::max(m, 0)) + 1), sv(std::size_t(n) + 1);
    int inc = 1;
    do {
        inc = 3 * inc + 1;
    } while (inc <= n);
    do {
        inc /= 3;
        for (int i = inc + 1; i <= n; ++i) {
            const double sw = w[i];
            for (int k = 1; k <= m; ++k) su[k] = u[k][i];
            for (int k = 1; k <= n; ++k) sv[k] = v[k][i];
            int j = i;
            while (w[j - inc] < sw) {
                w[j] = w[j - inc];
                for (int k = 1; k <= m; ++k) u[k][j] = u[k][j - inc];
                for (int k = 1; k <= n; ++k) v[k][j] = v[k][j - inc];
                j -= inc;
                if (j <= inc) break;
            }
            w[j] = sw;
            for (int k = 1; k <= m; ++k) u[k][j] = su[k];
            for (int k = 1; k <= n; ++k) v[k][j] = sv[k];
        }
    } while (inc > 1);

    for (int k = 1; k <= n; ++k) {
        int negatives = 0;
        for (int i = 1; i <= m; ++i)
            if (u[i][k] < 0.0) ++negatives;
        for (int j = 1; j <= n; ++j)
            if (v[j][k] < 0.0) ++negatives;
        if (negatives > (m + n) / 2) {
            for (int i = 1; i <= m; ++i) u[i][k] = -u[i][k];
            for (int j = 1; j <= n; ++j) v[j][k] = -v[j][k];
        }
    }
}

namespace {

// Gauss-Jordan elimination with full pivoting (Press et al., Numerical Recipes, 2nd ed., 2.1).
// Not the most accurate solver, but it yields the inverse in place, which the callers want.
// Returns the text of the failure's box, nullptr when the system is solved.
//
// The elimination runs on the matrix equilibrated by powers of two, S = R A C: each row scaled
// so that its largest entry lies in [0.5, 1), then each column of the result likewise (as
// LAPACK's dgeequb), which leaves both the rows and the columns with their largest entry in
// [0.5, 1). Scaled rows first, a row whose largest entry sits in a column of large units (a
// column times 1E16 beside columns near 1) would shrink its other entries to the rounding of
// that one, and a row holding a zero in that column would alone size the other columns: after
// the large column is eliminated such rows are left with pivots at the level of their rounding,
// however regular the system. So the columns are first balanced against each other by the
// binary exponents of all their nonzero entries (balanceColumns): a column in other units
// comes to the size of the others before the rows are sized. The scaling is exact, and rounding
// commutes with it (away from subnormal results), so eliminating S with a given order of pivots
// gives A's elimination in that order scaled: A^-1 = C S^-1 R and x = C y with S y = R b are
// unscaled exactly. What the scaling changes is only which pivots are chosen and how they are
// judged: in S no column's or row's units decide either. A covariance of a column near 1E-8 beside
// one near 1E8 becomes, in S, the correlation-sized matrix its units hide, and a column of 1E8 no
// longer takes every pivot first and leaves the small column's information in the rounding of the
// large one.
//
// A pivot is judged against the size of its row in S, not against a fixed floor. Under full
// pivoting every multiplier is at most 1 and every entry of a pivot row at most its pivot, so
// each update of a row subtracts products no larger than the row's own largest open entry at
// that step: the rounding an entry gathers over the elimination is a few units in the last
// place of the largest open entry its row has had (the original row's largest entry to start
// with), some units per step. A matrix singular in exact arithmetic leaves pivots of that size,
// whatever the units of its rows and columns; a pivot within pivotUnitsPerStep n units of it
// is refused as ill-conditioned. The bound does not grow with worst cases compounded over the
// steps. The line lies between the two kinds of system: matrices singular in exact arithmetic
// in every written form (integers, tenths, tenths near 1000, 1E5 and 1E6, x 1E-7, and with any
// one column or row times 1E-150 .. 1E150), random singular matrices up to n = 200 and the
// centred normal equations of a total column beside its parts leave their last pivot below
// 0.5 n units of their row's size, 8 times below the line; the tightest regular system met, the
// centred normal equations of x on y, x^2 .. x^5 of NIST's Wampler1 (condition near 3E13 once
// equilibrated), keeps every pivot near 45 n units, 12 times above it; random Gaussian matrices
// up to n = 400, the cross products of a 450 x 400 design and thin-plate systems of 200 to 1000
// scattered points stay far above it.
constexpr double pivotUnitsPerStep = 4.0;

// 2^e as a double when it is a normal number, 0 otherwise.
inline double powerOfTwo(int e) {
    return e >= -1022 && e <= 1023 ? std::ldexp(1.0, e) : 0.0;
}

// The binary exponent of a finite nonzero v (v = f 2^e with 1 <= |f| < 2), read from its bits
// where v is a normal number.
inline int binaryExponent(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    const int field = int((bits >> 52) & 0x7ff);
    return field != 0 ? field - 1023 : std::ilogb(v);
}

// Column exponents c[1..n] that balance A's columns against each other: with E[i][j] the binary
// exponents of A's finite nonzero entries, the row and column offsets r and c that bring the
// mean of E[i][j] + r[i] + c[j] to 0 over each row's and each column's entries (the geometric
// mean of the magnitudes to about 1). Without zeros that is c[j] = -(column j's mean of E), r
// aside; with zeros the row and the column means alternate until c settles. A matrix scaled by
// powers of two in its rows and columns gets the same balanced matrix, whatever its zeros. Each
// column's largest entry is kept within 2^-511 .. 2^511 after its scaling, so the scaling never
// overflows and leaves the columns' large entries normal numbers. f[j] gets 2^c[j] (0 where that is
// no normal number); scratch holds 4 (n + 1) values. Returns false when every c[j] is 0. Kept out
// of line: inlined, it changed the registers of the elimination's inner loop, whose branch then
// ended on a 32-byte boundary and ran 1.4 times slower on current Intel processors.
[[gnu::noinline]] bool balanceColumns(const TarrayDD& a, int n, int* c, double* f,
                                      double* scratch) {
    double* r = scratch;
    double* cs = r + (n + 1);    // the column offsets
    double* sum = cs + (n + 1);  // the sums and counts of a column's exponents in a sweep
    double* count = sum + (n + 1);
    std::fill(scratch, scratch + 4 * (n + 1), 0.0);
    // The first sweep (r = 0), with each column's largest exponent in f.
    std::fill(f, f + n + 1, -std::numeric_limits<double>::infinity());
    for (int i = 1; i <= n; ++i) {
        const double* row = a[i].data();
        for (int k = 1; k <= n; ++k) {
            const double v = row[k];
            if (v == 0.0 || !std::isfinite(v)) continue;
            const double e = binaryExponent(v);
            sum[k] += e;
            count[k] += 1.0;
            f[k] = std::max(f[k], e);
        }
    }
    bool full = true;
    for (int k = 1; k <= n; ++k) {
        cs[k] = count[k] > 0.0 ? -sum[k] / count[k] : 0.0;
        full = full && count[k] == n;
    }
    constexpr int maxSweeps = 12;
    for (int sweep = 2; !full && sweep <= maxSweeps; ++sweep) {
        for (int i = 1; i <= n; ++i) {
            const double* row = a[i].data();
            double t = 0.0, w = 0.0;
            for (int k = 1; k <= n; ++k) {
                const double v = row[k];
                if (v == 0.0 || !std::isfinite(v)) continue;
                t += binaryExponent(v) + cs[k];
                w += 1.0;
            }
            r[i] = w > 0.0 ? -t / w : 0.0;
        }
        std::fill(sum, sum + n + 1, 0.0);
        for (int i = 1; i <= n; ++i) {
            const double* row = a[i].data();
            for (int k = 1; k <= n; ++k) {
                const double v = row[k];
                if (v == 0.0 || !std::isfinite(v)) continue;
                sum[k] += binaryExponent(v) + r[i];
            }
        }
        double change = 0.0;
        for (int k = 1; k <= n; ++k) {
            const double ck = count[k] > 0.0 ? -sum[k] / count[k] : 0.0;
            change = std::max(change, std::fabs(ck - cs[k]));
            cs[k] = ck;
        }
        if (change < 0.25) break;
    }
    bool any = false;
    for (int k = 1; k <= n; ++k) {
        int e = int(std::lround(cs[k]));
        if (count[k] > 0.0) e = std::clamp(e, -511 - int(f[k]), 510 - int(f[k]));
        c[k] = e;
        f[k] = powerOfTwo(e);
        any = any || e != 0;
    }
    return any;
}

// Scales a[1..n][1..n] into S = R A C and b[1..n][1..m] into R b; rowExp[i] and colExp[j] get
// the exponents of R and C. pre gets the columns' balance; factor holds 6 (n + 1) values.
void equilibrate(TarrayDD& a, int n, TarrayDD& b, int m, int* rowExp, int* colExp, int* pre,
                 double* factor) {
    // The columns balanced first (exact: each column's entries stay normal numbers, or zero),
    // in one pass with the rows' largest entries.
    double* preFactor = factor + (n + 1);
    const bool balanced = balanceColumns(a, n, pre, preFactor, preFactor + (n + 1));
    bool plainBalance = true;
    for (int k = 1; balanced && k <= n; ++k) plainBalance = plainBalance && preFactor[k] != 0.0;
    for (int i = 1; i <= n; ++i) {
        double* row = a[i].data();
        double big = 0.0;
        if (!balanced) {
            for (int k = 1; k <= n; ++k) {
                const double v = std::fabs(row[k]);
                if (v > big && v <= std::numeric_limits<double>::max()) big = v;
            }
        } else if (plainBalance) {
            for (int k = 1; k <= n; ++k) {
                row[k] *= preFactor[k];
                const double v = std::fabs(row[k]);
                if (v > big && v <= std::numeric_limits<double>::max()) big = v;
            }
        } else {
            for (int k = 1; k <= n; ++k) {
                row[k] = std::ldexp(row[k], pre[k]);
                const double v = std::fabs(row[k]);
                if (v > big && v <= std::numeric_limits<double>::max()) big = v;
            }
        }
        const int e = rowExp[i] = -scaleExponent(big);
        if (e == 0) continue;
        if (const double f = powerOfTwo(e)) {
            for (int k = 1; k <= n; ++k) row[k] *= f;
            for (int l = 1; l <= m; ++l) b[i][l] *= f;
        } else {
            for (int k = 1; k <= n; ++k) row[k] = std::ldexp(row[k], e);
            for (int l = 1; l <= m; ++l) b[i][l] = std::ldexp(b[i][l], e);
        }
    }
    double* colBig = factor;
    std::fill(colBig, colBig + n + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        const double* row = a[i].data();
        for (int k = 1; k <= n; ++k) {
            const double v = std::fabs(row[k]);
            if (v > colBig[k] && v <= std::numeric_limits<double>::max()) colBig[k] = v;
        }
    }
    bool plain = true, any = false;
    for (int k = 1; k <= n; ++k) {
        colExp[k] = -scaleExponent(colBig[k]);
        factor[k] = powerOfTwo(colExp[k]);
        plain = plain && factor[k] != 0.0;
        any = any || colExp[k] != 0;
    }
    if (any) {
        for (int i = 1; i <= n; ++i) {
            double* row = a[i].data();
            if (plain) {
                for (int k = 1; k <= n; ++k) row[k] *= factor[k];
            } else {
                for (int k = 1; k <= n; ++k) row[k] = std::ldexp(row[k], colExp[k]);
            }
        }
    }
    // C: the balance and the scaling after the rows.
    for (int k = 1; k <= n; ++k) colExp[k] += pre[k];
}

// A^-1 = C S^-1 R from S^-1 in a, and x = C y from y in b. False when an entry of the inverse
// is not a finite number (a matrix within the rounding of one whose inverse overflows).
bool unscale(TarrayDD& a, int n, TarrayDD& b, int m, const int* rowExp, const int* colExp,
             std::vector<double>& factor) {
    int lo = 0, hi = 0;
    for (int j = 1; j <= n; ++j) {
        factor[std::size_t(j)] = powerOfTwo(rowExp[j]);
        lo = std::min(lo, rowExp[j]);
        hi = std::max(hi, rowExp[j]);
    }
    bool finite = true;
    for (int i = 1; i <= n; ++i) {
        double* row = a[i].data();
        const int ci = colExp[i];
        if (ci + lo >= -1021 && ci + hi <= 1022 && lo >= -1021 && hi <= 1022) {
            // 2^ci 2^rowExp[j] is a normal number, so each entry is rounded at most once, and
            // only where its result is subnormal.
            const double fc = std::ldexp(1.0, ci);
            for (int j = 1; j <= n; ++j) row[j] *= fc * factor[std::size_t(j)];
        } else {
            for (int j = 1; j <= n; ++j) row[j] = std::ldexp(row[j], ci + rowExp[j]);
        }
        for (int j = 1; j <= n; ++j)
            finite = finite && std::fabs(row[j]) <= std::numeric_limits<double>::max();
        if (ci != 0)
            for (int l = 1; l <= m; ++l) b[i][l] = std::ldexp(b[i][l], ci);
    }
    return finite;
}

const char* gaussjSolve(TarrayDD& a, int n, TarrayDD& b, int m) {
    if (n < 1) return nullptr;
    // Pivot flags, the row and column of each step's pivot, and the exponents of the row and
    // column scalings and of the columns' balance, in one block.
    TarrayI work(6 * (std::size_t(n) + 1), 0);
    int* ipiv = work.data();
    int* indxr = ipiv + (n + 1);
    int* indxc = indxr + (n + 1);
    int* rowExp = indxc + (n + 1);
    int* colExp = rowExp + (n + 1);
    int* colPre = colExp + (n + 1);
    // The largest open entry each row not yet pivoted has had, over the pivot searches so far;
    // the column sizes and scale factors in the (un)scaling.
    std::vector<double> rowSize(6 * (std::size_t(n) + 1), 0.0);
    equilibrate(a, n, b, m, rowExp, colExp, colPre, rowSize.data());
    std::fill(rowSize.begin(), rowSize.begin() + (n + 1), 0.0);
    const double limit = pivotUnitsPerStep * n * std::numeric_limits<double>::epsilon();

    for (int i = 1; i <= n; ++i) {
        // The largest |a[j][k]| over the rows j not pivoted and the open columns k, the last one
        // in row-major order winning a tie (so a zero pivot is found and reported below): the
        // last row whose largest open entry is the largest, and in it the last such column.
        // NaN entries are never chosen (a row of NaN only has the size -1).
        double big = 0.0;
        int irow = 0, icol = 0;
        for (int j = 1; j <= n; ++j) {
            if (ipiv[j] == 1) continue;
            const double* row = a[j].data();
            double rowBig = -1.0;
            for (int k = 1; k <= n; ++k) {
                const double v = ipiv[k] == 0 ? std::fabs(row[k]) : -1.0;
                rowBig = rowBig < v ? v : rowBig;
            }
            rowSize[std::size_t(j)] = std::max(rowSize[std::size_t(j)], rowBig);
            if (rowBig >= big) {
                big = rowBig;
                irow = j;
            }
        }
        if (irow != 0) {
            const double* row = a[irow].data();
            for (int k = n; k >= 1; --k) {
                if (ipiv[k] == 0 && std::fabs(row[k]) >= big) {
                    icol = k;
                    break;
                }
            }
        }
        // No candidate at all (only NaN left): the pivot column would be chosen a second time,
        // which is the classic test for a singular matrix.
        if (icol == 0) {
            return "Error in Gauss - singular matrix";
        }
        ++ipiv[icol];
        if (irow != icol) {
            for (int l = 1; l <= n; ++l) std::swap(a[irow][l], a[icol][l]);
            for (int l = 1; l <= m; ++l) std::swap(b[irow][l], b[icol][l]);
            std::swap(rowSize[std::size_t(irow)], rowSize[std::size_t(icol)]);
        }
        indxr[i] = irow;
        indxc[i] = icol;
        const double pivot = a[icol][icol];
        // Not "<": an infinite pivot (whose row's size is infinite too) is refused as well.
        if (!(std::fabs(pivot) > limit * rowSize[std::size_t(icol)]) ||
            !std::isfinite(1.0 / pivot)) {
            return "Error in Gauss - ill conditioned matrix";
        }
        double* pivotRow = a[icol].data();
        const double pivinv = 1.0 / pivotRow[icol];
        pivotRow[icol] = 1.0;
        for (int l = 1; l <= n; ++l) pivotRow[l] *= pivinv;
        for (int l = 1; l <= m; ++l) b[icol][l] *= pivinv;
        for (int ll = 1; ll <= n; ++ll) {
            if (ll == icol) continue;
            double* row = a[ll].data();
            const double dum = row[icol];
            row[icol] = 0.0;
            for (int l = 1; l <= n; ++l) row[l] -= pivotRow[l] * dum;
            for (int l = 1; l <= m; ++l) b[ll][l] -= b[icol][l] * dum;
        }
    }
    // Undo the column interchanges in reverse order.
    for (int l = n; l >= 1; --l) {
        if (indxr[l] != indxc[l]) swapColumns(a, n, indxr[l], indxc[l]);
    }
    if (!unscale(a, n, b, m, rowExp, colExp, rowSize)) {
        return "Error in Gauss - ill conditioned matrix";
    }
    return nullptr;
}

}  // namespace

void gaussj(TarrayDD& a, int n, TarrayDD& b, int m, int& error, bool quiet) {
    if (const char* text = gaussjSolve(a, n, b, m)) {
        if (!quiet) showError(QString::fromLatin1(text));
        error = 1;
    }
}

QString gaussjError(TarrayDD& a, int n, TarrayDD& b, int m) {
    const char* text = gaussjSolve(a, n, b, m);
    return text ? QString::fromLatin1(text) : QString();
}

void principal2d(TarrayD& x, TarrayD& y, int n) {
    if (n < 2) return;
    double mx = 0.0, my = 0.0;
    for (int i = 1; i <= n; ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= n;
    my /= n;
    TarrayDD cov = newMatrix(2, 2);
    for (int i = 1; i <= n; ++i) {
        const double dx = x[i] - mx;
        const double dy = y[i] - my;
        cov[1][1] += dx * dx;
        cov[1][2] += dx * dy;
        cov[2][2] += dy * dy;
    }
    cov[1][1] /= n - 1;
    cov[1][2] /= n - 1;
    cov[2][2] /= n - 1;
    cov[2][1] = cov[1][2];

    TarrayD d = newVector(2);
    TarrayDD v = newMatrix(2, 2);
    int nrot = 0;
    jacobi(cov, 2, d, v, nrot);
    eigsrt(d, v, 2);
    for (int k = 1; k <= 2; ++k) {
        if (d[k] < 0.0) {
            d[k] = -d[k];
            v[1][k] = -v[1][k];
            v[2][k] = -v[2][k];
        }
    }
    const double theta = std::atan2(v[2][1], v[1][1]);
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    for (int i = 1; i <= n; ++i) {
        const double xi = x[i];
        const double yi = y[i];
        x[i] = c * xi + s * yi;
        y[i] = -s * xi + c * yi;
    }
}

void principal3d(TarrayD& x, TarrayD& y, TarrayD& z, int n) {
    if (n < 2) return;
    const TarrayD* coords[4] = {nullptr, &x, &y, &z};
    double mean[4] = {0.0, 0.0, 0.0, 0.0};
    for (int c = 1; c <= 3; ++c) {
        for (int i = 1; i <= n; ++i) mean[c] += (*coords[c])[i];
        mean[c] /= n;
    }
    TarrayDD cov = newMatrix(3, 3);
    for (int r = 1; r <= 3; ++r) {
        for (int c = 1; c <= 3; ++c) {
            double sum = 0.0;
            for (int i = 1; i <= n; ++i)
                sum += ((*coords[r])[i] - mean[r]) * ((*coords[c])[i] - mean[c]);
            cov[r][c] = sum / (n - 1);
        }
    }

    TarrayD d = newVector(3);
    TarrayDD v = newMatrix(3, 3);
    int nrot = 0;
    jacobi(cov, 3, d, v, nrot);
    eigsrt(d, v, 3);
    for (int k = 1; k <= 3; ++k) {
        if (d[k] < 0.0) {
            d[k] = -d[k];
            for (int r = 1; r <= 3; ++r) v[r][k] = -v[r][k];
        }
    }
    for (int i = 1; i <= n; ++i) {
        const double xi = x[i], yi = y[i], zi = z[i];
        x[i] = v[1][1] * xi + v[2][1] * yi + v[3][1] * zi;
        y[i] = v[1][2] * xi + v[2][2] * yi + v[3][2] * zi;
        z[i] = v[1][3] * xi + v[2][3] * yi + v[3][3] * zi;
    }
}

// Cyclic Jacobi method with thresholds (Rutishauser, Numer. Math. 9 (1966) 1-10; in the form of
// Press et al., Numerical Recipes, 2nd ed., 11.1). Quadratic convergence once the off-diagonal
// elements are small; eigenvalues to about eps times the matrix norm. The negligibility tests
// are made in extended precision.
void jacobi(TarrayDD& a, int n, TarrayD& d, TarrayDD& v, int& nrot, const Progress& progress) {
    nrot = 0;
    if (n < 1) return;
    ensureVector(d, n);
    ensureMatrix(v, n, n);
    for (int p = 1; p <= n; ++p) {
        for (int q = 1; q <= n; ++q) v[p][q] = 0.0;
        v[p][p] = 1.0;
        d[p] = a[p][p];
    }
    // One rotation of the pair (g, h): g - s (h + g tau), h + s (g - h tau).
    const auto rotate = [](double& g, double& h, double s, double tau) {
        const double gg = g;
        const double hh = h;
        g = gg - s * (hh + gg * tau);
        h = hh + s * (gg - hh * tau);
    };

    constexpr int maxSweeps = 50;
    for (int sweep = 1; sweep <= maxSweeps; ++sweep) {
        double sm = 0.0;
        for (int p = 1; p < n; ++p)
            for (int q = p + 1; q <= n; ++q) sm += std::fabs(a[p][q]);
        if (sm == 0.0) return;
        const double tresh = sweep < 4 ? 0.2 * sm / (double(n) * n) : 0.0;
        for (int p = 1; p < n; ++p) {
            // The number of sweeps is not known beforehand: no total.
            reportProgress(progress, (sweep - 1LL) * (n - 1) + p, 0);
            double* ap = a[p].data();
            for (int q = p + 1; q <= n; ++q) {
                const double apq = ap[q];
                const double g = 100.0 * std::fabs(apq);
                if (sweep > 4 && negligibleNext(g, d[p]) && negligibleNext(g, d[q])) {
                    ap[q] = 0.0;
                    continue;
                }
                if (!(std::fabs(apq) > tresh)) continue;
                double h = d[q] - d[p];
                double t;
                if (negligibleNext(g, h)) {
                    t = apq / h;
                } else {
                    const double theta = 0.5 * h / apq;
                    t = 1.0 / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                    if (theta < 0.0) t = -t;
                }
                const double c = 1.0 / std::sqrt(t * t + 1.0);
                const double s = t * c;
                const double tau = s / (1.0 + c);
                h = t * apq;
                d[p] -= h;
                d[q] += h;
                ap[q] = 0.0;
                double* aq = a[q].data();
                for (int k = 1; k < p; ++k) rotate(a[k][p], a[k][q], s, tau);
                for (int k = p + 1; k < q; ++k) rotate(ap[k], a[k][q], s, tau);
                for (int k = q + 1; k <= n; ++k) rotate(ap[k], aq[k], s, tau);
                for (int k = 1; k <= n; ++k) rotate(v[k][p], v[k][q], s, tau);
                ++nrot;
            }
        }
    }
    showError(QStringLiteral("Jacobi did not converge"));
}

void eigsrt(TarrayD& d, TarrayDD& v, int n) {
    sortDescendingWithColumns(d, n, &v, n, nullptr, 0);
}

void svdsort(TarrayD& w, TarrayDD& u, TarrayDD& v, int n, int m) {
    sortDescendingWithColumns(w, n, &u, n, &v, m);
}

namespace {

// The progress of a routine of several stages, one step per row of each stage.
struct StageProgress {
    const Progress& progress;
    long long steps;
    long long step = 0;
    void operator()() { reportProgress(progress, step++, steps); }
};

// y[k] -= (f * e[k] + g * u[k]) for k = 0..n-1.
inline void subtractRank2(double* y, const double* e, const double* u, double f, double g, int n) {
    const double2 fv = {f, f}, gv = {g, g};
    int k = 0;
    for (; k + 2 <= n; k += 2)
        store2(y + k, load2(y + k) - (fv * load2(e + k) + gv * load2(u + k)));
    for (; k < n; ++k) y[k] -= (f * e[k] + g * u[k]);
}

// The reduction stage of tred2: on return d[i] holds h of step i (0 where the step was skipped),
// e[2..n] the subdiagonal, row i of a the Householder vector u of step i in a[i][1..i-1], and
// a[j][i] = u[j] / h. The product A u / h is formed row by row (each row of the lower triangle
// read once, contiguously) with every sum taken in the same order as the column-wise formula.
void tred2Reduce(TarrayDD& a, int n, TarrayD& d, TarrayD& e, StageProgress* tick = nullptr) {
    for (int i = n; i >= 2; --i) {
        if (tick) (*tick)();
        const int l = i - 1;
        double h = 0.0;
        double* ai = a[i].data();
        if (l > 1) {
            double scale = 0.0;
            for (int k = 1; k <= l; ++k) scale += std::fabs(ai[k]);
            if (scale == 0.0) {
                e[i] = ai[l];
            } else {
                for (int k = 1; k <= l; ++k) {
                    ai[k] /= scale;
                    h += ai[k] * ai[k];
                }
                double f = ai[l];
                double g = -signab(std::sqrt(h), f);
                e[i] = scale * g;
                h -= f * g;
                ai[l] = f - g;
                // e[j] = (sum over k <= j of a[j][k] u[k] + sum over k > j of a[k][j] u[k]) / h,
                // each sum in that order. Four rows' sums run side by side (each its own chain).
                double* p = e.data();
                int k = 1;
                for (; k + 3 <= l; k += 4) {
                    const double* r0 = a[k].data();
                    const double* r1 = a[k + 1].data();
                    const double* r2 = a[k + 2].data();
                    const double* r3 = a[k + 3].data();
                    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
                    for (int m = 1; m <= k; ++m) {
                        const double um = ai[m];
                        s0 += r0[m] * um;
                        s1 += r1[m] * um;
                        s2 += r2[m] * um;
                        s3 += r3[m] * um;
                    }
                    s1 += r1[k + 1] * ai[k + 1];
                    s2 += r2[k + 1] * ai[k + 1];
                    s3 += r3[k + 1] * ai[k + 1];
                    s2 += r2[k + 2] * ai[k + 2];
                    s3 += r3[k + 2] * ai[k + 2];
                    s3 += r3[k + 3] * ai[k + 3];
                    p[k] = s0;
                    addScaled(p + 1, r0 + 1, ai[k], k - 1);
                    addScaled(p + 1, r1 + 1, ai[k + 1], k);
                    p[k + 1] = s1;
                    addScaled(p + 1, r2 + 1, ai[k + 2], k + 1);
                    p[k + 2] = s2;
                    addScaled(p + 1, r3 + 1, ai[k + 3], k + 2);
                    p[k + 3] = s3;
                }
                for (; k <= l; ++k) {
                    const double* ak = a[k].data();
                    double s = 0.0;
                    for (int m = 1; m <= k; ++m) s += ak[m] * ai[m];
                    p[k] = s;
                    addScaled(p + 1, ak + 1, ai[k], k - 1);
                }
                f = 0.0;
                for (int j = 1; j <= l; ++j) {
                    a[j][i] = ai[j] / h;
                    e[j] = p[j] / h;
                    f += e[j] * ai[j];
                }
                const double hh = f / (h + h);
                for (int j = 1; j <= l; ++j) {
                    f = ai[j];
                    e[j] = g = e[j] - hh * f;
                    subtractRank2(a[j].data() + 1, e.data() + 1, ai + 1, f, g, j);
                }
            }
        } else {
            e[i] = ai[l];
        }
        d[i] = h;
    }
    d[1] = 0.0;
    e[1] = 0.0;
}

// The implicit-shift QL iterations of tqli on d and e (e already shifted down by one). Each
// plane rotation of columns i and i + 1 of the eigenvector matrix is handed to rotate(i, s, c)
// in the order of the iterations. False after the box "Eigenanalysis did not converge".
template <typename Rotate>
bool tqlIterate(TarrayD& d, TarrayD& e, int n, Rotate&& rotate, StageProgress* tick = nullptr) {
    constexpr int maxIterations = 100000;
    const auto root = [](double u, double w) {
        const long double lu = u, lw = w;
        return double(std::sqrt(lu * lu + lw * lw));
    };
    for (int l = 1; l <= n; ++l) {
        if (tick) (*tick)();
        int iter = 0;
        int m;
        do {
            for (m = l; m <= n - 1; ++m) {
                const double dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
                if (negligibleNext(e[m], dd)) break;
            }
            if (m == l) break;
            if (iter >= maxIterations) {
                showError(QStringLiteral("Eigenanalysis did not converge"));
                return false;
            }
            ++iter;
            double g = (d[l + 1] - d[l]) / (2.0 * e[l]);
            double r = root(g, 1.0);
            g = d[m] - d[l] + e[l] / (g + signab2(r, g));
            double s = 1.0, c = 1.0, p = 0.0;
            bool underflow = false;
            for (int i = m - 1; i >= l; --i) {
                const double f = s * e[i];
                const double b = c * e[i];
                r = root(f, g);
                e[i + 1] = r;
                // An exact zero only: an absolute cut-off here would deflate every matrix whose
                // elements are all tiny (variances of 1e-22) before its eigenvalues are found.
                if (r == 0.0) {
                    d[i + 1] -= p;
                    e[m] = 0.0;
                    underflow = true;
                    break;
                }
                s = f / r;
                c = g / r;
                g = d[i + 1] - p;
                r = (d[i] - g) * s + 2.0 * c * b;
                p = s * r;
                d[i + 1] = g + p;
                g = c * r - b;
                rotate(i, s, c);
            }
            if (underflow) continue;
            d[l] -= p;
            e[l] = g;
            e[m] = 0.0;
        } while (true);
    }
    return true;
}

}  // namespace

// Householder reduction of a real symmetric matrix to tridiagonal form (Martin, Reinsch &
// Wilkinson, Numer. Math. 11 (1968) 181-195, procedure tred2), accumulating the transform.
void tred2(TarrayDD& a, int n, TarrayD& d, TarrayD& e) {
    if (n < 1) return;
    tred2Reduce(a, n, d, e);
    // Accumulation, row by row: g[j] = sum over k of u[k] a[k][j], then a[k][j] -= g[j] a[k][i].
    TarrayD g(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        const int l = i - 1;
        double* ai = a[i].data();
        if (d[i] != 0.0) {
            std::fill(g.begin() + 1, g.begin() + l + 1, 0.0);
            for (int k = 1; k <= l; ++k) {
                const double* ak = a[k].data();
                const double uk = ai[k];
                for (int j = 1; j <= l; ++j) g[j] += uk * ak[j];
            }
            for (int k = 1; k <= l; ++k) {
                double* ak = a[k].data();
                const double w = ak[i];
                for (int j = 1; j <= l; ++j) ak[j] -= g[j] * w;
            }
        }
        d[i] = ai[i];
        ai[i] = 1.0;
        for (int j = 1; j <= l; ++j) a[j][i] = ai[j] = 0.0;
    }
}

// QL algorithm with implicit shifts on a symmetric tridiagonal matrix (Bowdler, Martin, Reinsch
// & Wilkinson, Numer. Math. 11 (1968) 293-306, procedure tql2). Eigenvalues to about eps times
// the matrix norm. The deflation test is made in extended precision; the square roots are taken
// in extended precision so that no intermediate overflows.
void tqli(TarrayD& d, TarrayD& e, int n, TarrayDD& z) {
    if (n < 1) return;
    for (int i = 2; i <= n; ++i) e[i - 1] = e[i];
    e[n] = 0.0;
    tqlIterate(d, e, n, [&](int i, double s, double c) {
        for (int k = 1; k <= n; ++k) {
            double* zk = z[k].data();
            const double old = zk[i + 1];
            zk[i + 1] = s * zk[i] + c * old;
            zk[i] = c * zk[i] - s * old;
        }
    });
}

void symeigen(TarrayDD& a, int n, TarrayD& d, TarrayDD& v, int /*unused*/) {
    d.assign(std::size_t(std::max(n, 0)) + 1, 0.0);
    if (n < 1) return;
    ensureMatrix(v, n, n);
    TarrayD e(std::size_t(n) + 1, 0.0);
    tred2(a, n, d, e);
    tqli(d, e, n, a);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) v[i][j] = a[i][j];
}

void symeigenLeading(TarrayDD& a, int n, int k, TarrayD& d, TarrayDD& v, const Progress& progress) {
    d.assign(std::size_t(std::max(n, 0)) + 1, 0.0);
    if (n < 1) return;
    k = std::clamp(k, 0, n);
    ensureMatrix(v, n, n);
    for (int i = 1; i <= n; ++i) std::fill(v[i].begin() + 1, v[i].begin() + n + 1, 0.0);

    // One step per row of the reduction, per eigenvalue of the iterations and per reflection of
    // each block of vectors transformed back.
    constexpr int blockWidth = 32;
    const long long blocks = (k + blockWidth - 1) / blockWidth;
    StageProgress tick{progress, (n - 1) + n + blocks * (n - 1)};
    TarrayD e(std::size_t(n) + 1, 0.0);
    tred2Reduce(a, n, d, e, &tick);
    TarrayD h(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        h[i] = d[i];
        d[i] = a[i][i];
    }
    for (int i = 2; i <= n; ++i) e[i - 1] = e[i];
    e[n] = 0.0;
    // The rotations are kept, to be applied to the wanted columns only: each QL sweep as its
    // first row and length (its rotations go up from that row), and the pairs c, s in order.
    std::vector<std::pair<int, int>> sweeps;
    std::vector<double> rotCS;
    rotCS.reserve(std::size_t(n) * std::size_t(n) * 9 / 4);  // about 1.1 n^2 rotations
    const bool converged = tqlIterate(
        d, e, n,
        [&](int i, double s, double c) {
            if (sweeps.empty() || sweeps.back().first - sweeps.back().second != i)
                sweeps.emplace_back(i, 0);
            ++sweeps.back().second;
            rotCS.push_back(c);
            rotCS.push_back(s);
        },
        &tick);
    if (!converged) return;

    // The order eigsrt gives: selection sort, the last of equal maxima winning.
    std::vector<int> order(std::size_t(n) + 1);
    for (int i = 1; i <= n; ++i) order[std::size_t(i)] = i;
    for (int i = 1; i < n; ++i) {
        int m = i;
        double big = d[i];
        for (int j = i + 1; j <= n; ++j) {
            if (d[j] >= big) {
                big = d[j];
                m = j;
            }
        }
        if (m != i) {
            d[m] = d[i];
            d[i] = big;
            std::swap(order[std::size_t(i)], order[std::size_t(m)]);
        }
    }
    if (k == 0) return;

    // Columns of the tridiagonal eigenvector matrix G_1 G_2 ... G_r e_j, in blocks of columns
    // (row-major, block rows contiguous), then transformed back by the Householder reflections
    // P_2 first (Q = P_n ... P_2).
    std::vector<double> y, dots(blockWidth);
    for (int first = 1; first <= k; first += blockWidth) {
        const int w = std::min(blockWidth, k - first + 1);
        y.assign(std::size_t(n) * std::size_t(w), 0.0);
        const auto row = [&](int i) { return y.data() + std::size_t(i - 1) * std::size_t(w); };
        for (int c = 0; c < w; ++c) row(order[std::size_t(first + c)])[c] = 1.0;
        std::size_t t = rotCS.size() / 2;
        for (std::size_t sw = sweeps.size(); sw-- > 0;) {
            const auto [top, count] = sweeps[sw];
            for (int r = top - count + 1; r <= top; ++r) {
                --t;
                const double c = rotCS[2 * t], s = rotCS[2 * t + 1];
                double* yi = row(r);
                double* yn = yi + w;
                for (int q = 0; q < w; ++q) {
                    const double upper = yi[q], lower = yn[q];
                    yi[q] = c * upper + s * lower;
                    yn[q] = c * lower - s * upper;
                }
            }
        }
        for (int i = 2; i <= n; ++i) {
            tick();
            if (h[i] == 0.0) continue;
            const double* u = a[i].data();
            std::fill(dots.begin(), dots.begin() + w, 0.0);
            for (int m = 1; m < i; ++m) {
                const double* ym = row(m);
                for (int q = 0; q < w; ++q) dots[std::size_t(q)] += u[m] * ym[q];
            }
            for (int q = 0; q < w; ++q) dots[std::size_t(q)] /= h[i];
            for (int m = 1; m < i; ++m) {
                double* ym = row(m);
                for (int q = 0; q < w; ++q) ym[q] -= u[m] * dots[std::size_t(q)];
            }
        }
        for (int i = 1; i <= n; ++i)
            for (int c = 0; c < w; ++c) v[i][first + c] = row(i)[c];
    }
}

// LU decomposition by Crout's method with implicit (scaled) partial pivoting (Press et al.,
// Numerical Recipes, 2nd ed., 2.3). A zero pivot is replaced by 1e-20, so a singular matrix
// without a zero row gives a near-zero determinant.
bool ludet(TarrayDD& a, int n, double& d) {
    d = 1.0;
    if (n < 1) return true;
    TarrayD vv(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        double big = 0.0;
        for (int j = 1; j <= n; ++j) big = std::max(big, std::fabs(a[i][j]));
        if (big == 0.0) return false;
        vv[i] = 1.0 / big;
    }
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i < j; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < i; ++k) sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i <= n; ++i) {
            double sum = a[i][j];
            for (int k = 1; k < j; ++k) sum -= a[i][k] * a[k][j];
            a[i][j] = sum;
            const double dum = vv[i] * std::fabs(sum);
            if (dum >= big) {
                big = dum;
                imax = i;
            }
        }
        if (imax != j) {
            for (int k = 1; k <= n; ++k) std::swap(a[imax][k], a[j][k]);
            d = -d;
            vv[imax] = vv[j];
        }
        if (a[j][j] == 0.0) a[j][j] = 1e-20;
        if (j != n) {
            for (int i = j + 1; i <= n; ++i) a[i][j] /= a[j][j];
        }
    }
    return true;
}
