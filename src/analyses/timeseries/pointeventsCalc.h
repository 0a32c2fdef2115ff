// The point events tests: the Laplace test for a trend in the density of events and the test of
// exponentially distributed waiting times by the statistic M, each with a normal-approximation
// p and a Monte Carlo p from 9999 uniform random event series.
#pragma once

#include <QString>

#include "core/arrays.h"

namespace pointevents {

inline constexpr int simulations = 9999;

struct PointEventsResult {
    double meanwait = NAN;  // mean waiting time g
    double T = NAN;         // length of the observation period, t_N - t_1 + g
    double M = NAN, EM = NAN, sM = NAN, Z = NAN, pPoisson = NAN, pMonteCarloM = NAN;
    double U = NAN, pTrend = NAN, pMonteCarloU = NAN;
};

// M = sum over the waiting times d < g of (1 - d/g), divided by N - 1, for sorted t[1..N].
double mstatistic(const TarrayD& t, int N, double g);
// The mean event position sum (t_k - t_1 + g/2)/N.
double meanposition(const TarrayD& t, int N, double g);

// Both tests for the sorted event times t[1..N], N >= 2; random numbers from ran1. A waiting
// time within 8 units in the last place of the times' largest magnitude is rounding residue
// and counts as 0. With
// every event at one time the mean waiting time is 0: M, Z and their two p are undefined
// (NAN), and so are U and its two p, the period T being 0. The times may lie anywhere in the
// double range (they are scaled by a power of two); a mean waiting time or T beyond it is NAN.
PointEventsResult tests(const TarrayD& t, int N);

// The report text.
QString report(const PointEventsResult& r);

}  // namespace pointevents
