// Shared pieces of the distance measures: argument checks, the common messages, the similarity
// twins and small kernels. Private to the distance files of the core library.
#pragma once

#include <QString>
#include <algorithm>

#include "core/arrays.h"

namespace distkit {

inline const QString noCommonText =
    QStringLiteral("Matrix contains pairs of rows with no common known values");

// Sizes dist to (n + 1) x (n + 1) (keeping its storage when it is already that size) and checks
// that rows 1..n and columns 1..ncols exist in a.arr. A shape the caller should never pass sets
// err and returns false, without a message.
bool prepare(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err);

// A pair without common known columns: the message unless quiet, and err.
void noCommon(bool quiet, int& err);

enum class Twin { Negate, OneMinus };
// Turns the distances [1..n][1..n] into similarities (0 - d or 1 - d; 0 - d rather than -d so
// that a zero distance gives +0).
void toSimilarity(TarrayDD& dist, int n, Twin twin);

// Copies the lower triangle into the upper one.
void mirrorLower(TarrayDD& dist, int n);
// Copies the upper triangle into the lower one (in cache-sized blocks).
void mirrorUpper(TarrayDD& dist, int n);

// Rows 1..n without a missing value in columns 1..ncols: flag[i] != 0.
std::vector<char> completeRows(const TarrayDD& arr, int n, int ncols);

// Fills the diagonal and both triangles from f(i, j, value), computing each pair once. Pairs
// are taken in tiles of rows, so a tile's rows stay in the cache while they meet each other;
// for measures whose only failure is a pair they cannot compare. f returns false for such a
// pair; the fill stops there and returns false.
template <class PairFn>
bool fillSymmetric(TarrayDD& dist, int n, PairFn f) {
    constexpr int tile = 32;
    for (int bi = 1; bi <= n; bi += tile) {
        const int ei = std::min(bi + tile - 1, n);
        for (int bj = bi; bj <= n; bj += tile) {
            const int ej = std::min(bj + tile - 1, n);
            for (int i = bi; i <= ei; ++i) {
                double* row = dist[i].data();
                for (int j = std::max(i, bj); j <= ej; ++j) {
                    double v = 0.0;
                    if (!f(i, j, v)) return false;
                    row[j] = v;
                }
            }
        }
    }
    mirrorUpper(dist, n);
    return true;
}

// As fillSymmetric, in the order i = 1..n, j = i..n, so that the first failing pair is the
// first in row order: for measures with several kinds of failure and message.
template <class PairFn>
bool fillSymmetricInRowOrder(TarrayDD& dist, int n, PairFn f) {
    for (int i = 1; i <= n; ++i) {
        double* row = dist[i].data();
        for (int j = i; j <= n; ++j) {
            double v = 0.0;
            if (!f(i, j, v)) return false;
            row[j] = v;
        }
    }
    mirrorUpper(dist, n);
    return true;
}

// +0 for a negative zero, so that reports never show "-0".
inline double plusZero(double x) {
    return x + 0.0;
}

}  // namespace distkit
