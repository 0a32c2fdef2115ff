#include "analyses/multivariate/roundingsize.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/constants.h"
#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/mixeddist.h"
#include "core/resampling.h"

namespace multivariate {

namespace {

using S = SimilarityIndex;

// The data's magnitudes allow 8 units in the last place: a distance or a deviation carries
// about one of each coordinate it was formed from.
constexpr double dataUnits = dataRoundingWeight(8.0);
// A ratio or proportion (a similarity index, 1 - r, a sequence distance) carries some units in
// the last place of 1 however small it is: 16 for each object of a pair. Counts near 1E6 give
// Bray-Curtis distances 5E-13 apart that are different, so no fixed fraction of 1 will do.
constexpr double ratioUnits = dataRoundingWeight(16.0);
// Bray-Curtis, sum |x - y| / sum (x + y), carries the rounding of the values as written (half a
// unit in the last place of each) per unit of sum (x + y), that is half a unit of 1, besides a
// few units of itself: one unit of 1 for each object of a pair. Counts near 1E7 give distances
// near 2.5E-8 that differ by 5E-15, which a larger allowance of 1 would tie. A row of whole
// numbers (counts) carries none: its values are exact as written, and so are the sums of two
// such rows below 2^53, leaving the division's rounding of the distance itself alone (at counts
// near 1E8 the distances 1/(2C + 1) and 1/(2C - 1) differ by 5E-17, far below a unit of 1).
constexpr double brayUnits = dataRoundingWeight(1.0);
// A Mahalanobis distance moves with the rounding of the values as written and of the products
// W x it is formed from (some units in the last place of each value, near an offset those of
// the offset): 2 units of each object's magnitudes in the inverse covariance's metric. Random
// tables of whole numbers 0-9 (12 rows, 3 columns) written as time stamps (1E9 + ms, 1.7E9 + ms)
// or tenths + 1E6 give distances tied in exact arithmetic that differ by at most 0.62 of these
// units (1 500 tables; the covariance of a near-singular table can leave more). More would tie
// distinct distances of data near 1E9, which keep few digits of their spread: the allowance
// these replace (8 units of the columns' largest magnitude over spread, times sqrt(N) plus the
// largest distance) was some 50 times as wide.
constexpr double mahalanobisUnits = dataRoundingWeight(2.0);
// Geographical distances come through an iteration on the ellipsoid: 32 units in the last place
// of their magnitudes.
constexpr double manyStepUnits = dataRoundingWeight(32.0);

bool known(double x) {
    return x != missing && std::isfinite(x);
}

// Every known value of row i a whole number, their magnitudes summing to at most 2^52: the sums
// of two such rows (and their differences) are exact in doubles.
bool wholeRow(const TarrayDD& arr, int i, int N) {
    double sum = 0.0;
    for (int c = 1; c <= N; ++c) {
        const double x = arr[i][c];
        if (!known(x)) continue;
        if (x != std::nearbyint(x)) return false;
        sum += std::fabs(x);
    }
    return sum <= 0x1p52;
}

// The largest known magnitude of row i, each column c divided by unit[c] (0: the column left
// out).
double rowMagnitude(const TarrayDD& arr, int i, int N, const TarrayD* unit) {
    double m = 0.0;
    for (int c = 1; c <= N; ++c) {
        const double x = arr[i][c];
        if (!known(x)) continue;
        if (unit == nullptr) {
            m = std::max(m, std::fabs(x));
        } else if ((*unit)[std::size_t(c)] != 0.0) {
            m = std::max(m, std::fabs(x) / (*unit)[std::size_t(c)]);
        }
    }
    return m;
}

// The row's largest known magnitude over the root mean square of its known values' deviations
// from their mean (0 for a row without spread, whose correlations are the fixed 1 - 0). Each
// deviation about a mean near an offset carries that offset's rounding, so Pearson's r of two
// rows carries, per unit of it, this ratio for each row: by Cauchy-Schwarz the rounding of
// sum dx dy is at most the deviations' rounding times sqrt(k sum dy^2).
double correlationAmplification(const TarrayDD& arr, int i, int N) {
    long double sum = 0.0L;
    double big = 0.0;
    int k = 0;
    for (int c = 1; c <= N; ++c)
        if (known(arr[i][c])) {
            sum += arr[i][c];
            big = std::max(big, std::fabs(arr[i][c]));
            ++k;
        }
    if (k < 2) return 0.0;
    const long double mean = sum / k;
    long double ss = 0.0L;
    for (int c = 1; c <= N; ++c)
        if (known(arr[i][c])) ss += (arr[i][c] - mean) * (arr[i][c] - mean);
    const double rms = double(std::sqrt(ss / k));
    return rms > 0.0 ? big / rms : 0.0;
}

// The magnitudes of each row in the metric of the inverse covariance W (as the distance forms
// it: pairwise deletion, deviations from the columns' means): sqrt(sum over the row's known
// values of W_cc x_c^2). A change e of a row moves a distance by at most sqrt(e' W e), at most
// sum |e_c| sqrt(W_cc) (W positive definite, |W_bc| <= sqrt(W_bb W_cc)), and about the root of
// the sum of their squares where the changes are roundings; the values' rounding is some units
// in the last place of each, so a distance carries some units of this magnitude from each of
// its two rows, whatever its own size and however the columns correlate.
// Formed on the table divided by a power of two (the magnitude does not depend on it); 0 for
// every row when the covariance is singular (the distance refuses it).
TarrayD mahalanobisMagnitudes(const TarrayDD& arr, int M, int N) {
    TarrayD size(std::size_t(std::max(M, 0)) + 1, 0.0);
    if (M < 2 || N < 1) return size;
    TarrayD mean(std::size_t(N) + 1, 0.0);
    for (int c = 1; c <= N; ++c) {
        long double sum = 0.0L;
        int k = 0;
        for (int r = 1; r <= M; ++r)
            if (known(arr[r][c])) {
                sum += arr[r][c];
                ++k;
            }
        mean[std::size_t(c)] = k > 0 ? double(sum / k) : 0.0;
    }
    double largest = 0.0;
    for (int r = 1; r <= M; ++r)
        for (int c = 1; c <= N; ++c)
            if (known(arr[r][c])) largest = std::max(largest, std::fabs(arr[r][c]));
    const int e = scaleExponent(largest);
    const auto down = [e](double x) { return std::ldexp(x, -e); };
    TarrayDD w = newMatrix(N, N);
    for (int c1 = 1; c1 <= N; ++c1)
        for (int c2 = c1; c2 <= N; ++c2) {
            long double s = 0.0L;
            int k = 0;
            for (int r = 1; r <= M; ++r)
                if (known(arr[r][c1]) && known(arr[r][c2])) {
                    s += (long double)down(arr[r][c1] - mean[std::size_t(c1)]) *
                         down(arr[r][c2] - mean[std::size_t(c2)]);
                    ++k;
                }
            w[c1][c2] = w[c2][c1] = k > 1 ? double(s / (k - 1)) : 0.0;
        }
    int err = 0;
    TarrayDD rhs = newMatrix(N, 1);
    gaussj(w, N, rhs, 1, err, true);
    if (err != 0) return size;
    for (int r = 1; r <= M; ++r) {
        double q = 0.0;
        for (int c = 1; c <= N; ++c)
            if (known(arr[r][c]) && w[c][c] > 0.0) q += w[c][c] * down(arr[r][c]) * down(arr[r][c]);
        const double m = std::sqrt(q);
        size[std::size_t(r)] = std::isfinite(m) ? m : 0.0;
    }
    return size;
}

// The mixed distance is sum over the column types t of m_t d_t / m (m_t columns of type t, m in
// all): each object's size is the sum of m_t / m times its size under the type's measure on the
// type's columns (Gower's on the continuous columns: their magnitudes in units of their ranges).
TarrayD mixedRoundingSizes(const Tmyarray& data, int M, int N, const TarrayDD& values,
                           const MixedMeasures& mixed) {
    TarrayD size(std::size_t(std::max(M, 0)) + 1, 0.0);
    const QStringList types = data.datatypes.mid(0, std::max(N, 0));
    const MixedTypeCounts counts = counttypes(types);
    const int total = counts.numcont + counts.numord + counts.numnom + counts.numbin;
    if (total < 1) return size;
    const std::pair<MixedType, int> chosen[] = {{MixedType::Continuous, mixed.contmeasure},
                                                {MixedType::Ordinal, mixed.ordmeasure},
                                                {MixedType::Nominal, mixed.nommeasure},
                                                {MixedType::Binary, mixed.binmeasure}};
    for (const auto& [type, position] : chosen) {
        const int m = counts.of(type);
        const std::vector<MixedMeasureItem>& items = mixedMeasureItems(type);
        if (m == 0 || position < 0 || std::size_t(position) >= items.size()) continue;
        Tmyarray work;
        work.arr = newMatrix(M, m);
        int col = 0;
        for (int c = 1; c <= types.size(); ++c) {
            MixedType ct;
            if (!mixedTypeOf(types[c - 1], ct) || ct != type) continue;
            ++col;
            for (int i = 1; i <= M; ++i) work.arr[i][col] = data.arr[i][c];
        }
        for (int c = 1; c <= m; ++c) work.datatypes << types[0];
        const TarrayD part =
            measureRoundingSizes(items[std::size_t(position)].index, work, M, m, values);
        for (int i = 1; i <= M; ++i)
            size[std::size_t(i)] += double(m) / total * part[std::size_t(i)];
    }
    return size;
}

}  // namespace

TarrayD measureRoundingSizes(SimilarityIndex index, const Tmyarray& data, int M, int N,
                             const TarrayDD& values) {
    return measureRoundingSizes(index, data, M, N, values, MixedMeasures{});
}

TarrayD measureRoundingSizes(SimilarityIndex index, const Tmyarray& data, int M, int N,
                             const TarrayDD& values, const MixedMeasures& mixed) {
    TarrayD size(std::size_t(std::max(M, 0)) + 1, 0.0);
    const TarrayDD& arr = data.arr;
    auto each = [&](auto f) {
        for (int i = 1; i <= M; ++i) size[std::size_t(i)] = f(i);
    };
    switch (index) {
        case S::Euclidean:
            each([&](int i) {
                return dataUnits * std::sqrt(double(N)) * rowMagnitude(arr, i, N, nullptr);
            });
            break;
        case S::Manhattan:
            each([&](int i) { return dataUnits * double(N) * rowMagnitude(arr, i, N, nullptr); });
            break;
        case S::Gower: {
            // The ranges of the columns over the known values of rows 1..M.
            TarrayD range(std::size_t(std::max(N, 0)) + 1, 0.0);
            for (int c = 1; c <= N; ++c) {
                double lo = 0.0, hi = 0.0;
                bool any = false;
                for (int r = 1; r <= M; ++r) {
                    const double x = arr[r][c];
                    if (!known(x)) continue;
                    if (!any || x < lo) lo = x;
                    if (!any || x > hi) hi = x;
                    any = true;
                }
                range[std::size_t(c)] = hi - lo;
            }
            each([&](int i) { return dataUnits * rowMagnitude(arr, i, N, &range); });
            break;
        }
        case S::Chord:
            // The rows as unit vectors: their differences carry some units of 1.
            each([](int) { return dataUnits; });
            break;
        case S::Correlation:
            each([&](int i) {
                return ratioUnits + dataUnits * correlationAmplification(arr, i, N);
            });
            break;
        case S::UserDistance:
            break;
        case S::UserSimilarity: {
            // arr[1][1] - arr[i][j]: units in the last place of the corner (the other term's
            // come with the distance's own).
            const double corner = M >= 1 && N >= 1 && known(arr[1][1]) ? std::fabs(arr[1][1]) : 0;
            each([corner](int) { return dataUnits * corner; });
            break;
        }
        case S::Mixed:
            return mixedRoundingSizes(data, M, N, values, mixed);
        case S::BrayCurtis:
            each([&](int i) { return wholeRow(arr, i, N) ? 0.0 : brayUnits; });
            break;
        case S::Mahalanobis: {
            // The row's magnitudes in the metric of the inverse covariance: near 1E5 a distance
            // of 3 carries the rounding of 1E5 in units of the spread, not 1E-12 of 3, and a row
            // near 0 of a table without offset carries almost none.
            const TarrayD m = mahalanobisMagnitudes(arr, M, N);
            each([&m](int i) { return mahalanobisUnits * m[std::size_t(i)]; });
            break;
        }
        case S::Geographical:
            // Metres on the ellipsoid from degrees: the coordinates' rounding in radians times
            // the semi-major axis, and as much again for the iteration's residue.
            each([&](int i) {
                const double lat = known(arr[i][1]) ? std::fabs(arr[i][1]) : 0.0;
                const double lon = N >= 2 && known(arr[i][2]) ? std::fabs(arr[i][2]) : 0.0;
                return manyStepUnits * 6378137.0 * ((lat + lon) * (pi / 180.0) + 1.0);
            });
            break;
        default:
            // The similarity indices and the sequence distances.
            each([](int) { return ratioUnits; });
            break;
    }
    return size;
}

std::vector<double> squaredDistanceRoundings(SimilarityIndex index, const Tmyarray& data, int M,
                                             int N, const TarrayDD& dist,
                                             const MixedMeasures& mixed) {
    const TarrayD size = measureRoundingSizes(index, data, M, N, dist, mixed);
    std::vector<double> w;
    w.reserve(std::size_t(std::max(M, 0)) * std::size_t(std::max(M - 1, 0)) / 2);
    for (int i = 1; i < M; ++i)
        for (int j = i + 1; j <= M; ++j) {
            const double d = dist[std::size_t(i)][std::size_t(j)];
            const double u = std::fabs(size[std::size_t(i)]) + std::fabs(size[std::size_t(j)]);
            const double delta = sizeRounding(std::isfinite(u) ? u : 0.0).slack +
                                 8.0 * machineEpsilon * std::fabs(d);
            w.push_back(d2Rounding(d, delta, M));
        }
    return w;
}

}  // namespace multivariate
