// Circular correlation against cor.circular (R's circular package, circcorr_reference.R) on the
// Coope data of circular::x.coope and y.coope in degrees.
#include <gtest/gtest.h>

#include "analyses/geometry/circCorrCalc.h"
#include "analyses/geometry/circCorrReport.h"
#include "support/numkit.h"

using circcorr::CircCorrResult;

namespace {

// Some angles lie outside 0 to 360 on purpose: 429.7 stands for 69.7 and -63 for 297, so the
// calculation must treat whole turns as equal.
TarrayD coopeX() {
    return numkit::vec({40.1, 189.1, 320.9, 429.7, 366.7, 252.1, 17.2, -63});
}

// Paired with coopeX by position, so reordering one column alone changes r.
TarrayD coopeY() {
    return numkit::vec({229.2, 269.3, 229.2, 74.5, -63, -171.9, -143.2, 74.5});
}

}  // namespace

TEST(CircularCorrelation, CoopeMatchesCorCircular) {
    const struct {
        bool axial;
        double r, T, p, mean1, mean2;
    } cases[] = {
        {false, 0.173313056731, 0.537692827431, 0.590789131859, 347.994238352, 226.270644178},
        {true, -0.333284722291, -0.878068968209, 0.379906292105, 28.9905529717, 62.0906458065},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axial);
        const CircCorrResult r = circcorr::circcorr(coopeX(), coopeY(), c.axial);
        EXPECT_EQ(r.N, 8);
        EXPECT_NEAR(r.r, c.r, 1e-10);
        EXPECT_NEAR(r.T, c.T, 1e-10);
        // p is the two-sided normal tail of T, so the negative axial T of -0.878 still gives
        // 0.380.
        EXPECT_NEAR(r.p, c.p, 1e-6);  // erfcc: fractional error below 1.2e-7
        // Compared as plain numbers: a mean returned as -12.006 instead of 347.994 would fail.
        EXPECT_NEAR(r.mean1, c.mean1, 1e-8);
        EXPECT_NEAR(r.mean2, c.mean2, 1e-8);
    }
}

TEST(CircularCorrelation, IdenticalColumnsAndAxes) {
    EXPECT_NEAR(circcorr::circcorr(coopeX(), coopeX(), false).r, 1, 1e-12);
    // 10 and 190 are the same axis.
    const CircCorrResult a =
        circcorr::circcorr(numkit::vec({10, 50, 100, 170}), numkit::vec({5, 60, 80, 20}), true);
    // Three values are turned by 180; doubling removes this, as 2 * 280 = 560 is 200, the same as
    // 2 * 100.
    const CircCorrResult b =
        circcorr::circcorr(numkit::vec({190, 50, 280, 170}), numkit::vec({5, 240, 80, 20}), true);
    EXPECT_NEAR(a.r, b.r, 1e-12);
    EXPECT_NEAR(a.T, b.T, 1e-12);
}

// Every deviation from the mean is zero, which leaves r as 0/0; the report shows the NaN as a
// question mark.
TEST(CircularCorrelation, ConstantColumnHasNoCorrelation) {
    const CircCorrResult r =
        circcorr::circcorr(numkit::vec({30, 30, 30}), numkit::vec({10, 50, 80}), false);
    EXPECT_TRUE(std::isnan(r.r));
    EXPECT_TRUE(
        circcorr::circcorrReport("x", "y", r)
            .contains("<b>Circular correlation coefficient <i>R</i> :</b><ind x=\"250\">?"));
}
