// The resampling windows on data whose answers are known without replaying their random steps:
// a sample equal to its whole pool, a permutation that cannot change the statistic, a bootstrap
// of identical values, and resampled statistics that equal the observed one in exact arithmetic.
// Each row calls the window's computation; its expected value is worked out by hand (the row
// says how).
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "analyses/multivariate/MATCalc.h"
#include "analyses/multivariate/clusterCalc.h"
#include "analyses/multivariate/discrimCalc.h"
#include "analyses/multivariate/kmeansCalc.h"
#include "analyses/multivariate/neighjoinCalc.h"
#include "analyses/multivariate/nmdsCalc.h"
#include "analyses/multivariate/pcaCalc.h"
#include "core/random.h"
#include "support/testkit.h"

namespace {

struct KnownAnswer {
    const char* what;
    std::function<double()> value;
    double expected;
    double tolerance;  // absolute
};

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
