// Thin-plate splines and linear radial-basis interpolation, against SciPy's RBFInterpolator
// (kernels 'thin_plate_spline' and 'linear', degree 1; plotstats_reference.py beside this file)
// and against identities: exact interpolation, the identity and a uniform scaling.
#include "core/thinplate.h"

#include "support/testkit.h"
#include "support/numkit.h"

namespace {

using numkit::vec;

// Landmarks are the corners of the unit square and its centre, numbered from 1 as the loops below
// index them. The targets shift four of them by about 0.1 and leave the first in place, so the
// fitted map needs a bending part and not just an affine one.
const TarrayD sx = vec({0, 1, 1, 0, 0.5}), sy = vec({0, 0, 1, 1, 0.5});
const TarrayD tx = vec({0, 1.1, 1.0, -0.1, 0.6}), ty = vec({0, 0.1, 1.2, 0.9, 0.45});

}  // namespace

using ThinPlate = VornTest;

TEST_F(ThinPlate, SplineAgreesWithScipy) {
    const ThinPlateSpline s = fitthinplate(sx, sy, tx, ty, 5);
    EXPECT_EQ(s.error, 0);
    const struct {
        double x, y, fx, fy;
    } cases[] = {{0.25, 0.25, 0.3088570709128031, 0.2077368167875316},
                 {0.75, 0.5, 0.8505930066452686, 0.5244069933547311},
                 {0.1, 0.9, 0.04251283478837831, 0.8103828722841359}};
    for (const auto& c : cases) {
        double fx = 0, fy = 0;
        thinplatemap(s, c.x, c.y, fx, fy);
        EXPECT_NEAR(fx, c.fx, 1e-12);
        EXPECT_NEAR(fy, c.fy, 1e-12);
    }
    // The area expansion against central differences of SciPy's spline (good to about 1e-8).
    EXPECT_NEAR(thinplateexpansion(s, 0.25, 0.25), 0.999832447140433, 1e-7);
    EXPECT_NEAR(thinplateexpansion(s, 0.75, 0.5), 1.0540418629879034, 1e-7);
    // The landmarks go exactly onto their targets.
    for (int k = 1; k <= 5; ++k) {
        // At a landmark its own distance r is zero, so the kernel r^2 log r has to come out as its
        // limit 0; a NaN from log 0 would fail these comparisons.
        double fx = 0, fy = 0;
        thinplatemap(s, sx[std::size_t(k)], sy[std::size_t(k)], fx, fy);
        EXPECT_NEAR(fx, tx[std::size_t(k)], 1e-12);
        EXPECT_NEAR(fy, ty[std::size_t(k)], 1e-12);
    }
}

TEST_F(ThinPlate, IdentityAndScaling) {
    const ThinPlateSpline id = fitthinplate(sx, sy, sx, sy, 5);
    // Targets equal to the landmarks are met by the affine part alone, so the bending weights of
    // both coordinates must vanish.
    for (int k = 1; k <= 5; ++k) {
        EXPECT_NEAR(id.w1[std::size_t(k)], 0, 1e-12);
        EXPECT_NEAR(id.w2[std::size_t(k)], 0, 1e-12);
    }
    EXPECT_NEAR(id.ax1, 1, 1e-12);
    EXPECT_NEAR(id.ay2, 1, 1e-12);
    EXPECT_NEAR(id.ay1, 0, 1e-12);
    EXPECT_NEAR(thinplateexpansion(id, 0.3, 0.7), 1, 1e-12);
    TarrayD x2 = sx, y2 = sy;
    // Values are used from index 1, so the scaling starts there.
    for (std::size_t k = 1; k < x2.size(); ++k) {
        x2[k] *= 2;
        y2[k] *= 2;
    }
    const ThinPlateSpline twice = fitthinplate(sx, sy, x2, y2, 5);
    double fx = 0, fy = 0;
    thinplatemap(twice, 0.3, 0.7, fx, fy);
    EXPECT_NEAR(fx, 0.6, 1e-12);
    EXPECT_NEAR(fy, 1.4, 1e-12);
    // The expansion is a ratio of areas: doubling both axes gives 2 * 2 = 4, while the identity
    // above gives 1.
    EXPECT_NEAR(thinplateexpansion(twice, 0.3, 0.7), 4, 1e-12);
}

TEST_F(ThinPlate, CoincidentLandmarksReportTheSingularSystem) {
    // Points 1 and 2 are both (0, 0), which makes two rows of the interpolation system equal. The
    // fit must then set its error code and also show one error dialog.
    const TarrayD x = vec({0, 0, 1}), y = vec({0, 0, 1});
    const ThinPlateSpline s = fitthinplate(x, y, x, y, 3);
    EXPECT_EQ(s.error, 1);
    EXPECT_EQ(dialogs().errors().size(), 1);
}

TEST_F(ThinPlate, LinearRbfAgreesWithScipy) {
    const TarrayD px = vec({0.5, 0.0, 1.0, 0.5, 0.3}), py = vec({0.866, 0.0, 0.0, 0.2887, 0.4});
    const TarrayD pz = vec({1.0, 2.0, 3.0, 2.5, 0.5});
    const LinearRbf f = fitlinearrbf(px, py, pz, 5);
    EXPECT_EQ(f.error, 0);
    EXPECT_NEAR(linearrbfvalue(f, 0.5, 0.3), 2.4234855887215767, 1e-12);
    EXPECT_NEAR(linearrbfvalue(f, 0.2, 0.1), 1.8621106094119733, 1e-12);
    EXPECT_NEAR(linearrbfvalue(f, 0.7, 0.35), 2.412540217548928, 1e-12);
    // No smoothing is applied, so the surface passes through its data: at point 4, (0.5, 0.2887),
    // it must return 2.5.
    for (int k = 1; k <= 5; ++k)
        EXPECT_NEAR(linearrbfvalue(f, px[std::size_t(k)], py[std::size_t(k)]), pz[std::size_t(k)],
                    1e-12);
}
