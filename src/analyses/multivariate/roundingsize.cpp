#include "analyses/multivariate/roundingsize.h"

#include <algorithm>
#include <cmath>

namespace multivariate {

namespace {

using S = SimilarityIndex;

// The data's magnitudes allow 8 units in the last place: a distance or a deviation carries
// about one of each coordinate it was formed from.
constexpr double dataUnits = dataRoundingWeight(8.0);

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

}  // namespace

TarrayD measureRoundingSizes(SimilarityIndex index, const Tmyarray& data, int M, int N,
                             const TarrayDD& values) {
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
            each([](int) { return 1.0; });
            break;
        case S::Correlation:
            each([&](int i) { return 0.5 + dataUnits * correlationAmplification(arr, i, N); });
            break;
        case S::UserDistance:
            break;
        case S::UserSimilarity: {
            const double corner = M >= 1 && N >= 1 && known(arr[1][1]) ? std::fabs(arr[1][1]) : 0;
            each([corner](int) { return corner; });
            break;
        }
        case S::Mahalanobis:
        case S::Mixed:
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
            each([](int) { return 0.5; });
            break;
    }
    return size;
}

}  // namespace multivariate
