// The histograms of pair distances beside the bins of their own windows. The same data written
// as integers, tenths, tenths near 1000, 100 000 and 1E6, and as integers x 1E-7 put distances
// that lie on a bin edge in exact arithmetic on either side of it once computed; each bar must
// count what the integers count, and what the window's own bins hold.
//
// Expected counts by hand from the geometry (and offset_bounds_reference.R for the gridding
// bins, decided on the integers' squared distances):
// - gridding, a 5 x 4 grid at spacing 2: D = 10, and the 190 pairs at squared distances 4 .. 100
//   fall in the bins [k - 1, k) as 0 0 55 0 56 12 33 14 18, the two corner pairs at D itself in
//   the histogram's closed last bin (the semivariogram's bins leave them out);
// - the analog technique, 11 samples of two taxa (10 - k, k): Manhattan dissimilarities
//   0.2 |k - k'|, D = 2, bins of 0.2, and 11 - j pairs at |k - k'| = j: 0 10 9 8 7 6 5 4 3 3
//   (the last bin closed, holding j = 9 and 10);
// - spatial autocorrelation, a transect of 21 samples at unit spacing: 21 - d pairs at distance
//   d, the histogram from -w/2 = -1 to 20 in ten bins of 2.1 with edges -1 + 2.1 k, none of
//   them on a distance: d = 1, then 2 and 3, 4 and 5, ..., and 18 to 20 in the last bin.
#include <gtest/gtest.h>

#include <vector>

#include "analyses/geometry/griddingCalc.h"
#include "analyses/geometry/spatautocorrCalc.h"
#include "analyses/multivariate/MATCalc.h"
#include "core/constants.h"
#include "core/plotstats.h"
#include "support/offsetforms.h"
#include "support/tablekit.h"

namespace {

using Form = offsetforms::Written;
using offsetforms::written;

using tablekit::table;

std::vector<int> bars(const TarrayI& counts) {
    return std::vector<int>(counts.begin() + 1, counts.end());
}

// The gridding window's "Number of point pairs": ten bins from 0 to D.
std::vector<int> griddingHistogram(Form f) {
    std::vector<std::vector<double>> rows;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i) rows.push_back({written(2 * i, f), written(2 * j, f), 1.0 + i});
    const gridding::Points p = gridding::prepare(table(rows));
    EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    const gridding::Bins b = gridding::calcbins(p.dvec, p.svec, 10, p.dmag);
    return bars(histogramcounts(p.dvec, 10, 0.0, b.maxxsemi, gridding::binSlacks(p.dvec, p.dmag)));
}

std::vector<int> analogHistogram(Form f) {
    const double env[] = {3, 5, 4, 8, 9, 7, 12, 11, 14, 13, 17};
    std::vector<std::vector<double>> rows;
    for (int k = 0; k <= 10; ++k) rows.push_back({env[k], written(10 - k, f), written(k, f)});
    rows.push_back({missing, written(5, f), written(5, f)});
    const mat::MatData d = mat::prepare(table(rows));
    EXPECT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    TarrayDD rounding;
    const TarrayDD dist = mat::dissimilarities(mat::Measure::Manhattan, d.modernarr, d.nmod,
                                               d.modernarr, d.nmod, d.ntax, &rounding);
    const mat::SemiPairs pairs = mat::semiPairs(dist, d.env, d.nmod, &rounding);
    const mat::Bins b = mat::calcbins(pairs, 10);
    return bars(histogramcounts(pairs.dvec, 10, 0.0, b.maxxsemi, mat::binSlacks(pairs)));
}

std::vector<int> spatialHistogram(Form f) {
    std::vector<std::vector<double>> rows;
    for (int i = 0; i <= 20; ++i) rows.push_back({written(i, f), written(0, f), double(i % 7)});
    const spatautocorr::Points p = spatautocorr::prepare(table(rows));
    EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    const spatautocorr::Bins b = spatautocorr::calcbins(p, 10);
    const double w = b.maxx / 10;
    return bars(histogramcounts(p.dvec, 10, -w / 2, b.maxx, spatautocorr::binSlacks(p)));
}

TEST(DistanceHistograms, BarsAgreeWithTheBinsInEveryWrittenForm) {
    const std::vector<int> gridding{0, 0, 55, 0, 56, 12, 33, 14, 18, 2};
    const std::vector<int> analog{0, 10, 9, 8, 7, 6, 5, 4, 3, 3};
    const std::vector<int> spatial{20, 37, 33, 29, 25, 21, 17, 13, 9, 6};
    for (Form f : offsetforms::allWritten) {
        SCOPED_TRACE(offsetforms::name(f));
        EXPECT_EQ(griddingHistogram(f), gridding);
        EXPECT_EQ(analogHistogram(f), analog);
        EXPECT_EQ(spatialHistogram(f), spatial);
    }
}

// With slacks or without, the builder keeps its plain rule: Trunc(nbins (x - lo)/span) + 1 (so a
// value less than one bin width below lo falls in bin 1), hi in the last bin, a value beyond hi
// in none.
TEST(DistanceHistograms, SlacksKeepTheRangeOfThePlainRule) {
    const TarrayD v{0, -0.5, 0, 2.5, 10, 10.5, std::nan("")};
    EXPECT_EQ(bars(histogramcounts(v, 4, 0, 10, TarrayD(v.size(), 1e-15))),
              (std::vector<int>{2, 1, 0, 1}));
    EXPECT_EQ(bars(histogramcounts(v, 4, 0, 10)), (std::vector<int>{2, 1, 0, 1}));
}

}  // namespace
