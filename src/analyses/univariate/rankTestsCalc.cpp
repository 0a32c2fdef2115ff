#include "analyses/univariate/rankTestsCalc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "analyses/univariate/subsetEnumeration.h"
#include "analyses/univariate/twosampleCalc.h"
#include "core/descriptive.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/specfun.h"
#include "core/tests.h"

namespace twosample {

// ---- Mann-Whitney ----

MannWhitneyResult mannwhit(const TarrayD& ix1, const TarrayD& ix2, int n1, int n2, int permn,
                           bool exact, const Progress& progress) {
    MannWhitneyResult r;
    if (n1 < 1 || n2 < 1) return r;
    bool same = true;
    for (int i = 2; i <= n1 && same; ++i) same = ix1[i] == ix1[1];
    for (int i = 1; i <= n2 && same; ++i) same = ix2[i] == ix1[1];
    if (same) {
        // Every value shares the mid-rank (N + 1)/2 and U sits at its mean; z is undefined
        // (no spread) and no permutation can change U, so every p is 1.
        r.allEqual = true;
        r.sum1 = n1 * (n1 + n2 + 1) / 2.0;
        r.sum2 = n2 * (n1 + n2 + 1) / 2.0;
        r.u = double(n1) * n2 / 2.0;
        if (permn > 0) r.permsig = 1.0;
        if (exact && n1 + n2 <= exactPermutationLimit) {
            r.exact = true;
            r.exactsig = 1.0;
        }
        return r;
    }

    // Pool with group marks, sort, and replace the values by their mid-ranks.
    const int N = n1 + n2;
    TarrayD rank(std::size_t(N) + 1, 0.0), mark(std::size_t(N) + 1, 0.0);
    for (int i = 1; i <= n1; ++i) rank[i] = ix1[i];
    for (int i = 1; i <= n2; ++i) {
        rank[n1 + i] = ix2[i];
        mark[n1 + i] = 1.0;
    }
    heapsort2(N, rank, mark);
    TarrayI pos1(std::size_t(n1) + 1, 0), pos2(std::size_t(n2) + 1, 0);
    for (int i = 1, k1 = 0, k2 = 0; i <= N; ++i) {
        if (mark[i] == 0.0)
            pos1[++k1] = i;
        else
            pos2[++k2] = i;
    }
    double s = 0.0;
    crank(N, rank, s);

    double R1 = 0.0, R2 = 0.0;
    for (int i = 1; i <= n1; ++i) R1 += rank[pos1[i]];
    for (int i = 1; i <= n2; ++i) R2 += rank[pos2[i]];
    r.sum1 = R1;
    r.sum2 = R2;
    const double c1 = n1 * (n1 + 1.0) / 2.0, c2 = double(n1) * n2;
    const double U1 = R1 - c1;
    const double U = std::min(U1, c2 - U1);
    r.u = U;

    // Normal approximation. U never exceeds its mean n1 n2/2; the correction of 0.5 toward the
    // mean stops at the mean, as U - mean is a multiple of 0.5.
    const double dN = N;
    const double sigma =
        std::sqrt(c2 / (dN * (dN - 1.0))) * std::sqrt((dN * dN * dN - dN - s) / 12.0);
    const double dev = U - c2 / 2.0;
    r.zz = dev <= -0.5 ? (dev + 0.5) / sigma : 0.0;
    // erfcc's Chebyshev fit gives 1 + 3e-8 at 0.
    r.sig = std::min(1.0, erfcc(std::fabs(r.zz) / std::sqrt(2.0)));

    if (permn > 0) {
        // The smaller sample is drawn; sample 1's rank sum is its sum or the rest of the
        // total N(N + 1)/2. Mid-ranks are multiples of 1/2, so every sum is exact.
        const int k = std::min(n1, n2);
        const bool drawFirst = n1 <= n2;
        const double totalRank = dN * (dN + 1.0) / 2.0;
        const TarrayD pool(rank.begin() + 1, rank.end());
        std::array<long long, resamplingChunks> counts{};
        const ChunkBody block = [&](int chunk, int first, int last, ChunkGenerator& g,
                                    std::atomic<long long>& done) {
            TarrayD w = pool;
            long long count = 0;
            for (int rep = first; rep <= last; ++rep) {
                const double sub = drawTailSum(w, N, k, g);
                const double u1 = (drawFirst ? sub : totalRank - sub) - c1;
                if (std::min(u1, c2 - u1) <= U) ++count;
                done.fetch_add(1, std::memory_order_relaxed);
            }
            counts[std::size_t(chunk)] = count;
        };
        runChunks(permn, chunkSeedsFromRtl(), block, progress, 0, permn);
        long long count = 0;
        for (long long c : counts) count += c;
        r.permsig = double(count + 1) / double(permn + 1);
    }

    if (exact && N <= exactPermutationLimit) {
        // Mid-ranks are multiples of 1/2: doubled, every sum is a whole number.
        int twice[exactPermutationLimit];
        for (int i = 0; i < N; ++i) twice[i] = int(std::lround(2.0 * rank[i + 1]));
        const int twiceC1 = n1 * (n1 + 1), twiceC2 = 2 * n1 * n2;
        const int twiceU = int(std::lround(2.0 * U));
        long long count = 0;
        const long long subsets = forEachSubset(
            twice, N, n1,
            [&](int sum, int, std::uint32_t) {
                const int u1 = sum - twiceC1;
                if (std::min(u1, twiceC2 - u1) <= twiceU) ++count;
            },
            progress);
        r.exact = true;
        r.exactsig = double(count) / double(subsets);
    }
    return r;
}

// ---- Mood's median test ----

MoodResult moodmedian(const TarrayD& x1, const TarrayD& x2) {
    MoodResult r;
    const int n1 = sizeOf(x1), n2 = sizeOf(x2), N = n1 + n2;
    if (n1 < 1 || n2 < 1) return r;
    TarrayD pool(std::size_t(N) + 1, 0.0);
    for (int i = 1; i <= n1; ++i) pool[i] = x1[i];
    for (int i = 1; i <= n2; ++i) pool[n1 + i] = x2[i];
    r.median = median(pool);
    for (int i = 1; i <= n1; ++i)
        if (x1[i] > r.median) ++r.above1;
    for (int i = 1; i <= n2; ++i)
        if (x2[i] > r.median) ++r.above2;

    const double obs[2][2] = {{double(r.above1), double(r.above2)},
                              {double(n1 - r.above1), double(n2 - r.above2)}};
    const double rows[2] = {obs[0][0] + obs[0][1], obs[1][0] + obs[1][1]};
    const double cols[2] = {double(n1), double(n2)};
    r.chi2 = 0.0;
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 2; ++k) {
            const double e = rows[j] * cols[k] / N;
            r.chi2 += (obs[j][k] - e) * (obs[j][k] - e) / (e + 1e-10);
        }
    const int nonEmptyRows = (rows[0] > 0) + (rows[1] > 0);
    const int nonEmptyCols = (cols[0] > 0) + (cols[1] > 0);
    r.df = (nonEmptyRows - 1) * (nonEmptyCols - 1);
    r.p = r.df != 0 ? GAMMQ(r.df / 2.0, r.chi2 / 2.0) : 1.0;
    return r;
}

// ---- Kolmogorov-Smirnov ----

void kstwoperm(int n1, int n2, int NUMPERM, const TarrayD& vec1, const TarrayD& vec2, double dorg,
               double& p, const Progress& progress) {
    const int N = n1 + n2;
    if (n1 < 1 || n2 < 1) {
        p = 1.0;
        return;
    }
    // The pooled values sorted once; runEnd[q] marks the last of a run of equal values.
    TarrayD pool(std::size_t(N) + 1, 0.0);
    for (int i = 1; i <= n1; ++i) pool[i] = vec1[i];
    for (int i = 1; i <= n2; ++i) pool[n1 + i] = vec2[i];
    heapsort(N, pool);
    std::vector<unsigned char> runEnd(std::size_t(N), 1);
    for (int q = 0; q + 1 < N; ++q) runEnd[std::size_t(q)] = pool[q + 1] != pool[q + 2];

    // With c members of the drawn group (of size k) among the first m sorted values, the
    // distance times n1 n2 is the whole number |c (N - k) - (m - c) k| = |c N - m k|. A walk
    // stops as soon as it reaches the observed distance.
    const int k = std::min(n1, n2);
    const long long target = std::llround(dorg * double(n1) * double(n2));
    const long long bigN = N;
    std::array<long long, resamplingChunks> counts{};
    const ChunkBody block = [&](int chunk, int first, int last, ChunkGenerator& g,
                                std::atomic<long long>& done) {
        std::vector<unsigned char> member(std::size_t(N), 0);
        std::vector<int> pos(static_cast<std::size_t>(N));
        for (int q = 0; q < N; ++q) pos[std::size_t(q)] = q;
        long long count = 0;
        for (int s = first; s <= last; ++s) {
            chooseSubset(pos.data(), N, k, [&g](int m) { return g.below(m); });
            for (int i = N - k; i < N; ++i) member[std::size_t(pos[std::size_t(i)])] = 1;
            long long c = 0;
            for (int q = 0; q < N; ++q) {
                c += member[std::size_t(q)];
                if (runEnd[std::size_t(q)] && std::llabs(c * bigN - (q + 1LL) * k) >= target) {
                    ++count;
                    break;
                }
            }
            for (int i = N - k; i < N; ++i) member[std::size_t(pos[std::size_t(i)])] = 0;
            done.fetch_add(1, std::memory_order_relaxed);
        }
        counts[std::size_t(chunk)] = count;
    };
    runChunks(NUMPERM, chunkSeedsFromRan1(), block, progress, 0, NUMPERM);
    long long count = 0;
    for (long long c : counts) count += c;
    p = double(count + 1) / double(std::max(NUMPERM, 0) + 1);
}

KsResult kstests(const TarrayD& x1, const TarrayD& x2, int permN, const Progress& progress) {
    KsResult r;
    const int n1 = sizeOf(x1), n2 = sizeOf(x2);
    if (n1 < 1 || n2 < 1) return r;
    TarrayD sorted1 = x1, sorted2 = x2;  // kstwo sorts its vectors
    kstwo(n1, n2, sorted1, sorted2, r.d, r.p);
    reportProgress(progress, 0, permN);
    kstwoperm(n1, n2, permN, sorted1, sorted2, r.d, r.permP, progress);
    return r;
}

}  // namespace twosample
