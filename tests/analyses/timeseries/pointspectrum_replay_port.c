/* Independent replay of the point events spectrum's Monte Carlo levels, written from the
   window's documented steps (not from its code): ran1 (minimal standard generator with a 32-entry Bays-Durham shuffle, Schrage's
   step), gamdev of integer order k <= 5 as -ln of a product of k uniforms, the trial periods,
   the weighted mean resultant length, and per period the 950th of 1000 sorted simulated R.
   Every gamma series ends exactly at T (its last event keeps weight 1 at every period).
   The generator is seeded with setseed(-2) as at program start; SKIP further ran1 draws are
   made first (191000 = the window's first computation, k = 1 on 191 events).
   Build: cc -O2 -o pointspectrum_replay_port pointspectrum_replay_port.c -lm
   Run:   tail -n +2 ../../data/coal_disasters.tsv | cut -f2 |
            ./pointspectrum_replay_port K [WRAP [SKIP]]
          prints: row, period, 95 % level. K = 2, WRAP 1, SKIP 191000 gives at rows 1, 100,
          250, 422, 464, 500 the levels 0.110042, 0.0893092, 0.0932721, 0.0889295, 0.087222,
          0.0884441. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

static int idum = 0, iy = 0, iv[32];
static void setseed(int s) { idum = s; }
static double ran1(void) {
    int j, k;
    if (idum < 0 || iy == 0) {
        idum = idum < 0 ? -idum : 1;
        for (j = 39; j >= 0; --j) {
            k = idum / 127773;
            idum = 16807 * (idum - k * 127773) - 2836 * k;
            if (idum < 0) idum += 2147483647;
            if (j < 32) iv[j] = idum;
        }
        iy = iv[0];
    }
    k = idum / 127773;
    idum = 16807 * (idum - k * 127773) - 2836 * k;
    if (idum < 0) idum += 2147483647;
    j = iy / 67108864;
    iy = iv[j];
    iv[j] = idum;
    double t = iy / 2147483647.0;
    return t > 0.9999999 ? 0.9999999 : t;
}
static double gamdev(int k) {
    double p = 1.0;
    for (int i = 0; i < k; ++i) p *= ran1();
    return -log(p);
}
static int cmp(const void* a, const void* b) {
    double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}
/* R of times x[0..n-1] (from 0) at period P over span T; last index lastAtT (or -1) lies at T */
static double stat(const double* x, int n, double P, double T, int wrap, int lastAtT) {
    const double tp = 2 * M_PI;
    double K = trunc(T / P), phiK = (T - K * P) * tp / P, su = 0, ss = 0, sc = 0;
    for (int j = 0; j < n; ++j) {
        double th = tp * x[j] / P;
        th = th - tp * trunc(th / tp);
        double u = (wrap && th < phiK && j != lastAtT) ? K / (K + 1) : 1.0;
        if (j == lastAtT) th = phiK; /* the event at T lies at the incomplete cycle's angle */
        su += u; ss += u * sin(th); sc += u * cos(th);
    }
    double S = ss / su, C = sc / su;
    return sqrt(S * S + C * C);
}
int main(int argc, char** argv) {
    int k = atoi(argv[1]), wrap = argc > 2 ? atoi(argv[2]) : 1, N = 0;
    static double t[100000], x[100000], P[501], sim[501][1000];
    while (scanf("%lf", &t[N]) == 1) ++N;
    qsort(t, N, sizeof(double), cmp);
    setseed(-2);
    for (int pre = argc > 3 ? atoi(argv[3]) : 0; pre > 0; --pre) ran1();
    double T = t[N - 1] - t[0], g = T / (N - 1);
    for (int i = 1; i <= 500; ++i) P[i] = g + i * (T / 3 - g) / 500;
    for (int s = 0; s < 1000; ++s) {
        if (k == 1) {
            for (int j = 0; j < N; ++j) x[j] = ran1() * T;
        } else {
            x[0] = 0;
            for (int j = 1; j < N; ++j) x[j] = x[j - 1] + gamdev(k);
            double sc = T / x[N - 1];
            for (int j = 0; j < N - 1; ++j) x[j] *= sc;
            x[N - 1] = T;
        }
        for (int i = 1; i <= 500; ++i) sim[i][s] = stat(x, N, P[i], T, wrap, k == 1 ? -1 : N - 1);
    }
    for (int i = 1; i <= 500; ++i) {
        qsort(sim[i], 1000, sizeof(double), cmp);
        printf("%d %.17g %.17g\n", i, P[i], sim[i][949]);
    }
    return 0;
}
