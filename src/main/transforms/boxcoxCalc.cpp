/*
 * Fits the Box-Cox exponent by minimising the negative log-likelihood. optimizelambda wraps func
 * as a function of lambda alone, mnbrak supplies three points around a minimum, and brent narrows
 * them down. The sample is 1-based, and one work vector is reused by the evaluations.
 */
#include "main/transforms/boxcoxCalc.h"

#include <algorithm>
#include <cmath>

namespace boxcox {

namespace {
// |a| when b > 0, else -|a| (b = 0 gives -|a|).
double sign(double a, double b) {
    return b > 0 ? std::fabs(a) : -std::fabs(a);
}
}  // namespace

double transform(double v, double lambda) {
    // Zero needs its own branch because the power form would divide by it; the logarithm is its
    // limit there. For v = 4 and lambda = 0.5 the result is (2 - 1) / 0.5 = 2.
    return lambda == 0 ? std::log(v) : (std::pow(v, lambda) - 1) / lambda;
}

double func(const TarrayD& x, double lambda, TarrayD& work) {
    // The huge value acts as a wall that keeps the minimum inside the open range -4 to 4.
    if (lambda <= -4 || lambda >= 4) return 1e100;
    const int N = int(x.size()) - 1;
    double sumt = 0, sumlog = 0;
    for (int i = 1; i <= N; ++i) {
        work[std::size_t(i)] = transform(x[std::size_t(i)], lambda);
        sumt += work[std::size_t(i)];
        sumlog += std::log(x[std::size_t(i)]);
    }
    const double m = sumt / N;
    double ss = 0;
    for (int i = 1; i <= N; ++i) ss += (work[std::size_t(i)] - m) * (work[std::size_t(i)] - m);
    const double s2 = ss / (N - 1);
    // The term with sumlog is the Jacobian of the transform. Without it, likelihoods at different
    // lambdas could not be compared, since lambda changes the scale of the transformed values.
    const double L = -(N / 2.0) * std::log(s2) + (lambda - 1) * sumlog;
    return -L;
}

void mnbrak(double& ax, double& bx, double& cx, double& fa, double& fb, double& fc,
            const Objective& f) {
    constexpr double GOLD = 1.618034, GLIMIT = 100, TINY = 1e-20;
    fa = f(ax);
    fb = f(bx);
    // Makes the direction from ax to bx point downhill, so the next step goes on past bx.
    if (fb > fa) {
        std::swap(ax, bx);
        std::swap(fa, fb);
    }
    cx = bx + GOLD * (bx - ax);
    fc = f(cx);
    // A bound on the steps, so that an objective without a minimum (not a number, or falling
    // for ever) cannot hold the search.
    for (int step = 0; fb >= fc && step < 10000; ++step) {
        const double r = (bx - ax) * (fb - fc);
        const double q = (bx - cx) * (fb - fa);
        // The minimum of the parabola through the three points. TINY keeps the divisor from zero
        // when they lie on a line.
        double u = bx - ((bx - cx) * q - (bx - ax) * r) /
                            (2 * sign(std::max(std::fabs(q - r), TINY), q - r));
        const double ulim = bx + GLIMIT * (cx - bx);
        double fu = 0;
        // The parabola's minimum lies between bx and cx. A value below fc ends the search with bx,
        // u, cx, and one above fb ends it with ax, bx, u; otherwise the parabola was no help and a
        // golden step follows.
        if ((bx - u) * (u - cx) > 0) {
            fu = f(u);
            if (fu < fc) {
                ax = bx;
                bx = u;
                fa = fb;
                fb = fu;
                return;
            }
            if (fu > fb) {
                cx = u;
                fc = fu;
                return;
            }
            u = cx + GOLD * (cx - bx);
            fu = f(u);
        } else if ((cx - u) * (u - ulim) > 0) {
            fu = f(u);
            if (fu < fc) {
                // Still falling beyond cx, so the points move on and u takes a further golden
                // step.
                bx = cx;
                cx = u;
                u = cx + GOLD * (cx - bx);
                fb = fc;
                fc = fu;
                fu = f(u);
            }
        } else if ((u - ulim) * (ulim - cx) >= 0) {
            u = ulim;
            fu = f(u);
        } else {
            u = cx + GOLD * (cx - bx);
            fu = f(u);
        }
        // Drops the oldest point and keeps the three in order along the search direction.
        ax = bx;
        bx = cx;
        cx = u;
        fa = fb;
        fb = fc;
        fc = fu;
    }
}

double brent(double ax, double bx, double cx, const Objective& f, double tol, double& xmin,
             bool& iterationLimit) {
    constexpr int ITMAX = 100;
    constexpr double CGOLD = 0.3819660, ZEPS = 1e-10;
    iterationLimit = false;
    double a = std::min(ax, cx), b = std::max(ax, cx);
    double v = bx, w = bx, x = bx;
    double d = 0, e = 0;
    double fx = f(x);
    double fv = fx, fw = fx;
    for (int iter = 1; iter <= ITMAX; ++iter) {
        const double xm = 0.5 * (a + b);
        const double tol1 = tol * std::fabs(x) + ZEPS;
        const double tol2 = 2 * tol1;
        // Stops when both ends of the interval are within about tol2 of x.
        if (std::fabs(x - xm) <= tol2 - 0.5 * (b - a)) {
            xmin = x;
            return fx;
        }
        bool parabolic = false;
        if (std::fabs(e) > tol1) {
            const double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            if (q > 0) p = -p;
            q = std::fabs(q);
            const double etemp = e;
            e = d;
            // The parabolic step is taken only if it falls inside (a, b) and is shorter than half
            // the step before last; otherwise the golden section below takes over.
            if (!(std::fabs(p) >= std::fabs(0.5 * q * etemp) || p <= q * (a - x) ||
                  p >= q * (b - x))) {
                d = p / q;
                const double u = x + d;
                if (u - a < tol2 || b - u < tol2) d = sign(tol1, xm - x);
                parabolic = true;
            }
        }
        if (!parabolic) {
            // Golden section into the larger part. With a = -4, b = 6.472136 and x = 0, e is
            // 6.472136 and d 2.472136.
            e = x >= xm ? a - x : b - x;
            d = CGOLD * e;
        }
        // Never evaluates closer than tol1 to x, where the difference in f would be mostly
        // rounding.
        const double u = std::fabs(d) >= tol1 ? x + d : x + sign(tol1, d);
        const double fu = f(u);
        if (fu <= fx) {
            if (u >= x)
                a = x;
            else
                b = x;
            v = w;
            fv = fw;
            w = x;
            fw = fx;
            x = u;
            fx = fu;
        } else {
            if (u < x)
                a = u;
            else
                b = u;
            // w holds the second-best point and v the former w; they feed the next parabola.
            if (fu <= fw || w == x) {
                v = w;
                fv = fw;
                w = u;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    iterationLimit = true;
    xmin = x;
    return fx;
}

LambdaFit optimizelambda(const TarrayD& x) {
    TarrayD work(x.size(), 0.0);
    const Objective f = [&](double lambda) { return func(x, lambda, work); };
    // From -4 and 0 the first golden step lands at 6.472136, outside func's range. Both ends then
    // score 1e100, and any smaller value at 0 completes the bracket at once.
    double ax = -4, bx = 0, cx = 0, fa = 0, fb = 0, fc = 0;
    mnbrak(ax, bx, cx, fa, fb, fc, f);
    LambdaFit fit;
    double xmin = 0;
    const double fmin = brent(ax, bx, cx, f, 1e-6, xmin, fit.iterationLimit);
    fit.lambda = xmin;
    fit.loglik = -fmin;
    return fit;
}

}  // namespace boxcox
