// The smoothing spline routines: the interpolating limit against R's natural spline, the
// straight-line limit against the weighted least-squares line, the defining condition
// sum(((y - f) / dy)^2) ~ S in between, and the evaluation and monotonicity helpers
// (deboor_reference.R beside this file).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <locale>
#include <string>
#include <vector>

#include "analyses/fitting/deboorCalc.h"
#include "core/random.h"
#include "support/offsetforms.h"

namespace deboor_calc_test {

using namespace deboor;

TarrayD oneBased(std::initializer_list<double> v) {
    TarrayD a{0.0};
    a.insert(a.end(), v);
    return a;
}

const TarrayD xs = oneBased({0, 1, 2.5, 3, 4.5, 6, 7});
const TarrayD ys = oneBased({1, 2.7, 2.2, 4.1, 3.9, 6.3, 5.8});
const TarrayD dys = oneBased({0.5, 0.5, 1, 1, 0.5, 0.5, 1});
constexpr int n = 7;

// coef[k][i] = a[i][k], as the callers pass it to ppvalu.
TarrayDD transposed(const TarrayDD& a, int npoint) {
    TarrayDD coef(5, TarrayD(std::size_t(npoint) + 1, 0.0));
    for (int i = 1; i <= npoint; ++i)
        for (int k = 1; k <= 4; ++k) coef[k][i] = a[i][k];
    return coef;
}

double weightedSum(const TarrayDD& a) {
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += std::pow((ys[i] - a[i][1]) / dys[i], 2);
    return sum;
}

TEST(SmoothingSpline, ZeroBoundInterpolatesAsTheNaturalSpline) {
    SplineState st;
    TarrayDD a;
    EXPECT_EQ(smooth(xs, ys, dys, n, 0, a, st), 0);
    EXPECT_EQ(st.err, 0);
    const TarrayD slopes =
        oneBased({2.5703391661265935, -0.040678332253186067, 2.9978829120760415, 3.0858716785482811,
                  0.11937783538561275, 0.83661697990926687, -1.1683084899546339});
    for (int i = 1; i <= n; ++i) {
        EXPECT_NEAR(a[i][1], ys[i], 1e-12);
        if (i < n) {
            EXPECT_NEAR(a[i][2], slopes[i], 1e-10) << i;
        }
    }
    const TarrayDD coef = transposed(a, n);
    const double at[] = {0.5, 2, 2.75, 5, 6.9};
    const double want[] = {2.1763771872974726, 1.6589136122512667, 3.1445007020954847,
                           4.4557931878735504, 5.9161625405055078};
    st.ilo = 1;
    for (int j = 0; j < 5; ++j)
        EXPECT_NEAR(ppvalu(xs, coef, n - 1, 4, at[j], 0, st), want[j], 1e-10);
}

TEST(SmoothingSpline, LargeBoundGivesTheWeightedLine) {
    SplineState st;
    TarrayDD a;
    const double f = smooth(xs, ys, dys, n, 7.2, a, st);  // above the line's 7.1637
    EXPECT_NEAR(f, 7.1637043498488033, 1e-9);
    for (int i = 1; i <= n; ++i) {
        EXPECT_NEAR(a[i][1], 1.3272505233775285 + 0.72619213770644353 * xs[i], 1e-10);
        EXPECT_NEAR(a[i][3], 0, 1e-12);
    }
}

TEST(SmoothingSpline, MeetsItsBoundInBetween) {
    for (double s : {0.5, 2.0, 5.0, 7.0}) {
        SCOPED_TRACE(s);
        SplineState st;
        TarrayDD a;
        const double f = smooth(xs, ys, dys, n, s, a, st);
        EXPECT_EQ(st.err, 0);
        EXPECT_LE(std::fabs(f - s), 0.01 * s);
        EXPECT_NEAR(weightedSum(a), f, 1e-8 * s);
        // Second derivatives vanish at both ends (a natural spline).
        EXPECT_NEAR(a[1][3], 0, 1e-12);
        EXPECT_NEAR(a[n][3], 0, 1e-12);
    }
}

TEST(SmoothingSpline, TwoAndThreePoints) {
    SplineState st;
    TarrayDD a;
    smooth(oneBased({1, 3}), oneBased({2, 6}), oneBased({1, 1}), 2, 1, a, st);
    EXPECT_EQ(a[1][1], 2);
    EXPECT_EQ(a[2][1], 6);
    EXPECT_EQ(a[1][2], 2);
    // Three points, S = 0: the interpolating spline through a straight line is the line.
    smooth(oneBased({0, 1, 3}), oneBased({1, 2, 4}), oneBased({1, 1, 1}), 3, 0, a, st);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(a[i][1], 1 + (i == 1 ? 0 : i == 2 ? 1 : 3), 1e-12);
    EXPECT_NEAR(a[1][2], 1, 1e-12);
    EXPECT_NEAR(a[2][3], 0, 1e-12);
}

TEST(SplineHelpers, IntervalSearch) {
    const TarrayD xt = oneBased({0, 1, 2, 3, 4, 5, 6, 7, 8});
    struct Case {
        double x;
        int left, mflag;
    };
    const Case cases[] = {{-1, 1, -1},  {0, 1, 0}, {0.5, 1, 0}, {3, 4, 0},
                          {7.99, 8, 0}, {8, 8, 0}, {9, 8, 1},   {1.5, 2, 0}};
    for (int start : {1, 5, 8}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.x);
            SplineState st;
            st.ilo = start;
            int left = 0, mflag = 0;
            interv(xt, 9, c.x, left, mflag, st);
            EXPECT_EQ(left, c.left);
            EXPECT_EQ(mflag, c.mflag);
        }
    }
}

TEST(SplineHelpers, Monotone) {
    const TarrayD brk = oneBased({0, 1, 2});
    // coef[k][i]: c1..c4 of two pieces.
    TarrayDD rising(5, TarrayD(3, 0.0));
    rising[2][1] = 1;
    rising[2][2] = 1;
    EXPECT_TRUE(monotone(brk, rising, 2));
    TarrayDD turning = rising;
    turning[2][2] = -1;
    EXPECT_FALSE(monotone(brk, turning, 2));
    // The derivative 1 - t on the first piece is zero at its right end, the second piece's left
    // end: not monotone.
    TarrayDD touching(5, TarrayD(3, 0.0));
    touching[2][1] = 1;
    touching[3][1] = -1;
    touching[2][2] = 0;
    touching[3][2] = 1;
    EXPECT_FALSE(monotone(brk, touching, 2));
}

// The band system at a fixed p against the dense solution of the same minimisation
// (deboor_smooth_reference.R): fitted values y - 6(1 - p) dy^2 Qu and second derivatives 6pu.
TEST(SmoothingSpline, BandSolveMatchesTheDenseSolution) {
    struct Case {
        double p;
        double g[7], gam[7];
    };
    const Case cases[] = {
        {0.3,
         {1.2684335628541297, 2.2317021435974933, 3.1215520869691065, 3.3797189736565394,
          4.3430982199299626, 5.8065415771144533, 6.599626925390222},
         {0, -0.46017182203565266, 0.053764932803023247, 0.027601737208253645, 0.41214995307331431,
          -0.34269725373866439, 0}},
        {0.9,
         {1.0534120731523104, 2.58501982558515, 3.0045792253906924, 3.3250865636702107,
          4.0314203731383467, 6.1572074093423286, 6.0620954860665615},
         {0, -1.9228346334831741, 1.4018428346940037, -1.1105378568383943, 1.8136514590166,
          -2.3588593745990853, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        TarrayDD v(n + 1, TarrayD(8, 0.0));
        TarrayD qty(n + 1, 0.0), u(n + 1, 0.0), qu(n + 1, 0.0);
        setupq(xs, dys, ys, n, v, qty);
        chol1d(c.p, v, qty, n, u, qu);
        for (int i = 1; i <= n; ++i) {
            EXPECT_NEAR(ys[i] - 6 * (1 - c.p) * dys[i] * dys[i] * qu[i], c.g[i - 1], 1e-12);
            EXPECT_NEAR(6 * c.p * u[i], c.gam[i - 1], 1e-12);
        }
    }
}

// The column-wise band of the cross-validation against setupq and chol1d: the same operations in
// the same order, so every value agrees to the last bit (the cross-validation's choices depend on
// exact ties of scores and of successive 1/sqrt(F)).
TEST(SmoothingSpline, BandColumnsRepeatSetupqAndChol1dExactly) {
    struct Case {
        TarrayD x, y, dy;
        int n;
    };
    const Case cases[] = {
        {xs, ys, dys, n},
        {oneBased({0, 1, 3}), oneBased({1, 3, 2}), oneBased({1, 0.5, 2}), 3},
        {oneBased({0, 1, 3, 3.5}), oneBased({1, 3, 2, 5}), oneBased({1, 0.5, 2, 0.25}), 4}};
    for (const Case& c : cases) {
        Band band;
        band.reserve(c.n);
        TarrayDD v(std::size_t(c.n) + 1, TarrayD(8, 0.0));
        TarrayD qty(std::size_t(c.n) + 1, 0.0), u(qty), qu(qty);
        setupq(c.x, c.dy, c.y, c.n, v, qty);
        setupBand(c.x, c.dy, c.y, c.n, band);
        for (double p : {0.0, 1e-6, 0.3, 0.9, 1.0}) {
            SCOPED_TRACE(testing::Message() << "n " << c.n << " p " << p);
            chol1d(p, v, qty, c.n, u, qu);
            const double f = solveBand(p, band, c.dy, c.n);
            double want = 0;
            for (int i = 1; i <= c.n; ++i) {
                EXPECT_EQ(band.u[i], u[i]) << i;
                EXPECT_EQ(band.qu[i], qu[i]) << i;
                want += (qu[i] * c.dy[i]) * (qu[i] * c.dy[i]);
            }
            EXPECT_EQ(f, 36 * want);
        }
    }
}

// smooth meets S within its 1 % and lies next to the exact-S solution of the reference.
TEST(SmoothingSpline, CloseToTheExactBoundSolution) {
    struct Case {
        double s;
        double g[7];
    };
    const Case cases[] = {
        {0.5,
         {1.0176650530313061, 2.6543853226276757, 2.6871276220313964, 3.6185973533181897,
          3.949628101970506, 6.2593465099850363, 5.8701750741923266}},
        {2,
         {1.0806339770449132, 2.5382047458212305, 3.0668772674611384, 3.291876568381598,
          4.0805887350990302, 6.0877483537352646, 6.1925429173555013}},
        {5,
         {1.2725156378742231, 2.2249948838177493, 3.1202933570058748, 3.3815383442872222,
          4.3491383376173003, 5.802707017011917, 6.600744793422229}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        SplineState st;
        TarrayDD a;
        smooth(xs, ys, dys, n, c.s, a, st);
        for (int i = 1; i <= n; ++i) EXPECT_NEAR(a[i][1], c.g[i - 1], 0.01 * dys[i]);
    }
}

TEST(SmoothingSplineWindow, MergesTiesWithInverseVarianceWeights) {
    TarrayD x = oneBased({1, 1, 2, 3, 3, 3}), y = oneBased({2, 4, 5, 1, 2, 6}),
            dy = oneBased({1, 2, 0.5, 1, 1, 0.5}), ind = oneBased({1, 2, 3, 4, 5, 6});
    EXPECT_EQ(mergeTies(x, y, dy, &ind, 6), 3);
    // x = 1: w = 1, 0.25 -> y = (2 + 1)/1.25, s = 1/sqrt(1.25); x = 3: w = 1, 1, 4.
    EXPECT_DOUBLE_EQ(x[3], 3);
    EXPECT_NEAR(y[1], 2.4, 1e-15);
    EXPECT_NEAR(dy[1], 1 / std::sqrt(1.25), 1e-15);
    EXPECT_EQ(y[2], 5);
    EXPECT_EQ(dy[2], 0.5);
    EXPECT_NEAR(y[3], (1 + 2 + 24) / 6.0, 1e-15);
    EXPECT_NEAR(dy[3], 1 / std::sqrt(6.0), 1e-15);
    EXPECT_EQ(ind[3], 4);
}

TEST(SmoothingSplineWindow, CrossValidation) {
    CrossvalWork work;
    // Reference (exact S at every candidate): the minimum 2.2250749 is first reached at 1.075,
    // where every leave-one-out fit has become the straight line; the routine meets each S
    // within 1 %, which may move that corner by a step.
    const double sf = crossvalidate(xs, ys, dys, n, false, work);
    EXPECT_GE(sf, 1.025);
    EXPECT_LE(sf, 1.125);
    EXPECT_NEAR(std::sqrt(work.sum[std::size_t(std::lround(sf / crossvalStep))]), 2.225074908016683,
                1e-9);
    EXPECT_NEAR(std::sqrt(work.sum[0]), 5.2165608945117263, 1e-9);   // interpolation
    EXPECT_NEAR(std::sqrt(work.sum[40]), 2.2680311850301269, 0.01);  // sf = 1
    // Two points: nothing is left out.
    EXPECT_EQ(crossvalidate(oneBased({0, 1}), oneBased({0, 1}), oneBased({1, 1}), 2, true, work),
              0);
    // A zigzag with tiny deviations: every fit nearly interpolates, none is monotone.
    const TarrayD zx = oneBased({0, 1, 2, 3, 4, 5}), zy = oneBased({0, 1, 0, 1, 0, 1}),
                  zdy = oneBased({1e-3, 1e-3, 1e-3, 1e-3, 1e-3, 1e-3});
    EXPECT_EQ(crossvalidate(zx, zy, zdy, 6, true, work), -1);
    EXPECT_GE(crossvalidate(zx, zy, zdy, 6, false, work), 0);
    // Twelve noisy points of sin(x): the minimum 0.68303 lies inside, at sf = 0.55 with the exact
    // bounds of the reference; meeting each bound within 1 % moves the scores by a little.
    const TarrayD x2 = oneBased({0, 0.5, 1.1, 1.6, 2.0, 2.7, 3.1, 3.5, 4.2, 4.6, 5.3, 6.0}),
                  y2 = oneBased({0.12, 0.279, 0.941, 1.18, 0.809, 0.457, -0.108, -0.151, -0.922,
                                 -0.894, -0.952, -0.199}),
                  dy2(13, 0.2);
    const double sf2 = crossvalidate(x2, y2, dy2, 12, false, work);
    EXPECT_NEAR(sf2, 0.55, 0.1);
    EXPECT_NEAR(std::sqrt(work.sum[std::size_t(std::lround(sf2 / crossvalStep))]),
                0.68303053073497899, 0.01);
    const struct {
        int c;
        double score;
    } scores[] = {{20, 0.68829245850015364},
                  {40, 0.85537089847351455},
                  {80, 1.4567001385833487},
                  {160, 1.6959661638838301}};
    for (const auto& sc : scores)
        EXPECT_NEAR(std::sqrt(work.sum[std::size_t(sc.c)]), sc.score, 0.01 * sc.score) << sc.c;
    // Monotone data: the restricted choice exists.
    EXPECT_GE(crossvalidate(xs, oneBased({1, 2, 3, 4.5, 5, 6.5, 7}), dys, n, true, work), 0);
}

// The points fitted on threads give the serial run's sums, validity and choice to the last bit,
// also when fits fail: the nine points with deviations spread over twelve decades make the secant
// iteration stall for many candidates at some left-out points, after which the serial order
// takes over.
TEST(SmoothingSplineWindow, CrossValidationOnThreadsRepeatsTheSerialRun) {
    struct Case {
        TarrayD x, y, dy;
        int n;
        bool someInvalid;
    };
    TarrayD sx{0.0}, sy{0.0}, sdy{0.0};
    for (int i = 1; i <= 40; ++i) {
        sx.push_back(0.25 * i);
        sy.push_back(std::sin(0.25 * i) + 0.3 * std::sin(7.1 * i));
        sdy.push_back(0.2 + 0.1 * (i % 3));
    }
    const Case cases[] = {
        {sx, sy, sdy, 40, false},
        {oneBased({1.7422784889631365e-06, 1.7687505429975563, 3.202205006329411,
                   3.2028059157041224, 3.2028435988425419, 4.6431342462733909, 4.8281704300038646,
                   4.8282145564201224, 4.8313235193279853}),
         oneBased({1.0024711334405385, 16.301515076970958, -322.47266480700233, 50.119608902765499,
                   0.0010256499041847815, -0.030358002794731425, -0.0027522391388865226,
                   -0.037956197954836991, -1.2744554416045017}),
         oneBased({0.039621446149215887, 9.5473081095421897, 2.0978587616851277e-05,
                   20.667936197842124, 4.239248448086133e-05, 1.616861639028707e-06,
                   0.52867559918628471, 1.9061856727660014, 0.070242603112615376}),
         9, true}};
    for (const Case& c : cases) {
        CrossvalWork serial;
        const double sf = crossvalidate(c.x, c.y, c.dy, c.n, false, serial, 1);
        const long invalid = std::count(serial.valid.begin(), serial.valid.end(), 0);
        EXPECT_EQ(invalid > 0, c.someInvalid);
        for (int threads : {2, 3, 7, 0}) {
            SCOPED_TRACE(testing::Message() << "n " << c.n << ", " << threads << " threads");
            CrossvalWork work;
            EXPECT_EQ(crossvalidate(c.x, c.y, c.dy, c.n, false, work, threads), sf);
            EXPECT_EQ(work.valid, serial.valid);
            for (int k = 0; k < crossvalCandidates; ++k) {
                if (serial.valid[std::size_t(k)]) {
                    EXPECT_EQ(work.sum[std::size_t(k)], serial.sum[std::size_t(k)]) << k;
                }
            }
        }
    }
}

// With weights so loose that every factor above 0 gives the straight line, and under the monotone
// restriction, which rules out interpolating 40 noisy points of a flat line (unrestricted, the
// interpolant wins the cross-validation in a few per cent of the replicates), each replicate is
// the least-squares line of y + N(0, sigma^2) noise: its value at x0 is normal with sd
// sigma sqrt(1/n + (x0 - xbar)^2 / Sxx) and a difference over d has sd sigma d / sqrt(Sxx). The
// 25th and 975th of 1000 values then lie within four standard errors of the normal quantiles
// (se of a 2.5 % quantile = sd sqrt(0.025 0.975 / 1000) / phi(1.96) = 0.0845 sd). Every x
// appears twice, so the replicates are merged.
TEST(SmoothingSplineWindow, BootstrapBandOfALineIsNormal) {
    BootInput in;
    const int distinct = 40;
    in.npoints = 2 * distinct;
    const double sigma = 0.5;
    auto sized = [&](double v) { return TarrayD(std::size_t(in.npoints) + 1, v); };
    in.x = sized(0);
    in.y = sized(0);
    in.dy = sized(100 * sigma);
    in.dx1 = sized(0);
    in.dx2 = sized(0);
    in.dy2 = sized(sigma);
    for (int j = 1; j <= in.npoints; ++j) {
        in.x[j] = (j - 1) % distinct + 1;
        in.y[j] = 2;
    }
    in.ncols = 7;
    in.monotoneOnly = true;
    in.interpx = oneBased({1, 20.5, 45});
    in.ninterp = 3;
    in.xlo = 1;
    in.xhi = distinct;
    rtlRandSeed(4711);
    NormalDeviates normal;
    const BootResult r = bootstrap(in, normal);
    ASSERT_TRUE(r.error.isEmpty());
    const double xbar = 20.5, sxx = 2 * 5330;  // two copies of 1..40
    const double z = 1.959963984540054;
    for (int k = 1; k <= 3; ++k) {
        const double x0 = in.interpx[k];
        const double sd = sigma * std::sqrt(1.0 / in.npoints + (x0 - xbar) * (x0 - xbar) / sxx);
        SCOPED_TRACE(x0);
        EXPECT_NEAR(r.interplo[k], 2 - z * sd, 4 * 0.0845 * sd);
        EXPECT_NEAR(r.interphi[k], 2 + z * sd, 4 * 0.0845 * sd);
    }
    const double dsd = sigma * 19.5 / std::sqrt(sxx);
    EXPECT_NEAR(r.difflo[1], -z * dsd, 4 * 0.0845 * dsd);
    EXPECT_NEAR(r.diffhi[1], z * dsd, 4 * 0.0845 * dsd);
    ASSERT_EQ(r.confx.size(), std::size_t(bandPoints) + 1);
    EXPECT_EQ(r.confx[1], 1);
    EXPECT_EQ(r.confx[bandPoints], distinct);
    const double sdEnd = sigma * std::sqrt(1.0 / in.npoints + 19.5 * 19.5 / sxx);
    EXPECT_NEAR(r.conflo[bandPoints], 2 - z * sdEnd, 4 * 0.0845 * sdEnd);
    EXPECT_NEAR(r.confhi[bandPoints], 2 + z * sdEnd, 4 * 0.0845 * sdEnd);
}

// Equal to the last bit, NaN included (element 0 of the limit vectors is NaN).
bool sameBits(const TarrayD& a, const TarrayD& b) {
    // An empty vector's data() may be null, which memcmp must not see.
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// The replicates are fitted on several threads from resamples drawn beforehand on the calling
// thread: any thread count gives the serial run's limits, the same failure, and leaves the
// generator and the kept normal deviate where the serial run leaves them. Eight nearly straight
// points with tiny fitting deviations under the monotone restriction: many resamples have no
// monotone candidate and are drawn again, so the attempts span several batches; with fewer
// allowed attempts the bootstrap fails.
TEST(SmoothingSplineWindow, BootstrapOnThreadsRepeatsTheSerialRun) {
    BootInput in;
    const int np = 8;
    in.npoints = np;
    in.x = in.y = in.dy = in.dx1 = in.dx2 = in.dy2 = TarrayD(np + 1, 0.0);
    for (int i = 1; i <= np; ++i) {
        const double x = 1.25 * i;
        in.x[i] = x;
        in.y[i] = 0.1 * x + (i % 2 ? 0.009 : -0.009);
        in.dy[i] = 0.002;
        in.dy2[i] = 0.05;
        // Every third row a range of x, the others a deviation of x.
        in.dx1[i] = i % 3 ? 0.02 : x - 0.05;
        in.dx2[i] = i % 3 ? 0 : x + 0.05;
    }
    in.ncols = 7;
    in.monotoneOnly = true;
    in.interpx = oneBased({1, 4.5, 9});
    in.ninterp = 3;
    in.xlo = in.x[1];
    in.xhi = in.x[np];
    in.replicates = 40;
    struct Run {
        BootResult r;
        double nextUniform;
        NormalDeviates normal;
    };
    auto run = [&](int threads, int maxAttempts) {
        in.threads = threads;
        in.maxAttempts = maxAttempts;
        rtlRandSeed(2024);
        Run out;
        out.r = bootstrap(in, out.normal);
        out.nextUniform = rtlRandom();
        return out;
    };
    for (int maxAttempts : {240, 50}) {
        const Run serial = run(1, maxAttempts);
        EXPECT_EQ(!serial.r.error.isEmpty(), maxAttempts == 50);
        for (int threads : {2, 5}) {
            SCOPED_TRACE(testing::Message() << threads << " threads, " << maxAttempts);
            const Run par = run(threads, maxAttempts);
            EXPECT_EQ(par.r.error, serial.r.error);
            EXPECT_TRUE(sameBits(par.r.interplo, serial.r.interplo)) << "interplo";
            EXPECT_TRUE(sameBits(par.r.interphi, serial.r.interphi)) << "interphi";
            EXPECT_TRUE(sameBits(par.r.difflo, serial.r.difflo)) << "difflo";
            EXPECT_TRUE(sameBits(par.r.diffhi, serial.r.diffhi)) << "diffhi";
            EXPECT_TRUE(sameBits(par.r.conflo, serial.r.conflo)) << "conflo";
            EXPECT_TRUE(sameBits(par.r.confhi, serial.r.confhi)) << "confhi";
            EXPECT_EQ(par.nextUniform, serial.nextUniform);
            EXPECT_EQ(par.normal.iset, serial.normal.iset);
            EXPECT_EQ(par.normal.gset, serial.normal.gset);
        }
    }
}

// Points on a straight line: every fit, left-one-out or not, is the line, so every candidate's
// score is 0 in exact arithmetic and the smallest factor, 0, is chosen. The line's positions
// and values written as integers, tenths, tenths + 1E5 and time stamps 1.7E9 + ms leave scores
// of rounding in the last place of the values and of the positions times the slope, which tie.
TEST(SmoothingSplineWindow, CrossValidationOfALineInEveryWrittenForm) {
    using offsetforms::Stamped;
    CrossvalWork work;
    for (const Stamped f :
         {Stamped::Integers, Stamped::Tenths, Stamped::TenthsPlus1E5, Stamped::StampMs}) {
        SCOPED_TRACE(offsetforms::name(f));
        const int n = 12;
        TarrayD x(n + 1, 0.0), y(n + 1, 0.0), dy(n + 1, 1.0);
        for (int i = 1; i <= n; ++i) {
            // Uneven positions v, and 3 + 2 v written alike (a line of slope 2 in every form).
            const int v = i * 7 + (i % 3) * 2;
            x[i] = offsetforms::written(v, f);
            y[i] = offsetforms::written(3 + 2 * v, f);
        }
        EXPECT_EQ(crossvalidate(x, y, dy, n, false, work, 1), 0.0);
    }
}

// Fifteen points 2 ms apart with y small integers and s(y) = 0.1 sd(y), as the window sets it,
// x written as milliseconds and as time stamps 1.7E9 s + ms: every factor from some value up
// gives the weighted least-squares line, an exact tie, and the smallest factor of the tie is
// chosen in both forms, with the line's fitted values (the line by exact rational arithmetic:
// intercepts 267/40 and 511/120 at x = 0). The slack of the scores is of the positions' spread,
// not of their magnitude: as 1E11 times the spread it tied candidates that differ, and the time
// stamps chose 0 (interpolation, row 1 at 9) and 8.65 (row 1 at 5.3287).
TEST(SmoothingSplineWindow, CrossValidationAtTimeStampsChoosesAsMilliseconds) {
    using offsetforms::Stamped;
    struct Case {
        std::vector<int> y;
        double intercept, slope;  // of the line in milliseconds
    };
    const Case cases[] = {{{9, 2, 3, 9, 5, 8, 6, 1, 4, 3, 0, 3, 1, 0, 3}, 267.0 / 40, -23.0 / 112},
                          {{5, 9, 1, 3, 1, 8, 5, 2, 5, 8, 5, 9, 5, 9, 2}, 511.0 / 120, 1.0 / 16}};
    for (const Case& c : cases) {
        const int n = 15;
        double sf[2] = {NAN, NAN};
        for (const Stamped f : {Stamped::Integers, Stamped::StampMs}) {
            SCOPED_TRACE(offsetforms::name(f));
            TarrayD x(n + 1, 0.0), y(n + 1, 0.0), dy(n + 1, 0.0);
            double mean = 0, ss = 0;
            for (int i = 1; i <= n; ++i) mean += (y[i] = c.y[std::size_t(i - 1)]) / double(n);
            for (int i = 1; i <= n; ++i) ss += (y[i] - mean) * (y[i] - mean);
            for (int i = 1; i <= n; ++i) {
                x[i] = offsetforms::written(2 * (i - 1), f);
                dy[i] = 0.1 * std::sqrt(ss / (n - 1));
            }
            const Merged m = sortAndMerge(x, y, dy, n);
            CrossvalWork work;
            const double chosen = crossvalidate(m.x, m.y, m.dy, m.n, false, work, 1);
            sf[f == Stamped::StampMs] = chosen;
            // The chosen factor is the first whose left-out fits are the line (its score is
            // the largest factor's, the one below it scores higher), and it gives the line.
            const std::size_t at = std::size_t(std::lround(chosen / crossvalStep));
            ASSERT_GT(at, 0u);
            const double line = std::sqrt(work.sum[crossvalCandidates - 1]);
            EXPECT_NEAR(std::sqrt(work.sum[at]), line, 1e-12 * line);
            EXPECT_GT(std::sqrt(work.sum[at - 1]), line * (1 + 1e-9));
            const Fit r = fit(m, chosen, x, n, TarrayD(1, 0.0), 0);
            for (int i = 1; i <= n; ++i)
                EXPECT_NEAR(r.expy[i], c.intercept + c.slope * 2 * (i - 1), 1e-4) << i;
        }
        EXPECT_EQ(sf[0], sf[1]);
    }
}

}  // namespace deboor_calc_test
