#include "analyses/multivariate/roundingsize.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/constants.h"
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
// near 2.5E-8 that differ by 5E-15, which a larger allowance of 1 would tie.
constexpr double brayUnits = dataRoundingWeight(1.0);
// A Mahalanobis distance carries about one unit in the last place of each deviation in units
// of the spread, and as much of itself from the covariance: 8 units of each for each object of
// a pair. More would tie distinct distances of data near 1E9, which keep few digits of their
// spread.
constexpr double mahalanobisUnits = dataRoundingWeight(8.0);
// Geographical distances come through an iteration on the ellipsoid: 32 units in the last place
// of their magnitudes.
constexpr double manyStepUnits = dataRoundingWeight(32.0);

bool known(double x) {
    return x != missing && std::isfinite(x);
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

// The amplification of the data's rounding in a Mahalanobis distance: the largest over the
// columns of their largest known magnitude over their standard deviation (of the known values).
// A deviation carries some units in the last place of its column's magnitude, so a distance in
// units of the columns' spread carries them in this proportion, and so does the covariance
// behind it, per unit of the distance. Columns without spread are left out.
double mahalanobisAmplification(const TarrayDD& arr, int M, int N) {
    double amp = 0.0;
    for (int c = 1; c <= N; ++c) {
        long double sum = 0.0L;
        double big = 0.0;
        int k = 0;
        for (int r = 1; r <= M; ++r)
            if (known(arr[r][c])) {
                sum += arr[r][c];
                big = std::max(big, std::fabs(arr[r][c]));
                ++k;
            }
        if (k < 2) continue;
        const long double mean = sum / k;
        long double ss = 0.0L;
        for (int r = 1; r <= M; ++r)
            if (known(arr[r][c])) ss += (arr[r][c] - mean) * (arr[r][c] - mean);
        const double sd = double(std::sqrt(ss / (k - 1)));
        if (sd > 0.0 && std::isfinite(sd)) amp = std::max(amp, big / sd);
    }
    return amp;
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
            each([](int) { return brayUnits; });
            break;
        case S::Mahalanobis: {
            // The row's deviations in units of the columns' spread (sqrt(N) of them at most)
            // and the covariance's rounding per unit of the largest distance, both amplified by
            // the columns' magnitudes over their spreads: near 1E5 a distance of 3 carries the
            // rounding of 1E5 in units of the spread, not 1E-12 of 3.
            double big = 0.0;
            for (int a = 1; a <= M; ++a)
                for (int b = 1; b <= M; ++b)
                    if (std::isfinite(values[a][b])) big = std::max(big, std::fabs(values[a][b]));
            const double s = mahalanobisUnits * mahalanobisAmplification(arr, M, N) *
                             (std::sqrt(double(std::max(N, 0))) + big);
            each([s](int) { return s; });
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
