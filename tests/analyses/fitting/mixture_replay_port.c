/* Independent replay of the mixture analysis's five EM starts, written from the window's
   documented steps (not from its code):
   the values sorted and grouped by distinct value; per start alpha_j = 1/K,
   mu_j = min + r (max - min) with r from the run-time generator (MT19937, init_genrand(seed),
   53-bit uniforms (a>>5, b>>6)), sigma_j = s/K; EM iterations with checks, E step (densities
   without their constant factors), M step, until |previous L - L| <= 1e-5; a start replaces the
   best when its L is strictly greater (the window counts likelihoods within 1e-12 of their size
   as equal, so the earlier start wins; on the replay sample the starts differ far more). No iteration limit; CUTOFF > 0 stops a start after that
   many iterations, and COMPETE = 1 lets such a start compete (the old limit of 5000).
   Build: cc -O2 -o mixture_replay_port mixture_replay_port.c -lm
   Run:   tail -n +2 ../../data/mixture_normal200.tsv | cut -f2 |
            ./mixture_replay_port SEED K FAMILY [CUTOFF [COMPETE]]
          with FAMILY 1 normal, 2 exponential, 3 Poisson. Seed 10, K = 3, normal:
            best start 1 L -229.831008314547 (5313 iterations)
            0.8441931587 10.25958669 1.704182896
            0.07315183762 6.387575526 1.02375525
            0.08265500365 8.268273985 0.2845987388
          with CUTOFF 5000 (the cut start discarded): best start 2 L -229.8310087907
            0.8441905498 10.25959502 1.704178046
            0.08265604697 8.268273846 0.2846009835
            0.07315340324 6.387590879 1.023760199
          with CUTOFF 5000 COMPETE 1 the same start 2 wins: the first start stood at
          L = -231.929667557792 after 5000 iterations. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

static unsigned mt[624];
static int mti = 625;
static void init_genrand(unsigned s) {
    mt[0] = s;
    for (mti = 1; mti < 624; mti++) mt[mti] = 1812433253u * (mt[mti - 1] ^ (mt[mti - 1] >> 30)) + mti;
}
static unsigned genrand_int32(void) {
    static const unsigned mag01[2] = {0u, 0x9908b0dfu};
    unsigned y;
    if (mti >= 624) {
        int kk;
        for (kk = 0; kk < 624 - 397; kk++) {
            y = (mt[kk] & 0x80000000u) | (mt[kk + 1] & 0x7fffffffu);
            mt[kk] = mt[kk + 397] ^ (y >> 1) ^ mag01[y & 1u];
        }
        for (; kk < 623; kk++) {
            y = (mt[kk] & 0x80000000u) | (mt[kk + 1] & 0x7fffffffu);
            mt[kk] = mt[kk + (397 - 624)] ^ (y >> 1) ^ mag01[y & 1u];
        }
        y = (mt[623] & 0x80000000u) | (mt[0] & 0x7fffffffu);
        mt[623] = mt[396] ^ (y >> 1) ^ mag01[y & 1u];
        mti = 0;
    }
    y = mt[mti++];
    y ^= (y >> 11);
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= (y >> 18);
    return y;
}
static double genrand_res53(void) {
    unsigned a = genrand_int32() >> 5, b = genrand_int32() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}
static int cmp(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}
static double v[100000], x[100000], cnt[100000], f[100000][9], Tt[100000];
static int m, N, K, fam;
/* returns fault; L and iterations through pointers */
static int em(double* al, double* mu, double* sg, double* Lout, long* iters, long cutoff) {
    double prev = 0;
    int again = 1, fault = 0;
    long it = 0;
    while (again && !fault) {
        if (cutoff > 0 && it >= cutoff) return 10;
        ++it; *iters = it;
        for (int j = 1; j <= K && !fault; ++j) {
            if (al[j] <= 0 || al[j] > 1) fault = 2;
            else if (mu[j] > x[m] || mu[j] < x[1]) fault = 3;
            else if (fam == 1 && sg[j] <= 0) fault = 4;
        }
        if (!fault && fam == 1)
            for (int j = 1; j < K; ++j)
                for (int k = j + 1; k <= K && !fault; ++k)
                    if (mu[j] == mu[k]) fault = sg[j] != sg[k] ? 8 : 9;
        if (fault) break;
        double L = 0;
        for (int i = 1; i <= m; ++i) {
            double t = 0;
            for (int j = 1; j <= K; ++j) {
                double d;
                if (fam == 1) { double z = (x[i] - mu[j]) / sg[j]; d = exp(-z * z / 2) / sg[j]; }
                else if (fam == 2) d = exp(-x[i] / mu[j]) / mu[j];
                else d = pow(mu[j], x[i]) * exp(-mu[j]);
                f[i][j] = d; t += al[j] * d;
            }
            Tt[i] = t; L += cnt[i] * log(t);
        }
        *Lout = L;
        again = 0;
        double others = 0;
        for (int j = 1; j <= K; ++j) {
            double S1 = 0, S2 = 0, S3 = 0;
            for (int i = 1; i <= m; ++i) {
                double w = f[i][j] * cnt[i] / Tt[i];
                S1 += w; S2 += w * x[i]; S3 += w * (x[i] - mu[j]) * (x[i] - mu[j]);
            }
            mu[j] = S2 / S1;
            if (j < K) { al[j] = al[j] * S1 / N; others += al[j]; } else al[j] = 1 - others;
            if (fam == 1) sg[j] = sqrt(S3 / S1);
        }
        if (fabs(prev - L) > 1e-5) again = 1;
        prev = L;
    }
    return fault;
}
int main(int argc, char** argv) {
    unsigned seed = (unsigned)atol(argv[1]);
    K = atoi(argv[2]); fam = atoi(argv[3]);
    long cutoff = argc > 4 ? atol(argv[4]) : 0;
    while (scanf("%lf", &v[N + 1]) == 1) ++N;
    qsort(v + 1, N, sizeof(double), cmp);
    for (int i = 1; i <= N; ++i) {
        if (m > 0 && x[m] == v[i]) cnt[m] += 1; else { x[++m] = v[i]; cnt[m] = 1; }
    }
    double mean = 0, ss = 0;
    for (int i = 1; i <= N; ++i) mean += v[i];
    mean /= N;
    for (int i = 1; i <= N; ++i) ss += (v[i] - mean) * (v[i] - mean);
    double s = sqrt(ss / (N - 1)), lo = v[1], hi = v[N];
    init_genrand(seed);
    double bestL = -2147483647.0, pk[9], mk[9], sk[9];
    int counted = 0, beststart = 0;
    for (int st = 1; st <= 5; ++st) {
        double al[9], mu[9], sg[9], L = NAN;
        long it = 0;
        for (int j = 1; j <= K; ++j) { al[j] = 1.0 / K; mu[j] = lo + genrand_res53() * (hi - lo); sg[j] = s / K; }
        int fault = em(al, mu, sg, &L, &it, cutoff);
        fprintf(stderr, "start %d fault %d iterations %ld L %.15g\n", st, fault, it, L);
        if (fault == 4 || (fault == 10 && !(argc > 5 && atoi(argv[5])))) continue;
        if (L > bestL) {
            bestL = L; counted = 1; beststart = st;
            for (int j = 1; j <= K; ++j) { pk[j] = al[j]; mk[j] = mu[j]; sk[j] = sg[j]; }
        }
    }
    if (!counted) { printf("failed\n"); return 0; }
    printf("best start %d L %.15g\n", beststart, bestL);
    for (int j = 1; j <= K; ++j) printf("%.10g %.10g %.10g\n", pk[j], mk[j], sk[j]);
    return 0;
}
