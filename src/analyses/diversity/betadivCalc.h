// Beta diversity of a taxa x samples table of presences (a cell above 0 is a presence): eight
// indices of the whole set of samples and of every pair (Koleff et al. 2003, J. Anim. Ecol.
// 72:367, give the pairwise forms).
#pragma once

#include <QStringList>
#include <array>
#include <vector>

#include "core/arrays.h"

namespace betadiv {

enum class Index {
    Whittaker,
    Harrison,
    Cody,
    Routledge,
    WilsonShmida,
    Mourelle,
    Harrison2,
    Williams
};
inline constexpr int nindices = 8;
using Values = std::array<double, nindices>;

// "Whittaker", "Harrison", ... in Index order (the items of the pairwise table's list).
const QStringList& indexNames();

// The eight indices of the samples (columns of arr[1..ntaxa][..], 1-based) in the given order.
// All NaN when none of them holds a presence.
Values betaIndices(const TarrayDD& arr, int ntaxa, const std::vector<int>& samples);

// Whether sample s has a presence.
bool hasPresence(const TarrayDD& arr, int ntaxa, int s);

}  // namespace betadiv
