// The Mantel correlogram window's numbers: the mean similarity of the rows of a multivariate
// sequence by their distance in the sequence (lag), the cosine spectrum of that correlogram and
// the scalogram of smoothed pair similarities by position and distance.
#pragma once

#include <QStringList>
#include <vector>

#include "core/arrays.h"
#include "core/distances.h"
#include "core/progress.h"

namespace mantelcorr {

// The 24 measures of the "Similarity index" list: the standard list without the geographical
// and the mixed measure.
std::vector<SimilarityIndex> indexList();
QStringList indexNames();

struct MantelcorrResult {
    int M = 0;      // rows of the sequence
    int L = 0;      // correlogram values: M div 2 + 1
    TarrayD r;      // [1..L]: r[k] = mean similarity at lag k - 1
    TarrayD specy;  // [1..L - 1]: power at frequency index k - 1
    TarrayDD w2;    // [1..M][1..M]: w2[d][p] smoothed similarity, missing where there is none
    double minsim = missing, maxsim = -missing;
};

// The similarity matrix of the rows of a with the chosen measure (its routine's messages are
// shown); false when the routine reports an error.
bool similarities(SimilarityIndex index, const Tmyarray& a, TarrayDD& cmat);

// Correlogram: r[i + 1] = mean of cmat[t + i][t], t = 1 .. M - i, for lags i = 0 .. M div 2.
TarrayD correlogram(const TarrayDD& cmat, int M);
// Cosine spectrum of r[1..L]: |sum_l c[l] cos(pi f (l - 1) / L)| / L, c the centred r, for
// f = 0 .. L - 2, into [1..L - 1].
TarrayD cosineSpectrum(const TarrayD& r);
// Scalogram: the pair (i, j), i > j, sits at position (i + j) div 2 and distance i - j; along the
// positions each distance d is smoothed with a Gaussian of width h = d / 4 over the known cells
// within trunc(h). minsim and maxsim are the range of cmat[1..M][1..M - 1]. A similarity
// beyond the Double range (from values near its ends) is left out as unknown; when no
// similarity is known minsim stays above maxsim. progress gets the distances smoothed of M.
void scalogram(const TarrayDD& cmat, int M, TarrayDD& w2, double& minsim, double& maxsim,
               const Progress& progress = {});

// All three from a filled similarity matrix.
MantelcorrResult analyse(const TarrayDD& cmat, int M, const Progress& progress = {});

// Grid cells (cells[col][row], header first): "Lag"/"Similarity" and "Frequency"/"Power".
std::vector<QStringList> correlogramCells(const MantelcorrResult& r);
std::vector<QStringList> spectrumCells(const MantelcorrResult& r);

}  // namespace mantelcorr
