#include "analyses/multivariate/anosimCalc.h"

#include <algorithm>
#include <new>

#include "analyses/multivariate/roundingsize.h"
#include "core/descriptive.h"
#include "core/mixeddist.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/roundingbounds.h"

namespace anosim {

Tmyarray subarray(const Tmyarray& a, const TarrayI& rows, int n, bool square) {
    Tmyarray s;
    const int ncols = square ? n : a.numcolumns;
    s.numrows = n;
    s.numcolumns = ncols;
    s.datatypes = a.datatypes;
    s.arr = newMatrix(n, ncols);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= ncols; ++j) {
            const int col = square ? rows[std::size_t(j)] : j;
            const TarrayD& row = a.arr[std::size_t(rows[std::size_t(i)])];
            s.arr[std::size_t(i)][std::size_t(j)] =
                std::size_t(col) < row.size() ? row[std::size_t(col)] : missing;
        }
    return s;
}

bool measureDraws(SimilarityIndex index, const MeasureOptions& options) {
    if (index == SimilarityIndex::RaupCrick) return true;
    if (index != SimilarityIndex::Mixed) return false;
    const std::pair<MixedType, int> chosen[] = {{MixedType::Continuous, options.mixed.contmeasure},
                                                {MixedType::Ordinal, options.mixed.ordmeasure},
                                                {MixedType::Nominal, options.mixed.nommeasure},
                                                {MixedType::Binary, options.mixed.binmeasure}};
    for (const auto& [type, position] : chosen) {
        const std::vector<MixedMeasureItem>& items = mixedMeasureItems(type);
        if (position >= 0 && std::size_t(position) < items.size() &&
            items[std::size_t(position)].index == SimilarityIndex::RaupCrick)
            return true;
    }
    return false;
}

bool distances(SimilarityIndex index, const Tmyarray& a, int n, int ncols,
               const MeasureOptions& options, TarrayDD& dist) {
    int err = 0;
    computeDistance(index, a, dist, n, ncols, err, options);
    return err == 0;
}

RankedPairs rankpairs(TarrayDD dist, int n, const TarrayD& rounding, const Progress& progress) {
    RankedPairs r;
    r.n = n;
    r.ranks.reserve(std::size_t(n) * std::size_t(n > 0 ? n - 1 : 0) / 2);
    for (int i = 2; i <= n; ++i)
        for (int j = 1; j < i; ++j) r.ranks.push_back(dist[std::size_t(i)][std::size_t(j)]);
    TarrayDD().swap(dist);  // 800 MB at 10 000 rows, done with
    rankflat(r.ranks, n, rounding.empty() ? nullptr : &rounding, progress);
    for (double rank : r.ranks) r.total += rank;
    return r;
}

bool rankeddistances(SimilarityIndex index, const Tmyarray& a, int n, int ncols,
                     const MeasureOptions& options, RankedPairs& ranked, const Progress& progress) {
    TarrayDD dist;
    if (!distances(index, a, n, ncols, options, dist)) return false;
    const TarrayD rounding =
        multivariate::measureRoundingSizes(index, a, n, ncols, dist, options.mixed);
    ranked = rankpairs(std::move(dist), n, rounding, progress);
    return true;
}

namespace {

void countPairs(const TarrayI& labels, int n, int& nwithin, int& nbetween) {
    nwithin = nbetween = 0;
    for (int i = 2; i <= n; ++i)
        for (int j = 1; j < i; ++j)
            (labels[std::size_t(i)] == labels[std::size_t(j)] ? nwithin : nbetween)++;
}

}  // namespace

double anosimR(const RankedPairs& r, const TarrayI& labels, int nwithin, int nbetween, double* rw,
               double* rb) {
    const int n = r.n;
    const double* rank = r.ranks.data();
    const int* lab = labels.data();
    double within = 0.0;
    for (int i = 2; i <= n; ++i) {
        // Branch-free: permuted labels make the comparison unpredictable.
        const int li = lab[i];
        double row = 0.0;
        for (int j = 1; j < i; ++j) row += lab[j] == li ? rank[j - 1] : 0.0;
        within += row;
        rank += i - 1;
    }
    const double meanw = nwithin > 0 ? within / nwithin : 0.0;
    const double meanb = nbetween > 0 ? (r.total - within) / nbetween : 0.0;
    if (rw) *rw = meanw;
    if (rb) *rb = meanb;
    return (meanb - meanw) / (double(n * (n - 1)) / 4.0);
}

int countPermutedR(const RankedPairs& r, TarrayI& labels, int nwithin, int nbetween,
                   double observed, int P, const Progress& progress, long long& done,
                   long long total) {
    const int n = r.n;
    // The within sum of ranks (halves at most) is exact, so R is a function of it alone and a
    // tie is exact; the one rule for ties still decides, with the rounding of R's own steps:
    // mean ranks of at most K = n(n - 1)/2 over n(n - 1)/4, units in the last place of 2.
    const double threshold = observed - boundSlack(2.0);
    // Every 1000 permutations, or more often where one pass over the triangle is long (50
    // million pairs of 10 000 rows: every permutation).
    const long long step = progressStep((long long)n * (n - 1) / 2);
    int count = 0;
    for (int k = 1; k <= P; ++k) {
        if (done % step == 0) reportProgress(progress, done, total);
        ++done;
        {
            Ran1Stream random;
            for (int t = 1; t <= n; ++t) {
                const int a = random.below(n) + 1;
                const int b = random.below(n) + 1;
                std::swap(labels[std::size_t(a)], labels[std::size_t(b)]);
            }
        }
        if (anosimR(r, labels, nwithin, nbetween) >= threshold) ++count;
    }
    return count;
}

namespace {
AnosimResult observed(const Tmyarray& a, SimilarityIndex index, const OptionsSource& options,
                      const Progress& progress);
}  // namespace

AnosimResult anosimObserved(const Tmyarray& a, SimilarityIndex index, const OptionsSource& options,
                            const Progress& progress) {
    // The distances of 10 000 rows take 800 MB and their ranks 400 MB (with as much again while
    // they are sorted): where the memory runs out the window says so, its arrays given back.
    try {
        return observed(a, index, options, progress);
    } catch (const std::bad_alloc&) {
        AnosimResult res;
        res.error = "Out of memory";
        return res;
    }
}

namespace {

AnosimResult observed(const Tmyarray& a, SimilarityIndex index, const OptionsSource& options,
                      const Progress& progress) {
    AnosimResult res;
    const int M = a.numrows;
    res.M = M;
    res.ng = a.numgroups1;
    res.pairs = pairwise::newPairTable(res.ng);
    res.groups = a.group1nums;
    res.groups.resize(std::size_t(M) + 1);

    if (!rankeddistances(index, a, M, a.numcolumns, options ? options() : MeasureOptions{},
                         res.ranked, progress)) {
        res.error = "Error in distance computation";
        return res;
    }
    int nw = 0, nb = 0;
    countPairs(res.groups, M, nw, nb);
    res.R = anosimR(res.ranked, res.groups, nw, nb, &res.rw, &res.rb);
    return res;
}

}  // namespace

void anosimPermute(const Tmyarray& a, SimilarityIndex index, int P, const OptionsSource& options,
                   AnosimResult& res, const Progress& progress,
                   const std::function<void(const AnosimResult&)>& overallDone) {
    const int M = res.M;
    const int ng = res.ng;
    const bool square =
        index == SimilarityIndex::UserDistance || index == SimilarityIndex::UserSimilarity;
    res.P = P;
    int nw = 0, nb = 0;
    countPairs(res.groups, M, nw, nb);

    TarrayI labels = res.groups;
    long long done = 0;
    const int count = countPermutedR(res.ranked, labels, nw, nb, res.R, P, progress, done, P);
    res.p = (count + 1.0) / (P + 1.0);
    if (overallDone) overallDone(res);

    // Pairs (g, h), g = 2..ng, h < g, each on its own distances of the two groups' rows.
    const long long pairTotal = (long long)P * ng * (ng - 1) / 2;
    long long pairDone = 0;
    TarrayI rows(std::size_t(M) + 1, 0), sublabels(std::size_t(M) + 1, 0);
    res.pairsComplete = true;
    for (int g = 2; g <= ng && res.pairsComplete; ++g)
        for (int h = 1; h < g; ++h) {
            int n = 0;
            for (int i = 1; i <= M; ++i) {
                const int gi = res.groups[std::size_t(i)];
                if (gi == g || gi == h) {
                    ++n;
                    rows[std::size_t(n)] = i;
                    sublabels[std::size_t(n)] = gi;
                }
            }
            const Tmyarray sub = subarray(a, rows, n, square);
            RankedPairs ranked;
            bool ok = false;
            try {
                ok = rankeddistances(index, sub, n, sub.numcolumns,
                                     options ? options() : MeasureOptions{}, ranked);
            } catch (const std::bad_alloc&) {
                // No room for the pair's distances: the pairs stop there, as after a failure.
            }
            if (!ok) {
                res.pairsComplete = false;
                break;
            }
            TarrayI lab(sublabels.begin(), sublabels.begin() + n + 1);
            int pw = 0, pb = 0;
            countPairs(lab, n, pw, pb);
            const double R = anosimR(ranked, lab, pw, pb);
            const int c = countPermutedR(ranked, lab, pw, pb, R, P, progress, pairDone, pairTotal);
            pairwise::setPair(res.pairs, g, h, (c + 1.0) / (P + 1.0), R);
        }
    pairwise::seqbonferroni(res.pairs);
}

AnosimResult anosim(const Tmyarray& a, SimilarityIndex index, int P, const OptionsSource& options,
                    const Progress& progress,
                    const std::function<void(const AnosimResult&)>& overallDone) {
    AnosimResult res = anosimObserved(a, index, options, progress);
    res.P = P;
    if (res.error.isEmpty()) anosimPermute(a, index, P, options, res, progress, overallDone);
    return res;
}

}  // namespace anosim

namespace permanova {

SquaredPairs squarepairs(const TarrayDD& dist, int n) {
    SquaredPairs s;
    s.n = n;
    s.d2.reserve(std::size_t(n) * std::size_t(n > 0 ? n - 1 : 0) / 2);
    s.rowOffset.assign(std::size_t(std::max(n, 0)) + 1, 0);
    double largest = 0.0;
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            const double d = std::fabs(dist[std::size_t(i)][std::size_t(j)]);
            if (std::isfinite(d)) largest = std::max(largest, d);
        }
    s.e = scaleExponent(largest);
    double sum = 0.0;
    for (int i = 1; i < n; ++i) {
        s.rowOffset[std::size_t(i)] = std::ptrdiff_t(s.d2.size()) - i - 1;
        for (int j = i + 1; j <= n; ++j) {
            const double d = std::ldexp(dist[std::size_t(i)][std::size_t(j)], -s.e);
            s.d2.push_back(d * d);
            sum += d * d;
        }
    }
    s.sst = sum / n;
    return s;
}

namespace {

// The sum over the rows of one group, members m[0] < ... < m[k-1], of each row's ordered sum of
// d2 over the later members. Eight rows go side by side, each in its own accumulator, so that
// the additions do not wait on one another; every row still adds its terms in pair order, and
// the rows are added in order. Squared distances are never negative (nor -0), so starting a sum
// at 0 and adding a row without terms leave the bits as they are.
double groupRowSums(const double* d2, const std::ptrdiff_t* off, const int* m, int k) {
    constexpr int lanes = 8;
    double total = 0.0;
    int a = 0;
    for (; a + lanes <= k; a += lanes) {
        const double* p[lanes];
        double r[lanes];
        for (int t = 0; t < lanes; ++t) {
            p[t] = d2 + off[m[a + t]];
            r[t] = 0.0;
            for (int b = a + t + 1; b < a + lanes; ++b) r[t] += p[t][m[b]];
        }
        for (int b = a + lanes; b < k; ++b) {
            const int j = m[b];
            for (int t = 0; t < lanes; ++t) r[t] += p[t][j];
        }
        for (int t = 0; t < lanes; ++t) total += r[t];
    }
    for (; a < k - 1; ++a) {
        const double* row = d2 + off[m[a]];
        double r = 0.0;
        for (int b = a + 1; b < k; ++b) r += row[m[b]];
        total += r;
    }
    return total;
}

}  // namespace

double withinSS(const SquaredPairs& s, const TarrayI& labels, const TarrayI& groupn,
                WithinScratch& w) {
    const int n = s.n;
    const std::size_t groups = groupn.size();
    const int* lab = labels.data();
    // The members of every label in row order (a counting sort).
    w.first.assign(groups + 1, 0);
    for (int i = 1; i <= n; ++i) ++w.first[std::size_t(lab[i]) + 1];
    for (std::size_t g = 1; g <= groups; ++g) w.first[g] += w.first[g - 1];
    w.next.assign(w.first.begin(), w.first.end() - 1);
    w.members.resize(std::size_t(std::max(n, 0)));
    for (int i = 1; i <= n; ++i) w.members[std::size_t(w.next[std::size_t(lab[i])]++)] = i;
    w.groupsum.assign(groups, 0.0);
    for (std::size_t g = 1; g < groups; ++g)
        w.groupsum[g] = groupRowSums(s.d2.data(), s.rowOffset.data(), w.members.data() + w.first[g],
                                     w.first[g + 1] - w.first[g]);
    double ssw = 0.0;
    for (std::size_t g = 1; g < groups; ++g)
        if (w.groupsum[g] != 0.0) ssw += w.groupsum[g] / groupn[g];
    return ssw;
}

namespace {

double permanovaF(double sst, double ssw, int dfa, int dfw) {
    return ((sst - ssw) / dfa) / (ssw / dfw);
}

// Whether a permuted within sum reaches the observed one: F falls as the within sum grows, so a
// permuted F reaches the observed F when the permuted within sum is at most the observed one.
// A labelling whose within sum equals the observed one in exact arithmetic sums other squared
// distances, each carrying the rounding of the data it was measured from: the two computed sums
// are tied when they lie within the rounding that each of them carries (WithinSumRounding, from
// the sum itself and the group sizes), not within a worst case over every labelling.
class WithinTie {
public:
    WithinTie(const WithinSumRounding& rounding, double S, double observed)
        : rounding_(rounding), S_(S), highest_(observed + rounding.of(observed, S)) {}
    bool reaches(double ssw) const { return ssw <= highest_ || ssw - rounding_.of(ssw, S_) <= highest_; }

private:
    WithinSumRounding rounding_;
    double S_, highest_;
};

}  // namespace

double distanceRounding(SimilarityIndex index, const Tmyarray& a, int M, int N,
                        const TarrayDD& dist, const MixedMeasures& mixed) {
    if (index == SimilarityIndex::Euclidean) {
        // A Euclidean distance moves with its coordinates' differences, and each coordinate as
        // written carries half a unit in the last place of itself: at most sqrt(N) units in the
        // last place of each object's largest coordinate, the pair's two added. The steps of the
        // distance itself (the difference, the square root) carry rounding of the distance, not
        // of the data, and the within sums allow for them in units of their own size. A
        // coordinate near 1E9 carries 1E-7, and eight units of it for every object would tie
        // sums that differ.
        double big = 0.0, next = 0.0;
        for (int i = 1; i <= M; ++i) {
            double v = 0.0;
            for (int j = 1; j <= N; ++j) {
                const double x = a.arr[std::size_t(i)][std::size_t(j)];
                if (x != missing && std::isfinite(x)) v = std::max(v, std::fabs(x));
            }
            if (v > big) {
                next = big;
                big = v;
            } else {
                next = std::max(next, v);
            }
        }
        const double r = std::sqrt(double(std::max(N, 1))) * machineEpsilon * (big + next);
        return std::isfinite(r) ? r : 0.0;
    }
    const TarrayD size = multivariate::measureRoundingSizes(index, a, M, N, dist, mixed);
    double big = 0.0, next = 0.0;
    for (int i = 1; i <= M; ++i) {
        const double v = std::fabs(size[std::size_t(i)]);
        if (!std::isfinite(v)) continue;
        if (v > big) {
            next = big;
            big = v;
        } else {
            next = std::max(next, v);
        }
    }
    // The sizes are weighted for the tie rule (multivariate::dataRoundingWeight): a weight of
    // dataRoundingWeight(u) stands for u units in the last place of a magnitude of 1.
    return (big + next) * (machineEpsilon / multivariate::dataRoundingWeight(1.0));
}

namespace {

// The tie rule of a permutation test on squared distances s: the rounding the distances carry
// from their data (distanceRounding) in the units of s.
WithinSumRounding withinRounding(const SquaredPairs& s, double dataRounding) {
    return {std::ldexp(dataRounding, -s.e), s.n};
}

}  // namespace

PermanovaResult permanova(const Tmyarray& a, SimilarityIndex index, int P,
                          const anosim::OptionsSource& options, const Progress& progress,
                          const std::function<void(const PermanovaResult&)>& overallDone) {
    PermanovaResult res;
    const int M = a.numrows;
    const int pg = a.numgroups1;
    const bool square =
        index == SimilarityIndex::UserDistance || index == SimilarityIndex::UserSimilarity;
    res.P = P;
    res.M = M;
    res.ng = pg;
    res.pairs = pairwise::newPairTable(pg);
    TarrayI groups = a.group1nums;
    groups.resize(std::size_t(M) + 1);
    TarrayI groupn(std::size_t(pg) + 1, 0);
    for (int i = 1; i <= M; ++i) groupn[std::size_t(groups[std::size_t(i)])]++;
    WithinScratch scratch;

    TarrayDD dist;
    const MeasureOptions measure = options ? options() : MeasureOptions{};
    if (!anosim::distances(index, a, M, a.numcolumns, measure, dist)) {
        res.error = "Error in distance computation";
        return res;
    }
    // The sums are formed on the distances divided by a power of two (squarepairs): F does not
    // depend on it, and the sums shown go back to the data's units ("?" beyond the double range).
    const SquaredPairs s = squarepairs(dist, M);
    const double ssw = withinSS(s, groups, groupn, scratch);
    res.sst = scaledOrNan(s.sst, 2 * s.e);
    res.ssw = scaledOrNan(ssw, 2 * s.e);
    if (ssw == 0.0) {
        res.error = "Zero within-group sum of squares";
        return res;
    }
    res.F = permanovaF(s.sst, ssw, pg - 1, M - pg);

    TarrayI labels = groups;
    const WithinTie tie(
        withinRounding(s, distanceRounding(index, a, M, a.numcolumns, dist, measure.mixed)),
        withinPairWeight(groupn), ssw);
    int count = 0;
    for (int k = 1; k <= P; ++k) {
        if (k % progressInterval == 0) reportProgress(progress, k, P);
        Ran1Stream random;
        ran1Shuffle(labels.data() + 1, M, 3, random);
        if (tie.reaches(withinSS(s, labels, groupn, scratch))) ++count;
    }
    // An F beyond the double range (distances that are not finite) has no p.
    res.p = std::isfinite(res.F) ? (count + 1.0) / (P + 1.0) : NAN;
    if (overallDone) overallDone(res);

    const long long pairTotal = (long long)P * pg * (pg - 1) / 2;
    long long done = 0;
    TarrayI rows(std::size_t(M) + 1, 0), sublabels(std::size_t(M) + 1, 0);
    res.pairsComplete = true;
    for (int g = 2; g <= pg && res.pairsComplete; ++g)
        for (int h = 1; h < g; ++h) {
            int n = 0;
            for (int i = 1; i <= M; ++i) {
                const int gi = groups[std::size_t(i)];
                if (gi == g || gi == h) {
                    ++n;
                    rows[std::size_t(n)] = i;
                    sublabels[std::size_t(n)] = gi;
                }
            }
            const Tmyarray sub = anosim::subarray(a, rows, n, square);
            TarrayDD subdist;
            const MeasureOptions pairMeasure = options ? options() : MeasureOptions{};
            if (!anosim::distances(index, sub, n, sub.numcolumns, pairMeasure, subdist)) {
                res.pairsComplete = false;
                break;
            }
            const SquaredPairs ps = squarepairs(subdist, n);
            TarrayI lab(sublabels.begin(), sublabels.begin() + n + 1);
            const double pssw = withinSS(ps, lab, groupn, scratch);
            if (pssw == 0.0) {
                // No F without within-group spread: p = 1 and the F cell shows "?".
                pairwise::setPair(res.pairs, g, h, 1.0, NAN);
                done += P;
                continue;
            }
            const double F = permanovaF(ps.sst, pssw, 1, n - 2);
            TarrayI pairn(groupn.size(), 0);
            pairn[std::size_t(g)] = groupn[std::size_t(g)];
            pairn[std::size_t(h)] = groupn[std::size_t(h)];
            const WithinTie pairTie(withinRounding(ps, distanceRounding(index, sub, n,
                                                                        sub.numcolumns, subdist,
                                                                        pairMeasure.mixed)),
                                    withinPairWeight(pairn), pssw);
            int c = 0;
            for (int k = 1; k <= P; ++k) {
                if (k % progressInterval == 0) reportProgress(progress, done, pairTotal);
                ++done;
                {
                    Ran1Stream random;
                    for (int t = 1; t <= n; ++t) {
                        const int x = random.below(n) + 1;
                        const int y = random.below(n) + 1;
                        std::swap(lab[std::size_t(x)], lab[std::size_t(y)]);
                    }
                }
                if (pairTie.reaches(withinSS(ps, lab, groupn, scratch))) ++c;
            }
            pairwise::setPair(res.pairs, g, h, std::isfinite(F) ? (c + 1.0) / (P + 1.0) : NAN,
                              F);
        }
    pairwise::seqbonferroni(res.pairs);
    return res;
}

}  // namespace permanova
