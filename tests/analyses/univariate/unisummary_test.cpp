// Summary statistics: the fifteen statistics against R, the resampling kernel against the core
// routines, the jackknife against leave-one-out recomputation, bootstrap limits within their
// Monte Carlo error of a large-B reference, and the window's road from the menu.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <cmath>

#include "analyses/univariate/unisummaryCalc.h"
#include "analyses/univariate/unisummaryReport.h"
#include "analyses/univariate/unisummaryUnit.h"
#include "core/descriptive.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/numkit.h"

namespace unisummary {

namespace {

using numkit::vec;

// airquality$Ozone[1:12] of R's datasets, two cells missing.
const TarrayD ozone = vec({41, 36, 12, 18, missing, 28, 23, 19, 8, missing, 7, 16});

// NaN expected means undefined.
void expectClose(double expected, double actual, double rel, const std::string& what) {
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << what;
    else
        EXPECT_NEAR(actual, expected, rel * std::max(1.0, std::fabs(expected))) << what;
}

}  // namespace

// R (e1071 for skewness and kurtosis, type 2; quantile type 6), as in unisummary_reference.R:
//   desc <- function(x) { x <- x[!is.na(x)]; n <- length(x); s <- if (n > 1) sd(x) else 0
//     c(n, min(x), max(x), sum(x), mean(x), s/sqrt(n), s^2, s, median(x),
//       quantile(x, c(.25, .75), type = 6), skewness(x, type = 2), kurtosis(x, type = 2),
//       exp(mean(log(x))), 100*s/mean(x)) }
// with skewness 0 for n <= 2, kurtosis sum(z^4)/n - 3 for n <= 3, 0 for s = 0, and the
// geometric mean NaN when a value is negative.
TEST(UnisummaryCalc, FifteenStatisticsAgreeWithR) {
    struct Case {
        const char* what;
        TarrayD data;
        std::array<double, nrows> expected;
    };
    const Case cases[] = {
        {"ozone with missing cells",
         ozone,
         {10, 7, 41, 208, 20.8, 3.59258495608199, 129.066666666667, 11.3607511488751, 18.5, 11, 30,
          0.624499468818463, -0.509634186835892, 17.9617546023225, 54.6189959080533}},
        {"a negative value",
         vec({10, -1.5, 4, 3.25, 2}),
         {5, -1.5, 10, 17.75, 3.55, 1.86815416922694, 17.45, 4.17731971484108, 3.25, 0.25, 7,
          0.776746160267036, 1.79863311877571, NAN, 117.670977882847}},  // no geometric mean
        {"one value", vec({7}), {1, 7, 7, 7, 7, 0, 0, 0, 7, 7, 7, 0, 0, 7, 0}},
        {"two values",
         vec({5, 3}),
         {2, 3, 5, 8, 4, 1, 2, 1.4142135623731, 4, 3, 5, 0, -2.75, 3.87298334620742,
          35.3553390593274}},
        {"three values",
         vec({2, 9, 4}),
         {3, 2, 9, 15, 5, 2.08166599946613, 13, 3.60555127546399, 4, 2, 9, 1.15206963831394,
          -2.33333333333333, 4.16016764610381, 72.1110255092798}},
        // Values near the largest double, in R on x * 2^-1000 (exact) and scaled back:
        //   k <- 2^1000; y <- x / k; s <- sd(y); m <- mean(y)
        //   c(sum(y) * k, m * k, s / sqrt(n) * k, s^2 * k^2, s * k, 100 * s / m, ...)
        // A sum or variance beyond the double range is NaN ("?"); the coefficient of variation
        // and the sum of values of both signs are not.
        {"near the largest double",
         vec({1.0e308, 1.1e308, 1.2e308, 1.3e308, 1.4e308, 1.5e308, 1.6e308, 1.7e308}),
         {8, 1.0e308, 1.7e308, NAN, 1.35e308, 8.66025403784439e+306, NAN, 2.44948974278318e+307,
          1.35e308, 1.125e308, 1.575e308, 0, -1.2, 1.33018848902398e+308, 18.1443684650606}},
        {"both signs near the largest double",
         vec({-1.7e308, -1e308, 1e308, 1.7e308, 0.5e308}),
         {5, -1.7e308, 1.7e308, 5e307, 1e307, 6.31664467894150e+307, NAN, 1.41244468918255e+308,
          5e307, -1.35e308, 1.35e308, -0.336251994145884, -1.97082932896150, NAN,
          1412.44468918255}},
    };
    for (const Case& c : cases) {
        const ColumnSummary s = describe(sortedKnown(c.data));
        EXPECT_EQ(s.n, int(c.expected[0])) << c.what;
        for (int r = rowN; r <= nrows; ++r)
            expectClose(c.expected[r - 1], s.value[r], 1e-12,
                        std::string(c.what) + ", " + rowTitles()[r - 1].toStdString());
    }
}

TEST(UnisummaryCalc, ResamplingKernelRepeatsTheCoreRoutines) {
    // Any sample that is not constant: the kernel does the core library's arithmetic.
    setseed(-11);
    for (int n : {1, 2, 3, 4, 7, 50}) {
        TarrayD x = newVector(n);
        for (int i = 1; i <= n; ++i) x[i] = std::round(ran1() * 200.0) / 8.0 - 5.0;
        if (n == 1) x[1] = 3.5;
        heapsort(n, x);
        if (x[1] == x[n] && n > 1) continue;
        std::array<double, nbootstats> st{};
        bootstats(x.data(), n, st);
        EXPECT_EQ(st[bsMean], mean(x)) << n;
        EXPECT_EQ(st[bsVariance], variance(x)) << n;
        EXPECT_EQ(st[bsStdDev], stdev(x)) << n;
        EXPECT_EQ(st[bsMedian], median(x)) << n;
        EXPECT_EQ(st[bsQ25], quantileinterp(x, 0.25)) << n;
        EXPECT_EQ(st[bsQ75], quantileinterp(x, 0.75)) << n;
        EXPECT_EQ(st[bsSkew], skewness(x)) << n;
        EXPECT_EQ(st[bsKurt], kurtosis(x)) << n;
        if (std::isnan(geomean(x)))
            EXPECT_TRUE(std::isnan(st[bsGeom])) << n;
        else
            EXPECT_EQ(st[bsGeom], geomean(x)) << n;
    }
}

TEST(UnisummaryCalc, ConstantColumnHasNoSpreadSkewnessOrKurtosis) {
    // The mean of ten 0.1s comes out 0.10000000000000002: the rounding must not be taken for
    // spread (the standardised deviations would then all be equal and give skewness 1.19).
    for (double v : {0.1, 1.1, 3.3, -2.0}) {
        TarrayD x = newVector(10, v);
        const ColumnSummary s = describe(x);
        EXPECT_NEAR(s.value[rowMean], v, 1e-15);
        for (int r : {rowStdErr, rowVariance, rowStdDev, rowSkewness, rowKurtosis})
            EXPECT_EQ(s.value[r], 0.0) << v << " row " << r;
        EXPECT_EQ(s.value[rowCoeffVar], 0.0);
    }
}

TEST(UnisummaryCalc, JackknifeEqualsLeaveOneOutRecomputation) {
    const TarrayD samples[] = {
        sortedKnown(ozone),    vec({-3, -1, 0, 0, 2, 2, 2, 5, 11}),  // ties, zero and negatives
        vec({4, 4, 4, 9}),  // constant once the odd value leaves
        vec({1, 2}),           vec({1, 2, 4}),
        vec({0.5, 1, 1.5, 8}), newVector(6, 0.1),  // constant
    };
    for (const TarrayD& raw : samples) {
        TarrayD x = raw;
        const int n = int(x.size()) - 1;
        heapsort(n, x);
        std::array<TarrayD, nbootstats> jack;
        jackknife(x, jack);
        double scale = 0.0;
        for (int i = 1; i <= n; ++i) scale = std::max(scale, std::fabs(x[i]));
        for (int i = 1; i <= n; ++i) {
            TarrayD without{0.0};
            for (int k = 1; k <= n; ++k)
                if (k != i) without.push_back(x[k]);
            std::array<double, nbootstats> direct{};
            bootstats(without.data(), n - 1, direct);
            for (int s = 0; s < nbootstats; ++s) {
                if (std::isnan(direct[s])) {
                    EXPECT_TRUE(std::isnan(jack[s][i]));
                    continue;
                }
                // Sums of powers lose a few digits to cancellation; the statistics keep ten.
                EXPECT_NEAR(jack[s][i], direct[s], 1e-10 * std::max(1.0, std::fabs(direct[s])))
                    << "n " << n << " without " << i << " statistic " << s;
            }
        }
    }
}

// Accelerations of the ozone sample from R (unisummary_reference.R): jackknife statistics
// t(sapply(1:n, function(i) stats10(x[-i]))), a = sum(d^3)/(6 sum(d^2)^1.5), d = mean(t) - t.
TEST(UnisummaryCalc, AccelerationsAgreeWithR) {
    const double expected[nbootstats] = {
        0.0277555319475,  0.0641250558417, 0.0578786356814,  0,
        -0.0603434261964, 0.0664669103422, -0.0567476818655, -0.0902293209878,
        -0.0175387378972, 0.0229794501584};
    const TarrayD x = sortedKnown(ozone);
    std::array<TarrayD, nbootstats> jack;
    jackknife(x, jack);
    for (int s = 0; s < nbootstats; ++s) EXPECT_NEAR(bcavalue(jack[s]), expected[s], 1e-11) << s;
    // By hand: s = (1, 2, 3, 10), mean 4, d = (3, 2, 1, -6): sum d^3 = -180, sum d^2 = 50.
    EXPECT_NEAR(bcavalue(vec({1, 2, 3, 10})), -180.0 / (6.0 * std::pow(50.0, 1.5)), 1e-15);
    EXPECT_EQ(bcavalue(vec({5, 5, 5})), 0.0);
}

// Columns of very large and very small values give the statistics of the same column near 1
// scaled (R on x = c(1, 2, 3, 4, 10): sd 3.5355339059327378, skewness 1.697056274847714,
// kurtosis 3.152, coefficient of variation 88.388347648318444, geometric mean
// 2.9925557394776896); a variance beyond the double range shows "?", and no limit of any
// bootstrap interval is infinite.
TEST(UnisummaryCalc, ExtremeMagnitudesGiveEveryRepresentableStatistic) {
    for (double scale : {1e200, 1e-300}) {
        const TarrayD x =
            sortedKnown(vec({10 * scale, 2 * scale, 3 * scale, 1 * scale, 4 * scale}));
        const ColumnSummary s = describe(x);
        EXPECT_NEAR(s.value[rowStdDev] / scale, 3.5355339059327378, 1e-14);
        EXPECT_NEAR(s.value[rowSkewness], 1.697056274847714, 1e-13);
        EXPECT_NEAR(s.value[rowKurtosis], 3.152, 1e-13);
        EXPECT_NEAR(s.value[rowCoeffVar], 88.388347648318444, 1e-12);
        EXPECT_NEAR(s.value[rowGeomMean] / scale, 2.9925557394776896, 6e-13);  // ln x ~ 700
        EXPECT_TRUE(std::isnan(s.value[rowVariance])) << scale;
        const std::vector<QStringList> cells = summaryCells({s}, false);
        EXPECT_EQ(cells[1][rowVariance], "?");
        for (const QString& c : cells[1]) EXPECT_FALSE(c.contains("INF")) << c.toStdString();

        for (BootType type : {BootType::Simple, BootType::Percentile, BootType::BCa}) {
            ColumnSummary b = s;
            BootWork work;
            setseed(-5);
            bootstrapColumn(x, b, SummaryOptions{true, type, 999}, work);
            for (int r = rowSum; r <= nrows; ++r) {
                EXPECT_FALSE(std::isinf(b.lower[r]) || std::isinf(b.upper[r])) << r;
                if (r != rowVariance) {
                    EXPECT_TRUE(std::isfinite(b.lower[r]) && std::isfinite(b.upper[r]))
                        << scale << " type " << int(type) << " row " << r;
                }
            }
            EXPECT_LE(b.lower[rowStdDev], b.upper[rowStdDev]);
        }
    }
    // Values of both signs near the largest double: no infinite median, mean or limit.
    const TarrayD wide = sortedKnown(vec({-1.7e308, -1e308, 1e308, 1.7e308, 0.5e308}));
    ColumnSummary w = describe(wide);
    EXPECT_TRUE(std::isfinite(w.value[rowMedian]));
    EXPECT_TRUE(std::isfinite(w.value[rowMean]));
    BootWork work;
    setseed(-5);
    bootstrapColumn(wide, w, SummaryOptions{true, BootType::Simple, 999}, work);
    for (int r = rowSum; r <= nrows; ++r)
        EXPECT_FALSE(std::isinf(w.lower[r]) || std::isinf(w.upper[r])) << r;
}

// A statistic without a value has no interval. A column with a value <= 0 has no geometric
// mean (the resamples that miss the value would otherwise give limits such as -1.4); the sum of
// values whose mean is near the largest double over n passes the double range (R: sum(c(2, 2.1,
// 2.2, 2.3, 2.35, 2.4, 2.45, 2.5) * 1e307) is Inf), though the lower limit of the mean times n
// may not.
TEST(UnisummaryCalc, StatisticsWithoutAValueHaveNoLimits) {
    struct Case {
        const char* what;
        TarrayD data;
        int row;
    };
    const Case cases[] = {
        {"geometric mean of a negative value", vec({10, -1.5, 4, 3.25, 2, 7, 0.5}), rowGeomMean},
        {"sum beyond the double range",
         vec({2e307, 2.1e307, 2.2e307, 2.3e307, 2.35e307, 2.4e307, 2.45e307, 2.5e307}), rowSum},
    };
    for (const Case& c : cases) {
        const TarrayD x = sortedKnown(c.data);
        for (BootType type : {BootType::Simple, BootType::Percentile, BootType::BCa}) {
            SCOPED_TRACE(std::string(c.what) + ", type " + std::to_string(int(type)));
            ColumnSummary s = describe(x);
            EXPECT_TRUE(std::isnan(s.value[c.row]));
            BootWork work;
            setseed(-5);
            bootstrapColumn(x, s, SummaryOptions{true, type, 999}, work);
            EXPECT_TRUE(std::isnan(s.lower[c.row]));
            EXPECT_TRUE(std::isnan(s.upper[c.row]));
            EXPECT_TRUE(std::isfinite(s.lower[rowMean]) && std::isfinite(s.upper[rowMean]));
            const std::vector<QStringList> cells = summaryCells({s}, true);
            EXPECT_EQ(cells[2][c.row], "?");
            EXPECT_EQ(cells[3][c.row], "?");
        }
    }
}

// A zero among positive values makes the geometric mean 0 (the product is 0), in the column,
// its resamples and its jackknife samples; a negative value beside it leaves it undefined. By
// hand: (0, 1, 2, 4, 9) without its zero has the geometric mean 72^(1/4).
TEST(UnisummaryCalc, GeometricMeanWithAZero) {
    const TarrayD x = sortedKnown(vec({4, 0, 9, 1, 2}));
    ColumnSummary s = describe(x);
    EXPECT_EQ(s.value[rowGeomMean], 0.0);
    std::array<TarrayD, nbootstats> jack;
    jackknife(x, jack);
    EXPECT_NEAR(jack[bsGeom][1], std::pow(72.0, 0.25), 1e-15);
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(jack[bsGeom][i], 0.0) << i;
    jackknife(sortedKnown(vec({4, 0, -1})), jack);  // sorted (-1, 0, 4)
    EXPECT_EQ(jack[bsGeom][1], 0.0);
    EXPECT_TRUE(std::isnan(jack[bsGeom][2]) && std::isnan(jack[bsGeom][3]));

    // Two thirds of the resamples hold the zero (1 - 0.8^5): the lower percentile limit is 0,
    // the upper one the geometric mean of some of 1, 2, 4, 9.
    BootWork work;
    setseed(-5);
    bootstrapColumn(x, s, SummaryOptions{true, BootType::Percentile, 999}, work);
    EXPECT_EQ(s.lower[rowGeomMean], 0.0);
    EXPECT_GE(s.upper[rowGeomMean], 1.0);
    EXPECT_LE(s.upper[rowGeomMean], 9.0);
    const std::vector<QStringList> cells = summaryCells({s}, true);
    EXPECT_EQ(cells[1][rowGeomMean], "0");
    EXPECT_EQ(cells[2][rowGeomMean], "0");

    // A value that the resampling's scaling takes below the double range still counts as
    // positive: the geometric mean of (1e-30, 1e300) is 1e135, and so are its limits (every
    // resample is 1e-30 or 1e300 twice, or both).
    const TarrayD far = vec({1e-30, 1e300});
    ColumnSummary f = describe(far);
    EXPECT_NEAR(f.value[rowGeomMean], 1e135, 1e123);  // ln x ~ 690: 1e-12 relative
    setseed(-5);
    bootstrapColumn(far, f, SummaryOptions{true, BootType::Percentile, 999}, work);
    EXPECT_NEAR(f.lower[rowGeomMean], 1e-30, 1e-42);
    EXPECT_NEAR(f.upper[rowGeomMean], 1e300, 1e288);
}

TEST(UnisummaryCalc, PercentileLimitsAreThe250thAnd9750thReplicates) {
    // The replicates drawn again the plain way from the same ran1 sequence: n draws of
    // floor(ran1 n) + 1, the resample sorted with heapsort, the statistic by the core routine.
    // The data are whole numbers, so both ways form every mean and median exactly.
    const TarrayD x = sortedKnown(ozone);
    const int n = 10, nboot = 9999;
    SummaryOptions o{true, BootType::Percentile, nboot};
    ColumnSummary s = describe(x);
    BootWork work;
    setseed(-5);
    bootstrapColumn(x, s, o, work);

    setseed(-5);
    TarrayD means = newVector(nboot), medians = newVector(nboot), r = newVector(n);
    for (int j = 1; j <= nboot; ++j) {
        for (int i = 1; i <= n; ++i) r[i] = x[int(ran1() * n) + 1];
        heapsort(n, r);
        means[j] = mean(r);
        medians[j] = median(r);
    }
    heapsort(nboot, means);
    heapsort(nboot, medians);
    EXPECT_EQ(s.lower[rowMean], means[250]);
    EXPECT_EQ(s.upper[rowMean], means[9750]);
    EXPECT_EQ(s.lower[rowMedian], medians[250]);
    EXPECT_EQ(s.upper[rowMedian], medians[9750]);
}

// Brackets from unisummary_reference.R: 400000 resamples of the ozone sample give the bootstrap
// distribution; a run of 9999 replicates puts its limits between that distribution's quantiles
// at alpha -+ 4 standard errors of coverage (BCa: alpha from the reference z0 and acceleration,
// 0.004 wider for the Monte Carlo error of z0).
TEST(UnisummaryCalc, BootstrapLimitsLieWithinMonteCarloErrorOfReference) {
    struct Ref {
        double theta, accel;
        double pl[2], pu[2], bl[2], bu[2];
    };
    const Ref ref[nbootstats] = {
        {20.8, 0.0277555319475, {14.1, 14.7}, {27.4, 28.2}, {14.3, 15.2}, {27.6, 29.3}},
        {11.3607511489,
         0.0641250558417,
         {5.478239782, 5.98238154},
         {14.05109723, 14.38208762},
         {7.568942389, 8.113774296},
         {14.90003729, 17.25012077}},
        {129.066666667,
         0.0578786356814,
         {30.01111111, 35.78888889},
         {197.4333333, 206.8444444},
         {56.62222222, 65.21111111},
         {221.3777778, 297.5666667}},
        {18.5, 0, {10, 12}, {28, 32}, {8, 12}, {25.5, 28}},
        {11, -0.0603434261964, {7, 7}, {18.75, 18.75}, {7, 7}, {16.25, 17.25}},
        {30, 0.0664669103422, {18.25, 19}, {41, 41}, {18.25, 19}, {41, 41}},
        {0.624499468818,
         -0.0567476818655,
         {-0.6396859855, -0.5057305947},
         {1.651872487, 1.815045677},
         {-0.5787951551, -0.3934445193},
         {1.687967882, 2.004088281}},
        {-0.509634186836,
         -0.0902293209878,
         {-2.041774641, -1.966058946},
         {3.586239958, 4.25263888},
         {-2.150504454, -2.001375017},
         {3.065463126, 4.028413938}},
        {17.9617546023,
         -0.0175387378972,
         {12.34433299, 12.84816055},
         {24.82194718, 25.71585198},
         {11.83286255, 12.78137525},
         {24.29540509, 25.60245652}},
        {54.6189959081,
         0.0229794501584,
         {30.71573244, 32.82155602},
         {69.92120296, 72.12901027},
         {38.20189991, 39.93745285},
         {75.04438058, 97.94703364}},
    };
    auto within = [](double v, const double(&b)[2], const std::string& what) {
        const double eps = 1e-9 * std::max(1.0, std::fabs(v));
        EXPECT_GE(v, b[0] - eps) << what;
        EXPECT_LE(v, b[1] + eps) << what;
    };
    const TarrayD x = sortedKnown(ozone);
    setseed(-3);
    for (BootType type : {BootType::Simple, BootType::Percentile, BootType::BCa}) {
        ColumnSummary s = describe(x);
        BootWork work;
        bootstrapColumn(x, s, {true, type, 9999}, work);
        for (int k = 0; k < nbootstats; ++k) {
            const int row = bootStatRow[k];
            const std::string what =
                bootTypeNames()[int(type)].toStdString() + " " + rowTitles()[row - 1].toStdString();
            ASSERT_NEAR(s.value[row], ref[k].theta, 1e-9 * std::max(1.0, ref[k].theta)) << what;
            const Ref& f = ref[k];
            if (type == BootType::Percentile) {
                within(s.lower[row], f.pl, what);
                within(s.upper[row], f.pu, what);
            } else if (type == BootType::Simple) {
                const double lower[2] = {2 * f.theta - f.pu[1], 2 * f.theta - f.pu[0]};
                const double upper[2] = {2 * f.theta - f.pl[1], 2 * f.theta - f.pl[0]};
                within(s.lower[row], lower, what);
                within(s.upper[row], upper, what);
            } else {
                within(s.lower[row], f.bl, what);
                within(s.upper[row], f.bu, what);
            }
        }
        // Sum and standard error follow from the mean and the variance.
        EXPECT_DOUBLE_EQ(s.lower[rowSum], 10 * s.lower[rowMean]);
        EXPECT_DOUBLE_EQ(s.upper[rowSum], 10 * s.upper[rowMean]);
        EXPECT_EQ(s.lower[rowN], 10);
        EXPECT_EQ(s.upper[rowN], 10);
        EXPECT_TRUE(std::isnan(s.lower[rowMin]) && std::isnan(s.upper[rowMax]));
        if (type == BootType::Simple) {
            // Basic interval of the variance, a negative lower difference counted as 0.
            EXPECT_DOUBLE_EQ(s.lower[rowStdErr],
                             std::sqrt(std::max(0.0, s.lower[rowVariance]) / 10));
            EXPECT_DOUBLE_EQ(s.upper[rowStdErr], std::sqrt(s.upper[rowVariance] / 10));
        } else {
            EXPECT_DOUBLE_EQ(s.lower[rowStdErr], std::sqrt(s.lower[rowVariance] / 10));
            EXPECT_DOUBLE_EQ(s.upper[rowStdErr], std::sqrt(s.upper[rowVariance] / 10));
        }
    }
}

TEST(UnisummaryCalc, DegenerateColumnsGiveTheStatisticAsBothLimits) {
    // A constant column: no replicate lies below a statistic, so BCa takes the smallest one;
    // a single value needs no resampling at all. Every type gives the value itself.
    for (const TarrayD& x : {newVector(8, 2.5), vec({4})}) {
        for (BootType type : {BootType::Simple, BootType::Percentile, BootType::BCa}) {
            ColumnSummary s = describe(x);
            BootWork work;
            bootstrapColumn(x, s, {true, type, 199}, work);
            const int n = int(x.size()) - 1;
            for (int r = rowSum; r <= nrows; ++r) {
                EXPECT_DOUBLE_EQ(s.lower[r], s.value[r]) << n << " " << int(type) << " " << r;
                EXPECT_DOUBLE_EQ(s.upper[r], s.value[r]) << n << " " << int(type) << " " << r;
            }
        }
    }
}

// Resamples whose mean equals the column's, from other values, tie with it: BCa counts only the
// replicates below it. The data are decimals, whose means are formed with other roundings than
// the column's. Reference limits on the same draws (setseed(-2)), in exact arithmetic:
// unisummary_bca_ties.R (ties 57, 34 and 102 of 999).
TEST(UnisummaryCalc, BcaCountsTiesWithTheStatisticAsTies) {
    // The limits of the sum; those of the mean are the sum's over n (4.7 and 5.114286 first).
    struct Case {
        TarrayD x;
        double sumLo, sumHi;
    };
    const Case cases[] = {
        {vec({5.1, 4.9, 4.7, 4.6, 5.0, 5.4, 4.6}), 32.9, 35.8},
        // A mean of 0, formed as a residue of either sign.
        {vec({-0.7, -0.2, 0.1, 0.3, 0.5, -0.3, 0.4, -0.1}), -2.8, 1.9},
        // Values far from 0 with a small spread.
        {vec({10000.01, 10000.02, 10000.04, 10000.03, 10000.06, 10000.02}), 60000.11, 60000.26},
    };
    for (const Case& c : cases) {
        const TarrayD x = sortedKnown(c.x);
        ColumnSummary s = describe(x);
        BootWork work;
        setseed(-2);
        bootstrapColumn(x, s, {true, BootType::BCa, 999}, work);
        const int n = s.n;
        const std::string what = "mean " + std::to_string(s.value[rowMean]);
        expectClose(c.sumLo / n, s.lower[rowMean], 1e-12, what);
        expectClose(c.sumHi / n, s.upper[rowMean], 1e-12, what);
        expectClose(c.sumLo, s.lower[rowSum], 1e-12, what);
        expectClose(c.sumHi, s.upper[rowSum], 1e-12, what);
    }
}

TEST(UnisummaryCalc, GridTextsWithAndWithoutIntervals) {
    setseed(-9);
    const std::vector<TarrayD> cols = {ozone, vec({-1, 1}), vec({7})};
    const QStringList names = {"Ozone", "Zero mean", "One"};
    const std::vector<ColumnSummary> plain = summarize(cols, names, {});
    const std::vector<QStringList> cells = summaryCells(plain, false);
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0], (QStringList{"", "N", "Min", "Max", "Sum", "Mean", "Std. error", "Variance",
                                     "Stand. dev", "Median", "25 prcntil", "75 prcntil", "Skewness",
                                     "Kurtosis", "Geom. mean", "Coeff. var"}));
    // R values of the ozone column at 7 significant digits.
    EXPECT_EQ(cells[1], (QStringList{"Ozone", "10", "7", "41", "208", "20.8", "3.592585",
                                     "129.0667", "11.36075", "18.5", "11", "30", "0.6244995",
                                     "-0.5096342", "17.96175", "54.619"}));
    EXPECT_EQ(cells[2][rowCoeffVar], "?");  // zero mean
    EXPECT_EQ(cells[2][rowGeomMean], "?");  // a value <= 0

    const std::vector<ColumnSummary> boot =
        summarize(cols, names, {true, BootType::Percentile, 999});
    const std::vector<QStringList> wide = summaryCells(boot, true);
    ASSERT_EQ(wide.size(), 10u);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(wide[3 * c + 1][0], names[c]);
        EXPECT_EQ(wide[3 * c + 2][0], "Lower conf.");
        EXPECT_EQ(wide[3 * c + 3][0], "Upper conf.");
        for (int k : {2, 3}) {
            EXPECT_EQ(wide[3 * c + k][rowN], wide[3 * c + 1][rowN]);
            EXPECT_EQ(wide[3 * c + k][rowMin], "");
            EXPECT_EQ(wide[3 * c + k][rowMax], "");
        }
    }
    // Resamples of (-1, 1) have mean 0 half of the time: no interval for Coeff. var.
    EXPECT_EQ(wide[5][rowCoeffVar], "?");
    EXPECT_EQ(wide[6][rowCoeffVar], "?");
    EXPECT_EQ(wide[9][rowMean], "7");
}

// ---- The window ----

class UnisummaryWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(
            "\tOzone\tNeg\tOne\n"
            "r1\t41\t10\t7\nr2\t36\t-1.5\t\nr3\t12\t4\t\nr4\t18\t3.25\t\nr5\t\t2\t\n"
            "r6\t28\t\t\nr7\t23\t\t\nr8\t19\t\t\nr9\t8\t\t\nr10\t\t\t\nr11\t7\t\t\n"
            "r12\t16\t\t\n");
    }
    TunisummaryForm* run(const QString& range) {
        select(range);
        form().menuAction("Univariate>Summary statistics")->trigger();
        return form().findChild<TunisummaryForm*>();
    }
};

TEST_F(UnisummaryWindowTest, MenuOpensTheWindowOnTheSelection) {
    TunisummaryForm* f = run("A1:C12");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "Univariate statistics");
    TResultGrid* g = f->univarGrid;
    ASSERT_EQ(g->ColumnCount(), 4);
    ASSERT_EQ(g->RowCount(), 16);
    EXPECT_EQ(g->Cells(1, 0), "Ozone");
    EXPECT_EQ(g->Cells(0, 6), "Std. error");
    EXPECT_EQ(g->Cells(1, 1), "10");
    EXPECT_EQ(g->Cells(1, 7), "129.0667");
    EXPECT_EQ(g->Cells(2, 1), "5");
    EXPECT_EQ(g->Cells(2, 14), "?");          // a value <= 0: no geometric mean
    EXPECT_EQ(g->Cells(2, 12), "0.7767462");  // R: e1071::skewness(c(10,-1.5,4,3.25,2), type=2)
    EXPECT_EQ(g->Cells(3, 1), "1");
    EXPECT_EQ(g->Cells(3, 8), "0");  // one value: no spread
    EXPECT_EQ(g->Cells(3, 11), "7");

    // Copy gives the grid's text, headers included.
    f->copyButtonClick();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith("\tOzone\tNeg\tOne\r\nN\t10\t5\t1\r\n")) << copied.toStdString();
    // Print goes through the print dialog.
    const int printed = dialogs().printCount;
    f->printButtonClick();
    EXPECT_EQ(dialogs().printCount, printed + 1);
}

TEST_F(UnisummaryWindowTest, BootstrapWidensAndNarrowsTheGrid) {
    TunisummaryForm* f = run("A1:C12");
    ASSERT_NE(f, nullptr);
    f->bootnEdit->setText("999");
    f->bootComb->setCurrentIndex(2);  // BCa
    f->bootCheck->setChecked(true);
    TResultGrid* g = f->univarGrid;
    ASSERT_EQ(g->ColumnCount(), 10);
    EXPECT_EQ(g->Cells(1, 0), "Ozone");
    EXPECT_EQ(g->Cells(2, 0), "Lower conf.");
    EXPECT_EQ(g->Cells(3, 0), "Upper conf.");
    EXPECT_EQ(g->Cells(2, 1), "10");
    EXPECT_EQ(g->Cells(2, 2), "");
    EXPECT_FALSE(f->processing);
    EXPECT_TRUE(f->closeButton->isEnabled() && f->recomputeButton->isEnabled());
    EXPECT_FALSE(f->progressBar->isVisible());
    bool ok = false;
    const double lower = g->Cells(2, 5).toDouble(&ok);
    ASSERT_TRUE(ok);
    const double upper = g->Cells(3, 5).toDouble(&ok);
    ASSERT_TRUE(ok);
    EXPECT_LT(lower, 20.8);
    EXPECT_GT(upper, 20.8);

    // Recompute draws new replicates.
    const QString before = g->Cells(2, 7) + g->Cells(3, 7) + g->Cells(2, 13) + g->Cells(3, 13);
    f->recomputeButton->click();
    EXPECT_NE(g->Cells(2, 7) + g->Cells(3, 7) + g->Cells(2, 13) + g->Cells(3, 13), before);

    f->bootCheck->setChecked(false);
    EXPECT_EQ(g->ColumnCount(), 4);
    EXPECT_EQ(g->Cells(3, 0), "One");
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(UnisummaryWindowTest, UnusableReplicateCountsComputeNothing) {
    TunisummaryForm* f = run("A1:A12");
    ASSERT_NE(f, nullptr);
    for (const auto& [text, message] :
         {std::pair{"38", "Bootstrap N must be a whole number from 39 to 1000000"},
          std::pair{"500.5", "'500.5' is not a valid integer value"},
          std::pair{"many", "'many' is not a valid integer value"}}) {
        dialogs().clear();
        f->bootnEdit->setText(text);
        f->bootCheck->setChecked(true);
        EXPECT_EQ(dialogs().errors(), QStringList{message}) << text;
        EXPECT_EQ(f->univarGrid->ColumnCount(), 2) << text;
        {
            const QSignalBlocker block(f->bootCheck);
            f->bootCheck->setChecked(false);
        }
    }
}

TEST_F(UnisummaryWindowTest, BadSelectionsShowTheirErrorAndReleaseTheSelection) {
    testkit::typeCell(form(), testkit::gridColumn("D"), 4, "abc");
    TunisummaryForm* f = run("A1:A12");
    ASSERT_NE(f, nullptr);
    const QString shown = gridtotext(*f->univarGrid);
    // A selection that getcolumns refuses: its message, and the old grid stays.
    f->hide();
    select("D1:D3");
    form().menuAction("Univariate>Summary statistics")->trigger();
    ASSERT_EQ(dialogs().errors().size(), 1);
    EXPECT_TRUE(dialogs().errors()[0].startsWith("Invalid value \"ABC\" in row"))
        << dialogs().errors()[0].toStdString();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->columns, nullptr);
    // Recompute and the Bootstrap box find no selection and compute nothing.
    f->recomputeButton->click();
    f->bootnEdit->setText("999");
    f->bootCheck->setChecked(true);
    EXPECT_EQ(gridtotext(*f->univarGrid), shown);
    EXPECT_EQ(dialogs().errors().size(), 1);
}

TEST_F(UnisummaryWindowTest, OnlyGroupColumnsSelected) {
    const int d = testkit::gridColumn("D");
    testkit::typeCell(form(), d, 1, "Group");
    for (int row = 3; row <= 5; ++row) testkit::typeCell(form(), d, row, "g");
    TunisummaryForm* f = run("D1:D3");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList{"No data columns selected"});
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->columns, nullptr);
}

TEST_F(UnisummaryWindowTest, ClicksOnBootstrapDuringARunStartNothing) {
    TunisummaryForm* f = run("A1:A12");
    ASSERT_NE(f, nullptr);
    f->bootnEdit->setText("9999");
    bool sawProcessing = false;
    int clicks = 0;
    // Fires at the first message processing of the run: off and on again, with a count that
    // a second computation would refuse in an error box.
    QTimer::singleShot(0, f, [&] {
        ++clicks;
        sawProcessing = f->processing;
        f->bootnEdit->setText("5");
        f->bootCheck->setChecked(false);
        f->bootCheck->setChecked(true);
        f->bootCheck->setChecked(false);
    });
    f->bootCheck->setChecked(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(sawProcessing);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_FALSE(f->processing);
    // The box shows what the grid holds: the intervals of the run.
    EXPECT_TRUE(f->bootCheck->isChecked());
    EXPECT_EQ(f->univarGrid->ColumnCount(), 4);
}

}  // namespace unisummary
