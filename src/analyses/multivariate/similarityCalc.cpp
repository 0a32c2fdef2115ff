/*
 * Computes the window's matrix by sending the chosen measure down one of two routes.
 * showsSimilarity() decides which, and both routes fill the same matrix from the same rows and
 * columns and report failure through the same code.
 */
#include "analyses/multivariate/similarityCalc.h"

namespace similarity {

const std::vector<SimilarityIndex>& measureList() {
    // Built on the first call and then kept, so the returned reference stays valid for later
    // callers.
    static const std::vector<SimilarityIndex> list = similarityIndexList(true);
    return list;
}

QStringList measureNames() {
    return similarityIndexNames(measureList());
}

bool showsSimilarity(SimilarityIndex index) {
    switch (index) {
        case SimilarityIndex::BrayCurtis:
        case SimilarityIndex::Cosine:
        case SimilarityIndex::Morisita:
        case SimilarityIndex::Horn:
        case SimilarityIndex::Correlation:
        case SimilarityIndex::Rho:
        case SimilarityIndex::Dice:
        case SimilarityIndex::Jaccard:
        case SimilarityIndex::Ochiai:
        case SimilarityIndex::Kulczynski:
        case SimilarityIndex::Simpson:
        case SimilarityIndex::RaupCrick:
            return true;
        // A measure added to the enumeration is treated as a distance until it is listed above.
        default:
            return false;
    }
}

SimilarityResult similarityMatrix(const Tmyarray& a, SimilarityIndex index,
                                  const MeasureOptions& options) {
    SimilarityResult r;
    int err = 0;
    if (showsSimilarity(index))
        computeSimilarity(index, a, r.matrix, a.numrows, a.numcolumns, err, options);
    else
        computeDistance(index, a, r.matrix, a.numrows, a.numcolumns, err, options);
    if (err != 0) r.error = measureFailureText;
    return r;
}

}  // namespace similarity
