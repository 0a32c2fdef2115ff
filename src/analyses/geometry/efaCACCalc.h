// The computation of the EFA common allometric component window: from the normalised elliptic
// Fourier coefficients of one outline per row and their size factors, the common allometric
// component (CAC: the pooled within-group regression of the coefficients on log size, as a unit
// vector) and the residual shape components (RSC: principal components of what is left of the
// within-group centred coefficients after the CAC is projected out).
#pragma once

#include <QStringList>
#include <cmath>

#include "core/arrays.h"
#include "core/progress.h"

namespace efacac {

struct Analysis {
    QString error;  // the message that stopped the analysis, empty when it is complete
    int M = 0, KM = 0;
    TarrayDD efacenter;  // [1..M][1..KM] coefficients centred on their column means
    TarrayD a;           // [1..KM] the CAC, unit length
    TarrayD d;           // [1..KM] RSC eigenvalues, descending
    TarrayDD V;          // [1..KM][1..KM] RSC eigenvectors in columns, non-negative sums
    int numcomp = 0;     // the CAC and the RSCs reported: min(KM, M - 1)
    int naxes = 0;       // RSCs offered in the lists (eigenvalue at least 1e-30)
    double total = NAN;  // sum of |d[k]|, k = 1..numcomp - 1
};

// The message when the CAC has no direction (log size does not vary within any group).
inline const char* const undefinedCacText =
    "Common allometric component undefined: size does not vary within groups";

// The analysis of coeffs[1..M][1..KM] with the size factors sizes[1..M], groups from
// group1nums (codes 1..ng; other codes give the row a zero row before the centring; without
// groups, ng = 0, all rows form one group). progress follows the decomposition.
Analysis analyse(const TarrayDD& coeffs, const TarrayD& sizes, int M, int KM,
                 const TarrayI& group1nums, int ng, const Progress& progress = {});

// The CAC score of row r; the score of row r on RSC k, with the eigenvalue scale 1/sqrt(d[k])
// (0 when d[k] is 0).
double cacScore(const Analysis& a, int r);
double rscScore(const Analysis& a, int r, int k, bool eigenvalueScale);

// The Summary table: "RSC", "Eigenvalue", "% variance" and a row per RSC.
QList<QStringList> summaryTable(const Analysis& a);
// The Scores table: "CAC", "RSC k" headers, the row names, CAC scores and RSC scores.
QList<QStringList> scoreTable(const Analysis& a, const QStringList& rownames, bool eigenvalueScale);

}  // namespace efacac
