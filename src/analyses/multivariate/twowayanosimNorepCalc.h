// Two-way ANOSIM without replication (Clarke and Warwick): with one row in every combination of
// the levels of two factors, factor A is tested by how alike the levels of B rank the distances
// among the A levels. R is the mean Spearman correlation of the ranked distances between every
// two levels of B; its p comes from shuffling the order of the A levels independently inside
// each level of B. Factor B is tested the same way with the roles exchanged.
#pragma once

#include <QString>
#include <cmath>
#include <functional>

#include "core/arrays.h"
#include "core/distances.h"
#include "core/progress.h"
#include "core/shownfailures.h"

namespace twowayanosimnorep {

// The selection's refusal, or empty.
QString check(const Tmyarray& a);

struct NorepResult {
    QString error;  // measureFailureText after the measure's own box; empty when computed
    int P = 0;
    double RA = NAN, pA = NAN, RB = NAN, pB = NAN;
};

// The measure options are asked for once per computation.
NorepResult twowayanosimNorep(const Tmyarray& a, SimilarityIndex index, int P,
                              const std::function<MeasureOptions()>& options,
                              const Progress& progress = {});

}  // namespace twowayanosimnorep
