#include "core/roundingbounds.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"

double boundSlack(double magnitude, double units) {
    const double slack = units * machineEpsilon * std::fabs(magnitude);
    return std::isfinite(slack) ? slack : 0.0;
}

bool onBound(double value, double bound, double slack) {
    return std::fabs(value - bound) <= slack;
}

bool reachesBound(double value, double bound, double slack) {
    return value >= bound || onBound(value, bound, slack);
}

bool withinBound(double value, double bound, double slack) {
    return value <= bound || onBound(value, bound, slack);
}

bool clearlyBelowBound(double value, double bound, double slack) {
    return !reachesBound(value, bound, slack);
}

bool clearlyAboveBound(double value, double bound, double slack) {
    return !withinBound(value, bound, slack);
}

int halfOpenBin(double value, double origin, double width, int nbins, double slack) {
    if (nbins < 1 || !(width > 0) || !std::isfinite(value) || !std::isfinite(origin)) return 0;
    // The edge that opens bin c, formed as the bins define it.
    // (The first is the origin itself, also when the width overflowed.)
    const auto edge = [&](int c) { return c == 1 ? origin : origin + (c - 1) * width; };
    const double q = std::floor((value - origin) / width);
    if (!(q > -2 && q < nbins + 2.0)) return 0;
    // Start from the bin the quotient names and settle against the edges themselves.
    int c = std::clamp(int(q) + 1, 0, nbins + 1);
    while (c > 0 && !reachesBound(value, edge(c), slack)) --c;
    while (c <= nbins && reachesBound(value, edge(c + 1), slack)) ++c;
    return c >= 1 && c <= nbins ? c : 0;
}
