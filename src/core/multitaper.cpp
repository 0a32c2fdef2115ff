/*
 * Estimates the spectrum of a series by averaging over several orthogonal tapers. dpsstapers
 * builds the tapers as eigenvectors of a symmetric tridiagonal matrix: tridiagbisect finds the
 * eigenvalues and tridiaginviter, which depends on the block tags and the e2 it leaves, finds the
 * vectors. mtspectrum then takes those tapers with their sums and concentrations, transforms the
 * series once per taper, and combines the results with hires or mtadaptive, adding the F values of
 * mtftest. The eigen-solvers and the lambda, spec, dof and Fvalues arrays count from 1, while
 * tapsum and the flat taper and frequency arrays count from 0.
 */
#include "core/multitaper.h"

#include <algorithm>
#include <cmath>

#include "core/centredsums.h"
#include "core/constants.h"
#include "core/descriptive.h"
#include "core/fourier.h"
#include "core/messages.h"

namespace {

// The machine precision of the eigen-solvers (fixed, as in their published form).
constexpr double eigenPrecision = 1.25e-15;
// Safety limit on the bisection steps for one value; the tolerance ends them long before.
constexpr int maxBisections = 5000;

// Only ever grows, and keeps what is there. A reused vector can thus be longer than the present
// call needs and hold old values, so loops must run on their own counts and never on size().
template <typename T>
void growToSize(std::vector<T>& v, std::size_t n) {
    if (v.size() < n) v.resize(n, T(0));
}

// The number of eigenvalues below x of rows p..q, plus p - 1 (the Sturm sequence count).
int sturmCount(int p, int q, double x, const TarrayD& d, const TarrayD& e, const TarrayD& e2) {
    // Starting at p - 1 makes the count a number within the whole matrix: the roots of rows p..q
    // are numbered p to q, and tridiagbisect indexes rv4 and rv5 by them.
    int s = p - 1;
    double u = 1.0;
    for (int i = p; i <= q; ++i) {
        double v;
        if (u != 0.0) {
            v = e2[i] / u;
        } else {
            // Stands in for a division by a zero pivot. A zero e2[i] marks a split, where the row
            // above has no influence.
            v = e2[i] == 0.0 ? 0.0 : std::fabs(e[i]) / eigenPrecision;
        }
        // Each negative pivot of T - xI stands for one eigenvalue below x. For diagonal 2, 2 and
        // e2[2] = 1 (roots 1 and 3), x = 2.5 gives u = -0.5, then 2 - 2.5 + 2 = 1.5: one negative,
        // one root below 2.5.
        u = d[i] - x - v;
        if (u < 0.0) ++s;
    }
    return s;
}

// Work vectors of mtspectrum, kept between calls: the short-time Fourier window calls it once
// per sample, and the sizes repeat.
struct MtWork {
    TarrayD b, amp, sqrspec, re, im, dcf, ares, degf, fv;
};

// One set per thread, so concurrent calls do not share buffers. The contents last only until the
// next mtspectrum on the same thread.
MtWork& mtWork() {
    thread_local MtWork work;
    return work;
}

}  // namespace

// Finds eigenvalues number m11 to m11 + m - 1, counted from the smallest, by bisection on
// sturmCount. e[i] couples rows i - 1 and i, and e2[i] is its square. On return w is ascending,
// ind gives the block each root came from, e2 is zeroed at the splits, and lb and ub enclose the
// wanted roots. A range outside 1..n returns with ierr 0 and nothing computed; ierr 3n + 1 or 3n +
// 2 means that the lower or upper end of the range could not be separated from its neighbour.
void tridiagbisect(int n, double& eps1, const TarrayD& d, const TarrayD& e, TarrayD& e2, double& lb,
                   double& ub, int m11, int m, TarrayD& w, TarrayI& ind, int& ierr) {
    ierr = 0;
    if (n < 1 || m < 1 || m11 < 1 || m11 + m - 1 > n) return;
    growToSize(w, std::size_t(m) + 1);
    growToSize(ind, std::size_t(m) + 1);
    TarrayD rv4(std::size_t(n) + 1, 0.0);
    TarrayD rv5(std::size_t(n) + 1, 0.0);

    // Small subdiagonal elements split the matrix; the Gershgorin interval holds every root.
    double xu = d[1];
    double x0 = d[1];
    double u = 0.0;
    for (int i = 1; i <= n; ++i) {
        // x1 and u are the magnitudes of the couplings to the row above and the row below; their
        // sum is the radius of this row's Gershgorin interval.
        const double x1 = u;
        u = i != n ? std::fabs(e[i + 1]) : 0.0;
        xu = std::min(d[i] - (x1 + u), xu);
        x0 = std::max(d[i] + (x1 + u), x0);
        if (i == 1 || std::fabs(e[i]) <= eigenPrecision * (std::fabs(d[i]) + std::fabs(d[i - 1]))) {
            e2[i] = 0.0;
        }
    }
    // Widens the interval by a rounding allowance, so that a root lying on its edge is still
    // inside.
    double x1 = std::max(std::fabs(xu), std::fabs(x0)) * eigenPrecision * n;
    xu -= x1;
    double t1 = xu;
    x0 += x1;
    double t2 = x0;

    // Narrow [t1, t2] so that it holds exactly the wanted eigenvalues.
    int p = 1;
    int q = n;
    // Looks for a point with exactly wanted eigenvalues below it. A hit becomes t1 or t2. When the
    // midpoint stops moving, the interval cannot be halved further, as happens when equal roots
    // straddle the requested boundary, and the search fails.
    auto bisectForCount = [&](int wanted, int code, bool lower) {
        for (int step = 0; step < maxBisections; ++step) {
            const double v = x1;
            x1 = xu + (x0 - xu) * 0.5;
            if (x1 == v) break;
            const int s = sturmCount(p, q, x1, d, e, e2);
            if (s < wanted) {
                xu = x1;
            } else if (s > wanted) {
                x0 = x1;
            } else {
                if (lower) {
                    xu = x1;
                    t1 = x1;
                } else {
                    t2 = x1;
                }
                return true;
            }
        }
        ierr = 3 * n + code;
        return false;
    };
    int m1 = m11 - 1;
    // With m11 = 1 nothing has to lie below the range, and the Gershgorin end serves as t1.
    if (m1 != 0 && !bisectForCount(m1, 1, true)) {
        lb = t1;
        ub = t2;
        return;
    }
    const int m22 = m1 + m;
    if (m22 != n) {
        // The search for the lower end may have pulled x0 down, so the upper search starts again
        // from t2.
        x0 = t2;
        if (!bisectForCount(m22, 2, false)) {
            lb = t1;
            ub = t2;
            return;
        }
    }

    // Each submatrix in turn, its interval refined by its Gershgorin bounds.
    q = 0;
    int r = 0;
    int tag = 0;
    while (r != m) {
        // Counts each block, also one without wanted roots. tridiaginviter numbers the blocks the
        // same way, and the two must stay in step for ind to match.
        ++tag;
        p = q + 1;
        xu = d[p];
        x0 = d[p];
        u = 0.0;
        // Extends the block until the next coupling is zero. At q = n the coupling v is 0 too, so
        // the loop leaves by the break with q on the last row of the block.
        for (q = p; q <= n; ++q) {
            x1 = u;
            u = 0.0;
            double v = 0.0;
            if (q != n) {
                u = std::fabs(e[q + 1]);
                v = e2[q + 1];
            }
            xu = std::min(d[q] - (x1 + u), xu);
            x0 = std::max(d[q] + (x1 + u), x0);
            if (v == 0.0) break;
        }
        x1 = std::max(std::fabs(xu), std::fabs(x0)) * eigenPrecision;
        // Without a tolerance from the caller, one is derived from the block's size. It is stored
        // negative, so that the next block derives its own, and the bisection uses its magnitude.
        if (eps1 <= 0.0) eps1 = -x1;

        int m2;
        bool found = true;
        // The interval is half open, t1 included and t2 not, which agrees with sturmCount counting
        // only roots strictly below x.
        if (p == q) {
            // An isolated root: take it when it lies within the interval.
            if (t1 > d[p] || d[p] >= t2) {
                found = false;
            } else {
                m1 = p;
                m2 = p;
                rv5[p] = d[p];
            }
        } else {
            x1 *= (q - p + 1);
            lb = std::max(t1, xu - x1);
            ub = std::min(t2, x0 + x1);
            // Numbers of the first and last root of this block inside [lb, ub); m1 > m2 means
            // there is none.
            m1 = sturmCount(p, q, lb, d, e, e2) + 1;
            m2 = sturmCount(p, q, ub, d, e, e2);
            if (m1 > m2) {
                found = false;
            } else {
                // The roots m2 down to m1 by bisection; each count refines the other intervals.
                x0 = ub;
                for (int i = m1; i <= m2; ++i) {
                    rv5[i] = ub;
                    rv4[i] = lb;
                }
                // Working downwards lets x0 carry over: an upper bound for root k + 1 also bounds
                // root k.
                for (int k = m2; k >= m1; --k) {
                    xu = lb;
                    // A lower bound of a smaller root holds for root k as well, so the nearest
                    // improved one is taken as the start.
                    for (int i = k; i >= m1; --i) {
                        if (xu < rv4[i]) {
                            xu = rv4[i];
                            break;
                        }
                    }
                    if (x0 > rv5[k]) x0 = rv5[k];
                    for (int step = 0; step < maxBisections; ++step) {
                        x1 = (xu + x0) * 0.5;
                        if (x0 - xu <= 2.0 * eigenPrecision * (std::fabs(xu) + std::fabs(x0)) +
                                           std::fabs(eps1)) {
                            break;
                        }
                        // The count tells about the other roots too. With m1 = 1, k = 3 and s = 1,
                        // the midpoint lies above root 1 and not above root 2, so it becomes the
                        // lower bound of root 2 and, if smaller than the present one, the upper
                        // bound of root 1.
                        const int s = sturmCount(p, q, x1, d, e, e2);
                        if (s >= k) {
                            x0 = x1;
                        } else {
                            xu = x1;
                            if (s >= m1) {
                                rv4[s + 1] = x1;
                                if (rv5[s] > x1) rv5[s] = x1;
                            } else {
                                rv4[m1] = x1;
                            }
                        }
                    }
                    rv5[k] = x1;
                }
            }
        }

        if (found) {
            // Merge the roots of this submatrix into w, keeping w ascending.
            const int s = r;
            r += m2 - m1 + 1;
            int j = 1;
            int k = m1;
            for (int l = 1; l <= r; ++l) {
                // The old roots are used up, and the rest of the block is appended.
                if (j > s) {
                    w[l] = rv5[k];
                    ind[l] = tag;
                    ++k;
                    continue;
                }
                if (k > m2) break;
                if (rv5[k] >= w[l]) {
                    ++j;
                    continue;
                }
                for (int i = s + l - j; i >= l; --i) {
                    w[i + 1] = w[i];
                    ind[i + 1] = ind[i];
                }
                w[l] = rv5[k];
                ind[l] = tag;
                ++k;
            }
        }
        if (q >= n) break;
    }
    lb = t1;
    ub = t2;
}

// Finds the eigenvectors for the roots in w by inverse iteration, block by block. It needs e2, w
// and ind as tridiagbisect left them. Each vector has unit length and is zero outside its block. A
// root that does not converge in five steps gets a zero vector and ierr = -r, and the work goes on
// with the next root.
void tridiaginviter(int n, const TarrayD& d, const TarrayD& e, const TarrayD& e2, int m,
                    const TarrayD& w, const TarrayI& ind, TarrayD& z, int& ierr) {
    ierr = 0;
    if (n < 1 || m < 1) return;
    growToSize(z, std::size_t(n) * m);
    const std::size_t len = std::size_t(n) + 1;
    TarrayD rv1(len, 0.0), rv2(len, 0.0), rv3(len, 0.0), rv4(len, 0.0), rv6(len, 0.0);
    // Vector r fills n consecutive places from (r - 1) * n, the layout in which dpsstapers and
    // mtspectrum read the tapers.
    auto zat = [&z, n](int i, int r) -> double& { return z[std::size_t(r - 1) * n + (i - 1)]; };

    // 1 when e2[1] is 0, as tridiagbisect leaves it for ascending roots; it gives the direction in
    // which close roots are pushed apart.
    const double order = 1.0 - e2[1];
    int q = 0;
    int tag = 0;
    double x0 = 0.0;
    double eps2 = 0.0, eps3 = 0.0, eps4 = 0.0, uk = 0.0;
    int ip = 0;
    do {
        const int p = q + 1;
        q = p;
        while (q < n && e2[q + 1] != 0.0) ++q;
        ++tag;
        // s stays 0 until the first root of the block that needs iteration, which triggers the
        // one-time scaling below. group is the number of directly preceding vectors whose roots
        // are too close to this one.
        int s = 0;
        int group = 0;
        for (int r = 1; r <= m; ++r) {
            if (ind[r] != tag) continue;
            double x1 = w[r];
            double xu = 1.0;
            if (s == 0 && p == q) {
                rv6[p] = 1.0;  // an isolated root: its vector is a unit vector
            } else {
                if (s == 0) {
                    double norm = std::fabs(d[p]);
                    ip = p + 1;
                    for (int i = ip; i <= q; ++i) norm += std::fabs(d[i]) + std::fabs(e[i]);
                    // eps2 groups close roots, eps3 replaces zero pivots and separates equal
                    // roots, eps4 (small, to avoid overflow) sizes the start vector.
                    eps2 = 1.0e-3 * norm;
                    eps3 = eigenPrecision * norm;
                    const double width = q - p + 1;
                    eps4 = width * eps3;
                    uk = eps4 / std::sqrt(width);
                    s = p;
                    group = 0;
                } else if (std::fabs(x1 - x0) >= eps2) {
                    group = 0;
                } else {
                    ++group;
                    // Equal roots would yield the same factors and the same vector, so the later
                    // one is moved just past the earlier.
                    if (order * (x1 - x0) <= 0.0) x1 = x0 + eps3;
                }

                // Triangular factors of T - x1 I with row interchanges; start vector uk.
                double u = 0.0;
                double v = 0.0;
                for (int i = p; i <= q; ++i) {
                    rv6[i] = uk;
                    if (i != p) {
                        // The larger of the coupling and the current pivot becomes the pivot. On
                        // an interchange the row gains a second superdiagonal entry, kept in rv3;
                        // rv1 holds the pivots, rv2 the first superdiagonal and rv4 the
                        // multipliers.
                        if (std::fabs(e[i]) >= std::fabs(u)) {
                            xu = u / e[i];
                            rv4[i] = xu;
                            rv1[i - 1] = e[i];
                            rv2[i - 1] = d[i] - x1;
                            rv3[i - 1] = i != q ? e[i + 1] : 0.0;
                            u = v - xu * rv2[i - 1];
                            v = -xu * rv3[i - 1];
                            continue;
                        }
                        xu = e[i] / u;
                        rv4[i] = xu;
                        rv1[i - 1] = u;
                        rv2[i - 1] = v;
                        rv3[i - 1] = 0.0;
                        u = d[i] - x1 - xu * v;
                    } else {
                        u = d[i] - x1;
                    }
                    if (i != q) v = e[i + 1];
                }
                // x1 is nearly an eigenvalue, so the last pivot can vanish exactly; a tiny one
                // keeps the back substitution finite.
                if (u == 0.0) u = eps3;
                rv1[q] = u;
                rv2[q] = 0.0;
                rv3[q] = 0.0;

                bool refined = false;
                for (int its = 1;; ++its) {
                    // Back substitution.
                    for (int i = q; i >= p; --i) {
                        // u and v are the two components found just before. At i = q they are
                        // leftovers, which do no harm because rv2[q] and rv3[q] are 0.
                        rv6[i] = (rv6[i] - u * rv2[i] - v * rv3[i]) / rv1[i];
                        v = u;
                        u = rv6[i];
                    }
                    // Orthogonalise against the earlier members of the group.
                    int j = r;
                    for (int jj = 1; jj <= group; ++jj) {
                        // Steps back to the previous vector of the same block, since roots of
                        // other blocks may lie between them in w.
                        do {
                            --j;
                        } while (ind[j] != tag);
                        double dot = 0.0;
                        for (int i = p; i <= q; ++i) dot += rv6[i] * zat(i, j);
                        for (int i = p; i <= q; ++i) rv6[i] -= dot * zat(i, j);
                    }
                    double sum = 0.0;
                    for (int i = p; i <= q; ++i) sum += std::fabs(rv6[i]);
                    if (sum >= 1.0 && !refined) {
                        // The growth test accepts a residual of order n eigenPrecision sum|T|,
                        // which for long series (the tapers' matrix grows like n^3) leaves errors
                        // of 1e-4 at n = 16384 and 1e-2 at n = 65536. One further step from the
                        // accepted vector brings it to working accuracy.
                        refined = true;
                    } else if (sum >= 1.0 || refined) {
                        double ss = 0.0;
                        for (int i = p; i <= q; ++i) ss += rv6[i] * rv6[i];
                        xu = ss > 0.0 ? 1.0 / std::sqrt(ss) : 0.0;
                        break;
                    }
                    if (its == 5 && !refined) {
                        ierr = -r;
                        xu = 0.0;
                        break;
                    }
                    // Scales the vector down to the start size before the next solve, which would
                    // otherwise grow without bound. A vector that vanished is restarted from a
                    // single component, a different one each time.
                    if (sum != 0.0) {
                        const double f = eps4 / sum;
                        for (int i = p; i <= q; ++i) rv6[i] *= f;
                    } else {
                        rv6[s] = eps4;
                        if (++s > q) s = p;
                    }
                    // The row operations of the factorisation on the new right-hand side.
                    for (int i = ip; i <= q; ++i) {
                        u = rv6[i];
                        // A pivot equal to e[i] shows that the factorisation interchanged these
                        // rows, so the right-hand side is interchanged as well.
                        if (rv1[i - 1] == e[i]) {
                            u = rv6[i - 1];
                            rv6[i - 1] = rv6[i];
                        }
                        rv6[i] = u - rv4[i] * rv6[i - 1];
                    }
                }
            }
            for (int i = 1; i <= n; ++i) zat(i, r) = 0.0;
            for (int i = p; i <= q; ++i) zat(i, r) = rv6[i] * xu;
            // Keeps the shifted value, so that a run of equal roots is spread out step by step.
            x0 = x1;
        }
    } while (q < n);
}

// Builds k tapers of n points for the time-bandwidth product nw. Taper j is at tapers[j * n], its
// sum in tapsum[j] and its concentration in lambda[j + 1]. The outputs are zeroed before n and nw
// are checked, so a rejected value leaves zeros where the arrays have been sized.
int dpsstapers(int n, int k, TarrayD& lambda, TarrayD& tapsum, TarrayD& tapers, double nw) {
    if (k < 1) return 1;
    growToSize(lambda, std::size_t(k) + 1);
    growToSize(tapsum, std::size_t(k));
    std::fill(lambda.begin() + 1, lambda.begin() + k + 1, 0.0);
    std::fill(tapsum.begin(), tapsum.begin() + k, 0.0);
    if (n < 1) return 1;
    growToSize(tapers, std::size_t(n) * k);
    std::fill(tapers.begin(), tapers.begin() + std::size_t(n) * k, 0.0);
    if (!(nw > 0.0) || !std::isfinite(nw)) return 1;

    const double ww = nw / n;
    const double cs = std::cos(2.0 * pi * ww);
    const std::size_t len = std::size_t(n) + 1;
    TarrayD d(len, 0.0), e(len, 0.0), e2(len, 0.0);
    for (int i = 0; i < n; ++i) {
        const double c = (n - 1) / 2.0 - i;
        // The matrix has its signs turned, so the smallest eigenvalues belong to the most
        // concentrated tapers and the ascending order of tridiagbisect puts the best taper first.
        // For n = 4 the couplings e[2] to e[4] are -1.5, -2 and -1.5.
        d[i + 1] = -cs * c * c;
        e[i + 1] = -double(i) * double(n - i) / 2.0;
        e2[i + 1] = e[i + 1] * e[i + 1];
    }
    // Only n tapers exist; the rest stay zero with concentration 0.
    const int kk = std::min(k, n);
    double eps1 = 1e-13;
    double lb = 0.0, ub = 0.0;
    int ierr = 0;
    TarrayD w(std::size_t(kk) + 1, 0.0);
    TarrayI ind(std::size_t(kk) + 1, 0);
    tridiagbisect(n, eps1, d, e, e2, lb, ub, 1, kk, w, ind, ierr);
    tridiaginviter(n, d, e, e2, kk, w, ind, tapers, ierr);

    // Concentrations from the asymptotic formulas (Slepian; Thomson 1982).
    const double dd = pi * n * ww;
    const double r = 8.0 * dd;
    // f is 1 - lambda of the first taper, and the loop carries it on to the next ones. With nw = 3
    // it starts near 1.4e-7 and is about 1.1e-5 for the second.
    double f = 4.0 * std::sqrt(pi * dd) * std::exp(-2.0 * dd);
    for (int j = 0; j < kk; ++j) {
        lambda[j + 1] = 1.0 - f;
        f = f * r / (j + 1);
    }
    // The first formula fails for the higher tapers: with nw = 3, f is about 2.9 at j = 5 and
    // lambda would be negative. The second falls smoothly through one half at j = 2 nw - 0.5, and
    // the larger of the two is kept.
    const double gamma = std::log(8.0 * n * std::sin(2.0 * pi * ww)) + 0.5772156649;
    for (int j = 0; j < kk; ++j) {
        const double b = -2.0 * pi * (n * ww - j / 2.0 - 0.25) / gamma;
        const double ell = 1.0 / (1.0 + std::exp(pi * b));
        // Beyond nw = n/2 the logarithm is undefined and the first formula stands alone.
        if (std::isfinite(ell)) lambda[j + 1] = std::max(ell, lambda[j + 1]);
    }

    // Unit root mean square.
    for (int j = 0; j < kk; ++j) {
        double* t = tapers.data() + std::size_t(j) * n;
        double sum = 0.0, sumsq = 0.0;
        for (int i = 0; i < n; ++i) {
            sum += t[i];
            sumsq += t[i] * t[i];
        }
        // A taper left at zero by a failed iteration has rms 0; it is not divided and its sum
        // stays 0.
        const double rms = std::sqrt(sumsq / n);
        if (rms > 0.0) {
            for (int i = 0; i < n; ++i) t[i] /= rms;
            tapsum[j] = sum / rms;
        }
    }
    return 1;
}

// Averages the eigenspectra, each divided by its concentration, and takes the root. The result is
// therefore an amplitude, which mtspectrum scales back by e and not by 2e.
void hires(const TarrayD& sqrspec, const TarrayD& lambda, int nwin, int nf, TarrayD& ares) {
    growToSize(ares, std::size_t(std::max(nf, 0)));
    for (int f = 0; f < nf; ++f) {
        double sum = 0.0;
        for (int j = 0; j < nwin; ++j) {
            if (lambda[j + 1] > 0.0)
                sum += sqrspec[std::size_t(j) * nf + f] / (nwin * lambda[j + 1]);
        }
        if (sum > 0.0) {
            ares[f] = std::sqrt(sum);
        } else {
            ares[f] = sum;
            showError(QStringLiteral("sqrt problem in hires"));
        }
    }
}

// Weights the tapers separately at each frequency, iterating between the spectrum estimate and the
// weights that follow from it. Where the spectrum is low, tapers that leak more count less. avar
// must be on the same scale as sqrspec.
void mtadaptive(const TarrayD& sqrspec, TarrayD& dcf, const TarrayD& lambda, int nwin, int nf,
                TarrayD& ares, TarrayD& degf, double avar) {
    if (nwin < 1 || nf < 1) return;
    growToSize(dcf, std::size_t(nwin) * nf);
    growToSize(ares, std::size_t(nf));
    growToSize(degf, std::size_t(nf));
    const double tol = 0.0003;
    const int maxIterations = 20;
    // Per taper: lambda, its root and the bias 1 - lambda; a taper without concentration
    // (lambda <= 0) gets no weight.
    thread_local TarrayD lam, root, bias;
    lam.resize(std::size_t(nwin));
    root.resize(std::size_t(nwin));
    bias.resize(std::size_t(nwin));
    for (int j = 0; j < nwin; ++j) {
        const double l = lambda[j + 1];
        lam[j] = l > 0.0 ? l : 0.0;
        root[j] = std::sqrt(lam[j]);
        bias[j] = 1.0 - lam[j];
    }
    auto weight = [&](int j, double sigma) {
        // sigma is the spectrum in units of avar. With lambda = 0.81 the weight is 0.9 at sigma =
        // 1 but only 0.009 / 0.1981 = 0.045 at sigma = 0.01, where leakage would dominate.
        return lam[j] > 0.0 ? root[j] * sigma / (lam[j] * sigma + bias[j]) : 0.0;
    };
    const bool usable = avar > 0.0 && std::isfinite(avar);
    for (int f = 0; f < nf; ++f) {
        double sigma = 0.0;
        if (usable) {
            const double s0 = sqrspec[f] / avar;
            // Starts from the two best concentrated tapers; if they carry no power here, the mean
            // of all tapers is tried.
            sigma = nwin >= 2 ? (s0 + sqrspec[std::size_t(nf) + f] / avar) / 2.0 : s0;
            if (!(sigma > 0.0)) {
                sigma = 0.0;
                for (int j = 0; j < nwin; ++j) sigma += sqrspec[std::size_t(j) * nf + f] / avar;
                sigma /= nwin;
            }
        }
        if (!(sigma > 0.0) || !std::isfinite(sigma)) {
            // Nothing to weight: a zero spectrum.
            ares[f] = 0.0;
            for (int j = 0; j < nwin; ++j) dcf[std::size_t(j) * nf + f] = 0.0;
            degf[f] = 2.0;
            continue;
        }
        for (int it = 1; it <= maxIterations; ++it) {
            double sw = 0.0, sws = 0.0;
            for (int j = 0; j < nwin; ++j) {
                const double dj = weight(j, sigma);
                const double wj = dj * dj;
                sw += wj;
                sws += wj * sqrspec[std::size_t(j) * nf + f];
            }
            if (!(sw > 0.0)) break;
            const double next = sws / sw / avar;
            if (std::fabs(next - sigma) / sigma < tol) break;
            sigma = next;
            // The next round divides by sigma, so a zero ends the iteration.
            if (!(sigma > 0.0)) break;
        }
        ares[f] = avar * sigma;
        double sumsq = 0.0;
        for (int j = 0; j < nwin; ++j) {
            const double dj = sigma > 0.0 ? weight(j, sigma) : 0.0;
            dcf[std::size_t(j) * nf + f] = dj;
            sumsq += dj * dj;
        }
        const double d0 = dcf[f];
        // Two degrees per taper, relative to the weight of the first: five equal weights give 10.
        degf[f] = d0 != 0.0 ? 2.0 * sumsq / (d0 * d0) : 2.0;
    }
}

// Tests each frequency for a steady sinusoid. Its amplitude is the least-squares fit of the
// transforms to the taper sums, and F compares the fitted power with what remains. With a single
// taper, no remainder or taper sums that are all zero, the value is 0.
void mtftest(const TarrayD& re, const TarrayD& im, int nf, int nwin, TarrayD& fvalue,
             const TarrayD& tapsum) {
    growToSize(fvalue, std::size_t(std::max(nf, 0)));
    double ss = 0.0;
    for (int j = 0; j < nwin; ++j) ss += tapsum[j] * tapsum[j];
    for (int f = 0; f < nf; ++f) {
        if (!(ss > 0.0)) {
            fvalue[f] = 0.0;
            continue;
        }
        double mr = 0.0, mi = 0.0;
        for (int j = 0; j < nwin; ++j) {
            mr += re[std::size_t(j) * nf + f] * tapsum[j];
            mi += im[std::size_t(j) * nf + f] * tapsum[j];
        }
        mr /= ss;
        mi /= ss;
        double resid = 0.0;
        for (int j = 0; j < nwin; ++j) {
            const double dr = re[std::size_t(j) * nf + f] - mr * tapsum[j];
            const double di = im[std::size_t(j) * nf + f] - mi * tapsum[j];
            resid += dr * dr + di * di;
        }
        fvalue[f] = resid > 0.0 ? (nwin - 1) * (mr * mr + mi * mi) * ss / resid : 0.0;
    }
}

// Fills spec, dof and Fvalues at 1..klen / 2 + 1, for kind 1 with hires and for kind 2 with
// mtadaptive. The tapers, their sums and lambda must come from dpsstapers for the same npoints and
// at least k tapers.
void mtspectrum(const TarrayD& data, int npoints, int kind, int ntaper, int klen,
                const TarrayD& tapsum, const TarrayD& tapers, const TarrayD& lambda,
                TarrayD& Fvalues, TarrayD& dof, TarrayD& spec, double dt, int inorm, double nw,
                int k) {
    (void)ntaper;
    (void)nw;
    // Input that fails these checks returns silently with the outputs unchanged. klen is the
    // padded transform length, so it cannot be shorter than the series.
    if (npoints < 1 || k < 1 || klen < 2 || !isPowerOfTwo(klen) || klen < npoints) return;
    if (data.size() < std::size_t(npoints) || tapers.size() < std::size_t(npoints) * k ||
        tapsum.size() < std::size_t(k) || lambda.size() < std::size_t(k) + 1) {
        return;
    }
    const int nf = klen / 2 + 1;
    double anrm;
    switch (inorm) {
        case 1:
            anrm = npoints;
            break;
        case 2:
            anrm = 1.0 / dt;
            break;
        case 3:
            anrm = std::sqrt(double(npoints));
            break;
        default:
            anrm = 1.0;
            break;
    }
    const double c = 1.0 / (anrm * anrm);

    MtWork& wk = mtWork();
    const std::size_t flat = std::size_t(nf) * k;
    growToSize(wk.b, std::size_t(npoints));
    growToSize(wk.amp, std::size_t(klen) + 1);
    growToSize(wk.sqrspec, flat);
    growToSize(wk.re, flat);
    growToSize(wk.im, flat);
    // The series divided by the power of two that brings its largest magnitude below 1 (exact):
    // the squared amplitudes neither overflow (1E155) nor underflow (1E-170). The adaptive
    // weights, the degrees of freedom and F do not depend on the scale; the spectrum, in the
    // data's units squared (the high-resolution estimate, its root, in the data's units), is
    // scaled back, NaN where that leaves the double range.
    double big = 0.0;
    for (int i = 0; i < npoints; ++i)
        if (std::isfinite(data[i])) big = std::max(big, std::fabs(data[i]));
    const int e = scaleExponent(big);
    const PowerOfTwo down(e);
    for (int j = 0; j < k; ++j) {
        const double* t = tapers.data() + std::size_t(j) * npoints;
        for (int i = 0; i < npoints; ++i) wk.b[i] = down(data[i]) * t[i];
        padrealft(wk.b, npoints, klen, wk.amp);
        const std::size_t base = std::size_t(j) * nf;
        // The first two places of amp hold the real values at zero and at the highest frequency,
        // stored apart below. For klen = 8 there are nf = 5 frequencies, and this loop reads f = 1
        // to 3 from amp[2] to amp[7].
        for (int f = 1; f < nf - 1; ++f) {
            const double re = wk.amp[2 * f];
            const double im = wk.amp[2 * f + 1];
            wk.re[base + f] = re;
            wk.im[base + f] = im;
            wk.sqrspec[base + f] = c * (re * re + im * im);
        }
        wk.re[base] = wk.amp[0];
        wk.im[base] = 0.0;
        wk.sqrspec[base] = c * wk.amp[0] * wk.amp[0];
        wk.re[base + nf - 1] = wk.amp[1];
        wk.im[base + nf - 1] = 0.0;
        wk.sqrspec[base + nf - 1] = c * wk.amp[1] * wk.amp[1];
    }
    if (kind != 1 && kind != 2) return;

    growToSize(spec, std::size_t(nf) + 1);
    growToSize(dof, std::size_t(nf) + 1);
    growToSize(Fvalues, std::size_t(nf) + 1);
    if (kind == 1) {
        hires(wk.sqrspec, lambda, k, nf, wk.ares);
        for (int f = 0; f < nf; ++f) dof[f + 1] = k - 1;
    } else {
        double avar = 0.0;
        // Summed over the scaled series, like the eigenspectra, so that the scale cancels in
        // mtadaptive.
        for (int i = 0; i < npoints; ++i) avar += down(data[i]) * down(data[i]);
        switch (inorm) {
            case 0:
            case 3:
                avar /= npoints;
                break;
            case 1:
                avar /= double(npoints) * npoints;
                break;
            case 2:
                avar *= dt * dt;
                break;
            default:
                break;
        }
        mtadaptive(wk.sqrspec, wk.dcf, lambda, k, nf, wk.ares, wk.degf, avar);
        for (int f = 0; f < nf; ++f) dof[f + 1] = wk.degf[f];
    }
    mtftest(wk.re, wk.im, nf, k, wk.fv, tapsum);
    for (int f = 0; f < nf; ++f) {
        // The adaptive estimate is a power and goes back by twice the exponent. F is a ratio and
        // needs no scaling.
        spec[f + 1] = scaledOrNan(wk.ares[f], kind == 1 ? e : 2 * e);
        Fvalues[f + 1] = wk.fv[f];
    }
}
