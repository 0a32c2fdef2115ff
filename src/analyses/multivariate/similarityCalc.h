// The matrix of the "Similarity and distance indices" window: the similarities or distances
// between all rows of a data matrix under one measure of the standard list (with the
// geographical distance). The twelve similarity indices are shown as similarities (1 - d);
// every other measure, the mixed measure and the user-supplied similarity included, as
// distances.
#pragma once

#include <QStringList>

#include "core/arrays.h"
#include "core/distances.h"
#include "core/shownfailures.h"

namespace similarity {

// The window's measure list: the standard 25 items with "Geographical distance" after "Tamura".
const std::vector<SimilarityIndex>& measureList();
QStringList measureNames();

// Whether the window shows the measure as a similarity.
bool showsSimilarity(SimilarityIndex index);

struct SimilarityResult {
    // measureFailureText when the measure refused the rows (it showed its own box): the matrix
    // is not to be shown; empty when computed.
    QString error;
    TarrayDD matrix;  // [1..M][1..M]
};

// The M x M matrix of the rows of a (all of its numcolumns columns).
SimilarityResult similarityMatrix(const Tmyarray& a, SimilarityIndex index,
                                  const MeasureOptions& options = {});

}  // namespace similarity
