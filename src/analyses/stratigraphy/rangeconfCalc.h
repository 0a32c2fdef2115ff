// Confidence intervals on a taxon's stratigraphic range from the number of fossiliferous
// horizons H and its oldest (x1) and youngest (x2) occurrence, under Strauss and Sadler's (1989)
// model of horizons spread uniformly over the true range: one-ended intervals on each end point
// and the interval on the whole range.
#pragma once

#include <QString>
#include <array>

namespace rangeconf {

// The three confidence levels of every block, in order: 80 %, 95 %, 99 %.
inline constexpr std::array<double, 3> levels = {0.8, 0.95, 0.99};

struct Interval {
    double lo = 0, hi = 0;
};

struct Result {
    QString error;  // the report's one line when the texts are refused; empty when computed
    std::array<Interval, 3> oldest, youngest, total;
};

// 1 - 2 (1 + alpha)^-(H-1) + (1 + 2 alpha)^-(H-1) - C: zero at the total-range factor alpha.
double fx(double alpha, double H, double C);
// Root of fx(., H, C) on [x1, x2] by bisection to xacc (at most 100 halvings); 0 when fx does
// not change sign over the bracket.
double rtbis(double x1, double x2, double xacc, double H, double C);

// The intervals from the three typed texts, read in the user's locale.
Result compute(const QString& horizons, const QString& oldest, const QString& youngest);
Result compute(int H, double x1, double x2);

}  // namespace rangeconf
