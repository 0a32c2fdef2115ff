// Neighbour joining (Saitou & Nei 1987, with the Q criterion of Studier & Keppler 1988) of the
// rows of a data matrix from a distance matrix, rooted on the final branch or on the first row
// as outgroup, with a column bootstrap.
#pragma once

#include <vector>

#include "core/arrays.h"
#include "core/distances.h"
#include "core/progress.h"

namespace neighjoin {

enum class Rooting { FinalBranch, Outgroup };
inline constexpr int rootingCount = 2;
// The names of the rootings, in the enum's order.
inline constexpr const char* rootingNames[rootingCount] = {"Final branch", "Outgroup"};

// One node of the tree. Leaves come first in NjTree::nodes (node k - 1 is row k); the other
// nodes follow, each after its children.
struct NjNode {
    int left = -1, right = -1;  // children (-1 for a leaf)
    int parent = -1;            // -1 for the root
    double lbranchlength = 0;   // lengths of the branches to the left and the right child
    double rbranchlength = 0;
    double xpos = 0;     // drawing position
    double numrep = 0;   // bootstrap replicates holding this node's cluster
    int nodesabove = 0;  // leaves under the node; 0 for a leaf
    int index = 0;       // leaf: row number 1..M
    bool isLeaf() const { return left < 0; }
};

struct NjTree {
    std::vector<NjNode> nodes;
    int root = -1;  // -1: no tree
    int leafCount = 0;
    bool empty() const { return root < 0; }
    const NjNode& operator[](int k) const { return nodes[std::size_t(k)]; }
    NjNode& operator[](int k) { return nodes[std::size_t(k)]; }
};

// Work space of the joining, kept between bootstrap replicates.
struct NjWork {
    std::vector<double> d;  // the K x K distances of the list, row stride M
    std::vector<double> r;  // net divergence per list place
    std::vector<double> R;  // rounding size of that sum (ties)
    std::vector<double> u;  // rounding size of the node's distances (ties)
    std::vector<double> v;  // distances to the new node
    std::vector<int> node;  // tree node per list place
};

// Joins the M rows whose distances are dist[1..M][1..M] (M >= 2). While more than two nodes
// are left, the pair i > j (in list order) with the smallest Q = d[i][j] - (r_i + r_j)/(K - 2)
// joins (the first found on ties); its branch lengths are d/2 +- (r_i - r_j)/(2K - 4), a
// negative length being moved onto its sibling; the new node takes the last place of the list.
// The last two nodes hang from the root at half their distance each (0 where that distance is
// below 0 by rounding alone). With Outgroup the tree is then rooted in the middle of the first
// row's branch. False, with no tree, when no pair can be chosen (distances that are not
// numbers).
//
// Ties: rounding[1..M] are the rows' rounding sizes (measureRoundingSizes, roundingsize.h;
// empty: 0, the distances being exact as given). Two Q are tied when they differ by no more than
// the rounding their own terms carry (sizeRounding, roundingsize.h): some units in the last
// place of the distance and of the row sums' terms, and the rounding sizes of their nodes.
bool neighjoin(const TarrayDD& dist, int M, Rooting rooting, NjTree& tree, NjWork& work,
               const TarrayD& rounding = {});

// Moves the root of a final-branch tree to the middle of the branch of row 1's leaf.
NjTree reroot(const NjTree& tree);

// Leaves under each node; 0 for leaves.
void setnodesabove(NjTree& tree);

// The rows under every node, left to right.
std::vector<int> leafOrder(const NjTree& tree);

struct NjOptions {
    SimilarityIndex index = SimilarityIndex::Euclidean;
    Rooting rooting = Rooting::FinalBranch;
    int bootn = 0;  // 0 or less: no bootstrap
    MeasureOptions measure;
};

// The checks before a computation: the message to show (empty when they pass); a failed check
// resets "Boot N:" to 0 and stops.
QString checkOptions(const NjOptions& options, int M);

struct NjResult {
    // The tree: empty when the data's distances or joining failed, kept after a failed
    // bootstrap replicate with the replicates before it counted.
    NjTree tree;
    int bootn = 0;
    // The box to show, empty when computed: "Ill conditioned data, cannot cluster" (after the
    // measure's own box when the distances failed), or "Ill conditioned replicate, cannot
    // cluster" (the tree stands).
    QString error;
};

// The whole computation: distances, joining, rooting and, with bootn > 0, the bootstrap.
NjResult njCompute(const Tmyarray& data, const NjOptions& options, const Progress& progress = {});

// The column bootstrap of tree: bootn replicates of the columns drawn with ran1 (the selection
// is not changed), each joined and rooted as the tree; numrep of every internal node counts the
// replicates holding exactly its leaves. False when a replicate cannot be joined.
bool clusterboot(const Tmyarray& data, const NjOptions& options, NjTree& tree,
                 const Progress& progress = {});

// trunc(numrep * 100 / bootn).
int bootValue(const NjNode& node, int bootn);

}  // namespace neighjoin
