/*
 * Turns the results of a finished unitary run into tables of text cells for display. Most builders
 * only read the shared State, index its matrices and sets from 1 and its level lists from 0, and
 * look up taxon and section names through s.in, so the Input must still exist when they run.
 * sectionSimilarities needs the Input alone. For contradictions the order of calls matters:
 * sortContradictions fills in the ratios and orders the list, and contradictionsTable then prints
 * it as it stands.
 */
#include "analyses/stratigraphy/unitaryReport.h"

#include <algorithm>

#include "core/descriptive.h"
#include "core/reportkit.h"

namespace unitary {

namespace {

QString uaNum(long long v) {
    return QString::number(v);
}

// Taxa are numbered from 1 but colnames from 0; value() gives an empty string for a number out of
// range instead of failing.
QString uaTaxon(const State& s, int t) {
    return s.in->colnames.value(t - 1);
}

// Maps a selected-section number to its position among all sections. With sections 2 and 5
// selected, seclist holds 2, 5 and section 2 is headed "5". A number outside the list gives an
// empty heading.
QString uaSectionHead(const State& s, int sec) {
    return sec >= 1 && sec <= int(s.seclist.size())
               ? QString::number(s.seclist[std::size_t(sec - 1)])
               : QString();
}

bool uaHas(int t, const setofbyte16& set) {
    return inset16(t, set);
}

QString uaCliqueText(int number, const QString& label) {
    return QString::number(number) + ": " + label;
}

}  // namespace

// Works on the whole table, whether or not a section is selected for the run. Two sections are
// compared by the taxa they share as a percentage of the taxa found in either.
Table sectionSimilarities(const Input& in) {
    // Sections are runs of rows with one group code.
    std::vector<setofbyte16> taxa;
    QStringList labels;
    for (int r = 1; r <= in.M; ++r) {
        const int code = in.group1nums.at(std::size_t(r));
        // The first row opens a section without looking at a row before it, so taxa.back() below
        // always exists. A code that returns after another one opens a new section with the same
        // label.
        if (r == 1 || code != in.group1nums.at(std::size_t(r - 1))) {
            taxa.push_back(emptyTaxa());
            labels << in.group1names.value(code - 1);
        }
        for (int t = 1; t <= in.N; ++t) {
            const double v = in.arr[std::size_t(r)][std::size_t(t)];
            if (v != missing && v > 0) addset16(taxa.back(), t);
        }
    }
    struct Pair {
        int i, j, common, percentage;
    };
    std::vector<Pair> pairs;
    for (int i = 0; i < int(taxa.size()); ++i)
        for (int j = i + 1; j < int(taxa.size()); ++j) {
            const int common =
                cardinality(intersection(taxa[std::size_t(i)], taxa[std::size_t(j)]));
            // unite() changes its first argument, so the union is built in a copy. The percentage
            // is cut, not rounded: 2 shared taxa of 3 in all give 66.
            setofbyte16 either = taxa[std::size_t(i)];
            unite(either, taxa[std::size_t(j)]);
            const int all = cardinality(either);
            // Two sections without any taxon share nothing.
            pairs.push_back({i, j, common, all > 0 ? int(100.0 * common / all) : 0});
        }
    const int n = int(pairs.size());
    // The sort works on vectors indexed from 1. The key is the negated percentage, so ascending
    // order puts the most similar pair first; index carries each pair's position, from 0, in
    // pairs.
    TarrayD key = newVector(n), index = newVector(n);
    for (int k = 1; k <= n; ++k) {
        key[std::size_t(k)] = -pairs[std::size_t(k - 1)].percentage;
        index[std::size_t(k)] = k - 1;
    }
    if (n > 1) heapsort2(n, key, index);
    Table t;
    t << QStringList{"Section 1", "Section 2", "Common species", "Percentage"};
    for (int k = 1; k <= n; ++k) {
        const Pair& p = pairs[std::size_t(index[std::size_t(k)])];
        t << QStringList{labels.value(p.i), labels.value(p.j), uaNum(p.common),
                         uaNum(p.percentage)};
    }
    return t;
}

// One row per sample of BGA. A sample that fits no UA has ua1 equal to noUA or ua2 equal to 0, and
// each is shown as "?" rather than as a number.
Table correlationTable(const State& s) {
    Table t;
    t << QStringList{"Section", "Level", "First UA", "Last UA"};
    for (const Level& l : s.BGA)
        t << QStringList{s.in->group1names.value(l.levetag - 1), l.levelabel,
                         l.ua1 == noUA ? "?" : uaNum(l.ua1), l.ua2 == 0 ? "?" : uaNum(l.ua2)};
    return t;
}

Table reproducibilityTable(const State& s) {
    const int U = int(s.BGI.size());
    Table t;
    QStringList head{""};
    for (int sec = 1; sec <= s.numsections; ++sec) head << uaSectionHead(s, sec);
    t << head;
    // UAs are numbered from the bottom, so counting down puts the youngest in the first row, as in
    // a section.
    for (int u = U; u >= 1; --u) {
        QStringList row{uaNum(u)};
        for (int sec = 1; sec <= s.numsections; ++sec)
            row << uaNum(s.BGL[std::size_t(u)][std::size_t(sec)]);
        t << row;
    }
    return t;
}

// Counts are per section, not per horizon: in each section the two taxa either overlap in range,
// lie apart, or are not both there. Pairs that overlap in no section get no row.
Table cooccurrenceTable(const State& s) {
    const int N = s.N;
    // Runs of horizons of one section, with each taxon's highest and lowest position.
    struct Run {
        std::vector<int> hi, lo;
    };
    std::vector<Run> runs;
    // BGB must hold the horizons of a section next to each other, since a run ends where the
    // section number changes.
    for (std::size_t p = 0; p < s.BGB.size();) {
        std::size_t q = p;
        while (q + 1 < s.BGB.size() && s.BGB[q + 1].section == s.BGB[p].section) ++q;
        Run r;
        // 9999 marks a taxon absent from the section. Positions are indices into the whole of BGB,
        // so they can be used later to fetch a label.
        r.hi.assign(std::size_t(N) + 1, 9999);
        r.lo.assign(std::size_t(N) + 1, 9999);
        for (std::size_t k = p; k <= q; ++k)
            for (int x = 1; x <= N; ++x)
                if (uaHas(x, s.BGB[k].taxa)) {
                    if (r.hi[std::size_t(x)] == 9999) r.hi[std::size_t(x)] = int(k);
                    r.lo[std::size_t(x)] = int(k);
                }
        runs.push_back(std::move(r));
        p = q + 1;
    }
    Table t;
    t << QStringList{"Taxon 1",        "Taxon 2", "Cooccurrences",
                     "Superpositions", "Ratio",   "FAD tax 1 (sol)"};
    for (int t1 = 1; t1 <= N; ++t1)
        for (int t2 = 1; t2 < t1; ++t2) {
            int cooc = 0, sup = 0, remembered = -1;
            for (const Run& r : runs) {
                const int hi1 = r.hi[std::size_t(t1)], lo1 = r.lo[std::size_t(t1)];
                const int hi2 = r.hi[std::size_t(t2)], lo2 = r.lo[std::size_t(t2)];
                if (hi1 == 9999 || hi2 == 9999) continue;
                // Overlap of two closed ranges, where one shared position is enough: 3 to 5 and 5
                // to 8 co-occur. Ranges that miss each other count as a superposition only if t1
                // has the later positions: t1 at 6 to 7 and t2 at 2 to 4 counts, the reverse does
                // not.
                if (hi1 <= lo2 && lo1 >= hi2) {
                    ++cooc;
                    remembered = lo1;
                } else if (hi1 >= hi2 || lo1 >= lo2) {
                    ++sup;
                }
            }
            if (cooc == 0) continue;
            QStringList row{uaTaxon(s, t1), uaTaxon(s, t2), uaNum(cooc), "", "", ""};
            // The superposition count and its ratio are filled in only if the original relation
            // matrix has an entry for the pair; otherwise both cells stay blank. One superposition
            // against 4 co-occurrences gives 0.25.
            if (s.BGDOrig[std::size_t(t1)][std::size_t(t2)] != 0) {
                row[3] = uaNum(sup);
                row[4] = report::num(double(sup) / cooc, 4);
            }
            // With exactly one co-occurring section, remembered was set once, to the last position
            // of t1 there, so the label is unambiguous. With more sections the cell stays blank.
            if (cooc == 1) row[5] = s.BGB[std::size_t(remembered)].levelabel;
            t << row;
        }
    return t;
}

// Lists a pair when its entry in the original matrix is positive and its revers flag is set. Only
// t2 < t1 is read, so a pair appears at most once; statisticsTable uses the same test for V.
Table virtualEdgesTable(const State& s) {
    Table t;
    t << QStringList{"Taxon 1", "Taxon 2", "Frequency"};
    for (int t1 = 1; t1 <= s.N; ++t1)
        for (int t2 = 1; t2 < t1; ++t2)
            if (s.BGDOrig[std::size_t(t1)][std::size_t(t2)] > 0 &&
                s.revers[std::size_t(t1)][std::size_t(t2)])
                t << QStringList{uaTaxon(s, t1), uaTaxon(s, t2),
                                 uaNum(s.BGDOrig[std::size_t(t1)][std::size_t(t2)])};
    return t;
}

Table frequencyTable(const State& s, const QStringList& dictionaryNames) {
    const bool dictionary = !dictionaryNames.isEmpty();
    Table t;
    t << (dictionary ? QStringList{"Taxon", "", "Localities"} : QStringList{"Taxon", "Localities"});
    for (int x = 1; x <= s.N; ++x) {
        int n = 0;
        // The break leaves the sample loop at the first hit, so a section counts once however many
        // of its samples hold the taxon.
        for (int sec = 1; sec <= s.numsections; ++sec)
            for (const Level& l : s.BGA)
                if (l.section == sec && uaHas(x, l.taxa)) {
                    ++n;
                    break;
                }
        if (dictionary)
            t << QStringList{uaTaxon(s, x), dictionaryNames.value(x - 1), uaNum(n)};
        else
            t << QStringList{uaTaxon(s, x), uaNum(n)};
    }
    return t;
}

// A cell is "2" if the UA holds the taxon and some sample of the section with that taxon is tied
// to this UA alone, and "1" if the UA holds it and the section has it in any sample, whatever UAs
// that sample spans. Otherwise it is "0".
Table distributionTable(const State& s, int taxon) {
    const int U = int(s.BGI.size());
    Table t;
    QStringList head{""};
    for (int sec = 1; sec <= s.numsections; ++sec) head << uaSectionHead(s, sec);
    t << head;
    for (int u = U; u >= 1; --u) {
        QStringList row{uaNum(u)};
        const bool inUA = taxon >= 1 && uaHas(taxon, s.BGI[std::size_t(u - 1)].taxa);
        for (int sec = 1; sec <= s.numsections; ++sec) {
            bool held = false, alone = false;
            for (const Level& l : s.BGA)
                if (l.section == sec && uaHas(taxon, l.taxa)) {
                    held = true;
                    if (l.ua1 == u && l.ua2 == u) alone = true;
                }
            row << (inUA && alone ? "2" : inUA && held ? "1" : "0");
        }
        t << row;
    }
    return t;
}

Table diachronismTable(const State& s) {
    Table t;
    // Each of the four FAD and LAD headings covers two columns, the first and last UA of the
    // chosen sample, so the second one has no heading. "Taxon" likewise covers number and name.
    QStringList head(17);
    head[0] = "Taxon";
    head[2] = "FADmin";
    head[4] = "Section";
    head[5] = "FADmax";
    head[7] = "Section";
    head[8] = "Da";
    head[9] = "LADmin";
    head[11] = "Section";
    head[12] = "LADmax";
    head[14] = "Section";
    head[15] = "Dd";
    head[16] = "Dt";
    t << head;
    struct Pick {
        int a, b, sec;
    };
    for (int x = 1; x <= s.N; ++x) {
        QStringList row(17);
        row[0] = uaNum(x);
        row[1] = uaTaxon(s, x);
        // The minima start above any real UA number and the maxima at 0, so the first dated
        // section replaces them. 99999 left in fmin means that none was found.
        Pick fmin{99999, 99999, 0}, fmax{0, 0, 0}, lmin{99999, 0, 0}, lmax{0, 0, 0};
        for (int sec = 1; sec <= s.numsections; ++sec) {
            const Level* fad = nullptr;
            const Level* lad = nullptr;
            for (const Level& l : s.BGA) {
                if (l.section != sec || !uaHas(x, l.taxa)) continue;
                // Levels count from 1 at the top, so the largest level is the first appearance in
                // the section and the smallest the last.
                if (!fad || l.level > fad->level) fad = &l;
                if (!lad || l.level < lad->level) lad = &l;
            }
            if (!fad) continue;
            // The minimum is the sample with the smallest ua1, ties going to the smaller ua2; the
            // maximum has the largest ua2, ties going to the larger ua1. A ua1 of noUA exceeds
            // 99999 and cannot become a minimum.
            if (fad->ua1 < fmin.a || (fad->ua1 == fmin.a && fad->ua2 < fmin.b))
                fmin = {fad->ua1, fad->ua2, sec};
            if (fad->ua2 > fmax.b || (fad->ua2 == fmax.b && fad->ua1 > fmax.a))
                fmax = {fad->ua1, fad->ua2, sec};
            if (lad->ua1 < lmin.a || (lad->ua1 == lmin.a && lad->ua2 < lmin.b))
                lmin = {lad->ua1, lad->ua2, sec};
            if (lad->ua2 > lmax.b || (lad->ua2 == lmax.b && lad->ua1 > lmax.a))
                lmax = {lad->ua1, lad->ua2, sec};
        }
        if (fmin.a != 99999) {
            // Measures the gap between the two UA ranges, not between their outer ends. An
            // earliest FAD at UAs 2 to 3 and a latest at 6 to 7 give 6 - 3 = 3; overlapping ranges
            // give 0.
            const int da = std::max(0, fmax.a - fmin.b), dd = std::max(0, lmax.a - lmin.b);
            row[2] = uaNum(fmin.a);
            row[3] = uaNum(fmin.b);
            row[4] = uaNum(fmin.sec);
            row[5] = uaNum(fmax.a);
            row[6] = uaNum(fmax.b);
            row[7] = uaNum(fmax.sec);
            row[8] = uaNum(da);
            row[9] = uaNum(lmin.a);
            row[10] = uaNum(lmin.b);
            row[11] = uaNum(lmin.sec);
            row[12] = uaNum(lmax.a);
            row[13] = uaNum(lmax.b);
            row[14] = uaNum(lmax.sec);
            row[15] = uaNum(dd);
            row[16] = uaNum(da + dd);
        }
        t << row;
    }
    return t;
}

Table realArcsTable(const State& s) {
    const int U = int(s.BGI.size());
    Table t;
    t << QStringList{"UA above", "UA below", "Frequency"};
    for (int r = 1; r <= U - 1; ++r) {
        // UA u is at index u - 1 of BGI and the one above it at index u. With four UAs the first
        // row compares 4 with 3; with fewer than two there are no rows.
        const int u = U - r;
        const setofbyte16& lo = s.BGI[std::size_t(u - 1)].taxa;
        const setofbyte16& up = s.BGI[std::size_t(u)].taxa;
        int n = 0;
        for (int a = 1; a <= s.N; ++a) {
            // Only taxa confined to one UA of the pair count: a is in the lower but not the upper,
            // b in the upper but not the lower. Each positive BGD entry from a to b adds one.
            if (!uaHas(a, lo) || uaHas(a, up)) continue;
            for (int b = 1; b <= s.N; ++b)
                if (uaHas(b, up) && !uaHas(b, lo) && s.BGD[std::size_t(a)][std::size_t(b)] > 0) ++n;
        }
        t << QStringList{uaNum(u + 1), uaNum(u), uaNum(n)};
    }
    return t;
}

Table maximalCliquesTable(const State& s) {
    const int M = int(s.BGE.size());
    Table t;
    QStringList head{"", ""};
    for (int x = 1; x <= s.N; ++x) head << uaTaxon(s, x);
    t << head;
    for (int c = M; c >= 1; --c) {
        const Level& cl = s.BGE[std::size_t(c - 1)];
        QStringList row{uaNum(c), cl.levelabel};
        for (int x = 1; x <= s.N; ++x) row << (uaHas(x, cl.taxa) ? "1" : "0");
        t << row;
    }
    return t;
}

// Changes the list in place. The ratio is the smaller count over the larger, so 2 against 8 and 8
// against 2 both give 0.25. If either count is 0 it is set to 1, which also avoids dividing by
// zero. Ties keep their earlier order.
void sortContradictions(std::vector<Contra>& list) {
    for (Contra& c : list) {
        if (c.ibelowj == 0 || c.jbelowi == 0)
            c.ratio = 1;
        else {
            c.ratio = double(c.ibelowj) / c.jbelowi;
            if (c.ratio > 1) c.ratio = 1 / c.ratio;
        }
    }
    std::stable_sort(list.begin(), list.end(),
                     [](const Contra& a, const Contra& b) { return a.ratio > b.ratio; });
}

Table contradictionsTable(const std::vector<Contra>& sorted) {
    Table t;
    t << QStringList{"Clique i", "Clique j", "i below j", "j below i", "Ratio", "Details"};
    for (const Contra& c : sorted)
        t << QStringList{uaCliqueText(c.cliq1, c.levelabel1),
                         uaCliqueText(c.cliq2, c.levelabel2),
                         uaNum(c.ibelowj),
                         uaNum(c.jbelowi),
                         report::num(c.ratio, 4),
                         "Click"};
    return t;
}

// Computes Z, D and V for each taxon first, then sums them over the taxa of each clique; C is
// gathered for each clique directly. The frac columns divide by the number of taxa in the clique.
Table statisticsTable(const State& s) {
    const int N = s.N, M = int(s.BGE.size());
    // Only the exact code -1 makes an edge here, while the chord tests below reject any negative
    // entry.
    auto co = [&](int a, int b) { return s.BGD[std::size_t(a)][std::size_t(b)] == -1; };
    std::vector<std::vector<int>> nb(std::size_t(N) + 1);
    for (int a = 1; a <= N; ++a)
        for (int b = 1; b <= N; ++b)
            if (a != b && co(a, b)) nb[std::size_t(a)].push_back(b);
    std::vector<long long> Z(std::size_t(N) + 1, 0), D(Z), V(Z);
    // Chordless four-cycles t1-t2-t3-t4-t1 of the co-occurrence graph.
    for (int t1 = 1; t1 <= N; ++t1)
        for (int t2 : nb[std::size_t(t1)]) {
            // t1 must be the smallest of the four and t4 greater than t2, so each cycle is found
            // once. Cycle 1-2-3-4 is taken with t2 = 2 and t4 = 4, and its reverse with t2 = 4 and
            // t4 = 2 is dropped.
            if (t2 <= t1) continue;
            for (int t3 : nb[std::size_t(t2)]) {
                if (t3 <= t1 || t3 == t2 || s.BGD[std::size_t(t1)][std::size_t(t3)] < 0) continue;
                for (int t4 : nb[std::size_t(t3)]) {
                    if (t4 <= t1 || t4 <= t2 || t4 == t3) continue;
                    if (!co(t4, t1) && !co(t1, t4)) continue;
                    if (s.BGD[std::size_t(t2)][std::size_t(t4)] < 0) continue;
                    for (int x : {t1, t2, t3, t4}) ++Z[std::size_t(x)];
                }
            }
        }
    const int U = int(s.BGI.size());
    for (int x = 1; x <= N; ++x)
        for (int u = 1; u <= U; ++u) {
            if (!uaHas(x, s.BGI[std::size_t(u - 1)].taxa)) continue;
            bool held = false;
            // Only a sample tied to exactly this UA counts as evidence for the taxon. D grows by
            // one for each UA that contains the taxon without such a sample.
            for (const Level& l : s.BGA)
                if (l.ua1 == u && l.ua2 == u && uaHas(x, l.taxa)) {
                    held = true;
                    break;
                }
            if (!held) ++D[std::size_t(x)];
        }
    for (int a = 1; a <= N; ++a)
        for (int b = 1; b < a; ++b)
            if (s.BGDOrig[std::size_t(a)][std::size_t(b)] > 0 &&
                s.revers[std::size_t(a)][std::size_t(b)]) {
                ++V[std::size_t(a)];
                ++V[std::size_t(b)];
            }
    std::vector<double> C(std::size_t(M) + 1, 0);
    for (const Contra& c : s.contralist) {
        const int mn = std::min(c.ibelowj, c.jbelowi), mx = std::max(c.ibelowj, c.jbelowi);
        // A contradiction weighs its smaller count by the ratio of smaller to larger: 2 against 8
        // adds 0.25 * 2 = 0.5 to both cliques. A one-sided entry adds nothing, unlike in
        // sortContradictions, where its ratio is 1.
        const double r = mx > 0 ? double(mn) / mx : 0;
        C[std::size_t(c.cliq1)] += r * mn;
        C[std::size_t(c.cliq2)] += r * mn;
    }
    Table t;
    t << QStringList{"Clique", "Z", "Zfrac", "D", "Dfrac", "V", "Vfrac", "C", "Cfrac"};
    for (int c = 1; c <= M; ++c) {
        const Level& cl = s.BGE[std::size_t(c - 1)];
        long long z = 0, d = 0, v = 0;
        int n = 0;
        for (int x = 1; x <= N; ++x)
            if (uaHas(x, cl.taxa)) {
                ++n;
                z += Z[std::size_t(x)];
                d += D[std::size_t(x)];
                v += V[std::size_t(x)];
            }
        // An empty clique divides by 1, so its fractions are 0 instead of undefined.
        const double nn = n > 0 ? n : 1;
        t << QStringList{cl.levelabel,
                         uaNum(z),
                         report::num(z / nn, 5),
                         uaNum(d),
                         report::num(d / nn, 5),
                         uaNum(v),
                         report::num(v / nn, 5),
                         report::num(C[std::size_t(c)], 4),
                         report::num(C[std::size_t(c)] / nn, 4)};
    }
    return t;
}

Table longestPathTable(const State& s) {
    Table t;
    // pathmax runs from the lowest clique up, so it is read backwards to put the top of the path
    // first.
    for (int q = int(s.pathmax.size()); q >= 1; --q) {
        const int c = s.pathmax[std::size_t(q - 1)];
        t << QStringList{uaNum(c), s.BGE[std::size_t(c - 1)].levelabel};
    }
    // An empty path still gives one blank row of two cells, so the table is never without rows.
    if (t.isEmpty()) t << QStringList{"", ""};
    return t;
}

namespace {

// The flag is passed as a pointer to a member, so one loop serves both the cherry and the
// notmerged lists. Like the path table it has no heading row and falls back to one blank row.
Table uaFlagged(const State& s, bool Level::*flag) {
    Table t;
    for (int c = 1; c <= int(s.BGE.size()); ++c)
        if (s.BGE[std::size_t(c - 1)].*flag)
            t << QStringList{uaNum(c), s.BGE[std::size_t(c - 1)].levelabel};
    if (t.isEmpty()) t << QStringList{"", ""};
    return t;
}

}  // namespace

Table cherryTable(const State& s) {
    return uaFlagged(s, &Level::cherry);
}

Table unmergedTable(const State& s) {
    return uaFlagged(s, &Level::notmerged);
}

// names must follow the same order as order, since headings and cells are matched only by
// position.
Table uaTable(const UATable& ut, const std::vector<int>& order, const QStringList& names) {
    Table t;
    QStringList head{"UA", "N", "D"};
    head << names;
    t << head;
    auto present = [&](int u, int x) {
        const int v = ut.uar2[std::size_t(u)][std::size_t(x)];
        // A discontinuity (3) lies inside a taxon's range and counts as present; an unmerged range
        // (1) does not.
        return v == 2 || v == 3;
    };
    for (int r = ut.uaM; r >= 1; --r) {
        int n = 0;
        // N is counted over all taxa of the UA, not just the columns listed in order. D stays
        // blank for the lowest UA because uaDValue is defined only for r > 1.
        for (int x = 1; x <= ut.uaN; ++x) n += present(r, x);
        QStringList row{uaNum(r), uaNum(n), r > 1 ? report::num(uaDValue(ut, r), 4) : ""};
        for (int x : order) row << (present(r, x) ? "1" : "0");
        t << row;
    }
    return t;
}

// For each UA, x is the running total of taxa that were not in the UA below, and y that of taxa
// not in the UA above. For the UAs {1,2}, {2,3}, {3} x runs 2, 3, 3 and y runs 1, 2, 3. The totals
// end equal, since every unbroken stretch of a taxon has one start and one end.
void cumulativePoints(const State& s, TarrayD& x, TarrayD& y) {
    const int U = int(s.BGI.size());
    x = newVector(U);
    y = newVector(U);
    double fx = 0, ly = 0;
    for (int q = 1; q <= U; ++q) {
        const setofbyte16& cur = s.BGI[std::size_t(q - 1)].taxa;
        // The lowest UA has none below it and the highest none above, so there the whole set
        // counts; this also keeps the neighbour's index within BGI.
        fx += q == 1 ? cardinality(cur)
                     : cardinality(difference(cur, s.BGI[std::size_t(q - 2)].taxa));
        ly += q == U ? cardinality(cur) : cardinality(difference(cur, s.BGI[std::size_t(q)].taxa));
        x[std::size_t(q)] = fx;
        y[std::size_t(q)] = ly;
    }
}

}  // namespace unitary
