// The computations of the nonlinear fit window: nine equations y = f(x) with two or three
// parameters a, b, c fitted to N pairs (x[i], y[i]), i = 1..N (1-based, complete pairs). The line
// and the quadratic are linear least squares; the seven others are fitted by the
// Levenberg-Marquardt minimiser from start values found by linearising the equation. Also the
// corrected Akaike criterion of a fit and the bootstrap of its parameters and curve.
#pragma once

#include <QString>
#include <cmath>
#include <vector>

#include "analyses/fitting/levenbergCalc.h"
#include "core/arrays.h"
#include "core/progress.h"

namespace nonlinear {

// The equations in the order of the window's list; the index is the equation number eq, and
// for eq 2..8 also the minimiser's model kind.
enum : int {
    eqLinear = 0,
    eqQuadratic,
    eqPower,
    eqExponential,
    eqBertalanffy,
    eqMichaelis,
    eqLogistic,
    eqGompertz,
    eqGaussian,
    equationCount
};

struct Equation {
    const char* caption;
    const char* description;
    const char* picture;  // name of the list item's picture
    int k;                // number of parameters
};
// eq in 0..equationCount - 1.
const Equation& equation(int eq);

// The check texts of the equations fitted by the minimiser.
inline constexpr const char* msgNonPositive =
    "Negative or zero values not accepted for this equation";
inline constexpr const char* msgNonPositiveY =
    "Negative or zero y values not accepted for this equation";
inline constexpr const char* msgZeroX = "Cannot fit x=0 values";
// Data whose linearisation gives no start values (all abundances zero for the Gaussian, a
// degenerate Michaelis-Menten linearisation, and the like).
inline constexpr const char* msgNoStart = "Start values can not be computed for these data";
// A line fitted (to the data or a linearisation of them) whose abscissae are all equal.
inline constexpr const char* msgIdenticalX = "All x values identical";
// A fit whose parameters, written for x as given, are not finite doubles (a logistic over time
// stamps: b = exp(c x) beyond 1E308) or whose curve then overflows at the data.
inline constexpr const char* msgOutOfRange =
    "The fitted parameters lie beyond the range of floating-point numbers for these x values";

// f(x) of equation eq; for eq 5 the missing value when b + x = 0; 0 for another eq. The
// exponents of eq 7 are not capped here (unlike the minimiser's model 7).
double funcs(int eq, double a, double b, double c, double x);

// The basis of the quadratic: p[1] = 1, p[2] = x, p[3] = x^2.
void quadfunc(long double x, TarrayE& p);

// Work arrays of the quadratic fit, kept by a caller that fits many times.
struct QuadraticWork {
    TarrayEE u, v;
    TarrayE w, a, b, p;
    // The fit's basis t = (x - centre)/spread and its coefficients t[1..3] of 1, t and t^2.
    long double centre = 0.0L, spread = 1.0L;
    TarrayE t;
    void prepare(int ndata);
    // The coefficient a[j] of the last fit as a double; NaN where it lies beyond the double
    // range (an x^2 coefficient of x near 1E200 is near 1E-400).
    double coefficient(int j) const;
    // The fitted quadratic at x, evaluated in the basis of the fit.
    double value(double x) const;
};
// Least-squares coefficients work.a[1..3] of 1, x and x^2 for the ndata points, by singular
// value decomposition in extended precision of the basis 1, t, t^2 on x centred on its mean and
// divided by its largest deviation (singular values below 1e-5 of the largest are dropped), the
// coefficients then rewritten for 1, x and x^2. With fewer than three distinct x, the
// minimum-norm solution in 1, x and x^2: the decomposition of that basis itself. err is set to 1
// when the decomposition fails (which shows its own message).
void svdfit(const TarrayD& x, const TarrayD& y, int ndata, QuadraticWork& work, int& err);

// The abscissae t = (x - origin)/scale on which the minimiser fits an equation, its parameters
// then written for x. In ordinary units the frame is x itself (origin 0, scale 1): the fit takes
// the steps written for x. The scale is a power of two, which leaves the minimiser's steps as
// they are (its difference steps and scale factors are relative), applied where the size of t
// would be below 1 or above 2^20, so that no parameter comes near the smallest difference step.
// Where those steps do not converge on data farther from 0 than their range (calendar years,
// time stamps), the equations a shift of x carries over into the parameters (eq 3, 4, 6, 7 and
// 8) are fitted again from t = 0: years 1990..2019 as 0..29 are, where the powers exp(c x) of x
// itself make the parameters nearly collinear and the linearisation's start poor. The power
// a x^b + c takes no shift: outside ordinary units, or where the start a = exp(intercept) of the
// log-log line is not a normal double, it is fitted on x divided by the power of two nearest the
// geometric mean of x, and a = a' s^-b written back; on data far from 0 it is fitted again as
// the exponential a' exp(b' t) + c of t = ln(x/minx)/s, whose exponent a power of x near 1.7E9
// cannot hold within the double range.
struct Frame {
    double origin = 0.0, scale = 1.0;
    bool logarithmic = false;  // t = ln(x/origin)/scale (the power, fitted as a exp(b t) + c)
    bool identity() const { return origin == 0.0 && scale == 1.0 && !logarithmic; }
};
// The frame in which equation eq (2..8) is fitted to the full data x[1..N], y[1..N] with their
// smallest and largest x and largest y (a bootstrap fits every resample in it). The steps
// written for x are taken first (in ordinary units on x itself; outside them on x scaled by a
// power of two, the power on x over the power of two nearest its geometric mean) and kept where
// the minimiser converges (within its evaluation limit, every parameter finite). Where it does
// not and the data lie farther from 0 than their range, the fit is made again on x shifted to
// start at 0 (the power on ln(x/minx)), and that fit is taken where it has the lower residual
// sum of squares; where its parameters cannot be written for x, the fit is refused
// (msgOutOfRange) rather than the worse one shown. A converged minimiser is followed by Newton
// steps to the least-squares optimum while they contract.
Frame fitframe(int eq, const TarrayD& x, const TarrayD& y, int N, double minx, double maxx,
               double maxy);

// The per-point values of the Newton steps past the minimiser: the curve and its gradient at
// two parameter points (where a step starts and where it lands), the residuals and the differences
// of the gradient at the start. Each is evaluated once per point and step.
struct NewtonWork {
    struct At {
        TarrayD f, g;                   // f(t[i]) at [i - 1], its gradient at [3 (i - 1) + j]
        std::vector<unsigned char> ok;  // the gradient was formed at t[i] (no capped exponent)
    };
    At at[2];
    TarrayD res, dg;  // residuals [i - 1]; gradient differences [9 (i - 1) + 3 j + k]
    void prepare(int N);
};

// Everything a fit works in, made once for N pairs (a bootstrap reuses it).
struct FitWork {
    TarrayD tx, ty;  // linearised data
    TarrayD xt;      // x in the fit's frame
    QuadraticWork quad;
    levenberg::LmWork lm;
    NewtonWork newton;
    void prepare(int N);
};

// The check of equation eq on the data: the message that refuses them, or an empty text.
QString datacheck(int eq, const TarrayD& x, const TarrayD& y, int N);

// How the parameters of one fit came out.
enum class FitOutcome {
    Ok,
    Failed,     // the line fit or the decomposition failed (the latter shows its own message)
    Undefined,  // the data give no start values for the minimiser
    OutOfRange  // the parameters written for x leave the double range (msgOutOfRange)
};

// The scale of x in the linearisations of eq 4, 6 and 7: maxx, or the largest |x| when maxx is
// 0 (x / maxx would not be defined).
double xscale(const TarrayD& x, int N, double maxx);

// Fits equation eq to x[1..N], y[1..N] without checking the data: the line (a slope, b
// intercept), the quadratic (a, b, c of x^2, x, 1), or start values and the minimiser on x in
// the frame (the full data's), the parameters then written for x. maxx and maxy are the full
// data's; gaussCentre is NaN for the full data's Gaussian start (c from the positive y about
// their weighted mean, divisor m - 1) and the fitted centre in a bootstrap (c about it, divisor
// m). c is 0 for eq 0 and eq 5.
FitOutcome fitparameters(int eq, const TarrayD& x, const TarrayD& y, int N, double maxx,
                         double maxy, double gaussCentre, const Frame& frame, FitWork& work,
                         double& a, double& b, double& c);

// The curve of equation eq with parameters a, b, c at the abscissae curvex(minx, maxx, i),
// i = 1..curvePoints (x[i], y[i]); a value that overflowed is missing, since it would stretch
// the graph's axes to infinity.
struct Curve {
    TarrayD x, y;
};

// A fit of the full data, as the window shows it.
struct Fit {
    // A power's factor a or a quadratic coefficient beyond the double range is NaN ("?"); the
    // curve and rss are then taken in the basis of the fit.
    double a = NAN, b = NAN, c = 0.0;
    double rss = NAN;  // sum of squared residuals of the fit
    Curve curve;       // over the range of x[1..N]; empty when the fit failed
    QString error;     // why the data were refused or the fit failed; empty on success
};
// Checks the data, fits and draws the curve. A decomposition that does not converge gives its
// own text ("SVD did not converge") as the error; a line fit on equal abscissae gives
// msgIdenticalX; parameters beyond the double range give msgOutOfRange.
Fit fitequation(int eq, const TarrayD& x, const TarrayD& y, int N, double maxx, double maxy);

// Sum of squared residuals of equation eq with parameters a, b, c over the N pairs.
double rss(int eq, double a, double b, double c, const TarrayD& x, const TarrayD& y, int N);
// Akaike's criterion of the fit with the small-sample correction, the residual sum of squares
// taken as chi-square: 2k + RSS + 2k(k + 1)/(N - k - 1); NaN when N - k - 1 <= 0.
double akaike(double rss, int N, int k);

// The 100 abscissae of the fitted curve, minx + (maxx - minx)(i - 1)/99, i = 1..100.
inline constexpr int curvePoints = 100;
double curvex(double minx, double maxx, int i);
Curve curve(int eq, double a, double b, double c, double minx, double maxx);

inline constexpr int bootReplicates = 1999;
struct BootstrapOptions {
    int maxAttempts = 9999;  // resamples drawn at most for the replicates
};

inline constexpr const char* msgBootstrapFailed = "Bootstrapping failed";

struct BootstrapResult {
    QString error;  // msgBootstrapFailed unless every replicate was made
    int made = 0;   // replicates made
    int attempts = 0;
    // Percentile bounds (the 50th and 1950th of the 1999 sorted values) of a, b and c.
    double alo = NAN, ahi = NAN, blo = NAN, bhi = NAN, clo = NAN, chi = NAN;
    // [1..100]: the percentile band of the curve, a value that overflowed missing as in Curve;
    // empty on failure.
    TarrayD conflo, confhi;
};

// Resamples the N pairs with replacement (the run-time library's generator) and refits
// equation eq from start values computed on each resample, 1999 times. A resample whose fit
// fails (all x equal for a line fit, a degenerate linearisation, no positive y for the
// Gaussian, parameters that are not finite) is drawn again; when more than maxAttempts resamples
// are needed, the result has its error and nothing is summarised. minx, maxx and maxy are the full
// data's; centre is the fitted b of the full data, about which the Gaussian's start value of c is
// taken. progress runs every 200 replicates. The basic intervals of the parameters are
// (2 a - ahi, 2 a - alo) with a fitted to the full data; the band is not reflected.
BootstrapResult bootstrap(int eq, const TarrayD& x, const TarrayD& y, int N, double minx,
                          double maxx, double maxy, double centre, const Progress& progress = {},
                          const BootstrapOptions& options = {});

}  // namespace nonlinear
