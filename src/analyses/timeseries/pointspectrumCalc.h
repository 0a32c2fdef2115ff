// The point events spectrum: for 500 trial periods, the strength R of periodicity of a set of
// event times (the length of the mean unit vector of their phases), with an optional
// correction for the incomplete last cycle, the time of the mean phase and the 95 % level of R
// from 1000 simulated event series with gamma-distributed waiting times.
#pragma once

#include <QStringList>
#include <vector>

#include "core/arrays.h"
#include "core/progress.h"

namespace pointspectrum {

inline constexpr int specN = 500;         // trial periods
inline constexpr int simulations = 1000;  // Monte Carlo series

struct PointSpectrumOptions {
    int gammaShape = 1;  // 1: uniform times on the span (exponential waiting times); 2, 3: gamma
    bool wrap = true;    // weight the phases the incomplete last cycle covers once more
};

struct PointSpectrumResult {
    TarrayD periodvec, Rvec, sigvec, phasevec;  // [1..specN]
};

// The trial periods P_i = g + i (T/3 - g)/500, i = 1..500, of events spanning T with mean
// waiting time g = T/(N - 1).
TarrayD trialPeriods(const TarrayD& t, int N);

// R and the time of the mean phase of events at times x[1..n] (measured from 0) for the period
// P over the span T: theta = 2 pi x / P reduced to [0, 2 pi); with wrap, phases below the
// angle of the incomplete cycle weigh K/(K + 1), K = trunc(T/P). phase = atan2(S, C) P/(2 pi).
void periodicity(const TarrayD& x, int n, double P, double T, bool wrap, double& R, double& phase);

// One simulated series of N event times (x[1..N]) with gamma waiting times of order k >= 2
// (gamdev): the cumulative sums from 0, scaled to run from 0 to T, the last time exactly T.
void gammaSeries(TarrayD& x, int N, int k, double T);

// Everything for the sorted event times t[1..N] (N >= 2). Random numbers from ran1 (and gamdev).
// progress runs every 100 simulated series.
PointSpectrumResult spectrum(const TarrayD& t, int N, const PointSpectrumOptions& options,
                             const Progress& progress = {});

// Grid cells (cells[col][row], header first): "Period", "R", "95% level", "Phase".
std::vector<QStringList> tableCells(const PointSpectrumResult& r);

}  // namespace pointspectrum
