// The rule for a computed value against a bound: within a few units in the last place of the
// magnitudes behind it, a value lies on the bound; half-open bins take a value on an edge into
// the bin that the edge opens.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/roundingbounds.h"

TEST(RoundingBounds, SlackIsUnitsInTheLastPlaceOfTheMagnitude) {
    EXPECT_EQ(boundSlack(1.0), 8 * std::numeric_limits<double>::epsilon());
    EXPECT_EQ(boundSlack(-1024.0, 2), 2048 * std::numeric_limits<double>::epsilon());
    EXPECT_EQ(boundSlack(0.0), 0.0);
    EXPECT_EQ(boundSlack(HUGE_VAL), 0.0);
    EXPECT_EQ(boundSlack(NAN), 0.0);
    // 0.3 against the fence 1.5 - 1.5 (2.3 - 1.5), 0.30000000000000027: on it at the rounding
    // of the quartiles, not at that of 0.3 alone.
    const double fence = 1.5 - 1.5 * (2.3 - 1.5);
    ASSERT_NE(fence, 0.3);
    EXPECT_TRUE(reachesBound(0.3, fence, boundSlack(4 * (1.5 + 2.3) + 0.3)));
    EXPECT_FALSE(reachesBound(0.3, fence, boundSlack(0.3, 1)));
    // One unit of the data's spacing away is never on the bound.
    EXPECT_TRUE(clearlyBelowBound(1000.2, 1000.3, boundSlack(2000.5)));
    EXPECT_TRUE(clearlyAboveBound(1000.4, 1000.3, boundSlack(2000.7)));
    EXPECT_TRUE(withinBound(1000.3, 1000.3, 0.0));
    EXPECT_FALSE(onBound(NAN, 1.0, 1.0));
}

TEST(RoundingBounds, HalfOpenBinsTakeAValueOnAnEdgeIntoTheBinItOpens) {
    struct Case {
        double value, origin, width;
        int nbins;
        double slack;
        int bin;
    };
    const Case cases[] = {
        {0.0, 0.0, 1.0, 4, 0.0, 1},
        {0.999, 0.0, 1.0, 4, 0.0, 1},
        {1.0, 0.0, 1.0, 4, 0.0, 2},
        {3.9, 0.0, 1.0, 4, 0.0, 4},
        {4.0, 0.0, 1.0, 4, 0.0, 0},  // on the last edge: in none
        {-0.1, 0.0, 1.0, 4, 0.0, 0},
        {-1e-17, 0.0, 1.0, 4, 1e-16, 1},  // on the first edge
        {2.0 - 1e-15, 0.0, 1.0, 4, 1e-14, 3},
        {2.0 - 1e-15, 0.0, 1.0, 4, 0.0, 2},
        {4.0 - 1e-15, 0.0, 1.0, 4, 1e-14, 0},
        // 0.4 - 0.2 between edges of width 0.2 from 0: 0.2 in exact arithmetic, bin 2.
        {0.4 - 0.2, 0.0, 0.2, 10, boundSlack(0.6), 2},
        // Classes [(j - 1.5) w, (j - 0.5) w): an odd distance opens the class above it.
        {3.0 - 4e-16, -1.0, 2.0, 10, boundSlack(6.0), 3},
        {1e300, 0.0, 1.0, 4, 0.0, 0},
        {HUGE_VAL, 0.0, 1.0, 4, 0.0, 0},
        {NAN, 0.0, 1.0, 4, 0.0, 0},
        {1.0, 0.0, 0.0, 4, 0.0, 0},
        // A width that overflowed: every finite value in the first bin.
        {3.0, 0.0, HUGE_VAL, 2, 0.0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(halfOpenBin(c.value, c.origin, c.width, c.nbins, c.slack), c.bin)
            << c.value << " in " << c.nbins << " bins of " << c.width << " from " << c.origin;
}
