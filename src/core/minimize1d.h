// One-dimensional minimisation: bracketing a minimum by golden-ratio expansion with parabolic
// extrapolation, and Brent's method inside a bracket (Press et al., Numerical Recipes,
// "mnbrak" and "brent"). The options hold the few points on which the program's searches
// differ, so that each keeps its results.
#pragma once

#include <functional>

namespace minimize1d {

using Objective = std::function<double(double)>;

// The sign given to a magnitude when the number whose sign it takes is zero (Fortran's SIGN
// of a step that came out as zero).
enum class ZeroSign {
    Plus,      // +|a| for b = 0 (either zero), as in Numerical Recipes
    Minus,     // -|a| for b = 0 (either zero)
    FollowBit  // the sign bit of b: +|a| for +0, -|a| for -0 (std::copysign)
};

// |a| with the sign of b, zero handled as zeroSign says.
double signOf(double a, double b, ZeroSign zeroSign);

struct BracketOptions {
    // Keep expanding while f(b) == f(c) as well as while f(b) > f(c). Numerical Recipes stops
    // on equal values (a flat stretch beyond b already bounds the minimum); going on walks
    // away along the flat stretch until maxSteps.
    bool expandWhileEqual = false;
    // The most expansion steps (0: no bound). An objective that falls for ever, or is flat
    // with expandWhileEqual, then stops with found = false.
    int maxSteps = 0;
    ZeroSign zeroSign = ZeroSign::Plus;
};

struct Bracket {
    double ax = 0, bx = 0, cx = 0;  // bx between ax and cx (or all three equal)
    double fa = 0, fb = 0, fc = 0;
    bool found = false;  // false when maxSteps ended the search
};

// Brackets a minimum of f downhill from ax to bx (after swapping them when f(bx) > f(ax)): on
// return (when found) f(bx) <= f(ax) and f(bx) <= f(cx), strictly below f(cx) with
// expandWhileEqual. A zero step (ax == bx) gives back ax three times.
Bracket bracket(double ax, double bx, const Objective& f, const BracketOptions& options = {});

struct BrentOptions {
    double tol = 1e-6;      // relative tolerance on x
    double absTol = 1e-10;  // absolute tolerance on x, for a minimum at or near zero
    int maxIterations = 100;
    ZeroSign zeroSign = ZeroSign::Plus;
};

struct Minimum {
    double x = 0;
    double f = 0;
    bool converged = false;  // false: maxIterations ended the search at the best point so far
};

// Brent's method inside the bracket (ax, bx, cx), bx between ax and cx with f(bx) below the
// ends: golden-section steps, parabolic where they are safe. Stops when x is within
// 2 (tol |x| + absTol) of the middle of the shrinking interval.
Minimum brent(double ax, double bx, double cx, const Objective& f,
              const BrentOptions& options = {});

}  // namespace minimize1d
