// Non-metric multidimensional scaling: configurations of the rows in two or three dimensions
// whose inter-point distances follow the rank order of the dissimilarities, found with rank
// forces on the pairs that are out of place (Kruskal's non-metric criterion, moved by the
// rank-force steps of the classic program of this method), run from eleven starts.
#pragma once

#include <QStringList>

#include "core/arrays.h"
#include "core/constants.h"
#include "core/distances.h"
#include "core/progress.h"

namespace nmds {

// The pairs of one scaling: pair l = 1..ntbnd joins objects i < j (counted from 0) in
// lexicographic order; lo[l] and hi[l] are the lowest and highest position of its dissimilarity
// in the ascending order of all dissimilarities (equal values share one block); iperm[p] the
// pair at position p of the ascending configuration distances of the last iteration.
struct PairRanks {
    int ntbnd = 0;
    TarrayI pi, pj;  // [1..ntbnd]
    TarrayI lo, hi;  // [1..ntbnd]
    TarrayI iperm;   // [1..ntbnd]
};

// The dissimilarity ranks of the pairs of carr[1..M][1..M]: pair list and tie blocks. Two
// dissimilarities are tied within the rounding they carry: rounding[1..M] are the objects'
// rounding sizes (measureRoundingSizes), a pair's being the sum of its two objects'; none given,
// the dissimilarities are taken as exact.
PairRanks prepranks(const TarrayDD& carr, int M, const TarrayD& rounding = {});

// One scaling run from the principal-coordinates start (pcoinit) or from uniform random numbers
// of the run-time generator (dimension by dimension, point by point). coords[d][i] for
// dimension d = 0..ndim-1 and object i = 1..M. The ranks' iperm describes the configuration
// before the last step; rounding as prepranks takes it. coincide is set when a configuration had
// no spread ("All points coincide").
struct RunResult {
    std::vector<TarrayD> coords;
    int iterations = 0;
    bool coincide = false;
};
RunResult mds(const TarrayDD& carr, int M, int ndim, bool pcoinit, PairRanks& ranks,
              const TarrayD& rounding = {});

// The rank stress of the ranks' last iteration: sqrt(sum (lo_p - p)^2 / sum p^2) over the
// positions p with lo_p the lowest rank of the pair at p.
double rankstress(const PairRanks& ranks);

struct NmdsOptions {
    SimilarityIndex index = SimilarityIndex::Euclidean;
    int ndim = 2;  // 2 or 3
    int envN = 0;  // leading environmental columns
    int runs = 11;
    int threads = 0;  // threads for the runs, 0: one per CPU the process may use (results do not
                      // depend on it)
};

struct NmdsResult {
    // Why the scaling failed, empty when it succeeded: measureFailureText (the measure showed
    // its own box, or refused quietly).
    QString error;
    bool coincide = false;  // some run met a configuration without spread
    QStringList notices;    // the "All points coincide" boxes to show after the runs, in order
    int M = 0, ndim = 2, envN = 0;
    TarrayDD carr;                // [1..M][1..M] dissimilarities of the data columns
    std::vector<TarrayD> coords;  // the kept configuration, rotated and oriented
    double beststress = noBestYet;
    TarrayD shepvec1, shepvec2;    // [1..ntbnd] Shepard points: (lowest target rank, position)
    double r2[3] = {0, 0, 0};      // squared correlation of each axis with the dissimilarities
    std::vector<TarrayD> envcorr;  // [axis][1..envN]
};

// The whole computation: dissimilarities of the data columns (the columns after the first
// envN), `runs` scalings (the first from principal coordinates), the best by rank stress kept,
// rotated onto its principal axes and oriented (row 1 not greater than row M on every axis),
// the axes' R² with the dissimilarities and the environmental correlations. The random starts
// are drawn first and the runs go on side by side on threads, with the results of running them
// one after the other; progress is told the number of finished runs, from the calling thread,
// and notices holds the "All points coincide" box of each run that met one, in run order.
NmdsResult nmdscompute(const Tmyarray& a, const NmdsOptions& options,
                       const MeasureOptions& measure = {}, const Progress& progress = {});

}  // namespace nmds
