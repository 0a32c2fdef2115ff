// Constrained optimization of a composite sequence of first- and last-appearance events (FADs
// and LADs) of taxa from several sections, after Kemple, Sadler and Strauss (1995): every
// section is fitted to a candidate sequence by placing its events on its observed levels; each
// observed event costs the distance between its placed and observed level, and shortening an
// observed range costs 77 times as much as lengthening it. Simulated annealing searches for the
// sequence of least total penalty in which every FAD lies below its LAD and taxa known to
// coexist overlap.
//
// Input: rows are sections; column 2t-1 holds taxon t's FAD level, column 2t its LAD level;
// 0 and the missing-value code mean not observed. Event t is the FAD of taxon t, event NSPC+t
// its LAD; a sequence PERM gives the position of each event (1 = lowest). Arrays are 1-based.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "core/arrays.h"
#include "core/progress.h"

namespace conop {

// Weight of a range contraction.
inline constexpr int LARGE = 77;

// The tables built once per run from the selection.
struct Tables {
    int NSCT = 0, NSPC = 0, TWOSPC = 0, NOBS = 0;
    TarrayDD A, B;   // [1..NSPC][1..NSCT]: FAD and LAD levels, 0 = not observed
    TarrayII EXIST;  // [1..NSPC][1..2]
    TarrayDDD W;     // [1..2][1..NSPC][1..NSCT]
    // Section tables: for section s, row r (1..NSE[s], lowest first): taxon, type (1 FAD,
    // 2 LAD) and level of its r-th observed event.
    TarrayII rowTaxon, rowType;  // [1..NSCT][1..NSE]
    TarrayDD rowLevel;           // [1..NSCT][1..NSE]
    TarrayI NSE;                 // [1..NSCT]
    TarrayD HOF, LOL;
    TarrayI HOFROW, LOLROW;
    TarrayII ROWREF;  // [1..NSPC][1..2 NSCT]
    TarrayII COEXST;  // [1..NSPC][1..NSPC]
    TarrayI skipped;  // sections without an observed level (left out of the penalty)
};

// The Shell sort of an index list L[1..N] := 1..N by ascending keys X[1..N] (equal keys are
// never exchanged directly).
void ASORT(const TarrayD& X, TarrayI& L, int N);

// Steps 1 to 6: data tables, section tables, targets, row references, weights, coexistence.
Tables buildTables(const TarrayDD& arr, int NSCT, int ncols);

// The penalty of sequences: holds its work space so that evaluating a candidate allocates
// nothing.
class Evaluator {
public:
    explicit Evaluator(const Tables& t);
    // The total penalty of PERM; the placed level of each event in each section is kept (see
    // placedLevel).
    double FNABR(const TarrayI& PERM);
    // After FNABR: the placed level in section s of the event listed at row k (listed from the
    // top) and that event.
    double placedLevel(int k, int s) const { return placed_[k][s]; }
    int listedEvent(int k) const { return listed_[k]; }
    // After FNABR: the rounding its penalty carries (an absolute bound). Every term is a weight
    // times the difference of two levels as written, which carries units in the last place of
    // both levels, and the sum of up to NSCT TWOSPC non-negative terms carries units of itself
    // per term: two penalties within the sum of their roundings are equal in exact arithmetic.
    // Formed from the placements on demand (penalties rarely come that close).
    double rounding() const;
    // A bound of rounding() for any sequence whose penalty is at most `penalty`, from the
    // largest level (no placement needed).
    double roundingBound(double penalty) const;
    // The rounding of a sum of `terms` non-negative terms whose value is sum and whose
    // magnitudes add up to magnitude.
    static double sumRounding(double sum, double magnitude, double terms);

private:
    double sectionPenalty(int s);
    // The penalty of the event listed at row k placed at level z in section s.
    double EPEN(int k, double z, int s) const;
    // The magnitudes that penalty was formed from: the weight times |z| + |target| (0 for a
    // term that is 0 exactly).
    double termMagnitude(int k, double z, int s) const;
    const Tables& t_;
    TarrayI listed_;       // [1..NOBS]: event listed at row k, from the top
    TarrayI targetRow_;    // [1..NOBS]
    TarrayD targetLevel_;  // [1..NOBS]
    TarrayI placedRow_;    // [1..NOBS]
    TarrayD acc_;          // [1..max NSE]
    TarrayD levelMax_;     // [1..NSCT]: the largest |level| of each section
    double levelMaxAll_ = 0;
    double total_ = 0;     // the last FNABR
    TarrayDD placed_;      // [1..NOBS][1..NSCT]
};

struct Options {
    int NBIG = 300;
    int NSMALL = 20;
    double T = 400;
    double R = 0.95;
    bool randomStart = false;
};

// Reads the four boxes in the user's locale; each invalid value is replaced with a warning.
// The cooling ratio is a fraction in (0, 1]; a number in (1, 100] is read as a percentage.
struct OptionTexts {
    Options options;
    QStringList warnings;
};
OptionTexts readOptions(const QString& coolingSteps, const QString& trials,
                        const QString& temperature, const QString& ratio);

// A uniform integer 1..N from the run-time generator (1 for N <= 0).
int IRAND(int N);

// The initial sequence: from the levels of the first section, or from random keys; both then
// put every FAD below its LAD and every coexisting pair in overlap as far as swaps allow.
TarrayI START(const Tables& t, bool random);

// A neighbour of HPERM: one event moved to a new position (a FAD below its LAD, a LAD above its
// FAD) with the events between shifted by one, refused while a coexisting pair would not
// overlap. False, leaving NXTPRM as HPERM, when no admissible move exists.
bool NABR(const Tables& t, const TarrayI& HPERM, TarrayI& NXTPRM, TarrayI& work);

struct AnnealResult {
    TarrayI BSTPRM;
    double BSTPEN = 0;
    TarrayD Thistory, Phistory;  // [1..NBIG]
    int histnum = 0;
};

// Called every 10 cooling steps with the temperature and the best penalty.
using CoolingStep = std::function<void(double T, double best)>;

AnnealResult ANNEAL(const Tables& t, Evaluator& eval, const TarrayI& initial, const Options& o,
                    const Progress& progress = {}, const CoolingStep& step = {});

// The whole run: tables, start, annealing and the placements of the best sequence.
struct Run {
    QString error;
    QStringList warnings;
    Tables tables;
    AnnealResult anneal;
    // [1..TWOSPC][1..NSCT]: placed level of each event (by event number) in each section under
    // the best sequence; 0 in a skipped section.
    TarrayDD placedLevels;
};
// Errors: fewer than one pair of columns, a taxon whose FAD or LAD is observed nowhere, no
// observed level at all. A section without an observed level is left out with a warning,
// collected in warnings and handed to warn (when set) as it arises, before the annealing.
Run simana(const Tmyarray& data, const Options& o, const Progress& progress = {},
           const CoolingStep& step = {}, const std::function<void(const QString&)>& warn = {});

}  // namespace conop
