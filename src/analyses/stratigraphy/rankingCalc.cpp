/*
 * Orders events by how often one has a smaller value than another in the same well, then spaces
 * them along a scale. rank keeps the sufficiently observed events, counts pairwise orders,
 * presorts by score and refines the sequence with haymethod. scale starts from that sequence,
 * recounts the pairs under its own threshold and alternates probit distances with re-ordering
 * until the order settles or five passes are done. Event numbers index the retained events, and
 * eventindices leads back to columns; s is indexed by event, s2 by position. The table functions
 * and dendrogram only read these results.
 */
#include "analyses/stratigraphy/rankingCalc.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/distributions.h"
#include "core/numtext.h"
#include "core/resampling.h"
#include "core/sizelimits.h"

namespace ranking {

namespace {

// The probit of a saturated pair (a pair seen in one order only).
constexpr double saturatedProbit = 1.645;

// Text that is no integer is mapped to -1 and so shares the negative case: both \"2.5\" and \"-3\"
// warn and give 1, while 0 is accepted.
int readThreshold(const QString& text, const char* warning, QStringList& warnings) {
    bool isInt = false;
    int v = text.trimmed().toInt(&isInt);
    if (!isInt) v = -1;
    if (v < 0) {
        warnings << warning;
        v = 1;
    }
    return v;
}

// Hay's cycle breaking (ICORT = 0): the weakest link of the cycle wvec[1..icyc] is stored in
// a, b and cc and set to 0 in s2; restoring (ICORT = 1) puts every stored link back.
struct BrokenLinks {
    // a and b hold event numbers rather than positions, because later exchanges move the events.
    // Only odd slots are used; cc keeps the forward count at the slot and the reverse count just
    // after it.
    TarrayI a, b;
    TarrayD cc;
    // The next free slot. It grows by 2 per link, so (IA - 1) / 2 links are stored.
    int IA = 1;
    BrokenLinks() : a(3002, 0), b(3002, 0), cc(6003, 0) {}
};

// A linear search for the current place of an event; 0 means it is not in the sequence.
int positionOf(const TarrayI& rank, int N, int event) {
    for (int p = 1; p <= N; ++p)
        if (rank[p] == event) return p;
    return 0;
}

void breakCycle(int icyc, const TarrayI& wvec, TarrayDD& s2, const TarrayI& rank, int N,
                BrokenLinks& links) {
    // The cycle lists events but s2 is indexed by position, so the members are located first.
    TarrayI P(std::size_t(icyc) + 2, 0);
    for (int m = 1; m <= icyc; ++m) P[m] = positionOf(rank, N, wvec[m]);
    for (int m = 1; m <= icyc; ++m)
        if (P[m] == 0) return;  // cannot happen: every cycle member is in the sequence
    int t = 1;
    double dmin = 0;
    for (int m = 1; m <= icyc; ++m) {
        const int u = P[m], v = P[m < icyc ? m + 1 : 1];
        const double d = std::fabs(s2[u][v] - s2[v][u]);
        // The strict comparison keeps the earliest of equally weak links.
        if (m == 1 || d < dmin) {
            dmin = d;
            t = m;
        }
    }
    // The last member links back to the first, which closes the cycle.
    const int t2 = t == icyc ? 1 : t + 1;
    const int u = P[t], v = P[t2];
    links.a[links.IA] = wvec[t];
    links.b[links.IA] = wvec[t2];
    links.cc[links.IA] = s2[u][v];
    links.cc[links.IA + 1] = s2[v][u];
    links.IA += 2;
    // With both counts at 0 the pair shows no preference, so for a tolerance of 0 or more it no
    // longer causes an exchange.
    s2[u][v] = 0;
    s2[v][u] = 0;
}

void restoreLinks(TarrayDD& s2, const TarrayI& rank, int N, const BrokenLinks& links) {
    // IA points past the last link: two stored links leave it at 5, and the slots visited are 1
    // and 3.
    for (int slot = 1; slot <= links.IA - 2; slot += 2) {
        const int a = positionOf(rank, N, links.a[slot]);
        const int b = positionOf(rank, N, links.b[slot]);
        if (a == 0 || b == 0) continue;
        s2[a][b] = links.cc[slot];
        s2[b][a] = links.cc[slot + 1];
    }
}

void exchangeEvents(TarrayDD& s2, TarrayI& rank, int p, int q) {
    // Rows, columns and rank must change together, so that s2[p][q] keeps describing the events
    // rank[p] and rank[q].
    std::swap(s2[p], s2[q]);
    for (auto& row : s2) {
        if (row.empty()) continue;
        std::swap(row[p], row[q]);
    }
    std::swap(rank[p], rank[q]);
}

// Hay's exchange method on s2/rank; fills the counters and warnings of r.
void haymethod(Ranking& r, double tol) {
    // Each position p takes in the first later event that has the smaller value more often than
    // its own, by more than tol, and searches again until none is left. With s2[1][3] = 1,
    // s2[3][1] = 4 and tol = 0, positions 1 and 3 are exchanged.
    const int N = r.N;
    TarrayDD& s2 = r.s2;
    TarrayI& rank = r.rank;
    BrokenLinks links;
    TarrayI wvec(11, 0);
    int counter = 0;
    for (int p = 1; p <= N; ++p) {
    restart:
        // Reached after 1500 broken links, within the size of the link arrays. Returning here
        // passes over restoreLinks and the counters.
        if (links.IA > 3000) {
            r.warnings << "*** NUMBER OF CYCLES HAS EXCEEDED THE ALLOWED MAXIMUM";
            return;
        }
        std::fill(wvec.begin(), wvec.end(), 0);
        int atPosition = 0;
        for (;;) {
            int q = p + 1;
            while (q <= N && !(s2[q][p] - tol > s2[p][q])) ++q;
            if (q > N) break;
            exchangeEvents(s2, rank, p, q);
            // wvec is a sliding window of the last ten events brought to position p, the newest in
            // slot 10.
            for (int c = 1; c < 10; ++c) wvec[c] = wvec[c + 1];
            wvec[10] = rank[p];
            if (++counter == 90000) {
                r.warnings << "*** NUMBER OF ALLOWED MATRIX TRANSFORMATIONS EXCEEDED.";
                return;
            }
            // A cycle is looked for only after more than 100 exchanges at one position, when the
            // window has long been full.
            if (++atPosition <= 100) continue;
            if (wvec[1] > 0) {
                // A cycle has at least three events, so the earliest repeat is in slot 4: 7, 2, 5,
                // 7 gives c = 4 and a cycle of 3.
                int c = 4;
                while (c <= 10 && wvec[c] != wvec[1]) ++c;
                if (c <= 10) {
                    breakCycle(c - 1, wvec, s2, rank, N, links);
                    // The same position starts over with an empty window and a fresh count, now
                    // without the broken link.
                    goto restart;
                }
            }
        }
    }
    // Broken links served only the search; the range bounds in rank need the real counts.
    restoreLinks(s2, rank, N, links);
    r.exchanges = counter;
    r.cycles = (links.IA - 1) / 2;
    r.labelsUpdated = true;
}

}  // namespace

bool observed(double cell) {
    return cell != 0 && cell != missing;
}

OptionTexts readOptions(const QString& wellThreshold, const QString& tolerance,
                        const QString& pairThreshold, const QString& scalingThreshold) {
    OptionTexts t;
    // The three thresholds first, then the tolerance: their warnings come in this order, and
    // a tolerance that is not a number fails after them.
    t.options.kc = readThreshold(wellThreshold, "Invalid well threshold, using 1", t.warnings);
    t.options.mc1 = readThreshold(pairThreshold, "Invalid pair threshold, using 1", t.warnings);
    t.options.mc2 =
        readThreshold(scalingThreshold, "Invalid scaling pair threshold, using 1", t.warnings);
    double tol = 0;
    if (!tryStrToFloat(tolerance, tol)) {
        t.error = QString("'%1' is not a valid floating point value").arg(tolerance);
        return t;
    }
    // A negative tolerance is replaced and the options stay usable, unlike text that is no number,
    // which ends in an error.
    if (tol < 0) {
        t.warnings << "Invalid tolerance value, using 0";
        tol = 0;
    }
    t.options.tol = tol;
    return t;
}

TarrayDD superposition(const TarrayDD& events, int M, const TarrayI& order, int minPairs) {
    // order is 1-based with an unused entry 0; it decides which event each row and column stands
    // for.
    const int N = int(order.size()) - 1;
    TarrayDD s(std::size_t(N) + 1, TarrayD(std::size_t(N) + 1, 0.0));
    for (int i = 1; i <= N; ++i) {
        for (int j = 1; j <= N; ++j) {
            if (i == j) continue;
            // Counts the wells where event i has the smaller value, a tie giving half to either
            // side. Values (2,5), (3,3) and (4,1) give 1.5 both ways, so s[i][j] + s[j][i] is the
            // number of wells holding both events.
            double f = 0;
            for (int k = 1; k <= M; ++k) {
                const double a = events[k][order[i]], b = events[k][order[j]];
                if (a == 0 || b == 0) continue;
                if (a < b)
                    f += 1;
                else if (a == b)
                    f += 0.5;
            }
            s[i][j] = f;
        }
    }
    // Pairs seen together in too few wells are cleared both ways, and the zero sum then marks them
    // as undecided.
    for (int i = 1; i <= N; ++i)
        for (int j = i + 1; j <= N; ++j)
            if (s[i][j] + s[j][i] < minPairs) s[i][j] = s[j][i] = 0;
    return s;
}

Ranking rank(const TarrayDD& arr, int M, int ncols, const Options& o) {
    Ranking r;
    // Retained events: observed in at least kc wells.
    r.eventindices.assign(1, 0);
    for (int c = 1; c <= ncols; ++c) {
        int count = 0;
        for (int k = 1; k <= M; ++k)
            if (observed(arr[k][c])) ++count;
        // Entry 0 is a filler, so events are numbered from 1: if columns 2 and 5 are kept, event 2
        // is column 5.
        if (count >= o.kc) r.eventindices.push_back(c);
    }
    const int N = r.N = int(r.eventindices.size()) - 1;
    // The event count is checked before the N by N tables are allocated.
    r.error = sizelimits::checkRows(N, sizelimits::rankingEvents, "events");
    if (!r.error.isEmpty()) return r;
    r.events.assign(std::size_t(M) + 1, TarrayD(std::size_t(N) + 1, 0.0));
    for (int k = 1; k <= M; ++k)
        for (int e = 1; e <= N; ++e) {
            const double v = arr[k][r.eventindices[e]];
            r.events[k][e] = observed(v) ? v : 0;
        }
    TarrayI identity(std::size_t(N) + 1);
    for (int e = 0; e <= N; ++e) identity[e] = e;
    r.s = superposition(r.events, M, identity, o.mc1);

    // Presort by the superposition score.
    r.Ai.assign(std::size_t(N) + 1, 0.0);
    for (int i = 1; i <= N; ++i) {
        double sum = 0;
        int n = 0;
        for (int j = 1; j <= N; ++j) {
            // Undecided pairs are left out, which also avoids dividing 0 by 0.
            if (j == i || (r.s[i][j] == 0 && r.s[j][i] == 0)) continue;
            double v = r.s[i][j] / (r.s[i][j] + r.s[j][i]);
            if (v < 0.5)
                v = 0;
            else if (v > 0.5)
                v = 1;
            sum += v;
            ++n;
        }
        // The mean over the decided partners is scaled to N - 1, so events with few partners stay
        // comparable. With N = 5 and scores 1, 1 and 0.5 the result is 4 * 2.5 / 3, about 3.33.
        r.Ai[i] = n > 0 ? (N - 1) * sum / n : 0;
    }
    r.rank = identity;
    // Sorts by descending score, so events that mostly have the smaller value get the low
    // positions. Ai moves along with rank and is indexed by position afterwards.
    for (int p = 1; p < N; ++p)
        for (int q = p + 1; q <= N; ++q)
            if (r.Ai[p] < r.Ai[q]) {
                std::swap(r.Ai[p], r.Ai[q]);
                std::swap(r.rank[p], r.rank[q]);
            }
    r.s2.assign(std::size_t(N) + 1, TarrayD(std::size_t(N) + 1, 0.0));
    for (int p = 1; p <= N; ++p)
        for (int q = 1; q <= N; ++q) r.s2[p][q] = r.s[r.rank[p]][r.rank[q]];

    haymethod(r, o.tol);

    // Range bounds from the final frequencies (without tolerance).
    r.irange.assign(std::size_t(N) + 1, TarrayI(3, 0));
    // Each bound is the nearest position whose event has a strict majority in the expected
    // direction over the one at p; 0 and N + 1 stand for no such event. If p = 4 ties with 3 but
    // not with 2, its lower bound is 2.
    for (int p = 1; p <= N; ++p) {
        r.irange[p][1] = 0;
        for (int q = p - 1; q >= 1; --q)
            if (r.s2[q][p] - r.s2[p][q] > 0) {
                r.irange[p][1] = q;
                break;
            }
        r.irange[p][2] = N + 1;
        for (int q = p + 1; q <= N; ++q)
            if (r.s2[p][q] - r.s2[q][p] > 0) {
                r.irange[p][2] = q;
                break;
            }
    }
    return r;
}

double ZTOF(double Z) {
    // A polynomial approximation of the standard normal distribution function, worked out for |Z|
    // and mirrored for negative Z: 1.645 gives about 0.95 and -1.645 about 0.05.
    const double t = 1 / (1 + 0.2316419 * std::fabs(Z));
    const double f = std::exp(-Z * Z / 2) / std::sqrt(6.283185308);
    const double P =
        1 - f * t *
                (0.31938153 +
                 t * (-0.356563782 + t * (1.781477937 + t * (-1.821255978 + t * 1.330274429))));
    return Z < 0 ? 1 - P : P;
}

namespace {

void computeProbits(TarrayDD& z, int N, double AAA) {
    // Above the diagonal the counts turn into probits; below it the reverse count stays, since the
    // weights and reorderFrequencies need it to recover n.
    for (int p = 1; p < N; ++p)
        for (int q = p + 1; q <= N; ++q) {
            const double a = z[p][q], b = z[q][p], n = a + b;
            if (n == 0) {
                // 9 lies outside the limits of usablePair, so undecided pairs drop out of the
                // scans.
                z[p][q] = 9;
                continue;
            }
            const double f = a / n;
            if (f > 0 && f < 1) {
                z[p][q] = normquant(f);
            } else if (f == 1) {
                z[p][q] = AAA;
                // The reverse count would be 0 here and n would be lost. With n = 10 about 0.5 is
                // stored instead, and dividing by ZTOF(-AAA) brings back 10.
                z[q][p] = ZTOF(-AAA) * n;
            } else {
                z[p][q] = -AAA;
                z[q][p] = ZTOF(AAA) * n;
            }
        }
}

bool usablePair(double z1, double z2) {
    return z1 >= -3 && z1 <= 3 && z2 >= -3 && z2 <= 3;
}

// One side of an interval's scan: the pairs (z1, z2) in scan order.
struct SidePair {
    double z1, b1, z2, b2;  // the values and their reverse entries
};

// Pair count of a side (step 3): used pairs, less the saturated runs.
int sidePairCount(const std::vector<SidePair>& side, double AAA) {
    int count = 0, run = 0;
    for (const SidePair& pr : side) {
        if (!usablePair(pr.z1, pr.z2)) continue;
        ++count;
        if (pr.z1 == AAA && pr.z2 == AAA) {
            // Five saturated pairs in a row end the scan and are not counted; a shorter run at the
            // end is taken off below, while one followed by another usable pair stays counted.
            // Unusable pairs do not interrupt a run.
            if (++run == 5) return count - 5;
        } else {
            run = 0;
        }
    }
    return count - run;
}

// The weight of a probit z with reverse entry b; with saturate, a saturated probit takes the
// corrected proportion (n - 0.5)/n and z is replaced by its probit.
double probitWeight(double& z, double b, bool saturate, double AAA) {
    const double P = ZTOF(z);
    // The reverse entry is n (1 - P), so this recovers the pair count: z = 0 and b = 4 give n = 8
    // and a weight of about 5.09.
    double n = b / (1 - P);
    double u = P;
    if (saturate && z == AAA) {
        n = b / ZTOF(-AAA);
        // For n = 10 this gives 0.95. As z is passed by reference, the caller must form its
        // distance from the replaced value.
        u = (n - 0.5) / n;
        z = normquant(u);
    }
    return std::exp(-z * z) * n / (6.283185308 * u * (1 - u));
}

struct WeightedSums {
    double W = 0, SD = 0, SS = 0;
};

void addSideSums(const std::vector<SidePair>& side, bool lowerSide, double AAA,
                 WeightedSums& sums) {
    int run = 0;
    for (const SidePair& pr : side) {
        if (!usablePair(pr.z1, pr.z2)) continue;
        if (pr.z1 == AAA && pr.z2 == AAA) {
            if (++run == 5) return;
        } else {
            run = 0;
        }
        // When both probits are equal no correction is made, so two saturated ones keep a
        // difference of exactly 0.
        const bool saturate = pr.z1 != pr.z2;
        double z1 = pr.z1, z2 = pr.z2;
        const double w1 = probitWeight(z1, pr.b1, saturate, AAA);
        const double w2 = probitWeight(z2, pr.b2, saturate, AAA);
        // The sign depends on the side, because an event below both reaches p + 1 over the longer
        // distance and one above both reaches p over it.
        const double d = lowerSide ? z2 - z1 : z1 - z2;
        // Combines the weights as the reciprocal of summed reciprocals: 6 and 3 give 2.
        const double w = w1 + w2 > 0 ? w1 * w2 / (w1 + w2) : 0;
        sums.SD += d * w;
        sums.SS += d * d * w;
        // Doubly saturated pairs tell nothing about the distance; leaving their weight out keeps
        // them from pulling the mean towards 0.
        if (!(d == 0 && pr.z1 == AAA)) sums.W += w;
    }
}

// One scaling pass: pair counts, weighted distances and re-ordering.
void scalingPass(const TarrayDD& z, int N, double AAA, const TarrayI& jircod, Scaling& sc,
                 TarrayI& temporder) {
    sc.ircode = jircod;
    sc.qdar[1] = 0;
    std::vector<SidePair> lower, upper;
    for (int p = 1; p < N; ++p) {
        lower.clear();
        upper.clear();
        // The scan runs outwards from p, so the run of five saturated pairs cuts off the distant
        // events.
        for (int r = p - 1; r >= 1; --r)
            lower.push_back({z[r][p], z[p][r], z[r][p + 1], z[p + 1][r]});
        for (int r = p + 2; r <= N; ++r)
            upper.push_back({z[p][r], z[r][p], z[p + 1][r], z[r][p + 1]});
        const double direct = z[p][p + 1];
        // The direct probit has a tighter limit than the indirect ones: AAA instead of 3.
        const bool directUsed = direct >= -AAA && direct <= AAA;
        sc.mpair[p] = sidePairCount(lower, AAA) + (directUsed ? 1 : 0) + sidePairCount(upper, AAA);

        WeightedSums sums;
        addSideSums(lower, true, AAA, sums);
        if (directUsed) {
            double zd = direct;
            const double w = probitWeight(zd, z[p + 1][p], true, AAA);
            sums.W += w;
            // zd may have been replaced inside probitWeight, so it is used here rather than
            // direct.
            sums.SD += w * zd;
            sums.SS += w * zd * zd;
        }
        addSideSums(upper, false, AAA, sums);
        const double distance = sums.W != 0 ? sums.SD / sums.W : 0;
        sc.qdar[p + 1] = sc.qdar[p] + distance;
        const double K = (sc.mpair[p] - 1) * sums.W;
        const double variance = K != 0 ? (sums.SS - sums.W * distance * distance) / K : 0;
        // -111.1111 marks a negative variance; the next line overrides it with 999.9999 when K is
        // 0 or there is only one pair.
        sc.st[p] = variance < 0 ? -111.1111 : std::sqrt(variance);
        if (K == 0 || sc.mpair[p] == 1) sc.st[p] = 999.9999;
        sc.wgt[p] = sums.W;
        sc.ssize[p] = sc.mpair[p];
    }
    // ORDER: bubble the cumulative distances into ascending order.
    for (int p = 1; p <= N; ++p) temporder[p] = p;
    sc.qdar[1] = 0;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        // A negative distance puts neighbours out of order and causes a swap. The strict
        // comparison lets equal values rest, so the loop ends, and temporder records which old
        // position each event came from.
        for (int p = 1; p < N; ++p)
            if (sc.qdar[p] > sc.qdar[p + 1]) {
                std::swap(sc.qdar[p], sc.qdar[p + 1]);
                std::swap(sc.ircode[p], sc.ircode[p + 1]);
                std::swap(temporder[p], temporder[p + 1]);
                swapped = true;
            }
    }
}

// REORD: the probits back to frequencies, permuted into the new order.
void reorderFrequencies(TarrayDD& z, int N, double AAA, const TarrayI& temporder) {
    for (int p = 1; p < N; ++p)
        for (int q = p + 1; q <= N; ++q) {
            const double v = z[p][q];
            // Undecided pairs, marked 9, go back to zero counts, as do pairs with a probit of 3 or
            // more.
            if (v >= 3) {
                z[p][q] = z[q][p] = 0;
            } else if (v == AAA) {
                // Undoes the stored substitute: the count n returns to the forward entry and the
                // reverse entry becomes 0 again.
                z[p][q] = z[q][p] / ZTOF(-AAA);
                z[q][p] = 0;
            } else if (v == -AAA) {
                z[q][p] = z[q][p] / ZTOF(AAA);
                z[p][q] = 0;
            } else {
                const double P = ZTOF(v);
                // From b = n (1 - P) follows a = b P / (1 - P): a probit of 0 with b = 4 gives a =
                // 4.
                z[p][q] = z[q][p] * P / (1 - P);
            }
        }
    // The permutation needs a copy, as it would otherwise read cells it has already overwritten.
    const TarrayDD old = z;
    for (int p = 1; p <= N; ++p)
        for (int q = 1; q <= N; ++q) z[p][q] = old[temporder[p]][temporder[q]];
}

}  // namespace

Scaling scale(const Ranking& r, int M, int mc2) {
    const int N = r.N;
    Scaling sc;
    sc.ircode = r.rank;
    sc.qdar.assign(std::size_t(N) + 1, 0.0);
    sc.mpair.assign(std::size_t(N) + 1, 0);
    sc.ssize.assign(std::size_t(N) + 1, 0);
    sc.st.assign(std::size_t(N) + 1, 0.0);
    sc.wgt.assign(std::size_t(N) + 1, 0.0);
    // With fewer than two events there is no distance; the zeroed arrays are returned as they are.
    if (N < 2) return sc;
    // The counts are rebuilt from the events under mc2, already in ranked order, so r.s2 is not
    // used here.
    TarrayDD z = superposition(r.events, M, r.rank, mc2);
    computeProbits(z, N, saturatedProbit);
    TarrayI jircod = r.rank, temporder(std::size_t(N) + 1, 0);
    scalingPass(z, N, saturatedProbit, jircod, sc, temporder);
    int k = 1;
    // Stops once a pass leaves the order as it found it, or after five passes including the first.
    while (sc.ircode != jircod && k < 5) {
        // The counts must be permuted with the temporder of the last pass before the next pass
        // overwrites it; jircod then names the events in the new row order.
        reorderFrequencies(z, N, saturatedProbit, temporder);
        jircod = sc.ircode;
        computeProbits(z, N, saturatedProbit);
        scalingPass(z, N, saturatedProbit, jircod, sc, temporder);
        ++k;
    }
    sc.passes = k;
    return sc;
}

QList<QStringList> rankingTable(const Ranking& r, const QStringList& colnames) {
    QList<QStringList> rows{{"Position", "Range", "Event"}};
    for (int p = r.N; p >= 1; --p) {
        // Turns the exclusive bounds into offsets from p: bounds 2 and 7 at p = 4 give -1 and 2,
        // shown as \"-1-2\". An event with no freedom gets an empty cell.
        const int a = r.irange[p][1] - p + 1, b = r.irange[p][2] - p - 1;
        const QString range =
            a != 0 || b != 0 ? QString::number(a) + "-" + QString::number(b) : QString();
        rows << QStringList{QString::number(p), range,
                            colnames.value(r.eventindices[r.rank[p]] - 1)};
    }
    return rows;
}

QList<QStringList> scalingTable(const Ranking& r, const Scaling& sc, const QStringList& colnames) {
    QList<QStringList> rows{
        {"Position", "Event", "Distance", "Cum. Dist.", "Sample size", "Weight", "Stdev"}};
    for (int p = r.N; p >= 1; --p) {
        QStringList row{QString::number(p), colnames.value(r.eventindices[sc.ircode[p]] - 1)};
        // The figures describe the step from p to p + 1, so the top event, listed first, has only
        // its position and name.
        if (p < r.N)
            row << floatToStrG(sc.qdar[p + 1] - sc.qdar[p], 4) << floatToStrG(sc.qdar[p + 1], 4)
                << floatToStrG(sc.ssize[p], 4) << floatToStrG(sc.wgt[p], 4)
                << floatToStrG(sc.st[p], 4);
        rows << row;
    }
    return rows;
}

TarrayD eventDistribution(const TarrayDD& arr, int M, int ncols) {
    TarrayD counts(std::size_t(M) + 1, 0.0);
    for (int k = 1; k <= M; ++k)
        for (int c = 1; c <= ncols; ++c)
            if (observed(arr[k][c])) counts[k] += 1;
    // Sorting starts after the unused entry 0. The counts end up in descending order and no longer
    // correspond to well numbers.
    std::sort(counts.begin() + 1, counts.end(), std::greater<double>());
    return counts;
}

std::vector<DendroMerge> dendrogram(const TarrayD& qdar, int N) {
    std::vector<DendroMerge> merges;
    // open[h] means that h still starts a cluster of its own, so the gap between h - 1 and h has
    // not been merged yet.
    std::vector<bool> open(std::size_t(N) + 1, true);
    // The distances are differences of cumulative ones: equal distances may differ in the last
    // place of the cumulative values (sums of up to N terms), which are the scale of a tie; the
    // lowest g of equal ones merges first.
    double scale = 0;
    for (int h = 1; h <= N; ++h) scale = std::max(scale, std::fabs(qdar[h]));
    const TieRounding rounding = roundingOf(2.0 * scale, 8.0 + N);
    for (;;) {
        int g = 0;
        double best = 0;
        for (int h = 2; h <= N; ++h) {
            if (!open[h]) continue;
            const double d = qdar[h] - qdar[h - 1];
            if (g == 0 || clearlyBelow(d, best, rounding)) {
                g = h;
                best = d;
            }
        }
        if (g == 0) break;
        // Walks down to the start of the cluster on the left, which absorbs the one starting at g.
        // Distances 0, 1, 1.2 and 3 merge 3 into 2, then 2 into 1, then 4 into 1.
        int r = g - 1;
        while (r > 1 && !open[r]) --r;
        open[g] = false;
        merges.push_back({g, r, best});
    }
    return merges;
}

}  // namespace ranking
