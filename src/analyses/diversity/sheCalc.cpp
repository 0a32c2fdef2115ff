/*
 * Builds the SHE series in one pass over the columns. Each column is added to a running pool, and
 * N, S, H and ln E are then worked out afresh from the whole pool. An error returns at once with
 * the series partly filled or still zero, so a caller must test error before using them.
 */
#include "analyses/diversity/sheCalc.h"

#include <cmath>

#include "core/abundance.h"
#include "core/reportkit.h"

namespace she {

Result she(const TarrayDD& arr, int m, int n) {
    Result r;
    r.nvec = r.lnnvec = r.lnsvec = r.hvec = r.lnevec = newVector(n);
    TarrayD pool = newVector(m);
    double N = 0;
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= m; ++j) {
            const double x = arr[std::size_t(j)][std::size_t(i)];
            if (isMissing(x)) {
                r.error = "Missing values not supported in SHE analysis";
                return r;
            }
            if (x < 0) {  // counts of individuals
                r.error = negativeValuesMessage;
                return r;
            }
            N += std::floor(x);
            pool[std::size_t(j)] += x;
        }
        // Guards the division and the logarithm below. N never decreases, so this can only stop
        // the run at the first column.
        if (N == 0) {
            r.error = "First column contains all zero counts";
            return r;
        }
        double H = 0;
        int S = 0;
        for (int j = 1; j <= m; ++j) {
            const double p = pool[std::size_t(j)] / N;
            // Taxa not yet in the pool are skipped, as the logarithm of 0 is not finite. A pool of
            // 3 and 1 gives H = 0.562, ln S = 0.693 and ln E = -0.131.
            if (p > 0) {
                H -= p * std::log(p);
                ++S;
            }
        }
        const std::size_t k = std::size_t(i);
        r.nvec[k] = N;
        r.lnnvec[k] = std::log(N);
        r.hvec[k] = H;
        r.lnsvec[k] = std::log(double(S));
        r.lnevec[k] = H - std::log(double(S));
    }
    return r;
}

QList<QStringList> sheRows(const Result& r) {
    QList<QStringList> rows{{"Sample", "N", "ln N", "ln S", "H", "ln E"}};
    for (std::size_t i = 1; i < r.nvec.size(); ++i)
        rows.append({report::count((long long)i), report::count((long long)r.nvec[i]),
                     report::num(r.lnnvec[i], 5), report::num(r.lnsvec[i], 5),
                     report::num(r.hvec[i], 5), report::num(r.lnevec[i], 5)});
    return rows;
}

}  // namespace she
