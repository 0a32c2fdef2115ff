#include "analyses/fitting/loessCalc.h"

#include <algorithm>
#include <cmath>

#include "core/centredsums.h"
#include "core/descriptive.h"
#include "core/random.h"

namespace loess {

namespace {

// The local fit's value sum w_j y_j over j = l..r, formed as y0 + sum w_j (y_j - y0) about the y
// of the largest weight: the weights sum to 1 only up to rounding, and that rounding times an
// offset of y (timestamps near 1.7E9) would be the whole smooth. In exact arithmetic the two
// forms are equal; a fit that rests on one point (its weight 1, every other 0) gives that
// point's y exactly, as the plain sum does.
template <typename Weight>
double anchoredSum(Weight weight, const TarrayD& y, int l, int r) {
    int top = l;
    for (int j = l + 1; j <= r; ++j)
        if (weight(j) > weight(top)) top = j;
    const double y0 = y[top];
    double s = 0;
    for (int j = l; j <= r; ++j) s += weight(j) * (y[j] - y0);
    return y0 + s;
}

}  // namespace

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
    // The local line is formed about xs and its value about a y of the neighbourhood
    // (anchoredSum): the weights sum to 1 only up to rounding, and that rounding times an offset
    // of x or y (timestamps near 1.7E9) would be the whole smooth. In exact arithmetic this is
    // LOWEST's sum w y.
    if (h > 0) {
        // On x - xs divided by the power of two of the range (exact): c, a weighted sum of
        // squares, neither overflows (x near 1E155) nor underflows (near 1E-170), and the
        // weights, free of the scale, are the same.
        const PowerOfTwo down(scaleExponent(range));
        double mean = 0;  // the weighted mean of x - xs
        for (j = nleft; j <= nrt; ++j) mean += w[j] * down(x[j] - xs);
        double b = -mean;
        double c = 0;
        for (j = nleft; j <= nrt; ++j)
            c += w[j] * (down(x[j] - xs) - mean) * (down(x[j] - xs) - mean);
        // Points spread out enough for a slope: a local line instead of a local mean.
        if (std::sqrt(c) > 0.001 * down(range)) {
            b /= c;
            for (j = nleft; j <= nrt; ++j) w[j] *= b * (down(x[j] - xs) - mean) + 1;
        }
    }
    ys = anchoredSum([&w](int k) { return w[k]; }, y, nleft, nrt);
}

namespace {

// What a smoothing pass does depends on x alone, except for the robustness weights: the points
// fitted and their neighbourhoods, the tricube weights, the points interpolated or copied over
// ties, and the whole first pass but its final sums. A plan holds these once for all passes and
// all bootstrap replicates; running it does the same arithmetic as LOWEST, term by term.
struct LowessPlan {
    struct Fit {
        int i = 0, nleft = 0, nrt = 0;  // the point and its neighbourhood x[nleft..nrt]
        int last = 0;                   // the last point set before it (interpolated between)
        int copyEnd = 0;                // copies[previous fit's copyEnd .. copyEnd) take ys[i]
        double h = 0;                   // the neighbourhood's half-width
        std::size_t weights = 0;        // where its weights start in tricube and first
        bool ok1 = false;               // some weight of the first pass is positive
    };
    int n = 0;
    double range = 0;
    int rangeExponent = 0;  // scaleExponent(range): the local lines are formed on x / 2^it
    std::vector<Fit> fits;
    std::vector<int> copies;
    // By fit, for x[nleft..nrt] in turn: the tricube weight (0 beyond 0.999 h) and the final
    // weight of the first pass.
    TarrayD tricube, first;
};

LowessPlan lowessPlan(const TarrayD& x, int n, double f, double delta) {
    LowessPlan p;
    p.n = n;
    p.range = x[n] - x[1];
    p.rangeExponent = scaleExponent(p.range);
    // The small allowance keeps a typed factor such as 0.29 with n = 100 at 29 points (0.29 * 100
    // is 28.999999999999996 in binary).
    const int ns = std::max(2, std::min(n, int(f * n + 1e-7)));
    TarrayD w(std::size_t(n) + 1, 0.0), unused(std::size_t(n) + 1, 0.0);
    int nleft = 1, nright = ns;
    int last = 0;  // the last point set
    int i = 1;     // the point to fit
    for (;;) {
        if (nright < n && x[i] - x[nleft] > x[nright + 1] - x[i]) {
            ++nleft;
            ++nright;
            continue;
        }
        LowessPlan::Fit fit;
        fit.i = i;
        fit.nleft = nleft;
        fit.last = last;
        const double xs = x[i];
        fit.h = std::max(xs - x[nleft], x[nright] - xs);
        const double h9 = 0.999 * fit.h, h1 = 0.001 * fit.h;
        fit.weights = p.tricube.size();
        int j = nleft;
        for (; j <= n; ++j) {
            const double r = std::fabs(x[j] - xs);
            double wt = 0;
            if (r <= h9) {
                if (r <= h1) {
                    wt = 1;
                } else {
                    const double q = r / fit.h;
                    const double t = 1 - q * q * q;
                    wt = t * t * t;
                }
            } else if (x[j] > xs) {
                break;
            }
            p.tricube.push_back(wt);
        }
        fit.nrt = j - 1;
        double ys = 0;
        lowest(x, x, n, xs, ys, nleft, nright, w, false, unused, fit.ok1);
        for (j = nleft; j <= fit.nrt; ++j) p.first.push_back(w[j]);
        last = i;
        const double cut = x[last] + delta;
        for (i = last + 1; i <= n; ++i) {
            if (x[i] > cut) break;
            if (x[i] == x[last]) {
                p.copies.push_back(i);
                last = i;
            }
        }
        fit.copyEnd = int(p.copies.size());
        p.fits.push_back(fit);
        i = std::max(last + 1, i - 1);
        if (last >= n) break;
    }
    return p;
}

// LOWEST at fit's point with the robustness weights rw; w is work space [1..n].
bool lowestPlanned(const LowessPlan& p, const LowessPlan::Fit& fit, const TarrayD& x,
                   const TarrayD& y, const TarrayD& rw, TarrayD& w, double& ys) {
    const double* wt = p.tricube.data() + fit.weights;
    const int l = fit.nleft, r = fit.nrt;
    double a = 0;
    for (int j = l; j <= r; ++j) {
        w[j] = wt[j - l] * rw[j];  // 0 beyond 0.999 h, as LOWEST leaves it
        a += w[j];
    }
    if (a <= 0) return false;
    // About xs and a y of the neighbourhood, on x - xs divided by the power of two of the
    // range, as LOWEST forms the line.
    const double xs = x[fit.i];
    const PowerOfTwo down(p.rangeExponent);
    double mean = 0;
    for (int j = l; j <= r; ++j) {
        w[j] /= a;
        mean += w[j] * down(x[j] - xs);
    }
    if (fit.h > 0) {
        double b = -mean;
        double c = 0;
        for (int j = l; j <= r; ++j)
            c += w[j] * (down(x[j] - xs) - mean) * (down(x[j] - xs) - mean);
        // Points spread out enough for a slope: a local line instead of a local mean.
        if (std::sqrt(c) > 0.001 * down(p.range)) {
            b /= c;
            for (int j = l; j <= r; ++j) w[j] *= b * (down(x[j] - xs) - mean) + 1;
        }
    }
    ys = anchoredSum([&w](int k) { return w[k]; }, y, l, r);
    return true;
}

// v[lo] and v[hi] (1 <= lo <= hi <= n) of v[1..n] sorted ascending, without the whole sort; v
// is reordered. Where the sorted order could depend on the sort (a NaN, or zeros of both signs),
// v is sorted as heapsort sorts it, and the result is true.
bool orderStatistics(int n, TarrayD& v, int lo, int hi, double& vlo, double& vhi) {
    const auto first = v.begin() + 1, last = v.begin() + n + 1;
    const bool sorted = std::any_of(first, last, [](double e) { return std::isnan(e) || e == 0; });
    if (sorted) {
        heapsort(n, v);
    } else {
        std::nth_element(first, first + (lo - 1), last);
        if (hi > lo) std::nth_element(first + lo, first + (hi - 1), last);
    }
    vlo = v[lo];
    vhi = v[hi];
    return sorted;
}

// lowess on the plan's x (n >= 2); ys, rw and res hold n + 1 entries, w is work space.
void lowessPlanned(const LowessPlan& p, const TarrayD& x, const TarrayD& y, int nsteps, TarrayD& ys,
                   TarrayD& rw, TarrayD& res, TarrayD& w) {
    const int n = p.n;
    for (int iter = 1; iter <= nsteps + 1; ++iter) {
        int copy = 0;
        for (const LowessPlan::Fit& fit : p.fits) {
            const int i = fit.i;
            bool ok = true;
            if (iter == 1) {
                ok = fit.ok1;
                if (ok) {
                    const double* wf = p.first.data() + fit.weights;
                    const int l = fit.nleft;
                    ys[i] = anchoredSum([wf, l](int k) { return wf[k - l]; }, y, l, fit.nrt);
                }
            } else {
                ok = lowestPlanned(p, fit, x, y, rw, w, ys[i]);
            }
            if (!ok) ys[i] = y[i];
            const int last = fit.last;
            if (last < i - 1) {
                const double denom = x[i] - x[last];
                for (int j = last + 1; j < i; ++j) {
                    const double alpha = (x[j] - x[last]) / denom;
                    ys[j] = alpha * ys[i] + (1 - alpha) * ys[last];
                }
            }
            for (; copy < fit.copyEnd; ++copy) ys[p.copies[std::size_t(copy)]] = ys[i];
        }
        double sc = 0;
        for (int j = 1; j <= n; ++j) {
            res[j] = y[j] - ys[j];
            sc += std::fabs(res[j]);
        }
        sc /= n;
        if (iter > nsteps) break;
        for (int j = 1; j <= n; ++j) rw[j] = std::fabs(res[j]);
        const int m1 = n / 2 + 1;
        const int m2 = n - m1 + 1;
        double r1 = 0, r2 = 0;
        const bool sorted = orderStatistics(n, rw, m2, m1, r2, r1);
        const double cmad = 3 * (r1 + r2);  // six times the median absolute residual
        // A scale of (effectively) zero leaves nothing to downweight against: the smooth of this
        // pass stands, as in R, and rw the sorted absolute residuals.
        if (cmad < 1e-7 * sc) {
            if (!sorted) std::sort(rw.begin() + 1, rw.begin() + n + 1);
            break;
        }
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

}  // namespace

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
    TarrayD w(ys.size(), 0.0);
    lowessPlanned(lowessPlan(x, n, f, delta), x, y, nsteps, ys, rw, res, w);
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
    TarrayD ystar(std::size_t(n) + 1, 0.0), ysb(ystar), rwb(ystar), resb(ystar), w(ystar);
    const LowessPlan plan = n >= 2 ? lowessPlan(x, n, f, 0) : LowessPlan();
    for (int b = 1; b <= B; ++b) {
        if (b % 200 == 0) reportProgress(progress, b - 1, B);
        for (int j = 1; j <= n; ++j) {
            const int k = std::min(n, int(ran1() * n) + 1);
            // The observed y plus a centred residual drawn with replacement. The observed y is
            // the same in every replicate, so the band's spread comes from the drawn residuals
            // alone, and its centre stays on the smooth of the data.
            ystar[j] = y[j] + s.res[k] - m;
        }
        if (n >= 2) {
            lowessPlanned(plan, x, ystar, 2, ysb, rwb, resb, w);
        } else {
            ysb[1] = ystar[1];
        }
        for (int j = 1; j <= n; ++j) reps[std::size_t(j)][std::size_t(b)] = ysb[j];
    }
    s.bootlo.assign(std::size_t(n) + 1, 0.0);
    s.boothi.assign(std::size_t(n) + 1, 0.0);
    for (int j = 1; j <= n; ++j) {
        TarrayD& q = reps[std::size_t(j)];
        double q25 = 0, q975 = 0;
        orderStatistics(B, q, 25, 975, q25, q975);
        s.bootlo[j] = 2 * s.ys[j] - q975;
        s.boothi[j] = 2 * s.ys[j] - q25;
    }
    s.bootstrapped = true;
    return s;
}

}  // namespace loess
