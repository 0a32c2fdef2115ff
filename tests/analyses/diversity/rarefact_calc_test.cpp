// Individual rarefaction: curves and conditional standard errors against vegan's rarefy(se =
// TRUE) on BCI plot 1 and dune plot 2, the unconditional standard error against the formula
// worked in R (community_reference.R), the step sizes and the cells that are no taxa.
#include <gtest/gtest.h>

#include "analyses/diversity/rarefactCalc.h"
#include "diversitytestdata.h"
#include "support/numkit.h"

namespace rarefact {

TEST(RarefactCalc, CurvesAgreeWithVegan) {
    struct Point {
        int m;
        double E, se;
    };
    struct Case {
        const char* what;
        TarrayD x;
        Variance variance;
        std::vector<Point> points;
    };
    TarrayD dune2 = numkit::vecOf(30, [](int i) { return divtestdata::duneTable()[i][2]; });
    const Case cases[] = {
        {"BCI plot 1, conditional",
         divtestdata::bciPlot(1),
         Variance::Conditional,
         {{1, 1, 0},
          {100, 48.25351733156752, 3.29172459646811},
          {200, 67.80286093410062, 3.34367053761797},
          {447, 92.930803571428569, 0.253787869773927},
          {448, 93, 0}}},
        {"dune plot 2, conditional",
         dune2,
         Variance::Conditional,
         {{1, 1, 0},
          {5, 4.183781451753198, 0.700501811489367},
          {10, 6.761055318179842, 0.962671831085206}}},
        {"BCI plot 1, unconditional",
         divtestdata::bciPlot(1),
         Variance::Unconditional,
         {{1, 1, 0},
          {50, 32.0321401484524, 2.92512469597615},
          {200, 67.8028609341006, 3.95586147878554},
          {448, 93, 4.55422959393184}}},
    };
    for (const Case& c : cases) {
        const Curve r = rarefy(c.x, 1, c.variance);
        ASSERT_EQ(int(r.expected.size()) - 1, r.N) << c.what;
        for (const Point& p : c.points) {
            EXPECT_NEAR(r.expected[p.m], p.E, 1e-9) << c.what << " m=" << p.m;
            EXPECT_NEAR(r.se[p.m], p.se, 1e-9) << c.what << " m=" << p.m;
        }
    }
    EXPECT_EQ(rarefy(divtestdata::bciPlot(1), 1, Variance::None).se[100], 0);
}

TEST(RarefactCalc, StepsAndCellsThatAreNoTaxa) {
    EXPECT_EQ(stepFor(1000), 1);
    EXPECT_EQ(stepFor(1001), 10);
    EXPECT_EQ(stepFor(10001), 100);
    EXPECT_EQ(stepFor(100001), 1000);
    EXPECT_EQ(stepFor(1000001), 10000);
    // maxN = 1001: step 10, sizes 1, 11, ..., 991 (100 rows).
    const TarrayDD a = {{}, {0, 1000, 5}, {0, 1, 2}, {0, 0, 1}};
    const Result r = rarefactAll(a, 3, 2, false, Variance::Conditional);
    EXPECT_EQ(r.step, 10);
    EXPECT_EQ(r.K, 100);
    const QList<QStringList> rows = rarefactRows(r, {"A", "B"}, 1);
    EXPECT_EQ(rows[0], QStringList({"Samp size", "A", "Std.err 1s", "B", "Std.err 1s"}));
    EXPECT_EQ(rows[100][0], "991");
    EXPECT_EQ(rows[2][3], "");  // B has 8 individuals: no row for 11
    EXPECT_EQ(rarefactAll(a, 3, 2, true, Variance::None).K, 1001);

    // A missing cell is no taxon, never 2147483647 individuals; zeros, negatives and fractions
    // below 1 are none either.
    const Curve c = rarefy(numkit::vec({3, missing, 0, -2, 0.5, 2}), 1, Variance::Conditional);
    EXPECT_EQ(c.N, 5);
    EXPECT_NEAR(c.expected[5], 2, 1e-12);
    EXPECT_EQ(c.se[5], 0);
}

TEST(RarefactCalc, StepsCountedBeforeTheCurves) {
    // A: 3 taxa of 5 individuals, B: 2 taxa of 3 (a zero and a fraction are no taxa). Step 1:
    // A has 5 sizes, B 3. Per size the expectations cost one exponential a taxon, the
    // conditional variance one more a pair: 5 (3 + 3) + 3 (2 + 1) = 39; otherwise 5 3 + 3 2.
    TarrayDD arr = newMatrix(4, 2);
    const double a[4] = {3, 1, 1, 0.5}, b[4] = {2, 0, 1, 0};
    for (int i = 1; i <= 4; ++i) {
        arr[i][1] = a[i - 1];
        arr[i][2] = b[i - 1];
    }
    EXPECT_EQ(curveSteps(arr, 4, 2, false, Variance::Conditional), 39);
    EXPECT_EQ(curveSteps(arr, 4, 2, true, Variance::Unconditional), 21);
    EXPECT_EQ(curveSteps(arr, 4, 2, false, Variance::None), 21);
    EXPECT_TRUE(hasIndividuals(arr, 4, 2));
    for (int i = 1; i <= 4; ++i) arr[i][1] = arr[i][2] = 0.75;
    EXPECT_FALSE(hasIndividuals(arr, 4, 2));
    EXPECT_EQ(curveSteps(arr, 4, 2, false, Variance::Conditional), 0);
}

TEST(RarefactCalc, ProgressOverAllCurves) {
    // Two samples of 30 and 12 individuals at step 1: the sizes of both, in order.
    TarrayD one = newVector(3), two = newVector(3);
    one[1] = 10, one[2] = 15, one[3] = 5;
    two[1] = 4, two[2] = 4, two[3] = 4;
    TarrayDD arr = newMatrix(3, 2);
    for (int i = 1; i <= 3; ++i) {
        arr[i][1] = one[i];
        arr[i][2] = two[i];
    }
    std::vector<std::pair<long long, long long>> calls;
    const Result r =
        rarefactAll(arr, 3, 2, true, Variance::Conditional,
                    [&](long long done, long long total) { calls.emplace_back(done, total); });
    ASSERT_EQ(r.curves.size(), 2u);
    const std::vector<std::pair<long long, long long>> expected = {{0, 42}, {30, 42}};
    EXPECT_EQ(calls, expected);
    // The expectation at the full size is every taxon.
    EXPECT_NEAR(r.curves[0].expected[30], 3, 1e-9);
}

TEST(RarefactCalc, SampleSizesUpToTheIntegerRange) {
    // 2147483000 + 600 + 46 = 2147483646 individuals, the largest sample taken: step 10000,
    // 214748 sizes. E(1) = sum n_j/N = 1; at the last size, 2147470001, every taxon is present
    // (its chance of being missed is at most (13645/N)^46) so E = 3. The probabilities come
    // from differences of ln N! near 4.4e10, good to about 1e-5 here.
    const TarrayDD fits = {{}, {0, 2147483000}, {0, 600}, {0, 46}};
    EXPECT_TRUE(sizeError(fits, 3, 1).isEmpty());
    for (Variance v : {Variance::Conditional, Variance::Unconditional}) {
        const Result r = rarefactAll(fits, 3, 1, false, v);
        ASSERT_EQ(r.curves.size(), 1u);
        EXPECT_EQ(r.curves[0].N, 2147483646);
        EXPECT_EQ(r.step, 10000);
        ASSERT_EQ(r.K, 214748);
        EXPECT_NEAR(r.curves[0].expected[1], 1, 1e-4);
        if (v == Variance::Unconditional) {
            EXPECT_EQ(r.curves[0].se[1], 0);
        }
        EXPECT_NEAR(r.curves[0].expected[214748], 3, 1e-4);
    }
    // One more individual, a count of 1e308 or of 3e9, two counts of 1.5e9: refused. Zero,
    // negative and missing cells are no individuals.
    const QString message =
        "Too many individuals in a sample: the counts of a column must sum to at most 2147483646";
    const TarrayDD cases[] = {
        {{}, {0, 2147483000}, {0, 600}, {0, 47}},
        {{}, {0, 1e308}, {0, 1}, {0, 2}},
        {{}, {0, 3e9}, {0, 1}, {0, 1}},
        {{}, {0, 1.5e9}, {0, 1.5e9}, {0, 1}},
    };
    for (const TarrayDD& a : cases) EXPECT_EQ(sizeError(a, 3, 1), message);
    EXPECT_TRUE(sizeError({{}, {0, 2147483000}, {0, -5e9}, {0, missing}}, 3, 1).isEmpty());
}

}  // namespace rarefact
