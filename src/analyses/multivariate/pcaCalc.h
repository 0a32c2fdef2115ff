// The computation of the principal components window: the analysis of a data matrix (rows are
// objects, columns variables) on the variance-covariance or the correlation matrix, of the
// variation within groups or between group means; the iterative imputation of missing cells;
// bootstrap intervals of the eigenvalues and the coefficients; scores, correlation loadings and
// the broken-stick model.
//
// The analysis decomposes the centred (and, for "Correlation", standardised) data matrix
// itself, never its cross-product, so that small eigenvalues keep their accuracy; eigenvalues
// are the squared singular values over (rows - 1). Eigenvectors are reported with a
// non-negative sum of coefficients.
//
// A computation returns its failure (error) and the boxes that come before it or stand beside
// its results (notices), in the order the window shows them: the notices, then the error. The
// decomposition of the analysis is held back and its "SVD did not converge" becomes the error;
// a bootstrap replicate's decomposition shows its box as it fails (svdShownText).
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>
#include <vector>

#include "core/arrays.h"
#include "core/progress.h"

namespace pca {

// ---- Options ----

enum class MatrixType { VarianceCovariance = 0, Correlation = 1 };
enum class GroupMode { Disregard = 0, WithinGroup = 1, BetweenGroup = 2 };
enum class MissingFill { MeanValue = 0, Iterative = 1 };

// The items of the option combo boxes, in the order of the enums.
const QStringList& matrixTypeNames();
const QStringList& groupModeNames();
const QStringList& missingFillNames();

struct Options {
    MatrixType matrix = MatrixType::VarianceCovariance;
    GroupMode groups = GroupMode::Disregard;
    MissingFill missingFill = MissingFill::MeanValue;
    int bootn = 0;  // bootstrap replicates; 0 or less: none
};

// Eigenvalues below this end the axis lists (the components offered for plotting): those of
// the matrix divided by the power of two that brings its largest value below 1, so that the
// same data give the same axes at any magnitude.
inline constexpr double axisEigenvalueLimit = 1e-30;

// ---- The analysis ----

struct Analysis {
    QString error;        // why the analysis stopped, empty when it succeeded
    QStringList notices;  // boxes to show before the error or beside the results, in order
    int M = 0, N = 0;     // rows and columns of the data
    int ng = 0;           // groups of group column 1
    GroupMode groups = GroupMode::Disregard;  // the mode applied (Disregard unless ng > 1)
    bool correlation = false;
    int nmiss = 0;       // missing cells of the data
    TarrayDD arr;        // [1..M][1..N]: filled in, centred and for "Correlation" standardised
    TarrayD d;           // [1..N] eigenvalues, descending (0 beyond rank r, NaN beyond range)
    TarrayDD V;          // [1..N][1..r] eigenvectors as columns, r = min(rows analysed, N)
    int r = 0;           // columns of V
    int numcomp = 0;     // components reported
    int naxes = 0;       // components offered in the axis lists (1..numcomp, d >= 1e-30)
    double total = NAN;  // sum of |d[k]|, k = 1..numcomp
    // The analysed matrix was decomposed divided by 2^e: its eigenvalues dScaled[k] = d[k]
    // 2^(-2e) stay in the double range where d may not (data beyond 1E+-154), and give the
    // shares, the eigenvalue scale and the correlation loadings (a record filled by hand may
    // leave dScaled empty, with e = 0).
    int e = 0;
    TarrayD dScaled;       // [1..N]
    TarrayD colvarScaled;  // [1..N] variance of each column of arr (divisor M - 1) over 2^(2e)
    // Bootstrap: the replicates asked for (0 when none will run), the filled-in data before
    // centring that it resamples, and whether it was refused for a group mode (the window then
    // sets its count back to 0).
    int bootn = 0;
    TarrayDD bootFrom;
    bool bootRefused = false;
};

// The analysis of the data matrix data.arr[1..numrows][1..numcolumns] (missing cells coded)
// with groups from group column 1 (group1nums, numgroups1). progress follows the
// decomposition (and the iterations of the imputation). A column deviation or a total variance
// within the rounding that centring leaves on the data's magnitude (the largest value of the
// column, the root of the columns' squared magnitudes: units in the last place of it, some per
// row of the mean's sum) is rounding residue and counts as zero.
Analysis analyse(const Tmyarray& data, const Options& options, const Progress& progress = {});

// The eigenvalue scale of component k: 1/sqrt(d[k]), 0 when d[k] is 0.
double eigenvalueScaleFactor(const Analysis& a, int k);
// Scores of row i on component k: the row of arr projected on eigenvector k (known cells
// only), times 1/sqrt(d[k]) with the eigenvalue scale (0 when d[k] is 0).
double score(const Analysis& a, int i, int k, bool eigenvalueScale);
// Scores of all rows on component k, [1..M].
TarrayD scores(const Analysis& a, int k, bool eigenvalueScale);
// Scores of all rows on the reported components, [1..M][1..numcomp] (as score, row by row).
TarrayDD scoreMatrix(const Analysis& a, bool eigenvalueScale);
// The correlation of variable i with component k: sqrt(V[i][k]^2 d[k] / var_i), negative
// with V[i][k]; 0 when var_i is 0.
double correlationLoading(const Analysis& a, int i, int k);
// The share of each reported component in the total, in percent, [1..numcomp].
TarrayD percentages(const Analysis& a);
// The broken-stick model of n components in percent: b_k = (100/n) sum_{i=k..n} 1/i, [1..n].
TarrayD brokenStick(int n);

// ---- Imputation ----

struct ImputationResult {
    QString error;       // the failed decomposition's "SVD did not converge", empty otherwise
    QString notice;      // "Zero stdev in column" when it stopped on a zero deviation
    int iterations = 0;  // decompositions made (at most 101)
};

// Fills in the missing cells of arr[1..M][1..N] by iterated rank-2 reconstruction of the
// standardised matrix (each column centred on its mean and, for "Correlation", scaled by its
// standard deviation), starting from zeros, until the estimates change by less than 1e-4
// (Euclidean norm of the changes, each divided by the standard deviation of its column's known
// values) or 101 decompositions have been made. Other cells keep
// their values. A zero deviation in the first step leaves the missing cells unfilled; one in a
// later step leaves the matrix on the data's scale with the last estimates. progress runs once
// per iteration (of 101 at most).
ImputationResult iterateMissing(TarrayDD& arr, int M, int N, bool correlation,
                                const Progress& progress = {});

// ---- Bootstrap ----

struct BootstrapResult {
    // Why the bootstrap stopped, empty when every replicate ran: a box to show after the
    // notices, or svdShownText when a replicate's decomposition failed, which has shown its box.
    QString error;
    QStringList notices;  // "Zero standard deviation" (once) of the axis matching
    int bootn = 0;
    TarrayD eiglo, eighi;     // [1..numcomp]: 95 % limits of each component's share, percent
    TarrayDD loadlo, loadhi;  // [1..N][1..numcomp]: 95 % limits of the coefficients
};

// Percentile intervals from bootn replicates, each drawing M rows of bootFrom with replacement
// from the run-time library's generator, centred (and standardised) and decomposed with all N
// axes (with fewer rows than columns the null axes too, from the Golub-Reinsch routine); axis
// k = 1..numcomp of V takes, among the replicate axes k..N, the one whose coefficients
// correlate best with its own (the first of candidates tied by the rule of core/resampling.h),
// and its sign (turned only for a correlation clearly below 0). Limits are the replicate values at
// positions trunc(0.025 B) + 1 and trunc(0.975 B) (at least 1) in ascending order. Only those tails
// are kept, so memory grows with the share of replicates below and above the limits and not with N
// x N x B. With fewer rows than columns a replicate forms only the axes the matching can take
// (WideSvd), about M^2 N operations and M N values, and gives the limits of all N axes formed.
// A replicate whose column deviation ("Correlation") or total variance is rounding residue of
// its data stops the bootstrap as a zero one does. progress runs every progressEvery
// replicates.
BootstrapResult bootstrap(const TarrayDD& bootFrom, int M, int N, const TarrayDD& V, int numcomp,
                          bool correlation, int bootn, const Progress& progress = {},
                          int progressEvery = 100);

// The tails of many streams of replicate values, each stream receiving one value per replicate:
// the lowCap smallest and the highCap largest values seen, enough for the order statistics at
// positions lowCap and B - highCap + 1 of B replicates without keeping the B values.
class BootTails {
public:
    BootTails(int streams, int lowCap, int highCap);
    // The values of one replicate go in stream by stream; then next() counts the replicate.
    void push(int stream, double x);
    void next() { ++count_; }
    // The lowCap-th smallest and the highCap-th largest value of a stream (once at least
    // lowCap, respectively highCap, replicates have been counted).
    double lower(int stream) const;
    double upper(int stream) const;

private:
    int lowCap_, highCap_;
    int count_ = 0;
    std::vector<double> low_, high_;
};

// The 1-based positions of the lower and upper limit among B sorted replicates.
void bootPositions(int B, int& lo, int& hi);

// Pearson correlation of column un of u with column vn of v over rows 1..M (the
// cross-product covariance over the two deviations); 0 when either column has no spread (a
// deviation within the rounding of the column's largest magnitude), with zeroSpread set.
double corrvec(const TarrayDD& u, const TarrayDD& v, int M, int un, int vn, bool& zeroSpread);
// The same, a column also having no spread when its deviation is within the rounding its entries
// carry (uRounding, vRounding: absolute, from the decomposition that formed the column).
double corrvec(const TarrayDD& u, const TarrayDD& v, int M, int un, int vn, bool& zeroSpread,
               double uRounding, double vRounding);

}  // namespace pca
