// Distance and similarity measures between the rows of a data matrix.
//
// Common contract of the measure routines:
// - Rows 1..n of a.arr are the objects compared, columns 1..ncols the variables; only a.arr is
//   read. The result dist is resized to (n + 1) x (n + 1) and [1..n][1..n] is filled, both
//   triangles and the diagonal.
// - Pairwise deletion: unless a measure says otherwise, a pair of rows is compared over its
//   common known columns (neither cell is the missing code); k is their number.
// - err is set to 1 on an error and never cleared; the caller clears it before the call. After
//   an error the matrix is incomplete and must not be used.
// - quiet suppresses the messages about missing values, common columns and sequence codes (err
//   is set all the same). "Undefined Jukes-Cantor distance (p>0.75)" and "Undefined Tajima-Nei
//   distance (p/b>1)" are shown whatever the flag.
// - Every dist... routine has a sim... twin (except distgeo and disttamura) that, when err is 0
//   afterwards, turns every entry d into a similarity: -d for the distance measures, 1 - d for
//   the similarity indices.
//
// Analyses choose a measure from the one list below (SimilarityIndex, similarityIndexNames) and
// call computeDistance or computeSimilarity with it.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "core/arrays.h"
#include "core/progress.h"

// ---- Quantitative measures -------------------------------------------------------------------

// Euclidean distance sqrt(ncols * sum (x - y)^2 / k) over the common known columns: the usual
// distance when nothing is missing, scaled up to all ncols columns otherwise.
void disteuclid(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err);
void simeuclid(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err);
// Manhattan (city-block) distance ncols * sum |x - y| / k.
void distmanhattan(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err);
void simmanhattan(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err);
// Mahalanobis distance sqrt(ncols * Q / k), Q = e' S^-1 e over the common known columns, with
// the pairwise-complete covariance matrix S of the columns.
void distmahal(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err);
void simmahal(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err);
// Geodesic distance in metres on the WGS-84 ellipsoid (Vincenty's inverse formula); latitude in
// column 1, longitude in column 2, decimal degrees; ncols is not used. A pair whose iteration
// does not converge within 100 passes, or that has a missing coordinate, gets NaN and err = 1
// without a message; the other pairs are still computed. No similarity twin.
void distgeo(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err);

// Gower: mean over the common known columns of |x - y| / range (zero-range columns add 0 but
// count in k); ranges over the known values of rows 1..n.
void distgower(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simgower(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
// Chord distance; 1 when a row has zero length over the common columns.
void distchord(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simchord(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
// Bray-Curtis dissimilarity; 0 when both rows sum to 0; capped at 1 (negatives kept).
void distbray(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simbray(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
// 1 - cosine of the angle between the rows; 1 when a row has zero length; capped at 1.
void distcosine(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simcosine(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
// Morisita's overlap in Horn's simplified form (lambda = sum x^2 / N^2 per row).
void distmorisita(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simmorisita(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
// 1 - Horn's (1966) information overlap index, over the common known columns.
void disthorn(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simhorn(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
// 1 - Pearson's r over the common known columns; 1 when k <= 1 or a row is constant; diagonal 0.
void distcorr(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simcorr(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
// 1 - Spearman's rs over all ncols columns, each row's missing values replaced by the mean of
// its own known values.
void distrho(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simrho(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);

// ---- Presence-absence indices (present: known and > 0) ----------------------------------------

void distdice(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simdice(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void distjaccard(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simjaccard(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void distochiai(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simochiai(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void distkulczynski(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simkulczynski(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void distsimpson(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simsimpson(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
// Raup-Crick: 1 - the probability, from 1000 random pairs of rows drawn with ran1, of sharing
// fewer presences than observed (ties count half).
void distraupcrick(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simraupcrick(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
// The Raup-Crick probability of one pair: row1 has s1 presences (s1 >= s2), row2 s2;
// cumfreq[1..ncols] the cumulative occurrence frequencies of the columns. n is not used.
double raupcrickprob(const Tmyarray& a, int n, int ncols, int row1, int row2, int s1, int s2,
                     const TarrayD& cumfreq);

// ---- Nucleotide-sequence distances (codes 1 = A, 2 = T/U, 3 = C, 4 = G) -----------------------

void disthamming(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simhamming(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void distjukescantor(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simjukescantor(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void distkimura(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simkimura(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void disttajimanei(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
void simtajimanei(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);
// Tamura (1992) distance. No similarity twin.
void disttamura(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int& err, bool quiet);

// ---- User-supplied matrices ------------------------------------------------------------------
// The selection itself is the n x n matrix (ncols is not used). distuser: arr[i][j];
// simuser: -arr[i][j]; distusersim: arr[1][1] - arr[i][j]; simusersim: arr[i][j] - arr[1][1].
// A selection narrower than n columns or with a missing cell in the n x n block is refused
// with a message; err (when given) is then set.
void distuser(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int* err = nullptr);
void simuser(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int* err = nullptr);
void distusersim(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int* err = nullptr);
void simusersim(const Tmyarray& a, TarrayDD& dist, int n, int ncols, int* err = nullptr);

// ---- Ranks for ANOSIM ------------------------------------------------------------------------

// Replaces the strictly lower triangle d[i][j], i = 2..n, j < i, by its ranks 1..n(n-1)/2 in
// ascending order, ties getting their mean rank. Without the rounding of the data behind them
// the distances are taken as exact (crank): the overload below ties computed distances.
// Diagonal and upper triangle are unchanged.
void rankdist(TarrayDD& d, int n);
// rankdist for distances that carry the rounding of the data they were measured from:
// rounding[1..n] is each row's rounding size (the measure's terms behind a distance of that row,
// as measureRoundingSizes gives them), and the distance of rows i and j is tied within the
// slack of rounding[i] + rounding[j] and 8 units in the last place of itself (sizeRounding,
// core/resampling.h), so that two that are equal in exact arithmetic (|0.3 - 0.1| and
// |0.5 - 0.3|) are tied however they were rounded. Two gaps of 0.1 between values near 1000 carry
// the rounding of 1000, not of 0.1.
void rankdist(TarrayDD& d, int n, const TarrayD& rounding);
// The ranking of rankdist on the strictly lower triangle flattened row by row (entry (i, j) at
// (i-1)(i-2)/2 + j - 1), in place: values become their ranks. rounding as rankdist's (nullptr:
// the distances taken as exact). Beside the values it holds an index array of 32-bit integers
// (of 64 bits past 2^32 pairs) and its merge buffer: 10 000 rows take 400 MB of values and
// 400 MB of work space. progress follows the sort (done out of a total it gives).
void rankflat(std::vector<double>& values, int n, const TarrayD* rounding,
              const Progress& progress = {});
// Mean rank of the between-group pairs (rb) and of the within-group pairs (rw) of a matrix
// ranked by rankdist; total is the sum of all lower-triangle ranks, nwithin and nbetween the
// pair counts (all from the caller). rw = 0 when nwithin = 0, rb = 0 when nbetween = 0.
// err is neither read nor set.
void anosimranks(const TarrayDD& d, const TarrayI& groups, int n, int nwithin, int nbetween,
                 double& rb, double& rw, double total, int& err);

// ---- The measure list ------------------------------------------------------------------------

enum class SimilarityIndex {
    Euclidean,
    Gower,
    Chord,
    Manhattan,
    BrayCurtis,
    Cosine,
    Morisita,
    Horn,
    Mahalanobis,
    Correlation,
    Rho,
    Dice,
    Jaccard,
    Ochiai,
    Kulczynski,
    Simpson,
    RaupCrick,
    Hamming,
    JukesCantor,
    Kimura,
    TajimaNei,
    Tamura,
    Geographical,
    Mixed,
    UserSimilarity,
    UserDistance,
};

// The item text of a measure ("Euclidean", "Bray-Curtis", "Geographical distance", ...).
QString similarityIndexName(SimilarityIndex index);
// The standard list of the analysis windows (25 items, "Euclidean" .. "User-supplied
// distance"); withGeographical inserts "Geographical distance" after "Tamura" (26 items).
std::vector<SimilarityIndex> similarityIndexList(bool withGeographical = false);
QStringList similarityIndexNames(bool withGeographical = false);
QStringList similarityIndexNames(const std::vector<SimilarityIndex>& list);
// The measure at a list position (from 0); Euclidean when the position is outside the list.
SimilarityIndex similarityIndexAt(int position, bool withGeographical = false);

// True for the measures whose similarity twin is -d (distances, 0 for identical rows);
// false for the similarity indices, whose twin is 1 - d.
bool isDistanceMeasure(SimilarityIndex index);
// False for Tamura and the geographical distance, which have no similarity form.
bool hasSimilarityTwin(SimilarityIndex index);

// The measures chosen for the four column types of the mixed measure (positions in the lists
// of the mixed-measure window).
struct MixedMeasures {
    int contmeasure = 0;
    int ordmeasure = 0;
    int nommeasure = 0;
    int binmeasure = 0;
};

struct MeasureOptions {
    bool quiet = false;
    // Mixed only: the measure of each column type (the window asks the user for it first).
    MixedMeasures mixed;
};

// Fills dist with the measure's distances (the dist... routine). Mixed takes the column types
// from a.datatypes.
void computeDistance(SimilarityIndex index, const Tmyarray& a, TarrayDD& dist, int n, int ncols,
                     int& err, const MeasureOptions& options = {});
// Fills dist with the measure's similarities (the sim... twin); Tamura and the geographical
// distance, which have none, give their distances.
void computeSimilarity(SimilarityIndex index, const Tmyarray& a, TarrayDD& dist, int n, int ncols,
                       int& err, const MeasureOptions& options = {});
