// Spatial autocorrelation: a Moran's I correlogram of z measured at points (x, y), with binary
// symmetric weights between the points of each pair in a distance class and the one-sided 5 %
// critical level under randomization.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/arrays.h"

namespace spatautocorr {

struct Points {
    int n = 0;
    TarrayD x, y, z;     // [1..n]; z less its mean
    double denom = 0.0;  // sum z^2 / n
    double b2 = 0.0;     // kurtosis n sum z^4 / (sum z^2)^2
    TarrayD dvec, svec;  // [1..n(n-1)/2]: distance and cross-product of each pair
    TarrayI pi, pj;      // the two points of each pair
    QString error;       // the selection's refusal, empty when the points are usable
};

// The complete rows of a three-column selection; error "Three columns required" otherwise, and
// the size refusal for more points than the table of every pair may hold.
Points prepare(const Tmyarray& a);

// Every class costs a pass over all pairs: a class count above this is refused.
inline constexpr int maxBins = 1000;
// "At most 1000 bins".
QString tooManyBins();

struct Bins {
    int numbins = 0;
    double maxx = 0.0;                  // the largest pair distance
    TarrayD bindvec, binsvec, bincrit;  // [1..numbins]; missing for an empty class
};

// Class j holds the pairs with (j - 1.5) w <= d < (j - 0.5) w, w = maxx / numbins. A distance
// within the rounding of a bound (that of its own coordinates and of the largest distance's,
// core/roundingbounds.h) lies on it, so that a regular transect written in other units or at
// map coordinates classes its pairs as its integers do.
Bins calcbins(const Points& p, int numbins);
// The slack of each pair's distance against a bound formed from the largest distance ([1..pairs]):
// the rounding of its own coordinates and of the largest distance's (core/roundingbounds.h),
// which the histogram of the distances takes too.
TarrayD binSlacks(const Points& p);

// "Lag class", "Average dist.", "Moran I", "p<0.05 critical"; "0" for an empty class.
QList<QStringList> tableRows(const Bins& b);

}  // namespace spatautocorr
