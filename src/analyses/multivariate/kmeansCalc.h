// K-means partition of the rows of a data matrix by Lloyd's iterations from random starting
// rows.
#pragma once

#include <QString>

#include "core/arrays.h"

namespace kmeans {

// Euclidean distance between vec1[1..n] and vec2[1..n].
double normdiff(const TarrayD& vec1, const TarrayD& vec2, int n);

// The nc starting rows drawn with the run-time generator (Random(n) + 1 each): a draw is
// repeated while the row lies at distance 0 from one of the nc centres (those not chosen yet
// standing at the origin), so no two starts coincide and none is the zero vector. x is the
// data [1..n][1..d]. Empty when fewer than nc distinct non-zero rows exist (the draw would
// never end).
TarrayI randomStarts(const TarrayDD& x, int n, int d, int nc);

// The number of distinct rows of x[1..n][1..d] that are not all zero.
int distinctNonzeroRows(const TarrayDD& x, int n, int d);

// Lloyd's iterations from the given starting rows: each row goes to the centre at the smallest
// squared distance (the lowest cluster number on ties: distances that differ by no more than the
// rounding they carry are tied, some units in the last place of the distances and of sqrt(d)
// times the largest magnitude of the row and of the two centres' members), then every centre
// becomes the mean of its members, until no row changes its cluster. A cluster that loses all its
// members keeps its centre. The distances are formed on the columns less their means and
// divided by one power of two, which changes none of them in exact arithmetic and keeps their
// squares within the double range and the members' means accurate at any offset or magnitude.
// Returns the cluster number 1..nc of every row [1..n].
struct KmeansResult {
    TarrayI cluster;     // [1..n]
    TarrayDD centres;    // [1..nc][1..d]
    int iterations = 0;  // assignment passes made
    bool converged = false;
};
KmeansResult lloyd(const TarrayDD& x, int n, int d, const TarrayI& starts, int maxIterations);

// Passes made at most; enough for any data that converge at all (Lloyd's method converges in
// far fewer on real data).
inline constexpr int maxLloydIterations = 100000;

// The largest number of clusters the window computes (2 is the smallest).
inline constexpr int maxClusters = 100;

// The typed number of clusters. ask: the input box's text. Returns false (silently) for an
// empty text; error is set for a text that is not a whole number.
bool readClusterCount(const QString& text, int& nc, QString& error);

}  // namespace kmeans
