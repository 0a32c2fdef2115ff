// The thin-plate spline window's computation: the spline from the gorillas' mean shape onto the
// first skull against a direct solve of the bordered system, the principal strains against the
// singular values of the strain matrix from that solve (landtps_reference.R beside this file),
// and the refusals of unusable selections.
#include "analyses/geometry/landTPSCalc.h"

#include "gorillatestdata.h"
#include "support/numkit.h"
#include "support/testkit.h"

using numkit::vec;
using LandTpsCalc = VornTest;

TEST_F(LandTpsCalc, GorillaSplineAgreesWithADirectSolve) {
    const gorilla::Data g = gorilla::load();
    ASSERT_EQ(g.M, 59);
    const landtps::Shape mean = landtps::meanShape(g.coords, g.M, 8);
    const landtps::Shape first = landtps::rowShape(g.coords, 1, 8);
    const landtps::Spline s = landtps::fitSpline(mean, first, 8);
    ASSERT_TRUE(s.error.isEmpty());
    // solve(L, rbind(target, 0)) in R.
    const double wx[] = {-0.001418449913920316, -0.000429311232500868, -0.000728758401014497,
                         0.001110604959062797,  -0.000245503582823585, 0.001725452184060109,
                         -0.000616732289630484, 0.000602698276766844};
    const double wy[] = {0.000307419696501582,  -0.000635453443880177, 0.000579114361390726,
                         -0.000517125494474629, 0.000335034210136971,  -0.000462173913268009,
                         -0.000296318642766995, 0.000689503226360533};
    for (int i = 1; i <= 8; ++i) {
        EXPECT_NEAR(s.tps.w1[std::size_t(i)], wx[i - 1], 1e-12) << i;
        EXPECT_NEAR(s.tps.w2[std::size_t(i)], wy[i - 1], 1e-12) << i;
    }
    EXPECT_NEAR(s.tps.c1, 53.249193730788384, 1e-8);
    EXPECT_NEAR(s.tps.c2, 11.233643669803136, 1e-8);
    EXPECT_NEAR(s.tps.ax1, 1.016515182958875, 1e-10);
    EXPECT_NEAR(s.tps.ax2, -0.028216877041269, 1e-10);
    EXPECT_NEAR(s.tps.ay1, -0.002537840690335, 1e-10);
    EXPECT_NEAR(s.tps.ay2, 1.023179023514197, 1e-10);

    const struct {
        int landmark;
        double w1, w2;
    } strains[] = {{1, 1.111108479126014, 0.889343242627613},
                   {5, 1.042851293034636, 0.952962536665503}};
    for (const auto& c : strains) {
        const landtps::Strain st = landtps::principalStrain(s.tps, mean.x[std::size_t(c.landmark)],
                                                            mean.y[std::size_t(c.landmark)]);
        ASSERT_TRUE(st.error.isEmpty()) << st.error.toStdString();
        // Finite differences of step 1e-5 in both programs: agreement to about 1e-7.
        EXPECT_NEAR(st.w1, c.w1, 1e-6) << c.landmark;
        EXPECT_NEAR(st.w2, c.w2, 1e-6) << c.landmark;
        // The left factor's columns are orthonormal.
        EXPECT_NEAR(st.u11 * st.u12 + st.u21 * st.u22, 0, 1e-12);
        EXPECT_NEAR(st.u11 * st.u11 + st.u21 * st.u21, 1, 1e-12);
    }
}

// A pentagon onto a deformed pentagon, both in other units (times 1E-8 or 1E8): the spline is
// the unscaled one in those units (a point's image scaled, the area expansion and the strains
// unchanged, and the strains where the landmarks are closer than 1), never refused as singular.
TEST_F(LandTpsCalc, PentagonInEveryUnit) {
    const double px[] = {0, 0.951056516295154, 0.587785252292473, -0.587785252292473,
                         -0.951056516295154};
    const double py[] = {1, 0.309016994374947, -0.809016994374947, -0.809016994374947,
                         0.309016994374947};
    const double dx[] = {0.1, 0, -0.05, 0.02, 0}, dy[] = {0, 0.08, 0, -0.1, 0.03};
    const auto shapes = [&](double s, landtps::Shape& src, landtps::Shape& tgt) {
        src = {newVector(5), newVector(5)};
        tgt = src;
        for (int i = 1; i <= 5; ++i) {
            src.x[std::size_t(i)] = px[i - 1] * s;
            src.y[std::size_t(i)] = py[i - 1] * s;
            tgt.x[std::size_t(i)] = (px[i - 1] + dx[i - 1]) * s;
            tgt.y[std::size_t(i)] = (py[i - 1] + dy[i - 1]) * s;
        }
    };
    landtps::Shape src, tgt;
    shapes(1, src, tgt);
    const landtps::Spline ref = landtps::fitSpline(src, tgt, 5);
    ASSERT_TRUE(ref.error.isEmpty());
    double rx = 0, ry = 0;
    thinplatemap(ref.tps, 0.2, -0.3, rx, ry);
    const landtps::Strain rs = landtps::principalStrain(ref.tps, src.x[2], src.y[2]);
    for (double s : {1e-8, 1e8}) {
        SCOPED_TRACE(s);
        shapes(s, src, tgt);
        const landtps::Spline sp = landtps::fitSpline(src, tgt, 5);
        ASSERT_TRUE(sp.error.isEmpty()) << sp.error.toStdString();
        double fx = 0, fy = 0;
        thinplatemap(sp.tps, 0.2 * s, -0.3 * s, fx, fy);
        EXPECT_NEAR(fx / s, rx, 1e-9);
        EXPECT_NEAR(fy / s, ry, 1e-9);
        EXPECT_NEAR(thinplateexpansion(sp.tps, 0.2 * s, -0.3 * s),
                    thinplateexpansion(ref.tps, 0.2, -0.3), 1e-9);
        // The strains' step shrinks with landmarks closer than 1 (by a power of two, so its
        // ratio to the extent differs by up to 2 from the unscaled one's: finite differences
        // agree to about 1E-5).
        if (s < 1) {
            const landtps::Strain st = landtps::principalStrain(sp.tps, src.x[2], src.y[2]);
            ASSERT_TRUE(st.error.isEmpty());
            EXPECT_NEAR(st.w1, rs.w1, 2e-5);
            EXPECT_NEAR(st.w2, rs.w2, 2e-5);
        }
    }
}

TEST_F(LandTpsCalc, IdentityAndUniformScalingHaveUnitStrains) {
    const landtps::Shape src{vec({0, 1, 1, 0, 0.3}), vec({0, 0, 1, 1, 0.6})};
    for (const double scale : {1.0, 2.5}) {
        landtps::Shape tgt = src;
        for (std::size_t i = 1; i <= 5; ++i) {
            tgt.x[i] *= scale;
            tgt.y[i] *= scale;
        }
        const landtps::Spline s = landtps::fitSpline(src, tgt, 5);
        ASSERT_TRUE(s.error.isEmpty());
        // The strain matrix removes the stretch along the first direction.
        const landtps::Strain st = landtps::principalStrain(s.tps, 0.3, 0.6);
        EXPECT_NEAR(st.w1, 1, 1e-6) << scale;
        EXPECT_NEAR(st.w2, 1, 1e-6) << scale;
        EXPECT_NEAR(thinplateexpansion(s.tps, 0.5, 0.5), scale * scale, 1e-9);
    }
}

TEST_F(LandTpsCalc, ASplineOntoOnePointHasNoStrain) {
    // Every target landmark at one place: the spline maps the whole plane there, so a step
    // from a landmark goes nowhere and there is no strain to draw; nothing is shown.
    const landtps::Shape src{vec({0, 1, 1, 0, 0.3}), vec({0, 0, 1, 1, 0.6})};
    const landtps::Shape tgt{vec({2, 2, 2, 2, 2}), vec({5, 5, 5, 5, 5})};
    const landtps::Spline s = landtps::fitSpline(src, tgt, 5);
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    const landtps::Strain st = landtps::principalStrain(s.tps, 0.3, 0.6);
    EXPECT_EQ(st.error, landtps::collapsedStepText);
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(LandTpsCalc, RefusesWhatHasNoSpline) {
    // Two landmarks, a missing coordinate, and two source landmarks at one place (singular).
    TarrayDD two = {TarrayD(), vec({0, 0, 1, 1})};
    EXPECT_EQ(landtps::checkSelection(two, 1, 4), "At least 3 landmarks (6 columns) required");
    TarrayDD gap = {TarrayD(), vec({0, 0, 1, 1, missing, 2}), vec({0, 0, 1, 1, 2, 2})};
    EXPECT_EQ(landtps::checkSelection(gap, 2, 6), "Missing values not supported");
    const landtps::Shape same{vec({0, 0, 1}), vec({0, 0, 1})};
    const landtps::Spline s = landtps::fitSpline(same, same, 3);
    EXPECT_FALSE(s.error.isEmpty());
    EXPECT_TRUE(dialogs().errors().isEmpty());  // the solver itself stays quiet

    double lo = 0, hi = 10;
    landtps::extendRange(lo, hi);
    EXPECT_DOUBLE_EQ(lo, -2.5);
    EXPECT_DOUBLE_EQ(hi, 12.5);
}
