// Pieces shared by the bootstrap and permutation tests of the analysis windows: the replicate
// and permutation counts a window accepts, the percentile positions of a bootstrap interval,
// and the random choice of a group for a permutation.
#pragma once

#include <QString>
#include <utility>

// Bootstrap replicate counts: whole numbers from 39 (below it the lower percentile position
// falls before the first replicate) up to a million (replicates are held in memory).
inline constexpr int minBootN = 39;
inline constexpr int maxBootN = 1000000;
// Permutation counts: whole numbers from 1 to 10 000 000 (the permutations keep nothing in
// memory).
inline constexpr int minPermutationN = 1;
inline constexpr int maxPermutationN = 10000000;

// Count readers for a window's count boxes (the frame's CountReader form): the count typed in
// the user's locale into n, or false with the message to show in error (n unchanged):
// "Bootstrap N must be a whole number from 39 to 1000000" for anything else.
bool readBootCount(const QString& text, int& n, QString& error);
// "Permutation N must be a whole number from 1 to 10000000" for anything else.
bool readPermutationCount(const QString& text, int& n, QString& error);

// The positions of a 95 % percentile interval among B sorted replicates:
// lo = floor((B + 1) 0.025), hi = floor((B + 1) 0.975), the products in extended precision
// (250 and 9750 for B = 9999).
struct PercentilePositions {
    int lo = 0;
    int hi = 0;
};
PercentilePositions bootPositions(int nboot);

// Chooses a uniformly random k-subset of the n entries of pos[0..n-1] by a partial
// Fisher-Yates shuffle from the back: afterwards pos[n-k..n-1] hold the subset, in random
// order, whatever the arrangement of pos on entry (so a loop may go on from the last
// arrangement). below(m) returns a uniform whole number 0..m-1; it is called k times.
template <class T, class Below>
inline void chooseSubset(T* pos, int n, int k, Below&& below) {
    for (int i = n - 1; i >= n - k; --i) std::swap(pos[i], pos[below(i + 1)]);
}
