// Computed values against bounds: distances against bin edges and a radius, values against a
// mean and against the box plot's fences. The same data written as integers, tenths, tenths
// near 1000, 100 000 and 1E6, and as integers x 1E-7 put values that lie on a bound in exact
// arithmetic on either side of it once computed; each window must give what the integers give.
// The expected numbers are those of exact arithmetic on the integers, from
// offset_bounds_reference.R beside this file (bins decided on the squared distances, which are
// integers there).
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "analyses/geometry/griddingCalc.h"
#include "analyses/geometry/pointalignCalc.h"
#include "analyses/geometry/spatautocorrCalc.h"
#include "analyses/multivariate/MATCalc.h"
#include "analyses/timeseries/runsCalc.h"
#include "core/descriptive.h"
#include "core/plotstats.h"
#include "core/random.h"
#include "support/offsetforms.h"
#include "support/tablekit.h"

namespace offsetbounds {

// The written forms of the test kit.
using Form = offsetforms::Written;
constexpr auto& allForms = offsetforms::allWritten;
using offsetforms::name;
using offsetforms::written;

// The unit of a difference in each form: 1, 0.1 or 1E-7.
double unit(Form f) {
    return f == Form::Integers ? 1.0 : f == Form::Times1E_7 ? 1e-7 : 0.1;
}

using tablekit::table;

TarrayD column(const std::vector<int>& v, Form f) {
    TarrayD c{0.0};
    for (int x : v) c.push_back(written(x, f));
    return c;
}

// ---- The windows ----
//
// Each returns its numbers with differences in the form's units brought back to those of the
// integers (divided by unit(f)), so that every form is compared with the integers' values.

// Gridding's semivariogram on a 5 x 4 sampling grid at spacing 2: D = 10, bins of width 1, and
// the distances 2, 4, 6 and 8 on edges. The mean distance and semivariance of every bin, then
// the start model's SSerror.
std::vector<double> griddingSemivariogram(Form f) {
    const int z[] = {5, 3, 8, 6, 2, 7, 4, 9, 1, 6, 3, 8, 5, 7, 4, 9, 2, 6, 3, 8};
    std::vector<std::vector<double>> rows;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i)
            rows.push_back({written(2 * i, f), written(2 * j, f), double(z[5 * j + i])});
    const gridding::Points p = gridding::prepare(table(rows));
    EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    const gridding::Bins b = gridding::calcbins(p.dvec, p.svec, 10, p.dmag);
    std::vector<double> out;
    for (int k = 1; k <= 10; ++k) out.push_back(b.bindvec[std::size_t(k)] / unit(f));
    for (int k = 1; k <= 10; ++k) out.push_back(b.binsvec[std::size_t(k)]);
    gridding::Semivariogram s = gridding::startingModel(b);
    s.model = gridding::spherical;
    out.push_back(gridding::sserror(b, s));
    return out;
}

// The analog technique's semivariogram of 11 modern samples of two taxa (10 - k, k), equal
// totals: Manhattan dissimilarities 0.2 |k - k'| on the proportions, D = 2, bins of width 0.2
// holding 0 10 9 8 7 6 5 4 3 3 pairs. Mean dissimilarity (in units of D/10) and semivariance
// of every bin, then the start model's SSerror. One downcore sample closes the table.
std::vector<double> analogSemivariogram(Form f) {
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
    std::vector<double> out;
    for (int k = 1; k <= 10; ++k) out.push_back(b.bindvec[std::size_t(k)] / b.maxxsemi * 2);
    for (int k = 1; k <= 10; ++k) out.push_back(b.binsvec[std::size_t(k)]);
    const mat::ModelParams start = mat::startingParams(pairs, b, 10, mat::Model::Spherical);
    out.push_back(mat::sserror(b, 10, start));
    return out;
}

// Spatial autocorrelation on a transect of 21 samples at unit spacing, 10 classes of width 2:
// the odd distances lie on the class bounds, and class 1 is empty. Per class: mean distance,
// Moran's I and the critical level (0 0 0 for the empty class).
std::vector<double> spatialAutocorrelation(Form f) {
    const int z[] = {4, 7, 5, 9, 8, 6, 3, 2, 5, 7, 9, 6, 4, 3, 5, 8, 9, 7, 4, 2, 3};
    std::vector<std::vector<double>> rows;
    for (int i = 0; i <= 20; ++i) rows.push_back({written(i, f), written(0, f), double(z[i])});
    const spatautocorr::Points p = spatautocorr::prepare(table(rows));
    EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    const spatautocorr::Bins b = spatautocorr::calcbins(p, 10);
    std::vector<double> out;
    for (int j = 1; j <= 10; ++j) {
        const bool empty = b.bindvec[std::size_t(j)] == missing;
        out.push_back(empty ? 0 : b.bindvec[std::size_t(j)] / unit(f));
        out.push_back(empty ? 0 : b.binsvec[std::size_t(j)]);
        out.push_back(empty ? 0 : b.bincrit[std::size_t(j)]);
    }
    return out;
}

// Point alignments at the derived radius (a tenth of the x range). On the lattice x 0..10 step
// 1, y 0..10 step 2 (radius 1) every neighbour lies on the circle: none is strictly within it,
// and no point is aligned. On x 0..20 step 1, y 0..20 step 2 (radius 2) the neighbours within
// it are the two at x +- 1 (those at y +- 2 lie on the circle): an axis at 0 degrees through
// every point of the box 2 <= x <= 18, 2 <= y <= 18, whose edges lie on the radius, 17 x 9 =
// 153 points. Number of alignments on each, and the largest |angle| on the second.
std::vector<double> pointAlignments(Form f) {
    std::vector<double> out;
    for (int size : {10, 20}) {
        TarrayD x{0.0}, y{0.0};
        for (int j = 0; j <= size; j += 2)
            for (int i = 0; i <= size; ++i) {
                x.push_back(written(i, f));
                y.push_back(written(j, f));
            }
        pointalign::PointalignOptions o;
        o.R = pointalign::autoradius(x);
        const pointalign::PointalignResult r = pointalign::pointalign(x, y, o);
        out.push_back(r.numlines);
        if (size == 20) {
            double largest = 0;
            for (int l = 1; l <= r.numlines; ++l)
                largest = std::max(largest, std::fabs(r.thetavec[std::size_t(l)]));
            out.push_back(largest);
        }
    }
    return out;
}

// Runs about the mean of 3 6 4 7 1 3 7 0 3 6 1 7, whose mean 4 counts with the first kind:
// N1, N2, runs, Z, p and the Monte Carlo p (999 rounds from one seed, the same draws in every
// form once N1 is the same).
std::vector<double> runsAboutTheMean(Form f) {
    setseed(-2);
    const runs::RunsResult r = runs::runstest(column({3, 6, 4, 7, 1, 3, 7, 0, 3, 6, 1, 7}, f),
                                              runs::Preprocessing::Mean, 999);
    return {double(r.N1), double(r.N2), double(r.R), r.Z, r.p, r.monteCarloP};
}

// The box plot (rounded ranks, outliers) of 3 5 8 15 15 16 16 19 20 21 23 26 35 47: Q1 15,
// Q3 23, inner fences 3 and 35, outer fences -9 and 47. Whisker ends (on the inner fences), the
// number of values beyond an inner fence and of those beyond an outer one: 47 lies on the outer
// fence, an outlier drawn as a circle, not a star.
std::vector<double> boxPlotFences(Form f) {
    const std::vector<int> v = {3, 5, 8, 15, 15, 16, 16, 19, 20, 21, 23, 26, 35, 47};
    const TarrayD x = column(v, f);
    const BoxSummary b = boxsummary(x, 0, true);
    int outliers = 0, far = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (withinInnerFences(b, x[i])) continue;
        ++outliers;
        if (!withinOuterFences(b, x[i])) ++far;
    }
    // The whiskers as differences from the smallest value, in the integers' units.
    return {(b.lowerWhisker - x[1]) / unit(f), (b.upperWhisker - x[1]) / unit(f), double(outliers),
            double(far)};
}

TEST(ComputedBounds, EveryWrittenFormGivesWhatTheIntegersGive) {
    struct Window {
        const char* name;
        std::function<std::vector<double>(Form)> numbers;
        std::vector<double> expected;  // exact arithmetic on the integers
        double tolerance = 1e-12;      // relative, against expected
    };
    const Window windows[] = {
        {"gridding semivariogram (bin mean distances, semivariances, SSerror)",
         griddingSemivariogram,
         {0, 0, 2.3614954726165194, 0, 4.2866539726783159, 5.6568542494923806, 6.1967001941434905,
          7.2111025509279782, 8.3997489246868238, 0,
          //
          0, 0, 6.7426036363636364, 0, 6.3627428571428570, 3.2252000000000010, 5.6240969696969696,
          6.6969142857142856, 3.7016888888888895, 0,
          //
          34.053285573274472}},
        {"analog semivariogram (bin mean dissimilarities, semivariances, SSerror)",
         analogSemivariogram,
         {0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8666666666666667,
          //
          0, 3.9, 4.3333333333333333, 9.75, 14.214285714285714, 22.166666666666667, 30.6, 38.375,
          59, 73.333333333333333,
          //
          6849.3260294707061}},
        {"spatial autocorrelation (per class: mean distance, Moran's I, critical level)",
         spatialAutocorrelation,
         {0, 0, 0,
          //
          1.4871794871794872, 0.13048230632600083, 0.20783876744489743,
          //
          3.4857142857142858, -0.75275310834813502, 0.22227338601634372,
          //
          5.4838709677419351, 0.42913825703317482, 0.22580509173293861,
          //
          7.4814814814814818, 0.23366883757647522, 0.24938952620928967,
          //
          9.4782608695652169, -0.71497799057842304, 0.28120847617608813,
          //
          11.473684210526315, 0.39630270169206322, 0.31783894895547204,
          //
          13.466666666666667, 0.56474245115452926, 0.35980591008815649,
          //
          15.454545454545455, -0.631236880348781, 0.42389883843483617,
          //
          17.428571428571427, -0.36323268206039083, 0.53914960637344989}},
        {"point alignments (alignments at radius 1 and 2, largest |angle|)",
         pointAlignments,
         {0, 153, 0}},
        {"runs about the mean (N1, N2, runs, Z, p, Monte Carlo p)",
         runsAboutTheMean,
         {7, 5, 10, 1.97795734810839, 0.0479335185031597, NAN},
         // p through the rational approximation of erfc (relative error below 1.2E-7)
         1.2e-7},
        {"box plot fences (whisker ends above the minimum, outliers, stars)",
         boxPlotFences,
         {0, 32, 1, 0}},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        const std::vector<double> integers = w.numbers(Form::Integers);
        ASSERT_EQ(integers.size(), w.expected.size());
        for (std::size_t k = 0; k < integers.size(); ++k)
            if (!std::isnan(w.expected[k])) {
                EXPECT_NEAR(integers[k], w.expected[k],
                            w.tolerance * std::fabs(w.expected[k]) + 1e-12)
                    << k;
            }
        for (Form f : allForms) {
            // The forms near an offset keep fewer digits of the coordinates and of the plane
            // through them: agreement to 1E-8 is far closer than a pair in another bin allows.
            const std::vector<double> other = w.numbers(f);
            ASSERT_EQ(other.size(), integers.size());
            for (std::size_t k = 0; k < other.size(); ++k)
                EXPECT_NEAR(other[k], integers[k], 1e-8 * (1 + std::fabs(integers[k])))
                    << name(f) << ", number " << k;
        }
    }
}

}  // namespace offsetbounds
