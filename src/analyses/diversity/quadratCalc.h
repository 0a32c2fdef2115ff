// Incidence-based estimators of the total number of taxa from a taxa x quadrats table (a known
// cell above 0 is a presence): Chao 2, first- and second-order jackknife and the bootstrap
// estimator (Colwell and Coddington 1994, Phil. Trans. R. Soc. B 345:101), with their standard
// deviations where known, and the same four over bootstrap resamples of the quadrats.
#pragma once

#include <QString>
#include <array>
#include <cmath>

#include "core/arrays.h"
#include "core/progress.h"

namespace quadrat {

enum class Estimator { Chao2, Jackknife1, Jackknife2, Bootstrap };
using Estimates = std::array<double, 4>;

// The four estimators of the incidence table pres[1..n][1..m] (true: present).
Estimates estimates(const std::vector<std::vector<char>>& pres, int n, int m);

struct Result {
    Estimates observed{};
    double sdChao2 = NAN, sdJackknife1 = NAN;
    Estimates bootMean{}, bootSd{};
};

// The estimators of arr[1..n][1..m] and of nboot resamples of its quadrats drawn with
// replacement by ran1 (missing cells are absences).
Result quadrat(const TarrayDD& arr, int n, int m, int nboot = 1000);

// The report.
QString quadratReport(const Result& r);

}  // namespace quadrat
