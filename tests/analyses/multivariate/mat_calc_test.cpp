// The Modern Analog Technique's computations on small sets worked by hand (the squared-chord
// distances and analog means with mat_reference.py beside this file): the measures, the
// threshold, the reconstruction with each weighting, the jump rule and the cross-validation,
// and the semivariogram's bins, models and grid search.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/multivariate/MATCalc.h"

namespace {

TarrayDD rows(std::initializer_list<std::initializer_list<double>> list) {
    TarrayDD m(1);
    for (const auto& r : list) {
        TarrayD row{0};
        row.insert(row.end(), r.begin(), r.end());
        m.push_back(row);
    }
    return m;
}

// Four modern samples of three taxa (proportions) and their environmental values.
const TarrayDD modern = rows({{0.5, 0.5, 0}, {0.25, 0.25, 0.5}, {0, 0.5, 0.5}, {0.75, 0.25, 0}});
const TarrayD env{0, 10, 20, 30, 5};
const TarrayDD downcore = rows({{0.5, 0.25, 0.25}});

}  // namespace

TEST(MatCalc, Measures) {
    // x = (.5, .25, .25), y = (.25, .25, .5) by hand: Manhattan .25 + .25; squared Euclidean
    // 2 * .0625; squared cosine 2 * (.25/sqrt(.375))^2; Canberra 2 * .25/.75; squared chord
    // 2 * (sqrt(.5) - .5)^2; squared chi2 2 * .0625/.75; Bray-Curtis .5/2.
    const TarrayDD x = rows({{0.5, 0.25, 0.25}}), y = rows({{0.25, 0.25, 0.5}});
    const struct {
        mat::Measure m;
        double value;
    } cases[] = {
        {mat::Measure::Manhattan, 0.5},
        {mat::Measure::SqrdEuclid, 0.125},
        {mat::Measure::SqrdCosine, 1.0 / 3},
        {mat::Measure::Canberra, 2.0 / 3},
        {mat::Measure::SqrdChord, 2 * std::pow(std::sqrt(0.5) - 0.5, 2)},
        {mat::Measure::SqrdChi2, 1.0 / 6},
        {mat::Measure::BrayCurtis, 0.25},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(mat::dissimilarities(c.m, x, 1, y, 1, 3)[1][1], c.value, 1e-12) << int(c.m);

    // Standardised: standard deviations over the rows of the second set, (.25, .5) in taxa 2
    // and 3 give sqrt(.03125); taxon 1 (no spread) is left out: .0625/sqrt(.03125).
    const TarrayDD y2 = rows({{0.25, 0.25, 0.5}, {0.25, 0.5, 0.25}});
    EXPECT_NEAR(mat::dissimilarities(mat::Measure::SqrdStdEuclid, x, 1, y2, 2, 3)[1][1],
                0.0625 / std::sqrt(0.03125), 1e-12);
    // A missing taxon is skipped and the rest scaled by ntax/k = 3/2.
    const TarrayDD xm = rows({{0.5, missing, 0.25}});
    EXPECT_NEAR(mat::dissimilarities(mat::Measure::Manhattan, xm, 1, y, 1, 3)[1][1], 0.75, 1e-12);
    // Bray-Curtis: 0 with a zero denominator, at most 1.
    EXPECT_EQ(mat::dissimilarities(mat::Measure::BrayCurtis, rows({{0, 0}}), 1, rows({{0, 0}}), 1,
                                   2)[1][1],
              0);
    EXPECT_EQ(mat::dissimilarities(mat::Measure::BrayCurtis, rows({{1, -0.5}}), 1, rows({{0, 0.5}}),
                                   1, 2)[1][1],
              1);
}

TEST(MatCalc, ThresholdPosition) {
    // Four samples, six pairs: trunc(0.6) = 0, the threshold 0. Five samples, ten pairs: the
    // smallest dissimilarity.
    const TarrayDD d4 = mat::dissimilarities(mat::Measure::SqrdChord, modern, 4, modern, 4, 3);
    const mat::Threshold t4 = mat::computeThreshold(d4, 4);
    EXPECT_EQ(t4.ndist, 6);
    EXPECT_EQ(t4.dist_threshold, 0);
    EXPECT_NEAR(t4.moddist_vec[1], 0.06814834742186342, 1e-12);  // samples 1 and 4
    EXPECT_NEAR(t4.moddist_vec[6], 1.2928932188134525, 1e-12);   // samples 3 and 4
    const TarrayDD five = rows({{1, 0}, {0.9, 0.1}, {0.5, 0.5}, {0.2, 0.8}, {0, 1}});
    const mat::Threshold t5 = mat::computeThreshold(
        mat::dissimilarities(mat::Measure::Manhattan, five, 5, five, 5, 2), 5);
    EXPECT_NEAR(t5.dist_threshold, 0.2, 1e-12);
}

TEST(MatCalc, ReconstructionByHand) {
    // Squared chord from the downcore sample to the modern ones: .292893, .085786, .585786,
    // .275255, so the analogs in order are 2, 4, 1, 3 with values 20, 5, 10, 30.
    const TarrayDD cross = mat::dissimilarities(mat::Measure::SqrdChord, downcore, 1, modern, 4, 3);
    EXPECT_NEAR(cross[1][1], 0.2928932188134525, 1e-12);
    EXPECT_NEAR(cross[1][2], 0.085786437626905, 1e-12);
    EXPECT_NEAR(cross[1][3], 0.5857864376269052, 1e-12);
    EXPECT_NEAR(cross[1][4], 0.27525512860841095, 1e-12);
    const auto run = [&](mat::Weighting w, int n, double thr, bool jump = false, double J = 0) {
        mat::ReconOptions o;
        o.weighting = w;
        o.nretain = n;
        o.dist_threshold = thr;
        o.jump = jump;
        o.jump_threshold = J;
        return mat::recon(cross, env, 4, 1, false, o)[1];
    };
    const struct {
        const char* what;
        double got, expected;
    } cases[] = {
        {"equal, 3 analogs", run(mat::Weighting::Equal, 3, 1), 35.0 / 3},
        {"inverse dissimilarity", run(mat::Weighting::InverseDissimilarity, 3, 1),
         15.26108083286848},
        {"inverse rank: (20 + 5/2 + 10/3)/(1 + 1/2 + 1/3)", run(mat::Weighting::InverseRank, 3, 1),
         14.090909090909092},
        {"threshold .28 leaves out the third", run(mat::Weighting::Equal, 3, 0.28), 12.5},
        {"nearest beyond the threshold: its value", run(mat::Weighting::Equal, 3, 0.05), 20},
        // .275/.0858 - 1 = 221 % >= 100 %: stops after the second analog.
        {"jump of 100 %", run(mat::Weighting::Equal, 4, 1, true, 100), 12.5},
        {"jump of 300 % never reached", run(mat::Weighting::Equal, 3, 1, true, 300), 35.0 / 3},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-10) << c.what;

    // A downcore sample identical to modern sample 3: its value under inverse weights, the plain
    // mean of the nearest under equal weights.
    const TarrayDD same =
        mat::dissimilarities(mat::Measure::SqrdChord, rows({{0, 0.5, 0.5}}), 1, modern, 4, 3);
    mat::ReconOptions o;
    o.weighting = mat::Weighting::InverseDissimilarity;
    o.nretain = 2;
    o.dist_threshold = 1;
    EXPECT_EQ(mat::recon(same, env, 4, 1, false, o)[1], 30);
    o.weighting = mat::Weighting::Equal;
    EXPECT_NEAR(mat::recon(same, env, 4, 1, false, o)[1], 25, 1e-12);  // samples 3 and 2
}

TEST(MatCalc, CrossValidation) {
    // Each modern sample from its two nearest others (mat_reference.py): 1 from 4 and 2, 2 from
    // 3 and 1, 3 from 2 and 1, 4 from 1 and 2.
    const TarrayDD d = mat::dissimilarities(mat::Measure::SqrdChord, modern, 4, modern, 4, 3);
    mat::ReconOptions o;
    o.nretain = 2;
    o.dist_threshold = 2;
    const TarrayD r = mat::recon(d, env, 4, 4, true, o);
    EXPECT_NEAR(r[1], 12.5, 1e-12);
    EXPECT_NEAR(r[2], 20, 1e-12);
    EXPECT_NEAR(r[3], 15, 1e-12);
    EXPECT_NEAR(r[4], 15, 1e-12);

    // Samples that tie at dissimilarity 0: each still leaves out itself, not a twin.
    const TarrayDD alike = rows({{0.5, 0.5}, {0.5, 0.5}, {0.5, 0.5}});
    const TarrayD e{0, 1, 2, 6};
    o.dist_threshold = 0;
    const TarrayD t = mat::recon(
        mat::dissimilarities(mat::Measure::SqrdChord, alike, 3, alike, 3, 2), e, 3, 3, true, o);
    EXPECT_EQ(t, (TarrayD{0, 4, 3.5, 1.5}));
}

TEST(MatCalc, PrepareSelection) {
    const auto selection = [](std::initializer_list<std::initializer_list<double>> list) {
        Tmyarray a;
        a.arr = rows(list);
        a.numrows = int(list.size());
        a.numcolumns = int(list.begin()->size());
        for (int i = 1; i <= a.numrows; ++i) a.rownames << "s" + QString::number(i);
        return a;
    };
    const double m = missing;
    // Counts become proportions of each row.
    const mat::MatData d = mat::prepare(selection({{7, 2, 6}, {8, 1, 1}, {m, 30, 10}}));
    EXPECT_TRUE(d.error.isEmpty());
    EXPECT_EQ(d.nmod, 2);
    EXPECT_EQ(d.npal, 1);
    EXPECT_EQ(d.ntax, 2);
    EXPECT_DOUBLE_EQ(d.modernarr[1][1], 0.25);
    EXPECT_DOUBLE_EQ(d.modernarr[2][2], 0.5);
    EXPECT_DOUBLE_EQ(d.palarr[1][1], 0.75);
    EXPECT_EQ(d.env[2], 8);
    const struct {
        std::initializer_list<std::initializer_list<double>> data;
        const char* error;
    } cases[] = {
        {{{m, 1, 1}, {m, 2, 1}}, "No modern samples specified"},
        {{{1, 1, 1}, {2, 2, 1}}, "No downcore samples specified"},
        {{{1, 1, 1}, {2, 2, 1}, {m, 1, 1}, {3, 1, 1}},
         "Modern and downcore samples must be in contiguous rows"},
        {{{1, 1, 1}, {2, 0, 0}, {m, 1, 1}}, "Row s2 has sum zero - please remove"},
        {{{1, 1, 1}, {m, 1, 1}}, "At least two modern samples required"},
        {{{1, 1, 1}, {2, m, 1}, {m, 1, 1}}, "Missing values not supported"},
    };
    for (const auto& c : cases) EXPECT_EQ(mat::prepare(selection(c.data)).error, c.error);
}

TEST(MatCalc, Semivariogram) {
    // Three modern samples with dissimilarities d21 = 1, d31 = 2, d32 = 4 and values 0, 2, 6:
    // semivariances 2, 18, 8. Four bins of width 1: the pairs fall in bins 2, 3 and 4 (the
    // last closed), bin 1 stays empty.
    const TarrayDD d = rows({{0, 1, 2}, {1, 0, 4}, {2, 4, 0}});
    const TarrayD e{0, 0, 2, 6};
    const mat::SemiPairs p = mat::semiPairs(d, e, 3);
    ASSERT_EQ(p.pairsN, 3);
    EXPECT_EQ(p.dvec, (TarrayD{0, 1, 2, 4}));
    EXPECT_EQ(p.svec, (TarrayD{0, 2, 18, 8}));
    const mat::Bins b = mat::calcbins(p, 4);
    EXPECT_EQ(b.maxxsemi, 4);
    EXPECT_EQ(b.bindvec, (TarrayD{0, 0, 1, 2, 4}));
    EXPECT_EQ(b.binsvec, (TarrayD{0, 0, 2, 18, 8}));

    // Starting values: range .8 * 4, scale 18. Spherical at 2: h = .625,
    // 18 (1.5h - .5h^3) = 14.677734375; SSerror over the four bins 149.018067896...
    const mat::ModelParams s = mat::startingParams(p, b, 4, mat::Model::Spherical);
    EXPECT_DOUBLE_EQ(s.range, 3.2);
    EXPECT_EQ(s.scale, 18);
    EXPECT_EQ(s.nugget, 0);
    EXPECT_NEAR(mat::semimodel(2, s), 14.677734375, 1e-12);
    EXPECT_NEAR(mat::sserror(b, 4, s), 149.01806789636612, 1e-9);
    // The shapes at h = .5 and beyond the range.
    EXPECT_NEAR(mat::modelShape(0.5, mat::Model::Cubic, 1), 0.759765625, 1e-15);
    EXPECT_NEAR(mat::modelShape(0.5, mat::Model::Exponential, 1), 1 - std::exp(-0.5), 1e-15);
    EXPECT_NEAR(mat::modelShape(0.5, mat::Model::Gaussian, 1), 1 - std::exp(-0.25), 1e-15);
    EXPECT_EQ(mat::modelShape(3, mat::Model::Spherical, 2), 1);
    EXPECT_EQ(mat::modelShape(3, mat::Model::Cubic, 2), 1);

    // The grid search (by the normal equations in mat_reference.py): cubic, range 2.864,
    // nugget -1.42887, scale 13.7448, residual sum of squares 72.2319.
    const mat::ModelParams o = mat::optimize(b, 4);
    EXPECT_EQ(o.model, mat::Model::Cubic);
    EXPECT_NEAR(o.range, 2.864, 1e-9);
    EXPECT_NEAR(o.nugget, -1.4288705234652177, 1e-8);
    EXPECT_NEAR(o.scale, 13.744763273612607, 1e-8);
    EXPECT_NEAR(mat::sserror(b, 4, o), 72.23192076261309, 1e-7);
}
