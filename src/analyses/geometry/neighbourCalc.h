// Nearest-neighbour analysis of a 2-D point pattern (Clark and Evans 1954): the mean distance
// from each point to its nearest neighbour against the value expected under complete spatial
// randomness, with the study area from the convex hull or the bounding rectangle and no,
// wrap-around (torus) or Donnelly's (1978) edge correction.
#pragma once

#include "core/arrays.h"

namespace neighbour {

enum class Area { ConvexHull = 0, Rectangle = 1 };
inline constexpr int areaCount = 2;
// The names of the areas and of the edge corrections, in their enums' order.
inline constexpr const char* areaNames[areaCount] = {"Convex hull", "Smallest rectangle"};
enum class Edge { None = 0, WrapAround = 1, Donnelly = 2 };
inline constexpr int edgeCount = 3;
inline constexpr const char* edgeNames[edgeCount] = {"None", "Wrap-around", "Donnelly"};

struct NeighbourOptions {
    Area area = Area::ConvexHull;
    Edge edge = Edge::WrapAround;
};

// W, H: the width and height of the points' bounding box. A: the hull area or W H.
// Expected mean distance delta = sqrt(A/N)/2 and s^2 = (4 - pi) A/(4 pi N^2); with Donnelly's
// correction, P = 2 (W + H), delta += (0.0514 + 0.0412/sqrt N) P/N and
// s^2 = 0.07 A/N^2 + 0.037 P sqrt(A/N^5). The nearest neighbour j of point i is the first
// point at the smallest distance; with wrap-around dx is replaced by W - dx when that is
// smaller (dy likewise with H). direction[i]: the angle of (x_i - x_j, y_i - y_j) in degrees
// folded into [0, 180) (from the unfolded differences). R = dmean/delta,
// Z = (dmean - delta)/s, p = erfcc(|Z|/sqrt 2). zeroArea: A <= 0, nothing else is computed.
struct NeighbourResult {
    int N = 0;
    double area = 0;
    bool zeroArea = false;
    Edge edge = Edge::WrapAround;
    TarrayD nndists = TarrayD(1, 0.0);
    TarrayD direction = TarrayD(1, 0.0);
    // The magnitude behind each distance: |x| + |y| of both points (with wrap-around, and the
    // bounding box's), for the histogram's slacks.
    TarrayD magnitude = TarrayD(1, 0.0);
    double dmean = 0, delta = 0, s = 0, R = 0, Z = 0, p = 1;
};

NeighbourResult neighbours(const TarrayD& x, const TarrayD& y, const NeighbourOptions& options);

// The expected nearest-neighbour distance histogram: 100 points x_k = (k - 1) 1.1 D/100 with
// y_k = N h 2 pi lambda x_k exp(-pi lambda x_k^2), lambda = 1/(4 delta^2), h = D/bins.
void expectedcurve(const NeighbourResult& r, double D, int bins, TarrayD& cx, TarrayD& cy);

}  // namespace neighbour
