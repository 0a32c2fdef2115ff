#include "analyses/multivariate/clusterCalc.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "analyses/multivariate/bootgroups.h"
#include "analyses/multivariate/roundingsize.h"
#include "core/descriptive.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/sizelimits.h"

namespace cluster {

namespace {

const QString illConditioned = QStringLiteral("Ill conditioned data, cannot cluster");
const QString outOfMemory = QStringLiteral("Out of memory");

using S = SimilarityIndex;

// Fills cmat with the similarities of the measure. Tamura has no similarity twin: its
// distances are negated here.
void fillSimilarity(SimilarityIndex index, const Tmyarray& a, TarrayDD& cmat, int n, int ncols,
                    int& err, const MeasureOptions& options) {
    if (index == S::Tamura) {
        disttamura(a, cmat, n, ncols, err, false);
        if (err == 0)
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) cmat[i][j] = 0.0 - cmat[i][j];
        return;
    }
    MeasureOptions o = options;
    o.quiet = false;
    computeSimilarity(index, a, cmat, n, ncols, err, o);
}

// Multiplication by 2^-e as two factors, each a normal double for any exponent a double's
// magnitude can give: exact wherever the product is a normal double, and cheaper than ldexp in
// the loops over all pairs.
struct DivideByPowerOfTwo {
    double a, b;
    explicit DivideByPowerOfTwo(int e)
        : a(std::ldexp(1.0, -(e / 2))), b(std::ldexp(1.0, -(e - e / 2))) {}
    double operator()(double v) const { return v * a * b; }
};

bool hasMissing(const TarrayDD& arr, int M, int N) {
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j)
            if (isMissing(arr[i][j])) return true;
    return false;
}

// Appends an internal node joining nodes l and r at level.
int join(ClusterTree& tree, int l, int r, double level) {
    ClusterNode n;
    n.left = l;
    n.right = r;
    n.level = level + 0.0;
    tree.nodes.push_back(n);
    const int k = int(tree.nodes.size()) - 1;
    tree[l].parent = k;
    tree[r].parent = k;
    return k;
}

}  // namespace

std::vector<SimilarityIndex> measureList() {
    return similarityIndexList(false);
}

bool isDistanceLevel(SimilarityIndex index) {
    switch (index) {
        case S::Euclidean:
        case S::Gower:
        case S::Chord:
        case S::Manhattan:
        case S::Mahalanobis:
        case S::Hamming:
        case S::JukesCantor:
        case S::Kimura:
        case S::TajimaNei:
        case S::Tamura:
        case S::UserDistance:
            return true;
        default:
            return false;
    }
}

double leafLevel(Algorithm algorithm, SimilarityIndex index) {
    return algorithm == Algorithm::Ward || isDistanceLevel(index) ? 0.0 : 1.0;
}

void makeLeaves(ClusterTree& tree, int M, double level) {
    tree.nodes.clear();
    tree.nodes.reserve(std::size_t(std::max(0, 2 * M - 1)));
    for (int k = 1; k <= M; ++k) {
        ClusterNode n;
        n.level = level;
        n.indx = k;
        n.ordpos = k;
        tree.nodes.push_back(n);
    }
    tree.leafCount = M;
    tree.root = M == 1 ? 0 : -1;
}

// The clusters are kept in slots of an M x M link matrix: a merged cluster takes the slot of
// the cluster examined (i), whose place in the list it also takes, so the list is always in
// slot order. UPGMA keeps the sums of the objects' similarities (the link is the sum over the
// product of the sizes), single linkage the largest similarity. The matrix need not be
// symmetric (user-supplied matrices): the link of a to b is row a, column b.
//
// Unconstrained, every column keeps its largest link (the first in list order) and its second
// largest, which answer both questions of a pass (the most similar cluster of i, and whether any
// other cluster is more similar to p); between passes only the columns whose leaders merged are
// scanned again, so a pass costs about the number of clusters rather than its square.
bool pairgroup(const TarrayDD& cmat, int M, bool single, bool constrained, ClusterTree& tree,
               ClusterWork& w, const TarrayD& rounding) {
    if (M < 2) return M == 1;
    const std::size_t MM = std::size_t(M);
    // The links are the similarities divided by one power of two that brings the largest below
    // 1, and the levels are multiplied back: exact, so no comparison changes, while the start
    // value of a pass's search (-1e20) stays below every link at any magnitude of the data.
    // A symmetric matrix may be kept as its lower triangle (keepLowerTriangle).
    const auto at = [&cmat](int a, int b) {
        return std::size_t(b) < cmat[a].size() ? cmat[a][b] : cmat[b][a];
    };
    double big = 0.0;
    for (int a = 1; a <= M; ++a)
        for (int b = 1; b <= M; ++b)
            if (std::isfinite(at(a, b))) big = std::max(big, std::fabs(at(a, b)));
    const int e = scaleExponent(big);
    const DivideByPowerOfTwo down(e);
    w.link.resize(MM * MM);
    for (int a = 0; a < M; ++a)
        for (int b = 0; b < M; ++b)
            w.link[std::size_t(a) * MM + std::size_t(b)] = down(at(a + 1, b + 1));
    w.size.assign(MM, 1);
    w.node.resize(MM);
    w.order.resize(MM);
    w.nextOrder.resize(MM);
    w.mate.resize(MM);
    w.levels.resize(MM);
    w.top.resize(MM);
    w.touched.assign(MM, 0);
    w.mergedSlots.clear();
    std::vector<int>& order = w.order;
    std::vector<int>& nextOrder = w.nextOrder;
    std::vector<double>& levels = w.levels;
    for (int a = 0; a < M; ++a) w.node[std::size_t(a)] = order[std::size_t(a)] = a;

    // Rounding sizes per slot: the largest of the cluster's objects (see the tie rule below).
    w.round.assign(MM, 0.0);
    if (rounding.size() > MM)
        for (int a = 0; a < M; ++a) {
            const double u = rounding[std::size_t(a) + 1];
            w.round[std::size_t(a)] = std::isfinite(u) ? std::ldexp(std::fabs(u), -e) : 0.0;
        }

    int K = M;
    // The link of slot a to slot b.
    auto S = [&](int sa, int sb) {
        const double v = w.link[std::size_t(sa) * MM + std::size_t(sb)];
        return single ? v : v / (double(w.size[std::size_t(sa)]) * double(w.size[std::size_t(sb)]));
    };
    // The link of list position a to list position b.
    auto L = [&](int a, int b) { return S(order[std::size_t(a)], order[std::size_t(b)]); };
    constexpr double none = -std::numeric_limits<double>::infinity();
    // Ties: a link of two clusters (a similarity of two of their objects, or a mean of such)
    // carries the rounding of the similarities behind it: the rounding sizes of those objects
    // (R), and the rounding of the sums that formed it, some units in the last place of the
    // links compared per object they sum. The values compared and their objects decide, not the
    // other rows of the table.
    auto R = [&](int sa, int sb) {
        return sa < 0 || sb < 0 ? 0.0 : w.round[std::size_t(sa)] + w.round[std::size_t(sb)];
    };
    const double sumWeight = dataRoundingWeight(8.0 + M);
    auto tie = [&](double a, double b, double sizes) {
        return sizeRounding(sizes + sumWeight * (std::fabs(a) + std::fabs(b)));
    };
    // Offers the link v of row slot r to column slot sc's leaders (r after the leader in slot
    // order loses a tie).
    auto offer = [&](ClusterWork::Top& t, double v, int r, int sc) {
        const TieRounding rounding = tie(v, t.v1, std::max(R(r, sc), R(t.r1, sc)));
        if (clearlyAbove(v, t.v1, rounding) ||
            (t.r1 >= 0 && r < t.r1 && tiedWith(v, t.v1, rounding))) {
            t.v2 = t.v1;
            t.r2 = t.r1;
            t.v1 = v;
            t.r1 = r;
        } else if (v > t.v2) {
            t.v2 = v;
            t.r2 = r;
        }
    };
    auto scan = [&](int sc) {
        ClusterWork::Top& t = w.top[std::size_t(sc)];
        t = ClusterWork::Top{none, none, -1, -1};
        for (int x = 0; x < K; ++x) {
            const int sr = order[std::size_t(x)];
            if (sr != sc) offer(t, S(sr, sc), sr, sc);
        }
    };
    if (!constrained)
        for (int a = 0; a < M; ++a) scan(a);

    for (;;) {
        std::fill(w.mate.begin(), w.mate.begin() + K, 0);
        int pairs = 0;
        for (int i = 1; i < K; ++i) {
            if (w.mate[std::size_t(i)] != 0) continue;
            double best = -1e20;
            int p = -1;
            bool mutual = true;
            if (constrained) {
                for (int j = i - 1; j <= std::min(K - 1, i + 1); j += 2) {
                    const double v = L(j, i);
                    const int sj = order[std::size_t(j)], si = order[std::size_t(i)];
                    const int sq = p < 0 ? -1 : order[std::size_t(p)];
                    if (p < 0
                            ? v > best
                            : clearlyAbove(v, best, tie(v, best, std::max(R(sj, si), R(sq, si))))) {
                        best = v;
                        p = j;
                    }
                }
                if (p < 0) continue;
                const int si = order[std::size_t(i)], sp = order[std::size_t(p)];
                for (int k = std::max(0, p - 1); k <= std::min(K - 1, p + 1) && mutual; ++k) {
                    const int sk = order[std::size_t(k)];
                    if (k != p && k != i &&
                        clearlyAbove(L(k, p), best,
                                     tie(L(k, p), best, std::max(R(sk, sp), R(si, sp)))))
                        mutual = false;
                }
            } else {
                const int si = order[std::size_t(i)];
                const ClusterWork::Top& ti = w.top[std::size_t(si)];
                if (!(ti.v1 > best)) continue;
                best = ti.v1;
                const int sp = ti.r1;
                p = int(std::lower_bound(order.begin(), order.begin() + K, sp) - order.begin());
                const ClusterWork::Top& tp = w.top[std::size_t(sp)];
                // The most similar of the others to p: were it clearly more similar than i, i
                // would not be p's partner.
                const double other = tp.r1 == si ? tp.v2 : tp.v1;
                const int so = tp.r1 == si ? tp.r2 : tp.r1;
                mutual =
                    !clearlyAbove(other, best, tie(other, best, std::max(R(so, sp), R(si, sp))));
            }
            if (mutual && w.mate[std::size_t(p)] == 0) {
                w.mate[std::size_t(i)] = p + 1;
                w.mate[std::size_t(p)] = -(i + 1);
                ++pairs;
            }
        }
        if (pairs == 0) {
            tree.root = -1;
            return false;
        }
        // Levels from the links of this pass, before any cluster changes.
        for (int i = 0; i < K; ++i)
            if (w.mate[std::size_t(i)] > 0)
                levels[std::size_t(i)] = L(i, w.mate[std::size_t(i)] - 1);
        int K2 = 0;
        int last = -1;
        for (int i = 0; i < K; ++i) {
            const int m = w.mate[std::size_t(i)];
            if (m < 0) continue;
            const int si = order[std::size_t(i)];
            if (m > 0) {
                const int sp = order[std::size_t(m - 1)];
                // In exact arithmetic a mutual pair's link is never above the links its two
                // clusters were joined at; a tie taken within the rounding can put it above by
                // that rounding, which would give a negative branch. Such a level takes its
                // child's.
                double level = levels[std::size_t(i)];
                for (int child : {w.node[std::size_t(si)], w.node[std::size_t(sp)]}) {
                    const ClusterNode& c = tree[child];
                    const double childLevel = std::ldexp(c.level, -e);
                    if (!c.isLeaf() && level > childLevel &&
                        tiedWith(level, childLevel, tie(level, childLevel, R(si, sp))))
                        level = childLevel;
                }
                last = join(tree, w.node[std::size_t(si)], w.node[std::size_t(sp)],
                            std::ldexp(level, e));
                w.node[std::size_t(si)] = last;
                w.round[std::size_t(si)] =
                    std::max(w.round[std::size_t(si)], w.round[std::size_t(sp)]);
                // Row and column of slot si take in those of sp, over the clusters of the
                // list (merged ones included, so that later merges add up every pair).
                double* rowi = &w.link[std::size_t(si) * MM];
                const double* rowp = &w.link[std::size_t(sp) * MM];
                for (int t = 0; t < K; ++t) {
                    const std::size_t st = std::size_t(order[std::size_t(t)]);
                    double& c = w.link[st * MM + std::size_t(si)];
                    const double cp = w.link[st * MM + std::size_t(sp)];
                    if (single) {
                        rowi[st] = std::max(rowi[st], rowp[st]);
                        c = std::max(c, cp);
                    } else {
                        rowi[st] += rowp[st];
                        c += cp;
                    }
                }
                w.size[std::size_t(si)] += w.size[std::size_t(sp)];
                w.touched[std::size_t(si)] = w.touched[std::size_t(sp)] = 1;
                w.mergedSlots.push_back(si);
                w.mergedSlots.push_back(sp);
            }
            nextOrder[std::size_t(K2++)] = si;
        }
        std::copy(nextOrder.begin(), nextOrder.begin() + K2, order.begin());
        K = K2;
        if (K < 2) {
            tree.root = last;
            return true;
        }
        if (!constrained) {
            for (int x = 0; x < K; ++x) {
                const int sc = order[std::size_t(x)];
                ClusterWork::Top& t = w.top[std::size_t(sc)];
                const bool leaderGone = (t.r1 >= 0 && w.touched[std::size_t(t.r1)]) ||
                                        (t.r2 >= 0 && w.touched[std::size_t(t.r2)]);
                if (w.touched[std::size_t(sc)] || leaderGone) {
                    scan(sc);
                } else {
                    // Pairs (kept slot, dropped slot): the kept one has a new link to sc.
                    for (std::size_t k = 0; k < w.mergedSlots.size(); k += 2) {
                        const int sm = w.mergedSlots[k];
                        offer(t, S(sm, sc), sm, sc);
                    }
                }
            }
        }
        for (int sm : w.mergedSlots) w.touched[std::size_t(sm)] = 0;
        w.mergedSlots.clear();
    }
}

// Ward's passes on cluster centroids: the increase of the within-group sum of squares when
// clusters i and j merge is ni nj / (ni + nj) |ci - cj|^2, and the merged cluster's sum of
// squares is Wi + Wj plus that increase. The current clusters are the nodes without parent in
// node order (the unmerged ones, then the nodes of the last pass in the order they were made).
bool ward(const TarrayDD& data, int M, int N, ClusterTree& tree, ClusterWork& w) {
    if (M < 2) return M == 1;
    const std::size_t MM = std::size_t(M), NN = std::size_t(std::max(N, 0));
    w.centroid.resize(MM * NN);
    w.wss.assign(MM, 0.0);
    w.size.assign(MM, 1);
    w.node.resize(MM);
    w.order.resize(MM);
    w.nextOrder.resize(MM);
    w.mate.resize(MM);
    w.merged.resize(MM);
    w.round.resize(MM);
    std::vector<int>& order = w.order;
    std::vector<int>& nextOrder = w.nextOrder;
    std::vector<int>& partner = w.mate;
    // The centroids are the data divided by one power of two that brings the largest magnitude
    // below 1, and the levels are multiplied back: exact, so no comparison changes, while the
    // increases (squares) stay within the double range and below the start value of a pass's
    // search (1e20) at any magnitude of the data.
    double big = 0.0;
    for (int a = 1; a <= M; ++a)
        for (int c = 1; c <= N; ++c)
            if (std::isfinite(data[a][c])) big = std::max(big, std::fabs(data[a][c]));
    const int e = scaleExponent(big);
    for (int a = 0; a < M; ++a) {
        double* row = &w.centroid[std::size_t(a) * NN];
        for (int c = 0; c < N; ++c) row[c] = std::ldexp(data[a + 1][c + 1], -e);
        w.node[std::size_t(a)] = a;
        order[std::size_t(a)] = a;
        // The row's rounding size: sqrt(N) times its largest magnitude bounds the rounding of
        // its coordinates' differences (and, taken over a cluster's rows, of their mean), some
        // units in the last place of it: 32 leave room for the centroids' updates.
        double m = 0.0;
        for (int c = 0; c < N; ++c)
            if (std::isfinite(row[c])) m = std::max(m, std::fabs(row[c]));
        w.round[std::size_t(a)] =
            multivariate::dataRoundingWeight(32.0) * std::sqrt(double(std::max(N, 0))) * m;
    }
    auto increase = [&](int a, int b) {
        const int sa = order[std::size_t(a)], sb = order[std::size_t(b)];
        const double* ca = &w.centroid[std::size_t(sa) * NN];
        const double* cb = &w.centroid[std::size_t(sb) * NN];
        double d2 = 0;
        for (std::size_t c = 0; c < NN; ++c) {
            const double e = ca[c] - cb[c];
            d2 += e * e;
        }
        const double na = w.size[std::size_t(sa)], nb = w.size[std::size_t(sb)];
        return na * nb / (na + nb) * d2;
    };

    // Ties: the rounding of the root of an increase, sqrt(na nb/(na + nb)) |ca - cb|, from the
    // rounding sizes of the two clusters (which bound the root's own magnitude too).
    auto rootScale = [&](int a, int b) {
        const int sa = order[std::size_t(a)], sb = order[std::size_t(b)];
        const double na = w.size[std::size_t(sa)], nb = w.size[std::size_t(sb)];
        return std::sqrt(na * nb / (na + nb)) *
               (w.round[std::size_t(sa)] + w.round[std::size_t(sb)]);
    };
    // Increase u of the pair (a, b) clearly below v of the pair (c, d) (both increases, v > 0).
    auto clearlyLess = [&](double u, int a, int b, double v, int c, int d) {
        return clearlyBelow(std::sqrt(std::max(u, 0.0)), std::sqrt(v),
                            sizeRounding(std::max(rootScale(a, b), rootScale(c, d))));
    };

    int K = M;
    for (;;) {
        std::fill(w.merged.begin(), w.merged.begin() + K, 0);
        std::fill(partner.begin(), partner.begin() + K, -1);
        int merges = 0;
        int remaining = K;
        for (int i = 0; i < K; ++i) {
            double best = 1e20;
            int b = -1;
            if (!w.merged[std::size_t(i)])
                for (int j = 1; j < K; ++j) {
                    if (j == i || w.merged[std::size_t(j)]) continue;
                    const double d = increase(i, j);
                    if (d < best && (b < 0 || clearlyLess(d, i, j, best, i, b))) {
                        best = d;
                        b = j;
                    }
                }
            if (!(best < 1e20) || b < 0) continue;
            bool mutual = true;
            for (int k = 0; k < K && mutual; ++k)
                if (k != i && k != b && clearlyLess(increase(k, b), k, b, best, i, b))
                    mutual = false;
            if (!mutual) continue;
            partner[std::size_t(i)] = b;
            w.merged[std::size_t(i)] = w.merged[std::size_t(b)] = 1;
            --remaining;
            ++merges;
        }
        if (merges == 0) {
            tree.root = -1;
            return false;
        }
        // The unmerged clusters keep their order; the new ones follow in the order made.
        int K2 = 0;
        for (int i = 0; i < K; ++i)
            if (!w.merged[std::size_t(i)]) nextOrder[std::size_t(K2++)] = order[std::size_t(i)];
        int last = -1;
        for (int i = 0; i < K; ++i) {
            const int b = partner[std::size_t(i)];
            if (b < 0) continue;
            const int sa = order[std::size_t(i)], sb = order[std::size_t(b)];
            const double W = w.wss[std::size_t(sa)] + w.wss[std::size_t(sb)] + increase(i, b);
            last = join(tree, w.node[std::size_t(sa)], w.node[std::size_t(sb)],
                        std::ldexp(-std::sqrt(W), e));
            const double na = w.size[std::size_t(sa)], nb = w.size[std::size_t(sb)];
            double* ca = &w.centroid[std::size_t(sa) * NN];
            const double* cb = &w.centroid[std::size_t(sb) * NN];
            for (std::size_t c = 0; c < NN; ++c) ca[c] = (na * ca[c] + nb * cb[c]) / (na + nb);
            w.size[std::size_t(sa)] += w.size[std::size_t(sb)];
            w.round[std::size_t(sa)] = std::max(w.round[std::size_t(sa)], w.round[std::size_t(sb)]);
            w.wss[std::size_t(sa)] = W;
            w.node[std::size_t(sa)] = last;
            nextOrder[std::size_t(K2++)] = sa;
        }
        std::copy(nextOrder.begin(), nextOrder.begin() + K2, order.begin());
        K = remaining;
        if (K < 2) {
            tree.root = last;
            return true;
        }
    }
}

void fixconstraintree(ClusterTree& tree) {
    if (tree.empty()) return;
    // Children stand before their parents in the node list.
    for (ClusterNode& n : tree.nodes) {
        if (n.isLeaf()) continue;
        const ClusterNode& l = tree[n.left];
        const ClusterNode& r = tree[n.right];
        n.ordpos = (l.ordpos + r.ordpos) / 2;
        n.level = std::min({n.level, l.level, r.level});
        if (l.ordpos > r.ordpos) std::swap(n.left, n.right);
    }
}

std::vector<int> leafOrder(const ClusterTree& tree) {
    std::vector<int> order;
    if (tree.empty()) return order;
    order.reserve(std::size_t(tree.leafCount));
    std::vector<int> stack{tree.root};
    while (!stack.empty()) {
        const int k = stack.back();
        stack.pop_back();
        const ClusterNode& n = tree[k];
        if (n.isLeaf()) {
            order.push_back(n.indx);
        } else {
            stack.push_back(n.right);
            stack.push_back(n.left);
        }
    }
    return order;
}

namespace {

// Calls f(level, leaves of the left subtree, leaves of the right subtree) for every internal
// node, the leaves as ranges of the left-to-right order.
template <class F>
void forEachJoin(const ClusterTree& tree, const std::vector<int>& order, F f) {
    // Position range of every node in the leaf order: children stand before their parents.
    const int nn = int(tree.nodes.size());
    std::vector<int> lo(static_cast<std::size_t>(nn)), hi(static_cast<std::size_t>(nn));
    std::vector<int> pos(std::size_t(tree.leafCount) + 1);
    for (int k = 0; k < int(order.size()); ++k) pos[std::size_t(order[std::size_t(k)])] = k;
    for (int k = 0; k < nn; ++k) {
        const ClusterNode& n = tree[k];
        if (n.isLeaf()) {
            lo[std::size_t(k)] = hi[std::size_t(k)] = pos[std::size_t(n.indx)];
        } else {
            lo[std::size_t(k)] = lo[std::size_t(n.left)];
            hi[std::size_t(k)] = hi[std::size_t(n.right)];
        }
    }
    for (int k = 0; k < nn; ++k) {
        const ClusterNode& n = tree[k];
        if (n.isLeaf()) continue;
        f(n.level, lo[std::size_t(n.left)], hi[std::size_t(n.left)], lo[std::size_t(n.right)],
          hi[std::size_t(n.right)]);
    }
}

}  // namespace

double cophenetic(const ClusterTree& tree, const TarrayDD& cmat, int M,
                  const CopheneticRounding& rounding) {
    if (tree.empty() || M < 2) return NAN;
    const std::vector<int> order = leafOrder(tree);
    const double pairs = double(M) * (M - 1) / 2;
    // No spread in exact arithmetic: the largest and the smallest value within the rounding
    // that the two carry (that of their objects, and units in the last place of themselves for
    // the sums behind them: a level of a mean of up to M similarities).
    const auto noSpread = [](double lo, double hi, double objects, double units) {
        if (!(lo <= hi)) return false;
        const double slack =
            sizeRounding(objects + dataRoundingWeight(units) * (std::fabs(lo) + std::fabs(hi)))
                .slack;
        return hi - lo <= slack;
    };
    {
        double slo = INFINITY, shi = -INFINITY, clo = INFINITY, chi = -INFINITY;
        for (int p = 2; p <= M; ++p)
            for (int q = 1; q < p; ++q) {
                slo = std::min(slo, cmat[p][q]);
                shi = std::max(shi, cmat[p][q]);
            }
        for (const ClusterNode& n : tree.nodes)
            if (!n.isLeaf()) {
                clo = std::min(clo, n.level);
                chi = std::max(chi, n.level);
            }
        if (noSpread(slo, shi, rounding.similarity, 8.0) ||
            noSpread(clo, chi, rounding.level, 8.0 + M))
            return NAN;
    }
    // Similarities and levels each divided by a power of two that brings their largest
    // magnitude below 1, their means formed with a correction pass and the sums about them: r
    // does not depend on either's scale or offset, and its products neither underflow
    // (distances near 1E-150) nor overflow (near 1E150).
    double bigS = 0, bigC = 0;
    for (int p = 2; p <= M; ++p)
        for (int q = 1; q < p; ++q) bigS = std::max(bigS, std::fabs(cmat[p][q]));
    for (const ClusterNode& n : tree.nodes)
        if (!n.isLeaf()) bigC = std::max(bigC, std::fabs(n.level));
    const DivideByPowerOfTwo sv(scaleExponent(bigS)), cv(scaleExponent(bigC));
    // A join's level stands for the (l1 - l0 + 1)(r1 - r0 + 1) pairs across its two children.
    const auto count = [](int l0, int l1, int r0, int r1) {
        return double(l1 - l0 + 1) * double(r1 - r0 + 1);
    };
    double ssum = 0, csum = 0;
    for (int p = 2; p <= M; ++p)
        for (int q = 1; q < p; ++q) ssum += sv(cmat[p][q]);
    forEachJoin(tree, order, [&](double level, int l0, int l1, int r0, int r1) {
        csum += cv(level) * count(l0, l1, r0, r1);
    });
    double smean = ssum / pairs, cmean = csum / pairs;
    double sfix = 0, cfix = 0;
    for (int p = 2; p <= M; ++p)
        for (int q = 1; q < p; ++q) sfix += sv(cmat[p][q]) - smean;
    forEachJoin(tree, order, [&](double level, int l0, int l1, int r0, int r1) {
        cfix += (cv(level) - cmean) * count(l0, l1, r0, r1);
    });
    smean += sfix / pairs;
    cmean += cfix / pairs;
    double sxy = 0, sxx = 0, syy = 0;
    for (int p = 2; p <= M; ++p)
        for (int q = 1; q < p; ++q) {
            const double d = sv(cmat[p][q]) - smean;
            sxx += d * d;
        }
    forEachJoin(tree, order, [&](double level, int l0, int l1, int r0, int r1) {
        const double c = cv(level) - cmean;
        double sd = 0;
        for (int a = l0; a <= l1; ++a)
            for (int b = r0; b <= r1; ++b) {
                int p = order[std::size_t(a)], q = order[std::size_t(b)];
                if (p < q) std::swap(p, q);
                sd += sv(cmat[p][q]) - smean;
            }
        sxy += sd * c;
        syy += c * c * count(l0, l1, r0, r1);
    });
    // No spread in either: undefined (in exact arithmetic the product of the sums of squares is
    // 0 exactly then).
    if (!(sxx > 0) || !(syy > 0)) return NAN;
    return std::clamp(sxy / (std::sqrt(sxx) * std::sqrt(syy)), -1.0, 1.0);
}

OptionCheck checkOptions(const ClusterOptions& o, int M, int N) {
    OptionCheck c;
    c.bootn = o.bootn;
    if (c.bootn < 0 || c.bootn > 100000) {
        c.notice = "Invalid bootstrap value";
        c.bootn = 0;
        c.resetBoot = true;
    }
    auto stop = [&c](const QString& message, bool reset) {
        c.error = message;
        if (reset) {
            c.resetBoot = true;
            c.bootn = 0;
        }
        return c;
    };
    if (o.twoway && N < 2) return stop("At least 2 columns required in two-way mode", false);
    // Two-way, the columns are clustered too, through an N x N matrix.
    if (const QString why = sizelimits::checkRows(N, sizelimits::clusterRows, "columns");
        o.twoway && !why.isEmpty())
        return stop(why, false);
    if (c.bootn >= 1 && M >= 4096) return stop("Maximum 4095 rows in bootstrap mode", true);
    if (c.bootn >= 1 && (o.index == S::UserSimilarity || o.index == S::UserDistance))
        return stop("Can not bootstrap a user-defined distance matrix", true);
    if (o.twoway && c.bootn > 0) return stop("Bootstrapping not supported in two-way mode", true);
    if (o.index == S::Mixed && c.bootn > 0)
        return stop("Bootstrapping not supported for mixed data", true);
    if (o.twoway && o.index == S::Mixed) {
        c.uncheckTwoway = true;
        return stop("Mixed data not supported in two-way mode", false);
    }
    return c;
}

int bootValue(const ClusterNode& node, int bootn) {
    return bootn > 0 ? int(double(node.numrep) * 100.0 / bootn) : 0;
}

namespace {

// Two entries of a similarity matrix are the same value (a missing similarity, NaN, included).
bool sameEntry(double u, double v) {
    return u == v || (std::isnan(u) && std::isnan(v));
}

// A symmetric cmat[1..M][1..M] kept as its lower triangle and diagonal, row p holding columns
// 0..p: half the memory of the whole, which the link matrix of the merges needs beside it (10000
// rows: 400 MB rather than 800), while the cophenetic correlation reads only the lower triangle.
// A matrix that is not symmetric (user-supplied) is left whole.
void keepLowerTriangle(TarrayDD& cmat, int M) {
    for (int p = 2; p <= M; ++p)
        for (int q = 1; q < p; ++q)
            if (!sameEntry(cmat[p][q], cmat[q][p])) return;
    for (int p = 1; p <= M; ++p) TarrayD(cmat[p].begin(), cmat[p].begin() + p + 1).swap(cmat[p]);
}

// One tree of the chosen algorithm from a filled similarity matrix of the measure (Ward: from
// the data). With lowerOnly a symmetric cmat is left as its lower triangle once read.
bool buildTree(Algorithm algorithm, bool constrained, SimilarityIndex index, TarrayDD& cmat,
               const Tmyarray& data, int M, int N, ClusterTree& tree, ClusterWork& work,
               const MixedMeasures& mixed, bool lowerOnly = false) {
    switch (algorithm) {
        case Algorithm::PairedGroup:
        case Algorithm::SingleLinkage: {
            const TarrayD rounding =
                multivariate::measureRoundingSizes(index, data, M, N, cmat, mixed);
            if (lowerOnly) keepLowerTriangle(cmat, M);
            return pairgroup(cmat, M, algorithm == Algorithm::SingleLinkage, constrained, tree,
                             work, rounding);
        }
        case Algorithm::Ward:
            return ward(data.arr, M, N, tree, work);
    }
    return false;
}

}  // namespace

bool clusterboot(const Tmyarray& data, const ClusterOptions& options, ClusterTree& tree,
                 const Progress& progress) {
    const int M = data.numrows, N = data.numcolumns, B = options.bootn;
    for (ClusterNode& n : tree.nodes) n.numrep = 0;
    if (tree.empty() || B <= 0 || N < 1) return true;
    const SimilarityIndex index =
        options.algorithm == Algorithm::Ward ? S::Euclidean : options.index;
    const double level = leafLevel(options.algorithm, index);

    bootgroups::Groups groups;
    const auto leafOf = [](const ClusterNode& n) { return n.indx; };
    groups.build(tree, M, leafOf);

    // The replicates overwrite a copy of the selection, column by column.
    Tmyarray work = data;
    ClusterTree rep;
    ClusterWork space;
    bootgroups::LeafSets sets;
    TarrayDD cmat;
    for (int r = 1; r <= B; ++r) {
        if (r % 100 == 0) reportProgress(progress, r - 1, B);
        for (int j = 1; j <= N; ++j) {
            const int c = int(ran1() * N) + 1;
            for (int i = 1; i <= M; ++i) work.arr[i][j] = data.arr[i][c];
        }
        makeLeaves(rep, M, level);
        if (options.algorithm != Algorithm::Ward) {
            int err = 0;
            fillSimilarity(index, work, cmat, M, N, err, options.measure);
            if (err != 0) return false;
        }
        if (!buildTree(options.algorithm, options.constrained, index, cmat, work, M, N, rep, space,
                       options.measure.mixed))
            return false;
        sets.build(rep, M, leafOf);
        for (int k = M; k < int(rep.nodes.size()); ++k) {
            const int g = groups.find(sets, k);
            if (g >= 0) ++tree[g].numrep;
        }
    }
    return true;
}

namespace {

// The rounding of the similarities and levels of a tree of the M rows of data (cmat whole).
CopheneticRounding copheneticRounding(Algorithm algorithm, SimilarityIndex index,
                                      const Tmyarray& data, const TarrayDD& cmat, int M, int N,
                                      const MixedMeasures& mixed) {
    const TarrayD size = multivariate::measureRoundingSizes(index, data, M, N, cmat, mixed);
    double big = 0.0;
    for (int i = 1; i <= M; ++i)
        if (std::isfinite(size[std::size_t(i)]))
            big = std::max(big, std::fabs(size[std::size_t(i)]));
    CopheneticRounding c;
    c.similarity = 2.0 * big;
    if (algorithm != Algorithm::Ward) {
        // A level is a similarity of two objects or a mean of such.
        c.level = c.similarity;
    } else {
        // A level is the root of a sum of up to M - 1 increases, each root carrying up to
        // sqrt(M/2) times the rounding of two rows' sizes (32 units of sqrt(N) times their
        // largest magnitude, ward's): at most M times it.
        double m = 0.0;
        for (int i = 1; i <= M; ++i)
            for (int j = 1; j <= N; ++j)
                if (std::isfinite(data.arr[i][j])) m = std::max(m, std::fabs(data.arr[i][j]));
        c.level = double(M) * 2.0 * multivariate::dataRoundingWeight(32.0) *
                  std::sqrt(double(std::max(N, 0))) * m;
    }
    return c;
}

ClusterResult computeTrees(const Tmyarray& data, const ClusterOptions& options,
                           const Progress& progress) {
    ClusterResult r;
    const int M = data.numrows, N = data.numcolumns;
    const SimilarityIndex index =
        options.algorithm == Algorithm::Ward ? S::Euclidean : options.index;
    r.leaflevel = leafLevel(options.algorithm, index);
    r.distanceLevels = isDistanceLevel(index);
    // Ward's sums of squares would take the missing-value code for a number.
    if (options.algorithm == Algorithm::Ward && hasMissing(data.arr, M, N)) {
        r.error = "Missing values not supported";
        return r;
    }

    makeLeaves(r.rows, M, r.leaflevel);
    TarrayDD cmat;
    int err = 0;
    fillSimilarity(index, data, cmat, M, N, err, options.measure);
    CopheneticRounding coph;
    if (err == 0 && !options.twoway)
        coph =
            copheneticRounding(options.algorithm, index, data, cmat, M, N, options.measure.mixed);
    ClusterWork work;
    if (err != 0 || !buildTree(options.algorithm, options.constrained, index, cmat, data, M, N,
                               r.rows, work, options.measure.mixed, true)) {
        r.rows.root = -1;
        r.error = illConditioned;
        return r;
    }
    if (options.constrained) fixconstraintree(r.rows);

    if (!options.twoway) {
        work = ClusterWork();  // the link matrix, as large as cmat, is done with

        if (options.bootn > 0) {
            r.bootn = options.bootn;
            if (!clusterboot(data, options, r.rows, progress)) r.error = illConditioned;
        }
        r.cophenetic = cophenetic(r.rows, cmat, M, coph);
        return r;
    }

    // The columns as objects: the transposed matrix.
    Tmyarray t;
    t.numrows = N;
    t.numcolumns = M;
    t.arr = newMatrix(N, M);
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j) t.arr[j][i] = data.arr[i][j];
    for (int j = 0; j < N; ++j) t.datatypes << "-";
    t.rownames = data.colnames;
    t.colnames = data.rownames;
    makeLeaves(r.columns, N, r.leaflevel);
    err = 0;
    cmat = TarrayDD();  // perhaps kept as a triangle
    if (options.algorithm != Algorithm::Ward)
        fillSimilarity(index, t, cmat, N, M, err, options.measure);
    if (err != 0 || !buildTree(options.algorithm, options.constrained, index, cmat, t, N, M,
                               r.columns, work, options.measure.mixed)) {
        r.rows.root = -1;
        r.columns.root = -1;
        r.error = illConditioned;
        return r;
    }
    return r;
}

}  // namespace

ClusterResult clusterCompute(const Tmyarray& data, const ClusterOptions& options,
                             const Progress& progress) {
    // The similarity and link matrices of 10000 rows take 800 MB each: where the memory runs
    // out the window says so, with its matrices already given back.
    try {
        return computeTrees(data, options, progress);
    } catch (const std::bad_alloc&) {
        ClusterResult r;
        r.error = outOfMemory;
        return r;
    }
}

}  // namespace cluster
