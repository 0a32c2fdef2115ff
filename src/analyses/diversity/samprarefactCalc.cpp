/*
 * Computes the sample-based rarefaction curve from presence alone. maotau first tallies how many
 * taxa occur in exactly j samples, then builds both tau and sigma from that tally and the weights
 * of alphajh, never going back to the table. Arrays run from 1, with index 0 unused, and
 * samprarefactRows relies on this when it takes its row count from the size of tau.
 */
#include "analyses/diversity/samprarefactCalc.h"

#include <cmath>

#include "core/reportkit.h"
#include "core/specfun.h"

namespace samprarefact {

double LnGamma(double z) {
    return lngamma(z);
}

double alphajh(int bigH, int j, int h) {
    if (j + h > bigH) return 0.0;
    // Working in logarithms keeps the factorials from overflowing when there are many samples. For
    // H = 4, j = 1, h = 2 the result is 2! 3!/(1! 4!) = 0.5: a taxon seen in one of four samples
    // is missed by half the pairs.
    return std::exp(LnGamma(bigH - h + 1) + LnGamma(bigH - j + 1) - LnGamma(bigH - j - h + 1) -
                    LnGamma(bigH + 1));
}

Result maotau(const TarrayDD& arr, int M, int bigH) {
    Result r;
    r.tau = r.sigma = newVector(bigH);
    TarrayD s = newVector(bigH);  // s[j]: taxa present in exactly j samples
    for (int i = 1; i <= M; ++i) {
        int e = 0;
        for (int k = 1; k <= bigH; ++k) {
            const double x = arr[std::size_t(i)][std::size_t(k)];
            if (!isMissing(x) && x > 0) ++e;
        }
        if (e > 0) {
            ++r.Sobs;
            s[std::size_t(e)] += 1;
        }
    }
    // At h = H every weight is 0, so the curve ends exactly at Sobs.
    for (int h = 1; h <= bigH; ++h) {
        double sum = 0;
        for (int j = 1; j <= bigH; ++j) sum += alphajh(bigH, j, h) * s[std::size_t(j)];
        r.tau[std::size_t(h)] = r.Sobs - sum;
    }
    const double s1 = bigH >= 1 ? s[1] : 0, s2 = bigH >= 2 ? s[2] : 0;
    // Estimated total richness, needed by the variance below. The second form avoids dividing by
    // s2 = 0. With H = 4, Sobs = 10 and s1 = 4, s2 = 2 gives 13 and s2 = 0 gives 14.5.
    const double Stilde = s2 != 0 ? r.Sobs + (bigH - 1) * s1 * s1 / (2.0 * bigH * s2)
                                  : r.Sobs + (bigH - 1) * s1 * (s1 - 1) / (2.0 * bigH * (s2 + 1));
    for (int h = 1; h <= bigH; ++h) {
        // Stilde is 0 only when no taxon is present; sigma then stays at 0 and the division below
        // is skipped.
        if (Stilde == 0) continue;
        double v = 0;
        for (int j = 1; j <= bigH; ++j) {
            const double a = 1 - alphajh(bigH, j, h);
            v += a * a * s[std::size_t(j)];
        }
        v -= r.tau[std::size_t(h)] * r.tau[std::size_t(h)] / Stilde;
        r.sigma[std::size_t(h)] = v < 0 ? 0.0 : std::sqrt(v);
    }
    return r;
}

QList<QStringList> samprarefactRows(const Result& r, int sigmas) {
    QList<QStringList> rows;
    QStringList header{"Samples", "Taxa"};
    if (sigmas > 0) header << (sigmas == 2 ? "Std.err 2s" : "Std.err 1s");
    rows.append(header);
    for (std::size_t h = 1; h < r.tau.size(); ++h) {
        QStringList row{report::count((long long)h), report::num(r.tau[h], 5)};
        if (sigmas > 0) row << report::num(sigmas * r.sigma[h], 5);
        rows.append(row);
    }
    return rows;
}

}  // namespace samprarefact
