#include "core/svdright.h"

#include <algorithm>
#include <cmath>

#include "core/linalg.h"
#include "core/messages.h"
#include "core/simd.h"

namespace {

inline double signOf(double a, double b) {
    return b >= 0.0 ? std::fabs(a) : -std::fabs(a);
}

// y[from..to] += a x[from..to], two elements at a time.
inline void axpy(double* y, const double* x, double a, int from, int to) {
    const double2 av = splat2(a);
    int j = from;
    for (; j + 1 <= to; j += 2) store2(y + j, load2(y + j) + av * load2(x + j));
    for (; j <= to; ++j) y[j] += a * x[j];
}

// The dot product of x[from..to] and y[from..to].
inline double dot(const double* __restrict x, const double* __restrict y, int from, int to) {
    double s = 0.0;
    for (int j = from; j <= to; ++j) s += x[j] * y[j];
    return s;
}

// rows[r][from..to] += (rows[r] . x) v[from..to] for r = first..last, where the dot product
// runs over from..to in order and no row is x or v. Four rows' dot products run side by side
// (four independent chains of additions), then their updates; every row sees the same
// operations in the same order as one row at a time.
void updateRows(TarrayDD& rows, int first, int last, const double* x, const double* v, int from,
                int to) {
    int r = first;
    for (; r + 3 <= last; r += 4) {
        double* y0 = rows[std::size_t(r)].data();
        double* y1 = rows[std::size_t(r + 1)].data();
        double* y2 = rows[std::size_t(r + 2)].data();
        double* y3 = rows[std::size_t(r + 3)].data();
        double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
        for (int j = from; j <= to; ++j) {
            const double xj = x[j];
            s0 += y0[j] * xj;
            s1 += y1[j] * xj;
            s2 += y2[j] * xj;
            s3 += y3[j] * xj;
        }
        axpy(y0, v, s0, from, to);
        axpy(y1, v, s1, from, to);
        axpy(y2, v, s2, from, to);
        axpy(y3, v, s3, from, to);
    }
    for (; r <= last; ++r) {
        double* y = rows[std::size_t(r)].data();
        axpy(y, v, dot(y, x, from, to), from, to);
    }
}

// The progress of one decomposition: a step per column in each phase, of a total known in
// advance.
struct Steps {
    const Progress& progress;
    long long total = 0;
    long long done = 0;
    void step() { reportProgress(progress, ++done, total); }
};

void ensureVector(TarrayD& x, int n) {
    if (int(x.size()) < n + 1) x.resize(std::size_t(n) + 1, 0.0);
}

void ensureMatrix(TarrayDD& x, int m, int n) {
    if (int(x.size()) < m + 1) x.resize(std::size_t(m) + 1);
    for (int i = 0; i <= m; ++i) ensureVector(x[std::size_t(i)], n);
}

// One column of the Householder QR below: column i of rows i..m scaled by the sum of its
// magnitudes, and a[i][i] made the first element of the reflection vector. A column of zeros
// needs no reflection (active false) and is left as it is.
struct Reflection {
    double scale = 0.0, g = 0.0, h = 0.0;
    bool active = false;
};

Reflection prepareColumn(TarrayDD& a, int i, int m) {
    Reflection r;
    for (int k = i; k <= m; ++k) r.scale += std::fabs(a[k][i]);
    if (r.scale == 0.0) return r;
    double s = 0.0;
    for (int k = i; k <= m; ++k) {
        a[k][i] /= r.scale;
        s += a[k][i] * a[k][i];
    }
    const double f = a[i][i];
    r.g = -signOf(std::sqrt(s), f);
    r.h = f * r.g - s;
    a[i][i] = f - r.g;
    r.active = true;
    return r;
}

// t[i + 1..n] = the reflection vector of column i times the rows i..m of a (not yet divided
// by h).
void columnProducts(const TarrayDD& a, int i, int m, int n, double* t) {
    std::fill(t + i + 1, t + n + 1, 0.0);
    for (int k = i; k <= m; ++k)
        if (a[k][i] != 0.0) axpy(t, a[k].data(), a[k][i], i + 1, n);
}

// Householder QR of a[1..m][1..n], m > n, keeping only R: on return rows 1..n hold R in their
// upper triangle and zeros below it; rows n + 1..m are left as work. The reflections are applied
// row by row, so the row-stored matrix streams through the cache; the update of the trailing
// block by reflection i and the products of reflection i + 1 share one pass over the rows
// (column i + 1 is updated and its reflection formed first). Every element sees the same
// operations in the same order as with two passes per reflection.
void householderR(TarrayDD& a, int m, int n, TarrayD& tmp, TarrayD& tmp2, Steps& steps) {
    double* t = tmp.data();
    double* next = tmp2.data();
    steps.step();
    Reflection c = prepareColumn(a, 1, m);
    if (c.active && 1 < n) columnProducts(a, 1, m, n, t);
    for (int i = 1; i <= n; ++i) {
        if (!c.active) {
            if (i == n) break;
            steps.step();
            c = prepareColumn(a, i + 1, m);
            if (c.active && i + 1 < n) columnProducts(a, i + 1, m, n, t);
            continue;
        }
        if (i < n) {
            for (int j = i + 1; j <= n; ++j) t[j] /= c.h;
            for (int k = i; k <= m; ++k)
                if (a[k][i] != 0.0) a[k][i + 1] += a[k][i] * t[i + 1];
            steps.step();
            const Reflection following = prepareColumn(a, i + 1, m);
            const bool fuse = following.active && i + 1 < n;
            if (fuse) std::fill(next + i + 2, next + n + 1, 0.0);
            for (int k = i; k <= m; ++k) {
                double* ak = a[k].data();
                if (ak[i] != 0.0) axpy(ak, t, ak[i], i + 2, n);
                if (fuse && k > i && ak[i + 1] != 0.0) axpy(next, ak, ak[i + 1], i + 2, n);
            }
            a[i][i] = c.scale * c.g;
            for (int k = i + 1; k <= m; ++k) a[k][i] = 0.0;
            c = following;
            std::swap(t, next);
        } else {
            a[i][i] = c.scale * c.g;
            for (int k = i + 1; k <= m; ++k) a[k][i] = 0.0;
        }
    }
}

// Plane rotation of two stored vectors x, y (elements from..to): x' = c x + s y, y' = c y - s x.
inline void rotate(double* x, double* y, int from, int to, double c, double s) {
    const double2 cv = splat2(c), sv = splat2(s);
    int j = from;
    for (; j + 1 <= to; j += 2) {
        const double2 xv = load2(x + j);
        const double2 yv = load2(y + j);
        store2(x + j, xv * cv + yv * sv);
        store2(y + j, yv * cv - xv * sv);
    }
    for (; j <= to; ++j) {
        const double xv = x[j];
        const double yv = y[j];
        x[j] = xv * c + yv * s;
        y[j] = yv * c - xv * s;
    }
}

// The rotations of the diagonalisation, in the order they were made, applied to the stored
// vectors t[..][1..len] afterwards: the rotations never depend on the vectors, so they can wait.
// They are applied a block of elements at a time, so that a block of every vector stays in the
// cache through all of them; each element still sees the same operations in the same order.
void applyRotations(TarrayDD& t, const std::vector<SvdRotation>& rotations, int len) {
    constexpr int block = 64;
    for (int from = 1; from <= len; from += block) {
        const int to = std::min(len, from + block - 1);
        for (const SvdRotation& r : rotations) {
            double* x = t[std::size_t(r.x)].data();
            if (r.y == 0) {  // a sign change
                for (int j = from; j <= to; ++j) x[j] = -x[j];
            } else {
                rotate(x, t[std::size_t(r.y)].data(), from, to, r.c, r.s);
            }
        }
    }
}

// Golub-Reinsch on a[1..m][1..n], m >= n, accumulating either V (wantu false; t[k][j] =
// V[j][k], k = 1..n) or U (wantu true; t[k][i] = U[i][k], i = 1..m). w[1..n] receives the
// singular values. Returns 1 after the non-convergence box, else 0.
int golubReinsch(TarrayDD& a, int m, int n, TarrayD& w, bool wantu, SvdWork& work, Steps& steps) {
    TarrayD& rv1 = work.rv1;
    double* tmp = work.tmp.data();
    TarrayDD& t = work.t;
    double g = 0.0, scale = 0.0, anorm = 0.0;
    int l = 1;

    // Householder reduction to bidiagonal form.
    for (int i = 1; i <= n; ++i) {
        steps.step();
        l = i + 1;
        rv1[i] = scale * g;
        g = scale = 0.0;
        double s = 0.0;
        for (int k = i; k <= m; ++k) scale += std::fabs(a[k][i]);
        if (scale != 0.0) {
            for (int k = i; k <= m; ++k) {
                a[k][i] /= scale;
                s += a[k][i] * a[k][i];
            }
            const double f = a[i][i];
            g = -signOf(std::sqrt(s), f);
            const double h = f * g - s;
            a[i][i] = f - g;
            if (l <= n) {
                std::fill(tmp + l, tmp + n + 1, 0.0);
                for (int k = i; k <= m; ++k)
                    if (a[k][i] != 0.0) axpy(tmp, a[k].data(), a[k][i], l, n);
                for (int j = l; j <= n; ++j) tmp[j] /= h;
                for (int k = i; k <= m; ++k)
                    if (a[k][i] != 0.0) axpy(a[k].data(), tmp, a[k][i], l, n);
            }
            for (int k = i; k <= m; ++k) a[k][i] *= scale;
        }
        w[i] = scale * g;
        g = scale = 0.0;
        s = 0.0;
        if (i != n) {
            double* ai = a[i].data();
            for (int k = l; k <= n; ++k) scale += std::fabs(ai[k]);
            if (scale != 0.0) {
                for (int k = l; k <= n; ++k) {
                    ai[k] /= scale;
                    s += ai[k] * ai[k];
                }
                const double f = ai[l];
                g = -signOf(std::sqrt(s), f);
                const double h = f * g - s;
                ai[l] = f - g;
                for (int k = l; k <= n; ++k) rv1[k] = ai[k] / h;
                updateRows(a, l, m, ai, rv1.data(), l, n);
                for (int k = l; k <= n; ++k) ai[k] *= scale;
            }
        }
        anorm = std::max(anorm, std::fabs(w[i]) + std::fabs(rv1[i]));
    }

    if (!wantu) {
        // Accumulation of the right-hand transformations, V stored by columns in t.
        for (int i = n; i >= 1; --i) {
            steps.step();
            double* ti = t[i].data();
            if (i < n) {
                const double* ai = a[i].data();
                if (g != 0.0) {
                    // Double division avoids a possible underflow.
                    for (int j = l; j <= n; ++j) ti[j] = (ai[j] / ai[l]) / g;
                    updateRows(t, l, n, ai, ti, l, n);
                }
                for (int j = l; j <= n; ++j) ti[j] = t[j][i] = 0.0;
            }
            ti[i] = 1.0;
            g = rv1[i];
            l = i;
        }
    } else {
        // Accumulation of the left-hand transformations in a, then U stored by columns in t.
        for (int i = n; i >= 1; --i) {
            steps.step();
            l = i + 1;
            g = w[i];
            for (int j = l; j <= n; ++j) a[i][j] = 0.0;
            if (g != 0.0) {
                g = 1.0 / g;
                if (l <= n) {
                    std::fill(tmp + l, tmp + n + 1, 0.0);
                    for (int k = l; k <= m; ++k)
                        if (a[k][i] != 0.0) axpy(tmp, a[k].data(), a[k][i], l, n);
                    for (int j = l; j <= n; ++j) tmp[j] = (tmp[j] / a[i][i]) * g;
                    for (int k = i; k <= m; ++k)
                        if (a[k][i] != 0.0) axpy(a[k].data(), tmp, a[k][i], l, n);
                }
                for (int j = i; j <= m; ++j) a[j][i] *= g;
            } else {
                for (int j = i; j <= m; ++j) a[j][i] = 0.0;
            }
            a[i][i] += 1.0;
        }
        for (int i = 1; i <= m; ++i)
            for (int k = 1; k <= n; ++k) t[k][i] = a[i][k];
    }

    // Diagonalisation of the bidiagonal form: at most 100 QR passes per singular value. Its
    // rotations of the stored vectors are recorded and applied at the end.
    const int len = wantu ? m : n;  // length of a stored vector
    constexpr int maxPasses = 100;
    std::vector<SvdRotation>& rotations = work.rotations;
    rotations.clear();
    for (int k = n; k >= 1; --k) {
        steps.step();
        for (int its = 1; its <= maxPasses; ++its) {
            bool cancel = true;
            int nm = 0;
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
                double c = 0.0, s = 1.0;
                for (int i = l; i <= k; ++i) {
                    const double f = s * rv1[i];
                    rv1[i] = c * rv1[i];
                    if (std::fabs(f) + anorm == anorm) break;
                    g = w[i];
                    double h = pythag(f, g);
                    w[i] = h;
                    h = 1.0 / h;
                    c = g * h;
                    s = -f * h;
                    if (wantu) rotations.push_back({nm, i, c, s});
                }
            }
            double z = w[k];
            if (l == k) {
                // Converged: make the singular value non-negative.
                if (z < 0.0) {
                    w[k] = -z;
                    rotations.push_back({k, 0, 0.0, 0.0});
                }
                break;
            }
            if (its == maxPasses) {
                showError(QStringLiteral("SVD did not converge"));
                return 1;
            }
            // Shift from the bottom 2 x 2 minor.
            double x = w[l];
            nm = k - 1;
            double y = w[nm];
            g = rv1[nm];
            double h = rv1[k];
            double f = ((y - z) * (y + z) + (g - h) * (g + h)) / (2.0 * h * y);
            g = pythag(f, 1.0);
            f = ((x - z) * (x + z) + h * ((y / (f + signOf(g, f))) - h)) / x;
            // Next QR transformation.
            double c = 1.0, s = 1.0;
            for (int j = l; j <= nm; ++j) {
                const int i = j + 1;
                g = rv1[i];
                y = w[i];
                h = s * g;
                g = c * g;
                z = pythag(f, h);
                rv1[j] = z;
                c = f / z;
                s = h / z;
                f = x * c + g * s;
                g = g * c - x * s;
                h = y * s;
                y *= c;
                if (!wantu) rotations.push_back({j, i, c, s});
                z = pythag(f, h);
                w[j] = z;
                // The rotation can be arbitrary when z = 0.
                if (z != 0.0) {
                    z = 1.0 / z;
                    c = f * z;
                    s = h * z;
                }
                f = c * g + s * y;
                x = c * y - s * g;
                if (wantu) rotations.push_back({j, i, c, s});
            }
            rv1[l] = 0.0;
            rv1[k] = f;
            w[k] = x;
        }
    }
    applyRotations(t, rotations, len);
    return 0;
}

}  // namespace

void svdreserve(SvdWork& work, int m, int n) {
    const int big = std::max(m, n);
    const int r = std::min(m, n);
    ensureVector(work.rv1, big);
    ensureVector(work.tmp, big);
    ensureVector(work.tmp2, big);
    if (m < n) ensureMatrix(work.b, n, m);
    // t holds r vectors of length n (right vectors of a tall matrix, left vectors of the
    // transpose of a wide one).
    ensureMatrix(work.t, r, n);
}

void svdright(TarrayDD& a, int m, int n, TarrayD& w, TarrayDD& v, int& error, SvdWork& work,
              const Progress& progress) {
    if (m < 1 || n < 1) return;
    svdreserve(work, m, n);
    const int r = std::min(m, n);
    ensureVector(w, r);
    ensureMatrix(v, n, r);

    if (m >= n) {
        const bool reduce = 3 * m > 5 * n;
        Steps steps{progress, (reduce ? 4LL : 3LL) * n};
        int rows = m;
        if (reduce) {
            householderR(a, m, n, work.tmp, work.tmp2, steps);
            rows = n;
        }
        if (golubReinsch(a, rows, n, w, false, work, steps) != 0) {
            error = 1;
            return;
        }
        for (int k = 1; k <= n; ++k) {
            const double* tk = work.t[k].data();
            for (int j = 1; j <= n; ++j) v[j][k] = tk[j];
        }
        return;
    }

    // A wide matrix: the left vectors of its transpose.
    TarrayDD& b = work.b;
    for (int i = 1; i <= m; ++i) {
        const double* ai = a[i].data();
        for (int j = 1; j <= n; ++j) b[j][i] = ai[j];
    }
    Steps steps{progress, 3LL * m};
    if (golubReinsch(b, n, m, w, true, work, steps) != 0) {
        error = 1;
        return;
    }
    for (int k = 1; k <= m; ++k) {
        const double* tk = work.t[k].data();
        for (int j = 1; j <= n; ++j) v[j][k] = tk[j];
    }
}
