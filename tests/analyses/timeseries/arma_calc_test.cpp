// ARMA likelihood and fit against R's arima(method = "ML", include.mean = FALSE) on the
// centred luteinizing hormone series lh (arma_reference.R). R's ar coefficients are phi and its
// ma coefficients theta = -psi; the program stores alpha = -phi and beta = theta.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/timeseries/armaCalc.h"
#include "core/constants.h"

namespace {

TarrayD lhCentred() {
    const double lh[] = {2.4, 2.4, 2.4, 2.2, 2.1, 1.5, 2.3, 2.3, 2.5, 2.0, 1.9, 1.7,
                         2.2, 1.8, 3.2, 3.2, 2.7, 2.2, 2.2, 1.9, 1.9, 1.8, 2.7, 3.0,
                         2.3, 2.0, 2.0, 2.9, 2.9, 2.7, 2.7, 2.3, 2.6, 2.4, 1.8, 1.7,
                         1.5, 1.4, 2.1, 3.3, 3.5, 3.5, 3.1, 2.6, 2.1, 3.4, 3.0, 2.9};
    double m = 0.0;
    for (double v : lh) m += v / 48.0;
    TarrayD y(1, 0.0);
    for (double v : lh) y.push_back(v - m);
    return y;
}

// The log likelihood at phi[1..p], psi[1..q] (the recursion's own signs).
double loglik(const TarrayD& y, const TarrayD& phi, int p, const TarrayD& psi, int q, int& ier) {
    arma::Work w;
    TarrayD e(y.size(), 0.0);
    double sumsq = 0.0, fact = 0.0;
    arma::lkhood(phi, p, psi, q, y, e, 48, sumsq, fact, w, 0.0001, ier);
    return -0.5 * 48 * (std::log(sumsq / 48) + std::log(2 * pi) + 1 + std::log(fact));
}

}  // namespace

TEST(ArmaCalc, LikelihoodAtFixedCoefficients) {
    const TarrayD y = lhCentred();
    struct Case {
        TarrayD phi, psi;
        double want, tolerance;
    };
    // R: ar = phi, ma = -psi.
    const Case cases[] = {
        {{0, 0.5}, {0, -0.3}, -29.4213717107907, 3e-4},
        {{0, 0.4, -0.2}, {0, 0.5}, -45.330436045974, 3e-4},
        {{0}, {0, -0.6, -0.2}, -28.3728018916569, 3e-4},
        {{0, 0.6, -0.1, -0.2}, {0}, -27.2752779359569, 1e-9},
    };
    for (const Case& c : cases) {
        int ier = 0;
        const double ll =
            loglik(y, c.phi, int(c.phi.size()) - 1, c.psi, int(c.psi.size()) - 1, ier);
        EXPECT_LE(ier, 0);
        // With a moving-average part the steady-state switch (prediction variance within 1e-4
        // of its limit) approximates the last terms; a pure AR model is exact.
        EXPECT_NEAR(ll, c.want, c.tolerance) << c.want;
    }
    // A pure AR(3) reaches the plain recursion at observation 4.
    int ier = 0;
    loglik(y, {0, 0.6, -0.1, -0.2}, 3, {0}, 0, ier);
    EXPECT_EQ(ier, -4);
}

TEST(ArmaCalc, WhiteNoiseAndPartar) {
    const TarrayD y = lhCentred();
    arma::Work w;
    TarrayD alpha(2, 0.0), beta(1, 0.0), e(49, 0.0);
    double rv = 0.0;
    int ier = 0;
    const double m2ll = arma::armalk({0, 0.0}, 1, 0, 48, y, alpha, beta, e, w, rv, ier);
    EXPECT_NEAR(-m2ll / 2, -39.0464542264156, 1e-10);
    EXPECT_EQ(alpha[1], 0.0);
    // Partial autocorrelations (0.5, 0.4) -> phi = (0.5 - 0.4 * 0.5, 0.4) = (0.3, 0.4), negated.
    TarrayD a{0, 0.5, 0.4};
    arma::partar(a, 2);
    EXPECT_DOUBLE_EQ(a[1], -0.3);
    EXPECT_DOUBLE_EQ(a[2], -0.4);
    // eps <= 0: no fit.
    TarrayD start{0, 0.0};
    double am2ll = -1.0, vvar = 0.0;
    arma::dtarma(start, 0.0, 1000, y, 48, e, 1, 0, alpha, beta, rv, am2ll, ier, vvar);
    EXPECT_EQ(ier, 0);
    EXPECT_EQ(am2ll, -1.0);
}

TEST(ArmaCalc, FitsMatchMaximumLikelihood) {
    const TarrayD y = lhCentred();
    TarrayD dat = y;  // already centred: the window's mean is then 0
    struct Case {
        int p, q;
        TarrayD phi, theta;
        double loglik;
    };
    const Case cases[] = {
        {1, 0, {0, 0.5737409884}, {0}, -29.3832734092},
        {1, 1, {0, 0.4519866214}, {0, 0.1982820349}, -28.7647904051},
        {3, 0, {0, 0.6449219853, -0.0635117172, -0.2190677526}, {0}, -27.0949606975},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p * 10 + c.q);
        const arma::Fit f = arma::fit(dat, 48, c.p, c.q, 1, 48, arma::Intervention::Step);
        ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
        EXPECT_NEAR(f.loglik, c.loglik, 5e-5);
        // R's aic counts the innovation variance as a parameter too.
        EXPECT_NEAR(f.aic, -2 * c.loglik + 2 * (c.p + c.q), 1e-4);
        for (int k = 1; k <= c.p; ++k)
            EXPECT_NEAR(f.alpha[std::size_t(k)], -c.phi[std::size_t(k)], 2e-3);
        for (int k = 1; k <= c.q; ++k)
            EXPECT_NEAR(f.beta[std::size_t(k)], c.theta[std::size_t(k)], 2e-3);
    }
}

TEST(ArmaCalc, ScaledSeriesGiveTheScaleFreeNumbers) {
    // The series times a scale beyond 1E+-154: the coefficients of the series itself, the log
    // likelihood less ny ln(scale), the residuals and the delta scan's standard errors times the
    // scale. The intervention after observation 40: its decay rate and magnitude (times the
    // scale) where the sums of squares stay below the bound of 1e10 in the data's units; above
    // it every sum is at or beyond the bound and the decay rate is 0.
    const TarrayD y = lhCentred();
    for (auto [p, q] : {std::pair{1, 1}, {2, 0}}) {
        const arma::Fit f = arma::fit(y, 48, p, q, 1, 40, arma::Intervention::Step);
        ASSERT_TRUE(f.error.isEmpty());
        ASSERT_TRUE(f.intervention);
        for (double scale : {1e155, 1e-170, 1e300, 1e-300}) {
            SCOPED_TRACE(testing::Message() << p << q << " x " << scale);
            TarrayD s = y;
            for (double& v : s) v *= scale;
            const arma::Fit g = arma::fit(s, 48, p, q, 1, 40, arma::Intervention::Step);
            ASSERT_TRUE(g.error.isEmpty()) << g.error.toStdString();
            for (int k = 1; k <= p; ++k)
                EXPECT_NEAR(g.alpha[std::size_t(k)], f.alpha[std::size_t(k)], 1e-6);
            for (int k = 1; k <= q; ++k)
                EXPECT_NEAR(g.beta[std::size_t(k)], f.beta[std::size_t(k)], 1e-6);
            const double shift = 40 * std::log(scale);
            EXPECT_NEAR(g.loglik, f.loglik - shift, 1e-6 * std::fabs(shift));
            EXPECT_NEAR(g.aic, f.aic + 2 * shift, 1e-6 * std::fabs(shift));
            for (int i = 1; i <= 48; ++i)
                EXPECT_NEAR(g.e[std::size_t(i)] / scale, f.e[std::size_t(i)], 1e-5) << i;
            for (int m = 1; m <= 1001; m += 100)
                EXPECT_NEAR(g.sevec[std::size_t(m)] / scale, f.sevec[std::size_t(m)],
                            1e-5 * f.sevec[std::size_t(m)])
                    << m;
            ASSERT_TRUE(g.intervention);
            if (scale < 1) {
                EXPECT_EQ(g.delta, f.delta);
                EXPECT_NEAR(g.magnitude / scale, f.magnitude, 1e-5 * std::fabs(f.magnitude));
                EXPECT_NEAR(g.stderror / scale, f.stderror, 1e-5 * f.stderror);
            } else {
                EXPECT_EQ(g.delta, 0.0);
                EXPECT_TRUE(std::isfinite(g.magnitude));
            }
        }
    }
}
