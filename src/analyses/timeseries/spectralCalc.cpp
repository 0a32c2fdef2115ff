#include "analyses/timeseries/spectralCalc.h"

#include <algorithm>

#include "core/constants.h"
#include "core/descriptive.h"
#include "core/fourier.h"
#include "core/resampling.h"
#include "core/simd.h"

namespace spectral {

series::TimeSeries lombSeries(const Tcolumns& columns) {
    series::TimeSeries s = series::timeValuePairs(columns);
    if (!s.error.isEmpty()) return s;
    if (s.n < 2) {
        s.error = "More than one value pair must be given";
        return s;
    }
    double scale = 0.0;
    for (int i = 1; i <= s.n; ++i) scale = std::max(scale, std::fabs(s.y[std::size_t(i)]));
    series::removeMean(s.y, s.n);
    series::sortByTime(s);
    if (s.t[std::size_t(s.n)] <= s.t[1]) {
        s.error = "All times are equal";
        return s;
    }
    const double slope = detrend(s.t, s.y, s.n);
    // Values on a straight line leave only rounding noise, whose spectrum means nothing.
    if (series::onlyRoundingLeft(s.t, s.y, s.n, scale, slope))
        s.error = "No variance left after removing the linear trend";
    return s;
}

namespace {

struct HarmonicSums {
    double yc = 0, ys = 0;  // sum y cos theta, sum y sin theta
    double c2 = 0, s2 = 0;  // sum cos 2theta, sum sin 2theta
};

// The sums of the present harmonic over the n points (arrays from 0), after which every phasor
// (c, s) is turned by its step (dc, ds). The points go two at a time through packed doubles, in
// two independent pairs of lanes so that the adds do not wait on each other; the rest one at a
// time. sum cos 2theta = 2 sum cos^2 theta - n, sum sin 2theta = 2 sum sin theta cos theta.
HarmonicSums sumAndAdvance(const double* y, double* c, double* s, const double* dc,
                           const double* ds, int n) {
    double2 yc[2] = {}, ys[2] = {}, cc[2] = {}, sc[2] = {};
    int i = 0;
    for (; i + 4 <= n; i += 4)
        for (int l = 0; l < 2; ++l) {
            const int k = i + 2 * l;
            const double2 ci = load2(c + k), si = load2(s + k), yi = load2(y + k);
            yc[l] += yi * ci;
            ys[l] += yi * si;
            cc[l] += ci * ci;
            sc[l] += si * ci;
            const double2 dck = load2(dc + k), dsk = load2(ds + k);
            store2(c + k, ci * dck - si * dsk);
            store2(s + k, si * dck + ci * dsk);
        }
    HarmonicSums r;
    for (int l = 0; l < 2; ++l)
        for (int h = 0; h < 2; ++h) {
            r.yc += yc[l][h];
            r.ys += ys[l][h];
            r.c2 += cc[l][h];
            r.s2 += sc[l][h];
        }
    for (; i < n; ++i) {
        const double ci = c[i], si = s[i], yi = y[i];
        r.yc += yi * ci;
        r.ys += yi * si;
        r.c2 += ci * ci;
        r.s2 += si * ci;
        c[i] = ci * dc[i] - si * ds[i];
        s[i] = si * dc[i] + ci * ds[i];
    }
    r.c2 = 2.0 * r.c2 - n;
    r.s2 *= 2.0;
    return r;
}

// The periodogram of times and values as they are (period brings them near 1 first).
LombResult periodOf(const TarrayD& x, const TarrayD& y, int n, double ofac, double hifac,
                    const Progress& progress) {
    LombResult r;
    if (n < 2 || int(x.size()) <= n || int(y.size()) <= n || ofac <= 0 || hifac <= 0) return r;
    TarrayD yv(y.begin(), y.begin() + n + 1);
    const double ave = mean(yv);
    const double var = variance(yv);
    double tmin = x[1], tmax = x[1];
    for (int i = 2; i <= n; ++i) {
        tmin = std::min(tmin, x[std::size_t(i)]);
        tmax = std::max(tmax, x[std::size_t(i)]);
    }
    const double span = tmax - tmin;
    if (!(span > 0) || !(var > 0)) return r;
    const double tc = 0.5 * (tmax + tmin);

    const int nout = int(0.5 * ofac * hifac * n);
    const double df = 1.0 / (ofac * span);
    r.nout = nout;
    r.fhi = 0.5 * hifac * n / span;
    r.px.assign(std::size_t(nout) + 1, 0.0);
    r.py.assign(std::size_t(nout) + 1, 0.0);

    // Deviations from the mean and the phase step of each point, from index 0 for the kernel.
    std::vector<double> dev(std::size_t(n), 0.0);
    TarrayD step(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        dev[std::size_t(i - 1)] = y[std::size_t(i)] - ave;
        step[std::size_t(i)] = 2.0 * pi * df * (x[std::size_t(i)] - tc);
    }
    series::RotatingPhasors phasors;
    phasors.start(step);
    double* c = phasors.cosinesData() + 1;
    double* s = phasors.sinesData() + 1;
    const double* dc = phasors.stepCosines().data() + 1;
    const double* ds = phasors.stepSines().data() + 1;

    const double half = 0.5 * n;
    const double vanishing = 1e-10 * n;
    const double fpeak = 0.49 * r.fhi;
    double pmax = 0.0, pmaxRounding = 0.0;
    // What a power's rounding is formed from: its sums move with a relative rounding of the
    // phases and the deviations by |ycos| sum|dev| / (cc var) (and the same of ysin), and by
    // ycos^2 n / (2 cc^2 var) through cc (and ss). That relative rounding is the n terms of
    // each sum, the values' largest |y| over their sd, and j times one step's: the
    // recurrence's unit and the times' magnitude, 2 pi df (|tmin| + |tmax|).
    double ymax = 0.0, absDev = 0.0;
    for (int i = 1; i <= n; ++i) {
        ymax = std::max(ymax, std::fabs(y[std::size_t(i)]));
        absDev += std::fabs(dev[std::size_t(i - 1)]);
    }
    const double relative = n + ymax / std::sqrt(var);
    const double perStep = 1.0 + 2.0 * pi * df * (std::fabs(tmin) + std::fabs(tmax));
    for (int j = 1; j <= nout; ++j) {
        const double f = j * df;
        r.px[std::size_t(j)] = f;
        const HarmonicSums h = sumAndAdvance(dev.data(), c, s, dc, ds, n);
        const double wtau = 0.5 * std::atan2(h.s2, h.c2);
        const double ct = std::cos(wtau), st = std::sin(wtau);
        const double R = std::hypot(h.c2, h.s2);
        const double cc = half + 0.5 * R;  // sum cos^2(theta - wtau)
        const double ss = half - 0.5 * R;  // sum sin^2(theta - wtau)
        const double ycos = ct * h.yc + st * h.ys;
        const double ysin = ct * h.ys - st * h.yc;
        double power = ycos * ycos / cc;
        if (ss > vanishing) power += ysin * ysin / ss;
        power = 0.5 * power / var;
        r.py[std::size_t(j)] = power;
        // Among equal powers the higher frequency wins (a power equal to the largest up to
        // the rounding of both counts as equal).
        double sensitivity = (std::fabs(ycos) * absDev + ycos * ycos * n / (2.0 * cc)) / cc;
        if (ss > vanishing)
            sensitivity += (std::fabs(ysin) * absDev + ysin * ysin * n / (2.0 * ss)) / ss;
        const double rounding = sensitivity / var * (relative + j * perStep);
        if (notBelow(power, pmax, roundingOf(rounding + pmaxRounding)) && f <= fpeak) {
            pmax = power;
            pmaxRounding = rounding;
            r.jmax = j;
        }
        if (j % 20 == 0) reportProgress(progress, j, nout);
    }

    const double M = 2.0 * nout / ofac;
    const double e = std::exp(-pmax);
    r.prob = M * e;
    if (r.prob > 0.01) r.prob = 1.0 - std::pow(1.0 - e, M);
    r.sig001 = std::log(M) - std::log(0.01);
    r.sig005 = -std::log(1.0 - std::exp(std::log(0.95) / M));
    return r;
}

}  // namespace

// The normalised powers do not depend on the values' scale, and the phases not on the times':
// dividing both by powers of two changes no step's result (every product and quotient is
// exact for such a factor), while values near 1E300 or 1E-300, whose variance would overflow
// or underflow, then give the powers of the same series near 1. The frequencies go back to the
// times' units ("?" where they leave the double range).
LombResult period(const TarrayD& x, const TarrayD& y, int n, double ofac, double hifac,
                  const Progress& progress) {
    if (n < 2 || int(x.size()) <= n || int(y.size()) <= n) return LombResult{};
    double tbig = 0.0;
    for (int i = 1; i <= n; ++i) tbig = std::max(tbig, std::fabs(x[std::size_t(i)]));
    const int et = scaleExponent(tbig), ey = scaleExponentOf(y, n);
    TarrayD xs(std::size_t(n) + 1, 0.0), ys(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        xs[std::size_t(i)] = std::ldexp(x[std::size_t(i)], -et);
        ys[std::size_t(i)] = std::ldexp(y[std::size_t(i)], -ey);
    }
    LombResult r = periodOf(xs, ys, n, ofac, hifac, progress);
    for (std::size_t j = 1; j < r.px.size(); ++j) r.px[j] = scaledOrNan(r.px[j], -et);
    r.fhi = scaledOrNan(r.fhi, -et);
    return r;
}

}  // namespace spectral
