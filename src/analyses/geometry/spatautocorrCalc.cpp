#include "analyses/geometry/spatautocorrCalc.h"

#include <algorithm>
#include <cmath>

#include "core/reportkit.h"
#include "core/roundingbounds.h"
#include "core/sizelimits.h"

namespace spatautocorr {

Points prepare(const Tmyarray& a) {
    Points p;
    if (a.numcolumns != 3) {
        p.error = "Three columns required";
        return p;
    }
    p.x.assign(1, 0.0);
    p.y.assign(1, 0.0);
    p.z.assign(1, 0.0);
    for (int i = 1; i <= a.numrows; ++i) {
        const TarrayD& row = a.arr[std::size_t(i)];
        if (row[1] == missing || row[2] == missing || row[3] == missing) continue;
        p.x.push_back(row[1]);
        p.y.push_back(row[2]);
        p.z.push_back(row[3]);
    }
    const int n = sizeOf(p.x);
    p.n = n;
    // The pairs take n(n - 1)/2 entries in each of four tables.
    p.error = sizelimits::checkRows(n, sizelimits::spatautocorrPoints, "points");
    // Stops before the pair tables, whose size grows with the square of n: 2000 points already
    // make 1999000 pairs.
    if (!p.error.isEmpty()) return p;
    double m = 0.0;
    for (int i = 1; i <= n; ++i) m += p.z[std::size_t(i)];
    if (n > 0) m /= n;
    double s2 = 0.0, s4 = 0.0;
    for (int i = 1; i <= n; ++i) {
        double& z = p.z[std::size_t(i)];
        // Centred in place, so the products stored in svec below are products of deviations from
        // the mean.
        z -= m;
        s2 += z * z;
        s4 += z * z * z * z;
    }
    p.denom = n > 0 ? s2 / n : NAN;
    // The kurtosis of z, which calcbins() needs for the variance of I. For z = 1, 2, 3 the
    // deviations -1, 0, 1 give s2 = s4 = 2, denom = 2/3 and b2 = 3 * 2/4 = 1.5.
    p.b2 = s2 > 0.0 ? n * s4 / (s2 * s2) : NAN;
    const std::size_t pairs = std::size_t(n) * std::size_t(std::max(0, n - 1)) / 2;
    p.dvec.assign(1, 0.0);
    p.svec.assign(1, 0.0);
    p.pi.assign(1, 0);
    p.pj.assign(1, 0);
    p.dvec.reserve(pairs + 1);
    p.svec.reserve(pairs + 1);
    // Lists each pair once, with i > j, in the order (2,1), (3,1), (3,2).
    for (int i = 2; i <= n; ++i)
        for (int j = 1; j < i; ++j) {
            p.dvec.push_back(std::hypot(p.x[std::size_t(i)] - p.x[std::size_t(j)],
                                        p.y[std::size_t(i)] - p.y[std::size_t(j)]));
            p.svec.push_back(p.z[std::size_t(i)] * p.z[std::size_t(j)]);
            p.pi.push_back(i);
            p.pj.push_back(j);
        }
    return p;
}

QString tooManyBins() {
    return QStringLiteral("At most %1 bins").arg(maxBins);
}

TarrayD binSlacks(const Points& p) {
    const std::size_t pairs = p.dvec.empty() ? 0 : p.dvec.size() - 1;
    // A pair's distance carries the rounding of its coordinates, the class bounds that of the
    // largest distance's.
    const auto magnitude = [&p](std::size_t q) {
        const std::size_t i = std::size_t(p.pi[q]), j = std::size_t(p.pj[q]);
        return std::fabs(p.x[i]) + std::fabs(p.x[j]) + std::fabs(p.y[i]) + std::fabs(p.y[j]);
    };
    double largest = 0.0, magD = 0.0;
    for (std::size_t k = 1; k <= pairs; ++k)
        if (p.dvec[k] > largest) {
            largest = p.dvec[k];
            magD = magnitude(k);
        }
    TarrayD slack(pairs + 1, 0.0);
    for (std::size_t q = 1; q <= pairs; ++q) slack[q] = boundSlack(magnitude(q) + magD);
    return slack;
}

Bins calcbins(const Points& p, int numbins) {
    Bins b;
    b.numbins = numbins;
    const std::size_t pairs = p.dvec.size() - 1;
    for (std::size_t k = 1; k <= pairs; ++k) b.maxx = std::max(b.maxx, p.dvec[k]);
    const TarrayD slack = binSlacks(p);
    // A class that gets no pairs keeps missing, by which tableRows() recognises it.
    b.bindvec.assign(std::size_t(numbins) + 1, missing);
    b.binsvec.assign(std::size_t(numbins) + 1, missing);
    b.bincrit.assign(std::size_t(numbins) + 1, missing);
    // With maxx = 10 and 5 bins w is 2: class 1 takes distances below 1, class 2 those in [1, 3),
    // and class 5 has the bounds [7, 9), half a width short of maxx.
    const double w = b.maxx / numbins;
    const double n = p.n;
    // Each pair's class: [(j - 1.5) w, (j - 0.5) w), a distance within the rounding of a bound
    // lying on it (and so in the class that the bound opens).
    std::vector<int> cls(pairs + 1, 0);
    for (std::size_t q = 1; q <= pairs; ++q)
        cls[q] = halfOpenBin(p.dvec[q], -0.5 * w, w, numbins, slack[q]);
    std::vector<int> degree(std::size_t(p.n) + 1, 0);
    for (int j = 1; j <= numbins; ++j) {
        std::fill(degree.begin(), degree.end(), 0);
        long long k = 0;
        double dsum = 0.0, ssum = 0.0;
        for (std::size_t q = 1; q <= pairs; ++q) {
            if (cls[q] != j) continue;
            const double d = p.dvec[q];
            ++k;
            dsum += d;
            ssum += p.svec[q];
            ++degree[std::size_t(p.pi[q])];
            ++degree[std::size_t(p.pj[q])];
        }
        if (k == 0) continue;
        b.bindvec[std::size_t(j)] = dsum / k;
        b.binsvec[std::size_t(j)] = (ssum / k) / p.denom;
        // Binary symmetric weights: S0 = 2k, S1 = 4k and S2 = sum over points of
        // (2 degree)^2, which is 8k only when no point has two neighbours in the class.
        const double S0 = 2.0 * k, S1 = 4.0 * k;
        // Two pairs that share a point, as 1-2 and 2-3, give the degrees 1, 2, 1 and S2 = 4(1 + 4
        // + 1) = 24, where 8k would be 16.
        double S2 = 0.0;
        for (int i = 1; i <= p.n; ++i)
            S2 += 4.0 * double(degree[std::size_t(i)]) * degree[std::size_t(i)];
        const double den = (n - 1) * (n - 2) * (n - 3) * S0 * S0;
        const double E1 = n * ((n * n - 3 * n + 3) * S1 - n * S2 + 3 * S0 * S0) / den;
        const double var = E1 - p.b2 * ((n * n - n) * S1 - 2 * n * S2 + 6 * S0 * S0) / den -
                           1.0 / ((n - 1) * (n - 1));
        // The smaller factor applies to a middle range of pair counts: with n = 25 it needs 80 <
        // S0 <= 144, that is 41 to 72 pairs.
        const double a = (S0 > 4 * (n - std::sqrt(n)) && S0 <= 4 * (2 * n - 3 * std::sqrt(n) + 1))
                             ? std::sqrt(0.5)
                             : 1.0;
        // Fewer than four points, a constant z or a negative variance leave it undefined.
        const double crit = p.n >= 4 && var >= 0.0 ? 1.6452 * std::sqrt(var) - a / (n - 1) : NAN;
        b.bincrit[std::size_t(j)] = std::isnan(crit) ? NAN : std::min(crit, 1.0);
    }
    return b;
}

QList<QStringList> tableRows(const Bins& b) {
    QList<QStringList> rows{{"Lag class", "Average dist.", "Moran I", "p<0.05 critical"}};
    for (int j = 1; j <= b.numbins; ++j) {
        // A class without pairs still gets a row, so that row j stays class j.
        if (b.bindvec[std::size_t(j)] == missing) {
            rows << QStringList{QString::number(j), "0", "0", "0"};
            continue;
        }
        rows << QStringList{QString::number(j), report::num(b.bindvec[std::size_t(j)], 5),
                            report::num(b.binsvec[std::size_t(j)], 5),
                            report::num(b.bincrit[std::size_t(j)], 5)};
    }
    return rows;
}

}  // namespace spatautocorr
