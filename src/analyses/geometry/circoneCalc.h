// One sample of directions or axes in degrees: mean direction with a parametric and a
// bootstrap interval, the von Mises concentration, Watson's U^2 goodness of fit to the von Mises
// distribution and the Rayleigh, Rao spacing and chi-square tests of uniformity.
#pragma once

#include <QString>

#include "core/arrays.h"
#include "core/constants.h"
#include "core/progress.h"

namespace circone {

// The most sectors the rose takes: a larger "Plot bins:" count leaves the plot as it is, like any
// other text that is no bin count.
inline constexpr int maxPlotBins = 10000;

struct CirconeOptions {
    bool axial = false;  // orientations: angles doubled for the statistics
    bool geo = false;    // geographic convention: clockwise from north (90 - angle)
};

struct CirconeResult {
    int n = 0;
    int m = 1;           // 2 for axial data
    TarrayD vec;         // [1..n] working angles (conventions applied), for the plot
    TarrayD vecd;        // [1..2n] axial data: each axis as two opposite directions
    double theta = NAN;  // mean direction, degrees, in the frame of the angles as entered
    double conflow = NAN, confhigh = NAN;    // parametric 95 % interval
    double bconflow = NAN, bconfhigh = NAN;  // bootstrap 95 % interval
    double Rbar = NAN;
    double kappa = NAN;
    double U2 = NAN;
    QString U2p;  // the p range text (markup)
    double rayleighP = NAN;
    double raoU = NAN, raoP = NAN;
    double chiDf = NAN, chi2 = NAN, chiP = NAN;
};

// The statistics of angles[1..n] (known values, degrees). The bootstrap draws from ran1.
CirconeResult circone(const TarrayD& angles, const CirconeOptions& options,
                      const Progress& progress = {});

// aX - aY floor(aX/aY).
double fmod(double aX, double aY);

// Mean direction in degrees [0, 360/m) of angles[1..n], each multiplied by m before averaging.
double meandirection(const TarrayD& angles, int n, int m);

// boot[1..5000]: sorted bootstrap deviations of the mean direction from thetaorg, reduced into
// [-180, 180] ([-90, 90] for axial data); n angles drawn with replacement by ran1 per replicate.
void meanbootstrap(const TarrayD& vec, TarrayD& boot, int n, int m, double thetaorg,
                   const Progress& progress = {});

// Rayleigh's test of uniformity: the probability of a mean resultant length r or larger among
// n uniform directions, by the series of Greenwood and Durand (1955) in z = n r^2, held to
// [0, 1]; where the series turns negative, by Zar's approximation.
double rayleigh(double r, int n);

// A(x) = I1(x)/I0(x), the mean resultant length of a von Mises distribution of concentration x.
double A(double x);
// r - A(x): the equation of the concentration estimate (n is carried, not used).
double fx(double x, double r, double n);
// Bisection for the root of fx between x1 and x2 to xacc (Numerical Recipes rtbis); 0 when the
// bracket holds no sign change, the last midpoint after 100 halvings.
double rtbis(double x1, double x2, double xacc, double r, double n);
// Concentration estimate from R-bar with the small-sample correction of Fisher (1993) for
// n <= 15.
double kappaestimate(double Rbar, int n);

// Von Mises distribution function from 0 to theta (radians) for mean theta0 and concentration
// kappa: a left Riemann sum of 1000 steps.
double vonmises_cdf(double theta, double theta0, double kappa);
// Watson's U^2 of sorted[1..n] (radians in [0, 2 pi]) against the von Mises distribution.
double watsonU2(const TarrayD& sorted, int n, double theta0, double kappa);
// The p range of U^2 from the table of critical values by kappa (Stephens 1969), as markup.
QString watsonU2pText(double U2, double kappa);

// Rao's spacing statistic U in degrees of sorted[1..n] (degrees in [0, 360]).
double raoU(const TarrayD& sorted, int n);
// Upper-tail probability of U for n directions, interpolated in the table of Rao's spacing
// test.
double raoProbability(double U, int n);

// Chi-square test of observed against expected counts bins[1..nbins] with knstrn constraints
// (Numerical Recipes chsone). error is set when an expected count is <= 0.
struct ChiSquare {
    double df = NAN, chsq = NAN, prob = NAN;
    QString error;
};
ChiSquare chsone(const TarrayD& bins, const TarrayD& ebins, int nbins, int knstrn);

}  // namespace circone
