// Canonical correspondence analysis of the lichen pastures (Väre et al. 1995; vegan's varespec
// and varechem, tests/data/varechem_varespec.tsv) against vegan::cca and a permutation test
// written out in R (cca_reference.R); the mend of the variables' centring; the refused tables.
#include <gtest/gtest.h>

#include "analyses/multivariate/ccaCalc.h"
#include "analyses/multivariate/ccaReport.h"
#include "communitydata.h"
#include "core/random.h"
#include "core/resampling.h"
#include "support/offsetforms.h"

namespace {

// The sites with some soil variables and the 44 species (columns 15..58 of the file).
struct Pastures {
    CommunityTable t = readCommunity("varechem_varespec.tsv");
    TarrayDD F = columnsOf(t, 15, 58);
    QStringList species = t.colnames.mid(14);
    TarrayDD env(const QStringList& names) const {
        TarrayDD X = newMatrix(t.rows(), int(names.size()));
        for (int i = 1; i <= t.rows(); ++i)
            for (int c = 1; c <= names.size(); ++c) X[i][c] = t.x[i][t.column(names[c - 1])];
        return X;
    }
    cca::Result analyse(const TarrayDD& X) const {
        return cca::analyse(X, F, t.rows(), int(X[1].size()) - 1, 44, t.rownames, species);
    }
};

double ccaAlignTo(double computed, double reference) {
    return computed * reference < 0 ? -1.0 : 1.0;
}

}  // namespace

TEST(CcaCalc, AlPKAgainstVegan) {
    const Pastures d;
    const cca::Result r = d.analyse(d.env({"Al", "P", "K"}));
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.numaxes, 3);
    const double lambda[3] = {0.3615566, 0.1699600, 0.1126167};
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(r.lambda[k], lambda[k - 1], 5e-8) << k;
    for (int k = 4; k <= 44; ++k) EXPECT_EQ(r.lambda[k], 0.0);

    // vegan's v (species, U / sqrt(fj / fpp)) and wa (sites, Vhat), each axis up to its sign.
    const int callvulg = 1, cladphyl = d.species.indexOf("Cladphyl") + 1;
    const int site18 = 1, site2 = d.t.rownames.indexOf("2") + 1;
    const double v1[3] = {0.3415544, 3.524274, 5.5108642};
    const double v2[3] = {0.4943871, -1.983896, 0.9005057};
    const double wa18[3] = {0.3716954, 0.8055763, -1.1121579};
    const double wa2[3] = {1.2833806, -1.2059540, 0.3116121};
    const double cor[3][3] = {{0.7278010, -0.1373025, 0.4628108},
                              {-0.3406937, -0.6154152, 0.4310782},
                              {-0.3533489, -0.1440757, 0.7754475}};
    for (int k = 1; k <= 3; ++k) {
        const double s = ccaAlignTo(cca::speciesScore(r, callvulg, k, false), v1[k - 1]);
        EXPECT_NEAR(s * cca::speciesScore(r, callvulg, k, false), v1[k - 1], 1e-6) << k;
        EXPECT_NEAR(s * cca::speciesScore(r, cladphyl, k, false), v2[k - 1], 1e-6) << k;
        EXPECT_NEAR(s * r.Vhat[site18][k], wa18[k - 1], 1e-6) << k;
        EXPECT_NEAR(s * r.Vhat[site2][k], wa2[k - 1], 1e-6) << k;
        for (int c = 1; c <= 3; ++c) EXPECT_NEAR(s * r.Cor[c][k], cor[c - 1][k - 1], 1e-6);
    }

    const cca::TableText e = cca::eigenvalueTable(r);
    ASSERT_EQ(e.size(), 4);
    EXPECT_EQ(e[0], (QStringList{"Axis", "Eigenvalue", "%"}));
    EXPECT_EQ(e[1], (QStringList{"1", "0.36156", "56.13"}));
    EXPECT_EQ(e[2], (QStringList{"2", "0.16996", "26.39"}));
    EXPECT_EQ(e[3], (QStringList{"3", "0.11262", "17.48"}));
}

TEST(CcaCalc, MoreSitesThanSpecies) {
    // The first 20 species only: vegan::cca gives 0.3110120, 0.2197918, 0.1227848.
    const Pastures d;
    const cca::Result r = cca::analyse(d.env({"Al", "P", "K"}), columnsOf(d.t, 15, 34), 24, 3, 20,
                                       d.t.rownames, d.species.mid(0, 20));
    ASSERT_EQ(r.error, "");
    const double lambda[3] = {0.3110120, 0.2197918, 0.1227848};
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(r.lambda[k], lambda[k - 1], 5e-8) << k;
}

TEST(CcaCalc, TheOriginAndUnitOfAVariableDoNotMatter) {
    // Potassium in other units (x 10) and from another origin (+ 1000): the eigenvalues of
    // vegan::cca stay 0.3615566, 0.1699600, 0.1126167 (cca_reference.R).
    const Pastures d;
    const cca::Result plain = d.analyse(d.env({"Al", "P", "K"}));
    for (auto change : {+[](double k) { return k + 1000.0; }, +[](double k) { return 10.0 * k; },
                        +[](double k) { return k + 273.15; }}) {
        TarrayDD X = d.env({"Al", "P", "K"});
        for (int i = 1; i <= 24; ++i) X[i][3] = change(X[i][3]);
        const cca::Result r = d.analyse(X);
        ASSERT_EQ(r.error, "");
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(r.lambda[k], plain.lambda[k], 1e-12) << k;
        for (int c = 1; c <= 3; ++c)
            for (int k = 1; k <= 3; ++k)
                EXPECT_NEAR(std::fabs(r.Cor[c][k]), std::fabs(plain.Cor[c][k]), 1e-9);
    }
}

TEST(CcaCalc, PermutationTestWithinMonteCarloError) {
    // Fe, Mo and bare soil: eigenvalues 0.2648161, 0.0858257, 0.0673879 and, with 19999
    // permutations in R, p = 0.0218, 0.3675, 0.0521 and 0.02305 for the sum.
    const Pastures d;
    const TarrayDD X = d.env({"Fe", "Mo", "Baresoil"});
    const cca::Result r = d.analyse(X);
    ASSERT_EQ(r.error, "");
    const double lambda[3] = {0.2648161, 0.0858257, 0.0673879};
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(r.lambda[k], lambda[k - 1], 5e-8);

    rtlRandSeed(7);
    const int n = 9999;
    const cca::PermutationResult p = cca::permutation(r, X, n);
    ASSERT_EQ(p.error, "");
    EXPECT_NEAR(p.trace, 0.2648161 + 0.0858257 + 0.0673879, 2e-7);
    // Four standard errors of both estimates.
    const auto within = [n](double ours, double reference) {
        const double se =
            std::sqrt(reference * (1 - reference) / n + reference * (1 - reference) / 19999);
        return std::fabs(ours - reference) < 4 * se;
    };
    const double ref[3] = {0.0218, 0.3675, 0.0521};
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(within(p.pvec[k], ref[k - 1])) << k << " " << p.pvec[k];
    EXPECT_TRUE(within(p.tracep, 0.02305)) << p.tracep;
}

TEST(CcaCalc, PermutationPValuesAndTheirBounds) {
    const Pastures d;
    const TarrayDD X = d.env({"Al", "P", "K"});
    const cca::Result r = d.analyse(X);
    rtlRandSeed(3);
    const cca::PermutationResult p = cca::permutation(r, X, 999);
    ASSERT_EQ(p.error, "");
    for (int k = 1; k <= 3; ++k) {
        EXPECT_GE(p.pvec[k], 1.0 / 1000);
        EXPECT_LE(p.pvec[k], 0.02);  // R: 0.0002, 0.0028, 0.0007 with 9999 permutations
    }
    EXPECT_GE(p.tracep, 1.0 / 1000);

    // Two sites: every order of them gives the same single eigenvalue, which reaches the
    // observed one each time, so p = 1.
    const TarrayDD F2 = {{}, {0, 5, 1, 2}, {0, 1, 4, 3}};
    const TarrayDD X2 = {{}, {0, 1.5, 20}, {0, 3.0, 10}};
    const cca::Result two = cca::analyse(X2, F2, 2, 2, 3, {"a", "b"}, {"x", "y", "z"});
    ASSERT_EQ(two.error, "");
    EXPECT_EQ(two.numaxes, 1);
    const cca::PermutationResult all = cca::permutation(two, X2, 50);
    EXPECT_EQ(all.pvec[1], 1.0);
    EXPECT_EQ(all.tracep, 1.0);

    const cca::TableText t = cca::permutationTable(two, all);
    EXPECT_EQ(t[0], (QStringList{"Axis", "Eigenval", "p"}));
    EXPECT_EQ(t[1][2], "1");
}

TEST(CcaCalc, PermutationsThatCannotChangeTheEigenvaluesTieInEveryWrittenForm) {
    // Four sites and three variables that are not collinear: every order of the sites spans
    // the whole of the centred space, so every permutation gives the observed eigenvalues (the
    // table's correspondence analysis) in exact arithmetic and every p is 1, however the
    // variables are written: as integers, in tenths, near 1E5 and 1E6, and as time stamps
    // 1.7E9 s + milliseconds. Sites of unequal totals weigh the centring differently in every
    // order.
    using offsetforms::Written;
    const TarrayDD F = {{}, {0, 5, 1, 2, 7}, {0, 1, 4, 6, 2}, {0, 3, 3, 1, 9}, {0, 2, 8, 5, 1}};
    const long long v[4][3] = {{15, 200, 7}, {30, 100, 9}, {22, 170, 3}, {41, 130, 8}};
    const auto column = [&](auto value) {
        TarrayDD X = newMatrix(4, 3);
        for (int i = 1; i <= 4; ++i)
            for (int c = 1; c <= 3; ++c) X[i][c] = value(v[i - 1][c - 1]);
        return X;
    };
    std::vector<std::pair<std::string, TarrayDD>> forms;
    for (Written f :
         {Written::Integers, Written::Tenths, Written::TenthsPlus100000, Written::TenthsPlus1E6})
        forms.emplace_back(offsetforms::name(f),
                           column([f](long long w) { return offsetforms::written(w, f); }));
    forms.emplace_back("1.7E9 + ms", column([](long long w) {
                           return std::stod("1700000000." + std::to_string(1000 + w).substr(1));
                       }));
    for (const auto& [name, X] : forms) {
        SCOPED_TRACE(name);
        const cca::Result r =
            cca::analyse(X, F, 4, 3, 4, {"a", "b", "c", "d"}, {"w", "x", "y", "z"});
        ASSERT_EQ(r.error, "");
        ASSERT_EQ(r.numaxes, 3);
        rtlRandSeed(11);
        const cca::PermutationResult p = cca::permutation(r, X, 999);
        ASSERT_EQ(p.error, "");
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(p.pvec[k], 1.0) << k;
        EXPECT_EQ(p.tracep, 1.0);
    }
}

TEST(CcaCalc, AnEigenvalueZeroInExactArithmeticIsZeroInEveryWrittenForm) {
    // Species w and x are proportional, so the table's correspondence analysis has two axes
    // while the three variables ask for three: the third eigenvalue is 0 in exact arithmetic,
    // its axis has no site scores, and the analysis stops with "Zero standard deviation" however
    // the variables are written (its rounding took either sign). Without the proportional pair
    // the same variables give three axes whose signs do not depend on the written form.
    using offsetforms::Written;
    const TarrayDD F = {{},           {0, 2, 1, 3, 4}, {0, 4, 2, 1, 2}, {0, 1, 5, 2, 1},
                        {0, 3, 3, 5, 2}, {0, 6, 1, 2, 5}, {0, 2, 4, 4, 3}};
    TarrayDD Fprop = F;
    for (int i = 1; i <= 6; ++i) Fprop[i][2] = 2 * F[i][1];
    const long long v[6][3] = {{15, 200, 7}, {30, 100, 9}, {22, 170, 3},
                               {41, 130, 8}, {12, 160, 5}, {35, 110, 2}};
    const QStringList rows = {"a", "b", "c", "d", "e", "f"}, sp = {"w", "x", "y", "z"};
    cca::Result first;
    for (Written f : offsetforms::allWritten) {
        SCOPED_TRACE(offsetforms::name(f));
        TarrayDD X = newMatrix(6, 3);
        for (int i = 1; i <= 6; ++i)
            for (int c = 1; c <= 3; ++c) X[i][c] = offsetforms::written(v[i - 1][c - 1], f);
        EXPECT_EQ(cca::analyse(X, Fprop, 6, 3, 4, rows, sp).error, "Zero standard deviation");
        const cca::Result r = cca::analyse(X, F, 6, 3, 4, rows, sp);
        ASSERT_EQ(r.error, "");
        ASSERT_EQ(r.numaxes, 3);
        if (f == Written::Integers) first = r;
        for (int k = 1; k <= 3; ++k)
            for (int c = 1; c <= 3; ++c)
                EXPECT_EQ(r.Cor[c][k] > 0, first.Cor[c][k] > 0) << k << " " << c;
    }
}

TEST(CcaCalc, NumberOfAxesAndScalings) {
    // 10 sites, 6 species: 3 variables give 3 axes, 2 give 2.
    TarrayDD F = newMatrix(10, 6), X = newMatrix(10, 3);
    for (int i = 1; i <= 10; ++i) {
        for (int j = 1; j <= 6; ++j) F[i][j] = 1 + (i * j + 3 * i + j * j) % 7;
        X[i][1] = i;
        X[i][2] = (i * i) % 5;
        X[i][3] = std::sin(i);
    }
    const QStringList rows = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    const QStringList sp = {"a", "b", "c", "d", "e", "f"};
    const cca::Result three = cca::analyse(X, F, 10, 3, 6, rows, sp);
    ASSERT_EQ(three.error, "");
    EXPECT_EQ(three.numaxes, 3);
    const cca::Result two = cca::analyse(X, F, 10, 2, 6, rows, sp);
    ASSERT_EQ(two.error, "");
    EXPECT_EQ(two.numaxes, 2);
    // Type 2 multiplies species by sqrt(lambda) and divides sites by it.
    for (int k = 1; k <= 3; ++k) {
        const double root = std::sqrt(three.lambda[k]);
        EXPECT_NEAR(cca::speciesScore(three, 2, k, true),
                    cca::speciesScore(three, 2, k, false) * root, 1e-12);
        EXPECT_NEAR(cca::siteScore(three, 4, k, true), cca::siteScore(three, 4, k, false) / root,
                    1e-12);
    }
    const cca::TableText s = cca::scoreTable(three, sp, rows, {"e1", "e2", "e3"}, false);
    ASSERT_EQ(s.size(), 6 + 10 + 3 + 1);
    EXPECT_EQ(s[0], (QStringList{"", "Axis 1", "Axis 2", "Axis 3"}));
    EXPECT_EQ(s[1][0], "a");
    EXPECT_EQ(s[7][0], "1");
    EXPECT_EQ(s[17][0], "e1");
}

TEST(CcaCalc, RefusedTables) {
    const TarrayDD X = {{}, {0, 1, 5}, {0, 2, 3}, {0, 4, 4}, {0, 3, 1}};
    struct Case {
        const char* what;
        TarrayDD F;  // 4 x 3
        TarrayDD X;
        const char* error;
    };
    const Case cases[] = {
        {"zero row",
         {{}, {0, 1, 2, 0}, {0, 0, 0, 0}, {0, 3, 1, 1}, {0, 1, 1, 4}},
         X,
         "Zero row total for row r2"},
        {"zero column",
         {{}, {0, 1, 0, 3}, {0, 2, 0, 1}, {0, 3, 0, 1}, {0, 1, 0, 4}},
         X,
         "Zero column total for column \"sp2\""},
        {"constant variable",
         {{}, {0, 1, 2, 3}, {0, 2, 1, 1}, {0, 3, 1, 1}, {0, 1, 1, 4}},
         {{}, {0, 1, 7}, {0, 2, 7}, {0, 4, 7}, {0, 3, 7}},
         "Zero standard deviation"},
        {"negative total",
         {{}, {0, 1, 2, 3}, {0, 2, -9, 1}, {0, 3, 1, 1}, {0, 1, 1, 4}},
         X,
         "Negative row or column sums not allowed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const cca::Result r =
            cca::analyse(c.X, c.F, 4, 2, 3, {"r1", "r2", "r3", "r4"}, {"sp1", "sp2", "sp3"});
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(CcaCalc, PermutationCounts) {
    const std::pair<const char*, int> good[] = {{"999", 999}, {"2", 2}, {"99999", 99999}};
    for (const auto& [text, value] : good) {
        int n = 0;
        QString error;
        EXPECT_TRUE(readWholeCount(text, cca::minPermutations, cca::maxPermutations,
                                   "Permutation N", n, error))
            << text;
        EXPECT_EQ(n, value);
    }
    for (const auto& [text, message] : {std::pair{"1", "Illegal permutation N value"},
                                        std::pair{"100000", "Illegal permutation N value"},
                                        std::pair{"-5", "Illegal permutation N value"},
                                        std::pair{"2.5", "'2.5' is not a valid integer value"},
                                        std::pair{"abc", "'abc' is not a valid integer value"}}) {
        int n = 0;
        QString error;
        EXPECT_FALSE(readWholeCount(text, cca::minPermutations, cca::maxPermutations,
                                    "Permutation N", n, error, "Illegal permutation N value"))
            << text;
        EXPECT_EQ(error, message) << text;
    }
}
