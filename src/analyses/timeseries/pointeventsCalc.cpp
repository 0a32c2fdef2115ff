#include "analyses/timeseries/pointeventsCalc.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "core/reportkit.h"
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
    const double g = (t[std::size_t(N)] - t[1]) / (N - 1);
    r.meanwait = g;
    r.T = t[std::size_t(N)] - t[1] + g;
    r.M = mstatistic(t, N, g);
    r.EM = std::exp(-1.0) - 0.189 / (N - 1);
    r.sM = 0.2427 / std::sqrt(double(N - 1));
    r.Z = (r.M - r.EM) / r.sM;
    r.pPoisson = erfcc(std::fabs(r.Z) / std::sqrt(2.0));
    const double spread = r.T * std::sqrt(1.0 / (12.0 * N));
    r.U = (meanposition(t, N, g) - r.T / 2.0) / spread;
    r.pTrend = erfcc(std::fabs(r.U) / std::sqrt(2.0));

    TarrayD x(std::size_t(N) + 1, 0.0);
    long countM = 0, countU = 0;
    for (int s = 0; s < simulations; ++s) {
        for (int j = 1; j <= N; ++j) x[std::size_t(j)] = ran1() * r.T;
        std::sort(x.begin() + 1, x.end());
        const double Zs = (mstatistic(x, N, g) - r.EM) / r.sM;
        const double Us = (meanposition(x, N, g) - r.T / 2.0) / spread;
        if (std::fabs(Zs) >= std::fabs(r.Z)) ++countM;
        if (std::fabs(Us) >= std::fabs(r.U)) ++countU;
    }
    // A statistic that is undefined (U when every event falls at one time) has no p: no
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
