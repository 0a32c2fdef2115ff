/*
 * Reduces a coded alignment to summary statistics in three passes: tallies of gaps and bases
 * averaged over the rows, a scan for columns that vary, and a comparison of each pair of rows. The
 * pair pass sums proportions and distances, which are divided by the number of pairs at the end.
 */
#include "analyses/multivariate/genestatCalc.h"

#include <cmath>

namespace genestat {

namespace {

// A and G, or T and C: a transition; any other difference is a transversion.
bool isTransition(double x, double y) {
    return (x == 1 && y == 4) || (x == 4 && y == 1) || (x == 2 && y == 3) || (x == 3 && y == 2);
}

}  // namespace

GenestatResult genestat(const TarrayDD& arr, int M, int N) {
    GenestatResult r;
    r.length = N;
    long long gaps = 0, counts[5] = {0, 0, 0, 0, 0};
    for (int i = 1; i <= M; ++i)
        for (int k = 1; k <= N; ++k) {
            const double v = arr[i][k];
            if (v == missing)
                ++gaps;
            else if (v == 1 || v == 2 || v == 3 || v == 4)
                ++counts[int(v)];
        }
    r.gap = double(gaps) / M;
    r.a = double(counts[1]) / M;
    r.t = double(counts[2]) / M;
    r.c = double(counts[3]) / M;
    r.g = double(counts[4]) / M;

    // A column counts once, at the first row that differs from row 1. A gap opposite a base is a
    // difference here, whereas the pair loop skips such a site.
    for (int k = 1; k <= N; ++k)
        for (int i = 2; i <= M; ++i)
            if (arr[i][k] != arr[1][k]) {
                ++r.polymorphic;
                break;
            }

    double sumP = 0, sumD = 0, sumTs = 0, sumTv = 0, maxD = 0;
    for (int i = 2; i <= M; ++i)
        for (int j = 1; j < i; ++j) {
            int n = 0, diff = 0, ts = 0;
            for (int k = 1; k <= N; ++k) {
                const double x = arr[i][k], y = arr[j][k];
                if (x == missing || y == missing) continue;
                ++n;
                if (x == y) continue;
                ++diff;
                if (isTransition(x, y)) ++ts;
            }
            // A pair with no site known in both gives NaN, which carries into the means.
            const double p = double(diff) / n;
            sumP += p;
            sumTs += double(ts) / n;
            sumTv += double(diff - ts) / n;
            // At p = 0.75 the logarithm's argument reaches 0. Below it, p = 0.25 gives 1 - 1/3 =
            // 0.6667 and d = 0.3041.
            if (p >= 0.75) {
                r.jcDefined = false;
            } else {
                const double d = -0.75 * std::log(1 - 4 * p / 3);
                sumD += d;
                // A NaN d fails d > maxD, so without this test the maximum would pass over such a
                // pair.
                if (std::isnan(d) || std::isnan(maxD))
                    maxD = NAN;
                else if (d > maxD)
                    maxD = d;
            }
        }
    // Four rows make 6 pairs; a single row makes 0, and 0 / 0 leaves the means NaN.
    const double pairs = M * (M - 1) / 2.0;
    r.p = sumP / pairs;
    r.P = sumTs / pairs;
    r.Q = sumTv / pairs;
    if (r.jcDefined) {
        r.jcMean = sumD / pairs;
        r.jcMax = pairs > 0 ? maxD : NAN;
    }
    return r;
}

}  // namespace genestat
