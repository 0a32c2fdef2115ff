#include "analyses/multivariate/roundingsize.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
            const double corner = M >= 1 && N >= 1 && known(arr[1][1]) ? std::fabs(arr[1][1]) : 0;
            each([corner](int) { return corner; });
            break;
        }
        case S::Mixed:
            return mixedRoundingSizes(data, M, N, values, mixed);
        case S::Mahalanobis:
        case S::Geographical: {
            double big = 0.0;
            for (int a = 1; a <= M; ++a)
                for (int b = 1; b <= M; ++b)
                    if (std::isfinite(values[a][b])) big = std::max(big, std::fabs(values[a][b]));
            each([big](int) { return big; });
            break;
        }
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
            const double delta = residueFraction * (std::isfinite(u) ? u : 0.0) +
                                 8.0 * machineEpsilon * std::fabs(d);
            w.push_back(d2Rounding(d, delta, M));
        }
    return w;
}

}  // namespace multivariate
