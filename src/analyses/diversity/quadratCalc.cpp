/*
 * Estimates total taxon richness from presences and formats the result. quadrat turns the table
 * into a presence matrix, derives the observed estimates and two analytical standard deviations
 * from it, then repeats the estimates on matrices whose columns are drawn at random. Rows are taxa
 * and columns quadrats, both counted from 1. The four estimates keep the order of Estimator in
 * every array and in the report labels.
 */
#include "analyses/diversity/quadratCalc.h"

#include <cmath>
#include <vector>

#include "core/descriptive.h"
#include "core/random.h"
#include "core/reportkit.h"

namespace quadrat {

namespace {

// Q1 and Q2 count the taxa found in exactly one and exactly two quadrats; U sums the incidences of
// all taxa.
struct IncidenceCounts {
    int Sobs = 0, Q1 = 0, Q2 = 0;
    double U = 0, boot = 0;
};

IncidenceCounts incidenceCounts(const std::vector<std::vector<char>>& pres, int n, int m) {
    IncidenceCounts c;
    for (int i = 1; i <= n; ++i) {
        int e = 0;
        for (int q = 1; q <= m; ++q) e += pres[std::size_t(i)][std::size_t(q)];
        // Resampling can empty a row. Without this skip such a taxon would count as observed and
        // add 1 to boot.
        if (e == 0) continue;
        ++c.Sobs;
        if (e == 1) ++c.Q1;
        if (e == 2) ++c.Q2;
        c.U += e;
        // The chance that m draws with replacement miss this taxon: for e = 1 and m = 4 it is
        // 0.75^4, about 0.316.
        c.boot += std::pow(1.0 - double(e) / m, m);
    }
    return c;
}

Estimates richnessEstimates(const IncidenceCounts& c, int m) {
    const double k = (m - 1.0) / m;
    const double Q1 = c.Q1, Q2 = c.Q2;
    // With m = 4, Sobs = 10, Q1 = 3 and Q2 = 1 the first three values are 11.125, 12.25 and about
    // 13.42. Q2 + 1 keeps Chao 2 finite without duplicates; the third value divides by m - 1 and
    // so needs two quadrats.
    return {c.Sobs + k * Q1 * (Q1 - 1) / (2 * (Q2 + 1)), c.Sobs + k * Q1,
            c.Sobs + Q1 * (2.0 * m - 3) / m - Q2 * (m - 2.0) * (m - 2.0) / (m * (m - 1.0)),
            c.Sobs + c.boot};
}

}  // namespace

Estimates estimates(const std::vector<std::vector<char>>& pres, int n, int m) {
    return richnessEstimates(incidenceCounts(pres, n, m), m);
}

Result quadrat(const TarrayDD& arr, int n, int m, int nboot) {
    Result r;
    std::vector<std::vector<char>> pres(std::size_t(n) + 1, std::vector<char>(std::size_t(m) + 1));
    for (int i = 1; i <= n; ++i)
        for (int q = 1; q <= m; ++q) {
            const double x = arr[std::size_t(i)][std::size_t(q)];
            pres[std::size_t(i)][std::size_t(q)] = !isMissing(x) && x > 0;
        }
    const IncidenceCounts c = incidenceCounts(pres, n, m);
    r.observed = richnessEstimates(c, m);

    const double k = (m - 1.0) / m;
    const double Q1 = c.Q1, Q2 = c.Q2;
    double v;
    // The variance of Chao 2 takes a separate form without uniques, and another with uniques but
    // no duplicates.
    if (c.Q1 == 0) {
        const double e = std::exp(-c.U / c.Sobs);
        v = c.Sobs * e * (1 - e);
    } else if (c.Q2 == 0) {
        v = k * Q1 * (Q1 - 1) / 2 + k * k * Q1 * (2 * Q1 - 1) * (2 * Q1 - 1) / 4 -
            k * k * std::pow(Q1, 4) / (4 * r.observed[0]);
    } else {
        v = k * Q1 * (Q1 - 1) / (2 * (Q2 + 1)) +
            k * k * Q1 * (2 * Q1 - 1) * (2 * Q1 - 1) / (4 * (Q2 + 1) * (Q2 + 1)) +
            k * k * Q1 * Q1 * Q2 * (Q1 - 1) * (Q1 - 1) / (4 * std::pow(Q2 + 1, 4));
    }
    r.sdChao2 = std::sqrt(v);
    // Uniques per quadrat.
    double sumu2 = 0;
    // The u of all quadrats add up to Q1, so sumu2 is at least Q1^2/m. For m = 4 and Q1 = 4, one
    // unique per quadrat gives 4 - 4 = 0, all in one quadrat 16 - 4 = 12.
    for (int q = 1; q <= m; ++q) {
        int u = 0;
        for (int i = 1; i <= n; ++i) {
            if (!pres[std::size_t(i)][std::size_t(q)]) continue;
            int e = 0;
            for (int j = 1; j <= m; ++j) e += pres[std::size_t(i)][std::size_t(j)];
            if (e == 1) ++u;
        }
        sumu2 += double(u) * u;
    }
    r.sdJackknife1 = std::sqrt(k * (sumu2 - Q1 * Q1 / m));

    std::vector<std::vector<char>> resample = pres;
    std::array<TarrayD, 4> reps;
    for (TarrayD& v4 : reps) v4 = newVector(nboot);
    for (int b = 1; b <= nboot; ++b) {
        for (int q = 1; q <= m; ++q) {
            // Whole quadrats are copied, from pres and not from the last resample, so taxa
            // occurring together stay together and each replicate starts from the original data.
            const int from = int(ran1() * m) + 1;
            for (int i = 1; i <= n; ++i)
                resample[std::size_t(i)][std::size_t(q)] = pres[std::size_t(i)][std::size_t(from)];
        }
        const Estimates e = estimates(resample, n, m);
        for (int t = 0; t < 4; ++t) reps[std::size_t(t)][std::size_t(b)] = e[std::size_t(t)];
    }
    for (int t = 0; t < 4; ++t) {
        r.bootMean[std::size_t(t)] = mean(reps[std::size_t(t)]);
        r.bootSd[std::size_t(t)] = stdev(reps[std::size_t(t)]);
    }
    return r;
}

QString quadratReport(const Result& r) {
    using report::num;
    const QString labels[4] = {"<b>Chao 2:</b>", "<b>Jackknife 1:</b>", "<b>Jackknife 2:</b>",
                               "<b>Bootstrap:</b>"};
    const QString t100 = report::tab(report::tab100), t200 = report::tab(report::tab200);
    QString s = "<b>Original data set:" + t200 + "Standard devs:</b><br><br>";
    s += labels[0] + t100 + num(r.observed[0], 6) + t200 + num(r.sdChao2, 6) + "<br>";
    s += labels[1] + t100 + num(r.observed[1], 6) + t200 + num(r.sdJackknife1, 6) + "<br>";
    s += labels[2] + t100 + num(r.observed[2], 6) + t200 + "NA<br>";
    s += labels[3] + t100 + num(r.observed[3], 6) + t200 + "NA<br><br>";
    s += "<b>Bootstrap replicates, means:" + t200 + "Standard devs:</b><br><br>";
    for (int t = 0; t < 4; ++t)
        s += labels[t] + t100 + num(r.bootMean[std::size_t(t)], 6) + t200 +
             num(r.bootSd[std::size_t(t)], 6) + "<br>";
    return s;
}

}  // namespace quadrat
