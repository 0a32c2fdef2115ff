// The same data as they are, shifted by 1E6 and 1E9 and multiplied by 1E-150 and 1E150: the
// analyses of variance, the intraclass correlation, the ANCOVA, LOESS and the smoothing spline
// give the statistics of the data as they are, to the digits the shifted data still carry.
// Reference values: R 4.2 on the data as they are, offset_scale_anova_reference.R beside this
// file.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "analyses/fitting/deboorCalc.h"
#include "analyses/fitting/loessCalc.h"
#include "analyses/univariate/ancovaCalc.h"
#include "analyses/univariate/anovaCalc.h"
#include "analyses/univariate/intraclassCalc.h"
#include "analyses/univariate/onewayRepmeasCalc.h"
#include "analyses/univariate/twowayanovaCalc.h"
#include "analyses/univariate/twowaynorepCalc.h"
#include "analyses/univariate/twowayrepmeasCalc.h"
#include "core/descriptive.h"
#include "support/offsetforms.h"

namespace {

using offsetforms::Form;

// Five subjects (cases, row levels) under four treatments (raters, column levels).
const double subjectTable[5][4] = {{4.2, 3.9, 5.1, 4.4},
                                   {5.0, 4.1, 5.8, 4.9},
                                   {3.8, 3.6, 4.9, 4.0},
                                   {6.1, 5.2, 6.8, 5.9},
                                   {4.7, 4.5, 5.5, 4.3}};

// Four subjects, each under the six combinations of A (2 levels) and B (3 levels): per subject
// A1B1, A1B2, A1B3, A2B1, A2B2, A2B3.
const double twoFactorValues[24] = {5.1, 5.9, 6.8, 5.6, 6.9, 8.1, 4.6, 5.2, 6.1, 5.3, 6.1, 7.2,
                                    5.8, 6.1, 7.4, 6.0, 7.3, 8.8, 4.9, 5.7, 6.0, 5.5, 6.4, 7.7};

// Three groups of five (x, y) pairs.
const double ancovaX[3][5] = {
    {1.2, 2.3, 3.1, 4.0, 5.2}, {1.5, 2.1, 3.4, 4.4, 5.0}, {1.1, 2.6, 3.0, 4.1, 5.5}};
const double ancovaY[3][5] = {
    {2.9, 4.1, 4.6, 5.8, 6.9}, {3.8, 4.3, 5.9, 6.7, 7.6}, {4.1, 5.6, 5.7, 7.1, 8.2}};

// y against x = 1..20 for the smoothers.
const double smootherY[20] = {2.1, 2.9, 3.2,  4.8,  5.1,  5.0,  6.3,  7.7,  7.1,  8.4,
                              9.9, 9.2, 10.8, 11.5, 11.1, 12.9, 13.2, 14.8, 14.1, 15.6};

double shift(Form f) {
    return f == Form::Offset1e6 ? 1e6 : f == Form::Offset1e9 ? 1e9 : 0.0;
}
double scale(Form f) {
    return f == Form::Times1e_150 ? 1e-150 : f == Form::Times1e150 ? 1e150 : 1.0;
}

TarrayDD subjects(Form f) {
    TarrayDD x = newMatrix(5, 4);
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 4; ++j) x[i][j] = offsetforms::apply(subjectTable[i - 1][j - 1], f);
    return x;
}

// The two-factor data in long form: the value, A, B and the subject as group columns 1-3.
Tmyarray twoFactors(Form f) {
    Tmyarray a;
    a.numrows = 24;
    a.numcolumns = 1;
    a.numgroups = 3;
    a.colnames = {"y"};
    a.arr = newMatrix(24, 1);
    a.numgroups1 = 2;
    a.numgroups2 = 3;
    a.numgroups3 = 4;
    a.group1names = {"a1", "a2"};
    a.group2names = {"b1", "b2", "b3"};
    a.group3names = {"s1", "s2", "s3", "s4"};
    for (TarrayI* g : {&a.group1nums, &a.group2nums, &a.group3nums}) g->assign(25, 0);
    for (int i = 1; i <= 24; ++i) {
        a.arr[i][1] = offsetforms::apply(twoFactorValues[i - 1], f);
        a.group1nums[i] = (i - 1) % 6 / 3 + 1;
        a.group2nums[i] = (i - 1) % 3 + 1;
        a.group3nums[i] = (i - 1) / 6 + 1;
    }
    return a;
}

std::vector<ancova::Group> ancovaGroups(Form f) {
    std::vector<ancova::Group> gs(3);
    for (int g = 0; g < 3; ++g) {
        gs[g].n = 5;
        gs[g].x.assign(6, 0.0);
        gs[g].y.assign(6, 0.0);
        for (int i = 1; i <= 5; ++i) {
            gs[g].x[i] = offsetforms::apply(ancovaX[g][i - 1], f);
            gs[g].y[i] = offsetforms::apply(ancovaY[g][i - 1], f);
        }
    }
    return gs;
}

void smootherData(Form f, TarrayD& x, TarrayD& y) {
    x.assign(21, 0.0);
    y.assign(21, 0.0);
    for (int i = 1; i <= 20; ++i) {
        x[i] = offsetforms::apply(double(i), f);
        y[i] = offsetforms::apply(smootherY[i - 1], f);
    }
}

// A value in the data's units taken back to the data as they are.
double unshifted(double v, Form f) {
    return (v - shift(f)) / scale(f);
}

// One window's statistics in form f, those of the data as they are (R), and the data's spread
// and largest magnitude as they are (for the digits an offset leaves).
struct OffsetCase {
    const char* window;
    std::function<std::vector<double>(Form)> statistics;
    std::vector<double> reference;
    double spread, big;
};

const std::vector<OffsetCase>& offsetCases() {
    static const std::vector<OffsetCase> cases = {
        {"two-way ANOVA without replication: F rows, F columns",
         [](Form f) {
             const twowaynorep::NorepResult t = twowaynorep::norepanova(subjects(f), 5, 4);
             return std::vector<double>{t.Frows, t.Fcols};
         },
         {52.0931174089069, 39.2995951417004},
         3.2,
         6.8},
        {"intraclass correlation: F raters, F cases, ICC(1,1), ICC(2,1), ICC(3,k), ICC(3,1) "
         "interval",
         [](Form f) {
             using namespace intraclass;
             const IccResult r = coefficients(subjects(f), 5, 4);
             return std::vector<double>{r.Fraters,    r.Fcases,       r.icc[icc11],  r.icc[icc21],
                                        r.icc[icc3k], r.lower[icc31], r.upper[icc31]};
         },
         {39.2995951417004, 52.0931174089069, 0.556316116988177, 0.595957687948621,
          0.980803606124194, 0.744249652725183, 0.991283031983514},
         3.2,
         6.8},
        {"one-way repeated measures: F",
         [](Form f) {
             return std::vector<double>{onewayrepmeas::repmeasanova(subjects(f), 5, 4).F};
         },
         {39.2995951417004},
         3.2,
         6.8},
        {"one-way ANOVA: F, Welch's F; Kruskal-Wallis: H",
         [](Form f) {
             const TarrayDD x = subjects(f);
             anova::Samples s(4, TarrayD(6, 0.0));
             for (int j = 1; j <= 4; ++j)
                 for (int i = 1; i <= 5; ++i) s[std::size_t(j - 1)][i] = x[i][j];
             const anova::OnewayResult o = anova::oneway(s);
             return std::vector<double>{o.F, o.welchF, anova::kruskal(s).Hc};
         },
         {2.8533215755438, 2.87386739147958, 6.16749435665913},
         3.2,
         6.8},
        {"two-way repeated measures: F A, F B, F AxB",
         [](Form f) {
             const twowayrepmeas::TwoRepResult t = twowayrepmeas::tworepanova(twoFactors(f));
             return std::vector<double>{t.FA, t.FB, t.FAB};
         },
         {2016.15789473681, 136.658914728683, 10.4037735849058},
         4.2,
         8.8},
        {"two-way ANOVA: F A, F B, F AxB",
         [](Form f) {
             const twowayanova::TwowayResult t = twowayanova::twoanova(twoFactors(f), false);
             return std::vector<double>{t.FA, t.FB, t.FAB};
         },
         {19.1822734101151, 26.4832248372558, 1.38057085628444},
         4.2,
         8.8},
        {"one-way ANCOVA: F adjusted means, F slopes, pooled slope",
         [](Form f) {
             const ancova::Result r = ancova::ancova(ancovaGroups(f));
             return std::vector<double>{r.F, r.Fslopes, r.bwg};
         },
         {69.8532215036328, 1.88691201795315, 1.00254016202114},
         5.3,
         8.2},
        {"LOESS (f = 0.3): residuals 1, 5, 20",
         [](Form f) {
             TarrayD x, y, ys, rw, res;
             smootherData(f, x, y);
             loess::lowess(x, y, 20, 0.3, 2, 0, ys, rw, res);
             return std::vector<double>{res[1] / scale(f), res[5] / scale(f), res[20] / scale(f)};
         },
         {0.0504719199648873, 0.160945531301341, 0.210382739837867},
         19.0,
         20.0},
        {"smoothing spline (factor 1): residual sum, values 1, 5, 20",
         [](Form f) {
             TarrayD x, y;
             smootherData(f, x, y);
             TarrayD dy(21, 0.1 * stdev(y));
             dy[0] = 0;
             const deboor::Merged m = deboor::sortAndMerge(x, y, dy, 20);
             const deboor::Fit fit = deboor::fit(m, 1.0, x, 20, TarrayD{0.0}, 0);
             return std::vector<double>{fit.f, unshifted(fit.expy[1], f), unshifted(fit.expy[5], f),
                                        unshifted(fit.expy[20], f)};
         },
         {20.1462364391038, 2.09731507668766, 4.9682240750746, 15.4081389226908},
         19.0,
         20.0},
    };
    return cases;
}

TEST(OffsetScaleAnova, StatisticsOfTheDataAsTheyAre) {
    for (const OffsetCase& c : offsetCases())
        for (Form f : offsetforms::allForms) {
            SCOPED_TRACE(QString("%1, %2").arg(c.window, offsetforms::name(f)).toStdString());
            const std::vector<double> got = c.statistics(f);
            ASSERT_EQ(got.size(), c.reference.size());
            const double tol = std::max(1e-9, offsetforms::digitsKept(f, c.spread, c.big));
            for (std::size_t k = 0; k < got.size(); ++k)
                EXPECT_NEAR(got[k], c.reference[k], tol * std::fabs(c.reference[k]))
                    << "statistic " << k + 1;
        }
}

// Data without error in exact arithmetic (as typed, in tenths) leave residuals of rounding
// alone in every form: an additive table is refused (or, for repeated measures, gives no F), an
// error term of residue gives no F, groups on parallel lines are refused as the ANCOVA refuses
// them, and equal adjusted means and slopes give F = 0.
TEST(OffsetScaleAnova, RoundingResidueIsNoError) {
    // Row effects 0.1, 0.4, 0.9 plus column effects 0.2, 0.3, 0.7, as typed.
    const double additive[3][3] = {{0.3, 0.4, 0.8}, {0.6, 0.7, 1.1}, {1.1, 1.2, 1.6}};
    // A + B + subject, as typed: subject k adds 0.1, 0.5, 0.2, 0.8; A2 adds 1.1; B adds 0, 0.3,
    // 0.6.
    const double subjectEffect[4] = {0.1, 0.5, 0.2, 0.8};
    const double noError[24] = {0.1, 0.4, 0.7, 1.2, 1.5, 1.8, 0.5, 0.8, 1.1, 1.6, 1.9, 2.2,
                                0.2, 0.5, 0.8, 1.3, 1.6, 1.9, 0.8, 1.1, 1.4, 1.9, 2.2, 2.5};
    // y = x + 1.2 and y = x + 2, as typed.
    const double lineX[2][3] = {{1.2, 2.3, 3.1}, {1.5, 2.1, 3.4}};
    const double lineY[2][3] = {{2.4, 3.5, 4.3}, {3.5, 4.1, 5.4}};
    // The second group is the first moved by (1, 0.95) along the common slope 0.95 (by hand):
    // equal slopes and equal adjusted means, so F = 0 and F slopes = 0, p = 1.
    const double alongX[2][3] = {{1, 2, 3}, {2, 3, 4}};
    const double alongY[2][3] = {{1.1, 1.9, 3.0}, {2.05, 2.85, 3.95}};
    for (Form f : offsetforms::allForms) {
        SCOPED_TRACE(offsetforms::name(f));
        TarrayDD x = newMatrix(3, 3);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) x[i][j] = offsetforms::apply(additive[i - 1][j - 1], f);
        EXPECT_EQ(twowaynorep::norepanova(x, 3, 3).error,
                  "Zero error sum-of-squares, can not continue");
        EXPECT_EQ(intraclass::coefficients(x, 3, 3).error,
                  "Zero error sum-of-squares, can not continue");
        const onewayrepmeas::RepmeasResult rm = onewayrepmeas::repmeasanova(x, 3, 3);
        EXPECT_TRUE(std::isnan(rm.F) && std::isnan(rm.p));
        EXPECT_FALSE(rm.SSerr < 0);

        Tmyarray a = twoFactors(f);
        for (int i = 1; i <= 24; ++i) {
            EXPECT_NEAR(
                noError[i - 1],
                subjectEffect[(i - 1) / 6] + ((i - 1) % 6 >= 3 ? 1.1 : 0.0) + 0.3 * ((i - 1) % 3),
                1e-12);
            a.arr[i][1] = offsetforms::apply(noError[i - 1], f);
        }
        const twowayrepmeas::TwoRepResult t = twowayrepmeas::tworepanova(a);
        EXPECT_TRUE(std::isnan(t.FA) && std::isnan(t.FB) && std::isnan(t.FAB));
        EXPECT_TRUE(std::isnan(t.pA) && std::isnan(t.pB) && std::isnan(t.pAB));

        auto groupsOf = [f](const double(&gx)[2][3], const double(&gy)[2][3]) {
            std::vector<ancova::Group> gs(2);
            for (int g = 0; g < 2; ++g) {
                gs[g].n = 3;
                gs[g].x.assign(4, 0.0);
                gs[g].y.assign(4, 0.0);
                for (int i = 1; i <= 3; ++i) {
                    gs[g].x[i] = offsetforms::apply(gx[g][i - 1], f);
                    gs[g].y[i] = offsetforms::apply(gy[g][i - 1], f);
                }
            }
            return gs;
        };
        EXPECT_EQ(ancova::ancova(groupsOf(lineX, lineY)).error,
                  "Group contains all equal y values");
        const ancova::Result along = ancova::ancova(groupsOf(alongX, alongY));
        ASSERT_TRUE(along.error.isEmpty());
        EXPECT_EQ(along.ssMeans, 0.0);
        EXPECT_EQ(along.F, 0.0);
        EXPECT_EQ(along.p, 1.0);
        EXPECT_EQ(along.Fslopes, 0.0);
        EXPECT_EQ(along.pSlopes, 1.0);
    }
}

}  // namespace
