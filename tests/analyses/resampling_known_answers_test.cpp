// The resampling windows on data whose answers are known without replaying their random steps:
// a sample equal to its whole pool, a permutation that cannot change the statistic, a bootstrap
// of identical values, and resampled statistics that equal the observed one in exact arithmetic.
// Each row calls the window's computation; its expected value is worked out by hand (the row
// says how).
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "analyses/diversity/distinctCalc.h"
#include "analyses/diversity/divcompareCalc.h"
#include "analyses/fitting/mixtureCalc.h"
#include "analyses/geometry/landpcaCalc.h"
#include "analyses/multivariate/MATCalc.h"
#include "analyses/multivariate/anosimCalc.h"
#include "analyses/multivariate/clusterCalc.h"
#include "analyses/multivariate/discrimCalc.h"
#include "analyses/multivariate/kmeansCalc.h"
#include "analyses/multivariate/neighjoinCalc.h"
#include "analyses/multivariate/nmdsCalc.h"
#include "analyses/multivariate/pcaCalc.h"
#include "analyses/timeseries/pointspectrumCalc.h"
#include "analyses/univariate/contingencyCalc.h"
#include "analyses/univariate/rankTestsCalc.h"
#include "analyses/univariate/twosampleCalc.h"
#include "analyses/univariate/twosamplepairedCalc.h"
#include "analyses/univariate/unisummaryCalc.h"
#include "core/descriptive.h"
#include "core/distances.h"
#include "core/random.h"
#include "diversity/diversitytestdata.h"
#include "support/numkit.h"
#include "support/testkit.h"

namespace {

// One column of values with their groups (1..), as the multivariate tests take a selection.
Tmyarray oneColumn(const std::vector<double>& values, const std::vector<int>& groups) {
    Tmyarray a;
    a.numrows = int(values.size());
    a.numcolumns = 1;
    a.arr = newMatrix(a.numrows, 1);
    a.group1nums.assign(values.size() + 1, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        a.arr[i + 1][1] = values[i];
        a.group1nums[i + 1] = groups[i];
        a.numgroups1 = std::max(a.numgroups1, groups[i]);
    }
    a.numgroups = 1;
    return a;
}

// 0.1 0.4 0.6 0.7 against 0.2 0.3 0.5 0.8: equal means, so the among-group sum of squares and F
// are 0 in exact arithmetic, the least any labelling gives. Other splits with equal means give
// F = 0 too, rounded a little below it. Group 3 lies apart.
const std::vector<double> equalMeans = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
const std::vector<int> equalMeansGroups = {1, 2, 2, 1, 2, 1, 1, 2};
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

// The 2.5 % and 97.5 % limits of the first component's share of variance, from a bootstrap of
// 999 replicates of specimens whose single 3-D landmark lies on the line (t, 2t + 1, 0.5 - 3t).
std::pair<double, double> landmarkLineBootstrap() {
    Tmyarray a;
    a.arr.push_back({});
    for (int i = 1; i <= 12; ++i) {
        const double t = 0.7 * i + 0.1 * (i % 3);
        a.arr.push_back({0, t, 2 * t + 1, 0.5 - 3 * t});
        a.rownames << QString::number(i);
    }
    a.numrows = 12;
    a.numcolumns = 3;
    a.colnames = QStringList{"x1", "y1", "z1"};
    a.datatypes = QStringList{"-", "-", "-"};
    a.datacolnums = {0, 4, 5, 6};
    landpca::Options o;
    o.bootn = 999;
    const pca::Analysis an = landpca::analyse(a, o);
    if (!an.error.isEmpty() || an.bootn != 999) return {NAN, NAN};
    const pca::BootstrapResult b =
        pca::bootstrap(an.bootFrom, an.M, an.N, an.V, an.numcomp, false, an.bootn, {}, 500);
    if (!b.error.isEmpty()) return {NAN, NAN};
    return {b.eiglo[1], b.eighi[1]};
}

// How many of 1000 simulated series of 10 events over T = 1 end off T (scaling the last time
// x_N by T/x_N leaves it off T for about one series in seven).
double pointSpectrumSeriesOffT(int k) {
    TarrayD x(11, 0.0);
    int off = 0;
    for (int s = 0; s < 1000; ++s) {
        pointspectrum::gammaSeries(x, 10, k, 1.0);
        off += x[1] != 0.0 || x[10] != 1.0;
    }
    return off;
}

// 1 when the fit of two normal components to the waiting times from the starts (0.2, 0.8) and
// four times (0.8, 0.2) of the range keeps the first start's labels (mean 1 below mean 2).
double mixtureFirstOfSwappedStartsWins() {
    const TarrayD waiting = numkit::dataColumn("faithful.tsv", 2);
    const double r[10] = {0.2, 0.8, 0.8, 0.2, 0.8, 0.2, 0.8, 0.2, 0.8, 0.2};
    int draw = 0;
    const mixture::Fit fit = mixture::fit(waiting, int(waiting.size()) - 1, mixture::Normal, 2,
                                          [&] { return r[draw++ % 10]; });
    if (!fit.error.isEmpty()) return NAN;
    return fit.best.mu[1] < fit.best.mu[2] ? 1.0 : 0.0;
}

// A selection of the rows given, one group, columns of plain numbers.
Tmyarray selection(const std::vector<std::vector<double>>& rows) {
    Tmyarray t;
    t.numrows = int(rows.size());
    t.numcolumns = int(rows[0].size());
    t.arr = newMatrix(t.numrows, t.numcolumns);
    for (int i = 1; i <= t.numrows; ++i) {
        t.rownames << QString::number(i);
        for (int j = 1; j <= t.numcolumns; ++j)
            t.arr[i][j] = rows[std::size_t(i - 1)][std::size_t(j - 1)];
    }
    for (int j = 1; j <= t.numcolumns; ++j) {
        t.colnames << QString::number(j);
        t.datatypes << QStringLiteral("-");
    }
    t.group1nums = TarrayI(std::size_t(t.numrows) + 1, 1);
    t.numgroups1 = 1;
    return t;
}

// A limit of the PCA bootstrap of rows[i][j] (variance-covariance, B replicates after
// rtlRandSeed(seed)): the lower (upper false) limit of component k's share in percent.
double pcaShareLimit(const std::vector<std::vector<double>>& rows, int B, int seed, int k,
                     bool upper) {
    const Tmyarray t = selection(rows);
    pca::Options o;
    o.bootn = B;
    const pca::Analysis a = pca::analyse(t, o);
    if (!a.error.isEmpty()) return NAN;
    rtlRandSeed(seed);
    const pca::BootstrapResult r = pca::bootstrap(a.bootFrom, a.M, a.N, a.V, a.numcomp, false, B);
    if (!r.error.isEmpty()) return NAN;
    return upper ? r.eighi[k] : r.eiglo[k];
}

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
        {"Two-sample permutation of variances, equal spreads (0.1 0.2 0.3 against 1.1 1.2 1.3): "
         "F is 1 in exact arithmetic and no shuffle's ratio is below it, p = 1",
         [] {
             const TarrayD a{0, 0.1, 0.2, 0.3}, b{0, 1.1, 1.2, 1.3};
             const double va = variance(a), vb = variance(b);
             double p = NAN;
             permvariances(a, b, p, std::max(va, vb) / std::min(va, vb), 999);
             return p;
         },
         1.0, 0.0},
        {"Raup-Crick of two rows present in every column: each random pair shares every "
         "column, as observed, so the probability is 1/2 and the distance 0.5",
         [] {
             Tmyarray a;
             a.arr = {{}, {0, 1, 2, 3, 4}, {0, 5, 1, 1, 2}};
             a.numrows = 2;
             a.numcolumns = 4;
             for (int c = 0; c < 4; ++c) a.datatypes << "-";
             TarrayDD d;
             int err = 0;
             distraupcrick(a, d, 2, 4, err, true);
             return err == 0 ? d[2][1] : NAN;
         },
         0.5, 0.0},
        {"Landmark PCA bootstrap (one 3-D landmark, twelve specimens on a line): every "
         "replicate puts all its variance on the first component, Eig 2.5% = 100",
         [] { return landmarkLineBootstrap().first; }, 100.0, 1e-9},
        {"The same, Eig 97.5% = 100", [] { return landmarkLineBootstrap().second; }, 100.0, 1e-9},
        {"Paired exact sign-flip, differences of equal magnitude 0.1 (four +, one -): |mean| is at "
         "least the observed 0.06 when the signs differ in number by 3 or more, "
         "C(5,0)+C(5,1)+C(5,4)+C(5,5) = 12 of 32 patterns",
         [] {
             return twosamplepaired::exactSignFlipP({0, 0.1, 0.1, 0.1, -0.1, 0.1}, 5);
         },
         0.375, 0.0},
        {"Kolmogorov-Smirnov permutation of a sample against itself: D = 0, every shuffle counts",
         [] {
             const TarrayD x{0, 0.1, 0.7, 0.3, 1.9};
             return twosample::kstests(x, x, 99).permP;
         },
         1.0, 0.0},
        {"Mann-Whitney Monte Carlo with all values equal: no exchange changes U, p = 1",
         [] {
             return twosample::mannwhit({0, 0.3, 0.3}, {0, 0.3, 0.3, 0.3}, 2, 3, 99).permsig;
         },
         1.0, 0.0},
        {"Variance-ratio permutation of equal values: every shuffle has a zero variance and none "
         "is valid, p = (0 + 1)/(0 + 1)",
         [] {
             double p = NAN;
             permvariances({0, 0.1, 0.1, 0.1}, {0, 0.1, 0.1, 0.1, 0.1}, p, 1.0, 99);
             return p;
         },
         1.0, 0.0},
        {"Coefficient-of-variation bootstrap of equal values: every resample has CV 0, basic "
         "interval (0, 0)",
         [] {
             const twosample::CvTestResult r =
                 twosample::cvartests({0, 0.1, 0.1, 0.1}, {0, 1, 2, 3}, 99);
             return std::fabs(r.conf1Lo) + std::fabs(r.conf1Hi);
         },
         0.0, 0.0},
        {"Summary bootstrap of equal values 0.1: every resample's mean is 0.1 up to rounding, "
         "the percentile limits of the mean are 0.1",
         [] {
             unisummary::SummaryOptions o;
             o.bootstrap = true;
             o.type = unisummary::BootType::Percentile;
             o.nboot = 99;
             const auto s = unisummary::summarize({{0, 0.1, 0.1, 0.1}}, {"x"}, o);
             return s[0].lower[unisummary::rowMean] + s[0].upper[unisummary::rowMean];
         },
         0.2, 1e-15},
        {"Contingency Monte Carlo, table [[1, 0], [0, 1]]: the two tables of its margins have the "
         "same chi-square, every replicate ties, p = 1",
         [] {
             const TarrayII t{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
             return contingency::montecarl(t, 2, 2, contingency::cntab1(t, 2, 2).chisq, 99).p;
         },
         1.0, 0.0},
        {"Contingency Monte Carlo, a sample equal to its expected values: X = 0, every replicate "
         "counts, p = 1",
         [] {
             const TarrayD o{0, 10, 20, 30};
             return contingency::montecarl_exp(o, o, 3, 99).p;
         },
         1.0, 0.0},
        {"One-way PERMANOVA, two groups with equal means: F = 0, p = 1",
         [] {
             return permanova::permanova(oneColumn(equalMeans, equalMeansGroups),
                                         SimilarityIndex::Euclidean, 999, {})
                 .p;
         },
         1.0, 0.0},
        {"One-way PERMANOVA, the same two groups as a pair beside a third group: p = 1",
         [] {
             std::vector<double> values = equalMeans;
             std::vector<int> groups = equalMeansGroups;
             for (double v : {1.5, 1.6, 1.8, 1.9}) {
                 values.push_back(v);
                 groups.push_back(3);
             }
             return permanova::permanova(oneColumn(values, groups), SimilarityIndex::Euclidean, 999,
                                         {})
                 .pairs.p[2][1];
         },
         1.0, 0.0},
        {"Point events spectrum, k = 2: every simulated series ends exactly at T (its last event "
         "keeps weight 1 at every period, as the observed one's)",
         [] { return pointSpectrumSeriesOffT(2); }, 0.0, 0.0},
        {"Point events spectrum, k = 3: the same", [] { return pointSpectrumSeriesOffT(3); }, 0.0,
         0.0},
        {"Mixture analysis, Old Faithful's waiting times, two normal components: the second to "
         "fifth starts are the first with its means swapped and reach its fit with the labels "
         "swapped, an equal log likelihood; the first start wins, its component 1 the shorter "
         "waits (rounding put the second start's likelihood above it)",
         [] { return mixtureFirstOfSwappedStartsWins(); }, 1.0, 0.0},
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
        // The PCA bootstrap matches each axis of the analysis to the replicate axis whose
        // coefficients correlate best with its own, the first of equal candidates winning. With
        // two variables every correlation of two coefficients is +-1: the first candidate, the
        // replicate's larger eigenvalue, is always PC 1.
        {"PCA bootstrap, two exactly collinear columns (y = 2x): PC 1 has 100 % in every "
         "replicate, lower limit 100",
         [] {
             return pcaShareLimit({{1, 2},
                                   {2, 4},
                                   {3, 6},
                                   {5, 10},
                                   {8, 16},
                                   {13, 26},
                                   {21, 42},
                                   {34, 68},
                                   {55, 110},
                                   {89, 178}},
                                  200, 5489, 1, false);
         },
         100.0, 1e-9},
        {"PCA bootstrap, two variables: PC 1 is the larger share of every replicate, so its "
         "lower limit is at least 50 (min(limit, 50) = 50)",
         [] {
             return std::min(50.0, pcaShareLimit({{1.4, 0.2},
                                                  {4.7, 1.4},
                                                  {6.0, 2.5},
                                                  {1.3, 0.4},
                                                  {4.5, 1.5},
                                                  {5.1, 1.9},
                                                  {1.5, 0.1},
                                                  {3.9, 1.1},
                                                  {5.9, 2.1},
                                                  {1.7, 0.5},
                                                  {4.0, 1.3},
                                                  {5.6, 1.8}},
                                                 1000, 5489, 1, false));
         },
         50.0, 0.0},
        // K-means from random starting rows: a row at equal distances from two centres goes to
        // the lower cluster number. 0.3 lies 0.2 from both starts 0.5 and 0.1, but 0.3 - 0.1
        // rounds below 0.2: taken as nearer, cluster 2 would become {0.1, 0.3} and keep it.
        {"K-means, a row equidistant from two centres joins the lower cluster: 0.3 from starts "
         "0.5 and 0.1 ends in cluster 1",
         [] {
             const TarrayDD x = {{}, {0, 0.5}, {0, 0.1}, {0, 0.3}};
             return double(kmeans::lloyd(x, 3, 1, {0, 1, 2}, 100).cluster[3]);
         },
         1.0, 0.0},
        // Non-metric scaling from eleven starts, the first from principal coordinates, the best
        // rank stress kept (a later run only when strictly lower): points that lie in the plane
        // with all distances different are in rank order from the first start, stress 0.
        {"NMDS, points in the plane with all distances different: rank stress 0",
         [] {
             rtlRandSeed(5);
             return nmds::nmdscompute(selection({{0, 0}, {1, 5}, {3.5, 1}, {7, 2.5}, {2.2, 9}}), {})
                 .beststress;
         },
         0.0, 0.0},
        // Neighbour joining takes the pair of smallest Q = d - (r_i + r_j)/(K - 2), the first
        // in the order (2,1), (3,1), (3,2), (4,1), ... on ties. With four rows the two pairs of
        // one split always tie: Q(3,2) = Q(4,1) = -(d12 + d13 + d24 + d34)/2, here -0.35, which
        // is below the other splits' -0.3 and -0.25. The rounding of the row sums of 0.1, 0.2
        // and 0.3 makes Q(4,1) an ulp smaller. Value: 10 (left child) + right child of the first
        // node made, leaves counted from 0 (row 3 is 2, row 2 is 1).
        {"Neighbour joining, four rows: of the tied pairs (3,2) and (4,1) the first joins first",
         [] {
             const TarrayDD d = {{},
                                 {0, 0.0, 0.1, 0.1, 0.1},
                                 {0, 0.1, 0.0, 0.1, 0.2},
                                 {0, 0.1, 0.1, 0.0, 0.3},
                                 {0, 0.1, 0.2, 0.3, 0.0}};
             neighjoin::NjTree tree;
             neighjoin::NjWork work;
             if (!neighjoin::neighjoin(d, 4, neighjoin::Rooting::FinalBranch, tree, work))
                 return -1.0;
             return 10.0 * tree[4].left + tree[4].right;
         },
         21.0, 0.0},
        // Hierarchical clustering joins a cluster to its most similar one, the first in list
        // order on ties. Similarities (negated distances) of four rows: the first pass joins rows
        // 1 and 2 alone (node 4); then row 3 is as similar to {1, 2}, (-0.1 - 0.2)/2 = -0.15, as
        // to row 4, -0.15, and {1, 2} comes first. The mean rounds to -0.15000000000000002.
        // Value: 10 (left child) + right child of the second node made (row 3 is leaf 2).
        {"UPGMA, a cluster as similar to two others joins the first in the list",
         [] {
             const TarrayDD s = {{},
                                 {0, 0.0, -0.05, -0.1, -0.9},
                                 {0, -0.05, 0.0, -0.2, -0.9},
                                 {0, -0.1, -0.2, 0.0, -0.15},
                                 {0, -0.9, -0.9, -0.15, 0.0}};
             cluster::ClusterTree tree;
             cluster::ClusterWork work;
             cluster::makeLeaves(tree, 4, 0.0);
             if (!cluster::pairgroup(s, 4, false, false, tree, work)) return -1.0;
             return 10.0 * tree.nodes[5].left + tree.nodes[5].right;
         },
         24.0, 0.0},
        // Ward's method takes, for each cluster, the partner of least increase of the
        // within-group sum of squares, the first on ties: row 1 (0.3) lies 0.2 from row 2 (0.5)
        // and from row 3 (0.1), both increases 0.02; 0.3 - 0.1 rounds below 0.2. Value: 10 (left
        // child) + right child of the first node made.
        {"Ward, a row equally near two others joins the first",
         [] {
             const TarrayDD x = {{}, {0, 0.3}, {0, 0.5}, {0, 0.1}};
             cluster::ClusterTree tree;
             cluster::ClusterWork work;
             cluster::makeLeaves(tree, 3, 0.0);
             if (!cluster::ward(x, 3, 1, tree, work)) return -1.0;
             return 10.0 * tree.nodes[3].left + tree.nodes[3].right;
         },
         1.0, 0.0},
        // Discriminant analysis classifies a row to the group of least Mahalanobis distance,
        // the first group on a tie. Row 9, (0.4, 0.2), lies halfway between the means (0.3, 0.2)
        // and (0.5, 0.2) of groups 1 and 2, which are mirror images of each other about it, and
        // far from group 3's; so it does with its own row left out. Value: 10 x its class + its
        // jackknifed class.
        {"Discriminant analysis, a row halfway between two group means goes to the first",
         [] {
             const double v[12][2] = {{0.2, 0.1}, {0.4, 0.3},  {0.2, 0.3},  {0.4, 0.1},
                                      {0.4, 0.1}, {0.6, 0.3},  {0.4, 0.3},  {0.6, 0.1},
                                      {0.4, 0.2}, {20.4, 0.2}, {20.4, 2.2}, {20.4, -1.8}};
             TarrayDD x = newMatrix(12, 2);
             TarrayI groups(13, 0);
             for (int i = 1; i <= 12; ++i) {
                 x[i][1] = v[i - 1][0];
                 x[i][2] = v[i - 1][1];
                 groups[std::size_t(i)] = (i - 1) / 4 + 1;
             }
             const discrim::CvaResult r = discrim::cva(x, 12, 2, groups, 3);
             return 10.0 * r.classified[9] + r.jackknifed[9];
         },
         11.0, 0.0},
        // The semivariogram's "Optimize" fits each model at ranges maxxsemi/2 + maxxsemi i/1000,
        // i = 0..1000, keeping the first fit of least residual sum of squares. Equal
        // semivariances in every bin are fitted exactly (nugget 0.3, scale 0) by every model and
        // range: the first, spherical at range 4/2 = 2, is kept. Value: 10 x model + range.
        {"Semivariogram optimisation, semivariances all equal: the first fit, spherical at range 2",
         [] {
             mat::Bins b;
             b.maxxsemi = 4;
             b.bindvec = {0, 0.5, 1.5, 2.5, 3.5};
             b.binsvec = {0, 0.3, 0.3, 0.3, 0.3};
             const mat::ModelParams o = mat::optimize(b, 4);
             return 10.0 * int(o.model) + o.range;
         },
         2.0, 0.0},
    };
    for (const KnownAnswer& c : cases) EXPECT_NEAR(c.value(), c.expected, c.tolerance) << c.what;
}
