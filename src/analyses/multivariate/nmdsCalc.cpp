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

// The pair order of one run: perm[1..n] by ascending value, ties in the order they had. The
// configuration changes little between iterations, so the previous order is nearly right: an
// insertion pass over the gathered keys costs O(n + moves); when the order has moved too far, a
// stable radix sort on the keys' bit patterns (non-negative doubles order as their bits) takes
// over. Work space is kept between iterations; nothing is allocated per iteration.
class PairOrder {
public:
    explicit PairOrder(int n) : n_(n), keys_(std::size_t(n)), tmp_(std::size_t(n)) {}

    void resort(TarrayI& perm, const TarrayD& value) {
        for (int p = 0; p < n_; ++p) {
            const int pair = perm[std::size_t(p) + 1];
            keys_[std::size_t(p)] = {bits(value[std::size_t(pair)]), pair};
        }
        if (!insertion()) radix();
        for (int p = 0; p < n_; ++p) perm[std::size_t(p) + 1] = keys_[std::size_t(p)].pair;
    }

private:
    struct Key {
        std::uint64_t bits;
        int pair;
    };
    int n_;
    std::vector<Key> keys_, tmp_;

    static std::uint64_t bits(double v) {
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    }
    bool insertion() {
        long long moves = 0;
        const long long budget = n_;
        for (int p = 1; p < n_; ++p) {
            const Key k = keys_[std::size_t(p)];
            int q = p - 1;
            while (q >= 0 && keys_[std::size_t(q)].bits > k.bits) {
                keys_[std::size_t(q) + 1] = keys_[std::size_t(q)];
                --q;
                ++moves;
            }
            keys_[std::size_t(q) + 1] = k;
            if (moves > budget) return false;
        }
        return true;
    }
    // LSD radix sort in 11-bit digits; all histograms in one pass, and a digit that every key
    // shares (the sign and most exponent bits of distances) costs no pass.
    void radix() {
        constexpr int digitBits = 11;
        constexpr int passes = (64 + digitBits - 1) / digitBits;
        constexpr int buckets = 1 << digitBits;
        std::fill(&count_[0][0], &count_[0][0] + passes * buckets, std::size_t(0));
        for (const Key& k : keys_)
            for (int d = 0; d < passes; ++d)
                ++count_[d][(k.bits >> (d * digitBits)) & (buckets - 1)];
        for (int d = 0; d < passes; ++d) {
            std::size_t* count = count_[d];
            const int shift = d * digitBits;
            if (count[(keys_[0].bits >> shift) & (buckets - 1)] == keys_.size()) continue;
            std::size_t sum = 0;
            for (int b = 0; b < buckets; ++b) {
                const std::size_t t = count[b];
                count[b] = sum;
                sum += t;
            }
            for (const Key& k : keys_) tmp_[count[(k.bits >> shift) & (buckets - 1)]++] = k;
            keys_.swap(tmp_);
        }
    }
    std::size_t count_[6][1 << 11];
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
    TarrayD dist(std::size_t(n) + 1, 0.0), force(std::size_t(n) + 1, 0.0);
    std::vector<TarrayD> step(std::size_t(ndim), TarrayD(std::size_t(M) + 1, 0.0));
    PairOrder order(n);

    for (int it = 1;; ++it) {
        if (!renorm(rval, M)) out.coincide = true;
        old = rval;
        for (int l = 1; l <= n; ++l) {
            const int i = ranks.pi[std::size_t(l)] + 1, j = ranks.pj[std::size_t(l)] + 1;
            double s = 0;
            for (int d = 0; d < ndim; ++d) {
                const double e =
                    old[std::size_t(d)][std::size_t(i)] - old[std::size_t(d)][std::size_t(j)];
                s += e * e;
            }
            dist[std::size_t(l)] = std::sqrt(s);
        }
        order.resort(ranks.iperm, dist);
        for (int p = 1; p <= n; ++p) {
            const int l = ranks.iperm[std::size_t(p)];
            const int lo = ranks.lo[std::size_t(l)], hi = ranks.hi[std::size_t(l)];
            force[std::size_t(l)] = p < lo ? lo - p : (p > hi ? hi - p : 0);
        }
        for (TarrayD& s : step) std::fill(s.begin(), s.end(), 0.0);
        for (int l = 1; l <= n; ++l) {
            const double f = force[std::size_t(l)], dl = dist[std::size_t(l)];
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
