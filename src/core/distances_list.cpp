// The measure list (one table that combo boxes, reports, scripts and the dispatch read), the
// user-supplied matrices and the ranking routines of ANOSIM.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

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

namespace {

// Triangles up to this many pairs keep their work space between calls.
constexpr std::size_t smallTriangle = std::size_t(1) << 20;

// Sorts the positions idx of values ascending by value, equal values by position, NaN last:
// sorted runs of about a million positions, then merged pairwise into a buffer of the same size,
// so that progress can be shown between the steps of a sort of 50 million distances.
template <class Index>
void sortPositions(std::vector<Index>& idx, const std::vector<double>& v, const Progress& progress,
                   long long& done, long long total) {
    const auto less = [&v](Index a, Index b) {
        const double x = v[std::size_t(a)], y = v[std::size_t(b)];
        const bool nx = std::isnan(x), ny = std::isnan(y);
        if (nx || ny) return nx == ny ? a < b : ny;
        return x < y || (x == y && a < b);
    };
    const std::size_t m = idx.size();
    constexpr std::size_t run = std::size_t(1) << 20;
    for (std::size_t lo = 0; lo < m; lo += run) {
        std::sort(idx.begin() + std::ptrdiff_t(lo),
                  idx.begin() + std::ptrdiff_t(std::min(m, lo + run)), less);
        done += std::ptrdiff_t(std::min(m, lo + run) - lo);
        reportProgress(progress, done, total);
    }
    if (m <= run) return;
    std::vector<Index> buffer(m);
    for (std::size_t width = run; width < m; width *= 2) {
        for (std::size_t lo = 0; lo < m; lo += 2 * width) {
            const std::size_t mid = std::min(m, lo + width), hi = std::min(m, lo + 2 * width);
            std::merge(idx.begin() + std::ptrdiff_t(lo), idx.begin() + std::ptrdiff_t(mid),
                       idx.begin() + std::ptrdiff_t(mid), idx.begin() + std::ptrdiff_t(hi),
                       buffer.begin() + std::ptrdiff_t(lo), less);
            done += std::ptrdiff_t(hi - lo);
            reportProgress(progress, done, total);
        }
        idx.swap(buffer);
    }
}

// The passes of sortPositions over m values (for the progress total).
long long sortPasses(std::size_t m) {
    long long passes = 1;
    for (std::size_t width = std::size_t(1) << 20; width < m; width *= 2) ++passes;
    return passes;
}

// Ranks with the library's crank rule: the positions of the values of the lower triangle, in
// row order, are sorted by value, the sorted values replaced by their ranks (ties by their mean
// rank, under the tie rule of computed values) and the ranks written where the values were. A tied run starts at its first value and takes in the
// values after it while they are tied with that first value (exactly, or with a rounding: the
// larger of the two distances' slacks). Tied runs depend on the sorted values alone, so a matrix
// of reordered rows gets the same ranks moved along. With rounding sizes, a distance of rows i
// and j carries the slack of rounding[i] + rounding[j] and 8 units in the last place of itself
// (multivariate::sizeRounding).
template <class Index>
void rankPositions(std::vector<double>& v, const TarrayD* rounding, const Progress& progress) {
    const std::size_t m = v.size();
    const long long total = (long long)m * (sortPasses(m) + 1);
    long long done = 0;
    // Small triangles (two-way ANOSIM ranks one per level and permutation) reuse their work
    // space; a large one gives it back at the end.
    static thread_local std::vector<Index> kept;
    std::vector<Index> own;
    std::vector<Index>& idx = m <= smallTriangle ? kept : own;
    idx.resize(m);
    for (std::size_t p = 0; p < m; ++p) idx[p] = Index(p);
    sortPositions(idx, v, progress, done, total);
    // The rows (i, j) of a position p = (i-1)(i-2)/2 + j - 1.
    const auto slackOf = [&v, rounding](std::size_t p) {
        const double t = std::floor((1.0 + std::sqrt(1.0 + 8.0 * double(p))) / 2.0);
        std::size_t k = std::size_t(t);  // k = i - 1, k(k - 1)/2 <= p < k(k + 1)/2
        while (k * (k - 1) / 2 > p) --k;
        while (k * (k + 1) / 2 <= p) ++k;
        const std::size_t i = k + 1, j = p - k * (k - 1) / 2 + 1;
        return sizeRounding((*rounding)[i] + (*rounding)[j] +
                            dataRoundingWeight(8.0) * std::fabs(v[p]))
            .slack;
    };
    std::size_t j = 0;
    while (j < m) {
        const std::size_t pj = std::size_t(idx[j]);
        const double first = v[pj];
        const double firstSlack = rounding ? slackOf(pj) : 0.0;
        std::size_t jt = j + 1;
        while (jt < m) {
            const std::size_t pk = std::size_t(idx[jt]);
            const bool tied =
                rounding ? tiedWith(v[pk], first, roundingSlack(std::max(firstSlack, slackOf(pk))))
                         : v[pk] == first;
            if (!tied) break;
            ++jt;
        }
        // 1-based ranks j + 1 .. jt share their mean.
        const double rank = 0.5 * (double(j + 1) + double(jt));
        for (std::size_t q = j; q < jt; ++q) v[std::size_t(idx[q])] = rank;
        if (jt / std::size_t(progressWork) != j / std::size_t(progressWork))
            reportProgress(progress, done + (long long)jt, total);
        j = jt;
    }
}

// rankdist through the flattened triangle.
void rankLowerTriangle(TarrayDD& d, int n, const TarrayD* rounding) {
    if (n < 2) return;
    static thread_local std::vector<double> kept;
    std::vector<double> own;
    const std::size_t m = std::size_t(n) * std::size_t(n - 1) / 2;
    std::vector<double>& values = m <= smallTriangle ? kept : own;
    values.clear();
    values.reserve(m);
    for (int i = 2; i <= n; ++i)
        for (int j = 1; j < i; ++j) values.push_back(d[i][j]);
    rankflat(values, n, rounding);
    std::size_t p = 0;
    for (int i = 2; i <= n; ++i)
        for (int j = 1; j < i; ++j) d[i][j] = values[p++];
}

}  // namespace

void rankflat(std::vector<double>& values, int n, const TarrayD* rounding,
              const Progress& progress) {
    if (n < 2) return;
    const std::size_t m = std::size_t(n) * std::size_t(n - 1) / 2;
    values.resize(m);
    // Sizes that are missing, negative or not finite count as 0.
    TarrayD sizes;
    if (rounding) {
        sizes.assign(std::size_t(n) + 1, 0.0);
        for (int i = 1; i <= n && std::size_t(i) < rounding->size(); ++i) {
            const double u = (*rounding)[std::size_t(i)];
            sizes[std::size_t(i)] = std::isfinite(u) ? std::fabs(u) : 0.0;
        }
    }
    const TarrayD* r = rounding ? &sizes : nullptr;
    if (m <= std::size_t(std::numeric_limits<std::uint32_t>::max()))
        rankPositions<std::uint32_t>(values, r, progress);
    else
        rankPositions<std::uint64_t>(values, r, progress);
}

void rankdist(TarrayDD& d, int n) {
    rankLowerTriangle(d, n, nullptr);
}

void rankdist(TarrayDD& d, int n, const TarrayD& rounding) {
    rankLowerTriangle(d, n, &rounding);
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
