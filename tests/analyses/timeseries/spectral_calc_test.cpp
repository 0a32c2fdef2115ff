// The Lomb periodogram against a direct evaluation of the normalised Lomb-Scargle formula (a
// cosine and a sine per point and frequency) in spectral_reference.R, on an unevenly sampled
// series given out of time order and on an even series through its Nyquist frequency.
#include <gtest/gtest.h>

#include <cfloat>

#include "analyses/timeseries/spectralCalc.h"
#include "analyses/timeseries/spectralReport.h"
#include "core/fourier.h"
#include "seriesfixture.h"
#include "support/offsetforms.h"

namespace {

spectral::LombResult lombOfColumns(const Tcolumns& columns) {
    const series::TimeSeries s = spectral::lombSeries(columns);
    EXPECT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    return spectral::period(s.t, s.y, s.n, spectral::windowOfac, spectral::windowHifac);
}

void expectRelativeLomb(double actual, double expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual, expected, tolerance * std::max(1.0, std::fabs(expected)));
}

struct LombPowerAt {
    int j;
    double f, p;
};

}  // namespace

TEST(LombPeriodogram, UnevenSeriesMatchesDirectEvaluation) {
    const TcolumnsP cs =
        tsfixture::columns({{5.1, 0.0, 0.7, 1.9, 2.4, 3.8, 5.5, 6.9, 8.2, 8.8, 11.0, 10.3},
                            {2.9, 1.2, 3.1, 0.4, -0.8, 1.7, 3.6, -0.2, -1.1, 2.4, 0.3, 2.2}});
    const spectral::LombResult r = lombOfColumns(*cs);
    ASSERT_EQ(r.nout, 96);
    const LombPowerAt expected[] = {
        {1, 0.0113636363636364, 1.64946546640781e-05}, {7, 0.0795454545454545, 0.0862602856782477},
        {13, 0.147727272727273, 1.34935331647846},     {30, 0.340909090909091, 0.457723829206905},
        {48, 0.545454545454545, 0.582759967332843},    {77, 0.875, 1.51153527595416},
        {96, 1.09090909090909, 0.0457911358089675},
    };
    for (const LombPowerAt& e : expected) {
        SCOPED_TRACE(e.j);
        expectRelativeLomb(r.px[std::size_t(e.j)], e.f, 1e-13);
        expectRelativeLomb(r.py[std::size_t(e.j)], e.p);
    }
    EXPECT_EQ(r.jmax, 20);
    expectRelativeLomb(r.py[20], 4.0101837282961);
    // exp(-Pmax) M is above 0.01: the exact expression.
    expectRelativeLomb(r.prob, 0.35539287566314);
    expectRelativeLomb(r.sig001, 7.78322401633604, 1e-12);
    expectRelativeLomb(r.sig005, 6.14931749936851, 1e-12);
}

TEST(LombPeriodogram, EvenSeriesThroughItsNyquistFrequency) {
    // Times 1..9: T = 8, f_j = j/64, 72 frequencies; at f = 1/2 (j = 32) every sine vanishes and
    // the power is the cosine term alone, at f = 1 (j = 64) nothing is left.
    const TcolumnsP cs = tsfixture::columns({{3, 1, 4, 1, 5, 9, 2, 6, 5}});
    const spectral::LombResult r = lombOfColumns(*cs);
    ASSERT_EQ(r.nout, 72);
    EXPECT_DOUBLE_EQ(r.px[1], 1.0 / 64);
    EXPECT_DOUBLE_EQ(r.px[72], 72.0 / 64);
    EXPECT_DOUBLE_EQ(r.fhi, 9.0 / 8);
    expectRelativeLomb(r.py[31], 1.31254573765757);
    expectRelativeLomb(r.py[32], 0.0424797557414046);
    expectRelativeLomb(r.py[33], 1.31254573765757);
    EXPECT_NEAR(r.py[64], 0, 1e-12);
    expectRelativeLomb(r.py[72], 0.379890181642257);
    EXPECT_EQ(r.jmax, 24);
    expectRelativeLomb(r.prob, 0.739201173416962);
    expectRelativeLomb(r.sig001, 7.49554194388426, 1e-12);
    expectRelativeLomb(r.sig005, 5.86199148232232, 1e-12);

    // The Numbers grid lists the lower half of the spectrum and one frequency beyond: 4n + 1.
    const std::vector<QStringList> cells = spectral::numbersCells(r.px, r.py, r.nout);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].size(), 1 + 37);
    EXPECT_EQ(cells[0].front(), "Frequency");
    EXPECT_EQ(cells[1].front(), "Power");
    EXPECT_EQ(cells[0][1], "0.015625");
    EXPECT_EQ(cells[1][32], "0.04248");
}

TEST(LombPeriodogram, LongSeriesKeepsItsAccuracyToTheLastFrequency) {
    // 2000 uneven points: the recurrence takes 16000 steps per point.
    TarrayD t{0.0}, y{0.0};
    double time = 0;
    for (int i = 1; i <= 2000; ++i) {
        time += 0.5 + ((i * 7919) % 101) / 101.0;
        t.push_back(time);
        y.push_back(std::sin(0.37 * time) + 0.5 * (((i * 104729) % 97) / 97.0 - 0.5));
    }
    detrend(t, y, 2000);
    const spectral::LombResult r =
        spectral::period(t, y, 2000, spectral::windowOfac, spectral::windowHifac);
    ASSERT_EQ(r.nout, 16000);
    const std::pair<int, double> expected[] = {{1, 1.43113412336216e-05},
                                               {2345, 0.00258204638480147},
                                               {9001, 0.0668424584613076},
                                               {15999, 0.30981687905746},
                                               {16000, 0.849936427896971}};
    for (const auto& [j, p] : expected) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(r.py[std::size_t(j)], p, 1e-10 * p);
    }
}

TEST(LombPeriodogram, ApproximateProbabilityOfAStrongPeak) {
    // A pure sine of spectral::period 10 sampled 60 times: M exp(-Pmax) far below 0.01 is reported
    // as is.
    std::vector<double> y;
    for (int t = 1; t <= 60; ++t) y.push_back(std::sin(2 * M_PI * t / 10) + 0.01 * (t % 7));
    const TcolumnsP cs = tsfixture::columns({y});
    const spectral::LombResult r = lombOfColumns(*cs);
    EXPECT_NEAR(r.px[std::size_t(r.jmax)], 0.1, 1.0 / (8 * 59));
    const double M = 2.0 * r.nout / spectral::windowOfac;
    EXPECT_DOUBLE_EQ(r.prob, M * std::exp(-r.py[std::size_t(r.jmax)]));
    EXPECT_LT(r.prob, 0.01);
}

TEST(LombSeries, GapsSortingAndRefusals) {
    // A column with gaps keeps its positions as times; the line is removed.
    const TcolumnsP gaps = tsfixture::columns({{1, NAN, 5, 2, NAN, NAN, 7}});
    const series::TimeSeries s = spectral::lombSeries(*gaps);
    EXPECT_EQ(s.t, (TarrayD{0, 1, 3, 4, 7}));
    double sum = 0, sumt = 0;
    for (int i = 1; i <= s.n; ++i) {
        sum += s.y[std::size_t(i)];
        sumt += s.t[std::size_t(i)] * s.y[std::size_t(i)];
    }
    EXPECT_NEAR(sum, 0, 1e-12);
    EXPECT_NEAR(sumt, 0, 1e-12);

    struct Case {
        TcolumnsP columns;
        const char* error;
    };
    Case cases[] = {
        {tsfixture::columns({{1, 2}, {3, 4}, {5, 6}}), "One or two columns must be selected"},
        {tsfixture::columns({{1, 2, 3}, {4, NAN, 5, 6}}),
         "Equal number of values in the two columns required"},
        {tsfixture::columns({{1, NAN, 3}, {4, 5, NAN}}), "More than one value pair must be given"},
        {tsfixture::columns({{5}}), "More than one value pair must be given"},
        {tsfixture::columns({{2, 2, 2}, {4, 5, 6}}), "All times are equal"},
        {tsfixture::columns({{0.1, 0.3, 0.2, 0.7}, {1.3, 1.9, 1.6, 3.1}}),
         "No variance left after removing the linear trend"},
        {tsfixture::columns({{4, 4, 4, 4}}), "No variance left after removing the linear trend"},
    };
    for (const Case& c : cases) EXPECT_EQ(spectral::lombSeries(*c.columns).error, c.error);
}

TEST(LombPeriodogram, EqualPowersChooseTheHigherFrequencyInEveryWrittenForm) {
    // Twenty evenly spaced times and a single pulse: at every Fourier frequency k/20 below the
    // Nyquist frequency the sums of the cosines and of their doubles vanish, so every power is
    // 1/(n var) in exact arithmetic (with ofac 20/19 the grid is those frequencies). The peak is
    // then the highest frequency up to 0.49 fhi = 0.2579 per step: k = 5. The same whatever the
    // times' and values' written form: steps of 1, of 0.1 near 1E5, and 1.7E9 s + milliseconds;
    // a pulse of 10, of 1.0, and 100001.0 over 100000.0.
    const int n = 20;
    struct Form {
        const char* name;
        double t0, step, base, pulse;
    } forms[] = {{"integers", 0.0, 1.0, 0.0, 10.0},
                 {"tenths", 0.0, 0.1, 0.0, 1.0},
                 {"tenths + 1E5", 1e5, 0.1, 1e5, 1e5 + 1.0},
                 {"1.7E9 + ms", 1.7e9, 0.001, 1e5, 1e5 + 1.0}};
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        TarrayD t(std::size_t(n) + 1, 0.0), y(std::size_t(n) + 1, form.base);
        for (int i = 1; i <= n; ++i) {
            // The double nearest the written time t0 + (i - 1) step.
            char text[64];
            std::snprintf(text, sizeof text, "%.3f", form.t0 + (i - 1) * form.step);
            t[std::size_t(i)] = std::strtod(text, nullptr);
        }
        y[1] = form.pulse;
        const spectral::LombResult r = spectral::period(t, y, n, 20.0 / 19.0, 1.0);
        ASSERT_EQ(r.nout, 10);
        EXPECT_EQ(r.jmax, 5);
        EXPECT_NEAR(r.py[5], 1.0 / (n * (1.0 - 1.0 / n) / (n - 1)), 1e-3);
    }
}

TEST(LombPeriodogram, WrittenFormsGiveThePeakOfTheIntegers) {
    // 40 uneven times 10k + (7k mod 9) and values k^2 mod 11, both written as integers, tenths,
    // millionths, tenths near 1E5 and 1E6, and time stamps 1.7E9 s + v ms: the same series in
    // other units and at offsets. The peak's frequency (in the times' unit) and power are those
    // of the integers, to the digits the written data keep (64 units in the last place of the
    // largest magnitude over the spread). The straight line 2t + 5 (t the integer times) is refused
    // in every form; as stamps the values were refused before whatever their milliseconds.
    using offsetforms::Stamped;
    const auto lombIn = [](Stamped f, bool line, series::TimeSeries& s) {
        std::vector<double> t, y;
        for (int k = 1; k <= 40; ++k) {
            const int time = 10 * k + (7 * k) % 9;
            t.push_back(offsetforms::written(time, f));
            y.push_back(offsetforms::written(line ? 2 * time + 5 : (k * k) % 11, f));
        }
        s = spectral::lombSeries(*tsfixture::columns({t, y}));
        if (!s.error.isEmpty()) return spectral::LombResult{};
        return spectral::period(s.t, s.y, s.n, spectral::windowOfac, spectral::windowHifac);
    };
    series::TimeSeries s;
    const spectral::LombResult plain = lombIn(Stamped::Integers, false, s);
    ASSERT_GT(plain.jmax, 0);
    for (Stamped f : offsetforms::allStamped) {
        SCOPED_TRACE(offsetforms::name(f));
        const spectral::LombResult r = lombIn(f, false, s);
        ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
        const double big = std::fabs(offsetforms::written(410, f));
        const double tolerance = 64 * DBL_EPSILON * big / (10 * offsetforms::stampedUnit(f));
        EXPECT_EQ(r.jmax, plain.jmax);
        EXPECT_NEAR(r.px[std::size_t(r.jmax)] * offsetforms::stampedUnit(f),
                    plain.px[std::size_t(plain.jmax)],
                    tolerance * plain.px[std::size_t(plain.jmax)]);
        EXPECT_NEAR(r.py[std::size_t(r.jmax)], plain.py[std::size_t(plain.jmax)],
                    tolerance * plain.py[std::size_t(plain.jmax)]);
        lombIn(f, true, s);
        EXPECT_EQ(s.error, "No variance left after removing the linear trend");
    }
}

TEST(LombPeriodogram, ScaledSeriesGiveTheSamePowers) {
    // The uneven series of UnevenSeriesMatchesDirectEvaluation with its values and its times
    // multiplied by powers of ten up to 1E+-300: the normalised powers do not depend on either
    // factor and the frequencies scale with the times' (the reference's peak 20 at 20/88 with
    // power 4.0101837282961). Values near 1E+-160 used to give peak frequency 0, power 0 and an
    // empty table: their variance overflowed or underflowed.
    const std::vector<double> t = {5.1, 0.0, 0.7, 1.9, 2.4, 3.8, 5.5, 6.9, 8.2, 8.8, 11.0, 10.3};
    const std::vector<double> y = {2.9, 1.2, 3.1, 0.4, -0.8, 1.7, 3.6, -0.2, -1.1, 2.4, 0.3, 2.2};
    const double times[] = {1.0, 1e-300, 1e300};
    const double values[] = {1e-160, 1e160, 1e-300, 1e300};
    for (double tf : times)
        for (double vf : values) {
            SCOPED_TRACE(testing::Message() << "times x " << tf << ", values x " << vf);
            std::vector<double> ts(t), ys(y);
            for (double& v : ts) v *= tf;
            for (double& v : ys) v *= vf;
            const spectral::LombResult r = lombOfColumns(*tsfixture::columns({ts, ys}));
            ASSERT_EQ(r.nout, 96);
            EXPECT_EQ(r.jmax, 20);
            expectRelativeLomb(r.px[20], 20.0 / 88 / tf, 1e-13);
            expectRelativeLomb(r.py[20], 4.0101837282961);
            expectRelativeLomb(r.py[77], 1.51153527595416);
            expectRelativeLomb(r.prob, 0.35539287566314);
            const std::vector<QStringList> cells = spectral::numbersCells(r.px, r.py, r.nout);
            EXPECT_EQ(cells[1].size(), 1 + 49);
        }
}
