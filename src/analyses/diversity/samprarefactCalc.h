// Sample-based rarefaction (Colwell, Mao and Chang 2004, Ecology 85:2717): the expected number
// of taxa in h pooled samples of a taxa x samples table, h = 1..H (Mao's tau), with its
// unconditional standard deviation. Only presence matters: a known cell above 0.
#pragma once

#include <QList>
#include <QStringList>

#include "core/arrays.h"

namespace samprarefact {

// ln Gamma(z), as the core's lngamma (-1e29 for z <= 0).
double LnGamma(double z);
// The weight of the taxa found in j samples for h pooled samples out of H:
// (H - h)!(H - j)!/((H - j - h)! H!), 0 when j + h > H.
double alphajh(int bigH, int j, int h);

struct Result {
    int Sobs = 0;
    TarrayD tau, sigma;  // [1..H]
};

// The curve of arr[1..M][1..H]; missing cells are absences.
Result maotau(const TarrayDD& arr, int M, int bigH);

// The rows of the page "Numbers"; sigmas 0 for none, 1 for one sigma, 2 for two.
QList<QStringList> samprarefactRows(const Result& r, int sigmas);

}  // namespace samprarefact
