#include "analyses/multivariate/nmdsCalc.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>

#include "analyses/multivariate/pcoCalc.h"
#include "core/descriptive.h"
#include "core/linalg.h"
#include "core/parallel.h"
#include "core/random.h"

namespace nmds {

namespace {

constexpr double tolerance = 5e-5;
constexpr int maxIterations = 500;

// The pair order of one run, ascending by configuration distance, ties in the order they had.
// Each key carries what the passes over the order need (the pair, its objects and its tie
// block), so that they read the keys in turn instead of looking the pairs up. The order moves a
// long way between iterations, so it is sorted afresh each time: a stable radix sort on the
// leading bits of the distances (non-negative doubles order as their bit patterns), then an
// insertion pass for the few keys those bits leave unsorted. Work space is kept between
// iterations; nothing is allocated per iteration.
class PairOrder {
public:
    // Force on a pair (towards its tie block) and its distance, by pair.
    struct PairStep {
        double force;
        double dist;
    };

    // The order of ranks.iperm[1..n].
    explicit PairOrder(const PairRanks& ranks)
        : n_(ranks.ntbnd), keys_(std::size_t(n_)), tmp_(std::size_t(n_)) {
        for (int p = 0; p < n_; ++p) {
            const int l = ranks.iperm[std::size_t(p) + 1];
            keys_[std::size_t(p)] = {0,
                                     l,
                                     ranks.pi[std::size_t(l)] + 1,
                                     ranks.pj[std::size_t(l)] + 1,
                                     ranks.lo[std::size_t(l)],
                                     ranks.hi[std::size_t(l)]};
        }
    }

    // The distances of the configuration x[d][1..M], d < ndim, put in order, and each pair's
    // distance and force (its position's distance below its lowest rank or above its highest)
    // written to step[1..n].
    void update(const std::vector<TarrayD>& x, int ndim, std::vector<PairStep>& step) {
        coords_.resize(std::size_t(ndim));
        for (int d = 0; d < ndim; ++d) coords_[std::size_t(d)] = x[std::size_t(d)].data();
        const double* const* c = coords_.data();
        std::uint64_t lowest = ~std::uint64_t(0), highest = 0;
        for (Key& k : keys_) {
            double sum = 0;
            for (int d = 0; d < ndim; ++d) {
                const double e = c[d][k.i] - c[d][k.j];
                sum += e * e;
            }
            k.bits = bits(std::sqrt(sum));
            lowest = std::min(lowest, k.bits);
            highest = std::max(highest, k.bits);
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
        for (int p = 0; p < n_; ++p) {
            const Key& k = keys_[std::size_t(p)];
            const int pos = p + 1;
            double dist;
            std::memcpy(&dist, &k.bits, sizeof dist);
            step[std::size_t(k.pair)] = {
                double(pos < k.lo ? k.lo - pos : (pos > k.hi ? k.hi - pos : 0)), dist};
        }
    }

    // The pairs in order into perm[1..n].
    void store(TarrayI& perm) const {
        for (int p = 0; p < n_; ++p) perm[std::size_t(p) + 1] = keys_[std::size_t(p)].pair;
    }

private:
    struct Key {
        std::uint64_t bits;
        int pair;
        int i, j;  // the pair's objects, from 1
        int lo, hi;
    };
    static constexpr int digitBits = 11;
    int n_;
    std::vector<Key> keys_, tmp_;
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
        std::fill(&count_[0][0], &count_[0][0] + passes * buckets, std::size_t(0));
        for (const Key& k : keys_)
            for (int d = 0; d < passes; ++d) ++count_[d][digit(k, d)];
        for (int d = 0; d < passes; ++d) {
            std::size_t* count = count_[d];
            if (count[digit(keys_[0], d)] == keys_.size()) continue;
            std::size_t sum = 0;
            for (int b = 0; b < buckets; ++b) {
                const std::size_t t = count[b];
                count[b] = sum;
                sum += t;
            }
            for (const Key& k : keys_) tmp_[count[digit(k, d)]++] = k;
            keys_.swap(tmp_);
        }
    }
    std::size_t count_[(64 + digitBits - 1) / digitBits][1 << digitBits];
};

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
// dimensions beyond the number of objects start at 0.
void pcostart(const TarrayDD& carr, int M, std::vector<TarrayD>& r) {
    TarrayDD A(std::size_t(M) + 1, TarrayD(std::size_t(M) + 1, 0.0));
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= M; ++j) {
            const double d = carr[std::size_t(i)][std::size_t(j)];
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

PairRanks prepranks(const TarrayDD& carr, int M) {
    PairRanks r;
    const int n = M * (M - 1) / 2;
    r.ntbnd = n;
    r.pi.assign(std::size_t(n) + 1, 0);
    r.pj.assign(std::size_t(n) + 1, 0);
    r.lo.assign(std::size_t(n) + 1, 0);
    r.hi.assign(std::size_t(n) + 1, 0);
    r.iperm.assign(std::size_t(n) + 1, 0);
    TarrayD v(std::size_t(n) + 1, 0.0);
    int l = 0;
    for (int i = 0; i < M - 1; ++i)
        for (int j = i + 1; j < M; ++j) {
            ++l;
            r.pi[std::size_t(l)] = i;
            r.pj[std::size_t(l)] = j;
            v[std::size_t(l)] = carr[std::size_t(i) + 1][std::size_t(j) + 1];
        }
    TarrayI order(std::size_t(n) + 1, 0);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin() + 1, order.end(),
                     [&v](int a, int b) { return v[std::size_t(a)] < v[std::size_t(b)]; });
    for (int start = 1; start <= n;) {
        int end = start;
        while (end < n && v[std::size_t(order[std::size_t(end) + 1])] ==
                              v[std::size_t(order[std::size_t(start)])])
            ++end;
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
    const int n = ranks.ntbnd;

    std::vector<TarrayD> old = rval;
    std::vector<TarrayD> step(std::size_t(ndim), TarrayD(std::size_t(M) + 1, 0.0));
    std::vector<PairOrder::PairStep> pairs(std::size_t(n) + 1);
    PairOrder order(ranks);

    for (int it = 1;; ++it) {
        if (!renorm(rval, M)) out.coincide = true;
        old = rval;
        order.update(old, ndim, pairs);
        for (TarrayD& s : step) std::fill(s.begin(), s.end(), 0.0);
        for (int l = 1; l <= n; ++l) {
            const double f = pairs[std::size_t(l)].force, dl = pairs[std::size_t(l)].dist;
            if (f == 0 || dl == 0) continue;
            const int i = ranks.pi[std::size_t(l)] + 1, j = ranks.pj[std::size_t(l)] + 1;
            const double k = f * alpha / dl;
            for (int d = 0; d < ndim; ++d) {
                const double e =
                    old[std::size_t(d)][std::size_t(j)] - old[std::size_t(d)][std::size_t(i)];
                step[std::size_t(d)][std::size_t(i)] -= k * e;
                step[std::size_t(d)][std::size_t(j)] += k * e;
            }
        }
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

RunResult mds(const TarrayDD& carr, int M, int ndim, bool pcoinit, PairRanks& ranks) {
    std::vector<TarrayD> start;
    if (pcoinit) {
        start.assign(std::size_t(ndim), TarrayD(std::size_t(M) + 1, 0.0));
        pcostart(carr, M, start);
    } else {
        start = randomStart(M, ndim);
    }
    ranks = prepranks(carr, M);
    return scale(std::move(start), M, ndim, ranks);
}

double rankstress(const PairRanks& ranks) {
    double num = 0, den = 0;
    for (int p = 1; p <= ranks.ntbnd; ++p) {
        const double lo = ranks.lo[std::size_t(ranks.iperm[std::size_t(p)])];
        num += (lo - p) * (lo - p);
        den += double(p) * p;
    }
    return den > 0 ? std::sqrt(num / den) : 0.0;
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
    if (err) return r;

    // The random starts are drawn first, in the order of the runs, so that the runs can go on
    // side by side with the results of one run after the other; the first run starts from the
    // principal coordinates (computed on its thread).
    const int runs = std::max(o.runs, 0);
    std::vector<std::vector<TarrayD>> starts(static_cast<std::size_t>(runs));
    for (int run = 2; run <= runs; ++run) starts[std::size_t(run) - 1] = randomStart(M, o.ndim);
    const PairRanks prepared = prepranks(r.carr, M);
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
        if (results[s].coincide) r.messages << "All points coincide";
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
    r.ok = true;
    return r;
}

}  // namespace nmds
