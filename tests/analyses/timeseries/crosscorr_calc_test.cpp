// Cross correlations against cor.test of the shifted pairs (correlogram_reference.R), the lead
// of the second column, lags without partners, a constant overlap (no correlation) and
// refusals.
#include <gtest/gtest.h>

#include "analyses/timeseries/crosscorrCalc.h"
#include "analyses/timeseries/crosscorrReport.h"
#include "seriesfixture.h"

TEST(CrossCorrelation, LagsMatchCorTestOfShiftedPairs) {
    const TcolumnsP cs =
        tsfixture::columns({{2.3, 3.1, NAN, 4.8, 5.0, 4.1, 3.3, 2.2, 2.9, 4.0, 5.2},
                            {1.0, 2.1, 2.9, 3.8, 4.9, NAN, 3.6, 2.5, 1.9, 2.8}});
    const crosscorr::CrosscorrResult r = crosscorr::crosscorrelations(*cs);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.cn, 5);  // max(10, 9) div 2
    ASSERT_EQ(r.cvec.size(), 12u);
    struct Lag {
        int L;
        double r, p;
    };
    const Lag expected[] = {
        {-5, -0.79397463528312, 0.416016506990649},  {-2, 0.211038370889239, 0.6881419720977},
        {0, 0.837336743517115, 0.00948992821109299}, {1, 0.206547485581681, 0.623597119066389},
        {3, -0.8740513006752, 0.0100922423886457},   {5, -0.100901810840262, 0.871746158069699}};
    for (const Lag& e : expected) {
        SCOPED_TRACE(e.L);
        EXPECT_NEAR(r.cvec[std::size_t(e.L + 6)], e.r, 1e-12);
        EXPECT_NEAR(r.p[std::size_t(e.L + 6)], e.p, 1e-7 * e.p);
    }
    const std::vector<QStringList> cells = crosscorr::tableCells(r);
    EXPECT_EQ(cells[0].mid(0, 3), QStringList({"Lag", "-5", "-4"}));
    EXPECT_EQ(cells[0].size(), 12);
    EXPECT_EQ(cells[1][6], "0.83734");
    EXPECT_EQ(cells[2][6], "0.0094899");
}

TEST(CrossCorrelation, SecondColumnLeadsAtPositiveLags) {
    // The second column holds the first one's values from its fourth on.
    const std::vector<double> a = {3, 8, 1, 9, 4, 6, 2, 7, 5, 0, 6, 3};
    const std::vector<double> b(a.begin() + 3, a.end());
    const TcolumnsP cs = tsfixture::columns({a, b});
    const crosscorr::CrosscorrResult r = crosscorr::crosscorrelations(*cs);
    EXPECT_DOUBLE_EQ(r.cvec[std::size_t(3 + r.cn + 1)], 1.0);
    EXPECT_LT(r.p[std::size_t(3 + r.cn + 1)], 1e-9);
}

TEST(CrossCorrelation, LagsWithoutPartnersAndConstantOverlap) {
    // 5 and 20 values: cn = 10.
    std::vector<double> longer;
    for (int i = 1; i <= 20; ++i) longer.push_back(std::sin(i) * 10 + i);
    const TcolumnsP cs = tsfixture::columns({{4, 1, 3, 5, 2}, longer});
    const crosscorr::CrosscorrResult r = crosscorr::crosscorrelations(*cs);
    EXPECT_EQ(r.cn, 10);
    // Lag L pairs y1[s + L] with y2[s]: with nv1 = 5, L = 5 .. 10 leave s + L > 5 for all s >= 1.
    for (int L = 5; L <= 10; ++L) {
        EXPECT_EQ(r.cvec[std::size_t(L + 11)], 0);
        EXPECT_EQ(r.p[std::size_t(L + 11)], 1);
    }
    // Lag 4: the one pair (y1[5], y2[1]) has no spread: undefined, not r = 1 with p near 0.
    EXPECT_TRUE(isMissing(r.cvec[15]));
    EXPECT_TRUE(isMissing(r.p[15]));
    EXPECT_EQ(crosscorr::tableCells(r)[1][15], "?");

    // A series constant over a lag's overlap has no correlation there.
    const TcolumnsP flat = tsfixture::columns({{5, 5, 5, 5, 5, 1, 2}, {1, 2, 3, 4, 5, 6, 7}});
    const crosscorr::CrosscorrResult f = crosscorr::crosscorrelations(*flat);
    EXPECT_EQ(f.cn, 3);
    // Lags -3 and -2 pair the second column with the first one's leading fives.
    for (std::size_t k : {1u, 2u}) {
        EXPECT_TRUE(isMissing(f.cvec[k]));
        EXPECT_TRUE(isMissing(f.p[k]));
    }
    for (std::size_t k = 3; k <= 7; ++k) EXPECT_FALSE(isMissing(f.cvec[k])) << k;
}

TEST(CrossCorrelation, Refusals) {
    struct Case {
        TcolumnsP columns;
        const char* error;
    };
    Case cases[] = {
        {tsfixture::columns({}), "Two columns not selected"},
        {tsfixture::columns({{1, 2, 3, 4, 5}}), "Two columns not selected"},
        {tsfixture::columns({{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}}),
         "Two columns not selected"},
        {tsfixture::columns({{1, 2, 3, 4, 5}, {1, 2, NAN, 4, 5}}), "Need at least five values"},
    };
    for (const Case& c : cases) EXPECT_EQ(crosscorr::crosscorrelations(*c.columns).error, c.error);
}
