// Summaries drawn by the statistical plots: bins, kernel bandwidth and density, order-statistic
// positions and the normal order statistic medians. Reference values from R and SciPy; the
// scripts are plotstats_reference.R and plotstats_reference.py beside this file.
#include "core/plotstats.h"

#include <QFile>
#include <QStringList>
#include <cmath>

#include "core/descriptive.h"
#include "support/testkit.h"
#include "support/numkit.h"
#include "support/offsetforms.h"

namespace {

using numkit::vec;

// The first 13 and 12 eruption durations of R's faithful data, and 9 cities of R's precip.
const TarrayD eruptions13 =
    vec({3.6, 1.8, 3.333, 2.283, 4.533, 2.883, 4.7, 3.6, 1.95, 4.35, 1.833, 3.917, 4.2});
const TarrayD eruptions12 =
    vec({3.6, 1.8, 3.333, 2.283, 4.533, 2.883, 4.7, 3.6, 1.95, 4.35, 1.833, 3.917});
const TarrayD precip9 = vec({67, 54.7, 7, 48.5, 14, 17.2, 20.7, 13, 43.4});

// The eruption column of tests/data/faithful.tsv (R's datasets::faithful).
TarrayD faithfulEruptions() {
    QFile f(QStringLiteral(VORN_TEST_DATA "/faithful.tsv"));
    TarrayD x{0.0};
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return x;
    f.readLine();
    while (!f.atEnd()) {
        const QStringList cells = QString::fromUtf8(f.readLine()).trimmed().split('\t');
        if (cells.size() >= 2) x.push_back(cells[1].toDouble());
    }
    return x;
}

TarrayD sorted(TarrayD x) {
    heapsort(int(x.size()) - 1, x);
    return x;
}

}  // namespace

TEST(PlotStats, RoundHalfEven) {
    const struct {
        double x, r;
    } cases[] = {{2.5, 2},    {7.5, 8}, {3.5, 4}, {-2.5, -2}, {-3.5, -4},
                 {2.4999, 2}, {0.5, 0}, {1.5, 2}, {6.51, 7},  {-0.2, 0}};
    for (const auto& c : cases) EXPECT_EQ(roundhalfeven(c.x), c.r) << c.x;
}

TEST(PlotStats, KernelWidthIsBwNrd0WithTheRulesQuartiles) {
    EXPECT_NEAR(kernelwidth(eruptions13), 0.56911741533861371, 1e-14);
    EXPECT_NEAR(kernelwidth(precip9), 12.637381958063926, 1e-12);
    EXPECT_NEAR(kernelwidth(eruptions12), 0.58417016684402012, 1e-14);
    // A zero interquartile range leaves the standard deviation: 1, 1, 1, 1, 5 has Q1 = Q3 = 1.
    const TarrayD tied = vec({1, 1, 1, 1, 5});
    EXPECT_NEAR(kernelwidth(tied), 0.9 * stdev(tied) * std::pow(5.0, -0.2), 1e-14);
    EXPECT_EQ(kernelwidth(vec({4, 4, 4})), 0);
    EXPECT_EQ(kernelwidth(vec({})), 0);
}

TEST(PlotStats, HistogramBins) {
    EXPECT_EQ(histbins(eruptions13), 2);
    // All 272 eruptions of R's faithful give 5.69 bin widths: 6 bins.
    const TarrayD all = faithfulEruptions();
    ASSERT_EQ(all.size(), 273u);
    EXPECT_EQ(histbins(all), 6);
    // No spread at all, and no spread between the quartiles: two bins.
    EXPECT_EQ(histbins(vec({3, 3, 3, 3})), 2);
    EXPECT_EQ(histbins(vec({1, 1, 1, 1, 1, 1, 1, 1, 1000})), 2);
    EXPECT_EQ(histbins(vec({7})), 2);
    // Tightly packed values with one far outlier would ask for about 3e9 bins.
    TarrayD packed = newVector(100);
    for (int i = 1; i <= 100; ++i) packed[std::size_t(i)] = i / 100.0;
    packed[100] = 1e9;
    EXPECT_EQ(histbins(packed), maxHistogramBins);
}

TEST(PlotStats, RankValuesAreTypeSixQuantilesOrRoundedRanks) {
    const TarrayD s13 = sorted(eruptions13), s12 = sorted(eruptions12);
    const BoxSummary b13 = boxsummary(s13, 1, false);
    EXPECT_NEAR(b13.q1, 2.1164999999999998, 1e-14);
    EXPECT_NEAR(b13.median, 3.6, 1e-14);
    EXPECT_NEAR(b13.q3, 4.2750000000000004, 1e-14);
    const BoxSummary b12 = boxsummary(s12, 1, false);
    EXPECT_NEAR(b12.q1, 2.0332499999999998, 1e-14);
    EXPECT_NEAR(b12.median, 3.4664999999999999, 1e-14);
    EXPECT_NEAR(b12.q3, 4.2417499999999997, 1e-14);
    const struct {
        double p, value;
    } percent[] = {{1, 1.8},     {10, 1.8099000000000001}, {37, 2.7689999999999997},
                   {50, 3.4665}, {90, 4.6499000000000006}, {99, 4.7}};
    for (const auto& c : percent)
        EXPECT_NEAR(percentilevalue(s12, c.p, true), c.value, 1e-13) << c.p;

    // Rounded ranks on 1..9: ranks 2.5, 5 and 7.5 give the 2nd, 5th and 8th values.
    const TarrayD nine = vec({1, 2, 3, 4, 5, 6, 7, 8, 9});
    const BoxSummary r9 = boxsummary(nine, 0, false);
    EXPECT_EQ(r9.q1, 2);
    EXPECT_EQ(r9.median, 5);
    EXPECT_EQ(r9.q3, 8);
    EXPECT_EQ(boxsummary(nine, 1, false).q1, 2.5);
    // 1, 2, 3, 4: ranks 0.05, 2.5 and 5 at 1 %, 50 % and 100 %.
    const TarrayD four = vec({1, 2, 3, 4});
    EXPECT_EQ(percentilevalue(four, 1, false), 1);
    EXPECT_EQ(percentilevalue(four, 50, false), 2);
    EXPECT_EQ(percentilevalue(four, 100, false), 4);
    EXPECT_EQ(percentilevalue(four, 50, true), 2.5);
    EXPECT_EQ(percentilevalue(four, 10, true), 1);
    EXPECT_EQ(percentilevalue(four, 90, true), 4);
    // One value: a box of zero height there, with either method.
    for (int method : {0, 1}) {
        const BoxSummary one = boxsummary(vec({6}), method, true);
        EXPECT_EQ(one.q1, 6);
        EXPECT_EQ(one.q3, 6);
        EXPECT_EQ(one.upperWhisker, 6);
    }
    EXPECT_EQ(boxsummary(vec({}), 0, true).median, 0);
    EXPECT_EQ(rankvalue(vec({}), 1, true), 0);
}

TEST(PlotStats, WhiskersStopAtTheInnerFences) {
    // Twelve values: ranks 3.25 and 9.75 round to 3 and 10, so Q1 = 2 and Q3 = 9, IQR 7; inner
    // fences -8.5 and 19.5, outer fences -19 and 30.
    const TarrayD x = vec({-10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 40});
    const BoxSummary b = boxsummary(x, 0, true);
    EXPECT_EQ(b.q1, 2);
    EXPECT_EQ(b.q3, 9);
    EXPECT_EQ(b.lowerInner, -8.5);
    EXPECT_EQ(b.upperInner, 19.5);
    EXPECT_EQ(b.lowerOuter, -19);
    EXPECT_EQ(b.upperOuter, 30);
    EXPECT_EQ(b.upperWhisker, 9);
    EXPECT_EQ(b.lowerWhisker, 1);
    const BoxSummary all = boxsummary(x, 0, false);
    EXPECT_EQ(all.upperWhisker, 40);
    EXPECT_EQ(all.lowerWhisker, -10);
}

TEST(PlotStats, HistogramCountsAgreeWithR) {
    const TarrayI c = histogramcounts(eruptions13, 5, 1.8, 4.7);
    EXPECT_EQ(c, TarrayI({0, 4, 1, 1, 3, 4}));
    // Only values within the range count, except that truncation toward zero puts values less
    // than one bin width below the start into the first bin.
    const TarrayI edge = histogramcounts(vec({-0.5, -1.5, 0, 10, 10.5, 5}), 10, 0, 10);
    EXPECT_EQ(edge, TarrayI({0, 2, 0, 0, 0, 0, 1, 0, 0, 0, 1}));
    // A value far outside the range is skipped, not turned into an enormous bin number.
    EXPECT_EQ(histogramcounts(vec({1e300, -1e300, 1}), 2, 0, 2), TarrayI({0, 0, 1}));
    EXPECT_EQ(histogramcounts(vec({1, 2}), 3, 2, 2), TarrayI({0, 0, 0, 0}));
}

// Iris B:E with the default 10 bins from 0.1 to 7.9 (width 0.78): the petal lengths and sepal
// widths of 4.0 lie on the edge 0.1 + 5 x 0.78 and fall in bin 6, in every written form of the
// data (tenths of cm as integers, tenths, tenths + 1000 ... and x 1E-7). Expected counts in exact
// arithmetic, from the decimals as written (Python's fractions):
//   from fractions import Fraction as F; import csv
//   rows = list(csv.reader(open('iris.tsv'), delimiter='\t'))[1:]
//   for c in 1..4: b = 10 if x == F('7.9') else int(10 * (F(r[c]) - F('0.1')) / F('7.8')) + 1
TEST(PlotStats, HistogramEdgesHoldInEveryWrittenForm) {
    QFile f(QStringLiteral(VORN_TEST_DATA "/iris.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    f.readLine();
    std::vector<std::vector<long long>> tenths(4);
    while (!f.atEnd()) {
        const QStringList cells = QString::fromUtf8(f.readLine()).trimmed().split('\t');
        for (int c = 0; c < 4; ++c)
            tenths[std::size_t(c)].push_back(std::llround(cells[c + 1].toDouble() * 10));
    }
    const std::vector<std::vector<int>> exact{{0, 0, 0, 0, 0, 11, 48, 49, 31, 11},
                                              {0, 0, 11, 96, 39, 4, 0, 0, 0, 0},
                                              {0, 44, 6, 1, 10, 34, 30, 20, 5, 0},
                                              {50, 52, 45, 3, 0, 0, 0, 0, 0, 0}};
    for (const auto form : offsetforms::allWritten)
        for (std::size_t c = 0; c < 4; ++c) {
            TarrayD x{0.0};
            for (const long long v : tenths[c]) x.push_back(offsetforms::written(v, form));
            const TarrayI counts = histogramcounts(x, 10, offsetforms::written(1, form),
                                                   offsetforms::written(79, form));
            EXPECT_EQ(std::vector<int>(counts.begin() + 1, counts.end()), exact[c])
                << offsetforms::name(form) << ", column " << c + 1;
        }
}

TEST(PlotStats, KernelDensityAgreesWithR) {
    const double h = kernelwidth(eruptions13);
    EXPECT_NEAR(kerneldensity(eruptions13, h, 1.5), 0.15598299007571248, 1e-14);
    EXPECT_NEAR(kerneldensity(eruptions13, h, 3), 0.23259291556420109, 1e-14);
    EXPECT_NEAR(kerneldensity(eruptions13, h, 4.5), 0.27389675803941643, 1e-14);
    EXPECT_EQ(kerneldensity(eruptions13, 0, 3), 0);
}

TEST(PlotStats, NormalOrderMediansAgreeWithProbplot) {
    const double osm[] = {-1.6264922940802453,
                          -1.146043799788281,
                          -0.8390849807293731,
                          -0.5961631839842505,
                          -0.38436112181836946,
                          -0.18866497312785252,
                          0.0,
                          0.18866497312785252,
                          0.38436112181836946,
                          0.5961631839842505,
                          0.8390849807293731,
                          1.146043799788281,
                          1.6264922940802453};
    const TarrayD m = normalordermedians(13);
    ASSERT_EQ(m.size(), 14u);
    // normquant is a refined rational approximation: good to about 1e-6.
    for (int k = 1; k <= 13; ++k) EXPECT_NEAR(m[std::size_t(k)], osm[k - 1], 2e-6) << k;
    const TarrayD two = normalordermedians(2);
    EXPECT_NEAR(two[1], -0.5449521356173604, 2e-6);
    EXPECT_NEAR(two[2], 0.5449521356173604, 2e-6);
    EXPECT_EQ(normalordermedians(0).size(), 1u);
}
