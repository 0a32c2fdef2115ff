// Canonical correspondence analysis (ter Braak 1986, Ecology 67: 1167-1179; Legendre & Legendre
// 2012, Numerical Ecology, 3rd ed., 11.2): the species table's standardised residuals from
// independence (as in correspondence analysis) regressed, with the sites' weights, on the
// environmental variables; the eigenanalysis of the fitted values gives the constrained axes.
// A permutation test of each eigenvalue and of their sum shuffles the sites' environmental rows.
//
// The environmental variables are centred and scaled with the site weights w_i = f_i. / f..
// (their weighted means and standard deviations), so that the fitted values have weighted
// mean zero and the eigenvalues do not depend on a variable's origin (a temperature in degrees
// Celsius or in kelvin gives the same analysis).
//
// The fitted values Y^ = H Q^ (H the weighted projection onto the variables) have at most
// rank M, so their P x P cross-product matrix Y^'Y^ = Q^'HQ^ is not decomposed as it stands:
// with H = A A' (A = Xw V D^-1/2 from the eigenanalysis of Xw'Xw, directions whose eigenvalue
// is below 1e-6 of the largest dropped, as a pseudo-inverse drops them), its non-zero
// eigenvalues are those of the small matrix (A'Q^)(A'Q^)', and its eigenvectors
// u_k = Q^'A w_k / sqrt(lambda_k). Both eigenanalyses are Householder + QL (tred2, tqli).
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>

#include "core/arrays.h"
#include "core/progress.h"

namespace cca {

// Permutation counts the window accepts.
inline constexpr int minPermutations = 2;
inline constexpr int maxPermutations = 99999;

struct Result {
    QString error;            // why the analysis was refused, empty when it succeeded
    int N = 0, M = 0, P = 0;  // sites, environmental variables, species
    int numaxes = 0;          // min(P - 1, M, N - 1)
    TarrayD fi, fj;           // [1..N] site totals, [1..P] species totals
    double fpp = 0.0;         // grand total
    TarrayDD Qb;              // [1..N][1..P] standardised residuals
    TarrayD lambda;           // [1..P] eigenvalues, descending; 0 beyond the fitted rank
    TarrayDD U;               // [1..P][1..numaxes] eigenvectors of the fitted cross-products
    TarrayDD Vhat;            // [1..N][1..numaxes] site scores (weighted averages of species)
    TarrayDD Cor;             // [1..M][1..numaxes] correlations of the variables with Vhat
    // Sum of the eigenvalues of axes 1..numaxes.
    double trace() const;
};

// The analysis of the environmental values X[1..N][1..M] and the species counts F[1..N][1..P]
// (missing cells already filled). rownames and speciesnames name the sites and species in the
// messages: "Zero row total for row <name>", "Zero column total for column "<name>"",
// "Zero standard deviation" (a variable or a site score without spread), "svd fail".
// progress runs at the stages of the computation (done out of 100).
Result analyse(const TarrayDD& X, const TarrayDD& F, int N, int M, int P,
               const QStringList& rownames, const QStringList& speciesnames,
               const Progress& progress = {});

// Scores on axis k (1..numaxes) in the plot's and table's two scalings: species at
// U_jk / sqrt(fj/fpp) (times sqrt(lambda_k) with type 2), sites at Vhat_ik times
// sqrt(lambda_k) (as they are with type 2).
double speciesScore(const Result& r, int j, int k, bool type2);
double siteScore(const Result& r, int i, int k, bool type2);

struct PermutationResult {
    // Empty when the test ran; "svd fail" when a permuted analysis could not be made, the
    // analysis's error when it failed, "Illegal permutation N value" for n < 1.
    QString error;
    int n = 0;         // permutations
    TarrayD pvec;      // [1..numaxes] p of each eigenvalue
    double trace = 0;  // sum of the observed eigenvalues
    double tracep = NAN;
};

// The permutation test of the analysis r of X: n times the sites' environmental rows are
// shuffled (N swaps of two rows drawn with the run-time generator, continuing from the last
// order) and the eigenvalues found again; p_k = (number of permuted lambda_k reaching the
// observed one + 1)/(n + 1), likewise for the sum over the numaxes axes. A permuted value that
// equals the observed one in exact arithmetic counts as reaching it (values are compared
// within 1e-10 of the largest eigenvalue). progress runs every 100 permutations. The loop
// allocates nothing.
PermutationResult permutation(const Result& r, const TarrayDD& X, int n,
                              const Progress& progress = {});

}  // namespace cca
