// Linear discriminant analysis as canonical variates analysis: the axes that best separate the
// groups relative to the pooled within-group variation, the scores and loadings on them, the
// classification of every row to the nearest group mean by Mahalanobis distance, and the same
// classification with each row left out (jackknifing).
#pragma once

#include <QString>

#include "core/arrays.h"
#include "core/progress.h"

namespace discrim {

// The refusal of a selection of N rows, n data columns and G groups, or an empty text.
QString checkSelection(int N, int n, int G);

struct CvaResult {
    int N = 0, n = 0, G = 0, K = 0;  // K = min(G - 1, n) axes
    int Nk = 0;                      // rows with a known group
    int errtype = 0;                 // 0 ok, 1 classification failed, 2 cross-validation failed
    TarrayI counts;                  // [1..G]
    TarrayD eig;                     // [1..K] eigenvalues of the axes, descending
    TarrayD percent;                 // [1..K] 100 eig / sum of the K eigenvalues
    TarrayDD Gmeans;                 // [1..G][1..n] group means of the centred data
    TarrayDD CV;                     // [1..n][1..K] coefficients
    TarrayDD scores;                 // [1..N][1..K]
    // [1..N][1..K] the magnitude behind each score (the data and means, weighted by the
    // coefficients), for the histogram's slacks
    TarrayDD scoreMagnitudes;
    TarrayDD loadings;   // [1..n][1..K] pooled within-group covariance times the coefficients
    TarrayI classified;  // [1..N]
    TarrayI jackknifed;  // [1..N], missinggroup for rows of unknown group, 0 when not reached
};

// B [1..N][1..n] is centred in place on the means of the rows with a known group; groups [1..N]
// are 1..G or missinggroup (such rows are scored and classified but take no part in any mean or
// covariance). Eigenanalyses by Jacobi rotations and inverses by Gauss-Jordan elimination, on the
// centred data divided by one power of two common to all columns, so that eigenvalues, scores,
// axes and classes are the same at any offset or magnitude of the data (coefficients, loadings
// and means in its units). The jackknifed classes come from the pooled covariance and its
// inverse with one row taken out by a rank-one update. progress is told of the rows done in the
// three passes over them (3N in all).
CvaResult cva(TarrayDD& B, int N, int n, const TarrayI& groups, int G,
              const Progress& progress = {});

// The confusion matrix [1..G][1..G]: entry [given][predicted] counts the rows of known group
// assigned by classes (classified or jackknifed).
TarrayII confusion(const CvaResult& r, const TarrayI& groups, const TarrayI& classes);

}  // namespace discrim
