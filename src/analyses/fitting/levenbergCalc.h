// The Levenberg-Marquardt minimiser (the program's levenbergUnit): least-squares fits of the
// seven built-in models y = f(x) with two or three parameters, used by the nonlinear fit and the
// species packing windows.
//
// The method is MINPACK's lmdif (More, Garbow and Hillstrom, Argonne report ANL-80-74, 1980;
// More, "The Levenberg-Marquardt algorithm: implementation and theory", Lecture Notes in
// Mathematics 630, 1978): a forward-difference Jacobian, a QR factorisation with column pivoting
// (qrfac), a trust region adapted from the ratio of actual to predicted reduction, the damping
// parameter found by lmpar, the damped system solved by Givens rotations (qrsolv) and an
// overflow-safe Euclidean norm (enorm). The control record, its defaults and the status codes
// are the program's own and fixed by design.
//
// Parameters are 0-based (par[0..n-1] = a, b, c); the data x[1..m], y[1..m] are 1-based vectors
// of complete pairs (no missing values). lmdif itself takes any residual function, so that it can
// be checked on the standard test problems; the windows call lmminimize with a model kind.
// Nothing here shows a box of its own: the progress printout asked for goes, text by text, to a
// sink the caller gives, by default the program's error box (the core's message hook, which the
// window layer points at a modal box).
#pragma once

#include <QString>
#include <functional>
#include <type_traits>
#include <vector>

#include "core/arrays.h"

namespace levenberg {

// The control record of one fit.
struct lmcontrol {
    double ftol;       // relative reduction of the sum of squares that ends the fit
    double xtol;       // relative trust-region size (against the scaled parameters) that ends it
    double gtol;       // largest cosine between residuals and a Jacobian column that ends it
    double epsilon;    // forward-difference step factor sqrt(max(epsilon, machine precision))
    double stepbound;  // factor of the initial trust-region radius
    int maxcall;       // evaluations are limited to maxcall * (n + 1)
    int scale_diag;    // non-zero: parameters scaled by their Jacobian column norms
    int printflags;    // progress printout (see lmprintout)
};

// The one default record; every caller copies it before a fit.
inline constexpr lmcontrol lmcontroldefault = {1e-14, 1e-14, 1e-14, 1e-14, 100.0, 100, 1, 0};

// Why a fit stopped (info): 0 zero residuals; 1 ftol reached; 2 xtol reached; 3 both; 4 gtol
// reached; 5 evaluation limit; 6, 7, 8 ftol, xtol, gtol too small for the machine precision;
// 10 improper input; 11 the residual function asked to stop.
struct lmstatus {
    double fnorm = 0.0;  // Euclidean norm of the final residuals
    int nfev = 0;        // evaluations made
    int info = 0;
};

// Where the progress printout goes: one call per text, each text a message box of its own. An
// empty sink stands for the program's error box (showError of core/messages.h).
using LmPrintSink = std::function<void(const QString&)>;

// Machine precision and the smallest magnitude treated as zero residuals. dwarf is compared in
// extended precision: a norm at or below it is 0 or one of the two smallest subnormal Doubles.
inline constexpr double lmMachep = 5.55e-17;
inline constexpr long double lmDwarf = 9.9e-324L;

// A residual function: fvec[0..m-1] at par[0..n-1]; it may set info below 0 to stop the fit.
// A light reference to a callable that outlives the fit (no copy, no allocation).
class LmFunction {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, LmFunction>>>
    LmFunction(F& f)  // NOLINT(google-explicit-constructor)
        : context_(&f), call_([](void* c, const double* par, double* fvec, int& info) {
              (*static_cast<F*>(c))(par, fvec, info);
          }) {}
    void operator()(const double* par, double* fvec, int& info) const {
        call_(context_, par, fvec, info);
    }

private:
    void* context_;
    void (*call_)(void*, const double*, double*, int&);
};

// The work arrays of one fit, 0-based: fvec (m residuals), diag (n scale factors), qtf (n),
// fjac (n * m, column j at j * m), wa1, wa2, wa3 (n), wa4 (m) and ipvt (n). prepare sizes them
// and fills them with zeros; a held LmWork is reused without allocating once it is large enough.
struct LmWork {
    std::vector<double> fvec, diag, qtf, fjac, wa1, wa2, wa3, wa4;
    std::vector<int> ipvt;
    void prepare(int m, int n);
};

// The smaller and the larger of two numbers.
double lmmin(double a, double b);
double lmmax(double a, double b);

// Euclidean norm of v[start .. start + n - 1] by MINPACK's three sums: magnitudes up to 1e-160
// and from 1e150/n on are summed apart, scaled, so that nothing overflows or underflows.
double enorm(int n, const double* v, int start = 0);

// MINPACK qrfac: Householder QR factorisation of the m x n matrix a (column j at a[j * m]) with
// column pivoting when pivot is set (the remaining column of largest norm first, the first of
// equal ones). On return the upper triangle of a holds R without its diagonal, which is in
// rdiag, the lower part the Householder vectors; acnorm holds the norms of a's columns, ipvt
// the permutation (column ipvt[j] of a is column j of the factorised matrix). wa: n work values.
void qrfac(int m, int n, double* a, bool pivot, int* ipvt, double* rdiag, double* acnorm,
           double* wa);

// MINPACK qrsolv: with R from qrfac in the upper triangle of r (leading dimension ldr), solves
// in the least-squares sense [A; D] x = [b; 0] for D = diag(diag) by Givens rotations, given
// qtb = the first n elements of Q^T b. The strict lower triangle of r receives the transposed
// triangular factor S, sdiag its diagonal. A singular S is solved on its leading non-singular
// part, the rest of x being 0. wa: n work values.
void qrsolv(int n, double* r, int ldr, const int* ipvt, const double* diag, const double* qtb,
            double* x, double* sdiag, double* wa);

// MINPACK lmpar: the damping parameter par for which the step x of the damped system has a
// scaled length ||diag * x|| within 10 % of delta (or par = 0 for the Gauss-Newton step when that
// is short enough); at most 11 solves with qrsolv. r, ipvt, qtb as from qrfac; on return x is the
// step, xdi = diag * x, sdiag and the lower triangle of r as from qrsolv. aux: n work values.
void lmpar(int n, double* r, int ldr, const int* ipvt, const double* diag, const double* qtb,
           double delta, double& par, double* x, double* sdiag, double* aux, double* xdi);

// Residuals of the built-in models: fvec[i - 1] = y[i] - f(x[i]), i = 1..m, for kind
//   2 power p0 x^p1 + p2            3 exponential p0 exp(p1 x) + p2
//   4 von Bertalanffy p0 (1 - p1 exp(-p2 x))      5 Michaelis-Menten p0 x / (p1 + x)
//   6 logistic p0 / (1 + p1 exp(-p2 x))
//   7 Gompertz p0 exp(E), E = p1 exp(min(p2 x, 70)) capped at 70
//   8 Gaussian p0 exp(-(x - p1)^2 / (2 p2^2))
// info is not changed; for another kind fvec is left as it is.
void lmresiduals(const double* par, int m, double* fvec, const TarrayD& x, const TarrayD& y,
                 int& info, int kind);

// The minimisation proper (MINPACK lmdif) of the m residuals of f over the n parameters par,
// with the tolerances, the evaluation limit maxfev, the difference step epsfcn, the scaling mode
// (1: from the Jacobian's column norms; 2: the caller's w.diag, all positive) and the initial
// radius factor. w must be prepared for m and n (w.diag filled in mode 2). On return par holds
// the last accepted parameters, w.fvec their residuals, info and nfev the outcome. With a sink,
// lmprintout hands it the progress that printflags selects.
void lmdif(int m, int n, double* par, const LmFunction& f, double ftol, double xtol, double gtol,
           int maxfev, double epsfcn, int mode, double factor, int& info, int& nfev, LmWork& w,
           const LmPrintSink* print = nullptr, int printflags = 0);

// Fits model kind with n free parameters to (x[i], y[i]), i = 1..m, from the start values in par
// (returned fitted); status tells how it ended. With print, the progress that
// control.printflags selects goes text by text to show (empty: the program's error box). The
// work arrays are made for the fit.
void lmminimize(int n, double* par, const TarrayD& x, const TarrayD& y, int m, int kind,
                const lmcontrol& control, lmstatus& status, bool print,
                const LmPrintSink& show = {});
// The same with the caller's work arrays (a bootstrap's replicate loop allocates nothing).
void lmminimize(int n, double* par, const TarrayD& x, const TarrayD& y, int m, int kind,
                const lmcontrol& control, lmstatus& status, bool print, LmWork& work,
                const LmPrintSink& show = {});
// The same for any residual function of m values.
void lmminimize(int n, double* par, int m, const LmFunction& f, const lmcontrol& control,
                lmstatus& status, bool print, LmWork& work, const LmPrintSink& show = {});

// The progress printout, handed to show text by text, as printflags selects: bit 1 where in the
// fit the call stands (iflag 0 start, 1 Jacobian of pass iter, 2 trial step, -1 end after nfev
// evaluations); bit 2 the parameters and the residual norm; bit 8 at every call, or bit 4 at the
// end only, the residuals. Numbers with up to 15 significant digits.
void lmprintout(int n, const double* par, int m, const double* fvec, int printflags, int iflag,
                int iter, int nfev, const LmPrintSink& show);

}  // namespace levenberg
