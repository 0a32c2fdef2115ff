#include "analyses/fitting/loessCalc.h"

#include <algorithm>
#include <cmath>

#include "core/descriptive.h"
#include "core/random.h"

namespace loess {

void lowest(const TarrayD& x, const TarrayD& y, int n, double xs, double& ys, int nleft, int nright,
            TarrayD& w, bool userw, const TarrayD& rw, bool& ok) {
    const double range = x[n] - x[1];
    const double h = std::max(xs - x[nleft], x[nright] - xs);
    const double h9 = 0.999 * h;
    const double h1 = 0.001 * h;
    double a = 0;
    int j = nleft;
    while (j <= n) {
        w[j] = 0;
        const double r = std::fabs(x[j] - xs);
        if (r <= h9) {
            if (r <= h1) {
                w[j] = 1;
            } else {
                const double q = r / h;
                const double t = 1 - q * q * q;
                w[j] = t * t * t;
            }
            if (userw) w[j] *= rw[j];
            a += w[j];
        } else if (x[j] > xs) {
            break;
        }
        ++j;
    }
    const int nrt = j - 1;  // may lie beyond nright when ties follow
    if (a <= 0) {
        ok = false;
        return;
    }
    ok = true;
    for (j = nleft; j <= nrt; ++j) w[j] /= a;
    if (h > 0) {
        double mean = 0;
        for (j = nleft; j <= nrt; ++j) mean += w[j] * x[j];
        double b = xs - mean;
        double c = 0;
        for (j = nleft; j <= nrt; ++j) c += w[j] * (x[j] - mean) * (x[j] - mean);
        // Points spread out enough for a slope: a local line instead of a local mean.
        if (std::sqrt(c) > 0.001 * range) {
            b /= c;
            for (j = nleft; j <= nrt; ++j) w[j] *= b * (x[j] - mean) + 1;
        }
    }
    ys = 0;
    for (j = nleft; j <= nrt; ++j) ys += w[j] * y[j];
}

void lowess(const TarrayD& x, const TarrayD& y, int n, double f, int nsteps, double delta,
            TarrayD& ys, TarrayD& rw, TarrayD& res) {
    ys.assign(std::size_t(std::max(n, 0)) + 1, 0.0);
    rw.assign(ys.size(), 0.0);
    res.assign(ys.size(), 0.0);
    if (n < 1) return;
    if (n < 2) {
        ys[1] = y[1];
        return;
    }
    // The small allowance keeps a typed factor such as 0.29 with n = 100 at 29 points (0.29 * 100
    // is 28.999999999999996 in binary).
    const int ns = std::max(2, std::min(n, int(f * n + 1e-7)));
    for (int iter = 1; iter <= nsteps + 1; ++iter) {
        int nleft = 1, nright = ns;
        int last = 0;  // the last fitted point
        int i = 1;     // the point to fit
        for (;;) {
            if (nright < n && x[i] - x[nleft] > x[nright + 1] - x[i]) {
                ++nleft;
                ++nright;
                continue;
            }
            bool ok = false;
            // res is the working weight vector of the local fits.
            lowest(x, y, n, x[i], ys[i], nleft, nright, res, iter > 1, rw, ok);
            if (!ok) ys[i] = y[i];
            if (last < i - 1) {
                const double denom = x[i] - x[last];
                for (int j = last + 1; j < i; ++j) {
                    const double alpha = (x[j] - x[last]) / denom;
                    ys[j] = alpha * ys[i] + (1 - alpha) * ys[last];
                }
            }
            last = i;
            const double cut = x[last] + delta;
            for (i = last + 1; i <= n; ++i) {
                if (x[i] > cut) break;
                if (x[i] == x[last]) {
                    ys[i] = ys[last];
                    last = i;
                }
            }
            i = std::max(last + 1, i - 1);
            if (last >= n) break;
        }
        double sc = 0;
        for (int j = 1; j <= n; ++j) {
            res[j] = y[j] - ys[j];
            sc += std::fabs(res[j]);
        }
        sc /= n;
        if (iter > nsteps) break;
        for (int j = 1; j <= n; ++j) rw[j] = std::fabs(res[j]);
        heapsort(n, rw);
        const int m1 = n / 2 + 1;
        const int m2 = n - m1 + 1;
        const double cmad = 3 * (rw[m1] + rw[m2]);  // six times the median absolute residual
        // A scale of (effectively) zero leaves nothing to downweight against: the smooth of this
        // pass stands, as in R.
        if (cmad < 1e-7 * sc) break;
        const double c9 = 0.999 * cmad, c1 = 0.001 * cmad;
        for (int j = 1; j <= n; ++j) {
            const double r = std::fabs(res[j]);
            if (r <= c1) {
                rw[j] = 1;
            } else if (r <= c9) {
                const double u = r / cmad;
                rw[j] = (1 - u * u) * (1 - u * u);
            } else {
                rw[j] = 0;
            }
        }
    }
}

Smooth smooth(const TarrayD& x, const TarrayD& y, int n, double f, bool boot,
              const Progress& progress) {
    Smooth s;
    TarrayD rw;
    lowess(x, y, n, f, 2, 0, s.ys, rw, s.res);
    if (!boot || n < 1) return s;
    double m = 0;
    for (int j = 1; j <= n; ++j) m += s.res[j];
    m /= n;
    const int B = bootReplicates;
    // reps[j][b]: the replicate smooths by point, so that each point's values sort in place.
    TarrayDD reps(std::size_t(n) + 1, TarrayD(std::size_t(B) + 1, 0.0));
    TarrayD ystar(std::size_t(n) + 1, 0.0), ysb, rwb, resb;
    ysb.reserve(std::size_t(n) + 1);
    rwb.reserve(std::size_t(n) + 1);
    resb.reserve(std::size_t(n) + 1);
    for (int b = 1; b <= B; ++b) {
        if (b % 200 == 0) reportProgress(progress, b - 1, B);
        for (int j = 1; j <= n; ++j) {
            const int k = std::min(n, int(ran1() * n) + 1);
            // The smoothed value plus a resampled residual: the observed y already carries one.
            ystar[j] = s.ys[j] + s.res[k] - m;
        }
        lowess(x, ystar, n, f, 2, 0, ysb, rwb, resb);
        for (int j = 1; j <= n; ++j) reps[std::size_t(j)][std::size_t(b)] = ysb[j];
    }
    s.bootlo.assign(std::size_t(n) + 1, 0.0);
    s.boothi.assign(std::size_t(n) + 1, 0.0);
    for (int j = 1; j <= n; ++j) {
        TarrayD& q = reps[std::size_t(j)];
        heapsort(B, q);
        s.bootlo[j] = 2 * s.ys[j] - q[975];
        s.boothi[j] = 2 * s.ys[j] - q[25];
    }
    s.bootstrapped = true;
    return s;
}

}  // namespace loess
