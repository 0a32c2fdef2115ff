/*
 * Fits an ARMA(p,q) model by maximum likelihood and tests for an intervention, a step or pulse
 * whose effect carries over with a rate delta. The fit centres the analysed range and runs a
 * simplex search; each trial point becomes coefficients, whose exact likelihood comes from a
 * Kalman-type recursion started with the theoretical autocovariances. The fitted coefficients then
 * filter both the whole series and an indicator series, and regressing one set of residuals on the
 * other gives the intervention's size. Arrays are used from index 1. Status travels in ier: above
 * zero is an error, while zero or a negative value is success.
 */
#include "analyses/timeseries/armaCalc.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/descriptive.h"

namespace arma {

void partar(TarrayD& a, int p) {
    for (int i = 2; i <= p; ++i) {
        const double v = a[std::size_t(i)];
        for (int j = 1; j <= i / 2; ++j) {
            // Both ends of the pair are read before either is written, because each new value
            // needs the other's old one.
            const double aj = a[std::size_t(j)], aij = a[std::size_t(i - j)];
            if (j == i - j) {
                a[std::size_t(j)] = aj - v * aj;
            } else {
                a[std::size_t(j)] = aj - v * aij;
                a[std::size_t(i - j)] = aij - v * aj;
            }
        }
    }
    for (int k = 1; k <= p; ++k) a[std::size_t(k)] = -a[std::size_t(k)];
}

// Theoretical autocovariances of y(t) = sum phi y(t-k) + e(t) - sum psi e(t-k), for unit variance
// of e. On return acf(k+1) is the autocovariance at lag k and cvli(k+1) the covariance of y with
// the e of k steps earlier; alph is work space. For p = 1, q = 0 and phi = 0.5, acf becomes
// 1.3333, 0.6667.
void wilson(const TarrayD& alpha, int np, const TarrayD& beta, int nq, TarrayD& acf, int ma,
            TarrayD& cvli, int mxpqp1, TarrayD& alph, int mxpq, int& ier) {
    const auto phi = [&](int k) { return alpha[std::size_t(k)]; };
    const auto psi = [&](int k) { return beta[std::size_t(k)]; };
    const auto A = [&](int k) -> double& { return acf[std::size_t(k)]; };
    const auto C = [&](int k) -> double& { return cvli[std::size_t(k)]; };
    const auto L = [&](int k) -> double& { return alph[std::size_t(k)]; };
    ier = 0;
    // A later check overwrites the code of an earlier one, so ier names the last failed condition.
    if (np < 0 || nq < 0) ier = 1;
    if (mxpq != std::max(np, nq)) ier = 2;
    if (mxpqp1 != mxpq + 1) ier = 3;
    if (ma < mxpqp1) ier = 4;
    if (ier > 0) return;
    A(1) = 1.0;
    C(1) = 1.0;
    if (ma == 1) return;
    for (int i = 2; i <= ma; ++i) A(i) = 0.0;
    if (mxpqp1 == 1) return;
    for (int i = 2; i <= mxpqp1; ++i) C(i) = 0.0;
    for (int k = 1; k <= mxpq; ++k) L(k) = 0.0;
    // Covariances of the moving average part alone. For q = 1 and psi = 0.5, A(1) = 1.25 and A(2)
    // = -0.5.
    for (int k = 1; k <= nq; ++k) {
        C(k + 1) = -psi(k);
        A(k + 1) = -psi(k);
        for (int j = 1; j <= nq - k; ++j) A(k + 1) += psi(j) * psi(j + k);
        A(1) += psi(k) * psi(k);
    }
    if (np == 0) return;
    // C serves as scratch space from here on; its final contents are rebuilt at the end of the
    // function.
    for (int k = 1; k <= np; ++k) {
        L(k) = phi(k);
        C(k) = phi(k);
    }
    // Step the AR polynomial down one order at a time, folding the highest remaining moving
    // average covariance into the lower lags. C keeps the previous order while L is overwritten.
    // Since each step changes only L(1..kc), L ends up holding the partial autocorrelations.
    for (int k = 1; k <= mxpq; ++k) {
        const int kc = mxpq - k;
        if (kc < np) {
            // This falls to zero or below when a partial autocorrelation reaches 1 in size, so the
            // AR part is not stationary and has no finite variance.
            const double div = 1.0 - L(kc + 1) * L(kc + 1);
            if (div <= 1e-20) {
                ier = 5;
                return;
            }
            for (int j = 1; j <= kc; ++j) L(j) = (C(j) + L(kc + 1) * C(kc + 1 - j)) / div;
        }
        if (kc < nq)
            for (int j = std::max(kc + 1 - np, 1); j <= kc; ++j)
                A(j + 1) += A(kc + 2) * L(kc + 1 - j);
        if (kc < np)
            for (int j = 1; j <= kc; ++j) C(j) = L(j);
    }
    // Lag 0 is halved while the orders are built up again from the partial autocorrelations,
    // because the symmetric sums count it from both sides; it is doubled once the AR recursion has
    // run.
    A(1) /= 2.0;
    for (int k = 1; k <= mxpq && k <= np; ++k) {
        const double div = 1.0 - L(k) * L(k);
        for (int j = 1; j <= k + 1; ++j) C(j) = (A(j) + L(k) * A(k + 2 - j)) / div;
        for (int j = 1; j <= k + 1; ++j) A(j) = C(j);
    }
    for (int i = 1; i <= ma; ++i)
        for (int j = 1; j <= std::min(i - 1, np); ++j) A(i) += phi(j) * A(i - j);
    A(1) *= 2.0;
    // The covariances with e follow their own recursion, which needs the lower entries finished
    // first, hence the ascending k.
    C(1) = 1.0;
    for (int k = 1; k <= nq; ++k) {
        C(k + 1) = -psi(k);
        for (int j = 1; j <= std::min(k, np); ++j) C(k + 1) += phi(j) * C(k + 1 - j);
    }
}

// Exact Gaussian likelihood in its two parts: sumsq, the sum of squared prediction errors each
// divided by its relative variance R, and fact, the geometric mean of those variances. The
// residuals go to e. Coefficients are expected in the sign convention of wilson.
void lkhood(const TarrayD& alpha, int np, const TarrayD& beta, int nq, const TarrayD& y, TarrayD& e,
            int n, double& sumsq, double& fact, Work& w, double tol, int& ier) {
    const auto phi = [&](int k) { return alpha[std::size_t(k)]; };
    const auto psi = [&](int k) { return beta[std::size_t(k)]; };
    TarrayD& vw = w.vw;
    TarrayD& vl = w.vl;
    TarrayD& vk = w.vk;
    const auto W = [&](int k) -> double& { return vw[std::size_t(k)]; };
    const auto Lv = [&](int k) -> double& { return vl[std::size_t(k)]; };
    const auto K = [&](int k) -> double& { return vk[std::size_t(k)]; };
    const int mxpq = std::max(np, nq);
    const int r = std::max(np, nq + 1);
    fact = 0.0;
    sumsq = 0.0;
    // vw receives the autocovariances and vl the covariances with e; both are consumed by the next
    // loop and then reused as the state of the recursion.
    wilson(alpha, np, beta, nq, vw, mxpq + 1, vl, mxpq + 1, vk, mxpq, ier);
    if (ier > 0) return;
    K(1) = W(1);
    for (int i = 2; i <= r; ++i) {
        K(i) = 0.0;
        for (int j = i; j <= np; ++j) K(i) += phi(j) * W(j - i + 2);
        for (int j = i; j <= nq + 1; ++j) K(i) -= psi(j - 1) * Lv(j - i + 1);
    }
    // R is the variance of the one-step prediction error relative to that of e. It starts at the
    // variance of y itself, since nothing has been observed yet.
    double R = K(1);
    Lv(r) = 0.0;
    for (int i = 1; i <= r; ++i) {
        W(i) = 0.0;
        if (i != r) Lv(i) = K(i + 1);
        if (i <= np) Lv(i) += phi(i) * R;
        K(i) = Lv(i);
    }
    // The updates below read one element past the last they write, so these ends must be zero
    // rather than leftovers from wilson.
    W(np + 1) = 0.0;
    Lv(mxpq + 1) = 0.0;
    if (n < 1) {
        ier = 9;
        return;
    }
    double detman = 1.0;
    int detexp = 0;
    int mr = np, nexti = np + 1;
    int quickFrom = 0;
    for (int j = 1; j <= n; ++j) {
        // Once p - q observations are in, the terms beyond q need only the simple update of W.
        // With q = 0 the prediction is then exact, so the plain recursion takes over: for p = 1 at
        // j = 2.
        if (j == np + 1 - nq) {
            mr = std::min(np, nq);
            nexti = mr + 1;
            if (nq <= 0) {
                quickFrom = j;
                break;
            }
        }
        if (R <= 1e-10) {
            ier = 8;
            return;
        }
        // R has settled at 1, so the remaining variances are taken as 1. The condition on j
        // ensures that the plain recursion finds p earlier observations and q earlier residuals.
        if (std::fabs(R - 1.0) < tol && j > mxpq) {
            quickFrom = j;
            break;
        }
        detman *= R;
        // The product of the variances is kept as detman * 2^detexp with detman from 1/16 up to 1,
        // so that a long series can't overflow or underflow it. A product of 3 is held as 0.1875
        // and 4.
        while (std::fabs(detman) >= 1.0) {
            detman *= 0.0625;
            detexp += 4;
        }
        while (std::fabs(detman) < 0.0625) {
            detman *= 16.0;
            detexp -= 4;
        }
        // W(1) and Lv(1) are saved because the loops overwrite them while later elements still
        // need the old values.
        const double w0 = W(1);
        const double a = y[std::size_t(j)] - w0;
        e[std::size_t(j)] = a / std::sqrt(R);
        const double aor = a / R;
        sumsq += a * aor;
        const double l1 = Lv(1);
        const double alf = l1 / R;
        R -= alf * l1;
        // Ascending k is required: each step reads the not yet updated element k + 1. Lv(k) must
        // also be set before K(k), whose old value it uses.
        for (int k = 1; k <= mr; ++k) {
            const double flj = phi(k) * l1 + Lv(k + 1);
            W(k) = aor * K(k) + phi(k) * w0 + W(k + 1);
            Lv(k) = flj - alf * K(k);
            K(k) -= alf * flj;
        }
        for (int k = nexti; k <= nq; ++k) {
            W(k) = aor * K(k) + W(k + 1);
            const double next = Lv(k + 1);
            Lv(k) = next - alf * K(k);
            K(k) -= alf * next;
        }
        for (int k = nexti; k <= np; ++k) W(k) = phi(k) * y[std::size_t(j)] + W(k + 1);
    }
    if (quickFrom > 0) {
        // Steady state: the plain recursion of the residuals.
        ier = -quickFrom;
        for (int i = quickFrom; i <= n; ++i) {
            double ei = y[std::size_t(i)];
            for (int k = 1; k <= np; ++k) ei -= phi(k) * y[std::size_t(i - k)];
            for (int k = 1; k <= nq; ++k) ei += psi(k) * e[std::size_t(i - k)];
            e[std::size_t(i)] = ei;
            sumsq += ei * ei;
        }
    }
    fact = std::pow(detman, 1.0 / n) * std::pow(2.0, double(detexp) / n);
}

namespace {

void negateCoefficients(TarrayD& v, int k) {
    for (int i = 1; i <= k; ++i) v[std::size_t(i)] = -v[std::size_t(i)];
}

}  // namespace

// Returns -2 ln L for unconstrained parameters theta, the AR ones first, with the variance rv
// replaced by its estimate sumsq / n. Also leaves the coefficients, residuals and rv of this theta
// in the arguments, which dtarma relies on.
double armalk(const TarrayD& theta, int np, int nq, int n, const TarrayD& y, TarrayD& alpha,
              TarrayD& beta, TarrayD& e, Work& w, double& rv, int& ier) {
    // Equals tanh(t / 2), which maps the real line into -1..1, so the search needs no bounds to
    // keep the model stationary and invertible. For t = 1 it gives 0.462.
    const auto pacf = [](double t) { return (1.0 - std::exp(-t)) / (1.0 + std::exp(-t)); };
    for (int k = 1; k <= np; ++k) alpha[std::size_t(k)] = pacf(theta[std::size_t(k)]);
    if (np > 0) {
        partar(alpha, np);
        negateCoefficients(alpha, np);
    }
    for (int k = 1; k <= nq; ++k) beta[std::size_t(k)] = pacf(theta[std::size_t(np + k)]);
    if (nq > 0) {
        partar(beta, nq);
        negateCoefficients(beta, nq);
    }
    double sumsq = 0.0, fact = 0.0;
    lkhood(alpha, np, beta, nq, y, e, n, sumsq, fact, w, 0.0001, ier);
    if (ier > 0) return 0.0;
    // Callers get the opposite sign convention: y(t) + sum alpha y(t-k) = e(t) + sum beta e(t-k).
    negateCoefficients(alpha, np);
    negateCoefficients(beta, nq);
    rv = sumsq / n;
    return n * (std::log(rv) + std::log(2.0 * pi) + 1.0 + std::log(fact));
}

// Filters y with given coefficients, in the signs armalk returns, and puts the residuals in e.
// Nothing is estimated here.
void myarmalk(int np, int nq, int n, const TarrayD& y, TarrayD& alpha, TarrayD& beta, TarrayD& e,
              Work& w, int& ier) {
    negateCoefficients(alpha, np);
    negateCoefficients(beta, nq);
    double sumsq = 0.0, fact = 0.0;
    lkhood(alpha, np, beta, nq, y, e, n, sumsq, fact, w, 0.0001, ier);
    // Restored in every case, so that the caller's coefficients never stay negated.
    negateCoefficients(alpha, np);
    negateCoefficients(beta, nq);
}

// Nelder-Mead minimisation of armalk over p + q parameters, beginning at start, which receives the
// minimum. It stops when the variance of the vertex values falls below eps, or with ier = 1 when
// the evaluations exceed maxit.
void dtarma(TarrayD& start, double eps, long long maxit, const TarrayD& dat, int ny, TarrayD& e,
            int np, int nq, TarrayD& alpha, TarrayD& beta, double& rv, double& am2ll, int& ier,
            double& vvar, const Progress& progress) {
    const int n = np + nq;
    ier = 0;
    long long icount = 0;
    if (eps <= 0.0) icount = -1;
    if (n > 20) icount -= 10;
    if (icount < 0) return;
    Work w;
    const int nn = n + 1;
    const int konvge = 10;
    bool failed = false;
    // After a failure nothing more is evaluated, so ier keeps the code of the failing call; the
    // loops only have to test failed at their ends.
    const auto f = [&](const TarrayD& theta) {
        if (failed) return HUGE_VAL;
        const double v = armalk(theta, np, nq, ny, dat, alpha, beta, e, w, rv, ier);
        if (ier > 0) failed = true;
        return failed ? HUGE_VAL : v;
    };
    TarrayDD P(std::size_t(nn) + 1, TarrayD(std::size_t(n) + 1, 0.0));  // P[vertex][parameter]
    TarrayD Y(std::size_t(nn) + 1, 0.0), pbar(std::size_t(n) + 1, 0.0), pstar(pbar), p2star(pbar),
        xmin(pbar);
    TarrayD step(std::size_t(n) + 1, 1.0);
    double del = 1.0;
    double ynewlo = 0.0;
    long long reported = 0;
    for (;;) {
        // The simplex is the start point plus one vertex displaced along each parameter, by 1 at
        // first and by 0.001 after a restart.
        P[std::size_t(nn)] = start;
        Y[std::size_t(nn)] = f(start);
        for (int j = 1; j <= n; ++j) {
            TarrayD& v = P[std::size_t(j)];
            v = start;
            v[std::size_t(j)] += del * step[std::size_t(j)];
            Y[std::size_t(j)] = f(v);
        }
        if (failed) return;
        int jcount = konvge;
        int ilo = 1, ihi = 1;
        for (;;) {
            ilo = 1;
            ihi = 1;
            for (int j = 2; j <= nn; ++j) {
                if (Y[std::size_t(j)] < Y[std::size_t(ilo)]) ilo = j;
                if (Y[std::size_t(j)] > Y[std::size_t(ihi)]) ihi = j;
            }
            const double ylo = Y[std::size_t(ilo)];
            for (int i = 1; i <= n; ++i) {
                double s = 0.0;
                for (int j = 1; j <= nn; ++j)
                    if (j != ihi) s += P[std::size_t(j)][std::size_t(i)];
                pbar[std::size_t(i)] = s / n;
            }
            // A reference to the worst vertex, so assigning to it replaces the vertex. With
            // centroid 1 and worst point 3, reflection gives -1, expansion -3 and contraction of
            // the worst point 2.
            TarrayD& hi = P[std::size_t(ihi)];
            for (int i = 1; i <= n; ++i)
                pstar[std::size_t(i)] = 2.0 * pbar[std::size_t(i)] - hi[std::size_t(i)];
            const double ystar = f(pstar);
            ++icount;
            if (ystar < ylo) {
                for (int i = 1; i <= n; ++i)
                    p2star[std::size_t(i)] = 2.0 * pstar[std::size_t(i)] - pbar[std::size_t(i)];
                const double y2star = f(p2star);
                ++icount;
                if (y2star < ylo) {
                    hi = p2star;
                    Y[std::size_t(ihi)] = y2star;
                } else {
                    hi = pstar;
                    Y[std::size_t(ihi)] = ystar;
                }
            } else {
                // Count the vertices worse than the reflected point. With two or more it is
                // accepted as it is; with one it replaces the worst and is then contracted; with
                // none the old worst vertex is contracted.
                int l = 0;
                for (int j = 1; j <= nn; ++j)
                    if (Y[std::size_t(j)] > ystar) ++l;
                if (l > 1) {
                    hi = pstar;
                    Y[std::size_t(ihi)] = ystar;
                } else {
                    if (l == 1) {
                        hi = pstar;
                        Y[std::size_t(ihi)] = ystar;
                    }
                    for (int i = 1; i <= n; ++i)
                        p2star[std::size_t(i)] =
                            0.5 * hi[std::size_t(i)] + 0.5 * pbar[std::size_t(i)];
                    const double y2star = f(p2star);
                    ++icount;
                    if (y2star > Y[std::size_t(ihi)]) {
                        // Shrink every vertex halfway towards the lowest.
                        for (int j = 1; j <= nn; ++j) {
                            for (int i = 1; i <= n; ++i)
                                P[std::size_t(j)][std::size_t(i)] =
                                    0.5 * (P[std::size_t(j)][std::size_t(i)] +
                                           P[std::size_t(ilo)][std::size_t(i)]);
                            Y[std::size_t(j)] = f(P[std::size_t(j)]);
                        }
                        icount += nn;
                    } else {
                        hi = p2star;
                        Y[std::size_t(ihi)] = y2star;
                    }
                }
            }
            if (failed) return;
            if (icount - reported >= progressInterval) {
                reported = icount;
                reportProgress(progress, icount, 0);
            }
            // Convergence and the evaluation limit are tested only every konvge steps, so icount
            // can pass maxit somewhat.
            if (--jcount == 0) {
                jcount = konvge;
                if (icount > maxit) break;
                double sum = 0.0, sum2 = 0.0;
                for (int j = 1; j <= nn; ++j) {
                    sum += Y[std::size_t(j)];
                    sum2 += Y[std::size_t(j)] * Y[std::size_t(j)];
                }
                // Sample variance of the nn vertex values: 10 and 10.02 give 0.0002, which is
                // below an eps of 0.001.
                vvar = (sum2 - sum * sum / nn) / n;
                if (vvar < eps) break;
            }
        }
        xmin = P[std::size_t(ilo)];
        ynewlo = Y[std::size_t(ilo)];
        if (icount > maxit) {
            ier = 1;
            return;
        }
        // Local check around the minimum: restart from it with small steps when a neighbour is
        // lower.
        bool restart = false;
        for (int i = 1; i <= n && !restart; ++i) {
            const double d = step[std::size_t(i)] * 0.001;
            xmin[std::size_t(i)] += d;
            if (f(xmin) < ynewlo) {
                restart = true;
                break;
            }
            xmin[std::size_t(i)] -= 2.0 * d;
            if (f(xmin) < ynewlo) {
                restart = true;
                break;
            }
            xmin[std::size_t(i)] += d;
        }
        if (failed) return;
        if (!restart) break;
        start = xmin;
        del = 0.001;
        ++icount;
    }
    // The coefficients, residuals and variance of the minimum.
    am2ll = f(xmin);
    if (failed) return;
    am2ll = ynewlo;
    start = xmin;
}

namespace {

// The indicator series of an intervention at s, decaying with delta.
void indicatorSeries(TarrayD& I, int r, int s, Intervention model, double delta) {
    std::fill(I.begin(), I.end(), 0.0);
    if (model == Intervention::Step)
        for (int i = s; i <= r; ++i) I[std::size_t(i)] = 1.0;
    else if (s <= r)
        I[std::size_t(s)] = 1.0;
    // Ascending order lets each value carry the whole past. With delta = 0.5 a pulse gives 1, 0.5,
    // 0.25 and a step 1, 1.5, 1.75.
    for (int i = 2; i <= r; ++i) I[std::size_t(i)] += delta * I[std::size_t(i - 1)];
}

}  // namespace

// Fits samples firstsamp to lastsamp of the r values in dat, then looks for an intervention at the
// border between that range and the rest of the series.
Fit fit(const TarrayD& dat, int r, int p, int q, int firstsamp, int lastsamp, Intervention model,
        const Progress& progress) {
    Fit out;
    if (p + q == 0) {
        out.error = "p and q can not both be zero";
        return out;
    }
    const int ny = lastsamp - firstsamp + 1;
    TarrayD y(std::size_t(ny) + 1, 0.0);
    for (int i = 1; i <= ny; ++i) y[std::size_t(i)] = dat[std::size_t(firstsamp + i - 1)];
    out.mean = mean(y);
    for (int i = 1; i <= ny; ++i) y[std::size_t(i)] -= out.mean;
    // The whole series is centred on the mean of the analysed range, because the model was fitted
    // around that mean.
    TarrayD centred(dat.begin(), dat.begin() + r + 1);
    for (int i = 1; i <= r; ++i) centred[std::size_t(i)] -= out.mean;
    // A series far from 1 in size (beyond about 1E77 or below 1E-77) is fitted in units of a
    // power of two 2^k, where its sums of squares neither overflow nor underflow: the
    // coefficients are those of the series itself, -2 ln L moves by 2 ny k ln 2 and the
    // residuals, the magnitude and its errors carry 2^k. Ordinary series are fitted as they are.
    int scale = scaleExponentOf(centred, r);
    if (std::abs(scale) <= 256) scale = 0;
    if (scale != 0) {
        for (int i = 1; i <= ny; ++i) y[std::size_t(i)] = std::ldexp(y[std::size_t(i)], -scale);
        for (int i = 1; i <= r; ++i)
            centred[std::size_t(i)] = std::ldexp(centred[std::size_t(i)], -scale);
    }
    out.alpha.assign(std::size_t(p) + 1, 0.0);
    out.beta.assign(std::size_t(q) + 1, 0.0);
    TarrayD theta(std::size_t(p + q) + 1, 0.0), ey(std::size_t(ny) + 1, 0.0);
    double rv = 0.0, vvar = 0.0;
    dtarma(theta, 0.001, 1000000, y, ny, ey, p, q, out.alpha, out.beta, rv, out.am2ll, out.ier,
           vvar, progress);
    out.am2ll += 2.0 * ny * scale * std::log(2.0);
    out.fitted = true;
    // Residuals of the whole series under the fitted model (in the units 2^scale).
    Work w;
    TarrayD es(std::size_t(r) + 1, 0.0);
    int ier2 = 0;
    // A search that did not converge (ier = 1) still has usable coefficients; after other errors
    // the residuals stay zero.
    if (out.ier <= 1) myarmalk(p, q, r, centred, out.alpha, out.beta, es, w, ier2);
    out.e.assign(std::size_t(r) + 1, 0.0);
    for (int i = 1; i <= r; ++i) out.e[std::size_t(i)] = std::ldexp(es[std::size_t(i)], scale);
    out.indicator.assign(std::size_t(r) + 1, 0.0);
    out.deltavec.assign(1002, 0.0);
    out.sevec.assign(1002, 0.0);
    int s = 0;
    // s is the first sample of the intervention: a range of 1 to 60 puts it at 61, and one of 41
    // to r at 41. When the whole series is analysed s is r + 1, the indicator is zero throughout
    // and no intervention is reported.
    if (firstsamp == 1)
        s = lastsamp + 1;
    else if (lastsamp == r)
        s = firstsamp;
    else {
        out.error = "Analyzed range must include one end point";
        out.rangeError = true;
        return out;
    }
    // The decay rate of the intervention: the smallest residual sum of squares over 0..1, below
    // 1e10 in the data's units. The sums are formed in the units 2^scale of es.
    TarrayD I(std::size_t(r) + 1, 0.0), f(std::size_t(r) + 1, 0.0);
    double best = std::ldexp(1e10, -2 * scale), bestdelta = 0.0;
    double delta = 0.0;
    // Tries delta from 0 to 1 in steps of 0.001, stored at 1 to 1001; the limit slightly above 1
    // leaves room for the rounding that the additions accumulate.
    for (int m = 1; m <= 1001 && delta <= 1.001; ++m, delta += 0.001) {
        indicatorSeries(I, r, s, model, delta);
        myarmalk(p, q, r, I, out.alpha, out.beta, f, w, ier2);
        double h = 0.0, t = 0.0;
        for (int i = s; i <= r; ++i) {
            h += es[std::size_t(i)] * f[std::size_t(i)];
            t += f[std::size_t(i)] * f[std::size_t(i)];
        }
        out.deltavec[std::size_t(m)] = delta;
        if (t != 0.0) {
            const double omega = h / t;
            double v = 0.0;
            for (int i = s; i <= r; ++i) {
                const double d = es[std::size_t(i)] - omega * f[std::size_t(i)];
                v += d * d;
            }
            // Fewer than four observations after the intervention leave no error estimate.
            out.sevec[std::size_t(m)] =
                r - s - 2 > 0 ? std::ldexp(std::sqrt(v / (r - s - 2)), scale) : NAN;
            if (v < best) {
                best = v;
                bestdelta = delta;
            }
        }
    }
    indicatorSeries(I, r, s, model, bestdelta);
    myarmalk(p, q, r, I, out.alpha, out.beta, f, w, ier2);
    double h = 0.0, t = 0.0;
    for (int i = 1; i <= r; ++i) {
        h += es[std::size_t(i)] * f[std::size_t(i)];
        t += f[std::size_t(i)] * f[std::size_t(i)];
    }
    if (t != 0.0) {
        const double omega = h / t;  // in the units 2^scale
        double v = 0.0;
        for (int i = 1; i <= r; ++i) {
            const double d = es[std::size_t(i)] - omega * f[std::size_t(i)];
            v += d * d;
        }
        out.intervention = true;
        out.magnitude = std::ldexp(omega, scale);
        out.stderror =
            r - s - 2 > 0 ? std::ldexp(std::sqrt(v / (r - s - 2)) / std::sqrt(t), scale) : NAN;
        out.delta = bestdelta;
        for (int i = 1; i <= r; ++i)
            out.indicator[std::size_t(i)] = out.magnitude * I[std::size_t(i)];
    } else {
        out.indicator = I;
    }
    if (out.ier == 1)
        out.error = "Optimization did not converge";
    else if (out.ier > 1)
        out.error = "Error in optimization";
    else {
        // The penalty counts the p + q coefficients, not the mean or variance: with am2ll = 200
        // and p = q = 1, loglik is -100 and aic 204.
        out.loglik = -out.am2ll / 2.0;
        out.aic = out.am2ll + 2.0 * (p + q);
    }
    return out;
}

}  // namespace arma
