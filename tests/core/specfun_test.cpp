// Special functions against SciPy 1.10 (scipy.special, Debian's python3-scipy). The calls that
// produced each table are given beside it.
#include <cmath>
#include <limits>

#include "core/specfun.h"
#include "support/testkit.h"

namespace {

class Specfun : public VornTest {};

void expectRel(double got, double want, double rel, const char* what, double arg) {
    EXPECT_NEAR(got, want, rel * std::max(1.0, std::fabs(want))) << what << " at " << arg;
}

}  // namespace

// scipy.special.gammaln(x)
TEST_F(Specfun, LogGammaBothSeries) {
    struct Case {
        double x, want;
    };
    const Case cases[] = {
        {0.001, 6.907178885383853}, {0.5, 0.5723649429247},  {1, 0.0},
        {2.5, 0.2846828704729192},  {5, 3.1780538303479458}, {10.3, 13.482036786138359},
        {100, 359.1342053695754}};
    for (const Case& c : cases) {
        expectRel(gammln(c.x), c.want, 1e-9, "gammln", c.x);
        expectRel(lngamma(c.x), c.want, 1e-13, "lngamma", c.x);
    }
    EXPECT_NEAR(gammln(5.0), std::log(24.0), 1e-9);
    EXPECT_EQ(lngamma(0.0), -1e29);
    EXPECT_EQ(lngamma(-3.5), -1e29);
}

// scipy.special.betainc(a, b, x)
TEST_F(Specfun, IncompleteBeta) {
    struct Case {
        double a, b, x, want;
    };
    const Case cases[] = {{0.5, 0.5, 0.5, 0.5},
                          {2, 3, 0.4, 0.5248},
                          {5, 0.5, 0.9, 0.316642915020012},
                          {10, 20, 0.3, 0.3640040810719437},
                          {0.7, 4.2, 0.05, 0.3372426447129254},
                          {50, 0.5, 0.99, 0.31730439787419623},
                          {100, 100, 0.55, 0.9216120672877778}};
    for (const Case& c : cases) {
        EXPECT_NEAR(betai(c.a, c.b, c.x), c.want, 2e-6 * c.want) << c.a << " " << c.b << " " << c.x;
        // Reflection I_x(a, b) + I_(1-x)(b, a) = 1.
        EXPECT_NEAR(betai(c.a, c.b, c.x) + betai(c.b, c.a, 1.0 - c.x), 1.0, 1e-6);
    }
    EXPECT_EQ(betai(2, 3, 0.0), 0.0);
    EXPECT_EQ(betai(2, 3, -0.5), 0.0);
    EXPECT_EQ(betai(2, 3, 1.0), 1.0);
    EXPECT_EQ(betai(2, 3, 1.5), 1.0);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(Specfun, BetacfReportsNonConvergence) {
    // a = b = 1e5 at the centre needs several hundred terms; the value reached is returned.
    const double v = betai(1e5, 1e5, 0.5);
    EXPECT_EQ(dialogs().errors(), QStringList({"Error in betacf"}));
    EXPECT_TRUE(std::isfinite(v));
}

// A statistic that could not be computed (NaN, from data at the end of the Double range) has no
// tail: the routines give NaN without a box naming an internal routine. An infinite statistic
// has the limiting tail.
TEST_F(Specfun, TailsOfUndefinedStatistics) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = HUGE_VAL;
    const struct {
        double a, b, x;
    } beta[] = {{2, 3, nan}, {nan, 0.5, 0.3}, {2, nan, 0.3}, {inf, 0.5, 0.3}, {1, -inf, 0.3}};
    for (const auto& c : beta) EXPECT_TRUE(std::isnan(betai(c.a, c.b, c.x))) << c.a << c.b << c.x;
    EXPECT_TRUE(std::isnan(GAMMQ(2, nan)));
    EXPECT_TRUE(std::isnan(GAMMQ(nan, 3)));
    EXPECT_TRUE(std::isnan(GAMMQ(inf, 3)));
    EXPECT_TRUE(std::isnan(gammp(2, nan)));
    EXPECT_EQ(GAMMQ(2, inf), 0.0);
    EXPECT_EQ(gammp(2, inf), 1.0);
    EXPECT_EQ(dialogs().errors(), QStringList());
}

// scipy.special.gammaincc(a, x)
TEST_F(Specfun, IncompleteGamma) {
    struct Case {
        double a, x, want;
    };
    const Case cases[] = {{1, 1, 0.36787944117144245},  {0.5, 0.2, 0.5270892568655381},
                          {3, 2.5, 0.5438131158833297}, {3, 10, 0.0027693957155115775},
                          {10, 5, 0.9681719426937951},  {25, 30, 0.1572420272383916},
                          {100, 90, 0.84177901081357}};
    for (const Case& c : cases) {
        EXPECT_NEAR(GAMMQ(c.a, c.x), c.want, 1e-6 * c.want) << c.a << " " << c.x;
        EXPECT_NEAR(gammp(c.a, c.x) + GAMMQ(c.a, c.x), 1.0, 1e-12);
    }
    double gln = 0, g = 0;
    GSER(g, gln, 3.0, 2.5);
    EXPECT_NEAR(g, 1.0 - 0.5438131158833297, 1e-6);
    EXPECT_NEAR(gln, std::log(2.0), 1e-9);
    gcf(g, gln, 3.0, 10.0);
    EXPECT_NEAR(g, 0.0027693957155115775, 1e-8);
    EXPECT_EQ(GAMMQ(1, 0), 1.0);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

// Beyond x near 1.3E154 the fraction's recurrence overflows (x^2 is past the double range), but
// there Q's factor e^-x x^a / Gamma(a) underflows long before: Q is 0 and P 1, without a box.
// scipy.special.gammaincc(a, x) gives 0.0 at each x >= 1.5E154 below; mpmath (gammainc,
// regularized) 2.56899e-434294481903251820...(exponent) at (0.5, 1E156). Near the limit the
// fraction still gives Q: gammaincc(0.5, 700) = 2.1010145162644003e-306.
TEST_F(Specfun, IncompleteGammaOfHugeX) {
    const struct {
        double a, x;
    } cases[] = {{0.5, 1.5e154}, {0.5, 1e156}, {3, 1e200}, {1.5, 1e300}};
    for (const auto& c : cases) {
        EXPECT_EQ(GAMMQ(c.a, c.x), 0.0) << c.a << " " << c.x;
        EXPECT_EQ(gammp(c.a, c.x), 1.0) << c.a << " " << c.x;
    }
    EXPECT_EQ(dialogs().errors(), QStringList());
    EXPECT_NEAR(GAMMQ(0.5, 700), 2.1010145162644003e-306, 1e-6 * 2.1010145162644003e-306);
}

TEST_F(Specfun, IncompleteGammaMessages) {
    EXPECT_EQ(GAMMQ(2.0, -1.0), 1.0);
    EXPECT_EQ(dialogs().errors(),
              QStringList({"pause in GAMMQ - invalid arguments", "pause in GSER - x less than 0"}));
    dialogs().clear();
    EXPECT_EQ(GAMMQ(0.0, 3.0), 1.0);
    EXPECT_EQ(GAMMQ(-2.0, 3.0), 1.0);
    EXPECT_EQ(dialogs().errors().size(), 2);
    EXPECT_EQ(gammp(0.0, 3.0), 0.0);
    dialogs().clear();

    // Huge a: the series and the fraction themselves need far more than their 1000 steps.
    double g = 0, gln = 0;
    GSER(g, gln, 1e8, 1e8);
    EXPECT_EQ(dialogs().errors(), QStringList({"pause in GSER - a too large, itmax too small"}));
    EXPECT_TRUE(std::isfinite(g));
    dialogs().clear();
    gcf(g, gln, 1e8, 1e8 + 2.0);
    EXPECT_EQ(dialogs().errors(), QStringList({"gcf: a=100000000"}));
    EXPECT_TRUE(std::isfinite(g));
    // a is written with 15 significant digits in the user's locale.
    dialogs().clear();
    testkit::setLocale("de_DE");
    gcf(g, gln, 1e8 + 0.5, 1e8 + 3.0);
    EXPECT_EQ(dialogs().errors(), QStringList({"gcf: a=100000000,5"}));
}

// From a = 1E4 on, P and Q come from quadrature of the integrand, without a box, to R's digits
// (pgamma(x, a) and pgamma(x, a, lower.tail = FALSE)); each tail keeps its own relative
// precision where it is small. Among them the skewness tests of 200 columns, a chi-square of
// 1 353 400 df: pchisq(1352544.8, 1353400, lower.tail = FALSE) and the same at 1352954.4.
TEST_F(Specfun, IncompleteGammaOfLargeShape) {
    const struct {
        double a, x, Q, P;
    } cases[] = {
        {10000, 9700, 0.99876582441553141, 0.0012341755844684919},
        {10000, 10000, 0.49867019166004478, 0.50132980833995511},
        {10000, 10300, 0.0014704948963856824, 0.99852950510361427},
        {10000, 14000, 1.2615264204743977e-278, 1},
        {10000, 8800, 1, 3.1565482757805929e-36},
        {676700, 672587, 0.99999972735791054, 2.7264208943770554e-07},
        {676700, 676700, 0.49983834441020486, 0.5001616555897952},
        {676700, 677523, 0.15854288045046855, 0.8414571195495314},
        {676700, 680813, 3.0157948508957354e-07, 0.99999969842051484},
        {676700, 1352544.8 / 2, 0.69829683129597342, 1 - 0.69829683129597342},
        {676700, 1352954.4 / 2, 0.60659957085944038, 1 - 0.60659957085944038},
        {2500000, 2497000, 0.9711463754376104, 0.028853624562389588},
        {100000000, 100000000, 0.49998670192398592, 0.50001329807601413},
        {100000000, 100000002, 0.49990691346930188, 0.50009308653069817},
        {100000000, 99990000, 0.84134474647185631, 0.1586552535281438},
        {100000000, 100050000, 2.8784296868527812e-07, 0.99999971215703132},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(GAMMQ(c.a, c.x), c.Q, 1e-10 * c.Q) << c.a << " " << c.x;
        EXPECT_NEAR(gammp(c.a, c.x), c.P, 1e-10 * c.P) << c.a << " " << c.x;
    }
    EXPECT_EQ(GAMMQ(1e6, 0), 1.0);
    EXPECT_EQ(gammp(1e6, 0), 0.0);
    EXPECT_EQ(GAMMQ(1e6, 1e300), 0.0);
    EXPECT_EQ(dialogs().errors(), QStringList());
    // Just below the switch the series keeps its own precision there (pgamma(10000, 9999.999,
    // lower.tail = FALSE)).
    EXPECT_NEAR(GAMMQ(9999.999, 10000), 0.4986662022039946, 1e-5 * 0.4986662022039946);
}

// scipy.special.erfc(x)
TEST_F(Specfun, ComplementaryErrorFunction) {
    struct Case {
        double x, want;
    };
    const Case cases[] = {{0.3, 0.6713732405408726},
                          {1, 0.15729920705028516},
                          {2.5, 0.00040695201744495886},
                          {-1, 1.8427007929497148},
                          {4, 1.541725790028002e-08}};
    for (const Case& c : cases) EXPECT_NEAR(erfcc(c.x), c.want, 1.2e-7 * c.want) << c.x;
    // The fit's own value at 0: exp of the sum of its coefficients.
    EXPECT_NEAR(erfcc(0.0), 1.00000003, 1e-12);
    for (double x : {0.1, 0.7, 1.9, 3.3}) EXPECT_NEAR(erfcc(-x), 2.0 - erfcc(x), 1e-15);
}

// scipy.special.kolmogorov(lambda)
TEST_F(Specfun, KolmogorovSmirnovTail) {
    EXPECT_EQ(probks(0.2), 1.0);
    EXPECT_EQ(probks(0.22), 1.0);
    EXPECT_EQ(probks(0.0), 1.0);
    struct Case {
        double lam, want;
    };
    const Case cases[] = {{0.5, 0.9639452436648751},
                          {1, 0.26999967167735456},
                          {1.5, 0.022217962616525127},
                          {2, 0.0006709252557796953},
                          {3, 3.045995948942526e-08}};
    for (const Case& c : cases) EXPECT_NEAR(probks(c.lam), c.want, 1e-6 * c.want) << c.lam;
    // Just above the cut-off the series needs many terms but still ends.
    EXPECT_NEAR(probks(0.3), 0.9999906941986655, 1e-6);
}

// numpy.log(scipy.special.i0(x)), numpy.log(scipy.special.i1(x))
TEST_F(Specfun, LogBessel) {
    struct Case {
        double x, ln0, ln1;
    };
    const Case cases[] = {{0.1, 0.002498439233876289, -2.9944825338622048},
                          {1, 0.2359143585071785, -0.570647987490831},
                          {3.7, 2.167751999143328, 2.006298883763205},
                          {3.75, 2.210354211972019, 2.051558295749363},
                          {3.8, 2.253067907348925, 2.096842338225187},
                          {10, 7.942972083118695, 7.890203834104212},
                          {50, 47.1275755018718, 47.11747361658713}};
    for (const Case& c : cases) {
        // The polynomial fits are good to about 2e-7 relative in I, 5e-7 in its logarithm.
        EXPECT_NEAR(lnbessi0(c.x), c.ln0, 6e-7) << c.x;
        EXPECT_NEAR(lnbessi0(-c.x), c.ln0, 6e-7) << c.x;
        EXPECT_NEAR(lnbessi1(c.x), c.ln1, 6e-7) << c.x;
    }
    EXPECT_EQ(lnbessi0(0.0), 0.0);
    // The two branches meet at 3.75.
    EXPECT_NEAR(lnbessi0(std::nextafter(3.75, 0.0)), lnbessi0(3.75), 3e-7);
    EXPECT_NEAR(lnbessi1(std::nextafter(3.75, 0.0)), lnbessi1(3.75), 3e-7);
    EXPECT_EQ(lnbessi1(0.0), -1e29);
}

// S, C = scipy.special.fresnel(x)   (SciPy returns S first)
TEST_F(Specfun, FresnelIntegrals) {
    struct Case {
        double x, s, c;
    };
    const Case cases[] = {{0.1, 0.0005235895476122108, 0.09999753262708506},
                          {0.5, 0.06473243285999929, 0.4923442258714464},
                          {1, 0.4382591473903547, 0.779893400376823},
                          {1.5, 0.697504960082093, 0.44526117603982157},
                          {1.6, 0.6388876835093806, 0.36546168344048763},
                          {2, 0.34341567836369824, 0.48825340607534073},
                          {3, 0.49631299896737496, 0.6057207892976857},
                          {5, 0.4991913819171169, 0.5636311887040122},
                          {10, 0.46816997858488224, 0.49989869420551575},
                          {100, 0.49681690114783755, 0.4999998986788171}};
    for (const Case& c : cases) {
        double s = -9, cc = -9;
        fresnelcs(c.x, s, cc);
        EXPECT_NEAR(s, c.s, 2e-7) << c.x;
        EXPECT_NEAR(cc, c.c, 2e-7) << c.x;
        fresnelcs(-c.x, s, cc);
        EXPECT_NEAR(s, -c.s, 2e-7) << c.x;
        EXPECT_NEAR(cc, -c.c, 2e-7) << c.x;
    }
    double s = -9, c = -9;
    fresnelcs(0.0, s, c);
    EXPECT_EQ(s, 0.0);
    EXPECT_EQ(c, 0.0);
    fresnelcs(1e6, s, c);
    EXPECT_NEAR(s, 0.5, 1e-6);
    EXPECT_NEAR(c, 0.5, 1e-6);
}

// Large x: the oscillation around 1/2 (amplitude 1 / (pi x)) and the limits 1/2 themselves, up
// to the largest double, where pi x^2 overflows. Values from mpmath (fresnel_reference.py).
TEST_F(Specfun, FresnelIntegralsForLargeArguments) {
    struct Case {
        double x, s, c;
    };
    const Case cases[] = {{12345.678, 0.50001096632990681, 0.50002333469526852},
                          {1e7, 0.49999996816901138, 0.5},
                          {123456789.5, 0.50000000238204792, 0.49999999901332344},
                          {1e10, 0.49999999996816901, 0.5},
                          {1e100, 0.5, 0.5},
                          {1e200, 0.5, 0.5},
                          {1.7976931348623157e308, 0.5, 0.5}};
    for (const Case& c : cases) {
        for (const double sign : {1.0, -1.0}) {
            double s = -9, cc = -9;
            fresnelcs(sign * c.x, s, cc);
            EXPECT_NEAR(s, sign * c.s, 2e-7) << sign * c.x;
            EXPECT_NEAR(cc, sign * c.c, 2e-7) << sign * c.x;
        }
    }
}
