/*
 * Measures how often a sequence holds the same state at two positions a given lag apart, and how
 * surprising that share is. associations gives the shares with their chi-square p values;
 * norepPerm takes those shares and works out p again by walking through the rearrangements without
 * equal neighbours. admissibleArrangements finds the number of these rearrangements without
 * building them, so a caller can judge the cost beforehand. Both tests count pairs through
 * lagPairs, which keeps observed and rearranged shares comparable.
 */
#include "analyses/timeseries/autoassocCalc.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "core/descriptive.h"
#include "core/specfun.h"

namespace autoassoc {

// The number of columns is tested first because the next line reads element 0.
QString check(const Tcolumns& columns) {
    if (columns.columnlist.size() != 1) return "One column must be selected";
    const Tcolumn& c = *columns.columnlist[0];
    if (c.nall < 4) return "At least four values must be given";
    if (variance(c.vec) == 0.0) return "All states equal";
    return QString();
}

namespace {

// Pairs and equal pairs at lag k.
void lagPairs(const TarrayD& x, int n, int k, int& r, int& c) {
    // The sequence 1 2 1 1 at lag 1 has the pairs (1,2), (2,1) and (1,1), so r = 3 and c = 1. At
    // lag 0 each value meets itself and c equals r.
    r = 0;
    c = 0;
    for (int t = 1; t + k <= n; ++t) {
        const double a = x[std::size_t(t)], b = x[std::size_t(t + k)];
        if (a == missing || b == missing) continue;
        ++r;
        if (a == b) ++c;
    }
}

}  // namespace

Result associations(const TarrayD& x, int n, int cn) {
    Result res;
    // Element 0 is a filler, so that the values start at index 1 as heapsort expects.
    TarrayD s(1, 0.0);
    for (int i = 1; i <= n; ++i)
        if (x[std::size_t(i)] != missing) s.push_back(x[std::size_t(i)]);
    const int N = sizeOf(s);
    if (N > 0) heapsort(N, s);
    double sumf2 = 0.0;
    // After sorting, equal states form runs, and j stops at the end of the run that starts at i.
    for (int i = 1; i <= N;) {
        int j = i;
        while (j < N && s[std::size_t(j + 1)] == s[std::size_t(i)]) ++j;
        const double f = j - i + 1;
        sumf2 += f * f;
        i = j + 1;
    }
    // The chance that two different positions, drawn at random, hold the same state. For 1 1 2 1
    // the runs are 3 and 1, so E = (10 - 4) / (16 - 4) = 0.5. The product is formed in double so
    // that a long series cannot overflow int.
    const double E = N > 1 ? (sumf2 - N) / (double(N) * N - N) : NAN;
    res.expected = E;
    res.cvec.assign(std::size_t(cn) + 1, 0.0);
    res.pvec.assign(std::size_t(cn) + 1, 0.0);
    for (int k = 0; k < cn; ++k) {
        int r = 0, c = 0;
        lagPairs(x, n, k, r, c);
        if (r == 0) {
            res.cvec[std::size_t(k + 1)] = NAN;
            res.pvec[std::size_t(k + 1)] = NAN;
            continue;
        }
        res.cvec[std::size_t(k + 1)] = double(c) / r;
        // Both cells of the 1-df table differ from their expectation by the same amount; an
        // expectation of 0 (every state distinct) leaves the test undefined.
        if (!(E > 0.0) || !(E < 1.0)) {
            // The negated comparisons also catch a NaN E. An E of 1 would make the first divisor
            // below zero.
            res.pvec[std::size_t(k + 1)] = NAN;
            continue;
        }
        // With E = 0.5, r = 20 and c = 15, d is 4.5 and chi2 is 2.025 + 2.025 = 4.05, a p of about
        // 0.044. Without the floor at 0, a perfect match would be squared from -0.5 into a
        // positive chi2.
        const double d = std::max(0.0, std::fabs(c - E * r) - 0.5);
        const double chi2 = d * d / ((1.0 - E) * r) + d * d / (E * r);
        res.pvec[std::size_t(k + 1)] = GAMMQ(0.5, chi2 / 2.0);
    }
    return res;
}

namespace {

// Arrangements of the remaining counts (sorted, the last placed state left out) that do not
// start with the last placed state, whose remaining count is lastCount.
using CountKey = std::pair<std::vector<int>, int>;

double countFrom(const std::vector<int>& others, int lastCount, std::map<CountKey, double>& memo) {
    int left = lastCount;
    for (int f : others) left += f;
    if (left == 0) return 1.0;
    // lastCount is kept apart from the others because the same counts give another total when a
    // different state is barred from the next place.
    const CountKey key{others, lastCount};
    const auto it = memo.find(key);
    if (it != memo.end()) return it->second;
    double total = 0.0;
    // Place one of the other states: it becomes the last one; the previous one rejoins the pool.
    for (std::size_t i = 0; i < others.size(); ++i) {
        // Skips used-up states, and those whose count was already covered by same.
        if (others[i] == 0 || (i > 0 && others[i] == others[i - 1])) continue;
        // States with equal counts are alike: count one and multiply.
        std::size_t same = 1;
        while (i + same < others.size() && others[i + same] == others[i]) ++same;
        std::vector<int> next = others;
        next.erase(next.begin() + std::ptrdiff_t(i));
        next.push_back(lastCount);
        // The order matters twice: equal counts must be adjacent for the grouping above, and equal
        // situations must give the same key.
        std::sort(next.begin(), next.end());
        total += double(same) * countFrom(next, others[i] - 1, memo);
    }
    memo.emplace(key, total);
    return total;
}

}  // namespace

double admissibleArrangements(const TarrayD& x, int n) {
    TarrayD s(x.begin(), x.begin() + n + 1);
    heapsort(n, s);
    std::vector<int> counts;
    for (int i = 1; i <= n;) {
        int j = i;
        while (j < n && s[std::size_t(j + 1)] == s[std::size_t(i)]) ++j;
        counts.push_back(j - i + 1);
        i = j + 1;
    }
    std::sort(counts.begin(), counts.end());
    std::map<CountKey, double> memo;
    // No state is barred from the first place, hence a last count of 0. Counts 1 and 2 give 1, the
    // arrangement ABA.
    return countFrom(counts, 0, memo);
}

namespace {

// The state shared by the whole recursion. The pointers are borrowed and must outlive enumerate;
// perm is rearranged in place.
struct NorepRun {
    TarrayD perm;
    int n = 0, cn = 0;
    const TarrayD* cvec = nullptr;
    TarrayD* pvec = nullptr;
    double totperm = 0.0;
    const Progress* progress = nullptr;
    double total = 0.0;

    void finish() {
        // enumerate compares neighbours from position 2 upwards, so the pair at positions 1 and 2
        // is left to be checked here.
        if (perm[1] == perm[2]) return;
        totperm += 1.0;
        if (std::fmod(totperm, 10000.0) == 0.0)
            reportProgress(*progress, (long long)totperm, (long long)total);
        for (int k = 0; k < cn; ++k) {
            int r = 0, c = 0;
            lagPairs(perm, n, k, r, c);
            if (r > 0 && double(c) / r >= (*cvec)[std::size_t(k + 1)])
                (*pvec)[std::size_t(k + 1)] += 1.0;
        }
    }

    // Fills positions pos, pos - 1, ..., 1 with every distinct choice among positions 1..pos.
    void enumerate(int pos) {
        if (pos == 1) {
            finish();
            return;
        }
        for (int j = 1; j <= pos; ++j) {
            const double v = perm[std::size_t(j)];
            bool later = false;
            for (int i = j + 1; i <= pos && !later; ++i) later = perm[std::size_t(i)] == v;
            // Only the last occurrence of a value is used, so equal values do not yield the same
            // arrangement twice. In 1 1 2 the first 1 is skipped.
            if (later) continue;
            std::swap(perm[std::size_t(j)], perm[std::size_t(pos)]);
            if (!(pos < n && perm[std::size_t(pos)] == perm[std::size_t(pos + 1)]))
                enumerate(pos - 1);
            // Undoes the swap, so that the next j sees the order the duplicate test relies on.
            std::swap(perm[std::size_t(j)], perm[std::size_t(pos)]);
        }
    }
};

}  // namespace

void norepPerm(const TarrayD& x, int n, const TarrayD& cvec, TarrayD& pvec, double& totperm,
               const Progress& progress) {
    const int cn = sizeOf(cvec);
    // pvec serves as a counter first and is divided at the end. It must not be the same array as
    // cvec, which is still read during the enumeration.
    pvec.assign(std::size_t(cn) + 1, 0.0);
    NorepRun run;
    run.perm.assign(x.begin(), x.begin() + n + 1);
    run.n = n;
    run.cn = cn;
    run.cvec = &cvec;
    run.pvec = &pvec;
    run.progress = &progress;
    run.total = progress ? admissibleArrangements(x, n) : 0.0;
    run.enumerate(n);
    totperm = run.totperm;
    // If one state is too frequent, as in 1 1 1 2, no arrangement qualifies and p is NaN at every
    // lag.
    for (int k = 1; k <= cn; ++k)
        pvec[std::size_t(k)] = totperm > 0 ? pvec[std::size_t(k)] / totperm : NAN;
}

}  // namespace autoassoc
