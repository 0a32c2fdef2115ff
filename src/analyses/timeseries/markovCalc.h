// Markov chain: transitions between successive states of one or more sequences, tested against
// independence (or, for embedded sequences without repeats, quasi-independence) by chi-square.
#pragma once

#include <QString>

#include "core/arrays.h"

namespace markov {

// The most states (distinct values) a chain is counted for: the window shows nsyms x nsyms
// matrices.
inline constexpr int maxStates = 1000;

struct Chain {
    QString error;  // "Found states without successors - exiting", too many states, or empty
    bool stateWithoutSuccessor = false;  // the first of those: the run ends, the window closes
    TarrayD states;                      // [1..nsyms], ascending
    int nsyms = 0;
    TarrayDD obsfreq, obsprob;  // [1..nsyms][1..nsyms], row = from-state
    TarrayD obsrowtots;         // [1..nsyms]
    double obsgrandtot = 0.0;
};

// The states (distinct known values of all columns) and the transition counts within each
// column (gaps closed up, no transition across columns). More than maxStates states: error set
// and no matrix made.
Chain count(const Tcolumns& columns);

struct Test {
    TarrayDD expfreq, expprob;
    double chi2 = 0.0;
    int df = 0;
    double p = 0.0;  // NaN when df is not positive
};

Test compute(const Chain& c, bool embedded);

}  // namespace markov
