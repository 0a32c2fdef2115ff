// Presence-absence indices: Dice, Jaccard, Ochiai, Kulczynski, Simpson and Raup-Crick.
//
// A cell is present when it is known and greater than 0, absent when it is known and not. Over
// the common known columns of rows i and j: a = present in both, b = present in i only, c =
// present in j only. Each row's presences and known cells are packed into bit sets once, so a
// pair costs a few word operations per 64 columns.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/distancekit.h"
#include "core/distances.h"
#include "core/random.h"

namespace {

class PresenceBits {
public:
    PresenceBits(const TarrayDD& arr, int n, int ncols)
        : words_((ncols + 63) / 64),
          present_((std::size_t(n) + 1) * std::size_t(words_), 0),
          known_(present_.size(), 0) {
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= ncols; ++c) {
                const double x = arr[r][c];
                if (x == missing) continue;
                const std::size_t w = std::size_t(r) * words_ + std::size_t(c - 1) / 64;
                const std::uint64_t bit = std::uint64_t(1) << ((c - 1) % 64);
                known_[w] |= bit;
                if (x > 0.0) present_[w] |= bit;
            }
    }

    // The counts a, b and c of rows i and j over their common known columns.
    void counts(int i, int j, int& a, int& b, int& c) const {
        const std::uint64_t* pi = &present_[std::size_t(i) * words_];
        const std::uint64_t* pj = &present_[std::size_t(j) * words_];
        const std::uint64_t* ki = &known_[std::size_t(i) * words_];
        const std::uint64_t* kj = &known_[std::size_t(j) * words_];
        int na = 0, nb = 0, nc = 0;
        for (int w = 0; w < words_; ++w) {
            na += __builtin_popcountll(pi[w] & pj[w]);
            nb += __builtin_popcountll(pi[w] & ~pj[w] & kj[w]);
            nc += __builtin_popcountll(pj[w] & ~pi[w] & ki[w]);
        }
        a = na;
        b = nb;
        c = nc;
    }

private:
    int words_;
    std::vector<std::uint64_t> present_, known_;
};

// Built for the popcnt instruction where the processor has it (chosen at load time), plain code
// elsewhere. Clang (the build's syntax check) has no clones of templates; it only reads the code.
#if defined(__clang__)
#define VORN_POPCNT_CLONES
#else
#define VORN_POPCNT_CLONES __attribute__((target_clones("popcnt", "default")))
#endif

// Fills the upper triangle and the diagonal with index(a, b, c).
template <class Index>
VORN_POPCNT_CLONES void presencePairs(const PresenceBits& bits, TarrayDD& dist, int n,
                                      Index index) {
    for (int i = 1; i <= n; ++i) {
        double* row = dist[i].data();
        for (int j = i; j <= n; ++j) {
            int na, nb, nc;
            bits.counts(i, j, na, nb, nc);
            row[j] = index(double(na), double(nb), double(nc));
        }
    }
}
#undef VORN_POPCNT_CLONES

template <class Index>
void presenceMeasure(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, Index index) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const PresenceBits bits(a.arr, n, ncols);
    presencePairs(bits, dist, n, index);
    distkit::mirrorUpper(dist, n);
}

}  // namespace

// Dice (Sorensen): 1 - 2a / (2a + b + c).
void distdice(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool /*quiet*/) {
    presenceMeasure(a, dist, n, ncols, err, [](double pa, double pb, double pc) {
        return pa + pb + pc == 0.0 ? 1.0 : 1.0 - 2.0 * pa / (2.0 * pa + pb + pc);
    });
}

void simdice(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    distdice(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::OneMinus);
}

// Jaccard: 1 - a / (a + b + c).
void distjaccard(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool /*quiet*/) {
    presenceMeasure(a, dist, n, ncols, err, [](double pa, double pb, double pc) {
        return pa + pb + pc == 0.0 ? 1.0 : 1.0 - pa / (pa + pb + pc);
    });
}

void simjaccard(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    distjaccard(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::OneMinus);
}

// Ochiai: 1 - a / sqrt((a + b)(a + c)).
void distochiai(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool /*quiet*/) {
    presenceMeasure(a, dist, n, ncols, err, [](double pa, double pb, double pc) {
        return pa + pb == 0.0 || pa + pc == 0.0 ? 1.0 : 1.0 - pa / std::sqrt((pa + pb) * (pa + pc));
    });
}

void simochiai(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    distochiai(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::OneMinus);
}

// Kulczynski: 1 - (a/(a + b) + a/(a + c)) / 2.
void distkulczynski(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool /*quiet*/) {
    presenceMeasure(a, dist, n, ncols, err, [](double pa, double pb, double pc) {
        return pa + pb == 0.0 || pa + pc == 0.0 ? 1.0
                                                : 1.0 - (pa / (pa + pb) + pa / (pa + pc)) / 2.0;
    });
}

void simkulczynski(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    distkulczynski(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::OneMinus);
}

// Simpson: 1 - a / (a + min(b, c)).
void distsimpson(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool /*quiet*/) {
    presenceMeasure(a, dist, n, ncols, err, [](double pa, double pb, double pc) {
        const double den = pa + std::min(pb, pc);
        return den == 0.0 ? 1.0 : 1.0 - pa / den;
    });
}

void simsimpson(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    distsimpson(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::OneMinus);
}

// ---- Raup-Crick ----

namespace {

constexpr int raupCrickReplicates = 1000;

inline bool isPresent(double x) {
    return x != missing && x > 0.0;
}

// The smallest column c with u <= cumfreq[c], or ncols when rounding leaves u above them all.
inline int drawColumn(const TarrayD& cumfreq, int ncols, double u) {
    const auto first = cumfreq.begin() + 1, last = cumfreq.begin() + ncols + 1;
    const auto it = std::lower_bound(first, last, u);
    return it == last ? ncols : int(it - cumfreq.begin());
}

// Work space of the random draws: a column belongs to the current set when its stamp equals
// the set's number, so no set is ever cleared.
struct DrawSets {
    std::vector<unsigned> inA, inB;
    unsigned stamp = 0;
    explicit DrawSets(int ncols) : inA(std::size_t(ncols) + 1, 0), inB(std::size_t(ncols) + 1, 0) {}
};

// Draws s columns without replacement, each with probability given by cumfreq, marking them
// with the stamp. Terminates: s never exceeds the number of columns with a positive frequency.
template <class Visit>
void drawSet(const TarrayD& cumfreq, int ncols, int s, std::vector<unsigned>& mark, unsigned stamp,
             Visit visit) {
    for (int taken = 0; taken < s;) {
        const int c = drawColumn(cumfreq, ncols, ran1());
        if (mark[c] == stamp) continue;
        mark[c] = stamp;
        visit(c);
        ++taken;
    }
}

double raupcrickprobWith(const Tmyarray& a, int ncols, int row1, int row2, int s1, int s2,
                         const TarrayD& cumfreq, DrawSets& sets, std::vector<int>& h) {
    const double* x = a.arr[row1].data();
    const double* y = a.arr[row2].data();
    int observed = 0;
    for (int c = 1; c <= ncols; ++c) observed += isPresent(x[c]) && isPresent(y[c]);
    std::fill(h.begin(), h.begin() + s2 + 1, 0);
    for (int rep = 0; rep < raupCrickReplicates; ++rep) {
        if (++sets.stamp == 0) {  // wrapped: old marks would match again
            std::fill(sets.inA.begin(), sets.inA.end(), 0u);
            std::fill(sets.inB.begin(), sets.inB.end(), 0u);
            sets.stamp = 1;
        }
        drawSet(cumfreq, ncols, s1, sets.inA, sets.stamp, [](int) {});
        int shared = 0;
        drawSet(cumfreq, ncols, s2, sets.inB, sets.stamp,
                [&](int c) { shared += sets.inA[c] == sets.stamp; });
        ++h[shared];
    }
    double below = 0.0;
    for (int t = 0; t < observed && t <= s2; ++t) below += h[t];
    const double at = observed <= s2 ? h[observed] : 0.0;
    return (at * 0.5 + below) / raupCrickReplicates;
}

}  // namespace

// Raup and Crick (1979) probabilistic similarity: for each pair, the observed number of shared
// presences against 1000 random pairs of rows with the same numbers of presences, the columns
// drawn with probabilities proportional to their occurrence frequencies.
double raupcrickprob(const Tmyarray& a, int /*n*/, int ncols, int row1, int row2, int s1, int s2,
                     const TarrayD& cumfreq) {
    // A set cannot hold more columns than can be drawn (those with a positive frequency, and
    // the last column, which takes a draw beyond the rounded total).
    int drawable = 0;
    double previous = 0.0;
    for (int c = 1; c <= ncols; ++c) {
        drawable += c == ncols || cumfreq[c] > previous;
        previous = cumfreq[c];
    }
    s1 = std::clamp(s1, 0, drawable);
    s2 = std::clamp(s2, 0, drawable);
    DrawSets sets(ncols);
    std::vector<int> h(std::size_t(s2) + 1, 0);
    return raupcrickprobWith(a, ncols, row1, row2, s1, s2, cumfreq, sets, h);
}

void distraupcrick(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool /*quiet*/) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;
    const TarrayDD& arr = a.arr;
    TarrayD cumfreq = newVector(ncols);
    std::vector<int> s(std::size_t(n) + 1, 0);
    int total = 0;
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= ncols; ++c)
            if (isPresent(arr[r][c])) {
                ++s[r];
                ++total;
            }
    double cum = 0.0;
    for (int c = 1; c <= ncols; ++c) {
        int count = 0;
        for (int r = 1; r <= n; ++r) count += isPresent(arr[r][c]);
        // Without any presence no column is ever drawn (every row has s = 0).
        cum += total > 0 ? double(count) / total : 0.0;
        cumfreq[c] = cum;
    }
    DrawSets sets(ncols);
    std::vector<int> h(std::size_t(ncols) + 1, 0);
    for (int i = 1; i <= n; ++i) dist[i][i] = 0.0;
    for (int i = 2; i <= n; ++i)
        for (int j = 1; j < i; ++j) {
            const int row1 = s[i] > s[j] ? i : j;
            const int row2 = row1 == i ? j : i;
            dist[i][j] =
                1.0 - raupcrickprobWith(a, ncols, row1, row2, s[row1], s[row2], cumfreq, sets, h);
        }
    distkit::mirrorLower(dist, n);
}

void simraupcrick(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet) {
    distraupcrick(a, dist, n, ncols, err, quiet);
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::OneMinus);
}
