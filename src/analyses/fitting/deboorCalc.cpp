#include "analyses/fitting/deboorCalc.h"

#include <cmath>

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

double smooth(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int npoint, double s,
              TarrayDD& a, SplineState& state) {
    state.err = 0;
    a.assign(std::size_t(npoint) + 1, TarrayD(5, 0.0));
    if (npoint == 2) {
        a[1][1] = y[1];
        a[2][1] = y[2];
        a[1][2] = (y[2] - y[1]) / (x[2] - x[1]);
        return 0;
    }
    const std::size_t n1 = std::size_t(npoint) + 1;
    TarrayDD v(n1, TarrayD(8, 0.0));
    TarrayD qty(n1, 0.0), u(n1, 0.0), qu(n1, 0.0);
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

}  // namespace deboor
