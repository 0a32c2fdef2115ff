// Builders: scatter points, series, bars, steps, polylines, labels and the group overlays
// (convex hulls, confidence ellipses, group labels, minimum spanning tree); the series palette.
#include <cmath>

#include "core/colors.h"
#include "core/constants.h"
#include "graphics/graphUnit.h"
#include "graphics/graphcore.h"

namespace {

// Number of usable indices 1..n of two parallel vectors.
int count2(const TarrayD& x, const TarrayD& y) {
    // Slot 0 of these vectors is unused, so the last usable index is size - 1. Two vectors of
    // sizes 6 and 4 give 3. An empty vector gives -1, which loops from 1 tolerate but a conversion
    // to an unsigned size does not.
    return int(std::min(x.size(), y.size())) - 1;
}

// The marker is matched exactly, so a coordinate must hold the stored value of missing unchanged;
// the result of arithmetic on it would pass as known.
inline bool known(double v) {
    return v != missing;
}

// Indices of the points of each group code 1..maxcode that have both coordinates known.
std::vector<std::vector<int>> groupmembers(const TarrayD& x, const TarrayD& y,
                                           const TarrayI& groups, int maxcode) {
    // One list more than maxcode lets a group code index its list directly; list 0 stays empty. A
    // negative maxcode, as an empty groups vector yields in some callers, still gives one list.
    std::vector<std::vector<int>> members(std::size_t(std::max(0, maxcode)) + 1);
    const int n = std::min(count2(x, y), int(groups.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        const int g = groups[std::size_t(i)];
        if (g < 1 || g > maxcode || !known(x[i]) || !known(y[i])) continue;
        members[std::size_t(g)].push_back(i);
    }
    return members;
}

// A colour vector that is too short falls back to black instead of being read past its end. The
// index is the 1-based point index, unshifted.
TAlphaColor colorof(const TarrayCol& colors, int i) {
    return std::size_t(i) < colors.size() ? colors[std::size_t(i)] : claBlack;
}

}  // namespace

void addsymbol(grcontext* grc, int tag, const QString& name, double x, double y,
               TAlphaColor color) {
    using AddFn = void (*)(grcontext*, int, TAlphaColor, double, double);
    // The slot order must agree with the numbers symbolindex returns, and those must stay below
    // 16, because only negative values are filtered out before the call.
    static const AddFn table[16] = {adddot,       addcross,    addsquare,     addcrossx,
                                    addtriangle,  addcircle,   adddiamond,    addlinesymbol,
                                    addbar,       addfilledsq, addstar,       addoval,
                                    addfilledtri, addinvtri,   addfillinvtri, addfilldiamond};
    const int k = symbolindex(name);
    if (k >= 0) {
        table[k](grc, tag, color, x, y);
        return;
    }
    // Reached when symbolindex gives a negative value. "Image 1" to "Image 8" are matched in full;
    // with another name nothing is added.
    for (int p = 1; p <= 8; ++p)
        if (name == QStringLiteral("Image %1").arg(p)) {
            addimage(grc, tag, p, x, y, color);
            return;
        }
}

void plotxysymbols(grcontext* grc, const TarrayD& x, const TarrayD& y, int tag,
                   const QStringList& symbols, const TarrayCol& colors, bool flip) {
    const int n = count2(x, y);
    for (int i = 1; i <= n; ++i) {
        if (!known(x[i]) || !known(y[i])) continue;
        // The string list counts from 0 while the points count from 1, hence i - 1. value()
        // returns an empty string past the end of the list, so a short list does not stop the
        // loop.
        const QString name = symbols.value(i - 1);
        if (flip)
            addsymbol(grc, tag, name, y[i], x[i], colorof(colors, i));
        else
            addsymbol(grc, tag, name, x[i], y[i], colorof(colors, i));
    }
}

void plotxydots(grcontext* grc, const TarrayD& x, const TarrayD& y, TAlphaColor color, bool flip) {
    const int n = count2(x, y);
    // Reserving once spares repeated regrowth while the dots are added. The clamp matters because
    // count2 can return -1, which would turn into a huge unsigned size.
    grc->grobjects.reserve(grc->grobjects.size() + std::size_t(std::max(0, n)));
    for (int i = 1; i <= n; ++i) {
        if (!known(x[i]) || !known(y[i])) continue;
        if (flip)
            adddot(grc, 2, color, y[i], x[i]);
        else
            adddot(grc, 2, color, x[i], y[i]);
    }
}

void plotseriesdots(grcontext* grc, const TarrayD& y, int start, TAlphaColor color, bool flip) {
    for (int i = 1; i < int(y.size()); ++i) {
        if (!known(y[i])) continue;
        // The position comes from the index, not from a count of known values, so gaps keep their
        // place: with start 5 the third value sits at 7 even if the second is missing.
        const double p = start + i - 1;
        if (flip)
            adddot(grc, 2, color, y[i], p);
        else
            adddot(grc, 2, color, p, y[i]);
    }
}

void plotseriessymbols(grcontext* grc, const TarrayD& y, const QStringList& symbols, int start,
                       TAlphaColor color, bool flip) {
    for (int i = 1; i < int(y.size()); ++i) {
        if (!known(y[i])) continue;
        const double p = start + i - 1;
        if (flip)
            addsymbol(grc, 2, symbols.value(i - 1), y[i], p, color);
        else
            addsymbol(grc, 2, symbols.value(i - 1), p, y[i], color);
    }
}

void plotseriesline(grcontext* grc, const TarrayD& y, int start, TAlphaColor color,
                    TStrokeDash style, bool flip) {
    // Index of the latest known value, with 0 meaning none yet. Missing values are bridged: with
    // values known at 1, 2 and 4, the segments run 1 to 2 and 2 to 4. A lone known value draws
    // nothing.
    int last = 0;
    for (int i = 1; i < int(y.size()); ++i) {
        if (!known(y[i])) continue;
        if (last > 0) {
            const double p0 = start + last - 1, p1 = start + i - 1;
            if (flip)
                addline(grc, 1, color, y[last], p0, y[i], p1, style);
            else
                addline(grc, 1, color, p0, y[last], p1, y[i], style);
        }
        last = i;
    }
}

void plotbars(grcontext* grc, const TarrayD& y, int series, double offset, int nseries,
              TAlphaColor color, bool flip) {
    // Keeps the division by nseries below from dividing by zero.
    if (nseries < 1) nseries = 1;
    for (int i = 1; i < int(y.size()); ++i) {
        if (!known(y[i])) continue;
        // The bars of one index share a slot 0.5 wide centred on offset + i - 1. With offset 1, i
        // = 1 and two series, p is 0.75; series 1 spans 0.75 to 1.0 and series 2 spans 1.0 to
        // 1.25.
        const double p = offset + i - 1.25;
        const double a = p + 0.5 * (series - 1) / nseries, b = p + 0.5 * series / nseries;
        if (flip)
            addrec(grc, 1, color, 0, a, y[i], b);
        else
            addrec(grc, 1, color, a, 0, b, y[i]);
    }
}

void plotsteps(grcontext* grc, const TarrayD& y, TAlphaColor color, double offset, bool flip) {
    const int n = int(y.size()) - 1;
    // Swaps the axes in one place, so the code below can think in position and value only.
    auto line = [&](double xa, double ya, double xb, double yb) {
        if (flip)
            addline(grc, 1, color, ya, xa, yb, xb, TStrokeDash::Solid);
        else
            addline(grc, 1, color, xa, ya, xb, yb, TStrokeDash::Solid);
    };
    for (int i = 1; i <= n; ++i) {
        if (!known(y[i])) continue;
        // The tread for value i runs from offset + i - 1 to offset + i, so with offset 0 the first
        // one covers 0 to 1. The riser to the next value stands at its right end.
        const double c = offset + i;
        line(c - 1, y[i], c, y[i]);
        if (i < n) line(c, y[i], c, y[i + 1]);
    }
}

void addpolyline(grcontext* grc, const TarrayD& x, const TarrayD& y, int tag, TAlphaColor color,
                 TStrokeDash style, bool flip) {
    grc->grobjects.push_back(std::make_unique<grobject>());
    // The reference is to the heap object, not to the slot holding its pointer, so it would
    // survive regrowth of grobjects.
    grobject& o = *grc->grobjects.back();
    o.otyp = otype::Polyline;
    o.tag = tag;
    o.Color = color;
    o.style = style;
    const int n = count2(x, y);
    o.pointlistx.reserve(std::size_t(std::max(0, n)));
    o.pointlisty.reserve(std::size_t(std::max(0, n)));
    for (int i = 1; i <= n; ++i) {
        // Unknown points are left out without a mark, so their known neighbours become consecutive
        // vertices. The object itself has already been added, even if no point qualifies.
        if (!known(x[i]) || !known(y[i])) continue;
        o.pointlistx.push_back(flip ? y[i] : x[i]);
        o.pointlisty.push_back(flip ? x[i] : y[i]);
    }
}

void plotlabelsoffset(grcontext* grc, const TarrayD& x, const TarrayD& y, TAlphaColor color,
                      const QStringList& labels, int offset, bool visible, bool flip) {
    const int n = count2(x, y);
    for (int i = 1; i <= n; ++i) {
        if (!known(x[i]) || !known(y[i])) continue;
        // offset shifts which label a point gets: with offset 10, point 1 takes list entry 10, the
        // eleventh. An index outside the list yields an empty text.
        const QString t = labels.value(i - 1 + offset);
        if (flip)
            addtext(grc, 2, color, y[i], x[i], t, visible);
        else
            addtext(grc, 2, color, x[i], y[i], t, visible);
    }
}

void plotlabels(grcontext* grc, const TarrayD& x, const TarrayD& y, TAlphaColor color,
                const QStringList& labels, bool visible, bool flip) {
    plotlabelsoffset(grc, x, y, color, labels, 0, visible, flip);
}

// Gift wrapping from the lowest point; vertices counter-clockwise.
static void hullpolygon(grcontext* grc, std::vector<double>& px, std::vector<double>& py,
                        TAlphaColor color) {
    // At least one point is required, since the start point is read unconditionally; the caller
    // ensures this by skipping groups of two or fewer.
    const int n = int(px.size());
    int start = 0;
    // The lowest point must lie on the hull, which makes it a valid place to start. On a tie the
    // earlier index stays.
    for (int i = 1; i < n; ++i)
        if (py[std::size_t(i)] < py[std::size_t(start)]) start = i;
    std::vector<double> hx{px[std::size_t(start)]}, hy{py[std::size_t(start)]};
    int c = start;
    // The step limit ends the walk even if rounding or points in one line keep it from coming back
    // to the start.
    for (int steps = 0; steps < n; ++steps) {
        int next = -1;
        for (int j = 0; j < n && next < 0; ++j) {
            if (j == c) continue;
            const double dx = px[std::size_t(j)] - px[std::size_t(c)];
            const double dy = py[std::size_t(j)] - py[std::size_t(c)];
            bool ok = true;
            for (int m = 0; m < n && ok; ++m) {
                if (m == j || m == c) continue;
                // Negative means point m lies to the right of the line from c to j, so j cannot be
                // the next counter-clockwise vertex. From (0,0), candidate (1,1) fails against
                // (2,0) with 1*0 - 1*2 = -2, while (2,0) passes against (1,1) with 2. Points
                // exactly on the line give 0 and do not disqualify j.
                const double cross = dx * (py[std::size_t(m)] - py[std::size_t(c)]) -
                                     dy * (px[std::size_t(m)] - px[std::size_t(c)]);
                if (cross < 0) ok = false;
            }
            if (ok) next = j;
        }
        // The start is not stored a second time when the walk returns to it.
        if (next < 0 || next == start) break;
        hx.push_back(px[std::size_t(next)]);
        hy.push_back(py[std::size_t(next)]);
        c = next;
    }
    if (hx.size() < 3) return;
    grc->grobjects.push_back(std::make_unique<grobject>());
    grobject& o = *grc->grobjects.back();
    o.otyp = otype::Polygon;
    o.tag = 0;
    o.Color = color;
    o.style = TStrokeDash::Solid;
    o.pointlistx = std::move(hx);
    o.pointlisty = std::move(hy);
}

void plotconvexhulls(grcontext* grc, const TarrayD& x, const TarrayD& y, const TarrayI& groups,
                     int ngroups, const TarrayCol& colors, bool flip) {
    const auto members = groupmembers(x, y, groups, ngroups);
    for (int g = 1; g <= ngroups; ++g) {
        const auto& idx = members[std::size_t(g)];
        // Counts members before repeated points are removed, so hullpolygon may still receive
        // fewer than three and then adds nothing.
        if (idx.size() <= 2) continue;
        std::vector<double> px, py;
        for (int i : idx) {
            const double a = flip ? y[i] : x[i], b = flip ? x[i] : y[i];
            bool repeated = false;
            // Repeats have to go: between two coincident points dx and dy are 0, every cross
            // product is 0, and the twin would be accepted as the next vertex without any
            // progress.
            for (std::size_t k = 0; k < px.size() && !repeated; ++k)
                repeated = px[k] == a && py[k] == b;
            if (repeated) continue;
            px.push_back(a);
            py.push_back(b);
        }
        hullpolygon(grc, px, py, colorof(colors, idx.front()));
    }
}

void plotellipses(grcontext* grc, const TarrayD& x, const TarrayD& y, const TarrayI& groups,
                  const TarrayCol& colors, bool flip) {
    // No group count is passed in, so the number of entries serves as the highest code; larger
    // codes are ignored.
    const int maxcode = int(groups.size()) - 1;
    const auto members = groupmembers(x, y, groups, maxcode);
    for (int g = 1; g <= maxcode; ++g) {
        const auto& idx = members[std::size_t(g)];
        const int c = int(idx.size());
        if (c <= 2) continue;
        double mx = 0, my = 0;
        for (int i : idx) {
            mx += flip ? y[i] : x[i];
            my += flip ? x[i] : y[i];
        }
        mx /= c;
        my /= c;
        double sxx = 0, syy = 0, sxy = 0;
        for (int i : idx) {
            // Swapping here, as for the means, puts the covariance in the plotted axes, so the
            // angle needs no correction for flip.
            const double dx = (flip ? y[i] : x[i]) - mx, dy = (flip ? x[i] : y[i]) - my;
            sxx += dx * dx;
            syy += dy * dy;
            sxy += dx * dy;
        }
        TarrayDD a = newMatrix(2, 2), v = newMatrix(2, 2);
        TarrayD d = newVector(2);
        // Sample covariance with divisor c - 1: values 1, 2, 3 have mean 2, a squared sum of 2 and
        // so a variance of 1.
        a[1][1] = sxx / (c - 1);
        a[2][2] = syy / (c - 1);
        a[1][2] = a[2][1] = sxy / (c - 1);
        int nrot = 0;
        // Column k of v is the direction belonging to d[k]. The sort must move both together,
        // because the angle below is taken from column 1 and passed along with d[1] as the first
        // axis.
        jacobi(a, 2, d, v, nrot);
        eigsrt(d, v, 2);
        // A covariance matrix has no negative eigenvalues in exact arithmetic, but rounding can
        // produce a tiny one when the points lie nearly on a line.
        for (int k = 1; k <= 2; ++k)
            if (d[k] < 0) {
                d[k] = -d[k];
                v[1][k] = -v[1][k];
                v[2][k] = -v[2][k];
            }
        const double ex = v[1][1], ey = v[2][1];
        double angle;
        if (ex == 0)
            angle = ey > 0 ? pi / 2 : -pi / 2;
        else
            angle = std::atan2(ey, ex);
        // d[1] and d[2] go in as variances, not as axis lengths, together with the point count c.
        addellipse(grc, 0, colorof(colors, idx.front()), mx, my, d[1], d[2], angle,
                   TStrokeDash::Solid, c);
    }
}

void plotgrouplabels(grcontext* grc, const TarrayD& x, const TarrayD& y, const TarrayI& groups,
                     const QStringList& names, bool flip) {
    const int maxcode = int(groups.size()) - 1;
    const auto members = groupmembers(x, y, groups, maxcode);
    for (int g = 1; g <= maxcode; ++g) {
        const auto& idx = members[std::size_t(g)];
        if (idx.size() <= 2) continue;
        double mx = 0, my = 0;
        for (int i : idx) {
            mx += flip ? y[i] : x[i];
            my += flip ? x[i] : y[i];
        }
        // The label sits at the mean of the group's known points, in plotted axes. Group 1 takes
        // names entry 0.
        addtext(grc, 3, claRed, mx / double(idx.size()), my / double(idx.size()),
                names.value(g - 1), true);
    }
}

// ---- Minimum spanning tree -----------------------------------------------------------------

// The classic heap sort (build the heap from the middle down, then move the largest to the
// end); it fixes the order of edges of equal length.
void heapsortedges(std::vector<TMstEdge>& edges) {
    const int n = int(edges.size());
    // Needed for the loop's exit, which tests for ir reaching exactly 1; a single edge would step
    // past that to 0.
    if (n < 2) return;
    // Counting from 1 puts the children of i at 2i and 2i + 1.
    auto ra = [&](int i) -> TMstEdge& { return edges[std::size_t(i - 1)]; };  // 1-based view
    // l starts just above the last element that has a child: for n = 5 it is 3, so the build phase
    // sifts elements 2 and 1. After that l stays 1 and each pass retires the largest remaining
    // edge to position ir.
    int l = (n >> 1) + 1, ir = n;
    for (;;) {
        TMstEdge rra;
        if (l > 1) {
            rra = ra(--l);
        } else {
            rra = ra(ir);
            ra(ir) = ra(1);
            if (--ir == 1) {
                ra(1) = rra;
                break;
            }
        }
        int i = l, j = l + l;
        while (j <= ir) {
            // Takes the longer child. Both comparisons are strict; loosening either could reorder
            // edges of equal length and so change which of them enter the tree.
            if (j < ir && ra(j).length < ra(j + 1).length) ++j;
            if (rra.length < ra(j).length) {
                ra(i) = ra(j);
                i = j;
                j <<= 1;
            } else {
                break;
            }
        }
        ra(i) = rra;
    }
}

// Climbs until an element is its own parent: with parents 0, 0, 1, element 2 goes to 1 and then 0.
// The table is not modified, and the guard bounds the climb should the links ever form a loop.
int findroot(const std::vector<int>& parent, int j) {
    for (std::size_t guard = 0; guard <= parent.size() && parent[std::size_t(j)] != j; ++guard)
        j = parent[std::size_t(j)];
    return j;
}

// Above this many points the full edge list would take too much memory; Prim's method then
// gives a tree of the same (minimal) total length.
static const int kMaxKruskalPoints = 2000;

static std::vector<TMstEdge> primtree(const std::vector<double>& x, const std::vector<double>& y) {
    const int m = int(x.size());
    std::vector<TMstEdge> tree;
    if (m < 2) return tree;
    // For a point outside the tree, best holds its shortest distance to the tree so far and from
    // the tree point at that distance. The infinite start value lets the first finite distance
    // win.
    std::vector<double> best(std::size_t(m), HUGE_VAL);
    std::vector<int> from(std::size_t(m), 0);
    std::vector<char> in(std::size_t(m), 0);
    int cur = 0;
    in[0] = 1;
    for (int step = 1; step < m; ++step) {
        int next = -1;
        for (int k = 0; k < m; ++k) {
            if (in[std::size_t(k)]) continue;
            // Only the newest tree point can shorten a distance, so older ones need no second
            // look. With (0,0), (3,4), (0,1), point 2 joins first at distance 1; then point 1
            // improves from 5 to about 4.24 and is attached to 2 instead of 0.
            const double d = std::hypot(x[std::size_t(k)] - x[std::size_t(cur)],
                                        y[std::size_t(k)] - y[std::size_t(cur)]);
            if (d < best[std::size_t(k)]) {
                best[std::size_t(k)] = d;
                from[std::size_t(k)] = cur;
            }
            if (next < 0 || best[std::size_t(k)] < best[std::size_t(next)]) next = k;
        }
        in[std::size_t(next)] = 1;
        // Smaller index first, matching the j < k order of the edges built in minspantree.
        tree.push_back({std::min(from[std::size_t(next)], next),
                        std::max(from[std::size_t(next)], next), best[std::size_t(next)]});
        cur = next;
    }
    return tree;
}

std::vector<TMstEdge> minspantree(const std::vector<double>& x, const std::vector<double>& y) {
    const int m = int(std::min(x.size(), y.size()));
    if (m > kMaxKruskalPoints) return primtree(x, y);
    std::vector<TMstEdge> edges;
    // Each pair is stored once, m(m - 1)/2 in all: 1,999,000 edges at the limit of 2000 points.
    // The clamp covers m = 0.
    edges.reserve(std::size_t(m) * std::size_t(std::max(0, m - 1)) / 2);
    for (int j = 0; j < m; ++j)
        for (int k = j + 1; k < m; ++k)
            edges.push_back({j, k,
                             std::sqrt((x[std::size_t(j)] - x[std::size_t(k)]) *
                                           (x[std::size_t(j)] - x[std::size_t(k)]) +
                                       (y[std::size_t(j)] - y[std::size_t(k)]) *
                                           (y[std::size_t(j)] - y[std::size_t(k)]))});
    // Shortest first is what lets the loop below accept an edge greedily.
    heapsortedges(edges);
    // The static_cast is not a matter of style: written as std::size_t(m), this line would be
    // parsed as a function declaration.
    std::vector<int> parent(static_cast<std::size_t>(m));
    for (int j = 0; j < m; ++j) parent[std::size_t(j)] = j;
    std::vector<TMstEdge> tree;
    for (const TMstEdge& e : edges) {
        // m - 1 edges already connect m points; one more would close a cycle.
        if (int(tree.size()) >= m - 1) break;
        const int rj = findroot(parent, e.j), rk = findroot(parent, e.k);
        // Equal roots mean both ends are already connected, so the edge would only add a cycle.
        if (rj == rk) continue;
        // Linking the larger root under the smaller keeps parents from ever having a higher index
        // than their children, which rules out loops in the table.
        parent[std::size_t(std::max(rj, rk))] = std::min(rj, rk);
        tree.push_back(e);
    }
    return tree;
}

void plotmst(grcontext* grc, const TarrayD& x, const TarrayD& y, int n, bool flip) {
    n = std::min(n, count2(x, y));
    std::vector<double> px, py;
    for (int i = 1; i <= n; ++i) {
        // px and py are packed without the unknown points, so the edge indices that come back
        // refer to them, from 0, and not to x and y.
        if (!known(x[i]) || !known(y[i])) continue;
        px.push_back(flip ? y[i] : x[i]);
        py.push_back(flip ? x[i] : y[i]);
    }
    for (const TMstEdge& e : minspantree(px, py))
        addline(grc, 1, claGray, px[std::size_t(e.j)], py[std::size_t(e.j)], px[std::size_t(e.k)],
                py[std::size_t(e.k)], TStrokeDash::Solid);
}

// The caller must provide room for 16 colours.
void initcolors(TAlphaColor* colors) {
    static const TAlphaColor palette[16] = {
        claBlack,  claRed,     claBlue, claGreen, claAqua,   claPurple, claLime,    claOlive,
        claMaroon, claFuchsia, claNavy, claTeal,  claYellow, claGray,   claSkyBlue, claSilver};
    for (int i = 0; i < 16; ++i) colors[i] = palette[i];
}

void initcolors(TarrayCol& colors) {
    // Grows a short vector but never shrinks a longer one, whose entries from 16 on are left as
    // they were. Entry 0 is filled too, so index 1 gets red.
    if (colors.size() < 16) colors.resize(16);
    initcolors(colors.data());
}
