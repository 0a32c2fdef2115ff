/*
 * Computes the expected number of taxa in subsamples with standard errors, and lays the curves out
 * as table rows. rarefactAll copies each column, picks one step from the largest sample so that
 * all curves share their subsample sizes, and runs rarefy on each. sizeError, hasIndividuals and
 * curveSteps are meant to be asked first: rarefy keeps counts and their sum as int, and its work
 * grows with the square of the number of taxa under the conditional variance.
 */
#include "analyses/diversity/rarefactCalc.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/reportkit.h"
#include "core/specfun.h"

namespace rarefact {

// Works in logarithms because the products themselves would overflow. r must not exceed n, or the
// second argument drops to 0 or below.
double LnPermute(int n, int r) {
    return lngamma(n + 1.0) - lngamma(n - r + 1.0);
}

// The limits are exclusive: 1000 individuals give step 1 and 1000 sizes, 1001 give step 10 and 100
// sizes.
int stepFor(long long maxN) {
    if (maxN > 1000000) return 10000;
    if (maxN > 100000) return 1000;
    if (maxN > 10000) return 100;
    if (maxN > 1000) return 10;
    return 1;
}

namespace {

std::vector<int> wholeCounts(const TarrayD& vec) {
    std::vector<int> n;
    for (std::size_t i = 1; i < vec.size(); ++i) {
        if (isMissing(vec[i]) || !(vec[i] > 0)) continue;
        // The fraction is dropped before the test, so 0.7 is no taxon and 3.9 counts as 3.
        const double c = std::floor(vec[i]);
        if (c > 0) n.push_back(int(c));
    }
    return n;
}

}  // namespace

Curve rarefy(const TarrayD& vec, int step, Variance variance, const Progress& progress) {
    Curve c;
    const std::vector<int> n = wholeCounts(vec);
    const int S = int(n.size());
    for (int x : n) c.N += x;
    const int N = c.N;
    // The last size, (K - 1) * step + 1, stays within N: N = 1234 and step 10 give K = 123 and a
    // last size of 1221. A sample smaller than the step gets an empty curve.
    const int K = N / step;
    c.expected = c.se = newVector(K);
    // Abundance frequencies f_k (of the abundances present only: N may reach 2^31) and the
    // richness estimate of the unconditional variance.
    std::map<int, int> f;
    for (int x : n) ++f[x];
    const double f1 = f.count(1) ? f[1] : 0, f2 = f.count(2) ? f[2] : 0;
    // Without doubletons the second form avoids a division by zero: S = 5, f1 = 3 and f2 = 0 give
    // 5 + 6/2 = 8.
    const double Sest = f2 > 0 ? S + f1 * f1 / (2 * f2) : S + f1 * (f1 - 1) / (2 * (f2 + 1));
    std::vector<double> q(n.size());
    const long long perSize =
        variance == Variance::Conditional ? (long long)S * S / 2 + S : (long long)S + S;
    const long long every = progressStep(perSize);
    for (int s = 1; s <= K; ++s) {
        if ((s - 1) % every == 0) reportProgress(progress, s - 1, K);
        const int m = (s - 1) * step + 1;
        const double L = LnPermute(N, m);
        double E = 0;
        for (int j = 0; j < S; ++j) {
            // The chance that m individuals drawn without replacement miss taxon j. For N = 10, a
            // count of 2 and m = 3 it is (8*7*6)/(10*9*8), about 0.467. If fewer than m
            // individuals belong to other taxa, it cannot be missed; the test also keeps LnPermute
            // within its range.
            q[std::size_t(j)] =
                N - n[std::size_t(j)] < m ? 0.0 : std::exp(LnPermute(N - n[std::size_t(j)], m) - L);
            E += 1 - q[std::size_t(j)];
        }
        double v = 0;
        if (variance == Variance::Conditional) {
            // The variance of a sum of presences: q(1 - q) per taxon plus twice the covariance of
            // each pair, which is the chance of missing both minus the product of the single
            // chances. When rest is below m, missing both is impossible and only the product
            // remains.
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
            // Size 1 keeps a variance of 0, since one individual is exactly one taxon. Taxa of
            // equal abundance share one power through f.
            const double r = 1.0 - double(m) / N;
            for (const auto& [k, fk] : f) {
                const double a = 1 - std::pow(r, k);
                v += a * a * fk;
            }
            v -= E * E / Sest;
        }
        // Rounding can push a variance that should be 0, as at m = N under the conditional form,
        // slightly below it, and the root would then be NaN.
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
        // The sum is a double so that it can pass the int range and still be compared; the negated
        // test also refuses a sum that is not a number.
        if (!(N <= maxIndividuals))
            return QString(
                       "Too many individuals in a sample: the counts of a column must sum to "
                       "at most %1")
                .arg(maxIndividuals);
    }
    return QString();
}

Result rarefactAll(const TarrayDD& arr, int rows, int columns, bool stepByOne, Variance variance,
                   const Progress& progress) {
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
    long long total = 0, done = 0;
    for (const TarrayD& v : vecs) {
        long long N = 0;
        for (int x : wholeCounts(v)) N += x;
        total += N / r.step;
    }
    for (const TarrayD& v : vecs) {
        r.curves.push_back(rarefy(v, r.step, variance, [&](long long d, long long) {
            reportProgress(progress, done + d, total);
        }));
        // Element 0 of expected is unused, hence the - 1. done shifts the next curve's progress
        // onto the common scale of total.
        done += int(r.curves.back().expected.size()) - 1;
        r.K = std::max(r.K, int(r.curves.back().expected.size()) - 1);
    }
    return r;
}

bool hasIndividuals(const TarrayDD& arr, int rows, int columns) {
    for (int i = 1; i <= rows; ++i)
        for (int c = 1; c <= columns; ++c) {
            const double v = arr[std::size_t(i)][std::size_t(c)];
            if (!isMissing(v) && v >= 1) return true;
        }
    return false;
}

double curveSteps(const TarrayDD& arr, int rows, int columns, bool stepByOne, Variance variance) {
    std::vector<double> S(std::size_t(columns), 0.0), N(std::size_t(columns), 0.0);
    double maxN = 0;
    for (int c = 1; c <= columns; ++c) {
        for (int i = 1; i <= rows; ++i) {
            const double v = arr[std::size_t(i)][std::size_t(c)];
            if (isMissing(v) || !(v >= 1)) continue;
            S[std::size_t(c - 1)] += 1;
            N[std::size_t(c - 1)] += std::floor(v);
        }
        maxN = std::max(maxN, N[std::size_t(c - 1)]);
    }
    // The cap comes before the cast because converting a double beyond the range of long long is
    // undefined.
    const double step = stepByOne ? 1 : stepFor((long long)std::min(maxN, 1e18));
    double steps = 0;
    for (std::size_t c = 0; c < S.size(); ++c) {
        // The pairs dominate: 2000 taxa make 1,999,000 of them, so 50,000 individuals at step 100
        // take 500 * 2,001,000 steps, about 1e9.
        const double pairs = variance == Variance::Conditional ? S[c] * (S[c] - 1) / 2 : 0.0;
        steps += std::floor(N[c] / step) * (S[c] + pairs);
    }
    return steps;
}

QString tooManySteps(double steps) {
    return QString(
               "Too many taxa and sample sizes: the curves take %1 steps, at most %2. Choose "
               "another variance, or leave \"Step by one\" off.")
        .arg(report::num(steps, 2), report::num(maxCurveSteps, 2));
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
            // Smaller samples have shorter curves; empty cells keep the later columns aligned.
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
