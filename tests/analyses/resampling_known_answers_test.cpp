// The resampling windows on data whose answers are known without replaying their random steps:
// a sample equal to its whole pool, a permutation that cannot change the statistic, a bootstrap
// of identical values, and resampled statistics that equal the observed one in exact arithmetic.
// Each row calls the window's computation; its expected value is worked out by hand (the row
// says how).
#include <cmath>
#include <functional>

#include "analyses/diversity/distinctCalc.h"
#include "analyses/diversity/divcompareCalc.h"
#include "core/random.h"
#include "diversity/diversitytestdata.h"
#include "support/numkit.h"
#include "support/testkit.h"

namespace {

// One sample holding its whole pool: taxa A:1 and B:1 of genus g1, C:2 of genus g2. Every
// subsample of 4 of the 4 pooled individuals drawn without replacement is the sample itself:
// P = 1 + 2 + 2 = 5, W = 1 + 2*2 + 2*2 = 9, Q = 1, so both limits of Delta are 9/6 = 1.5 and
// both limits of Delta* 9/5 = 1.8.
distinct::Sample poolEqualSample() {
    const TarrayDD arr = {{}, {0, 1}, {0, 1}, {0, 2}};
    const TarrayDD omega = distinct::pathWeights({TarrayI{0, 1, 1, 2}}, 3);
    return distinct::distinct(arr, 3, 1, omega, 1000)[0];
}

// The diversity permutation test of dune plots 19 and 20 (31 individuals each).
divcompare::Result dunePlots19And20() {
    const TarrayDD dune = divtestdata::duneTable();
    TarrayD x19{0.0}, x20{0.0};
    for (std::size_t i = 1; i < dune.size(); ++i) {
        x19.push_back(dune[i][19]);
        x20.push_back(dune[i][20]);
    }
    rtlRandSeed(1);
    return divcompare::divcompare(x19, x20, 9999);
}

struct KnownAnswer {
    const char* what;
    std::function<double()> value;
    double expected;
    double tolerance;  // absolute
};

}  // namespace

class ResamplingKnownAnswers : public VornTest {};

TEST_F(ResamplingKnownAnswers, EveryWindowGivesTheAnswerKnownWithoutAPort) {
    const KnownAnswer cases[] = {
        {"Two-sample permutation of means, identical values: every relabelling ties, p = 1",
         [] {
             double p = NAN;
             permmeans({0, 0.1, 0.1, 0.1}, {0, 0.1, 0.1, 0.1, 0.1}, p, 0.0, 999);
             return p;
         },
         1.0, 0.0},
        {"Taxonomic distinctness, sample equal to its pool: lower limit of Delta = Delta = 1.5",
         [] { return poolEqualSample().deltaLo; }, 1.5, 1e-12},
        {"Taxonomic distinctness, sample equal to its pool: upper limit of Delta = 1.5",
         [] { return poolEqualSample().deltaHi; }, 1.5, 1e-12},
        {"Taxonomic distinctness, sample equal to its pool: lower limit of Delta* = 1.8",
         [] { return poolEqualSample().starLo; }, 1.8, 1e-12},
        {"Taxonomic distinctness, sample equal to its pool: upper limit of Delta* = 1.8",
         [] { return poolEqualSample().starHi; }, 1.8, 1e-12},
        // (1 - D1) - (1 - D2) = D2 - D1: the same tables count for both rows.
        {"Diversity permutation test: p of Simpson 1-D equals p of dominance",
         [] {
             const divcompare::Result r = dunePlots19And20();
             return r.p[6] - r.p[3];
         },
         0.0, 0.0},
        // At equal N, S/sqrt(N) orders the tables exactly as S does.
        {"Diversity permutation test, equal N: p of Menhinick equals p of taxa S",
         [] {
             const divcompare::Result r = dunePlots19And20();
             return r.p[7] - r.p[1];
         },
         0.0, 0.0},
        // Columns (5, 3, 2, 1, 1) and (0, 0, 0, 2, 1): alpha(12, 5) = 3.2182, alpha(3, 2) =
        // 2.6223. Column 2 of a random table is 3 of the 15 pooled individuals (rows of 5, 3, 2,
        // 3, 2), drawn without replacement. Only tables with S2 = 2 and S1 = 4 differ by less:
        // both individuals of a row of 2 and one other, 2 * 13 of the C(15, 3) = 455 draws; a
        // column of 3 singletons has no root and alpha 0, and counts. p = 1 - 26/455 = 33/35,
        // within 0.01 (4 standard errors of 9999 tables).
        {"Diversity permutation test: Fisher's alpha without a root is 0, p = 33/35",
         [] {
             rtlRandSeed(1);
             return divcompare::divcompare(numkit::vec({5, 3, 2, 1, 1}),
                                           numkit::vec({0, 0, 0, 2, 1}), 9999)
                 .p[10];
         },
         33.0 / 35.0, 0.01},
    };
    for (const KnownAnswer& c : cases) EXPECT_NEAR(c.value(), c.expected, c.tolerance) << c.what;
}
