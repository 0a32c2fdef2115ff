/*
 * Computes weighted taxon-pair sums for each sample and sets them against subsamples of the pooled
 * individuals. Path weights come first and serve both the observed counts and every subsample, so
 * the two are comparable. Individuals are numbered through the pooled taxa, and a running sum maps
 * a number back to its taxon. The grid rows are then built from the results, with NaN shown as
 * blank.
 */
#include "analyses/diversity/distinctCalc.h"

#include <algorithm>

#include "core/descriptive.h"
#include "core/random.h"
#include "core/reportkit.h"

namespace distinct {

TarrayDD pathWeights(const std::vector<TarrayI>& groups, int M) {
    const int levels = int(groups.size());
    TarrayDD omega = newMatrix(M, M);
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j < i; ++j) {
            // Stays levels + 1 if no level matches. The break keeps the lowest match: with three
            // levels and the first equality at g = 1, the weight is 2.
            int w = levels + 1;
            for (int g = 0; g < levels; ++g)
                if (groups[std::size_t(g)][std::size_t(i)] ==
                    groups[std::size_t(g)][std::size_t(j)]) {
                    w = g + 1;
                    break;
                }
            omega[std::size_t(i)][std::size_t(j)] = omega[std::size_t(j)][std::size_t(i)] = w;
        }
    return omega;
}

// Counts 2 and 3 with weight 2: Q = 1 + 3 = 4, P = 6, W = 12, so delta is 1.2 and deltaStar 2.
Values values(const TarrayD& y, const TarrayDD& omega) {
    Values v;
    const int M = int(y.size()) - 1;
    for (int i = 1; i <= M; ++i) {
        const double yi = y[std::size_t(i)];
        if (yi == 0) continue;
        v.Q += yi * (yi - 1) / 2;
        for (int j = 1; j < i; ++j) {
            const double yy = yi * y[std::size_t(j)];
            v.P += yy;
            v.W += omega[std::size_t(i)][std::size_t(j)] * yy;
        }
    }
    if (v.P != 0) {
        v.delta = v.W / (v.P + v.Q);
        v.deltaStar = v.W / v.P;
    }
    return v;
}

std::vector<Sample> distinct(const TarrayDD& arr, int M, int N, const TarrayDD& omega, int nrep) {
    auto cell = [&](int i, int r) {
        const double x = arr[std::size_t(i)][std::size_t(r)];
        return isMissing(x) ? 0.0 : x;
    };
    // Pooled counts and their running sums; the list of individuals 1..Tot.
    TarrayD cum = newVector(M);
    double running = 0, tot = 0;
    for (int i = 1; i <= M; ++i) {
        for (int r = 1; r <= N; ++r) {
            running += cell(i, r);
            tot += std::floor(cell(i, r));
        }
        cum[std::size_t(i)] = running;
    }
    const int Tot = std::max(0, int(tot));
    // Stays a permutation of 1..Tot because it is changed only by swaps, so its first n places
    // always hold different individuals. It is not reset between draws or samples.
    TarrayI list(std::size_t(Tot) + 1);
    for (int e = 0; e <= Tot; ++e) list[std::size_t(e)] = e;

    std::vector<Sample> out(static_cast<std::size_t>(N));
    TarrayD y = newVector(M), sub = newVector(M), dl = newVector(nrep), ds = newVector(nrep);
    for (int r = 1; r <= N; ++r) {
        Sample& s = out[std::size_t(r - 1)];
        double nr = 0;
        for (int i = 1; i <= M; ++i) {
            y[std::size_t(i)] = cell(i, r);
            nr += std::floor(y[std::size_t(i)]);
        }
        s.v = values(y, omega);
        // Fewer than two taxa present: no pair exists, and the values and limits stay NaN.
        if (s.v.P == 0) continue;
        const int n = int(nr);
        // Fractional counts such as 0.5 and 0.5 have P > 0 but floor to n = 0; the sample keeps
        // its values and gets no limits.
        if (n < 2 || n > Tot) continue;
        int filled = 0;
        // Bounds the redraws when nearly all subsamples fall in a single taxon; the long long
        // factor avoids int overflow.
        const long long maxDraws = 100LL * nrep;
        Ran1Stream ran;
        for (long long draw = 0; draw < maxDraws && filled < nrep; ++draw) {
            // All n exchanges first, then the taxa of the first n places: a later exchange can
            // fetch an individual from an earlier place, so counting each place right after its
            // own exchange would count that individual twice.
            for (int i = 1; i <= n; ++i) {
                const int k = int(ran.next() * Tot) + 1;
                std::swap(list[std::size_t(i)], list[std::size_t(k)]);
            }
            std::fill(sub.begin(), sub.end(), 0.0);
            for (int i = 1; i <= n; ++i) {
                const double e = list[std::size_t(i)];
                // The first running sum not below e marks the taxon. Pooled counts 3, 0, 2 give
                // sums 3, 3, 5: individual 3 maps to taxon 1 and 4 to taxon 3, so an empty taxon
                // is never chosen.
                const auto it = std::lower_bound(cum.begin() + 1, cum.end(), e);
                const std::size_t taxon =
                    it == cum.end() ? std::size_t(M) : std::size_t(it - cum.begin());
                sub[taxon] += 1;
            }
            const Values v = values(sub, omega);
            if (v.P == 0) continue;  // no values: the slot is drawn again
            ++filled;
            dl[std::size_t(filled)] = v.delta;
            ds[std::size_t(filled)] = v.deltaStar;
        }
        if (filled < nrep) continue;
        // Each statistic is sorted by itself, so a place in dl and the same place in ds no longer
        // belong to one subsample.
        heapsort(nrep, dl);
        heapsort(nrep, ds);
        // With nrep = 1000 these are places 25 and 975. Below 40 the lower product truncates to 0,
        // and max moves it to 1, the first used place.
        const std::size_t lo = std::size_t(std::max(1, nrep * 25 / 1000)),
                          hi = std::size_t(std::max(1, nrep * 975 / 1000));
        s.deltaLo = dl[lo];
        s.deltaHi = dl[hi];
        s.starLo = ds[lo];
        s.starHi = ds[hi];
    }
    return out;
}

QList<QStringList> distinctRows(const QStringList& names, const std::vector<Sample>& samples) {
    QList<QStringList> rows{{QString()},      {"Diversity"},   {"Lower limit"}, {"Upper limit"},
                            {"Distinctness"}, {"Lower limit"}, {"Upper limit"}};
    auto cellText = [](double v) { return std::isnan(v) ? QString() : report::num(v, 4); };
    for (std::size_t c = 0; c < samples.size(); ++c) {
        const Sample& s = samples[c];
        // A missing name gives an empty heading, since value() returns a default string out of
        // range.
        rows[0] << names.value(int(c));
        rows[1] << cellText(s.v.delta);
        rows[2] << cellText(s.deltaLo);
        rows[3] << cellText(s.deltaHi);
        rows[4] << cellText(s.v.deltaStar);
        rows[5] << cellText(s.starLo);
        rows[6] << cellText(s.starHi);
    }
    return rows;
}

}  // namespace distinct
