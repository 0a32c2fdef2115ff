#include "analyses/univariate/rankTestsCalc.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "analyses/univariate/subsetEnumeration.h"
#include "analyses/univariate/twosampleCalc.h"
#include "core/descriptive.h"
#include "core/ran1feed.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/specfun.h"
#include "core/tests.h"

namespace twosample {

// ---- Mann-Whitney ----

namespace {

// The Monte Carlo exchanges of the Mann-Whitney test: for each of reps replicates, perRep pairs
// (a, b) = (Random(n1), Random(n2)) of the run-time generator, in that order, passed to
// exchange(a, b), then replicateDone(rep). Pipelined, the pairs are drawn on a thread of their
// own, a few chunks ahead, while this thread makes the exchanges: the same pairs in the same
// order, and the generator left in the same state.
template <class Exchange, class Done>
void randomExchanges(int n1, int n2, int perRep, int reps, bool pipelined, Exchange&& exchange,
                     Done&& replicateDone) {
    Mt19937& g = rtlEngine();
    if (!pipelined) {
        for (int rep = 1; rep <= reps; ++rep) {
            for (int e = 0; e < perRep; ++e) {
                const int a = rtlBelow(g, n1);
                exchange(a, rtlBelow(g, n2));
            }
            replicateDone(rep);
        }
        return;
    }
    constexpr long long chunk = 1 << 15;  // pairs
    constexpr long long chunks = 8;
    const long long total = (long long)(perRep)*reps;
    std::vector<int> ring(std::size_t(2 * chunk * chunks), 0);
    std::atomic<long long> filled{0}, used{0};  // chunks
    auto nap = [](int& look) {
        if (++look < 64) return;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    };
    std::thread producer([&] {
        for (long long k = 0, from = 0; from < total; ++k, from += chunk) {
            for (int look = 0; k - used.load() >= chunks;) nap(look);
            int* p = ring.data() + 2 * chunk * (k % chunks);
            const long long m = std::min(chunk, total - from);
            for (long long i = 0; i < m; ++i) {
                p[2 * i] = rtlBelow(g, n1);
                p[2 * i + 1] = rtlBelow(g, n2);
            }
            filled.store(k + 1);
        }
    });
    long long k = 0, at = 0;
    const int* p = nullptr;
    for (int rep = 1; rep <= reps; ++rep) {
        for (int e = 0; e < perRep; ++e) {
            if (at == 0) {
                for (int look = 0; filled.load() <= k;) nap(look);
                p = ring.data() + 2 * chunk * (k % chunks);
            }
            exchange(p[2 * at], p[2 * at + 1]);
            if (++at == chunk) {
                at = 0;
                used.store(++k);
            }
        }
        replicateDone(rep);
    }
    used.store(k + 1);
    producer.join();
}

}  // namespace

MannWhitneyResult mannwhit(const TarrayD& ix1, const TarrayD& ix2, int n1, int n2, int permn,
                           bool exact, const Progress& progress, bool pipelined) {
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
        // Each replicate makes N exchanges of a random member of sample 1 (place
        // Random(n1) of its list) with a random member of sample 2 (place Random(n2)),
        // going on from the labelling the previous replicate left. The lists hold their
        // members' doubled mid-ranks, whole numbers, and R1 follows each exchange: every sum
        // is exact and equals the sum over the list.
        std::vector<int> in1(std::size_t(n1), 0), in2(std::size_t(n2), 0);
        for (int i = 1; i <= n1; ++i)
            in1[std::size_t(i - 1)] = int(std::lround(2.0 * rank[pos1[i]]));
        for (int i = 1; i <= n2; ++i)
            in2[std::size_t(i - 1)] = int(std::lround(2.0 * rank[pos2[i]]));
        long long twiceR1 = std::llround(2.0 * R1);
        // U and every u1 are halves, formed exactly; the slack is that of their magnitude n1 n2.
        const double highestU = highestTie(U, roundingOf(c2));
        long long count = 0;
        randomExchanges(
            n1, n2, N, permn, pipelined,
            [&](int a, int b) {
                twiceR1 += in2[std::size_t(b)] - in1[std::size_t(a)];
                std::swap(in1[std::size_t(a)], in2[std::size_t(b)]);
            },
            [&](int rep) {
                const double u1 = double(twiceR1) / 2.0 - c1;
                if (std::min(u1, c2 - u1) <= highestU) ++count;
                if (rep % progressInterval == 0) reportProgress(progress, rep, permn);
            });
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
            twice, twice, N, n1,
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
               double& p, const Progress& progress, Ran1Feed* feed) {
    const int N = n1 + n2;
    if (n1 < 1 || n2 < 1) {
        p = 1.0;
        return;
    }
    NUMPERM = std::max(NUMPERM, 0);
    // The pool, sample 1 first, is sorted once: rankOf[k] is the place of pool value k in the
    // ascending order and runEnd[r] marks the last place of a run of equal values. A
    // permutation moves the pool's positions only; its distance is read from the places of
    // the first n1, which form group A: after each run, #A and #B so far give
    // |#B n1 - #A n2|, n1 n2 times the distance of the two empirical distribution functions
    // where both have passed the run, as sorting the groups and merging them gives it.
    std::vector<double> pool(std::size_t(N), 0.0);
    for (int i = 1; i <= n1; ++i) pool[std::size_t(i - 1)] = vec1[i];
    for (int i = 1; i <= n2; ++i) pool[std::size_t(n1 + i - 1)] = vec2[i];
    std::vector<int> order(std::size_t(N), 0), rankOf(std::size_t(N), 0);
    for (int k = 0; k < N; ++k) order[std::size_t(k)] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return pool[std::size_t(a)] < pool[std::size_t(b)]; });
    std::vector<char> runEnd(std::size_t(N), 0);
    for (int r = 0; r < N; ++r) {
        rankOf[std::size_t(order[std::size_t(r)])] = r;
        runEnd[std::size_t(r)] = r == N - 1 || pool[std::size_t(order[std::size_t(r + 1)])] !=
                                                   pool[std::size_t(order[std::size_t(r)])];
    }
    // Distances are compared as the whole numbers n1 n2 D: equal distances are equal exactly.
    const long long target = std::llround(dorg * double(n1) * double(n2));
    std::vector<int> ids(std::size_t(N), 0);
    for (int k = 0; k < N; ++k) ids[std::size_t(k)] = k;
    const ShuffleCounts c = forEachShuffle(
        feed, ids.data(), N, NUMPERM, n1,
        [&](const int* groupA, std::vector<double>& inA) {
            inA.assign(std::size_t(N), 0.0);
            for (int i = 0; i < n1; ++i) inA[std::size_t(rankOf[std::size_t(groupA[i])])] = 1.0;
            long long a = 0, d = 0;
            for (int r = 0; r < N; ++r) {
                a += inA[std::size_t(r)] != 0.0;
                if (runEnd[std::size_t(r)])
                    d = std::max(d, std::llabs((r + 1 - a) * n1 - a * (long long)(n2)));
            }
            return d >= target ? 2 : 1;
        },
        progress);
    p = double(c.count + 1) / double(NUMPERM + 1);
}

KsResult kstests(const TarrayD& x1, const TarrayD& x2, int permN, const Progress& progress,
                 Ran1Feed* feed) {
    KsResult r;
    const int n1 = sizeOf(x1), n2 = sizeOf(x2);
    if (n1 < 1 || n2 < 1) return r;
    TarrayD sorted1 = x1, sorted2 = x2;  // kstwo sorts its vectors
    kstwo(n1, n2, sorted1, sorted2, r.d, r.p);
    reportProgress(progress, 0, permN);
    kstwoperm(n1, n2, permN, sorted1, sorted2, r.d, r.permP, progress, feed);
    return r;
}

}  // namespace twosample
