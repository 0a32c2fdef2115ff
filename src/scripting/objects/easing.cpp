/*
 * Turns the share of an animation's time that has passed into the share of its change to show.
 * easedTime settles the two ends itself and passes the times between them to the helper for the
 * curve, or returns them unchanged for a linear one. Each helper that takes a type treats a value
 * other than atIn and atOut as InOut. Nothing is stored between calls.
 */
#include "scripting/objects/easing.h"

#include <cmath>

namespace scriptobjects {

namespace {

constexpr double pi = 3.14159265358979323846;

// Each curve as Penner wrote it for In and Out over the unit change and duration; InOut is
// written out where it is not the In curve's first half joined to the Out curve's second.
double power(double t, int n, int type) {
    // InOut squeezes In into the first half and Out into the second: with n = 2, t = 0.25 gives
    // 0.5^2 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    switch (type) {
        case atIn:
            return std::pow(t, n);
        case atOut:
            return 1 - std::pow(1 - t, n);
        default:
            return t < 0.5 ? std::pow(2 * t, n) / 2 : 1 - std::pow(2 - 2 * t, n) / 2;
    }
}

double sinusoidal(double t, int type) {
    switch (type) {
        case atIn:
            return 1 - std::cos(t * pi / 2);
        case atOut:
            return std::sin(t * pi / 2);
        default:
            return -(std::cos(pi * t) - 1) / 2;
    }
}

double exponential(double t, int type) {
    // The powers miss the ends: In would give 2^-10, about 0.001, at t = 0, so both ends are set
    // here.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (type) {
        case atIn:
            return std::pow(2, 10 * (t - 1));
        case atOut:
            return 1 - std::pow(2, -10 * t);
        default:
            return t < 0.5 ? std::pow(2, 10 * (2 * t - 1)) / 2
                           : (2 - std::pow(2, -10 * (2 * t - 1))) / 2;
    }
}

double circular(double t, int type) {
    switch (type) {
        case atIn:
            // Needs t within 0..1: a larger t makes the root's argument negative and the result
            // NaN.
            return 1 - std::sqrt(1 - t * t);
        case atOut:
            return std::sqrt(1 - (t - 1) * (t - 1));
        default: {
            const double u = 2 * t;
            if (u < 1) return (1 - std::sqrt(1 - u * u)) / 2;
            const double v = u - 2;
            return (std::sqrt(1 - v * v) + 1) / 2;
        }
    }
}

// The amplitude is the change (1), so s = p / 4.
double elastic(double t, int type) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (type) {
        case atIn: {
            const double p = 0.3, s = p / 4, u = t - 1;
            // At u = 0 the shift s, a quarter period, makes the sine -1, so the curve lands on 1.
            return -(std::pow(2, 10 * u) * std::sin((u - s) * 2 * pi / p));
        }
        case atOut: {
            const double p = 0.3, s = p / 4;
            return std::pow(2, -10 * t) * std::sin((t - s) * 2 * pi / p) + 1;
        }
        default: {
            // Here u runs from -1 to 1, and both halves give 0.5 at u = 0, so they join without a
            // jump.
            const double p = 0.3 * 1.5, s = p / 4, u = 2 * t - 1;
            if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin((u - s) * 2 * pi / p);
            return std::pow(2, -10 * u) * std::sin((u - s) * 2 * pi / p) * 0.5 + 1;
        }
    }
}

double back(double t, int type) {
    double s = 1.70158;
    switch (type) {
        case atIn:
            // Negative until t reaches s / (s + 1), about 0.63, with its lowest value of about
            // -0.1 near t = 0.42.
            return t * t * ((s + 1) * t - s);
        case atOut: {
            const double u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        default: {
            s *= 1.525;
            double u = 2 * t;
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
    }
}

double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double bounce(double t, int type) {
    switch (type) {
        case atIn:
            return 1 - bounceOut(1 - t);
        case atOut:
            return bounceOut(t);
        default:
            // At t = 0.25 this is (1 - bounceOut(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
            return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : bounceOut(2 * t - 1) / 2 + 0.5;
    }
}

}  // namespace

double easedTime(int interpolation, int type, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (interpolation) {
        case itQuadratic:
            return power(t, 2, type);
        case itCubic:
            return power(t, 3, type);
        case itQuartic:
            return power(t, 4, type);
        case itQuintic:
            return power(t, 5, type);
        case itSinusoidal:
            return sinusoidal(t, type);
        case itExponential:
            return exponential(t, type);
        case itElastic:
            return elastic(t, type);
        case itBack:
            return back(t, type);
        case itBounce:
            return bounce(t, type);
        case itCircular:
            return circular(t, type);
        // Takes itLinear and also a number that is no known interpolation, which thus runs evenly.
        default:
            return t;
    }
}

}  // namespace scriptobjects
