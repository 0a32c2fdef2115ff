// The measure list (one table that combo boxes, reports, scripts and the dispatch read), the
// user-supplied matrices and the ranking routines of ANOSIM.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/descriptive.h"
#include "core/distancekit.h"
#include "core/distances.h"
#include "core/messages.h"
#include "core/mixeddist.h"
#include "core/resampling.h"

namespace {

using MeasureFn = void (*)(const Tmyarray&, TarrayDD&, int, int, int&, bool);

struct MeasureEntry {
    SimilarityIndex index;
    const char* name;
    MeasureFn dist;  // nullptr: handled by the dispatch itself (Mixed, user-supplied)
    MeasureFn sim;   // nullptr: no similarity form
    bool distance;   // true: yields distances (similarity form -d)
};

// The routines without a quiet flag, in the common form.
void euclidQ(const Tmyarray& a, TarrayDD& d, int n, int m, int& e, bool) {
    disteuclid(a, d, n, m, e);
}
void simeuclidQ(const Tmyarray& a, TarrayDD& d, int n, int m, int& e, bool) {
    simeuclid(a, d, n, m, e);
}
void manhattanQ(const Tmyarray& a, TarrayDD& d, int n, int m, int& e, bool) {
    distmanhattan(a, d, n, m, e);
}
void simmanhattanQ(const Tmyarray& a, TarrayDD& d, int n, int m, int& e, bool) {
    simmanhattan(a, d, n, m, e);
}
void mahalQ(const Tmyarray& a, TarrayDD& d, int n, int m, int& e, bool) {
    distmahal(a, d, n, m, e);
}
void simmahalQ(const Tmyarray& a, TarrayDD& d, int n, int m, int& e, bool) {
    simmahal(a, d, n, m, e);
}
void geoQ(const Tmyarray& a, TarrayDD& d, int n, int m, int& e, bool) {
    distgeo(a, d, n, m, e);
}

using S = SimilarityIndex;
// In the order of the enum.
const MeasureEntry measureTable[] = {
    {S::Euclidean, "Euclidean", euclidQ, simeuclidQ, true},
    {S::Gower, "Gower", distgower, simgower, true},
    {S::Chord, "Chord", distchord, simchord, true},
    {S::Manhattan, "Manhattan", manhattanQ, simmanhattanQ, true},
    {S::BrayCurtis, "Bray-Curtis", distbray, simbray, false},
    {S::Cosine, "Cosine", distcosine, simcosine, false},
    {S::Morisita, "Morisita", distmorisita, simmorisita, false},
    {S::Horn, "Horn", disthorn, simhorn, false},
    {S::Mahalanobis, "Mahalanobis", mahalQ, simmahalQ, true},
    {S::Correlation, "Correlation", distcorr, simcorr, false},
    {S::Rho, "Rho", distrho, simrho, false},
    {S::Dice, "Dice", distdice, simdice, false},
    {S::Jaccard, "Jaccard", distjaccard, simjaccard, false},
    {S::Ochiai, "Ochiai", distochiai, simochiai, false},
    {S::Kulczynski, "Kulczynski", distkulczynski, simkulczynski, false},
    {S::Simpson, "Simpson", distsimpson, simsimpson, false},
    {S::RaupCrick, "Raup-Crick", distraupcrick, simraupcrick, false},
    {S::Hamming, "Hamming/p-distance", disthamming, simhamming, true},
    {S::JukesCantor, "Jukes-Cantor", distjukescantor, simjukescantor, true},
    {S::Kimura, "Kimura", distkimura, simkimura, true},
    {S::TajimaNei, "Tajima-Nei", disttajimanei, simtajimanei, true},
    {S::Tamura, "Tamura", disttamura, nullptr, true},
    {S::Geographical, "Geographical distance", geoQ, nullptr, true},
    {S::Mixed, "Mixed", nullptr, nullptr, false},
    {S::UserSimilarity, "User-supplied similarity", nullptr, nullptr, false},
    {S::UserDistance, "User-supplied distance", nullptr, nullptr, true},
};
constexpr int measureCount = int(std::size(measureTable));

const MeasureEntry& entry(SimilarityIndex index) {
    const int k = int(index);
    return measureTable[k >= 0 && k < measureCount ? k : 0];
}

void dispatchMixed(bool similarity, const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err,
                   const MeasureOptions& o) {
    if (similarity)
        simmixed(a, dist, n, ncols, a.datatypes, err, o.mixed);
    else
        distmixed(a, dist, n, ncols, a.datatypes, err, o.mixed);
}

}  // namespace

// ---- The measure list ----

QString similarityIndexName(SimilarityIndex index) {
    return QString::fromLatin1(entry(index).name);
}

std::vector<SimilarityIndex> similarityIndexList(bool withGeographical) {
    std::vector<SimilarityIndex> list;
    for (const MeasureEntry& e : measureTable)
        if (withGeographical || e.index != S::Geographical) list.push_back(e.index);
    return list;
}

QStringList similarityIndexNames(const std::vector<SimilarityIndex>& list) {
    QStringList names;
    for (SimilarityIndex index : list) names << similarityIndexName(index);
    return names;
}

QStringList similarityIndexNames(bool withGeographical) {
    return similarityIndexNames(similarityIndexList(withGeographical));
}

SimilarityIndex similarityIndexAt(int position, bool withGeographical) {
    const std::vector<SimilarityIndex> list = similarityIndexList(withGeographical);
    if (position < 0 || position >= int(list.size())) return S::Euclidean;
    return list[std::size_t(position)];
}

bool isDistanceMeasure(SimilarityIndex index) {
    return entry(index).distance;
}

bool hasSimilarityTwin(SimilarityIndex index) {
    return index != S::Tamura && index != S::Geographical;
}

void computeDistance(SimilarityIndex index, const Tmyarray& a, TarrayDD& dist, int n, int ncols,
                     int& err, const MeasureOptions& options) {
    switch (index) {
        case S::Mixed:
            dispatchMixed(false, a, dist, n, ncols, err, options);
            return;
        case S::UserSimilarity:
            distusersim(a, dist, n, ncols, &err);
            return;
        case S::UserDistance:
            distuser(a, dist, n, ncols, &err);
            return;
        default:
            entry(index).dist(a, dist, n, ncols, err, options.quiet);
    }
}

void computeSimilarity(SimilarityIndex index, const Tmyarray& a, TarrayDD& dist, int n, int ncols,
                       int& err, const MeasureOptions& options) {
    switch (index) {
        case S::Mixed:
            dispatchMixed(true, a, dist, n, ncols, err, options);
            return;
        case S::UserSimilarity:
            simusersim(a, dist, n, ncols, &err);
            return;
        case S::UserDistance:
            simuser(a, dist, n, ncols, &err);
            return;
        default: {
            const MeasureEntry& e = entry(index);
            (e.sim != nullptr ? e.sim : e.dist)(a, dist, n, ncols, err, options.quiet);
        }
    }
}

// ---- User-supplied matrices ----

namespace {

// The n x n block of the selection: sizes dist and checks that the block exists and is complete.
bool userBlock(const Tmyarray& a, TarrayDD& dist, int n, int* err) {
    int dummy = 0;
    bool ok = distkit::prepare(a, dist, n, n, dummy);
    for (int i = 1; ok && i <= n; ++i)
        for (int j = 1; ok && j <= n; ++j) ok = a.arr[i][j] != missing;
    if (!ok) {
        showError("User-supplied matrix must be square, without missing values");
        if (err != nullptr) *err = 1;
    }
    return ok;
}

template <class Entry>
void userMatrix(const Tmyarray& a, TarrayDD& dist, int n, int* err, Entry f) {
    if (!userBlock(a, dist, n, err)) return;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) dist[i][j] = distkit::plusZero(f(a.arr[i][j]));
}

}  // namespace

void distuser(const Tmyarray& a, TarrayDD& dist, int n, int /*ncols*/, int* err) {
    userMatrix(a, dist, n, err, [](double x) { return x; });
}

void simuser(const Tmyarray& a, TarrayDD& dist, int n, int /*ncols*/, int* err) {
    userMatrix(a, dist, n, err, [](double x) { return 0.0 - x; });
}

void distusersim(const Tmyarray& a, TarrayDD& dist, int n, int /*ncols*/, int* err) {
    if (n < 1) {
        userBlock(a, dist, n, err);
        return;
    }
    userMatrix(a, dist, n, err, [&a](double x) { return a.arr[1][1] - x; });
}

void simusersim(const Tmyarray& a, TarrayDD& dist, int n, int /*ncols*/, int* err) {
    if (n < 1) {
        userBlock(a, dist, n, err);
        return;
    }
    userMatrix(a, dist, n, err, [&a](double x) { return x - a.arr[1][1]; });
}

// ---- Ranks for ANOSIM ----

// Ranks with the library's heap sort and crank: the values of the lower triangle, in row
// order, are sorted with their positions, replaced by ranks (ties by their mean rank, under the
// tie rule of computed values) and put back where they came from. Tied runs depend on the
// sorted values alone, so a matrix of reordered rows gets the same ranks moved along. With
// rounding sizes, a distance of rows i and j carries the slack of rounding[i] + rounding[j] and
// 8 units in the last place of itself (multivariate::sizeRounding).
static void rankLowerTriangle(TarrayDD& d, int n, const TarrayD* rounding) {
    if (n < 2) return;
    const int m = n * (n - 1) / 2;
    // Work space kept between calls: two-way ANOSIM ranks a matrix per level and permutation.
    static thread_local TarrayD values, position, rank, scale, sortedScale;
    values.resize(std::size_t(m) + 1);
    position.resize(std::size_t(m) + 1);
    rank.resize(std::size_t(m) + 1);
    if (rounding) {
        scale.resize(std::size_t(m) + 1);
        sortedScale.resize(std::size_t(m) + 1);
    }
    int p = 0;
    for (int i = 2; i <= n; ++i)
        for (int j = 1; j < i; ++j) {
            ++p;
            values[p] = d[i][j];
            position[p] = p;
            if (rounding)
                scale[p] = sizeRounding((*rounding)[std::size_t(i)] + (*rounding)[std::size_t(j)] +
                                        dataRoundingWeight(8.0) * std::fabs(d[i][j]))
                               .slack;
        }
    heapsort2(m, values, position);
    double ties;
    if (rounding) {
        for (int q = 1; q <= m; ++q) sortedScale[q] = scale[std::size_t(position[q])];
        crankRounded(m, values, ties, sortedScale);
    } else {
        crank(m, values, ties);
    }
    for (int q = 1; q <= m; ++q) rank[std::size_t(position[q])] = values[q];
    p = 0;
    for (int i = 2; i <= n; ++i)
        for (int j = 1; j < i; ++j) d[i][j] = rank[++p];
}

void rankdist(TarrayDD& d, int n) {
    rankLowerTriangle(d, n, nullptr);
}

void rankdist(TarrayDD& d, int n, const TarrayD& rounding) {
    // Sizes that are missing, negative or not finite count as 0.
    static thread_local TarrayD sizes;
    sizes.assign(std::size_t(std::max(n, 0)) + 1, 0.0);
    for (int i = 1; i <= n && std::size_t(i) < rounding.size(); ++i) {
        const double u = rounding[std::size_t(i)];
        sizes[std::size_t(i)] = std::isfinite(u) ? std::fabs(u) : 0.0;
    }
    rankLowerTriangle(d, n, &sizes);
}

void anosimranks(const TarrayDD& d, const TarrayI& groups, int n, int nwithin, int nbetween,
                 double& rb, double& rw, double total, int& /*err*/) {
    double within = 0.0;
    for (int i = 2; i <= n; ++i) {
        const int gi = groups[i];
        const double* row = d[i].data();
        for (int j = 1; j < i; ++j)
            if (groups[j] == gi) within += row[j];
    }
    rb = nbetween > 0 ? (total - within) / nbetween : 0.0;
    rw = nwithin > 0 ? within / nwithin : 0.0;
}
