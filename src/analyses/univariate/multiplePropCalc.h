// Exact (Clopper-Pearson) 95 % intervals of several proportions, each typed as a percentage
// with its sample size.
#pragma once

#include <QString>
#include <cmath>

#include "core/arrays.h"

namespace multipleprop {

// The largest sample size taken, 2^32. The F quantiles behind the interval hold the six digits
// shown up to about 2^31 and lose the sixth one for very small counts by 2^32; beyond it they
// drift further (a wrong fourth digit at 10^11, a wrong interval at 10^16).
inline constexpr double maxSampleSize = 4294967296.0;

struct MultipleProps {
    int M = 0;
    TarrayD propvec;  // [1..M] percentages (missing coded)
    TarrayD lovec;    // [1..M] lower bounds as fractions, or missing
    TarrayD hivec;    // [1..M] upper bounds as fractions, or missing
    // [1..M] sample sizes truncated toward zero (0 when missing): whole numbers held as doubles,
    // so that sizes beyond the int range (2^31 and more) are computed, not wrapped around.
    TarrayD nvec;
    QString error;  // the message of a refused selection
};

// arr[1..M][1..2]: percentages and sample sizes.
MultipleProps multipleprops(const TarrayDD& arr, int M, int N);

}  // namespace multipleprop
