// Diversity profiles: the Hill numbers of a sample of taxon counts over the orders
// alpha = 0, 0.04, ..., 3.96 (Hill 1973, Ecology 54:427; Tothmeresz 1995, J. Veg. Sci. 6:283),
// and a bootstrap band of each from multinomial resamples of the sample's individuals.
#pragma once

#include <QList>
#include <QStringList>

#include "core/arrays.h"

namespace divfamily {

inline constexpr int norders = 100;
inline constexpr int nboot = 2000;

// The order of row j = 1..100: (j - 1)/25.
inline double order(int j) {
    return (j - 1) / 25.0;
}

// The profile of the counts x[1..m] into value[1..100] over the exact total: NaN when the total
// is 0. value must hold 101 elements.
void profile(const TarrayD& x, TarrayD& value);

// The band draws 2000 times the sample's individuals one by one; a sample beyond this many
// individuals would keep the window busy for minutes.
inline constexpr double maxBandIndividuals = 1000000;

// The refusal of a band for the samples x (columns 1..n of a[1..m][1..n]) with more than
// maxBandIndividuals whole individuals; empty when every sample fits.
QString bandSizeError(const TarrayDD& a, int m, int n);

// The 2.5% and 97.5% points (elements 50 and 1950 of 2000 sorted replicates) of the profile of
// 2000 resamples of the sample's individuals, drawn with the run-time library's generator:
// lo[1..100], hi[1..100]; NaN when the sample has no whole individual or more than
// maxBandIndividuals (bandSizeError tells which).
void band(const TarrayD& x, TarrayD& lo, TarrayD& hi);

// The rows of the page "Numbers": profiles dxy[1..100][1..n], with the band when withBand.
QList<QStringList> divfamilyRows(const QStringList& names, const TarrayDD& dxy, bool withBand,
                                 const TarrayDD& bootlo, const TarrayDD& boothi);

}  // namespace divfamily
