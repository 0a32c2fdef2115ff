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
        // Each replicate makes N exchanges of a random member of sample 1 (place
        // Random(n1) of its list) with a random member of sample 2 (place Random(n2)),
        // going on from the labelling the previous replicate left. Mid-ranks are multiples of
        // 1/2, so every sum is exact.
        const double highestU = highestTie(U);
        long long count = 0;
        for (int rep = 1; rep <= permn; ++rep) {
            for (int e = 0; e < N; ++e) {
                const int a = rtlRandomInt(n1) + 1;
                const int b = rtlRandomInt(n2) + 1;
                std::swap(pos1[a], pos2[b]);
            }
            double R1s = 0.0;
            for (int i = 1; i <= n1; ++i) R1s += rank[pos1[i]];
            const double u1 = R1s - c1;
            if (std::min(u1, c2 - u1) <= highestU) ++count;
            if (rep % progressInterval == 0) reportProgress(progress, rep, permn);
        }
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

namespace {

// The distance between the empirical distribution functions of the ascending a[1..na] and
// b[1..nb] times na nb, a whole number, read as kstwo reads the distance: after every value
// equal to the current one has left both samples.
long long ksScaledDistance(const double* a, int na, const double* b, int nb) {
    long long d = 0;
    int ja = 1, jb = 1;
    while (ja <= na && jb <= nb) {
        const double v = std::min(a[ja], b[jb]);
        while (ja <= na && a[ja] == v) ++ja;
        while (jb <= nb && b[jb] == v) ++jb;
        d = std::max(d, std::llabs((jb - 1LL) * na - (ja - 1LL) * nb));
    }
    return d;
}

}  // namespace

void kstwoperm(int n1, int n2, int NUMPERM, const TarrayD& vec1, const TarrayD& vec2, double dorg,
               double& p, const Progress& progress) {
    const int N = n1 + n2;
    if (n1 < 1 || n2 < 1) {
        p = 1.0;
        return;
    }
    NUMPERM = std::max(NUMPERM, 0);
    // The pool, sample 1 first, shuffled with ran1 for i = N down to 3 (positions 1 and 2
    // both lie in group A, n1 being at least 2), each shuffle going on from the last order; the
    // first n1 values form group A, the rest group B.
    TarrayD pool(std::size_t(N) + 1, 0.0), A(std::size_t(n1) + 1, 0.0), B(std::size_t(n2) + 1, 0.0);
    for (int i = 1; i <= n1; ++i) pool[i] = vec1[i];
    for (int i = 1; i <= n2; ++i) pool[n1 + i] = vec2[i];
    // Distances are compared as the whole numbers n1 n2 D: equal distances are equal exactly.
    const long long target = std::llround(dorg * double(n1) * double(n2));
    long long count = 0;
    Ran1Stream rng;
    for (int s = 1; s <= NUMPERM; ++s) {
        ran1Shuffle(pool.data() + 1, N, 3, rng);
        std::copy(pool.begin() + 1, pool.begin() + 1 + n1, A.begin() + 1);
        std::copy(pool.begin() + 1 + n1, pool.end(), B.begin() + 1);
        heapsort(n1, A);
        heapsort(n2, B);
        if (ksScaledDistance(A.data(), n1, B.data(), n2) >= target) ++count;
        if (s % progressInterval == 0) reportProgress(progress, s, NUMPERM);
    }
    p = double(count + 1) / double(NUMPERM + 1);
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
