// REDFIT against the same published algorithm written out afresh in Python on a short uneven
// series (redfit_reference.py beside this file: direct trigonometric tables, SciPy's bounded
// Brent minimiser, scipy.stats quantiles): tau, spectrum, AR(1) spectrum, chi-square levels,
// bandwidth; the segment geometry; the Monte Carlo levels within their Monte Carlo error.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "analyses/timeseries/redfitCalc.h"
#include "core/random.h"
#include "seriesfixture.h"
#include "support/offsetforms.h"

namespace {

// t_i = i + 0.35 sin(1.7 i), x_i = sin(2 pi t_i / 7.3) + 0.6 cos(0.9 i^2) + 0.02 i, i = 1..40,
// mean removed (as in redfit_reference.py).
void shortSeries(TarrayD& t, TarrayD& x) {
    t.assign(41, 0.0);
    x.assign(41, 0.0);
    double mean = 0;
    for (int i = 1; i <= 40; ++i) {
        t[std::size_t(i)] = i + 0.35 * std::sin(1.7 * i);
        x[std::size_t(i)] =
            std::sin(2 * M_PI * t[std::size_t(i)] / 7.3) + 0.6 * std::cos(0.9 * i * i) + 0.02 * i;
        mean += x[std::size_t(i)];
    }
    for (int i = 1; i <= 40; ++i) x[std::size_t(i)] -= mean / 40;
}

}  // namespace

TEST(Redfit, MatchesReferenceImplementation) {
    TarrayD t, x;
    shortSeries(t, x);
    struct Case {
        double ofac;
        int n50, iwin, nseg, nfreq;
        double df, tau, dof, bw;
        double gxx[5], gredth[5], fac[5];
    };
    const Case cases[] = {
        {2,
         1,
         0,
         40,
         41,
         0.012715630147080012,
         1.7022235961760033,
         2.0,
         0.030771824955933627,
         {3.9704754974914476e-29, 0.4420823693327054, 0.1886031915413884, 1.026175867938774,
          0.15426289073579022},
         {6.375154848922684, 6.262549296763039, 5.490320505333394, 0.9330130468253075,
          0.5033386928695787},
         {1.6094379124341005, 2.302585092994046, 2.9957322735539895, 4.60517018598809,
          3.6888794541139354}},
        {2,
         2,
         2,
         26,
         27,
         0.019562507918584632,
         1.9313642221657952,
         3.891470771649468,
         0.07825003167433853,
         {0.4154872838846865, 0.3167423525375641, 0.12420209345725701, 0.4633889765323503,
          0.06519043957831257},
         {5.748818707276323, 5.448665503685098, 3.8557337822799562, 0.6719510053374385,
          0.35682952228957415},
         {1.502007757848645, 1.9575093783609168, 2.392725129463263, 3.3596269746830476,
          2.5538215644534934}},
        {1,
         3,
         4,
         20,
         11,
         0.05086252058832005,
         1.9481031780605236,
         5.927166972245052,
         0.1149492965296033,
         {0.1264951002441721, 0.31329861907139833, 6.234439676145353, 0.43345283205828283,
          0.2869379063244594},
         {5.231677468253086, 3.801084855162767, 1.2546476705074654, 0.6020499391465783,
          0.3194030711188478},
         {1.4284268992584943, 1.7788265537913017, 2.1059791511637287, 2.8155973458523817,
          2.1059791511637287}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "ofac " << c.ofac << " n50 " << c.n50 << " iwin " << c.iwin);
        redfit::RedfitOptions o;
        o.ofac = c.ofac;
        o.n50 = c.n50;
        o.iwin = c.iwin;
        const redfit::RedfitResult r = redfit::redfit(t, x, 40, o);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.g.nseg, c.nseg);
        EXPECT_EQ(r.nout, c.nfreq);
        EXPECT_NEAR(r.g.df, c.df, 1e-15);
        EXPECT_NEAR(r.freq[std::size_t(c.nfreq)], (c.nfreq - 1) * c.df, 1e-12);
        // The minimiser stops at a relative tolerance of 3e-8.
        EXPECT_NEAR(r.tau, c.tau, 1e-6 * c.tau);
        EXPECT_NEAR(r.dof, c.dof, 1e-12);
        EXPECT_NEAR(r.bandwidth, c.bw, 1e-14);
        EXPECT_NEAR(r.falseAlarm, (1 - 1.0 / c.nseg) * 100, 1e-12);
        const int at[5] = {1, 2, 4, c.nfreq / 2 + 1, c.nfreq};
        for (int k = 0; k < 5; ++k) {
            EXPECT_NEAR(r.gxx[std::size_t(at[k])], c.gxx[k], 1e-10) << at[k];
            EXPECT_NEAR(r.gredth[std::size_t(at[k])], c.gredth[k], 1e-5 * c.gredth[k]) << at[k];
        }
        // GETCHI2's bisection and Wilson-Hilferty are good to about 3 in 10^4.
        const double fac[5] = {r.fac80, r.fac90, r.fac95, r.fac99, r.faccrit};
        for (int k = 0; k < 5; ++k) EXPECT_NEAR(fac[k], c.fac[k], 6e-4 * c.fac[k]) << k;
    }
}

TEST(Redfit, SegmentGeometry) {
    TarrayD t(101, 0.0);
    for (int i = 1; i <= 100; ++i) t[std::size_t(i)] = 0.5 * i;
    // Two segments of 100 points: 66 each, the second starting after point 33.
    const redfit::Geometry two = redfit::geometry(t, 100, 2, 1, 2);
    EXPECT_EQ(two.nseg, 66);
    EXPECT_EQ(two.start(1), 0);
    EXPECT_EQ(two.start(2), 33);
    // One segment is the whole series; the frequencies end at or below fnyq = 1/(2 avgdt).
    const redfit::Geometry one = redfit::geometry(t, 100, 4, 1, 1);
    EXPECT_EQ(one.nseg, 100);
    EXPECT_EQ(one.start(1), 0);
    EXPECT_DOUBLE_EQ(one.fnyq, 1.0);
    EXPECT_EQ(one.nfreq, 201);  // df = 1/(4 * 50) = 0.005
    EXPECT_LE((one.nfreq - 1) * one.df, one.fnyq + 1e-12);
    // Window weights follow the time, not the index: an uneven segment's Welch weight is
    // 1 - s^2 with s from its time position, squares summing to nseg.
    const TarrayD ts = {0, 0, 1, 5, 6};
    TarrayD w;
    redfit::winwgt(ts, 4, redfit::winWelch, w);
    // j = 4 (t - 0)/6: 0, 2/3, 10/3, 4; s = (j - 1.5)/2.5.
    const double raw[4] = {1 - 0.36, 1 - std::pow((2.0 / 3 - 1.5) / 2.5, 2),
                           1 - std::pow((10.0 / 3 - 1.5) / 2.5, 2), 1 - 1.0};
    double sumsq = 0;
    for (double v : raw) sumsq += v * v;
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(w[std::size_t(k) + 1], raw[k] * std::sqrt(4 / sumsq), 1e-14) << k;
}

TEST(Redfit, MonteCarloLevelsMatchChiSquareLevels) {
    // For one rectangular segment (2 degrees of freedom) the bias-corrected Monte Carlo 95 %
    // level is the theoretical AR(1) spectrum times chi2(2, 0.95)/2 = 2.9957 on average over
    // the frequencies, up to the Monte Carlo error of 1000 surrogates (a 95 % quantile of an
    // exponential has a standard error of about 4 % per frequency).
    TarrayD t(301, 0.0), x(301, 0.0);
    double time = 0, v = 0;
    rtlRandSeed(4711);
    redfit::NormalGenerator gen;
    for (int i = 1; i <= 300; ++i) {
        time += 0.5 + rtlRandom();
        t[std::size_t(i)] = time;
        v = 0.6 * v + gen.next();
        x[std::size_t(i)] = v;
    }
    double mean = 0;
    for (int i = 1; i <= 300; ++i) mean += x[std::size_t(i)] / 300;
    for (int i = 1; i <= 300; ++i) x[std::size_t(i)] -= mean;
    redfit::RedfitOptions o;
    o.ofac = 1;
    o.n50 = 1;
    o.mctest = true;
    rtlRandSeed(12345);
    const redfit::RedfitResult r = redfit::redfit(t, x, 300, o);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_TRUE(r.runsShown);
    double ratio95 = 0, ratio80 = 0;
    for (int i = 2; i <= r.nout; ++i) {
        EXPECT_LE(r.ci80[std::size_t(i)], r.ci90[std::size_t(i)]);
        EXPECT_LE(r.ci90[std::size_t(i)], r.ci95[std::size_t(i)]);
        EXPECT_LE(r.ci95[std::size_t(i)], r.ci99[std::size_t(i)]);
        ratio95 += r.ci95[std::size_t(i)] / r.gredth[std::size_t(i)];
        ratio80 += r.ci80[std::size_t(i)] / r.gredth[std::size_t(i)];
    }
    ratio95 /= r.nout - 1;
    ratio80 /= r.nout - 1;
    EXPECT_NEAR(ratio95, 2.9957, 0.1);
    EXPECT_NEAR(ratio80, 1.6094, 0.05);
    // The runs test: 151 frequencies, interval round((1.0088719 sqrt(75.5) - 0.79557)^2) ..
    // round((0.9955133 sqrt(75.5) + 0.75751)^2) = round(63.53) .. round(88.50) = 64 .. 89.
    EXPECT_EQ(r.nout, 151);
    EXPECT_EQ(r.runsLower, 64);
    EXPECT_EQ(r.runsUpper, 89);
    EXPECT_GE(r.runs, 1);
    EXPECT_LE(r.runs, 151);
}

TEST(RedfitSeries, Refusals) {
    struct Case {
        TcolumnsP columns;
        const char* error;
    };
    std::vector<double> many(6001);
    for (int i = 0; i < 6001; ++i) many[std::size_t(i)] = std::sin(i);
    std::vector<double> times(6001);
    for (int i = 0; i < 6001; ++i) times[std::size_t(i)] = i;
    Case cases[] = {
        {tsfixture::columns({{1, 2}, {3, 4}, {5, 6}}), "One or two columns must be selected"},
        {tsfixture::columns({{1, 2, 3}, {3, NAN}}),
         "Equal number of values in the two columns required"},
        {tsfixture::columns({many}), "Max N=6000 for REDFIT "},
        {tsfixture::columns({times, many}), "Max N=6000 for REDFIT "},
        {tsfixture::columns({{NAN, 4}}), "More than one value pair must be given"},
        {tsfixture::columns({{3, 1, 2, 1}, {5, 6, 7, 8}}), "Duplicate time values not supported"},
    };
    for (const Case& c : cases) EXPECT_EQ(redfit::redfitSeries(*c.columns).error, c.error);
    // One column with gaps: the times are the positions of the known values; the mean goes.
    const redfit::RedfitSeries s = redfit::redfitSeries(*tsfixture::columns({{2, NAN, 4, 6}}));
    EXPECT_TRUE(s.error.isEmpty());
    EXPECT_EQ(s.t, (TarrayD{0, 1, 3, 4}));
    EXPECT_EQ(s.x, (TarrayD{0, -2, 0, 2}));
    // Too few points per segment for the bias correction.
    TarrayD t = {0, 1, 2, 3, 4, 5, 6}, x = {0, 1, -1, 2, 0, 1, -2};
    redfit::RedfitOptions o;
    o.n50 = 2;
    EXPECT_EQ(redfit::redfit(t, x, 6, o).error, "Too few values per segment: use fewer segments");
}

TEST(Redfit, BlockOfSurrogatesMatchesOneAtATime) {
    // The Monte Carlo path sums 20 series per pass; each spectrum must be the one spectr gives.
    TarrayD t, x;
    shortSeries(t, x);
    const redfit::Geometry g = redfit::geometry(t, 40, 3, 1, 2);
    const redfit::SegmentTables tables = redfit::buildTables(t, g, redfit::winHanning);
    std::vector<TarrayD> series(redfit::redfitBlock, TarrayD(41, 0.0));
    std::vector<const TarrayD*> pointers;
    for (int b = 0; b < redfit::redfitBlock; ++b) {
        for (int i = 1; i <= 40; ++i)
            series[std::size_t(b)][std::size_t(i)] =
                std::sin(0.37 * (b + 1) * t[std::size_t(i)]) + 0.1 * b;
        pointers.push_back(&series[std::size_t(b)]);
    }
    redfit::SpectrumWorker worker(tables, redfit::redfitBlock);
    std::vector<TarrayD> block;
    worker.spectra(t, pointers, block);
    for (int b = 0; b < redfit::redfitBlock; ++b) {
        TarrayD frq, one;
        redfit::spectr(tables, t, series[std::size_t(b)], frq, one);
        for (int i = 1; i <= g.nfreq; ++i)
            EXPECT_NEAR(block[std::size_t(b)][std::size_t(i)], one[std::size_t(i)],
                        1e-12 * (1 + one[std::size_t(i)]))
                << b << " " << i;
    }
}

TEST(Redfit, PersistenceWarningsComeInTheResult) {
    // An alternating series has a negative lag-1 correlation in every segment: the first guess
    // of rho is replaced, with one warning for the whole computation (the later ones of that
    // computation are not repeated). The smooth short series gives none.
    TarrayD t(41, 0.0), x(41, 0.0);
    for (int i = 1; i <= 40; ++i) {
        t[std::size_t(i)] = i;
        x[std::size_t(i)] = (i % 2 == 0 ? 1.0 : -1.0) + 0.1 * std::sin(double(i));
    }
    redfit::RedfitOptions o;
    o.n50 = 2;
    const redfit::RedfitResult alternating = redfit::redfit(t, x, 40, o);
    EXPECT_EQ(alternating.notices, QStringList({"Warning: rho estimation: < 0"}));

    shortSeries(t, x);
    const redfit::RedfitResult smooth = redfit::redfit(t, x, 40, o);
    EXPECT_TRUE(smooth.error.isEmpty());
    EXPECT_TRUE(smooth.notices.isEmpty());
}

namespace {

// REDFIT of a selection as the window takes it, the surrogate generator seeded alike.
redfit::RedfitResult redfitOf(const std::vector<double>& t, const std::vector<double>& y) {
    const redfit::RedfitSeries s = redfit::redfitSeries(*tsfixture::columns({t, y}));
    EXPECT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    rtlRandSeed(2024);
    return redfit::redfit(s.t, s.x, s.np, redfit::RedfitOptions{});
}

}  // namespace

TEST(Redfit, WrittenFormsOfTheTimesGiveTheSameFrequenciesAndCurve) {
    // 40 irregular times 10k + (7k mod 9) written as integers, tenths, millionths, tenths near
    // 1E5 and 1E6 and time stamps 1.7E9 s + ms, values k^2 mod 11; default options (ofac 2, two
    // segments of 26 points). fnyq/df is hifac ofac nseg / 2 = 26 in exact arithmetic, so 27
    // frequencies (k - 1) df, df = 1/(ofac nseg avgdt), avgdt = (401 - 17)/39 units. As tenths
    // near 1E6 the quotient came out 25.999999999999996 and only 26 were listed, the last
    // frequency lower and the red-noise curve 2.4 % higher. The curve and the spectrum in the
    // form's unit (a density: values squared per unit of frequency) are those of the integers,
    // to the digits the written times keep.
    using offsetforms::Stamped;
    const auto seriesIn = [&](Stamped f) {
        std::vector<double> t, y;
        for (int k = 1; k <= 40; ++k) {
            t.push_back(offsetforms::written(10 * k + (7 * k) % 9, f));
            y.push_back((k * k) % 11);
        }
        return redfitOf(t, y);
    };
    const redfit::RedfitResult plain = seriesIn(Stamped::Integers);
    ASSERT_TRUE(plain.error.isEmpty());
    const double df = 1.0 / (2 * 26 * (384.0 / 39));
    for (Stamped f : offsetforms::allStamped) {
        SCOPED_TRACE(offsetforms::name(f));
        const redfit::RedfitResult r = seriesIn(f);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        ASSERT_EQ(r.nout, 27);
        const double u = offsetforms::stampedUnit(f);
        const double kept = 64 * DBL_EPSILON * std::fabs(offsetforms::written(408, f)) / (10 * u);
        EXPECT_NEAR(r.tau / u, plain.tau, (1e-6 + kept) * plain.tau);
        for (int i = 1; i <= 27; ++i) {
            EXPECT_NEAR(r.freq[std::size_t(i)] * u, (i - 1) * df, 1e-12 + kept * df) << i;
            EXPECT_NEAR(r.gredth[std::size_t(i)] / u, plain.gredth[std::size_t(i)],
                        (1e-6 + kept) * plain.gredth[std::size_t(i)])
                << i;
            EXPECT_NEAR(r.gxx[std::size_t(i)] / u, plain.gxx[std::size_t(i)],
                        (1e-9 + kept) * plain.gxx[2])
                << i;
        }
    }
}

TEST(Redfit, ScaledValuesAndTimesGiveTheTablesScaleFreeNumbers) {
    // The short series with its values times 1E155, 1E-170, 1E+-300 and its times times 1, or
    // 1E+-300: tau scales with the times, the frequencies inversely, the spectra (values
    // squared per unit of frequency) with the values' factor squared times the times' factor,
    // "?" (NaN) where that leaves the double range; rho and the correction factors do not move.
    // These were refused before ("The persistence time could not be estimated"): the squares
    // of the values overflowed or underflowed.
    TarrayD t0, x0;
    shortSeries(t0, x0);
    const std::vector<double> t(t0.begin() + 1, t0.end()), x(x0.begin() + 1, x0.end());
    const redfit::RedfitResult plain = redfitOf(t, x);
    ASSERT_TRUE(plain.error.isEmpty());
    const auto scaled = [](double v, double vf, double tf) {
        // v vf^2 tf without overflowing on the way: the exponents add.
        const double r =
            std::pow(10.0, std::log10(std::fabs(v)) + 2 * std::log10(vf) + std::log10(tf));
        return std::isnormal(r) ? std::copysign(r, v) : NAN;
    };
    for (double tf : {1.0, 1e-300, 1e300})
        for (double vf : {1e155, 1e-170, 1e300, 1e-300}) {
            SCOPED_TRACE(testing::Message() << "times x " << tf << ", values x " << vf);
            std::vector<double> ts(t), xs(x);
            for (double& v : ts) v *= tf;
            for (double& v : xs) v *= vf;
            const redfit::RedfitResult r = redfitOf(ts, xs);
            ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
            ASSERT_EQ(r.nout, plain.nout);
            EXPECT_NEAR(r.tau / tf, plain.tau, 1e-6 * plain.tau);
            EXPECT_NEAR(r.rho, plain.rho, 1e-6);
            EXPECT_NEAR(r.bandwidth * tf, plain.bandwidth, 1e-12 * plain.bandwidth);
            for (int i : {2, 5, plain.nout}) {
                EXPECT_NEAR(r.freq[std::size_t(i)] * tf, plain.freq[std::size_t(i)],
                            1e-12 * plain.freq[std::size_t(i)]);
                EXPECT_NEAR(r.corr[std::size_t(i)], plain.corr[std::size_t(i)],
                            1e-6 * plain.corr[std::size_t(i)]);
                for (const auto& [got, base] :
                     {std::pair{r.gxx[std::size_t(i)], plain.gxx[std::size_t(i)]},
                      std::pair{r.gredth[std::size_t(i)], plain.gredth[std::size_t(i)]}}) {
                    const double expected = scaled(base, vf, tf);
                    if (std::isnan(expected))
                        EXPECT_TRUE(std::isnan(got)) << i;
                    else
                        EXPECT_NEAR(got, expected, 1e-6 * std::fabs(expected)) << i;
                }
            }
        }
}
