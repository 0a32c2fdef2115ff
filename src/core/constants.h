// The mathematical and machine constants of the numerical routines, defined once. Published
// algorithms that fix a shorter value of a constant (a truncated pi in a series, the machine
// precision of an old eigen-solver) keep their own value beside the formula.
#pragma once

#include <limits>

inline constexpr double pi = 3.14159265358979323846;
// The distance from 1 to the next larger double, 2^-52.
inline constexpr double machineEpsilon = std::numeric_limits<double>::epsilon();
