// Sum-of-sinusoids fits against lm on fixed periods in R 4.x (sinusoidal_reference.R beside this
// file) on the annual Canadian lynx trappings 1821-1934 (Elton and Nicholson 1942; R's
// datasets::lynx, tests/data/lynx.tsv). R^2 and the F test compare the fit with its own fitted
// constant alone (S0 = sum((y - a1)^2) from lm's coefficients), not with the mean of y; the
// Akaike value is RSS + 2d + 2d(d + 1)/(n - d - 1) with d the number of coefficients besides the
// constant, from lm's RSS.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>
#include <cmath>

#include "analyses/fitting/sinusoidalCalc.h"
#include "support/testkit.h"

namespace sinusoidal_calc_test {

using namespace sinusoidal;

namespace {

struct Lynx {
    TarrayD year{0.0}, count{0.0};
    int n = 0;
};

Lynx lynx() {
    Lynx l;
    QFile f(VORN_TEST_DATA "/lynx.tsv");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QTextStream in(&f);
    in.readLine();
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        if (cells.size() < 3) continue;
        l.year.push_back(cells[1].toDouble());
        l.count.push_back(cells[2].toDouble());
    }
    l.n = int(l.year.size()) - 1;
    return l;
}

Model modelOf(int phase, std::initializer_list<double> periods) {
    Model m;
    m.phase = phase;
    m.minx = 1821;
    m.maxx = 1934;
    m.numharms = int(periods.size());
    int k = 0;
    for (double p : periods) m.pers[++k] = p;
    return m;
}

void expectRel(double actual, double expected, double rel) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * rel) << "expected " << expected;
}

}  // namespace

using SinusoidalFit = VornTest;

TEST_F(SinusoidalFit, FixedPeriodsAgainstLm) {
    const Lynx d = lynx();
    ASSERT_EQ(d.n, 114);
    const struct {
        const char* name;
        Model m;
        std::vector<double> coef;
        double rss, r2, p, aicc;
    } cases[] = {
        {"free 10",
         modelOf(Free, {10}),
         {1549.151587, -1154.691085, 329.1599806},
         202574185.1,
         0.2872074025,
         6.909657739e-09,
         202574189.2},
        {"free 9.5 4.75",
         modelOf(Free, {9.5, 4.75}),
         {1538.017544, 147.4107096, -1603.341888, -417.5548735, -190.041143},
         124418342.3,
         0.5621905944,
         8.917956144e-19,
         124418350.7},
        {"cosines 9.5 4.75",
         modelOf(Cosines, {9.5, 4.75}),
         {1538.017544, 147.4107096, -417.5548735},
         273007130.6,
         0.03932903021,
         0.107868347,
         273007134.7},
        {"sines 9.5",
         modelOf(Sines, {9.5}),
         {1538.017544, -1603.341888},
         137653607,
         0.5156176916,
         2.439111862e-19,
         137653609},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Fit f = svdfit(c.m, d.year, d.count, d.n);
        ASSERT_TRUE(f.error.isEmpty());
        ASSERT_EQ(f.ma, int(c.coef.size()));
        for (int j = 1; j <= f.ma; ++j)
            expectRel(f.a[std::size_t(j)], c.coef[std::size_t(j - 1)], 1e-8);
        expectRel(f.chisq, c.rss, 1e-9);
        expectRel(f.r2, c.r2, 1e-8);
        expectRel(f.p, c.p, 1e-6);
        expectRel(f.aicc, c.aicc, 1e-9);
    }
}

// Where the fitted constant is not the mean of y, R^2 and p are taken about the constant: ten
// pairs x = 0..9, one free partial of period 5.5 (sinusoidal_reference.R): constant 2.704596765
// against the mean 2.83, R^2 0.8967588032 and p 0.0003535783028 (about the mean they would be
// 0.8962344118 and 0.0003599).
TEST_F(SinusoidalFit, RSquaredAndFTestAboutTheFittedConstant) {
    const TarrayD x{0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const TarrayD y{0, 3.1, 5.2, 4.0, 1.2, 0.5, 2.8, 5.5, 4.1, 1.0, 0.9};
    Model m;
    m.minx = 0;
    m.maxx = 9;
    m.pers[1] = 5.5;
    const Fit f = svdfit(m, x, y, 10);
    ASSERT_TRUE(f.error.isEmpty());
    expectRel(f.a[1], 2.704596765, 1e-8);
    expectRel(f.chisq, 3.212686376, 1e-8);
    expectRel(f.r2, 0.8967588032, 1e-8);
    expectRel(f.F, 30.40119552, 1e-8);
    expectRel(f.p, 0.0003535783028, 1e-6);
}

TEST_F(SinusoidalFit, AmplitudePhaseAndFittedValue) {
    const Lynx d = lynx();
    const Model m = modelOf(Free, {10});
    const Fit f = svdfit(m, d.year, d.count, d.n);
    expectRel(amplitude(m, f, 1), 1200.690549, 1e-8);
    expectRel(phase(m, f, 1), 2.863895009, 1e-8);
    expectRel(value(m, f, 1821), 394.4605018, 1e-8);
    // Cosines: the coefficient with its sign, no phase.
    const Model c = modelOf(Cosines, {9.5, 4.75});
    const Fit g = svdfit(c, d.year, d.count, d.n);
    expectRel(amplitude(c, g, 2), -417.5548735, 1e-8);
    EXPECT_TRUE(std::isnan(phase(c, g, 2)));
}

TEST_F(SinusoidalFit, PeriodSearchFindsTheLynxCycle) {
    // optimize() of lm's RSS over the period: 9.6309579 years.
    const Lynx d = lynx();
    const double p = search(modelOf(Free, {113}), 1, d.year, d.count, d.n);
    EXPECT_NEAR(p, 9.6309579, 2e-4);
}

TEST_F(SinusoidalFit, PerfectFitAndNoResidualDegreesOfFreedom) {
    // y = 2 + 3 cos(2 pi x/4) at x = 0..4: chi2 0 and R^2 1.
    TarrayD x{0, 0, 1, 2, 3, 4}, y{0.0};
    for (int i = 1; i <= 5; ++i) y.push_back(2 + 3 * std::cos(2 * M_PI * x[std::size_t(i)] / 4));
    Model m;
    m.minx = 0;
    m.maxx = 4;
    m.pers[1] = 4;
    const Fit f = svdfit(m, x, y, 5);
    EXPECT_NEAR(f.chisq, 0, 1e-20);
    EXPECT_NEAR(f.r2, 1, 1e-12);
    // Three pairs for three coefficients: F = 0 and no p.
    const Fit g = svdfit(m, x, y, 3);
    EXPECT_EQ(g.F, 0);
    EXPECT_TRUE(std::isnan(g.p));
}

}  // namespace sinusoidal_calc_test
