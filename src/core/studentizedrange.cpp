#include "core/studentizedrange.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/constants.h"

namespace {

// The 15-point Kronrod rule and its embedded 7-point Gauss rule on [-1, 1] (Piessens et al.,
// QUADPACK, qk15): nodes from the outermost in, the centre last.
constexpr double gkNode[8] = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
constexpr double gkWeight[8] = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr double gWeight[4] = {
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

// The integral of f over [lo, hi] by adaptive bisection with the Gauss-Kronrod pair: a piece
// is accepted when its error estimate is within tol times its share of the whole interval. The
// estimate is QUADPACK's: the difference of the two rules scaled as (200 |K - G| / I)^1.5 of
// the integral I of |f - mean| over the piece, which reflects the far smaller error of the
// Kronrod value on smooth functions. The pieces wait on a fixed stack (no allocation); at the
// depth limit a piece is taken as it is.
template <class F>
double adaptiveIntegral(F&& f, double lo, double hi, double tol) {
    struct Piece {
        double a, b;
    };
    constexpr int maxPieces = 64;
    Piece stack[maxPieces];
    int top = 0;
    stack[top++] = {lo, hi};
    const double whole = hi - lo;
    double total = 0.0;
    while (top > 0) {
        const Piece piece = stack[--top];
        const double c = 0.5 * (piece.a + piece.b), h = 0.5 * (piece.b - piece.a);
        double fv[15];
        fv[7] = f(c);
        for (int k = 0; k < 7; ++k) {
            fv[k] = f(c - h * gkNode[k]);
            fv[14 - k] = f(c + h * gkNode[k]);
        }
        double kronrod = gkWeight[7] * fv[7], gauss = gWeight[3] * fv[7];
        for (int k = 0; k < 7; ++k) {
            const double pair = fv[k] + fv[14 - k];
            kronrod += gkWeight[k] * pair;
            if (k % 2 == 1) gauss += gWeight[k / 2] * pair;
        }
        const double mean = 0.5 * kronrod;
        double spread = gkWeight[7] * std::fabs(fv[7] - mean);
        for (int k = 0; k < 7; ++k)
            spread += gkWeight[k] * (std::fabs(fv[k] - mean) + std::fabs(fv[14 - k] - mean));
        kronrod *= h;
        gauss *= h;
        spread *= h;
        double err = std::fabs(kronrod - gauss);
        if (spread > 0.0 && err > 0.0)
            err = spread * std::min(1.0, std::pow(200.0 * err / spread, 1.5));
        if (err <= tol * (2.0 * h / whole) || top + 2 > maxPieces || h < 1e-12 * whole) {
            total += kronrod;
        } else {
            stack[top++] = {c, piece.b};
            stack[top++] = {piece.a, c};
        }
    }
    return total;
}

// P(range of r standard normal values <= w): r times the integral over z of
// phi(z) (Phi(z + w) - Phi(z))^(r - 1), folded about z = -w/2, where the bracket is symmetric;
// the integrand is negligible more than 9 from the fold's partner u = w/2. Where the bracket
// holds most of the mass its power is taken from the two tails outside it, exp((r - 1)
// log1p(-tails)), which keeps its relative accuracy for any r. For r = 2 it is erf(w/2). tol is
// the absolute tolerance of the integral before the factor r.
double normalRangeProbability(double w, double r, double tol) {
    if (!(w > 0.0)) return 0.0;
    if (r == 2.0) return std::erf(0.5 * w);
    const double half = 0.5 * w, invSqrt2 = 0.70710678118654752440;
    const double invSqrt2pi = 0.39894228040143267794;
    auto integrand = [&](double u) {
        const double lo = u - half, hi = u + half;
        const double dens = invSqrt2pi * (std::exp(-0.5 * lo * lo) + std::exp(-0.5 * hi * hi));
        if (lo < 0.0) {
            const double tails = 0.5 * (std::erfc(-lo * invSqrt2) + std::erfc(hi * invSqrt2));
            return dens * std::exp((r - 1.0) * std::log1p(-tails));
        }
        const double inside = 0.5 * (std::erfc(lo * invSqrt2) - std::erfc(hi * invSqrt2));
        if (!(inside > 0.0)) return 0.0;
        return dens * std::pow(inside, r - 1.0);
    };
    const double from = std::max(0.0, half - 9.0), to = half + 9.0;
    const double value = r * adaptiveIntegral(integrand, from, to, tol);
    return std::min(1.0, value);
}

// The normal range distribution of r means (a whole number >= 3) as a table: Chebyshev series
// of degree 20 on panels of [0, top], each panel halved until its last three coefficients are
// below 1e-14 (W is a smooth distribution function; the series' error is about its tail), and
// W = 1 from top on, where 1 - W <= 2 r Q(w/2) (the range passes w only if the largest value
// passes w/2 or the smallest -w/2) is below 1e-17. Its values are within about 1e-14 of the
// integral's; building it takes about 500 integrals, which the many pairs of a table share.
class RangeTable {
public:
    explicit RangeTable(double means) : r(means) {
        const double invSqrt8 = 0.35355339059327376220;  // 1 / (2 sqrt 2)
        double lo = 0.0, hi = 100.0;
        for (int i = 0; i < 100; ++i) {
            const double mid = 0.5 * (lo + hi);
            if (r * std::erfc(mid * invSqrt8) <= 1e-17)
                hi = mid;
            else
                lo = mid;
        }
        top = hi;
        // The integrals' tolerance: the error of W about 1e-14 after the factor r (the error
        // estimate is cautious; sqrt(r) keeps it reachable).
        const double tol = 1e-14 / std::sqrt(std::min(r, 1e4));
        struct Span {
            double a, b;
        };
        std::vector<Span> todo;
        const int start = int(std::ceil(top));
        for (int i = start - 1; i >= 0; --i)
            todo.push_back({top * i / start, top * (i + 1) / start});
        const double narrowest = top / 4096.0;
        while (!todo.empty()) {
            const Span s = todo.back();
            todo.pop_back();
            double f[degree + 1], c[degree + 1];
            for (int k = 0; k <= degree; ++k)
                f[k] = normalRangeProbability(
                    0.5 * (s.a + s.b) + 0.5 * (s.b - s.a) * std::cos(pi * (k + 0.5) / (degree + 1)),
                    r, tol);
            for (int j = 0; j <= degree; ++j) {
                double sum = 0.0;
                for (int k = 0; k <= degree; ++k)
                    sum += f[k] * std::cos(pi * j * (k + 0.5) / (degree + 1));
                c[j] = sum * (j == 0 ? 1.0 : 2.0) / (degree + 1);
            }
            const double tail = std::max(
                {std::fabs(c[degree]), std::fabs(c[degree - 1]), std::fabs(c[degree - 2])});
            if (tail > 1e-14 && s.b - s.a > narrowest) {
                const double mid = 0.5 * (s.a + s.b);
                todo.push_back({mid, s.b});
                todo.push_back({s.a, mid});
                continue;
            }
            ends.push_back(s.a);
            coef.insert(coef.end(), c, c + degree + 1);
        }
        ends.push_back(top);
    }

    double key() const { return r; }

    double operator()(double w) const {
        if (!(w > 0.0)) return 0.0;
        if (w >= top) return 1.0;
        const std::size_t i =
            std::size_t(std::upper_bound(ends.begin(), ends.end(), w) - ends.begin()) - 1;
        const double a = ends[i], b = ends[i + 1];
        const double t = (2.0 * w - a - b) / (b - a), t2 = 2.0 * t;
        const double* c = &coef[i * (degree + 1)];
        double b1 = 0.0, b2 = 0.0;
        for (int k = degree; k >= 1; --k) {
            const double b0 = c[k] + t2 * b1 - b2;
            b2 = b1;
            b1 = b0;
        }
        return std::clamp(c[0] + t * b1 - b2, 0.0, 1.0);
    }

private:
    static constexpr int degree = 20;
    double r, top;
    std::vector<double> ends;  // the panels' left ends in order, then top
    std::vector<double> coef;  // degree + 1 coefficients per panel
};

// ln of the density of ln s, s = chi_v / sqrt(v), at its mode 0, less nothing: with a = v/2
// the density of x = ln s is exp(peak - a (expm1(2x) - 2x)), peak = a ln a - a - lnGamma(a)
// + ln 2 (by Stirling's series for large a, where the terms would cancel).
double chiLogPeak(double a) {
    if (a < 20.0) return a * std::log(a) - a - std::lgamma(a) + std::log(2.0);
    const double r = 1.0 / a, r2 = r * r;
    const double stirling =
        r * (1.0 / 12.0 +
             r2 * (-1.0 / 360.0 + r2 * (1.0 / 1260.0 + r2 * (-1.0 / 1680.0 + r2 / 1188.0))));
    return 0.5 * std::log(a) + std::log(2.0) - 0.5 * std::log(2.0 * pi) - stirling;
}

// The density of x = ln s for v degrees of freedom and the ends [xLo, xHi] where it has fallen
// by e^-42 from its mode: a (expm1(2x) - 2x) = 42 + peak on either side of 0 (by bisection; the
// function is convex with its minimum 0 at 0).
struct ScaleDensity {
    explicit ScaleDensity(double df) : v(df), a(0.5 * df), peak(chiLogPeak(a)) {
        const double drop = 42.0 + std::max(peak, 0.0);
        auto edge = [&](double inner, double outer) {
            for (int i = 0; i < 200; ++i) {
                const double mid = 0.5 * (inner + outer);
                if (excess(mid) < drop)
                    inner = mid;
                else
                    outer = mid;
            }
            return outer;
        };
        xLo = edge(0.0, -(drop / a + 1.0) / 2.0 - 1.0);
        xHi = edge(0.0, std::sqrt(drop / (2.0 * a)) + 1.0);
    }
    double excess(double x) const { return a * (std::expm1(2.0 * x) - 2.0 * x); }
    double operator()(double x) const { return std::exp(peak - excess(x)); }
    double key() const { return v; }

    double v, a, peak, xLo = 0.0, xHi = 0.0;
};

// The last few tables of each kind this thread used, the latest first: a Tukey table asks for
// the same r and v for every pair. A table depends on its key alone, so a result does not
// depend on what was asked before.
template <class Table>
const Table& kept(double key) {
    thread_local std::vector<std::unique_ptr<Table>> tables;
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (tables[i]->key() == key) {
            std::rotate(tables.begin(), tables.begin() + std::ptrdiff_t(i),
                        tables.begin() + std::ptrdiff_t(i) + 1);
            return *tables.front();
        }
    if (tables.size() == 4) tables.pop_back();
    tables.insert(tables.begin(), std::make_unique<Table>(key));
    return *tables.front();
}

}  // namespace

// The studentized range distribution as the normal range distribution W averaged over the
// scale s = chi_v / sqrt(v): P = int W(q s) dF(s), after Copenhaver and Holland (1988,
// J. Statist. Comput. Simul. 30, 1-15), here with the outer integral by adaptive Gauss-Kronrod
// quadrature in x = ln s, where the scale's density is smooth and narrow for every v, and W
// from its table for a whole number of means (by its integral otherwise). Accurate to about
// 1e-13 absolute for v >= 1 and any r.
double ptukey(double q, double v, double r, int& ifault) {
    ifault = (v < 1.0 || r < 2.0) ? 1 : 0;
    if (!(q > 0.0) || ifault == 1) return 0.0;
    const bool tabled = r > 2.0 && r == std::floor(r);
    const RangeTable* table = tabled ? &kept<RangeTable>(r) : nullptr;
    auto W = [&](double w) { return table ? (*table)(w) : normalRangeProbability(w, r, 1e-13); };
    if (!std::isfinite(v)) return W(q);
    const ScaleDensity& density = kept<ScaleDensity>(v);
    auto integrand = [&](double x) {
        const double weight = density(x);
        return weight > 0.0 ? weight * W(q * std::exp(x)) : 0.0;
    };
    return std::min(1.0, adaptiveIntegral(integrand, density.xLo, density.xHi, 1e-12));
}
