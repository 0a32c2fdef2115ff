// One-way ANOVA and one-way repeated measures on tables whose squares leave the double range:
// the tables times 1E300, 1E155, 1E-170 and 1E-300 give the scale-free statistics of the tables
// as they are (F, p, omega squared, Welch's test, both Levene tests and Tukey's table), and the
// sums of squares, in the data's units beyond the double range, are undefined ("?").
// Reference values: R 4.2, magnitude_anova_reference.R beside this file.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "analyses/univariate/anovaCalc.h"
#include "analyses/univariate/anovaReport.h"
#include "analyses/univariate/intraclassCalc.h"
#include "analyses/univariate/intraclassReport.h"
#include "analyses/univariate/onewayRepmeasCalc.h"
#include "core/reporttext.h"
#include "support/numkit.h"

namespace {

using numkit::vec;

const double factors[] = {1.0, 1e300, 1e155, 1e-170, 1e-300};

// PlantGrowth with the first three values of trt2 left out: sizes 10, 10, 7.
const TarrayD ctrl = vec({4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14});
const TarrayD trt1 = vec({4.81, 4.17, 4.41, 3.59, 5.87, 3.83, 6.03, 4.89, 4.32, 4.69});
const TarrayD trt2 = vec({5.50, 5.37, 5.29, 4.92, 6.15, 5.80, 5.26});

// Five subjects (rows) under four treatments (columns).
const double subjects[5][4] = {{4.2, 3.9, 5.1, 4.4},
                               {5.0, 4.1, 5.8, 4.9},
                               {3.8, 3.6, 4.9, 4.0},
                               {6.1, 5.2, 6.8, 5.9},
                               {4.7, 4.5, 5.5, 4.3}};

TarrayDD subjectsTimes(double f) {
    TarrayDD x = newMatrix(5, 4);
    for (int s = 1; s <= 5; ++s)
        for (int j = 1; j <= 4; ++j) x[s][j] = subjects[s - 1][j - 1] * f;
    return x;
}

TarrayD times(const TarrayD& v, double f) {
    TarrayD out = v;
    for (std::size_t i = 1; i < out.size(); ++i) out[i] *= f;
    return out;
}

void expectRel(double actual, double expected, double rel) {
    EXPECT_NEAR(actual, expected, rel * std::fabs(expected)) << "expected " << expected;
}

}  // namespace

TEST(MagnitudeAnova, OnewayStatisticsDoNotDependOnTheScale) {
    const double SSB = 2.70395740740741, SSW = 9.69044999999999;
    const double tukeyQ[4][4] = {
        {}, {0, 0, 1.72707653817919, 2.038974457473}, {0, 0, 0, 3.76605099565219}};
    const double tukeyP[4][4] = {
        {}, {0, 0, 0.452533332477426, 0.336163728833274}, {0, 0, 0, 0.0350513155532175}};
    for (double f : factors) {
        SCOPED_TRACE(f);
        const anova::OnewayResult r =
            anova::oneway({times(ctrl, f), times(trt1, f), times(trt2, f)});
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        expectRel(r.F, 3.34839856651538, 1e-12);
        expectRel(r.p, 0.05216967504908, 1e-7);
        expectRel(r.omega2, 0.148178918939929, 1e-12);
        expectRel(r.leveneMeans.p, 0.284592381490184, 1e-7);
        expectRel(r.leveneMedians.p, 0.305931573932064, 1e-7);
        expectRel(r.welchF, 4.12433896384757, 1e-12);
        expectRel(r.welchDf, 15.8758280898231, 1e-12);
        expectRel(r.welchP, 0.0360999044312651, 1e-7);
        for (int i = 1; i <= 3; ++i)
            for (int j = i + 1; j <= 3; ++j) {
                expectRel(r.tukey.q[i][j], tukeyQ[i][j], 1e-12);
                EXPECT_NEAR(r.tukey.p[i][j], tukeyP[i][j], 5e-4);  // AS 190, as anova_calc_test
            }
        // The means stay in the data's units; the sums of squares only where f^2 SS is a
        // normal double.
        expectRel(r.means[1], 5.032 * f, 1e-12);
        if (f == 1.0) {
            expectRel(r.SSB, SSB, 1e-12);
            expectRel(r.SSW, SSW, 1e-12);
        } else {
            EXPECT_TRUE(std::isnan(r.SSB));
            EXPECT_TRUE(std::isnan(r.MSW));
        }
        // The report shows both Levene p and no undefined statistic but the sums.
        const QString text = anova::onewayReport(r);
        EXPECT_FALSE(text.contains("N/A"));
        EXPECT_TRUE(text.contains("3.348")) << text.toStdString();
    }
}

TEST(MagnitudeAnova, OnewayAsIsIsTheTableTimesAPowerOfTwo) {
    // Dividing every value by 2^600 divides each mean by it exactly and leaves every
    // scale-free statistic as it is, to the bit.
    const anova::OnewayResult a = anova::oneway({ctrl, trt1, trt2});
    const double f = std::ldexp(1.0, -600);
    const anova::OnewayResult b = anova::oneway({times(ctrl, f), times(trt1, f), times(trt2, f)});
    EXPECT_EQ(a.F, b.F);
    EXPECT_EQ(a.welchF, b.welchF);
    EXPECT_EQ(a.omega2, b.omega2);
    EXPECT_EQ(a.leveneMeans.F, b.leveneMeans.F);
    EXPECT_EQ(a.leveneMedians.F, b.leveneMedians.F);
    EXPECT_EQ(a.tukey.q[1][3], b.tukey.q[1][3]);
    EXPECT_EQ(std::ldexp(a.means[2], -600), b.means[2]);
}

TEST(MagnitudeAnova, RepeatedMeasuresStatisticsDoNotDependOnTheScale) {
    const double q[5][5] = {{},
                            {0, 0, 5.51038768777984, 9.47786682298133, 0.661246522533577},
                            {0, 0, 0, 14.9882545107612, 4.84914116524626},
                            {0, 0, 0, 0, 10.1391133455149}};
    const double p[5][5] = {{},
                            {0, 0, 0.00989261605551439, 0.000111816715707369, 0.964770162476595},
                            {0, 0, 0, 1.00230991806338e-06, 0.0224243051432659},
                            {0, 0, 0, 0, 5.82240734928741e-05}};
    for (double f : factors) {
        SCOPED_TRACE(f);
        const onewayrepmeas::RepmeasResult r = onewayrepmeas::repmeasanova(subjectsTimes(f), 5, 4);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        expectRel(r.F, 39.2995951417004, 1e-11);
        expectRel(r.p, 1.74900393569549e-06, 1e-6);
        expectRel(r.leveneMeans.p, 0.948014917087856, 1e-7);
        expectRel(r.leveneMedians.p, 0.955680240694753, 1e-7);
        for (int i = 1; i <= 4; ++i)
            for (int j = i + 1; j <= 4; ++j) {
                expectRel(r.tukey.q[i][j], q[i][j], 1e-11);
                EXPECT_NEAR(r.tukey.p[i][j], p[i][j], 5e-4);
            }
    }
}

// The intraclass correlation: the coefficients and F ratios at every scale, and a table whose
// every cell stays in its column when a sum or mean square is beyond the double range ("?").
TEST(MagnitudeAnova, IntraclassTableKeepsItsColumns) {
    for (double f : factors) {
        SCOPED_TRACE(f);
        const intraclass::IccResult r = intraclass::coefficients(subjectsTimes(f), 5, 4);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        expectRel(r.Fraters, 39.2995951417004, 1e-11);
        expectRel(r.Fcases, 52.0931174089069, 1e-11);
        expectRel(r.icc[intraclass::icc11], 0.556316116988177, 1e-11);
        expectRel(r.icc[intraclass::icc21], 0.595957687948621, 1e-11);
        expectRel(r.icc[intraclass::icc3k], 0.980803606124194, 1e-11);

        const QStringList lines = htmltotext(intraclass::intraclassReport(r)).split("\r\n");
        const bool beyond = f != 1.0;
        // Label, sum of squares, df, mean square, F.
        const struct {
            const char* label;
            int cells;
            const char* F;
        } rows[] = {{"Between raters:", 5, "39.3"},
                    {"Between cases:", 5, "52.09"},
                    {"Within cases:", 4, nullptr},
                    {"Residual:", 4, nullptr},
                    {"Total:", 3, nullptr}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.label);
            const auto it = std::find_if(lines.begin(), lines.end(),
                                         [&](const QString& l) { return l.startsWith(row.label); });
            ASSERT_NE(it, lines.end());
            const QStringList cells = it->split('\t');
            ASSERT_EQ(cells.size(), row.cells) << it->toStdString();
            EXPECT_EQ(cells[1] == "?", beyond);
            if (row.cells > 3) {
                EXPECT_EQ(cells[3] == "?", beyond);
            }
            if (row.F) {
                EXPECT_EQ(cells[4], row.F);
            }
        }
    }
}
