#include "analyses/multivariate/neighjoinCalc.h"

#include <emmintrin.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "analyses/multivariate/bootgroups.h"
#include "analyses/multivariate/roundingsize.h"
#include "core/constants.h"
#include "core/random.h"
#include "core/resampling.h"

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

namespace {

// A distance's own rounding, in the units of the rounding sizes: 8 units in the last place of it.
constexpr double ownUnits = multivariate::dataRoundingWeight(8.0);

// r[i] = the sum of row i of the K x K matrix d (row stride S), added left to right; four rows
// side by side, each its own sum. R[i] = the rounding size of that sum: the sum over the row
// (the diagonal left out) of u[i] + u[j], the rounding sizes of the two nodes, and some units in
// the last place of |d[i][j]| (weighted as the sizes are, roundingsize.h).
void njRowSums(const double* d, std::size_t S, int K, const double* u, double* r, double* R) {
    int i = 0;
    for (; i + 4 <= K; i += 4) {
        const double* d0 = d + std::size_t(i) * S;
        const double *d1 = d0 + S, *d2 = d1 + S, *d3 = d2 + S;
        double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        double t0 = 0, t1 = 0, t2 = 0, t3 = 0;
        for (int j = 0; j < K; ++j) {
            s0 += d0[j];
            s1 += d1[j];
            s2 += d2[j];
            s3 += d3[j];
            t0 += ownUnits * std::fabs(d0[j]) + u[i] + u[j];
            t1 += ownUnits * std::fabs(d1[j]) + u[i + 1] + u[j];
            t2 += ownUnits * std::fabs(d2[j]) + u[i + 2] + u[j];
            t3 += ownUnits * std::fabs(d3[j]) + u[i + 3] + u[j];
        }
        r[i] = s0;
        r[i + 1] = s1;
        r[i + 2] = s2;
        r[i + 3] = s3;
        // The diagonal, 0, added 2u_i, which it doesn't carry.
        R[i] = std::max(t0 - 2 * u[i], 0.0);
        R[i + 1] = std::max(t1 - 2 * u[i + 1], 0.0);
        R[i + 2] = std::max(t2 - 2 * u[i + 2], 0.0);
        R[i + 3] = std::max(t3 - 2 * u[i + 3], 0.0);
    }
    for (; i < K; ++i) {
        const double* di = d + std::size_t(i) * S;
        double s = 0, t = 0;
        for (int j = 0; j < K; ++j) {
            s += di[j];
            t += ownUnits * std::fabs(di[j]) + u[i] + u[j];
        }
        r[i] = s;
        R[i] = std::max(t - 2 * u[i], 0.0);
    }
}

// The pair i > j with the smallest Q = d[i][j] - (r_i + r_j)/(K - 2) below noBestYet, the first
// in the order i = 1..K-1, j = 0..i-1 on ties: a later pair replaces the best so far only when
// its Q is clearly below it (core/resampling.h). A Q carries the rounding of its terms, the
// distance and the two row sums: its scale is u_i + u_j and some units of |d[i][j]|, plus
// (R_i + R_j)/(K - 2), and two Q are tied within the larger of their scales. So values equal in
// exact arithmetic (the sums formed in other orders) count as equal, while the rows of other
// nodes, however large, do not widen the tie. a = -1 when there is none (distances that are not
// numbers). Each row's smallest value comes first, two values at a time; only a row whose
// smallest can beat the best so far is searched again.
void njBestPair(const double* d, std::size_t S, int K, const double* r, const double* R,
                const double* u, int& a, int& b) {
    const double div = K - 2;
    auto scaleOf = [&](int i, int j, double dij) {
        return ownUnits * std::fabs(dij) + u[i] + u[j] + (R[i] + R[j]) / div;
    };
    const __m128d dv = _mm_set1_pd(div);
    constexpr double inf = std::numeric_limits<double>::infinity();
    double best = noBestYet, bestScale = 0.0;
    a = b = -1;
    for (int i = 1; i < K; ++i) {
        const double* di = d + std::size_t(i) * S;
        const __m128d ri = _mm_set1_pd(r[i]);
        // minpd keeps its second operand unless the first is smaller: a NaN never enters.
        __m128d lane = _mm_set1_pd(inf);
        int j = 0;
        for (; j + 2 <= i; j += 2) {
            const __m128d q = _mm_sub_pd(_mm_loadu_pd(di + j),
                                         _mm_div_pd(_mm_add_pd(ri, _mm_loadu_pd(r + j)), dv));
            lane = _mm_min_pd(q, lane);
        }
        double rowMin = std::min(_mm_cvtsd_f64(lane), _mm_cvtsd_f64(_mm_unpackhi_pd(lane, lane)));
        if (j < i) {
            const double q = di[j] - (r[i] + r[j]) / div;
            if (q < rowMin) rowMin = q;
        }
        // Every pair of the row has a scale of at least R_i/(K - 2).
        if (!(rowMin < best) ||
            (a >= 0 && !clearlyBelow(rowMin, best,
                                     multivariate::sizeRounding(std::max(bestScale, R[i] / div)))))
            continue;
        // The row's values in order, each taking the place of the best only when clearly below.
        for (j = 0; j < i; ++j) {
            const double q = di[j] - (r[i] + r[j]) / div;
            if (!(q < best)) continue;
            const double sc = scaleOf(i, j, di[j]);
            if (a < 0 ||
                clearlyBelow(q, best, multivariate::sizeRounding(std::max(sc, bestScale)))) {
                best = q;
                bestScale = sc;
                a = i;
                b = j;
            }
        }
    }
}

// Drops rows and columns a and b (b < a) of the K x K matrix d, the others keeping their order.
void njDropTwo(double* d, std::size_t S, int K, int a, int b) {
    int p = 0;
    for (int t = 0; t < K; ++t) {
        if (t == a || t == b) continue;
        const double* src = d + std::size_t(t) * S;
        double* dst = d + std::size_t(p) * S;
        std::memmove(dst, src, std::size_t(b) * sizeof(double));
        std::memmove(dst + b, src + b + 1, std::size_t(a - b - 1) * sizeof(double));
        std::memmove(dst + a - 1, src + a + 1, std::size_t(K - a - 1) * sizeof(double));
        ++p;
    }
}

}  // namespace

bool neighjoin(const TarrayDD& dist, int M, Rooting rooting, NjTree& tree, NjWork& w,
               const TarrayD& rounding) {
    makeLeaves(tree, M);
    if (M < 2) return false;
    const std::size_t S = std::size_t(M);
    w.d.resize(S * S);
    double* d = w.d.data();
    for (int a = 0; a < M; ++a)
        for (int b = 0; b < M; ++b) d[std::size_t(a) * S + std::size_t(b)] = dist[a + 1][b + 1];
    w.r.resize(S);
    w.R.resize(S);
    w.u.assign(S, 0.0);
    if (rounding.size() > S)
        for (int a = 0; a < M; ++a) {
            const double x = rounding[std::size_t(a) + 1];
            w.u[std::size_t(a)] = std::isfinite(x) ? std::fabs(x) : 0.0;
        }
    w.v.resize(S);
    w.node.resize(S);
    for (int a = 0; a < M; ++a) w.node[std::size_t(a)] = a;
    double* r = w.r.data();
    double* R = w.R.data();
    double* u = w.u.data();
    double* v = w.v.data();
    int* node = w.node.data();

    // The list's nodes stand at places 0..K-1 of the matrix, in list order.
    int K = M;
    while (K > 2) {
        njRowSums(d, S, K, u, r, R);
        int a = -1, b = -1;
        njBestPair(d, S, K, r, R, u, a, b);
        if (a < 0) {
            tree.root = -1;
            return false;
        }
        const double* da = d + std::size_t(a) * S;
        const double* db = d + std::size_t(b) * S;
        const double dab = da[b];
        double la = dab / 2 + (r[a] - r[b]) / (2.0 * K - 4);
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
        const int k = addNode(tree, node[a], la, node[b], lb);
        int p = 0;
        for (int t = 0; t < K; ++t)
            if (t != a && t != b) v[p++] = (da[t] + db[t] - dab) / 2;
        njDropTwo(d, S, K, a, b);
        // The new node's distances, halves of d_aw + d_bw - d_ab, carry the rounding of these
        // three: its rounding size is the two nodes' and some units in the last place of the
        // distance between them.
        const double un = u[a] + u[b] + ownUnits * std::fabs(dab);
        p = 0;
        for (int t = 0; t < K; ++t)
            if (t != a && t != b) {
                node[p] = node[t];
                u[p++] = u[t];
            }
        // The new node takes the last place of the list.
        const int last = K - 2;
        double* dl = d + std::size_t(last) * S;
        for (int t = 0; t < last; ++t) {
            dl[t] = v[t];
            d[std::size_t(t) * S + std::size_t(last)] = v[t];
        }
        dl[last] = 0;
        node[last] = k;
        u[last] = un;
        K = last + 1;
    }
    // The last distance, a difference of distances, may come out a little below 0 where it is 0
    // in exact arithmetic: such a residue gives branches of 0, not negative ones.
    double last = d[1];
    if (last < 0 &&
        tiedWith(last, 0.0, multivariate::sizeRounding(ownUnits * std::fabs(last) + u[0] + u[1])))
        last = 0.0;
    const double half = last / 2;
    const int root = addNode(tree, node[0], half, node[1], half);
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
        if (err != 0 ||
            !neighjoin(cmat, M, options.rooting, rep, space,
                       multivariate::measureRoundingSizes(options.index, work, M, N, cmat)))
            return false;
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
    if (err != 0 ||
        !neighjoin(cmat, M, options.rooting, r.tree, work,
                   multivariate::measureRoundingSizes(options.index, data, M, N, cmat))) {
        r.tree.root = -1;
        r.error = "Ill conditioned data, cannot cluster";
        return r;
    }
    if (options.bootn > 0) {
        r.bootn = options.bootn;
        if (!clusterboot(data, options, r.tree, progress))
            r.error = "Ill conditioned replicate, cannot cluster";
    }
    return r;
}

}  // namespace neighjoin
