#include "analyses/fitting/nonlinearCalc.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/messages.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/roundingbounds.h"
#include "core/tests.h"

namespace nonlinear {

namespace {

const Equation equations[equationCount] = {
    {"Linear", "with slope, intercept", "fitlinear", 2},
    {"Quadratic", "2nd order polynomial", "fit_quad", 3},
    {"Power", "Allometric equation", "fit_power", 3},
    {"Exponential", "Increase or decay", "fit_exp", 3},
    {"von Bertalanffy", "Growth model", "fit_bertalanffy", 3},
    {"Michaelis", "Michaelis-Menten", "fit_michaelis", 2},
    {"Logistic", "Sigmoidal", "fit_logistic", 3},
    {"Gompertz", "Growth model", "fit_gompertz", 3},
    {"Gaussian", "Normal distribution", "fit_gauss", 3},
};

// A curve value that overflowed has no point.
double finiteOrMissing(double v) {
    return std::isfinite(v) ? v : missing;
}

bool finite3(double a, double b, double c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

// The unweighted least-squares line y = intercept + slope x over x[1..n], y[1..n]. False when
// linfit fails or when all x are equal: linfit's own test compares each x with a rounded mean
// and can miss equal values.
bool linearfit(const TarrayD& x, const TarrayD& y, int n, double& intercept, double& slope) {
    if (n < 1) return false;
    bool allEqual = true;
    for (int i = 2; i <= n && allEqual; ++i) allEqual = x[i] == x[1];
    if (allEqual) return false;
    double siga = 0.0, sigb = 0.0, chi2 = 0.0, q = 0.0;
    bool error = false;
    linfit(x, y, n, x, 0, intercept, slope, siga, sigb, chi2, q, false, error);
    return !error;
}

// Start values of eq 2..8 from the linearised equation.
FitOutcome startvalues(int eq, const TarrayD& x, const TarrayD& y, int N, double maxx, double maxy,
                       double gaussCentre, FitWork& work, double& a, double& b, double& c) {
    TarrayD& tx = work.tx;
    TarrayD& ty = work.ty;
    const double A = 1.001 * maxy;
    double intercept = 0.0, slope = 0.0;
    auto line = [&] { return linearfit(tx, ty, N, intercept, slope); };
    switch (eq) {
        case eqPower:
            for (int i = 1; i <= N; ++i) {
                tx[i] = std::log(x[i]);
                ty[i] = std::log(y[i]);
            }
            if (!line()) return FitOutcome::Failed;
            a = std::exp(intercept);
            b = slope;
            c = 0.0;
            break;
        case eqExponential:
            for (int i = 1; i <= N; ++i) {
                tx[i] = x[i];
                ty[i] = std::log(y[i]);
            }
            if (!line()) return FitOutcome::Failed;
            a = std::exp(intercept);
            b = slope;
            c = 0.0;
            break;
        case eqBertalanffy:
        case eqLogistic:
        case eqGompertz: {
            const double s = xscale(x, N, maxx);
            for (int i = 1; i <= N; ++i) {
                tx[i] = x[i] / s;
                if (eq == eqBertalanffy)
                    ty[i] = std::log(1.0 - y[i] / A);
                else if (eq == eqLogistic)
                    ty[i] = std::log(A / y[i] - 1.0);
                else
                    ty[i] = std::log(-std::log(y[i] / A));
            }
            if (!line()) return FitOutcome::Failed;
            a = A;
            if (eq == eqGompertz) {
                b = -std::exp(intercept);
                c = slope / s;
            } else {
                b = std::exp(intercept);
                c = -slope / s;
            }
            break;
        }
        case eqMichaelis: {
            // The linearisation v = a - b u with u = y/x and v = y.
            double su = 0.0, sv = 0.0;
            for (int i = 1; i <= N; ++i) {
                su += y[i] / x[i];
                sv += y[i];
            }
            const double ubar = su / N, vbar = sv / N;
            double suu = 0.0, svv = 0.0, suv = 0.0;
            for (int i = 1; i <= N; ++i) {
                const double du = y[i] / x[i] - ubar, dv = y[i] - vbar;
                suu += du * du;
                svv += dv * dv;
                suv += du * dv;
            }
            const double denominator = vbar * suu - ubar * suv;
            if (denominator == 0.0) return FitOutcome::Undefined;
            b = (ubar * svv - vbar * suv) / denominator;
            a = vbar + b * ubar;
            c = 0.0;
            break;
        }
        case eqGaussian: {
            double sy = 0.0, sxy = 0.0;
            for (int i = 1; i <= N; ++i) {
                sy += y[i];
                sxy += x[i] * y[i];
            }
            const bool resample = !std::isnan(gaussCentre);
            a = maxy;
            b = sxy / sy;
            const double centre = resample ? gaussCentre : b;
            int m = 0;
            double ss = 0.0;
            for (int i = 1; i <= N; ++i)
                if (y[i] > 0.0) {
                    ++m;
                    ss += (x[i] - centre) * (x[i] - centre);
                }
            if (sy == 0.0 || m == 0) return FitOutcome::Undefined;
            c = std::sqrt(ss / (resample ? m : m - 1));
            // The curve is not defined for c = 0.
            if (c == 0.0) return FitOutcome::Undefined;
            break;
        }
        default:
            return FitOutcome::Failed;
    }
    return finite3(a, b, c) ? FitOutcome::Ok : FitOutcome::Undefined;
}

// v, or 0 when it lies within the rounding of the terms of total magnitude `terms` it was formed
// from.
long double zeroWithin(long double v, long double terms) {
    return std::fabs(v) <= boundSlack(double(terms)) ? 0.0L : v;
}

// True when x[1..n] holds at least three different values.
bool distinctAtLeastThree(const TarrayD& x, int n) {
    int second = 0;
    for (int i = 2; i <= n; ++i) {
        if (x[i] == x[1]) continue;
        if (second == 0)
            second = i;
        else if (x[i] != x[second])
            return true;
    }
    return false;
}

// The equations whose parameters take up a shift of x.
bool shiftable(int eq) {
    return eq == eqExponential || eq == eqBertalanffy || eq == eqLogistic || eq == eqGompertz ||
           eq == eqGaussian;
}

// The power of two that brings size into [1, 2) when it lies outside [1, 2^20]; else 1.
double frameScale(double size) {
    constexpr double largest = 1048576.0;  // 2^20
    if (!(size > 0.0) || !std::isfinite(size) || (size >= 1.0 && size <= largest)) return 1.0;
    int e = 0;
    std::frexp(size, &e);  // size = m 2^e, 0.5 <= m < 1
    return std::ldexp(1.0, e - 1);
}

// True for a finite double that is 0 only when its source is, and not subnormal otherwise.
bool representable(double v, double source) {
    if (!std::isfinite(v)) return false;
    return source == 0.0 || std::fabs(v) >= std::numeric_limits<double>::min();
}

// v exp(e), without an overflow or underflow in between that the product does not have.
double timesExp(double v, double e) {
    if (v == 0.0 || e == 0.0) return v;
    const double f = std::exp(e);
    if (std::isfinite(f) && f >= std::numeric_limits<double>::min()) return v * f;
    return std::copysign(std::exp(std::log(std::fabs(v)) + e), v);
}

}  // namespace

const Equation& equation(int eq) {
    return equations[std::clamp(eq, 0, equationCount - 1)];
}

double funcs(int eq, double a, double b, double c, double x) {
    switch (eq) {
        case eqLinear:
            return a * x + b;
        case eqQuadratic:
            return a * x * x + b * x + c;
        case eqPower:
            return a * std::pow(x, b) + c;
        case eqExponential:
            return a * std::exp(b * x) + c;
        case eqBertalanffy:
            return a * (1.0 - b * std::exp(-c * x));
        case eqMichaelis:
            return b + x == 0.0 ? missing : a * x / (b + x);
        case eqLogistic:
            return a / (1.0 + b * std::exp(-c * x));
        case eqGompertz:
            return a * std::exp(b * std::exp(c * x));
        case eqGaussian: {
            // In units of c: (x - b)^2 and c^2 leave the double range beyond 1E+-154 of x.
            const double z = (x - b) / c;
            return a * std::exp(-z * z / 2.0);
        }
        default:
            return 0.0;
    }
}

void quadfunc(long double x, TarrayE& p) {
    p[1] = 1.0L;
    p[2] = x;
    p[3] = x * x;
}

void QuadraticWork::prepare(int ndata) {
    u = newMatrixE(ndata, 3);
    v = newMatrixE(3, 3);
    w.assign(4, 0.0L);
    a.assign(4, 0.0L);
    t.assign(4, 0.0L);
    b.assign(std::size_t(ndata) + 1, 0.0L);
    p.assign(4, 0.0L);
}

double QuadraticWork::coefficient(int j) const {
    const long double v = a[std::size_t(j)];
    const double d = double(v);
    if (!std::isfinite(d) || (v != 0.0L && std::fabs(d) < std::numeric_limits<double>::min()))
        return NAN;
    return d;
}

double QuadraticWork::value(double x) const {
    const long double s = (x - centre) / spread;
    return double(t[1] + s * (t[2] + s * t[3]));
}

void svdfit(const TarrayD& x, const TarrayD& y, int ndata, QuadraticWork& work, int& err) {
    constexpr int ma = 3;
    constexpr long double tol = 1e-5L;
    // The basis 1, t, t^2 on t = (x - centre)/spread: calendar years, time stamps or mol/L
    // make the raw powers of x nearly collinear (or of wildly different sizes), and the cut-off
    // below then drops a singular value that least squares needs. On t the cut-off weighs the
    // basis as it does for x near 1, and the coefficients are carried back to 1, x and x^2.
    // With fewer than three distinct x the system is singular in any basis, and the answer is
    // the minimum-norm solution: that one is taken in the coefficients of 1, x and x^2 (a
    // bootstrap resample of few distinct pairs), so the basis stays raw then.
    long double centre = 0.0L, spread = 1.0L;
    if (distinctAtLeastThree(x, ndata)) {
        for (int i = 1; i <= ndata; ++i) centre += x[i];
        centre /= ndata;
        spread = 0.0L;
        for (int i = 1; i <= ndata; ++i) spread = std::max(spread, std::fabs(x[i] - centre));
        if (!(spread > 0.0L) || !std::isfinite(spread)) {
            centre = 0.0L;
            spread = 1.0L;
        }
    }
    for (int i = 1; i <= ndata; ++i) {
        quadfunc((x[i] - centre) / spread, work.p);
        for (int j = 1; j <= ma; ++j) work.u[i][j] = work.p[j];
        work.b[i] = y[i];
    }
    svdcmpext(work.u, ndata, ma, work.w, work.v, err);
    if (err != 0) return;
    long double wmax = 0.0L;
    for (int j = 1; j <= ma; ++j) wmax = std::max(wmax, work.w[j]);
    const long double thresh = tol * wmax;
    for (int j = 1; j <= ma; ++j)
        if (work.w[j] < thresh) work.w[j] = 0.0L;
    svbksbext(work.u, work.w, work.v, ndata, ma, ndata, ma, work.b, work.a);
    // c0 + c1 t + c2 t^2 with t = (x - m)/s is c2/s^2 x^2 + (c1/s - 2 m c2/s^2) x
    // + (c0 - m c1/s + m^2 c2/s^2). A coefficient that is 0 in exact arithmetic (a parabola
    // symmetric about x = 0) comes out as the rounding of its terms: within a few units in the
    // last place of the doubles it is formed from, it is 0.
    work.centre = centre;
    work.spread = spread;
    for (int j = 1; j <= ma; ++j) work.t[j] = work.a[j];
    if (centre == 0.0L && spread == 1.0L) return;
    const long double c0 = work.a[1], c1 = work.a[2] / spread, c2 = work.a[3] / spread / spread;
    const long double t1 = centre * c1, t2 = centre * centre * c2;
    work.a[1] = zeroWithin(c0 - t1 + t2, std::fabs(c0) + std::fabs(t1) + std::fabs(t2));
    work.a[2] = zeroWithin(c1 - 2.0L * centre * c2, std::fabs(c1) + std::fabs(2.0L * centre * c2));
    work.a[3] = c2;
}

void FitWork::prepare(int N) {
    tx.assign(std::size_t(N) + 1, 0.0);
    ty.assign(std::size_t(N) + 1, 0.0);
    xt.assign(std::size_t(N) + 1, 0.0);
    quad.prepare(N);
    lm.prepare(N, 3);
    newton.prepare(N);
}

void NewtonWork::prepare(int N) {
    const std::size_t n = std::size_t(std::max(N, 0));
    for (At& a : at) {
        a.f.assign(n, 0.0);
        a.g.assign(3 * n, 0.0);
        a.ok.assign(n, 0);
    }
    res.assign(n, 0.0);
    dg.assign(9 * n, 0.0);
}

QString datacheck(int eq, const TarrayD& x, const TarrayD& y, int N) {
    for (int i = 1; i <= N; ++i) {
        switch (eq) {
            case eqPower:
                if (x[i] <= 0.0 || y[i] <= 0.0) return msgNonPositive;
                break;
            case eqExponential:
            case eqLogistic:
            case eqGompertz:
                if (y[i] <= 0.0) return msgNonPositiveY;
                break;
            case eqMichaelis:
                if (x[i] == 0.0) return msgZeroX;
                break;
            default:
                break;
        }
    }
    return QString();
}

double xscale(const TarrayD& x, int N, double maxx) {
    if (maxx != 0.0) return maxx;
    double s = 0.0;
    for (int i = 1; i <= N; ++i) s = std::max(s, std::fabs(x[i]));
    return s;
}

namespace {

// The power's linearisation: its start a = exp(intercept) of the log-log line, or NaN when the
// data give none.
double powerStart(const TarrayD& x, const TarrayD& y, int N) {
    TarrayD lx(std::size_t(N) + 1, 0.0), ly(std::size_t(N) + 1, 0.0);
    for (int i = 1; i <= N; ++i) {
        if (!(x[i] > 0.0) || !(y[i] > 0.0)) return NAN;  // refused by the data check
        lx[i] = std::log(x[i]);
        ly[i] = std::log(y[i]);
    }
    double intercept = 0.0, slope = 0.0;
    if (!linearfit(lx, ly, N, intercept, slope)) return NAN;
    return std::exp(intercept);
}

// The power of two nearest the geometric mean of x (all x > 0): ln t lies about 0, and the
// power's start a = exp(intercept) is then near the size of y.
double geometricScale(const TarrayD& x, int N) {
    double meanLog2 = 0.0;
    for (int i = 1; i <= N; ++i) meanLog2 += std::log2(x[i]);
    return std::ldexp(1.0, int(std::lround(meanLog2 / N)));
}

// The frame of the power on data farther from 0 than their range: t = ln(x/x0)/s with x0 the
// smallest x and s the power of two of the spread of ln(x/x0), where a x^b + c is
// a x0^b exp(b s t) + c, the exponential of t.
Frame logFrame(const TarrayD& x, int N, double minx) {
    Frame f;
    f.logarithmic = true;
    f.origin = minx;
    double spread = 0.0;
    for (int i = 1; i <= N; ++i) spread = std::max(spread, std::log1p((x[i] - minx) / minx));
    f.scale = spread > 0.0 && std::isfinite(spread) ? std::ldexp(1.0, std::ilogb(spread)) : 1.0;
    return f;
}

// x in the frame.
double toFrame(const Frame& f, double x) {
    if (f.logarithmic) return std::log1p((x - f.origin) / f.origin) / f.scale;
    return (x - f.origin) / f.scale;
}

// The model the minimiser fits in the frame.
int frameModel(int eq, const Frame& f) {
    return f.logarithmic ? int(eqExponential) : eq;
}

// One fit in a frame: the parameters there (p), and written for x (a, b, c); the residual sum
// of squares over the data, taken in the frame, and whether the minimiser converged (within its
// evaluation limit, every parameter finite).
struct FrameFit {
    FitOutcome outcome = FitOutcome::Failed;
    double p[3] = {NAN, NAN, 0.0};
    double a = NAN, b = NAN, c = 0.0;
    double rss = HUGE_VAL;
    bool converged = false;
};

// The parameters fitted in the frame written for x (eq 2..8); false when one of them leaves the
// double range. For the power the factor a alone may leave it: it is then NaN, and the fit
// stands (its curve and residuals are taken in the frame).
bool carryback(int eq, const Frame& f, double& a, double& b, double& c) {
    const double a0 = a, b0 = b, c0 = c;
    // The shift in the units of t.
    const double shift = f.origin / f.scale;
    switch (eq) {
        case eqPower:
            if (f.logarithmic) {  // a' exp(b' ln(x/x0)/s) = a' x0^(-b'/s) x^(b'/s)
                b = b0 / f.scale;
                a = timesExp(a0, -b * std::log(f.origin));
            } else {  // a (x/s)^b = a s^-b x^b
                a = timesExp(a0, -b0 * std::log(f.scale));
            }
            if (!representable(a, a0)) a = NAN;
            return std::isfinite(b) && std::isfinite(c);
        case eqExponential:  // a exp(b (x - o)/s) = a exp(-b o/s) exp(b/s x)
            a = timesExp(a0, -b0 * shift);
            b = b0 / f.scale;
            break;
        case eqBertalanffy:  // b exp(-c (x - o)/s) = b exp(c o/s) exp(-c/s x)
        case eqLogistic:
            b = timesExp(b0, c0 * shift);
            c = c0 / f.scale;
            break;
        case eqGompertz:  // b exp(c (x - o)/s) = b exp(-c o/s) exp(c/s x)
            b = timesExp(b0, -c0 * shift);
            c = c0 / f.scale;
            break;
        case eqMichaelis:  // a t/(b + t) = a x/(s b + x)
            b = b0 * f.scale;
            break;
        case eqGaussian:  // (t - b)/c = (x - (o + s b))/(s c)
            b = f.origin + f.scale * b0;
            c = c0 * f.scale;
            break;
        default:
            break;
    }
    return representable(a, a0) && representable(b, b0) && representable(c, c0);
}

// The derivatives g[0..n-1] of model (2..8) at t with respect to its parameters p; false where
// the minimiser's model 7 caps an exponent there (its curve is then not that of funcs).
bool modelGradient(int model, const double* p, double t, double* g) {
    const double a = p[0], b = p[1], c = p[2];
    switch (model) {
        case eqPower: {
            const double tb = std::pow(t, b);
            g[0] = tb;
            g[1] = a * tb * std::log(t);
            g[2] = 1.0;
            return true;
        }
        case eqExponential: {
            const double e = std::exp(b * t);
            g[0] = e;
            g[1] = a * t * e;
            g[2] = 1.0;
            return true;
        }
        case eqBertalanffy: {
            const double e = std::exp(-c * t);
            g[0] = 1.0 - b * e;
            g[1] = -a * e;
            g[2] = a * b * t * e;
            return true;
        }
        case eqMichaelis: {
            const double d = b + t;
            g[0] = t / d;
            g[1] = -a * t / (d * d);
            return true;
        }
        case eqLogistic: {
            const double e = std::exp(-c * t), d = 1.0 + b * e;
            g[0] = 1.0 / d;
            g[1] = -a * e / (d * d);
            g[2] = a * b * t * e / (d * d);
            return true;
        }
        case eqGompertz: {
            if (c * t > 70.0) return false;
            const double e = std::exp(c * t), E = b * e;
            if (E > 70.0) return false;
            const double f = a * std::exp(E);
            g[0] = std::exp(E);
            g[1] = f * e;
            g[2] = f * b * t * e;
            return true;
        }
        case eqGaussian: {
            const double z = (t - b) / c, f = std::exp(-z * z / 2.0);
            g[0] = f;
            g[1] = a * f * z / c;
            g[2] = a * f * z * z / c;
            return true;
        }
        default:
            return false;
    }
}

// The curve of model and its gradient with parameters q at t[1..N].
void curveAt(int model, int n, const double* q, const TarrayD& t, int N, NewtonWork::At& at) {
    double g[3] = {0.0, 0.0, 0.0};
    for (int i = 1; i <= N; ++i) {
        at.f[i - 1] = funcs(model, q[0], q[1], q[2], t[i]);
        at.ok[i - 1] = modelGradient(model, q, t[i], g);
        for (int j = 0; j < n; ++j) at.g[3 * (i - 1) + j] = g[j];
    }
}

// The sums of a Newton step over the N points: r = J'(y - f) and A = J'J - sum (y - f) f'', from
// the gradients G[3 i + j], residuals res[i] and gradient differences D[9 i + 3 j + k]. Each
// element is summed in extended precision in the order of the points; a row's n + 1 sums run
// side by side, in registers.
template <int n>
void newtonSums(const double* G, const double* res, const double* D, int N, long double (&A)[3][3],
                long double (&r)[3]) {
    for (int j = 0; j < n; ++j) {
        long double s = 0.0L, a[n] = {};
        for (int i = 0; i < N; ++i) {
            const double* g = G + 3 * i;
            s += (long double)g[j] * res[i];
            for (int k = 0; k < n; ++k) {
                a[k] += (long double)g[j] * g[k];
                a[k] -= (long double)res[i] * D[9 * i + 3 * j + k];
            }
        }
        r[j] = s;
        for (int k = 0; k < n; ++k) A[j][k] = a[k];
    }
}

// One Newton step of the residual sum of squares of model with n parameters p at t[1..N],
// y[1..N], with the curve and gradient at p in `at`: H d = J'(y - f), H = J'J - sum (y - f) f''
// with f'' by differences of the analytic gradient (its accuracy moves the rate of the steps, not
// where they end, which the gradient alone decides). Solved in extended precision with the
// columns scaled to a unit diagonal. False where a derivative is not finite or H is not positive
// definite (no minimum about p).
bool newtonStep(int model, int n, const double* p, const NewtonWork::At& at, const TarrayD& t,
                const TarrayD& y, int N, NewtonWork& work, double* d) {
    long double A[3][3] = {}, r[3] = {};
    double gh[3] = {0.0, 0.0, 0.0}, h[3] = {0.0, 0.0, 0.0};
    double shifted[3][3];
    for (int k = 0; k < n; ++k) {
        h[k] = p[k] != 0.0 ? 1e-6 * std::fabs(p[k]) : 1e-6;
        for (int j = 0; j < 3; ++j) shifted[k][j] = p[j];
        shifted[k][k] = p[k] + h[k];
        h[k] = shifted[k][k] - p[k];
    }
    const double* G = at.g.data();
    double* D = work.dg.data();
    for (int i = 1; i <= N; ++i) {
        if (!at.ok[i - 1]) return false;
        const double* g = G + 3 * (i - 1);
        for (int j = 0; j < n; ++j)
            if (!std::isfinite(g[j])) return false;
        work.res[i - 1] = y[i] - at.f[i - 1];
        for (int k = 0; k < n; ++k) {
            if (!modelGradient(model, shifted[k], t[i], gh)) return false;
            for (int j = 0; j < n; ++j) D[9 * (i - 1) + 3 * j + k] = (gh[j] - g[j]) / h[k];
        }
    }
    if (n == 2)
        newtonSums<2>(G, work.res.data(), D, N, A, r);
    else
        newtonSums<3>(G, work.res.data(), D, N, A, r);
    for (int j = 0; j < n; ++j)
        for (int k = j + 1; k < n; ++k) A[j][k] = A[k][j] = (A[j][k] + A[k][j]) / 2.0L;
    long double scale[3] = {1.0L, 1.0L, 1.0L};
    for (int j = 0; j < n; ++j) {
        if (!(A[j][j] > 0.0L) || !std::isfinite(double(A[j][j]))) return false;
        scale[j] = 1.0L / std::sqrt(A[j][j]);
    }
    for (int j = 0; j < n; ++j) {
        r[j] *= scale[j];
        for (int k = 0; k < n; ++k) A[j][k] *= scale[j] * scale[k];
    }
    // Cholesky: L L' = A.
    long double L[3][3] = {};
    for (int j = 0; j < n; ++j) {
        long double v = A[j][j];
        for (int k = 0; k < j; ++k) v -= L[j][k] * L[j][k];
        // Not positive definite within the rounding of the scaled system: no step.
        if (!(v > 1e-15L)) return false;
        L[j][j] = std::sqrt(v);
        for (int i = j + 1; i < n; ++i) {
            long double w = A[i][j];
            for (int k = 0; k < j; ++k) w -= L[i][k] * L[j][k];
            L[i][j] = w / L[j][j];
        }
    }
    long double z[3] = {}, x[3] = {};
    for (int j = 0; j < n; ++j) {
        long double v = r[j];
        for (int k = 0; k < j; ++k) v -= L[j][k] * z[k];
        z[j] = v / L[j][j];
    }
    for (int j = n - 1; j >= 0; --j) {
        long double v = z[j];
        for (int k = j + 1; k < n; ++k) v -= L[k][j] * x[k];
        x[j] = v / L[j][j];
    }
    for (int j = 0; j < n; ++j) {
        d[j] = double(x[j] * scale[j]);
        if (!std::isfinite(d[j])) return false;
    }
    return true;
}

// How far parameters q move the curve of model from its values `from` at the data, and the
// rounding of the terms the curve is formed from there; the residual sum of squares at q. The
// curve and gradient at q are left in `to` for the step that starts there.
struct Move {
    double moved = 0.0, rounding = 0.0, rss = 0.0;
};
Move curveMove(int model, int n, const NewtonWork::At& from, const double* q, NewtonWork::At& to,
               const TarrayD& t, const TarrayD& y, int N) {
    Move m;
    curveAt(model, n, q, t, N, to);
    double size = 0.0;
    for (int i = 1; i <= N; ++i) {
        const double f0 = from.f[i - 1], f1 = to.f[i - 1];
        m.moved = std::max(m.moved, std::fabs(f1 - f0));
        double terms = std::fabs(f1);
        if (to.ok[i - 1])
            for (int j = 0; j < n; ++j) terms += std::fabs(to.g[3 * (i - 1) + j] * q[j]);
        size = std::max(size, terms);
        m.rss += (y[i] - f1) * (y[i] - f1);
    }
    m.rounding = boundSlack(size, 64.0);
    if (!std::isfinite(m.moved) || !std::isfinite(m.rss)) m.moved = m.rss = HUGE_VAL;
    return m;
}

// Past the minimiser's converged stop, whose test of the relative reduction of the sum of squares
// (1e-14) ends a fit in a flat valley some 1E-6 short of its optimum (iris: exponential a
// 7.956854 for 7.956843): Newton steps carry the fit on to the digits the data carry. A
// step is taken only where the next one is shorter, contracting fast enough to reach the
// rounding of the curve within the steps left, and where it keeps the residual sum of squares
// within its rounding; steps that do not contract walk along a ridge towards no finite optimum,
// and the fit stays where it is.
void polish(int model, int n, double* p, const TarrayD& t, const TarrayD& y, int N,
            NewtonWork& work) {
    constexpr int steps = 20;
    double d[3] = {0.0, 0.0, 0.0};
    double cur[3] = {p[0], p[1], p[2]};
    // The curve where a step starts and where it lands, swapped as the steps go on.
    NewtonWork::At* here = &work.at[0];
    NewtonWork::At* ahead = &work.at[1];
    curveAt(model, n, cur, t, N, *here);
    double rss = 0.0;
    for (int i = 1; i <= N; ++i) rss += (y[i] - here->f[i - 1]) * (y[i] - here->f[i - 1]);
    if (!std::isfinite(rss)) rss = HUGE_VAL;
    if (!newtonStep(model, n, cur, *here, t, y, N, work, d)) return;
    double next[3] = {cur[0], cur[1], cur[2]};
    for (int j = 0; j < n; ++j) next[j] += d[j];
    Move step = curveMove(model, n, *here, next, *ahead, t, y, N);
    for (int k = 1; k <= steps; ++k) {
        const double rssSlack =
            boundSlack(rss, boundUnits * N) + 2.0 * std::sqrt(rss * N) * step.rounding;
        if (!(step.rss <= rss + rssSlack)) return;
        if (step.moved <= step.rounding) {
            std::copy(next, next + n, p);
            return;
        }
        std::swap(here, ahead);  // the curve at next
        double after[3] = {next[0], next[1], next[2]};
        if (!newtonStep(model, n, next, *here, t, y, N, work, d)) return;
        for (int j = 0; j < n; ++j) after[j] += d[j];
        const Move following = curveMove(model, n, *here, after, *ahead, t, y, N);
        if (!(following.moved <= following.rounding ||
              (following.moved < step.moved &&
               std::log(following.rounding / following.moved) >=
                   (steps - k) * std::log(following.moved / step.moved))))
            return;
        std::copy(next, next + n, p);
        std::copy(next, next + n, cur);
        rss = step.rss;
        std::copy(after, after + 3, next);
        step = following;
    }
}

// True when the curve of model (2..8) with parameters p is, at every t[1..N], what it is with
// its varying term 0 (or, for the logistic and Gompertz, infinite): c for the power and the
// exponential, a for von Bertalanffy, the logistic and Gompertz, 0 for Michaelis-Menten and the
// Gaussian (and the logistic and Gompertz at the other end). Such a curve is a constant the
// parameters do not describe: y = 0*exp(0.16477x) - 0 is no fit.
bool vanishes(int model, const double* p, const TarrayD& t, int N) {
    double rest[2] = {0.0, 0.0};
    int ends = 1;
    switch (model) {
        case eqPower:
        case eqExponential:
            rest[0] = p[2];
            break;
        case eqBertalanffy:
            rest[0] = p[0];
            break;
        case eqLogistic:
        case eqGompertz:
            rest[0] = p[0];
            ends = 2;
            break;
        default:
            break;
    }
    for (int k = 0; k < ends; ++k) {
        bool all = true;
        for (int i = 1; i <= N && all; ++i) all = funcs(model, p[0], p[1], p[2], t[i]) == rest[k];
        if (all) return true;
    }
    return false;
}

FrameFit fitinframe(int eq, const TarrayD& x, const TarrayD& y, int N, double maxx, double maxy,
                    double gaussCentre, const Frame& frame, FitWork& work) {
    FrameFit r;
    const bool identity = frame.identity();
    const TarrayD& t = identity ? x : work.xt;
    double tmax = maxx, centre = gaussCentre;
    if (!identity) {
        for (int i = 1; i <= N; ++i) work.xt[i] = toFrame(frame, x[i]);
        tmax = toFrame(frame, maxx);
        centre = frame.logarithmic ? NAN : (gaussCentre - frame.origin) / frame.scale;
    }
    const int model = frameModel(eq, frame);
    double a = 0.0, b = 0.0, c = 0.0;
    r.outcome = startvalues(model, t, y, N, tmax, maxy, centre, work, a, b, c);
    if (r.outcome != FitOutcome::Ok) return r;
    levenberg::lmcontrol control = levenberg::lmcontroldefault;
    levenberg::lmstatus status;
    double par[3] = {a, b, c};
    levenberg::lmminimize(equation(eq).k, par, t, y, N, model, control, status, false, work.lm);
    if (eq == eqMichaelis) par[2] = c;
    const bool stopped = status.info >= 1 && status.info <= 8 && status.info != 5;
    if (stopped && finite3(par[0], par[1], par[2]))
        polish(model, equation(eq).k, par, t, y, N, work.newton);
    r.p[0] = par[0];
    r.p[1] = par[1];
    r.p[2] = par[2];
    r.converged = status.info != 5 && status.info < 10 && finite3(par[0], par[1], par[2]);
    double s = 0.0;
    bool finiteCurve = true;
    for (int i = 1; i <= N; ++i) {
        const double v = funcs(model, par[0], par[1], par[2], t[i]);
        finiteCurve = finiteCurve && std::isfinite(v);
        s += (y[i] - v) * (y[i] - v);
    }
    r.rss = std::isfinite(s) ? s : HUGE_VAL;
    r.a = par[0];
    r.b = par[1];
    r.c = par[2];
    // A curve that overflows at the data (a of 0 times exp(b x) beyond the range) has no
    // value there; one whose varying term vanished at every point (a power of 0, an exponent
    // far below the double range) is the minimiser lost, not a fit.
    if (!finiteCurve) {
        r.outcome = FitOutcome::OutOfRange;
        return r;
    }
    if (vanishes(model, par, t, N)) {
        r.outcome = FitOutcome::Undefined;
        return r;
    }
    if (identity) return r;
    if (!carryback(eq, frame, r.a, r.b, r.c)) {
        r.outcome = FitOutcome::OutOfRange;
        return r;
    }
    // Parameters in range can still overflow in the curve at the data (a near the smallest
    // double times exp(b x) near the largest).
    if (eq != eqPower)
        for (int i = 1; i <= N; ++i)
            if (!std::isfinite(funcs(eq, r.a, r.b, r.c, x[i]))) r.outcome = FitOutcome::OutOfRange;
    return r;
}

// The frames a fit is tried in: the primary one, that of the steps written for x (x itself,
// scaled by a power of two outside ordinary units), and for data farther from 0 than their
// range (calendar years, time stamps) the alternative one, shifted to start at 0 (for the
// power, on the logarithm of x over its smallest value).
struct Frames {
    Frame primary, alternative;
    bool hasAlternative = false;
};
Frames candidateframes(int eq, const TarrayD& x, const TarrayD& y, int N, double minx,
                       double maxx) {
    Frames f;
    if (eq < eqPower || eq >= equationCount || N < 1) return f;
    const double range = maxx - minx;
    const double extent = std::max(std::fabs(minx), std::fabs(maxx));
    const bool far = minx > range || maxx < -range;
    if (shiftable(eq)) {
        f.primary.scale = frameScale(extent);
        if (far) {
            f.alternative.origin = minx;
            f.alternative.scale = frameScale(range);
            f.hasAlternative = true;
        }
        return f;
    }
    if (eq == eqMichaelis) {
        f.primary.scale = frameScale(extent);
        return f;
    }
    // The power: x itself in ordinary units where the log-log start is a normal double; else
    // x over the power of two nearest its geometric mean, which a scale of x leaves the same.
    if (!(minx > 0.0)) return f;  // refused by the data check
    const double start = powerStart(x, y, N);
    const bool ordinary = extent >= 1.0 && extent <= 1048576.0;
    if (!ordinary || !std::isfinite(start) || start < std::numeric_limits<double>::min())
        f.primary.scale = geometricScale(x, N);
    if (far && range > 0.0) {
        f.alternative = logFrame(x, N, minx);
        f.hasAlternative = true;
    }
    return f;
}

// True when fit r may be shown.
bool usable(const FrameFit& r) {
    return r.outcome == FitOutcome::Ok && finite3(r.p[0], r.p[1], r.p[2]);
}

// True when r is a fit the minimiser reached, whether or not its parameters can be written for
// x: its curve is finite at the data and varies.
bool reached(const FrameFit& r) {
    return (r.outcome == FitOutcome::Ok || r.outcome == FitOutcome::OutOfRange) &&
           finite3(r.p[0], r.p[1], r.p[2]) && r.rss < HUGE_VAL;
}

// The fit of the full data as shown: that of the primary frame, unless the alternative's has a
// lower residual sum of squares where the minimiser did not converge in the primary (its
// evaluation limit, a parameter not finite), or a far lower one where it did. A better
// alternative whose parameters cannot be written for x refuses the fit with that reason: the
// worse one is not shown in its place.
FrameFit shownfit(int eq, const TarrayD& x, const TarrayD& y, int N, double minx, double maxx,
                  double maxy, FitWork& work, Frame& frame) {
    const Frames frames = candidateframes(eq, x, y, N, minx, maxx);
    frame = frames.primary;
    FrameFit first = fitinframe(eq, x, y, N, maxx, maxy, NAN, frames.primary, work);
    if (!frames.hasAlternative) return first;
    FrameFit second = fitinframe(eq, x, y, N, maxx, maxy, NAN, frames.alternative, work);
    // A converged fit gives way only to one whose residual sum of squares is lower by more than
    // 1e-6 of it, far beyond the minimiser's own tolerances (1e-14): it stopped falsely, as the
    // steps written for x do on a Gaussian over time stamps. On the ridges where growth curves
    // over data far from 0 run towards the line, both stop within that of each other.
    const bool betterByFar = second.rss < first.rss * (1.0 - 1e-6);
    const bool better =
        reached(second) &&
        (!usable(first) || (first.converged ? betterByFar : second.rss < first.rss));
    if (better) {
        if (usable(second)) frame = frames.alternative;
        return second;
    }
    // Neither can be shown: the primary's reason, unless that was a failure of the steps the
    // alternative came through to a fit beyond the double range.
    if (!usable(first) && first.outcome != FitOutcome::OutOfRange &&
        second.outcome == FitOutcome::OutOfRange)
        return second;
    return first;
}

}  // namespace

Frame fitframe(int eq, const TarrayD& x, const TarrayD& y, int N, double minx, double maxx,
               double maxy) {
    if (eq < eqPower || eq >= equationCount || N < 1) return Frame();
    FitWork work;
    work.prepare(N);
    Frame frame;
    shownfit(eq, x, y, N, minx, maxx, maxy, work, frame);
    return frame;
}

FitOutcome fitparameters(int eq, const TarrayD& x, const TarrayD& y, int N, double maxx,
                         double maxy, double gaussCentre, const Frame& frame, FitWork& work,
                         double& a, double& b, double& c) {
    if (eq == eqLinear) {
        double intercept = 0.0, slope = 0.0;
        if (!linearfit(x, y, N, intercept, slope)) return FitOutcome::Failed;
        a = slope;
        b = intercept;
        c = 0.0;
        return FitOutcome::Ok;
    }
    if (eq == eqQuadratic) {
        int err = 0;
        svdfit(x, y, N, work.quad, err);
        if (err != 0) return FitOutcome::Failed;
        a = work.quad.coefficient(3);
        b = work.quad.coefficient(2);
        c = work.quad.coefficient(1);
        return FitOutcome::Ok;
    }
    const FrameFit r = fitinframe(eq, x, y, N, maxx, maxy, gaussCentre, frame, work);
    a = r.a;
    b = r.b;
    if (eq != eqMichaelis) c = r.c;
    return r.outcome;
}

Fit fitequation(int eq, const TarrayD& x, const TarrayD& y, int N, double maxx, double maxy) {
    Fit f;
    f.error = datacheck(eq, x, y, N);
    if (!f.error.isEmpty()) return f;
    FitWork work;
    work.prepare(N);
    const auto range = std::minmax_element(x.begin() + 1, x.begin() + N + 1);
    const double minx = *range.first, maxX = *range.second;
    FitOutcome outcome = FitOutcome::Failed;
    QString decomposition;
    Frame frame;
    FrameFit framed;
    {
        const ErrorCapture capture;
        if (eq == eqLinear || eq == eqQuadratic) {
            outcome = fitparameters(eq, x, y, N, maxx, maxy, NAN, frame, work, f.a, f.b, f.c);
        } else {
            framed = shownfit(eq, x, y, N, minx, maxX, maxy, work, frame);
            outcome = framed.outcome;
            f.a = framed.a;
            f.b = framed.b;
            f.c = eq == eqMichaelis ? 0.0 : framed.c;
        }
        decomposition = capture.first();
    }
    switch (outcome) {
        case FitOutcome::Ok:
            break;
        case FitOutcome::Failed:
            f.error = decomposition.isEmpty() ? QString(msgIdenticalX) : decomposition;
            return f;
        case FitOutcome::Undefined:
            f.error = msgNoStart;
            return f;
        case FitOutcome::OutOfRange:
            f.a = f.b = NAN;
            f.c = 0.0;
            f.error = msgOutOfRange;
            return f;
    }
    // The curve and the residuals where the fit was made: in the frame, where a parameter
    // written for x may have left the double range (a power's factor, a quadratic's x^2
    // coefficient at x near 1E200).
    std::function<double(double)> value;
    if (eq == eqQuadratic) {
        const QuadraticWork& q = work.quad;
        value = [&q](double v) { return q.value(v); };
    } else if (eq == eqLinear || frame.identity()) {
        value = [&](double v) { return funcs(eq, f.a, f.b, f.c, v); };
    } else {
        const int model = frameModel(eq, frame);
        value = [&, model](double v) {
            return funcs(model, framed.p[0], framed.p[1], framed.p[2], toFrame(frame, v));
        };
    }
    double s = 0.0;
    for (int i = 1; i <= N; ++i) s += (y[i] - value(x[i])) * (y[i] - value(x[i]));
    f.rss = s;
    // A power whose factor a leaves the double range and whose curve fits worse than the
    // least-squares line (the power of exponent 1) is a stop of the minimiser short of the
    // least-squares fit, whose factor lies beyond the range too (time stamps with a peak in y).
    if (eq == eqPower && std::isnan(f.a)) {
        double intercept = 0.0, slope = 0.0, line = 0.0;
        if (linearfit(x, y, N, intercept, slope))
            for (int i = 1; i <= N; ++i) {
                const double r = y[i] - (intercept + slope * x[i]);
                line += r * r;
            }
        if (!(s <= line)) {
            f.a = f.b = NAN;
            f.c = 0.0;
            f.rss = NAN;
            f.error = msgOutOfRange;
            return f;
        }
    }
    f.curve.x.assign(curvePoints + 1, 0.0);
    f.curve.y.assign(curvePoints + 1, 0.0);
    for (int i = 1; i <= curvePoints; ++i) {
        f.curve.x[i] = curvex(minx, maxX, i);
        f.curve.y[i] = finiteOrMissing(value(f.curve.x[i]));
    }
    return f;
}

double rss(int eq, double a, double b, double c, const TarrayD& x, const TarrayD& y, int N) {
    double s = 0.0;
    for (int i = 1; i <= N; ++i) {
        const double r = y[i] - funcs(eq, a, b, c, x[i]);
        s += r * r;
    }
    return s;
}

double akaike(double rss, int N, int k) {
    const int dof = N - k - 1;
    if (dof <= 0) return NAN;
    return 2.0 * k + rss + 2.0 * k * (k + 1) / dof;
}

double curvex(double minx, double maxx, int i) {
    return minx + (maxx - minx) * (i - 1) / (curvePoints - 1);
}

Curve curve(int eq, double a, double b, double c, double minx, double maxx) {
    Curve k;
    k.x.assign(curvePoints + 1, 0.0);
    k.y.assign(curvePoints + 1, 0.0);
    for (int i = 1; i <= curvePoints; ++i) {
        k.x[i] = curvex(minx, maxx, i);
        k.y[i] = finiteOrMissing(funcs(eq, a, b, c, k.x[i]));
    }
    return k;
}

BootstrapResult bootstrap(int eq, const TarrayD& x, const TarrayD& y, int N, double minx,
                          double maxx, double maxy, double centre, const Progress& progress,
                          const BootstrapOptions& options) {
    BootstrapResult r;
    constexpr int R = bootReplicates;
    FitWork work;
    work.prepare(N);
    TarrayD xs(std::size_t(N) + 1, 0.0), ys(std::size_t(N) + 1, 0.0);
    TarrayD A(R + 1, 0.0), B(R + 1, 0.0), C(R + 1, 0.0);
    // Column i holds the replicates' curve values at abscissa i, ready to be sorted in place.
    TarrayDD curves(curvePoints + 1, TarrayD(R + 1, 0.0));
    TarrayD cx(curvePoints + 1, 0.0);
    for (int i = 1; i <= curvePoints; ++i) cx[i] = curvex(minx, maxx, i);
    const Frame frame = fitframe(eq, x, y, N, minx, maxx, maxy);

    for (int k = 1; k <= R; ++k) {
        if (k % 200 == 0) reportProgress(progress, k - 1, R);
        double as = 0.0, bs = 0.0, cs = 0.0;
        bool made = false;
        while (!made && r.attempts < options.maxAttempts) {
            ++r.attempts;
            for (int i = 1; i <= N; ++i) {
                const int j = rtlRandomInt(N) + 1;
                xs[i] = x[j];
                ys[i] = y[j];
            }
            as = bs = cs = 0.0;
            made = fitparameters(eq, xs, ys, N, maxx, maxy, centre, frame, work, as, bs, cs) ==
                       FitOutcome::Ok &&
                   finite3(as, bs, cs);
        }
        if (!made) {
            r.error = msgBootstrapFailed;
            return r;
        }
        A[k] = as;
        B[k] = bs;
        C[k] = cs;
        for (int i = 1; i <= curvePoints; ++i) curves[i][k] = funcs(eq, as, bs, cs, cx[i]);
        r.made = k;
    }

    const PercentilePositions pos = bootPositions(R);  // the 50th and the 1950th
    const int lo = pos.lo, hi = pos.hi;
    heapsort(R, A);
    heapsort(R, B);
    heapsort(R, C);
    r.alo = A[lo];
    r.ahi = A[hi];
    r.blo = B[lo];
    r.bhi = B[hi];
    r.clo = C[lo];
    r.chi = C[hi];
    r.conflo.assign(curvePoints + 1, 0.0);
    r.confhi.assign(curvePoints + 1, 0.0);
    for (int i = 1; i <= curvePoints; ++i) {
        heapsort(R, curves[i]);
        r.conflo[i] = finiteOrMissing(curves[i][lo]);
        r.confhi[i] = finiteOrMissing(curves[i][hi]);
    }
    return r;
}

}  // namespace nonlinear
