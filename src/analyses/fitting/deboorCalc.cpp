#include "analyses/fitting/deboorCalc.h"

#include <algorithm>
#include <cmath>

#include "core/descriptive.h"
#include "core/random.h"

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

void chol1d(double p, TarrayDD& v, const TarrayD& qty, int npoint, TarrayD& u, TarrayD& qu) {
    const int npm1 = npoint - 1, npm2 = npoint - 2;
    const double six1mp = 6 * (1 - p), twop = 2 * p;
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

double deboorWeightedSum(const TarrayD& qu, const TarrayD& dy, int n) {
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += (qu[i] * dy[i]) * (qu[i] * dy[i]);
    return 36 * sum;
}

}  // namespace

void SmoothWork::reserve(int npoint) {
    const std::size_t n1 = std::size_t(npoint) + 1;
    if (v.size() < n1) v.assign(n1, TarrayD(8, 0.0));
    if (qty.size() < n1) {
        qty.assign(n1, 0.0);
        u.assign(n1, 0.0);
        qu.assign(n1, 0.0);
    }
}

double smooth(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int npoint, double s,
              TarrayDD& a, SplineState& state) {
    SmoothWork w;
    a.assign(std::size_t(npoint) + 1, TarrayD(5, 0.0));
    return smooth(x, y, dy, npoint, s, a, state, w);
}

double smooth(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int npoint, double s,
              TarrayDD& a, SplineState& state, SmoothWork& w) {
    state.err = 0;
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
    TarrayDD& v = w.v;
    TarrayD &qty = w.qty, &u = w.u, &qu = w.qu;
    for (int k = 1; k <= 7; ++k) v[1][k] = v[npoint][k] = 0;
    setupq(x, dy, y, npoint, v, qty);
    double p = 0, six = 6, f = 0;
    if (s <= 0) {
        p = 1;
        six = 0;
        chol1d(p, v, qty, npoint, u, qu);
    } else {
        chol1d(0, v, qty, npoint, u, qu);
        f = deboorWeightedSum(qu, dy, npoint);
        if (f > s) {
            double utru = 0;
            for (int i = 2; i <= npoint; ++i)
                utru += v[i - 1][4] * (u[i - 1] * (u[i - 1] + u[i]) + u[i] * u[i]);
            double oosf = 1 / std::sqrt(f);
            const double ooss = 1 / std::sqrt(s);
            double q = -(oosf - ooss) * f / (6 * utru * oosf);
            double prevq = 0, prevsf = oosf;
            for (int iter = 1;; ++iter) {
                chol1d(q / (1 + q), v, qty, npoint, u, qu);
                f = deboorWeightedSum(qu, dy, npoint) / ((1 + q) * (1 + q));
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
            double sw = 0, swy = 0;
            for (int r = i; r <= j; ++r) {
                const double w = 1 / (dy[r] * dy[r]);
                sw += w;
                swy += w * y[r];
            }
            y[k] = swy / sw;
            dy[k] = 1 / std::sqrt(sw);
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

void CrossvalWork::reserve(int n) {
    w.reserve(n);
    const std::size_t n1 = std::size_t(n) + 1;
    if (xs.size() < n1) {
        xs.assign(n1, 0.0);
        ys.assign(n1, 0.0);
        dys.assign(n1, 0.0);
    }
    if (coef.size() < 5 || coef[1].size() < n1) coef.assign(5, TarrayD(n1, 0.0));
    sum.assign(crossvalCandidates, 0.0);
    valid.assign(crossvalCandidates, 1);
}

namespace {

// One leave-one-out solution: the spline's value at the left-out x and whether it is monotone.
struct DeboorLooValue {
    double value = 0;
    bool monotone = true;
};

// The value at t of the spline solved last in the work arrays (weights p and six) on the piece
// i of the m points xs, and, when wanted, its monotonicity.
DeboorLooValue deboorLooValue(CrossvalWork& wk, int m, int i, double t, double p, double six,
                              bool wantMonotone) {
    const TarrayD &xs = wk.xs, &ys = wk.ys, &dys = wk.dys, &u = wk.w.u, &qu = wk.w.qu;
    auto value1 = [&](int r) { return ys[r] - six * dys[r] * dys[r] * qu[r]; };
    auto value3 = [&](int r) { return 6 * p * u[r]; };
    DeboorLooValue out;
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

}  // namespace

double crossvalidate(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int n,
                     bool monotoneOnly, CrossvalWork& wk) {
    if (n <= 2) return 0;
    wk.reserve(n);
    const int m = n - 1;
    TarrayD &xs = wk.xs, &ys = wk.ys, &dys = wk.dys;
    TarrayDD& v = wk.w.v;
    TarrayD &qty = wk.w.qty, &u = wk.w.u, &qu = wk.w.qu;
    for (int j = 2; j <= n - 1; ++j) {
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
            const double d2 = (value - y[j]) * (value - y[j]);
            for (int c = 0; c < crossvalCandidates; ++c)
                if (wk.valid[c]) wk.sum[c] += d2;
            continue;
        }
        for (int k = 1; k <= 7; ++k) v[1][k] = v[m][k] = 0;
        setupq(xs, dys, ys, m, v, qty);
        // The straight line (p = 0), shared by every candidate it meets.
        chol1d(0, v, qty, m, u, qu);
        const double f0 = deboorWeightedSum(qu, dys, m);
        double utru = 0;
        for (int i = 2; i <= m; ++i)
            utru += v[i - 1][4] * (u[i - 1] * (u[i - 1] + u[i]) + u[i] * u[i]);
        const DeboorLooValue line = deboorLooValue(wk, m, piece, x[j], 0, 6, monotoneOnly);
        const double g0 = 1 / std::sqrt(f0);
        // The last two solves of the secant iteration (a older, b newer).
        double qa = 0, ga = g0, qb = 0, gb = g0, fb = f0;
        DeboorLooValue atb = line;
        bool haveb = false;
        // Solves at q = p/(1 - p) into b.
        auto solveAt = [&](double q) {
            chol1d(q / (1 + q), v, qty, m, u, qu);
            qa = qb;
            ga = gb;
            qb = q;
            fb = deboorWeightedSum(qu, dys, m) / ((1 + q) * (1 + q));
            gb = 1 / std::sqrt(fb);
            atb = deboorLooValue(wk, m, piece, x[j], q / (1 + q), 6 / (1 + q), monotoneOnly);
            haveb = true;
        };
        for (int c = 0; c < crossvalCandidates; ++c) {
            if (!wk.valid[c]) continue;
            const double sf = crossvalStep * c;
            const double s = sf * sf * (n - 1);
            DeboorLooValue at;
            bool ok = true;
            if (s <= 0) {
                chol1d(1, v, qty, m, u, qu);  // interpolation
                at = deboorLooValue(wk, m, piece, x[j], 1, 0, monotoneOnly);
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
                ok = false;
                for (int iter = 1; iter <= smoothMaxIterations; ++iter) {
                    if (std::fabs(fb - s) <= 0.01 * s) {
                        ok = true;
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
            if (!ok || (monotoneOnly && !at.monotone)) {
                wk.valid[c] = 0;
                continue;
            }
            wk.sum[c] += (at.value - y[j]) * (at.value - y[j]);
        }
    }
    int best = -1;
    double bestScore = 0;
    for (int c = 0; c < crossvalCandidates; ++c) {
        if (!wk.valid[c]) continue;
        const double score = std::sqrt(wk.sum[c]);
        if (best < 0 || score < bestScore) {
            best = c;
            bestScore = score;
        }
    }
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
        r.err = 3;
        return r;
    }
    SplineState st;
    r.f = smooth(m.x, m.y, m.dy, n, sf * sf * n, r.a, st);
    r.err = st.err;
    if (r.err != 0) return r;
    r.coef.assign(5, TarrayD(std::size_t(n), 0.0));
    for (int i = 1; i <= n - 1; ++i)
        for (int k = 1; k <= 4; ++k) r.coef[k][i] = r.a[i][k];
    st.ilo = 1;
    for (int j = 1; j <= npoints; ++j) r.expy[j] = ppvalu(m.x, r.coef, n - 1, 4, x[j], 0, st);
    for (int k = 1; k <= ninterp; ++k)
        r.interpy[k] = ppvalu(m.x, r.coef, n - 1, 4, interpx[k], 0, st);
    for (int k = 1; k < ninterp; ++k) r.diff[k] = r.interpy[k + 1] - r.interpy[k];
    return r;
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

BootResult bootstrap(const BootInput& in, NormalDeviates& normal, const Progress& progress) {
    BootResult res;
    const int np = in.npoints, B = in.replicates, ni = in.ninterp;
    const std::size_t n1 = std::size_t(np) + 1;
    res.confx.assign(bandPoints + 1, 0.0);
    for (int k = 1; k <= bandPoints; ++k)
        res.confx[k] = in.xlo + (k - 1) * (in.xhi - in.xlo) / (bandPoints - 1);
    // Work arrays, allocated once.
    TarrayD bx(n1, 0.0), by(n1, 0.0), bdy(n1, 0.0), idx(n1, 0.0), sy(n1, 0.0), sdy(n1, 0.0);
    TarrayDD a(n1, TarrayD(5, 0.0)), coef(5, TarrayD(n1, 0.0));
    SmoothWork sw;
    sw.reserve(np);
    CrossvalWork cw;
    cw.reserve(np);
    // Replicate values: [position][1..B].
    TarrayDD repInterp(std::size_t(ni) + 1, TarrayD(std::size_t(B) + 1, 0.0));
    TarrayDD repDiff(std::size_t(std::max(ni, 1)), TarrayD(std::size_t(B) + 1, 0.0));
    TarrayDD repConf(bandPoints + 1, TarrayD(std::size_t(B) + 1, 0.0));
    int b = 1, attempts = 0;
    SplineState st;
    while (b <= B && attempts < in.maxAttempts) {
        ++attempts;
        for (int j = 1; j <= np; ++j) {
            double xj = in.x[j];
            if (in.ncols >= 6) {
                if (in.dx2[j] == 0)
                    xj = in.x[j] + normal.next() * in.dx1[j];
                else
                    xj = in.dx1[j] + rtlRandom() * (in.dx2[j] - in.dx1[j]);
            }
            const double e = in.ncols >= 7 ? in.dy2[j] : in.dy[j];
            by[j] = in.y[j] + normal.next() * e;
            bx[j] = xj;
            idx[j] = j;
        }
        heapsort2(np, bx, idx);
        for (int j = 1; j <= np; ++j) {
            sy[j] = by[int(idx[j])];
            sdy[j] = in.dy[int(idx[j])];
        }
        const int n = mergeTies(bx, sy, sdy, nullptr, np);
        if (n < 2) continue;
        const double sf = crossvalidate(bx, sy, sdy, n, in.monotoneOnly, cw);
        if (sf < 0) continue;
        smooth(bx, sy, sdy, n, sf * sf * n, a, st, sw);
        if (st.err != 0) continue;
        for (int i = 1; i <= n - 1; ++i)
            for (int k = 1; k <= 4; ++k) coef[k][i] = a[i][k];
        st.ilo = 1;
        for (int k = 1; k <= ni; ++k)
            repInterp[k][b] = ppvalu(bx, coef, n - 1, 4, in.interpx[k], 0, st);
        for (int k = 1; k < ni; ++k) repDiff[k][b] = repInterp[k + 1][b] - repInterp[k][b];
        for (int k = 1; k <= bandPoints; ++k)
            repConf[k][b] = ppvalu(bx, coef, n - 1, 4, res.confx[k], 0, st);
        reportProgress(progress, b, B);
        ++b;
    }
    if (b <= B) {
        res.failed = true;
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
