#include "analyses/univariate/fisherCalc.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fisher {

namespace {

// Tolerance on the log scale: added to the observed log probability, and the width within
// which two path probabilities count as equal.
constexpr double logTolerance = 3.45254e-7;
constexpr int maxRows = 8;  // the shorter margin of a table of at most 60 cells is <= 7

using RowTotals = std::array<int, maxRows>;

struct PathNode {
    RowTotals rows{};                              // remaining row totals, ascending
    std::vector<std::pair<double, double>> paths;  // (log probability so far, frequency)
    // Log probabilities of the most and the least probable completion, and log of the number
    // of completions weighted as the probability counts them: computed once per node.
    double longest = 0, shortest = 0, all = 0;
};

// The nodes of one stage. Every daughter met gets its bounds once; the nodes that some path
// enters are listed in the order of their first path, the order in which they are expanded.
// The nodes and their path lists are kept from stage to stage (cleared, not freed), so that a
// run allocates only while its stages grow.
// A path whose log probability equals, to 2^-36, one already at its node (far inside the
// merging tolerance: such paths are the same sums of log factorials added in another order)
// adds its frequency to that one as it arrives, so that a node holds its distinct values only.
struct StageNodes {
    std::vector<PathNode> nodes;  // the first used of them belong to this stage
    std::size_t used = 0;
    std::vector<int> entered;
    std::unordered_map<std::uint64_t, int> index;

    void clear() {
        used = 0;
        entered.clear();
        index.clear();
        std::fill(slots_.begin(), slots_.end(), Slot{});
        filled_ = 0;
    }
    // The node of rows, and whether it was made just now (its bounds still to be set).
    std::pair<PathNode*, bool> at(std::uint64_t key, const RowTotals& rows) {
        auto [it, made] = index.emplace(key, int(used));
        if (made) {
            if (used == nodes.size()) nodes.emplace_back();
            PathNode& node = nodes[used++];
            node.rows = rows;
            node.paths.clear();
        }
        return {&nodes[std::size_t(it->second)], made};
    }
    void addPath(PathNode* node, double q, double f) {
        const int n = int(node - nodes.data());
        if (node->paths.empty()) entered.push_back(n);
        const long long key = std::llround(q * 68719476736.0);
        if (2 * (filled_ + 1) > slots_.size()) grow();
        Slot& s = find(n, key);
        if (s.path >= 0) {
            node->paths[std::size_t(s.path)].second += f;
            return;
        }
        s = Slot{key, n, int(node->paths.size())};
        ++filled_;
        node->paths.emplace_back(q, f);
    }

private:
    // An open-addressing table of (node, value key) -> the path's place in the node's list.
    struct Slot {
        long long key = 0;
        int node = -1;
        int path = -1;
    };
    std::vector<Slot> slots_;
    std::size_t filled_ = 0;

    Slot& find(int n, long long key) {
        const std::size_t mask = slots_.size() - 1;
        std::uint64_t h =
            std::uint64_t(key) * 0x9E3779B97F4A7C15ULL ^ std::uint64_t(n) * 0xC2B2AE3D27D4EB4FULL;
        for (std::size_t i = std::size_t(h ^ (h >> 29)) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.path < 0 || (s.key == key && s.node == n)) return s;
        }
    }
    void grow() {
        std::vector<Slot> old(std::max<std::size_t>(1024, 2 * slots_.size()));
        old.swap(slots_);
        for (const Slot& s : old)
            if (s.path >= 0) find(s.node, s.key) = s;
    }
};

// Sum of ln n_i! of c spread as evenly as the capacities caps[0..m-1] (ascending) allow: the
// smallest such sum (ln n! is convex), i.e. the most probable column.
double evenSpreadSum(int c, const int* caps, int m, const std::vector<double>& fact) {
    double s = 0;
    int places = m;
    for (int i = 0; i < m && c > 0; ++i, --places) {
        const int share = c / places;
        if (caps[i] <= share) {
            s += fact[caps[i]];
            c -= caps[i];
        } else {
            // The rest take share or share + 1 each (each can hold at least share + 1).
            const int extra = c - share * places;
            return s + extra * fact[share + 1] + (places - extra) * fact[share];
        }
    }
    return s;
}

// Sum of ln n_i! of c filling the largest capacities first: the largest such sum, i.e. the
// least probable column.
double greedyFillSum(int c, const int* caps, int m, const std::vector<double>& fact) {
    double s = 0;
    for (int i = m - 1; i >= 0 && c > 0; --i) {
        const int take = std::min(c, caps[i]);
        s += fact[take];
        c -= take;
    }
    return s;
}

// Sorts the paths of a node by value and merges those within the tolerance.
void mergePaths(std::vector<std::pair<double, double>>& paths) {
    if (paths.size() < 2) return;
    std::sort(paths.begin(), paths.end());
    std::size_t w = 0;
    for (std::size_t r = 1; r < paths.size(); ++r) {
        if (paths[r].first - paths[w].first <= logTolerance)
            paths[w].second += paths[r].second;
        else
            paths[++w] = paths[r];
    }
    paths.resize(w + 1);
}

// The next distribution x of a column over rows with capacities R in lexicographic order
// (the first one fills the last rows). rest[i] = R[i] + ... + R[m-1]. False after the last.
bool nextDistribution(RowTotals& x, const RowTotals& R, const int* rest, int m) {
    int moved = 0;
    for (int i = m - 1; i >= 1; --i) {
        moved += x[i];
        x[i] = 0;
        if (moved > 0 && x[i - 1] < R[i - 1] && rest[i] >= moved - 1) {
            x[i - 1] += 1;
            int l = moved - 1;
            for (int k = m - 1; k >= i; --k) {
                x[k] = std::min(l, R[k]);
                l -= x[k];
            }
            return true;
        }
    }
    return false;
}

}  // namespace

FisherResult fexact(const TarrayII& table, int nrow, int ncol, const Progress& progress,
                    const std::atomic<bool>* stop) {
    FisherResult res;
    long long total = 0;
    for (int i = 1; i <= nrow; ++i)
        for (int j = 1; j <= ncol; ++j) {
            if (table[i][j] < 0) {
                res.error = "Exact: All elements of table must be positive.";
                return res;
            }
            total += table[i][j];
        }
    if (total == 0) {
        res.error = "Exact: All elements of table are zero";
        return res;
    }
    if (nrow * ncol > maxCells || total > maxTotal) {
        res.error = QString::fromUtf8("Table too large for Fisher\u00b4s exact test");
        res.warning = true;
        return res;
    }
    if (ncol <= 1) {
        res.error = "Exact: NCOL must be greater than 1";
        return res;
    }
    if (nrow <= 1) {
        res.error = singleRowText;
        return res;
    }

    // The shorter margin plays the rows of the network.
    const bool swap = nrow > ncol;
    const int m = swap ? ncol : nrow;
    const int n = swap ? nrow : ncol;
    auto cell = [&](int i, int j) { return swap ? table[j][i] : table[i][j]; };
    RowTotals rowTot{};
    std::vector<int> colTot(n, 0);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j) {
            rowTot[i] += cell(i + 1, j + 1);
            colTot[j] += cell(i + 1, j + 1);
        }

    const int N = int(total);
    std::vector<double> fact(N + 2, 0.0);
    for (int i = 2; i <= N; ++i) fact[i] = fact[i - 1] + std::log(double(i));

    // Log probability of the observed table without the constant prod(r_i!)/N!.
    double obs = logTolerance;
    for (int j = 0; j < n; ++j) {
        obs += fact[colTot[j]];
        for (int i = 0; i < m; ++i) obs -= fact[cell(i + 1, j + 1)];
    }
    double dro = fact[N];
    for (int i = 0; i < m; ++i) dro -= fact[rowTot[i]];
    res.prt = std::exp(obs - logTolerance - dro);

    // Columns largest first: the early stages branch most, the later ones have fewer nodes.
    std::sort(colTot.begin(), colTot.end(), std::greater<int>());
    std::sort(rowTot.begin(), rowTot.begin() + m);
    // colAscending[0..n-j-2] are the columns after column j, ascending.
    std::vector<int> colAscending(colTot.rbegin(), colTot.rend());
    const std::uint64_t radix = std::uint64_t(N) + 1;
    auto keyOf = [&](const RowTotals& r) {
        std::uint64_t k = 0;
        for (int i = 0; i < m; ++i) k = k * radix + std::uint64_t(r[i]);
        return k;
    };

    double pre = 0;
    StageNodes current, next;
    current.addPath(current.at(keyOf(rowTot), rowTot).first, 0.0, 1.0);
    long long visited = 0;
    RowTotals x{}, daughter{};
    std::vector<double> cumulative;
    for (int j = 0; j + 1 < n; ++j) {
        const int c = colTot[j];
        // The columns after this one, ascending: the row-wise bounds' capacities.
        const int* remainingAscending = colAscending.data();
        const bool last = j + 2 == n;  // the daughter's one remaining column is forced
        for (const int entered : current.entered) {
            PathNode& node = current.nodes[std::size_t(entered)];
            mergePaths(node.paths);
            // The paths ascend in probability, so for each daughter those summed at once are a
            // leading run and those carried on the run after it: a sum of f exp(p) over the
            // leading run is read from running sums (scaled by the largest p against overflow).
            const std::vector<std::pair<double, double>>& paths = node.paths;
            const double top = paths.back().first;
            cumulative.assign(paths.size() + 1, 0.0);
            for (std::size_t t = 0; t < paths.size(); ++t)
                cumulative[t + 1] =
                    cumulative[t] + paths[t].second * std::exp(paths[t].first - top);
            const auto leading = [&paths](double step, double bound, double obsLimit) {
                return std::size_t(std::partition_point(paths.begin(), paths.end(),
                                                        [&](const std::pair<double, double>& pf) {
                                                            return pf.first + step + bound <=
                                                                   obsLimit;
                                                        }) -
                                   paths.begin());
            };
            const RowTotals& R = node.rows;
            int rest[maxRows + 1] = {};
            for (int i = m - 1; i >= 0; --i) rest[i] = rest[i + 1] + R[i];
            int left = c;
            for (int i = m - 1; i >= 0; --i) {
                x[i] = std::min(left, R[i]);
                left -= x[i];
            }
            do {
                if ((++visited & 255) == 0) {
                    reportProgress(progress, visited, 0);
                    if (stop && stop->load()) {
                        res.error = "Exact test timed out after 60 seconds";
                        res.warning = true;
                        res.timedOut = true;
                        return res;
                    }
                }
                double step = fact[c];
                for (int i = 0; i < m; ++i) {
                    step -= fact[x[i]];
                    daughter[i] = R[i] - x[i];
                }
                std::sort(daughter.begin(), daughter.begin() + m);
                if (last) {
                    double completion = fact[colTot[n - 1]];
                    for (int i = 0; i < m; ++i) completion -= fact[daughter[i]];
                    const std::size_t a = leading(step, completion, obs);
                    pre += cumulative[a] * std::exp(top + step + completion - dro);
                    continue;
                }
                const auto [target, made] = next.at(keyOf(daughter), daughter);
                if (made) {
                    // Most and least probable completions over the remaining columns: each
                    // column bounded on its own, and each row on its own (relaxations, so both
                    // bounds are safe); the tighter of the two is used.
                    double longest = 0, shortest = 0, rowLongest = 0, rowShortest = 0;
                    for (int k = j + 1; k < n; ++k) {
                        longest +=
                            fact[colTot[k]] - evenSpreadSum(colTot[k], daughter.data(), m, fact);
                        shortest +=
                            fact[colTot[k]] - greedyFillSum(colTot[k], daughter.data(), m, fact);
                        rowLongest += fact[colTot[k]];
                    }
                    rowShortest = rowLongest;
                    for (int i = 0; i < m; ++i) {
                        rowLongest -=
                            evenSpreadSum(daughter[i], remainingAscending, n - j - 1, fact);
                        rowShortest -=
                            greedyFillSum(daughter[i], remainingAscending, n - j - 1, fact);
                    }
                    target->longest = std::min(longest, rowLongest);
                    target->shortest = std::max(shortest, rowShortest);
                    // Log of the sum over every completion: (sum D)! / prod D_i!.
                    int sumD = 0;
                    double all = 0;
                    for (int i = 0; i < m; ++i) {
                        sumD += daughter[i];
                        all -= fact[daughter[i]];
                    }
                    target->all = all + fact[sumD];
                }
                const double longest = target->longest, shortest = target->shortest;
                const double all = target->all;
                const std::size_t a = leading(step, longest, obs);
                const std::size_t b = leading(step, shortest, obs);
                pre += cumulative[a] * std::exp(top + step + all - dro);
                for (std::size_t t = a; t < b; ++t)
                    next.addPath(target, paths[t].first + step, paths[t].second);
            } while (nextDistribution(x, R, rest, m));
        }
        std::swap(current, next);
        next.clear();
    }
    res.p = std::min(1.0, pre);
    return res;
}

}  // namespace fisher
