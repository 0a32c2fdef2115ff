// The clusters of a tree as leaf sets, for the tree bootstraps of hierarchical clustering and
// neighbour joining: a replicate's cluster counts for the original cluster with exactly the
// same leaves. Sets are bit sets over the leaf numbers, found through a hash (the exclusive or
// of fixed per-leaf keys) and then compared bit by bit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace bootgroups {

// A fixed pseudo-random key of leaf k (SplitMix64); draws nothing from the random generators.
inline std::uint64_t leafKey(int k) {
    std::uint64_t z = std::uint64_t(k) * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// Leaf sets of every node of a tree whose nodes stand after their children. Leaves carry a
// number 1..leaves (leafOf); the storage is kept between builds.
class LeafSets {
public:
    template <class Tree, class LeafOf>
    void build(const Tree& tree, int leaves, LeafOf leafOf) {
        const int nn = int(tree.nodes.size());
        words_ = std::max(1, (leaves + 63) / 64);
        bits_.assign(std::size_t(nn) * std::size_t(words_), 0);
        hash_.assign(std::size_t(nn), 0);
        for (int k = 0; k < nn; ++k) {
            const auto& n = tree.nodes[std::size_t(k)];
            std::uint64_t* b = row(k);
            if (n.isLeaf()) {
                const int e = leafOf(n) - 1;
                b[e / 64] |= std::uint64_t(1) << (e % 64);
                hash_[std::size_t(k)] = leafKey(e + 1);
            } else {
                const std::uint64_t* l = row(n.left);
                const std::uint64_t* r = row(n.right);
                for (int w = 0; w < words_; ++w) b[w] = l[w] | r[w];
                hash_[std::size_t(k)] = hash_[std::size_t(n.left)] ^ hash_[std::size_t(n.right)];
            }
        }
    }
    std::uint64_t hash(int k) const { return hash_[std::size_t(k)]; }
    // Node k here has the same leaves as node m of other.
    bool same(int k, const LeafSets& other, int m) const {
        return std::equal(row(k), row(k) + words_, other.row(m));
    }

private:
    std::uint64_t* row(int k) { return bits_.data() + std::size_t(k) * std::size_t(words_); }
    const std::uint64_t* row(int k) const {
        return bits_.data() + std::size_t(k) * std::size_t(words_);
    }
    int words_ = 1;
    std::vector<std::uint64_t> bits_;
    std::vector<std::uint64_t> hash_;
};

// The internal nodes of a tree, to be counted in replicates: node of a given leaf set.
class Groups {
public:
    template <class Tree, class LeafOf>
    void build(const Tree& tree, int leaves, LeafOf leafOf) {
        sets_.build(tree, leaves, leafOf);
        byHash_.clear();
        for (int k = 0; k < int(tree.nodes.size()); ++k)
            if (!tree.nodes[std::size_t(k)].isLeaf()) byHash_.emplace(sets_.hash(k), k);
    }
    // The node of this tree with exactly the leaves of node k of a replicate, or -1.
    int find(const LeafSets& replicate, int k) const {
        const auto it = byHash_.find(replicate.hash(k));
        if (it == byHash_.end() || !replicate.same(k, sets_, it->second)) return -1;
        return it->second;
    }

private:
    LeafSets sets_;
    std::unordered_map<std::uint64_t, int> byHash_;
};

}  // namespace bootgroups
