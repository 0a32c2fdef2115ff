#include "analyses/timeseries/pointeventsCalc.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/descriptive.h"
#include "core/random.h"
#include "core/reportkit.h"
#include "core/resampling.h"
#include "core/specfun.h"

namespace pointevents {

double mstatistic(const TarrayD& t, int N, double g) {
    double M = 0;
    for (int i = 1; i < N; ++i) {
        const double d = t[std::size_t(i + 1)] - t[std::size_t(i)];
        if (d < g) M += 1.0 - d / g;
    }
    return M / (N - 1);
}

double meanposition(const TarrayD& t, int N, double g) {
    double s = 0;
    for (int k = 1; k <= N; ++k) s += t[std::size_t(k)] - t[1] + g / 2.0;
    return s / N;
}

PointEventsResult tests(const TarrayD& t, int N) {
    PointEventsResult r;
    if (N < 2) return r;
    // The times divided by a power of two near their largest magnitude (exact), so that no
    // difference or sum overflows however large the times are. M, U, Z and the p values do not
    // depend on that scale; the mean waiting time and T are scaled back.
    const double magnitude = std::max(std::fabs(t[1]), std::fabs(t[std::size_t(N)]));
    const int e = scaleExponent(magnitude);
    // A waiting time within the rounding of the times it is the difference of (some units in
    // the last place of their magnitude) is 0: events equal up to rounding fall at one time,
    // while time stamps near 1.7E9 a millisecond apart do not.
    const double residue = roundingOf(std::ldexp(magnitude, -e)).slack;
    // The positions from the first event, as the sums of the waiting times before them.
    TarrayD x(std::size_t(N) + 1, 0.0);
    long double position = 0.0L;
    for (int i = 1; i < N; ++i) {
        const double d = std::ldexp(t[std::size_t(i + 1)], -e) - std::ldexp(t[std::size_t(i)], -e);
        if (!(d < residue)) position += d;
        x[std::size_t(i + 1)] = double(position);
    }
    const double g = x[std::size_t(N)] / (N - 1);
    const double T = x[std::size_t(N)] + g;
    r.meanwait = scaledOrNan(g, e);
    r.T = scaledOrNan(T, e);
    // With every event at one time the mean waiting time is 0 and M is 0/0: M, Z and both of
    // their p are undefined, as U is when the period T is 0.
    const bool mDefined = g > 0.0;
    r.M = mDefined ? mstatistic(x, N, g) : NAN;
    r.EM = std::exp(-1.0) - 0.189 / (N - 1);
    r.sM = 0.2427 / std::sqrt(double(N - 1));
    r.Z = (r.M - r.EM) / r.sM;
    r.pPoisson = mDefined ? erfcc(std::fabs(r.Z) / std::sqrt(2.0)) : NAN;
    const double spread = T * std::sqrt(1.0 / (12.0 * N));
    r.U = (meanposition(x, N, g) - T / 2.0) / spread;
    r.pTrend = std::isnan(r.U) ? NAN : erfcc(std::fabs(r.U) / std::sqrt(2.0));

    // A simulated statistic equal to the observed one counts as at least as extreme. The
    // statistics are differences of terms of the size of EM/sM and (T/2)/spread, each a mean of
    // N terms: some units in the last place of both terms, per term of the mean.
    const double units = 8.0 + N;
    const TieRounding scaleZ = roundingOf(2.0 * std::fabs(r.EM / r.sM), units);
    const TieRounding scaleU = roundingOf(2.0 * std::fabs(T / 2.0 / spread), units);
    TarrayD xs(std::size_t(N) + 1, 0.0);
    long countM = 0, countU = 0;
    for (int s = 0; s < simulations; ++s) {
        for (int j = 1; j <= N; ++j) xs[std::size_t(j)] = ran1() * T;
        std::sort(xs.begin() + 1, xs.end());
        const double Zs = (mstatistic(xs, N, g) - r.EM) / r.sM;
        const double Us = (meanposition(xs, N, g) - T / 2.0) / spread;
        if (notBelow(std::fabs(Zs), std::fabs(r.Z), scaleZ)) ++countM;
        if (notBelow(std::fabs(Us), std::fabs(r.U), scaleU)) ++countU;
    }
    // A statistic that is undefined (M and U when every event falls at one time) has no p: no
    // simulated value is ever counted against it.
    r.pMonteCarloM = std::isnan(r.Z) ? NAN : (countM + 1) / double(simulations + 1);
    r.pMonteCarloU = std::isnan(r.U) ? NAN : (countU + 1) / double(simulations + 1);
    return r;
}

QString report(const PointEventsResult& r) {
    using report::num;
    using report::tab;
    QString s;
    s += "<b>Density trend (Laplace test)</b><br><br><b><i>U</i>:</b>" + tab(120) + num(r.U);
    s += tab(200) + "<b><i>p</i> (no trend):</b>" + tab(320) + num(r.pTrend) + "<br>";
    s += tab(200) + "<b><i>p</i> Monte Carlo:</b>" + tab(320) + num(r.pMonteCarloU) + "<br>";
    s += "<br><b>Exp test for Poisson process</b><br><br>";
    s += "<b>Mean waiting time:</b>" + tab(120) + num(r.meanwait) + "<br>";
    s += "<b><i>M</i> statistic:</b>" + tab(120) + num(r.M) + "<br>";
    s += "<b>Expected <i>M</i>:</b>" + tab(120) + num(r.EM);
    s += tab(200) + "<b><i>p</i> (Poisson):</b>" + tab(320) + num(r.pPoisson) + "<br>";
    s += "<b><i>Z</i>:</b>" + tab(120) + num(r.Z);
    s += tab(200) + "<b><i>p</i> Monte Carlo:</b>" + tab(320) + num(r.pMonteCarloM) + "<br>";
    return s;
}

}  // namespace pointevents
