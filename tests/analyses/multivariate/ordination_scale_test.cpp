// Principal coordinates and the non-metric scaling's principal-coordinates start at any
// magnitude: concentrations in mol/L (eigenvalues far below 1E-6), distances near 1E155 whose
// squares overflow and near 1E-170 whose squares underflow, and data at an offset or scaled by
// 1E±150. The references are R's cmdscale (ordination_scale_reference.R beside this file), its
// points scaled by hand where R's own squares would leave the double range.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "analyses/multivariate/nmdsCalc.h"
#include "analyses/multivariate/pcoCalc.h"
#include "analyses/multivariate/pcoReport.h"
#include "analyses/multivariate/roundingsize.h"
#include "core/random.h"
#include "support/offsetforms.h"
#include "support/testkit.h"

namespace {

Tmyarray selection(const std::vector<std::vector<double>>& rows) {
    Tmyarray a;
    a.numrows = int(rows.size());
    a.numcolumns = int(rows[0].size());
    a.arr.assign(std::size_t(a.numrows) + 1, TarrayD(std::size_t(a.numcolumns) + 1, 0.0));
    for (int i = 1; i <= a.numrows; ++i) {
        a.rownames << QString::number(i);
        for (int j = 1; j <= a.numcolumns; ++j)
            a.arr[std::size_t(i)][std::size_t(j)] = rows[std::size_t(i) - 1][std::size_t(j) - 1];
    }
    for (int j = 1; j <= a.numcolumns; ++j) a.datatypes << "-";
    return a;
}

// Five points in the plane whose ten distances all differ.
const double px[5] = {0, 1, 3.5, 7, 2.2}, py[5] = {0, 5, 1, 2.5, 9};

// Their distance matrix times factor, as a user-supplied distance matrix.
Tmyarray fivePointDistances(double factor) {
    std::vector<std::vector<double>> d(5, std::vector<double>(5, 0.0));
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            d[std::size_t(i)][std::size_t(j)] = std::hypot(px[i] - px[j], py[i] - py[j]) * factor;
    return selection(d);
}

// R: cmdscale(dist(q), k = 2) of the five points, c = 2 (the points themselves on their
// principal axes); percent of the eigenvalues' sum of sizes.
const double fiveX[5] = {3.22543950590158, -1.65770039662362, 2.56062662606222, 1.39805081352592,
                         -5.52641654886612};
const double fiveY[5] = {3.0584538567337143, 1.5904808691191128, -0.5203760965889748,
                         -4.1464507621337354, 0.0178921328698845};
const double fivePercent[2] = {64.0132250319765, 35.9867749680235};

// The sign that turns axis k of r into the reference's orientation, judged on the largest entry.
double axisSign(const pco::PcoResult& r, int k, const double* reference, int n) {
    int at = 1;
    for (int i = 2; i <= n; ++i)
        if (std::fabs(reference[i - 1]) > std::fabs(reference[at - 1])) at = i;
    return r.v[std::size_t(at)][std::size_t(k)] * reference[at - 1] > 0 ? 1.0 : -1.0;
}

}  // namespace

using PcoScale = VornTest;
using NmdsScale = VornTest;

// Concentrations in mol/L have eigenvalues of 1E-6 to 1E-9 (squared mol/L): the eigenvalue
// scale shows every coordinate as cmdscale gives it, judged against the largest eigenvalue
// rather than a bound in the data's units.
TEST_F(PcoScale, CoordinatesOfConcentrationsInMolPerLitre) {
    const Tmyarray a = selection({{1.25e-3, 4.1e-4, 8.7e-4},
                                  {9.8e-4, 3.3e-4, 1.12e-3},
                                  {2.10e-3, 6.2e-4, 6.5e-4},
                                  {1.62e-3, 5.0e-4, 9.9e-4},
                                  {7.4e-4, 2.7e-4, 1.31e-3},
                                  {1.88e-3, 5.9e-4, 7.2e-4},
                                  {1.05e-3, 3.8e-4, 1.05e-3},
                                  {2.31e-3, 7.1e-4, 5.8e-4}});
    const double eig[3] = {2.85586409949280e-06, 4.09258696396204e-08, 1.17253086757353e-09};
    const double points[3][8] = {
        {-2.15939133527452e-04, -5.71145116899766e-04, 6.77562302142068e-04, 9.09711851859825e-05,
         -8.72012447002830e-04, 4.47216361966608e-04, -4.70054419709489e-04, 9.13401267844879e-04},
        {-1.32625667424824e-04, -7.61111259237384e-06, -4.04773102593781e-06, 1.22685658428523e-04,
         7.42392675842697e-05, -2.41498054263715e-05, -4.34829403180888e-05, 1.49923307748025e-05},
        {-8.53876170957550e-06, -8.80419824054569e-06, -1.96247315773236e-05, -3.82886168689689e-06,
         1.04502090731484e-07, 7.51664733905700e-06, 1.93717297335321e-05, 1.38036740510150e-05}};
    const pco::PcoResult r = pco::pcoa(a, SimilarityIndex::Euclidean, 2);
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.listed, 3);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(r.d[std::size_t(k)], eig[k - 1], 1e-9 * eig[0]);
        const double s = axisSign(r, k, points[k - 1], 8);
        const TarrayD plotted = pco::axisCoordinates(r, k, true);
        for (int i = 1; i <= 8; ++i) {
            EXPECT_NEAR(s * pco::coordinate(r, i, k, true), points[k - 1][i - 1], 1e-12) << i;
            EXPECT_EQ(plotted[std::size_t(i)], pco::coordinate(r, i, k, true)) << i;
        }
    }
    // The table writes them with their own digits, not as 0.
    const auto cells = pco::scoreCells(r, a.rownames, true);
    EXPECT_NE(cells[3][5], "0");
}

// A user-supplied distance matrix near 1E155 (squares beyond the double range) and near 1E-170
// (squares below it): the coordinates are those of the matrix as it is, times the factor (c = 2)
// or its root (c = 1); percentages do not change; an eigenvalue beyond the double range is
// shown as "?".
TEST_F(PcoScale, UserDistancesBeyondTheRangeOfTheirSquares) {
    // R: cmdscale(d^(1/2), k = 3) of the five points, c = 1.
    const double c1points[3][5] = {{-0.936189214064718, 0.636775677882321, -0.903871034777748,
                                    -0.567020911698547, 1.770305482658688},
                                   {1.1767393809102031, 0.5148305158946094, -0.1133434653418603,
                                    -1.4825974681918006, -0.0956289632711506},
                                   {0.4846295792196500, -0.9793223808586775, -0.0881973898624454,
                                    0.0146745059255434, 0.5682156855759304}};
    const double c1eig1 = 5.55441057221867, c1percent1 = 45.6602535133742;
    for (double factor : {1.0, 1e155, 1e-170}) {
        SCOPED_TRACE(factor);
        const Tmyarray a = fivePointDistances(factor);
        pco::PcoResult r = pco::pcoa(a, SimilarityIndex::UserDistance, 2);
        ASSERT_EQ(r.error, "");
        ASSERT_FALSE(r.zeroTotal);
        EXPECT_EQ(r.listed, 2);  // the other three eigenvalues are rounding noise of 0
        const double* ref[2] = {fiveX, fiveY};
        for (int k = 1; k <= 2; ++k) {
            EXPECT_NEAR(r.percent[std::size_t(k)], fivePercent[k - 1], 1e-10);
            const double s = axisSign(r, k, ref[k - 1], 5);
            for (int i = 1; i <= 5; ++i)
                EXPECT_NEAR(s * pco::coordinate(r, i, k, true) / factor, ref[k - 1][i - 1], 1e-12)
                    << k << " " << i;
        }
        // 52.2 times the factor's square leaves the double range at both ends.
        EXPECT_EQ(pco::summaryCells(r)[1][1], factor == 1.0 ? "52.204" : "?");
        EXPECT_EQ(pco::summaryCells(r)[2][1], "64.013");

        r = pco::pcoa(a, SimilarityIndex::UserDistance, 1);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.listed, 4);
        EXPECT_NEAR(r.d[1] / factor, c1eig1, 1e-12 * c1eig1);
        EXPECT_NEAR(r.percent[1], c1percent1, 1e-10);
        for (int k = 1; k <= 3; ++k) {
            const double s = axisSign(r, k, c1points[k - 1], 5);
            for (int i = 1; i <= 5; ++i)
                EXPECT_NEAR(s * pco::coordinate(r, i, k, true) / std::sqrt(factor),
                            c1points[k - 1][i - 1], 1e-12)
                    << k << " " << i;
        }
    }
    EXPECT_TRUE(dialogs().messages.empty());
}

// The non-metric scaling of five points in the plane whose distances all differ, from the
// principal-coordinates start: the start already has every distance in its rank, so the run
// ends at once with stress 0, and the kept configuration is the points on their principal axes
// scaled to unit sum of squares (cmdscale's points over sqrt(52.204 + 29.348), oriented with the
// first row not above the last). The same in every written form of the points and for their
// distance matrix supplied near 1E155 and 1E-170.
TEST_F(NmdsScale, PrincipalCoordinatesStartAtEveryFormAndMagnitude) {
    const double norm = std::sqrt(52.2040652780774 + 29.3479347219225);
    struct Case {
        const char* name;
        Tmyarray data;
        SimilarityIndex index;
        double tolerance;
    };
    std::vector<Case> cases;
    for (offsetforms::Form f : offsetforms::allForms) {
        std::vector<std::vector<double>> rows;
        for (int i = 0; i < 5; ++i)
            rows.push_back({offsetforms::apply(px[i], f), offsetforms::apply(py[i], f)});
        cases.push_back({offsetforms::name(f), selection(rows), SimilarityIndex::Euclidean,
                         std::max(1e-12, offsetforms::digitsKept(f, 9, 9))});
    }
    cases.push_back(
        {"distances x1E155", fivePointDistances(1e155), SimilarityIndex::UserDistance, 1e-12});
    cases.push_back(
        {"distances x1E-170", fivePointDistances(1e-170), SimilarityIndex::UserDistance, 1e-12});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rtlRandSeed(1);
        nmds::NmdsOptions o;
        o.index = c.index;
        o.threads = 1;
        const nmds::NmdsResult r = nmds::nmdscompute(c.data, o);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.beststress, 0.0);
        const double* ref[2] = {fiveX, fiveY};
        for (int k = 0; k < 2; ++k) {
            const double s = ref[k][0] > ref[k][4] ? -1.0 : 1.0;
            for (int i = 1; i <= 5; ++i)
                EXPECT_NEAR(r.coords[std::size_t(k)][std::size_t(i)], s * ref[k][i - 1] / norm,
                            c.tolerance)
                    << k << " " << i;
        }
    }
    EXPECT_TRUE(dialogs().messages.empty());
}

// Exact powers of two keep the whole run: the start's squares are formed on distances divided
// by a power of two, which passes exactly through the eigenanalysis and the first renormalisation.
// At 2^-500 (about 3E-151) the squares of the distances as they are would reach 1E-304 and the
// eigenanalysis would not converge; at 2^500 their sums would near the double's largest value.
// The table is one whose runs follow the start's last bits (the same rows x 10 end elsewhere), so
// only an exact scaling gives the same run. 24 rows of three cover values in hundredths (vegan's
// varespec: Callvulg, Empenigr, Pleuschr).
TEST_F(NmdsScale, ExactPowersOfTwoKeepTheRunFromThePrincipalCoordinatesStart) {
    const std::vector<std::vector<double>> cover = {
        {0.55, 11.13, 4.67}, {0.67, 0.17, 37.75}, {0.1, 1.55, 32.92},  {0, 15.13, 58.07},
        {0, 12.68, 19.42},   {0, 8.92, 21.03},    {4.73, 5.12, 26.38}, {4.47, 7.33, 18.98},
        {0, 1.63, 70.03},    {24.13, 1.9, 5.52},  {3.75, 5.65, 7.75},  {0.02, 6.45, 13.73},
        {0, 6.93, 28.77},    {0, 5.3, 0.1},       {0, 0.13, 0.03},     {0.3, 5.75, 0.05},
        {0.03, 3.65, 0.05},  {3.4, 0.63, 1.53},   {0.05, 9.3, 0.75},   {0, 3.47, 4.07},
        {0.25, 11.5, 6},     {0.25, 11, 0.67},    {2.37, 0.67, 17.7},  {0, 16, 2}};
    const auto run = [&cover](double factor, nmds::PairRanks& ranks) {
        std::vector<std::vector<double>> rows = cover;
        for (auto& row : rows)
            for (double& v : row) v *= factor;
        const Tmyarray a = selection(rows);
        TarrayDD carr;
        int err = 0;
        computeDistance(SimilarityIndex::Euclidean, a, carr, a.numrows, a.numcolumns, err);
        EXPECT_EQ(err, 0);
        const TarrayD rounding = multivariate::measureRoundingSizes(SimilarityIndex::Euclidean, a,
                                                                    a.numrows, a.numcolumns, carr);
        return nmds::mds(carr, a.numrows, 2, true, ranks, rounding);
    };
    nmds::PairRanks asIs;
    const nmds::RunResult reference = run(1.0, asIs);
    for (double factor : {0x1p-24, 0x1p20, 0x1p-500, 0x1p500}) {
        SCOPED_TRACE(factor);
        nmds::PairRanks ranks;
        const nmds::RunResult r = run(factor, ranks);
        EXPECT_EQ(r.iterations, reference.iterations);
        EXPECT_EQ(r.coords, reference.coords);
        EXPECT_EQ(nmds::rankstress(ranks), nmds::rankstress(asIs));
    }
    EXPECT_TRUE(dialogs().messages.empty());
}
