// Quadrat richness: the estimators of vegan's dune data (plots as quadrats) against specpool,
// Chao 2 in its bias-corrected form and the standard deviations against the formulas worked
// in R (community_reference.R: vegan uses the classic Chao 2 when Q2 > 0), the bootstrap of a
// table whose every taxon is everywhere, and missing cells.
#include <gtest/gtest.h>

#include "analyses/diversity/quadratCalc.h"
#include "diversitytestdata.h"
#include "support/reportvalues.h"

namespace quadrat {

TEST(QuadratCalc, DuneAgreesWithSpecpool) {
    const Result r = quadrat(divtestdata::duneTable(), 30, 20, 200);
    EXPECT_NEAR(r.observed[int(Estimator::Chao2)], 30.95, 1e-12);
    EXPECT_NEAR(r.sdChao2, 1.74090892607537, 1e-12);
    EXPECT_NEAR(r.observed[int(Estimator::Jackknife1)], 32.85, 1e-12);
    EXPECT_NEAR(r.sdJackknife1, 1.55643824162734, 1e-12);
    EXPECT_NEAR(r.observed[int(Estimator::Jackknife2)], 33.8447368421053, 1e-12);
    EXPECT_NEAR(r.observed[int(Estimator::Bootstrap)], 31.5403957487087, 1e-12);
    // Resamples of the quadrats lose taxa: their means lie below the estimates of the data.
    for (int t = 0; t < 4; ++t) {
        EXPECT_GT(r.bootMean[t], 25);
        EXPECT_LT(r.bootMean[t], r.observed[t] + 1);
        EXPECT_GT(r.bootSd[t], 0);
    }
}

TEST(QuadratCalc, EveryTaxonEverywhereAndMissingCells) {
    // Two taxa in every quadrat; a missing third taxon is absent everywhere.
    const TarrayDD a = {{}, {0, 1, 2, 1}, {0, 3, 1, 1}, {0, missing, 0, missing}};
    const Result r = quadrat(a, 3, 3, 50);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(r.observed[t], 2) << t;
        EXPECT_EQ(r.bootMean[t], 2) << t;
        EXPECT_EQ(r.bootSd[t], 0) << t;
    }
    // No uniques: Sobs e^(-U/Sobs)(1 - e^(-U/Sobs)) with U = 6, Sobs = 2.
    EXPECT_NEAR(r.sdChao2, std::sqrt(2 * std::exp(-3.0) * (1 - std::exp(-3.0))), 1e-14);
    EXPECT_EQ(r.sdJackknife1, 0);

    const testkit::ReportValues v(quadratReport(r));
    EXPECT_EQ(v.value("Jackknife 2"), 2);
    EXPECT_EQ(v.text("Bootstrap"), "2");
}

}  // namespace quadrat
