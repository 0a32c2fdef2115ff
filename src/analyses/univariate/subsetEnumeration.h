// Enumeration of all k-element subsets of n positions for the exact permutation tests of the
// two-sample window (difference of means, ratio of variances, Mann-Whitney U).
#pragma once

#include <cstdint>

#include "core/progress.h"

// Visits every k-element subset {p1 < p2 < ... < pk} of the positions 0..n-1 of z in
// lexicographic order of its position list (1 <= k <= n <= 31). The walk is recursive over the
// levels 1..k and carries the running sums of z and of w and the position mask from level to
// level, so a subset costs a constant amount of work on average and nothing is allocated. For
// each subset, leaf(sum of z, sum of w, mask) is called; progress is called with
// (subsets done, C(n, k)) whenever the number done is a multiple of progressInterval. Sums are
// formed in the order of the positions, so a subset's sum is bitwise the same as a plain loop over
// its positions. Returns the number of subsets visited, C(n, k).
template <class T, class Leaf>
long long forEachSubset(const T* z, const T* w, int n, int k, Leaf&& leaf,
                        const Progress& progress) {
    struct Walker {
        const T* z;
        const T* w;
        int n, k;
        Leaf& leaf;
        const Progress& progress;
        long long total;
        long long done = 0;
        int countdown = progressInterval;

        void level(int d, int from, T s, T q, std::uint32_t m) {
            if (d == k - 1) {
                for (int p = from; p < n; ++p) {
                    leaf(s + z[p], q + w[p], m | (std::uint32_t(1) << p));
                    ++done;
                    if (--countdown == 0) {
                        countdown = progressInterval;
                        reportProgress(progress, done, total);
                    }
                }
                return;
            }
            for (int p = from; p <= n - (k - d); ++p)
                level(d + 1, p + 1, s + z[p], q + w[p], m | (std::uint32_t(1) << p));
        }
    };
    if (k < 1 || k > n || n > 31) return 0;
    long long subsets = 1;  // C(n, k), exact at every step
    for (int i = 1; i <= k; ++i) subsets = subsets * (n - k + i) / i;
    Walker walk{z, w, n, k, leaf, progress, subsets};
    walk.level(0, 0, T(0), T(0), 0);
    return walk.done;
}
