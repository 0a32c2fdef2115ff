#include "core/hull.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>

namespace {

struct Point {
    double x, y;
};

// (b - a) x (c - a): positive when c lies to the left of the directed line a -> b.
inline double cross(const Point& a, const Point& b, const Point& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

struct PointHash {
    std::size_t operator()(const Point& p) const {
        const std::hash<double> h;
        return h(p.x) * 31u ^ h(p.y);
    }
};
struct PointEqual {
    bool operator()(const Point& a, const Point& b) const { return a.x == b.x && a.y == b.y; }
};

// The literal acceptance rule: no point of the list lies strictly to the right of cur -> cand.
bool noPointToTheRight(const std::vector<Point>& pts, int cur, int cand) {
    for (int i = 0; i < int(pts.size()); ++i) {
        if (i == cur || i == cand) continue;
        if (cross(pts[cur], pts[cand], pts[i]) < 0.0) return false;
    }
    return true;
}

}  // namespace

// Gift wrapping (Jarvis, 1973). Each step takes the first point in list order that has no
// other point strictly to its right as seen from the current vertex. To keep a step linear, the
// most clockwise point q is found first: any candidate with q strictly to its right is rejected
// at once, and only the few left (those in line with q) get the full check.
void convexhull(const TarrayD& x, const TarrayD& y, TarrayD& hx, TarrayD& hy) {
    const int n = std::min(x.empty() ? 0 : int(x.size()) - 1, y.empty() ? 0 : int(y.size()) - 1);
    std::vector<Point> pts;
    pts.reserve(std::size_t(std::max(n, 0)));
    std::unordered_set<Point, PointHash, PointEqual> seen;
    for (int i = 1; i <= n; ++i) {
        if (x[i] == missing || y[i] == missing || std::isnan(x[i]) || std::isnan(y[i])) continue;
        const Point p{x[i] + 0.0, y[i] + 0.0};  // + 0.0 makes -0 and 0 one key
        if (seen.insert(p).second) pts.push_back(p);
    }
    const int c = int(pts.size());
    std::vector<int> hull;
    if (c > 0) {
        int start = 0;
        for (int i = 1; i < c; ++i)
            if (pts[i].y < pts[start].y) start = i;
        hull.push_back(start);
        int cur = start;
        for (int step = 0; step < c; ++step) {
            int q = -1;
            for (int i = 0; i < c; ++i) {
                if (i == cur) continue;
                if (q < 0 || cross(pts[cur], pts[q], pts[i]) < 0.0) q = i;
            }
            if (q < 0) break;  // a single point
            int next = -1;
            for (int i = 0; i < c && next < 0; ++i) {
                if (i == cur) continue;
                if (i != q && cross(pts[cur], pts[i], pts[q]) < 0.0) continue;
                if (noPointToTheRight(pts, cur, i)) next = i;
            }
            if (next < 0 || next == start) break;
            hull.push_back(next);
            cur = next;
        }
    }
    const int h = int(hull.size());
    hx.assign(std::size_t(h) + 1, 0.0);
    hy.assign(std::size_t(h) + 1, 0.0);
    for (int k = 0; k < h; ++k) {
        hx[k + 1] = pts[hull[k]].x;
        hy[k + 1] = pts[hull[k]].y;
    }
}

bool inconvexpoly(const TarrayD& px, const TarrayD& py, double x, double y) {
    const int n =
        std::min(px.empty() ? 0 : int(px.size()) - 1, py.empty() ? 0 : int(py.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        const int j = i < n ? i + 1 : 1;
        if ((px[j] - x) * (py[i] - y) - (px[i] - x) * (py[j] - y) > 0.0) return false;
    }
    return true;
}
