#include "analyses/multivariate/mantelCalc.h"

#include <algorithm>
#include <cmath>

#include "analyses/multivariate/anosimCalc.h"
#include "core/constants.h"
#include "core/descriptive.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/roundingbounds.h"

namespace mantel {

std::vector<SimilarityIndex> measureList(int block) {
    std::vector<SimilarityIndex> list = similarityIndexList(true);
    if (block == 3) list.erase(std::find(list.begin(), list.end(), SimilarityIndex::Tamura));
    return list;
}

Blocks splitBlocks(const Tmyarray& a) {
    Blocks b;
    if (a.numrows <= 5) {
        b.error = "At least 6 rows required";
        return b;
    }
    if (a.numgroups != 1) {
        b.error = "One group column required";
        return b;
    }
    if (a.numgroups1 != 2 && a.numgroups1 != 3) {
        b.error = "Two or three groups required";
        return b;
    }
    int size[4] = {0, 0, 0, 0};
    for (int i = 1; i <= a.numrows; ++i) {
        const int g = a.group1nums[std::size_t(i)];
        if (g < 1 || g > 3) {
            b.error = "Group column can not contain unknown values";
            return b;
        }
        size[g]++;
    }
    b.count = a.numgroups1;
    if (size[1] != size[2] || (b.count == 3 && size[3] != size[1])) {
        b.error = "The groups must have equal numbers of rows";
        return b;
    }
    b.M = size[1];
    for (int k = 1; k <= b.count; ++k) {
        // The block's rows by the group column, wherever they stand in the selection.
        TarrayI rows{0};
        for (int i = 1; i <= a.numrows; ++i)
            if (a.group1nums[std::size_t(i)] == k) rows.push_back(i);
        int N = 0;
        for (int j = a.numcolumns; j >= 1 && N == 0; --j)
            for (std::size_t r = 1; r < rows.size(); ++r)
                if (a.arr[std::size_t(rows[r])][std::size_t(j)] != missing) {
                    N = j;
                    break;
                }
        Tmyarray& t = b.block[k];
        t.numrows = b.M;
        t.numcolumns = N;
        t.datatypes = a.datatypes.mid(0, N);
        t.arr = newMatrix(b.M, N);
        for (int i = 1; i <= b.M; ++i)
            for (int j = 1; j <= N; ++j)
                t.arr[std::size_t(i)][std::size_t(j)] =
                    a.arr[std::size_t(rows[std::size_t(i)])][std::size_t(j)];
    }
    return b;
}

std::vector<double> standardize(const TarrayDD& dist, int M, double rounding) {
    const double K = double(M) * (M - 1) / 2.0;
    // The distances are divided by the power of two that brings the largest below 1 (exact):
    // their squares neither overflow for distances near 1E155 or 1E300 nor underflow for
    // distances near 1E-170, and the standardised values do not depend on it. The mean is
    // summed in extended precision, so that it carries the distances' rounding and little more.
    double largest = 0.0;
    for (int i = 2; i <= M; ++i)
        for (int j = 1; j < i; ++j)
            largest = std::max(largest, std::fabs(dist[std::size_t(i)][std::size_t(j)]));
    const int e = scaleExponent(largest);
    const auto scaled = [&](int i, int j) {
        return std::ldexp(dist[std::size_t(i)][std::size_t(j)], -e);
    };
    long double sum = 0.0L;
    for (int i = 2; i <= M; ++i)
        for (int j = 1; j < i; ++j) sum += scaled(i, j);
    const double mean = double(sum / K);
    long double ss = 0.0L;
    for (int i = 2; i <= M; ++i)
        for (int j = 1; j < i; ++j) {
            const long double d = scaled(i, j) - mean;
            ss += d * d;
        }
    const double sd = double(std::sqrt(ss / (K - 1.0)));
    // Distances that are all equal, or differ only by the rounding they carry (from the data
    // they were measured from, and their own), have no standardised form: the matrix is
    // undefined (NaN), and so is every correlation with it. Distances within `rounding` of one
    // value lie within 2 `rounding` of their mean, and so does their deviation (up to the
    // root of K/(K - 1)).
    const double residue = 3.0 * std::ldexp(std::fabs(rounding), -e) + boundSlack(std::ldexp(largest, -e));
    if (!(sd > residue) || !std::isfinite(largest))
        return std::vector<double>(std::size_t(M) * std::size_t(M), NAN);
    std::vector<double> c(std::size_t(M) * std::size_t(M), 0.0);
    for (int i = 2; i <= M; ++i)
        for (int j = 1; j < i; ++j) {
            const double z = (scaled(i, j) - mean) / sd;
            c[std::size_t(i - 1) * M + std::size_t(j - 1)] = z;
            c[std::size_t(j - 1) * M + std::size_t(i - 1)] = z;
        }
    return c;
}

double matrixcorr(const std::vector<double>& c1, const std::vector<double>& c2, const TarrayI& perm,
                  int M) {
    const double K = double(M) * (M - 1) / 2.0;
    const int* p = perm.data();
    double sum = 0.0;
    for (int i = 2; i <= M; ++i) {
        const double* row1 = c1.data() + std::size_t(p[i] - 1) * M - 1;
        const double* row2 = c2.data() + std::size_t(i - 1) * M - 1;
        double s = 0.0;
        for (int j = 1; j < i; ++j) s += row1[p[j]] * row2[j];
        sum += s;
    }
    return sum / (K - 1.0);
}

namespace {

// The rounding of a correlation of two standardised matrices of M objects: a sum of K products
// whose magnitudes add up to K - 1 at most (the standardised values' squares), divided by K - 1,
// carries units in the last place of 1, some for each of the M rows it is summed over and for
// the standardisation of each factor, whatever its own size.
double correlationRounding(int M) {
    return boundSlack(1.0, 16.0 + 2.0 * std::max(M, 0));
}

// A correlation within its rounding of +1 or -1 is that bound.
double atBound(double r, int M) {
    return std::fabs(std::fabs(r) - 1.0) <= correlationRounding(M) ? std::copysign(1.0, r) : r;
}

// 0 when matrix 3 correlates perfectly with matrix 1 or 2; undefined (NaN) when it correlates
// perfectly negatively, where the denominator is 0 as well.
double partialCorrelation(double r12, double r13, double r23, int M) {
    r13 = atBound(r13, M);
    r23 = atBound(r23, M);
    if (r13 == 1.0 || r23 == 1.0) return 0.0;
    if (r13 == -1.0 || r23 == -1.0) return NAN;
    return (r12 - r13 * r23) / (std::sqrt(1.0 - r13 * r13) * std::sqrt(1.0 - r23 * r23));
}

}  // namespace

Matrices matrices(const Blocks& blocks, const SimilarityIndex index[4],
                  const std::function<MeasureOptions(int block)>& options) {
    Matrices m;
    m.M = blocks.M;
    m.count = blocks.count;
    for (int k = 1; k <= blocks.count; ++k) {
        TarrayDD dist;
        int err = 0;
        const Tmyarray& b = blocks.block[k];
        const MeasureOptions measure = options ? options(k) : MeasureOptions{};
        computeDistance(index[k], b, dist, m.M, b.numcolumns, err, measure);
        if (err != 0) {
            m.error = "Error computing matrix " + QString::number(k);
            return m;
        }
        // The largest rounding a distance carries from the data of its two objects.
        const double rounding = permanova::distanceRounding(
            index[k], b, m.M, b.numcolumns, dist, measure.mixed);
        m.c[k] = standardize(dist, m.M, rounding);
    }
    return m;
}

MantelResult permutationTest(const Matrices& m, int P, const Progress& progress) {
    MantelResult res;
    res.P = P;
    res.partial = m.count == 3;
    const int M = m.M;
    const std::vector<double>* c = m.c;
    TarrayI perm(std::size_t(M) + 1, 0);
    for (int i = 0; i <= M; ++i) perm[std::size_t(i)] = i;
    const TarrayI identity = perm;
    const double r12 = matrixcorr(c[1], c[2], perm, M);
    double r23 = 0.0;
    if (res.partial) {
        r23 = matrixcorr(c[2], c[3], identity, M);
        res.R = partialCorrelation(r12, matrixcorr(c[1], c[3], perm, M), r23, M);
    } else {
        res.R = r12;
    }
    // A correlation of standardised matrices sums products whose absolute values add up to at
    // most 1 (in units of K - 1): it carries the rounding of 1 (correlationRounding), however
    // small it is. The partial correlation magnifies the rounding of its numerator by its
    // denominator.
    double scale = 1.0;
    if (res.partial) {
        const double r13 = matrixcorr(c[1], c[3], identity, M);
        scale = (1.0 + std::fabs(r13 * r23)) / (std::sqrt(std::max(0.0, 1.0 - r13 * r13)) *
                                                std::sqrt(std::max(0.0, 1.0 - r23 * r23)));
    }
    const double threshold = res.R - correlationRounding(M) * scale;
    int count = 0;
    for (int k = 1; k <= P; ++k) {
        if (k % progressInterval == 0) reportProgress(progress, k, P);
        {
            Ran1Stream random;
            for (int t = 1; t <= M; ++t) {
                const int a = random.below(M) + 1;
                const int b = random.below(M) + 1;
                std::swap(perm[std::size_t(a)], perm[std::size_t(b)]);
            }
        }
        const double r = matrixcorr(c[1], c[2], perm, M);
        const double stat =
            res.partial ? partialCorrelation(r, matrixcorr(c[1], c[3], perm, M), r23, M) : r;
        if (stat >= threshold) ++count;
    }
    // An undefined statistic has no p (no permuted statistic is ever counted against it).
    res.p = std::isnan(res.R) ? NAN : (count + 1.0) / (P + 1.0);
    return res;
}

MantelResult mantel(const Blocks& blocks, const SimilarityIndex index[4], int P,
                    const std::function<MeasureOptions(int block)>& options,
                    const Progress& progress) {
    const Matrices m = matrices(blocks, index, options);
    if (!m.error.isEmpty()) {
        MantelResult res;
        res.error = m.error;
        res.P = P;
        res.partial = blocks.count == 3;
        return res;
    }
    return permutationTest(m, P, progress);
}

}  // namespace mantel
