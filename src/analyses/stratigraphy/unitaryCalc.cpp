/*
 * Computes an ordered sequence of taxon associations from occurrences in samples. run() turns the
 * input rows into levels, fills taxon ranges, keeps the maximal horizons, works out which taxa lie
 * below or occur with which, groups them into cliques and follows the longest path through these
 * to the associations in BGI. The steps share one State and read lists left by earlier steps, so
 * their order matters. Level indices grow downwards within a section, but path and association
 * positions count upwards from 1. In the relation matrices a positive [i][j] means that i lies
 * below j.
 */
#include "analyses/stratigraphy/unitaryCalc.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/descriptive.h"

namespace unitary {

// ---- Sets ----

bool subsetOf(const setofbyte16& a, const setofbyte16& b) {
    // Any bit of a that b lacks survives the mask and ends the test. An empty a passes against
    // every b, so callers for which an empty level means nothing, such as correlate, must test for
    // that first.
    for (int k = 0; k < 64; ++k)
        if (a.bits[k] & ~b.bits[k]) return false;
    return true;
}

bool equalSets(const setofbyte16& a, const setofbyte16& b) {
    for (int k = 0; k < 64; ++k)
        if (a.bits[k] != b.bits[k]) return false;
    return true;
}

bool emptySet(const setofbyte16& a) {
    for (int k = 0; k < 64; ++k)
        if (a.bits[k]) return false;
    return true;
}

void unite(setofbyte16& a, const setofbyte16& b) {
    for (int k = 0; k < 64; ++k) a.bits[k] |= b.bits[k];
}

setofbyte16 difference(const setofbyte16& a, const setofbyte16& b) {
    setofbyte16 r;
    for (int k = 0; k < 64; ++k) r.bits[k] = a.bits[k] & ~b.bits[k];
    return r;
}

setofbyte16 intersection(const setofbyte16& a, const setofbyte16& b) {
    setofbyte16 r;
    for (int k = 0; k < 64; ++k) r.bits[k] = a.bits[k] & b.bits[k];
    return r;
}

// Element e sits in word e / 64 at bit e mod 64, so 130 is bit 2 of word 2. An element outside
// 0..4095 is ignored rather than written past the array.
void removeFrom(setofbyte16& a, int e) {
    if (e >= 0 && e < 4096) a.bits[e >> 6] &= ~(std::uint64_t(1) << (e & 63));
}

// Taxa and cliques are numbered from 1, so a set element 0 is taken off the count again.
int cardinality(const setofbyte16& a) {
    int n = 0;
    for (int k = 0; k < 64; ++k) n += __builtin_popcountll(a.bits[k]);
    return n - (inset16(0, a) ? 1 : 0);
}

setofbyte16 emptyTaxa() {
    setofbyte16 s;
    clearset16(s);
    return s;
}

namespace {

bool uaIn(int e, const setofbyte16& s) {
    return inset16(e, s);
}

std::vector<int> uaMembers(const setofbyte16& s, int n) {
    std::vector<int> r;
    for (int t = 1; t <= n; ++t)
        if (uaIn(t, s)) r.push_back(t);
    return r;
}

// The containment test: a level survives when no other unmarked level of the list (of its own
// section when sameSection) holds all its taxa; candidates are taken in order and marked at once.
void uaMarkContained(LevelList& list, bool sameSection) {
    const std::size_t n = list.size();
    for (std::size_t p = 0; p < n; ++p) {
        list[p].notmax = false;
    }
    for (std::size_t p = 0; p < n; ++p) {
        for (std::size_t q = 0; q < n; ++q) {
            // Skipping marked levels loses nothing, since whatever contains a marked level also
            // contains its subsets. It also keeps one of several equal levels: with {1,2} at
            // positions 0 and 1, position 0 is marked because of 1, and 1 then finds its rival
            // already marked and survives. The last of the duplicates is the one kept.
            if (q == p || list[q].notmax) continue;
            if (sameSection && list[q].section != list[p].section) continue;
            if (subsetOf(list[p].taxa, list[q].taxa)) {
                list[p].notmax = true;
                break;
            }
        }
    }
}

// Removes the marked levels; before a removal at position i (from 1) every clique's range is
// moved down past it.
void uaCompactList(LevelList& list, LevelList& cliques) {
    uaMarkContained(list, false);
    std::size_t i = 0;
    while (i < list.size()) {
        if (!list[i].notmax) {
            ++i;
            continue;
        }
        const int pos = int(i) + 1;
        // A range start moves only if it lies beyond the removed position, an end also if it lies
        // on it. Removing position 2 turns 2..4 into 2..3, and turns 2..2 into 2..1, which readers
        // must take as an empty range.
        for (Level& c : cliques) {
            if (c.ua1 > pos) --c.ua1;
            if (c.ua2 >= pos) --c.ua2;
        }
        // The index stays put after the erase, because the next level has slid into this place and
        // still has to be tested.
        list.erase(list.begin() + std::ptrdiff_t(i));
    }
}

// Indices outside BGA give false, so callers can ask about a neighbour beyond either end of the
// list.
bool uaSameSection(const State& s, int a, int b) {
    return a >= 0 && b >= 0 && a < int(s.BGA.size()) && b < int(s.BGA.size()) &&
           s.BGA[std::size_t(a)].section == s.BGA[std::size_t(b)].section;
}

}  // namespace

// ---- Set-up ----

void duplicateNames(State& s) {
    // Compares each name with the earlier ones and stops at the first match, so a taxon is
    // reported at most once. The run continues; duplicates are not merged.
    const QStringList& names = s.in->colnames;
    for (int i = 1; i < s.in->N; ++i)
        for (int k = 0; k < i; ++k)
            if (names.value(i) == names.value(k)) {
                s.warn("Taxon " + names.value(i) + " duplicated");
                break;
            }
}

// Fills BGA with the samples of the selected sections, in row order. Here k numbers all sections
// of the input and indexes selectedSections, while sel numbers the chosen ones without gaps. With
// codes 5, 5, 7 and only the second section selected, row 3 becomes level 1 of section 1, and
// seclist holds 2.
void setupSamples(State& s) {
    const Input& in = *s.in;
    s.BGA.clear();
    s.seclist.clear();
    int k = 0, sel = 0, pos = 0, prev = 0;
    bool taken = false;
    for (int r = 1; r <= in.M; ++r) {
        const int code = in.group1nums.at(std::size_t(r));
        // A section is an unbroken run of rows with the same code. A code that comes back after
        // another one opens a new section, which keeps the sections contiguous in BGA, as later
        // loops require.
        if (r == 1 || code != prev) {
            ++k;
            pos = 0;
            taken =
                k - 1 < int(in.selectedSections.size()) && in.selectedSections[std::size_t(k - 1)];
            if (taken) {
                ++sel;
                s.seclist.push_back(k);
            }
        }
        // This has to precede the skip below, or rows of an unselected section would each look
        // like the start of a new one and shift the count k.
        prev = code;
        ++pos;
        if (!taken) continue;
        Level l;
        l.section = sel;
        l.level = pos;
        l.gridrow = r;
        l.orglevel = r - 1;
        l.levelabel = in.rownames.value(r - 1);
        l.levetag = code;
        clearset16(l.taxa);
        clearset16(l.origtaxa);
        for (int t = 1; t <= in.N; ++t) {
            const double v = in.arr[std::size_t(r)][std::size_t(t)];
            // A missing or empty cell is an absence, as is any value not above 0.
            if (v != missing && v > 0) addset16(l.taxa, t);
        }
        // The index in BGA travels with every copy of the level, so horizons in BGB and BGC can
        // still be compared by depth and looked up for marker links.
        l.bgapos = int(s.BGA.size());
        s.BGA.push_back(l);
    }
    s.numsections = sel;
}

// Reads the rows up to the last one with a below or above sample. Blank rows before that are kept
// as markers, while a trailing row with just a marker name is dropped.
void setupMarkers(State& s) {
    s.markerlist.clear();
    const std::vector<QStringList>& rows = s.in->markerRows;
    int count = 0;
    for (int r = 0; r < int(rows.size()); ++r)
        if (!rows[std::size_t(r)].value(0).isEmpty() || !rows[std::size_t(r)].value(1).isEmpty())
            count = r + 1;
    s.markersGiven = count > 0;
    for (int r = 0; r < count; ++r) {
        Marker m;
        m.belowsample = rows[std::size_t(r)].value(0);
        m.abovesample = rows[std::size_t(r)].value(1);
        m.markername = rows[std::size_t(r)].value(2);
        s.markerlist.push_back(m);
    }
}

// Resolves each marker to the pair of neighbouring levels it lies between, then links equally
// named markers across the data. A sample name must match exactly one level and a marker must give
// one side only; otherwise the error is reported and no link is made.
void makeMarkerLinkList(State& s) {
    s.markerlinks.clear();
    if (s.markerlist.empty()) return;
    const int n = int(s.BGA.size());
    for (Marker& m : s.markerlist) {
        int j = 0, k = 0, P = -1, Q = -1;
        for (int i = 0; i < n; ++i) {
            if (s.BGA[std::size_t(i)].levelabel == m.abovesample) ++j, P = i;
            if (s.BGA[std::size_t(i)].levelabel == m.belowsample) ++k, Q = i;
        }
        if (j == 0 && k == 0) {
            if (!m.abovesample.isEmpty())
                s.fail("Marker bed sample " + m.abovesample + " not found");
            else if (!m.belowsample.isEmpty())
                s.fail("Marker bed sample " + m.belowsample + " not found");
            else
                s.fail("Marker bed above and below sample are blank");
            return;
        }
        if (j >= 2) return s.fail("Marker bed sample " + m.abovesample + " not unique");
        if (k >= 2) return s.fail("Marker bed sample " + m.belowsample + " not unique");
        if (j == 1 && k == 1)
            return s.fail("Both below and above sample given for marker bed - exiting");
        if (j == 1) {
            m.abovelevel = P;
            // The other side of the marker is the next level of the same section. At the end of a
            // section there is none, and 99999 below or -1 above says so.
            m.belowlevel = P + 1 < n && uaSameSection(s, P, P + 1) ? P + 1 : 99999;
        } else {
            m.belowlevel = Q;
            m.abovelevel = Q > 0 && uaSameSection(s, Q, Q - 1) ? Q - 1 : -1;
        }
    }
    // Whatever lies above a marker in one place lies above what is below it in another. If a
    // marker falls between levels 3 and 4 in one section and between 10 and 11 in another, the
    // links are 3 over 11 and 10 over 4. Sides without a level are left out.
    for (const Marker& p : s.markerlist)
        for (const Marker& q : s.markerlist)
            if (&p != &q && p.markername == q.markername && p.abovelevel >= 0 &&
                q.belowlevel < 99999)
                s.markerlinks.push_back({p.abovelevel, q.belowlevel});
}

// Removes taxa that occur in exactly one section, which say nothing about correlation between
// sections. Occurrences are counted by changes of section number, which works because the levels
// of a section are adjacent. It must run before rangeFill, whose snapshot in origtaxa should lack
// these taxa too.
void nullEndemics(State& s) {
    for (int t = 1; t <= s.N; ++t) {
        int sections = 0, last = -1;
        for (const Level& l : s.BGA)
            if (uaIn(t, l.taxa) && l.section != last) {
                ++sections;
                last = l.section;
            }
        if (sections == 1)
            for (Level& l : s.BGA) removeFrom(l.taxa, t);
    }
}

// ---- Searches through sections ----

namespace {

// Depth-first search for a taxon at the given level or beyond it in one direction, first along the
// section and then through the marker links. The visited flags mark the levels on the current
// search path, so meeting one again means that the links lead back to where they came from. That
// sets err, which stops the whole search.
bool uaFound(State& s, int tax, int L, bool& err, bool up) {
    if (err) return false;
    Level& lv = s.BGA[std::size_t(L)];
    if (lv.visited) {
        if (!err) s.fail("Cycle in section superpositions");
        err = true;
        return false;
    }
    if (uaIn(tax, lv.taxa)) return true;
    lv.visited = true;
    const int next = up ? L - 1 : L + 1;
    bool result = false;
    if (next >= 0 && next < int(s.BGA.size()) && uaSameSection(s, L, next))
        result = uaFound(s, tax, next, err, up);
    for (std::size_t k = 0; !result && !err && k < s.markerlinks.size(); ++k) {
        const auto [above, below] = s.markerlinks[k];
        if (up && below == L) result = uaFound(s, tax, above, err, up);
        if (!up && above == L) result = uaFound(s, tax, below, err, up);
    }
    // Clearing the flag on the way back lets another branch pass through this level again without
    // being taken for a cycle, and leaves all flags clear for the next search.
    s.BGA[std::size_t(L)].visited = false;
    return result;
}

}  // namespace

bool foundAbove(State& s, int tax, int level, bool& err) {
    return uaFound(s, tax, level, err, true);
}

bool foundBelow(State& s, int tax, int level, bool& err) {
    return uaFound(s, tax, level, err, false);
}

// Adds each taxon to the levels between its occurrences, section by section. Returns false if the
// marker links form a cycle; the taxa filled up to then stay in place, so the caller must stop.
bool rangeFill(State& s) {
    // Keeps the observed occurrences apart from the filled ones; prepareUA needs them to tell
    // recorded presences from inferred ones.
    for (Level& l : s.BGA) l.origtaxa = l.taxa;
    const int n = int(s.BGA.size());
    for (int t = 1; t <= s.N; ++t) {
        reportProgress(s.progress, t, s.N);
        int first = 0;
        while (first < n) {
            int last = first;
            while (last + 1 < n &&
                   s.BGA[std::size_t(last + 1)].section == s.BGA[std::size_t(first)].section)
                ++last;
            int top = -1, bottom = -1;
            if (s.markerlinks.empty()) {
                // Without marker links the searches stay inside the section.
                for (int p = first; p <= last; ++p)
                    if (uaIn(t, s.BGA[std::size_t(p)].taxa)) {
                        if (top < 0) top = p;
                        bottom = p;
                    }
            } else {
                // With links, an occurrence in another section can bound the range. The top is the
                // first level with the taxon at or above it, the bottom the last level with the
                // taxon at or below it, so a level is filled when the taxon is known on both
                // sides.
                bool err = false;
                for (int p = first; p <= last && top < 0; ++p)
                    if (foundAbove(s, t, p, err)) top = p;
                for (int p = last; !err && p >= first && bottom < 0; --p)
                    if (foundBelow(s, t, p, err)) bottom = p;
                if (err) {
                    s.cycleError = true;
                    return false;
                }
            }
            // A taxon known only from above the section has a top but leaves bottom at -1, so the
            // loop adds nothing.
            if (top >= 0)
                for (int p = top; p <= bottom; ++p) addset16(s.BGA[std::size_t(p)].taxa, t);
            first = last + 1;
        }
    }
    return true;
}

// Tells whether b can be reached downwards from a. A level counts as reaching itself, and an index
// out of range, such as the values for an absent taxon, gives false.
bool superposLevel(const State& s, int a, int b) {
    const int n = int(s.BGA.size());
    if (a < 0 || a >= n || b < 0 || b >= n) return false;
    // Depth-first over the section below a and the marker links; a level met twice cannot
    // reach b (its first visit did not), so every level is visited once.
    std::vector<char> seen(std::size_t(n), 0);
    std::vector<int> stack{a};
    while (!stack.empty()) {
        const int v = stack.back();
        stack.pop_back();
        if (v == b) return true;
        if (seen[std::size_t(v)]) continue;
        seen[std::size_t(v)] = 1;
        for (const auto& [above, below] : s.markerlinks)
            if (above == v) stack.push_back(below);
        if (v + 1 < n && uaSameSection(s, v, v + 1)) stack.push_back(v + 1);
    }
    return false;
}

// ---- Horizons ----

namespace {

// The levels of from that no other level contains, as fresh records (the original level number
// kept only for the local horizons).
void uaKeepMaximal(const std::vector<Level>& from, std::vector<Level>& to, bool keepOrglevel) {
    to.clear();
    for (const Level& l : from)
        if (!l.notmax) {
            Level h;
            h.section = l.section;
            h.level = l.level;
            h.gridrow = l.gridrow;
            if (keepOrglevel) h.orglevel = l.orglevel;
            h.taxa = l.taxa;
            h.levelabel = l.levelabel;
            h.levetag = l.levetag;
            h.bgapos = l.bgapos;
            to.push_back(h);
        }
}

}  // namespace

// Keeps, per section, the levels whose taxa no other level of that section contains. Filled ranges
// must be in place first, since they decide what is contained.
void localMaximalHorizons(State& s) {
    uaMarkContained(s.BGA, true);
    uaKeepMaximal(s.BGA, s.BGB, true);
}

// Repeats the test across all sections. BGB gets new marks but loses no level, because the
// superposition steps still need the local horizons of every section; BGC holds just the survivors
// and seeds the cliques.
void residualMaximalHorizons(State& s) {
    uaMarkContained(s.BGB, false);
    uaKeepMaximal(s.BGB, s.BGC, false);
    s.reshor = int(s.BGC.size());
}

// Depth grows with bgapos, so the first appearance is the largest index and the last appearance
// the smallest. An absent taxon comes back as -1 and 99999, and callers test for the negative fad.
void findFadLad(const State& s, int taxon, int section, int& fad, int& lad) {
    fad = -1;
    lad = 99999;
    for (const Level& h : s.BGB)
        if (h.section == section && uaIn(taxon, h.taxa)) {
            fad = std::max(fad, h.bgapos);
            lad = std::min(lad, h.bgapos);
        }
}

// ---- Taxon relations ----

void hardSuperpositions(State& s) {
    // Resets the taxon matrices and enters the relations set by the user, where the first name of
    // a row is the upper taxon. Both matrix steps call this first and then leave these pairs
    // alone.
    const int N = s.N;
    s.BGD = newMatrixI(N, N, 0);
    s.revers.assign(std::size_t(N) + 1, std::vector<bool>(std::size_t(N) + 1, false));
    const std::vector<QStringList>& rows = s.in->hardRows;
    int count = 0;
    for (int r = 0; r < int(rows.size()); ++r)
        if (!rows[std::size_t(r)].value(0).isEmpty() && !rows[std::size_t(r)].value(1).isEmpty())
            count = r + 1;
    for (int r = 0; r < count; ++r) {
        // A name that is not found gives 0, and since the taxon loops start at 1 they do not read
        // such an entry.
        const int a = int(s.in->colnames.indexOf(rows[std::size_t(r)].value(0))) + 1;
        const int b = int(s.in->colnames.indexOf(rows[std::size_t(r)].value(1))) + 1;
        if (a <= N && b <= N) s.BGD[std::size_t(b)][std::size_t(a)] = hardCode;
    }
}

namespace {

// Taxa found in both orders are treated as occurring together. If i is below j in two sections and
// above it in one, BGDOrig keeps 2 and 1 while BGD gets -1 both ways. insertEdge later needs the
// counts that are lost in BGD, so the copy must come first.
void uaFinishMatrix(State& s) {
    s.BGDOrig = s.BGD;
    for (int i = 1; i <= s.N; ++i)
        for (int j = 1; j <= s.N; ++j)
            if (s.BGD[std::size_t(i)][std::size_t(j)] > 0 &&
                s.revers[std::size_t(i)][std::size_t(j)])
                s.BGD[std::size_t(i)][std::size_t(j)] = -1;
}

// Checks both directions, so a pair fixed by the user keeps its zero on the opposite side too,
// whatever the samples show.
bool uaHardPair(const State& s, int i, int j) {
    return s.BGD[std::size_t(i)][std::size_t(j)] == hardCode ||
           s.BGD[std::size_t(j)][std::size_t(i)] == hardCode;
}

}  // namespace

// Relates taxa by comparing their ranges within each section, without looking at marker links;
// run() uses it when no markers are given. BGD[i][j] becomes -1 if the ranges overlap in some
// section, otherwise the number of sections where i lies wholly below j.
void makeMatrixAFast(State& s) {
    s.say("Superpositions of taxa ...");
    hardSuperpositions(s);
    const int N = s.N;
    // Per run of horizons of one section: the smallest and largest position holding each taxon.
    struct Run {
        std::vector<int> hi, lo;
    };
    std::vector<Run> runs;
    // Positions in BGB can be compared only within one section, so the extremes are gathered for
    // each run of equal section numbers. Defaults of 99999 and -1 mark a taxon missing from the
    // run.
    for (std::size_t p = 0; p < s.BGB.size();) {
        std::size_t q = p;
        while (q + 1 < s.BGB.size() && s.BGB[q + 1].section == s.BGB[p].section) ++q;
        Run r;
        r.hi.assign(std::size_t(N) + 1, 99999);
        r.lo.assign(std::size_t(N) + 1, -1);
        for (std::size_t k = p; k <= q; ++k)
            for (int t = 1; t <= N; ++t)
                if (uaIn(t, s.BGB[k].taxa)) {
                    r.hi[std::size_t(t)] = std::min(r.hi[std::size_t(t)], int(k));
                    r.lo[std::size_t(t)] = std::max(r.lo[std::size_t(t)], int(k));
                }
        runs.push_back(std::move(r));
        p = q + 1;
    }
    for (int i = 1; i <= N; ++i) {
        reportProgress(s.progress, i, N);
        for (int j = 1; j <= N; ++j) {
            if (uaHardPair(s, i, j)) continue;
            int& d = s.BGD[std::size_t(i)][std::size_t(j)];
            d = 0;
            s.revers[std::size_t(i)][std::size_t(j)] = false;
            for (const Run& r : runs) {
                const int hiI = r.hi[std::size_t(i)], loI = r.lo[std::size_t(i)];
                const int hiJ = r.hi[std::size_t(j)], loJ = r.lo[std::size_t(j)];
                if (loI < 0 || loJ < 0 || d < 0) continue;
                // With i at positions 5..6 and j at 2..3 the ranges are apart and i lies deeper,
                // so the count rises. With j at 3..5 they overlap, and -1 then stands for good,
                // because the test above skips the remaining runs.
                if (hiI <= loJ && loI >= hiJ)
                    d = -1;
                else if (hiI >= hiJ || loI >= loJ)
                    ++d;
                else
                    s.revers[std::size_t(i)][std::size_t(j)] = true;
            }
        }
    }
    uaFinishMatrix(s);
}

// Does the same as makeMatrixAFast but also compares ranges across sections through the marker
// links, so it looks at every pair of sections and costs more. The count in BGD is thus a number
// of section pairs, not of sections.
void makeMatrixA(State& s) {
    hardSuperpositions(s);
    const int N = s.N, S = s.numsections;
    std::vector<std::vector<int>> fad(std::size_t(N) + 1, std::vector<int>(std::size_t(S) + 1)),
        lad = fad;
    for (int t = 1; t <= N; ++t)
        for (int sec = 1; sec <= S; ++sec)
            findFadLad(s, t, sec, fad[std::size_t(t)][std::size_t(sec)],
                       lad[std::size_t(t)][std::size_t(sec)]);
    for (int i = 1; i <= N; ++i) {
        s.say("Superpositions: taxon " + QString::number(i));
        reportProgress(s.progress, i, N);
        for (int j = 1; j <= N; ++j) {
            if (uaHardPair(s, i, j)) continue;
            int& d = s.BGD[std::size_t(i)][std::size_t(j)];
            d = 0;
            s.revers[std::size_t(i)][std::size_t(j)] = false;
            for (int s1 = 1; s1 <= S; ++s1)
                for (int s2 = 1; s2 <= S; ++s2) {
                    const int fadI = fad[std::size_t(i)][std::size_t(s1)];
                    const int ladI = lad[std::size_t(i)][std::size_t(s1)];
                    const int fadJ = fad[std::size_t(j)][std::size_t(s2)];
                    const int ladJ = lad[std::size_t(j)][std::size_t(s2)];
                    if (fadI < 0 || fadJ < 0 || d < 0) continue;
                    if (s1 == s2) {
                        // Within one section the indices can be compared directly: ranges that
                        // touch at a single level already count as overlapping.
                        if (fadJ >= ladI && fadI >= ladJ)
                            d = -1;
                        else if (ladI < ladJ && fadI < fadJ)
                            s.revers[std::size_t(i)][std::size_t(j)] = true;
                        else
                            ++d;
                    } else if (superposLevel(s, fadJ, ladI)) {
                        // Across sections an order exists only if the links prove it: the lowest
                        // level of j must lie above the highest level of i. If neither direction
                        // can be shown, the pair of sections adds nothing.
                        ++d;
                    } else if (superposLevel(s, fadI, ladJ)) {
                        s.revers[std::size_t(i)][std::size_t(j)] = true;
                    }
                }
        }
    }
    uaFinishMatrix(s);
}

// ---- Cliques ----

void maximalCliques(State& s) {
    // Extends each residual horizon to a set of taxa that all occur together pairwise, then drops
    // the sets contained in others. Horizons are taken from the richest to the poorest, and among
    // equals in list order, which fixes the numbering of the cliques.
    const int N = s.N;
    s.BGE.clear();
    std::vector<setofbyte16> cooc(std::size_t(N) + 1, emptyTaxa());
    for (int t = 1; t <= N; ++t)
        for (int k = 1; k <= N; ++k)
            if (s.BGD[std::size_t(t)][std::size_t(k)] == -1) addset16(cooc[std::size_t(t)], k);
    for (Level& h : s.BGC) h.cardinality = cardinality(h.taxa);
    for (std::size_t rep = 0; rep < s.BGC.size(); ++rep) {
        std::size_t best = 0;
        for (std::size_t k = 1; k < s.BGC.size(); ++k)
            if (s.BGC[k].cardinality > s.BGC[best].cardinality) best = k;
        Level& h = s.BGC[best];
        setofbyte16 clique = h.taxa;
        // Taxa are tried by ascending number against the clique as it has grown so far. If 3 and 4
        // both occur with 1 and 2 but not with each other, {1,2} becomes {1,2,3} and 4 is refused,
        // so the result depends on taxon order.
        for (int t = 1; t <= N; ++t)
            if (emptySet(difference(clique, cooc[std::size_t(t)]))) addset16(clique, t);
        Level c;
        c.section = h.section;
        c.level = h.level;
        c.gridrow = 0;
        c.taxa = clique;
        c.levelabel = h.levelabel + (equalSets(clique, h.taxa) ? "" : "*");
        s.BGE.push_back(c);
        // A real count is never negative, so this takes the horizon out of the later choices.
        h.cardinality = -1;
    }
    LevelList none;
    // Different horizons can grow into the same clique. The cliques have no ranges on a path yet,
    // so an empty list is passed for adjusting.
    uaCompactList(s.BGE, none);
    s.maxcliq = int(s.BGE.size());
}

// Uses the residual horizons as cliques without extending them. None contains another after
// residualMaximalHorizons, so no compacting is needed.
void copyBGCtoBGE(State& s) {
    s.BGE.clear();
    for (const Level& h : s.BGC) {
        Level c;
        c.section = h.section;
        c.level = h.level;
        c.taxa = h.taxa;
        c.levelabel = h.levelabel;
        c.levetag = h.levetag;
        s.BGE.push_back(c);
    }
    s.maxcliq = int(s.BGE.size());
}

namespace {

// Evidence for the order of two cliques: a is the weight for p below q and b for the reverse,
// while cPQ and cQP count the taxon pairs behind each.
struct UaWeights {
    long long a = 0, b = 0;
    int cPQ = 0, cQP = 0;
};

// Adds count plus 1 for every ordered taxon pair, so a relation seen in one section weighs 2. Two
// pairs with counts 2 and 1 in the same direction give 3 + 2 = 5. Pairs that occur together or
// were never related add nothing.
UaWeights uaWeigh(const State& s, const std::vector<int>& p, const std::vector<int>& q) {
    UaWeights w;
    bool hardPQ = false, hardQP = false;
    for (int x : p)
        for (int y : q) {
            const int xy = s.BGD[std::size_t(x)][std::size_t(y)];
            const int yx = s.BGD[std::size_t(y)][std::size_t(x)];
            if (xy > 0) {
                ++w.cPQ;
                if (xy == hardCode)
                    hardPQ = true;
                else
                    w.a += xy + 1LL;
            } else if (yx > 0) {
                ++w.cQP;
                if (yx == hardCode)
                    hardQP = true;
                else
                    w.b += yx + 1LL;
            }
        }
    // One relation set by the user outweighs any sum. Setting the total after the loop gives it
    // exactly the value that makeMatrixH and connexe compare with.
    if (hardPQ) w.a = hardCode;
    if (hardQP) w.b = hardCode;
    return w;
}

}  // namespace

// Derives the order of each pair of cliques in BGF and lists the contradictions, where both
// directions have evidence. The matrix is antisymmetric: weights 7 against 3 give 7 at [p][q] and
// -7 at [q][p]. Reachability and path searches rely on that.
int makeMatrixH(State& s) {
    const int M = int(s.BGE.size());
    s.BGF = newMatrixI(M, M, 0);
    s.contralist.clear();
    std::vector<std::vector<int>> members(std::size_t(M) + 1);
    for (int c = 1; c <= M; ++c)
        members[std::size_t(c)] = uaMembers(s.BGE[std::size_t(c - 1)].taxa, s.N);
    int counter = 0;
    for (int p = 1; p <= M; ++p)
        for (int q = 1; q <= M; ++q) {
            const auto& xs = members[std::size_t(p)];
            const auto& ys = members[std::size_t(q)];
            const UaWeights w = uaWeigh(s, xs, ys);
            if (w.a > 0 && w.b > 0) {
                ++counter;
                // Both (p,q) and (q,p) pass here and are counted, hence the halving at the end,
                // but the details are stored once, for the larger number first. In the arcs a
                // positive third value means that x lies below y and a negative one that y lies
                // below x.
                if (p > q) {
                    Contra c;
                    c.levelabel1 = s.BGE[std::size_t(p - 1)].levelabel;
                    c.levelabel2 = s.BGE[std::size_t(q - 1)].levelabel;
                    c.ibelowj = w.cPQ;
                    c.jbelowi = w.cQP;
                    c.cliq1 = p;
                    c.cliq2 = q;
                    for (int x : xs)
                        for (int y : ys) {
                            const int xy = s.BGD[std::size_t(x)][std::size_t(y)];
                            const int yx = s.BGD[std::size_t(y)][std::size_t(x)];
                            if (xy > 0)
                                c.arcs.push_back({x, y, xy});
                            else if (yx > 0)
                                c.arcs.push_back({x, y, -yx});
                        }
                    s.contralist.push_back(std::move(c));
                }
            }
            // Equal weights leave the pair unordered. A user relation comes first, then evidence
            // in one direction, marked simpleCode; a majority in a contradiction stays below that
            // code by the cap at simpleCode - 1, so the cases remain distinct.
            int f = 0;
            if (w.a == w.b)
                f = 0;
            else if (w.a == hardCode)
                f = hardCode;
            else if (w.b == hardCode)
                f = -hardCode;
            else if (w.a > 0 && w.b == 0)
                f = simpleCode;
            else if (w.a == 0 && w.b > 0)
                f = -simpleCode;
            else if (w.a > w.b)
                f = int(std::min<long long>(w.a, simpleCode - 1));
            else
                f = -int(std::min<long long>(w.b, simpleCode - 1));
            s.BGF[std::size_t(p)][std::size_t(q)] = f;
        }
    s.contra = counter / 2;
    return s.contra;
}

// ---- Graph routines ----

namespace {

// Collects everything reachable from the vertex, the vertex itself included. Mode 0 follows
// negative entries of the row to what lies below, mode 1 positive ones to what lies above, and
// mode 2 looks for what lies below in the column, so it does not need an antisymmetric matrix.
setofbyte16 uaReach(int vertex, int M, const TarrayII& adj, int mode) {
    setofbyte16 set = emptyTaxa();
    std::vector<int> stack{vertex};
    while (!stack.empty()) {
        const int v = stack.back();
        stack.pop_back();
        if (uaIn(v, set)) continue;
        addset16(set, v);
        for (int u = 1; u <= M; ++u) {
            bool follow = false;
            switch (mode) {
                case 0:
                    follow = adj[std::size_t(v)][std::size_t(u)] < 0;
                    break;
                case 1:
                    follow = adj[std::size_t(v)][std::size_t(u)] > 0;
                    break;
                default:
                    follow = adj[std::size_t(u)][std::size_t(v)] > 0;
                    break;
            }
            if (follow && !uaIn(u, set)) stack.push_back(u);
        }
    }
    return set;
}

}  // namespace

setofbyte16 findPredecessors(int vertex, int M, const TarrayII& adjacency) {
    return uaReach(vertex, M, adjacency, 0);
}

setofbyte16 findSuccessors(int vertex, int M, const TarrayII& adjacency) {
    return uaReach(vertex, M, adjacency, 1);
}

setofbyte16 findPredecessorsRev(int vertex, int M, const TarrayII& adjacency) {
    return uaReach(vertex, M, adjacency, 2);
}

setofbyte16 findSuccessorsRev(int vertex, int M, const TarrayII& adjacency) {
    return uaReach(vertex, M, adjacency, 1);
}

// Copies BGF to BGG and deletes arcs until no cycle is left, as the longest path is defined only
// on an acyclic graph. Returns how many cliques were part of a cycle at some time.
int connexe(State& s) {
    const int M = int(s.BGE.size());
    s.BGG = s.BGF;
    std::vector<std::vector<int>> members(std::size_t(M) + 1);
    for (int c = 1; c <= M; ++c)
        members[std::size_t(c)] = uaMembers(s.BGE[std::size_t(c - 1)].taxa, s.N);
    std::vector<std::vector<double>> W(std::size_t(M) + 1,
                                       std::vector<double>(std::size_t(M) + 1, 0));
    for (int j = 1; j <= M; ++j)
        for (int k = 1; k <= M; ++k) {
            if (s.BGG[std::size_t(j)][std::size_t(k)] == 0) continue;
            const UaWeights w = uaWeigh(s, members[std::size_t(j)], members[std::size_t(k)]);
            if (w.a == hardCode || w.b == hardCode)
                W[std::size_t(j)][std::size_t(k)] = -1;
            else {
                const double mx = double(std::max(w.a, w.b));
                // The ratio tells how disputed an arc is: weights 4 and 3 give 0.75, 9 and 1 give
                // 0.11, uncontested ones 0. Arcs backed by a user relation get -1, so they are the
                // last to be cut.
                W[std::size_t(j)][std::size_t(k)] = mx > 0 ? double(std::min(w.a, w.b)) / mx : 0;
            }
        }
    setofbyte16 inCycles = emptyTaxa();
    for (int pass = 1;; ++pass) {
        s.say("Removing cycles pass " + QString::number(pass));
        reportProgress(s.progress, pass, 0);
        int removed = 0;
        for (int v = 1; v <= M; ++v) {
            // Cliques that are both below and above v form a cycle with it. The sets include v
            // itself, so a single member means there is none.
            const setofbyte16 C =
                intersection(findPredecessors(v, M, s.BGG), findSuccessors(v, M, s.BGG));
            if (cardinality(C) <= 1) continue;
            unite(inCycles, C);
            ++removed;
            // Starting below -1 lets even a user relation be cut if the cycle has nothing else.
            // Among equal ratios the first arc found goes.
            double best = -2;
            int ba = 0, bb = 0;
            for (int a = 1; a <= M; ++a) {
                if (!uaIn(a, C)) continue;
                for (int b = 1; b <= M; ++b)
                    if (uaIn(b, C) && s.BGG[std::size_t(a)][std::size_t(b)] != 0 &&
                        W[std::size_t(a)][std::size_t(b)] > best) {
                        best = W[std::size_t(a)][std::size_t(b)];
                        ba = a;
                        bb = b;
                    }
            }
            if (ba > 0) {
                // Both entries must go, since the searches read one direction from positive and
                // the other from negative values. Each cut removes an arc, so the passes come to
                // an end.
                s.BGG[std::size_t(ba)][std::size_t(bb)] = 0;
                s.BGG[std::size_t(bb)][std::size_t(ba)] = 0;
            }
        }
        if (removed == 0) break;
    }
    s.cycles = cardinality(inCycles);
    return s.cycles;
}

// Orders the vertices from bottom to top by repeatedly taking the lowest-numbered one with nothing
// left below it. If a cycle blocks every vertex, that place in the order gets 0, which setLengths
// skips.
TarrayI topologicalOrder(const TarrayII& adjacency, int M) {
    TarrayII copy = adjacency;
    TarrayI order(std::size_t(M) + 1, 0);
    for (int i = 1; i <= M; ++i) {
        int v = 0;
        for (int c = 1; c <= M && v == 0; ++c) {
            bool below = false;
            for (int u = 1; u <= M && !below; ++u) below = copy[std::size_t(c)][std::size_t(u)] < 0;
            if (!below) v = c;
        }
        // Clearing the column frees the vertices above v, and filling its row with -1 makes v look
        // blocked, so it is not chosen again. The column has to be cleared before the diagonal
        // entry is set.
        for (int u = 0; u <= M; ++u) {
            copy[std::size_t(u)][std::size_t(v)] = 0;
            copy[std::size_t(v)][std::size_t(u)] = -1;
        }
        order[std::size_t(i)] = v;
    }
    return order;
}

// Gives the largest number of arcs from start up to each vertex, or -1 where it cannot be reached.
// In topological order everything below a vertex is finished before the vertex itself, so one walk
// is enough, and vertices ordered before start cannot be reached from it.
TarrayI setLengths(int start, int M, const TarrayII& adjacency, const TarrayI& ordering) {
    TarrayI lengths(std::size_t(M) + 1, -1);
    lengths[std::size_t(start)] = 0;
    int k = 1;
    while (k <= M && ordering[std::size_t(k)] != start) ++k;
    for (++k; k <= M; ++k) {
        const int v = ordering[std::size_t(k)];
        if (v < 1) continue;
        int best = -1;
        for (int u = 1; u <= M; ++u)
            if (adjacency[std::size_t(u)][std::size_t(v)] >= 1)
                best = std::max(best, lengths[std::size_t(u)]);
        if (best >= 0) lengths[std::size_t(v)] = 1 + best;
    }
    return lengths;
}

// Tries every vertex as the start and returns the longest chain from bottom to top, or an empty
// list if there are no arcs. Equal lengths keep the lowest start and the lowest end. The matrix
// must be acyclic and antisymmetric.
std::vector<int> longestPath(const TarrayII& adjacency, int M) {
    const TarrayI order = topologicalOrder(adjacency, M);
    int bestLength = 0, start = 0, end = 0;
    for (int st = 1; st <= M; ++st) {
        const TarrayI lengths = setLengths(st, M, adjacency, order);
        int f = -1, e = 0;
        for (int v = 1; v <= M; ++v)
            if (lengths[std::size_t(v)] > f) f = lengths[std::size_t(v)], e = v;
        if (f > bestLength) bestLength = f, start = st, end = e;
    }
    std::vector<int> path;
    if (start == 0) return path;
    const TarrayI lengths = setLengths(start, M, adjacency, order);
    int v = end;
    while (v != start && v > 0) {
        path.insert(path.begin(), v);
        int next = 0;
        // Walks back down from the end: the next vertex must lie directly below and be one arc
        // nearer to the start. If several qualify, the highest number wins.
        for (int u = 1; u <= M; ++u)
            if (adjacency[std::size_t(v)][std::size_t(u)] < 0 &&
                lengths[std::size_t(v)] == lengths[std::size_t(u)] + 1)
                next = u;
        v = next;
    }
    path.insert(path.begin(), start);
    return path;
}

// ---- Longest path and UAs ----

int maximumPath(State& s) {
    // Takes the longest path as the backbone and fits the other cliques to it. Each one is either
    // merged, its taxa added to a row of BGH, or marked notmerged with the range of path positions
    // where it could lie. Returns 1 if the cliques have no order at all, which ends the run.
    const int M = int(s.BGE.size()), N = s.N;
    s.pathmax = longestPath(s.BGG, M);
    if (s.pathmax.empty()) {
        s.warn("No superpositions between cliques - no stratigraphic information");
        return 1;
    }
    const int L = int(s.pathmax.size());
    setofbyte16 pathSet = emptyTaxa();
    std::vector<int> posOf(std::size_t(M) + 1, 0);
    for (int q = 1; q <= L; ++q) {
        addset16(pathSet, s.pathmax[std::size_t(q - 1)]);
        posOf[std::size_t(s.pathmax[std::size_t(q - 1)])] = q;
    }
    s.BGH = newMatrixI(L, N, 0);
    for (int q = 1; q <= L; ++q)
        for (int t = 1; t <= N; ++t)
            if (uaIn(t, s.BGE[std::size_t(s.pathmax[std::size_t(q - 1)] - 1)].taxa))
                s.BGH[std::size_t(q)][std::size_t(t)] = 1;
    bool unmerged = false;
    for (int c = 1; c <= M; ++c) {
        if (posOf[std::size_t(c)]) continue;
        Level& cl = s.BGE[std::size_t(c - 1)];
        const setofbyte16 P = findPredecessors(c, M, s.BGG);
        const setofbyte16 S = findSuccessors(c, M, s.BGG);
        const bool pathBelow = !emptySet(intersection(P, pathSet));
        const bool pathAbove = !emptySet(intersection(S, pathSet));
        // Such a clique has path members on one side at most, so its range is open towards one end
        // of the path or both.
        if (!pathBelow || !pathAbove) cl.cherry = true;
        int cand = 0, r = 0, o = 1;
        // Incomparable path cliques in ascending clique number.
        for (int k = 1; k <= M; ++k) {
            if (!posOf[std::size_t(k)] || uaIn(k, P) || uaIn(k, S)) continue;
            const setofbyte16& kt = s.BGE[std::size_t(k - 1)].taxa;
            // The candidate is the path clique without a known order to this one that shares the
            // most taxa; on a tie the lowest number stays.
            const int shared = cardinality(intersection(cl.taxa, kt));
            if (shared > r) {
                r = shared;
                cand = k;
                setofbyte16 either = cl.taxa;
                unite(either, kt);
                o = cardinality(either);
            }
        }
        const int T = std::max(0, s.in->mergeThreshold);
        int target = 0;
        // The shared taxa are measured against the union: 3 shared out of 8 give 37.5 percent,
        // which merges at a threshold of 30 but not at 40. A threshold of 0 accepts a single
        // shared taxon.
        if (cand > 0 && double(T) < 100.0 * r / o) {
            target = posOf[std::size_t(cand)];
        } else {
            // Without enough overlap the clique can still be merged if it fits one place exactly:
            // the path clique just below that place lies below it and the one just above lies
            // above it.
            for (int q = 2; q <= L - 1; ++q)
                if (uaIn(s.pathmax[std::size_t(q - 2)], P) && uaIn(s.pathmax[std::size_t(q)], S))
                    target = q;
        }
        if (target > 0) {
            for (int t = 1; t <= N; ++t)
                if (uaIn(t, cl.taxa)) s.BGH[std::size_t(target)][std::size_t(t)] = 1;
            continue;
        }
        unmerged = true;
        cl.notmerged = true;
        if (cl.cherry && !pathBelow) {
            cl.ua1 = 1;
            cl.ua2 = L;
            // The range runs from the bottom to just under the first path clique above: with that
            // one at position 4 it is 1..3. Position 1 needs no test, because a clique below the
            // entire path would have made it longer.
            for (int q = 2; q <= L; ++q)
                if (uaIn(s.pathmax[std::size_t(q - 1)], S)) {
                    cl.ua2 = q - 1;
                    break;
                }
        } else if (cl.cherry) {
            cl.ua2 = L;
            cl.ua1 = 1;
            // The mirror case: if the highest path clique below is at position 4 of 6, the range
            // is 5..6. The top position is skipped because a clique above it would extend the
            // path.
            for (int q = L - 1; q >= 1; --q)
                if (uaIn(s.pathmax[std::size_t(q - 1)], P)) {
                    cl.ua1 = q + 1;
                    break;
                }
        } else {
            // The positions of the incomparable path cliques; an empty range when none.
            cl.ua1 = 1;
            cl.ua2 = 0;
            bool any = false;
            for (int q = 1; q <= L; ++q) {
                const int k = s.pathmax[std::size_t(q - 1)];
                if (uaIn(k, P) || uaIn(k, S)) continue;
                if (!any) cl.ua1 = q;
                cl.ua2 = q;
                any = true;
            }
        }
    }
    if (unmerged) s.warn("Some cliques left unconnected - compositing of sections recommended");
    s.bghM = L;
    return 0;
}

// Turns the rows of BGH into levels and fills gaps, so that every taxon runs without a break from
// its lowest to its highest position. Filling can make one position contain another, hence the
// compacting, which also adjusts the ranges of the unmerged cliques.
void continuity(State& s) {
    const int L = int(s.pathmax.size()), N = s.N;
    s.BG1.clear();
    for (int q = 1; q <= L; ++q) {
        Level l;
        l.section = 0;
        l.level = q;
        clearset16(l.taxa);
        for (int t = 1; t <= N; ++t)
            if (s.BGH[std::size_t(q)][std::size_t(t)]) addset16(l.taxa, t);
        s.BG1.push_back(l);
    }
    for (int t = 1; t <= N; ++t) {
        // For a taxon absent from the path hi stays at -1 and the filling loop does not run.
        int lo = 0, hi = -1;
        for (int q = 0; q < L; ++q)
            if (uaIn(t, s.BG1[std::size_t(q)].taxa)) {
                if (hi < 0) lo = q;
                hi = q;
            }
        for (int q = lo; q <= hi; ++q) addset16(s.BG1[std::size_t(q)].taxa, t);
    }
    uaCompactList(s.BG1, s.BGE);
}

// Repairs the path where it contradicts the samples: j was found below i somewhere, yet i now ends
// before j begins. One or both ranges are stretched until they meet. Ranges are read from BG1 and
// written to BGM, so a repair does not affect the test of later pairs.
int insertEdge(State& s) {
    const int N = s.N;
    s.BGM = s.BG1;
    const int L = int(s.BG1.size());
    int count = 0;
    auto at = [&](int q) -> const setofbyte16& { return s.BG1[std::size_t(q - 1)].taxa; };
    for (int i = 1; i <= N; ++i)
        for (int j = 1; j <= N; ++j) {
            if (s.BGDOrig[std::size_t(j)][std::size_t(i)] <= 0) continue;
            int hi = 0, lo = 0;
            for (int q = 1; q <= L; ++q) {
                if (uaIn(i, at(q))) hi = q;
                if (lo == 0 && uaIn(j, at(q))) lo = q;
            }
            if (!(0 < hi && hi < lo)) continue;
            ++count;
            setofbyte16 A = emptyTaxa(), B = emptyTaxa();
            // A holds the taxa that i would newly meet when stretched upwards, B those that j
            // would meet when stretched downwards. nA and nB count the ones with an observed order
            // that such a meeting would contradict, and the cheaper stretch is chosen.
            for (int q = hi + 1; q <= lo; ++q) unite(A, at(q));
            A = difference(A, at(hi));
            for (int q = hi; q <= lo - 1; ++q) unite(B, at(q));
            B = difference(B, at(lo));
            int nA = 0, nB = 0;
            for (int k = 1; k <= N; ++k) {
                if (uaIn(k, A) && s.BGDOrig[std::size_t(i)][std::size_t(k)] > 0) ++nA;
                if (uaIn(k, B) && s.BGDOrig[std::size_t(k)][std::size_t(j)] > 0) ++nB;
            }
            auto add = [&](int q, int t) { addset16(s.BGM[std::size_t(q - 1)].taxa, t); };
            if (nB < nA) {
                for (int q = hi; q <= lo - 1; ++q) add(q, j);
            } else if (nA < nB) {
                for (int q = hi + 1; q <= lo; ++q) add(q, i);
            } else if (lo == hi + 1) {
                // On a tie between neighbouring positions there is no place in between, so each
                // taxon is added to the other's position.
                add(hi, j);
                add(lo, i);
            } else {
                // On a tie with a gap the two meet halfway: with hi 2 and lo 6 the middle is 4, i
                // gets 3 and 4, j gets 4 and 5, and they share position 4.
                const int mid = hi + (lo - hi) / 2;
                for (int q = hi + 1; q <= lo - 1; ++q) {
                    if (q <= mid) add(q, i);
                    if (q >= mid) add(q, j);
                }
            }
        }
    uaCompactList(s.BGM, s.BGE);
    s.virtua = count;
    return count;
}

// Splits a position in which one taxon ends and another begins although the first is known to lie
// below the second. The lower copy loses the beginning taxa and the upper copy the ending ones,
// which restores the order. Afterwards BGI is compacted and numbered from 1 as the final
// associations.
void residualArcs(State& s) {
    const int N = s.N;
    s.BGI.clear();
    const int L = int(s.BGM.size());
    for (int i = 1; i <= L; ++i) {
        const Level& cur = s.BGM[std::size_t(i - 1)];
        // F holds the taxa that begin at this position and Z those that end here; the first and
        // last positions have no neighbour, so all their taxa count. Taking out just these
        // shortens ranges at their ends and opens no gaps.
        const setofbyte16 F =
            i == 1 ? cur.taxa : difference(cur.taxa, s.BGM[std::size_t(i - 2)].taxa);
        const setofbyte16 Z = i == L ? cur.taxa : difference(cur.taxa, s.BGM[std::size_t(i)].taxa);
        std::vector<std::pair<int, int>> pairs;
        for (int z = 1; z <= N; ++z) {
            if (!uaIn(z, Z)) continue;
            for (int f = 1; f <= N; ++f)
                if (uaIn(f, F) && s.BGD[std::size_t(z)][std::size_t(f)] > 0)
                    pairs.push_back({z, f});
        }
        s.BGI.push_back(cur);
        if (pairs.empty()) continue;
        // Ranges reaching above this position of the path move up by the inserted copy.
        for (Level& c : s.BGE) {
            if (c.ua1 > i) ++c.ua1;
            if (c.ua2 > i) ++c.ua2;
        }
        Level upper = cur;
        // This reference points into BGI, so all work on the lower copy must be finished before
        // the upper one is appended, which may move the storage.
        Level& lower = s.BGI.back();
        setofbyte16 removedZ = emptyTaxa(), removedF = emptyTaxa();
        for (const auto& [z, f] : pairs) {
            removeFrom(upper.taxa, z);
            removeFrom(lower.taxa, f);
            addset16(removedZ, z);
            addset16(removedF, f);
        }
        // Removing whole groups can also part taxa that do occur together. Such a pair is put back
        // into both copies; if this makes one copy contain the other, the compacting below removes
        // it again.
        for (int f = 1; f <= N; ++f) {
            if (!uaIn(f, removedF)) continue;
            for (int z = 1; z <= N; ++z)
                if (uaIn(z, removedZ) && s.BGD[std::size_t(f)][std::size_t(z)] == -1) {
                    addset16(lower.taxa, f);
                    addset16(upper.taxa, z);
                }
        }
        s.BGI.push_back(upper);
    }
    uaCompactList(s.BGI, s.BGE);
    for (int u = 0; u < int(s.BGI.size()); ++u) {
        s.BGI[std::size_t(u)].level = u + 1;
        s.BGI[std::size_t(u)].section = 0;
    }
    s.ua = int(s.BGI.size());
}

// ---- Correlation ----

void correlate(State& s) {
    // Assigns every sample the lowest and highest association that contain all its taxa. The
    // comparison uses the filled ranges, not just the recorded occurrences.
    const int U = int(s.BGI.size());
    for (Level& l : s.BGA) {
        l.ua1 = noUA;
        l.ua2 = 0;
        // An empty sample would fit every association, so it stays unassigned, with noUA and 0,
        // like a sample that fits none.
        if (emptySet(l.taxa)) continue;
        for (int u = 1; u <= U; ++u)
            if (subsetOf(l.taxa, s.BGI[std::size_t(u - 1)].taxa)) {
                l.ua1 = std::min(l.ua1, u);
                l.ua2 = std::max(l.ua2, u);
            }
    }
}

// Records in BGL which associations each section shows: 2 where a sample fits exactly one, 1 where
// a sample covers a range free of better evidence, 0 otherwise. With samples at 3..3, 6..8 and
// 2..5, association 3 gets 2, associations 6 to 8 get 1, and 2..5 is dropped because it includes
// 3.
void reproducibility(State& s) {
    const int U = int(s.BGI.size()), S = s.numsections;
    s.BGL = newMatrixI(U, S, 0);
    for (int sec = 1; sec <= S; ++sec) {
        std::vector<const Level*> samples;
        for (const Level& l : s.BGA)
            if (l.section == sec) samples.push_back(&l);
        const int n = int(samples.size());
        if (n == 0) continue;
        TarrayD span = newVector(n), index = newVector(n);
        for (int k = 1; k <= n; ++k) {
            span[std::size_t(k)] =
                double(samples[std::size_t(k - 1)]->ua2) - double(samples[std::size_t(k - 1)]->ua1);
            index[std::size_t(k)] = k;
        }
        // The samples are handled from the shortest range to the longest, so the more precise ones
        // claim their associations first; index carries the sample number along.
        if (n > 1) heapsort2(n, span, index);
        std::vector<int> status(std::size_t(n) + 1, 0);
        for (int r = 1; r <= n; ++r) {
            const int b = int(index[std::size_t(r)]);
            const Level& lb = *samples[std::size_t(b - 1)];
            if (span[std::size_t(r)] == 0) {
                status[std::size_t(b)] = 2;
                continue;
            }
            status[std::size_t(b)] = 1;
            for (int e = 1; e < r; ++e) {
                const int x = int(index[std::size_t(e)]);
                if (status[std::size_t(x)] <= 0) continue;
                const Level& lx = *samples[std::size_t(x - 1)];
                // Testing the ends of the earlier range is enough: it is no longer than this one,
                // so if they overlap, at least one of its ends lies inside.
                const bool in1 = lx.ua1 >= lb.ua1 && lx.ua1 <= lb.ua2;
                const bool in2 = lx.ua2 >= lb.ua1 && lx.ua2 <= lb.ua2;
                if (in1 || in2) {
                    status[std::size_t(b)] = 0;
                    break;
                }
            }
        }
        for (int k = 1; k <= n; ++k) {
            const Level& l = *samples[std::size_t(k - 1)];
            // Unassigned samples pass the loop above with a status but have no valid range, so
            // they are stopped here.
            if (status[std::size_t(k)] >= 1 && l.ua1 <= l.ua2)
                for (int u = std::max(1, l.ua1); u <= std::min(U, l.ua2); ++u)
                    s.BGL[std::size_t(u)][std::size_t(sec)] = status[std::size_t(k)];
        }
    }
}

// Links two associations if some section has an exactly assigned sample for both. The lower number
// lies below, so the matrix is antisymmetric and free of cycles, as longestPath needs.
void computeBp(State& s) {
    const int U = int(s.BGI.size()), S = s.numsections;
    s.Bp = newMatrixI(U, U, 0);
    for (int i = 1; i <= U; ++i)
        for (int j = 1; j <= U; ++j) {
            if (i == j) continue;
            bool both = false;
            for (int sec = 1; sec <= S && !both; ++sec)
                both = s.BGL[std::size_t(i)][std::size_t(sec)] == 2 &&
                       s.BGL[std::size_t(j)][std::size_t(sec)] == 2;
            if (both) s.Bp[std::size_t(i)][std::size_t(j)] = i < j ? 1 : -1;
        }
}

// Pairs each association off the longest path of Bp with the path member that shares the most taxa
// and has no known order to it. If none shares a taxon, it stays unpaired. The path is computed
// before any mark is set, because a mark of 10 would count as an arc.
void reduceBiozones(State& s) {
    const int U = int(s.BGI.size());
    const std::vector<int> path = longestPath(s.Bp, U);
    if (path.empty()) return;
    setofbyte16 onPath = emptyTaxa();
    for (int v : path) addset16(onPath, v);
    for (int c = 1; c <= U; ++c) {
        if (uaIn(c, onPath)) continue;
        const setofbyte16 P = findPredecessors(c, U, s.Bp);
        const setofbyte16 S = findSuccessors(c, U, s.Bp);
        int partner = 0, best = 0;
        for (int k = 1; k <= U; ++k) {
            if (k == c || !uaIn(k, onPath) || uaIn(k, P) || uaIn(k, S)) continue;
            const int shared = cardinality(
                intersection(s.BGI[std::size_t(c - 1)].taxa, s.BGI[std::size_t(k - 1)].taxa));
            if (shared > best) best = shared, partner = k;
        }
        if (partner == 0) continue;
        // The mark adds ten to the size of the entry and leaves the old relation readable: 0
        // becomes 10, 1 becomes 11 and -1 becomes -11. Entries already marked stay as they are.
        for (int* e : {&s.Bp[std::size_t(c)][std::size_t(partner)],
                       &s.Bp[std::size_t(partner)][std::size_t(c)]}) {
            if (*e == 0)
                *e = 10;
            else if (*e == 1)
                *e = 11;
            else if (*e == -1)
                *e = -11;
        }
    }
}

// ---- The run ----

void run(State& s, const Input& in, const Progress& progress,
         std::function<void(const QString&)> status) {
    // Everything from an earlier run is discarded first. The state keeps a pointer to the input
    // rather than a copy, so the input must outlive every step that reads it. completed is set at
    // the very end, after all the early returns.
    s = State();
    s.in = &in;
    s.N = in.N;
    s.progress = progress;
    s.status = std::move(status);
    duplicateNames(s);
    s.cleared = true;
    s.say("Setting up data ...");
    setupSamples(s);
    if (s.BGA.empty()) {
        s.fail("No section selected");
        return;
    }
    setupMarkers(s);
    makeMarkerLinkList(s);
    if (in.nullEndemic) nullEndemics(s);
    if (!rangeFill(s)) return;
    localMaximalHorizons(s);
    s.say("Residual horizons ...");
    residualMaximalHorizons(s);
    s.say(QString());
    // With a single horizon left there is nothing to set in order, so the steps on relations and
    // paths are not started.
    if (s.reshor <= 1) {
        s.warn("Only one residual horizon - no stratigraphic information");
        return;
    }
    if (s.markersGiven)
        makeMatrixA(s);
    else
        makeMatrixAFast(s);
    s.say("Maximal cliques ...");
    if (in.skipMaxCliques)
        copyBGCtoBGE(s);
    else
        maximalCliques(s);
    s.say(QString());
    makeMatrixH(s);
    connexe(s);
    if (maximumPath(s) != 0) return;
    s.say("Generating UAs ...");
    continuity(s);
    insertEdge(s);
    residualArcs(s);
    correlate(s);
    reproducibility(s);
    computeBp(s);
    reduceBiozones(s);
    s.say("Postprocessing ...");
    s.completed = true;
}

// ---- The UA table ----

UATable prepareUA(const State& s) {
    // Builds the display table with 0 for absent, 1 for a possible presence through an unmerged
    // clique, 2 for a presence backed by a sample and 3 for one that is inferred. Rows are
    // associations, columns taxa, both from 1.
    UATable t;
    t.uaM = int(s.BGI.size());
    t.uaN = s.N;
    t.uar2 = newMatrixI(t.uaM, t.uaN, 0);
    for (int u = 1; u <= t.uaM; ++u)
        for (int x = 1; x <= t.uaN; ++x)
            if (uaIn(x, s.BGI[std::size_t(u - 1)].taxa)) t.uar2[std::size_t(u)][std::size_t(x)] = 2;
    for (int x = 1; x <= t.uaN; ++x) {
        bool inSome = false;
        for (int u = 1; u <= t.uaM && !inSome; ++u)
            inSome = t.uar2[std::size_t(u)][std::size_t(x)] == 2;
        if (inSome) continue;
        // The limits start crossed, so a taxon found in no unmerged clique leaves hi below lo and
        // gets no entry.
        int lo = std::numeric_limits<int>::max(), hi = -std::numeric_limits<int>::max();
        for (const Level& c : s.BGE)
            if (c.notmerged && uaIn(x, c.taxa)) {
                lo = std::min(lo, c.ua1);
                hi = std::max(hi, c.ua2);
            }
        if (hi >= lo)
            for (int u = std::max(1, lo); u <= std::min(t.uaM, hi); ++u)
                t.uar2[std::size_t(u)][std::size_t(x)] = 1;
    }
    // A presence stays 2 if some sample assigned to exactly this association originally recorded
    // the taxon. Filled ranges do not count, which is why origtaxa is read here.
    for (int u = 1; u <= t.uaM; ++u)
        for (int x = 1; x <= t.uaN; ++x) {
            if (t.uar2[std::size_t(u)][std::size_t(x)] != 2) continue;
            bool seen = false;
            for (const Level& l : s.BGA)
                if (l.ua1 == u && l.ua2 == u && uaIn(x, l.origtaxa)) {
                    seen = true;
                    break;
                }
            if (!seen) t.uar2[std::size_t(u)][std::size_t(x)] = 3;
        }
    return t;
}

// Returns the taxon numbers in ascending order of their lowest association, then of their highest.
// Taxa in no association keep the maximum as key and come last. Heapsort does not preserve the
// order of equal keys, so another sorting routine could arrange such taxa differently.
std::vector<int> uaSortOrder(const UATable& t) {
    const int n = t.uaN;
    std::vector<int> lowest(std::size_t(n) + 1, std::numeric_limits<int>::max()), highest(lowest);
    for (int x = 1; x <= n; ++x)
        for (int u = 1; u <= t.uaM; ++u) {
            const int v = t.uar2[std::size_t(u)][std::size_t(x)];
            if (v == 2 || v == 3) {
                lowest[std::size_t(x)] = std::min(lowest[std::size_t(x)], u);
                highest[std::size_t(x)] = u;
            }
        }
    std::vector<int> a(std::size_t(n) + 1);
    for (int k = 1; k <= n; ++k) a[std::size_t(k)] = k;
    // Textbook heapsort on positions 1..n with the key (lowest UA, highest UA).
    auto greater = [&](int p, int q) {
        const int lp = lowest[std::size_t(p)], lq = lowest[std::size_t(q)];
        if (lp != lq) return lp > lq;
        return highest[std::size_t(p)] > highest[std::size_t(q)];
    };
    // The loop below ends when ir drops to 1, which it would miss if it started there, so lists of
    // one or no taxon return here.
    if (n < 2) return {a.begin() + 1, a.end()};
    int l = n / 2 + 1, ir = n;
    for (;;) {
        int rra;
        if (l > 1) {
            rra = a[std::size_t(--l)];
        } else {
            rra = a[std::size_t(ir)];
            a[std::size_t(ir)] = a[1];
            if (--ir == 1) {
                a[1] = rra;
                break;
            }
        }
        int i = l, j = l + l;
        while (j <= ir) {
            if (j < ir && greater(a[std::size_t(j + 1)], a[std::size_t(j)])) ++j;
            if (greater(a[std::size_t(j)], rra)) {
                a[std::size_t(i)] = a[std::size_t(j)];
                i = j;
                j += j;
            } else {
                j = ir + 1;
            }
        }
        a[std::size_t(i)] = rra;
    }
    return {a.begin() + 1, a.end()};
}

// Measures the turnover between association r and the one below: the share of taxa in r that are
// new plus the share of those in r - 1 that end, from 0 to 2. With 1 new out of 4 and 2 ending out
// of 5 it is 0.25 + 0.4 = 0.65. r must be at least 2, as row r - 1 is read.
double uaDValue(const UATable& t, int r) {
    auto present = [&](int u, int x) {
        const int v = t.uar2[std::size_t(u)][std::size_t(x)];
        return v == 2 || v == 3;
    };
    int nr = 0, nb = 0, a = 0, d = 0;
    for (int x = 1; x <= t.uaN; ++x) {
        const bool in = present(r, x), below = present(r - 1, x);
        nr += in;
        nb += below;
        a += in && t.uar2[std::size_t(r - 1)][std::size_t(x)] == 0;
        d += below && t.uar2[std::size_t(r)][std::size_t(x)] == 0;
    }
    double v = 0;
    v += nr > 0 ? double(a) / nr : 0;
    v += nb > 0 ? double(d) / nb : 0;
    return v;
}

namespace {

// Escapes character by character, so the ampersand of an entity just written is not escaped again.
// Without it a taxon name containing < or & would break the SVG.
QString uaXml(const QString& text) {
    QString r;
    r.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '&':
                r += "&amp;";
                break;
            case '<':
                r += "&lt;";
                break;
            case '>':
                r += "&gt;";
                break;
            case '"':
                r += "&quot;";
                break;
            case '\'':
                r += "&apos;";
                break;
            default:
                r += c;
        }
    }
    return r;
}

}  // namespace

// Draws the table on a grid of 20 units. names must already be in display order, since labels are
// taken by column, while cells are looked up through order, which needs an entry for every taxon.
QString uaSvg(const UATable& t, const std::vector<int>& order, const QStringList& names,
              bool discontinuities) {
    const int C = t.uaN + 3, R = t.uaM + 1;
    QStringList out;
    auto q = [](long long v) { return "\"" + QString::number(v) + "\""; };
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 " +
               QString::number(20 * C + 50) + " " + QString::number(20 * R + 80) +
               "\" width=\"100%\" height=\"100%\">";
    for (int a = 1; a <= C - 3; ++a) {
        out << "<line x1=" + q(20 * a + 100) + " y1=\"100\" x2=" + q(20 * a + 100) +
                   " y2=" + q(20 * R + 80) + " stroke-width=\"0.5\" stroke=\"black\"/>";
        out << "<text transform=\"translate(" + QString::number(20 * a + 97) +
                   ",96),rotate(90)\" font-size=\"12\" fill=\"black\" font-family=\"Arial\" "
                   "text-anchor=\"end\">" +
                   uaXml(names.value(a - 1)) + "</text>";
    }
    for (int i = 1; i <= R - 1; ++i) {
        const int y = 20 * i;
        // The rows are drawn from the top down, so the highest association comes first and the
        // oldest ends up at the bottom.
        const int u = t.uaM - i + 1;
        out << "<line x1=\"110\" y1=" + q(y + 90) + " x2=" + q(20 * C + 50) + " y2=" + q(y + 90) +
                   " stroke-width=\"0.5\" stroke=\"black\"/>";
        out << "<text x=\"85\" y=" + q(y + 95) +
                   " font-size=\"16\" fill=\"black\" font-family=\"Arial\">" + QString::number(u) +
                   "</text>";
        for (int j = 1; j <= C - 3; ++j) {
            const int v = t.uar2[std::size_t(u)][std::size_t(order[std::size_t(j - 1)])];
            // The squares are 16 wide and centred on the grid lines: column 1 has its line at x
            // 120 and its square from 112 to 128.
            const int px = 20 * j + 92, py = y + 82;
            // Inferred presences look like recorded ones unless discontinuities are asked for;
            // then they are drawn as crosses.
            if (v == 2 || (v == 3 && !discontinuities))
                out << "<rect x=" + q(px) + " y=" + q(py) +
                           " width=\"16\" height=\"16\" fill=\"black\" stroke=\"none\"/>";
            else if (v == 1)
                out << "<rect x=" + q(px) + " y=" + q(py) +
                           " width=\"16\" height=\"16\" fill=\"gray\" stroke=\"none\"/>";
            else if (v == 3) {
                out << "<line x1=" + q(px) + " y1=" + q(py) + " x2=" + q(20 * j + 108) +
                           " y2=" + q(y + 98) + " stroke-width=\"1\" stroke=\"black\"/>";
                out << "<line x1=" + q(20 * j + 108) + " y1=" + q(py) + " x2=" + q(px) +
                           " y2=" + q(y + 98) + " stroke-width=\"1\" stroke=\"black\"/>";
            }
        }
    }
    out << "</svg>";
    return out.join("\r\n") + "\r\n";
}

// ---- Side files ----

QByteArray saveSideFile(const std::vector<QStringList>& rows, int columns) {
    // Rows after the last one with something in the first two cells are not written. Blank rows
    // before it are, with a dot for every empty cell, so the row positions survive loading.
    int count = 0;
    for (int r = 0; r < int(rows.size()); ++r)
        if (!rows[std::size_t(r)].value(0).isEmpty() || !rows[std::size_t(r)].value(1).isEmpty())
            count = r + 1;
    QByteArray out;
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QString cell = rows[std::size_t(r)].value(c);
            out += cell.isEmpty() ? QByteArray(".") : cell.toUtf8();
            out += '\t';
        }
        out += "\r\n";
    }
    return out;
}

// Reads what saveSideFile writes, with any style of line end. Lines of blanks are skipped, missing
// fields become empty and surplus ones are ignored, so each row has exactly the requested number
// of columns.
std::vector<QStringList> loadSideFile(const QByteArray& bytes, int columns) {
    std::vector<QStringList> rows;
    const QString text = QString::fromUtf8(bytes);
    QString normal = text;
    normal.replace("\r\n", "\n");
    normal.replace('\r', '\n');
    for (const QString& line : normal.split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        const QStringList fields = line.split('\t');
        QStringList row;
        for (int c = 0; c < columns; ++c) {
            QString f = fields.value(c).trimmed();
            // A dot stands for an empty cell. The test looks at the first character alone, so any
            // text beginning with a dot is read as empty too.
            if (f.startsWith('.')) f.clear();
            row << f;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace unitary
