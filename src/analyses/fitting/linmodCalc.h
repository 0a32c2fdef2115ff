// The computation of the "Linear fit" window: straight lines fitted to one or more x-y pairs of
// columns by ordinary least squares, reduced major axis, major axis or least trimmed squares,
// each with its standard errors, a bootstrap of slope and intercept (1999 replicates, basic
// intervals), Pearson's r with its t and permutation tests (9999 shuffles), the residual
// diagnostics (standard error of estimate, Durbin-Watson with its exact p, Breusch-Pagan), the
// 95 % confidence band of a least-squares line, and the comparison of the pairs' slopes.
//
// The bootstrap and the permutation test draw from ran1; the robust fit's random subsets from
// the run-time library generator. Every result field has a value also after an early exit; each
// regression holds the boxes a window shows for it: its notices, then its error.
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>
#include <vector>

#include "analyses/fitting/fastltsCalc.h"
#include "core/arrays.h"
#include "core/progress.h"

namespace linmod {

// The fitting methods, in the order of the window's radio buttons.
enum class Method { OLS = 0, RMA, MA, Robust };

struct Options {
    Method method = Method::OLS;
    bool zeroIntercept = false;
    bool loglog = false;  // fit log10 y on log10 x
};

inline constexpr int bootReplicates = 1999;
inline constexpr int bootTries = 9998;  // replicates tried at most
inline constexpr int permutations = 9999;
inline constexpr int exactDurbinWatsonLimit = 400;  // pairs up to which d gets its exact p

// ---- The data of one regression ----

// The complete pairs of one regression in row order: x[1..n], y[1..n], and rows[1..n], the
// position of each pair in its columns' range (1 for the first non-empty selected cell).
struct Pairs {
    int n = 0;
    TarrayD x, y;
    TarrayI rows;
};
// The rows of two equally long columns where both values are known.
Pairs pairsOf(const Tcolumn& xcol, const Tcolumn& ycol);
// One column's known values against their positions in its range.
Pairs pairsOf(const Tcolumn& col);

// ---- Results ----

// Basic (reflected percentile) 95 % bootstrap intervals from the 50th and 1950th of the 1999
// sorted replicates. The bootstrap is incomplete, and the intervals NaN, when fewer than 1999
// replicates succeeded in 9998 tries (or it was not run).
struct Bootstrap {
    int filled = 0;  // successful replicates
    double interceptLo = NAN, interceptHi = NAN;
    double slopeLo = NAN, slopeHi = NAN;
    TarrayD intercepts, slopes;  // the replicates [1..filled], sorted when complete
    bool complete() const { return filled == bootReplicates; }
};

// What the comparison of slopes needs of one regression (on the fitted data): the variances and
// covariance with divisor n - 1 (raw moments through the origin) and the sums of squares and
// products about the means, all of x 2^-ex and y 2^-ey (powers of two taken out, so that data
// near 1E-200 or 1E200 keep their squares).
struct SlopeMoments {
    int n = 0;
    int ex = 0, ey = 0;
    double s2x = 0, s2y = 0, sxy = 0;
    double Sxx = 0, Syy = 0, Sxy = 0;
};

// One regression. error is the box text of a failed fit (empty when fitted); its numbers are
// then NaN (the diagnostics missing), and it has no line and no bootstrap. notices are the boxes
// shown before its result or error, in their order: the robust fit's refusal and
// "Bootstrapping failed".
struct Regression {
    QString error;
    QStringList notices;
    int n = 0;
    TarrayD X, Y;  // the fitted data [1..n]: log10 values with Log-log
    TarrayI rows;  // position of each pair in its columns' range
    double slope = NAN, intercept = NAN;
    double seSlope = NAN, seIntercept = NAN;  // 0 for the robust fit and a fixed intercept
    Bootstrap boot;
    double minx = NAN, maxx = NAN, meanx = NAN, meany = NAN;
    double sx = NAN;   // standard deviation of X
    double s2 = NAN;   // residual variance (divisor n - 2, n - 1 through the origin)
    double s = NAN;    // its square root, also where s2 passes the double range
    double sxx = NAN;  // sum of X^2 (through the origin)
    double r = NAN, t = NAN, p = NAN;
    double ppermut = NAN;
    // Residual diagnostics; missing = not available.
    double SEE = missing;
    double durbin = missing, durbinp = missing;
    double breusch = missing, breuschp = missing;
    SlopeMoments moments;
    bool momentsKnown = false;  // the moments were taken (the fit got past its data checks)
};

// The comparison of slopes of all regressions.
enum class CompareKind {
    OnlyOne,        // fewer than two pairs
    CommonSlope,    // RMA or MA: common slope by maximum likelihood, chi-square test
    OlsZero,        // least squares through the origin: not compared
    OlsF,           // least squares: F test of equal slopes
    Robust,         // not compared
    NotAllFitted,   // a pair's fit failed: no comparison
    ZeroCovariance  // MA with a pooled covariance of 0: no common slope
};
struct Comparison {
    CompareKind kind = CompareKind::OnlyOne;
    double initial = NAN, common = NAN;  // b0 and the maximum-likelihood slope
    bool converged = false;
    double chi2 = NAN, F = NAN, p = NAN;
    int df1 = 0, df2 = 0;
};

struct Analysis {
    std::vector<Regression> regressions;  // [1..numreg]
    Comparison comparison;
};

// ---- The computation ----

// Every regression in turn (the order of the random draws), then the comparison. progress runs
// during each regression's bootstrap.
Analysis analyse(const std::vector<Pairs>& pairs, const Options& options,
                 const Progress& progress = {});

// One regression: data checks, fit, bootstrap, residual diagnostics, permutation test.
Regression oneregress(const Pairs& pairs, const Options& options, lts::LtsWork& work,
                      const Progress& progress = {});

// The bootstrap of the fitted data X[1..n], Y[1..n] with the observed intercept and slope: n
// pairs drawn with replacement by ran1, refitted by the method; failed replicates are redrawn.
// progress runs at every 200th successful replicate.
Bootstrap bootstrap(const TarrayD& X, const TarrayD& Y, int n, const Options& options,
                    double obsIntercept, double obsSlope, lts::LtsWork& work,
                    const Progress& progress = {});

// The permutation p of the covariance of X and Y: 9999 shuffles of Y by ran1 (for k = n down to
// 3, Y[k] swapped with Y[Trunc(ran1 k) + 1]); a shuffle counts unless its squared covariance is
// below the observed one; p = (count + 1)/10000. The deviations of Y from its mean are shuffled,
// in a copy, and the covariances formed about the means on scaled columns.
double permutationtest(const TarrayD& X, const TarrayD& Y, int n);

// The residual of pair i of a fitted regression, Y - (intercept + slope X), and in magnitude the
// magnitude behind it, |Y| + |intercept| + |slope X| (for the histogram's slacks).
double residual(const Regression& r, int i, double* magnitude = nullptr);

// Standard error of estimate, Breusch-Pagan and Durbin-Watson (exact p up to 400 pairs) of the
// regression's residuals, into r.
void residualstats(Regression& r);

// The 95 % confidence band of a least-squares line at 11 equally spaced x from the smallest to
// the largest X: x[1..11], lo[1..11], hi[1..11], from Student's t with n - 2 degrees of freedom
// (n - 1 through the origin).
struct Band {
    TarrayD x, lo, hi;
};
Band confidenceband(const Regression& r, bool zeroIntercept);

// The comparison of slopes of regressions[1..g] fitted with options.
Comparison compareslopes(const std::vector<Regression>& regressions, const Options& options);

}  // namespace linmod
