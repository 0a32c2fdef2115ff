// Hierarchical clustering computations: trees against R's hclust, the constrained
// post-processing and tie rules by hand, the cophenetic correlation, the option checks and the
// bootstrap's invariants.
// Data: the first twelve states of USArrests (McNeil 1977, R's datasets::USArrests).
// Reference values: cluster_reference.R beside this file.
#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "analyses/multivariate/clusterCalc.h"
#include "analyses/multivariate/kmeansCalc.h"
#include "analyses/multivariate/treefile.h"
#include "core/messages.h"
#include "core/random.h"
#include "core/resampling.h"
#include "support/offsetforms.h"
#include "support/testkit.h"

namespace cluster {

namespace {

const double usarrests[12][4] = {{13.2, 236, 58, 21.2}, {10, 263, 48, 44.5},  {8.1, 294, 80, 31},
                                 {8.8, 190, 50, 19.5},  {9, 276, 91, 40.6},   {7.9, 204, 78, 38.7},
                                 {3.3, 110, 77, 11.1},  {5.9, 238, 72, 15.8}, {15.4, 335, 80, 31.9},
                                 {17.4, 211, 60, 25.8}, {5.3, 46, 83, 20.2},  {2.6, 120, 54, 14.2}};

Tmyarray matrixOf(const std::vector<std::vector<double>>& rows) {
    Tmyarray a;
    a.numrows = int(rows.size());
    a.numcolumns = rows.empty() ? 0 : int(rows[0].size());
    a.arr = newMatrix(a.numrows, a.numcolumns);
    for (int i = 1; i <= a.numrows; ++i) {
        for (int j = 1; j <= a.numcolumns; ++j)
            a.arr[i][j] = rows[std::size_t(i - 1)][std::size_t(j - 1)];
        a.rownames << QString::number(i);
    }
    for (int j = 1; j <= a.numcolumns; ++j) {
        a.colnames << QString("C%1").arg(j);
        a.datatypes << "-";
    }
    a.rowcolors.assign(std::size_t(a.numrows) + 1, 0xFF000000);
    return a;
}

Tmyarray usArrests() {
    std::vector<std::vector<double>> rows;
    for (const auto& r : usarrests) rows.emplace_back(std::begin(r), std::end(r));
    return matrixOf(rows);
}

// Every internal node as its set of objects and its level.
std::map<std::set<int>, double> clustersOf(const ClusterTree& t) {
    std::map<std::set<int>, double> out;
    std::vector<std::set<int>> sets(t.nodes.size());
    for (std::size_t k = 0; k < t.nodes.size(); ++k) {
        const ClusterNode& n = t.nodes[k];
        if (n.isLeaf()) {
            sets[k] = {n.indx};
        } else {
            sets[k] = sets[std::size_t(n.left)];
            sets[k].insert(sets[std::size_t(n.right)].begin(), sets[std::size_t(n.right)].end());
            out[sets[k]] = n.level;
        }
    }
    return out;
}

struct Cluster {
    std::set<int> objects;
    double height;  // hclust's merge height
    double wgss;    // within-group sum of squares of the cluster
};

// hclust(dist(x), method) of cluster_reference.R.
const std::vector<Cluster> average = {
    {{1, 8}, 16.8062488378579, 0},
    {{3, 5}, 23.1941803045505, 0},
    {{6, 10}, 25.0930269198437, 0},
    {{7, 12}, 25.2804272115801, 0},
    {{4, 6, 10}, 31.1604949409557, 0},
    {{1, 4, 6, 8, 10}, 40.4060050307694, 0},
    {{2, 3, 5}, 45.8473529527086, 0},
    {{2, 3, 5, 9}, 60.8699207211751, 0},
    {{7, 11, 12}, 72.3518967409698, 0},
    {{1, 2, 3, 4, 5, 6, 8, 9, 10}, 82.3269996510449, 0},
    {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 160.24693495874, 0},
};
const std::vector<Cluster> single = {
    {{1, 8}, 16.8062488378579, 0},
    {{3, 5}, 23.1941803045505, 0},
    {{6, 10}, 25.0930269198437, 0},
    {{7, 12}, 25.2804272115801, 0},
    {{4, 6, 10}, 25.5861290546265, 0},
    {{1, 4, 6, 8, 10}, 25.8418265608296, 0},
    {{1, 2, 4, 6, 8, 10}, 37.1770090243957, 0},
    {{3, 5, 9}, 41.6545315662054, 0},
    {{1, 2, 3, 4, 5, 6, 8, 9, 10}, 45.1022172403974, 0},
    {{7, 11, 12}, 64.952367162406, 0},
    {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 70.5870384702461, 0},
};
// ward.D2: the program's level is -sqrt(wgss), wgss = sum of h^2/2 inside the cluster.
const std::vector<Cluster> wardD2 = {
    {{1, 8}, 16.8062488378579, 141.225},
    {{3, 5}, 23.1941803045505, 268.985},
    {{6, 10}, 25.0930269198437, 314.83},
    {{7, 12}, 25.2804272115801, 319.55},
    {{4, 6, 10}, 33.5586054537432, 877.92},
    {{1, 2, 8}, 46.7789482566678, 1235.36},
    {{3, 5, 9}, 58.7920913048685, 1997.24},
    {{1, 2, 4, 6, 8, 10}, 76.4967319563392, 5039.155},
    {{7, 11, 12}, 82.7024788020287, 3739.4},
    {{1, 2, 3, 4, 5, 6, 8, 9, 10}, 163.042424608512, 20327.8111111111},
    {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 336.286803851184, 80611.6183333333},
};

class ClusterCalc : public VornTest {};

ClusterResult run(const Tmyarray& a, Algorithm algorithm,
                  SimilarityIndex index = SimilarityIndex::Euclidean, bool constrained = false) {
    ClusterOptions o;
    o.algorithm = algorithm;
    o.index = index;
    o.constrained = constrained;
    return clusterCompute(a, o);
}

}  // namespace

TEST_F(ClusterCalc, TreesAndHeightsAgreeWithHclust) {
    const Tmyarray a = usArrests();
    struct Case {
        Algorithm algorithm;
        const std::vector<Cluster>* reference;
        double coph;  // cor(cophenetic(h), d); Ward: -d against -sqrt(wgss)
    };
    const Case cases[] = {{Algorithm::PairedGroup, &average, 0.795644733205403},
                          {Algorithm::SingleLinkage, &single, 0.771105855794165},
                          {Algorithm::Ward, &wardD2, 0.792834674862078}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.algorithm));
        const ClusterResult r = run(a, c.algorithm);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.leaflevel, 0.0);
        EXPECT_TRUE(r.distanceLevels);
        const auto found = clustersOf(r.rows);
        ASSERT_EQ(found.size(), c.reference->size());
        for (const Cluster& ref : *c.reference) {
            const auto it = found.find(ref.objects);
            ASSERT_NE(it, found.end());
            const double expected =
                c.algorithm == Algorithm::Ward ? -std::sqrt(ref.wgss) : -ref.height;
            EXPECT_NEAR(it->second, expected, 1e-9 * std::fabs(expected));
        }
        EXPECT_NEAR(r.cophenetic, c.coph, 1e-12);
        // The root joins last: every other node lies above it.
        for (const ClusterNode& n : r.rows.nodes) EXPECT_GE(n.level, r.rows[r.rows.root].level);
    }
}

TEST_F(ClusterCalc, TwoRowsJoinAtTheirSimilarity) {
    const Tmyarray a = matrixOf({{0, 0}, {3, 4}});
    ClusterResult r = run(a, Algorithm::PairedGroup);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(r.rows.nodes.size(), 3u);
    EXPECT_DOUBLE_EQ(r.rows[r.rows.root].level, -5.0);
    EXPECT_TRUE(std::isnan(r.cophenetic));  // one pair: no spread
    // A similarity index: leaves at 1, the join at 1 - d.
    const Tmyarray b = matrixOf({{1, 2, 0}, {1, 0, 3}});
    r = run(b, Algorithm::PairedGroup, SimilarityIndex::BrayCurtis);
    EXPECT_EQ(r.leaflevel, 1.0);
    EXPECT_FALSE(r.distanceLevels);
    EXPECT_DOUBLE_EQ(r.rows[r.rows.root].level, 1 - 5.0 / 7.0);
}

// Single linkage on equally spaced values (0, 2, ..., 14 as integers, 0, 0.2, ..., 1.4 in
// tenths, and so on) joins every pair of neighbours at one level: r is undefined ("Undef") in
// every written form, however the computed distances round. The last value moved to 15 gives
// levels that differ and r = 0.437210748434440, by exact fractions in Python (the cophenetic
// distance of two points of one column under single linkage is the largest gap between them):
//   from fractions import Fraction as F; import math
//   x = [0, 2, 4, 6, 8, 10, 12, 15]; d = []; c = []
//   for i in range(8):
//       for j in range(i):
//           d.append(F(x[i] - x[j])); c.append(max(x[k + 1] - x[k] for k in range(j, i)))
//   md, mc = sum(d) / len(d), sum(c) / len(c)
//   sxy = sum((a - md) * (b - mc) for a, b in zip(d, c))
//   sxx = sum((a - md) ** 2 for a in d); syy = sum((b - mc) ** 2 for b in c)
//   print(float(sxy) / math.sqrt(float(sxx * syy)))
TEST_F(ClusterCalc, CopheneticCorrelationOfOneLevelIsUndefinedInEveryForm) {
    using offsetforms::Written;
    for (Written f : offsetforms::allWritten) {
        SCOPED_TRACE(offsetforms::name(f));
        for (long long last : {14LL, 15LL}) {
            std::vector<std::vector<double>> rows;
            for (long long v : {0LL, 2LL, 4LL, 6LL, 8LL, 10LL, 12LL, last})
                rows.push_back({offsetforms::written(v, f)});
            const ClusterResult r = run(matrixOf(rows), Algorithm::SingleLinkage);
            ASSERT_TRUE(r.error.isEmpty());
            if (last == 14)
                EXPECT_TRUE(std::isnan(r.cophenetic)) << r.cophenetic;
            else
                EXPECT_NEAR(r.cophenetic, 0.437210748434440, 1e-8);
        }
    }
}

TEST_F(ClusterCalc, TiesGoToTheFirstMaximumAndMutualPairs) {
    // Rows at 0, 1, 2: row 2 is equally close to 1 and 3 and takes row 1, the first maximum;
    // row 3 then finds its partner taken. The new node (2, 1) stands in row 2's place, and in
    // the last pass row 3, the cluster examined, becomes the left child of the root.
    const Tmyarray a = matrixOf({{0}, {1}, {2}});
    const ClusterResult r = run(a, Algorithm::PairedGroup);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(leafOrder(r.rows), (std::vector<int>{3, 2, 1}));
    EXPECT_DOUBLE_EQ(r.rows[r.rows.root].level, -1.5);  // mean of d(1,3) = 2 and d(2,3) = 1
}

TEST_F(ClusterCalc, AFarRowDoesNotWidenTheTiesOfNearRows) {
    // Rows 0, 1, 1.9999999, 5 and 1E6 (far_row_ties.py beside this file): rows 2 and 3, at
    // 0.9999999, are closer than rows 1 and 2, at 1, and join first, however far row 5 lies.
    // Taken as tied, rows 1 and 2 would join first and single linkage would then join row 3 at
    // -0.9999999, above its child's -1: a branch of -1E-7 in the saved tree.
    const Tmyarray a = matrixOf({{0}, {1}, {1.9999999}, {5}, {1e6}});
    struct Case {
        Algorithm algorithm;
        std::vector<std::pair<std::set<int>, double>> joins;  // in the order made
    };
    const Case cases[] = {
        {Algorithm::PairedGroup,
         {{{2, 3}, -0.9999999},
          {{1, 2, 3}, -1.49999995},
          {{1, 2, 3, 4}, -120000001.0 / 30000000},
          {{1, 2, 3, 4, 5}, -999998.000000025}}},
        {Algorithm::SingleLinkage,
         {{{2, 3}, -0.9999999},
          {{1, 2, 3}, -1},
          {{1, 2, 3, 4}, -3.0000001},
          {{1, 2, 3, 4, 5}, -999995}}},
        // Ward: the first join at -sqrt(0.9999999^2 / 2).
        {Algorithm::Ward, {{{2, 3}, -0.7071067104758694}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(algorithmNames[int(c.algorithm)]);
        const ClusterResult r = run(a, c.algorithm);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        std::vector<std::set<int>> leaves(r.rows.nodes.size());
        for (std::size_t k = 0; k < r.rows.nodes.size(); ++k) {
            const ClusterNode& n = r.rows.nodes[k];
            if (n.isLeaf()) {
                leaves[k] = {n.indx};
                continue;
            }
            leaves[k] = leaves[std::size_t(n.left)];
            leaves[k].insert(leaves[std::size_t(n.right)].begin(),
                             leaves[std::size_t(n.right)].end());
            const std::size_t j = k - 5;
            if (n.parent >= 0) {
                EXPECT_LE(r.rows[n.parent].level, n.level) << j;
            }
            if (j >= c.joins.size()) continue;
            EXPECT_EQ(leaves[k], c.joins[j].first) << j;
            EXPECT_NEAR(n.level, c.joins[j].second, 1e-9 * std::fabs(c.joins[j].second)) << j;
        }
        const QString newick = treefile::clusterNewick(r.rows, {"A", "B", "C", "D", "E"}, 0);
        EXPECT_FALSE(newick.contains(":-")) << newick.toStdString();
    }
}

TEST_F(ClusterCalc, ConstrainedMergesNeighboursAndLowersParents) {
    // Rows 0, 10, 1, 11 (by hand): rows 2 and 3 join first at -9, then (2,3) with row 1 at
    // -5.5 (mean of -10 and -1), then row 4 at -22/3. The post-processing lowers every parent
    // to its children's -9 and puts the leaves back in row order.
    const Tmyarray a = matrixOf({{0}, {10}, {1}, {11}});
    ClusterOptions o;
    o.constrained = true;
    const ClusterResult r = clusterCompute(a, o);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(leafOrder(r.rows), (std::vector<int>{1, 2, 3, 4}));
    for (const ClusterNode& n : r.rows.nodes) {
        if (!n.isLeaf()) {
            EXPECT_DOUBLE_EQ(n.level, -9.0);
        }
    }
    // Unconstrained, rows 1 and 3 join first.
    const ClusterResult u = run(a, Algorithm::PairedGroup);
    EXPECT_EQ(clustersOf(u.rows).count({1, 3}), 1u);
    // The raw constrained tree, before the post-processing, has a child below its parent.
    ClusterTree t;
    makeLeaves(t, 4, 0.0);
    TarrayDD cmat = newMatrix(4, 4);
    const double x[] = {0, 0, 10, 1, 11};
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) cmat[i][j] = -std::fabs(x[i] - x[j]);
    ClusterWork work;
    ASSERT_TRUE(pairgroup(cmat, 4, false, true, t, work));
    const auto raw = clustersOf(t);
    EXPECT_DOUBLE_EQ(raw.at({2, 3}), -9.0);
    EXPECT_DOUBLE_EQ(raw.at({1, 2, 3}), -5.5);
    EXPECT_DOUBLE_EQ(raw.at({1, 2, 3, 4}), -22.0 / 3.0);
}

TEST_F(ClusterCalc, TwoWayClustersTheColumnsToo) {
    // hclust(dist(t(x)), "average"): columns 1 and 4 at 68.546, then 3 at 187.25, 2 at 665.34.
    Tmyarray a = usArrests();
    ClusterOptions o;
    o.twoway = true;
    const ClusterResult r = clusterCompute(a, o);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_FALSE(r.columns.empty());
    const auto c = clustersOf(r.columns);
    EXPECT_NEAR(c.at({1, 4}), -68.5461888072561, 1e-9);
    EXPECT_NEAR(c.at({1, 3, 4}), -187.2529920886101, 1e-9);
    EXPECT_NEAR(c.at({1, 2, 3, 4}), -665.3402856379395, 1e-9);
}

TEST_F(ClusterCalc, WardRefusesMissingValuesAndFailuresAreReported) {
    Tmyarray a = usArrests();
    a.arr[3][2] = missing;
    ClusterResult r = run(a, Algorithm::Ward);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(r.error, "Missing values not supported");
    EXPECT_TRUE(dialogs().errors().isEmpty());
    // UPGMA copes with it: Euclidean distances over the common columns.
    r = run(a, Algorithm::PairedGroup);
    EXPECT_FALSE(r.rows.empty());
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_TRUE(dialogs().errors().isEmpty());
    // A measure that fails shows its message; the window's comes in the result.
    Tmyarray b = matrixOf({{1, missing}, {missing, 2}, {3, 4}});
    r = run(b, Algorithm::PairedGroup);
    EXPECT_TRUE(r.rows.empty());
    EXPECT_EQ(dialogs().errors(),
              QStringList({"Matrix contains pairs of rows with no common known values"}));
    EXPECT_EQ(r.error, "Ill conditioned data, cannot cluster");
}

TEST_F(ClusterCalc, OptionChecksInTheirOrder) {
    using S = SimilarityIndex;
    struct Case {
        int bootn;
        bool twoway;
        S index;
        int M, N;
        QStringList messages;
        bool stop, resetBoot, uncheck;
        int bootAfter;
    };
    const Case cases[] = {
        {100001, false, S::Euclidean, 10, 3, {"Invalid bootstrap value"}, false, true, false, 0},
        {-1, false, S::Euclidean, 10, 3, {"Invalid bootstrap value"}, false, true, false, 0},
        {100000, false, S::Euclidean, 10, 3, {}, false, false, false, 100000},
        {0,
         true,
         S::Euclidean,
         10,
         1,
         {"At least 2 columns required in two-way mode"},
         true,
         false,
         false,
         0},
        {5,
         false,
         S::Euclidean,
         4096,
         3,
         {"Maximum 4095 rows in bootstrap mode"},
         true,
         true,
         false,
         0},
        {5, false, S::Euclidean, 4095, 3, {}, false, false, false, 5},
        {0, false, S::Euclidean, 4096, 3, {}, false, false, false, 0},
        {5,
         false,
         S::UserDistance,
         10,
         10,
         {"Can not bootstrap a user-defined distance matrix"},
         true,
         true,
         false,
         0},
        {5,
         true,
         S::Euclidean,
         10,
         3,
         {"Bootstrapping not supported in two-way mode"},
         true,
         true,
         false,
         0},
        {5,
         false,
         S::Mixed,
         10,
         3,
         {"Bootstrapping not supported for mixed data"},
         true,
         true,
         false,
         0},
        {5, false, S::Tamura, 10, 3, {}, false, false, false, 5},
        {0,
         true,
         S::Mixed,
         10,
         3,
         {"Mixed data not supported in two-way mode"},
         true,
         false,
         true,
         0},
        // Two-way, the columns are objects too: as many as the rows' matrix can hold.
        {0,
         true,
         S::Euclidean,
         10,
         10001,
         {"Too many columns: 10001. This analysis compares every pair of columns and takes at "
          "most 10000."},
         true,
         false,
         false,
         0},
        {0, true, S::Euclidean, 10, 10000, {}, false, false, false, 0},
        {0, false, S::Euclidean, 10, 10001, {}, false, false, false, 0},
        // A count out of range is reset first, then the two-way check still applies.
        {-3,
         true,
         S::Euclidean,
         10,
         1,
         {"Invalid bootstrap value", "At least 2 columns required in two-way mode"},
         true,
         true,
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.messages.join("; ").toStdString());
        ClusterOptions o;
        o.bootn = c.bootn;
        o.twoway = c.twoway;
        o.index = c.index;
        const OptionCheck k = checkOptions(o, c.M, c.N);
        QStringList shown;  // the boxes in the order the window shows them
        if (!k.notice.isEmpty()) shown << k.notice;
        if (!k.error.isEmpty()) shown << k.error;
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(!k.error.isEmpty(), c.stop);
        EXPECT_EQ(k.resetBoot, c.resetBoot);
        EXPECT_EQ(k.uncheckTwoway, c.uncheck);
        EXPECT_EQ(k.bootn, c.bootAfter);
    }
    int n = 7;
    QString error;
    EXPECT_FALSE(readIntegerCount("abc", n, error));
    EXPECT_EQ(error, "'abc' is not a valid integer value");
    EXPECT_TRUE(readIntegerCount(" 250 ", n, error));
    EXPECT_EQ(n, 250);
}

TEST_F(ClusterCalc, BootstrapCountsReplicatesHoldingEachCluster) {
    setseed(-2);
    // Columns that are all alike: every replicate is the data itself, so every cluster is in
    // every replicate.
    Tmyarray same = matrixOf({{1, 1, 1}, {2, 2, 2}, {4, 4, 4}, {8, 8, 8}, {16, 16, 16}});
    for (Algorithm alg : {Algorithm::PairedGroup, Algorithm::SingleLinkage, Algorithm::Ward}) {
        ClusterOptions o;
        o.algorithm = alg;
        o.bootn = 37;
        const ClusterResult r = clusterCompute(same, o);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(r.bootn, 37);
        for (const ClusterNode& n : r.rows.nodes) {
            if (!n.isLeaf()) {
                EXPECT_EQ(bootValue(n, 37), 100);
            }
        }
    }
    // Real data: the root is in every replicate, other clusters in some; progress every 100.
    Tmyarray a = usArrests();
    ClusterOptions o;
    o.bootn = 250;
    std::vector<long long> ticks;
    const ClusterResult r =
        clusterCompute(a, o, [&ticks](long long done, long long) { ticks.push_back(done); });
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(ticks, (std::vector<long long>{99, 199}));
    EXPECT_EQ(bootValue(r.rows[r.rows.root], 250), 100);
    int below100 = 0;
    for (const ClusterNode& n : r.rows.nodes)
        if (!n.isLeaf()) {
            EXPECT_GE(n.numrep, 0);
            EXPECT_LE(n.numrep, 250);
            below100 += bootValue(n, 250) < 100;
        }
    EXPECT_GT(below100, 0);
    // The data are handed back as they were.
    EXPECT_EQ(a.arr, usArrests().arr);
}

namespace {

// The pair-group passes written out literally: clusters as leaf lists, the link of two clusters
// computed afresh from the objects' similarities at every question (the mean, or the largest),
// every question answered by scanning the whole list. Its tree, as leaf lists left to right
// with levels, is what pairgroup must give, ties included.
std::vector<std::pair<std::vector<int>, double>> literalPairGroup(const TarrayDD& cmat, int M,
                                                                  bool single) {
    struct C {
        std::vector<int> leaves;
    };
    std::vector<C> list;
    for (int k = 1; k <= M; ++k) list.push_back({{k}});
    std::vector<std::pair<std::vector<int>, double>> joins;
    auto link = [&](const C& a, const C& b) {
        double s = 0, m = -1e300;
        for (int p : a.leaves)
            for (int q : b.leaves) {
                s += cmat[p][q];
                m = std::max(m, cmat[p][q]);
            }
        return single ? m : s / double(a.leaves.size() * b.leaves.size());
    };
    while (list.size() > 1) {
        const int K = int(list.size());
        std::vector<int> mate(std::size_t(K), 0);
        for (int i = 1; i < K; ++i) {
            if (mate[std::size_t(i)] != 0) continue;
            double best = -1e20;
            int p = -1;
            for (int j = 0; j < K; ++j)
                if (j != i && link(list[std::size_t(j)], list[std::size_t(i)]) > best) {
                    best = link(list[std::size_t(j)], list[std::size_t(i)]);
                    p = j;
                }
            if (p < 0) continue;
            bool ok = true;
            for (int k = 0; k < K; ++k)
                if (k != p && k != i &&
                    link(list[std::size_t(k)], list[std::size_t(p)]) > best + 1e-10)
                    ok = false;
            if (ok && mate[std::size_t(p)] == 0) {
                mate[std::size_t(i)] = p + 1;
                mate[std::size_t(p)] = -(i + 1);
            }
        }
        std::vector<C> next;
        for (int i = 0; i < K; ++i) {
            if (mate[std::size_t(i)] < 0) continue;
            if (mate[std::size_t(i)] == 0) {
                next.push_back(list[std::size_t(i)]);
                continue;
            }
            const C& l = list[std::size_t(i)];
            const C& r = list[std::size_t(mate[std::size_t(i)] - 1)];
            C n{l.leaves};
            n.leaves.insert(n.leaves.end(), r.leaves.begin(), r.leaves.end());
            joins.push_back({n.leaves, link(l, r)});
            next.push_back(n);
        }
        if (next.size() == list.size()) return {};
        list = next;
    }
    return joins;
}

}  // namespace

TEST_F(ClusterCalc, PassesAgreeWithTheLiteralMethodOnTiedData) {
    // Small integer data with many equal Manhattan distances: every tie is decided by the order
    // rules, and the sums are exact.
    setseed(-11);
    for (int trial = 0; trial < 40; ++trial) {
        const int M = 5 + trial % 23;
        std::vector<std::vector<double>> rows;
        for (int i = 0; i < M; ++i)
            rows.push_back(
                {double(int(ran1() * 4)), double(int(ran1() * 3)), double(int(ran1() * 2))});
        const Tmyarray a = matrixOf(rows);
        TarrayDD cmat;
        int err = 0;
        computeSimilarity(SimilarityIndex::Manhattan, a, cmat, M, 3, err);
        ASSERT_EQ(err, 0);
        for (bool single : {false, true}) {
            SCOPED_TRACE(testing::Message() << "trial " << trial << " single " << single);
            const auto expected = literalPairGroup(cmat, M, single);
            ClusterTree t;
            makeLeaves(t, M, 0.0);
            ClusterWork w;
            ASSERT_TRUE(pairgroup(cmat, M, single, false, t, w));
            std::vector<std::pair<std::vector<int>, double>> got;
            std::vector<std::vector<int>> leaves(t.nodes.size());
            for (std::size_t k = 0; k < t.nodes.size(); ++k) {
                const ClusterNode& n = t.nodes[k];
                if (n.isLeaf()) {
                    leaves[k] = {n.indx};
                    continue;
                }
                leaves[k] = leaves[std::size_t(n.left)];
                leaves[k].insert(leaves[k].end(), leaves[std::size_t(n.right)].begin(),
                                 leaves[std::size_t(n.right)].end());
                got.push_back({leaves[k], n.level});
            }
            ASSERT_EQ(got.size(), expected.size());
            for (std::size_t k = 0; k < got.size(); ++k) {
                EXPECT_EQ(got[k].first, expected[k].first) << k;
                EXPECT_NEAR(got[k].second, expected[k].second, 1e-12) << k;
            }
        }
    }
}

TEST(ClusterOffsets, WardAndKmeansKeepTheirTreeAndClustersAtAnOffset) {
    // Iris rows 1-10, 51-60 and 101-110 (four measurements in tenths), as they are and moved by
    // 1E6 and 1E9: increases and distances carry rounding of some units in the last place of
    // the moved values (about 1E-7 at 1E9), far below the gaps of this table, so Ward's tree,
    // its cophenetic correlation and k-means' clusters must not depend on the offset.
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    std::vector<std::array<double, 4>> rows;
    for (int first : {1, 51, 101})
        for (int r = first; r < first + 10; ++r) {
            const QStringList cells = lines[r].split('\t');
            rows.push_back({cells[1].toDouble(), cells[2].toDouble(), cells[3].toDouble(),
                            cells[4].toDouble()});
        }
    const int M = int(rows.size());
    auto moved = [&](double offset) {
        Tmyarray a;
        a.numrows = M;
        a.numcolumns = 4;
        a.arr = newMatrix(M, 4);
        for (int i = 1; i <= M; ++i) {
            for (int j = 1; j <= 4; ++j)
                a.arr[i][j] = rows[std::size_t(i - 1)][std::size_t(j - 1)] + offset;
            a.rownames << QString::number(i);
        }
        for (int j = 1; j <= 4; ++j) a.datatypes << "-";
        return a;
    };
    ClusterOptions o;
    o.algorithm = Algorithm::Ward;
    const Tmyarray plain = moved(0.0);
    const ClusterResult asIs = clusterCompute(plain, o);
    ASSERT_TRUE(asIs.error.isEmpty());
    const TarrayI starts{0, 1, 11, 21};
    const kmeans::KmeansResult kAsIs = kmeans::lloyd(plain.arr, M, 4, starts, 100);
    for (double offset : {1e6, 1e9}) {
        SCOPED_TRACE(offset);
        const Tmyarray a = moved(offset);
        const ClusterResult r = clusterCompute(a, o);
        ASSERT_TRUE(r.error.isEmpty());
        EXPECT_EQ(leafOrder(r.rows), leafOrder(asIs.rows));
        EXPECT_NEAR(r.cophenetic, asIs.cophenetic, 1e-6);
        EXPECT_EQ(kmeans::lloyd(a.arr, M, 4, starts, 100).cluster, kAsIs.cluster);
    }
}

}  // namespace cluster
