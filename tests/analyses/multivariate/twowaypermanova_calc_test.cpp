// Two-way PERMANOVA against adonis2 by terms on balanced designs (twowaypermanova_reference.R):
// R's ToothGrowth (Euclidean on one column, the two-way ANOVA) and a 3 x 2 iris design with all
// four measurements; and the designs it refuses.
#include <gtest/gtest.h>

#include <QFile>

#include "analyses/multivariate/twowaypermanovaCalc.h"
#include "analyses/multivariate/twowaypermanovaReport.h"
#include "core/random.h"
#include "support/numkit.h"

namespace {

// Iris rows 1-10, 51-60, 101-110 (factor B level 1) and 11-20, 61-70, 111-120 (level 2); group
// column 1 the species, group column 2 B.
Tmyarray twowaypermanovaIrisDesign() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
    f.open(QIODevice::ReadOnly);
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    const int starts[] = {1, 51, 101, 11, 61, 111};
    Tmyarray a;
    a.numrows = 60;
    a.numcolumns = 4;
    a.arr = newMatrix(60, 4);
    a.group1nums.assign(61, 0);
    a.group2nums.assign(61, 0);
    int i = 0;
    for (int s = 0; s < 6; ++s)
        for (int k = 0; k < 10; ++k) {
            ++i;
            const QStringList cells = lines[starts[s] + k].split('\t');
            for (int j = 1; j <= 4; ++j) a.arr[i][j] = cells[j].toDouble();
            a.group1nums[std::size_t(i)] = s % 3 + 1;
            a.group2nums[std::size_t(i)] = s / 3 + 1;
        }
    a.numgroups = 2;
    a.numgroups1 = 3;
    a.numgroups2 = 2;
    a.group1name = "Species";
    a.group2name = "B";
    return a;
}

// ToothGrowth: len by supp (VC, OJ) x dose (0.5, 1, 2), 10 per cell, read from the grid file.
Tmyarray toothGrowth() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/toothgrowth.dat");
    f.open(QIODevice::ReadOnly);
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts).mid(2);
    Tmyarray a;
    a.numrows = int(lines.size());
    a.numcolumns = 1;
    a.arr = newMatrix(a.numrows, 1);
    a.group1nums.assign(std::size_t(a.numrows) + 1, 0);
    a.group2nums.assign(std::size_t(a.numrows) + 1, 0);
    QStringList supp, dose;
    for (int i = 1; i <= a.numrows; ++i) {
        const QStringList c = lines[i - 1].split('\t');
        if (!supp.contains(c[3])) supp << c[3];
        if (!dose.contains(c[4])) dose << c[4];
        a.group1nums[std::size_t(i)] = int(supp.indexOf(c[3])) + 1;
        a.group2nums[std::size_t(i)] = int(dose.indexOf(c[4])) + 1;
        a.arr[i][1] = c[5].toDouble();
    }
    a.numgroups = 2;
    a.numgroups1 = int(supp.size());
    a.numgroups2 = int(dose.size());
    return a;
}

}  // namespace

TEST(TwowayPermanova, MatchesAdonis2ByTerms) {
    setseed(-2);
    struct Case {
        Tmyarray a;
        double F[3], p[3];
    };
    const Case cases[] = {
        {toothGrowth(), {15.5719794525, 91.9999648929, 4.10699109402}, {0.0002, 0.0001, 0.0217}},
        {twowaypermanovaIrisDesign(),
         {161.882445597, 0.562254640624, 1.25907526777},
         {0.0001, 0.4768, 0.2838}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(twowaypermanova::check(c.a).isEmpty());
        const twowaypermanova::TwowayPermanovaResult r =
            twowaypermanova::twowaypermanova(c.a, SimilarityIndex::Euclidean, 9999, {});
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        const twowaypermanova::Effect* e[3] = {&r.A, &r.B, &r.AB};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(e[k]->F, c.F[k], 1e-8 * c.F[k]);
            numkit::expectWithinMonteCarloError(e[k]->p, c.p[k], 9999);
        }
        EXPECT_EQ(r.residual.df, 54);
        EXPECT_EQ(r.total.df, 59);
    }
}

TEST(TwowayPermanova, Refusals) {
    Tmyarray a = twowaypermanovaIrisDesign();
    a.group2nums[60] = 1;  // one cell of 11 rows, one of 9
    EXPECT_EQ(twowaypermanova::check(a), "Unequal cell sizes (unbalanced design), not supported");
    a.group2nums[60] = missinggroup;
    EXPECT_EQ(twowaypermanova::check(a), "Group column can not contain unknown values");
    a = twowaypermanovaIrisDesign();
    a.numgroups = 1;
    EXPECT_EQ(twowaypermanova::check(a), "Two group columns required");
}

namespace {

// One column, 2 x 2 cells (Site x Year) of three rows each, cell values 0, 1 (Site 1) and 3, 7
// (Site 2); with spread, each cell's rows lie at its value - 1, + 0, + 1. Times scale.
Tmyarray twoByTwoCells(bool spread, double scale) {
    const double cellValue[2][2] = {{0, 1}, {3, 7}};
    Tmyarray a;
    a.numrows = 12;
    a.numcolumns = 1;
    a.arr = newMatrix(12, 1);
    a.group1nums.assign(13, 0);
    a.group2nums.assign(13, 0);
    for (int i = 1; i <= 12; ++i) {
        const int A = (i - 1) / 6, B = (i - 1) / 3 % 2;
        a.arr[i][1] = (cellValue[A][B] + (spread ? (i - 1) % 3 - 1 : 0)) * scale;
        a.group1nums[std::size_t(i)] = A + 1;
        a.group2nums[std::size_t(i)] = B + 1;
    }
    a.numgroups = 2;
    a.numgroups1 = 2;
    a.numgroups2 = 2;
    a.group1name = "Site";
    a.group2name = "Year";
    return a;
}

}  // namespace

// Every cell's rows alike: the residual is 0 and each effect's F is infinite, said in words, with
// its p kept. One column, 2 x 2 cells of three rows, cell values 0, 1 (A1) and 3, 7 (A2):
// Euclidean distances give the two-way analysis of variance of the column, by hand
// SS_A = 6 ((0.5 - 2.75)^2 + (5 - 2.75)^2) = 60.75, SS_B = 6 ((1.5 - 2.75)^2 + (4 - 2.75)^2)
// = 18.75, SS_T = 3 (2.75^2 + 1.75^2 + 0.25^2 + 4.25^2) = 86.25, SS_AB = 86.25 - 60.75 - 18.75
// = 6.75. A permutation ties the observed infinite F only when it leaves every cell's rows alike
// (about 1 in 15 000), so with 99 permutations p = 1/100.
TEST(TwowayPermanova, ResidualOfZeroGivesAnInfiniteF) {
    const Tmyarray a = twoByTwoCells(false, 1.0);
    ASSERT_TRUE(twowaypermanova::check(a).isEmpty());
    setseed(-2);
    const twowaypermanova::TwowayPermanovaResult r =
        twowaypermanova::twowaypermanova(a, SimilarityIndex::Euclidean, 99, {});
    ASSERT_TRUE(r.error.isEmpty());
    const QString report = twowaypermanova::twowaypermanovaReport(a, r);
    const auto row = [](const QString& name, const QString& ss, const QString& df) {
        return "<b>" + name + "</b><ind x=\"100\">" + ss + "<ind x=\"180\">" + df +
               "<ind x=\"220\">" + ss + "<ind x=\"300\">Infinite<ind x=\"380\">0.01<br>";
    };
    EXPECT_TRUE(report.contains(row("Site", "60.75", "1"))) << report.toStdString();
    EXPECT_TRUE(report.contains(row("Year", "18.75", "1"))) << report.toStdString();
    EXPECT_TRUE(report.contains(row("Interaction", "6.75", "1"))) << report.toStdString();
    EXPECT_TRUE(
        report.contains("<b>Residual</b><ind x=\"100\">0<ind x=\"180\">8<ind x=\"220\">0<br>"))
        << report.toStdString();
}

// Beyond x 1E155 the squared distances leave the double range: the sums and mean squares show
// "?" in their own cells, while F and p (free of the scale) stay under their headings as they
// are for the data as written. One column, 2 x 2 cells of three rows (cell values 0, 1, 2 + the
// cell's 0, 1, 3, 7), by hand: SS_A = 60.75, SS_B = 18.75, SS_AB = 6.75, SS_R = 4 * 2 = 8 on
// 8 df, so F_A = 60.75, F_B = 18.75, F_AB = 6.75.
TEST(TwowayPermanova, SumsBeyondTheDoubleRangeKeepTheColumns) {
    for (double scale : {1.0, 1e160}) {
        SCOPED_TRACE(scale);
        const Tmyarray a = twoByTwoCells(true, scale);
        setseed(-2);
        const twowaypermanova::TwowayPermanovaResult r =
            twowaypermanova::twowaypermanova(a, SimilarityIndex::Euclidean, 99, {});
        ASSERT_TRUE(r.error.isEmpty());
        const QString report = twowaypermanova::twowaypermanovaReport(a, r);
        const QString ss[] = {"60.75", "18.75", "6.75", "8", "94.25"};
        const QString ms[] = {"60.75", "18.75", "6.75", "1"};
        const auto cell = [scale](const QString& v) { return scale > 1 ? QString("?") : v; };
        const auto row = [&](const QString& name, int k, const QString& df, const QString& F) {
            return "<b>" + name + "</b><ind x=\"100\">" + cell(ss[k]) + "<ind x=\"180\">" + df +
                   "<ind x=\"220\">" + cell(ms[k]) + "<ind x=\"300\">" + F + "<ind x=\"380\">";
        };
        EXPECT_TRUE(report.contains(row("Site", 0, "1", "60.75"))) << report.toStdString();
        EXPECT_TRUE(report.contains(row("Year", 1, "1", "18.75"))) << report.toStdString();
        EXPECT_TRUE(report.contains(row("Interaction", 2, "1", "6.75"))) << report.toStdString();
        EXPECT_TRUE(report.contains("<b>Residual</b><ind x=\"100\">" + cell(ss[3]) +
                                    "<ind x=\"180\">8<ind x=\"220\">" + cell(ms[3]) + "<br>"))
            << report.toStdString();
        EXPECT_TRUE(
            report.contains("<b>Total</b><ind x=\"100\">" + cell(ss[4]) + "<ind x=\"180\">11<br>"))
            << report.toStdString();
    }
}
