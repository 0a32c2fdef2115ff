#include "analyses/fitting/deboorCalc.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <thread>

#include "core/descriptive.h"
#include "core/parallel.h"
#include "core/random.h"
#include "core/resampling.h"

namespace deboor {

void setupq(const TarrayD& x, const TarrayD& dx, const TarrayD& y, int npoint, TarrayDD& v,
            TarrayD& qty) {
    const int npm1 = npoint - 1;
    v[1][4] = x[2] - x[1];
    for (int i = 2; i <= npm1; ++i) {
        v[i][4] = x[i + 1] - x[i];
        v[i][1] = dx[i - 1] / v[i - 1][4];
        v[i][2] = -dx[i] / v[i][4] - dx[i] / v[i - 1][4];
        v[i][3] = dx[i + 1] / v[i][4];
    }
    v[npoint][1] = 0;
    for (int i = 2; i <= npm1; ++i)
        v[i][5] = v[i][1] * v[i][1] + v[i][2] * v[i][2] + v[i][3] * v[i][3];
    for (int i = 3; i <= npm1; ++i) v[i - 1][6] = v[i - 1][2] * v[i][1] + v[i - 1][3] * v[i][2];
    v[npm1][6] = 0;
    for (int i = 4; i <= npm1; ++i) v[i - 2][7] = v[i - 2][3] * v[i][1];
    v[npm1 - 1][7] = 0;
    v[npm1][7] = 0;
    double prev = (y[2] - y[1]) / v[1][4];
    for (int i = 2; i <= npm1; ++i) {
        const double diff = (y[i + 1] - y[i]) / v[i][4];
        qty[i] = diff - prev;
        prev = diff;
    }
}

void chol1d(const Balance& b, TarrayDD& v, const TarrayD& qty, int npoint, TarrayD& u,
            TarrayD& qu) {
    const int npm1 = npoint - 1, npm2 = npoint - 2;
    const double p = b.p, six1mp = 6 * b.omp, twop = 2 * p;
    for (int i = 2; i <= npm1; ++i) {
        v[i][1] = six1mp * v[i][5] + twop * (v[i - 1][4] + v[i][4]);
        v[i][2] = six1mp * v[i][6] + p * v[i][4];
        v[i][3] = six1mp * v[i][7];
    }
    if (npm2 < 2) {
        u[1] = 0;
        u[2] = qty[2] / v[2][1];
        u[3] = 0;
    } else {
        for (int i = 2; i <= npm2; ++i) {
            double ratio = v[i][2] / v[i][1];
            v[i + 1][1] -= ratio * v[i][2];
            v[i + 1][2] -= ratio * v[i][3];
            v[i][2] = ratio;
            ratio = v[i][3] / v[i][1];
            v[i + 2][1] -= ratio * v[i][3];
            v[i][3] = ratio;
        }
        u[1] = 0;
        v[1][3] = 0;
        u[2] = qty[2];
        for (int i = 2; i <= npm2; ++i)
            u[i + 1] = qty[i + 1] - v[i][2] * u[i] - v[i - 1][3] * u[i - 1];
        u[npoint] = 0;
        u[npm1] = u[npm1] / v[npm1][1];
        for (int i = npm2; i >= 2; --i)
            u[i] = u[i] / v[i][1] - u[i + 1] * v[i][2] - u[i + 2] * v[i][3];
    }
    double prev = 0;
    for (int i = 2; i <= npoint; ++i) {
        qu[i] = (u[i] - u[i - 1]) / v[i - 1][4];
        qu[i - 1] = qu[i] - prev;
        prev = qu[i];
    }
    qu[npoint] = -qu[npoint];
}

namespace {

double weightedSum(const TarrayD& qu, const TarrayD& dy, int n) {
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += (qu[i] * dy[i]) * (qu[i] * dy[i]);
    return 36 * sum;
}

}  // namespace

void Band::reserve(int npoint) {
    const std::size_t n1 = std::size_t(npoint) + 1;
    for (TarrayD* c : {&h, &v5, &v6, &v7, &d, &e1, &e2, &qty, &u, &qu})
        if (c->size() < n1) c->assign(n1, 0.0);
}

void setupBand(const TarrayD& x, const TarrayD& dx, const TarrayD& y, int npoint, Band& b) {
    // setupq with v[i][1..3] in d, e1, e2 and v[i][4..7] in h, v5, v6, v7.
    const int npm1 = npoint - 1;
    TarrayD &h = b.h, &v1 = b.d, &v2 = b.e1, &v3 = b.e2;
    h[1] = x[2] - x[1];
    v1[1] = v2[1] = v3[1] = b.v5[1] = b.v6[1] = b.v7[1] = 0;
    for (int i = 2; i <= npm1; ++i) {
        h[i] = x[i + 1] - x[i];
        v1[i] = dx[i - 1] / h[i - 1];
        v2[i] = -dx[i] / h[i] - dx[i] / h[i - 1];
        v3[i] = dx[i + 1] / h[i];
    }
    v1[npoint] = 0;
    for (int i = 2; i <= npm1; ++i) b.v5[i] = v1[i] * v1[i] + v2[i] * v2[i] + v3[i] * v3[i];
    for (int i = 3; i <= npm1; ++i) b.v6[i - 1] = v2[i - 1] * v1[i] + v3[i - 1] * v2[i];
    b.v6[npm1] = 0;
    for (int i = 4; i <= npm1; ++i) b.v7[i - 2] = v3[i - 2] * v1[i];
    b.v7[npm1 - 1] = 0;
    b.v7[npm1] = 0;
    double prev = (y[2] - y[1]) / h[1];
    for (int i = 2; i <= npm1; ++i) {
        const double diff = (y[i + 1] - y[i]) / h[i];
        b.qty[i] = diff - prev;
        prev = diff;
    }
}

double solveBand(const Balance& bal, Band& b, const TarrayD& dx, int npoint) {
    const int npm1 = npoint - 1, npm2 = npoint - 2;
    const double p = bal.p, six1mp = 6 * bal.omp, twop = 2 * p;
    double* const d = b.d.data();
    double* const e1 = b.e1.data();
    double* const e2 = b.e2.data();
    double* const u = b.u.data();
    double* const qu = b.qu.data();
    const double* const h = b.h.data();
    const double* const v5 = b.v5.data();
    const double* const v6 = b.v6.data();
    const double* const v7 = b.v7.data();
    const double* const qty = b.qty.data();
    for (int i = 2; i <= npm1; ++i) {
        d[i] = six1mp * v5[i] + twop * (h[i - 1] + h[i]);
        e1[i] = six1mp * v6[i] + p * h[i];
        e2[i] = six1mp * v7[i];
    }
    if (npm2 < 2) {
        u[1] = 0;
        u[2] = qty[2] / d[2];
        u[3] = 0;
    } else {
        // The factorisation and the forward substitution in one sweep: u[i + 1] needs only the
        // ratios of rows i - 1 and i.
        u[1] = 0;
        e2[1] = 0;
        u[2] = qty[2];
        for (int i = 2; i <= npm2; ++i) {
            double ratio = e1[i] / d[i];
            d[i + 1] -= ratio * e1[i];
            e1[i + 1] -= ratio * e2[i];
            e1[i] = ratio;
            ratio = e2[i] / d[i];
            d[i + 2] -= ratio * e2[i];
            e2[i] = ratio;
            u[i + 1] = qty[i + 1] - e1[i] * u[i] - e2[i - 1] * u[i - 1];
        }
        u[npoint] = 0;
        u[npm1] = u[npm1] / d[npm1];
        for (int i = npm2; i >= 2; --i) u[i] = u[i] / d[i] - u[i + 1] * e1[i] - u[i + 2] * e2[i];
    }
    // qu = Q u and the weighted sum of weightedSum, term by term in the same order.
    double prev = 0, sum = 0;
    for (int i = 2; i <= npoint; ++i) {
        qu[i] = (u[i] - u[i - 1]) / h[i - 1];
        qu[i - 1] = qu[i] - prev;
        prev = qu[i];
        const double t = qu[i - 1] * dx[i - 1];
        sum += t * t;
    }
    qu[npoint] = -qu[npoint];
    const double t = qu[npoint] * dx[npoint];
    sum += t * t;
    return 36 * sum;
}

void SmoothWork::reserve(int npoint) {
    const std::size_t n1 = std::size_t(npoint) + 1;
    if (v.size() < n1) v.assign(n1, TarrayD(8, 0.0));
    if (qty.size() < n1) {
        qty.assign(n1, 0.0);
        u.assign(n1, 0.0);
        qu.assign(n1, 0.0);
        xs.assign(n1, 0.0);
        ys.assign(n1, 0.0);
        dys.assign(n1, 0.0);
    }
}

SplineScale splineScale(const TarrayD& x, const TarrayD& dy, int npoint) {
    SplineScale sc;
    if (npoint < 2) return sc;
    sc.ex = scaleExponent(x[npoint] - x[1]);
    double big = 0;
    for (int i = 1; i <= npoint; ++i) big = std::max(big, std::fabs(dy[i]));
    sc.ey = scaleExponent(big);
    return sc;
}

void scalePoints(const SplineScale& sc, const TarrayD& x, const TarrayD& y, const TarrayD& dy,
                 int npoint, TarrayD& xs, TarrayD& ys, TarrayD& dys) {
    for (int i = 1; i <= npoint; ++i) {
        xs[i] = std::ldexp(x[i], -sc.ex);
        ys[i] = std::ldexp(y[i], -sc.ey);
        dys[i] = std::ldexp(dy[i], -sc.ey);
    }
}

double smooth(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int npoint, double s,
              TarrayDD& a, SplineState& state) {
    SmoothWork w;
    a.assign(std::size_t(npoint) + 1, TarrayD(5, 0.0));
    return smooth(x, y, dy, npoint, s, a, state, w);
}

namespace {

// smooth on points already scaled (npoint >= 3); a in the scaled units.
double smoothOnScaled(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int npoint, double s,
                      TarrayDD& a, SplineState& state, SmoothWork& w) {
    TarrayDD& v = w.v;
    TarrayD &qty = w.qty, &u = w.u, &qu = w.qu;
    for (int k = 1; k <= 7; ++k) v[1][k] = v[npoint][k] = 0;
    setupq(x, dy, y, npoint, v, qty);
    double p = 0, six = 6, f = 0;
    if (s <= 0) {
        p = 1;
        six = 0;
        chol1d(Balance{1, 0}, v, qty, npoint, u, qu);
    } else {
        chol1d(Balance{0, 1}, v, qty, npoint, u, qu);
        f = weightedSum(qu, dy, npoint);
        if (f > s) {
            double utru = 0;
            for (int i = 2; i <= npoint; ++i)
                utru += v[i - 1][4] * (u[i - 1] * (u[i - 1] + u[i]) + u[i] * u[i]);
            double oosf = 1 / std::sqrt(f);
            const double ooss = 1 / std::sqrt(s);
            double q = -(oosf - ooss) * f / (6 * utru * oosf);
            double prevq = 0, prevsf = oosf;
            for (int iter = 1;; ++iter) {
                chol1d(balanceOfQ(q), v, qty, npoint, u, qu);
                f = weightedSum(qu, dy, npoint) / ((1 + q) * (1 + q));
                if (std::fabs(f - s) <= 0.01 * s) break;
                oosf = 1 / std::sqrt(f);
                if (oosf == prevsf) {
                    state.err = 1;
                    return f;
                }
                if (iter >= smoothMaxIterations) {
                    state.err = 2;
                    return f;
                }
                const double change = (q - prevq) / (oosf - prevsf) * (oosf - ooss);
                prevq = q;
                q -= change;
                prevsf = oosf;
            }
            p = q / (1 + q);
            six = 6 / (1 + q);
        }
    }
    for (int i = 1; i <= npoint; ++i) {
        a[i][1] = y[i] - six * dy[i] * dy[i] * qu[i];
        a[i][3] = 6 * p * u[i];
    }
    for (int i = 1; i <= npoint - 1; ++i) {
        const double h = v[i][4];
        a[i][4] = (a[i + 1][3] - a[i][3]) / h;
        a[i][2] = (a[i + 1][1] - a[i][1]) / h - (a[i][3] + a[i][4] * h / 3) * h / 2;
    }
    return f;
}

}  // namespace

double smoothScaled(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int npoint, double s,
                    TarrayDD& a, SplineState& state, SmoothWork& w, SplineScale& sc) {
    state.err = 0;
    sc = SplineScale();
    if (a.size() < std::size_t(npoint) + 1 || a[1].size() < 5)
        a.assign(std::size_t(npoint) + 1, TarrayD(5, 0.0));
    for (int i = 1; i <= npoint; ++i)
        for (int k = 1; k <= 4; ++k) a[i][k] = 0;
    if (npoint == 2) {
        a[1][1] = y[1];
        a[2][1] = y[2];
        a[1][2] = (y[2] - y[1]) / (x[2] - x[1]);
        return 0;
    }
    w.reserve(npoint);
    // The fit on the points divided by powers of two (splineScale): the same spline in exact
    // arithmetic, reached by the same steps of the secant iteration.
    sc = splineScale(x, dy, npoint);
    scalePoints(sc, x, y, dy, npoint, w.xs, w.ys, w.dys);
    return smoothOnScaled(w.xs, w.ys, w.dys, npoint, s, a, state, w);
}

double smooth(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int npoint, double s,
              TarrayDD& a, SplineState& state, SmoothWork& w) {
    SplineScale sc;
    const double f = smoothScaled(x, y, dy, npoint, s, a, state, w, sc);
    if (state.err != 0) return f;
    for (int i = 1; i <= npoint; ++i) {
        a[i][1] = std::ldexp(a[i][1], sc.ey);
        a[i][2] = std::ldexp(a[i][2], sc.ey - sc.ex);
        a[i][3] = std::ldexp(a[i][3], sc.ey - 2 * sc.ex);
        a[i][4] = std::ldexp(a[i][4], sc.ey - 3 * sc.ex);
    }
    return f;
}

double ppvaluScaled(const SplineScale& sc, const TarrayD& xs, const TarrayDD& coef, int l, double x,
                    SplineState& state) {
    return std::ldexp(ppvalu(xs, coef, l, 4, std::ldexp(x, -sc.ex), 0, state), sc.ey);
}

void interv(const TarrayD& xt, int lxt, double x, int& left, int& mflag, SplineState& state) {
    int ilo = state.ilo, ihi = 0, istep = 0;
    if (ilo < 1 || ilo >= lxt) {
        if (lxt <= 1) {
            left = 1;
            mflag = x < xt[1] ? -1 : 1;
            return;
        }
        ilo = lxt - 1;
        if (state.ilo < 1) ilo = 1;
    }
    ihi = ilo + 1;
    if (x >= xt[ihi]) {
        // Step up by doubling strides.
        for (istep = 1;;) {
            ilo = ihi;
            ihi = ilo + istep;
            if (ihi >= lxt) break;
            if (x < xt[ihi]) goto bisect;
            istep *= 2;
        }
        if (x >= xt[lxt]) {
            // At or beyond the right end: the last interval of positive width.
            mflag = x == xt[lxt] ? 0 : 1;
            left = lxt;
            while (left > 1 && xt[left] >= xt[lxt]) --left;
            state.ilo = left;
            return;
        }
        ihi = lxt;
    } else {
        if (x >= xt[ilo]) {
            mflag = 0;
            left = ilo;
            state.ilo = ilo;
            return;
        }
        // Step down by doubling strides.
        for (istep = 1;;) {
            ihi = ilo;
            ilo = ihi - istep;
            if (ilo <= 1) break;
            if (x >= xt[ilo]) goto bisect;
            istep *= 2;
        }
        ilo = 1;
        if (x < xt[1]) {
            mflag = -1;
            left = 1;
            state.ilo = 1;
            return;
        }
    }
bisect:
    while (ihi - ilo > 1) {
        const int middle = (ilo + ihi) / 2;
        if (x >= xt[middle])
            ilo = middle;
        else
            ihi = middle;
    }
    mflag = 0;
    left = ilo;
    state.ilo = ilo;
}

double ppvalu(const TarrayD& brk, const TarrayDD& coef, int l, int k, double x, int jderiv,
              SplineState& state) {
    int fmmjdr = k - jderiv;
    if (fmmjdr <= 0) return 0;
    int i = 0, ndummy = 0;
    interv(brk, l + 1, x, i, ndummy, state);
    const double h = x - brk[i];
    double value = 0;
    for (int m = k; m >= jderiv + 1; --m) {
        value = (value / fmmjdr) * h + coef[m][i];
        --fmmjdr;
    }
    return value;
}

bool monotone(const TarrayD& brk, const TarrayDD& coef, int l) {
    const double d = coef[2][1];
    for (int i = 2; i <= l; ++i) {
        if (d < 0 && coef[2][i] > 0) return false;
        if (d > 0 && coef[2][i] < 0) return false;
    }
    for (int i = 1; i <= l; ++i) {
        const double c2 = coef[2][i], c3 = coef[3][i], c4 = coef[4][i];
        const double h = brk[i + 1] - brk[i];
        auto inside = [h](double t) { return t >= 0 && t < h; };
        if (c4 != 0) {
            const double disc = c3 * c3 - 2 * c2 * c4;
            if (disc >= 0) {
                const double r = std::sqrt(disc);
                if (inside((-c3 - r) / c4) || inside((-c3 + r) / c4)) return false;
            }
        } else if (c3 != 0) {
            if (inside(-c2 / c3)) return false;
        }
    }
    return true;
}

// ---- The smoothing spline window's computations ----

int mergeTies(TarrayD& x, TarrayD& y, TarrayD& dy, TarrayD* ind, int n) {
    int k = 0;
    for (int i = 1; i <= n;) {
        int j = i;
        while (j < n && x[j + 1] == x[i]) ++j;
        ++k;
        const double xi = x[i];
        const double indi = ind ? (*ind)[i] : 0;
        if (j == i) {
            const double yi = y[i], dyi = dy[i];
            y[k] = yi;
            dy[k] = dyi;
        } else {
            // The weights of the deviations divided by a power of two near the run's largest
            // (exact): 1/s(y)^2 of deviations near 1E-155 or 1E160 leaves the double range.
            double big = 0;
            for (int r = i; r <= j; ++r) big = std::max(big, std::fabs(dy[r]));
            const int e = scaleExponent(big);
            double sw = 0, swy = 0;
            for (int r = i; r <= j; ++r) {
                const double d = std::ldexp(dy[r], -e);
                const double w = 1 / (d * d);
                sw += w;
                swy += w * y[r];
            }
            y[k] = swy / sw;
            dy[k] = std::ldexp(1 / std::sqrt(sw), e);
        }
        x[k] = xi;
        if (ind) (*ind)[k] = indi;
        i = j + 1;
    }
    return k;
}

Merged sortAndMerge(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int npoints) {
    Merged m;
    m.x.assign(std::size_t(npoints) + 1, 0.0);
    m.ind.assign(std::size_t(npoints) + 1, 0.0);
    for (int i = 1; i <= npoints; ++i) {
        m.x[i] = x[i];
        m.ind[i] = i;
    }
    heapsort2(npoints, m.x, m.ind);
    m.y.assign(std::size_t(npoints) + 1, 0.0);
    m.dy.assign(std::size_t(npoints) + 1, 0.0);
    for (int i = 1; i <= npoints; ++i) {
        m.y[i] = y[int(m.ind[i])];
        m.dy[i] = dy[int(m.ind[i])];
    }
    m.n = mergeTies(m.x, m.y, m.dy, &m.ind, npoints);
    return m;
}

void CrossvalScratch::reserve(int n) {
    band.reserve(n);
    const std::size_t n1 = std::size_t(n) + 1;
    if (xs.size() < n1) {
        xs.assign(n1, 0.0);
        ys.assign(n1, 0.0);
        dys.assign(n1, 0.0);
    }
    if (coef.size() < 5 || coef[1].size() < n1) coef.assign(5, TarrayD(n1, 0.0));
}

namespace {

// One leave-one-out solution: the spline's value at the left-out x and whether it is monotone.
struct LooValue {
    double value = 0;
    bool monotone = true;
};

// The value at t of the spline solved last in the work arrays (weights p and six) on the piece
// i of the m points xs, and, when wanted, its monotonicity.
LooValue looValue(CrossvalScratch& wk, int m, int i, double t, double p, double six,
                  bool wantMonotone) {
    const TarrayD &xs = wk.xs, &ys = wk.ys, &dys = wk.dys, &u = wk.band.u, &qu = wk.band.qu;
    auto value1 = [&](int r) { return ys[r] - six * dys[r] * dys[r] * qu[r]; };
    auto value3 = [&](int r) { return 6 * p * u[r]; };
    LooValue out;
    const double hi = xs[i + 1] - xs[i];
    const double c1 = value1(i), c3 = value3(i);
    const double c4 = (value3(i + 1) - c3) / hi;
    const double c2 = (value1(i + 1) - c1) / hi - (c3 + c4 * hi / 3) * hi / 2;
    const double h = t - xs[i];
    out.value = ((c4 * h / 3 + c3) * h / 2 + c2) * h + c1;
    if (wantMonotone) {
        TarrayDD& coef = wk.coef;
        for (int r = 1; r <= m; ++r) {
            coef[1][r] = value1(r);
            coef[3][r] = value3(r);
        }
        for (int r = 1; r < m; ++r) {
            const double hr = xs[r + 1] - xs[r];
            coef[4][r] = (coef[3][r + 1] - coef[3][r]) / hr;
            coef[2][r] =
                (coef[1][r + 1] - coef[1][r]) / hr - (coef[3][r] + coef[4][r] * hr / 3) * hr / 2;
        }
        out.monotone = monotone(xs, coef, m - 1);
    }
    return out;
}

// The leave-one-out fits of the interior point j of the n points for the candidates c whose
// mask[c] is set (all of them without a mask): d2[c] = (f(x_j) - y_j)^2 and ok[c] 0 when the fit
// failed or, with monotoneOnly, is not monotone.
void looPoint(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int n, int j,
              bool monotoneOnly, const char* mask, CrossvalScratch& wk, double* d2, char* ok) {
    const int m = n - 1;
    TarrayD &xs = wk.xs, &ys = wk.ys, &dys = wk.dys;
    Band& band = wk.band;
    const TarrayD &h = band.h, &u = band.u;
    for (int r = 1, k = 1; r <= n; ++r) {
        if (r == j) continue;
        xs[k] = x[r];
        ys[k] = y[r];
        dys[k] = dy[r];
        ++k;
    }
    const int piece = j - 1;  // x[j] lies between xs[j - 1] and xs[j]
    if (m == 2) {
        // Two points: every bound gives the straight line through them.
        const double value = ys[1] + (ys[2] - ys[1]) / (xs[2] - xs[1]) * (x[j] - xs[1]);
        const double d2j = (value - y[j]) * (value - y[j]);
        for (int c = 0; c < crossvalCandidates; ++c) {
            d2[c] = d2j;
            ok[c] = 1;
        }
        return;
    }
    setupBand(xs, dys, ys, m, band);
    // The straight line (p = 0), shared by every candidate it meets.
    const double f0 = solveBand(0, band, dys, m);
    double utru = 0;
    for (int i = 2; i <= m; ++i) utru += h[i - 1] * (u[i - 1] * (u[i - 1] + u[i]) + u[i] * u[i]);
    const LooValue line = looValue(wk, m, piece, x[j], 0, 6, monotoneOnly);
    const double g0 = 1 / std::sqrt(f0);
    // The last two solves of the secant iteration (a older, b newer).
    double qa = 0, ga = g0, qb = 0, gb = g0, fb = f0;
    LooValue atb = line;
    bool haveb = false;
    // Solves at q = p/(1 - p) into b.
    auto solveAt = [&](double q) {
        const double fq = solveBand(balanceOfQ(q), band, dys, m);
        qa = qb;
        ga = gb;
        qb = q;
        fb = fq / ((1 + q) * (1 + q));
        gb = 1 / std::sqrt(fb);
        atb = looValue(wk, m, piece, x[j], q / (1 + q), 6 / (1 + q), monotoneOnly);
        haveb = true;
    };
    for (int c = 0; c < crossvalCandidates; ++c) {
        if (mask && !mask[c]) continue;
        const double sf = crossvalStep * c;
        const double s = sf * sf * (n - 1);
        LooValue at;
        bool fitted = true;
        if (s <= 0) {
            solveBand(1, band, dys, m);  // interpolation
            at = looValue(wk, m, piece, x[j], 1, 0, monotoneOnly);
        } else if (f0 <= s) {
            at = line;
        } else {
            const double ooss = 1 / std::sqrt(s);
            bool restarted = false;
            if (!haveb) {
                qb = 0;
                gb = g0;
                solveAt(-(g0 - ooss) * f0 / (6 * utru * g0));
            }
            fitted = false;
            for (int iter = 1; iter <= smoothMaxIterations; ++iter) {
                if (std::fabs(fb - s) <= 0.01 * s) {
                    fitted = true;
                    break;
                }
                if (gb == ga) break;  // stalled
                double q = qb - (qb - qa) / (gb - ga) * (gb - ooss);
                if (!(q > 0) || !std::isfinite(q)) {
                    // The warm start overshot: start again from the straight line.
                    if (restarted) break;
                    restarted = true;
                    qb = 0;
                    gb = g0;
                    q = -(g0 - ooss) * f0 / (6 * utru * g0);
                }
                solveAt(q);
            }
            at = atb;
        }
        ok[c] = fitted && !(monotoneOnly && !at.monotone);
        d2[c] = (at.value - y[j]) * (at.value - y[j]);
    }
}

// Eight band systems of the same order solved side by side, in vector registers of two lanes (or
// of four where the processor has AVX2): each lane does exactly what solveBand does (the same
// operations, element by element, and no fused multiply-add), while the packed divisions and the
// independent lanes keep the processor busy. Lane l of row i of a column is col[8 i + l].
constexpr int laneCount = 8;
// The two register widths that read the rows.
typedef double V4 __attribute__((vector_size(32), may_alias));
typedef double Lanes2 __attribute__((vector_size(16), may_alias));

}  // namespace

struct LaneBand {
    TarrayD h, v5, v6, v7, qty, dx, d, e1, e2, u, qu;
    void reserve(int npoint) {
        // Four more for aligning the rows to 32 bytes.
        const std::size_t size = laneCount * (std::size_t(npoint) + 4);
        for (auto* c : {&h, &v5, &v6, &v7, &qty, &dx, &d, &e1, &e2, &u, &qu})
            if (c->size() < size) c->assign(size, 0.0);
    }
    // Lane l takes the band of b and the deviations dx0.
    void load(int l, const Band& b, const TarrayD& dx0, int npoint) {
        for (int i = 1; i <= npoint; ++i) {
            const std::size_t k = laneCount * std::size_t(i) + std::size_t(l);
            rows(h)[k] = b.h[i];
            rows(v5)[k] = b.v5[i];
            rows(v6)[k] = b.v6[i];
            rows(v7)[k] = b.v7[i];
            rows(qty)[k] = b.qty[i];
            rows(dx)[k] = dx0[i];
        }
    }
    double at(TarrayD& col, int l, int i) const {
        return rows(col)[laneCount * std::size_t(i) + std::size_t(l)];
    }
    // The column's rows, from its first element at a multiple of 32 bytes.
    static double* rows(TarrayD& col) {
        const auto a = reinterpret_cast<std::uintptr_t>(col.data());
        return reinterpret_cast<double*>((a + 31) & ~std::uintptr_t(31));
    }
};

namespace {

// The lanes solve with vectors V of 4 / K lanes, K of them to a row (element r = K i + k).
// q[l] is lane l's q = p/(1 - p) (infinity: interpolation), its balance formed as balanceOfQ
// forms it.
template <class V, int K>
__attribute__((always_inline)) inline void solveLanesT(const double* q, LaneBand& b, int npoint,
                                                       double* out) {
    constexpr int W = laneCount / K;
    const int npm1 = npoint - 1, npm2 = npoint - 2;
    V *d = reinterpret_cast<V*>(LaneBand::rows(b.d)),
      *e1 = reinterpret_cast<V*>(LaneBand::rows(b.e1)),
      *e2 = reinterpret_cast<V*>(LaneBand::rows(b.e2)),
      *u = reinterpret_cast<V*>(LaneBand::rows(b.u)),
      *qu = reinterpret_cast<V*>(LaneBand::rows(b.qu));
    const V *h = reinterpret_cast<const V*>(LaneBand::rows(b.h)),
            *v5 = reinterpret_cast<const V*>(LaneBand::rows(b.v5)),
            *v6 = reinterpret_cast<const V*>(LaneBand::rows(b.v6)),
            *v7 = reinterpret_cast<const V*>(LaneBand::rows(b.v7)),
            *qty = reinterpret_cast<const V*>(LaneBand::rows(b.qty)),
            *dx = reinterpret_cast<const V*>(LaneBand::rows(b.dx));
    const V zero = V{} * 0;
    for (int k = 0; k < K; ++k) {
        V pk = zero, ompk = zero;
        for (int e = 0; e < W; ++e) {
            const Balance bal = balanceOfQ(q[k * W + e]);
            pk[e] = bal.p;
            ompk[e] = bal.omp;
        }
        const V six1mp = 6 * ompk, twop = 2 * pk;
        for (int i = 2; i <= npm1; ++i) {
            const int r = K * i + k;
            d[r] = six1mp * v5[r] + twop * (h[r - K] + h[r]);
            e1[r] = six1mp * v6[r] + pk * h[r];
            e2[r] = six1mp * v7[r];
        }
        u[K + k] = zero;
        e2[K + k] = zero;
        u[2 * K + k] = qty[2 * K + k];
    }
    for (int i = 2; i <= npm2; ++i)
        for (int k = 0; k < K; ++k) {
            const int r = K * i + k;
            V ratio = e1[r] / d[r];
            d[r + K] -= ratio * e1[r];
            e1[r + K] -= ratio * e2[r];
            e1[r] = ratio;
            ratio = e2[r] / d[r];
            d[r + 2 * K] -= ratio * e2[r];
            e2[r] = ratio;
            u[r + K] = qty[r + K] - e1[r] * u[r] - e2[r - K] * u[r - K];
        }
    for (int k = 0; k < K; ++k) {
        u[K * npoint + k] = zero;
        u[K * npm1 + k] = u[K * npm1 + k] / d[K * npm1 + k];
    }
    for (int i = npm2; i >= 2; --i)
        for (int k = 0; k < K; ++k) {
            const int r = K * i + k;
            u[r] = u[r] / d[r] - u[r + K] * e1[r] - u[r + 2 * K] * e2[r];
        }
    V prev[K], sum[K];
    for (int k = 0; k < K; ++k) prev[k] = sum[k] = zero;
    for (int i = 2; i <= npoint; ++i)
        for (int k = 0; k < K; ++k) {
            const int r = K * i + k;
            qu[r] = (u[r] - u[r - K]) / h[r - K];
            qu[r - K] = qu[r] - prev[k];
            prev[k] = qu[r];
            const V t = qu[r - K] * dx[r - K];
            sum[k] += t * t;
        }
    for (int k = 0; k < K; ++k) {
        const int r = K * npoint + k;
        qu[r] = -qu[r];
        const V t = qu[r] * dx[r];
        sum[k] += t * t;
        for (int e = 0; e < W; ++e) out[k * W + e] = 36 * sum[k][e];
    }
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) void solveLanesAvx2(const double* q, LaneBand& b, int npoint,
                                                    double* out) {
    solveLanesT<V4, 2>(q, b, npoint, out);
}
#endif

void solveLanesSse2(const double* q, LaneBand& b, int npoint, double* out) {
    solveLanesT<Lanes2, 4>(q, b, npoint, out);
}

void solveLanes(const double* q, LaneBand& b, int npoint, double* out) {
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        solveLanesAvx2(q, b, npoint, out);
        return;
    }
#endif
    // Two-double vectors: SSE2 on x86, the compiler's generic vectors elsewhere.
    solveLanesSse2(q, b, npoint, out);
}

// looPoint without a mask and without the monotone test, cut at each solve so that several
// points can be solved side by side: the same steps in the same order. next() consumes the solve
// asked for last (its weighted sum fq) and puts the q = p/(1 - p) of the next one in p (infinity
// for interpolation), or returns false when the point is done and its d2 and ok rows are filled.
struct LooLane {
    enum Ask { askLine, askInterpolation, askSecant };
    CrossvalScratch* wk = nullptr;
    LaneBand* lb = nullptr;
    int l = 0;  // the lane in lb
    const TarrayD *x = nullptr, *y = nullptr;
    int n = 0, j = 0, piece = 0, c = 0, iter = 0;
    double* d2 = nullptr;
    char* ok = nullptr;
    Ask ask = askLine;
    double f0 = 0, utru = 0, g0 = 0, qa = 0, ga = 0, qb = 0, gb = 0, fb = 0, askedQ = 0, s = 0;
    double ooss = 0;
    bool haveb = false, restarted = false;
    LooValue line, atb;

    // Starts point j: its band, and the straight line asked for.
    double start(int jj, const TarrayD& xx, const TarrayD& yy, const TarrayD& dy, int nn,
                 double* d2row, char* okrow) {
        x = &xx;
        y = &yy;
        n = nn;
        j = jj;
        d2 = d2row;
        ok = okrow;
        piece = j - 1;
        TarrayD &xs = wk->xs, &ys = wk->ys, &dys = wk->dys;
        for (int r = 1, k = 1; r <= n; ++r) {
            if (r == j) continue;
            xs[k] = xx[r];
            ys[k] = yy[r];
            dys[k] = dy[r];
            ++k;
        }
        setupBand(xs, dys, ys, n - 1, wk->band);
        lb->load(l, wk->band, dys, n - 1);
        ask = askLine;
        return 0;
    }
    // The spline at x_j from the lane's last solve (only u and qu of the piece are read).
    LooValue value(double p, double six) {
        for (int r = piece; r <= piece + 1; ++r) {
            wk->band.u[r] = lb->at(lb->u, l, r);
            wk->band.qu[r] = lb->at(lb->qu, l, r);
        }
        return looValue(*wk, n - 1, piece, (*x)[j], p, six, false);
    }
    void finish(const LooValue& at, bool fitted) {
        ok[c] = fitted;
        d2[c] = (at.value - (*y)[j]) * (at.value - (*y)[j]);
        ++c;
    }
    // Asks for solveAt(q).
    double askAt(double q) {
        ask = askSecant;
        askedQ = q;
        return q;
    }
    bool next(double fq, double& p) {
        const int m = n - 1;
        if (ask == askLine) {
            f0 = fq;
            const TarrayD& h = wk->band.h;
            utru = 0;
            for (int i = 2; i <= m; ++i) {
                const double u1 = lb->at(lb->u, l, i - 1), u2 = lb->at(lb->u, l, i);
                utru += h[i - 1] * (u1 * (u1 + u2) + u2 * u2);
            }
            line = value(0, 6);
            g0 = 1 / std::sqrt(f0);
            qa = 0;
            ga = g0;
            qb = 0;
            gb = g0;
            fb = f0;
            atb = line;
            haveb = false;
            c = 0;
        } else if (ask == askInterpolation) {
            finish(value(1, 0), true);
        } else {
            const double q = askedQ;
            qa = qb;
            ga = gb;
            qb = q;
            fb = fq / ((1 + q) * (1 + q));
            gb = 1 / std::sqrt(fb);
            atb = value(q / (1 + q), 6 / (1 + q));
            haveb = true;
            ++iter;  // the first solve of a candidate leads to iteration 1
            if (iterate(p)) return true;
        }
        while (c < crossvalCandidates) {
            const double sf = crossvalStep * c;
            s = sf * sf * (n - 1);
            if (s <= 0) {
                ask = askInterpolation;
                p = INFINITY;
                return true;
            }
            if (f0 <= s) {
                finish(line, true);
                continue;
            }
            ooss = 1 / std::sqrt(s);
            restarted = false;
            if (!haveb) {
                qb = 0;
                gb = g0;
                iter = 0;
                p = askAt(-(g0 - ooss) * f0 / (6 * utru * g0));
                return true;
            }
            iter = 1;
            if (iterate(p)) return true;
        }
        return false;
    }
    // The secant loop of candidate c at iteration iter: the p of the next solve, or false when the
    // candidate is finished (and the next one is taken up by the caller).
    bool iterate(double& p) {
        if (iter <= smoothMaxIterations) {
            if (std::fabs(fb - s) <= 0.01 * s) {
                finish(atb, true);
                return false;
            }
            if (gb != ga) {
                double q = qb - (qb - qa) / (gb - ga) * (gb - ooss);
                if (!(q > 0) || !std::isfinite(q)) {
                    if (restarted) {
                        finish(atb, false);
                        return false;
                    }
                    restarted = true;
                    qb = 0;
                    gb = g0;
                    q = -(g0 - ooss) * f0 / (6 * utru * g0);
                }
                p = askAt(q);
                return true;
            }
        }
        finish(atb, false);
        return false;
    }
};

// The points taken from next (up to n - 1) on the laneCount lanes of lb and scratch, all
// candidates each, into the rows of d2 and ok.
void looPointsOnLanes(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int n,
                      std::atomic<int>& next, CrossvalScratch* scratch, LaneBand& lb, double* d2,
                      char* ok) {
    LooLane lane[laneCount];
    // Idle lanes solve at p = 1/2 (q = 1) on whatever they hold; nothing reads their results.
    double p[laneCount], f[laneCount];
    std::fill(p, p + laneCount, 1.0);
    bool busy[laneCount] = {};
    auto take = [&](int l) {
        const int j = next.fetch_add(1);
        if (j > n - 1) return false;
        const std::size_t off = std::size_t(j - 2) * crossvalCandidates;
        p[l] = lane[l].start(j, x, y, dy, n, d2 + off, ok + off);
        return true;
    };
    int count = 0;
    for (int l = 0; l < laneCount; ++l) {
        lane[l].wk = &scratch[l];
        lane[l].lb = &lb;
        lane[l].l = l;
        busy[l] = take(l);
        count += busy[l];
    }
    while (count > 0) {
        solveLanes(p, lb, n - 1, f);
        for (int l = 0; l < laneCount; ++l) {
            if (!busy[l]) continue;
            // A lane whose point is done starts the next point (with its straight line).
            if (!lane[l].next(f[l], p[l]) && !take(l)) {
                busy[l] = false;
                p[l] = 1.0;
                --count;
            }
        }
    }
}

// Adds the fits of one point to the candidates still valid: a failed fit makes its candidate
// invalid.
void looAdd(const double* d2, const char* ok, CrossvalWork& wk) {
    for (int c = 0; c < crossvalCandidates; ++c) {
        if (!wk.valid[c]) continue;
        if (!ok[c])
            wk.valid[c] = 0;
        else
            wk.sum[c] += d2[c];
    }
}

}  // namespace

void CrossvalWork::reserve(int n, int threads) {
    // The lanes of each thread and a row of d2 and ok per interior point.
    const std::size_t lanes = std::size_t(std::max(threads, 1)) * laneCount;
    if (scratch.size() < lanes) scratch.resize(lanes);
    while (this->lanes.size() < std::size_t(std::max(threads, 1)))
        this->lanes.push_back(std::make_shared<LaneBand>());
    for (const auto& lb : this->lanes) lb->reserve(n - 1);
    for (std::size_t t = 0; t < lanes; ++t) scratch[t].reserve(n);
    const std::size_t rows = std::size_t(std::max(n - 2, 1));
    if (d2.size() < rows * crossvalCandidates) {
        d2.assign(rows * crossvalCandidates, 0.0);
        ok.assign(rows * crossvalCandidates, 0);
    }
    sum.assign(crossvalCandidates, 0.0);
    valid.assign(crossvalCandidates, 1);
    if (xs.size() < std::size_t(n) + 1) {
        xs.assign(std::size_t(n) + 1, 0.0);
        ys.assign(std::size_t(n) + 1, 0.0);
        dys.assign(std::size_t(n) + 1, 0.0);
    }
}

double crossvalidate(const TarrayD& xData, const TarrayD& yData, const TarrayD& dyData, int n,
                     bool monotoneOnly, CrossvalWork& wk, int threads) {
    if (n <= 2) return 0;
    if (threads <= 0) threads = usableCpus();
    threads = std::max(1, std::min(threads, (n - 2 + laneCount - 1) / laneCount));
    // Under the monotone restriction, and with too few points for the lanes' band solve, the
    // points are fitted in turn.
    const bool lanes = !monotoneOnly && n >= 5;
    wk.reserve(n, lanes ? threads : 1);
    // The fits on the scaled points, as smooth fits them.
    const SplineScale sc = splineScale(xData, dyData, n);
    scalePoints(sc, xData, yData, dyData, n, wk.xs, wk.ys, wk.dys);
    const TarrayD &x = wk.xs, &y = wk.ys, &dy = wk.dys;
    int j = 2;
    if (lanes) {
        // Every point with all candidates, on the threads' lanes; then the points in order up to
        // and including the first one with a failed fit, which the serial run fits alike.
        std::atomic<int> next{2};
        auto run = [&](int t) {
            looPointsOnLanes(x, y, dy, n, next, &wk.scratch[std::size_t(t) * laneCount],
                             *wk.lanes[std::size_t(t)], wk.d2.data(), wk.ok.data());
        };
        std::vector<std::thread> pool;
        for (int t = 1; t < threads; ++t) pool.emplace_back(run, t);
        run(0);
        for (std::thread& th : pool) th.join();
        for (; j <= n - 1; ++j) {
            const std::size_t off = std::size_t(j - 2) * crossvalCandidates;
            const char* okj = wk.ok.data() + off;
            const bool failed =
                std::find(okj, okj + crossvalCandidates, 0) != okj + crossvalCandidates;
            looAdd(wk.d2.data() + off, okj, wk);
            if (failed) {
                ++j;
                break;
            }
        }
    }
    for (; j <= n - 1; ++j) {
        looPoint(x, y, dy, n, j, monotoneOnly, wk.valid.data(), wk.scratch[0], wk.d2.data(),
                 wk.ok.data());
        looAdd(wk.d2.data(), wk.ok.data(), wk);
    }
    // The candidates are compared on the scaled sums, which a power of two separates from the
    // data's units: in those the sums of points near 1E-155 fall below the normal range, where
    // they lose their digits.
    //
    // Each left-out error f(x_j) - y_j is formed from the scaled values (through the fit's
    // weights) and from the positions (through the fit's slope). The fit takes the positions only
    // as differences (the knots' spacings, x_j less a knot), so its arithmetic carries units in
    // the last place of max |y| + max |slope between neighbours| (max x - min x), 32 of them for
    // the weights and the solve, as for other computed sums: the same at any offset of x, where
    // units of max |x| (time stamps near 1.7E9 s a few milliseconds apart) tied candidates whose
    // scores differ. The root of the sum of n - 2 squared errors that each carry delta carries at
    // most sqrt(n - 2) delta, and units of itself per term for the squares and the sum.
    double ySize = 0, slope = 0;
    for (int i = 1; i <= n; ++i) {
        ySize = std::max(ySize, std::fabs(y[i]));
        if (i > 1 && x[i] > x[i - 1])
            slope = std::max(slope, std::fabs(y[i] - y[i - 1]) / (x[i] - x[i - 1]));
    }
    const double errorSize = std::sqrt(double(n - 2)) * (ySize + slope * (x[n] - x[1]));
    int best = -1;
    double bestScore = 0;
    for (int c = 0; c < crossvalCandidates; ++c) {
        if (!wk.valid[c]) continue;
        const double score = std::sqrt(wk.sum[c]);
        // Among equal scores (up to the rounding both carry) the smallest smoothing factor wins.
        const TieRounding rounding =
            roundingOf(2.0 * errorSize + (n + 2.0) * (score + bestScore), 32.0);
        if (best < 0 || clearlyBelow(score, bestScore, rounding)) {
            best = c;
            bestScore = score;
        }
    }
    // The squared errors in the data's units.
    for (double& v : wk.sum) v = std::ldexp(v, 2 * sc.ey);
    return best < 0 ? -1 : crossvalStep * best;
}

Fit fit(const Merged& m, double sf, const TarrayD& x, int npoints, const TarrayD& interpx,
        int ninterp) {
    Fit r;
    const int n = m.n;
    r.expy.assign(std::size_t(npoints) + 1, NAN);
    r.interpy.assign(std::size_t(std::max(ninterp, 0)) + 1, NAN);
    r.diff.assign(std::size_t(std::max(ninterp, 1)), NAN);
    if (n < 2) {
        r.error = msgNoConvergence;
        return r;
    }
    SplineState st;
    SmoothWork w;
    r.f = smoothScaled(m.x, m.y, m.dy, n, sf * sf * n, r.a, st, w, r.sc);
    if (st.err != 0) {
        r.error = msgNoConvergence;
        return r;
    }
    r.coef.assign(5, TarrayD(std::size_t(n), 0.0));
    for (int i = 1; i <= n - 1; ++i)
        for (int k = 1; k <= 4; ++k) r.coef[k][i] = r.a[i][k];
    r.xs.assign(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) r.xs[i] = std::ldexp(m.x[i], -r.sc.ex);
    st.ilo = 1;
    for (int j = 1; j <= npoints; ++j) r.expy[j] = splineValue(r, x[j], st);
    for (int k = 1; k <= ninterp; ++k) r.interpy[k] = splineValue(r, interpx[k], st);
    for (int k = 1; k < ninterp; ++k) r.diff[k] = r.interpy[k + 1] - r.interpy[k];
    return r;
}

double splineValue(const Fit& f, double x, SplineState& state) {
    return ppvaluScaled(f.sc, f.xs, f.coef, int(f.xs.size()) - 2, x, state);
}

double NormalDeviates::next() {
    if (iset) {
        iset = false;
        return gset;
    }
    double g1 = 0, g2 = 0, r = 0;
    do {
        g1 = 2 * rtlRandom() - 1;
        g2 = 2 * rtlRandom() - 1;
        r = g1 * g1 + g2 * g2;
    } while (r >= 1 || r == 0);
    const double fac = std::sqrt(-2 * std::log(r) / r);
    gset = g1 * fac;
    iset = true;
    return g2 * fac;
}

namespace {

// One thread's work arrays for bootstrap replicates of np rows.
struct BootWorker {
    TarrayD bx, sy, sdy, idx;
    TarrayDD a, coef;
    SmoothWork sw;
    CrossvalWork cw;
    SplineState st;
    explicit BootWorker(int np) {
        const std::size_t n1 = std::size_t(np) + 1;
        bx.assign(n1, 0.0);
        sy.assign(n1, 0.0);
        sdy.assign(n1, 0.0);
        idx.assign(n1, 0.0);
        a.assign(n1, TarrayD(5, 0.0));
        coef.assign(5, TarrayD(n1, 0.0));
        sw.reserve(np);
        cw.reserve(np);
    }
};

// One attempt on the resampled rows rx, ry [0..np - 1]: sorted, merged, cross-validated and
// fitted; the spline at the ni positions and the band abscissae goes to out [0..ni + 49].
// False when the attempt is rejected.
bool bootAttempt(const BootInput& in, const TarrayD& confx, const double* rx, const double* ry,
                 double* out, BootWorker& w) {
    const int np = in.npoints, ni = in.ninterp;
    for (int j = 1; j <= np; ++j) {
        w.bx[j] = rx[j - 1];
        w.idx[j] = j;
    }
    heapsort2(np, w.bx, w.idx);
    for (int j = 1; j <= np; ++j) {
        const int r = int(w.idx[j]);
        w.sy[j] = ry[r - 1];
        w.sdy[j] = in.dy[r];
    }
    const int n = mergeTies(w.bx, w.sy, w.sdy, nullptr, np);
    if (n < 2) return false;
    const double sf = crossvalidate(w.bx, w.sy, w.sdy, n, in.monotoneOnly, w.cw);
    if (sf < 0) return false;
    SplineScale sc;
    smoothScaled(w.bx, w.sy, w.sdy, n, sf * sf * n, w.a, w.st, w.sw, sc);
    if (w.st.err != 0) return false;
    for (int i = 1; i <= n - 1; ++i)
        for (int k = 1; k <= 4; ++k) w.coef[k][i] = w.a[i][k];
    // The breaks in the units of the coefficients.
    for (int i = 1; i <= n; ++i) w.bx[i] = std::ldexp(w.bx[i], -sc.ex);
    w.st.ilo = 1;
    for (int k = 1; k <= ni; ++k)
        out[k - 1] = ppvaluScaled(sc, w.bx, w.coef, n - 1, in.interpx[k], w.st);
    for (int k = 1; k <= bandPoints; ++k)
        out[ni + k - 1] = ppvaluScaled(sc, w.bx, w.coef, n - 1, confx[k], w.st);
    return true;
}

}  // namespace

BootResult bootstrap(const BootInput& in, NormalDeviates& normal, const Progress& progress) {
    BootResult res;
    const int np = in.npoints, B = in.replicates, ni = in.ninterp;
    const std::size_t npz = std::size_t(std::max(np, 0)), width = std::size_t(ni + bandPoints);
    res.confx.assign(bandPoints + 1, 0.0);
    for (int k = 1; k <= bandPoints; ++k)
        res.confx[k] = in.xlo + (k - 1) * (in.xhi - in.xlo) / (bandPoints - 1);
    int threads = in.threads > 0 ? in.threads : usableCpus();
    threads = std::max(1, std::min(threads, B));
    // Work arrays, allocated once: one set per thread, the resamples and results of a batch.
    std::vector<std::unique_ptr<BootWorker>> workers;
    for (int t = 0; t < threads; ++t) workers.push_back(std::make_unique<BootWorker>(np));
    const std::size_t batchMax = std::size_t(std::max(0, std::min(B, in.maxAttempts)));
    std::vector<double> drawX(batchMax * npz), drawY(batchMax * npz), values(batchMax * width);
    std::vector<char> accepted(batchMax, 0);
    // Replicate values: [position][1..B].
    TarrayDD repInterp(std::size_t(ni) + 1, TarrayD(std::size_t(B) + 1, 0.0));
    TarrayDD repDiff(std::size_t(std::max(ni, 1)), TarrayD(std::size_t(B) + 1, 0.0));
    TarrayDD repConf(bandPoints + 1, TarrayD(std::size_t(B) + 1, 0.0));
    int b = 1, attempts = 0;
    while (b <= B && attempts < in.maxAttempts) {
        // Exactly the attempts the serial loop would still make at least: one per missing
        // replicate, so the generator is never drawn beyond what the serial order draws.
        const int count = std::min(B - b + 1, in.maxAttempts - attempts);
        for (int t = 0; t < count; ++t) {
            double* rx = drawX.data() + std::size_t(t) * npz;
            double* ry = drawY.data() + std::size_t(t) * npz;
            for (int j = 1; j <= np; ++j) {
                double xj = in.x[j];
                if (in.ncols >= 6) {
                    if (in.dx2[j] == 0)
                        xj = in.x[j] + normal.next() * in.dx1[j];
                    else
                        xj = in.dx1[j] + rtlRandom() * (in.dx2[j] - in.dx1[j]);
                }
                const double e = in.ncols >= 7 ? in.dy2[j] : in.dy[j];
                ry[j - 1] = in.y[j] + normal.next() * e;
                rx[j - 1] = xj;
            }
        }
        // The attempts of the batch, taken in turn by the worker threads and the calling thread;
        // only the calling thread reports progress.
        std::atomic<int> next{0}, done{0};
        auto run = [&](BootWorker& w) -> bool {
            const int t = next.fetch_add(1);
            if (t >= count) return false;
            const std::size_t off = std::size_t(t) * npz;
            accepted[std::size_t(t)] =
                bootAttempt(in, res.confx, drawX.data() + off, drawY.data() + off,
                            values.data() + std::size_t(t) * width, w);
            done.fetch_add(1);
            return true;
        };
        const int helpers = std::min(threads, count) - 1;
        std::vector<std::thread> pool;
        for (int t = 0; t < helpers; ++t)
            pool.emplace_back([&run, &w = *workers[std::size_t(t) + 1]] {
                while (run(w)) {
                }
            });
        try {
            while (run(*workers[0])) reportProgress(progress, std::min(b - 1 + done.load(), B), B);
        } catch (...) {
            next.store(count);  // the helpers stop after their current attempt
            for (std::thread& th : pool) th.join();
            throw;
        }
        for (std::thread& th : pool) th.join();
        for (int t = 0; t < count; ++t) {
            ++attempts;
            if (!accepted[std::size_t(t)]) continue;
            const double* out = values.data() + std::size_t(t) * width;
            for (int k = 1; k <= ni; ++k) repInterp[k][b] = out[k - 1];
            for (int k = 1; k < ni; ++k) repDiff[k][b] = repInterp[k + 1][b] - repInterp[k][b];
            for (int k = 1; k <= bandPoints; ++k) repConf[k][b] = out[ni + k - 1];
            ++b;
        }
        reportProgress(progress, b - 1, B);
    }
    if (b <= B) {
        res.error = msgBootstrapFailed;
        return res;
    }
    const int lo = std::max(1, int(std::lround(0.025 * B))),
              hi = std::max(1, int(std::lround(0.975 * B)));
    auto limits = [&](TarrayDD& rep, int count, TarrayD& l, TarrayD& h, int size) {
        l.assign(std::size_t(size) + 1, NAN);
        h.assign(std::size_t(size) + 1, NAN);
        for (int k = 1; k <= count; ++k) {
            heapsort(B, rep[k]);
            l[k] = rep[k][lo];
            h[k] = rep[k][hi];
        }
    };
    limits(repInterp, ni, res.interplo, res.interphi, ni);
    limits(repDiff, ni - 1, res.difflo, res.diffhi, std::max(ni - 1, 0));
    limits(repConf, bandPoints, res.conflo, res.confhi, bandPoints);
    return res;
}

}  // namespace deboor
