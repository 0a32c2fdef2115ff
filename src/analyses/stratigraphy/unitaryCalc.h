// The method of Unitary Associations: from a presence/absence table of taxa in the samples of
// several stratigraphic sections, the maximal horizons, the relations of the taxa, the maximal
// cliques of co-occurring taxa and the graph of their superpositions, the longest path through
// that graph, the unitary associations (UAs) along it and the correlation of every sample with
// them. Each stage is a function on the shared state of a run, called in order by run().
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <limits>
#include <vector>

#include "core/arrays.h"
#include "core/progress.h"

namespace unitary {

// Codes of the relation matrices.
constexpr int hardCode = std::numeric_limits<int>::max();  // a decreed (hard) superposition
constexpr int simpleCode =
    std::numeric_limits<int>::max() - 1;               // an uncontradicted superposition of cliques
constexpr int noUA = std::numeric_limits<int>::max();  // ua1 of a sample that fits no UA
constexpr int maxTaxa = 4095;

// ---- Sets of taxa, cliques or UAs (elements 1..4095) ----
bool subsetOf(const setofbyte16& a, const setofbyte16& b);  // a is a subset of b
bool equalSets(const setofbyte16& a, const setofbyte16& b);
bool emptySet(const setofbyte16& a);
void unite(setofbyte16& a, const setofbyte16& b);  // a := a + b
setofbyte16 difference(const setofbyte16& a, const setofbyte16& b);
setofbyte16 intersection(const setofbyte16& a, const setofbyte16& b);
void removeFrom(setofbyte16& a, int e);
int cardinality(const setofbyte16& a);
setofbyte16 emptyTaxa();

// One level: a sample, a horizon, a clique or a position of the UA sequence.
struct Level {
    int section = 0;   // selected-section number; 0 for positions of the UA sequence
    int level = 0;     // position in its section from 1 at the top (or sequence position)
    int orglevel = 0;  // data row - 1 of the sample
    int gridrow = 0;   // data row of the sample (0 for derived levels)
    int cardinality = 0;
    int ua1 = 0, ua2 = 0;
    int levetag = 0;  // group code of the sample's row
    int bgapos = -1;  // position (from 0) of the sample in the list of samples
    setofbyte16 taxa{}, origtaxa{};
    bool notmax = false, deleted = false, island = false, cherry = false, notmerged = false,
         visited = false;
    QString levelabel;
};
using LevelList = std::vector<Level>;

// One contradiction between maximal cliques i (cliq1, the larger number) and j (cliq2).
struct Contra {
    QString levelabel1, levelabel2;
    int ibelowj = 0, jbelowi = 0, cliq1 = 0, cliq2 = 0;
    double ratio = 0;
    // (taxon of i, taxon of j, signed count: > 0 the taxon of i below the taxon of j)
    std::vector<std::array<int, 3>> arcs;
};

struct Marker {
    QString abovesample, belowsample, markername;
    int abovelevel = -1, belowlevel = 99999;
};

// The table and the choices of a run. The two side grids are given as their rows (row 1 of
// the grid first), two cells (above, below) or three (sample below, sample above, bed name).
struct Input {
    TarrayDD arr;  // [1..M][1..N]
    int M = 0, N = 0;
    QStringList colnames, rownames, group1names;
    TarrayI group1nums;  // [1..M]
    // Per section (run of rows with one group code, from 0): taken into the run.
    std::vector<bool> selectedSections;
    bool nullEndemic = false;
    bool skipMaxCliques = false;
    int mergeThreshold = 0;
    std::vector<QStringList> hardRows;
    std::vector<QStringList> markerRows;
};

// The six counts of the Run page, in the order reshor, maxcliq, contra, cycles, virtua, ua
// (-1: not set).
using RunCounts = std::array<int, 6>;

// A message of the run in the order it arose; error or warning box. The window shows it with
// the Run page as it stood then: its counts and status text, or, before the run cleared them
// (duplicate names), the labels of the last run.
struct Message {
    bool error = false;
    QString text;
    bool cleared = false;
    RunCounts counts{-1, -1, -1, -1, -1, -1};
    QString status;
};

struct State {
    const Input* in = nullptr;
    int N = 0;
    int numsections = 0;
    TarrayI seclist;  // entry s-1: position (from 1) among all sections of the s-th selected
    LevelList BGA, BGB, BGC, BGE, BG1, BGM, BGI;
    std::vector<Contra> contralist;
    std::vector<int> pathmax;  // clique numbers, lowest first
    std::vector<Marker> markerlist;
    bool markersGiven = false;                     // the marker grid has a row
    std::vector<std::pair<int, int>> markerlinks;  // (above, below) positions in BGA
    TarrayII BGD, BGDOrig, BGF, BGG, BGH, BGL, Bp;
    std::vector<std::vector<bool>> revers;
    int bghM = 0;
    std::vector<Message> messages;
    bool cycleError = false;
    // The labels of the Run page (-1: not set).
    int reshor = -1, maxcliq = -1, contra = -1, cycles = -1, virtua = -1, ua = -1;
    bool completed = false;
    Progress progress;
    // The status line of the window ("Maximal cliques ..."); set together with cleared when the
    // run has cleared the Run page's counts.
    std::function<void(const QString&)> status;
    bool cleared = false;
    QString statusText;
    void say(const QString& t) {
        statusText = t;
        if (status) status(t);
    }
    RunCounts counts() const { return {reshor, maxcliq, contra, cycles, virtua, ua}; }
    void warn(const QString& t) { messages.push_back({false, t, cleared, counts(), statusText}); }
    void fail(const QString& t) { messages.push_back({true, t, cleared, counts(), statusText}); }
};

// ---- Stages, in the order of a run ----
// Duplicate taxon names: one warning per later column equal to an earlier one.
void duplicateNames(State& s);
// The samples of the selected sections (a missing or empty cell counts as absent).
void setupSamples(State& s);
void setupMarkers(State& s);
void makeMarkerLinkList(State& s);
void nullEndemics(State& s);
// Ranges filled through each section (and across marker beds); false on a cycle.
bool rangeFill(State& s);
void localMaximalHorizons(State& s);
void residualMaximalHorizons(State& s);
void hardSuperpositions(State& s);
void makeMatrixAFast(State& s);
void makeMatrixA(State& s);
void maximalCliques(State& s);
void copyBGCtoBGE(State& s);
int makeMatrixH(State& s);
int connexe(State& s);
// 0 on success, 1 when the cliques carry no superposition.
int maximumPath(State& s);
void continuity(State& s);
int insertEdge(State& s);
void residualArcs(State& s);
void correlate(State& s);
void reproducibility(State& s);
void computeBp(State& s);
void reduceBiozones(State& s);

// The whole sequence; the state keeps what was reached.
void run(State& s, const Input& in, const Progress& progress = {},
         std::function<void(const QString&)> status = {});

// ---- Shared routines ----
bool foundAbove(State& s, int tax, int level, bool& err);
bool foundBelow(State& s, int tax, int level, bool& err);
bool superposLevel(const State& s, int a, int b);
void findFadLad(const State& s, int taxon, int section, int& fad, int& lad);
// Everything below (adjacency[v][u] < 0), or above (> 0), of vertex, itself included.
setofbyte16 findPredecessors(int vertex, int M, const TarrayII& adjacency);
setofbyte16 findSuccessors(int vertex, int M, const TarrayII& adjacency);
// On the transposed matrix: follow adjacency[v][vertex] > 0, or adjacency[vertex][v] > 0.
setofbyte16 findPredecessorsRev(int vertex, int M, const TarrayII& adjacency);
setofbyte16 findSuccessorsRev(int vertex, int M, const TarrayII& adjacency);
TarrayI topologicalOrder(const TarrayII& adjacency, int M);
TarrayI setLengths(int start, int M, const TarrayII& adjacency, const TarrayI& ordering);
// Longest upward path (lowest first); empty when no start reaches a length of 1.
std::vector<int> longestPath(const TarrayII& adjacency, int M);

// ---- The UA table ----
struct UATable {
    int uaM = 0, uaN = 0;
    TarrayII uar2;  // [1..uaM][1..uaN]: 2 present, 3 discontinuity, 1 unmerged range, 0
};
UATable prepareUA(const State& s);
// The order of the taxon columns (1-based taxon numbers) with "Sort taxa" on.
std::vector<int> uaSortOrder(const UATable& t);
// The D column of UA r (r > 1).
double uaDValue(const UATable& t, int r);
// The chart as an SVG document. names: header texts of the taxon columns in display order;
// order: the taxa (1-based) of the columns.
QString uaSvg(const UATable& t, const std::vector<int>& order, const QStringList& names,
              bool discontinuities);

// ---- The side files ----
// Lines of cells, each cell followed by TAB ("." for an empty cell), CR LF line ends.
QByteArray saveSideFile(const std::vector<QStringList>& rows, int columns);
// Lines (CR LF, LF or CR) of TAB-separated cells; a cell starting with "." is empty; blanks
// inside a cell belong to it; surplus cells are dropped; empty lines are skipped.
std::vector<QStringList> loadSideFile(const QByteArray& bytes, int columns);

}  // namespace unitary
