// Data columns centred on accurate means and divided by powers of two, for the statistics that
// do not depend on the columns' offsets or units (Mahalanobis distances, the eigenvalues of
// W^-1 B, ratios of determinants, Hotelling's T-squared).
//
// Such a statistic comes out the same from x and from (x - c) 2^-e column by column, and the
// second form keeps every square and product near 1: columns near 1E9 (timestamps) or 1E-150
// give what columns near 1 give, and the absolute bounds of the eigenanalyses (an eigenvalue
// below 1E-7) then weigh the data's variation against its own size rather than against the
// units it was written in. Dividing by a power of two is
// exact, so ordinary data lose nothing to it.
#pragma once

#include <vector>

#include "core/arrays.h"

namespace multivariate {

// The mean of column j of x over the given rows (1-based), formed on values divided by a power
// of two in extended precision with one correction pass (core/centredsums.h): correct to the
// rounding of the values themselves at any offset. 0 for no rows.
double columnMean(const TarrayDD& x, int j, const std::vector<int>& rows);

// Divides each column j of d[1..n][1..p] by 2^e[j], e[j] the power of two that brings the
// column's largest finite magnitude below 1 (0 for a column of zeros); returns e[1..p].
TarrayI scaleColumns(TarrayDD& d, int n, int p);

}  // namespace multivariate
