// Two-way crossed ANOSIM with replication (Clarke 1993): each factor is tested inside every
// level of the other; R is the mean of the levels' R, and its p comes from permutations of the
// factor's labels inside each level.
#pragma once

#include <QString>
#include <cmath>
#include <functional>

#include "core/arrays.h"
#include "core/distances.h"
#include "core/progress.h"
#include "core/shownfailures.h"

namespace twowayanosim {

// The selection's refusal, or empty.
QString check(const Tmyarray& a);

struct TwowayAnosimResult {
    // Why the test stopped, empty when computed: a refusal inside the computation ("Factor B
    // contains level(s) with only one row", "Insufficient group level combinations"), or
    // measureFailureText after the measure's own box.
    QString error;
    int P = 0;
    double RA = NAN, pA = NAN, RB = NAN, pB = NAN;
};

TwowayAnosimResult twowayanosim(const Tmyarray& a, SimilarityIndex index, int P,
                                const std::function<MeasureOptions()>& options,
                                const Progress& progress = {});

}  // namespace twowayanosim
