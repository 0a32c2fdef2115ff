// Several treatments measured on the same subjects: one-way repeated-measures analysis of
// variance with Levene's tests and Tukey's pairwise comparisons, Friedman's test with its
// tie-corrected, continuity-corrected and (for small designs) exact p, and pairwise Wilcoxon
// signed-rank tests.
//
// The data are x[1..n][1..k]: subject (row) s under treatment (column) j, no value missing.
#pragma once

#include <QString>
#include <cmath>

#include "analyses/univariate/anovaCalc.h"
#include "analyses/univariate/pairwiseCalc.h"
#include "core/arrays.h"
#include "core/progress.h"

namespace onewayrepmeas {

struct RepmeasResult {
    QString error;  // "Column contains all equal values (no variance)"
    int n = 0, k = 0;
    double SSB = NAN, SSW = NAN, SSerr = NAN, SSsubj = NAN;
    double MSB = NAN, MSW = NAN, MSerr = NAN, MSsubj = NAN;
    int dfb = 0, dfw = 0, dferr = 0, dfsubj = 0;
    double F = NAN, p = NAN;
    anova::LeveneResult leveneMeans, leveneMedians;
    pairwise::TukeyTable tukey;
};

// Repeated-measures ANOVA: SSB = sum_j n (mean_j - mean)^2, SSW = sum_j (n - 1) s_j^2,
// SS_subj = sum_s k (mean_s - mean)^2, SS_err = SSW - SS_subj on (k - 1)(n - 1) df,
// F = MSB/MS_err; Levene's tests on the columns as independent samples; Tukey's Q with
// sqrt(MS_err/n) and df_err. The sums are formed about the means on scaled values
// (twowaynorep::tableSums), SS_err as the sum of squared residuals. A column without variance
// stops it (error set). When SS_err is rounding residue (every subject's values differ from the
// treatment means by one constant) F, p and Tukey's table are NAN: the treatment effect has no
// error to be measured against.
RepmeasResult repmeasanova(const TarrayDD& x, int n, int k);

struct FriedmanResult {
    int n = 0, k = 0, df = 0;
    double chi2 = NAN;             // 12 S/(n k (k + 1)), S = sum_j (R_j - n(k + 1)/2)^2
    double chi2t = NAN;            // chi2/C, C = 1 - T/(n k (k^2 - 1)), T = sum (t^3 - t) over rows
    double chi2cc = NAN;           // 12 (k - 1) n (S - 1)/(n^2 k (k^2 - 1) + 24)/C, at least 0
    double pAsymptotic = NAN;      // GAMMQ((k - 1)/2, chi2cc/2)
    bool exactTable = false;       // an exact table exists for (k, n)
    double pExact = NAN;           // from the exact table; NAN without one
    pairwise::PairTable wilcoxon;  // p, corrected p, W and flags of every pair of columns
};

// The exact p of a Friedman statistic for design (k, n), interpolated linearly between the
// tabulated values of the exact null distribution (friedmanTables.h) and the last tabulated p
// beyond the last value; NAN when no table exists for the design.
double friedmanExactP(int k, int n, double chi2);
bool hasExactTable(int k, int n);

// Friedman's test (Friedman 1937) on within-row mid-ranks, and the Wilcoxon signed-rank test of
// every pair of columns: W = max(T+, T-) over the m non-zero differences, the normal p without
// continuity correction, replaced for m < 20 by the exact p, the fraction of the 2^m sign
// patterns whose larger rank sum is at least W. Two columns equal in every row (m = 0) give
// W = 0 and p = 1. When every row holds k equal values, C = 0: chi2t, chi2cc and both p's are
// NAN. progress runs after each pair.
FriedmanResult friedman(const TarrayDD& x, int n, int k, const Progress& progress = {});

}  // namespace onewayrepmeas
