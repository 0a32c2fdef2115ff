// The generalized linear model against glm() in R 4.2 (script glim_reference.R beside this
// file): coefficients and standard errors (summary), the deviance, the Pearson dispersion
// (estimated for gaussian and Gamma, 1 for binomial and poisson), G = (null deviance - D)/phi
// with its chi-square(1) tail. Data: R's datasets::cars (Ezekiel 1930), datasets::mtcars
// (Henderson & Velleman 1981) and the clotting times of McCullagh & Nelder (1989, p. 300).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "analyses/fitting/glimCalc.h"
#include "core/arrays.h"
#include "core/messages.h"

namespace glim_calc_test {

using namespace glim;

namespace {

TarrayD vec(std::initializer_list<double> v) {
    TarrayD x{0.0};
    x.insert(x.end(), v);
    return x;
}

const TarrayD speed = vec({4,  4,  7,  7,  8,  9,  10, 10, 10, 11, 11, 12, 12, 12, 12, 13, 13,
                           13, 13, 14, 14, 14, 14, 15, 15, 15, 16, 16, 17, 17, 17, 18, 18, 18,
                           18, 19, 19, 19, 20, 20, 20, 20, 20, 22, 23, 24, 24, 24, 24, 25});
const TarrayD dist = vec({2,  10, 4,  22, 16, 10, 18, 26, 34, 17, 28, 14, 20, 24, 28,  26, 34,
                          34, 46, 26, 36, 60, 80, 20, 26, 54, 32, 40, 32, 40, 50, 42,  56, 76,
                          84, 36, 46, 68, 32, 48, 52, 56, 64, 66, 54, 70, 92, 93, 120, 85});
const TarrayD wt = vec({2.62,  2.875, 2.32,  3.215, 3.44,  3.46,  3.57, 3.19,  3.15,  3.44,  3.44,
                        4.07,  3.73,  3.78,  5.25,  5.424, 5.345, 2.2,  1.615, 1.835, 2.465, 3.52,
                        3.435, 3.84,  3.845, 1.935, 2.14,  1.513, 3.17, 2.77,  3.57,  2.78});
const TarrayD am = vec({1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                        0, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1});
const TarrayD hp =
    vec({110, 110, 93, 110, 175, 105, 245, 62,  95,  123, 123, 180, 180, 180, 205, 215,
         230, 66,  52, 65,  97,  150, 150, 245, 175, 66,  91,  113, 264, 175, 335, 109});
const TarrayD carb = vec({4, 4, 1, 1, 2, 1, 4, 2, 2, 4, 4, 3, 3, 3, 4, 4,
                          4, 1, 2, 1, 1, 2, 2, 4, 2, 1, 2, 2, 4, 6, 8, 2});
// log(u) of the clotting concentrations u = 5, 10, 15, 20, 30, 40, 60, 80, 100.
const TarrayD logu = vec({1.6094379124341003, 2.3025850929940457, 2.7080502011022101,
                          2.9957322735539909, 3.4011973816621555, 3.6888794541139363,
                          4.0943445622221004, 4.3820266346738812, 4.6051701859880918});
const TarrayD lot1 = vec({118, 58, 42, 35, 27, 25, 21, 19, 18});

void expectRel(double actual, double expected, double rel) {
    EXPECT_NEAR(actual, expected, std::abs(expected) * rel) << "expected " << expected;
}

}  // namespace

TEST(GlimCalc, FamiliesAndLinksAgreeWithR) {
    struct Case {
        const char* name;
        const TarrayD* x;
        const TarrayD* y;
        int distribution, link;
        double a, b, sea, seb, D, phi, G, p;
        // The iteration runs until the deviance has settled, to the rounding of its size: the
        // estimates agree with R's fit run to the same end (epsilon 1e-14) to about seven
        // digits, the slowly converging Poisson fit of the identity link to six.
        double rel = 1e-6;
    } cases[] = {
        {"gaussian identity", &speed, &dist, Normal, Identity, 3.93240875912, -17.5790948905,
         0.415512776657, 6.75844016938, 11353.5210511, 236.531688564, 89.5671065365,
         2.96411694901e-21},
        {"gaussian log", &speed, &dist, Normal, Log, 9.16818140110e-02, 2.24118954584,
         1.02811373089e-02, 2.08145683082e-01, 10904.6109269, 227.179394310, 95.2303316892,
         1.69473622752e-22},
        {"Gamma inverse", &logu, &lot1, Gamma, Reciprocal, 1.53431149103e-02, -1.65543817262e-02,
         4.14959642652e-04, 9.27549138593e-04, 1.67297151785e-02, 2.44603624209e-03, 1429.29057570,
         0.0},
        {"Gamma log", &logu, &lot1, Gamma, Log, -0.601917671321, 5.50323022612, 5.53078030449e-02,
         0.190300924960, 0.162608294497, 2.43543845760e-02, 137.561183649, 9.08989646190e-32},
        {"binomial logit", &wt, &am, Binomial, Logit, -4.02396996217, 12.0403697287, 1.43652774369,
         4.51006621013, 19.1760848074, 1.0, 24.0536484694, 9.36885737486e-07},
        {"poisson log", &speed, &dist, Poisson, Log, 9.65024163758e-02, 2.15096108690,
         4.40490410593e-03, 8.17748300027e-02, 251.001021226, 1.0, 508.404163003,
         1.41066586562e-112},
        {"poisson identity", &speed, &dist, Poisson, Identity, 3.45167682824, -10.1758231549,
         0.123086538104, 1.52525772869, 250.492125624, 1.0, 508.913058604, 1.09320719018e-112,
         1e-5},
        {"poisson log, carb ~ hp", &hp, &carb, Poisson, Log, 0.005517325734982, 0.148970916324599,
         0.001387163194941, 0.265019098102495, 12.279209077047526, 1.0, 14.764148373084620,
         0.000121829913264},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = int(c.x->size()) - 1;
        EXPECT_TRUE(checkData(*c.y, n, c.distribution, c.link).isEmpty());
        const Result r = fit(*c.x, *c.y, n, c.distribution, c.link);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        expectRel(r.a, c.a, c.rel);
        expectRel(r.b, c.b, c.rel);
        expectRel(r.sea, c.sea, 10 * c.rel);
        expectRel(r.seb, c.seb, 10 * c.rel);
        expectRel(r.deviance, c.D, c.rel / 10);
        expectRel(r.phi, c.phi, c.rel);
        expectRel(r.G, c.G, c.rel);
        if (c.p > 0)
            expectRel(r.p, c.p, 1e-3);
        else
            EXPECT_LT(r.p, 1e-300);
        expectRel(r.loglik, -c.D / (2 * c.phi), c.rel);
    }
}

TEST(GlimCalc, NormalIdentityIsTheLeastSquaresLine) {
    // The first iteration gives the line; the second only repeats it.
    const Result r = fit(speed, dist, 50, Normal, Identity);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.iterations, 2);
    EXPECT_NEAR(r.G * r.phi, r.nullDeviance - r.deviance, 1e-8 * r.nullDeviance);
}

TEST(GlimCalc, ConstantResponseHasNoLikelihoodRatioTest) {
    // y constant, normal errors, identity link: the line is y itself, both deviances and the
    // dispersion X^2/(N - 2) are 0 and G = 0/0 (R's anova(glm(y ~ x), test = "Chisq") gives
    // NaN). A Poisson fit has its dispersion 1: G = 0 up to rounding.
    const TarrayD x = vec({1, 2, 3, 4, 5, 6}), y = vec({5, 5, 5, 5, 5, 5});
    const Result r = fit(x, y, 6, Normal, Identity);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(r.phi, 0.0);
    EXPECT_TRUE(std::isnan(r.G)) << r.G;
    EXPECT_TRUE(std::isnan(r.p)) << r.p;
    const Result poisson = fit(x, y, 6, Poisson, Log);
    EXPECT_NEAR(poisson.G, 0.0, 1e-9);
    EXPECT_GT(poisson.p, 0.999);
}

// Fits whose residuals are rounding residue, by hand: a constant response y = c is fitted by
// the slope 0 and the intercept g(c) (identity c, reciprocal 1/c, log ln c, logit
// ln(c/(1 - c))) with both deviances 0, and so is a straight line by the identity link. With the
// dispersion estimated (normal, gamma) it is 0 and G = 0/0 has no p, nor the log likelihood
// -D/(2 phi); with the dispersion 1 (binomial, Poisson) G and the log likelihood are 0 and p = 1.
// R's glm(y ~ x, family = Gamma(link = "identity")) and the like give these coefficients, with
// a deviance and a dispersion at the rounding level (|D| < 1e-15, phi < 1e-29), which the fit
// must not turn into a significant slope. y = 1, 2, 3, 2, 1 has the slope 0 exactly
// (sum (x - 3)(y - 1.8) = 0): D = D0 = 2.8, G = 0, p = 1.
TEST(GlimCalc, ResidualsAtTheRoundingLevelAreNone) {
    const TarrayD x = vec({1, 2, 3, 4, 5});
    const auto constant = [](double c) { return vec({c, c, c, c, c}); };
    struct Case {
        int distribution, link;
        TarrayD y;
        double a, b, phi, D, G, p, loglik;
    };
    const double q = NAN;
    const std::vector<Case> cases = {
        {Normal, Identity, constant(5), 0, 5, 0, 0, q, q, q},
        {Normal, Reciprocal, constant(5), 0, 0.2, 0, 0, q, q, q},
        {Normal, Log, constant(5), 0, std::log(5.0), 0, 0, q, q, q},
        {Normal, Logit, constant(0.5), 0, 0, 0, 0, q, q, q},
        {Gamma, Identity, constant(5), 0, 5, 0, 0, q, q, q},
        {Gamma, Reciprocal, constant(5), 0, 0.2, 0, 0, q, q, q},
        {Gamma, Log, constant(5), 0, std::log(5.0), 0, 0, q, q, q},
        {Gamma, Logit, constant(0.5), 0, 0, 0, 0, q, q, q},
        {Gamma, Identity, constant(0.5), 0, 0.5, 0, 0, q, q, q},
        {Gamma, Log, constant(0.5), 0, std::log(0.5), 0, 0, q, q, q},
        {Gamma, Identity, constant(1e-300), 0, 1e-300, 0, 0, q, q, q},
        {Binomial, Logit, constant(0.5), 0, 0, 1, 0, 0, 1, 0},
        {Binomial, Logit, constant(0.2), 0, std::log(0.25), 1, 0, 0, 1, 0},
        {Poisson, Identity, constant(5), 0, 5, 1, 0, 0, 1, 0},
        {Poisson, Reciprocal, constant(5), 0, 0.2, 1, 0, 0, 1, 0},
        {Poisson, Log, constant(5), 0, std::log(5.0), 1, 0, 0, 1, 0},
        {Poisson, Logit, constant(0.5), 0, 0, 1, 0, 0, 1, 0},
        {Normal, Identity, vec({-2, -1, 0, 1, 2}), 1, -3, 0, 0, q, q, q},
        {Normal, Identity, vec({1, 2, 3, 2, 1}), 0, 1.8, 2.8 / 3, 2.8, 0, 1, -1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(distributionNames[c.distribution]) + " " + linkNames[c.link] +
                     ", y1 = " + std::to_string(c.y[1]));
        const Result r = fit(x, c.y, 5, c.distribution, c.link);
        if (!r.error.isEmpty()) {
            ADD_FAILURE() << r.error.toStdString();
            continue;
        }
        // The logit fits approach their limits as far as the deviance shows them: coefficients
        // within some 1e-12 of them, and G within some 1e-16 of 0.
        EXPECT_NEAR(r.a, c.a, 1e-10 * (1 + std::abs(c.b)));
        EXPECT_NEAR(r.b, c.b, c.b == 0 ? 1e-12 : 1e-10 * std::abs(c.b));
        EXPECT_NEAR(r.phi, c.phi, 1e-12 * c.phi);  // exactly 0 for the exact fits
        EXPECT_NEAR(r.deviance, c.D, 1e-12);
        for (const auto& [what, actual, expected] :
             {std::tuple{"G", r.G, c.G}, {"p", r.p, c.p}, {"log likelihood", r.loglik, c.loglik}}) {
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(actual)) << what << " " << actual;
            else
                EXPECT_NEAR(actual, expected, 1e-6) << what;
        }
    }
}

// Deviance terms of a mean close to its value keep their digits (the direct forms lose all of
// them once y/mu is within 1e-8 of 1), and far from it equal the direct forms. References: the
// textbook forms in 40-digit arithmetic (mpmath), on the doubles the terms are given:
//   2*((y-mu)/mu - log(y/mu)), 2*(y*log(y/mu) - (y-mu)),
//   2*(y*log(y/mu) + (1-y)*log((1-y)/(1-mu))).
TEST(GlimCalc, DevianceTermsKeepTheirDigits) {
    const double e27 = std::ldexp(1.0, -27), e30 = std::ldexp(1.0, -30);
    const struct {
        int distribution;
        double mu, y, expected;
    } cases[] = {
        {Gamma, 1, 1 + e27, 5.5511150955530957711e-17},
        {Poisson, 1, 1 + e27, 5.5511151093394392109e-17},
        {Binomial, 0.5, 0.5 + e30, 3.4694469519536141908e-18},
        {Gamma, 1, 0.6, 0.22165124753198139602},
        {Gamma, 1, 1.9, 0.51629222765521036387},
        {Gamma, 1, 3, 1.8027754226637806172},
        {Poisson, 1, 0.6, 0.18700925148081120284},
        {Poisson, 1, 1.9, 0.63904476745510003475},
        {Poisson, 1, 3, 2.5916737320086581484},
        {Binomial, 0.7, 0.3, 0.67783828830976275942},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(devfun(c.distribution, c.mu, c.y), c.expected, 1e-14 * c.expected)
            << distributionNames[c.distribution] << " mu " << c.mu << " y " << c.y;
}

// Fits that test the digits: a response varying by one part in 1e9 (G and p must not drown in
// the rounding of the deviance), a response near 1e300 (fitted on a scaled copy: the normal
// dispersion, about 1e597, is not computable, G and p are), and x near 1e6 (the weighted least
// squares must not square it). References: glm_reference.R beside this file (R 4.2, on exactly
// shifted or scaled equivalents, with the Gamma deviances summed without cancellation). A fitted
// mean near 0.5 is held to 1e-16, so residuals of 5e-10 and the dispersion keep some 8 digits.
TEST(GlimCalc, HardlyVaryingHugeAndFarFromZeroDataAgreeWithR) {
    const TarrayD x = vec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const TarrayD far = vec(
        {1000001, 1000002, 1000003, 1000004, 1000005, 1000006, 1000007, 1000008, 1000009, 1000010});
    const TarrayD small =
        vec({0.49999999968600001, 0.49999999850799998, 0.49999999917799998, 0.49999999773600001,
             0.49999999766200004, 0.49999999618999996, 0.49999999705199999, 0.49999999604799999,
             0.49999999513400001, 0.49999999529399997});
    const TarrayD huge =
        vec({1.0560000000000001e+300, 9.6799999999999995e+299, 1.1880000000000001e+300,
             1.0560000000000001e+300, 1.1520000000000001e+300, 1.0149999999999999e+300, 1.267e+300,
             1.2080000000000001e+300, 1.1640000000000003e+300, 1.299e+300});
    const TarrayD line =
        vec({1.5000000309999999, 1.9999999180000001, 2.500000113, 2.9999999559999999, 3.500000027,
             3.9999998649999999, 4.5000000919999996, 5.0000000079999998, 5.4999999390000003,
             6.0000000489999996});
    const double q = NAN;
    struct Case {
        const char* name;
        const TarrayD* x;
        const TarrayD* y;
        int distribution;
        double a, b, sea, seb, phi, G, p, rel;
    } cases[] = {
        {"one part in 1e9, normal", &x, &small, Normal, -4.98909092154e-10, 0.499999999993,
         5.52634385276e-11, 3.42900618342e-10, 2.51958930127e-19, 81.5017680618, 1.75104847109e-19,
         1e-8},
        {"one part in 1e9, Gamma", &x, &small, Gamma, -4.98909092049e-10, 0.499999999993,
         5.52634385104e-11, 3.42900619041e-10, 1.00783573097e-18, 81.5017680955, 1.75104844119e-19,
         1e-8},
        {"1e300, normal", &x, &huge, Normal, 2.51818181818e298, 9.98800000000e299,
         9.21057303578e297, 5.71501027333e298, q, 7.47482219505, 6.25677440041e-3, 1e-10},
        {"1e300, Gamma", &x, &huge, Gamma, 2.48174803943e298, 1.00077151538e300, 9.28434808885e297,
         5.46172686542e298, 5.52718790225e-3, 7.23570717604, 7.14676543096e-3, 1e-5},
        {"x near 1e6, normal", &far, &line, Normal, 0.500000000182, -499999.000182,
         9.21057301596e-09, 9.21062367415e-03, 6.99885906079e-15, 2.94690889413e15, 0, 1e-9},
        {"x near 1e6, Gamma", &far, &line, Gamma, 0.499999997819, -499998.997819, 1.01994423070e-08,
         1.01994738227e-02, 7.65551440649e-16, 2.23358703571e15, 0, 1e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = fit(*c.x, *c.y, 10, c.distribution, Identity);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        expectRel(r.a, c.a, c.rel);
        expectRel(r.b, c.b, c.rel);
        expectRel(r.sea, c.sea, 10 * c.rel);
        expectRel(r.seb, c.seb, 10 * c.rel);
        if (std::isnan(c.phi))
            EXPECT_TRUE(std::isnan(r.phi)) << r.phi;
        else
            expectRel(r.phi, c.phi, 10 * c.rel);
        expectRel(r.G, c.G, 1e-6);
        if (c.p > 0)
            expectRel(r.p, c.p, 1e-5);
        else
            EXPECT_LT(r.p, 1e-300);
    }
}

TEST(GlimCalc, DataChecks) {
    const TarrayD y = vec({0.5, 0, 2});
    EXPECT_EQ(checkData(y, 3, Gamma, Log),
              "Gamma distribution requires positive, non-zero y values");
    EXPECT_EQ(checkData(y, 3, Binomial, Logit),
              "Binomial distribution requires values between 0 and 1 inclusive");
    EXPECT_EQ(checkData(y, 3, Normal, Reciprocal), "Reciprocal link requires non-zero values");
    EXPECT_TRUE(checkData(y, 3, Poisson, Identity).isEmpty());
    // The logit has no value outside [0, 1], under any family (R: "Value 2 out of range (0, 1)");
    // 0 and 1 themselves start inside it.
    for (int d : {Normal, Gamma, Poisson}) {
        EXPECT_EQ(checkData(vec({0.5, 1, 2}), 3, d, Logit),
                  "Logit link requires values between 0 and 1 inclusive");
        EXPECT_EQ(checkData(vec({0.5, -0.1, 1}), 3, d, Logit),
                  d == Gamma ? "Gamma distribution requires positive, non-zero y values"
                             : "Logit link requires values between 0 and 1 inclusive");
        EXPECT_TRUE(checkData(vec({0.5, 1, 0.25}), 3, d, Logit).isEmpty());
    }
    EXPECT_TRUE(checkData(vec({0, 1, 0}), 3, Poisson, Logit).isEmpty());
}

// Responses of every magnitude: the weights mu^-2 (gamma, identity), mu^4 (normal, reciprocal)
// and mu^2 (normal, log; gamma, reciprocal) put the weighted system anywhere in the double range,
// and a deviance of tiny responses changes by less than any absolute bound. The fits of
// y = m (1 + 0.1 (z + 0.25 x)) follow from R's fit at m = 1 (glim_reference.R beside this file,
// glm with epsilon 1e-14): the identity link's coefficients and standard errors times m, the
// reciprocal's over m, the log link's intercept plus ln m; the normal dispersion times m^2; G and
// p unchanged.
TEST(GlimCalc, ResponsesOfAnyMagnitudeAgreeWithR) {
    const TarrayD x = vec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const double z[] = {0.31, -0.82, 1.13, -0.44, 0.27, -1.35, 0.92, 0.08, -0.61, 0.49};
    struct Reference {
        int distribution, link;
        double a, b, sea, seb, phi, G, p;
    };
    const Reference gammaIdentity{Gamma,
                                  Identity,
                                  0.02481748041427,
                                  1.00077151527291,
                                  0.00928434808962,
                                  0.05461726883254,
                                  0.00552718790235,
                                  7.23570717591713,
                                  0.00714676543144};
    const Reference normalReciprocal{Normal,           Reciprocal,       -0.01968037668621,
                                     0.99116646643421, 0.00711089834254, 0.04865389642967,
                                     0.00691459203027, 7.66341145303293, 0.00563518528817};
    const Reference normalLog{Normal,           Log,
                              0.02229983965119, 0.00394459271687,
                              0.00809600165632, 0.05283296743963,
                              0.00695281200447, 7.57730885436120,
                              0.00591076197016};
    const Reference gammaReciprocal{Gamma,
                                    Reciprocal,
                                    -0.01948639257289,
                                    0.99001020536297,
                                    0.00717911550549,
                                    0.04685307047131,
                                    0.00548481777599,
                                    7.37756389069957,
                                    0.00660425691525};
    const Reference gammaLog{Gamma,
                             Log,
                             0.02202747894812,
                             0.00549327371172,
                             0.00816730113545,
                             0.05067677082975,
                             0.00550314664657,
                             7.31444902761271,
                             0.00684023678200};
    const Reference normalIdentity{Normal,           Identity,         0.02518181818182,
                                   0.99880000000000, 0.00921057303578, 0.05715010273328,
                                   0.00699885909091, 7.47482219504608, 0.00625677440041};
    const auto fitAt = [&](const Reference& e, double m) {
        TarrayD y = newVector(10);
        for (int i = 1; i <= 10; ++i) y[i] = m * (1 + 0.1 * (z[i - 1] + 0.25 * i));
        return fit(x, y, 10, e.distribution, e.link);
    };
    const struct {
        const Reference* ref;
        std::vector<double> magnitudes;
    } cases[] = {
        {&gammaIdentity, {1e16, 1e50, 1e-300}}, {&normalReciprocal, {1e-8, 1e-100, 1e100}},
        {&normalLog, {1e-20, 1e-150}},          {&gammaReciprocal, {1e-20, 1e-300}},
        {&gammaLog, {1e-300, 1e300}},           {&normalIdentity, {1e-150, 1e150}},
    };
    for (const auto& c : cases) {
        const Reference& e = *c.ref;
        SCOPED_TRACE(std::string(distributionNames[e.distribution]) + " " + linkNames[e.link]);
        // At m = 1, R's fit: both run until the deviance has settled, and agree to about seven
        // digits (an intercept near 0, within 1e-6 of its standard error).
        const Result one = fitAt(e, 1);
        ASSERT_TRUE(one.error.isEmpty()) << one.error.toStdString();
        const double rel = 1e-6;
        expectRel(one.a, e.a, rel);
        EXPECT_NEAR(one.b, e.b, rel * std::fabs(e.b) + 1e-6 * e.seb);
        expectRel(one.sea, e.sea, rel);
        expectRel(one.seb, e.seb, rel);
        expectRel(one.phi, e.phi, rel);
        expectRel(one.G, e.G, rel);
        expectRel(one.p, e.p, rel);
        // At any other magnitude the same fit, scaled: the data are fitted near 1 whatever
        // their size, so to the rounding of the data themselves.
        for (double m : c.magnitudes) {
            SCOPED_TRACE("at 1e" + std::to_string(int(std::lround(std::log10(m)))));
            const Result r = fitAt(e, m);
            ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
            const double f = e.link == Identity ? m : e.link == Reciprocal ? 1 / m : 1;
            expectRel(r.a, one.a * f, 1e-12);
            if (e.link == Log)
                EXPECT_NEAR(r.b, one.b + std::log(m), 1e-12 * std::fabs(std::log(m)));
            else
                expectRel(r.b, one.b * f, 1e-12);
            expectRel(r.sea, one.sea * f, 1e-12);
            expectRel(r.seb, one.seb * f, 1e-12);
            expectRel(r.phi, e.distribution == Normal ? one.phi * m * m : one.phi, 1e-12);
            expectRel(r.G, one.G, 1e-12);
            expectRel(r.p, one.p, 1e-12);
        }
    }
}

// Binomial proportions of 1e-7 and below: the deviance is of their order, and the fit must run
// to its end instead of stopping on a change below an absolute bound. R's glm (epsilon 1e-30,
// glim_reference.R) at 1e-7 and 1e-12. The logit of proportions p v is their logarithm to
// within p: the fit is the Poisson fit of v with ln p added to the intercept, its standard errors
// divided by sqrt(p) and its deviances times p. Those give the deviances at 1e-12, where R's
// direct binomial deviance has lost four digits to cancellation, and the whole fit at 1e-30. From
// its start at 0.25 the iteration lowers the linear predictor by about 1 a step: proportions of
// 1e-50 (ln = -115) and below are not reached within the 100 iterations, and are fitted from
// the proportions themselves.
TEST(GlimCalc, SmallBinomialProportionsAgreeWithR) {
    const TarrayD x = vec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const double v[] = {1, 3, 2, 4, 3, 6, 5, 8, 6, 9};
    const auto fitAt = [&](double scale) {
        TarrayD y = newVector(10);
        for (int i = 1; i <= 10; ++i) y[i] = scale * v[i - 1];
        return fit(x, y, 10, Binomial, Logit);
    };
    const struct {
        double scale, a, b, sea, seb, D, G, p;
    } cases[] = {
        {1e-7, 1.74715766178e-01, -1.56543005498e+01, 1.72899096819e+02, 1.27461211768e+03,
         2.50093553648e-07, 1.09921991875e-06, 9.99163468543e-01},
        {1e-12, 1.74715680257e-01, -2.71672260067e+01, 5.46754804982e+04, 4.03067664548e+05,
         2.50093480847e-12, 1.09921938922e-11, 9.99997354682e-01},
        {1e-30, 1.74715680256e-01, 4.63795109216e-01 + std::log(1e-30), 5.46754804981e-02 * 1e15,
         4.03067664547e-01 * 1e15, 2.50093480847e+00 * 1e-30, 1.09921938922e+01 * 1e-30, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const Result r = fitAt(c.scale);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        expectRel(r.a, c.a, 5e-5);
        expectRel(r.b, c.b, 5e-5);
        expectRel(r.sea, c.sea, 5e-5);
        expectRel(r.seb, c.seb, 5e-5);
        expectRel(r.deviance, c.D, 5e-5);
        expectRel(r.G, c.G, 5e-5);
        expectRel(r.p, c.p, 1e-7);
    }
    // Beyond the reach of the family's start, the iteration from the proportions themselves: the
    // Poisson fit of v with ln p added to the intercept (y x 1E-50 has a 0.17472, b -114.67).
    for (double scale : {1e-50, 1e-100, 1e-200}) {
        SCOPED_TRACE(scale);
        const Result r = fitAt(scale);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        expectRel(r.a, 1.74715680256e-01, 1e-9);
        expectRel(r.b, 4.63795109216e-01 + std::log(scale), 1e-11);
        expectRel(r.sea, 5.46754804981e-02 / std::sqrt(scale), 1e-6);
        expectRel(r.G, 1.09921938922e+01 * scale, 1e-6);
    }
}

// The estimates of R's glm run until its deviance has settled (glim_reference.R beside this
// file), and the fit's agreement with them: coefficients to rel, standard errors, dispersion, G
// and p to 10 rel.
namespace {
struct Settled {
    double a, b, sea, seb, phi, G, p;
};
void expectSettled(const Result& r, const Settled& e, double rel) {
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    expectRel(r.a, e.a, rel);
    expectRel(r.b, e.b, rel);
    expectRel(r.sea, e.sea, 10 * rel);
    expectRel(r.seb, e.seb, 10 * rel);
    expectRel(r.phi, e.phi, 10 * rel);
    expectRel(r.G, e.G, 10 * rel);
    expectRel(r.p, e.p, 10 * rel);
}
}  // namespace

// Counts under normal errors and the log link are fitted divided by 8: the deviance the
// iteration watches is 1/64 of the data's. It must run until that has settled relative to its
// own size; a change below 1e-6 stops an iteration early, with the intercept 0.030539 where the
// settled fit has 0.030538.
TEST(GlimCalc, OrdinaryFitRunsUntilItsDevianceHasSettled) {
    const TarrayD y = vec({1, 2, 1, 3, 2, 2, 4, 3, 6, 4, 8, 7});
    const TarrayD x = vec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    expectSettled(fit(x, y, 12, Normal, Log),
                  {1.66991668520e-01, 3.05383068558e-02, 2.93440034278e-02, 2.93822416062e-01,
                   1.07410883369, 44.8516731440, 2.12539184524e-11},
                  1e-6);
}

// Fits whose slope hardly moves the deviance: a change of it of 1e-6 (or 1e-6 of it) leaves the
// slope some 1e-3 of its standard error away, here 1e-4 and 1e-3 of the slope itself. Normal
// errors, logit link (proportions); normal errors, reciprocal link (values near 400, fitted
// divided by 512).
TEST(GlimCalc, NearFlatFitRunsUntilItsDevianceHasSettled) {
    const TarrayD x = vec({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    const TarrayD proportions =
        vec({0.51, 0.282, 0.67, 0.354, 0.494, 0.168, 0.62, 0.45, 0.31, 0.528});
    const TarrayD near400 =
        vec({446, 241, 333, 411, 538, 406, 258, 436, 301, 520, 388, 572, 401, 322, 283});
    {
        SCOPED_TRACE("normal, logit");
        expectSettled(fit(x, proportions, 10, Normal, Logit),
                      {-0.00670575098281, -0.20999366280143, 0.07482491922607, 0.46336780923065,
                       0.02799518991382, 0.00796139230105, 0.92890179853828},
                      1e-5);
    }
    {
        SCOPED_TRACE("normal, reciprocal");
        expectSettled(fit(x, near400, 15, Normal, Reciprocal),
                      {-3.13101947179e-06, 2.58659061562e-03, 4.13827399488e-05, 3.79574703627e-04,
                       1.11381537000e+04, 6.42852503547e-03, 9.36095621058e-01},
                      1e-5);
    }
}

// 0/1 data under the logit link with normal or Poisson errors start, as the binomial family
// does, at means (y + 1/2)/2. From y itself, clipped to 1e-9 and 0.999999999, every weight is
// near 1e-18: the intercept-only fit (normal) or both fits (Poisson) stay at their start, and G
// comes out 113.8 for 55.363 and 480.8 for 13.292. R's glm from the binomial start, mtcars'
// transmission on weight.
TEST(GlimCalc, LogitLinkStartsInsideTheUnitInterval) {
    {
        SCOPED_TRACE("normal, logit");
        expectSettled(fit(wt, am, 32, Normal, Logit),
                      {-16.7870110325, 52.3295764156, 29.3902836859, 93.2328602510,
                       9.04226164718e-02, 55.3630463392, 1.00202602310e-13},
                      1e-5);
    }
    {
        SCOPED_TRACE("Poisson, logit");
        expectSettled(fit(wt, am, 32, Poisson, Logit),
                      {-4.555796316149599, 13.763230691192744, 2.940716792982529, 9.759362656849619,
                       1.0, 13.291872427539989, 0.000266559134838},
                      1e-5);
    }
}

TEST(GlimCalc, SingularWeightedSystemStopsWithOneMessage) {
    // The elimination's text is the fit's error (the window shows it, once) and the fit stops
    // instead of iterating on garbage: a negative response under the log link has no starting
    // linear predictor (a system of NaN), and x without spread (which the window refuses before
    // fitting) leaves the slope's pivot 0 at any scale of the weights.
    QStringList shown;
    const MessageHook previous =
        setMessageHook([&](MessageKind, const QString& text) { shown << text; });
    const TarrayD x = vec({1, 2, 3, 4, 5}), same = vec({3, 3, 3, 3, 3});
    const TarrayD negative = vec({-1, 2, 3, 4, 5}), tiny = vec({1e-10, 2e-10, 3e-10, 4e-10, 5e-10});
    const Result nan = fit(x, negative, 5, Normal, Log);
    const Result flat = fit(same, tiny, 5, Normal, Reciprocal);
    setMessageHook(previous);
    EXPECT_EQ(nan.error, "Error in Gauss - singular matrix");
    EXPECT_EQ(nan.iterations, 2);  // the first system's right-hand side is NaN, the second's matrix
    EXPECT_EQ(flat.error, "Error in Gauss - ill conditioned matrix");
    EXPECT_EQ(flat.iterations, 1);
    EXPECT_TRUE(shown.isEmpty());
}

TEST(GlimCalc, Titles) {
    EXPECT_EQ(title(Identity, 3.9324087, -17.579095), "y = 3.9324x-17.579");
    EXPECT_EQ(title(Reciprocal, 2, 0.5), "y = 1/(2x+0.5)");
    EXPECT_EQ(title(Log, 0.5, 0), "y = exp(0.5x)");
    EXPECT_EQ(title(Logit, -4, 12), "y = exp(-4x+12) / (1+exp(-4x+12))");
}

}  // namespace glim_calc_test
