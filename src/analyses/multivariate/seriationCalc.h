// Seriation of a presence-absence matrix: rows (and, unconstrained, columns) reordered by the
// mean position of their presences until the order settles, the fill criterion of the result,
// and in constrained mode a Monte Carlo comparison with randomised matrices.
#pragma once

#include <QStringList>

#include "core/arrays.h"

namespace seriation {

// Reordering passes stop here even when the order still changes.
constexpr int maxPasses = 50;
// Randomised matrices of the Monte Carlo comparison.
constexpr int monteCarloMatrices = 30;

struct SeriationResult {
    TarrayDD data;                   // [1..M][1..N], the seriated matrix
    TarrayII serdata;                // its integer parts, held within the int range
    QStringList rownames, colnames;  // reordered with the matrix
    double dcrit = NAN;
    int level = 0;         // passes of the seriation
    bool errflag = false;  // the passes reached maxPasses
    bool monteCarlo = false;
    double mean = NAN, sd = NAN, z = NAN, p = NAN;
};

// 1 - (absences inside the spans of the rows' presences)/(sum of the spans), 0 when no row has
// a presence. A value > 0 is a presence.
double criterion(const TarrayDD& data, int M, int N);

// Reordering passes on data until nothing moves or maxPasses are done: the rows sorted by the
// mean column number of their presences (rows without presences last), then, unconstrained,
// the columns by the mean row number of theirs. Names, when given, move along. Returns the
// number of passes; errflag is set at maxPasses.
int aniteration(TarrayDD& data, int M, int N, bool unconstrained, QStringList* rownames,
                QStringList* colnames, bool& errflag);

// Shuffles each row in place with N swaps of two different positions drawn from the run-time
// library's generator; each row keeps its presences.
void randomdata(TarrayDD& data, int M, int N);

// The whole seriation of data[1..M][1..N] (M, N >= 2), with the Monte Carlo comparison when
// constrained.
SeriationResult seriate(const TarrayDD& data, int M, int N, const QStringList& rownames,
                        const QStringList& colnames, bool constrained);

// The text of cell (i, k) of the seriated matrix: its integer part ("1E308" for a cell of
// 1e308, where serdata holds the int range's end).
QString cellText(const SeriationResult& r, int i, int k);

}  // namespace seriation
