#include "analyses/multivariate/neighjoinCalc.h"

#include <algorithm>

#include "analyses/multivariate/bootgroups.h"
#include "core/constants.h"
#include "core/random.h"

namespace neighjoin {

namespace {

using S = SimilarityIndex;

int leafCount(const NjNode& n) {
    return n.isLeaf() ? 1 : n.nodesabove;
}

// Appends a node joining left and right; its leaf count is theirs added (a leaf counts 1).
int addNode(NjTree& tree, int left, double llen, int right, double rlen) {
    NjNode n;
    n.left = left;
    n.right = right;
    n.lbranchlength = llen;
    n.rbranchlength = rlen;
    n.nodesabove = leafCount(tree[left]) + leafCount(tree[right]);
    tree.nodes.push_back(n);
    const int k = int(tree.nodes.size()) - 1;
    tree[left].parent = k;
    tree[right].parent = k;
    return k;
}

void makeLeaves(NjTree& tree, int M) {
    tree.nodes.clear();
    tree.nodes.reserve(std::size_t(2 * M));
    for (int k = 1; k <= M; ++k) {
        NjNode n;
        n.index = k;
        tree.nodes.push_back(n);
    }
    tree.leafCount = M;
    tree.root = -1;
}

}  // namespace

bool neighjoin(const TarrayDD& dist, int M, Rooting rooting, NjTree& tree, NjWork& w) {
    makeLeaves(tree, M);
    if (M < 2) return false;
    const std::size_t MM = std::size_t(M);
    w.d.resize(MM * MM);
    for (int a = 0; a < M; ++a)
        for (int b = 0; b < M; ++b) w.d[std::size_t(a) * MM + std::size_t(b)] = dist[a + 1][b + 1];
    w.r.resize(MM);
    w.node.resize(MM);
    w.order.resize(MM);
    for (int a = 0; a < M; ++a) w.node[std::size_t(a)] = w.order[std::size_t(a)] = a;
    auto D = [&](int sa, int sb) -> double& { return w.d[std::size_t(sa) * MM + std::size_t(sb)]; };

    int K = M;
    while (K > 2) {
        for (int i = 0; i < K; ++i) {
            const int si = w.order[std::size_t(i)];
            double s = 0;
            for (int j = 0; j < K; ++j) s += D(si, w.order[std::size_t(j)]);
            w.r[std::size_t(si)] = s;
        }
        double best = noBestYet;
        int a = -1, b = -1;
        for (int i = 1; i < K; ++i) {
            const int si = w.order[std::size_t(i)];
            for (int j = 0; j < i; ++j) {
                const int sj = w.order[std::size_t(j)];
                const double q =
                    D(si, sj) - (w.r[std::size_t(si)] + w.r[std::size_t(sj)]) / (K - 2);
                if (q < best) {
                    best = q;
                    a = i;
                    b = j;
                }
            }
        }
        if (a < 0) {
            tree.root = -1;
            return false;
        }
        const int sa = w.order[std::size_t(a)], sb = w.order[std::size_t(b)];
        const double dab = D(sa, sb);
        double la = dab / 2 + (w.r[std::size_t(sa)] - w.r[std::size_t(sb)]) / (2.0 * K - 4);
        double lb = dab - la;
        // A negative estimate goes onto the sibling, so that no branch points backwards.
        if (la < 0) {
            lb = la + lb;
            la = 0;
        } else if (lb < 0) {
            la = la + lb;
            lb = 0;
        }
        la = std::max(la, 0.0);
        lb = std::max(lb, 0.0);
        const int k = addNode(tree, w.node[std::size_t(sa)], la, w.node[std::size_t(sb)], lb);
        // The new node takes the slot of a and the last place of the list.
        for (int t = 0; t < K; ++t) {
            const int st = w.order[std::size_t(t)];
            if (st == sa || st == sb) continue;
            const double v = (D(sa, st) + D(sb, st) - dab) / 2;
            D(sa, st) = v;
            D(st, sa) = v;
        }
        D(sa, sa) = 0;
        w.node[std::size_t(sa)] = k;
        int K2 = 0;
        for (int t = 0; t < K; ++t)
            if (t != a && t != b) w.order[std::size_t(K2++)] = w.order[std::size_t(t)];
        w.order[std::size_t(K2++)] = sa;
        K = K2;
    }
    const int s1 = w.order[0], s2 = w.order[1];
    const double half = D(s1, s2) / 2;
    const int root = addNode(tree, w.node[std::size_t(s1)], half, w.node[std::size_t(s2)], half);
    tree[root].nodesabove = M;
    tree.root = root;
    if (rooting == Rooting::Outgroup) tree = reroot(tree);
    return true;
}

namespace {

// Copies a subtree of src into dst (children first); returns the copy's node.
int copySubtree(const NjTree& src, int n, NjTree& dst) {
    const NjNode& s = src[n];
    if (s.isLeaf()) return n;  // leaves keep their places
    const int l = copySubtree(src, s.left, dst);
    const int r = copySubtree(src, s.right, dst);
    return addNode(dst, l, s.lbranchlength, r, s.rbranchlength);
}

// The length of the branch from node n up to its parent.
double lengthUp(const NjTree& t, int n) {
    const NjNode& p = t[t[n].parent];
    return p.left == n ? p.lbranchlength : p.rbranchlength;
}

// Node n of src turned around: the child it was reached from (from) is replaced by its former
// parent, itself turned around, at the length of the branch between them. When that parent is
// the old root, the root vanishes and its other child takes the place, at the two lengths
// added.
int reorient(const NjTree& src, int n, int from, NjTree& dst) {
    const NjNode& s = src[n];
    auto side = [&](int child, double len, int& out, double& outLen) {
        if (child != from) {
            out = copySubtree(src, child, dst);
            outLen = len;
            return;
        }
        const int g = s.parent;
        const double up = lengthUp(src, n);
        if (src[g].parent < 0) {
            const NjNode& root = src[g];
            const bool nLeft = root.left == n;
            const int sibling = nLeft ? root.right : root.left;
            out = copySubtree(src, sibling, dst);
            outLen = up + (nLeft ? root.rbranchlength : root.lbranchlength);
        } else {
            out = reorient(src, g, n, dst);
            outLen = up;
        }
    };
    int l = -1, r = -1;
    double ll = 0, rl = 0;
    side(s.left, s.lbranchlength, l, ll);
    side(s.right, s.rbranchlength, r, rl);
    return addNode(dst, l, ll, r, rl);
}

}  // namespace

NjTree reroot(const NjTree& tree) {
    if (tree.empty() || tree.leafCount < 2) return tree;
    NjTree t;
    makeLeaves(t, tree.leafCount);
    const int leaf = 0;  // row 1
    const int p = tree[leaf].parent;
    int right = -1;
    double len = 0;
    if (tree[p].parent < 0) {
        // Directly below the old root: the root's two branches become one.
        const NjNode& root = tree[p];
        right = copySubtree(tree, root.left == leaf ? root.right : root.left, t);
        len = root.lbranchlength + root.rbranchlength;
    } else {
        right = reorient(tree, p, leaf, t);
        len = lengthUp(tree, leaf);
    }
    t.root = addNode(t, leaf, len / 2, right, len / 2);
    setnodesabove(t);
    return t;
}

void setnodesabove(NjTree& tree) {
    // Nodes stand after their children.
    for (NjNode& n : tree.nodes)
        n.nodesabove = n.isLeaf() ? 0 : leafCount(tree[n.left]) + leafCount(tree[n.right]);
}

std::vector<int> leafOrder(const NjTree& tree) {
    std::vector<int> order;
    if (tree.empty()) return order;
    std::vector<int> stack{tree.root};
    while (!stack.empty()) {
        const int k = stack.back();
        stack.pop_back();
        const NjNode& n = tree[k];
        if (n.isLeaf()) {
            order.push_back(n.index);
        } else {
            stack.push_back(n.right);
            stack.push_back(n.left);
        }
    }
    return order;
}

QString checkOptions(const NjOptions& o, int M) {
    if (o.bootn <= 0) return {};
    if (M >= 4096) return "Maximum 4095 rows in bootstrap mode";
    if (o.index == S::UserSimilarity || o.index == S::UserDistance)
        return "Can not bootstrap a user-defined distance matrix";
    if (o.index == S::Mixed) return "Can not bootstrap in mixed-distance mode";
    return {};
}

int bootValue(const NjNode& node, int bootn) {
    return bootn > 0 ? int(node.numrep * 100.0 / bootn) : 0;
}

namespace {

void fillDistance(const NjOptions& o, const Tmyarray& a, TarrayDD& cmat, int M, int N, int& err) {
    MeasureOptions m = o.measure;
    m.quiet = false;
    computeDistance(o.index, a, cmat, M, N, err, m);
}

}  // namespace

bool clusterboot(const Tmyarray& data, const NjOptions& options, NjTree& tree,
                 const Progress& progress) {
    const int M = data.numrows, N = data.numcolumns, B = options.bootn;
    for (NjNode& n : tree.nodes) n.numrep = 0;
    if (tree.empty() || B <= 0 || N < 1) return true;
    bootgroups::Groups groups;
    const auto leafOf = [](const NjNode& n) { return n.index; };
    groups.build(tree, M, leafOf);

    Tmyarray work = data;
    NjTree rep;
    NjWork space;
    bootgroups::LeafSets sets;
    TarrayDD cmat;
    // A replicate joins M rows in about M^3 steps: hundreds of rows make it long.
    const long long step = std::min(100LL, progressStep((long long)M * M * M));
    for (int r = 1; r <= B; ++r) {
        if (r % step == 0) reportProgress(progress, r - 1, B);
        for (int j = 1; j <= N; ++j) {
            const int c = int(ran1() * N) + 1;
            for (int i = 1; i <= M; ++i) work.arr[i][j] = data.arr[i][c];
        }
        int err = 0;
        fillDistance(options, work, cmat, M, N, err);
        if (err != 0 || !neighjoin(cmat, M, options.rooting, rep, space)) return false;
        sets.build(rep, M, leafOf);
        for (int k = M; k < int(rep.nodes.size()); ++k) {
            const int g = groups.find(sets, k);
            if (g >= 0) tree[g].numrep += 1;
        }
    }
    return true;
}

NjResult njCompute(const Tmyarray& data, const NjOptions& options, const Progress& progress) {
    NjResult r;
    const int M = data.numrows, N = data.numcolumns;
    TarrayDD cmat;
    int err = 0;
    fillDistance(options, data, cmat, M, N, err);
    NjWork work;
    if (err != 0 || !neighjoin(cmat, M, options.rooting, r.tree, work)) {
        r.tree.root = -1;
        r.error = "Ill conditioned data, cannot cluster";
        return r;
    }
    r.ok = true;
    if (options.bootn > 0) {
        r.bootn = options.bootn;
        r.bootFailed = !clusterboot(data, options, r.tree, progress);
        if (r.bootFailed) r.error = "Ill conditioned replicate, cannot cluster";
    }
    return r;
}

}  // namespace neighjoin
