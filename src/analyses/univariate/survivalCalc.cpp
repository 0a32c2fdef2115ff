/*
 * Turns paired times and censoring codes into survival tables, group averages and two-group tests.
 * Groups must pass through sortedGroup first: kaplanMeier takes the last element as the largest
 * time, and compare finds its risk sets by moving forward only. Arrays are 1-based, element 0
 * being filler. Nothing is kept between calls, and a table or test that can't be completed says so
 * in a flag.
 */
#include "analyses/univariate/survivalCalc.h"

#include <algorithm>
#include <vector>

#include "core/descriptive.h"
#include "core/specfun.h"

namespace survival {

Group sortedGroup(const TarrayD& time, const TarrayD& code, int n) {
    Group g;
    g.n = n;
    g.time.assign(time.begin(), time.begin() + n + 1);
    g.code.assign(code.begin(), code.begin() + n + 1);
    heapsort2(n, g.time, g.code);
    return g;
}

int invalidCode(const Group& g) {
    for (int i = 1; i <= g.n; ++i)
        if (g.code[i] != 0 && g.code[i] != 1) return i;
    return 0;
}

KaplanMeier kaplanMeier(const Group& g) {
    KaplanMeier km;
    km.maxt = g.n > 0 ? g.time[g.n] : 0;
    km.t = {0.0, 0.0};
    // Distinct event times after 0.
    for (int i = 1; i <= g.n; ++i)
        if (g.code[i] == 1 && g.time[i] > 0 && g.time[i] != km.t.back()) km.t.push_back(g.time[i]);
    km.nt = int(km.t.size()) - 1;
    const std::size_t size = std::size_t(km.nt) + 1;
    km.d.assign(size, 0.0);
    km.c.assign(size, 0.0);
    km.r.assign(size, 0.0);
    km.S.assign(size, 0.0);
    // With event times 3 and 5, t is {0, 0, 3, 5}: a time of 4 finds index 3 and lands in row 2, a
    // time of 1 finds index 2 and lands in row 1.
    for (int i = 1; i <= g.n; ++i) {
        // The row of the last table time at or before this time (row 1 for times up to 0).
        int m = int(std::upper_bound(km.t.begin() + 2, km.t.end(), g.time[i]) - km.t.begin()) - 1;
        if (m < 1) m = 1;
        if (g.code[i] == 1)
            km.d[m] += 1;
        else if (g.code[i] == 0)
            km.c[m] += 1;
    }
    km.r[1] = g.n;
    km.S[1] = g.n > 0 ? (g.n - km.d[1]) / double(g.n) : 1;
    // With events at 2 and 5 and censorings at 3 and 6, the risk sets are 4 and 2, and S falls to
    // 3/4, then to 3/4 * 1/2 = 0.375.
    for (int m = 2; m <= km.nt; ++m) {
        km.r[m] = km.r[m - 1] - km.d[m - 1] - km.c[m - 1];
        if (km.r[m] < 1) {
            km.error = true;
            return km;
        }
        km.S[m] = km.S[m - 1] * (km.r[m] - km.d[m]) / km.r[m];
    }
    return km;
}

Averages averages(const Group& g) {
    Averages a;
    double T = 0, e = 0;
    for (int i = 1; i <= g.n; ++i) {
        T += g.time[i];
        if (g.code[i] == 1) e += 1;
    }
    a.time = T / g.n;
    a.hazard = e / T;
    return a;
}

Tests compare(const Group& g1, const Group& g2) {
    // Distinct event times (after 0) of both groups.
    std::vector<double> times;
    for (const Group* g : {&g1, &g2})
        for (int i = 1; i <= g->n; ++i)
            if (g->code[i] == 1 && g->time[i] > 0) times.push_back(g->time[i]);
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    Tests out;
    double U[3] = {0, 0, 0}, V[3] = {0, 0, 0};
    // Times sorted: the risk set at t holds the observations with time >= t.
    int i1 = 1, i2 = 1;
    for (double t : times) {
        while (i1 <= g1.n && g1.time[i1] < t) ++i1;
        while (i2 <= g2.n && g2.time[i2] < t) ++i2;
        const double R1 = g1.n - i1 + 1, R2 = g2.n - i2 + 1;
        double d1 = 0, d2 = 0;
        for (int k = i1; k <= g1.n && g1.time[k] == t; ++k) d1 += g1.code[k] == 1;
        for (int k = i2; k <= g2.n && g2.time[k] == t; ++k) d2 += g2.code[k] == 1;
        const double n = R1 + R2, d = d1 + d2;
        // With 3 and 2 at risk and one event, in group 2, this is 1 - 2/5 = 0.6, and the log-rank
        // variance term is 3 * 2 * 1 * 4 / (25 * 4) = 0.24.
        const double oe = d2 - d * R2 / n;
        const double w[3] = {1, n, std::sqrt(n)};
        for (int k = 0; k < 3; ++k) {
            U[k] += w[k] * oe;
            if (n > 1) V[k] += w[k] * w[k] * R1 * R2 * d * (n - d) / (n * n * (n - 1));
        }
    }
    Test* tests[3] = {&out.logrank, &out.wilcoxon, &out.taroneWare};
    for (int k = 0; k < 3; ++k) {
        Test& r = *tests[k];
        r.U = U[k];
        r.V = V[k];
        // V stays zero when, at each event time, one group has nobody at risk or everyone at risk
        // has the event.
        r.zeroVariance = V[k] == 0;
        if (!r.zeroVariance) {
            r.chi2 = U[k] * U[k] / V[k];
            r.p = GAMMQ(0.5, r.chi2 / 2);
        }
    }
    return out;
}

}  // namespace survival
