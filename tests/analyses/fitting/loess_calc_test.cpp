// The robust smooth against R's lowess(x, y, f, iter = 2, delta = 0) (loess_reference.R beside
// this file) and the residual bootstrap of the smooth.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/fitting/loessCalc.h"
#include "core/random.h"

namespace loess_calc_test {

using namespace loess;

TarrayD oneBased(std::initializer_list<double> v) {
    TarrayD a{0.0};
    a.insert(a.end(), v);
    return a;
}

// Ezekiel's stopping distances (R's datasets::cars): speed ascending, with many ties.
const TarrayD carsSpeed =
    oneBased({4,  4,  7,  7,  8,  9,  10, 10, 10, 11, 11, 12, 12, 12, 12, 13, 13,
              13, 13, 14, 14, 14, 14, 15, 15, 15, 16, 16, 17, 17, 17, 18, 18, 18,
              18, 19, 19, 19, 20, 20, 20, 20, 20, 22, 23, 24, 24, 24, 24, 25});
const TarrayD carsDist =
    oneBased({2,  10, 4,  22, 16, 10, 18, 26, 34, 17, 28, 14, 20, 24, 28,  26, 34,
              34, 46, 26, 36, 60, 80, 20, 26, 54, 32, 40, 32, 40, 50, 42,  56, 76,
              84, 36, 46, 68, 32, 48, 52, 56, 64, 66, 54, 70, 92, 93, 120, 85});
const TarrayD carsR =
    oneBased({6.0304013135880581, 6.0304013135880581, 12.679021437561588, 12.679021437561588,
              15.383989007243386, 18.669071458470022, 22.227866245046737, 22.227866245046737,
              22.227866245046737, 23.306600792730428, 23.306600792730428, 21.52536196077871,
              21.52536196077871,  21.52536196077871,  21.52536196077871,  34.883057425521223,
              34.883057425521223, 34.883057425521223, 34.883057425521223, 47.761366059248587,
              47.761366059248587, 47.761366059248587, 47.761366059248587, 38.189851481014877,
              38.189851481014877, 38.189851481014877, 36.840429333987821, 36.840429333987821,
              46.239503626327476, 46.239503626327476, 46.239503626327476, 65.309149290437446,
              65.309149290437446, 65.309149290437446, 65.309149290437446, 49.029218333557054,
              49.029218333557054, 49.029218333557054, 50.991778100720239, 50.991778100720239,
              50.991778100720239, 50.991778100720239, 50.991778100720239, 65.999999999999545,
              72.120240360714661, 82.695198138035806, 82.695198138035806, 82.695198138035806,
              82.695198138035806, 93.102570401293264});

void expectNear(const TarrayD& got, const TarrayD& want, double tol) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 1; i < want.size(); ++i)
        EXPECT_NEAR(got[i], want[i], tol * std::max(1.0, std::fabs(want[i]))) << "point " << i;
}

TEST(Lowess, ReproducesRWithTiesAndRobustnessPasses) {
    TarrayD ys, rw, res;
    lowess(carsSpeed, carsDist, 50, 0.2, 2, 0, ys, rw, res);
    expectNear(ys, carsR, 1e-12);
    for (int i = 1; i <= 50; ++i) EXPECT_DOUBLE_EQ(res[i], carsDist[i] - ys[i]);
}

TEST(Lowess, FactorsBelowTwoPointsAndBeyondAllPointsMatchR) {
    const TarrayD x = oneBased({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const TarrayD y = oneBased({2.1, 3.9, 6.2, 7.8, 30, 12.1, 13.8, 16.2, 18.1, 19.9});
    struct Case {
        double f;
        TarrayD want;
    };
    const Case cases[] = {
        {0.5, oneBased({2.0358012296054699, 4.0755764766117899, 6.200000000000002,
                        18.100000000000001, 30, 21.899999999999999, 13.800000000000002,
                        16.043954253164522, 18.02338856325148, 19.969649606610453})},
        // Below 2/n: neighbourhoods of two points reproduce the data.
        {0.05, y},
        // Beyond 1: every point in every neighbourhood; the outlier at x = 5 is downweighted.
        {1.5, oneBased({2.0342983543870714, 4.0220777589905117, 6.01179380138624, 8.00425122434849,
                        9.997381406201292, 12.00524147035388, 14.01060254595933, 16.01286280650713,
                        18.016445695264551, 20.019790199685932})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f);
        TarrayD ys, rw, res;
        lowess(x, y, 10, c.f, 2, 0, ys, rw, res);
        expectNear(ys, c.want, 1e-12);
    }
}

TEST(Lowess, OnePairAndNoPair) {
    TarrayD ys, rw, res;
    lowess(oneBased({3}), oneBased({7.5}), 1, 0.2, 2, 0, ys, rw, res);
    ASSERT_EQ(ys.size(), 2u);
    EXPECT_EQ(ys[1], 7.5);
    lowess(TarrayD{0.0}, TarrayD{0.0}, 0, 0.2, 2, 0, ys, rw, res);
    EXPECT_EQ(ys.size(), 1u);
}

TEST(LoessBootstrap, BandCollapsesOnExactLineAndBracketsTheSmooth) {
    setseed(-7);
    // A straight line: every residual is 0, so every replicate is the smooth itself.
    TarrayD x{0.0}, line{0.0}, noisy{0.0};
    for (int i = 1; i <= 40; ++i) {
        x.push_back(i);
        line.push_back(1 + 0.5 * i);
        noisy.push_back(1 + 0.5 * i + 2 * std::sin(1.7 * i * i));
    }
    const Smooth flat = smooth(x, line, 40, 0.3, true);
    ASSERT_TRUE(flat.bootstrapped);
    for (int i = 1; i <= 40; ++i) {
        EXPECT_NEAR(flat.bootlo[i], line[i], 1e-9);
        EXPECT_NEAR(flat.boothi[i], line[i], 1e-9);
    }
    const Smooth s = smooth(x, noisy, 40, 0.3, true);
    double width = 0;
    for (int i = 1; i <= 40; ++i) {
        EXPECT_LT(s.bootlo[i], s.boothi[i]);
        width += s.boothi[i] - s.bootlo[i];
    }
    // Residual sd about 1.4; a local line over 12 points has a standard error of roughly
    // 1.4 / sqrt(12 * 0.5) ~ 0.6, a 95 % band about 2.3 wide. The observed y is the same in every
    // replicate, so only the drawn residuals spread the replicates.
    EXPECT_GT(width / 40, 1.0);
    EXPECT_LT(width / 40, 4.0);
}

}  // namespace loess_calc_test
