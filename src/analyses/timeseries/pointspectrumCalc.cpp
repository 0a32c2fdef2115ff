#include "analyses/timeseries/pointspectrumCalc.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/random.h"
#include "core/reportkit.h"

namespace pointspectrum {

TarrayD trialPeriods(const TarrayD& t, int N) {
    const double T = t[std::size_t(N)] - t[1];
    const double g = T / (N - 1);
    TarrayD p(std::size_t(specN) + 1, 0.0);
    for (int i = 1; i <= specN; ++i) p[std::size_t(i)] = g + i * (T / 3.0 - g) / specN;
    return p;
}

void periodicity(const TarrayD& x, int n, double P, double T, bool wrap, double& R, double& phase) {
    const double twopi = 2.0 * pi;
    const double K = std::trunc(T / P);
    const double phiK = (T - K * P) * twopi / P;
    const double shortWeight = K / (K + 1.0);
    double su = 0, ss = 0, sc = 0;
    for (int j = 1; j <= n; ++j) {
        // The phase by the same steps as phiK: an event at the end of the span (x = T) then lies
        // exactly at phiK and keeps its full weight, rather than one that rounding decides.
        const double cycles = std::trunc(x[std::size_t(j)] / P);
        const double theta = (x[std::size_t(j)] - cycles * P) * twopi / P;
        const double u = (wrap && theta < phiK) ? shortWeight : 1.0;
        su += u;
        ss += u * std::sin(theta);
        sc += u * std::cos(theta);
    }
    const double S = ss / su, C = sc / su;
    R = std::sqrt(S * S + C * C);
    phase = std::atan2(S, C) * P / twopi;
}

void gammaSeries(TarrayD& x, int N, int k, double T) {
    x[1] = 0;
    for (int j = 2; j <= N; ++j) x[std::size_t(j)] = x[std::size_t(j - 1)] + gamdev(k);
    // The series runs from 0 to T: its last event lies exactly at T, as the observed series'
    // does, and so keeps its full weight at every period (x_N (T/x_N) can round off T).
    const double scale = T / x[std::size_t(N)];
    for (int j = 2; j < N; ++j) x[std::size_t(j)] *= scale;
    x[std::size_t(N)] = T;
}

PointSpectrumResult spectrum(const TarrayD& t, int N, const PointSpectrumOptions& options,
                             const Progress& progress) {
    PointSpectrumResult r;
    const std::size_t n1 = std::size_t(specN) + 1;
    r.periodvec = trialPeriods(t, N);
    r.Rvec.assign(n1, 0.0);
    r.sigvec.assign(n1, 0.0);
    r.phasevec.assign(n1, 0.0);
    const double T = t[std::size_t(N)] - t[1];

    TarrayD x(std::size_t(N) + 1, 0.0);
    for (int j = 1; j <= N; ++j) x[std::size_t(j)] = t[std::size_t(j)] - t[1];
    for (int i = 1; i <= specN; ++i) {
        double phase = 0;
        periodicity(x, N, r.periodvec[std::size_t(i)], T, options.wrap, r.Rvec[std::size_t(i)],
                    phase);
        r.phasevec[std::size_t(i)] = phase + t[1];
    }

    // simR[i][s]: R of simulated series s at period i.
    std::vector<TarrayD> simR(n1, TarrayD(std::size_t(simulations), 0.0));
    for (int s = 1; s <= simulations; ++s) {
        if (s % 100 == 0) reportProgress(progress, s, simulations);
        if (options.gammaShape <= 1) {
            for (int j = 1; j <= N; ++j) x[std::size_t(j)] = ran1() * T;
        } else {
            gammaSeries(x, N, options.gammaShape, T);
        }
        for (int i = 1; i <= specN; ++i) {
            double phase = 0;
            periodicity(x, N, r.periodvec[std::size_t(i)], T, options.wrap,
                        simR[std::size_t(i)][std::size_t(s - 1)], phase);
        }
    }
    // The 950th of the 1000 sorted values.
    const std::size_t level = std::size_t(simulations * 95 / 100) - 1;
    for (int i = 1; i <= specN; ++i) {
        TarrayD& v = simR[std::size_t(i)];
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(level), v.end());
        r.sigvec[std::size_t(i)] = v[level];
    }
    return r;
}

std::vector<QStringList> tableCells(const PointSpectrumResult& r) {
    std::vector<QStringList> cells(4);
    cells[0] << "Period";
    cells[1] << "R";
    cells[2] << "95% level";
    cells[3] << "Phase";
    for (int i = 1; i <= specN; ++i) {
        cells[0] << report::num(r.periodvec[std::size_t(i)], 6);
        cells[1] << report::num(r.Rvec[std::size_t(i)], 6);
        cells[2] << report::num(r.sigvec[std::size_t(i)], 6);
        cells[3] << report::num(r.phasevec[std::size_t(i)], 6);
    }
    return cells;
}

}  // namespace pointspectrum
