// The smoothers against zoo's rollapply with partial windows, the Gaussian kernel's formula and
// a recursive filter (smooth_reference.R), and the hand cases of the window's description.
#include <gtest/gtest.h>

#include "analyses/timeseries/smoothCalc.h"
#include "analyses/timeseries/smoothReport.h"
#include "seriesfixture.h"

namespace {

// Nile 1871-1882 (R's datasets::Nile).
const std::vector<double> smoothNile12 = {1120, 1160, 963,  1210, 1160, 1160,
                                          813,  1230, 1370, 1140, 995,  935};

// The smoothed vector is 1-based with an unused element 0, while the expected list is 0-based,
// hence the size + 1 here and the i + 1 below. The size assertion leaves the helper before the
// loop can index past the end of a short result.
void expectSmoothed(const TarrayD& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size() + 1);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A NAN in the expected list stands for a gap. It needs its own branch because a
        // comparison with NAN would fail whatever the smoother returned.
        if (std::isnan(expected[i]))
            EXPECT_TRUE(isMissing(actual[i + 1])) << i + 1;
        else
            EXPECT_NEAR(actual[i + 1], expected[i], 1e-6) << i + 1;
    }
}

}  // namespace

TEST(Smoothers, AgainstReference) {
    const TarrayD x = tsfixture::vec(smoothNile12);
    // Windows are cut off at the ends and divided by the values they hold: the first result is
    // (1120 + 1160 + 963)/3 = 1081.
    expectSmoothed(smooth::smoothseries(x, smooth::Smoother::MovingAverage, 5, 0.5),
                   {1081, 1113.25, 1122.6, 1130.6, 1061.2, 1114.6, 1146.6, 1142.6, 1109.6, 1134,
                    1110, 1023.333333});
    // A cut window can hold an even number of values, and the median is then the mean of the
    // middle two: 963, 1120, 1160, 1210 give 1140 at the second place.
    const std::vector<double> median = {1120, 1140, 1160, 1160, 1160,   1160,
                                        1160, 1160, 1140, 1140, 1067.5, 995};
    expectSmoothed(smooth::smoothseries(x, smooth::Smoother::MovingMedian, 5, 0.5), median);
    // An even count acts as the next odd one.
    expectSmoothed(smooth::smoothseries(x, smooth::Smoother::MovingMedian, 4, 0.5), median);
    expectSmoothed(smooth::smoothseries(x, smooth::Smoother::Gaussian, 5, 0.5),
                   {1127.474468, 1120.798389, 1037.401367, 1160.582577, 1166.880178, 1102.870928,
                    941.7806758, 1183.739092, 1306.364148, 1153.774467, 1010.070614, 947.570554});
    // Alpha weights the previous result, not the new value: 0.3 * 1120 + 0.7 * 1160 = 1148, then
    // 0.3 * 1148 + 0.7 * 963 = 1018.5.
    expectSmoothed(smooth::smoothseries(x, smooth::Smoother::Exponential, 1, 0.3),
                   {1120, 1148, 1018.5, 1152.55, 1157.765, 1159.3295, 916.89885, 1136.069655,
                    1299.820896, 1187.946269, 1052.883881, 970.3651642});
}

TEST(Smoothers, HandCases) {
    const TarrayD five = tsfixture::vec({1, 2, 3, 4, 5});
    expectSmoothed(smooth::smoothseries(five, smooth::Smoother::MovingAverage, 3, 0.5),
                   {1.5, 2, 3, 4, 4.5});
    // One point leaves every window smoother's series as it is; alpha 0 does the same.
    const TarrayD x = tsfixture::vec(smoothNile12);
    for (smooth::Smoother s : {smooth::Smoother::MovingAverage, smooth::Smoother::Gaussian,
                               smooth::Smoother::MovingMedian})
        expectSmoothed(smooth::smoothseries(x, s, 1, 0.5), smoothNile12);
    expectSmoothed(smooth::smoothseries(x, smooth::Smoother::Exponential, 9, 0), smoothNile12);
    // A gap stays a gap and is left out of its neighbours' windows.
    std::vector<double> gap = smoothNile12;
    // Index 3 is the fourth value, 1210. Its neighbours average the two values left to them, such
    // as (1160 + 963)/2 = 1061.5 at the third place.
    gap[3] = NAN;
    expectSmoothed(
        smooth::smoothseries(tsfixture::vec(gap), smooth::Smoother::MovingAverage, 3, 0.5),
        {1140, 1081, 1061.5, NAN, 1160, 1044.333333, 1067.666667, 1137.666667, 1246.666667,
         1168.333333, 1023.333333, 965});
    // The exponential smoother carries its last result over a gap.
    expectSmoothed(smooth::smoothseries(tsfixture::vec({10, NAN, 20, 30}),
                                        smooth::Smoother::Exponential, 1, 0.5),
                   {10, NAN, 15, 22.5});
    // The cells come as one list of strings with five significant digits, and a gap is written as
    // a question mark.
    EXPECT_EQ(smooth::numbersCells(smooth::smoothseries(tsfixture::vec(gap),
                                                        smooth::Smoother::MovingAverage, 3, 0.5)),
              std::vector<QStringList>({{"1140", "1081", "1061.5", "?", "1160", "1044.3", "1067.7",
                                         "1137.7", "1246.7", "1168.3", "1023.3", "965"}}));
}

TEST(Smoothers, LimitsAndChecks) {
    // The limit is half the series length rounded down, and at most 500: 999 gives 499, 5000 gives
    // 500.
    EXPECT_EQ(smooth::pointsLimit(3), 1);
    EXPECT_EQ(smooth::pointsLimit(1000), 500);
    EXPECT_EQ(smooth::pointsLimit(999), 499);
    EXPECT_EQ(smooth::pointsLimit(5000), 500);
    EXPECT_EQ(smooth::checkSelection(*tsfixture::columns({{1, 2, 3}})), "");
    EXPECT_EQ(smooth::checkSelection(*tsfixture::columns({{1, 2}})),
              "At least 3 values must be given");
    EXPECT_EQ(smooth::checkSelection(*tsfixture::columns({{1, 2, 3}, {1, 2, 3}})),
              "One column not selected");
}
