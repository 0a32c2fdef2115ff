// Mixture analysis against an EM fitted by hand in R 4.x to convergence (mixture_reference.R
// beside this file) on Old Faithful's eruption durations (Azzalini and Bowman 1990; R's
// datasets::faithful, tests/data/faithful.tsv) and the yearly numbers of great discoveries
// 1860-1959 (R's datasets::discoveries). The script prints the full log likelihoods (dnorm,
// dpois); the window's leaves out the normal's 1/sqrt(2 pi) and the Poisson's 1/x!, so the
// expected values below add sum ln sqrt(2 pi) or sum ln x! over the data to R's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "analyses/fitting/mixtureCalc.h"
#include "core/random.h"
#include "support/numkit.h"
#include "support/testkit.h"

namespace mixture_calc_test {

using namespace mixture;

namespace {

TarrayD eruptions() {
    return numkit::dataColumn("faithful.tsv", 1);
}

TarrayD discoveries() {
    return {0,  5, 3,  0, 2, 0, 3, 2, 3, 6, 1, 2, 1, 2, 1, 3, 3, 3, 5, 2, 4, 4, 0, 2, 3, 7,
            12, 3, 10, 9, 2, 3, 7, 7, 2, 3, 3, 6, 2, 4, 3, 5, 2, 2, 4, 0, 4, 2, 5, 2, 3, 3,
            6,  5, 8,  3, 6, 6, 0, 5, 2, 2, 2, 6, 3, 4, 4, 2, 2, 4, 7, 5, 3, 3, 0, 2, 2, 2,
            1,  3, 4,  2, 2, 1, 1, 1, 2, 1, 4, 4, 3, 2, 1, 4, 1, 1, 1, 0, 0, 2, 0};
}

// 200 values of N(10, 2) rounded to 0.01 (mixture_replay.R).
TarrayD normal200() {
    return numkit::dataColumn("mixture_normal200.tsv", 1);
}

// A fixed sequence in place of the run-time generator.
std::function<double()> sequence(std::vector<double> values) {
    auto i = std::make_shared<std::size_t>(0);
    return [values, i] { return values[(*i)++ % values.size()]; };
}

int count(const TarrayD& x) {
    return int(x.size()) - 1;
}

// What the window's log likelihood adds to the full one: N ln sqrt(2 pi) for the normal,
// sum ln x_i! for the Poisson.
double normalConstant(int N) {
    return N * 0.5 * std::log(2 * M_PI);
}
double poissonConstant(const TarrayD& x) {
    double c = 0;
    for (std::size_t i = 1; i < x.size(); ++i) c += std::lgamma(x[i] + 1);
    return c;
}

}  // namespace

using MixtureFit = VornTest;

TEST_F(MixtureFit, TwoNormalComponentsOfOldFaithful) {
    const TarrayD x = eruptions();
    ASSERT_EQ(count(x), 272);
    const Fit f = fit(x, 272, Normal, 2, sequence({0.1, 0.8, 0.7, 0.2, 0.3}));
    ASSERT_TRUE(f.error.isEmpty());
    // Component lo has the smaller mean (the order follows the random starts).
    const std::size_t lo = f.best.mu[1] < f.best.mu[2] ? 1 : 2, hi = 3 - lo;
    EXPECT_NEAR(f.best.alpha[lo], 0.34840463, 1e-4);
    EXPECT_NEAR(f.best.alpha[hi], 0.65159537, 1e-4);
    EXPECT_NEAR(f.best.mu[lo], 2.0186078, 1e-4);
    EXPECT_NEAR(f.best.mu[hi], 4.2733434, 1e-4);
    EXPECT_NEAR(f.best.sigma[lo], 0.23562177, 1e-4);
    EXPECT_NEAR(f.best.sigma[hi], 0.43706314, 1e-4);
    // L = -26.408759 and AICc = 65.134498.
    EXPECT_NEAR(f.logl, -276.36004 + normalConstant(272), 1e-4);
    EXPECT_NEAR(f.aicc, 565.03706 - 2 * normalConstant(272), 1e-3);  // p = 6
    // Assignment of the first eruption (3.6 min); the EM stops at a change of 1e-5 in L.
    const TarrayD w = weighted(f, 3.6);
    EXPECT_NEAR(w[lo], 9.75757e-11, 1e-12);
    EXPECT_NEAR(w[hi], 0.181531, 1e-4);
    EXPECT_EQ(maxGroup(f, 3.6), int(hi));
}

TEST_F(MixtureFit, OneComponentIsThePlainMaximumLikelihoodFit) {
    const TarrayD x = eruptions();
    const struct {
        Family family;
        double mean, sd, logl;
    } cases[] = {
        {Normal, 3.487783088, 1.13927121, -421.4170261 + normalConstant(272)},
        {Exponential, 3.487783088, NAN, -611.800438},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        const Fit f = fit(x, 272, c.family, 1, sequence({0.5}));
        ASSERT_TRUE(f.error.isEmpty());
        EXPECT_EQ(f.best.alpha[1], 1.0);
        EXPECT_NEAR(f.best.mu[1], c.mean, 1e-9);
        if (c.family == Normal) {
            EXPECT_NEAR(f.best.sigma[1], c.sd, 1e-6);
        }
        EXPECT_NEAR(f.logl, c.logl, 1e-5);
    }
}

TEST_F(MixtureFit, TwoPoissonComponentsOfDiscoveries) {
    const Fit f = fit(discoveries(), 100, Poisson, 2, sequence({0.2, 0.5, 0.1, 0.9}));
    ASSERT_TRUE(f.error.isEmpty());
    // The likelihood is flat along the split: the EM's stop at a change of 1e-5 in L leaves the
    // parameters some way from R's fit run to 1e-13, the likelihood itself close.
    const std::size_t lo = f.best.mu[1] < f.best.mu[2] ? 1 : 2, hi = 3 - lo;
    EXPECT_NEAR(f.best.alpha[lo], 0.84590945, 1e-2);
    EXPECT_NEAR(f.best.mu[lo], 2.5139129, 1e-2);
    EXPECT_NEAR(f.best.mu[hi], 6.3174369, 5e-2);
    // L = 47.362404 and AICc = -86.303749: without the 1/x! the likelihood is above 1.
    const double c = poissonConstant(discoveries());
    EXPECT_NEAR(f.logl, -210.21791 + c, 1e-4);
    EXPECT_NEAR(f.aicc, 428.85688 - 2 * c, 1e-3);  // p = 4
}

TEST_F(MixtureFit, RepeatedValuesAreGrouped) {
    TarrayD sorted{0, 1, 1, 2, 5, 5, 5};
    const Grouped g = group(sorted, 6);
    ASSERT_EQ(g.m, 3);
    EXPECT_EQ(g.x[3], 5);
    EXPECT_EQ(g.n[1], 2);
    EXPECT_EQ(g.n[3], 3);
}

TEST_F(MixtureFit, TheGuardStopsARunAndItsStartDoesNotCompete) {
    // A tolerance no change can meet: the EM would run for ever without its guard, which stops
    // it with fault 10 (here at 50 iterations) and the parameters of its last step.
    const TarrayD x = eruptions();
    TarrayD sorted = x;
    std::sort(sorted.begin() + 1, sorted.end());
    const Grouped g = group(sorted, 272);
    Params p{newVector(2, 0.5), TarrayD{0, 2, 4.5}, newVector(2, 0.5)};
    const EmResult r = mixture::mixture(g, 272, Normal, 2, p, -1, {}, 50);
    EXPECT_EQ(r.ifault, 10);
    EXPECT_EQ(r.iterations, 50);
    EXPECT_NEAR(r.logl, -276.36004 + normalConstant(272), 1e-4);
    // The guard lies far beyond the 5313 iterations a start of the replay sample needs.
    EXPECT_GE(iterationGuard, 1000000);

    // Three normal components of 200 values of N(10, 2) (mixture_replay.R), starts seeded 10:
    // the first start needs 5313 iterations. Cut at 5000 it no longer competes, and the
    // second start wins (mixture_replay_port.c, CUTOFF 5000).
    const TarrayD v = normal200();
    rtlRandSeed(10);
    const Fit f = fit(
        v, 200, Normal, 3, [] { return rtlRandom(); }, {}, 5000);
    ASSERT_TRUE(f.error.isEmpty());
    EXPECT_NEAR(f.logl, -229.8310087907, 1e-8);
    const double expected[3][3] = {{0.8441905498, 10.25959502, 1.704178046},
                                   {0.08265604697, 8.268273846, 0.2846009835},
                                   {0.07315340324, 6.387590879, 1.023760199}};
    for (int j = 1; j <= 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(f.best.alpha[std::size_t(j)], expected[j - 1][0], 1e-8);
        EXPECT_NEAR(f.best.mu[std::size_t(j)], expected[j - 1][1], 1e-7);
        EXPECT_NEAR(f.best.sigma[std::size_t(j)], expected[j - 1][2], 1e-8);
    }
}

TEST_F(MixtureFit, LikelihoodLeavesOutTheConstantsOfTheData) {
    // By hand, one component: the EM lands on the mean (and, for the normal, the deviation with
    // divisor N) after two steps, and L = sum ln T_i with
    //   normal T = exp(-z^2/2)/sigma, on 1..5: mean 3, sigma^2 = 10/5 = 2,
    //     L = -sum z^2/2 - 5 ln sigma = -5/2 - (5/2) ln 2 = -4.2328680,
    //     AICc (p = 3) = 6 + 8.4657359 + 24/(5 - 3 - 1) = 38.4657359;
    //   exponential T = exp(-x/mu)/mu, on 1..5: mu = 3, L = -15/3 - 5 ln 3 = -10.4930614,
    //     AICc (p = 2) = 4 + 20.9861229 + 12/2 = 30.9861229;
    //   Poisson T = mu^x exp(-mu), on 0..4: mu = 2, L = 10 ln 2 - 5 * 2 = -3.0685282,
    //     AICc (p = 2) = 4 + 6.1370564 + 12/2 = 16.1370564.
    const struct {
        Family family;
        TarrayD x;
        double logl, aicc;
    } cases[] = {
        {Normal, {0, 1, 2, 3, 4, 5}, -2.5 - 2.5 * std::log(2.0), 38.4657359},
        {Exponential, {0, 1, 2, 3, 4, 5}, -5 - 5 * std::log(3.0), 30.9861229},
        {Poisson, {0, 0, 1, 2, 3, 4}, 10 * std::log(2.0) - 10, 16.1370564},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        const Fit f = fit(c.x, 5, c.family, 1, sequence({0.3}));
        ASSERT_TRUE(f.error.isEmpty());
        EXPECT_NEAR(f.logl, c.logl, 1e-9);
        EXPECT_NEAR(f.aicc, c.aicc, 1e-6);
    }
    // Two normal components, one E step (a tolerance no change exceeds): 0 and 2 with
    // alpha = 1/2, mu = 0 and 2, sigma = 1 each have T = (1 + e^-2)/2, so
    // L = 2 ln((1 + e^-2)/2) = -1.1324383.
    const Grouped g = group(TarrayD{0, 0, 2}, 2);
    Params p{newVector(2, 0.5), TarrayD{0, 0, 2}, newVector(2, 1.0)};
    const EmResult r = mixture::mixture(g, 2, Normal, 2, p, 1e9);
    EXPECT_EQ(r.iterations, 1);
    EXPECT_NEAR(r.logl, 2 * std::log((1 + std::exp(-2.0)) / 2), 1e-12);
}

TEST_F(MixtureFit, AnOffsetKeepsTheComponentsInTheirOrder) {
    // Old Faithful's waiting times (whole minutes) and the same at offsets: a normal mixture of
    // two and of three components from the same starts lists the same components in the same
    // order, with the same likelihood and the same Max group for every value. With the first two
    // sequences of starts the components at 1E9 came in the other order (every Max group
    // swapped) while their log likelihoods were compared in the rounding of 1E9.
    const TarrayD w = numkit::dataColumn("faithful.tsv", 2);
    const int N = count(w);
    const std::vector<double> starts[] = {
        {0.8597, 0.0162, 0.3950, 0.6664, 0.1215, 0.6773, 0.1164, 0.3542, 0.8534, 0.8953, 0.6749,
         0.1081, 0.1199, 0.3719, 0.0758},
        {0.7045, 0.2207, 0.1969, 0.6449, 0.6061, 0.1084, 0.2401, 0.0662, 0.4857, 0.9682, 0.4722,
         0.8390, 0.4964, 0.8849, 0.4285},
        {0.1, 0.8, 0.7, 0.2, 0.3, 0.6, 0.9, 0.4, 0.5, 0.05, 0.15, 0.35, 0.75, 0.25, 0.45}};
    for (int K : {2, 3})
        for (const auto& seq : starts) {
            const Fit f = fit(w, N, Normal, K, sequence(seq));
            ASSERT_TRUE(f.error.isEmpty());
            for (double offset : {1e9, 1.7e9, -1e9}) {
                SCOPED_TRACE(testing::Message() << K << " components at " << offset);
                TarrayD shifted = w;
                for (int i = 1; i <= N; ++i) shifted[std::size_t(i)] += offset;
                const Fit g = fit(shifted, N, Normal, K, sequence(seq));
                ASSERT_TRUE(g.error.isEmpty());
                EXPECT_EQ(g.logl, f.logl);
                for (int j = 1; j <= K; ++j) {
                    const std::size_t u = std::size_t(j);
                    EXPECT_EQ(g.best.alpha[u], f.best.alpha[u]);
                    EXPECT_NEAR(g.best.mu[u] - offset, f.best.mu[u], 1e-6);
                    EXPECT_EQ(g.best.sigma[u], f.best.sigma[u]);
                }
                for (int i = 1; i <= N; ++i)
                    ASSERT_EQ(maxGroup(g, shifted[std::size_t(i)]), maxGroup(f, w[std::size_t(i)]))
                        << "row " << i;
            }
        }
}

TEST_F(MixtureFit, ScaledValuesGiveTheScaleFreeNumbers) {
    // Old Faithful's eruptions (normal) and 20 + 20 quantiles of exponentials of means 1 and 20
    // (exponential; the eruptions split into two equal exponentials, a fit flat along the split)
    // times a scale: the proportions and the Max groups of the table itself, the means and
    // deviations times the scale, the log likelihood less N ln(scale) (each density divides by
    // the scale) and AICc more 2 N ln(scale).
    TarrayD quantiles{0};
    for (double mean : {1.0, 20.0})
        for (int i = 1; i <= 20; ++i) quantiles.push_back(-mean * std::log(1 - (i - 0.5) / 20));
    for (Family family : {Normal, Exponential}) {
        const TarrayD x = family == Normal ? eruptions() : quantiles;
        const int N = count(x);
        const Fit f = fit(x, N, family, 2, sequence({0.1, 0.8, 0.7, 0.2, 0.3}));
        ASSERT_TRUE(f.error.isEmpty());
        for (double scale : {1e155, 1e-170, 1e300, 1e-300}) {
            SCOPED_TRACE(testing::Message() << family << " x " << scale);
            TarrayD scaled = x;
            for (int i = 1; i <= N; ++i) scaled[std::size_t(i)] *= scale;
            const Fit g = fit(scaled, N, family, 2, sequence({0.1, 0.8, 0.7, 0.2, 0.3}));
            ASSERT_TRUE(g.error.isEmpty()) << g.error.toStdString();
            const double shift = N * std::log(scale);
            EXPECT_NEAR(g.logl, f.logl - shift, 1e-9 * std::fabs(shift));
            EXPECT_NEAR(g.aicc, f.aicc + 2 * shift, 1e-9 * std::fabs(shift));
            for (std::size_t j = 1; j <= 2; ++j) {
                EXPECT_NEAR(g.best.alpha[j], f.best.alpha[j], 1e-9);
                EXPECT_NEAR(g.best.mu[j] / scale, f.best.mu[j], 1e-9 * f.best.mu[j]);
                if (family == Normal) {
                    EXPECT_NEAR(g.best.sigma[j] / scale, f.best.sigma[j], 1e-9 * f.best.sigma[j]);
                }
            }
            const TarrayD w0 = weighted(f, x[1]), w1 = weighted(g, scaled[1]);
            for (std::size_t j = 1; j <= 2; ++j) {
                if (std::isnormal(w0[j] / scale)) {
                    EXPECT_NEAR(w1[j] * scale, w0[j], 1e-8 * w0[j]);
                }
            }
            for (int i = 1; i <= N; ++i)
                ASSERT_EQ(maxGroup(g, scaled[std::size_t(i)]), maxGroup(f, x[std::size_t(i)]))
                    << "row " << i;
        }
    }
}

TEST_F(MixtureFit, FailedAndUndefinedFits) {
    // Equal values: every normal start has sigma 0 and is discarded.
    EXPECT_EQ(fit(TarrayD{0, 3, 3, 3, 3, 3}, 5, Normal, 2, sequence({0.5})).error, msgFailed);
    // Five values, one normal component: p = 3, N - p - 1 = 1, AICc defined; two exponential
    // components on four values: N - p - 1 = -1, no AICc.
    const Fit a = fit(TarrayD{0, 1, 2, 4, 7, 8}, 5, Normal, 1, sequence({0.5}));
    EXPECT_FALSE(std::isnan(a.aicc));
    const Fit b = fit(TarrayD{0, 1, 2, 4, 8}, 4, Exponential, 2, sequence({0.1, 0.9}));
    EXPECT_TRUE(std::isnan(b.aicc));
}

}  // namespace mixture_calc_test
