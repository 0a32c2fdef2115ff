// ARMA models: the exact Gaussian likelihood of a zero-mean ARMA series by the fast Kalman-type
// recursion (Applied Statistics algorithm AS 197, with Tunnicliffe Wilson's autocovariances)
// and its maximisation by the Nelder-Mead simplex (AS 47) over partial autocorrelations, so
// that every fitted model is stationary and invertible; the intervention analysis of the ARMA
// window.
//
// Model of the recursion: y_t = sum phi_k y_{t-k} + e_t - sum psi_k e_{t-k}. Fitted coefficients
// are stored negated (alpha = -phi, beta = -psi): y_t + sum alpha_k y_{t-k} = e_t + sum beta_k
// e_{t-k}. Vectors from index 1.
#pragma once

#include <QString>

#include "core/arrays.h"
#include "core/progress.h"

namespace arma {

// The work vectors of the likelihood recursion (orders up to 20 in all).
struct Work {
    TarrayD vw = TarrayD(23, 0.0), vl = TarrayD(23, 0.0), vk = TarrayD(23, 0.0);
};

// Partial autocorrelations a[1..p] into coefficients, in place, negated.
void partar(TarrayD& a, int p);

void wilson(const TarrayD& alpha, int np, const TarrayD& beta, int nq, TarrayD& acf, int ma,
            TarrayD& cvli, int mxpqp1, TarrayD& alph, int mxpq, int& ier);

void lkhood(const TarrayD& alpha, int np, const TarrayD& beta, int nq, const TarrayD& y, TarrayD& e,
            int n, double& sumsq, double& fact, Work& w, double tol, int& ier);

// -2 ln L of y[1..n] at theta[1..np+nq]; fills alpha, beta (stored convention), e and rv.
double armalk(const TarrayD& theta, int np, int nq, int n, const TarrayD& y, TarrayD& alpha,
              TarrayD& beta, TarrayD& e, Work& w, double& rv, int& ier);

// Residuals e[1..n] of y under the stored coefficients alpha, beta.
void myarmalk(int np, int nq, int n, const TarrayD& y, TarrayD& alpha, TarrayD& beta, TarrayD& e,
              Work& w, int& ier);

// Minimises armalk from start; am2ll the minimum of -2 ln L. ier: 0 or negative success, 1
// evaluation limit, above 1 an error of the recursion.
void dtarma(TarrayD& start, double eps, long long maxit, const TarrayD& dat, int ny, TarrayD& e,
            int np, int nq, TarrayD& alpha, TarrayD& beta, double& rv, double& am2ll, int& ier,
            double& vvar, const Progress& progress = {});

enum class Intervention { Step, Pulse };

struct Fit {
    QString error;  // a message for the error box, or empty
    bool fitted = false;
    bool rangeError = false;  // the analysed range includes neither end
    int ier = 0;
    double am2ll = 0.0, loglik = 0.0, aic = 0.0, mean = 0.0;
    TarrayD alpha, beta;        // [1..p], [1..q], stored convention
    TarrayD e;                  // [1..r] residuals of the whole series
    TarrayD indicator;          // [1..r] fitted intervention effect
    TarrayD deltavec, sevec;    // [1..1001]
    bool intervention = false;  // magnitude, error and delta are defined
    double magnitude = 0.0, stderror = 0.0, delta = 0.0;
};

// The fit of the analysed range dat[firstsamp..lastsamp] (centred on its mean), the residuals
// of the whole series dat[1..r] and the intervention analysis.
Fit fit(const TarrayD& dat, int r, int p, int q, int firstsamp, int lastsamp, Intervention model,
        const Progress& progress = {});

}  // namespace arma
