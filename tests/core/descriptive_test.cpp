#include "core/descriptive.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/resampling.h"
#include "support/numkit.h"
#include "support/offsetforms.h"
#include "support/testkit.h"

namespace {

// A 1-based vector from a list of values.
using numkit::vec;

// Reference values from R 4.2 with e1071 (script kept here):
//   library(e1071); options(digits = 17)
//   x <- c(4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14, 2.9, 7.25)
//   y <- c(1.2, 3.4, 2.2, 5.1, 0.3, 2.9, 4.4, 1.1, 3.3, 2.0, 6.5, 0.8)
//   mean(x); sum(x); var(x); sd(x); skewness(x, type = 2); kurtosis(x, type = 2)
//   exp(mean(log(x))); median(x); quantile(x, c(0.25, 0.75), type = 6); cov(x, y)
const TarrayD sampleX =
    vec({4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14, 2.9, 7.25});
const TarrayD sampleY = vec({1.2, 3.4, 2.2, 5.1, 0.3, 2.9, 4.4, 1.1, 3.3, 2.0, 6.5, 0.8});

}  // namespace

TEST(Descriptive, MomentsAgreeWithR) {
    const double tol = 1e-13;
    EXPECT_NEAR(mean(sampleX), 5.0391666666666666, tol);
    EXPECT_NEAR(total(sampleX), 60.469999999999999, tol);
    EXPECT_NEAR(variance(sampleX), 1.1385719696969698, tol);
    EXPECT_NEAR(stdev(sampleX), 1.0670388791871503, tol);
    EXPECT_NEAR(skewness(sampleX), 0.12656835997522339, tol);
    EXPECT_NEAR(kurtosis(sampleX), 1.6791167269768712, tol);
    EXPECT_NEAR(geomean(sampleX), 4.9299117498079124, tol);
    EXPECT_NEAR(covariance(sampleX, sampleY, 12), -0.5271212121212121, tol);
    EXPECT_NEAR(median(sampleX), 5.155, tol);
}

// x = 1..6, y = 2, 1, 4, 3, 6, 5 (by hand): Sxy = 14.5 about the means 3.5, cov = 2.9. Whole
// numbers stay exact at the offsets, so the covariance is 2.9 there too; at a scale k it is
// 2.9 k^2, undefined (NaN) beyond the double range.
TEST(Descriptive, CovarianceAtOffsetsAndScales) {
    const std::vector<double> x{0, 1, 2, 3, 4, 5, 6}, y{0, 2, 1, 4, 3, 6, 5};
    for (offsetforms::Form f : offsetforms::allForms) {
        SCOPED_TRACE(offsetforms::name(f));
        const double k = f == offsetforms::Form::Times1e_150  ? 1e-150
                         : f == offsetforms::Form::Times1e150 ? 1e150
                                                              : 1.0;
        const double c = covariance(offsetforms::apply(x, f), offsetforms::apply(y, f), 6);
        EXPECT_NEAR(c / (k * k), 2.9, 2.9 * 1e-14);
    }
    TarrayD big(x), tiny(x);
    for (std::size_t i = 1; i < x.size(); ++i) {
        big[i] = x[i] * 1e175;
        tiny[i] = x[i] * 1e-175;
    }
    EXPECT_TRUE(std::isnan(covariance(big, big, 6)));
    EXPECT_TRUE(std::isnan(covariance(tiny, tiny, 6)));
    // cov(1e175 x, 1e-175 y) = 2.9 is in range although neither column's squares are.
    TarrayD ty(y);
    for (std::size_t i = 1; i < y.size(); ++i) ty[i] = y[i] * 1e-175;
    EXPECT_NEAR(covariance(big, ty, 6), 2.9, 2.9 * 1e-14);
}

TEST(Descriptive, SkewnessAndKurtosisOfManyValues) {
    // R: i <- 1:2000; z <- exp(1.3 * sin(i)) + 0.0005 * i
    //    skewness(z, type = 2); kurtosis(z, type = 2)
    TarrayD z(2001, 0.0);
    for (int i = 1; i <= 2000; ++i) z[i] = std::exp(1.3 * std::sin(double(i))) + 0.0005 * i;
    EXPECT_NEAR(skewness(z), 0.58310659969693435, 1e-12);
    EXPECT_NEAR(kurtosis(z), -0.9900620193479851, 1e-12);
}

TEST(Descriptive, MissingValuesAreSkippedWhereDocumented) {
    const TarrayD x = vec({missing, 2.0, missing, 4.0, 9.0});
    EXPECT_DOUBLE_EQ(mean(x), 5.0);
    EXPECT_DOUBLE_EQ(total(x), 15.0);
    EXPECT_DOUBLE_EQ(variance(x), 13.0);
    EXPECT_DOUBLE_EQ(stdev(x), std::sqrt(13.0));

    const TarrayD none = vec({missing, missing});
    EXPECT_EQ(mean(none), 0.0);
    EXPECT_EQ(total(none), 0.0);
    EXPECT_EQ(variance(none), 0.0);
    EXPECT_EQ(variance(vec({missing, 3.0})), 0.0);
    // An empty vector and a vector without its element 0 are empty samples.
    EXPECT_EQ(mean(TarrayD{}), 0.0);
    EXPECT_EQ(variance(TarrayD{0.0}), 0.0);
    EXPECT_EQ(median(TarrayD{0.0}), 0.0);
    EXPECT_TRUE(std::isnan(geomean(TarrayD{0.0})));
}

TEST(Descriptive, ShapeStatisticsOfSmallSamples) {
    EXPECT_EQ(skewness(vec({1.0, 3.0})), 0.0);
    EXPECT_EQ(skewness(vec({4.0, 4.0, 4.0, 4.0})), 0.0);
    EXPECT_EQ(kurtosis(vec({4.0, 4.0, 4.0, 4.0})), 0.0);
    EXPECT_EQ(kurtosis(vec({7.0})), 0.0);
    // Three values (1, 2, 6): mean 3, s = sqrt(7), sum z^4 = (16 + 1 + 81)/49 = 2.
    EXPECT_NEAR(kurtosis(vec({1.0, 2.0, 6.0})), 2.0 / 3.0 - 3.0, 1e-15);
    // Skewness of (1, 2, 6) by hand: 3/(2*1) * (-8 - 1 + 27)/7^1.5.
    EXPECT_NEAR(skewness(vec({1.0, 2.0, 6.0})), 1.5 * 18.0 / std::pow(7.0, 1.5), 1e-15);
}

// A missing code enters the moments as the value it is, while mean and stdev come from the
// known values (1, 3): mean 2, s = sqrt 2, so the code's z is d = (2147483647 - 2)/sqrt 2 and
// the others' z are -+1/sqrt 2. By hand: skewness 3/(2*1) * d^3; kurtosis (d^4 + 1/2)/3 - 3.
TEST(Descriptive, ShapeStatisticsCountTheMissingCodeAsAValue) {
    const double d = (missing - 2.0) / std::sqrt(2.0);
    EXPECT_NEAR(skewness(vec({1.0, missing, 3.0})) / (1.5 * d * d * d), 1.0, 1e-12);
    EXPECT_NEAR(kurtosis(vec({1.0, missing, 3.0})) / ((d * d * d * d + 0.5) / 3.0 - 3.0), 1.0,
                1e-12);
}

TEST(Descriptive, GeometricMean) {
    EXPECT_DOUBLE_EQ(geomean(vec({2.0, 8.0})), 4.0);
    // A zero makes the product 0, and its cube root: 0 wherever the zero stands.
    for (const TarrayD& x :
         {vec({2.0, 0.0, 8.0}), vec({0.0, 2.0, 8.0}), vec({8.0, 2.0, 0.0}), vec({0.0, 0.0})})
        EXPECT_EQ(geomean(x), 0.0);
    // A negative value leaves it undefined, also beside a zero and after one.
    for (const TarrayD& x : {vec({2.0, -1.0}), vec({0.0, -1.0}), vec({-1.0, 0.0, 4.0}),
                             vec({2.0, 0.0, 8.0, -3.0}), vec({2.0, NAN})})
        EXPECT_TRUE(std::isnan(geomean(x)));
}

TEST(Descriptive, QuantileByInterpolation) {
    // R: quantile(c(1, 2, 3, 4), c(0.25, 0.75), type = 6) gives 1.25 and 3.75.
    const TarrayD four = vec({1.0, 2.0, 3.0, 4.0});
    EXPECT_DOUBLE_EQ(quantileinterp(four, 0.25), 1.25);
    EXPECT_DOUBLE_EQ(quantileinterp(four, 0.75), 3.75);
    // Positions outside 1..n are held at the ends.
    EXPECT_EQ(quantileinterp(vec({5.0}), 0.25), 5.0);
    EXPECT_EQ(quantileinterp(vec({1.0, 2.0}), 0.75), 2.0);
    EXPECT_EQ(quantileinterp(vec({1.0, 2.0}), 0.25), 1.0);
    EXPECT_EQ(quantileinterp(four, std::nan("")), 1.0);
    EXPECT_EQ(quantileinterp(TarrayD{0.0}, 0.5), 0.0);

    TarrayD sorted = sampleX;
    heapsort(12, sorted);
    EXPECT_NEAR(quantileinterp(sorted, 0.25), 4.5075000000000003, 1e-13);
    EXPECT_NEAR(quantileinterp(sorted, 0.75), 5.5175000000000001, 1e-13);
}

TEST(Descriptive, MedianLeavesItsArgumentAlone) {
    const TarrayD x = vec({3.0, 1.0, 2.0});
    TarrayD before = x;
    EXPECT_EQ(median(x), 2.0);
    EXPECT_EQ(x, before);
    EXPECT_EQ(median(vec({4.0, 1.0, 3.0, 2.0})), 2.5);
    EXPECT_EQ(median(vec({7.0})), 7.0);
}

TEST(Descriptive, SelectkPartitionsAroundTheKthValue) {
    // Every k of a vector with ties, compared with the sorted order.
    const TarrayD x = vec({5, 3, 9, 3, 1, 8, 8, 2, 7, 3, 6, 0, 4});
    TarrayD sorted = x;
    heapsort(13, sorted);
    for (int k = 1; k <= 13; ++k) {
        TarrayD w = x;
        EXPECT_EQ(selectk(k, 13, w), sorted[k]) << k;
        for (int i = 1; i < k; ++i) EXPECT_LE(w[i], w[k]) << k;
        for (int i = k + 1; i <= 13; ++i) EXPECT_GE(w[i], w[k]) << k;
    }
    TarrayD w = x;
    EXPECT_EQ(selectk(0, 13, w), 0.0);
    EXPECT_EQ(selectk(14, 13, w), 0.0);
}

TEST(Descriptive, FillMissingUsesMeansOfKnownValues) {
    TarrayDD a = newMatrix(3, 3);
    a[1] = {0, 1.0, missing, 5.0};
    a[2] = {0, missing, missing, 6.0};
    a[3] = {0, 3.0, missing, 7.0};
    fillmissing(a);
    EXPECT_EQ(a[2][1], 2.0);
    // A column without any known value keeps its codes; a full column is untouched.
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(a[r][2], missing);
    EXPECT_EQ(a[2][3], 6.0);

    // Imputed values never feed the mean of the same column.
    Tmyarray rec;
    rec.arr = newMatrix(4, 1);
    rec.arr[1][1] = missing;
    rec.arr[2][1] = 2.0;
    rec.arr[3][1] = missing;
    rec.arr[4][1] = 10.0;
    fillmissing(rec);
    EXPECT_EQ(rec.arr[1][1], 6.0);
    EXPECT_EQ(rec.arr[3][1], 6.0);

    TarrayDD empty;
    fillmissing(empty);  // nothing to do
    EXPECT_TRUE(empty.empty());
}

TEST(Descriptive, HeapsortsSortAndKeepPairs) {
    TarrayD x = vec({3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9});
    x[0] = -42.0;
    heapsort(15, x);
    TarrayD expected = vec({1, 1, 2, 3, 3, 4, 5, 5, 5, 6, 7, 8, 9, 9, 9});
    expected[0] = -42.0;  // element 0 is not touched
    EXPECT_EQ(x, expected);

    // A longer vector with many ties, against the standard library's sort.
    TarrayD many(1001);
    for (int i = 1; i <= 1000; ++i) many[i] = double((i * 7919) % 613 % 97);
    std::vector<double> ref(many.begin() + 1, many.end());
    std::sort(ref.begin(), ref.end());
    heapsort(1000, many);
    EXPECT_TRUE(std::equal(ref.begin(), ref.end(), many.begin() + 1));

    TarrayD one = vec({5.0});
    heapsort(1, one);
    EXPECT_EQ(one, vec({5.0}));

    // A count beyond the vector is held to its length; only the first n are sorted otherwise.
    TarrayD part = vec({4, 3, 2, 1});
    heapsort(2, part);
    EXPECT_EQ(part, vec({3, 4, 2, 1}));
    heapsort(10, part);
    EXPECT_EQ(part, vec({1, 2, 3, 4}));

    TarrayD key = vec({0.5, -2.0, 7.0, 3.0, -2.5, 1.0, 9.0, 0.0});
    TarrayD other(key.size());
    for (std::size_t i = 1; i < key.size(); ++i) other[i] = 10.0 * key[i] + 1.0;
    heapsort2(8, key, other);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(other[i], 10.0 * key[i] + 1.0) << i;
        if (i > 1) {
            EXPECT_LE(key[i - 1], key[i]);
        }
    }
}

TEST(Descriptive, MidRanksAndTieSum) {
    double s = -1.0;
    TarrayD w = vec({1, 2, 2, 2, 5});
    crank(5, w, s);
    EXPECT_EQ(w, vec({1, 3, 3, 3, 5}));
    EXPECT_EQ(s, 24.0);

    TarrayD single = vec({7});
    crank(1, single, s);
    EXPECT_EQ(single, vec({1}));
    EXPECT_EQ(s, 0.0);

    TarrayD none{0.0};
    crank(0, none, s);
    EXPECT_EQ(s, 0.0);

    // R: w <- c(3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9); rank(sort(w))
    //    t <- table(w); sum(t^3 - t)  gives 60
    TarrayD v = vec({3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9});
    heapsort(15, v);
    crank(15, v, s);
    EXPECT_EQ(v, vec({1.5, 1.5, 3, 4.5, 4.5, 6, 8, 8, 8, 10, 11, 12, 14, 14, 14}));
    EXPECT_EQ(s, 60.0);

    // A tied run at the end, and all values tied.
    TarrayD tail = vec({1, 2, 2});
    crank(3, tail, s);
    EXPECT_EQ(tail, vec({1, 2.5, 2.5}));
    EXPECT_EQ(s, 6.0);
    TarrayD all = vec({4, 4, 4, 4});
    crank(4, all, s);
    EXPECT_EQ(all, vec({2.5, 2.5, 2.5, 2.5}));
    EXPECT_EQ(s, 60.0);
}

TEST(Descriptive, ComputedValuesTieWhenEqualInExactArithmetic) {
    // Whole numbers carry no rounding: crank's ranks and tie sums.
    for (const TarrayD& sorted : {vec({1, 2, 2, 2, 5}), vec({1, 2, 2}), vec({4, 4, 4, 4}), vec({7}),
                                  vec({1, 1, 2, 3, 3, 4, 5, 5, 5, 6, 7, 8, 9, 9, 9})}) {
        TarrayD a = sorted, b = sorted;
        double sa = -1, sb = -1;
        crank(sizeOf(a), a, sa);
        crankRounded(sizeOf(b), b, sb, TarrayD(sorted.size(), 0.0));
        EXPECT_EQ(b, a);
        EXPECT_EQ(sb, sa);
    }

    // Differences of decimals that are equal in exact arithmetic but not after rounding:
    // 0.3 - 0.2 < 0.1 = 0.2 - 0.1, and 0.5 - 0.3, 0.6 - 0.4, 0.8 - 0.6 are 0.2 three ways. Each
    // carries 8 units in the last place of the two values it was formed from.
    const double pairs[][2] = {{0.3, 0.2}, {0.2, 0.1}, {0.5, 0.3},
                               {0.6, 0.4}, {0.8, 0.6}, {0.7, 0.4}};
    TarrayD d{0.0}, rounding{0.0};
    for (const auto& p : pairs) {
        d.push_back(p[0] - p[1]);
        rounding.push_back(roundingOf(p[0] + p[1]).slack);
    }
    ASSERT_NE(d[1], d[2]);
    ASSERT_NE(d[3], d[4]);
    heapsort2(6, d, rounding);
    double s = -1;
    crankRounded(6, d, s, rounding);
    EXPECT_EQ(d, vec({1.5, 1.5, 4, 4, 4, 6}));
    EXPECT_EQ(s, 6.0 + 24.0);

    // A run is anchored at its first value: values each within the slack of the next, but not
    // of the first, start a new run instead of chaining into one.
    TarrayD chain = vec({1, 1 + 0.8e-12, 1 + 1.6e-12, 1 + 2.4e-12});
    crankRounded(4, chain, s, TarrayD(5, 1e-12));
    EXPECT_EQ(chain, vec({1.5, 1.5, 3.5, 3.5}));

    // heapsort2Rounded moves the partners of tied keys as heapsort2 moves them for the exact
    // keys: the same pairs written as whole numbers and as tenths leave their partners in one
    // order, and on whole numbers it is heapsort2.
    const int a[] = {5, 8, 3, 9, 12, 7, 6, 10, 4, 11, 14, 9};
    const int b[] = {3, 6, 5, 6, 9, 10, 9, 4, 1, 5, 13, 10};
    TarrayD wholeKey{0.0}, tenthKey{0.0}, partner{0.0}, wholeRounding{0.0}, tenthRounding{0.0};
    for (int i = 0; i < 12; ++i) {
        wholeKey.push_back(std::fabs(double(a[i] - b[i])));
        tenthKey.push_back(std::fabs(a[i] / 10.0 - b[i] / 10.0));
        partner.push_back(i + 1);
        wholeRounding.push_back(roundingOf(a[i] + b[i]).slack);
        tenthRounding.push_back(roundingOf((a[i] + b[i]) / 10.0).slack);
    }
    TarrayD exactKey = wholeKey, exactOrder = partner;
    heapsort2(12, exactKey, exactOrder);
    TarrayD wholeOrder = partner, tenthOrder = partner;
    heapsort2Rounded(12, wholeKey, wholeOrder, wholeRounding);
    heapsort2Rounded(12, tenthKey, tenthOrder, tenthRounding);
    EXPECT_EQ(wholeOrder, exactOrder);
    EXPECT_EQ(tenthOrder, exactOrder);
    TarrayD roundedOrder = partner;
    tenthKey.assign(1, 0.0);
    for (int i = 0; i < 12; ++i) tenthKey.push_back(std::fabs(a[i] / 10.0 - b[i] / 10.0));
    heapsort2(12, tenthKey, roundedOrder);
    EXPECT_NE(roundedOrder, exactOrder);  // what the rounding alone makes of them
}

// Equal values have no spread: not a rounding residue that skewness would blow up.
TEST(Descriptive, EqualValuesHaveNoSpread) {
    for (double v : {0.1, 1.0 / 3.0, 123456.789, -7e-5}) {
        TarrayD x(11, v);
        EXPECT_EQ(mean(x), v);
        EXPECT_EQ(variance(x), 0.0);
        EXPECT_EQ(skewness(x), 0.0);
        EXPECT_EQ(kurtosis(x), 0.0);
    }
}

// Data far from 1 in size: every statistic that a double can hold comes out as for the same
// data near 1; a variance beyond the double range is NaN. For x = (1, 2, 3, 4, 10) in R:
//   sd(x) 3.5355339059327378; mean(x) 4; exp(mean(log(x))) 2.9925557394776896
//   z <- (x - mean(x))/sd(x); 5/(4*3)*sum(z^3) 1.697056274847714
//   5*6/(4*3*2)*sum(z^4) - 3*16/(3*2) 3.151999999999999
TEST(Descriptive, MomentsOfVeryLargeAndVerySmallValues) {
    for (double scale : {1e200, 1e-300, 1e150, 1e-150}) {
        const TarrayD x = numkit::vecOf(5, [scale](int i) { return (i == 5 ? 10.0 : i) * scale; });
        EXPECT_NEAR(mean(x), 4 * scale, 1e-15 * 4 * scale) << scale;
        EXPECT_NEAR(stdev(x), 3.5355339059327378 * scale, 1e-14 * 3.54 * scale) << scale;
        EXPECT_NEAR(skewness(x), 1.697056274847714, 1e-13) << scale;
        EXPECT_NEAR(kurtosis(x), 3.151999999999999, 1e-13) << scale;
        // The logarithms carry an absolute rounding of about 1e-16 |ln x|.
        EXPECT_NEAR(geomean(x), 2.9925557394776896 * scale, 2e-13 * 3 * scale) << scale;
        const double v = variance(x);
        if (scale == 1e200 || scale == 1e-300)
            EXPECT_TRUE(std::isnan(v)) << scale;  // 12.5e400, 12.5e-600
        else
            EXPECT_NEAR(v, 12.5 * scale * scale, 1e-14 * 12.5 * scale * scale) << scale;
    }
    // Values of both signs near the largest double: the median and quartiles stay finite.
    const TarrayD wide = numkit::vec({-1.7e308, -1e308, 1e308, 1.7e308});
    EXPECT_EQ(median(wide), 0.0);
    EXPECT_NEAR(quantileinterp(wide, 0.5), 0.0, 1e292);
    EXPECT_TRUE(std::isfinite(stdev(wide)));
}
