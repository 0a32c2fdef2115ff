// Contour lines: a boundary tracer on a doubled-resolution mask of the nodes above each level,
// and the interpolated crossings as polylines.
#include "graphics/graphcontour.h"

#include <algorithm>

#include "core/hull.h"

double TMoveRecord::CorrectX(double IsectHeight) const {
    const double t = (IsectHeight - MoveHeight) / (DestHeight - MoveHeight);
    if (MoveDir == 0) return MovePosX - t;
    if (MoveDir == 2) return MovePosX + t;
    return MovePosX;
}

double TMoveRecord::CorrectY(double IsectHeight) const {
    const double t = (IsectHeight - MoveHeight) / (DestHeight - MoveHeight);
    if (MoveDir == 1) return MovePosY + t;
    if (MoveDir == 3) return MovePosY - t;
    return MovePosY;
}

namespace {

// Steps of the four directions in mask cells and in nodes: 0 first index - 1, 1 second + 1,
// 2 first + 1, 3 second - 1.
constexpr int stepA[4] = {-1, 0, 1, 0};
constexpr int stepB[4] = {0, 1, 0, -1};

// The mask of one level: every node covers 2 x 2 cells, with two rows and columns of border on
// every side. 1 = above the level, 2 = below or outside, 0 = a below cell already walked.
class ContourTracer {
public:
    ContourTracer(const TDataMatrix& d, double level)
        : d_(d),
          level_(level),
          r_(int(d.size())),
          c_(r_ > 0 ? int(d[0].size()) : 0),
          rows_(2 * r_ + 4),
          cols_(2 * c_ + 4),
          mask_(std::size_t(rows_ * cols_), 2) {
        for (int a = 0; a < rows_; ++a)
            for (int b = 0; b < cols_; ++b) {
                const int i = a / 2 - 1, j = b / 2 - 1;
                if (inside(i, j) && d_[std::size_t(i)][std::size_t(j)] > level_) cell(a, b) = 1;
            }
    }

    void trace(TContour& contour) {
        for (int a = 0; a < rows_; ++a)
            for (int b = 1; b < cols_; ++b)
                if (cell(a, b) == 1 && cell(a, b - 1) == 2) tracering(contour, a, b - 1, 3);
    }

private:
    const TDataMatrix& d_;
    double level_;
    int r_, c_, rows_, cols_;
    std::vector<std::uint8_t> mask_;

    std::uint8_t& cell(int a, int b) { return mask_[std::size_t(a * cols_ + b)]; }
    bool inmask(int a, int b) const { return a >= 0 && a < rows_ && b >= 0 && b < cols_; }
    // A node inside the grid with a known value.
    bool inside(int i, int j) const {
        return i >= 0 && i < r_ && j >= 0 && j < c_ &&
               !isMissing(d_[std::size_t(i)][std::size_t(j)]);
    }
    bool above(int a, int b) { return inmask(a, b) && cell(a, b) == 1; }

    // The step from the node of mask cell (a, b) to its neighbour node in direction dir.
    TMoveRecord move(int a, int b, int dir) const {
        TMoveRecord m;
        m.MoveDir = std::uint8_t(dir);
        m.FloatPosX = a / 2.0 - 1;
        m.FloatPosY = b / 2.0 - 1;
        m.MovePosX = a / 2 - 1;
        m.MovePosY = b / 2 - 1;
        m.DestPosX = m.MovePosX + stepA[dir];
        m.DestPosY = m.MovePosY + stepB[dir];
        if (inside(m.MovePosX, m.MovePosY)) {
            m.Location = tmlInner;
            m.MoveHeight = d_[std::size_t(m.MovePosX)][std::size_t(m.MovePosY)];
        } else {
            m.Location = tmlBorder;
            m.MoveHeight = level_;
        }
        // The destination is above the level, so inside the grid.
        m.DestHeight = d_[std::size_t(m.DestPosX)][std::size_t(m.DestPosY)];
        return m;
    }

    // Walks around one region from the below cell (a, b) left of it, keeping the region on the
    // walker's side, and records every step across its boundary.
    void tracering(TContour& contour, int a, int b, int d) {
        const int startA = a, startB = b;
        const TMoveRecord first = move(a, b, 1);
        TContourRing ring;
        bool created = false, closed = false;
        const auto addmove = [&](int dir) {
            if (a == startA && b == startB) {
                closed = true;
                return;
            }
            if (!created) {
                ring.Add(first);
                created = true;
            }
            ring.Add(move(a, b, dir));
        };
        // Every below cell is entered at most once from each side: a longer walk is a fault.
        const long long limit = 4LL * rows_ * cols_ + 8;
        for (long long steps = 0; steps < limit; ++steps) {
            d = (d + 1) % 4;
            int count = 0;
            while (!closed && count < 5 && above(a + stepA[d], b + stepB[d])) {
                addmove(d);
                ++count;
                d = (d + 3) % 4;
            }
            if (closed || count >= 5) break;
            a += stepA[d];
            b += stepB[d];
            if (!inmask(a, b)) break;
            cell(a, b) = 0;
        }
        if (created) contour.Add(std::move(ring));
    }
};

}  // namespace

void tracecontour(const TDataMatrix& data, TContour& contour, double level) {
    contour.Height = level;
    if (data.empty() || data[0].empty()) return;
    ContourTracer(data, level).trace(contour);
}

void plotcontours(grcontext* grc, const TarrayDD& m, bool clip, double x1, double y1, double x2,
                  double y2, const TarrayD& polyx, const TarrayD& polyy, int nlevels, double min,
                  double max, TAlphaColor color) {
    const int rows = int(m.size()) - 1;
    const int cols = rows >= 0 ? int(m[0].size()) - 1 : -1;
    if (rows <= 1 || cols <= 1) return;

    TDataMatrix d(std::size_t(cols), std::vector<double>(std::size_t(rows), 0.0));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            d[std::size_t(c - 1)][std::size_t(rows - r)] =
                c < int(m[std::size_t(r)].size()) ? m[std::size_t(r)][std::size_t(c)] : missing;

    if (min == missing) {
        // The data's own range, over the known values.
        bool any = false;
        for (const auto& column : d)
            for (double v : column) {
                if (isMissing(v)) continue;
                if (!any || v < min) min = v;
                if (!any || v > max) max = v;
                any = true;
            }
        if (!any) return;
    }

    const double dx = (x2 - x1) / cols, dy = (y2 - y1) / rows;
    TarrayD runx{0.0}, runy{0.0};
    bool haveLast = false;
    double lastx = 0, lasty = 0;
    const auto endrun = [&] {
        if (runx.size() >= 3) addpolyline(grc, runx, runy, 2, color, TStrokeDash::Solid, false);
        runx.resize(1);
        runy.resize(1);
    };
    const auto visit = [&](const TMoveRecord& mv, double level) {
        const double x = x1 + (mv.CorrectX(level) + 0.5) * dx;
        const double y = y1 + (mv.CorrectY(level) + 0.5) * dy;
        if (mv.Location == tmlInner && (!clip || inconvexpoly(polyx, polyy, x, y))) {
            if (haveLast && x == lastx && y == lasty) return;
            runx.push_back(x);
            runy.push_back(y);
            lastx = x;
            lasty = y;
            haveLast = true;
        } else {
            endrun();
        }
    };

    TContour contour;
    for (int k = 1; k <= nlevels; ++k) {
        const double level = k * (max - min) / (nlevels + 1) + min;
        tracecontour(d, contour, level);
        for (int i = 1; i <= contour.NumOf(); ++i) {
            const TContourRing& ring = contour.Get(i);
            for (int j = 1; j <= ring.NumOf(); ++j) visit(ring.Get(j), level);
            if (ring.NumOf() > 0) visit(ring.Get(1), level);
            endrun();
        }
        contour.Clear();
    }
}
