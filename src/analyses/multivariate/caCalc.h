// Correspondence analysis of a table of non-negative abundances or counts (rows are samples,
// columns are taxa): the singular value decomposition of the standardised residuals from
// independence, S_ij = (p_ij - r_i c_j) / sqrt(r_i c_j) with p = X / total and r, c the row and
// column masses (Greenacre 1984, Theory and Applications of Correspondence Analysis, ch. 4).
// The principal coordinates of rows and columns and two biplot scalings.
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>

#include "core/arrays.h"

namespace ca {

// The biplot scalings, in the order of the window's list.
enum class Scaling { RowPrincipal = 0, ColumnPrincipal = 1 };
inline constexpr int scalingCount = 2;
inline constexpr const char* scalingNames[scalingCount] = {"Row principal", "Column principal"};

// Axes whose eigenvalue is below this are left out of the axis lists.
inline constexpr double minListedEigenvalue = 1e-30;

struct Result {
    // Why the analysis failed, empty when it succeeded: the table refused or the decomposition
    // failed (svdFailureText).
    QString error;
    // Every row has the same proportions: the total inertia is exactly 0 and there is nothing
    // to show (no failure: the window says nothing and keeps its pages).
    bool zeroInertia = false;
    int M = 0, N = 0;     // rows and columns of the table
    int it = 0;           // min(M, N): dimensions of the decomposition
    TarrayD Dalpha;       // [1..it] singular values, descending
    TarrayDD F;           // [1..M][1..it] row principal coordinates
    TarrayDD G;           // [1..N][1..it] column principal coordinates
    TarrayD eigenvalues;  // [1..it - 1] Dalpha^2, the trivial last dimension left out
    double total = 0.0;   // sum of the eigenvalues (the total inertia)
    int listed = 0;       // axes 1..listed have an eigenvalue of at least 1e-30
    int axes() const { return it - 1; }
};

// Missing cells are not handled here: the caller fills them (fillmissing) and, for a column
// without any known value, sets them to 0. Negative cells are used as they are. The table is
// refused with "Matrix is all zero", "Matrix contains all-zero rows" or "Matrix contains
// all-zero columns" (a total of exactly 0); a table with a negative row or column total has no
// masses and is refused with "Negative row or column sums not allowed".
// x[1..M][1..N], M, N >= 1.
Result correspond(const TarrayDD& x, int M, int N);

// Coordinates on axis k (1..it) in a scaling: rows at F (row principal) or F / Dalpha, columns
// at G / Dalpha (row principal) or G. A standard coordinate on an axis whose singular value is
// 0 is 0.
TarrayD rowScores(const Result& r, int k, Scaling s);
TarrayD columnScores(const Result& r, int k, Scaling s);

}  // namespace ca
