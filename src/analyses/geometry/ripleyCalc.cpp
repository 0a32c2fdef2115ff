/*
 * Estimates K(d) for a pattern and the band that random patterns of the same size fall in.
 * ripleysetup() fixes the rectangle and the distances; ripley() then runs computeripley() once on
 * the data and once per simulated pattern, with the same rectangle, area and work space, so that
 * the curves can be compared. ripleyL() and ripleyCurve() only transform finished K values.
 */
#include "analyses/geometry/ripleyCalc.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/random.h"

namespace ripley {

RipleySetup ripleysetup(const TarrayD& x, const TarrayD& y) {
    RipleySetup s;
    const auto [xlo, xhi] = std::minmax_element(x.begin() + 1, x.end());
    const auto [ylo, yhi] = std::minmax_element(y.begin() + 1, y.end());
    const double cx = (*xlo + *xhi) / 2, cy = (*ylo + *yhi) / 2;
    // The widening keeps the outermost points off the sides, where cornerAngles() would divide by
    // zero. A box from 0 to 10 becomes -0.005 to 10.005.
    const double hw = (*xhi - *xlo) / 2 * 1.001, hh = (*yhi - *ylo) / 2 * 1.001;
    s.minx = cx - hw;
    s.maxx = cx + hw;
    s.miny = cy - hh;
    s.maxy = cy + hh;
    s.area = (s.maxx - s.minx) * (s.maxy - s.miny);
    // Written as a negation so that a NaN area is caught as well.
    if (!(s.area > 0)) {
        s.zeroArea = true;
        return s;
    }
    // Below half the shorter side a circle cannot cross two opposite sides, so at most two
    // adjacent ones cut it. For a point inside the rectangle the outside angle then stays under 3
    // pi/2 and the weight under 4.
    const double dmax = std::min(s.maxx - s.minx, s.maxy - s.miny) / 2;
    for (int l = 1; l <= ripleyBins; ++l) s.dist[std::size_t(l)] = l * dmax / ripleyBins;
    return s;
}

RipleyWork::RipleyWork(int N) : pairs(std::size_t(std::max(N, 1))) {}

namespace {

// The angles from a point to the four corners, measured from the perpendiculars to each side.
struct CornerAngles {
    double cLp, cLm, cRp, cRm, cBm, cBp, cTm, cTp;
};

CornerAngles cornerAngles(double x, double y, const RipleySetup& s) {
    // The struct is filled by position, so this order must match that of its fields.
    return {std::atan((s.maxy - y) / (x - s.minx)), std::atan((y - s.miny) / (x - s.minx)),
            std::atan((s.maxy - y) / (s.maxx - x)), std::atan((y - s.miny) / (s.maxx - x)),
            std::atan((x - s.minx) / (y - s.miny)), std::atan((s.maxx - x) / (y - s.miny)),
            std::atan((x - s.minx) / (s.maxy - y)), std::atan((s.maxx - x) / (s.maxy - y))};
}

// The angle outside the rectangle of the circle of radius r about (x, y).
double outsideAngle(double x, double y, double r, const RipleySetup& s, const CornerAngles& c) {
    double phi = 0;
    if (x - r < s.minx) {
        // t is half the angle of the arc beyond this side: a point 1 away from it with r = 2 gives
        // t = 60 degrees, phi = 120 and a weight of 360/240 = 1.5. If the circle passes a corner,
        // that half stops at the corner's angle and the adjacent side adds the rest, so nothing
        // counts twice.
        const double t = std::acos((x - s.minx) / r), st = r * std::sin(t);
        phi += (y + st > s.maxy ? c.cLp : t) + (y - st < s.miny ? c.cLm : t);
    }
    if (x + r > s.maxx) {
        const double t = std::acos((s.maxx - x) / r), st = r * std::sin(t);
        phi += (y + st > s.maxy ? c.cRp : t) + (y - st < s.miny ? c.cRm : t);
    }
    if (y - r < s.miny) {
        const double t = std::acos((y - s.miny) / r), st = r * std::sin(t);
        phi += (x - st < s.minx ? c.cBm : t) + (x + st > s.maxx ? c.cBp : t);
    }
    if (y + r > s.maxy) {
        const double t = std::acos((s.maxy - y) / r), st = r * std::sin(t);
        phi += (x - st < s.minx ? c.cTm : t) + (x + st > s.maxx ? c.cTp : t);
    }
    return phi;
}

}  // namespace

void computeripley(const TarrayD& x, const TarrayD& y, int N, double A, const RipleySetup& setup,
                   TarrayD& kd, RipleyWork& work) {
    std::fill(kd.begin(), kd.end(), 0.0);
    const double dmax = setup.dist[ripleyBins], dmax2 = dmax * dmax;
    for (int i = 1; i <= N; ++i) {
        const double xi = x[std::size_t(i)], yi = y[std::size_t(i)];
        const CornerAngles corners = cornerAngles(xi, yi, setup);
        int m = 0;
        for (int j = 1; j <= N; ++j) {
            if (j == i) continue;
            const double dx = xi - x[std::size_t(j)], dy = yi - y[std::size_t(j)];
            const double r2 = dx * dx + dy * dy;
            // Pairs at dmax or beyond are never counted: their weights are not needed.
            if (r2 >= dmax2) continue;
            const double r = std::sqrt(r2);
            const double phi = outsideAngle(xi, yi, r, setup, corners);
            work.pairs[std::size_t(m++)] = {r, 2 * pi / (2 * pi - phi)};
        }
        // Only the first m entries belong to this point; any behind them are left from earlier
        // ones. In order of distance one sweep serves all bins: k and S are not reset, so each bin
        // adds just the pairs new to it.
        std::sort(work.pairs.begin(), work.pairs.begin() + m);
        double S = 0;
        int k = 0;
        for (int l = 1; l <= ripleyBins; ++l) {
            const double dl = setup.dist[std::size_t(l)];
            while (k < m && work.pairs[std::size_t(k)].first < dl)
                S += work.pairs[std::size_t(k++)].second;
            kd[std::size_t(l)] += S;
        }
    }
    // The divisor is N^2/A in all: N = 50 and A = 100 give 25. A only scales K; the edge weights
    // depend on the rectangle in setup.
    const double lambda = N / A;
    for (int l = 1; l <= ripleyBins; ++l) kd[std::size_t(l)] /= N * lambda;
}

RipleyResult ripley(const TarrayD& x, const TarrayD& y, double A, const RipleySetup& setup,
                    const Progress& progress) {
    RipleyResult r;
    const int N = int(x.size()) - 1;
    RipleyWork work(N);
    computeripley(x, y, N, A, setup, r.kd, work);
    // One run of 400 values per distance, so that each can be sorted in place below; distance 2
    // starts at index 400.
    std::vector<double> sims(std::size_t(ripleyBins) * ripleySimulations);
    TarrayD sx(std::size_t(N) + 1, 0.0), sy(std::size_t(N) + 1, 0.0);
    TarrayD sk(ripleyBins + 1, 0.0);
    for (int s = 1; s <= ripleySimulations; ++s) {
        if (s % 50 == 0) reportProgress(progress, s, ripleySimulations);
        for (int i = 1; i <= N; ++i) {
            sx[std::size_t(i)] = setup.minx + ran1() * (setup.maxx - setup.minx);
            sy[std::size_t(i)] = setup.miny + ran1() * (setup.maxy - setup.miny);
        }
        computeripley(sx, sy, N, A, setup, sk, work);
        for (int l = 1; l <= ripleyBins; ++l)
            sims[std::size_t(l - 1) * ripleySimulations + std::size_t(s - 1)] = sk[std::size_t(l)];
    }
    for (int l = 1; l <= ripleyBins; ++l) {
        const auto first = sims.begin() + std::ptrdiff_t(l - 1) * ripleySimulations;
        // Each distance is ranked on its own, so the bounds at neighbouring distances may come
        // from different patterns.
        std::sort(first, first + ripleySimulations);
        r.kdlo[std::size_t(l)] = first[9];
        r.kdhi[std::size_t(l)] = first[389];
    }
    return r;
}

double ripleyL(double k) {
    return std::sqrt(k / pi);
}

TarrayD ripleyCurve(const TarrayD& k, const TarrayD& dist, Curve curve) {
    TarrayD y(k.size(), 0.0);
    for (int l = 1; l <= ripleyBins; ++l) {
        const std::size_t i = std::size_t(l);
        y[i] = curve == Curve::K   ? k[i]
               : curve == Curve::L ? ripleyL(k[i])
                                   : ripleyL(k[i]) - dist[i];
    }
    return y;
}

}  // namespace ripley
