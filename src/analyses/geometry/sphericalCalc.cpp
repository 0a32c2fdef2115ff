/*
 * Computes what a stereonet plot needs from pairs of angles. trendplunge brings a datum to trend
 * and plunge, directioncosines makes it a unit vector and SphereProject2 places that on the net,
 * while meandirection averages the angles through sphstat. For densities, GridKamb has
 * SphereBProject turn grid nodes back into directions and weighs the data around each; ContourGrid
 * cuts the result into segments clipped to the net. The functions keep no state between calls.
 */
#include "analyses/geometry/sphericalCalc.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/numtext.h"

namespace spherical {

namespace {

constexpr double radiansPerDegree = pi / 180;

// An angle in fixed format with one decimal and at most three significant digits, halves away
// from zero: 56.23 is "56.2", 150.98 is "151.0", 99.96 is "100.0"; a value of four digits or
// more before the point goes to general format.
QString degreetext(double v) {
    if (!std::isfinite(v)) return QStringLiteral("?");
    double r = std::round(v * 10) / 10;
    // Rounds v again rather than r, since rounding twice can shift the result: 150.46 gives r =
    // 150.5, which would become 151, whereas v gives 150.
    if (std::fabs(r) >= 100) r = std::round(v);
    if (std::fabs(r) >= 1000) return floatToStrG(v, 3);
    if (r == 0) r = 0;  // no "-0.0"
    return QLocale().toString(r, 'f', 1);
}

}  // namespace

void trendplunge(double f1, double f2, DataFormat format, double& trend, double& plunge) {
    switch (format) {
        case DataFormat::TrendPlunge:
            trend = f1;
            plunge = f2;
            break;
        // The pole is the plane's upward normal: a plane dipping 30 towards 120 gets trend 120,
        // plunge -60, and so does strike 30, dip 30. A trend beyond 360 needs no reduction, as
        // directioncosines and meandirection take only its sine and cosine.
        case DataFormat::DipAzimuthDip:
            trend = f1;
            plunge = f2 - 90;
            break;
        case DataFormat::StrikeDip:
            trend = f1 + 90;
            plunge = f2 - 90;
            break;
    }
}

Direction directioncosines(double trend, double plunge) {
    const double t = trend * radiansPerDegree, p = plunge * radiansPerDegree;
    return {std::sin(t) * std::cos(p), std::cos(t) * std::cos(p), -std::sin(p)};
}

MeanDirection sphstat(const TarrayDD& a, int k) {
    MeanDirection m;
    double sx = 0, sy = 0, sz = 0;
    for (int i = 1; i <= k; ++i) {
        const double th = a[std::size_t(i)][1], ph = a[std::size_t(i)][2];
        sx += std::sin(th) * std::cos(ph);
        sy += std::sin(th) * std::sin(ph);
        sz += std::cos(th);
    }
    const double r = std::sqrt(sx * sx + sy * sy + sz * sz);
    if (!(r >= 1e-8)) return m;
    const double x = sx / r, y = sy / r, z = sz / r;
    // At either pole sin(colatitude) is close to zero and the azimuth undefined, so it stays 0 and
    // the division below is not reached.
    if (z > 0.99999999) return m;
    if (z < -0.99999999) {
        m.colatitude = pi;
        return m;
    }
    m.colatitude = std::acos(z);
    // Rounding can leave the cosine a hair beyond 1 for a mean close to the pole.
    m.azimuth = std::acos(std::clamp(x / std::sin(m.colatitude), -1.0, 1.0));
    // acos covers only 0 to pi, so the sign of y picks the half: x = 0, y = -1 gives pi/2, then 3
    // pi/2.
    if (y < 0) m.azimuth = 2 * pi - m.azimuth;
    return m;
}

void meandirection(const TarrayD& trends, const TarrayD& plunges, double& trend, double& plunge) {
    const int k = int(trends.size()) - 1;
    TarrayDD a = newMatrix(k, 2);
    for (int i = 1; i <= k; ++i) {
        // This makes x north, y east and z up, since cos(plunge + 90) = -sin(plunge). Directions
        // that cancel come back as colatitude 0, hence as trend 0 and plunge -90.
        a[std::size_t(i)][1] = (plunges[std::size_t(i)] + 90) * radiansPerDegree;
        a[std::size_t(i)][2] = trends[std::size_t(i)] * radiansPerDegree;
    }
    const MeanDirection m = sphstat(a, k);
    plunge = (m.colatitude - pi / 2) / radiansPerDegree;
    trend = m.azimuth / radiansPerDegree;
}

QString meantext(double trend, double plunge, DataFormat format) {
    double first = trend, second = plunge;
    if (format == DataFormat::DipAzimuthDip) {
        second = plunge + 90;
    } else if (format == DataFormat::StrikeDip) {
        first = trend - 90;
        second = plunge + 90;
    }
    return degreetext(first) + "; " + degreetext(second);
}

bool SphereProject2(const Direction& d, double& x, double& y, Projection proj) {
    // w is the downward component. An upward direction is replaced by its opposite, so the
    // divisors below are at least 1. A line plunging 30 has w = 0.5 and lies 0.866 / 1.5 = 0.577
    // from the centre in equal angle, 0.866 / sqrt(1.5) = 0.707 in equal area.
    double c0 = d.e, c1 = d.n, w = -d.u;
    if (w < 0) {
        c0 = -c0;
        c1 = -c1;
        w = -w;
    }
    const double factor = proj == Projection::EqualAngle ? 1 / (1 + w) : 1 / std::sqrt(1 + w);
    x = factor * c0;
    y = factor * c1;
    return true;
}

Direction SphereBProject(double x, double y, Projection proj) {
    // Inverts SphereProject2; up holds the downward component, negated on return. Points outside
    // the circle (c > 1) give upward directions, so the nodes in the corners of the square have
    // values too. At a corner c = 2, where fabs keeps a rounding error from giving sqrt a negative
    // number.
    const double c = x * x + y * y;
    double up, d;
    if (proj == Projection::EqualAngle) {
        up = (1 - c) / (1 + c);
        d = up + 1;
    } else {
        up = 1 - c;
        d = std::sqrt(std::fabs(2 - c));
    }
    return {x * d, y * d, -up};
}

KambGrid GridKamb(const std::vector<Direction>& data, double sigma, Smoothing smooth,
                  Projection proj, int nGrid) {
    KambGrid g;
    g.grid = newMatrix(nGrid - 1, nGrid - 1);  // 0..nGrid-1 in each index
    const double n = double(data.size());
    // a is the share of the hemisphere counted around a node, c the cosine of that circle's
    // angular radius. For n = 27 and sigma = 3, a = 0.25, c = 0.75 and b = 2.25. data must not be
    // empty, or b is zero, and nGrid must be at least 2.
    const double a = sigma * sigma / (n + sigma * sigma);
    double b = std::sqrt(n * a * (1 - a));
    const double c = 1 - a;
    double e = 0;
    // For the two inverse area weights e makes the weight average 1 over the counting circle: with
    // a = 0.25, InverseArea has e = 8 and falls from 2 at the node to 0 at the edge. The
    // exponential weight has no cut-off.
    switch (smooth) {
        case Smoothing::InverseArea:
            e = 2 / (1 - c);
            break;
        case Smoothing::InverseAreaSquared:
            e = 3 / ((1 - c) * (1 - c));
            break;
        case Smoothing::Exponential:
            e = 2 * (1 + n / (sigma * sigma));
            b = std::sqrt(n * (e / 2 - 1) / (e * e));
            break;
    }
    for (int i = 0; i < nGrid; ++i) {
        for (int j = 0; j < nGrid; ++j) {
            const double x = -1 + i * 2.0 / (nGrid - 1), y = -1 + j * 2.0 / (nGrid - 1);
            const Direction node = SphereBProject(x, y, proj);
            double sum = 0;
            for (const Direction& d : data) {
                // The absolute value counts a line and its opposite alike, so data need not be
                // turned to the lower hemisphere first.
                const double u = std::fabs(node.e * d.e + node.n * d.n + node.u * d.u);
                if (smooth == Smoothing::Exponential)
                    sum += std::exp(e * (u - 1));
                else if (u >= c)
                    sum += smooth == Smoothing::InverseArea ? e * (u - c) : e * (u - c) * (u - c);
            }
            const double z = (sum - 0.5) / b;
            g.grid[std::size_t(i)][std::size_t(j)] = z;
            g.zMin = std::min(g.zMin, z);
            g.zMax = std::max(g.zMax, z);
        }
    }
    return g;
}

bool Interpolate(double x1, double y1, double z1, double x2, double y2, double z2, double level,
                 double& x, double& y) {
    // A level equal to the start value counts and one equal to the end value does not, so a
    // contour through a corner is found once per cell, by the edge starting there.
    if (level == z1) {
        x = x1;
        y = y1;
        return true;
    }
    if (level == z2) return false;
    if ((level > z1 && level < z2) || (level < z1 && level > z2)) {
        const double t = (level - z1) / (z2 - z1);
        x = x1 + t * (x2 - x1);
        y = y1 + t * (y2 - y1);
        return true;
    }
    return false;
}

bool LineCircleInt(double x1, double y1, double x2, double y2, double r, double& t1, double& t2) {
    const double dx = x2 - x1, dy = y2 - y1;
    const double A = dx * dx + dy * dy;
    const double B = x1 * dx + y1 * dy;
    // The roots are where the line meets the circle, with t = 0 at the start and 1 at the end.
    // From (0, 0) to (20, 0) with r = 10, A = 400, B = 0 and D = 40000, so t is -0.5 and 0.5.
    const double D = B * B - A * (x1 * x1 + y1 * y1 - r * r);
    if (D <= 0 || std::fabs(A) <= 1e-6) return false;
    t1 = (-B - std::sqrt(D)) / A;
    t2 = (-B + std::sqrt(D)) / A;
    return true;
}

bool ClipLineCircle(double& x1, double& y1, double& x2, double& y2, double r) {
    if ((x1 > r && x2 > r) || (x1 < -r && x2 < -r) || (y1 > r && y2 > r) || (y1 < -r && y2 < -r))
        return false;
    double t1 = 0, t2 = 0;
    if (!LineCircleInt(x1, y1, x2, y2, r, t1, t2)) return false;
    if (t2 < 0 || t1 > 1) return false;
    const double dx = x2 - x1, dy = y2 - y1;
    // The start is copied because x1 and y1 may be overwritten before the new end is computed from
    // it.
    const double ox = x1, oy = y1;
    if (t1 > 0) {
        x1 = ox + t1 * dx;
        y1 = oy + t1 * dy;
    }
    if (t2 < 1) {
        x2 = ox + t2 * dx;
        y2 = oy + t2 * dy;
    }
    return true;
}

std::vector<Segment> ContourGrid(const TarrayDD& grid, int nGrid, double x1, double y1, double x2,
                                 double y2, double level, double r) {
    std::vector<Segment> out;
    const double sx = (x2 - x1) / (nGrid - 1), sy = (y2 - y1) / (nGrid - 1);
    const auto z = [&](int i, int j) { return grid[std::size_t(i)][std::size_t(j)]; };
    for (int i = 0; i + 1 < nGrid; ++i) {
        for (int j = 0; j + 1 < nGrid; ++j) {
            // The fifth corner repeats the first, so edge k runs from corner k to corner k + 1
            // right round the cell.
            const int ci[5] = {i, i + 1, i + 1, i, i};
            const int cj[5] = {j, j, j + 1, j + 1, j};
            double px[4], py[4];
            bool hit[4];
            int count = 0;
            for (int k = 0; k < 4; ++k) {
                hit[k] = Interpolate(x1 + ci[k] * sx, y1 + cj[k] * sy, z(ci[k], cj[k]),
                                     x1 + ci[k + 1] * sx, y1 + cj[k + 1] * sy,
                                     z(ci[k + 1], cj[k + 1]), level, px[k], py[k]);
                if (hit[k]) ++count;
            }
            std::vector<Segment> cell;
            if (count == 2) {
                int a = -1, b = -1;
                for (int k = 0; k < 4; ++k)
                    if (hit[k]) (a < 0 ? a : b) = k;
                cell.push_back({px[a], py[a], px[b], py[b]});
            } else if (count == 4) {
                // With all four edges crossed the hits can be joined in two ways; the pairing with
                // the shorter total length is taken.
                const auto len = [&](int a, int b) {
                    return std::hypot(px[a] - px[b], py[a] - py[b]);
                };
                if (len(0, 1) + len(2, 3) < len(1, 2) + len(3, 0)) {
                    cell.push_back({px[0], py[0], px[1], py[1]});
                    cell.push_back({px[2], py[2], px[3], py[3]});
                } else {
                    cell.push_back({px[1], py[1], px[2], py[2]});
                    cell.push_back({px[3], py[3], px[0], py[0]});
                }
            }
            for (Segment s : cell)
                if (ClipLineCircle(s.x1, s.y1, s.x2, s.y2, r)) out.push_back(s);
        }
    }
    return out;
}

}  // namespace spherical
