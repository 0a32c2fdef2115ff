// Hierarchical clustering of the rows (and, two-way, the columns) of a data matrix: the
// paired-group method (UPGMA), single linkage and Ward's method, merges restricted to
// neighbouring clusters in row order (constrained), a column bootstrap of the row tree and the
// cophenetic correlation.
//
// Levels are similarities: the larger, the more similar. Distance measures enter as negated
// distances (their similarity twins), Ward's levels are minus the square root of the merged
// cluster's within-group sum of squares, so every algorithm joins the largest values first and
// a parent's level is never above its children's (after the constrained post-processing).
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>
#include <vector>

#include "core/arrays.h"
#include "core/distances.h"
#include "core/progress.h"

namespace cluster {

enum class Algorithm { PairedGroup, SingleLinkage, Ward };
inline constexpr int algorithmCount = 3;
inline constexpr const char* algorithmNames[algorithmCount] = {"Paired group (UPGMA)",
                                                               "Single linkage", "Ward's method"};

// The similarity measures of the window, in the order of the standard list (25 items).
std::vector<SimilarityIndex> measureList();
// True for the measures whose levels are negated distances (the y axis reads "Distance").
bool isDistanceLevel(SimilarityIndex index);

// One node of a tree. Leaves come first in ClusterTree::nodes (node k - 1 is object k),
// internal nodes follow in the order they were made.
struct ClusterNode {
    double level = 0;              // similarity of the merge; the leaf level for a leaf
    double leftx = 0, rightx = 0;  // drawing positions (set by the dendrogram drawing)
    double ordpos = 0;             // leaf: its object number; constrained: children's mean
    int left = -1, right = -1;     // children (both -1 for a leaf)
    int parent = -1;               // -1 for the root
    int indx = 0;                  // leaf: object number 1..M; internal node: 0
    int numrep = 0;                // bootstrap replicates holding exactly this cluster
    bool isLeaf() const { return left < 0; }
};

struct ClusterTree {
    std::vector<ClusterNode> nodes;
    int root = -1;  // -1: no tree
    int leafCount = 0;
    bool empty() const { return root < 0; }
    const ClusterNode& operator[](int k) const { return nodes[std::size_t(k)]; }
    ClusterNode& operator[](int k) { return nodes[std::size_t(k)]; }
};

// The leaf level: 0 for distance measures and Ward's method, else 1.
double leafLevel(Algorithm algorithm, SimilarityIndex index);
// M leaves (objects 1..M) at the given level, ordpos = object number, no internal node.
void makeLeaves(ClusterTree& tree, int M, double level);

// Work space of the merging passes, kept between bootstrap replicates so that they allocate
// nothing.
struct ClusterWork {
    std::vector<double> link;           // slot x slot links (UPGMA: sums of the similarities)
    std::vector<int> size, node;        // per slot: objects in the cluster, its tree node
    std::vector<int> order, nextOrder;  // the slots in list order
    std::vector<int> mate;              // partners within a pass
    std::vector<double> levels;         // levels of the merges of a pass
    std::vector<double> wss, centroid;  // Ward: within-group sums of squares, centroids
    std::vector<double> round;          // per slot: the rounding size of its objects (ties)
    std::vector<char> merged;
    // Per column slot: its largest link (row r1, the first in list order on ties) and the
    // largest among the other rows (r2).
    struct Top {
        double v1, v2;
        int r1, r2;
    };
    std::vector<Top> top;
    std::vector<char> touched;     // slots merged in the last pass
    std::vector<int> mergedSlots;  // their pairs (kept slot, dropped slot)
};

// The pair-group (UPGMA) or single-linkage tree of the M objects from the similarity matrix
// cmat[1..M][1..M], in passes: within a pass every cluster i = 2..K finds its most similar
// cluster p (the first maximum; constrained: only its neighbours in list order) and joins it
// when p has no mate yet and no other cluster (constrained: no neighbour of p) is clearly more
// similar to p. The link of two clusters is the mean (UPGMA) or the largest (single linkage)
// similarity of their objects.
//
// Ties: rounding[1..M] are the objects' rounding sizes (measureRoundingSizes,
// roundingsize.h; empty: 0 for every object, the similarities being exact as given). Two links
// are tied when they differ by no more than the larger of their roundings (core/resampling.h):
// the rounding sizes of the two clusters' objects (the largest in each), and 8 + M units in the
// last place of the links compared, for the sums that formed them. Equal candidates go to the first
// in list order. A join whose level lies above a child's level and is tied with it (a tie taken
// within the rounding) takes the child's level, so that no branch is negative from rounding.
//
// tree holds the M leaves on entry. False, with no root, when a pass joins nothing
// (similarities that are not numbers). A symmetric cmat may come as its lower triangle and
// diagonal (row p of columns 0..p).
bool pairgroup(const TarrayDD& cmat, int M, bool single, bool constrained, ClusterTree& tree,
               ClusterWork& work, const TarrayD& rounding = {});

// Ward's minimum-variance tree of the M rows of data[1..M][1..N], in passes of mutual best
// pairs: the increase of the within-group sum of squares, the first minimum winning, and a pair
// accepted unless another cluster's increase with the partner is clearly smaller. Increases are
// compared as their roots, sqrt(na nb/(na + nb)) |ca - cb|, which carry the rounding of the two
// centroids: roots that differ by no more than 32 units in the last place of
// sqrt(na nb/(na + nb)) sqrt(N) times the largest magnitude of the two clusters' rows (the
// larger of the two pairs compared) are tied. The level of a merge is -sqrt(within-group sum of
// squares of the merged cluster), never above its children's. tree holds the M leaves on entry.
// False, with no root, when a pass joins nothing.
bool ward(const TarrayDD& data, int M, int N, ClusterTree& tree, ClusterWork& work);

// Constrained post-processing of a finished tree: each internal node's ordpos becomes the mean
// of its children's, its level the smallest of its own and its children's, and its children
// are swapped so that the one with the smaller ordpos stands left.
void fixconstraintree(ClusterTree& tree);

// The rounding that the similarities and the levels of a tree carry from the objects they were
// formed from, in the data's units (besides some units in the last place of their own size):
// that of a similarity of two objects (twice the largest rounding size of the measure,
// roundingsize.h) and the largest a level carries.
struct CopheneticRounding {
    double similarity = 0.0;
    double level = 0.0;
};

// Cophenetic correlation: Pearson's r over the pairs p > q of cmat[p][q] and the level of the
// lowest node above both leaves. NaN when either has no spread in exact arithmetic: every
// similarity (or every level) within the rounding it carries of the others (single linkage on
// equally spaced values joins at one level, however its computed distances round).
double cophenetic(const ClusterTree& tree, const TarrayDD& cmat, int M,
                  const CopheneticRounding& rounding = {});

// The objects under every node, left to right (leaf order of the drawing).
std::vector<int> leafOrder(const ClusterTree& tree);

// ---- The window's computation ----

struct ClusterOptions {
    Algorithm algorithm = Algorithm::PairedGroup;
    SimilarityIndex index = SimilarityIndex::Euclidean;
    bool twoway = false;
    bool constrained = false;
    int bootn = 0;
    MeasureOptions measure;  // Mixed: the owner of the measure dialog
};

// The checks made before a computation, in their order.
struct OptionCheck {
    // A typed count out of range: its error box ("Invalid bootstrap value") comes first, and the
    // computation goes on without a bootstrap. Empty when the count is valid.
    QString notice;
    // The check that stops the computation, shown after the notice; empty when they pass.
    QString error;
    int bootn = 0;               // the count to use (0 after a reset)
    bool resetBoot = false;      // "Boot N:" is to show "0"
    bool uncheckTwoway = false;  // "Two-way" is to be unchecked
};
OptionCheck checkOptions(const ClusterOptions& options, int M, int N);

struct ClusterResult {
    // The row tree: empty after a failure, except after a failed bootstrap replicate, where the
    // tree stands (to be drawn, not saved) with the replicates before it counted.
    ClusterTree rows;
    ClusterTree columns;  // two-way: the column tree (empty after a failure)
    double leaflevel = 0;
    double cophenetic = NAN;  // one-way; NaN when undefined
    int bootn = 0;            // replicates counted into the row tree's numrep
    bool distanceLevels = false;
    // The box to show after the computation ("Ill conditioned data, cannot cluster", also after
    // a failed replicate; "Missing values not supported"); empty when computed.
    QString error;
};

// The whole computation of the window with options already checked (checkOptions): the
// similarity matrix (the measures show their own messages), the row tree, the constrained
// post-processing, then one-way the bootstrap (progress every 100 replicates) and the cophenetic
// correlation, or two-way the column tree. error is "Ill conditioned data, cannot cluster" when
// a tree can't be built, "Missing values not supported" for Ward's method on a matrix with
// missing values, and "Out of memory" where its matrices do not fit.
ClusterResult clusterCompute(const Tmyarray& data, const ClusterOptions& options,
                             const Progress& progress = {});

// The column bootstrap of a finished row tree: bootn replicates of the columns drawn with ran1,
// each clustered as the tree was (no post-processing); numrep of every internal node counts the
// replicates holding exactly its leaves. False when a replicate's tree can't be built (the
// counts of the replicates before stay).
bool clusterboot(const Tmyarray& data, const ClusterOptions& options, ClusterTree& tree,
                 const Progress& progress = {});

// Bootstrap percentage of a node: trunc(numrep * 100 / bootn).
int bootValue(const ClusterNode& node, int bootn);

}  // namespace cluster
