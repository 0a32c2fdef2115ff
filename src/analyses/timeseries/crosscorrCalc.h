// The cross-correlation window's numbers: the correlation of two series at lags -cn .. cn with
// its two-tailed p.
#pragma once

#include <QString>

#include "core/arrays.h"

namespace crosscorr {

// The cross correlation of y1[1..nv1] and y2[1..nv2] (missing values allowed) at the lags
// L = -rn .. rn into r and p at index L + rn + 1 (both resized to 2 rn + 2). At lag L the pairs
// are (y1[s + L], y2[s]) for 1 <= s <= nv2 and 1 <= s + L <= nv1 with both values known, so at
// a positive lag the second series leads. Over the j pairs: Pearson's r of the pairs and
// p = betai(df/2, 1/2, df/(df + t^2)), t = r sqrt(df/(1 - r^2)), df = j - 2 (t = 999999 for
// r^2 = 1; p = 1 for df <= 0). No pair gives r = 0 and p = 1. When one series is constant over
// the pairs r has no definition: r and p are then the missing code. The sums are formed on each
// series divided by its own power of two.
void crosscorr(const TarrayD& y1, const TarrayD& y2, int nv1, int nv2, TarrayD& r, int rn,
               TarrayD& p);

struct CrosscorrResult {
    int cn = 0;         // the largest lag, max(n1, n2) div 2
    TarrayD cvec{0.0};  // [1..2cn + 1]: correlation at lag k - cn - 1 (missing: undefined)
    TarrayD p{0.0};     // the same: its two-tailed p (missing: undefined)
    QString error;      // "Two columns not selected", "Need at least five values"
};

// The two selected columns (the second leads at positive lags): each needs five known values.
CrosscorrResult crosscorrelations(const Tcolumns& columns);

}  // namespace crosscorr
