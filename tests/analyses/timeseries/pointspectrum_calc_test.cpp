// The point events spectrum: trial periods, R and phase of ten event times against
// pointspectrum_reference.R, the exactly periodic case by hand, and the 95 % Monte Carlo level
// against a 100000-series simulation in R (within four standard deviations of the 950th of
// 1000 values).
#include <gtest/gtest.h>

#include "analyses/timeseries/pointspectrumCalc.h"
#include "support/numkit.h"

namespace {

const TarrayD pointspectrumEvents =
    numkit::vec({0.3, 2.1, 3.9, 6.2, 8.0, 9.7, 12.1, 14.0, 15.8, 18.1});

}  // namespace

TEST(PointspectrumCalc, PeriodsRAndPhaseMatchR) {
    struct Case {
        int i;
        bool wrap;
        double P, R, phase;
    };
    const Case cases[] = {
        {1, true, 1.98568888888889, 0.878342068289431, 0.0921475259846233},
        {1, false, 1.98568888888889, 0.877915730477308, 0.0881954005099611},
        {100, true, 2.76888888888889, 0.0995794903615314, 1.39304534750212},
        {100, false, 2.76888888888889, 0.12289117223687, 1.24086999343645},
        {250, true, 3.95555555555556, 0.0780999513350579, -0.13962222823143},
        {250, false, 3.95555555555556, 0.0200153716657914, -0.660104431476121},
        // A third of the span: three whole cycles, nothing to correct.
        {500, true, 5.93333333333333, 0.112542151751927, 1.24978068374733},
        {500, false, 5.93333333333333, 0.112542151751927, 1.24978068374733},
    };
    pointspectrum::PointSpectrumResult r[2];
    for (bool wrap : {false, true}) {
        pointspectrum::PointSpectrumOptions o;
        o.wrap = wrap;
        r[wrap] = pointspectrum::spectrum(pointspectrumEvents, 10, o);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "period " << c.i << " wrap " << c.wrap);
        const auto& res = r[c.wrap];
        ASSERT_EQ(res.periodvec.size(), 501u);
        EXPECT_NEAR(res.periodvec[std::size_t(c.i)], c.P, 1e-12);
        EXPECT_NEAR(res.Rvec[std::size_t(c.i)], c.R, 1e-12);
        EXPECT_NEAR(res.phasevec[std::size_t(c.i)], c.phase, 1e-12);
    }
}

TEST(PointspectrumCalc, LastEventAtTheEndOfTheSpanKeepsFullWeight) {
    // The last event's phase is exactly the angle of the incomplete cycle, so with wrapping it
    // is not below it and weighs 1. At these periods the phase computed as 2 pi x / P reduced
    // by whole turns rounds to just below that angle (pointspectrum_reference.R, stat_end).
    struct Case {
        int i;
        double R, phase;
    };
    const Case cases[] = {
        {3, 0.8634612061449237, 0.0213408300578575},
        {6, 0.8090050818784920, -0.0897663399538915},
        {7, 0.785627428643434, -0.127930813770149},
    };
    const pointspectrum::PointSpectrumResult r =
        pointspectrum::spectrum(pointspectrumEvents, 10, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "period " << c.i);
        EXPECT_NEAR(r.Rvec[std::size_t(c.i)], c.R, 1e-12);
        EXPECT_NEAR(r.phasevec[std::size_t(c.i)], c.phase, 1e-12);
    }
}

TEST(PointspectrumCalc, EquallySpacedEventsArePerfectlyPeriodic) {
    // Four events 2.5 apart: the mean waiting time is a third of the span, so all 500 trial
    // periods are 2.5, where the events are exactly periodic: R = 1, phase = t_1.
    const TarrayD t = numkit::vec({1.0, 3.5, 6.0, 8.5});
    const pointspectrum::PointSpectrumResult r = pointspectrum::spectrum(t, 4, {});
    for (int i : {1, 250, 500}) {
        EXPECT_DOUBLE_EQ(r.periodvec[std::size_t(i)], 2.5);
        EXPECT_NEAR(r.Rvec[std::size_t(i)], 1.0, 1e-12);
        EXPECT_NEAR(r.phasevec[std::size_t(i)], 1.0, 1e-12);
    }
}

TEST(PointspectrumCalc, MonteCarloLevelMatchesTheSimulatedQuantile) {
    // k, period index, R's quantile(r, 0.95) over 100000 series, sd of the 950th of 1000.
    struct Case {
        int k, i;
        double q95, sd;
    };
    const Case cases[] = {{1, 1, 0.540501, 0.0114}, {1, 500, 0.540009, 0.0115},
                          {2, 1, 0.550902, 0.0112}, {2, 500, 0.468726, 0.00986},
                          {3, 1, 0.553021, 0.0104}, {3, 500, 0.407382, 0.00847}};
    for (int k = 1; k <= 3; ++k) {
        pointspectrum::PointSpectrumOptions o;
        o.gammaShape = k;
        const pointspectrum::PointSpectrumResult r =
            pointspectrum::spectrum(pointspectrumEvents, 10, o);
        for (const Case& c : cases) {
            if (c.k != k) continue;
            SCOPED_TRACE(testing::Message() << "k " << k << " period " << c.i);
            EXPECT_NEAR(r.sigvec[std::size_t(c.i)], c.q95, 4 * c.sd);
        }
    }
}

TEST(PointspectrumCalc, TableHasAHeaderAndFiveHundredRows) {
    const auto cells =
        pointspectrum::tableCells(pointspectrum::spectrum(pointspectrumEvents, 10, {}));
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].size(), 501);
    EXPECT_EQ(QStringList({cells[0][0], cells[1][0], cells[2][0], cells[3][0]}),
              QStringList({"Period", "R", "95% level", "Phase"}));
    EXPECT_EQ(cells[0][1], "1.98569");
}
