// Ranking and scaling of stratigraphic events observed in several wells (RASC). Ranking puts
// the events into one optimum sequence from their pairwise superposition frequencies by Hay's
// (1972) method: a presort by a superposition score, then exchanges of events with detection
// and breaking of cycles. Scaling (Agterberg and Gradstein 1988) turns the frequencies of the
// ranked events into probits and estimates the distance between neighbouring events as a
// weighted mean of differences of probits with binomial weights, re-ordering and repeating up
// to five passes.
//
// Input: rows are wells, columns events, a cell the event's level (depth) in the well; 0 and
// the missing-value code mean that the well lacks the event. All arrays are 1-based.
#pragma once

#include <QString>
#include <QStringList>

#include "core/arrays.h"

namespace ranking {

// The thresholds as typed: kc (well threshold), tol, mc1 (pair threshold) and mc2 (scaling
// pair threshold).
struct Options {
    int kc = 1;
    double tol = 0;
    int mc1 = 1;
    int mc2 = 1;
};

// Reads the four boxes, the three thresholds before the tolerance: an integer threshold below 0
// (or not an integer) and a negative tolerance are replaced with a warning each; a tolerance
// that is not a number fails after the thresholds' warnings (error set).
struct OptionTexts {
    Options options;
    QStringList warnings;
    QString error;
};
OptionTexts readOptions(const QString& wellThreshold, const QString& tolerance,
                        const QString& pairThreshold, const QString& scalingThreshold);

// True when a cell holds an observation (neither 0 nor the missing-value code).
bool observed(double cell);

// Superposition frequencies of the events in the given order: s[i][j] counts the wells holding
// both in which order[i] lies at a smaller value than order[j], plus 0.5 per well where they
// are equal; pairs held by fewer than minPairs wells get 0 both ways. order[p] is an event
// (1-based column of events).
TarrayDD superposition(const TarrayDD& events, int M, const TarrayI& order, int minPairs);

struct Ranking {
    int N = 0;                   // retained events
    TarrayI eventindices;        // [1..N]: selection column of retained event e
    TarrayDD events;             // [1..M][1..N]: level, 0 = absent
    TarrayDD s;                  // [1..N][1..N]: frequencies by event number
    TarrayD Ai;                  // presort scores
    TarrayI rank;                // [1..N]: event at position p
    TarrayDD s2;                 // frequencies in ranked order
    TarrayII irange;             // [1..N][1..2]
    int exchanges = 0;           // "Ranking iterations"
    int cycles = 0;              // "Number of cycles"
    bool labelsUpdated = false;  // false when a limit stopped the ranking
    QStringList warnings;        // the ranking limits' warnings
    QString error;               // too many retained events: nothing else is filled
};

// Steps of the ranking: retention, frequencies, presort, Hay's exchanges, ranges. The
// frequencies and the scaling hold N x N matrices of the retained events, so more than
// sizelimits::rankingEvents of them are refused before anything is allocated.
Ranking rank(const TarrayDD& arr, int M, int ncols, const Options& o);

struct Scaling {
    TarrayI ircode;  // [1..N]: event at scaled position p
    TarrayD qdar;    // [1..N]: cumulative distance
    TarrayI mpair, ssize;
    TarrayD st, wgt;
    int passes = 0;  // "Scaling iterations" (1..5; 0 when fewer than two events)
};

// The standard normal distribution function by the polynomial of Abramowitz and Stegun 26.2.17.
double ZTOF(double Z);

// Scaling of a ranked sequence with scaling pair threshold mc2.
Scaling scale(const Ranking& r, int M, int mc2);

// Cells of the result grids, header row first.
QList<QStringList> rankingTable(const Ranking& r, const QStringList& colnames);
QList<QStringList> scalingTable(const Ranking& r, const Scaling& sc, const QStringList& colnames);

// Number of observed cells in each row, sorted in decreasing order ([1..M]).
TarrayD eventDistribution(const TarrayDD& arr, int M, int ncols);

// The dendrogram of the scaled sequence: per merge, the position g joined, the distance delta
// and the lower open position r, in merge order.
struct DendroMerge {
    int g = 0, r = 0;
    double delta = 0;
};
std::vector<DendroMerge> dendrogram(const TarrayD& qdar, int N);

}  // namespace ranking
