#include "analyses/multivariate/nmdsCalc.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "analyses/multivariate/pcoCalc.h"
#include "analyses/multivariate/roundingsize.h"
#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/parallel.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/shownfailures.h"
#include "core/simd.h"

namespace nmds {

namespace {

constexpr double tolerance = 5e-5;
constexpr int maxIterations = 500;

// The pair order of one run, ascending by configuration distance, ties in the order they had.
// A key holds a pair's distance and its two objects, which is all that the passes over the
// order read in turn; the pair's number follows from its objects. The order moves a long way
// between iterations, so it is sorted afresh each time: a stable radix sort on the leading
// bits of the distances (non-negative doubles order as their bit patterns), then an insertion
// pass for the few keys those bits leave unsorted. The keys are kept small (16 bytes) since
// every pass moves them all. Work space is kept between iterations; nothing is allocated per
// iteration.
class PairOrder {
public:
    // The order of ranks.iperm[1..n] of the pairs of M objects.
    PairOrder(const PairRanks& ranks, int M)
        : n_(ranks.ntbnd),
          keys_(std::size_t(n_)),
          tmp_(std::size_t(n_)),
          rowBase_(std::size_t(std::max(M, 0))),
          positions_(std::size_t(n_) + 1) {
        // Pair a < b (from 0) is number a (2M - a - 1) / 2 + b - a.
        for (int a = 0; a < M; ++a)
            rowBase_[std::size_t(a)] = int((long long)a * (2LL * M - a - 1) / 2 - a);
        for (int p = 0; p < n_; ++p) {
            const int l = ranks.iperm[std::size_t(p) + 1];
            keys_[std::size_t(p)] = {0, ranks.pi[std::size_t(l)], ranks.pj[std::size_t(l)]};
        }
    }

    // The distances of the configuration x[d][1..M], d < ndim, put in order, and each pair's
    // position written to positions()[1..n]. The pass over the order only writes, at the
    // pairs' places (a write need not wait for its memory, a read would); the forces, which
    // need the pairs' tie blocks, are found in pair order.
    void update(const std::vector<TarrayD>& x, int ndim) {
        coords_.resize(std::size_t(ndim));
        for (int d = 0; d < ndim; ++d) coords_[std::size_t(d)] = x[std::size_t(d)].data() + 1;
        const double* const* c = coords_.data();
        std::uint64_t lowest = ~std::uint64_t(0), highest = 0;
        const auto keep = [&](Key& k, double dist) {
            k.bits = bits(dist);
            lowest = std::min(lowest, k.bits);
            highest = std::max(highest, k.bits);
        };
        // Two keys at a time (the same operations lane by lane).
        std::size_t p = 0;
        for (; p + 1 < keys_.size(); p += 2) {
            Key &k0 = keys_[p], &k1 = keys_[p + 1];
            double2 sum = splat2(0.0);
            for (int d = 0; d < ndim; ++d) {
                const double2 e = double2{c[d][k0.a], c[d][k1.a]} - double2{c[d][k0.b], c[d][k1.b]};
                sum += e * e;
            }
            const double2 dist = sqrt2(sum);
            keep(k0, dist[0]);
            keep(k1, dist[1]);
        }
        for (; p < keys_.size(); ++p) {
            Key& k = keys_[p];
            double sum = 0;
            for (int d = 0; d < ndim; ++d) {
                const double e = c[d][k.a] - c[d][k.b];
                sum += e * e;
            }
            keep(k, std::sqrt(sum));
        }
        // The leading 22 bits of the keys' offsets from the lowest decide nearly every
        // comparison: two radix passes on them leave only the keys that share them, which then
        // lie side by side, to the insertion pass.
        if (n_ > 1) {
            int width = 0;
            for (std::uint64_t span = highest - lowest; span; span >>= 1) ++width;
            const int lowBit = std::max(0, width - 2 * digitBits);
            radix(lowest, lowBit, (width - lowBit + digitBits - 1) / digitBits);
            if (!insertionSort()) radix(0, 0, (64 + digitBits - 1) / digitBits);
        }
        const int* rowBase = rowBase_.data();
        int* positions = positions_.data();
        for (int p = 0; p < n_; ++p) {
            const Key& k = keys_[std::size_t(p)];
            positions[rowBase[k.a] + k.b] = p + 1;
        }
    }

    // Per pair [1..n], its position in the order of the last update (from 1).
    const TarrayI& positions() const { return positions_; }

    // The pairs in order into perm[1..n].
    void store(TarrayI& perm) const {
        for (int p = 0; p < n_; ++p) {
            const Key& k = keys_[std::size_t(p)];
            perm[std::size_t(p) + 1] = rowBase_[std::size_t(k.a)] + k.b;
        }
    }

private:
    struct Key {
        std::uint64_t bits;
        int a, b;  // the pair's objects, from 0
    };
    static constexpr int digitBits = 11;
    int n_;
    std::vector<Key> keys_, tmp_;
    std::vector<int> rowBase_;  // per object a: the number of pair (a, b) less b
    TarrayI positions_;
    std::vector<const double*> coords_;

    static std::uint64_t bits(double v) {
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    }
    // Stable insertion sort on the whole keys, given up (false) once it has moved keys more than
    // n places in all.
    bool insertionSort() {
        long long moves = 0;
        for (int p = 1; p < n_; ++p) {
            const Key k = keys_[std::size_t(p)];
            int q = p - 1;
            while (q >= 0 && keys_[std::size_t(q)].bits > k.bits) {
                keys_[std::size_t(q) + 1] = keys_[std::size_t(q)];
                --q;
            }
            keys_[std::size_t(q) + 1] = k;
            moves += p - 1 - q;
            if (moves > n_) return false;
        }
        return true;
    }
    // Stable LSD radix sort on passes digits of the keys' offsets from base, from bit lowBit up;
    // all histograms in one pass, and a digit that every key shares costs no pass.
    void radix(std::uint64_t base, int lowBit, int passes) {
        constexpr int buckets = 1 << digitBits;
        const auto digit = [&](const Key& k, int d) {
            return std::size_t(((k.bits - base) >> (lowBit + d * digitBits)) & (buckets - 1));
        };
        std::fill(&count_[0][0], &count_[0][0] + passes * buckets, 0u);
        for (const Key& k : keys_)
            for (int d = 0; d < passes; ++d) ++count_[d][digit(k, d)];
        for (int d = 0; d < passes; ++d) {
            std::uint32_t* count = count_[d];
            if (count[digit(keys_[0], d)] == keys_.size()) continue;
            std::uint32_t sum = 0;
            for (int b = 0; b < buckets; ++b) {
                const std::uint32_t t = count[b];
                count[b] = sum;
                sum += t;
            }
            for (const Key& k : keys_) tmp_[count[digit(k, d)]++] = k;
            keys_.swap(tmp_);
        }
    }
    std::uint32_t count_[(64 + digitBits - 1) / digitBits][1 << digitBits];
};

// Adds the forces of the pairs to step[d][1..M] (zero on entry) for d < ndim. Pair l joins
// objects i < j (from 1) in order, at position pos[l] of the distances' order, with tie block
// lo[l]..hi[l]. Its force f is the position's distance below lo or above hi; with its
// distance dl (the root of the sum of e_d^2 over d, e_d = old[d][i] - old[d][j]), when
// neither is 0, the difference e = old[d][j] - old[d][i] is moved by k e, k = f alpha / dl:
// step[d][i] -= k e, step[d][j] += k e. The pairs of object i that follow it come one after
// the other and touch step[d][i] alone among them, so it is held in held[d] meanwhile (the
// same sums in the same order). D is the number of dimensions, 0 for ndim given at run time.
template <int D>
void addForces(const int* pos, const int* lo, const int* hi, const double* const* old,
               double* const* step, double* held, int M, int ndim, double alpha) {
    const int nd = D > 0 ? D : ndim;
    double fixed[D > 0 ? D : 1];
    double* acc = D > 0 ? fixed : held;
    const auto force = [&](std::size_t l) {
        const int p = pos[l];
        return p < lo[l] ? lo[l] - p : (p > hi[l] ? hi[l] - p : 0);
    };
    const auto move = [&](int i, int j, double k) {
        for (int d = 0; d < nd; ++d) {
            const double e = old[d][j] - old[d][i];
            acc[d] -= k * e;
            step[d][j] += k * e;
        }
    };
    std::size_t l = 1;
    for (int i = 1; i < M; ++i) {
        for (int d = 0; d < nd; ++d) acc[d] = step[d][i];
        int j = i + 1;
        // Two pairs at a time: their distances and factors side by side (the same operations
        // lane by lane), then their moves one after the other.
        for (; j < M; j += 2, l += 2) {
            const int f0 = force(l), f1 = force(l + 1);
            if (f0 == 0 && f1 == 0) continue;
            double2 sum = splat2(0.0);
            for (int d = 0; d < nd; ++d) {
                const double2 e = splat2(old[d][i]) - double2{old[d][j], old[d][j + 1]};
                sum += e * e;
            }
            const double2 dl = sqrt2(sum);
            const double2 k = double2{double(f0), double(f1)} * splat2(alpha) / dl;
            if (f0 != 0 && dl[0] != 0) move(i, j, k[0]);
            if (f1 != 0 && dl[1] != 0) move(i, j + 1, k[1]);
        }
        for (; j <= M; ++j, ++l) {
            const int f = force(l);
            if (f == 0) continue;
            double sum = 0;
            for (int d = 0; d < nd; ++d) {
                const double e = old[d][i] - old[d][j];
                sum += e * e;
            }
            const double dl = std::sqrt(sum);
            if (dl != 0) move(i, j, double(f) * alpha / dl);
        }
        for (int d = 0; d < nd; ++d) step[d][i] = acc[d];
    }
}

// Centres every dimension and divides all coordinates by the root of their sum of squares;
// false when they have no spread (then they stay centred but unscaled).
bool renorm(std::vector<TarrayD>& r, int M) {
    double ss = 0;
    for (TarrayD& x : r) {
        double m = 0;
        for (int i = 1; i <= M; ++i) m += x[std::size_t(i)];
        m /= M;
        for (int i = 1; i <= M; ++i) {
            x[std::size_t(i)] -= m;
            ss += x[std::size_t(i)] * x[std::size_t(i)];
        }
    }
    const double s = std::sqrt(ss);
    if (s == 0) return false;
    for (TarrayD& x : r)
        for (int i = 1; i <= M; ++i) x[std::size_t(i)] /= s;
    return true;
}

// The classical principal-coordinates start: sqrt(lambda_d) V[i][d], negative eigenvalues as 0;
// dimensions beyond the number of objects start at 0. The dissimilarities are divided by the
// power of two that brings the largest below 1 before they are squared, so that -d^2/2 neither
// overflows for data near 1E150 nor underflows for data near 1E-150. The start is left in those
// units: the run's first step (renorm) divides out its size, and a power of two passes exactly
// through the eigenanalysis and renorm, so the run is the one of the unscaled start.
void pcostart(const TarrayDD& carr, int M, std::vector<TarrayD>& r) {
    double big = 0.0;
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= M; ++j)
            big = std::max(big, std::fabs(carr[std::size_t(i)][std::size_t(j)]));
    const int e = scaleExponent(big);
    TarrayDD A(std::size_t(M) + 1, TarrayD(std::size_t(M) + 1, 0.0));
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= M; ++j) {
            const double d = std::ldexp(carr[std::size_t(i)][std::size_t(j)], -e);
            A[std::size_t(i)][std::size_t(j)] = -0.5 * d * d;
        }
    pco::transform(A);
    TarrayD lambda(std::size_t(M) + 1, 0.0);
    TarrayDD V(std::size_t(M) + 1, TarrayD(std::size_t(M) + 1, 0.0));
    symeigen(A, M, lambda, V);
    eigsrt(lambda, V, M);
    for (int d = 0; d < int(r.size()); ++d) {
        const double l = d + 1 <= M ? std::max(0.0, lambda[std::size_t(d) + 1]) : 0.0;
        for (int i = 1; i <= M; ++i)
            r[std::size_t(d)][std::size_t(i)] =
                d + 1 <= M ? std::sqrt(l) * V[std::size_t(i)][std::size_t(d) + 1] : 0.0;
    }
}

}  // namespace

PairRanks prepranks(const TarrayDD& carr, int M, const TarrayD& rounding) {
    PairRanks r;
    const int n = M * (M - 1) / 2;
    r.ntbnd = n;
    r.pi.assign(std::size_t(n) + 1, 0);
    r.pj.assign(std::size_t(n) + 1, 0);
    r.lo.assign(std::size_t(n) + 1, 0);
    r.hi.assign(std::size_t(n) + 1, 0);
    r.iperm.assign(std::size_t(n) + 1, 0);
    TarrayD v(std::size_t(n) + 1, 0.0), size(std::size_t(n) + 1, 0.0);
    // The rounding size of object i (from 0): 0 when none is given or it is not a size.
    const auto objectSize = [&rounding](int i) {
        const std::size_t k = std::size_t(i) + 1;
        const double u = k < rounding.size() ? rounding[k] : 0.0;
        return std::isfinite(u) ? std::fabs(u) : 0.0;
    };
    int l = 0;
    for (int i = 0; i < M - 1; ++i)
        for (int j = i + 1; j < M; ++j) {
            ++l;
            r.pi[std::size_t(l)] = i;
            r.pj[std::size_t(l)] = j;
            v[std::size_t(l)] = carr[std::size_t(i) + 1][std::size_t(j) + 1];
            size[std::size_t(l)] = objectSize(i) + objectSize(j);
        }
    TarrayI order(std::size_t(n) + 1, 0);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin() + 1, order.end(),
                     [&v](int a, int b) { return v[std::size_t(a)] < v[std::size_t(b)]; });
    // A block is a dissimilarity and the ones after it that are tied with it (the tie rule of
    // computed values at the larger of the two pairs' rounding sizes, anchored at the block's
    // first value as crankRounded anchors its runs), so that dissimilarities equal in exact
    // arithmetic share a block however they were rounded.
    for (int start = 1; start <= n;) {
        const std::size_t f = std::size_t(order[std::size_t(start)]);
        int end = start;
        while (end < n) {
            const std::size_t next = std::size_t(order[std::size_t(end) + 1]);
            if (!tiedWith(v[next], v[f],
                          multivariate::sizeRounding(std::max(size[f], size[next]) +
                                                     multivariate::dataRoundingWeight(8.0) *
                                                         std::fabs(v[f]))))
                break;
            ++end;
        }
        for (int k = start; k <= end; ++k) {
            r.lo[std::size_t(order[std::size_t(k)])] = start;
            r.hi[std::size_t(order[std::size_t(k)])] = end;
        }
        start = end + 1;
    }
    std::iota(r.iperm.begin(), r.iperm.end(), 0);
    return r;
}

namespace {

// A random start: uniform numbers of the run-time generator, dimension by dimension, point by
// point.
std::vector<TarrayD> randomStart(int M, int ndim) {
    std::vector<TarrayD> rval(std::size_t(ndim), TarrayD(std::size_t(M) + 1, 0.0));
    for (int d = 0; d < ndim; ++d)
        for (int i = 1; i <= M; ++i) rval[std::size_t(d)][std::size_t(i)] = rtlRandom();
    return rval;
}

// The scaling from the configuration in start (moved into the result), with ranks holding the
// dissimilarity ranks of prepranks on entry. Touches no generator and shows nothing, so runs
// may go on side by side.
RunResult scale(std::vector<TarrayD> start, int M, int ndim, PairRanks& ranks) {
    RunResult out;
    out.coords = std::move(start);
    std::vector<TarrayD>& rval = out.coords;
    const float m3 = float(M) * float(M) * float(M);
    const double alpha = 1.0 / double(m3);

    std::vector<TarrayD> old = rval;
    std::vector<TarrayD> step(std::size_t(ndim), TarrayD(std::size_t(M) + 1, 0.0));
    PairOrder order(ranks, M);
    std::vector<const double*> oldAt(static_cast<std::size_t>(ndim));
    std::vector<double*> stepAt(static_cast<std::size_t>(ndim));
    std::vector<double> held(static_cast<std::size_t>(ndim));

    for (int it = 1;; ++it) {
        if (!renorm(rval, M)) out.coincide = true;
        old = rval;
        order.update(old, ndim);
        for (int d = 0; d < ndim; ++d) {
            std::fill(step[std::size_t(d)].begin(), step[std::size_t(d)].end(), 0.0);
            oldAt[std::size_t(d)] = old[std::size_t(d)].data();
            stepAt[std::size_t(d)] = step[std::size_t(d)].data();
        }
        const int *pos = order.positions().data(), *lo = ranks.lo.data(), *hi = ranks.hi.data();
        if (ndim == 2)
            addForces<2>(pos, lo, hi, oldAt.data(), stepAt.data(), held.data(), M, ndim, alpha);
        else if (ndim == 3)
            addForces<3>(pos, lo, hi, oldAt.data(), stepAt.data(), held.data(), M, ndim, alpha);
        else
            addForces<0>(pos, lo, hi, oldAt.data(), stepAt.data(), held.data(), M, ndim, alpha);
        double S = 0;
        for (int d = 0; d < ndim; ++d)
            for (int i = 1; i <= M; ++i) {
                const double s = step[std::size_t(d)][std::size_t(i)];
                rval[std::size_t(d)][std::size_t(i)] = old[std::size_t(d)][std::size_t(i)] + s;
                S += s * s;
            }
        out.iterations = it;
        if (std::sqrt(S) / M < tolerance || it >= maxIterations) break;
    }
    order.store(ranks.iperm);
    return out;
}

}  // namespace

RunResult mds(const TarrayDD& carr, int M, int ndim, bool pcoinit, PairRanks& ranks,
              const TarrayD& rounding) {
    std::vector<TarrayD> start;
    if (pcoinit) {
        start.assign(std::size_t(ndim), TarrayD(std::size_t(M) + 1, 0.0));
        pcostart(carr, M, start);
    } else {
        start = randomStart(M, ndim);
    }
    ranks = prepranks(carr, M, rounding);
    return scale(std::move(start), M, ndim, ranks);
}

double rankstress(const PairRanks& ranks) {
    // Sums of squared whole numbers, exact in 64 bits (below 2^64 for up to 3.8 million pairs),
    // so that runs whose stresses are equal get the same value whatever their terms.
    std::uint64_t num = 0, den = 0;
    for (int p = 1; p <= ranks.ntbnd; ++p) {
        const std::int64_t e = std::int64_t(ranks.lo[std::size_t(ranks.iperm[std::size_t(p)])]) - p;
        num += std::uint64_t(e * e);
        den += std::uint64_t(p) * std::uint64_t(p);
    }
    return den > 0 ? std::sqrt(double(num) / double(den)) : 0.0;
}

namespace {

// Pearson correlation of x[1..n] and y[1..n] over the positions where both are known.
double correlation(const TarrayD& x, const TarrayD& y, int n) {
    TarrayD a{0.0}, b{0.0};
    for (int i = 1; i <= n; ++i)
        if (!isMissing(x[std::size_t(i)]) && !isMissing(y[std::size_t(i)])) {
            a.push_back(x[std::size_t(i)]);
            b.push_back(y[std::size_t(i)]);
        }
    const int k = int(a.size()) - 1;
    const double sa = stdev(a), sb = stdev(b);
    if (k < 2 || sa == 0 || sb == 0) return 0.0;
    return covariance(a, b, k) / (sa * sb);
}

}  // namespace

NmdsResult nmdscompute(const Tmyarray& a, const NmdsOptions& o, const MeasureOptions& measure,
                       const Progress& progress) {
    NmdsResult r;
    const int M = a.numrows;
    r.M = M;
    r.ndim = o.ndim;
    r.envN = o.envN;
    const int numdim = a.numcolumns - o.envN;

    // The data part: the columns after the environmental ones.
    Tmyarray data;
    data.numrows = M;
    data.numcolumns = numdim;
    data.arr.assign(std::size_t(M) + 1, TarrayD(std::size_t(numdim) + 1, 0.0));
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= numdim; ++j)
            data.arr[std::size_t(i)][std::size_t(j)] =
                a.arr[std::size_t(i)][std::size_t(o.envN + j)];
    data.datatypes = a.datatypes.mid(o.envN);
    data.rownames = a.rownames;
    int err = 0;
    computeDistance(o.index, data, r.carr, M, numdim, err, measure);
    if (err) {
        r.error = measureFailureText;
        return r;
    }

    // The random starts are drawn first, in the order of the runs, so that the runs can go on
    // side by side with the results of one run after the other; the first run starts from the
    // principal coordinates (computed on its thread).
    const int runs = std::max(o.runs, 0);
    std::vector<std::vector<TarrayD>> starts(static_cast<std::size_t>(runs));
    for (int run = 2; run <= runs; ++run) starts[std::size_t(run) - 1] = randomStart(M, o.ndim);
    const PairRanks prepared =
        prepranks(r.carr, M, multivariate::measureRoundingSizes(o.index, data, M, numdim, r.carr));
    std::vector<RunResult> results(static_cast<std::size_t>(runs));
    // Each run's lowest dissimilarity rank of the pair at every position of its last order.
    std::vector<TarrayI> shepard(static_cast<std::size_t>(runs));
    std::vector<double> stress(std::size_t(runs), 0.0);
    // Progress 0, 1, ..., runs - 1 of runs, as one run after the other tells it before each.
    std::atomic<int> finished{0};
    int reported = 0;
    reportProgress(progress, 0, runs);
    runTasks(
        runs,
        [&](int k) {
            const std::size_t s = std::size_t(k);
            if (k == 0) {
                starts[0].assign(std::size_t(o.ndim), TarrayD(std::size_t(M) + 1, 0.0));
                pcostart(r.carr, M, starts[0]);
            }
            PairRanks ranks = prepared;
            results[s] = scale(std::move(starts[s]), M, o.ndim, ranks);
            stress[s] = rankstress(ranks);
            shepard[s].assign(std::size_t(ranks.ntbnd) + 1, 0);
            for (int p = 1; p <= ranks.ntbnd; ++p)
                shepard[s][std::size_t(p)] = ranks.lo[std::size_t(ranks.iperm[std::size_t(p)])];
            ++finished;
        },
        [&] {
            const int now = std::min(finished.load(), runs - 1);
            while (reported < now) reportProgress(progress, ++reported, runs);
        },
        o.threads);
    for (int run = 1; run <= runs; ++run) {
        const std::size_t s = std::size_t(run) - 1;
        if (results[s].coincide) r.notices << "All points coincide";
        r.coincide = r.coincide || results[s].coincide;
        if (stress[s] < r.beststress) {
            r.beststress = stress[s];
            r.coords = std::move(results[s].coords);
            r.shepvec1.assign(std::size_t(prepared.ntbnd) + 1, 0.0);
            r.shepvec2.assign(std::size_t(prepared.ntbnd) + 1, 0.0);
            for (int p = 1; p <= prepared.ntbnd; ++p) {
                r.shepvec1[std::size_t(p)] = shepard[s][std::size_t(p)];
                r.shepvec2[std::size_t(p)] = p;
            }
        }
    }
    if (o.ndim == 2)
        principal2d(r.coords[0], r.coords[1], M);
    else
        principal3d(r.coords[0], r.coords[1], r.coords[2], M);
    for (TarrayD& axis : r.coords)
        if (axis[1] > axis[std::size_t(M)])
            for (int i = 1; i <= M; ++i) axis[std::size_t(i)] = -axis[std::size_t(i)];

    // Each axis' R² with the dissimilarities, over the pairs.
    const int n = M * (M - 1) / 2;
    TarrayD delta(std::size_t(n) + 1, 0.0), gap(std::size_t(n) + 1, 0.0);
    for (int k = 0; k < o.ndim; ++k) {
        int l = 0;
        for (int i = 2; i <= M; ++i)
            for (int j = 1; j < i; ++j) {
                ++l;
                delta[std::size_t(l)] = r.carr[std::size_t(i)][std::size_t(j)];
                gap[std::size_t(l)] = std::fabs(r.coords[std::size_t(k)][std::size_t(i)] -
                                                r.coords[std::size_t(k)][std::size_t(j)]);
            }
        const double sd = stdev(delta), sg = stdev(gap);
        double rk = sd > 0 && sg > 0 ? covariance(delta, gap, n) / (sd * sg) : 0.0;
        rk = std::clamp(rk, 0.0, 1.0);
        r.r2[k] = rk * rk;
    }

    r.envcorr.assign(std::size_t(o.ndim), TarrayD(std::size_t(o.envN) + 1, 0.0));
    TarrayD env(std::size_t(M) + 1, 0.0);
    for (int e = 1; e <= o.envN; ++e) {
        for (int i = 1; i <= M; ++i) env[std::size_t(i)] = a.arr[std::size_t(i)][std::size_t(e)];
        for (int k = 0; k < o.ndim; ++k)
            r.envcorr[std::size_t(k)][std::size_t(e)] =
                std::clamp(correlation(r.coords[std::size_t(k)], env, M), -1.0, 1.0);
    }
    return r;
}

}  // namespace nmds
