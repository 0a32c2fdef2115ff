#include "core/minimize1d.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace minimize1d {

namespace {
// Moves three points on by one, with their values: p0 <- p1 <- p2 <- u.
void shiftPoints(double& p0, double& p1, double& p2, double& f0, double& f1, double& f2, double u,
                 double fu) {
    p0 = p1;
    p1 = p2;
    p2 = u;
    f0 = f1;
    f1 = f2;
    f2 = fu;
}
}  // namespace

double signOf(double a, double b, ZeroSign zeroSign) {
    switch (zeroSign) {
        case ZeroSign::Plus:
            return b >= 0 ? std::fabs(a) : -std::fabs(a);
        case ZeroSign::Minus:
            return b > 0 ? std::fabs(a) : -std::fabs(a);
        case ZeroSign::FollowBit:
            break;
    }
    return std::copysign(a, b);
}

Bracket bracket(double ax, double bx, const Objective& f, const BracketOptions& options) {
    // The golden ratio for the default steps and the largest parabolic step, in multiples of
    // the last one.
    constexpr double gold = 1.618034, glimit = 100, tiny = 1e-20;
    Bracket k;
    double &a = k.ax, &b = k.bx, &c = k.cx, &fa = k.fa, &fb = k.fb, &fc = k.fc;
    a = ax;
    b = bx;
    fa = f(a);
    fb = f(b);
    if (fb > fa) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    c = b + gold * (b - a);
    fc = f(c);
    const auto downhill = [&] { return options.expandWhileEqual ? fb >= fc : fb > fc; };
    const auto shift = [&](double u, double fu) { shiftPoints(a, b, c, fa, fb, fc, u, fu); };
    for (int step = 0; downhill(); ++step) {
        if (options.maxSteps > 0 && step >= options.maxSteps) return k;
        // The vertex u of the parabola through a, b, c, and the farthest it may go.
        const double r = (b - a) * (fb - fc);
        const double q = (b - c) * (fb - fa);
        double u = b - ((b - c) * q - (b - a) * r) /
                           (2 * signOf(std::max(std::fabs(q - r), tiny), q - r, options.zeroSign));
        const double ulim = b + glimit * (c - b);
        double fu;
        if ((b - u) * (u - c) > 0) {  // between b and c
            fu = f(u);
            if (fu < fc) {  // minimum between b and c
                a = b;
                b = u;
                fa = fb;
                fb = fu;
                k.found = true;
                return k;
            }
            if (fu > fb) {  // minimum between a and u
                c = u;
                fc = fu;
                k.found = true;
                return k;
            }
            u = c + gold * (c - b);
            fu = f(u);
        } else if ((c - u) * (u - ulim) > 0) {  // beyond c, within the limit
            fu = f(u);
            if (fu < fc) {  // still falling: on by a golden step
                shift(u, fu);
                u = c + gold * (c - b);
                fu = f(u);
            }
        } else if ((u - ulim) * (ulim - c) >= 0) {  // beyond the limit: held there
            u = ulim;
            fu = f(u);
        } else {  // uphill: a golden step
            u = c + gold * (c - b);
            fu = f(u);
        }
        shift(u, fu);
    }
    k.found = true;
    return k;
}

Minimum brent(double ax, double bx, double cx, const Objective& f, const BrentOptions& options) {
    constexpr double cgold = 0.381966;  // 1 - 1/golden ratio, the golden-section step
    const ZeroSign zs = options.zeroSign;
    double a = std::min(ax, cx), b = std::max(ax, cx);
    // x the best point so far, w the second best, v the previous w.
    double x = bx, w = bx, v = bx;
    double fx = f(x), fw = fx, fv = fx;
    double d = 0, e = 0;  // the last step, and the one before it
    Minimum m;
    for (int iter = 1; iter <= options.maxIterations; ++iter) {
        const double xm = 0.5 * (a + b);
        const double tol1 = options.tol * std::fabs(x) + options.absTol, tol2 = 2 * tol1;
        if (std::fabs(x - xm) <= tol2 - 0.5 * (b - a)) {
            m.converged = true;
            break;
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
            // The parabolic step is taken when it falls inside (a, b) and is less than half
            // the step before last.
            if (!(std::fabs(p) >= std::fabs(0.5 * q * etemp) || p <= q * (a - x) ||
                  p >= q * (b - x))) {
                d = p / q;
                const double u = x + d;
                if (u - a < tol2 || b - u < tol2) d = signOf(tol1, xm - x, zs);
                parabolic = true;
            }
        }
        if (!parabolic) {
            e = x >= xm ? a - x : b - x;
            d = cgold * e;
        }
        const double u = std::fabs(d) >= tol1 ? x + d : x + signOf(tol1, d, zs);
        const double fu = f(u);
        if (fu <= fx) {
            (u >= x ? a : b) = x;
            shiftPoints(v, w, x, fv, fw, fx, u, fu);
        } else {
            (u < x ? a : b) = u;
            if (fu <= fw || w == x) {
                v = w;
                w = u;
                fv = fw;
                fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u;
                fv = fu;
            }
        }
    }
    m.x = x;
    m.f = fx;
    return m;
}

}  // namespace minimize1d
