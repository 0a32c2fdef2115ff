/*
 * Minimizes a sum of squared residuals by the Levenberg-Marquardt method, in the arrangement known
 * from MINPACK. The lmminimize overloads end in one that sizes the work arrays and runs lmdif; the
 * others wrap the curve models of lmresiduals as the residual function. lmdif alternates a
 * forward-difference Jacobian, its pivoted QR factorization by qrfac, and trial steps from lmpar,
 * which calls qrsolv for the damping values it tries. Matrices lie column by column in one array,
 * and the work arrays change meaning between steps, so the order of calls matters.
 */
#include "analyses/fitting/levenbergCalc.h"

#include <algorithm>
#include <cmath>

#include "core/messages.h"
#include "core/numtext.h"

namespace levenberg {

namespace {

// Limits of enorm's three sums.
constexpr double smallLimit = 1e-160;
// Squares up to this limit reach 1e300, still within the range of double.
constexpr double largeLimit = 1e150;

// dwarf where it enters arithmetic in double (the second smallest subnormal).
const double dwarfD = double(lmDwarf);

bool isDwarf(double v) {
    // Widening v is exact, so the comparison keeps any precision lmDwarf has beyond double.
    return static_cast<long double>(v) <= lmDwarf;
}

double sqr(double v) {
    return v * v;
}

// Element (i, j) of a matrix stored column by column with leading dimension ld.
inline double& at(double* a, int ld, int i, int j) {
    // With ld = 10, element (2, 1) is at 1 * 10 + 2 = 12. The product is formed in size_t, so it
    // cannot overflow int.
    return a[std::size_t(j) * std::size_t(ld) + std::size_t(i)];
}

}  // namespace

void LmWork::prepare(int m, int n) {
    // Negative sizes become 0 here, so that a bad m or n gets as far as the argument check in
    // lmdif instead of asking for a huge array.
    const std::size_t mm = std::size_t(std::max(m, 0)), nn = std::size_t(std::max(n, 0));
    fvec.assign(mm, 0.0);
    diag.assign(nn, 0.0);
    qtf.assign(nn, 0.0);
    fjac.assign(mm * nn, 0.0);
    wa1.assign(nn, 0.0);
    wa2.assign(nn, 0.0);
    wa3.assign(nn, 0.0);
    wa4.assign(mm, 0.0);
    ipvt.assign(nn, 0);
}

double lmmin(double a, double b) {
    // If either argument is not a number the comparison is false and b is returned; lmmax behaves
    // the same way, so the argument order matters.
    return a <= b ? a : b;
}

double lmmax(double a, double b) {
    return a >= b ? a : b;
}

// Euclidean norm of the n elements from v[start], without overflow or underflow in the squares.
// Middle-sized values are squared directly into s2; large and tiny ones are summed as ratios to
// the largest of their kind, x1max and x3max. For 3 and 4, s2 = 25 and the result is 5. With n = 0
// it is 0.
double enorm(int n, const double* v, int start) {
    double s1 = 0.0, s2 = 0.0, s3 = 0.0, x1max = 0.0, x3max = 0.0;
    // Divided by n so that the whole sum stays in range: for n = 100 the limit is 1e148 and a
    // hundred such squares add up to at most 1e298.
    const double agiant = largeLimit / n;
    for (int i = start; i < start + n; ++i) {
        const double xabs = std::fabs(v[i]);
        if (xabs > smallLimit) {
            if (xabs < agiant) {
                s2 += xabs * xabs;
            } else if (xabs > x1max) {
                // A new largest value rescales the sum so far. For 3e200 and then 4e200, s1 goes
                // from 1 to 1 + 0.75 * 0.75 = 1.5625, and the result is 4e200 * 1.25 = 5e200.
                s1 = 1.0 + s1 * sqr(x1max / xabs);
                x1max = xabs;
            } else {
                s1 += sqr(xabs / x1max);
            }
        } else if (xabs > x3max) {
            s3 = 1.0 + s3 * sqr(x3max / xabs);
            x3max = xabs;
        } else if (xabs != 0.0) {
            s3 += sqr(xabs / x3max);
        }
    }
    // Once there are large values the tiny ones are ignored, being far below rounding. Dividing s2
    // twice by x1max avoids squaring x1max.
    if (s1 != 0.0) return x1max * std::sqrt(s1 + (s2 / x1max) / x1max);
    if (s2 != 0.0) {
        if (s2 >= x3max) return std::sqrt(s2 * (1.0 + (x3max / s2) * (x3max * s3)));
        return std::sqrt(x3max * ((s2 / x3max) + (x3max * s3)));
    }
    return x3max * std::sqrt(s3);
}

// Factors A P = Q R in place. On return the strict upper triangle of a holds R, rdiag its
// diagonal, and the rest of a the Householder vectors that define Q. ipvt[j] is the original index
// of the column now at j, while acnorm keeps the original column order. wa remembers the norm at
// its last full computation.
void qrfac(int m, int n, double* a, bool pivot, int* ipvt, double* rdiag, double* acnorm,
           double* wa) {
    for (int j = 0; j < n; ++j) {
        acnorm[j] = enorm(m, a, j * m);
        rdiag[j] = acnorm[j];
        wa[j] = rdiag[j];
        if (pivot) ipvt[j] = j;
    }
    const int minmn = std::min(m, n);
    for (int j = 0; j < minmn; ++j) {
        if (pivot) {
            // The remaining column with the largest norm comes next, which pushes dependent
            // columns to the end, where the callers look for zero diagonal elements.
            int kmax = j;
            for (int k = j + 1; k < n; ++k)
                if (rdiag[k] > rdiag[kmax]) kmax = k;
            if (kmax != j) {
                for (int i = 0; i < m; ++i) std::swap(at(a, m, i, j), at(a, m, i, kmax));
                // Only position kmax needs the norms of the old column j: rdiag[j] is overwritten
                // below and wa[j] is not read again.
                rdiag[kmax] = rdiag[j];
                wa[kmax] = wa[j];
                std::swap(ipvt[j], ipvt[kmax]);
            }
        }
        // The Householder reflection that takes column j below the diagonal to a multiple of
        // the j-th unit vector.
        double ajnorm = enorm(m - j, a, j * m + j);
        // Nothing is left to reflect; the zero on the diagonal marks the rank deficiency.
        if (ajnorm == 0.0) {
            rdiag[j] = 0.0;
            continue;
        }
        // Taking the sign of the diagonal element makes the quotient non-negative, so adding 1
        // cannot cancel. A column (3, 4) has ajnorm 5, becomes (1.6, 0.8), and R's diagonal gets
        // -5.
        if (at(a, m, j, j) < 0.0) ajnorm = -ajnorm;
        for (int i = j; i < m; ++i) at(a, m, i, j) /= ajnorm;
        at(a, m, j, j) += 1.0;
        // Applied to the remaining columns, whose norms are updated.
        for (int k = j + 1; k < n; ++k) {
            double sum = 0.0;
            for (int i = j; i < m; ++i) sum += at(a, m, i, j) * at(a, m, i, k);
            // The squared length of the stored vector is twice its first element, so dividing by
            // that element gives the factor of the reflection: for (1.6, 0.8), 2.56 + 0.64 = 2 *
            // 1.6.
            const double temp = sum / at(a, m, j, j);
            for (int i = j; i < m; ++i) at(a, m, i, k) -= temp * at(a, m, i, j);
            if (pivot && rdiag[k] != 0.0) {
                // Removes row j from the norm without a new sum: norm 5 with entry 3 gives t = 0.6
                // and 5 * 0.8 = 4. Rounding may bring t just above 1, hence the lmmax with 0.
                const double t = at(a, m, j, k) / rdiag[k];
                rdiag[k] *= std::sqrt(lmmax(0.0, 1.0 - t * t));
                // The updated norm has lost its accuracy: recompute it from the entries.
                if (0.05 * sqr(rdiag[k] / wa[k]) <= lmMachep) {
                    rdiag[k] = enorm(m - j - 1, a, k * m + j + 1);
                    wa[k] = rdiag[k];
                }
            }
        }
        rdiag[j] = -ajnorm;
    }
}

// Solves A x = b together with D x = 0 in the least-squares sense, given the pivoted R and Q^T b.
// The result S, again triangular, is left transposed in the strict lower triangle of r with its
// diagonal in sdiag. R's upper triangle survives, so lmpar can call this repeatedly with another
// D.
void qrsolv(int n, double* r, int ldr, const int* ipvt, const double* diag, const double* qtb,
            double* x, double* sdiag, double* wa) {
    // R and Q^T b are kept: R is copied into the lower triangle, its diagonal into x.
    for (int j = 0; j < n; ++j) {
        for (int i = j; i < n; ++i) at(r, ldr, i, j) = at(r, ldr, j, i);
        x[j] = at(r, ldr, j, j);
        wa[j] = qtb[j];
    }
    // Eliminate D row by row with Givens rotations.
    for (int j = 0; j < n; ++j) {
        // diag is in the original column order, while row j belongs to the pivoted column ipvt[j].
        const double dj = diag[ipvt[j]];
        if (dj != 0.0) {
            for (int k = j; k < n; ++k) sdiag[k] = 0.0;
            sdiag[j] = dj;
            // Only one element of (Q^T b, 0) beyond the first n is changed; it starts at 0.
            double qtbpj = 0.0;
            for (int k = j; k < n; ++k) {
                if (sdiag[k] == 0.0) continue;
                double& rkk = at(r, ldr, k, k);
                double sn, cs;
                // Dividing by the larger of the two keeps the ratio within 1. For rkk = 3 and
                // sdiag[k] = 4, cotan = 0.75, sn = 0.8, cs = 0.6, and the new rkk is 1.8 + 3.2 =
                // 5.
                if (std::fabs(rkk) < std::fabs(sdiag[k])) {
                    const double cotan = rkk / sdiag[k];
                    sn = 1.0 / std::sqrt(1.0 + cotan * cotan);
                    cs = sn * cotan;
                } else {
                    const double tn = sdiag[k] / rkk;
                    cs = 1.0 / std::sqrt(1.0 + tn * tn);
                    sn = cs * tn;
                }
                rkk = cs * rkk + sn * sdiag[k];
                const double temp = cs * wa[k] + sn * qtbpj;
                qtbpj = -sn * wa[k] + cs * qtbpj;
                wa[k] = temp;
                for (int i = k + 1; i < n; ++i) {
                    const double t = cs * at(r, ldr, i, k) + sn * sdiag[i];
                    sdiag[i] = -sn * at(r, ldr, i, k) + cs * sdiag[i];
                    at(r, ldr, i, k) = t;
                }
            }
        }
        // The diagonal of S, and R's diagonal restored.
        sdiag[j] = at(r, ldr, j, j);
        at(r, ldr, j, j) = x[j];
    }
    // Back substitution on the leading non-singular part of S.
    int nsing = n;
    for (int j = 0; j < n; ++j) {
        // From the first zero diagonal element on, the unknowns are set to 0, so the division
        // below meets no zero.
        if (sdiag[j] == 0.0 && nsing == n) nsing = j;
        if (nsing < n) wa[j] = 0.0;
    }
    for (int j = nsing - 1; j >= 0; --j) {
        double sum = 0.0;
        for (int i = j + 1; i < nsing; ++i) sum += at(r, ldr, i, j) * wa[i];
        wa[j] = (wa[j] - sum) / sdiag[j];
    }
    // Undoes the pivoting, so x is in the original order of the parameters.
    for (int j = 0; j < n; ++j) x[ipvt[j]] = wa[j];
}

// Finds the damping par for which the step x, minimizing |A x - b|^2 + par |D x|^2, has scaled
// length |D x| within 10 % of delta, or par = 0 if the undamped step is short enough. par enters
// as a first guess and is updated. On return xdi holds D x, whose norm lmdif uses as the step
// length.
void lmpar(int n, double* r, int ldr, const int* ipvt, const double* diag, const double* qtb,
           double delta, double& par, double* x, double* sdiag, double* aux, double* xdi) {
    constexpr double p1 = 0.1;
    // The Gauss-Newton direction; for a rank-deficient Jacobian a least-squares solution.
    int nsing = n;
    for (int j = 0; j < n; ++j) {
        aux[j] = qtb[j];
        if (at(r, ldr, j, j) == 0.0 && nsing == n) nsing = j;
        if (nsing < n) aux[j] = 0.0;
    }
    for (int j = nsing - 1; j >= 0; --j) {
        aux[j] /= at(r, ldr, j, j);
        const double temp = aux[j];
        for (int i = 0; i < j; ++i) aux[i] -= at(r, ldr, i, j) * temp;
    }
    for (int j = 0; j < n; ++j) x[ipvt[j]] = aux[j];

    // Accepted when its scaled length is within 10 % of delta.
    for (int j = 0; j < n; ++j) xdi[j] = diag[j] * x[j];
    double dxnorm = enorm(n, xdi);
    double fp = dxnorm - delta;
    if (fp <= p1 * delta) {
        par = 0.0;
        return;
    }

    // A lower bound from the Newton step when the Jacobian has full rank, else 0.
    double parl = 0.0;
    if (nsing >= n) {
        // Solves R^T w = P^T D^2 x / |D x| by forward substitution; the squared norm of w gives
        // the slope for the Newton step that yields parl.
        for (int j = 0; j < n; ++j) aux[j] = diag[ipvt[j]] * xdi[ipvt[j]] / dxnorm;
        for (int j = 0; j < n; ++j) {
            double sum = 0.0;
            for (int i = 0; i < j; ++i) sum += at(r, ldr, i, j) * aux[i];
            aux[j] = (aux[j] - sum) / at(r, ldr, j, j);
        }
        const double temp = enorm(n, aux);
        parl = fp / delta / temp / temp;
    }

    // An upper bound.
    for (int j = 0; j < n; ++j) {
        double sum = 0.0;
        for (int i = 0; i <= j; ++i) sum += at(r, ldr, i, j) * qtb[i];
        aux[j] = sum / diag[ipvt[j]];
    }
    // The norm of the scaled gradient; divided by delta it bounds par from above.
    const double gnorm = enorm(n, aux);
    double paru = gnorm / delta;
    if (paru == 0.0) paru = dwarfD / lmmin(delta, p1);

    // The start within the bracket.
    par = lmmax(par, parl);
    par = lmmin(par, paru);
    if (par == 0.0) par = gnorm / dxnorm;

    for (int iter = 0;; ++iter) {
        // par must stay positive here: with par = 0 qrsolv would get a zero D and the step would
        // be the undamped one, already rejected as too long.
        if (par == 0.0) par = lmmax(dwarfD, 0.001 * paru);
        const double temp = std::sqrt(par);
        for (int j = 0; j < n; ++j) aux[j] = temp * diag[j];
        // xdi serves as scratch space in this call and is refilled with D x right after it.
        qrsolv(n, r, ldr, ipvt, aux, qtb, x, sdiag, xdi);
        for (int j = 0; j < n; ++j) xdi[j] = diag[j] * x[j];
        dxnorm = enorm(n, xdi);
        const double fpOld = fp;
        fp = dxnorm - delta;
        // Ends when the length fits, when parl is 0 and a step already too short has not grown, or
        // after the eleventh pass, with the last step as the answer.
        if (std::fabs(fp) <= p1 * delta || (parl == 0.0 && fp <= fpOld && fpOld < 0.0) ||
            iter == 10)
            break;
        // Newton's correction.
        for (int j = 0; j < n; ++j) aux[j] = diag[ipvt[j]] * xdi[ipvt[j]] / dxnorm;
        // Forward substitution with S, read from the lower triangle that qrsolv left in r.
        for (int j = 0; j < n; ++j) {
            aux[j] /= sdiag[j];
            for (int i = j + 1; i < n; ++i) aux[i] -= at(r, ldr, i, j) * aux[j];
        }
        const double tn = enorm(n, aux);
        const double parc = fp / delta / tn / tn;
        // A step that is too long needs more damping, so par becomes the lower bound; one that is
        // too short makes it the upper bound.
        if (fp > 0.0)
            parl = lmmax(parl, par);
        else if (fp < 0.0)
            paru = lmmin(paru, par);
        par = lmmax(parl, par + parc);
    }
}

// Fills fvec with observed minus modelled values. x and y count from 1, fvec from 0. An unknown
// kind leaves fvec unchanged, and info is not touched, so these models never stop the fit.
void lmresiduals(const double* par, int m, double* fvec, const TarrayD& x, const TarrayD& y,
                 int& /*info*/, int kind) {
    const double p0 = par[0], p1 = par[1];
    // Model 5 has two parameters: par[2] need not exist.
    const double p2 = kind == 5 ? 0.0 : par[2];
    switch (kind) {
        case 2:
            for (int i = 1; i <= m; ++i) fvec[i - 1] = y[i] - (p0 * std::pow(x[i], p1) + p2);
            break;
        case 3:
            for (int i = 1; i <= m; ++i) fvec[i - 1] = y[i] - (p0 * std::exp(p1 * x[i]) + p2);
            break;
        case 4:
            for (int i = 1; i <= m; ++i)
                fvec[i - 1] = y[i] - p0 * (1.0 - p1 * std::exp(-p2 * x[i]));
            break;
        case 5:
            for (int i = 1; i <= m; ++i) fvec[i - 1] = y[i] - p0 * x[i] / (p1 + x[i]);
            break;
        case 6:
            for (int i = 1; i <= m; ++i)
                fvec[i - 1] = y[i] - p0 / (1.0 + p1 * std::exp(-p2 * x[i]));
            break;
        case 7:
            // Both exponents capped from above, so that the model cannot overflow through them.
            for (int i = 1; i <= m; ++i) {
                // For p1 = 2 and p2 * x = 5 the exponent would be about 297 and is cut to 70.
                double e = p1 * std::exp(lmmin(p2 * x[i], 70.0));
                if (e > 70.0) e = 70.0;
                fvec[i - 1] = y[i] - p0 * std::exp(e);
            }
            break;
        case 8:
            for (int i = 1; i <= m; ++i) {
                const double d = x[i] - p1;
                fvec[i - 1] = y[i] - p0 * std::exp(-d * d / (2.0 * p2 * p2));
            }
            break;
        default:
            break;
    }
}

// Runs the minimization from the starting values in par, which are replaced as steps are accepted.
// info tells why it ended: 0 for a vanishing residual norm, 1 to 3 for ftol and xtol, 4 for gtol,
// 5 for the evaluation limit, 6 to 8 for limits of machine precision, 10 for bad arguments,
// negative when f asked to stop. w must have been prepared for m and n, and with mode 2 must hold
// positive scales.
void lmdif(int m, int n, double* par, const LmFunction& f, double ftol, double xtol, double gtol,
           int maxfev, double epsfcn, int mode, double factor, int& info, int& nfev, LmWork& w,
           const LmPrintSink* print, int printflags) {
    nfev = 0;
    int iter = 0;
    double lambda = 0.0;
    const double h = std::sqrt(lmmax(epsfcn, lmMachep));

    if (n < 1 || m < n || ftol < 0.0 || xtol < 0.0 || gtol < 0.0 || maxfev < 1 || factor <= 0.0) {
        info = 10;
        return;
    }
    if (mode == 2)
        for (int j = 0; j < n; ++j)
            if (w.diag[std::size_t(j)] <= 0.0) {
                info = 10;
                return;
            }

    double* fvec = w.fvec.data();
    double* diag = w.diag.data();
    double* qtf = w.qtf.data();
    double* fjac = w.fjac.data();
    double* wa1 = w.wa1.data();
    double* wa2 = w.wa2.data();
    double* wa3 = w.wa3.data();
    double* wa4 = w.wa4.data();
    int* ipvt = w.ipvt.data();

    info = 0;
    f(par, fvec, info);
    ++nfev;
    if (print) lmprintout(n, par, m, fvec, printflags, 0, 0, nfev, *print);
    if (info < 0) return;
    double fnorm = enorm(m, fvec);
    // A perfect fit ends here, which also keeps fnorm out of the later divisions as zero.
    if (isDwarf(fnorm)) {
        info = 0;
        return;
    }

    double delta = 0.0, xnorm = 0.0;
    for (;;) {
        // The Jacobian by forward differences.
        for (int j = 0; j < n; ++j) {
            const double t = par[j];
            // The step is relative to the parameter, with h * h as a floor so that a zero
            // parameter still moves. With h = 1e-7, a parameter of 2 moves by 2e-7 and one of 0 by
            // 1e-14.
            const double step = lmmax(h * std::fabs(t), h * h);
            par[j] = t + step;
            f(par, wa4, info);
            ++nfev;
            if (print) lmprintout(n, par, m, wa4, printflags, 1, iter, nfev, *print);
            if (info < 0) {
                par[j] = t;
                return;
            }
            for (int i = 0; i < m; ++i) at(fjac, m, i, j) = (wa4[i] - fvec[i]) / step;
            par[j] = t;
        }

        qrfac(m, n, fjac, true, ipvt, wa1, wa2, wa3);

        if (iter == 0) {
            if (mode == 1)
                for (int j = 0; j < n; ++j) diag[j] = wa2[j] == 0.0 ? 1.0 : wa2[j];
            for (int j = 0; j < n; ++j) wa3[j] = diag[j] * par[j];
            xnorm = enorm(n, wa3);
            delta = factor * xnorm;
            if (delta == 0.0) delta = factor;
        } else if (mode == 1) {
            // Scales can grow but not shrink from one iteration to the next.
            for (int j = 0; j < n; ++j) diag[j] = lmmax(diag[j], wa2[j]);
        }

        // Q^T fvec, its first n elements into qtf; R's diagonal back into fjac.
        for (int i = 0; i < m; ++i) wa4[i] = fvec[i];
        for (int j = 0; j < n; ++j) {
            // The diagonal still holds the first element of the Householder vector, so the
            // reflection must be applied before R's diagonal overwrites it.
            const double fjj = at(fjac, m, j, j);
            if (fjj != 0.0) {
                double sum = 0.0;
                for (int i = j; i < m; ++i) sum += at(fjac, m, i, j) * wa4[i];
                const double temp = sum / fjj;
                for (int i = j; i < m; ++i) wa4[i] -= temp * at(fjac, m, i, j);
            }
            at(fjac, m, j, j) = wa1[j];
            qtf[j] = wa4[j];
        }

        // The largest cosine between the residuals and a column of the Jacobian.
        double gnorm = 0.0;
        for (int j = 0; j < n; ++j) {
            const double norm = wa2[ipvt[j]];
            if (norm == 0.0) continue;
            double sum = 0.0;
            for (int i = 0; i <= j; ++i) sum += at(fjac, m, i, j) * qtf[i];
            gnorm = lmmax(gnorm, std::fabs(sum / norm / fnorm));
        }
        if (gnorm <= gtol) {
            info = 4;
            return;
        }

        double ratio = 0.0;
        do {
            // A rejected step returns here with a smaller delta and the same factorization, which
            // works because qrsolv leaves R intact. wa1 receives the step and wa3 its scaled form.
            lmpar(n, fjac, m, ipvt, diag, qtf, delta, lambda, wa1, wa2, wa4, wa3);
            // The step solves J x = fvec, so it is subtracted.
            for (int j = 0; j < n; ++j) wa2[j] = par[j] - wa1[j];
            const double pnorm = enorm(n, wa3);
            // The first trial step bounds the radius.
            if (nfev <= n + 1) delta = lmmin(delta, pnorm);

            f(wa2, wa4, info);
            ++nfev;
            if (print) lmprintout(n, wa2, m, wa4, printflags, 2, iter, nfev, *print);
            if (info < 0) return;
            const double fnorm1 = enorm(m, wa4);

            // Relative drop of the sum of squares: norms 10 and then 8 give 1 - 0.64 = 0.36. A
            // norm ten times larger, or one that is not a number, counts as -1 and so as a failed
            // step.
            const double actred = 0.1 * fnorm1 < fnorm ? 1.0 - sqr(fnorm1 / fnorm) : -1.0;

            for (int j = 0; j < n; ++j) {
                wa3[j] = 0.0;
                const double pj = wa1[ipvt[j]];
                // R times the step in pivoted order has the same length as J times the step, so
                // the predicted reduction needs no further evaluation.
                for (int i = 0; i <= j; ++i) wa3[i] -= at(fjac, m, i, j) * pj;
            }
            const double temp1 = enorm(n, wa3) / fnorm;
            const double temp2 = std::sqrt(lambda) * pnorm / fnorm;
            const double prered = temp1 * temp1 + 2.0 * temp2 * temp2;
            const double dirder = -(temp1 * temp1 + temp2 * temp2);
            ratio = prered != 0.0 ? actred / prered : 0.0;

            // The radius from the agreement of the actual and the predicted reduction.
            if (ratio <= 0.25) {
                // After a worse trial the factor follows from the slope: dirder = -0.5 and actred
                // = -1 give 0.25, so the radius shrinks to at most a quarter and lambda grows
                // fourfold. The next line keeps the factor at 0.1 or more.
                double temp = actred >= 0.0 ? 0.5 : 0.5 * dirder / (dirder + 0.5 * actred);
                if (0.1 * fnorm1 >= fnorm || temp < 0.1) temp = 0.1;
                delta = temp * lmmin(delta, pnorm / 0.1);
                lambda /= temp;
            } else if (lambda == 0.0 || ratio >= 0.75) {
                delta = pnorm / 0.5;
                lambda *= 0.5;
            }

            // Only an accepted step changes par, fvec and fnorm, so they always belong together;
            // wa2 is then reused for the scaled parameters.
            if (ratio >= 1e-4) {
                for (int j = 0; j < n; ++j) {
                    par[j] = wa2[j];
                    wa2[j] = diag[j] * par[j];
                }
                for (int i = 0; i < m; ++i) fvec[i] = wa4[i];
                xnorm = enorm(n, wa2);
                fnorm = fnorm1;
                ++iter;
            }

            if (isDwarf(fnorm)) {
                info = 0;
                return;
            }
            info = 0;
            // The two tests add up: 1 for a negligible reduction, 2 for a small radius, 3 for
            // both.
            if (std::fabs(actred) <= ftol && prered <= ftol && 0.5 * ratio <= 1.0) info = 1;
            if (delta <= xtol * xnorm) info += 2;
            if (info != 0) return;

            // Checked only after a complete trial step, so nfev can pass maxfev while a Jacobian
            // is being built.
            if (nfev >= maxfev) {
                info = 5;
                return;
            }
            if (std::fabs(actred) <= lmMachep && prered <= lmMachep && 0.5 * ratio <= 1.0) {
                info = 6;
                return;
            }
            if (delta <= lmMachep * xnorm) {
                info = 7;
                return;
            }
            if (gnorm <= lmMachep) {
                info = 8;
                return;
            }
        } while (ratio < 1e-4);
    }
}

void lmminimize(int n, double* par, int m, const LmFunction& f, const lmcontrol& control,
                lmstatus& status, bool print, LmWork& work, const LmPrintSink& show) {
    work.prepare(m, n);
    const int mode = control.scale_diag != 0 ? 1 : 2;
    // Mode 2 uses these unit scales as they are; in mode 1 lmdif replaces them from the column
    // norms.
    std::fill(work.diag.begin(), work.diag.end(), 1.0);
    status.info = 0;
    LmPrintSink sink;
    if (print) sink = show ? show : LmPrintSink([](const QString& t) { showError(t); });
    // The limit counts single evaluations: maxcall = 100 with 3 parameters allows 400.
    lmdif(m, n, par, f, control.ftol, control.xtol, control.gtol, control.maxcall * (n + 1),
          control.epsilon, mode, control.stepbound, status.info, status.nfev, work,
          print ? &sink : nullptr, control.printflags);
    if (print)
        lmprintout(n, par, m, work.fvec.data(), control.printflags, -1, 0, status.nfev, sink);
    status.fnorm = enorm(std::max(m, 0), work.fvec.data());
    // A stop requested by the residual function, negative inside lmdif, is reported as 11.
    if (status.info < 0) status.info = 11;
}

void lmminimize(int n, double* par, const TarrayD& x, const TarrayD& y, int m, int kind,
                const lmcontrol& control, lmstatus& status, bool print, LmWork& work,
                const LmPrintSink& show) {
    auto residuals = [&](const double* p, double* fvec, int& info) {
        lmresiduals(p, m, fvec, x, y, info, kind);
    };
    lmminimize(n, par, m, LmFunction(residuals), control, status, print, work, show);
}

void lmminimize(int n, double* par, const TarrayD& x, const TarrayD& y, int m, int kind,
                const lmcontrol& control, lmstatus& status, bool print, const LmPrintSink& show) {
    // Work arrays for a single call; a caller with many fits can pass its own LmWork to the
    // overload above.
    LmWork work;
    lmminimize(n, par, x, y, m, kind, control, status, print, work, show);
}

// printflags is a set of bits: 1 for progress messages, 2 for parameters and norm, 4 for residuals
// at the end, 8 for residuals at each call. iflag names the stage, with -1 for the end.
void lmprintout(int n, const double* par, int m, const double* fvec, int printflags, int iflag,
                int iter, int nfev, const LmPrintSink& show) {
    auto number = [](double v) { return floatToStrG(v, 15); };
    if (printflags & 1) {
        switch (iflag) {
            case 2:
                show("trying step in gradient direction");
                break;
            case 1:
                show("determining gradient (iteration " + QString::number(iter) + ")");
                break;
            case 0:
                show("starting minimization");
                break;
            case -1:
                show("terminated after " + QString::number(nfev) + " evaluations");
                break;
            default:
                break;
        }
    }
    if (printflags & 2) {
        show("par:");
        for (int i = 0; i < n; ++i) show(number(par[i]));
        show("=> " + number(enorm(m, fvec)));
    }
    if ((printflags & 8) || ((printflags & 4) && iflag == -1)) {
        show("residuals:");
        for (int i = 0; i < m; ++i) show("fvec[" + QString::number(i) + "]=" + number(fvec[i]));
    }
}

}  // namespace levenberg
