// Dense linear algebra on 1-based matrices ([row][column], element 0 ignored): singular value
// decomposition, Gauss-Jordan inversion, symmetric eigenanalysis, LU determinant and the
// principal axes of 2-D and 3-D point sets.
//
// The routines never throw. A failure shows its fixed error box and, where the routine has one,
// sets an error flag to 1 that it never clears (the caller clears it before the call).
#pragma once

#include <QString>
#include <vector>

#include "core/arrays.h"
#include "core/progress.h"

// sqrt(a^2 + b^2) without destructive overflow or underflow.
double pythag(double a, double b);
long double pythagext(long double a, long double b);

// The smaller of a and b (two names for the same routine).
int imin(int a, int b);
int imin2(int a, int b);

// |a| when b >= 0, -|a| when b < 0 (two names for the same routine).
double signab(double a, double b);
double signab2(double a, double b);

// The box of svdcmp and svdright after 100 QR passes without convergence.
inline const QString svdFailureText = QStringLiteral("SVD did not converge");

// Singular value decomposition a[1..m][1..n] = U diag(w) V^T (Golub-Reinsch). a is replaced by
// U (m x n), w[1..n] receives the singular values (not sorted), v[1..n][1..n] receives V.
// m may be smaller than n. At most 100 QR passes per singular value; beyond that the box
// "SVD did not converge", error = 1 and an immediate return with a, w, v partly transformed.
// progress runs before each row or column of each stage (3n + min(m, n) steps).
void svdcmp(TarrayDD& a, int m, int n, TarrayD& w, TarrayDD& v, int& error,
            const Progress& progress = {});
// svdcmp without its box, for a computation that reports its failure itself: the box's text
// when the decomposition fails, empty when it succeeds.
QString svdcmpError(TarrayDD& a, int m, int n, TarrayD& w, TarrayDD& v,
                    const Progress& progress = {});
// svdcmp of a wide matrix for a caller that needs few of its right vectors: the singular
// values and every right vector the same to the last bit as svdcmp gives them, computed by the
// same operations, at a cost that grows with the vectors used. Of the n right vectors of an
// m x n matrix (m < n) the decomposition forms the first min(m + 1, n), which span the bidiagonal
// its QR passes rotate (O(m^2 n) in all); each of the others has the singular value 0, stays the
// product of the m Householder reflections with a unit vector, and is formed on request (axis,
// O(m n)). project gives the products of a vector with all of those at once, through the
// reflections (O(m n)), to rounding of them: enough to tell which of them can matter. U is not
// formed. Data that are not finite (or overflow) are decomposed by svdcmp itself and all n
// vectors formed.
class WideSvd {
public:
    // Decomposes a[1..m][1..n] (destroyed), 1 <= m < n. A failure is that of svdcmp: its box
    // (unless quiet), error = 1 and w and the vectors incomplete.
    void decompose(TarrayDD& a, int m, int n, int& error, bool quiet = false);
    // The singular values w[1..n] in svdcmp's order (unsorted); w[j] = 0 beyond the formed ones.
    const TarrayD& w() const { return w_; }
    int formed() const { return formed_; }  // vectors 1..formed() are held
    // Right vector j (column j of svdcmp's V), n values: v[0..n - 1] = V[1..n][j].
    const double* formedAxis(int j) const { return axes_.data() + std::size_t(j - 1) * n_; }
    void axis(int j, double* out) const;
    // out[j - 1] := x . (right vector j), x[0..n - 1], for j = formed() + 1..n (other entries are
    // work space), to within a few m n machine epsilons of the dot products of the formed vectors.
    void project(const double* x, double* out) const;

private:
    void reflect(int j, double* out) const;

    int m_ = 0, n_ = 0, formed_ = 0;
    TarrayD w_, rv1_;
    std::vector<double> rows_, vecs_;  // reflection i: its row and its vector, n each
    std::vector<char> reflects_;       // reflection i is not the identity
    std::vector<double> axes_;         // the formed vectors, n each
    TarrayDD copy_, fullV_;            // the fallback through svdcmp
};

// The same in extended precision, without progress.
void svdcmpext(TarrayEE& a, int m, int n, TarrayE& w, TarrayEE& v, int& error);

// x[1..n] solving A x = b from A = U diag(w) V^T (u m x n, w[1..n], v n x n, b[1..m]). Terms
// with w[j] = 0 are dropped. mp is not used; np (>= n) sizes the work vector.
void svbksb(const TarrayDD& u, const TarrayD& w, const TarrayDD& v, int m, int n, int mp, int np,
            const TarrayD& b, TarrayD& x);
void svbksbext(const TarrayEE& u, const TarrayE& w, const TarrayEE& v, int m, int n, int mp, int np,
               const TarrayE& b, TarrayE& x);

// Sorts a decomposition by descending singular value (Shell sort; columns of u over rows 1..m
// and of v over rows 1..n move along), then negates column pairs of u and v whose elements are
// mostly negative.
void svdreorder(TarrayDD& u, TarrayDD& v, TarrayD& w, int m, int n);

// Gauss-Jordan elimination with full pivoting: a[1..n][1..n] becomes its inverse and
// b[1..n][1..m] the solutions of a X = b (m = 0: inversion only, b not touched). A singular or
// ill-conditioned matrix shows its box unless quiet, sets error = 1 and returns at once with a
// and b partly transformed. The elimination runs on the matrix with its rows and columns
// scaled by powers of two (exact; the inverse and the solutions are unscaled exactly), so that
// no row's or column's units decide a pivot. A pivot is ill-conditioned when it lies within the
// rounding its row gathers over the elimination (4 n units in the last place of the largest open
// entry the row has had): a matrix singular in exact arithmetic is refused at any magnitude,
// offset or scaling of its rows and columns, and a regular one is inverted. An inverse beyond
// the double range is refused as ill-conditioned.
void gaussj(TarrayDD& a, int n, TarrayDD& b, int m, int& error, bool quiet);
// gaussj without its box, for a computation that reports its failure itself: the box's text
// ("Error in Gauss - singular matrix" or "... - ill conditioned matrix") on a failure, empty when
// the system is solved.
QString gaussjError(TarrayDD& a, int n, TarrayDD& b, int m);

// Rotates the points (x[i], y[i]), i = 1..n, about the origin so that their first principal
// axis becomes the horizontal axis. Needs n >= 2 (fewer points are left as they are).
void principal2d(TarrayD& x, TarrayD& y, int n);
// Replaces each point (x[i], y[i], z[i]) by its coordinates on the three principal axes in
// descending order of variance. Needs n >= 2 (fewer points are left as they are).
void principal3d(TarrayD& x, TarrayD& y, TarrayD& z, int n);

// Eigenvalues d[1..n] (not sorted) and eigenvectors (columns of v) of the symmetric a[1..n][1..n]
// by cyclic Jacobi rotations. The upper triangle of a is destroyed; its diagonal and lower
// triangle stay. nrot receives the number of rotations. d and v must have n + 1 elements (rows).
// After 50 sweeps: box "Jacobi did not converge" and the current d and v are returned. progress
// runs before each row of each sweep (total 0: the number of sweeps is not known).
void jacobi(TarrayDD& a, int n, TarrayD& d, TarrayDD& v, int& nrot, const Progress& progress = {});

// Sorts d[1..n] into descending order and the columns of v (rows 1..n) along with it.
void eigsrt(TarrayD& d, TarrayDD& v, int n);
// Sorts w[1..n] into descending order; columns of u move over rows 1..n, of v over rows 1..m.
void svdsort(TarrayD& w, TarrayDD& u, TarrayDD& v, int n, int m);

// Householder reduction of the symmetric a[1..n][1..n] (diagonal and lower triangle read) to
// tridiagonal form: diagonal d[1..n], subdiagonal e[2..n]. a becomes the orthogonal transform.
void tred2(TarrayDD& a, int n, TarrayD& d, TarrayD& e);
// Eigenvalues (into d) and eigenvectors (columns of z) of the symmetric tridiagonal matrix with
// diagonal d[1..n] and subdiagonal e[2..n]; z enters as the transform of tred2 or the identity.
// e is destroyed. Box "Eigenanalysis did not converge" after 100000 iterations on one value.
void tqli(TarrayD& d, TarrayD& e, int n, TarrayDD& z);
// Eigenvalues d[1..n] (unsorted) and eigenvectors (columns of v) of the symmetric a by tred2 and
// tqli; a is destroyed. d is resized to n + 1; v must have n + 1 rows of n + 1 elements. The
// last parameter takes the place of jacobi's rotation count and is not used.
void symeigen(TarrayDD& a, int n, TarrayD& d, TarrayDD& v, int unused = 0);
// Eigenvalues d[1..n] of the symmetric a in descending order, equal to those of symeigen followed
// by eigsrt, and the unit eigenvectors of the first k of them in columns 1..k of v (columns
// k + 1..n are 0); a is destroyed. The same reduction and rotations as symeigen, but the
// rotations are applied to the k wanted vectors only: O(n^3) for the reduction plus O(k n^2),
// and the vectors agree with symeigen's to rounding (signs included). v must have n + 1 rows
// of n + 1 elements. After the box "Eigenanalysis did not converge" v is all 0. progress runs
// before each row of the reduction, each eigenvalue of the iterations and each reflection applied
// to a block of 32 vectors (total given).
void symeigenLeading(TarrayDD& a, int n, int k, TarrayD& d, TarrayDD& v,
                     const Progress& progress = {});

// LU decomposition of a[1..n][1..n] in place (Crout, implicit partial pivoting). d = +1 or -1 by
// the parity of the row interchanges; the determinant is d times the product of the diagonal.
// False when a row is entirely zero (a left unchanged, d = 1).
bool ludet(TarrayDD& a, int n, double& d);
