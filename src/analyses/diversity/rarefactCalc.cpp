#include "analyses/diversity/rarefactCalc.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/reportkit.h"
#include "core/specfun.h"

namespace rarefact {

double LnPermute(int n, int r) {
    return lngamma(n + 1.0) - lngamma(n - r + 1.0);
}

int stepFor(long long maxN) {
    if (maxN > 1000000) return 10000;
    if (maxN > 100000) return 1000;
    if (maxN > 10000) return 100;
    if (maxN > 1000) return 10;
    return 1;
}

namespace {

std::vector<int> rarefactCounts(const TarrayD& vec) {
    std::vector<int> n;
    for (std::size_t i = 1; i < vec.size(); ++i) {
        if (isMissing(vec[i]) || !(vec[i] > 0)) continue;
        const double c = std::floor(vec[i]);
        if (c > 0) n.push_back(int(c));
    }
    return n;
}

}  // namespace

Curve rarefy(const TarrayD& vec, int step, Variance variance) {
    Curve c;
    const std::vector<int> n = rarefactCounts(vec);
    const int S = int(n.size());
    for (int x : n) c.N += x;
    const int N = c.N;
    const int K = N / step;
    c.expected = c.se = newVector(K);
    // Abundance frequencies f_k (of the abundances present only: N may reach 2^31) and the
    // richness estimate of the unconditional variance.
    std::map<int, int> f;
    for (int x : n) ++f[x];
    const double f1 = f.count(1) ? f[1] : 0, f2 = f.count(2) ? f[2] : 0;
    const double Sest = f2 > 0 ? S + f1 * f1 / (2 * f2) : S + f1 * (f1 - 1) / (2 * (f2 + 1));
    std::vector<double> q(n.size());
    for (int s = 1; s <= K; ++s) {
        const int m = (s - 1) * step + 1;
        const double L = LnPermute(N, m);
        double E = 0;
        for (int j = 0; j < S; ++j) {
            q[std::size_t(j)] =
                N - n[std::size_t(j)] < m ? 0.0 : std::exp(LnPermute(N - n[std::size_t(j)], m) - L);
            E += 1 - q[std::size_t(j)];
        }
        double v = 0;
        if (variance == Variance::Conditional) {
            for (int j = 0; j < S; ++j) {
                const double qj = q[std::size_t(j)];
                v += qj * (1 - qj);
                for (int k = j + 1; k < S; ++k) {
                    const int rest = N - n[std::size_t(j)] - n[std::size_t(k)];
                    if (rest >= m) v += 2 * std::exp(LnPermute(rest, m) - L);
                    v -= 2 * qj * q[std::size_t(k)];
                }
            }
        } else if (variance == Variance::Unconditional && m > 1) {
            const double r = 1.0 - double(m) / N;
            for (const auto& [k, fk] : f) {
                const double a = 1 - std::pow(r, k);
                v += a * a * fk;
            }
            v -= E * E / Sest;
        }
        if (v < 0.000001) v = 0;
        c.expected[std::size_t(s)] = E;
        c.se[std::size_t(s)] = std::sqrt(v);
    }
    return c;
}

QString sizeError(const TarrayDD& arr, int rows, int columns) {
    for (int c = 1; c <= columns; ++c) {
        double N = 0;
        for (int i = 1; i <= rows; ++i) {
            const double v = arr[std::size_t(i)][std::size_t(c)];
            if (!isMissing(v) && v > 0) N += std::floor(v);
        }
        if (!(N <= maxIndividuals))
            return QString(
                       "Too many individuals in a sample: the counts of a column must sum to "
                       "at most %1")
                .arg(maxIndividuals);
    }
    return QString();
}

Result rarefactAll(const TarrayDD& arr, int rows, int columns, bool stepByOne, Variance variance) {
    Result r;
    long long maxN = 0;
    std::vector<TarrayD> vecs;
    for (int c = 1; c <= columns; ++c) {
        TarrayD v = newVector(rows);
        long long N = 0;
        for (int i = 1; i <= rows; ++i) {
            v[std::size_t(i)] = arr[std::size_t(i)][std::size_t(c)];
            if (!isMissing(v[std::size_t(i)]) && v[std::size_t(i)] > 0)
                N += (long long)std::floor(v[std::size_t(i)]);
        }
        maxN = std::max(maxN, N);
        vecs.push_back(std::move(v));
    }
    r.step = stepByOne ? 1 : stepFor(maxN);
    for (const TarrayD& v : vecs) {
        r.curves.push_back(rarefy(v, r.step, variance));
        r.K = std::max(r.K, int(r.curves.back().expected.size()) - 1);
    }
    return r;
}

QList<QStringList> rarefactRows(const Result& r, const QStringList& names, int sigmas) {
    QList<QStringList> rows;
    QStringList header{"Samp size"};
    for (std::size_t c = 0; c < r.curves.size(); ++c) {
        header << names.value(int(c));
        if (sigmas > 0) header << (sigmas == 2 ? "Std.err 2s" : "Std.err 1s");
    }
    rows.append(header);
    for (int s = 1; s <= r.K; ++s) {
        QStringList row{report::count((long long)(s - 1) * r.step + 1)};
        for (const Curve& c : r.curves) {
            const bool has = s < int(c.expected.size());
            row << (has ? report::num(c.expected[std::size_t(s)], 6) : QString());
            if (sigmas > 0)
                row << (has ? report::num(sigmas * c.se[std::size_t(s)], 6) : QString());
        }
        rows.append(row);
    }
    return rows;
}

}  // namespace rarefact
