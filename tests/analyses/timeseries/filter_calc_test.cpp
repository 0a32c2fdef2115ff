// FIR filter design (Remez exchange) against SciPy's remez with the same bands, weights and
// grid density 16 (filter_reference.py, run with /usr/bin/python3), and the band corrections,
// response and application of the FIR filter window by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/timeseries/filterCalc.h"
#include "core/constants.h"

namespace filter {

TEST(FilterCalc, RemezMatchesTheReferenceDesigns) {
    struct Case {
        const char* name;
        int taps;
        TarrayD bands, des, weight;
        std::vector<std::pair<int, double>> h;
    };
    const Case cases[] = {
        {"lowpass",
         67,
         {0, 0.1, 0.12, 0.5},
         {1, 0},
         {1, 5},
         {{0, 0.0010805404701825136},
          {1, 0.012632104793082372},
          {10, 0.0002170553549584656},
          {33, 0.2168575676309631}}},
        {"highpass",
         31,
         {0, 0.3, 0.35, 0.5},
         {0, 1},
         {5, 1},
         {{0, -0.0023501255180199757}, {5, -0.021998215672169686}, {15, 0.3425111417441356}}},
        {"bandpass",
         45,
         {0, 0.08, 0.1, 0.2, 0.22, 0.5},
         {0, 1, 0},
         {5, 1, 5},
         {{0, -0.01177073850119381}, {7, -0.0007470201795323394}, {22, 0.23352113480753048}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TarrayD h;
        EXPECT_TRUE(remez(h, c.taps, int(c.des.size()), c.bands, c.des, c.weight));
        ASSERT_EQ(int(h.size()), c.taps);
        for (const auto& [i, v] : c.h) EXPECT_NEAR(h[std::size_t(i)], v, 1e-9) << i;
        for (int i = 0; i < c.taps; ++i)
            EXPECT_NEAR(h[std::size_t(i)], h[std::size_t(c.taps - 1 - i)], 1e-14);
    }
}

TEST(FilterCalc, GridAndFailure) {
    // The default lowpass: r = 34, 109 + 413 grid points, the band's last point on its edge.
    TarrayD Grid, D, W;
    const int size = CreateDenseGrid(34, 67, 2, {0, 0.1, 0.12, 0.5}, {1, 0}, {1, 5}, Grid, D, W);
    EXPECT_EQ(size, 522);
    EXPECT_EQ(Grid[108], 0.1);
    EXPECT_EQ(Grid[109], 0.12);
    EXPECT_EQ(Grid[521], 0.5);
    // Seven taps cannot follow five bands: the exchange stops after 80 passes and keeps the
    // coefficients of the last one.
    TarrayD h;
    EXPECT_FALSE(remez(h, 7, 5, {0, 0.05, 0.06, 0.1, 0.11, 0.2, 0.21, 0.3, 0.31, 0.5},
                       {1, 0, 1, 0, 1}, {1, 1, 1, 1, 1}));
    EXPECT_EQ(h.size(), 7u);
    // Even length: the amplitude at 0.5 is 0.
    const Filter even = computeFilter(bandsFor(Type::Highpass, 0.2, 0.5, 0.05), 20);
    double at05 = 0.0;
    for (int n = 0; n < 20; ++n) at05 += even.h[std::size_t(n)] * std::cos(pi * n);
    EXPECT_NEAR(at05, 0.0, 1e-12);
}

TEST(FilterCalc, BandCorrections) {
    struct Case {
        Type type;
        double f, t, tr, wantF, wantT;
    };
    const Case cases[] = {
        {Type::Lowpass, 0.3, 0.0, 0.02, 0.0, 0.01},   {Type::Lowpass, 0.0, 0.49, 0.02, 0.0, 0.475},
        {Type::Highpass, 0.45, 0.2, 0.1, 0.395, 0.5}, {Type::Bandpass, 0.01, 0.2, 0.02, 0.025, 0.2},
        {Type::Bandpass, 0.2, 0.1, 0.02, 0.2, 0.21},  {Type::Bandstop, 0.2, 0.1, 0.02, 0.2, 0.205},
    };
    for (const Case& c : cases) {
        const Design d = bandsFor(c.type, c.f, c.t, c.tr);
        EXPECT_NEAR(d.startfreq, c.wantF, 1e-15) << int(c.type);
        EXPECT_NEAR(d.endfreq, c.wantT, 1e-15) << int(c.type);
    }
}

TEST(FilterCalc, ResponseAndApplication) {
    const Filter f = computeFilter(bandsFor(Type::Lowpass, 0, 0.1, 0.02), 67);
    EXPECT_EQ(f.specN, 2048);
    const auto gain = [&](double freq) {
        double re = 0.0, im = 0.0;
        for (int n = 0; n < 67; ++n) {
            re += f.h[std::size_t(n)] * std::cos(2 * pi * freq * n);
            im -= f.h[std::size_t(n)] * std::sin(2 * pi * freq * n);
        }
        return std::hypot(re, im);
    };
    // The gain of the design at 0.05 and 0.3 (SciPy freqz of the same design).
    EXPECT_NEAR(gain(0.05), 0.9366525467647293, 1e-9);
    EXPECT_NEAR(gain(0.3), 0.013047847956685723, 1e-9);
    // The response is the plain gain at f = (k - 1) / 4096.
    for (int k : {0, 205, 1229, 2047})
        EXPECT_NEAR(f.hspec[std::size_t(k + 1)], gain(k / 4096.0), 1e-12) << k;
    // Three taps (0.25, 0.5, 0.25) centred on the input, zeros outside the series.
    const TarrayD out = filterData({0, 4, 8, 4, 0}, 4, {0.25, 0.5, 0.25});
    const double want[] = {4.0, 6.0, 4.0, 1.0};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(out[std::size_t(i + 1)], want[i]);
}

}  // namespace filter
