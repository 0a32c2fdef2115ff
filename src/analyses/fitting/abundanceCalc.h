// Species-abundance models fitted to the abundances of one sample: the geometric series,
// Fisher's log series, MacArthur's broken stick and the truncated log-normal on Preston's
// octaves (Cohen's method), each with a chi-square test of the observed against the expected
// values.
#pragma once

#include <QString>

#include "core/arrays.h"

namespace abundance {

enum Model { Geometric = 0, LogSeries = 1, BrokenStick = 2, LogNormal = 3 };
inline constexpr int modelCount = 4;
// The names of the models, in the enum's order.
inline constexpr const char* modelNames[modelCount] = {"Geometric", "Log series", "Broken stick",
                                                       "Log-normal"};

// The positive known abundances of a column in rank order.
struct Data {
    int S = 0;           // number of species (positive known values)
    TarrayD ranks;       // [1..S]: 1..S
    TarrayD abundances;  // [1..S]: descending
    TarrayD logs;        // [1..S]: log10 of the abundances
};
Data prepare(const TarrayD& column);

// Chi-square test of observed bins[1..nbins] against expected ebins[1..nbins] with knstrn
// constraints. Too few bins ("error in CHI SQUARE - too few bins") or an expected value <= 0
// ("error in CHSONE - bad expected number") set error and leave chsq and prob 0.
struct Chi {
    int df = 0;
    double chsq = 0, prob = 0;
    QString error;
};
Chi chsone(const TarrayD& bins, const TarrayD& ebins, int nbins, int knstrn);

struct Fit {
    // Why the model stopped, empty on success; with an error there is nothing to draw or
    // tabulate. A chi-square test that failed has its own error (chi.error).
    QString error;
    double k = NAN;                     // geometric: 1 - 10^b
    double lineA = NAN, lineB = NAN;    // geometric: log10 a_i = lineA + lineB i
    double alpha = NAN, x = NAN;        // log series
    double mean = NAN, variance = NAN;  // log-normal: mu and sigma^2 of log10 abundance
    double estimatedSpecies = NAN;      // log-normal: N*, seen and unseen
    TarrayD expected;        // rank models: [1..S]; log-normal: [1..16] expected species per octave
    TarrayD observed;        // rank models: the abundances; log-normal: [1..16] species per octave
    TarrayD curveX, curveY;  // log-normal: 31 points of the expected count per octave width
    Chi chi;
};

Fit geometric(const Data& d);
Fit logseries(const Data& d);
Fit brokenstick(const Data& d);
Fit lognormal(const Data& d);
Fit fit(int model, const Data& d);

// Standard normal distribution function (Abramowitz and Stegun 26.2.17).
double PROB(double X);
// Cohen's theta for a normal distribution truncated on the left, from gamma = s^2/(xbar - x0)^2:
// 0 below 0.05 and from 0.860 up, theta(0.859) for 0.859 <= gamma < 0.860, otherwise solved from
// the defining relation.
double THETA(double gamma);
// Exponential integral E1(x); 0 for x <= 0. A series or continued fraction that does not converge
// sets error and gives -missing.
struct ExpInt {
    double value = 0;
    QString error;
};
ExpInt expint(double x);

}  // namespace abundance
