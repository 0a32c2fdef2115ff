// The Lomb periodogram of the "Lomb periodogram" window: the normalised Lomb-Scargle power of an
// evenly or unevenly sampled series on an oversampled frequency grid, its highest peak with the
// probability that white noise gives such a peak, and the powers of the 0.01 and 0.05 levels.
#pragma once

#include <QString>
#include <cmath>

#include "analyses/timeseries/seriesCalc.h"
#include "core/arrays.h"
#include "core/progress.h"

namespace spectral {

// The window's oversampling and high-frequency factors: 8n frequencies up to n/T.
inline constexpr double windowOfac = 8.0;
inline constexpr double windowHifac = 2.0;

// The series as the window analyses it, from a selection of one or two columns
// (series::timeValuePairs): the mean of the values removed, the pairs sorted by time, the
// least-squares line of the values on the times removed (detrend). Refusals, in this order: the
// errors of timeValuePairs, "More than one value pair must be given", "All times are equal"
// and, for values on a straight line (whose residuals are rounding only,
// series::onlyRoundingLeft), "No variance left after removing the linear trend".
series::TimeSeries lombSeries(const Tcolumns& columns);

struct LombResult {
    int nout = 0;         // frequencies computed
    TarrayD px{0.0};      // [1..nout] frequencies j / (ofac T)
    TarrayD py{0.0};      // [1..nout] normalised powers
    int jmax = 0;         // index of the highest peak up to 0.49 fhi
    double prob = NAN;    // false-alarm probability of that peak
    double sig001 = NAN;  // power of the 0.01 level
    double sig005 = NAN;  // power of the 0.05 level
    double fhi = NAN;     // highest frequency, 0.5 hifac n / T
};

// Lomb's normalised periodogram (Press, Teukolsky, Vetterling & Flannery, Numerical Recipes,
// 2nd ed., 13.8, routine period; Scargle 1982, ApJ 263:835) of the n pairs (x[i], y[i]) at the
// nout = trunc(0.5 ofac hifac n) frequencies f_j = j / (ofac T), T = the time span. With
// theta_i = 2 pi f (x_i - tc), tc the middle of the span, and wtau = atan2(sum sin 2theta,
// sum cos 2theta) / 2:
//   P(f) = [ (sum (y - ybar) cos(theta - wtau))^2 / sum cos^2(theta - wtau)
//          + (sum (y - ybar) sin(theta - wtau))^2 / sum sin^2(theta - wtau) ] / (2 var y).
// The sums are formed in one pass from sum y cos theta, sum y sin theta, sum cos 2theta and
// sum sin 2theta (sum cos^2(theta - wtau) = n/2 + R/2, sum sin^2 = n/2 - R/2 with R the length
// of (sum cos 2theta, sum sin 2theta)), and cos theta, sin theta are stepped from one frequency
// to the next by the trigonometric recurrence, so no trigonometric call falls inside the
// n x nout loop; results agree with direct evaluation up to rounding (about 1e-11 relative).
// Where the sines of all points vanish (sum sin^2 below 1e-10 n, as at the Nyquist frequency
// of an even sampling) the sine term is left out, as the model then has only a cosine.
// The peak is the highest power at f_j <= 0.49 fhi (the later one among equal powers); with
// M = 2 nout / ofac independent frequencies, prob = M exp(-Pmax), or 1 - (1 - exp(-Pmax))^M
// when that exceeds 0.01; sig001 = ln M - ln 0.01 and sig005 = -ln(1 - 0.95^(1/M)).
// Requires n >= 2, a positive time span and a positive variance (lombSeries checks them);
// otherwise an empty result. progress runs every 20 frequencies.
LombResult period(const TarrayD& x, const TarrayD& y, int n, double ofac, double hifac,
                  const Progress& progress = {});

}  // namespace spectral
