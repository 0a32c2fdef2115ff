// The continuous wavelet transform against the formulas of Torrence and Compo (1998) written
// out in NumPy (wavelet_reference.py beside this file) on the first 40 Nile flows
// (R's datasets::Nile), the power of a pure sinusoid peaking at its period, the significance
// levels, and the working arrays sized from the data beyond 16383 values.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "analyses/timeseries/seriesCalc.h"
#include "analyses/timeseries/waveletCalc.h"
#include "core/constants.h"
#include "seriesfixture.h"

namespace {

std::vector<double> waveletNileFlows(int count) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/nile.tsv");
    f.open(QIODevice::ReadOnly);
    std::vector<double> v;
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    for (int i = 1; i < lines.size() && int(v.size()) < count; ++i)
        v.push_back(lines[i].split('\t')[2].toDouble());
    return v;
}

std::vector<double> whiteNoise() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/white_noise_512.tsv");
    f.open(QIODevice::ReadOnly);
    std::vector<double> v;
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    for (int i = 1; i < lines.size(); ++i) v.push_back(lines[i].toDouble());
    return v;
}

}  // namespace

TEST(WaveletTransform, MatchesTorrenceCompoFormulas) {
    const series::EvenSeries s =
        series::detrendedColumn(*tsfixture::columns({waveletNileFlows(40)}));
    ASSERT_TRUE(s.error.isEmpty());
    ASSERT_EQ(s.n, 40);
    const int J = wavelet::scaleCount(40);
    ASSERT_EQ(J, 53);
    ASSERT_EQ(wavelet::padLength(40), 128);
    struct Case {
        int basis;
        double w[3][2];  // (re, im) at (i, r) = (1, 1), (20, 30), (40, 53)
        double period, coi10, signif;
    };
    const Case cases[] = {
        {0,
         {{-108.906845484, 131.811090369},
          {-155.192109809, 17.6914692794},
          {267.262155153, 485.487626736}},
         19.6560456962,
         6.57424951727,
         169467.392727},
        {1,
         {{1.191681749, 85.0597383603},
          {-136.187583623, 433.390838796},
          {-10.6671123256, 323.486172742}},
         26.5671419455,
         17.7715317526,
         183386.603},
        {2,
         {{-70.799133901, 0}, {542.92746636, 0}, {-67.3715743083, 0}},
         75.611411522,
         25.2893330317,
         257784.406306},
        {3,
         {{37.3747070069, 0}, {128.701491885, 0}, {-257.005505212, 0}},
         46.8922068002,
         15.6837785527,
         252296.672127},
    };
    const int at[3][2] = {{1, 1}, {20, 30}, {40, 53}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.basis);
        const wavelet::Basis b = wavelet::basisOf(wavelet::BasisKind(c.basis));
        const wavelet::Transform w =
            wavelet::transform(s.vec, 40, 1, b.mother, b.param, 2, 1.0 / 16, J, 128);
        ASSERT_EQ(w.jtot, 53);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(w.reAt(at[k][0], at[k][1]), c.w[k][0], 1e-8);
            EXPECT_NEAR(w.imAt(at[k][0], at[k][1]), c.w[k][1], 1e-8);
        }
        EXPECT_NEAR(w.scale[53], 2 * std::pow(2.0, 52.0 / 16), 1e-12);
        EXPECT_NEAR(w.period[53], c.period, 1e-9);
        EXPECT_NEAR(w.coi[10], c.coi10, 1e-9);
        EXPECT_NEAR(w.coi[31], c.coi10, 1e-9);  // symmetric: coi[n - l] = coi[l + 1]
        EXPECT_EQ(w.coi[1], 1e-5);
        EXPECT_EQ(w.coi[40], 1e-5);
        int err = 0;
        const TarrayD sig =
            wavelet::waveSignif(s.vec, 40, 1, b.mother, w.period, J, 0.5, 0.05, err);
        EXPECT_EQ(err, 0);
        // The chi-square quantile comes from GETCHI2's bisection, good to about 3 in 10^4.
        EXPECT_NEAR(sig[53], c.signif, 5e-4 * c.signif);
    }
}

TEST(WaveletTransform, SinusoidPowerPeaksAtItsPeriod) {
    // A pure sinusoid of period 16 (and one of 40) over 512 samples: the time-averaged power away
    // from the edges is largest at the scale whose Fourier period is nearest, within one voice.
    for (double period : {16.0, 40.0}) {
        for (int basis : {0, 1, 3}) {
            SCOPED_TRACE(testing::Message() << "period " << period << " basis " << basis);
            const int n = 512;
            TarrayD y(n + 1, 0.0);
            for (int i = 1; i <= n; ++i) y[std::size_t(i)] = std::sin(2 * pi * i / period);
            const int J = wavelet::scaleCount(n);
            const wavelet::Basis b = wavelet::basisOf(wavelet::BasisKind(basis));
            const wavelet::Transform w = wavelet::transform(y, n, 1, b.mother, b.param, 2, 1.0 / 16,
                                                            J, wavelet::padLength(n));
            int best = 0;
            double bestPower = -1;
            for (int r = 1; r <= J; ++r) {
                double sum = 0;
                for (int i = 129; i <= 384; ++i) sum += w.power(i, r);
                if (sum > bestPower) {
                    bestPower = sum;
                    best = r;
                }
            }
            EXPECT_LE(std::fabs(std::log2(w.period[std::size_t(best)] / period)), 1.0 / 16 + 1e-9);
        }
    }
}

TEST(WaveletTransform, SignificanceOfWhiteNoise) {
    // Lag 0: the background is sigma^2 at every scale, and for Morlet the level is
    // sigma^2 chi2(2, 0.95)/2 = sigma^2 * 5.991464547/2 (qchisq(0.95, 2) in R).
    const TarrayD y = tsfixture::vec({1, 2, 3, 4});  // sigma^2 = 1.25 (divisor n)
    const TarrayD period = tsfixture::vec({2, 5, 50});
    int err = 0;
    const TarrayD sig =
        wavelet::waveSignif(y, 4, 1, wavelet::motherMorlet, period, 3, 0, 0.05, err);
    // (Within the tolerance of GETCHI2's bisection.)
    for (int j = 1; j <= 3; ++j) EXPECT_NEAR(sig[std::size_t(j)], 1.25 * 5.991464547 / 2, 2e-3);
    // DOG: one degree of freedom, qchisq(0.95, 1) = 3.841458821.
    const TarrayD dog = wavelet::waveSignif(y, 4, 1, wavelet::motherDog, period, 3, 0, 0.05, err);
    EXPECT_NEAR(dog[2], 1.25 * 3.841458821, 2e-3);
    EXPECT_EQ(sig[1], sig[3]);
}

TEST(WaveletTransform, FivePercentLevelMarksFivePercentOfWhiteNoise) {
    // 512 values of Gaussian white noise; the level at the first scale and the fraction of the
    // N x J cells above the level come from Torrence and Compo's formulas
    // (wavelet_noise_reference.py beside this file). The stored power is 4|W|^2, so its level
    // is four times theirs; with the level of |W|^2 about 40 % of the noise lay above "5 %".
    const std::vector<double> noise = whiteNoise();
    ASSERT_EQ(noise.size(), 512u);
    const series::EvenSeries s = series::detrendedColumn(*tsfixture::columns({noise}));
    ASSERT_TRUE(s.error.isEmpty());
    const int J = wavelet::scaleCount(512);
    struct Case {
        int basis;
        double level1;    // Torrence and Compo's level of |W|^2 at the first scale
        double fraction;  // of the cells above it
    };
    const Case cases[] = {{0, 2.791710522, 0.049177}, {2, 3.579839596, 0.031721}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.basis);
        const wavelet::Basis b = wavelet::basisOf(wavelet::BasisKind(c.basis));
        const wavelet::Transform w = wavelet::transform(s.vec, 512, 1, b.mother, b.param, 2,
                                                        1.0 / 16, J, wavelet::padLength(512));
        int err = 0;
        const TarrayD level = wavelet::storedPowerSignif(w, s.vec, 1, b.mother, 0, 0.05, err);
        ASSERT_EQ(err, 0);
        // GETCHI2's bisection is good to about 3 in 10^4. The levels are in the units of the
        // stored power: the data's times 2^(-2 exponent).
        EXPECT_NEAR(std::ldexp(level[1], 2 * w.exponent), 4 * c.level1, 4 * 5e-4 * c.level1);
        long above = 0;
        for (int r = 1; r <= J; ++r)
            for (int i = 1; i <= 512; ++i)
                if (w.storedPower(i, r) > level[std::size_t(r)]) ++above;
        const double fraction = double(above) / (512.0 * J);
        EXPECT_NEAR(fraction, c.fraction, 0.002);
        EXPECT_NEAR(fraction, 0.05, 0.025);
    }
}

TEST(WaveletTransform, ExtremeScalesKeepThePowerAndItsLevels) {
    // The detrended Nile flows times 1E-300 ... 1E300: the Morlet transform at (20, 30) is the
    // NumPy reference's (-155.192109809, 17.6914692794) times the factor, the power its square
    // where that is a double and NaN where not, log2 of the power (the image) and the power over
    // the 5 % level (the contour) as the plain series gives them; the level 169467.392727 at the
    // last scale scaled alike.
    const series::EvenSeries s =
        series::detrendedColumn(*tsfixture::columns({waveletNileFlows(40)}));
    ASSERT_TRUE(s.error.isEmpty());
    const int J = wavelet::scaleCount(40);
    const double re = -155.192109809, im = 17.6914692794, power = re * re + im * im;
    const wavelet::Basis b = wavelet::basisOf(wavelet::BasisKind::Morlet);
    int err = 0;
    const wavelet::Transform plain =
        wavelet::transform(s.vec, 40, 1, b.mother, b.param, 2, 1.0 / 16, J, 128);
    const TarrayD plainLevel = wavelet::storedPowerSignif(plain, s.vec, 1, b.mother, 0, 0.05, err);
    for (const double f : {1e-300, 1e-170, 1e-160, 1e155, 1e160, 1e300}) {
        SCOPED_TRACE(f);
        TarrayD y = s.vec;
        for (int i = 1; i <= 40; ++i) y[std::size_t(i)] *= f;
        const wavelet::Transform w =
            wavelet::transform(y, 40, 1, b.mother, b.param, 2, 1.0 / 16, J, 128);
        EXPECT_NEAR(w.reAt(20, 30) / f, re, 1e-8);
        EXPECT_NEAR(w.imAt(20, 30) / f, im, 1e-8);
        const double p = w.power(20, 30);
        if (std::isnormal(power * f * f))
            EXPECT_NEAR(p / (f * f), power, 1e-8 * power);
        else
            EXPECT_TRUE(std::isnan(p));
        EXPECT_NEAR(std::log2(w.storedPower(20, 30)) + 2.0 * w.exponent,
                    std::log2(power) + 2 * std::log2(f), 1e-9);
        const TarrayD level = wavelet::storedPowerSignif(w, y, 1, b.mother, 0, 0.05, err);
        EXPECT_EQ(err, 0);
        for (int r : {1, 30, 53})
            EXPECT_NEAR(w.storedPower(20, r) / level[std::size_t(r)],
                        plain.storedPower(20, r) / plainLevel[std::size_t(r)],
                        1e-12 * plain.storedPower(20, r) / plainLevel[std::size_t(r)]);
        const TarrayD sig = wavelet::waveSignif(y, 40, 1, b.mother, w.period, J, 0.5, 0.05, err);
        if (std::isnormal(169467.392727 * f * f))
            EXPECT_NEAR(sig[53] / (f * f), 169467.392727, 5e-4 * 169467.392727);
        else
            EXPECT_TRUE(std::isnan(sig[53]));
    }
}

TEST(WaveletTransform, LongSeriesSizesItsArraysFromTheData) {
    // 20000 values: padded to 4 * 16384 = 65536 points; the design's arrays stopped at 16383.
    const int n = 20000;
    EXPECT_EQ(wavelet::padLength(n), 65536);
    EXPECT_EQ(wavelet::scaleCount(n), 196);  // trunc(16 log2(10000)) - 16
    TarrayD y(n + 1, 0.0);
    for (int i = 1; i <= n; ++i) y[std::size_t(i)] = std::cos(2 * pi * i / 32.0);
    const wavelet::Transform w =
        wavelet::transform(y, n, 1, wavelet::motherMorlet, 6, 2, 1.0 / 16, 60, 65536);
    ASSERT_EQ(w.n, n);
    // Morlet scale s has Fourier period 1.033 s: period 32 lies at s = 30.98, between scales
    // 59 (29.3) and 60 (30.6); the power grows towards it everywhere along the series.
    for (int i : {5000, 10000, 19000}) EXPECT_GT(w.power(i, 60), w.power(i, 40)) << i;
    EXPECT_EQ(w.coi[n], 1e-5);
}

TEST(WaveletScales, CountAndPadding) {
    // N = 100: 74 scales from 2 to about 47.26, padded to 256.
    EXPECT_EQ(wavelet::scaleCount(100), 74);
    EXPECT_EQ(wavelet::padLength(100), 256);
    EXPECT_EQ(wavelet::scaleCount(32), 48);
    EXPECT_EQ(wavelet::padLength(32), 128);
}
