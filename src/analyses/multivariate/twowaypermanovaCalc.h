// Two-way crossed PERMANOVA with replication (Anderson 2001): sums of squared distances of
// factor A (group column 1), factor B (group column 2), their interaction and the residual,
// pseudo-F of each effect and p from one common set of permutations of whole rows.
#pragma once

#include <QString>
#include <cmath>

#include "core/arrays.h"
#include "core/distances.h"
#include "core/progress.h"
#include "core/shownfailures.h"

namespace twowaypermanova {

// The selection's refusal, or empty. Cells of unequal size are refused: the residual divides
// every cell by one common cell size, exact only for balanced designs.
QString check(const Tmyarray& a);

// An effect's sum of squares below 1E-12 SS_T is rounding residue and 0; an F that is 0/0 has
// no p (NaN).
struct Effect {
    double ss = NAN, ms = NAN, F = NAN, p = NAN;
    int df = 0;
};

struct TwowayPermanovaResult {
    QString error;  // measureFailureText after the measure's own box; empty when computed
    int P = 0;
    Effect A, B, AB, residual, total;
};

TwowayPermanovaResult twowaypermanova(const Tmyarray& a, SimilarityIndex index, int P,
                                      const MeasureOptions& options, const Progress& progress = {});

}  // namespace twowaypermanova
