// The runs test of randomness of a two-kind sequence: the number of runs with its normal
// approximation and a Monte Carlo probability. The sequence is the data as they stand (binary
// data), the values about their mean, or the signs of the successive differences (runs up and
// down).
#pragma once

#include <QString>
#include <cmath>

#include "core/arrays.h"
#include "core/progress.h"

namespace runs {

enum class Preprocessing { None, Mean, Differences };

// Rounds of the Monte Carlo test.
inline constexpr int monteCarloRounds = 9999;

struct RunsResult {
    int n = 0;           // length of the two-kind sequence (values, or values - 1 for differences)
    int N1 = 0, N2 = 0;  // elements <= 0 and > 0
    int R = 0;           // runs
    double E = NAN;      // expected runs under randomness
    double V = NAN;      // their variance
    bool defined = false;  // V > 0: Z and p exist
    double Z = NAN, p = NAN;
    double monteCarloP = NAN;
};

// The selection's refusal ("One column not selected", "At least 10 values required"), or an
// empty text.
QString checkSelection(const Tcolumns& columns);

// The test on the known values vec[1..N] in order. Elements x <= 0 are of the first kind, x > 0
// of the second; Mean takes x = vec - mean (a value within the rounding of the values'
// magnitudes of the mean lies on it, x = 0, core/roundingbounds.h), Differences x[i] = vec[i + 1] -
// vec[i] (a zero difference counts as down). R = 1 + the changes of kind.
//   None, Mean: Wald and Wolfowitz's moments E = (2 N1 N2 + n)/n,
//     V = 2 N1 N2 (2 N1 N2 - n) / (n^2 (n - 1)); each Monte Carlo round draws n uniforms with
//     ran1, of the first kind when u <= N1/n.
//   Differences: the moments of the runs up and down of N values in random order (Levene and
//     Wolfowitz 1944), E = (2N - 1)/3, V = (16N - 29)/90; each Monte Carlo round draws N
//     uniforms with ran1 and counts the runs of their differences.
// Z = (R - E)/sqrt V, p = erfcc(|Z|/sqrt 2) when V > 0. A round counts when its runs h satisfy
// |h - E| >= |R - E|; the Monte Carlo p = (count + 1)/(rounds + 1). progress runs every 1000
// rounds.
RunsResult runstest(const TarrayD& vec, Preprocessing pre, int rounds = monteCarloRounds,
                    const Progress& progress = {});

}  // namespace runs
