// Neighbour joining: the tree of ape::nj (topology and branch lengths), negative lengths moved
// to the sibling, outgroup rooting and the bootstrap's invariants.
// Data: the first twelve states of USArrests (R's datasets::USArrests); reference values from
// neighjoin_reference.R beside this file.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "analyses/multivariate/neighjoinCalc.h"
#include "core/random.h"
#include "support/testkit.h"

namespace neighjoin {

namespace {

const double usarrests[12][4] = {{13.2, 236, 58, 21.2}, {10, 263, 48, 44.5},  {8.1, 294, 80, 31},
                                 {8.8, 190, 50, 19.5},  {9, 276, 91, 40.6},   {7.9, 204, 78, 38.7},
                                 {3.3, 110, 77, 11.1},  {5.9, 238, 72, 15.8}, {15.4, 335, 80, 31.9},
                                 {17.4, 211, 60, 25.8}, {5.3, 46, 83, 20.2},  {2.6, 120, 54, 14.2}};

Tmyarray matrixOf(int M, int N, const double* values) {
    Tmyarray a;
    a.numrows = M;
    a.numcolumns = N;
    a.arr = newMatrix(M, N);
    for (int i = 1; i <= M; ++i) {
        for (int j = 1; j <= N; ++j) a.arr[i][j] = values[(i - 1) * N + (j - 1)];
        a.rownames << QString::number(i);
    }
    for (int j = 1; j <= N; ++j) a.datatypes << "-";
    return a;
}

// Every branch as the set of rows on its side away from row 1, with its length; the two
// branches at a final-branch root are one edge of the unrooted tree.
std::map<std::set<int>, double> splitsOf(const NjTree& t) {
    const int M = t.leafCount;
    std::vector<std::set<int>> below(t.nodes.size());
    std::map<std::set<int>, double> out;
    auto side = [M](std::set<int> s) {
        if (!s.count(1)) return s;
        std::set<int> c;
        for (int k = 1; k <= M; ++k)
            if (!s.count(k)) c.insert(k);
        return c;
    };
    for (std::size_t k = 0; k < t.nodes.size(); ++k) {
        const NjNode& n = t.nodes[k];
        if (n.isLeaf()) {
            below[k] = {n.index};
            continue;
        }
        below[k] = below[std::size_t(n.left)];
        below[k].insert(below[std::size_t(n.right)].begin(), below[std::size_t(n.right)].end());
        out[side(below[std::size_t(n.left)])] += n.lbranchlength;
        out[side(below[std::size_t(n.right)])] += n.rbranchlength;
    }
    return out;
}

TarrayDD distancesOf(const Tmyarray& a) {
    TarrayDD d;
    int err = 0;
    computeDistance(SimilarityIndex::Euclidean, a, d, a.numrows, a.numcolumns, err);
    return d;
}

class NeighjoinCalc : public VornTest {};

}  // namespace

TEST_F(NeighjoinCalc, TreeAgreesWithApe) {
    const Tmyarray a = matrixOf(12, 4, &usarrests[0][0]);
    // ape::nj(dist(x)): each edge by the rows below it (ape's own rooting) and its length.
    const std::vector<std::pair<std::set<int>, double>> ape = {
        {{8}, 8.15737355618026},
        {{2, 3, 5, 9}, 19.3761378196756},
        {{3, 5, 9}, 20.7310969443142},
        {{3, 9}, 15.3166572905756},
        {{3}, 1.30724436477501},
        {{9}, 40.3472872014304},
        {{5}, 5.9435344099362},
        {{2}, 12.4180290839926},
        {{1, 4, 6, 7, 10, 11, 12}, 2.51186940633215},
        {{4, 6, 7, 10, 11, 12}, 17.6663960534837},
        {{4, 6, 7, 11, 12}, 5.99808380602766},
        {{4, 7, 11, 12}, 16.2349126076265},
        {{7, 11, 12}, 63.3745354886879},
        {{7, 11}, 14.4375287092707},
        {{7}, 1.54687551839062},
        {{11}, 63.4054916440154},
        {{12}, 5.60221447508318},
        {{4}, 3.86208749204697},
        {{6}, 10.264373609613},
        {{10}, 4.93333767218124},
        {{1}, 5.1242559452209},
    };
    for (Rooting rooting : {Rooting::FinalBranch, Rooting::Outgroup}) {
        SCOPED_TRACE(int(rooting));
        NjTree t;
        NjWork w;
        ASSERT_TRUE(neighjoin::neighjoin(distancesOf(a), 12, rooting, t, w));
        const auto splits = splitsOf(t);
        ASSERT_EQ(splits.size(), ape.size());
        for (const auto& [rows, length] : ape) {
            std::set<int> s = rows;
            if (s.count(1)) {
                std::set<int> c;
                for (int k = 1; k <= 12; ++k)
                    if (!s.count(k)) c.insert(k);
                s = c;
            }
            const auto it = splits.find(s);
            ASSERT_NE(it, splits.end());
            EXPECT_NEAR(it->second, length, 1e-9 * length);
        }
        EXPECT_EQ(t[t.root].nodesabove, 12);
        EXPECT_EQ(t[t.root].parent, -1);
    }
}

TEST_F(NeighjoinCalc, NegativeLengthsMoveToTheSibling) {
    // A user matrix whose second join estimates -2 for row 2 (ape::nj gives 3 and -2, by hand
    // in the comments of neighjoin_reference.R): the program gives 1 and 0. First join rows 3
    // and 1 (Q = -11, the first of two ties) at 0.5 and 3.5; then rows 4 and 2; the root
    // halves the last distance, 3.
    const double m[] = {0, 5, 4, 9, 5, 0, 1, 1, 4, 1, 0, 7, 9, 1, 7, 0};
    const Tmyarray a = matrixOf(4, 4, m);
    TarrayDD d;
    distuser(a, d, 4, 4);
    NjTree t;
    NjWork w;
    ASSERT_TRUE(neighjoin::neighjoin(d, 4, Rooting::FinalBranch, t, w));
    const NjNode& root = t[t.root];
    EXPECT_DOUBLE_EQ(root.lbranchlength, 1.5);
    EXPECT_DOUBLE_EQ(root.rbranchlength, 1.5);
    const NjNode& u = t[root.left];
    const NjNode& v = t[root.right];
    EXPECT_EQ(t[u.left].index, 3);
    EXPECT_EQ(t[u.right].index, 1);
    EXPECT_DOUBLE_EQ(u.lbranchlength, 0.5);
    EXPECT_DOUBLE_EQ(u.rbranchlength, 3.5);
    EXPECT_EQ(t[v.left].index, 4);
    EXPECT_EQ(t[v.right].index, 2);
    EXPECT_DOUBLE_EQ(v.lbranchlength, 1.0);
    EXPECT_DOUBLE_EQ(v.rbranchlength, 0.0);
}

TEST_F(NeighjoinCalc, AFarRowDoesNotWidenTheTiesOfOtherPairs) {
    // Rows 0, 1, 1.999997, 3 and 1E6 (far_row_ties.py beside this file): Q of rows 5 and 4 is
    // 4E-6 below Q of rows 2 and 1, the first pair in order, both near -666669. The Q carry the
    // rounding of their row sums, about 1E6 and 4E6 (some units in the last place of 1E6 each),
    // not of the largest row sum taken for every pair: rows 5 and 4 join first. Their estimates
    // are 999997 and 0 once the negative one has moved, and no branch is negative.
    const double x[] = {0, 1, 1.999997, 3, 1e6};
    const NjResult r = njCompute(matrixOf(5, 1, x), {});
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    const NjTree& t = r.tree;
    const NjNode& first = t[5];
    EXPECT_EQ(t[first.left].index, 5);
    EXPECT_EQ(t[first.right].index, 4);
    EXPECT_NEAR(first.lbranchlength, 999997, 1e-6);
    EXPECT_EQ(first.rbranchlength, 0.0);
    for (const NjNode& n : t.nodes) {
        EXPECT_GE(n.lbranchlength, 0.0);
        EXPECT_GE(n.rbranchlength, 0.0);
    }
}

TEST_F(NeighjoinCalc, SmallTreesAndOutgroupRooting) {
    // Two rows: the root joins them at d/2 each.
    const double two[] = {0, 0, 3, 4};
    NjTree t;
    NjWork w;
    ASSERT_TRUE(
        neighjoin::neighjoin(distancesOf(matrixOf(2, 2, two)), 2, Rooting::FinalBranch, t, w));
    EXPECT_DOUBLE_EQ(t[t.root].lbranchlength, 2.5);
    EXPECT_DOUBLE_EQ(t[t.root].rbranchlength, 2.5);
    // Three rows on a line at 0, 1, 3: one join (divisor K - 2 = 1), then the root.
    const double three[] = {0, 1, 3};
    ASSERT_TRUE(
        neighjoin::neighjoin(distancesOf(matrixOf(3, 1, three)), 3, Rooting::FinalBranch, t, w));
    // r = (4, 3, 5); pairs (2,1): 1 - 7 = -6, (3,1): 3 - 9 = -6, (3,2): 2 - 8 = -6: the first,
    // rows 2 and 1, join: L2 = 1/2 + (3 - 4)/2 = 0, L1 = 1; then row 3 at (3 + 2 - 1)/2 = 2.
    const NjNode& root = t[t.root];
    const NjNode& j = t[root.right];
    EXPECT_EQ(t[root.left].index, 3);
    EXPECT_EQ(t[j.left].index, 2);
    EXPECT_EQ(t[j.right].index, 1);
    EXPECT_DOUBLE_EQ(j.lbranchlength, 0.0);
    EXPECT_DOUBLE_EQ(j.rbranchlength, 1.0);
    EXPECT_DOUBLE_EQ(root.lbranchlength, 1.0);
    EXPECT_DOUBLE_EQ(root.rbranchlength, 1.0);
    // Outgroup: row 1 hangs below the join, whose length to the old root (1) and the root's
    // other branch (1) become one branch of 2 to row 3. The root halves row 1's branch.
    const NjTree o = reroot(t);
    const NjNode& r = o[o.root];
    EXPECT_EQ(o[r.left].index, 1);
    EXPECT_DOUBLE_EQ(r.lbranchlength, 0.5);
    EXPECT_DOUBLE_EQ(r.rbranchlength, 0.5);
    const NjNode& p = o[r.right];
    EXPECT_EQ(p.nodesabove, 2);
    // The join turned around: row 1's slot now leads to row 3 through the vanished root.
    EXPECT_EQ(o[p.left].index, 2);
    EXPECT_DOUBLE_EQ(p.lbranchlength, 0.0);
    EXPECT_EQ(o[p.right].index, 3);
    EXPECT_DOUBLE_EQ(p.rbranchlength, 2.0);
    // A leaf right below the final-branch root: the same tree, the root in its branch's middle.
    const NjTree again = reroot(o);
    EXPECT_EQ(leafOrder(again), leafOrder(o));
    EXPECT_DOUBLE_EQ(again[again.root].lbranchlength, 0.5);
}

TEST_F(NeighjoinCalc, BootstrapAndChecks) {
    setseed(-2);
    const Tmyarray a = matrixOf(12, 4, &usarrests[0][0]);
    NjOptions o;
    o.bootn = 120;
    const NjResult r = njCompute(a, o);
    ASSERT_FALSE(r.tree.empty());
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_EQ(bootValue(r.tree[r.tree.root], 120), 100);
    for (const NjNode& n : r.tree.nodes) {
        EXPECT_GE(n.numrep, 0);
        EXPECT_LE(n.numrep, 120);
    }
    using S = SimilarityIndex;
    struct Case {
        int bootn;
        S index;
        int M;
        const char* message;
    };
    const Case cases[] = {
        {-5, S::Mixed, 5000, ""},
        {1, S::Euclidean, 4096, "Maximum 4095 rows in bootstrap mode"},
        {1, S::UserSimilarity, 10, "Can not bootstrap a user-defined distance matrix"},
        {1, S::Mixed, 10, "Can not bootstrap in mixed-distance mode"},
        {1, S::Tamura, 10, ""},
    };
    for (const Case& c : cases) {
        NjOptions k;
        k.bootn = c.bootn;
        k.index = c.index;
        EXPECT_EQ(checkOptions(k, c.M), QString(c.message));
    }
}

TEST_F(NeighjoinCalc, FailedDistancesAreReportedInTheResult) {
    // Rows 1 and 2 share no known value: the measure shows its own box during the computation,
    // and the joining's failure comes back in the result for the window to show after it.
    const double values[] = {1, missing, missing, 2, 3, 4};
    const NjResult r = njCompute(matrixOf(3, 2, values), NjOptions());
    EXPECT_TRUE(r.tree.empty());
    EXPECT_EQ(r.error, "Ill conditioned data, cannot cluster");
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Matrix contains pairs of rows with no common known values"});
}
TEST_F(NeighjoinCalc, AnOffsetKeepsTheTopology) {
    // Tables of six rows and three columns in hundredths over 0 .. 0.3, as they are and moved
    // by 1E6 and 1E9 (coordinates of a projected map, timestamps): the distances are the same
    // up to the rounding of the moved values, some units in the last place of 1E9 (about
    // 1E-7), while distinct Q of such tables differ by far more. The unrooted tree, its splits,
    // must not depend on the offset.
    std::mt19937 gen(20261217);
    std::uniform_int_distribution<int> hundredths(0, 30);
    for (int table = 0; table < 100; ++table) {
        double x[18];
        for (double& v : x) v = hundredths(gen) / 100.0;
        const NjResult asIs = njCompute(matrixOf(6, 3, x), {});
        ASSERT_TRUE(asIs.error.isEmpty());
        std::set<std::set<int>> splits;
        for (const auto& [s, len] : splitsOf(asIs.tree)) splits.insert(s);
        for (double offset : {1e6, 1e9}) {
            double y[18];
            for (int k = 0; k < 18; ++k) y[k] = x[k] + offset;
            const NjResult moved = njCompute(matrixOf(6, 3, y), {});
            std::set<std::set<int>> movedSplits;
            for (const auto& [s, len] : splitsOf(moved.tree)) movedSplits.insert(s);
            EXPECT_EQ(movedSplits, splits) << "table " << table << " at " << offset;
        }
    }
}

}  // namespace neighjoin
