// Autocorrelations against cor() of the shifted series and, with gaps, against the formula
// evaluated in correlogram_reference.R; the band's half-widths; undefined lags and refusals.
#include <gtest/gtest.h>

#include "analyses/timeseries/autocorrCalc.h"
#include "analyses/timeseries/autocorrReport.h"
#include "seriesfixture.h"

TEST(Autocorrelation, LagsMatchCorOfShiftedSeries) {
    const TcolumnsP cs =
        tsfixture::columns({{4.1, 5.3, 6.8, 5.9, 4.2, 3.0, 3.9, 5.6, 7.1, 6.0, 4.4, 2.9, 3.7},
                            {4.1, NAN, 6.8, 5.9, 4.2, NAN, 3.9, 5.6, 7.1, 6.0, 4.4, 2.9}});
    const autocorr::AutocorrResult r = autocorr::autocorrelations(*cs);
    ASSERT_TRUE(r.error.isEmpty());
    // Index 0 is a filler. The lag count comes from the rows, gaps included: the second column has
    // 12 rows but 10 values, and still gets 6 lags, not 5.
    EXPECT_EQ(r.clengths, (TarrayI{0, 6, 6}));  // 13 and 12 rows: 6 lags each
    EXPECT_EQ(r.cmax, 6);
    const double plain[] = {1,
                            0.506235239520212,
                            -0.470451233843181,
                            -0.992737731816401,
                            -0.500735620467032,
                            0.442185323363021};
    const double gaps[] = {1,
                           0.247860449325125,
                           -0.552035950475055,
                           -0.650813723977403,
                           -0.305948862925853,
                           0.509910386322169};
    // Half-widths for the first column, 1.76/sqrt(8 - lag): 1.76/sqrt(8) = 0.6223 at lag 0,
    // widening to 1.76/sqrt(3) = 1.0161 at lag 5. The last exceeds 1, so the band is not cut off
    // at the range of a correlation.
    const double band[] = {
        0.622253967444162, 0.66521747249624, 0.718516991216399, 0.787095928079926, 0.88,
        1.01613647377374};
    // The first index is the lag plus 1, the second the column, both counted from 1.
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(r.cvec2[std::size_t(k)][1], plain[k - 1], 1e-12);
        EXPECT_NEAR(r.cvec2[std::size_t(k)][2], gaps[k - 1], 1e-12);
        EXPECT_NEAR(r.confvec2[std::size_t(k)][1], band[k - 1], 1e-12);
    }
}

TEST(Autocorrelation, ShortColumnsUndefinedLagsAndTable) {
    // 2 and 3 cells give the single lag 0; a window of equal values has no correlation.
    const TcolumnsP cs = tsfixture::columns({{1, 2}, {3, 1, 2}, {1, 1, 1, 1, 5, 2}});
    const autocorr::AutocorrResult r = autocorr::autocorrelations(*cs);
    ASSERT_TRUE(r.error.isEmpty());
    // Half of 2, 3 and 6 cells, rounded down; slot 0 is the filler.
    EXPECT_EQ(r.clengths, (TarrayI{0, 1, 1, 3}));
    EXPECT_EQ(r.cvec2[1][1], 1);
    EXPECT_EQ(r.cvec2[1][2], 1);
    EXPECT_TRUE(isMissing(r.cvec2[3][3]));  // lag 2: the first four values are all 1

    const std::vector<QStringList> cells = autocorr::tableCells(r);
    // One list per table column: the lags, then a correlation and a confidence list for each of
    // the three series, 1 + 2 * 3 = 7.
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[0], QStringList({"Lag", "0", "1", "2"}));
    // A series with fewer lags than the longest gives a shorter list; it is not padded to the
    // length of the lag column.
    EXPECT_EQ(cells[1], QStringList({"Correlation", "1"}));
    EXPECT_EQ(cells[2], QStringList({"Confidence", "1.0161"}));  // 1.76/sqrt(3)
    // The third series' correlations are in cells[5], and entry 3 is lag 2 because entry 0 is the
    // heading. An undefined correlation prints as "?", while its half-width is still listed, hence
    // four entries in cells[6].
    EXPECT_EQ(cells[5][3], "?");
    EXPECT_EQ(cells[6].size(), 4);
}

TEST(Autocorrelation, ZeroVarianceAndNoColumns) {
    // A gap adds no spread to equal values, and a single value has none. The sound first column
    // does not help: one column without variance refuses the whole selection.
    for (const auto& cells : {std::vector<double>{2, 2, NAN, 2}, std::vector<double>{7}}) {
        const TcolumnsP cs = tsfixture::columns({{1, 2, 3, 4}, cells});
        EXPECT_EQ(autocorr::autocorrelations(*cs).error, "Zero variance in column");
    }
    // No columns is not an error: the result is empty and the table shrinks to its "Lag" heading.
    const TcolumnsP none = tsfixture::columns({});
    const autocorr::AutocorrResult r = autocorr::autocorrelations(*none);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(autocorr::tableCells(r), std::vector<QStringList>({{"Lag"}}));
}
