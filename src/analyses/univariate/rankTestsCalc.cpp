#include "analyses/univariate/rankTestsCalc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analyses/univariate/twosampleCalc.h"
#include "core/descriptive.h"
#include "core/random.h"
#include "core/specfun.h"
#include "core/tests.h"

namespace {

int sampleSize(const TarrayD& x) {
    return x.empty() ? 0 : int(x.size()) - 1;
}

}  // namespace

// ---- Mann-Whitney ----

MannWhitneyResult mannwhit(const TarrayD& ix1, const TarrayD& ix2, int n1, int n2, int permn,
                           bool exact, const PermutationTick& tick) {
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
        long long count = 0;
        for (int rep = 1; rep <= permn; ++rep) {
            for (int e = 0; e < N; ++e) {
                const int a = rtlRandomInt(n1) + 1;
                const int b = rtlRandomInt(n2) + 1;
                std::swap(pos1[a], pos2[b]);
            }
            double r1 = 0.0;
            for (int i = 1; i <= n1; ++i) r1 += rank[pos1[i]];
            const double u1 = r1 - c1;
            if (std::min(u1, c2 - u1) <= U) ++count;
            if (rep % 1000 == 0 && tick) tick();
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
            twice, N, n1,
            [&](int sum, int, std::uint32_t) {
                const int u1 = sum - twiceC1;
                if (std::min(u1, twiceC2 - u1) <= twiceU) ++count;
            },
            tick);
        r.exact = true;
        r.exactsig = double(count) / double(subsets);
    }
    return r;
}

// ---- Mood's median test ----

MoodResult moodmedian(const TarrayD& x1, const TarrayD& x2) {
    MoodResult r;
    const int n1 = sampleSize(x1), n2 = sampleSize(x2), N = n1 + n2;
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
               double& p, const PermutationTick& tick) {
    const int N = n1 + n2;
    if (n1 < 1 || n2 < 1) {
        p = 1.0;
        return;
    }
    TarrayD pool(std::size_t(N) + 1, 0.0), A(std::size_t(n1) + 1, 0.0), B(std::size_t(n2) + 1, 0.0);
    for (int i = 1; i <= n1; ++i) pool[i] = vec1[i];
    for (int i = 1; i <= n2; ++i) pool[n1 + i] = vec2[i];
    // n1 n2 D is the whole number |j n1 - i n2| for the step (i, j) where D is reached.
    const long long target = std::llround(dorg * double(n1) * double(n2));
    long long count = 0;
    for (int s = 1; s <= NUMPERM; ++s) {
        for (int i = N; i >= 3; --i) {
            const int k = int(ran1() * i) + 1;
            std::swap(pool[k], pool[i]);
        }
        for (int i = 1; i <= n1; ++i) A[i] = pool[i];
        for (int i = 1; i <= n2; ++i) B[i] = pool[n1 + i];
        heapsort(n1, A);
        heapsort(n2, B);
        long long fa = 0, fb = 0, dmax = 0;
        int i = 1, j = 1;
        while (i <= n1 && j <= n2) {
            const double a = A[i], b = B[j];
            if (a <= b) fa = i++;
            if (b <= a) fb = j++;
            dmax = std::max(dmax, std::llabs(fb * n1 - fa * n2));
        }
        if (dmax >= target) ++count;
        if (s % 1000 == 0 && tick) tick();
    }
    p = double(count + 1) / double(std::max(NUMPERM, 0) + 1);
}

KsResult kstests(TarrayD& x1, TarrayD& x2, int permN, const PermutationTick& tick) {
    KsResult r;
    const int n1 = sampleSize(x1), n2 = sampleSize(x2);
    if (n1 < 1 || n2 < 1) return r;
    kstwo(n1, n2, x1, x2, r.d, r.p);
    if (tick) tick();
    kstwoperm(n1, n2, permN, x1, x2, r.d, r.permP, tick);
    return r;
}
