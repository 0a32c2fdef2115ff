// The computation of the "Tests for normal distribution" window: Shapiro-Wilk, Anderson-Darling
// (with Stephens' p and a Monte Carlo p) and Jarque-Bera (with a chi-square and a Monte Carlo p)
// for each selected column.
#pragma once

#include <QString>
#include <cmath>

#include "core/arrays.h"
#include "core/progress.h"

namespace normality {

// The typed Monte Carlo count: a whole number from 0 to this (0 and 1 give Monte Carlo p's of 1).
inline constexpr int maxMonteCarloN = 10000000;
// Reads the count typed in the user's locale; false, with the message to show, for anything else.
bool readMonteCarloCount(const QString& text, int& n, QString& error);

struct ColumnNormality {
    QString name;
    int n = 0;                   // known values
    bool hasStatistics = false;  // false for fewer than two distinct values: only the name shows
    bool shapiroWilk = false;    // n >= 3: W and its p exist
    double W = NAN, pW = NAN;
    double A2 = NAN, pA = NAN, pAmc = NAN;  // A2 unadjusted; p of the adjusted statistic
    double JB = NAN, pJB = NAN, pJBmc = NAN;
};

// The tests of one column's known values with M simulated normal samples per Monte Carlo test
// (first the M samples of Jarque-Bera, then the M of Anderson-Darling, drawn with gasdev after
// setgaussflag(0)). progress gets the samples drawn of the 2M.
ColumnNormality testColumn(const Tcolumn& column, int M, const Progress& progress = {});

}  // namespace normality
