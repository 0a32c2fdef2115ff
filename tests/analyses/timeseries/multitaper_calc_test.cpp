// The multitaper window's spectra on the Nile flows (R's datasets::Nile) against SciPy's dpss
// tapers with direct eigenspectra and the adaptive weighting written out
// (multitaper_reference.py beside this file), and the small routines of the window.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "analyses/timeseries/multitaperCalc.h"
#include "seriesfixture.h"

namespace {

std::vector<double> nileFlows() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/nile.tsv");
    f.open(QIODevice::ReadOnly);
    std::vector<double> v;
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    for (int i = 1; i < lines.size(); ++i) v.push_back(lines[i].split('\t')[2].toDouble());
    return v;
}

void expectRelative(const TarrayD& v, const int* at, const double* expected, double tol) {
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(v[std::size_t(at[i]) + 1], expected[i], tol * std::fabs(expected[i]) + 1e-12)
            << "frequency " << at[i];
}

}  // namespace

TEST(MultitaperSpectra, NileMatchesScipyTapersAndDirectEigenspectra) {
    const multitaper::MultitaperSeries s =
        multitaper::multitaperSeries(*tsfixture::columns({nileFlows()}));
    ASSERT_TRUE(s.error.isEmpty());
    ASSERT_EQ(s.n, 100);
    const int at[] = {0, 1, 10, 37, 128};
    struct Case {
        int K;
        double spec[5], dof[5], F[5];
    };
    const Case cases[] = {
        {5,
         {918.293180371001, 867.6373970424308, 449.25189811682037, 308.0659110242231,
          123.63112442119115},
         {10.08089210489445, 10.076232869792646, 9.999372346597287, 9.929340600880742,
          9.632042369906767},
         {9.649929658784966e-05, 0.11180707634823253, 0.012895170172224735, 0.5196142135154314,
          3.6457296921055975}},
        {3,
         {1040.433696538928, 862.1490843826898, 405.1746731032238, 413.12607957714823,
          138.08736468824966},
         {6.000473755855233, 6.000400730345121, 5.999920179822375, 5.999937626759779,
          5.998167982072736},
         {0.1586939897165477, 0.3685662821025549, 0.3389943817039836, 0.4692548132201699,
          14.440549155011377}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.K);
        const multitaper::MultitaperResult r = multitaper::multitaperSpectra(s.vec, s.n, c.K);
        // N = 100: klen 256, 129 frequencies from 0 to 0.5 in steps of 1/256.
        ASSERT_EQ(r.klen, 256);
        ASSERT_EQ(r.nf, 129);
        EXPECT_EQ(r.freqvec[1], 0.0);
        EXPECT_EQ(r.freqvec[2], 1.0 / 256);
        EXPECT_EQ(r.freqvec[129], 0.5);
        // The tapers are found by another eigen-solver than SciPy's: agreement to 1e-6.
        expectRelative(r.spec, at, c.spec, 1e-6);
        expectRelative(r.dof, at, c.dof, 1e-6);
        expectRelative(r.Fvalues, at, c.F, 1e-5);
    }
    const multitaper::MultitaperResult r = multitaper::multitaperSpectra(s.vec, s.n, 5);
    EXPECT_EQ(r.p95, 4.46);
    EXPECT_EQ(r.p99, 8.65);
    // The 5 % cosine-tapered periodogram and its smoothing over u = trunc(7.68) div 2 = 3.
    const double P[] = {0.32189647714347674, 144.96277664129025, 19.918664083767933,
                        244.4411831481691, 301.0014190473003};
    const double smooth[] = {1198.3246287981017, 1250.1853420874277, 389.73505725891647,
                             297.73371615282525, 123.02402299606153};
    expectRelative(r.naive_spec2, at, P, 1e-10);
    expectRelative(r.smoothspec, at, smooth, 1e-10);
}

TEST(MultitaperSpectra, SmallRoutines) {
    EXPECT_EQ(multitaper::get_pow_2(1), 2);
    EXPECT_EQ(multitaper::get_pow_2(64), 64);
    EXPECT_EQ(multitaper::get_pow_2(65), 128);
    // N = 64 (a power of two): klen = 128.
    TarrayD v(65, 0.0);
    for (int i = 1; i <= 64; ++i) v[std::size_t(i)] = std::sin(0.3 * i * i);
    EXPECT_EQ(multitaper::multitaperSpectra(v, 64, 3).klen, 128);
    // The taper's first and last points weigh 0 for any N; m = trunc(98 * 0.05) = 4 for
    // N = 100: 0.5 (1 - cos(2 pi/5)) at k = 2.
    for (int n : {7, 20, 100, 1001}) {
        EXPECT_EQ(multitaper::get_cos_taper(n, 0, 0.05), 0.0) << n;
        EXPECT_NEAR(multitaper::get_cos_taper(n, n - 1, 0.05), 0.0, 1e-15) << n;
        EXPECT_EQ(multitaper::get_cos_taper(n, -1, 0.05), 0.0);
        EXPECT_EQ(multitaper::get_cos_taper(n, n + 1, 0.05), 0.0);
    }
    EXPECT_NEAR(multitaper::get_cos_taper(100, 2, 0.05), 0.5 * (1 - std::cos(2 * M_PI / 5)), 1e-15);
    EXPECT_EQ(multitaper::get_cos_taper(100, 50, 0.05), 1.0);
    TarrayD x = {1, 2, 6};
    EXPECT_EQ(multitaper::remove_mean(x, 3), 3.0);
    EXPECT_EQ(x, (TarrayD{-2, -1, 3}));
    TarrayD one = {5};
    EXPECT_EQ(multitaper::remove_mean(one, 1), 0.0);
    EXPECT_EQ(one[0], 5.0);
}

TEST(MultitaperSeries, Refusals) {
    EXPECT_EQ(multitaper::multitaperSeries(*tsfixture::columns({{1, 2, 3}, {3, 4, 5}})).error,
              "One column must be selected");
    EXPECT_EQ(multitaper::multitaperSeries(*tsfixture::columns({{NAN, 4, NAN}})).error,
              "More than one value must be given");
    EXPECT_EQ(multitaper::multitaperSeries(*tsfixture::columns({{1, 5, 2, 7, 3, 1}})).error,
              "At least 7 values must be given");
    const multitaper::MultitaperSeries ok =
        multitaper::multitaperSeries(*tsfixture::columns({{1, NAN, 5, 2, 7, 3, 1, 4}}));
    EXPECT_TRUE(ok.error.isEmpty());
    EXPECT_EQ(ok.n, 7);  // gaps closed up
}

// The Nile flows times 1E155, 1E300 and 1E-170: the periodogram and its smoothing are the
// flows' (checked above against SciPy) times the factor squared, "?" (NaN) where that product
// leaves the double range; F and the degrees of freedom do not depend on the scale.
TEST(MultitaperSpectra, PeriodogramAtExtremeMagnitudes) {
    const std::vector<double> nile = nileFlows();
    const multitaper::MultitaperSeries s0 =
        multitaper::multitaperSeries(*tsfixture::columns({nile}));
    const multitaper::MultitaperResult r0 = multitaper::multitaperSpectra(s0.vec, s0.n, 5);
    for (const double factor : {1e155, 1e300, 1e-170}) {
        SCOPED_TRACE(factor);
        std::vector<double> v(nile);
        for (double& x : v) x *= factor;
        const multitaper::MultitaperSeries s =
            multitaper::multitaperSeries(*tsfixture::columns({v}));
        ASSERT_TRUE(s.error.isEmpty());
        const multitaper::MultitaperResult r = multitaper::multitaperSpectra(s.vec, s.n, 5);
        ASSERT_EQ(r.nf, r0.nf);
        for (int f = 1; f <= r.nf; ++f) {
            const std::size_t k = std::size_t(f);
            EXPECT_NEAR(r.Fvalues[k], r0.Fvalues[k], 1e-9 * (1 + r0.Fvalues[k])) << f;
            EXPECT_NEAR(r.dof[k], r0.dof[k], 1e-9 * r0.dof[k]) << f;
            for (const auto& [scaled, plain] : {std::pair{r.naive_spec2[k], r0.naive_spec2[k]},
                                                std::pair{r.smoothspec[k], r0.smoothspec[k]}}) {
                // factor^2 formed in two steps: each a normal double here.
                const double expected = plain * factor * factor;
                if (std::isnormal(expected) || (plain == 0 && expected == 0))
                    EXPECT_NEAR(scaled, expected, 1e-9 * std::fabs(expected)) << f;
                else
                    EXPECT_TRUE(std::isnan(scaled)) << f << ": " << scaled;
            }
        }
    }
}
