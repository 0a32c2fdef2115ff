// Magnitudes and written forms of the univariate tests, LOESS, the sum of sinusoids and the
// multitaper spectrum.
//
// A table times 1E155, 1E300 or 1E-170 gives the table's scale-free numbers (t, F, p, R^2, the
// smooth in the data's units), and "?" (NaN) only for what itself leaves the double range (a sum
// of squares near 1E310 or 1E-340); never a wrong number, and never a refusal of data that vary.
// The same data written as integers, tenths, x 1E-6, tenths + 1E5, + 1E6 and as time stamps near
// 1.7E9 with milliseconds give the integers' F and p; an error term or a mean difference that is
// 0 only to the rounding of its sums is judged against the magnitudes they were formed from.
//
// Reference values: R 4.2, extreme_magnitudes_reference.R beside this file.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analyses/fitting/loessCalc.h"
#include "analyses/fitting/sinusoidalCalc.h"
#include "analyses/univariate/ancovaCalc.h"
#include "analyses/univariate/onesampleCalc.h"
#include "analyses/univariate/onewayRepmeasCalc.h"
#include "analyses/univariate/twosamplepairedCalc.h"
#include "analyses/univariate/twowayanovaCalc.h"
#include "core/multitaper.h"
#include "support/numkit.h"
#include "support/offsetforms.h"

namespace extrememag {

using numkit::vec;

const double scales[] = {1.0, 1e155, 1e300, 1e-170};

TarrayD times(const TarrayD& v, double f) {
    TarrayD out = v;
    for (std::size_t i = 1; i < out.size(); ++i) out[i] *= f;
    return out;
}

void expectRel(double actual, double expected, double rel) {
    EXPECT_NEAR(actual, expected, rel * std::fabs(expected)) << "expected " << expected;
}

// ---- The table of magnitudes ----

TEST(ExtremeMagnitudes, OneSampleTAndSingleCase) {
    const TarrayD x = vec({5.1, 4.8, 6.2, 5.9, 4.4, 5.7, 6.8, 5.3, 4.9, 6.1, 5.6, 5.0});
    for (double f : scales) {
        SCOPED_TRACE(f);
        const onesample::TTestResult t = onesample::ttest(times(x, f), 5.2 * f);
        ASSERT_FALSE(t.zeroVariance);
        expectRel(t.t, 1.41980734088295, 1e-12);
        expectRel(t.p, 0.183378186931584, 1e-9);
        expectRel(t.mean, 5.48333333333333 * f, 1e-12);
        expectRel(t.diff, 0.283333333333333 * f, 1e-11);
        const onesample::SingleCaseResult s = onesample::singletest(times(x, f), 7.4 * f);
        ASSERT_FALSE(s.zeroVariance);
        expectRel(s.z, 2.77260315595472, 1e-12);
        expectRel(s.pz, 0.0055609890952719, 1e-7);  // erfcc's accuracy
        expectRel(s.t, 2.66383094758312, 1e-12);
        expectRel(s.pt, 0.0220354411451073, 1e-7);
    }
    // A constant sample has no variance at any magnitude.
    for (double f : scales) {
        EXPECT_TRUE(onesample::ttest(vec({3 * f, 3 * f, 3 * f}), 0).zeroVariance);
        EXPECT_TRUE(onesample::singletest(vec({3 * f, 3 * f, 3 * f}), 0).zeroVariance);
    }
}

TEST(ExtremeMagnitudes, LoessKeepsItsLocalLines) {
    const TarrayD x = numkit::vecOf(20, [](int i) { return double(i); });
    const TarrayD y = vec({3.1, 4.0, 3.6, 5.2,  5.9,  5.1,  6.8,  7.4,  6.9,  8.3,
                           8.0, 9.6, 9.1, 10.8, 10.2, 11.9, 12.5, 11.7, 13.4, 14.0});
    // R: lowess(x, y, f = 0.5, iter = 2, delta = 0)$y.
    const double expected[] = {
        3.14454867951623, 3.71249641002067, 4.27943342088702, 4.84176802927936, 5.40581235434605,
        5.95417126593658, 6.47699543482501, 6.96270270087313, 7.4762201975725,  8.00589763164577,
        8.5296007768159,  9.06554835782869, 9.66937461729305, 10.2856681259566, 10.8736687649613,
        11.4476906471632, 12.0542978864544, 12.6637264578324, 13.2651500984081, 13.8650521103124};
    for (double f : scales) {
        SCOPED_TRACE(f);
        const loess::Smooth s = loess::smooth(times(x, f), times(y, f), 20, 0.5, false);
        for (int i = 1; i <= 20; ++i) expectRel(s.ys[std::size_t(i)], expected[i - 1] * f, 1e-11);
    }
}

TEST(ExtremeMagnitudes, TwowayAnova) {
    Tmyarray a;
    const double y[] = {12, 14, 11, 15, 17, 16, 20, 18, 21, 13, 12, 15, 18, 21, 19, 25, 24, 27};
    a.numrows = 18;
    a.numcolumns = 1;
    a.numgroups = 2;
    a.group1nums.assign(19, 0);
    a.group2nums.assign(19, 0);
    for (int i = 1; i <= 18; ++i) {
        a.group1nums[std::size_t(i)] = (i - 1) / 9 + 1;
        a.group2nums[std::size_t(i)] = ((i - 1) % 9) / 3 + 1;
    }
    a.numgroups1 = 2;
    a.numgroups2 = 3;
    a.group1names = QStringList{"a1", "a2"};
    a.group2names = QStringList{"b1", "b2", "b3"};
    for (double f : scales) {
        SCOPED_TRACE(f);
        a.arr = newMatrix(18, 1);
        for (int i = 1; i <= 18; ++i) a.arr[i][1] = y[i - 1] * f;
        const twowayanova::TwowayResult t = twowayanova::twoanova(a, false);
        ASSERT_EQ(t.outcome, twowayanova::Outcome::Ok) << t.message.toStdString();
        expectRel(t.FA, 23.6842105263158, 1e-12);
        expectRel(t.FB, 66.3947368421053, 1e-12);
        expectRel(t.FAB, 3.86842105263158, 1e-12);
        expectRel(t.pA, 0.000387171985540247, 1e-8);
        expectRel(t.pB, 3.24089931982785e-07, 1e-8);
        expectRel(t.pAB, 0.0505151300766268, 1e-8);
        // The cell means in the data's units; the sums of squares only within the double range.
        expectRel(t.meang[2][3], 76.0 / 3 * f, 1e-12);
        if (f == 1.0) {
            expectRel(t.SSW, 25.3333333333333, 1e-12);
        } else {
            EXPECT_TRUE(std::isnan(t.SSW));
            EXPECT_TRUE(std::isnan(t.MSA));
        }
    }
    // Every cell one value repeated: no within variance, at every magnitude.
    for (double f : scales) {
        // Tenths, whose running sums round.
        for (int i = 1; i <= 18; ++i)
            a.arr[i][1] = (a.group1nums[i] * 10 + a.group2nums[i]) / 10.0 * f;
        EXPECT_EQ(twowayanova::twoanova(a, false).message, "Zero variance - ANOVA failed");
    }
}

TEST(ExtremeMagnitudes, SumOfSinusoids) {
    const TarrayD x = numkit::vecOf(24, [](int i) { return double(i); });
    const TarrayD y = vec({2.3, 3.9, 4.2, 3.1, 1.2, 0.4, 2.0, 4.1, 4.5, 2.7, 1.0, 0.6,
                           2.5, 3.8, 4.4, 3.0, 1.4, 0.2, 2.2, 4.0, 4.3, 2.9, 1.1, 0.5});
    sinusoidal::Model m;
    m.phase = sinusoidal::Free;
    m.numharms = 1;
    m.pers[1] = 6;
    m.minx = 1;
    m.maxx = 24;
    for (double f : scales) {
        SCOPED_TRACE(f);
        const sinusoidal::Fit fit = sinusoidal::svdfit(m, x, times(y, f), 24);
        ASSERT_TRUE(fit.error.isEmpty());
        expectRel(fit.a[1], 2.5125 * f, 1e-12);
        expectRel(fit.a[2], -0.416666666666665 * f, 1e-11);
        expectRel(fit.a[3], 1.93412340178525 * f, 1e-12);
        expectRel(fit.r2, 0.98257724321262, 1e-12);
        expectRel(fit.F, 592.160080040021, 1e-10);
        expectRel(fit.p, 3.40194414204959e-19, 1e-7);
        if (f == 1.0) {
            expectRel(fit.chisq, 0.832916666666665, 1e-11);
        } else {
            EXPECT_TRUE(std::isnan(fit.chisq));  // near 1E310 or 1E-340
        }
        // AICc = chisq + 2d + 2d(d + 1)/(n - d - 1), d = 2: beyond the range with chisq at
        // 1E155 and 1E300, the penalty alone at 1E-170.
        if (f == 1.0) {
            expectRel(fit.aicc, 0.832916666666665 + 4 + 12.0 / 21, 1e-12);
        } else if (f > 1.0) {
            EXPECT_TRUE(std::isinf(fit.aicc));  // "?", where too few points give "NA"
        } else {
            expectRel(fit.aicc, 4 + 12.0 / 21, 1e-12);
        }
    }
}

TEST(ExtremeMagnitudes, MultitaperSpectrum) {
    // A series of 64 points: its degrees of freedom and F do not depend on the scale. The
    // adaptive spectrum is in the data's units squared, the high-resolution estimate (its root)
    // in the data's units: each is the series' one times f^2 or f where that is a normal double,
    // else "?" (NaN).
    const int n = 64, K = 3;
    TarrayD data(n);
    for (int i = 0; i < n; ++i)
        data[std::size_t(i)] = std::sin(0.7 * i) + 0.3 * std::cos(2.1 * i) + 0.05 * (i % 7);
    TarrayD lambda, tapsum, tapers;
    dpsstapers(n, K, lambda, tapsum, tapers, 2.0);
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        auto run = [&](double f, TarrayD& F, TarrayD& dof, TarrayD& spec) {
            TarrayD d(data);
            for (double& v : d) v *= f;
            mtspectrum(d, n, kind, n * K, 128, tapsum, tapers, lambda, F, dof, spec, 1.0, 1, 2.0,
                       K);
        };
        TarrayD F1, dof1, spec1;
        run(1.0, F1, dof1, spec1);
        ASSERT_GE(spec1.size(), std::size_t(66));
        for (double f : {1e155, 1e300, 1e-170, 1e-100}) {
            SCOPED_TRACE(f);
            TarrayD F, dof, spec;
            run(f, F, dof, spec);
            for (int k = 1; k <= 65; ++k) {
                expectRel(F[std::size_t(k)], F1[std::size_t(k)], 1e-9);
                expectRel(dof[std::size_t(k)], dof1[std::size_t(k)], 1e-9);
                ASSERT_GT(spec1[std::size_t(k)], 0.0);
                const double expected = spec1[std::size_t(k)] * f * (kind == 1 ? 1.0 : f);
                if (std::isnormal(expected)) {
                    expectRel(spec[std::size_t(k)], expected, 1e-9);
                } else {
                    EXPECT_TRUE(std::isnan(spec[std::size_t(k)])) << k;
                }
            }
        }
    }
}

// ---- The table of written forms ----

using Form = offsetforms::Stamped;
constexpr auto& allForms = offsetforms::allStamped;
using offsetforms::name;
using offsetforms::written;

// The relative agreement to expect: the digits the data keep in the form (a millisecond near
// 1.7E9 keeps about 6), for values that vary over about `spread` units of the integers.
double tolerance(Form f, double spread) {
    if (f == Form::StampMs) return 2000.0 * 2.2e-16 * 1.7e9 / (spread / 1000);
    if (f == Form::TenthsPlus1E5) return 2000.0 * 2.2e-16 * 1e5 / (spread / 10);
    if (f == Form::TenthsPlus1E6) return 2000.0 * 2.2e-16 * 1e6 / (spread / 10);
    return 1e-10;
}

TEST(WrittenFormTies, RepeatedMeasures) {
    const int table[6][3] = {{112, 135, 151}, {98, 121, 140},  {130, 128, 171},
                             {105, 140, 133}, {121, 149, 160}, {117, 119, 158}};
    for (Form form : allForms) {
        SCOPED_TRACE(name(form));
        TarrayDD x = newMatrix(6, 3);
        for (int s = 1; s <= 6; ++s)
            for (int j = 1; j <= 3; ++j) x[s][j] = written(table[s - 1][j - 1], form);
        const onewayrepmeas::RepmeasResult r = onewayrepmeas::repmeasanova(x, 6, 3);
        ASSERT_TRUE(r.error.isEmpty());
        const double tol = tolerance(form, 70);
        expectRel(r.F, 22.458432304038, tol);
        expectRel(r.p, 0.000200203345476803, std::max(10 * tol, 1e-7));
        EXPECT_FALSE(std::isnan(r.tukey.q[1][3]));
    }
    // Every subject's values one constant apart: no error, F undefined, in every form.
    for (Form form : allForms) {
        SCOPED_TRACE(name(form));
        TarrayDD x = newMatrix(4, 3);
        const int shift[4] = {0, 17, 5, 31}, treat[3] = {100, 123, 141};
        for (int s = 1; s <= 4; ++s)
            for (int j = 1; j <= 3; ++j) x[s][j] = written(treat[j - 1] + shift[s - 1], form);
        EXPECT_TRUE(std::isnan(onewayrepmeas::repmeasanova(x, 4, 3).F));
    }
}

TEST(WrittenFormTies, Ancova) {
    const std::vector<std::vector<int>> xs = {{3, 5, 8, 10, 12, 15}, {4, 6, 9, 11, 14, 16}};
    const std::vector<std::vector<int>> ys = {{20, 26, 31, 37, 40, 49}, {22, 25, 34, 36, 45, 48}};
    for (Form form : allForms) {
        SCOPED_TRACE(name(form));
        std::vector<ancova::Group> groups(2);
        for (int g = 0; g < 2; ++g) {
            groups[g].n = 6;
            groups[g].x = {0.0};
            groups[g].y = {0.0};
            for (int i = 0; i < 6; ++i) {
                groups[g].x.push_back(written(xs[g][i] + 100, form));
                groups[g].y.push_back(written(ys[g][i] + 200, form));
            }
        }
        const ancova::Result r = ancova::ancova(groups);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        const double tol = tolerance(form, 13);
        expectRel(r.F, 5.75832609535704, tol);
        // p to betai's accuracy at least.
        const double ptol = std::max(10 * tol, 1e-7);
        expectRel(r.p, 0.0399207071995598, ptol);
        expectRel(r.Fslopes, 0.263395471929099, 10 * tol);
        expectRel(r.pSlopes, 0.621665714095437, ptol);
    }
    // The same at the extreme magnitudes (x and y times f).
    for (double f : scales) {
        SCOPED_TRACE(f);
        std::vector<ancova::Group> groups(2);
        for (int g = 0; g < 2; ++g) {
            groups[g].n = 6;
            groups[g].x = {0.0};
            groups[g].y = {0.0};
            for (int i = 0; i < 6; ++i) {
                groups[g].x.push_back(xs[g][i] * f);
                groups[g].y.push_back(ys[g][i] * f);
            }
        }
        const ancova::Result r = ancova::ancova(groups);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        expectRel(r.F, 5.75832609535704, 1e-10);
        expectRel(r.Fslopes, 0.263395471929099, 1e-10);
    }
    // Two groups on parallel lines with equal adjusted means: F 0, p 1; on lines of one slope
    // the residual is 0 and the window refuses, in every form.
    for (Form form : allForms) {
        SCOPED_TRACE(name(form));
        std::vector<ancova::Group> groups(2);
        const int gx[2][4] = {{3, 5, 8, 10}, {4, 6, 9, 11}};
        const int noise[4] = {1, -1, -1, 1};  // orthogonal to x: pooled slope 3
        for (int g = 0; g < 2; ++g) {
            groups[g].n = 4;
            groups[g].x = {0.0};
            groups[g].y = {0.0};
            for (int i = 0; i < 4; ++i) {
                groups[g].x.push_back(written(gx[g][i] + 100, form));
                groups[g].y.push_back(written(3 * gx[g][i] + 200 + noise[i], form));
            }
        }
        const ancova::Result r = ancova::ancova(groups);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.F, 0.0);
        EXPECT_EQ(r.p, 1.0);
        for (int g = 0; g < 2; ++g)
            for (int i = 0; i < 4; ++i)
                groups[g].y[std::size_t(i + 1)] = written(3 * gx[g][i] + 200, form);
        EXPECT_EQ(ancova::ancova(groups).error, "Group contains all equal y values");
    }
}

TEST(WrittenFormTies, PairedZeroMeanDifference) {
    // Differences 3, -5, 2, 7, -4, -3 (in the integers' units): mean 0 exactly.
    const int a[6] = {512, 430, 377, 601, 455, 520};
    const int d[6] = {3, -5, 2, 7, -4, -3};
    for (Form form : allForms) {
        SCOPED_TRACE(name(form));
        Tcolumn c1, c2;
        c1.firstrow = c2.firstrow = 1;
        c1.nall = c2.nall = c1.n = c2.n = 6;
        c1.vec = c2.vec = {0.0};
        for (int i = 0; i < 6; ++i) {
            c1.vec.push_back(written(a[i], form));
            c2.vec.push_back(written(a[i] - d[i], form));
        }
        const twosamplepaired::PairedTResult t =
            twosamplepaired::pairedttest(twosamplepaired::pairByRow(c1, c2));
        ASSERT_FALSE(t.zeroVariance);
        EXPECT_EQ(t.t, 0.0);
        EXPECT_EQ(t.p, 1.0);
        EXPECT_EQ(t.meanDiff, 0.0);
        EXPECT_EQ(t.exactP, 1.0);
    }
}

}  // namespace extrememag

namespace extrememag {

// The period search of the sum of sinusoids finds the period R's replay of its scan finds
// (extreme_magnitudes_search.R: the first smallest residual sum of the coarse and the fine
// scan), in every written form of y.
TEST(WrittenFormTies, SinusoidPeriodSearch) {
    const int y[24] = {23, 39, 42, 31, 12, 4, 20, 41, 45, 27, 10, 6,
                       25, 38, 44, 30, 14, 2, 22, 40, 43, 29, 11, 5};
    const TarrayD x = numkit::vecOf(24, [](int i) { return double(i); });
    sinusoidal::Model m;
    m.phase = sinusoidal::Free;
    m.numharms = 1;
    m.pers[1] = 6;
    m.minx = 1;
    m.maxx = 24;
    for (Form form : allForms) {
        SCOPED_TRACE(name(form));
        const TarrayD ys = numkit::vecOf(24, [&](int i) { return written(y[i - 1], form); });
        EXPECT_NEAR(sinusoidal::search(m, 1, x, ys, 24), 6.0081434154835, 1e-12);
    }
}

}  // namespace extrememag
