// Diversity profiles: Hill numbers against vegan's renyi(hill = TRUE) on dune plots 1 and 2
// (community_reference.R), the orders 0, 1 and 2 by hand, and the bootstrap band.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/diversity/divfamilyCalc.h"
#include "diversitytestdata.h"
#include "support/numkit.h"

namespace divfamily {

TEST(DivfamilyCalc, ProfilesAgreeWithRenyi) {
    const TarrayDD dune = divtestdata::duneTable();
    // Orders 0, 0.04, 1, 2 and 3.96 (rows 1, 2, 26, 51, 100).
    const int rowsAt[] = {1, 2, 26, 51, 100};
    const double hill[2][5] = {
        {5, 4.96065049328428, 4.22272959155840, 3.76744186046512, 3.30299532234816},
        {10, 9.97897040997815, 9.51163970972931, 9.09278350515464, 8.42680148122458}};
    TarrayD value = newVector(norders);
    for (int s = 1; s <= 2; ++s) {
        const TarrayD x = numkit::vecOf(30, [&](int i) { return dune[i][s]; });
        profile(x, value);
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(value[rowsAt[k]], hill[s - 1][k], 1e-12) << s;
    }
    EXPECT_DOUBLE_EQ(order(26), 1.0);
    EXPECT_DOUBLE_EQ(order(100), 3.96);
    profile(numkit::vec({0, 0}), value);
    EXPECT_TRUE(std::isnan(value[1]));
}

// k equal counts have the Hill number k at every order (every proportion is 1/k), however large
// or small the counts; the total of six counts of 1e308 is beyond the Double range. Two taxa
// of counts 3 : 1 by hand: order 0 gives 2, order 2 gives 1 / (0.75^2 + 0.25^2) = 1.6.
TEST(DivfamilyCalc, ProfilesOfCountsAtTheEndsOfTheRange) {
    const struct {
        std::vector<double> counts;
        double order0, order2;
    } cases[] = {{std::vector<double>(6, 1e308), 6, 6},
                 {std::vector<double>(6, 1.7976931348623157e308), 6, 6},
                 {std::vector<double>(6, 1e-300), 6, 6},
                 {std::vector<double>(6, 4.9e-324), 6, 6},
                 {{3e307, 1e307}, 2, 1.6},
                 {{3e-310, 1e-310}, 2, 1.6}};
    TarrayD value = newVector(norders);
    for (const auto& c : cases) {
        TarrayD x{0};
        x.insert(x.end(), c.counts.begin(), c.counts.end());
        profile(x, value);
        EXPECT_NEAR(value[1], c.order0, 1e-12) << c.counts[0];
        EXPECT_NEAR(value[51], c.order2, 1e-12) << c.counts[0];
        if (c.order0 == c.order2) {
            for (int j = 1; j <= norders; ++j) EXPECT_NEAR(value[j], c.order0, 1e-12) << j;
        }
    }
}

TEST(DivfamilyCalc, BandHoldsTheProfile) {
    // One taxon: every resample is the sample itself.
    TarrayD lo = newVector(norders), hi = newVector(norders), value = newVector(norders);
    band(numkit::vec({0, 7, 0}), lo, hi);
    EXPECT_EQ(lo[1], 1);
    EXPECT_EQ(hi[100], 1);
    // Whole counts: at order 0 a resample never has more taxa than the sample.
    const TarrayD x = numkit::vec({20, 10, 5, 3, 1, 1});
    band(x, lo, hi);
    profile(x, value);
    EXPECT_LE(hi[1], 6);
    for (int j = 1; j <= norders; ++j) {
        EXPECT_LE(lo[j], hi[j]) << j;
        EXPECT_LE(lo[j], value[j] + 1e-12) << j;
    }
}

TEST(DivfamilyCalc, BandRefusesSamplesBeyondItsLimit) {
    // Totals that have no int (1e308, 3e9) or would keep the window busy for minutes: no band,
    // and one message naming the limit before anything is drawn.
    TarrayD lo = newVector(norders), hi = newVector(norders);
    for (const TarrayD& x : {numkit::vec({1e308, 1, 2}), numkit::vec({1.5e9, 1.5e9}),
                             numkit::vec({600000, 400001})}) {
        band(x, lo, hi);
        EXPECT_TRUE(std::isnan(lo[1]) && std::isnan(hi[100]));
    }
    TarrayDD a = newMatrix(2, 2);
    a[1][1] = 3;
    a[2][1] = 4;
    a[1][2] = 999999;
    a[2][2] = 1;
    EXPECT_EQ(bandSizeError(a, 2, 2), QString());
    a[2][2] = 2.5;  // 1000001.5 individuals
    EXPECT_EQ(bandSizeError(a, 2, 2),
              "Too many individuals for the bootstrap: the counts of a sample must sum to at most "
              "1000000");
}

}  // namespace divfamily
