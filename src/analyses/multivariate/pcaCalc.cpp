#include "analyses/multivariate/pcaCalc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "core/constants.h"
#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/messages.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/roundingbounds.h"
#include "core/shownfailures.h"
#include "core/simd.h"
#include "core/svdright.h"

namespace pca {

const QStringList& matrixTypeNames() {
    static const QStringList names = {"Variance-covariance", "Correlation"};
    return names;
}

const QStringList& groupModeNames() {
    static const QStringList names = {"Disregard", "Within-group", "Between-group"};
    return names;
}

const QStringList& missingFillNames() {
    static const QStringList names = {"Mean value imputation", "Iterative imputation"};
    return names;
}

namespace {

const QString zeroStdevText = QStringLiteral("Zero stdev in column");

// Mean of the known values of column j over rows 1..m; 0 when none is known.
double columnMean(const TarrayDD& x, int m, int j) {
    double s = 0.0;
    int k = 0;
    for (int i = 1; i <= m; ++i)
        if (!isMissing(x[i][j])) {
            s += x[i][j];
            ++k;
        }
    return k > 0 ? s / k : 0.0;
}

// Centres each column of x[1..m][1..n] on the mean of its known values.
void centreColumns(TarrayDD& x, int m, int n) {
    for (int j = 1; j <= n; ++j) {
        const double mj = columnMean(x, m, j);
        for (int i = 1; i <= m; ++i)
            if (!isMissing(x[i][j])) x[i][j] -= mj;
    }
}

// sqrt(sum (x - centre)^2 / (k - 1)) over the k known values of column j; 0 when fewer than two
// values are known, which has no deviation either. The squares are formed on the differences
// divided by the power of two that brings the largest below 1 (exact), so that they neither
// underflow for values near 1E-150 nor overflow for values near 1E150.
double deviationAbout(const TarrayDD& x, int m, int j, double centre) {
    double big = 0.0;
    for (int i = 1; i <= m; ++i)
        if (!isMissing(x[i][j])) big = std::max(big, std::fabs(x[i][j] - centre));
    const int e = scaleExponent(big);
    double ss = 0.0;
    int k = 0;
    for (int i = 1; i <= m; ++i)
        if (!isMissing(x[i][j])) {
            const double v = std::ldexp(x[i][j] - centre, -e);
            ss += v * v;
            ++k;
        }
    return k > 1 ? std::ldexp(std::sqrt(ss / (k - 1)), e) : 0.0;
}

double centredDeviation(const TarrayDD& x, int m, int j) {
    return deviationAbout(x, m, j, 0.0);
}

// The largest magnitude of the known values of each column of x[1..m][1..n] into mag[1..n]: the
// scale of the rounding residue that centring leaves in the column.
void columnMagnitudes(const TarrayDD& x, int m, int n, TarrayD& mag) {
    std::fill(mag.begin(), mag.begin() + n + 1, 0.0);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j)
            if (!isMissing(x[i][j])) mag[j] = std::max(mag[j], std::fabs(x[i][j]));
}

TarrayD columnMagnitudes(const TarrayDD& x, int m, int n) {
    TarrayD mag = newVector(n);
    columnMagnitudes(x, m, n, mag);
    return mag;
}

// The units in the last place that a deviation or a root of a total variance carries from
// values of their magnitude centred on a mean summed from `terms` of them: the values' own
// rounding, and the mean's, which grows with the terms of its sum (and the root of the squares'
// count, at most sqrt 2 of it).
double residueUnits(int terms) {
    return 8.0 + 2.0 * std::max(terms, 0);
}

// A deviation of `terms` values that is rounding residue of their magnitude mag (0 included).
bool residueDeviation(double s, double mag, int terms) {
    return s <= boundSlack(mag, residueUnits(terms));
}

// The scale of a matrix whose columns have the magnitudes mag[1..n]: the root of their sum of
// squares, summed relative to the largest so that it cannot overflow.
double matrixScale(const TarrayD& mag, int n) {
    double big = 0.0;
    for (int j = 1; j <= n; ++j) big = std::max(big, mag[j]);
    if (!(big > 0.0) || !std::isfinite(big)) return big;
    double ss = 0.0;
    for (int j = 1; j <= n; ++j) ss += (mag[j] / big) * (mag[j] / big);
    return big * std::sqrt(ss);
}

// A total variance of `rows` rows that is rounding residue of a matrix of that scale: its root,
// a deviation, within the rounding that centring leaves. Identical rows centred leave a few ulps.
bool residueTotal(double total, double scale, int rows) {
    return std::sqrt(total) <= boundSlack(scale, residueUnits(rows));
}

// Divides each column of the centred x by its deviation; false at the first deviation that is
// zero or rounding residue of the column's magnitude before centring, mag[j].
bool standardiseColumns(TarrayDD& x, int m, int n, const TarrayD& mag) {
    for (int j = 1; j <= n; ++j) {
        const double s = centredDeviation(x, m, j);
        if (residueDeviation(s, mag[j], m)) return false;
        for (int i = 1; i <= m; ++i)
            if (!isMissing(x[i][j])) x[i][j] /= s;
    }
    return true;
}

// Sorts d[1..r] descending by selection (the last of equal maxima wins), handing each exchange
// of positions i and k to swap(i, k). Once every value left is 0 the last one is always the
// largest, which is taken without a search: a wide replicate has many null axes.
template <class Swap>
void selectDescending(TarrayD& d, int r, Swap&& swap) {
    int nonzero = 0;  // among d[i..r]
    for (int j = 1; j <= r; ++j)
        if (!(d[j] == 0.0)) ++nonzero;
    for (int i = 1; i < r; ++i) {
        int k = r;
        double big = d[r];
        if (nonzero > 0) {
            k = i;
            big = d[i];
            for (int j = i + 1; j <= r; ++j)
                if (d[j] >= big) {
                    big = d[j];
                    k = j;
                }
        }
        if (k != i) {
            d[k] = d[i];
            d[i] = big;
            swap(i, k);
        }
        if (!(d[i] == 0.0)) --nonzero;
    }
}

// Sorts d[1..r] descending by selection (the last of equal maxima wins) and moves the columns
// of v (rows 1..n) along.
void sortDescending(TarrayD& d, TarrayDD& v, int r, int n) {
    selectDescending(d, r, [&](int i, int k) {
        for (int row = 1; row <= n; ++row) std::swap(v[row][i], v[row][k]);
    });
}

// The matrix analysed in a group mode, before centring of the overall matrix: the data less
// their group means (rows of an unknown group keep their values), or the group means.
TarrayDD withinGroups(const TarrayDD& arr, int M, int N, const TarrayI& groups, int ng) {
    TarrayDD w = arr;
    std::vector<double> sum(std::size_t(ng) + 1);
    std::vector<int> count(std::size_t(ng) + 1);
    for (int j = 1; j <= N; ++j) {
        std::fill(sum.begin(), sum.end(), 0.0);
        std::fill(count.begin(), count.end(), 0);
        for (int i = 1; i <= M; ++i) {
            const int g = groups[i];
            if (g >= 1 && g <= ng && !isMissing(arr[i][j])) {
                sum[g] += arr[i][j];
                ++count[g];
            }
        }
        for (int i = 1; i <= M; ++i) {
            const int g = groups[i];
            if (g >= 1 && g <= ng && !isMissing(w[i][j]) && count[g] > 0)
                w[i][j] -= sum[g] / count[g];
        }
    }
    centreColumns(w, M, N);
    return w;
}

// Group means [1..ng][1..N], each column centred on the unweighted mean of the ng means.
TarrayDD groupMeans(const TarrayDD& arr, int M, int N, const TarrayI& groups, int ng) {
    TarrayDD g = newMatrix(ng, N);
    std::vector<int> count(std::size_t(ng) + 1);
    for (int j = 1; j <= N; ++j) {
        std::fill(count.begin(), count.end(), 0);
        for (int i = 1; i <= M; ++i) {
            const int k = groups[i];
            if (k >= 1 && k <= ng && !isMissing(arr[i][j])) {
                g[k][j] += arr[i][j];
                ++count[k];
            }
        }
        double total = 0.0;
        for (int k = 1; k <= ng; ++k) {
            if (count[k] > 0) g[k][j] /= count[k];
            total += g[k][j];
        }
        const double centre = total / ng;
        for (int k = 1; k <= ng; ++k) g[k][j] -= centre;
    }
    return g;
}

// Each column of the centred group means divided by sqrt(sum G^2 / (ng - 1)); false at the first
// deviation that is zero or rounding residue of the data's magnitude mag[j] (means of M rows).
bool standardiseGroupMeans(TarrayDD& g, int ng, int N, const TarrayD& mag, int M) {
    for (int j = 1; j <= N; ++j) {
        const double s = centredDeviation(g, ng, j);
        if (residueDeviation(s, mag[j], M)) return false;
        for (int k = 1; k <= ng; ++k) g[k][j] /= s;
    }
    return true;
}

// The variance of each column of x over all m rows (divisor m - 1) divided by 2^(2 e), formed on
// the column divided by its own power of two (exact).
TarrayD columnVariances(const TarrayDD& x, int m, int n, int e) {
    TarrayD v = newVector(n);
    for (int j = 1; j <= n; ++j) {
        double big = 0.0;
        for (int i = 1; i <= m; ++i) big = std::max(big, std::fabs(x[i][j]));
        const int ec = scaleExponent(big);
        double s = 0.0;
        for (int i = 1; i <= m; ++i) s += std::ldexp(x[i][j], -ec);
        const double mj = s / m;
        double ss = 0.0;
        for (int i = 1; i <= m; ++i) {
            const double d = std::ldexp(x[i][j], -ec) - mj;
            ss += d * d;
        }
        v[j] = std::ldexp(ss / (m - 1), 2 * (ec - e));
    }
    return v;
}

// The power of two that brings the largest magnitude of x[1..m][1..n] below 1.
int knownExponent(const TarrayDD& x, int m, int n) {
    double big = 0.0;
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j)
            if (!isMissing(x[i][j])) big = std::max(big, std::fabs(x[i][j]));
    return scaleExponent(big);
}

// Divides every known value of x[1..m][1..n] by 2^e.
void divideKnown(TarrayDD& x, int m, int n, int e) {
    if (e == 0) return;
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j)
            if (!isMissing(x[i][j])) x[i][j] = std::ldexp(x[i][j], -e);
}

}  // namespace

// ---- The analysis ----

Analysis analyse(const Tmyarray& data, const Options& options, const Progress& progress) {
    Analysis a;
    const int M = data.numrows;
    const int N = data.numcolumns;
    a.M = M;
    a.N = N;
    a.ng = data.numgroups1;
    a.groups = a.ng > 1 ? options.groups : GroupMode::Disregard;
    a.correlation = options.matrix == MatrixType::Correlation;
    if (M < 2 || N < 2) {
        a.error = QStringLiteral("At least 2 rows and 2 columns required");
        return a;
    }

    a.arr = newMatrix(M, N);
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j) {
            a.arr[i][j] = data.arr[i][j];
            if (isMissing(a.arr[i][j])) ++a.nmiss;
        }
    a.d = newVector(N);

    if (a.nmiss > 0) {
        for (int j = 1; j <= N; ++j) {
            bool known = false;
            for (int i = 1; i <= M && !known; ++i) known = !isMissing(a.arr[i][j]);
            if (!known) {
                a.error = "No values for variable " + data.colnames.value(j - 1);
                return a;
            }
        }
        if (options.missingFill == MissingFill::Iterative) {
            const ImputationResult imp = iterateMissing(a.arr, M, N, a.correlation, progress);
            if (!imp.error.isEmpty()) {
                a.error = imp.error;
                return a;
            }
            if (!imp.notice.isEmpty()) a.notices << imp.notice;
        } else {
            fillmissing(a.arr);
        }
    }

    a.bootn = std::max(options.bootn, 0);
    if (a.bootn > 0) a.bootFrom = a.arr;

    TarrayDD w, g;
    if (a.groups == GroupMode::WithinGroup)
        w = withinGroups(a.arr, M, N, data.group1nums, a.ng);
    else if (a.groups == GroupMode::BetweenGroup)
        g = groupMeans(a.arr, M, N, data.group1nums, a.ng);

    // Every matrix analysed comes from the filled-in data, whose magnitudes bound the residue
    // of the centring.
    const TarrayD mag = columnMagnitudes(a.arr, M, N);
    centreColumns(a.arr, M, N);
    if (a.correlation) {
        const bool ok =
            standardiseColumns(a.arr, M, N, mag) &&
            (a.groups != GroupMode::WithinGroup || standardiseColumns(w, M, N, mag)) &&
            (a.groups != GroupMode::BetweenGroup || standardiseGroupMeans(g, a.ng, N, mag, M));
        if (!ok) {
            a.error = zeroStdevText;
            return a;
        }
    }

    // The decomposition of the analysed matrix (a copy when it is arr itself).
    TarrayDD x;
    int rows = M;
    if (a.groups == GroupMode::BetweenGroup) {
        x = std::move(g);
        rows = a.ng;
    } else if (a.groups == GroupMode::WithinGroup) {
        x = std::move(w);
    } else {
        x = a.arr;
    }
    // Standardised columns have a scale of their own.
    const double scale = matrixScale(a.correlation ? columnMagnitudes(x, rows, N) : mag, N);
    // The matrix is decomposed divided by the power of two that brings its largest magnitude
    // below 1 (exact): the decomposition's squares and sums neither underflow for data near
    // 1E-150 nor overflow for data near 1E150, and the vectors do not depend on the scale.
    const int e = knownExponent(x, rows, N);
    divideKnown(x, rows, N, e);
    int error = 0;
    TarrayD sv;
    SvdWork work;
    {
        const ErrorCapture svdBox;
        svdright(x, rows, N, sv, a.V, error, work, progress);
        if (error > 0) {
            a.error = svdBox.first();
            return a;
        }
    }
    a.r = std::min(rows, N);
    for (int k = 1; k <= a.r; ++k) a.d[k] = sv[k] * sv[k] / (rows - 1);
    sortDescending(a.d, a.V, a.r, N);

    a.numcomp = std::min(N, (a.groups == GroupMode::BetweenGroup ? a.ng : M) - 1);
    // The limit of the axis lists holds for the eigenvalues of the scaled matrix, so that the
    // same data give the same axes at any magnitude; then they return to the data's units.
    while (a.naxes < a.numcomp && a.d[a.naxes + 1] >= axisEigenvalueLimit) ++a.naxes;
    a.e = e;
    a.dScaled = a.d;
    for (int k = 1; k <= a.r; ++k) a.d[k] = scaledOrNan(a.d[k], 2 * e);
    a.total = 0.0;
    double totalScaled = 0.0;
    for (int k = 1; k <= a.numcomp; ++k) {
        a.total += std::fabs(a.d[k]);
        totalScaled += std::fabs(a.dScaled[k]);
    }
    if (residueTotal(totalScaled, std::ldexp(scale, -e), M)) {
        a.error = QStringLiteral("Total variance is zero");
        return a;
    }

    for (int k = 1; k <= a.r; ++k) {
        double sum = 0.0;
        for (int j = 1; j <= N; ++j) sum += a.V[j][k];
        if (sum < 0.0)
            for (int j = 1; j <= N; ++j) a.V[j][k] = -a.V[j][k];
    }
    a.colvarScaled = columnVariances(a.arr, M, N, e);

    if (a.bootn > 0 && a.groups != GroupMode::Disregard) {
        a.notices << "Bootstrapping not yet supported for within- or between-group PCA";
        a.bootRefused = true;
        a.bootn = 0;
    }
    if (a.bootn == 0) a.bootFrom = TarrayDD();
    return a;
}

namespace {

// Eigenvalue k of the scaled matrix; a record filled without the analysis (no dScaled, e = 0)
// holds it in d.
double scaledEigenvalue(const Analysis& a, int k) {
    return a.dScaled.empty() ? a.d[std::size_t(k)] : a.dScaled[std::size_t(k)];
}

}  // namespace

double eigenvalueScaleFactor(const Analysis& a, int k) {
    const double d = scaledEigenvalue(a, k);
    return d == 0.0 ? 0.0 : std::ldexp(1.0 / std::sqrt(d), -a.e);
}

double score(const Analysis& a, int i, int k, bool eigenvalueScale) {
    if (k < 1 || k > a.r) return 0.0;
    const double f = eigenvalueScale ? eigenvalueScaleFactor(a, k) : 1.0;
    const TarrayD& row = a.arr[i];
    double s = 0.0;
    for (int j = 1; j <= a.N; ++j)
        if (!isMissing(row[j])) s += row[j] * a.V[j][k];
    return f * s;
}

TarrayD scores(const Analysis& a, int k, bool eigenvalueScale) {
    TarrayD s = newVector(a.M);
    for (int i = 1; i <= a.M; ++i) s[i] = score(a, i, k, eigenvalueScale);
    return s;
}

namespace {

// s[i0..i0 + 3][k] = the sum over j = 1..N, in the order of j, of arr[i][j] V[j][k], for every
// k in 1..K; the four rows hold no missing value. Four rows times four components are summed in
// registers across the whole of j, so that V and the rows are read once per 4 x 4 block; each
// score sees the same additions in the same order as the one-at-a-time loop.
void scoreRows4(const Analysis& a, int i0, int K, TarrayDD& s) {
    const double* r[4];
    for (int q = 0; q < 4; ++q) r[q] = a.arr[std::size_t(i0 + q)].data();
    int k = 1;
    for (; k + 3 <= K; k += 4) {
        // Named accumulators, so that all eight stay in registers.
        double2 s00 = {}, s01 = {}, s10 = {}, s11 = {}, s20 = {}, s21 = {}, s30 = {}, s31 = {};
        for (int j = 1; j <= a.N; ++j) {
            const double* vj = a.V[std::size_t(j)].data() + k;
            const double2 v0 = load2(vj), v1 = load2(vj + 2);
            const double2 x0 = splat2(r[0][j]), x1 = splat2(r[1][j]);
            const double2 x2 = splat2(r[2][j]), x3 = splat2(r[3][j]);
            s00 += x0 * v0;
            s01 += x0 * v1;
            s10 += x1 * v0;
            s11 += x1 * v1;
            s20 += x2 * v0;
            s21 += x2 * v1;
            s30 += x3 * v0;
            s31 += x3 * v1;
        }
        const double2 sums[4][2] = {{s00, s01}, {s10, s11}, {s20, s21}, {s30, s31}};
        for (int q = 0; q < 4; ++q) {
            double* sq = s[std::size_t(i0 + q)].data() + k;
            store2(sq, sums[q][0]);
            store2(sq + 2, sums[q][1]);
        }
    }
    for (; k <= K; ++k)
        for (int q = 0; q < 4; ++q) {
            double sum = 0.0;
            for (int j = 1; j <= a.N; ++j) sum += r[q][j] * a.V[std::size_t(j)][std::size_t(k)];
            s[std::size_t(i0 + q)][std::size_t(k)] = sum;
        }
}

// The same for rows i0..i1 of which some may hold missing values, which add nothing.
void scoreRowsMissing(const Analysis& a, int i0, int i1, int K, TarrayDD& s) {
    for (int j = 1; j <= a.N; ++j) {
        const double* vj = a.V[std::size_t(j)].data();
        for (int i = i0; i <= i1; ++i) {
            const double x = a.arr[std::size_t(i)][std::size_t(j)];
            if (isMissing(x)) continue;
            double* si = s[std::size_t(i)].data();
            for (int k = 1; k <= K; ++k) si[k] += x * vj[k];
        }
    }
}

}  // namespace

TarrayDD scoreMatrix(const Analysis& a, bool eigenvalueScale) {
    const int K = a.numcomp;
    TarrayDD s = newMatrix(a.M, K);
    TarrayD f = newVector(K, 1.0);
    if (eigenvalueScale)
        for (int k = 1; k <= K; ++k) f[k] = eigenvalueScaleFactor(a, k);
    for (int i0 = 1; i0 <= a.M; i0 += 4) {
        const int i1 = std::min(a.M, i0 + 3);
        bool complete = i1 == i0 + 3;
        for (int i = i0; complete && i <= i1; ++i) {
            const TarrayD& row = a.arr[std::size_t(i)];
            complete = std::none_of(row.begin() + 1, row.begin() + a.N + 1, isMissing);
        }
        if (complete)
            scoreRows4(a, i0, K, s);
        else
            scoreRowsMissing(a, i0, i1, K, s);
        for (int i = i0; i <= i1; ++i) {
            double* si = s[std::size_t(i)].data();
            for (int k = 1; k <= K; ++k) si[k] *= f[k];
        }
    }
    return s;
}

double correlationLoading(const Analysis& a, int i, int k) {
    const double var = a.colvarScaled[i];
    if (var == 0.0) return 0.0;
    const double v = a.V[i][k];
    const double r = std::sqrt(v * v * scaledEigenvalue(a, k) / var);
    return v < 0.0 ? -r : r;
}

TarrayD percentages(const Analysis& a) {
    TarrayD p = newVector(a.numcomp);
    double total = 0.0;
    for (int k = 1; k <= a.numcomp; ++k) total += std::fabs(scaledEigenvalue(a, k));
    for (int k = 1; k <= a.numcomp; ++k) p[k] = 100.0 * scaledEigenvalue(a, k) / total;
    return p;
}

TarrayD brokenStick(int n) {
    TarrayD b = newVector(n);
    double tail = 0.0;
    for (int k = n; k >= 1; --k) {
        tail += 1.0 / k;
        b[k] = 100.0 / n * tail;
    }
    return b;
}

// ---- Imputation ----

ImputationResult iterateMissing(TarrayDD& arr, int M, int N, bool correlation,
                                const Progress& progress) {
    ImputationResult res;
    // The missing cells, row by row.
    std::vector<std::pair<int, int>> cells;
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j)
            if (isMissing(arr[i][j])) cells.emplace_back(i, j);
    if (cells.empty()) return res;

    // On the variance-covariance matrix every column is divided by one power of two, which
    // brings the largest magnitude below 1 (exact): the decompositions then neither underflow
    // for data near 1E-150 nor overflow for data near 1E150.
    TarrayD mean = newVector(N),
            scale = newVector(N, correlation ? 1.0 : std::ldexp(1.0, knownExponent(arr, M, N)));
    const TarrayD known = correlation ? columnMagnitudes(arr, M, N) : TarrayD();
    for (int j = 1; j <= N; ++j) {
        mean[j] = columnMean(arr, M, j);
        if (!correlation) continue;
        scale[j] = deviationAbout(arr, M, j, mean[j]);
        if (residueDeviation(scale[j], known[j], M)) {
            res.notice = zeroStdevText;
            return res;
        }
    }
    // The stop: the estimates move by less than 1E-4 in the data's units, as the method writes
    // it, wherever the table's widest column (the largest deviation of a column's known values)
    // has a deviation of 1 or more: the numbers shown on data in ordinary units stay those of
    // the method. Below, the stop shrinks with that deviation (1E-4 of it), so that data in
    // mol/L converge as they do x 1E7 instead of stopping after one pass.
    double stop = 1e-4;
    {
        const TarrayD mag = columnMagnitudes(arr, M, N);
        double widest = 0.0;
        for (int j = 1; j <= N; ++j) {
            const double sd = correlation ? scale[j] : deviationAbout(arr, M, j, mean[j]);
            if (!residueDeviation(sd, mag[j], M)) widest = std::max(widest, sd);
        }
        if (widest > 0.0 && widest < 1.0) stop *= widest;
    }
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j)
            arr[i][j] = isMissing(arr[i][j]) ? 0.0 : (arr[i][j] - mean[j]) / scale[j];

    const int r = std::min(M, N);
    std::vector<double> previous(cells.size(), 0.0);
    TarrayDD x = newMatrix(M, N);
    TarrayD w, key = newVector(r), index = newVector(r);
    TarrayDD V;
    TarrayD p1 = newVector(M), p2 = newVector(M);
    SvdWork work;
    for (int t = 0;; ++t) {
        reportProgress(progress, t, 101);
        for (int i = 1; i <= M; ++i)
            std::copy(arr[i].begin() + 1, arr[i].begin() + N + 1, x[i].begin() + 1);
        int error = 0;
        const ErrorCapture svdBox;  // for this iteration's decomposition
        svdright(x, M, N, w, V, error, work);
        ++res.iterations;
        if (error > 0) {
            res.error = svdBox.first();
            return res;
        }
        // The two largest singular values with their columns (ascending heap sort).
        for (int k = 1; k <= r; ++k) {
            key[k] = w[k];
            index[k] = k;
        }
        heapsort2(r, key, index);
        const int c1 = int(index[r]);
        const int c2 = r > 1 ? int(index[r - 1]) : 0;
        // U w = X V: the rows' coordinates on the two axes.
        for (int i = 1; i <= M; ++i) {
            double s1 = 0.0, s2 = 0.0;
            for (int j = 1; j <= N; ++j) {
                s1 += arr[i][j] * V[j][c1];
                if (c2 > 0) s2 += arr[i][j] * V[j][c2];
            }
            p1[i] = s1;
            p2[i] = s2;
        }
        for (const auto& [i, j] : cells)
            arr[i][j] = p1[i] * V[j][c1] + (c2 > 0 ? p2[i] * V[j][c2] : 0.0);
        for (int i = 1; i <= M; ++i)
            for (int j = 1; j <= N; ++j) arr[i][j] = arr[i][j] * scale[j] + mean[j];

        // The root of the summed squared changes, formed relative to the largest change so
        // that changes near 1E-170 or 1E155 neither underflow nor overflow.
        double largestStep = 0.0;
        for (std::size_t n = 0; n < cells.size(); ++n)
            largestStep = std::max(
                largestStep, std::fabs(previous[n] - arr[cells[n].first][cells[n].second]));
        const int se = scaleExponent(largestStep);
        double change = 0.0;
        for (std::size_t n = 0; n < cells.size(); ++n) {
            const double v = arr[cells[n].first][cells[n].second];
            const double step = std::ldexp(previous[n] - v, -se);
            change += step * step;
            previous[n] = v;
        }
        if (std::ldexp(std::sqrt(change), se) < stop || t == 100) return res;

        const TarrayD mag = correlation ? columnMagnitudes(arr, M, N) : TarrayD();
        for (int j = 1; j <= N; ++j) {
            double s = 0.0;
            for (int i = 1; i <= M; ++i) s += arr[i][j];
            mean[j] = s / M;
            if (!correlation) continue;
            scale[j] = deviationAbout(arr, M, j, mean[j]);
            if (residueDeviation(scale[j], mag[j], M)) {
                res.notice = zeroStdevText;
                return res;
            }
        }
        for (int i = 1; i <= M; ++i)
            for (int j = 1; j <= N; ++j) arr[i][j] = (arr[i][j] - mean[j]) / scale[j];
    }
}

// ---- Bootstrap ----

BootTails::BootTails(int streams, int lowCap, int highCap)
    : lowCap_(lowCap),
      highCap_(highCap),
      low_(std::size_t(streams) * std::size_t(lowCap)),
      high_(std::size_t(streams) * std::size_t(highCap)) {}

namespace {

// Adds x to a heap of at most cap values whose root is the value that leaves first: before(p,
// q) when p belongs below q (a max-heap for the low tail, a min-heap for the high tail).
template <class Before>
void heapInsert(double* heap, int size, int cap, double x, Before before) {
    if (size < cap) {
        int c = size;
        heap[c] = x;
        while (c > 0) {
            const int parent = (c - 1) / 2;
            if (!before(heap[parent], heap[c])) break;
            std::swap(heap[parent], heap[c]);
            c = parent;
        }
        return;
    }
    if (!before(x, heap[0])) return;
    heap[0] = x;
    int c = 0;
    for (;;) {
        const int l = 2 * c + 1;
        if (l >= size) break;
        int top = l;
        if (l + 1 < size && before(heap[l], heap[l + 1])) top = l + 1;
        if (!before(heap[c], heap[top])) break;
        std::swap(heap[c], heap[top]);
        c = top;
    }
}

}  // namespace

void BootTails::push(int stream, double x) {
    double* lo = low_.data() + std::size_t(stream) * std::size_t(lowCap_);
    double* hi = high_.data() + std::size_t(stream) * std::size_t(highCap_);
    heapInsert(lo, std::min(count_, lowCap_), lowCap_, x, [](double p, double q) { return p < q; });
    heapInsert(hi, std::min(count_, highCap_), highCap_, x,
               [](double p, double q) { return p > q; });
}

double BootTails::lower(int stream) const {
    return low_[std::size_t(stream) * std::size_t(lowCap_)];
}

double BootTails::upper(int stream) const {
    return high_[std::size_t(stream) * std::size_t(highCap_)];
}

namespace {

// Values kept by the bootstrap's tails at most (2 GB): beyond it the replicates asked for
// would not fit in memory.
constexpr double maxTailValues = 268435456.0;

void swapColumns(TarrayDD& v, int n, int c1, int c2) {
    for (int j = 1; j <= n; ++j) std::swap(v[j][c1], v[j][c2]);
}

// Pearson correlation of y(i) with x(i) over i = 1..M: the covariance from the cross products
// over the two deviations; 0 when either has no spread, with zeroSpread set. A deviation that is
// rounding residue of the values' largest magnitude is none: the coefficients of an axis that
// are equal in exact arithmetic (1/sqrt 2 twice) differ in their last bits. So is one within the
// rounding that the values carry from the step that formed them, xRounding and yRounding
// (absolute; an axis' rounding from its decomposition, axisRoundings).
template <class X, class Y>
double pearson(X x, Y y, int M, bool& zeroSpread, double xRounding = 0.0, double yRounding = 0.0) {
    double sx = 0.0, sy = 0.0, sxy = 0.0, magx = 0.0, magy = 0.0;
    for (int i = 1; i <= M; ++i) {
        const double xi = x(i), yi = y(i);
        sx += xi;
        sy += yi;
        sxy += xi * yi;
        magx = std::max(magx, std::fabs(xi));
        magy = std::max(magy, std::fabs(yi));
    }
    const double cov = (M * sxy - sx * sy) / (double(M) * (M - 1));
    const double mx = sx / M, my = sy / M;
    double ssx = 0.0, ssy = 0.0;
    for (int i = 1; i <= M; ++i) {
        ssx += (x(i) - mx) * (x(i) - mx);
        ssy += (y(i) - my) * (y(i) - my);
    }
    const double devx = std::sqrt(ssx / (M - 1)), devy = std::sqrt(ssy / (M - 1));
    if (residueDeviation(devx, magx, M) || residueDeviation(devy, magy, M) || devx <= xRounding ||
        devy <= yRounding) {
        zeroSpread = true;
        return 0.0;
    }
    return cov / (devx * devy);
}

// The units in the last place of a matrix's largest singular value that the rounding of its
// decomposition amounts to, for a matrix of `rows` rows: the centring's and the standardisation's
// rounding of the columns (residueUnits of the rows) and the decomposition's backward error.
double decompositionUnits(int rows) {
    return 4.0 * residueUnits(rows);
}

// The rounding that the coefficients of the axes of a decomposition carry, from its singular
// values s[1..n] (any common scale, the axes unit vectors), into out[1..n]. A perturbation of
// the matrix of size E turns axis c by up to E over the distance of s[c] to the nearest other
// singular value (Wedin's bound), so an axis whose singular value lies close to another's
// carries far more than units in the last place of its coefficients: the axis (1, 1)/sqrt 2 of
// two standardised variables whose correlation is near 0 carries thousands, and it is that
// rounding which decides whether its coefficients have a spread. E is decompositionUnits(rows)
// units in the last place of the largest singular value. An axis whose singular value equals
// another's up to E (the null axes of a replicate of repeated rows) is not determined by the
// matrix at all: the decomposition's choice stands, its coefficients judged by their own rounding
// as any values are (0 here).
void axisRoundings(const TarrayD& s, int n, int rows, TarrayD& out) {
    double big = 0.0;
    for (int c = 1; c <= n; ++c) big = std::max(big, std::fabs(s[c]));
    const double E = decompositionUnits(rows) * machineEpsilon * big;
    for (int c = 1; c <= n; ++c) {
        double gap = std::numeric_limits<double>::infinity();
        for (int j = 1; j <= n; ++j)
            if (j != c) gap = std::min(gap, std::fabs(std::fabs(s[c]) - std::fabs(s[j])));
        // One axis alone is determined up to its sign.
        out[c] = gap > E && std::isfinite(gap) ? E / gap : 0.0;
    }
}

// The rounding of a correlation of two coefficient vectors of N entries: formed from sums of
// products of unit vectors, it carries units in the last place of 1 (their magnitude), some for
// each term of the sums, whatever its own size.
double correlationSlack(int N) {
    return boundSlack(1.0, residueUnits(N));
}
// Whether replicate axis c replaces the best so far as the match of an axis of the analysis: only
// a |correlation| clearly above the best, so that the first of tied candidates wins. With two
// variables every correlation is +-1 (or 0) in exact arithmetic.
bool betterMatch(double value, double best, int N) {
    return clearlyAboveBound(value, best, correlationSlack(N));
}
// Whether a matched axis is turned: its correlation with the analysis' axis is clearly negative
// (one that is 0 in exact arithmetic leaves the axis as it is).
bool turnedMatch(double r, int N) {
    return clearlyBelowBound(r, 0.0, correlationSlack(N));
}

// The axes of replicates with fewer rows than columns, for the matching: the Golub-Reinsch
// decomposition's N vectors, sorted by eigenvalue and exchanged by the matching, of which only
// those that can be taken are formed. Slot s holds the decomposition's vector ids[s].
//
// The first min(M + 1, N) vectors are formed by the decomposition; every other one has the
// eigenvalue 0 and is a product of M reflections (WideSvd). Its correlation with an axis of the
// analysis follows from the products of the reflections with that axis and with a vector of
// ones, to rounding of a few M N epsilons; a thousand times that, over the two spreads, is the
// margin around it. The vectors whose correlation may reach the largest value known to be
// reached are formed and their correlation taken exactly as for a formed one; any vector left
// out correlates less than one of those, so the choices, and every limit, are those of all N
// vectors formed.
class WideAxes {
public:
    WideAxes(const TarrayDD& V, int N, int numcomp)
        : N_(N),
          numcomp_(numcomp),
          x_(std::size_t(numcomp) + 1),
          sx_(std::size_t(numcomp) + 1),
          ssx_(std::size_t(numcomp) + 1),
          flat_(std::size_t(numcomp) + 1),
          lambda_(std::size_t(N) + 1),
          ids_(std::size_t(N) + 1),
          sign_(std::size_t(numcomp) + 1),
          value_(std::size_t(N) + 1),
          bound_(std::size_t(N) + 1),
          evaluated_(std::size_t(N) + 1),
          ones_(std::size_t(N), 1.0),
          pones_(std::size_t(N)),
          px_(std::size_t(N)) {
        for (int k = 1; k <= numcomp; ++k) {
            std::vector<double>& x = x_[std::size_t(k)];
            x.resize(std::size_t(N));
            for (int i = 1; i <= N; ++i) x[std::size_t(i - 1)] = V[i][k];
            // The sum and spread as the correlation computes them.
            double sx = 0.0;
            for (int i = 0; i < N; ++i) sx += x[std::size_t(i)];
            const double mx = sx / N;
            double ssx = 0.0, mag = 0.0;
            for (int i = 0; i < N; ++i) {
                ssx += (x[std::size_t(i)] - mx) * (x[std::size_t(i)] - mx);
                mag = std::max(mag, std::fabs(x[std::size_t(i)]));
            }
            sx_[std::size_t(k)] = sx;
            ssx_[std::size_t(k)] = ssx;
            flat_[std::size_t(k)] = residueDeviation(std::sqrt(ssx / (N - 1)), mag, N);
        }
    }

    // Decomposes the centred replicate rep[1..M][1..N] (destroyed); false when the
    // decomposition failed, which has shown its box.
    bool decompose(TarrayDD& rep, int M) {
        M_ = M;
        int error = 0;
        svd_.decompose(rep, M, N_, error);
        return error == 0;
    }

    // Eigenvalues sorted descending with their vectors, each axis k = 1..numcomp of the analysis
    // given the replicate axis among k..N whose coefficients correlate best with its own (the
    // first of equal ones), then its sign. zeroSpread is set when an axis had no spread.
    void match(bool& zeroSpread) {
        const int N = N_;
        const TarrayD& w = svd_.w();
        for (int s = 1; s <= N; ++s) {
            lambda_[std::size_t(s)] = w[std::size_t(s)] * w[std::size_t(s)] / (M_ - 1);
            ids_[std::size_t(s)] = s;
        }
        selectDescending(lambda_, N, [this](int i, int k) {
            std::swap(ids_[std::size_t(i)], ids_[std::size_t(k)]);
        });
        cached_ = 0;
        const int formed = svd_.formed();
        if (formed < N) svd_.project(ones_.data(), pones_.data());
        const double margin = 1000.0 * (M_ + 1) * N * machineEpsilon;
        for (int k = 1; k <= numcomp_; ++k) {
            const double sx = sx_[std::size_t(k)], ssx = ssx_[std::size_t(k)];
            int bc = k;
            if (flat_[std::size_t(k)]) {
                zeroSpread = true;  // every correlation is 0: the first candidate stays
            } else {
                double bestFormed = -1.0;
                for (int c = k; c <= N; ++c) {
                    const bool formedOne = ids_[std::size_t(c)] <= formed;
                    evaluated_[std::size_t(c)] = formedOne;
                    if (!formedOne) continue;
                    const double v = std::fabs(correlation(k, ids_[std::size_t(c)], zeroSpread));
                    value_[std::size_t(c)] = v;
                    if (v > bestFormed) bestFormed = v;
                }
                if (formed < N) {
                    svd_.project(x_[std::size_t(k)].data(), px_.data());
                    // The bounds of each other vector's |correlation|; the largest lower bound
                    // is reached by a vector taken exactly, so one whose upper bound stays below
                    // it by more than three tie slacks can neither be the best nor, taken
                    // before that vector, change which of the tied ones wins.
                    double floor = bestFormed;
                    for (int c = k; c <= N; ++c) {
                        const int id = ids_[std::size_t(c)];
                        if (id <= formed) continue;
                        const double sy = pones_[std::size_t(id - 1)];
                        const double ssy = 1.0 - sy * sy / N;
                        const double spread = std::sqrt(ssx * ssy);
                        const double r = (px_[std::size_t(id - 1)] - sx * sy / N) / spread;
                        const double bound = margin * (2.0 / spread + 2.0 / ssy);
                        // Little spread, or no bound: taken exactly.
                        const bool bounded =
                            ssy >= 0.01 && std::isfinite(r) && std::isfinite(bound);
                        value_[std::size_t(c)] = bounded ? std::fabs(r) : 0.0;
                        bound_[std::size_t(c)] =
                            bounded ? bound : std::numeric_limits<double>::infinity();
                        if (bounded) floor = std::max(floor, std::fabs(r) - bound);
                    }
                    const double cut = floor - 3.0 * correlationSlack(N);
                    for (int c = k; c <= N; ++c) {
                        const int id = ids_[std::size_t(c)];
                        if (id <= formed) continue;
                        if (value_[std::size_t(c)] + bound_[std::size_t(c)] < cut) continue;
                        value_[std::size_t(c)] = std::fabs(correlation(k, id, zeroSpread));
                        evaluated_[std::size_t(c)] = true;
                    }
                }
                double best = -1.0;
                for (int c = k; c <= N; ++c)
                    if (evaluated_[std::size_t(c)] && betterMatch(value_[std::size_t(c)], best, N)) {
                        best = value_[std::size_t(c)];
                        bc = c;
                    }
            }
            if (bc != k) {
                std::swap(lambda_[std::size_t(k)], lambda_[std::size_t(bc)]);
                std::swap(ids_[std::size_t(k)], ids_[std::size_t(bc)]);
            }
        }
        for (int k = 1; k <= numcomp_; ++k)
            sign_[std::size_t(k)] =
                turnedMatch(correlation(k, ids_[std::size_t(k)], zeroSpread), N_) ? -1.0 : 1.0;
    }

    double lambda(int k) const { return lambda_[std::size_t(k)]; }

    // The coefficients of the matched axis k = 1..numcomp, [0..N - 1], and their sign.
    const double* axis(int k) { return vector(ids_[std::size_t(k)]); }
    double sign(int k) const { return sign_[std::size_t(k)]; }

private:
    double correlation(int k, int id, bool& zeroSpread) {
        const double* x = x_[std::size_t(k)].data();
        const double* y = vector(id);
        return pearson([x](int i) { return x[i - 1]; }, [y](int i) { return y[i - 1]; }, N_,
                       zeroSpread);
    }

    // Vector id of the decomposition, formed once per replicate when it was not.
    const double* vector(int id) {
        if (id <= svd_.formed()) return svd_.formedAxis(id);
        for (int c = 0; c < cached_; ++c)
            if (cacheIds_[std::size_t(c)] == id) return cache_[std::size_t(c)].data();
        if (cached_ == int(cache_.size())) {
            cache_.emplace_back(std::size_t(N_));
            cacheIds_.push_back(0);
        }
        cacheIds_[std::size_t(cached_)] = id;
        svd_.axis(id, cache_[std::size_t(cached_)].data());
        return cache_[std::size_t(cached_++)].data();
    }

    int N_, numcomp_, M_ = 0;
    std::vector<std::vector<double>> x_;  // the analysis' axes, [0..N - 1] each
    std::vector<double> sx_, ssx_;
    std::vector<char> flat_;  // the analysis' axis k has no spread
    WideSvd svd_;
    TarrayD lambda_;
    std::vector<int> ids_;
    std::vector<double> sign_, value_, bound_;
    std::vector<char> evaluated_;
    std::vector<double> ones_, pones_, px_;
    std::vector<std::vector<double>> cache_;
    std::vector<int> cacheIds_;
    int cached_ = 0;
};

}  // namespace

void bootPositions(int B, int& lo, int& hi) {
    lo = int(std::trunc(0.025 * B)) + 1;
    hi = std::max(int(std::trunc(0.975 * B)), 1);
}

double corrvec(const TarrayDD& u, const TarrayDD& v, int M, int un, int vn, bool& zeroSpread) {
    return pearson([&](int i) { return v[i][vn]; }, [&](int i) { return u[i][un]; }, M, zeroSpread);
}

double corrvec(const TarrayDD& u, const TarrayDD& v, int M, int un, int vn, bool& zeroSpread,
               double uRounding, double vRounding) {
    return pearson([&](int i) { return v[i][vn]; }, [&](int i) { return u[i][un]; }, M, zeroSpread,
                   vRounding, uRounding);
}

namespace {

// The roundings of the analysis' axes V[1..N][1..N] (axisRoundings) from the data x[1..M][1..N]
// they were found in, centred and for "Correlation" standardised as the analysis did: the
// length of the data's projection on each axis is its singular value. sv is work space.
void analysisAxisRoundings(const TarrayDD& x, int M, int N, const TarrayDD& V, bool correlation,
                           TarrayD& sv, TarrayD& rho) {
    TarrayDD a = x;
    const TarrayD mag = columnMagnitudes(a, M, N);
    centreColumns(a, M, N);
    if (correlation) standardiseColumns(a, M, N, mag);
    const int cols = std::min<int>(N, int(V.size() > 1 ? V[1].size() : 1) - 1);
    for (int k = 1; k <= N; ++k) {
        double ss = 0.0;
        if (k <= cols)
            for (int i = 1; i <= M; ++i) {
                double p = 0.0;
                for (int j = 1; j <= N; ++j) p += a[i][j] * V[j][k];
                ss += p * p;
            }
        sv[k] = std::sqrt(ss);
    }
    axisRoundings(sv, N, M, rho);
}

}  // namespace

BootstrapResult bootstrap(const TarrayDD& bootFrom, int M, int N, const TarrayDD& V, int numcomp,
                          bool correlation, int bootn, const Progress& progress,
                          int progressEvery) {
    BootstrapResult res;
    res.bootn = bootn;
    const int B = bootn;
    if (B < 1 || M < 2 || N < 1 || numcomp < 1) {
        res.error = QStringLiteral("Nothing to bootstrap: no replicates, rows or components");
        return res;
    }
    int lo = 0, hi = 0;
    bootPositions(B, lo, hi);
    const int highCap = B - hi + 1;
    const int streams = numcomp * (N + 1);  // the shares first, then coefficient (i, k)
    if (double(streams) * (lo + highCap) > maxTailValues) {
        res.error = QStringLiteral("Too many bootstrap replicates for the memory");
        return res;
    }
    BootTails tails(streams, lo, highCap);
    auto loadStream = [numcomp](int i, int k) { return numcomp * i + k - 1; };

    // Replicates keep all N axes: with fewer rows than columns the null axes of the
    // Golub-Reinsch decomposition are candidates of the matching too. Only axes 1..numcomp are
    // matched: the later steps exchange and turn axes beyond them, which nothing reports.
    const bool wide = M < N;
    TarrayDD rep = newMatrix(M, N);
    TarrayD w = newVector(N), lambda = newVector(N), mag = newVector(N);
    TarrayDD Vb;
    SvdWork work;
    std::optional<WideAxes> wideAxes;
    if (wide) {
        wideAxes.emplace(V, N, numcomp);
    } else {
        Vb = newMatrix(N, N);
        svdreserve(work, M, N);
    }
    // Replicates are drawn from the data divided by the power of two that brings their largest
    // magnitude below 1 (exact): the shares and coefficients do not depend on the scale, and the
    // decompositions neither underflow for data near 1E-150 nor overflow for data near 1E150.
    const int e = knownExponent(bootFrom, M, N);
    TarrayDD scaledFrom;
    if (e != 0) {
        scaledFrom = bootFrom;
        divideKnown(scaledFrom, M, N, e);
    }
    const TarrayDD& from = e != 0 ? scaledFrom : bootFrom;
    bool zeroSpread = false;
    const auto noteZeroSpread = [&] {
        if (zeroSpread && res.notices.isEmpty()) res.notices << "Zero standard deviation";
    };
    // The rounding the coefficients of the analysis' axes and of a replicate's carry
    // (axisRoundings): the analysis' from the lengths of the data's projections on its axes, the
    // matrix they were decomposed from (its singular values, to rounding of the order of their
    // own squares' rounding).
    TarrayD rhoV = newVector(N), rhoB = newVector(N), sv = newVector(N);
    if (!wide) analysisAxisRoundings(from, M, N, V, correlation, sv, rhoV);
    auto correlate = [&](int c, int k) {
        return corrvec(Vb, V, N, c, k, zeroSpread, rhoB[c], rhoV[k]);
    };

    for (int b = 1; b <= B; ++b) {
        if (b % progressEvery == 0) reportProgress(progress, b - 1, B);
        for (int i = 1; i <= M; ++i) {
            const TarrayD& src = from[std::size_t(rtlRandomInt(M)) + 1];
            std::copy(src.begin() + 1, src.begin() + N + 1, rep[i].begin() + 1);
        }
        columnMagnitudes(rep, M, N, mag);
        centreColumns(rep, M, N);
        if (correlation) {
            if (!standardiseColumns(rep, M, N, mag)) {
                res.error = QStringLiteral("Zero stdev in column in bootstrap replicate");
                return res;
            }
            columnMagnitudes(rep, M, N, mag);
        }
        const double scale = matrixScale(mag, N);
        // A failed decomposition shows its box as it fails, before the notices gathered so far.
        if (wide) {
            WideAxes& axes = *wideAxes;
            if (!axes.decompose(rep, M)) {
                res.error = svdShownText;
                return res;
            }
            axes.match(zeroSpread);
            noteZeroSpread();
            for (int k = 1; k <= numcomp; ++k) lambda[k] = axes.lambda(k);
        } else {
            int error = 0;
            svdright(rep, M, N, w, Vb, error, work);
            if (error > 0) {
                res.error = svdShownText;
                return res;
            }
            for (int k = 1; k <= N; ++k) lambda[k] = w[k] * w[k] / (M - 1);
            sortDescending(lambda, Vb, N, N);
            for (int k = 1; k <= N; ++k) sv[k] = std::sqrt(std::max(lambda[k], 0.0));
            axisRoundings(sv, N, M, rhoB);

            // Each axis of the analysis takes the replicate axis whose coefficients correlate
            // best with its own (the first of equal candidates), and the sign that agrees.
            for (int k = 1; k <= numcomp; ++k) {
                double best = -1.0;
                int bc = k;
                for (int c = k; c <= N; ++c) {
                    const double cv = std::fabs(correlate(c, k));
                    if (betterMatch(cv, best, N)) {
                        best = cv;
                        bc = c;
                    }
                }
                if (bc != k) {
                    std::swap(lambda[k], lambda[bc]);
                    std::swap(rhoB[k], rhoB[bc]);
                    swapColumns(Vb, N, k, bc);
                }
            }
            for (int k = 1; k <= numcomp; ++k)
                if (turnedMatch(correlate(k, k), N))
                    for (int j = 1; j <= N; ++j) Vb[j][k] = -Vb[j][k];
            noteZeroSpread();
        }

        double total = 0.0;
        for (int k = 1; k <= numcomp; ++k) total += std::fabs(lambda[k]);
        if (residueTotal(total, scale, M)) {
            res.error = QStringLiteral("Total variance is zero in bootstrap replicate");
            return res;
        }
        for (int k = 1; k <= numcomp; ++k) {
            tails.push(k - 1, 100.0 * lambda[k] / total);
            if (wide) {
                WideAxes& axes = *wideAxes;
                const double* v = axes.axis(k);
                const double sign = axes.sign(k);
                for (int i = 1; i <= N; ++i) tails.push(loadStream(i, k), sign * v[i - 1]);
            } else {
                for (int i = 1; i <= N; ++i) tails.push(loadStream(i, k), Vb[i][k]);
            }
        }
        tails.next();
    }

    res.eiglo = newVector(numcomp);
    res.eighi = newVector(numcomp);
    res.loadlo = newMatrix(N, numcomp);
    res.loadhi = newMatrix(N, numcomp);
    for (int k = 1; k <= numcomp; ++k) {
        res.eiglo[k] = tails.lower(k - 1);
        res.eighi[k] = tails.upper(k - 1);
        for (int i = 1; i <= N; ++i) {
            res.loadlo[i][k] = tails.lower(loadStream(i, k));
            res.loadhi[i][k] = tails.upper(loadStream(i, k));
        }
    }
    return res;
}

}  // namespace pca
