// The mathematical and machine constants of the numerical routines, defined once. Published
// algorithms that fix a shorter value of a constant (a truncated pi in a series, the machine
// precision of an old eigen-solver) keep their own value beside the formula.
#pragma once

#include <limits>

inline constexpr double pi = 3.14159265358979323846;
// pi to the 64-bit mantissa of the extended type, for routines that compute in it.
inline constexpr long double piExtended = 3.141592653589793238462643383279502884L;
// The distance from 1 to the next larger double, 2^-52.
inline constexpr double machineEpsilon = std::numeric_limits<double>::epsilon();
// The start of a search for a smallest value (a best fit, the nearest pair, the lowest stress)
// before any candidate is seen, and minus it for a search for a largest one: 2^31 - 1, the
// program's largest integer, which every designed search starts from.
inline constexpr double noBestYet = 2147483647.0;
