// Autoassociation of nominal sequences; numbers from autoassoc_reference.R (written apart from
// the program, exact test by brute force) and by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/timeseries/autoassocCalc.h"
#include "support/numkit.h"

namespace {

// Builds the array layout the calculation expects: values sit at 1..n and slot 0 is a filler, so
// {1, 2} becomes {0, 1, 2}. The length is therefore passed separately as n, not taken from size().
TarrayD sequence(std::initializer_list<double> v) {
    TarrayD x(1, 0.0);
    x.insert(x.end(), v.begin(), v.end());
    return x;
}

}  // namespace

TEST(AutoassocCalc, AssociationsAndChiSquare) {
    // The missing cell counts neither as a state nor as a pair partner. The 15 others hold 6, 5
    // and 4 equal states, so E = (36 + 25 + 16 - 15) / (225 - 15) = 62 / 210 = 0.2952.
    const TarrayD x = sequence({1, 2, 1, 3, 1, 2, 2, 3, 3, 1, 2, 1, missing, 3, 2, 1});
    const autoassoc::Result r = autoassoc::associations(x, 16, 8);
    EXPECT_NEAR(r.expected, 0.295238095238, 1e-11);
    // Lags 0 to 3, stored at cvec[1] to cvec[4]. Lag 1 has 15 neighbouring pairs, 2 of them lost
    // to the missing cell; 2 of the remaining 13 are equal, giving 0.1538.
    const double assoc[] = {1.0, 0.153846153846, 0.25, 0.0};
    const double p[] = {1.19225954756e-08, 0.415877357088, 0.978362254793, 0.0693466902094};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(r.cvec[std::size_t(k + 1)], assoc[k], 1e-11) << k;
        EXPECT_NEAR(r.pvec[std::size_t(k + 1)], p[k], 1e-9 * (1 + 1e8 * p[k])) << k;
    }
    // A B A B A B by hand: E = (9 + 9 - 6) / (36 - 6) = 0.4; lag 1 none equal, lag 2 all.
    const autoassoc::Result ab = autoassoc::associations(sequence({1, 2, 1, 2, 1, 2}), 6, 3);
    EXPECT_DOUBLE_EQ(ab.expected, 0.4);
    EXPECT_EQ(ab.cvec[2], 0.0);
    EXPECT_EQ(ab.cvec[3], 1.0);
    // Every state different: E = 0, the chi-square test has no definition (no division by 0).
    const autoassoc::Result distinct = autoassoc::associations(sequence({1, 2, 3, 4, 5}), 5, 2);
    EXPECT_EQ(distinct.expected, 0.0);
    EXPECT_TRUE(std::isnan(distinct.pvec[2]));
}

TEST(AutoassocCalc, ExactTest) {
    const TarrayD y = sequence({1, 2, 3, 1, 2, 1, 3, 2, 3, 1});
    EXPECT_DOUBLE_EQ(autoassoc::admissibleArrangements(y, 10), 248.0);
    // By inclusion and exclusion: 90 distinct orders of 1 1 2 2 3 3, less those with equal
    // neighbours, leave 90 - 3 * 30 + 3 * 12 - 6 = 30.
    EXPECT_DOUBLE_EQ(autoassoc::admissibleArrangements(sequence({1, 1, 2, 2, 3, 3}), 6), 30.0);
    const autoassoc::Result r = autoassoc::associations(y, 10, 5);
    TarrayD p;
    double total = 0.0;
    autoassoc::norepPerm(y, 10, r.cvec, p, total);
    EXPECT_EQ(total, 248.0);
    // Each p is the share of the 248 admissible orders whose association at that lag is at least
    // the observed one. Lag 1 gives 1 because y has no equal neighbours, so its association of 0
    // is reached by every such order.
    const double expected[] = {1.0, 1.0, 0.927419354839, 0.370967741935, 0.580645161290};
    for (int k = 0; k < 5; ++k) EXPECT_NEAR(p[std::size_t(k + 1)], expected[k], 1e-11) << k;
    // Successive equal states: a lag-1 association no admissible rearrangement reaches.
    const TarrayD z = sequence({1, 1, 2, 3, 2, 3});
    const autoassoc::Result rz = autoassoc::associations(z, 6, 3);
    autoassoc::norepPerm(z, 6, rz.cvec, p, total);
    EXPECT_EQ(p[2], 0.0);
    EXPECT_EQ(p[1], 1.0);
}

TEST(AutoassocCalc, Checks) {
    const auto columns = [](std::vector<std::vector<double>> cols) {
        // Values follow the filler at index 0; nall counts the cells, missing ones included, but
        // not the filler.
        Tcolumns c;
        for (const auto& v : cols) {
            auto col = std::make_unique<Tcolumn>();
            col->nall = int(v.size());
            col->vec.assign(1, 0.0);
            col->vec.insert(col->vec.end(), v.begin(), v.end());
            c.columnlist.push_back(std::move(col));
        }
        return c;
    };
    EXPECT_EQ(autoassoc::check(columns({{1, 2, 1, 2}, {1, 2, 1, 2}})),
              "One column must be selected");
    EXPECT_EQ(autoassoc::check(columns({{1, 2, 1}})), "At least four values must be given");
    // A missing cell does not make a second state beside the 2s.
    EXPECT_EQ(autoassoc::check(columns({{2, 2, missing, 2}})), "All states equal");
    EXPECT_EQ(autoassoc::check(columns({{1, 2, 1, 2}})), "");
}
