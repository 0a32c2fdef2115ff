// The continuous wavelet transform window's computation (Torrence and Compo 1998, Bull. Amer.
// Meteor. Soc. 79:61): the transform of an evenly spaced series with a Morlet, Paul or
// derivative-of-Gaussian mother wavelet on sixteen voices per octave, computed through the
// Fourier transform of the series, with the cone of influence and the 5 % significance level
// of the power against an AR(1) background.
#pragma once

#include <vector>

#include "core/arrays.h"
#include "core/descriptive.h"
#include "core/progress.h"

namespace wavelet {

// Mother codes.
enum Mother { motherMorlet = 0, motherPaul = 1, motherDog = 2 };

// The items of the "Basis function" list: a mother and its parameter (Morlet with omega0 = 6).
enum class BasisKind { Morlet, Paul4, Dog2, Dog6 };
inline constexpr int basisKindCount = 4;
// The names of the basis kinds, in the enum's order.
inline constexpr const char* basisKindNames[basisKindCount] = {"Morlet", "Paul, m=4", "DOG, m=2",
                                                               "DOG, m=6"};
struct Basis {
    int mother = motherMorlet;
    double param = 6;
};
Basis basisOf(BasisKind kind);

// Number of scales J = trunc(ln(N/2)/ln 2/0.0625) - 16.
int scaleCount(int n);
// Padded length 4a, a the largest power of two not above N. Sized from the data: no upper
// bound on N beyond memory.
int padLength(int n);
// n! as a real number.
double factoril(int n);

// One scale's daughter wavelet in Fourier space on the nk wave numbers kwave[1..nk] (returned
// [1..nk], real), its Fourier period and its cone-of-influence factor.
struct Daughter {
    TarrayD values{0.0};
    double period = 0;
    double coi = 0;
};
void waveFunction(int nk, double dt, int mother, double param, double scale1, const TarrayD& kwave,
                  Daughter& d);

// The transform of y[1..n] at jtot scales s_r = s0 2^((r - 1) dj), zero-padded to npad points:
// real and imaginary parts stored flat, re[(i - 1) jtot + (r - 1)] for time i and scale r (twice
// the parts of the inverse transform, as the design defines them); scale, period [1..jtot]
// and coi [1..n]. progress once per scale.
// The parts are stored for the series divided by 2^exponent (its largest magnitude near 1), an
// exact scaling: a series near 1E-170 or 1E160 keeps its power, whose square would leave the
// double range in the data's units. The accessors give the data's units.
struct Transform {
    int n = 0;
    int jtot = 0;
    int npad = 0;
    int exponent = 0;
    std::vector<double> re, im;
    TarrayD scale{0.0}, period{0.0}, coi{0.0};
    double reAt(int i, int r) const {
        return scaledOrNan(re[std::size_t(i - 1) * std::size_t(jtot) + std::size_t(r - 1)],
                           exponent);
    }
    double imAt(int i, int r) const {
        return scaledOrNan(im[std::size_t(i - 1) * std::size_t(jtot) + std::size_t(r - 1)],
                           exponent);
    }
    // The power of the stored parts: the data's times 2^(-2 exponent).
    double storedPower(int i, int r) const {
        const std::size_t at = std::size_t(i - 1) * std::size_t(jtot) + std::size_t(r - 1);
        return re[at] * re[at] + im[at] * im[at];
    }
    // The power in the data's units; NaN where it lies beyond the double range.
    double power(int i, int r) const { return scaledOrNan(storedPower(i, r), 2 * exponent); }
};
Transform transform(const TarrayD& y, int n, double dt, int mother, double param, double s0,
                    double dj, int jtot, int npad, const Progress& progress = {});

// The power of the significance level siglvl at each scale (chi-square test per scale):
// sigma^2 = sum (y - mean)^2 / n, background P_j = sigma^2 (1 - a^2)/(1 - 2a cos(2 pi dt/
// period_j) + a^2) with a = lag1, level P_j chi2(dofmin, siglvl)/dofmin with dofmin 2 (Morlet,
// Paul) or 1 (DOG). error is set to 1 when the chi-square quantile fails. Returns [1..jtot].
TarrayD waveSignif(const TarrayD& y, int n, double dt, int mother, const TarrayD& period, int jtot,
                   double lag1, double siglvl, int& error);

// The same levels in the units of Transform::storedPower. The stored parts are twice the transform's,
// so their power is 4|W|^2, while waveSignif gives the level of |W|^2: a contour or a level
// column beside the stored power must use these, or a 5 % level marks far more than 5 % of
// white noise.
TarrayD storedPowerSignif(const Transform& w, const TarrayD& y, double dt, int mother, double lag1,
                          double siglvl, int& error);

}  // namespace wavelet
