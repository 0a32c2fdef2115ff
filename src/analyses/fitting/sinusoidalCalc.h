// Sum-of-sinusoids fit: a constant plus up to eight sinusoidal partials of given periods fitted
// by linear least squares through a singular value decomposition, with an optional search of the
// period of each partial (a coarse scan of 1000 periods and a fine scan of 1000 more).
#pragma once

#include <QString>

#include "core/arrays.h"
#include "core/progress.h"

namespace sinusoidal {

enum Phase { Free = 0, Cosines = 1, Sines = 2 };
inline constexpr int phaseCount = 3;
// The names of the phase constraints, in the enum's order.
inline constexpr const char* phaseNames[phaseCount] = {"Free", "Cosines", "Sines"};
inline constexpr int maxPartials = 8;

struct Model {
    int phase = Free;
    int numharms = 1;
    double pers[maxPartials + 1] = {};  // [1..8]: periods in x units
    double minx = 0, maxx = 0;
};

// Number of coefficients: 2 numharms + 1 ("Free") or numharms + 1.
int coefficients(const Model& m);

// The basis functions at x: 1, then per partial cos and sin ("Free") or one of them of the angle
// 2 pi (x - minx)/P_k, into p[1..ma].
void basis(const Model& m, double x, TarrayD& p);

struct Fit {
    QString error;  // the decomposition's text when it did not converge; empty on success
    int n = 0, ma = 0;
    TarrayD a;           // [1..ma], in the units of y (NaN beyond the double range)
    double chisq = NAN;  // residual sum of squares; NaN beyond the double range
    double r2 = NAN;     // 1 - chisq/S0, S0 the sum of squares about the fitted constant a[1]
    double F = NAN;      // [(S0 - chisq)/(ma - 1)]/[chisq/(n - ma)]; 0 when n - ma <= 0
    double p = NAN;      // F test; NaN when n - ma <= 0
    // Akaike's criterion chisq + 2d + 2d(d + 1)/(n - d - 1), d = ma - 1 (the coefficients besides
    // the constant); NaN when n - d - 1 <= 0, infinite when chisq is beyond the double range.
    double aicc = NAN;
};
Fit svdfit(const Model& m, const TarrayD& x, const TarrayD& y, int n);

// The fitted value at x.
double value(const Model& m, const Fit& f, double x);
// Amplitude and phase of partial k (1-based): "Free" sqrt(A^2 + B^2) and atan2(B, A); otherwise
// the coefficient itself and NaN.
double amplitude(const Model& m, const Fit& f, int k);
double phase(const Model& m, const Fit& f, int k);

// The period of partial harm (with partials 1..harm in the model, the others at their periods)
// that gives the smallest residual sum of squares: coarse scan of 1000 frequencies from one cycle
// over the range to about (n + 1)/2 cycles, then 1000 periods between the neighbours of the best.
// 0 when no fit gives a sum below 999999999999999. progress runs every 200 scan steps.
double search(Model m, int harm, const TarrayD& x, const TarrayD& y, int n,
              const Progress& progress = {});

}  // namespace sinusoidal
