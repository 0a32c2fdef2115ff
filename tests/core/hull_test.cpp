#include "core/hull.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/testkit.h"

namespace {

using Pts = std::vector<std::pair<double, double>>;

void split(const Pts& pts, TarrayD& x, TarrayD& y) {
    x.assign(pts.size() + 1, 0.0);
    y.assign(pts.size() + 1, 0.0);
    for (std::size_t i = 0; i < pts.size(); ++i) {
        x[i + 1] = pts[i].first;
        y[i + 1] = pts[i].second;
    }
}

Pts hullOf(const Pts& pts) {
    TarrayD x, y, hx{0, 99, 99}, hy{0, 99, 99};
    split(pts, x, y);
    convexhull(x, y, hx, hy);
    EXPECT_EQ(hx.size(), hy.size());
    Pts h;
    for (std::size_t i = 1; i < hx.size(); ++i) h.emplace_back(hx[i], hy[i]);
    return h;
}

// The rule as stated, with no shortcut: O(h c^2). Reference for the collinear cases.
Pts literalHull(const Pts& in) {
    Pts pts;
    for (const auto& p : in) {
        if (p.first == missing || p.second == missing) continue;
        if (std::find(pts.begin(), pts.end(), p) == pts.end()) pts.push_back(p);
    }
    const int c = int(pts.size());
    Pts hull;
    if (c == 0) return hull;
    int start = 0;
    for (int i = 1; i < c; ++i)
        if (pts[i].second < pts[start].second) start = i;
    hull.push_back(pts[start]);
    auto cr = [&](int a, int b, int p) {
        return (pts[b].first - pts[a].first) * (pts[p].second - pts[a].second) -
               (pts[b].second - pts[a].second) * (pts[p].first - pts[a].first);
    };
    int cur = start;
    for (int step = 0; step < c; ++step) {
        int next = -1;
        for (int cand = 0; cand < c && next < 0; ++cand) {
            if (cand == cur) continue;
            bool ok = true;
            for (int p = 0; p < c && ok; ++p)
                if (p != cur && p != cand && cr(cur, cand, p) < 0) ok = false;
            if (ok) next = cand;
        }
        if (next < 0 || next == start) break;
        hull.push_back(pts[next]);
        cur = next;
    }
    return hull;
}

}  // namespace

TEST(Hull, SquareWithCentreInAnyOrder) {
    EXPECT_EQ(hullOf({{1, 1}, {0, 1}, {0.5, 0.5}, {0, 0}, {1, 0}}),
              (Pts{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(hullOf({{0.5, 0.5}, {1, 0}, {0, 1}, {1, 1}, {0, 0}}),
              (Pts{{1, 0}, {1, 1}, {0, 1}, {0, 0}}));
}

TEST(Hull, MissingAndRepeatedPointsAreLeftOut) {
    const Pts base{{1, 1}, {0, 1}, {0.5, 0.5}, {0, 0}, {1, 0}};
    const Pts noisy{{missing, -5}, {1, 1}, {0, 1}, {1, 1},       {0.5, 0.5},
                    {3, missing},  {0, 0}, {0, 1}, {-0.0, -0.0}, {1, 0}};
    EXPECT_EQ(hullOf(noisy), hullOf(base));
}

TEST(Hull, AgreesWithR) {
    // R: x <- c(3.1, 0.4, 5.2, 2.2, 4.8, 1.0, 2.9, 6.1, 3.7, 0.9, 4.1, 2.5, 5.5, 1.8)
    //    y <- c(0.7, 2.3, 1.1, 4.9, 3.8, 0.2, 2.6, 2.9, 5.6, 4.1, 1.9, 3.3, 4.6, 1.4)
    //    chull(x, y) gives 8 3 6 2 10 4 9 13 (clockwise); reversed and started at the
    //    lowest point: 6 3 8 13 9 4 10 2.
    const Pts pts{{3.1, 0.7}, {0.4, 2.3}, {5.2, 1.1}, {2.2, 4.9}, {4.8, 3.8},
                  {1.0, 0.2}, {2.9, 2.6}, {6.1, 2.9}, {3.7, 5.6}, {0.9, 4.1},
                  {4.1, 1.9}, {2.5, 3.3}, {5.5, 4.6}, {1.8, 1.4}};
    EXPECT_EQ(hullOf(pts), (Pts{{1, 0.2},
                                {5.2, 1.1},
                                {6.1, 2.9},
                                {5.5, 4.6},
                                {3.7, 5.6},
                                {2.2, 4.9},
                                {0.9, 4.1},
                                {0.4, 2.3}}));
}

TEST(Hull, DegenerateSets) {
    EXPECT_EQ(hullOf({{2, 3}, {5, 1}}), (Pts{{5, 1}, {2, 3}}));
    EXPECT_EQ(hullOf({{2, 3}, {2, 3}, {2, 3}}), (Pts{{2, 3}}));
    EXPECT_EQ(hullOf({{missing, 1}}), Pts{});
    EXPECT_EQ(hullOf({}), Pts{});
    // All on one line: the first qualifying candidate in list order wins, so only part of
    // the points may become vertices.
    EXPECT_EQ(hullOf({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), (Pts{{0, 0}, {1, 1}}));
    EXPECT_EQ(hullOf({{2, 2}, {0, 0}, {3, 3}, {1, 1}}), (Pts{{0, 0}, {2, 2}}));
    EXPECT_EQ(hullOf({{0, 0}, {4, 0}, {2, 0}}), (Pts{{0, 0}, {4, 0}}));
}

TEST(Hull, MatchesTheRuleOnGridsFullOfCollinearPoints) {
    // Small integer grids give many points on hull edges and many repeats.
    unsigned seed = 12345;
    auto next = [&seed](int m) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % unsigned(m));
    };
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 1 + next(40), side = 2 + next(6);
        Pts pts;
        for (int i = 0; i < n; ++i) pts.emplace_back(next(side), next(side));
        ASSERT_EQ(hullOf(pts), literalHull(pts)) << "trial " << trial;
    }
}

TEST(Hull, PointsOnACircle) {
    // All 2000 points are hull vertices or lie within rounding of an edge; the hull turns
    // left all the way round and holds every point.
    const int n = 2000;
    TarrayD x(n + 1), y(n + 1), hx, hy;
    for (int i = 1; i <= n; ++i) {
        const double a = 2 * 3.14159265358979 * i / n;
        x[i] = 100 * std::cos(a);
        y[i] = 100 * std::sin(a);
    }
    convexhull(x, y, hx, hy);
    const int h = int(hx.size()) - 1;
    EXPECT_GT(h, n * 9 / 10);
    for (int k = 1; k <= h; ++k) {
        const int j = k % h + 1, l = j % h + 1;
        EXPECT_GE((hx[j] - hx[k]) * (hy[l] - hy[k]) - (hy[j] - hy[k]) * (hx[l] - hx[k]), 0.0);
    }
    for (int i = 1; i <= n; i += 7) {
        // Within rounding of the boundary: shrink the point slightly towards the centre.
        EXPECT_TRUE(inconvexpoly(hx, hy, x[i] * (1 - 1e-12), y[i] * (1 - 1e-12))) << i;
    }
}

TEST(Hull, PointInConvexPolygon) {
    const TarrayD px{0, 0, 1, 1, 0}, py{0, 0, 0, 1, 1};
    EXPECT_TRUE(inconvexpoly(px, py, 0.5, 0.5));
    EXPECT_TRUE(inconvexpoly(px, py, 1, 0.5));  // on an edge
    EXPECT_TRUE(inconvexpoly(px, py, 0, 0));    // on a vertex
    EXPECT_FALSE(inconvexpoly(px, py, 1.5, 0.5));
    EXPECT_FALSE(inconvexpoly(px, py, 0.5, -1e-9));
    const TarrayD cx{0, 0, 0, 1, 1}, cy{0, 0, 1, 1, 0};  // clockwise
    EXPECT_FALSE(inconvexpoly(cx, cy, 0.5, 0.5));
    EXPECT_TRUE(inconvexpoly(TarrayD{0}, TarrayD{0}, 7, 7));  // no vertices

    // Points of a set lie in its own hull.
    TarrayD x{0, 3.1, 0.4, 5.2, 2.2, 4.8, 1.0}, y{0, 0.7, 2.3, 1.1, 4.9, 3.8, 0.2}, hx, hy;
    convexhull(x, y, hx, hy);
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(inconvexpoly(hx, hy, x[i], y[i])) << i;
}
