// Survival analysis: Kaplan-Meier tables of groups of (time, censoring code) pairs, the average
// time and hazard of a group, and the log-rank, Gehan-Breslow (Wilcoxon) and Tarone-Ware tests
// of equal survival in two groups.
#pragma once

#include <QString>
#include <cmath>

#include "core/arrays.h"

namespace survival {

// One group's complete pairs sorted by time: time[1..n], code[1..n] (1 an event, 0 censored).
struct Group {
    TarrayD time, code;
    int n = 0;
};

// Sorts the pairs (time, code) [1..n] by time, the codes moving along.
Group sortedGroup(const TarrayD& time, const TarrayD& code, int n);

// The Kaplan-Meier table: row 1 is time 0 (S = 1 less the events at time 0 or earlier), the
// following rows the distinct event times ascending; t, S, d (events), c (censored from the row's
// time to the next row's), r (at risk) [1..nt]. error is set when a row's risk set falls below 1.
struct KaplanMeier {
    TarrayD t, S, d, c, r;
    int nt = 0;
    double maxt = 0;  // the group's largest time
    bool error = false;
};
KaplanMeier kaplanMeier(const Group& g);

// Average time (sum of times / n) and average hazard (events / sum of times).
struct Averages {
    double time = NAN, hazard = NAN;
};
Averages averages(const Group& g);

// One test: U = sum w (O - E) over the distinct event times of both groups (O the events of group
// 2), V = sum w^2 R1 R2 d (n - d) / (n^2 (n - 1)) where n > 1, chi^2 = U^2 / V and its upper-tail
// p with one degree of freedom. V = 0 leaves the test without a statistic (the report says it
// failed).
struct Test {
    double U = 0, V = 0, chi2 = NAN, p = NAN;
    bool zeroVariance = true;
};
// The log-rank (w = 1), Wilcoxon / Gehan-Breslow (w = n) and Tarone-Ware (w = sqrt n) tests.
// The risk set at an event time holds the observations of that time or later: subjects
// censored before the first event time are not at risk.
struct Tests {
    Test logrank, wilcoxon, taroneWare;
};
Tests compare(const Group& g1, const Group& g2);

// The first complete pair whose code is neither 0 nor 1, or 0 when there is none.
int invalidCode(const Group& g);

}  // namespace survival
