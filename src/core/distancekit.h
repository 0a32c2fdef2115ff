// Shared pieces of the distance measures: argument checks, the common messages, the similarity
// twins and small kernels. Private to the distance files of the core library.
#pragma once

#include <QString>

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

// Rows 1..n without a missing value in columns 1..ncols: flag[i] != 0.
std::vector<char> completeRows(const TarrayDD& arr, int n, int ncols);

// Fills the diagonal and both triangles from f(i, j, value), computing each pair once in the
// order i = 1..n, j = i..n (so the first failing pair is the first in row order). f returns
// false for a pair it cannot compare; the fill stops there and returns false.
template <class PairFn>
bool fillSymmetric(TarrayDD& dist, int n, PairFn f) {
    for (int i = 1; i <= n; ++i) {
        double* row = dist[i].data();
        for (int j = i; j <= n; ++j) {
            double v = 0.0;
            if (!f(i, j, v)) return false;
            row[j] = v;
            dist[j][i] = v;
        }
    }
    return true;
}

// +0 for a negative zero, so that reports never show "-0".
inline double plusZero(double x) {
    return x + 0.0;
}

}  // namespace distkit
