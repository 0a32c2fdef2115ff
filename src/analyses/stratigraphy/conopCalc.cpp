/*
 * Searches by simulated annealing for the order of first and last appearances (FAD, LAD) of taxa
 * that best fits the levels observed in several sections. simana builds and checks the tables,
 * takes a first order from START and hands it to ANNEAL, which draws changed orders from NABR and
 * prices them with Evaluator. Events 1..NSPC are the FADs, NSPC+1..TWOSPC the LADs of the same
 * taxa; a permutation holds each event's position, 1 lowest. Tables start at index 1, and level 0
 * means not observed. Evaluator keeps the results of its latest FNABR call for later queries.
 */
#include "analyses/stratigraphy/conopCalc.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/numtext.h"
#include "core/random.h"
#include "core/resampling.h"

namespace conop {

namespace {

// Blank cells and zeros both become 0 in the tables, so a real level of 0 cannot be told from an
// absent one.
bool isObserved(double cell) {
    return cell != 0 && cell != missing;
}

double UNIF() {
    return rtlRandom();
}

}  // namespace

// A whole number from 1 to N; with N of 0 or less it is 1, without a draw, so callers must check
// the result against their own range.
int IRAND(int N) {
    return N <= 0 ? 1 : rtlRandomInt(N) + 1;
}

// Shell sort of indexes: X stays as it is and L[1..N] lists its entries in ascending order. The
// gaps are one less than a power of two, for N = 10 they are 7, 3 and 1. Ties may change places:
// keys 1, 2, 1 give L = 3, 1, 2. X needs N + 1 entries, the first unused.
void ASORT(const TarrayD& X, TarrayI& L, int N) {
    L.assign(std::size_t(std::max(N, 0)) + 1, 0);
    for (int j = 1; j <= N; ++j) L[j] = j;
    if (N < 2) return;
    int m = 1;
    while (m * 2 <= N) m *= 2;
    m -= 1;
    while (m > 0) {
        for (int j = 1; j <= N - m; ++j) {
            if (!(X[L[j]] > X[L[j + m]])) continue;
            const int t = L[j + m];
            L[j + m] = L[j];
            // Nothing lies a gap below j, so the exchange is complete; otherwise t sinks further
            // through its chain.
            if (j <= m) {
                L[j] = t;
                continue;
            }
            int i = j - m;
            for (;;) {
                if (X[t] > X[L[i]]) {
                    L[i + m] = t;
                    break;
                }
                L[i + m] = L[i];
                i -= m;
                if (i < 1) {
                    L[i + m] = t;
                    break;
                }
            }
        }
        m /= 2;
    }
}

// Columns come in pairs, FAD then LAD: column 5 is the FAD of taxon 3 and column 6 its LAD. An odd
// last column is ignored. The steps build on each other: levels, sorted section rows, targets, row
// references, weights, coexistence.
Tables buildTables(const TarrayDD& arr, int NSCT, int ncols) {
    Tables t;
    t.NSCT = NSCT;
    t.NSPC = ncols / 2;
    t.TWOSPC = 2 * t.NSPC;
    const int NSPC = t.NSPC;
    const auto sz = [](int n) { return std::size_t(std::max(n, 0)) + 1; };
    t.A.assign(sz(NSPC), TarrayD(sz(NSCT), 0.0));
    t.B = t.A;
    t.EXIST.assign(sz(NSPC), TarrayI(3, 0));
    for (int s = 1; s <= NSCT; ++s)
        for (int c = 1; c <= t.TWOSPC; ++c) {
            const double v = arr[s][c];
            if (!isObserved(v)) continue;
            const int taxon = (c - 1) / 2 + 1;
            if (c % 2 == 1) {
                t.A[taxon][s] = v;
                t.EXIST[taxon][1] = 1;
            } else {
                t.B[taxon][s] = v;
                t.EXIST[taxon][2] = 1;
            }
        }

    // Section tables: the observed events of each section in ascending order of level.
    t.rowTaxon.assign(sz(NSCT), TarrayI(1, 0));
    t.rowType = t.rowTaxon;
    t.rowLevel.assign(sz(NSCT), TarrayD(1, 0.0));
    t.NSE.assign(sz(NSCT), 0);
    TarrayD X(sz(t.TWOSPC), 0.0);
    TarrayI L;
    for (int s = 1; s <= NSCT; ++s) {
        for (int taxon = 1; taxon <= NSPC; ++taxon) {
            X[taxon] = t.A[taxon][s];
            X[NSPC + taxon] = t.B[taxon][s];
        }
        ASORT(X, L, t.TWOSPC);
        for (int j = 1; j <= t.TWOSPC; ++j) {
            const int e = L[j];
            // Unobserved events sort in as zeros and are dropped here, so the rows hold observed
            // events alone.
            if (X[e] == 0) continue;
            t.rowTaxon[s].push_back(e <= NSPC ? e : e - NSPC);
            t.rowType[s].push_back(e <= NSPC ? 1 : 2);
            t.rowLevel[s].push_back(X[e]);
        }
        t.NSE[s] = int(t.rowLevel[s].size()) - 1;
        if (t.NSE[s] == 0) t.skipped.push_back(s);
    }

    // Targets: the lowest LAD and the highest FAD of each section.
    t.HOF.assign(sz(NSCT), 0.0);
    t.LOL = t.HOF;
    t.HOFROW.assign(sz(NSCT), 0);
    t.LOLROW = t.HOFROW;
    for (int s = 1; s <= NSCT; ++s) {
        const int n = t.NSE[s];
        if (n == 0) continue;
        // The fallbacks hold when the section has no LAD or no FAD: the lowest row stands in for
        // the LAD, the highest for the FAD.
        int lol = 1, hof = n;
        for (int r = 1; r <= n; ++r)
            if (t.rowType[s][r] == 2) {
                lol = r;
                break;
            }
        for (int r = n; r >= 1; --r)
            if (t.rowType[s][r] == 1) {
                hof = r;
                break;
            }
        t.LOLROW[s] = lol;
        t.LOL[s] = t.rowLevel[s][lol];
        t.HOFROW[s] = hof;
        t.HOF[s] = t.rowLevel[s][hof];
    }

    // Row references: an unobserved FAD aims at the section's highest FAD, an unobserved LAD
    // at its lowest LAD; an observed event at its own row.
    t.ROWREF.assign(sz(NSPC), TarrayI(sz(2 * NSCT), 0));
    for (int taxon = 1; taxon <= NSPC; ++taxon)
        for (int s = 1; s <= NSCT; ++s) {
            // Section s uses entry 2s - 1 for the FAD and 2s for the LAD. These defaults go in
            // first and the loop after this one overwrites them for observed events; in a section
            // without rows they remain 0.
            if (t.EXIST[taxon][1] == 1) t.ROWREF[taxon][2 * s - 1] = t.HOFROW[s];
            if (t.EXIST[taxon][2] == 1) t.ROWREF[taxon][2 * s] = t.LOLROW[s];
        }
    for (int s = 1; s <= NSCT; ++s)
        for (int r = 1; r <= t.NSE[s]; ++r)
            t.ROWREF[t.rowTaxon[s][r]][t.rowType[s][r] == 1 ? 2 * s - 1 : 2 * s] = r;

    // Weights and the number of observed events.
    t.W.assign(3, TarrayDD(sz(NSPC), TarrayD(sz(NSCT), 0.0)));
    for (int taxon = 1; taxon <= NSPC; ++taxon)
        for (int s = 1; s <= NSCT; ++s) {
            // An unobserved event has weight 0: it can be placed at any row of the section without
            // cost, though it still takes part in the order.
            t.W[1][taxon][s] = t.A[taxon][s] != 0 ? 1 : 0;
            t.W[2][taxon][s] = t.B[taxon][s] != 0 ? 1 : 0;
        }
    t.NOBS = 0;
    for (int taxon = 1; taxon <= NSPC; ++taxon) t.NOBS += t.EXIST[taxon][1] + t.EXIST[taxon][2];

    // Coexistence: ranges that overlap or touch in some section, or taxa each found wholly
    // below the other in different sections.
    t.COEXST.assign(sz(NSPC), TarrayI(sz(NSPC), 0));
    for (int s = 1; s <= NSCT; ++s)
        for (int i = 1; i <= NSPC; ++i)
            for (int j = 1; j <= NSPC; ++j) {
                if (i == j) continue;
                const double ai = t.A[i][s], bi = t.B[i][s], aj = t.A[j][s], bj = t.B[j][s];
                bool co = false;
                // Both orders of a pair are visited and the result is stored both ways, so it is
                // enough to find an event of j inside the range of i. With i from 2 to 8 and j
                // from 4 to 6, the pair (i, j) matches and (j, i) need not.
                if (ai > 0 &&
                    (ai == aj || ai == bj || (ai < aj && aj <= bi) || (ai < bj && bj <= bi)))
                    co = true;
                // A FAD without a LAD leaves the range open upwards, so an event of j above it
                // counts as overlap.
                if (ai > 0 && bi == 0 && (ai < aj || bj > ai)) co = true;
                // A LAD without a FAD leaves the range open downwards. The tests against 0 keep
                // unobserved events of j from passing as very low ones.
                if (bi > 0 &&
                    (bi == bj || (ai == 0 && ((0 < bj && bj < bi) || (0 < aj && aj < bi)))))
                    co = true;
                if (co) t.COEXST[i][j] = t.COEXST[j][i] = 1;
            }
    for (int i = 1; i <= NSPC; ++i)
        for (int j = i + 1; j <= NSPC; ++j) {
            if (t.COEXST[i][j] != 0) continue;
            bool iBelowJ = false, jBelowI = false;
            for (int s = 1; s <= NSCT; ++s) {
                // If the LAD of i is at 3 and the FAD of j at 5 in one section, while in another
                // the LAD of j is at 2 and the FAD of i at 4, no single order of separate ranges
                // fits both, so the two must have overlapped.
                if (0 < t.B[i][s] && t.B[i][s] < t.A[j][s]) iBelowJ = true;
                if (0 < t.B[j][s] && t.B[j][s] < t.A[i][s]) jBelowI = true;
            }
            if (iBelowJ && jBelowI) t.COEXST[i][j] = t.COEXST[j][i] = 1;
        }
    return t;
}

// Sizes the work arrays once for the largest section, so that the many FNABR calls can reuse them,
// and records the largest level of each section for the rounding bounds.
Evaluator::Evaluator(const Tables& t) : t_(t) {
    const std::size_t n = std::size_t(t.TWOSPC) + 1;
    listed_.assign(n, 0);
    targetRow_.assign(n, 0);
    targetLevel_.assign(n, 0.0);
    placedRow_.assign(n, 0);
    int maxRows = 0;
    for (int s = 1; s <= t.NSCT; ++s) maxRows = std::max(maxRows, t.NSE[s]);
    acc_.assign(std::size_t(maxRows) + 2, 0.0);
    levelMax_.assign(std::size_t(t.NSCT) + 1, 0.0);
    for (int s = 1; s <= t.NSCT; ++s) {
        for (int r = 1; r <= t.NSE[s]; ++r)
            levelMax_[s] = std::max(levelMax_[s], std::fabs(t.rowLevel[s][r]));
        levelMaxAll_ = std::max(levelMaxAll_, levelMax_[s]);
    }
    placed_.assign(n, TarrayD(std::size_t(t.NSCT) + 1, 0.0));
}

// Cost of placing the k-th listed event at level z. A range may be extended cheaply but shortened
// only at LARGE times the distance: a FAD observed at 5 costs 2 at level 3 and LARGE at level 6,
// for weight 1; a LAD is the mirror image. targetLevel_ must already hold the targets of section
// s.
double Evaluator::EPEN(int k, double z, int s) const {
    const int e = listed_[k];
    const int type = e <= t_.NSPC ? 1 : 2;
    const int taxon = type == 1 ? e : e - t_.NSPC;
    const double w = t_.W[type][taxon][s];
    const double g = targetLevel_[k];
    if (type == 1) return z > g ? LARGE * (z - g) * w : (g - z) * w;
    return z > g ? (z - g) * w : LARGE * (g - z) * w;
}

// The size of the numbers behind one EPEN term, as a measure of its rounding. It uses the sum of
// the two levels, not their difference, because the error of a difference grows with its operands.
// The comparison picks LARGE in the same cases as EPEN: a FAD above its target or a LAD below it.
double Evaluator::termMagnitude(int k, double z, int s) const {
    const int e = listed_[k];
    const int type = e <= t_.NSPC ? 1 : 2;
    const int taxon = type == 1 ? e : e - t_.NSPC;
    const double w = t_.W[type][taxon][s];
    const double g = targetLevel_[k];
    if (z == g) return 0.0;
    return ((type == 1) == (z > g) ? LARGE * w : w) * (std::fabs(z) + std::fabs(g));
}

// Describes the order last passed to FNABR, whose total_ and placed_ it reads. The target levels
// are looked up again, since targetLevel_ holds those of the last section only.
double Evaluator::rounding() const {
    double magnitude = 0;
    for (int s = 1; s <= t_.NSCT; ++s) {
        if (t_.NSE[s] == 0) continue;
        for (int k = 1; k <= t_.TWOSPC; ++k) {
            const int e = listed_[k];
            const bool fad = e <= t_.NSPC;
            const int taxon = fad ? e : e - t_.NSPC;
            const double g = t_.rowLevel[s][t_.ROWREF[taxon][fad ? 2 * s - 1 : 2 * s]];
            const double z = placed_[k][s];
            if (z == g) continue;
            const double w = t_.W[fad ? 1 : 2][taxon][s];
            magnitude += (fad == (z > g) ? LARGE * w : w) * (std::fabs(z) + std::fabs(g));
        }
    }
    return sumRounding(total_, magnitude, double(t_.TWOSPC) * t_.NSCT);
}

// A cheap upper limit for rounding, without a walk over the events: each term is taken as LARGE
// times twice the largest level of all sections.
double Evaluator::roundingBound(double penalty) const {
    const double terms = double(t_.TWOSPC) * t_.NSCT;
    return sumRounding(penalty, 2.0 * LARGE * levelMaxAll_ * terms, terms);
}

double Evaluator::sumRounding(double sum, double magnitude, double terms) {
    // Each term carries half a unit of both levels as written and the rounding of its
    // difference and product (at most 1.5 units of its magnitude in all); the sum a unit of
    // itself per term.
    return roundingOf(1.5 * magnitude + (terms + 1.0) * sum, 1.0).slack;
}

// Places the events of the listed order on the rows of one section, from the top down, so that no
// event lies above one listed before it, and returns the cost. Two LADs show it, at rows 1 and 3
// of levels 10, 20, 30, with the lower one listed first, weight 1 and LARGE above 1. The second
// starts at row 1 for 20 * LARGE; moving both to row 2 costs 10 * LARGE + 10, and to row 3 costs
// 20, which is the result.
double Evaluator::sectionPenalty(int s) {
    const int n = t_.NSE[s];
    const int NOBS = t_.TWOSPC;
    if (n == 0) {
        for (int k = 1; k <= NOBS; ++k) placed_[k][s] = 0;
        return 0;
    }
    const TarrayD& level = t_.rowLevel[s];
    for (int k = 1; k <= NOBS; ++k) {
        const int e = listed_[k];
        const bool fad = e <= t_.NSPC;
        const int taxon = fad ? e : e - t_.NSPC;
        const int r = t_.ROWREF[taxon][fad ? 2 * s - 1 : 2 * s];
        targetRow_[k] = r;
        targetLevel_[k] = level[r];
    }
    for (int r = 1; r <= n; ++r) acc_[r] = 0;
    // c is the row of the event placed last and the ceiling for the next one.
    int c = n;
    for (int k = 1; k <= NOBS; ++k) {
        // The target is not above the ceiling, so the event sits on its own row at no cost and
        // lowers the ceiling.
        if (targetRow_[k] <= c) {
            placedRow_[k] = c = targetRow_[k];
            continue;
        }
        placedRow_[k] = c;
        // The target lies above the ceiling: the event joins the block at row c, and the loop
        // below tries to lift the whole block towards it.
        acc_[c] += EPEN(k, level[c], s);
        while (c + 1 <= n) {
            // DPPEN: the cost of the events at row c (a block ending at k) one row up.
            double d = 0;
            int block = 0;
            // Placed rows do not rise along the list, so the events at row c are a contiguous run
            // ending at k and the scan can stop at the first other row.
            for (int i = k; i >= 1 && placedRow_[i] == c; --i) {
                d += EPEN(i, level[c + 1], s);
                ++block;
            }
            // Moving costs no more than staying (a tie, within the rounding both costs carry,
            // counts as no more). Staying's cost is that of the same block at row c. The
            // magnitudes are summed only when the costs lie within a bound of that rounding
            // (every term at most LARGE times twice the section's largest level).
            if (d > acc_[c]) {
                if (d - acc_[c] >
                    sumRounding(d + acc_[c], 4.0 * LARGE * levelMax_[s] * block, NOBS))
                    break;
                double magnitude = 0;
                for (int i = k; i >= 1 && placedRow_[i] == c; --i)
                    magnitude += termMagnitude(i, level[c + 1], s) + termMagnitude(i, level[c], s);
                if (clearlyAbove(d, acc_[c],
                                 roundingSlack(sumRounding(d + acc_[c], magnitude, NOBS))))
                    break;
            }
            for (int i = k; i >= 1 && placedRow_[i] == c; --i) placedRow_[i] = c + 1;
            // The block joins the events already at the row above; their cost is in acc_ there,
            // and the next round treats them as one block.
            acc_[c + 1] += d;
            acc_[c] = 0;
            ++c;
        }
    }
    double pen = 0;
    for (int r = 1; r <= n; ++r) pen += acc_[r];
    // Kept for rounding and for the placed levels that simana copies out.
    for (int k = 1; k <= NOBS; ++k) placed_[k][s] = level[placedRow_[k]];
    return pen;
}

// PERM must hold each position 1..TWOSPC once, since positions index listed_. With 6 events,
// position 6 is listed first and position 1 last.
double Evaluator::FNABR(const TarrayI& PERM) {
    const int N = t_.TWOSPC;
    // List the events from the highest position down.
    for (int e = 1; e <= N; ++e) listed_[N - PERM[e] + 1] = e;
    double total = 0;
    for (int s = 1; s <= t_.NSCT; ++s) total += sectionPenalty(s);
    total_ = total;
    return total;
}

// Unusable texts do not stop the run: each is replaced by its default and adds a warning, and
// values in range are kept.
OptionTexts readOptions(const QString& coolingSteps, const QString& trials,
                        const QString& temperature, const QString& ratio) {
    OptionTexts o;
    bool isInt = false;
    int n = coolingSteps.trimmed().toInt(&isInt);
    if (!isInt || n < 2) {
        o.warnings << "Invalid cooling steps, using 300";
        n = 300;
    }
    o.options.NBIG = n;
    n = trials.trimmed().toInt(&isInt);
    if (!isInt || n < 1) {
        o.warnings << "Invalid trials per step, using 100";
        n = 100;
    }
    o.options.NSMALL = n;
    double T = -1;
    if (!tryStrToFloat(temperature, T)) T = -1;
    if (T <= 0) {
        o.warnings << "Invalid initial temperature, using 400";
        T = 400;
    }
    o.options.T = T;
    double R = -1;
    if (!tryStrToFloat(ratio, R)) R = -1;
    // 95 becomes 0.95 and 1.5 becomes 0.015, while exactly 1 stays 1, which means no cooling. The
    // default 95 named in the warning is such a percentage.
    if (R > 1 && R <= 100) R /= 100;  // typed as a percentage
    if (R <= 0 || R > 1) {
        o.warnings << "Invalid cooling ratio, using 95";
        R = 0.95;
    }
    o.options.R = R;
    return o;
}

// A first order, either random or following section 1. Whichever is chosen, the last loop makes it
// respect the coexisting pairs, as NABR checks each new order against them in full.
TarrayI START(const Tables& t, bool random) {
    const int NSPC = t.NSPC, N = t.TWOSPC;
    TarrayI PERM(std::size_t(N) + 1, 0);
    TarrayD X(std::size_t(N) + 1, 0.0);
    TarrayI L;
    if (random) {
        for (int e = 1; e <= N; ++e) X[e] = UNIF();
        ASORT(X, L, N);
        for (int j = 1; j <= N; ++j) PERM[L[j]] = j;
        // Exchanging the two positions puts the FAD of a taxon below its LAD and leaves the set of
        // positions unchanged.
        for (int taxon = 1; taxon <= NSPC; ++taxon)
            if (PERM[taxon] > PERM[NSPC + taxon]) std::swap(PERM[taxon], PERM[NSPC + taxon]);
    } else {
        int nf = 0, nl = 0;
        for (int taxon = 1; taxon <= NSPC; ++taxon) {
            X[taxon] = t.A[taxon][1];
            X[NSPC + taxon] = t.B[taxon][1];
            if (X[taxon] == 0 && t.EXIST[taxon][1] == 1) ++nf;
            if (X[NSPC + taxon] == 0 && t.EXIST[taxon][2] == 1) ++nl;
        }
        ASORT(X, L, N);
        // The zeros of the unobserved events sort first and fill nf + nl places. With 6 events, nf
        // = 1 and nl = 2, the sorted places 4 to 6 become positions 2 to 4; position 1 is left for
        // the FAD and 5 and 6 for the LADs.
        for (int j = nf + nl + 1; j <= N; ++j) PERM[L[j]] = j - nl;
        // The events the first section lacks: FADs at the bottom, LADs at the top, each group
        // in random order.
        const auto fill = [&](int count, int firstEvent, int firstPosition) {
            if (count == 0) return;
            TarrayD keys(std::size_t(count) + 1, 0.0);
            for (int i = 1; i <= count; ++i) keys[i] = UNIF();
            TarrayI order;
            ASORT(keys, order, count);
            int i = 0;
            for (int taxon = 1; taxon <= NSPC; ++taxon) {
                const int e = firstEvent + taxon - 1;
                // Must select the same events that nf and nl counted, or order would be read past
                // its end.
                if (X[e] != 0 || t.EXIST[taxon][firstEvent == 1 ? 1 : 2] != 1) continue;
                ++i;
                PERM[e] = firstPosition + order[i] - 1;
            }
        };
        fill(nf, 1, 1);
        fill(nl, NSPC + 1, N - nl + 1);
    }
    for (int taxon = 1; taxon <= NSPC; ++taxon) {
        if (PERM[NSPC + taxon] <= 0) continue;
        // A swap only raises a LAD and lowers a FAD, so pairs already in order stay in order and
        // one pass is enough.
        for (int k = 1; k <= NSPC; ++k)
            if (k != taxon && PERM[k] > PERM[NSPC + taxon] && t.COEXST[taxon][k] == 1)
                std::swap(PERM[k], PERM[NSPC + taxon]);
    }
    return PERM;
}

namespace {

// Moves the event at position c to position g in NXTPRM (a copy of HPERM), shifting the events
// between; false when a coexisting pair no longer overlaps.
bool tryMove(const Tables& t, const TarrayI& HPERM, TarrayI& NXTPRM, int e, int c, int g) {
    const int N = t.TWOSPC, NSPC = t.NSPC;
    for (int x = 1; x <= N; ++x) {
        const int q = HPERM[x];
        int p = q;
        if (x == e)
            p = g;
        else if (g > c && q > c && q <= g)
            p = q - 1;
        else if (g < c && q >= g && q < c)
            p = q + 1;
        NXTPRM[x] = p;
    }
    for (int i = 1; i <= NSPC; ++i)
        for (int j = 1; j <= NSPC; ++j)
            if (i != j && t.COEXST[i][j] == 1 && NXTPRM[NSPC + i] < NXTPRM[j]) return false;
    return true;
}

// The positions an event at c may move to: below its LAD for a FAD, above its FAD for a LAD.
void moveRange(const Tables& t, int e, int f, int& lo, int& hi) {
    const int NOBS = t.NOBS;
    if (f == 0) {
        lo = 1;
        hi = NOBS;
    } else if (e <= t.NSPC) {
        lo = 1;
        hi = std::max(1, f - 1);
    } else {
        lo = f + 1;
        hi = NOBS;
    }
}

}  // namespace

// Leaves in NXTPRM an order that differs from HPERM by one moved event and returns true, or a copy
// of HPERM and false when no move is admissible. work needs TWOSPC + 1 entries and receives the
// event at each position.
bool NABR(const Tables& t, const TarrayI& HPERM, TarrayI& NXTPRM, TarrayI& work) {
    const int N = t.TWOSPC, NSPC = t.NSPC, NOBS = t.NOBS;
    TarrayI& byPosition = work;
    for (int e = 1; e <= N; ++e)
        if (HPERM[e] >= 1 && HPERM[e] <= N) byPosition[HPERM[e]] = e;
    const auto partner = [&](int e) { return HPERM[e <= NSPC ? e + NSPC : e - NSPC]; };
    // Random draws first; a sequence that admits few moves (or none, as with a single taxon)
    // is then searched in full so that the search always ends.
    const int tries = 100 * NOBS + 1000;
    // A FAD draws from 1 to f - 1 and a LAD from f + 1 to NOBS, so the taxon's own pair stays in
    // order. With 6 events there are up to 1600 tries.
    for (int k = 0; k < tries; ++k) {
        const int c = IRAND(NOBS);
        const int e = byPosition[c];
        const int f = partner(e);
        int g = 0;
        if (f == 0)
            g = IRAND(NOBS);
        else if (e <= NSPC)
            g = IRAND(f - 1);
        else
            g = f + IRAND(NOBS - f);
        if (g == c || g < 1 || g > NOBS) continue;
        if (tryMove(t, HPERM, NXTPRM, e, c, g)) return true;
    }
    int admissible = 0;
    // The first pass counts the admissible moves; the second walks them in the same order and
    // stops at the one drawn, so each has the same chance.
    for (int pass = 0; pass < 2; ++pass) {
        const int chosen = pass == 1 ? IRAND(admissible) : 0;
        int seen = 0;
        for (int c = 1; c <= NOBS; ++c) {
            const int e = byPosition[c];
            int lo = 0, hi = 0;
            moveRange(t, e, partner(e), lo, hi);
            for (int g = lo; g <= hi; ++g) {
                if (g == c || g < 1 || g > NOBS) continue;
                if (!tryMove(t, HPERM, NXTPRM, e, c, g)) continue;
                if (pass == 0)
                    ++admissible;
                else if (++seen == chosen)
                    return true;
            }
        }
        if (admissible == 0) break;
    }
    NXTPRM = HPERM;
    return false;
}

// Runs NBIG cooling steps of up to NSMALL trials each. current and penalty belong together, as do
// BSTPRM and BSTPEN; the best order is kept even when later trials accept worse ones.
AnnealResult ANNEAL(const Tables& t, Evaluator& eval, const TarrayI& initial, const Options& o,
                    const Progress& progress, const CoolingStep& step) {
    AnnealResult a;
    TarrayI current = initial, candidate = initial, work(std::size_t(t.TWOSPC) + 1, 0);
    double penalty = eval.FNABR(current);
    // The roundings of the current and the best penalty, formed when a comparison needs them
    // (NaN until then): only penalties within roundingBound of each other need them.
    double penaltyRounding = NAN, bestRounding = NAN;
    // The rounding of the penalty of perm, the evaluator left at `state` afterwards.
    const auto roundingAt = [&](const TarrayI& perm, const TarrayI& state) {
        eval.FNABR(perm);
        const double r = eval.rounding();
        eval.FNABR(state);
        return r;
    };
    a.BSTPRM = current;
    a.BSTPEN = penalty;
    a.histnum = o.NBIG;
    a.Thistory.assign(std::size_t(o.NBIG) + 1, 0.0);
    a.Phistory.assign(std::size_t(o.NBIG) + 1, 0.0);
    double T = o.T;
    bool stuck = false;
    for (int i = 1; i <= o.NBIG; ++i) {
        if (i % 10 == 0) reportProgress(progress, i, o.NBIG);
        const double Tstep = T;
        for (int n = 1; n <= o.NSMALL && !stuck; ++n) {
            if (!NABR(t, current, candidate, work)) {
                stuck = true;  // no admissible move: the sequence stays as it is
                break;
            }
            const double next = eval.FNABR(candidate);
            double nextRounding = NAN;
            // A candidate whose penalty ties the current one (within the rounding both carry)
            // is accepted without a draw; only a clearly lower penalty replaces the best.
            bool accept = next <= penalty;
            // next is the larger penalty here, so twice its bound covers both; beyond that gap the
            // exact roundings cannot matter.
            if (!accept && next - penalty <= 2.0 * eval.roundingBound(next)) {
                nextRounding = eval.rounding();
                if (std::isnan(penaltyRounding)) penaltyRounding = roundingAt(current, candidate);
                accept =
                    notAbove(next, penalty, roundingSlack(nextRounding + penaltyRounding));
            }
            // A rise of 50 passes with chance exp(-0.125) = 0.88 at temperature 400 and exp(-1.25)
            // = 0.29 at 40.
            if (!accept) accept = UNIF() < std::exp(-(next - penalty) / T);
            if (!accept) continue;
            // The old order is left in candidate as scratch space; NABR rewrites it on the next
            // trial.
            std::swap(current, candidate);
            penalty = next;
            // Still NaN if it was not needed, which marks it as to be formed later.
            penaltyRounding = nextRounding;
            bool better = false;
            if (next < a.BSTPEN) {
                // A gap beyond the bound settles the matter; closer penalties are compared with
                // their real roundings.
                better = a.BSTPEN - next > 2.0 * eval.roundingBound(a.BSTPEN);
                if (!better) {
                    if (std::isnan(nextRounding)) nextRounding = penaltyRounding = eval.rounding();
                    if (std::isnan(bestRounding)) bestRounding = roundingAt(a.BSTPRM, current);
                    better = clearlyBelow(next, a.BSTPEN,
                                          roundingSlack(nextRounding + bestRounding));
                }
            }
            if (better) {
                a.BSTPEN = next;
                a.BSTPRM = current;
                bestRounding = nextRounding;
            }
        }
        // Cooling and the histories go on after the search is stuck, so both arrays are filled to
        // NBIG.
        T *= o.R;
        // step gets the temperature the trials used, Thistory the one after cooling: from 400 with
        // ratio 0.95, step 10 reports about 252 and stores about 239.
        if (i % 10 == 0 && step) step(Tstep, a.BSTPEN);
        a.Thistory[i] = T;
        a.Phistory[i] = a.BSTPEN;
    }
    return a;
}

// The entry point. On failure it returns early with error set and no annealing result; the caller
// must look at error first.
Run simana(const Tmyarray& data, const Options& o, const Progress& progress,
           const CoolingStep& step, const std::function<void(const QString&)>& warn) {
    Run run;
    const int NSCT = data.numrows;
    run.tables = buildTables(data.arr, NSCT, data.numcolumns);
    const Tables& t = run.tables;
    if (t.NSPC < 1) {
        run.error = "At least 2 columns required";
        return run;
    }
    // After this check NOBS equals TWOSPC, so the positions 1..NOBS drawn by NABR cover the events
    // without gaps.
    for (int taxon = 1; taxon <= t.NSPC; ++taxon)
        if (t.EXIST[taxon][1] == 0 || t.EXIST[taxon][2] == 0) {
            run.error = "Taxon " + data.colnames.value(2 * taxon - 2) +
                        " has no observed first or last appearance";
            return run;
        }
    if (int(t.skipped.size()) == NSCT) {
        run.error = "No observed levels";
        return run;
    }
    // One warning, at the first section without an observed level; every such section is left
    // out alone (the sections after it keep their tables).
    if (!t.skipped.empty()) {
        run.warnings << "I>TWOSPC";
        if (warn) warn(run.warnings.back());
    }
    Evaluator eval(t);
    const TarrayI initial = START(t, o.randomStart);
    run.anneal = ANNEAL(t, eval, initial, o, progress, step);
    // The evaluator still holds the last order it was given, so the best one is evaluated again
    // before its placed levels are read.
    eval.FNABR(run.anneal.BSTPRM);
    run.placedLevels.assign(std::size_t(t.TWOSPC) + 1, TarrayD(std::size_t(NSCT) + 1, 0.0));
    for (int k = 1; k <= t.TWOSPC; ++k)
        for (int s = 1; s <= NSCT; ++s)
            run.placedLevels[eval.listedEvent(k)][s] = eval.placedLevel(k, s);
    return run;
}

}  // namespace conop
