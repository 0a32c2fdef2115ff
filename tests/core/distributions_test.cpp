// Distribution functions and quantiles against R 4.2 (pnorm, qnorm, qt, qchisq, ptukey) and
// SciPy 1.10 (scipy.special.betainc, betaincinv, fdtri, ndtri). The R or Python call that
// produced each table is given beside it. Tolerances follow each published algorithm's accuracy.
#include <cmath>

#include "core/distributions.h"
#include "core/specfun.h"
#include "support/testkit.h"

namespace {

class Distributions : public VornTest {};

}  // namespace

// R: pnorm(x); pnorm(x, lower.tail = FALSE)
TEST_F(Distributions, NormalTails) {
    struct Case {
        double x, lower, upper;
    };
    const Case cases[] = {{-3, 0.0013498980316300946, 0.9986501019683699},
                          {-1.5, 0.066807201268858071, 0.93319279873114191},
                          {-0.3, 0.38208857781104733, 0.61791142218895267},
                          {0, 0.5, 0.5},
                          {0.7, 0.75803634777692697, 0.24196365222307298},
                          {1.28, 0.89972743204555794, 0.10027256795444206},
                          {1.96, 0.97500210485177963, 0.024997895148220428},
                          {2.5, 0.99379033467422384, 0.0062096653257761349},
                          {5, 0.99999971334842808, 2.8665157187919391e-07},
                          {8, 0.99999999999999933, 6.2209605742717849e-16}};
    for (const Case& c : cases) {
        EXPECT_NEAR(normprob(c.x), c.lower, 7.5e-8) << c.x;  // A&S 26.2.17 bound
        // AS 66: about 1e-8 absolute near its switch at 1.28, 1e-9 relative in the far tail.
        EXPECT_NEAR(alnorm(c.x, false), c.lower, 2e-8) << c.x;
        EXPECT_NEAR(alnorm(c.x, true), c.upper, 2e-8) << c.x;
        if (c.x >= 2.5) {
            EXPECT_NEAR(alnorm(c.x, true), c.upper, 1e-9 * c.upper) << c.x;
        }
        if (c.x != 0.0) {
            EXPECT_EQ(normprob(-c.x), 1.0 - normprob(c.x)) << c.x;
        }
        EXPECT_EQ(alnorm(-c.x, true), alnorm(c.x, false)) << c.x;
    }
    EXPECT_NEAR(normprob(0.0), 0.5, 1e-9);
    EXPECT_EQ(alnorm(0.0, true), 0.5);
    // The tail is taken as 0 beyond 7, and for an upper tail beyond 18.66.
    EXPECT_EQ(alnorm(8.0, false), 1.0);
    EXPECT_EQ(alnorm(-8.0, true), 1.0);
    EXPECT_NEAR(alnorm(18.0, true), 9.7409489189371508e-73, 1e-6 * 9.74e-73);  // pnorm(18, lower=F)
    EXPECT_GT(alnorm(18.0, true), 0.0);
    EXPECT_EQ(alnorm(19.0, true), 0.0);
}

// R: qnorm(p)
TEST_F(Distributions, NormalQuantiles) {
    struct Case {
        double p, z;
    };
    const Case cases[] = {{1e-10, -6.3613409024040557}, {1e-5, -4.2648907939228256},
                          {0.001, -3.0902323061678132}, {0.025, -1.9599639845400538},
                          {0.1, -1.2815515655446008},   {0.3, -0.52440051270804067},
                          {0.7, 0.52440051270804067},   {0.975, 1.9599639845400536},
                          {0.999, 3.0902323061678132},  {1 - 1e-6, 4.7534243088170891}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ndtri(c.p), c.z, 1e-14 * std::fabs(c.z)) << c.p;
        double z = 99.0;
        gauinv(c.p, z);
        EXPECT_NEAR(z, c.z, 1.5e-8 * std::max(1.0, std::fabs(c.z))) << c.p;
        // AS 111 is good to about 1e-7 in the centre, a few 1e-5 relative in the far tails.
        EXPECT_NEAR(ppnd(c.p), c.z, 2e-5 * std::fabs(c.z)) << c.p;
        // A&S 26.2.23 refined once: about 1e-4 relative.
        EXPECT_NEAR(normquant(c.p), c.z, 2e-4 * std::fabs(c.z)) << c.p;
    }
    // Identity: quantile of the distribution function returns the argument (to the accuracy
    // of AS 66, 2e-8 in probability).
    for (double x : {-6.0, -2.2, -0.4, 0.0, 0.9, 3.1, 5.5}) {
        EXPECT_NEAR(ndtri(alnorm(x, false)), x, 1e-7) << x;
        double z = 0.0;
        gauinv(alnorm(x, false), z);
        EXPECT_NEAR(z, x, 1.2e-7) << x;
    }
    EXPECT_EQ(ndtri(0.5), 0.0);
    EXPECT_EQ(ppnd(0.5), 0.0);
    EXPECT_EQ(ppnd(0.0), 0.0);
    EXPECT_EQ(ppnd(1.0), 0.0);
    EXPECT_EQ(ppnd(-0.2), 0.0);
    EXPECT_EQ(ndtri(0.0), -1e40);
    EXPECT_EQ(ndtri(1.0), 1e40);
    EXPECT_EQ(normquant(0.0), -1e40);
    EXPECT_EQ(normquant(1.0), 1e40);
    double z = 7.0;
    gauinv(0.0, z);
    EXPECT_EQ(z, -2147483647.0);
    z = 7.0;
    gauinv(0.5, z);
    EXPECT_EQ(z, 0.0);
    for (double p : {1.0, 1.2, -0.1}) {
        z = 7.0;
        gauinv(p, z);
        EXPECT_EQ(z, 7.0) << p;
    }
}

TEST_F(Distributions, GetzBisection) {
    // The tolerance is 1e-5 in probability, so z is good to about 1e-5/phi(z).
    for (double p : {0.025, 0.1, 0.3, 0.5, 0.7, 0.975, 0.999}) {
        EXPECT_NEAR(GETZ(p), ndtri(p), 1e-5 / std::exp(-0.5 * ndtri(p) * ndtri(p)) * 2.6) << p;
    }
    EXPECT_TRUE(dialogs().errors().isEmpty());
    // Targets the error function cannot reach: the search runs out of halvings.
    for (double p : {1.5, -0.5}) {
        dialogs().clear();
        EXPECT_EQ(GETZ(p), 0.0) << p;
        EXPECT_EQ(dialogs().errors(), QStringList({"Error in GETZ: Iter > ItMax"})) << p;
    }
}

TEST_F(Distributions, FillibenMedians) {
    EXPECT_EQ(filliben(1, 1), 0.5);
    EXPECT_DOUBLE_EQ(filliben(2, 3), 0.5);
    const double m = std::pow(0.5, 1.0 / 10);
    EXPECT_DOUBLE_EQ(filliben(1, 10), 1.0 - m);
    EXPECT_DOUBLE_EQ(filliben(10, 10), m);
    EXPECT_DOUBLE_EQ(filliben(4, 10), (4 - 0.3175) / 10.365);
    // Symmetric about one half.
    for (int i = 1; i <= 10; ++i) EXPECT_NEAR(filliben(i, 10) + filliben(11 - i, 10), 1.0, 1e-15);
}

// R: qt(p, df)
TEST_F(Distributions, StudentQuantile) {
    // R: dfs <- c(1, 2, 3, 4, 5, 6, 7, 10, 30, 120, 1000, 1e5, 1e6)
    //    ps <- c(1e-10, 0.001, 0.025, 0.4, 0.975); for (d in dfs) qt(ps, d)
    const double ps[5] = {1e-10, 0.001, 0.025, 0.4, 0.975};
    struct Row {
        int df;
        double t[5];
    };
    const Row rows[] = {{1,
                         {-3183098861.8379064, -318.30883898555044, -12.706204736174707,
                          -0.32491969623290634, 12.706204736174694}},
                        {2,
                         {-70710.678108048145, -22.327124770119873, -4.3026527297494637,
                          -0.28867513459481314, 4.3026527297494619}},
                        {3,
                         {-2225.7692846830946, -10.214531852407385, -3.1824463052837091,
                          -0.27667066233268983, 3.1824463052837078}},
                        {4,
                         {-416.17514032960423, -7.1731822197823094, -2.7764451051977943,
                          -0.27072229470759746, 2.7764451051977934}},
                        {5,
                         {-156.82559270889428, -5.8934295313560101, -2.570581835636315,
                          -0.26718086570414518, 2.5705818356363137}},
                        {6,
                         {-83.409432780208192, -5.2076262387253633, -2.4469118511449692,
                          -0.26483453293357351, 2.4469118511449688}},
                        {7,
                         {-53.835579484673751, -4.785289628638334, -2.3646242515927844,
                          -0.26316686135202277, 2.3646242515927844}},
                        {10,
                         {-25.466008021697721, -4.1437004940465894, -2.2281388519862744,
                          -0.26018482949208016, 2.2281388519862739}},
                        {30,
                         {-9.377489780407144, -3.3851848668293054, -2.0422724563012382,
                          -0.25560536495191277, 2.0422724563012378}},
                        {120,
                         {-6.953862245486067, -3.15953874331711, -1.9799304050824222,
                          -0.25390952321492849, 1.9799304050824222}},
                        {1000,
                         {-6.4278762831342062, -3.098402163912922, -1.9623390808264078,
                          -0.25341451583949876, 1.9623390808264076}},
                        {100000,
                         {-6.3620004198436906, -3.0903138094272373, -1.959987707534609,
                          -0.25334777715717988, 1.9599877075346088}},
                        {1000000,
                         {-6.3614068488767419, -3.0902404563165193, -1.9599663568141066,
                          -0.25334717053784167, 1.9599663568141066}}};
    for (const Row& r : rows)
        for (int k = 0; k < 5; ++k) {
            double t = 0.0;
            tinv(ps[k], r.df, t);
            EXPECT_NEAR(t, r.t[k], 1e-13 * std::fabs(r.t[k])) << r.df << " " << ps[k];
        }
    // Far in the tail, where R's qt stops short: the root of ln pt(t, df) = ln p found by
    // mpmath (50 digits) from betainc: df 3, p 1e-300: -1.0331108360446529e100;
    // df 8: -6.9746674173006807e37.
    double far = 0.0;
    tinv(1e-300, 3, far);
    EXPECT_NEAR(far, -1.0331108360446529e100, 1e-13 * 1.04e100);
    tinv(1e-300, 8, far);
    EXPECT_NEAR(far, -6.9746674173006807e37, 1e-13 * 6.98e37);
    // t.test(sleep$extra[sleep$group == 1])$conf.int: -0.52978041352623217 2.02978041352623206
    // (mean 0.75, sd 1.7890096577591625, n 10).
    double t9 = 0.0;
    tinv(0.975, 9, t9);
    EXPECT_NEAR(0.75 - t9 * 1.7890096577591625 / std::sqrt(10.0), -0.52978041352623217, 1e-14);
    // Symmetry t(1 - p) = -t(p), to the bit (the smaller tail is solved either way).
    for (int df : {1, 2, 3, 4, 5, 6, 9, 40, 5000}) {
        double lo = 0.0, hi = 0.0;
        tinv(0.03125, df, lo);
        tinv(0.96875, df, hi);
        EXPECT_EQ(lo, -hi) << df;
    }
    // df <= 0 is taken as 2; p outside (0, 1) leaves t alone.
    double t0 = 0.0, t2 = 0.0;
    tinv(0.9, 0, t0);
    tinv(0.9, 2, t2);
    EXPECT_EQ(t0, t2);
    for (double p : {0.0, 1.0, -0.3, 1.7}) {
        double t = 5.0;
        tinv(p, 10, t);
        EXPECT_EQ(t, 5.0) << p;
    }
}

// R: qchisq(p, df, lower.tail = FALSE)
TEST_F(Distributions, ChiSquareQuantile) {
    struct Case {
        double df, p, x;
    };
    const Case cases[] = {{1, 0.05, 3.8414588206941258},  {1, 0.95, 0.0039321400000195302},
                          {2, 0.01, 9.2103403719761818},  {5, 0.5, 4.3514601910955264},
                          {10, 0.05, 18.307038053275146}, {30, 0.95, 18.49266098195347},
                          {31, 0.05, 44.985343280365136}, {60, 0.05, 79.08194448784873},
                          {60, 0.01, 88.379418901449341}, {100, 0.5, 99.334129235988485}};
    for (const Case& c : cases) {
        int error = 0;
        const double x = GETCHI2(c.df, c.p, error);
        EXPECT_EQ(error, 0);
        if (c.df <= 30) {
            // The bisection stops within 0.001 p (0.001 (1 - p) above one half) of the tail.
            const double tol = 0.001 * std::min(c.p, 1.0 - c.p);
            EXPECT_NEAR(GAMMQ(c.df / 2, x / 2), c.p, tol * 1.0001) << c.df << " " << c.p;
            EXPECT_NEAR(x, c.x, 1e-3 * c.x) << c.df << " " << c.p;
        } else {
            EXPECT_NEAR(x, c.x, 2e-4 * c.x) << c.df << " " << c.p;  // Wilson-Hilferty
        }
    }
    EXPECT_TRUE(dialogs().errors().isEmpty());

    // No root: 0, the message, and the flag set; the flag is never cleared by a success.
    for (double df : {0.0, -2.0, std::nan("")}) {
        dialogs().clear();
        int error = 0;
        EXPECT_EQ(GETCHI2(df, 0.05, error), 0.0);
        EXPECT_EQ(error, 1);
        EXPECT_EQ(dialogs().errors(), QStringList({"Error in GETCHI2: Iter > ItMax"}));
    }
    dialogs().clear();
    int error = 0;
    EXPECT_EQ(GETCHI2(4, 1.5, error), 0.0);
    EXPECT_EQ(error, 1);
    GETCHI2(4, 0.05, error);
    EXPECT_EQ(error, 1);
}

// The studentized range probability. R's ptukey is good to about 1e-7 from 10 degrees of
// freedom on and up to 50 means (off by up to 1e-3 for fewer degrees of freedom, 2e-6 for 100
// means), so it checks the printed digits there:
//   vs <- c(10, 20, 60, 120, 1000, Inf); rs <- c(2, 3, 5, 10, 20, 50)
//   qs <- c(1, 3, 3.5, 4, 5); for (v in vs) for (r in rs) ptukey(qs, r, v)
// Few degrees of freedom and many means against the defining integrals in 20-digit arithmetic
// (mpmath; v = Inf is W alone):
//   W <- r quad(phi(z) (Phi(z + w) - Phi(z))^(r - 1)); P <- quad(f_chi(s; v) W(q s))
// and for r = 2, where the range of two normals is sqrt(2) |Z|, against Student's t:
//   P(Q <= q) = 1 - 2 pt(-q/sqrt(2), v)   for v in c(2, 3, 5), q in c(0.5, 2, 4, 9)
TEST_F(Distributions, StudentizedRange) {
    const double qs[5] = {1, 3, 3.5, 4, 5};
    struct Row {
        double v;
        int r;
        double p[5];
    };
    const Row rows[] = {
        {10, 2, {0.5043524956, 0.9401096756, 0.9671702461, 0.9820998768, 0.9946032182}},
        {10, 3, {0.2351091894, 0.8650165848, 0.9228966892, 0.9566506502, 0.9863843191}},
        {10, 5, {0.04982600331, 0.717013452, 0.8273753379, 0.8980450947, 0.9657931419}},
        {10, 10, {0.001300816167, 0.4491376697, 0.6235050159, 0.7573606946, 0.9083519168}},
        {10, 20, {2.746795984e-06, 0.2054309329, 0.3823050162, 0.5574947023, 0.8058169899}},
        {10, 50, {0, 0.04350354372, 0.1407183592, 0.2910173692, 0.6105646884}},
        {20, 2, {0.5123419049, 0.9534162023, 0.9775982007, 0.9896175229, 0.9979230855}},
        {20, 3, {0.2378653623, 0.8892432021, 0.9441081509, 0.9731488894, 0.9943689104}},
        {20, 5, {0.04754263312, 0.7500621066, 0.8634976484, 0.9304128561, 0.9842143228}},
        {20, 10, {0.0008732969485, 0.465745416, 0.6629290347, 0.8079691521, 0.9494320766}},
        {20, 20, {5.80769714e-07, 0.1868609733, 0.3889396216, 0.5970517645, 0.8696362669}},
        {20, 50, {0, 0.02269991001, 0.10728741, 0.2747072, 0.6694851033}},
        {60, 2, {0.5177624962, 0.9619648405, 0.9838285577, 0.9936497342, 0.9992088102}},
        {60, 3, {0.2397531036, 0.9059635984, 0.9578356028, 0.9827840665, 0.9977479759}},
        {60, 5, {0.04590289647, 0.7753216466, 0.8898517449, 0.9519494564, 0.9931664171}},
        {60, 10, {0.0006287787677, 0.479581517, 0.6972158218, 0.8495421913, 0.9747157802}},
        {60, 20, {1.319623777e-07, 0.1672866385, 0.393663051, 0.6365261459, 0.9214639144}},
        {60, 50, {0, 0.008713073837, 0.07189628491, 0.2508291604, 0.7368458775}},
        {120, 2, {0.5191289744, 0.9640476801, 0.9852749704, 0.9945163113, 0.9994208654}},
        {120, 3, {0.2402315459, 0.9102012801, 0.9611666251, 0.9849546621, 0.9983327908}},
        {120, 5, {0.04547727514, 0.7821167197, 0.89670896, 0.9571822454, 0.994842711}},
        {120, 10, {0.0005731712621, 0.4835621941, 0.7072364341, 0.8611036192, 0.9801938964}},
        {120, 20, {8.306677923e-08, 0.1609227786, 0.3949698813, 0.6493671554, 0.9351246949}},
        {120, 50, {0, 0.005703964652, 0.06035564567, 0.2412338374, 0.761025295}},
        {1000, 2, {0.5203351376, 0.9658596561, 0.9865067843, 0.9952288142, 0.9995744012}},
        {1000, 3, {0.2406547689, 0.9139458085, 0.9640529602, 0.9867716924, 0.9987632681}},
        {1000, 5, {0.04509734813, 0.7882711567, 0.9028225097, 0.961696238, 0.9961118711}},
        {1000, 10, {0.0005261423889, 0.4872896405, 0.7166525584, 0.8716774239, 0.9845802195}},
        {1000, 20, {5.294551685e-08, 0.1546534473, 0.3962154903, 0.6621161018, 0.9470347596}},
        {1000, 50, {0, 0.003420142966, 0.04900658823, 0.2306664521, 0.7861145816}},
        {INFINITY, 2, {0.5204998778, 0.9661051465, 0.9866716712, 0.995322265, 0.999593048}},
        {INFINITY, 3, {0.2407126412, 0.9144574283, 0.9644429581, 0.9870123386, 0.9988160088}},
        {INFINITY, 5, {0.04504514481, 0.789123495, 0.903661536, 0.9623039318, 0.9962697262}},
        {INFINITY, 10, {0.0005198694671, 0.487815926, 0.7179835624, 0.8731478676, 0.9851425621}},
        {INFINITY, 20, {4.961342728e-08, 0.1537435343, 0.3963950012, 0.6639765606, 0.9486353365}},
        {INFINITY, 50, {0, 0.003142813683, 0.0473635444, 0.2290291758, 0.7898546176}},
    };
    int ifault = -1;
    for (const Row& row : rows)
        for (int k = 0; k < 5; ++k) {
            EXPECT_NEAR(ptukey(qs[k], row.v, row.r, ifault), row.p[k], 3e-7)
                << qs[k] << " " << row.v << " " << row.r;
            EXPECT_EQ(ifault, 0);
        }

    struct Exact {
        double q, v, r, p;
    };
    const Exact precise[] = {
        {3, 3, 3, 0.767473569323148},           {12, 3, 3, 0.992964477633725},
        {3, 3, 50, 0.102625092853841},          {12, 3, 50, 0.932861026974486},
        {2, 3, 100, 0.00124243441843723},       {4, 10, 5, 0.898045094725864},
        {12, 3, 20, 0.958289845962826},         {4, INFINITY, 100, 0.029994312777845},
        {5, INFINITY, 100, 0.5214522935530125}, {3.5, INFINITY, 20, 0.3963950547965263}};
    for (const Exact& c : precise)
        EXPECT_NEAR(ptukey(c.q, c.v, c.r, ifault), c.p, 1e-13) << c.q << " " << c.v << " " << c.r;

    const double q2[4] = {0.5, 2, 4, 9};
    struct Pair {
        int v;
        double p[4];
    };
    const Pair pairs[] = {
        {2, {0.24253562503633297, 0.70710678118654746, 0.89442719099991586, 0.97618706018395274}},
        {3, {0.25293992189533798, 0.74778450364449567, 0.93372439725847578, 0.99214816833583463}},
        {5, {0.26190739810608576, 0.78356277073031433, 0.96325740199484755, 0.99858378378980239}},
    };
    for (const Pair& pr : pairs)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(ptukey(q2[k], pr.v, 2, ifault), pr.p[k], 1e-13) << q2[k] << " " << pr.v;
    // Published table: q.95(3 means, 10 df) = 3.877 (to its three decimals).
    EXPECT_NEAR(ptukey(3.877, 10, 3, ifault), 0.95, 1e-4);

    EXPECT_EQ(ptukey(3, 0.5, 3, ifault), 0.0);
    EXPECT_EQ(ifault, 1);
    EXPECT_EQ(ptukey(3, 10, 1, ifault), 0.0);
    EXPECT_EQ(ifault, 1);
    EXPECT_EQ(ptukey(0, 10, 3, ifault), 0.0);
    EXPECT_EQ(ifault, 0);
    EXPECT_EQ(ptukey(-1, 10, 3, ifault), 0.0);
    // Monotone in q.
    double last = 0.0;
    for (double q = 0.25; q <= 8.0; q += 0.25) {
        const double p = ptukey(q, 12, 4, ifault);
        EXPECT_GE(p, last - 1e-12) << q;
        last = p;
    }
}

TEST_F(Distributions, PolynomialEvaluation) {
    const double c[] = {2.0, -3.0, 5.0};
    EXPECT_EQ(polevl(1.5, c, 0), 2.0);
    EXPECT_EQ(polevl(1.5, c, 2), 2.0 * 2.25 - 3.0 * 1.5 + 5.0);
    EXPECT_EQ(p1evl(1.5, c, 1), 1.5 + 2.0);
    EXPECT_EQ(p1evl(1.5, c, 3), 1.5 * 1.5 * 1.5 + 2.0 * 2.25 - 3.0 * 1.5 + 5.0);
}

// scipy.special.betainc(a, b, x)
TEST_F(Distributions, IncompleteBetaCephes) {
    struct Case {
        double a, b, x, want;
    };
    const Case cases[] = {{2, 3, 0.4, 0.5248},
                          {10, 20, 0.3, 0.3640040810719437},
                          {50, 0.5, 0.99, 0.31730439787419623},
                          {100, 100, 0.55, 0.9216120672877778},
                          {0.7, 4.2, 0.05, 0.3372426447129254},
                          {300, 400, 0.45, 0.873825028673462}};
    for (const Case& c : cases) {
        // ln Gamma comes from gammln (about 1e-10), which bounds the accuracy.
        EXPECT_NEAR(incbet(c.a, c.b, c.x), c.want, 2e-9 * c.want) << c.a << " " << c.b;
        EXPECT_NEAR(incbet(c.a, c.b, c.x) + incbet(c.b, c.a, 1.0 - c.x), 1.0, 1e-9);
    }
    for (double x : {0.01, 0.3, 0.77, 0.99}) EXPECT_NEAR(incbet(1, 1, x), x, 1e-10);
    EXPECT_EQ(incbet(2, 3, 0.0), 0.0);
    EXPECT_EQ(incbet(2, 3, 1.0), 1.0);
    EXPECT_EQ(incbet(2, 3, -0.1), 0.0);
    EXPECT_EQ(incbet(2, 3, 1.1), 0.0);
    EXPECT_EQ(incbet(0.0, 3, 0.5), 0.0);
    EXPECT_EQ(incbet(2, -1, 0.5), 0.0);
    EXPECT_TRUE(dialogs().messages.empty());
}

TEST_F(Distributions, InverseIncompleteBeta) {
    // Round trip x -> I_x(a, b) -> x over moderate a and b, where the tail is not lost to
    // rounding (y within 1e-8 of 0 or 1 carries too few digits to recover x).
    const double params[] = {0.5, 1, 2, 5, 20, 50};
    const double xs[] = {1e-4, 0.01, 0.3, 0.5, 0.7, 0.96, 0.999};
    for (double a : params)
        for (double b : params)
            for (double x : xs) {
                const double y = incbet(a, b, x);
                if (y < 1e-8 || y > 1.0 - 1e-8) continue;
                EXPECT_NEAR(incbi(a, b, y), x, 1e-10 * x) << a << " " << b << " " << x;
            }
    // scipy.special.betaincinv(a, b, y)
    EXPECT_NEAR(incbi(0.5, 200, 0.9), 0.006749433514869943, 1e-9 * 0.00675);
    EXPECT_NEAR(incbi(1e6, 1e6, 0.999), 0.501092560941852, 1e-9);
    EXPECT_NEAR(incbi(2, 1e8, 0.5), 1.6783469637145356e-08, 1e-7 * 1.68e-8);
    EXPECT_EQ(incbi(2, 3, 0.0), 0.0);
    EXPECT_EQ(incbi(2, 3, -1.0), 0.0);
    EXPECT_EQ(incbi(2, 3, 1.0), 1.0);
    EXPECT_EQ(incbi(0.5, 0.5, 1e-300), 0.0);
    EXPECT_TRUE(dialogs().messages.empty());
}

// scipy.special.fdtri(dfn, dfd, 1 - y) (= scipy.stats.f.isf(y, dfn, dfd))
TEST_F(Distributions, InverseF) {
    struct Case {
        double dfn, dfd, y, f;
    };
    const Case cases[] = {{2, 10, 0.05, 4.1028210151304005},   {1, 1, 0.5, 1.0000000000000013},
                          {3, 17, 0.01, 5.18499991729522},     {5, 2, 0.95, 0.1728269375857906},
                          {2.5, 7.3, 0.2, 2.0102887467444854}, {100, 200, 0.05, 1.3206374592426366},
                          {2, 98, 0.05, 3.0892030130201875},   {1, 1000, 0.001, 10.89186555948741},
                          {4, 6, 0.0001, 49.418658185442695},  {30, 3, 0.975, 0.2786012673766596},
                          {60, 40, 0.025, 1.802770401350873}};
    for (const Case& c : cases)
        EXPECT_NEAR(fdtri(c.dfn, c.dfd, c.y), c.f, 1e-9 * c.f)
            << c.dfn << " " << c.dfd << " " << c.y;
    // Identity with the F upper tail betai(dfd/2, dfn/2, dfd/(dfd + dfn F)).
    for (double y : {0.01, 0.05, 0.5, 0.9}) {
        const double f = fdtri(4, 12, y);
        EXPECT_NEAR(betai(6, 2, 12.0 / (12.0 + 4.0 * f)), y, 1e-6 * y) << y;
    }
    EXPECT_EQ(fdtri(0.5, 10, 0.05), 0.0);
    EXPECT_EQ(fdtri(2, 0.9, 0.05), 0.0);
    EXPECT_EQ(fdtri(2, 10, 0.0), 0.0);
    EXPECT_EQ(fdtri(2, 10, 1.2), 0.0);
    EXPECT_EQ(fdtri(2, 10, 1.0), 0.0);
    EXPECT_TRUE(dialogs().messages.empty());
}
