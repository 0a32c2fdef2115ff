/*
 * Reduces a presence table to eight indices in two passes: across the samples for each taxon, then
 * down the taxa for each sample. The first gives the taxon total, the turnover between
 * neighbouring samples and one entropy sum; the second gives the richness sums. Cells are tested
 * by one predicate throughout, so missing values count as absences.
 */
#include "analyses/diversity/betadivCalc.h"

#include <algorithm>
#include <cmath>

namespace betadiv {

const QStringList& indexNames() {
    static const QStringList names = {"Whittaker",     "Harrison", "Cody",       "Routledge",
                                      "Wilson-Shmida", "Mourelle", "Harrison 2", "Williams"};
    return names;
}

namespace {

bool isPresent(double x) {
    return x > 0 && !isMissing(x);
}

}  // namespace

bool hasPresence(const TarrayDD& arr, int ntaxa, int s) {
    for (int t = 1; t <= ntaxa; ++t)
        if (isPresent(arr[std::size_t(t)][std::size_t(s)])) return true;
    return false;
}

Values betaIndices(const TarrayDD& arr, int ntaxa, const std::vector<int>& samples) {
    Values v;
    v.fill(NAN);
    const int k = int(samples.size());
    if (k == 0) return v;
    int gamma = 0;
    double T = 0, E = 0, A = 0, sumAlpha = 0, alphaMax = 0, gains = 0, losses = 0;
    for (int t = 1; t <= ntaxa; ++t) {
        const TarrayD& row = arr[std::size_t(t)];
        int e = 0;
        for (int i = 0; i < k; ++i) {
            const bool here = isPresent(row[std::size_t(samples[std::size_t(i)])]);
            if (here) ++e;
            // Turnover compares neighbours in the given order, so Cody, Wilson-Shmida and Mourelle
            // depend on it: presences 1, 0, 1 give one loss and one gain.
            if (i > 0) {
                const bool before = isPresent(row[std::size_t(samples[std::size_t(i - 1)])]);
                if (here && !before) ++gains;
                if (!here && before) ++losses;
            }
        }
        // Skipping e = 0 keeps 0 * log10(0), a NaN, out of the sum.
        if (e > 0) {
            ++gamma;
            E += e * std::log10(double(e));
        }
        T += e;
    }
    for (int s : samples) {
        int a = 0;
        for (int t = 1; t <= ntaxa; ++t)
            if (isPresent(arr[std::size_t(t)][std::size_t(s)])) ++a;
        sumAlpha += a;
        alphaMax = std::max(alphaMax, double(a));
        if (a > 0) A += a * std::log10(double(a));
    }
    // Past this point meanAlpha and alphaMax are above 0, so they can divide.
    if (gamma == 0) return v;
    const double meanAlpha = sumAlpha / k;
    const double gl = gains + losses;
    // Samples {a, b, c} and {c, d}: gamma 4, meanAlpha 2.5, gl 3, so Whittaker 0.6, Cody 1.5,
    // Williams 0.25.
    v[int(Index::Whittaker)] = gamma / meanAlpha - 1;
    v[int(Index::Harrison)] = (gamma / meanAlpha - 1) / (k - 1);
    v[int(Index::Cody)] = gl / 2;
    v[int(Index::Routledge)] = std::log10(T) - E / T - A / T;
    v[int(Index::WilsonShmida)] = gl / (2 * meanAlpha);
    v[int(Index::Mourelle)] = gl / (2 * meanAlpha * (k - 1));
    v[int(Index::Harrison2)] = (gamma / alphaMax - 1) / (k - 1);
    v[int(Index::Williams)] = 1 - alphaMax / gamma;
    return v;
}

}  // namespace betadiv
