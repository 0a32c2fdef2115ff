// Contour lines (isolines) of a matrix of values spread over a rectangle of a graph, at equally
// spaced levels, optionally only inside a convex polygon. For each level a boundary tracer walks
// around every region of grid nodes above the level on a doubled-resolution mask and records
// each step across the boundary as a pair of neighbouring nodes; the crossing of the level is
// interpolated linearly between them. The crossings become Polylines in layer 2.
#pragma once

#include <cstdint>
#include <vector>

#include "graphics/graphUnit.h"

// The values turned so that the first index runs along x and the second along y, 0-based.
using TDataMatrix = std::vector<std::vector<double>>;

// Whether the node a step starts from lies inside the data grid or outside it (in the border,
// or on a missing value).
enum TMoveLocation { tmlInner, tmlBorder };

// One step across the boundary of a region, from a node below the level (or outside the grid)
// to a neighbouring node above it. MoveDir: 0 towards a smaller first index, 1 towards a larger
// second index, 2 towards a larger first index, 3 towards a smaller second index.
struct TMoveRecord {
    TMoveLocation Location = tmlInner;
    std::uint8_t MoveDir = 0;
    double FloatPosX = 0, FloatPosY = 0;  // the mask cell in node units (mask index/2 - 1)
    int MovePosX = 0, MovePosY = 0;       // the node the step starts from
    int DestPosX = 0, DestPosY = 0;       // the node it goes to
    double MoveHeight = 0;  // value at the start node, or the level itself outside the grid
    double DestHeight = 0;  // value at the destination node

    // The crossing of IsectHeight along the step, in node units of the first and second index.
    double CorrectX(double IsectHeight) const;
    double CorrectY(double IsectHeight) const;
};

// One traced boundary: its steps in walking order. Indices of Put and Get are 1-based.
class TContourRing {
public:
    void Add(const TMoveRecord& aMove) { fList.push_back(aMove); }
    void Put(int Index, const TMoveRecord& aMove) { fList[std::size_t(Index - 1)] = aMove; }
    const TMoveRecord& Get(int Index) const { return fList[std::size_t(Index - 1)]; }
    int NumOf() const { return int(fList.size()); }
    void Clear() { fList.clear(); }

private:
    std::vector<TMoveRecord> fList;
};

// The rings of one level. Indices of Put and Get are 1-based.
class TContour {
public:
    double Height = 0;
    void Add(TContourRing aRing) { fList.push_back(std::move(aRing)); }
    void Put(int Index, TContourRing aRing) { fList[std::size_t(Index - 1)] = std::move(aRing); }
    const TContourRing& Get(int Index) const { return fList[std::size_t(Index - 1)]; }
    int NumOf() const { return int(fList.size()); }
    void Clear() { fList.clear(); }

private:
    std::vector<TContourRing> fList;
};

// Sets contour's Height to level and adds the rings of that level traced on data (a node is
// above when its value is strictly greater than the level; a missing value counts as outside
// the grid). The caller clears the contour between levels.
void tracecontour(const TDataMatrix& data, TContour& contour, double level);

// Contour lines of m[1..rows][1..cols] (row 0 as long as the others) over the rectangle
// (x1, y1)-(x2, y2): column c covers the c-th of cols equal x intervals and row r the
// (rows - r + 1)-th of rows equal y intervals (row 1 at the y2 end); a node stands at the
// centre of its cell. Levels min + k (max - min)/(nlevels + 1), k = 1..nlevels; when min is the
// missing code, min and max are the smallest and largest known entries of m. With clip only the
// points inside the counter-clockwise convex polygon (polyx, polyy)[1..] count. Each run of
// crossings that stay inside the grid (and the polygon) becomes a Polyline in layer 2, colour
// color, solid; a run of one point is dropped. Nothing for rows <= 1 or cols <= 1.
void plotcontours(grcontext* grc, const TarrayDD& m, bool clip, double x1, double y1, double x2,
                  double y2, const TarrayD& polyx, const TarrayD& polyy, int nlevels, double min,
                  double max, TAlphaColor color);
