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

// y[from..to] += a x[from..to].
inline void axpy(double* y, const double* x, double a, int from, int to) {
    addScaled(y + from, x + from, a, to - from + 1);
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

// Columns first..first + width - 1 of rows 0..m of a matrix, copied side by side (row k at
// data + k width), so that the Householder QR below works on a panel of columns in contiguous
// memory; p[k][j] is element (k, j).
constexpr int panelWidth = 16;
struct PanelRows {
    double* data;
    int width, first;
    double* operator[](int k) const { return data + std::size_t(k) * std::size_t(width) - first; }
};

// One column of the Householder QR below: column i of rows i..m scaled by the sum of its
// magnitudes, and a[i][i] made the first element of the reflection vector. A column of zeros
// needs no reflection (active false) and is left as it is.
SvdReflection prepareColumn(const PanelRows& a, int i, int m) {
    SvdReflection r;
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

// Reflection i (vector v[i..m], with its h) applied to columns from..to of rows i..m:
// t = v^T a, summed over the rows in order, t /= h, then a += v t.
void applyReflection(const PanelRows& a, const double* v, double h, int i, int m, int from, int to,
                     double* t) {
    std::fill(t + from, t + to + 1, 0.0);
    for (int k = i; k <= m; ++k)
        if (v[k] != 0.0) axpy(t, a[k], v[k], from, to);
    for (int j = from; j <= to; ++j) t[j] /= h;
    for (int k = i; k <= m; ++k)
        if (v[k] != 0.0) axpy(a[k], t, v[k], from, to);
}

// The same for the sixteen columns from..from + 15, with t held in registers (the sums of
// t would otherwise wait on one another through memory).
void applyReflection16(const PanelRows& a, const double* v, double h, int i, int m, int from) {
    double2 t0 = {}, t1 = {}, t2 = {}, t3 = {}, t4 = {}, t5 = {}, t6 = {}, t7 = {};
    for (int k = i; k <= m; ++k) {
        if (v[k] == 0.0) continue;
        const double2 vk = splat2(v[k]);
        const double* r = a[k] + from;
        t0 += vk * load2(r);
        t1 += vk * load2(r + 2);
        t2 += vk * load2(r + 4);
        t3 += vk * load2(r + 6);
        t4 += vk * load2(r + 8);
        t5 += vk * load2(r + 10);
        t6 += vk * load2(r + 12);
        t7 += vk * load2(r + 14);
    }
    const double2 hv = splat2(h);
    t0 /= hv;
    t1 /= hv;
    t2 /= hv;
    t3 /= hv;
    t4 /= hv;
    t5 /= hv;
    t6 /= hv;
    t7 /= hv;
    for (int k = i; k <= m; ++k) {
        if (v[k] == 0.0) continue;
        const double2 vk = splat2(v[k]);
        double* r = a[k] + from;
        store2(r, load2(r) + vk * t0);
        store2(r + 2, load2(r + 2) + vk * t1);
        store2(r + 4, load2(r + 4) + vk * t2);
        store2(r + 6, load2(r + 6) + vk * t3);
        store2(r + 8, load2(r + 8) + vk * t4);
        store2(r + 10, load2(r + 10) + vk * t5);
        store2(r + 12, load2(r + 12) + vk * t6);
        store2(r + 14, load2(r + 14) + vk * t7);
    }
}

// Whether svdright first reduces an m x n matrix to its triangular factor.
bool reduces(int m, int n) {
    return 3LL * m > 5LL * n;
}

// Householder QR of a[1..m][1..n], m > n, keeping only R: on return rows 1..n hold R in their
// upper triangle and zeros below it; rows n + 1..m are left as work. The columns are taken in
// panels of sixteen, each copied to contiguous memory (work.panel) and back: a panel first
// receives every earlier reflection, one after another, while it stays in the cache (the
// reflection vectors are kept side by side in work.vectors), then its own reflections column by
// column. Every element sees the same operations in the same order as in the column-by-column
// algorithm, so R is the same to the bit; the matrix is read from memory once per panel instead
// of once per column.
void householderR(TarrayDD& a, int m, int n, SvdWork& work, Steps& steps) {
    std::vector<SvdReflection>& reflections = work.reflections;
    const std::size_t stride = std::size_t(m) + 1;
    double* t = work.tmp.data();
    for (int p0 = 1; p0 <= n; p0 += panelWidth) {
        const int p1 = std::min(n, p0 + panelWidth - 1);
        const PanelRows rows{work.panel.data(), p1 - p0 + 1, p0};
        for (int k = 1; k <= m; ++k)
            std::copy(a[std::size_t(k)].begin() + p0, a[std::size_t(k)].begin() + p1 + 1,
                      rows[k] + p0);
        for (int i = 1; i < p0; ++i) {
            const SvdReflection& r = reflections[std::size_t(i)];
            if (!r.active) continue;
            const double* v = work.vectors.data() + std::size_t(i - 1) * stride;
            if (p1 - p0 + 1 == panelWidth)
                applyReflection16(rows, v, r.h, i, m, p0);
            else
                applyReflection(rows, v, r.h, i, m, p0, p1, t);
        }
        for (int i = p0; i <= p1; ++i) {
            steps.step();
            const SvdReflection r = prepareColumn(rows, i, m);
            reflections[std::size_t(i)] = r;
            if (!r.active) continue;
            double* v = work.vectors.data() + std::size_t(i - 1) * stride;
            for (int k = i; k <= m; ++k) v[k] = rows[k][i];
            if (i < p1) applyReflection(rows, v, r.h, i, m, i + 1, p1, t);
        }
        for (int k = 1; k <= m; ++k)
            std::copy(rows[k] + p0, rows[k] + p1 + 1, a[std::size_t(k)].begin() + p0);
    }
    for (int i = 1; i <= n; ++i) {
        const SvdReflection& r = reflections[std::size_t(i)];
        if (!r.active) continue;
        a[std::size_t(i)][std::size_t(i)] = r.scale * r.g;
        for (int k = i + 1; k <= m; ++k) a[std::size_t(k)][std::size_t(i)] = 0.0;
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
    // rotations of the stored vectors are recorded and applied in batches (the last at the end).
    const int len = wantu ? m : n;  // length of a stored vector
    constexpr int maxPasses = 100;
    std::vector<SvdRotation>& rotations = work.rotations;
    rotations.clear();
    constexpr std::size_t batch = 1 << 15;  // 768 KB of rotations
    const auto record = [&](const SvdRotation& r) {
        rotations.push_back(r);
        if (rotations.size() == batch) {
            applyRotations(t, rotations, len);
            rotations.clear();
        }
    };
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
                    if (wantu) record(SvdRotation{nm, i, c, s});
                }
            }
            double z = w[k];
            if (l == k) {
                // Converged: make the singular value non-negative.
                if (z < 0.0) {
                    w[k] = -z;
                    record(SvdRotation{k, 0, 0.0, 0.0});
                }
                break;
            }
            if (its == maxPasses) {
                showError(svdFailureText);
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
                if (!wantu) record(SvdRotation{j, i, c, s});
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
                if (wantu) record(SvdRotation{j, i, c, s});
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
    if (m < n) ensureMatrix(work.b, n, m);
    if (reduces(m, n)) {
        if (work.vectors.size() < std::size_t(n) * (std::size_t(m) + 1))
            work.vectors.resize(std::size_t(n) * (std::size_t(m) + 1));
        if (work.panel.size() < std::size_t(panelWidth) * (std::size_t(m) + 1))
            work.panel.resize(std::size_t(panelWidth) * (std::size_t(m) + 1));
        if (work.reflections.size() < std::size_t(n) + 1)
            work.reflections.resize(std::size_t(n) + 1);
    }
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
        const bool reduce = reduces(m, n);
        Steps steps{progress, (reduce ? 4LL : 3LL) * n};
        int rows = m;
        if (reduce) {
            householderR(a, m, n, work, steps);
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
