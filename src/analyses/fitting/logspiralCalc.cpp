/*
 * Fits a spiral by searching over the centre alone: for a given centre, a straight line through
 * the radii (or their logarithms) against the angles yields a and b, so the simplex has two
 * coordinates and not four. fit() starts from startCentre(), lets Simplex::amoeba() move the
 * vertices with a full misfit() per evaluation, and evaluates the chosen centre once more for its
 * parameters and angle range. Row order matters throughout, since each angle is unwrapped against
 * the one before. Vectors count from 1, and fit() needs at least 3 points.
 */
#include "analyses/fitting/logspiralCalc.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/tests.h"

namespace logspiral {

namespace {

// Shifts angles by whole turns, in place, until neighbours differ by at most pi. Going left to
// right carries a shift onwards: 3.0, -3.0, -2.5 becomes 3.0, 3.28, 3.78. Element from - 1 is the
// fixed reference. A true step of more than half a turn between two points is read as a smaller
// one the other way.
void unwrap(TarrayD& t, int from, int to) {
    for (int i = from; i <= to; ++i) {
        while (t[std::size_t(i)] - t[std::size_t(i - 1)] < -pi) t[std::size_t(i)] += 2 * pi;
        while (t[std::size_t(i)] - t[std::size_t(i - 1)] > pi) t[std::size_t(i)] -= 2 * pi;
    }
}

// The downhill simplex method of Nelder and Mead over the 3 vertices p[1..3] with misfits
// y[1..3]; on a converged return p[1] and y[1] hold the best vertex.
class Simplex {
public:
    // Keeps references to x and y, so both must outlive the object.
    Simplex(int type, const TarrayD& x, const TarrayD& y, int N)
        : type_(type), x_(x), y_(y), N_(N) {}

    double eval(const double* c) { return misfit(type_, c[0], c[1], x_, y_, N_).rms; }

    // Returns false when it stopped at the evaluation limit.
    bool amoeba(double p[4][2], double y[4], double ftol, int& nfunk) {
        constexpr int ndim = 2, mpts = 3;
        double psum[2];
        // The coordinate sums over all vertices let amotry() find the midpoint of the other two
        // without a loop. amotry() keeps them current itself; a shrink moves two vertices, so they
        // are summed afresh there.
        auto getPsum = [&] {
            for (int j = 0; j < ndim; ++j) {
                psum[j] = 0;
                for (int i = 1; i <= mpts; ++i) psum[j] += p[i][j];
            }
        };
        getPsum();
        nfunk = 0;
        for (;;) {
            int ilo = 1, ihi, inhi;
            if (y[1] > y[2]) {
                ihi = 1;
                inhi = 2;
            } else {
                ihi = 2;
                inhi = 1;
            }
            // Finds the best (ilo), worst (ihi) and second worst (inhi) vertex. Misfits 3, 1, 2
            // start with ihi = 1, inhi = 2 and end with inhi = 3. Without the test i != ihi,
            // vertex 1 would become second worst as well as worst here.
            for (int i = 1; i <= mpts; ++i) {
                if (y[i] <= y[ilo]) ilo = i;
                if (y[i] > y[ihi]) {
                    inhi = ihi;
                    ihi = i;
                } else if (y[i] > y[inhi] && i != ihi) {
                    inhi = i;
                }
            }
            // The spread relative to the mean size: misfits 1.1 and 1.0 give 2 * 0.1 / 2.1 =
            // 0.095.
            const double rtol =
                2 * std::fabs(y[ihi] - y[ilo]) / (std::fabs(y[ihi]) + std::fabs(y[ilo]));
            if (rtol < ftol) {
                std::swap(y[1], y[ilo]);
                for (int j = 0; j < ndim; ++j) std::swap(p[1][j], p[ilo][j]);
                return true;
            }
            if (nfunk > maxEvaluations) return false;
            // Two evaluations are counted in advance; when the reflection alone was enough, one is
            // taken back below.
            nfunk += 2;
            double ytry = amotry(p, y, psum, ihi, -1.0);
            if (ytry <= y[ilo]) {
                amotry(p, y, psum, ihi, 2.0);
            } else if (ytry >= y[inhi]) {
                // Read after the reflection, which may already have replaced the worst vertex, so
                // the contraction must beat the better of the two. If it does not, the other
                // vertices move halfway to the best one.
                const double ysave = y[ihi];
                ytry = amotry(p, y, psum, ihi, 0.5);
                if (ytry >= ysave) {
                    for (int i = 1; i <= mpts; ++i) {
                        if (i == ilo) continue;
                        for (int j = 0; j < ndim; ++j) p[i][j] = 0.5 * (p[i][j] + p[ilo][j]);
                        y[i] = eval(p[i]);
                    }
                    nfunk += ndim;
                    getPsum();
                }
            } else {
                --nfunk;
            }
        }
    }

private:
    // Moves the worst vertex along the line through the midpoint of the other two: fac -1 reflects
    // it, 2 doubles its distance and 0.5 halves it. For coordinates 0, 2 and worst 4, fac = -1
    // gives 6 * 1 - 4 * 2 = -2, as far below the midpoint 1 as 4 is above. The move is kept only
    // when it lowers the misfit.
    double amotry(double p[4][2], double y[4], double psum[2], int ihi, double fac) {
        constexpr int ndim = 2;
        const double fac1 = (1 - fac) / ndim, fac2 = fac1 - fac;
        double ptry[2];
        for (int j = 0; j < ndim; ++j) ptry[j] = psum[j] * fac1 - p[ihi][j] * fac2;
        const double ytry = eval(ptry);
        if (ytry < y[ihi]) {
            y[ihi] = ytry;
            for (int j = 0; j < ndim; ++j) {
                // The sum needs the old coordinate, so it is updated before the vertex is
                // overwritten.
                psum[j] += ptry[j] - p[ihi][j];
                p[ihi][j] = ptry[j];
            }
        }
        return ytry;
    }

    int type_;
    const TarrayD& x_;
    const TarrayD& y_;
    int N_;
};

}  // namespace

TarrayD unwrappedAngles(double cx, double cy, const TarrayD& x, const TarrayD& y, int N) {
    TarrayD t = newVector(N);
    for (int i = 1; i <= N; ++i)
        t[std::size_t(i)] = std::atan2(y[std::size_t(i)] - cy, x[std::size_t(i)] - cx);
    // The first angle stays as atan2 gives it and fixes the turn the others count from, on which a
    // depends but b does not.
    unwrap(t, 2, N);
    return t;
}

Misfit misfit(int type, double cx, double cy, const TarrayD& x, const TarrayD& y, int N) {
    Misfit m;
    const TarrayD t = unwrappedAngles(cx, cy, x, y, N);
    TarrayD r = newVector(N), fitted = newVector(N);
    for (int i = 1; i <= N; ++i)
        r[std::size_t(i)] = std::hypot(x[std::size_t(i)] - cx, y[std::size_t(i)] - cy);
    for (int i = 1; i <= N; ++i)
        fitted[std::size_t(i)] =
            type == Logarithmic ? std::log(r[std::size_t(i)]) : r[std::size_t(i)];
    double a = 0, b = 0, siga = 0, sigb = 0, chi2 = 0, q = 0;
    bool error = false;
    linfit(t, fitted, N, t, 0, a, b, siga, sigb, chi2, q, false, error);
    // The line was fitted to ln r, so its intercept is ln a. The misfit below is taken in r itself
    // for both types.
    m.a = type == Logarithmic ? std::exp(a) : a;
    m.b = b;
    double sse = 0;
    for (int i = 1; i <= N; ++i) {
        const double th = t[std::size_t(i)];
        const double model = type == Logarithmic ? m.a * std::exp(m.b * th) : m.a + m.b * th;
        sse += (r[std::size_t(i)] - model) * (r[std::size_t(i)] - model);
    }
    m.rms = std::sqrt(sse / N);
    return m;
}

void startCentre(const TarrayD& x, const TarrayD& y, int N, double& xc, double& yc) {
    TarrayD s = newVector(N), phi = newVector(N);
    for (int m = 1; m <= N - 1; ++m) {
        const double dx = x[std::size_t(m + 1)] - x[std::size_t(m)];
        const double dy = y[std::size_t(m + 1)] - y[std::size_t(m)];
        s[std::size_t(m)] = std::hypot(dx, dy);
        phi[std::size_t(m)] = std::atan2(dy, dx);
    }
    unwrap(phi, 2, N - 1);
    xc = yc = 0;
    for (int m = 1; m <= N - 2; ++m) {
        const double dphi = phi[std::size_t(m + 1)] - phi[std::size_t(m)];
        // tan(pi/2 - dphi) is the cotangent of the turn, so a chord of 1 turning by 0.1 puts the
        // centre 9.97 along its normal. The sign of dphi picks the side.
        const double rho = std::tan(pi / 2 - dphi) * s[std::size_t(m)];
        xc += x[std::size_t(m)] + rho * std::cos(phi[std::size_t(m)] + pi / 2);
        yc += y[std::size_t(m)] + rho * std::sin(phi[std::size_t(m)] + pi / 2);
    }
    xc /= N - 2;
    yc /= N - 2;
    // Nearly straight runs give huge distances and end here. The negated tests also catch NaN,
    // which a plain > would let through.
    if (!(std::fabs(xc) <= 1e6) || !(std::fabs(yc) <= 1e6)) {
        xc = yc = 0;
        for (int i = 1; i <= N; ++i) {
            xc += x[std::size_t(i)];
            yc += y[std::size_t(i)];
        }
        xc /= N;
        yc /= N;
    }
}

Fit fit(int type, const TarrayD& x, const TarrayD& y, int N) {
    Fit f;
    double xc = 0, yc = 0;
    startCentre(x, y, N, xc, yc);
    // Row 0 is unused. The other two vertices move one coordinate by a tenth: (20, 5) gives (22,
    // 5) and (20, 5.5).
    double p[4][2] = {{0, 0}, {xc, yc}, {xc + xc / 10, yc}, {xc, yc + yc / 10}};
    Simplex simplex(type, x, y, N);
    double v[4] = {0, simplex.eval(p[1]), simplex.eval(p[2]), simplex.eval(p[3])};
    const bool converged = simplex.amoeba(p, v, 1e-8, f.nfunk);
    int best = 1;
    if (!converged) {
        // Stopped at the limit: the best vertex reached, not simply the first.
        f.limitReached = true;
        for (int i = 2; i <= 3; ++i)
            if (v[i] < v[best]) best = i;
    }
    f.xfit = p[best][0];
    f.yfit = p[best][1];
    // a and b of the fitted centre itself (the search's last evaluation may be another vertex).
    const Misfit m = misfit(type, f.xfit, f.yfit, x, y, N);
    f.rms = m.rms;
    f.afit = m.a;
    f.bfit = m.b;
    const TarrayD t = unwrappedAngles(f.xfit, f.yfit, x, y, N);
    f.th_min = *std::min_element(t.begin() + 1, t.end());
    f.th_max = *std::max_element(t.begin() + 1, t.end());
    return f;
}

}  // namespace logspiral
