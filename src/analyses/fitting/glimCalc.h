// Generalized linear model of one predictor, y = g^-1(b + a x), for four error distributions
// (normal, gamma, binomial of single trials, Poisson) and four links (identity, reciprocal, log,
// logit), fitted by iteratively reweighted least squares (McCullagh & Nelder 1989, ch. 2.5), with
// the likelihood-ratio test of the slope against the intercept-only model.
#pragma once

#include <QString>
#include <QStringList>

#include "core/arrays.h"

namespace glim {

enum Distribution { Normal = 0, Gamma, Binomial, Poisson };
inline constexpr int distributionCount = 4;
enum Link { Identity = 0, Reciprocal, Log, Logit };
inline constexpr int linkCount = 4;

// The names of the distributions and the links, in their enums' order; the report writes them
// too (a link in lower case).
inline constexpr const char* distributionNames[distributionCount] = {"Normal", "Gamma", "Binomial",
                                                                     "Poisson"};
inline constexpr const char* linkNames[linkCount] = {"Identity", "Reciprocal", "Log", "Logit"};
QString distributionReportName(int distribution);
QString linkReportName(int link);

// The iteration stops where the designed test (a change of the deviance of at most 1e-6 in the
// data's units) or the deviance settled within its rounding is first met, and goes on past it
// only while its steps contract towards the rounding of the linear predictor (separated data,
// which have no finite slope, stay at that stop); it fails when maxIterations run out first.
inline constexpr int maxIterations = 100;
inline constexpr int curvePoints = 100;

// The model functions, with their guard values 1e-9 and 0.999999999.
double linkfun(int link, double mu);
double linkinvfun(int link, double eta);
double linkderivfun(int link, double mu);
double initfun(int distribution, double y);
double varfun(int distribution, double mu);
double devfun(int distribution, double mu, double y);
double sqresidfun(int distribution, double mu, double y);

struct Result {
    // Why the fit failed, empty on success: no convergence, or the elimination's own text for a
    // singular weighted system.
    QString error;
    int iterations = 0;
    double a = NAN, b = NAN;      // slope and intercept
    double sea = NAN, seb = NAN;  // their standard errors
    double phi = NAN;             // dispersion: 1 (binomial, Poisson) or Pearson X^2/(N - 2)
    // The deviances and Pearson X^2 leave out the points whose residual is rounding residue of
    // the magnitudes behind it (y, the fitted mean, the slope times x), so that an exact fit has
    // them 0 (and an estimated dispersion 0).
    double deviance = NAN, pearson = NAN, nullDeviance = NAN;
    // The likelihood-ratio statistic of the slope (0 for a drop of the deviance within the
    // rounding the two deviances carry) and its chi^2(1) tail, and -D/(2 phi): NaN, undefined,
    // when phi is 0 or a deviance or phi overflowed.
    double G = NAN, p = NAN;
    double loglik = NAN;
};

// The checks of the y values for the distribution and link (under the logit link every y within
// [0, 1], whatever the family): the message of the first pair that fails, or empty.
QString checkData(const TarrayD& y, int N, int distribution, int link);

// The fit of y[1..N] on x[1..N]. The caller has checked the data with checkData. Normal and
// gamma responses (but under the logit link) are fitted on y divided by the power of two nearest
// below their largest magnitude, and the results scaled back; a deviance or dispersion that lies
// beyond a double's range is NaN, and G, p and the log likelihood come from the scaled fit. The
// weights are formed apart from their common power of two and the weighted systems solved with
// the pivot bound relative to their scale, so that responses near 1e-300 under the logit link
// fit. Every family starts from its own means; under the logit link a mean at or beyond 0 or 1
// starts at 1/4 or 3/4. Binomial and normal proportions mostly near 1 are fitted as 1 - y under
// the mirrored link (the same fit in exact arithmetic). Where the deviance never settles within
// its rounding, the fit is the one where the designed iteration stops (a change of at most 1e-6
// of the deviance in the data's units, and of 1e-6 of a deviance below 1), if it stops at means
// the family can have (a diverged iterate, its means negative or infinite, is refused as not
// converged).
Result fit(const TarrayD& x, const TarrayD& y, int N, int distribution, int link);

// The deviance of the intercept-only model, by the same iteration.
double devInterceptOnly(const TarrayD& y, int N, int distribution, int link);

// The graph title: "y = 2.5x+1", "y = 1/(...)", "y = exp(...)" or
// "y = exp(...) / (1+exp(...))".
QString title(int link, double a, double b);

}  // namespace glim
