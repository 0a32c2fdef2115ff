// The cubic smoothing spline of points whose y values carry standard deviations (Reinsch's
// criterion), its evaluation and a test of monotonicity: de Boor's SMOOTH, SETUPQ, CHOL1D, PPVALU
// and INTERV (A Practical Guide to Splines, 1978, ch. XIV and VII), with their names and steps.
#pragma once

#include <QString>
#include <cmath>
#include <memory>
#include <vector>

#include "core/arrays.h"
#include "core/progress.h"

namespace deboor {

// What the routines share between calls: err (1 when the secant iteration of smooth stalled, 2
// when it ran out of steps; 0 otherwise) and ilo, the interval where the last search ended.
struct SplineState {
    int err = 0;
    int ilo = 1;
};

// The secant iteration of smooth stops after this many solves (err 2).
inline constexpr int smoothMaxIterations = 200;

// Band matrix and right-hand side of the smoothing system. v[1..npoint][1..7], qty[1..npoint].
void setupq(const TarrayD& x, const TarrayD& dx, const TarrayD& y, int npoint, TarrayDD& v,
            TarrayD& qty);

// The balance p of fit against smoothness and its complement 1 - p. The secant iteration of
// smooth runs on q = p/(1 - p), and p = q/(1 + q), 1 - p = 1/(1 + q) are formed from q apart:
// 1 - p taken from a p near 1 keeps only the digits p leaves it (at q near 1e8 half of them),
// and the smoothness term 6(1 - p) Q'D²Q then carries that error into every fitted value.
// q = infinity is p = 1 (interpolation).
struct Balance {
    double p = 0, omp = 1;  // p and 1 - p
};
inline Balance balanceOfQ(double q) {
    if (std::isinf(q)) return {1, 0};
    return {q / (1 + q), 1 / (1 + q)};
}

// Solves (6(1-p) Q'D²Q + p R) u = qty by LDL' of the pentadiagonal band and forms qu = Q u.
void chol1d(const Balance& b, TarrayDD& v, const TarrayD& qty, int npoint, TarrayD& u, TarrayD& qu);
// The same for a p given alone (1 - p formed from it).
inline void chol1d(double p, TarrayDD& v, const TarrayD& qty, int npoint, TarrayD& u, TarrayD& qu) {
    chol1d(Balance{p, 1 - p}, v, qty, npoint, u, qu);
}

// The powers of two the spline routines divide the points by: x by 2^ex near the range of x, y
// and dy by 2^ey near the largest dy. The spline of the scaled points is the scaled spline (the
// bound on the weighted residual sum does not depend on the scale), and its balance moves with
// the scales exactly: q = p/(1 - p) of the scaled points is 2^(3 ex - 2 ey) times the
// data's, at every step of the secant iteration (its start and its steps are linear in q), so
// that the iteration stops at the same spline. The balance is formed from q without rounding
// 1 - p (Balance): on points near 1E-150 unscaled, q is near 1E300, and on points whose range
// is large q is far above 1 in either units. Scaled, q stays within range at any magnitude.
struct SplineScale {
    int ex = 0, ey = 0;
};
// For x[1..npoint] increasing and dy[1..npoint]; 0, 0 for npoint < 2.
SplineScale splineScale(const TarrayD& x, const TarrayD& dy, int npoint);
// xs = x 2^-ex, ys = y 2^-ey, dys = dy 2^-ey, [1..npoint] (exact).
void scalePoints(const SplineScale& sc, const TarrayD& x, const TarrayD& y, const TarrayD& dy,
                 int npoint, TarrayD& xs, TarrayD& ys, TarrayD& dys);

// The smoothing spline of the npoint points (x strictly increasing, dy > 0) for the bound s into
// a[1..npoint][1..4] (value, first, second and third derivative at each left end); the result is
// the weighted residual sum achieved. Fitted on the points scaled by splineScale, the
// coefficients then taken back to the data's units. O(npoint) per solve.
double smooth(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int npoint, double s,
              TarrayDD& a, SplineState& state);

// Work arrays of smooth for up to capacity points: a fit that reuses them allocates nothing.
struct SmoothWork {
    TarrayDD v;
    TarrayD qty, u, qu;
    TarrayD xs, ys, dys;  // the scaled points
    void reserve(int npoint);
};

// smooth on the work arrays w; a is resized only when it is smaller than [npoint + 1][5].
double smooth(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int npoint, double s,
              TarrayDD& a, SplineState& state, SmoothWork& w);
// smooth without the coefficients' way back: a in the units of the points scaled by sc (x 2^-ex,
// y 2^-ey), which hold every coefficient in range. In the data's units the third derivative is
// y/x^3: of points near 1E-155 it lies beyond the double range, near 1E160 below it.
double smoothScaled(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int npoint, double s,
                    TarrayDD& a, SplineState& state, SmoothWork& w, SplineScale& sc);
// The value at x of the spline of smoothScaled (breaks xs = the points' x 2^-ex, coefficients
// coef[1..4][1..l] in the scaled units), in the data's units.
double ppvaluScaled(const SplineScale& sc, const TarrayD& xs, const TarrayDD& coef, int l, double x,
                    SplineState& state);

// The interval search on xt[1..lxt] starting at state.ilo (de Boor's INTERV).
void interv(const TarrayD& xt, int lxt, double x, int& left, int& mflag, SplineState& state);
// The jderiv-th derivative at x of the piecewise polynomial of order k with l pieces, breaks
// brk[1..l+1] and coefficients coef[1..k][1..l] (de Boor's PPVALU).
double ppvalu(const TarrayD& brk, const TarrayDD& coef, int l, int k, double x, int jderiv,
              SplineState& state);
// Whether the cubic with l pieces is monotone (a derivative zero inside a piece or at its left
// end counts as not monotone).
bool monotone(const TarrayD& brk, const TarrayDD& coef, int l);

// ---- The smoothing spline window's computations ----

// Merges the runs of equal x of the n points sorted by x, in place: each run becomes one point
// with y = sum(w y) / sum(w) and s(y) = 1 / sqrt(sum(w)), w = 1 / s(y)^2, keeping the run's
// first ind (when ind is given). Returns the number of points left.
int mergeTies(TarrayD& x, TarrayD& y, TarrayD& dy, TarrayD* ind, int n);

// The points sorted by x with ties merged: x, y, dy, ind [1..n] (ind the row of each point's
// first member).
struct Merged {
    TarrayD x, y, dy, ind;
    int n = 0;
};
Merged sortAndMerge(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int npoints);

// Leave-one-out candidates: sf = 0.025 i, i = 0..400.
inline constexpr int crossvalCandidates = 401;
inline constexpr double crossvalStep = 0.025;

// The band system of setupq and chol1d kept column by column in contiguous vectors (h, v5..v7 the
// constant columns 4..7, d, e1, e2 the factored columns 1..3), for the cross-validation's many
// solves: the same operations in the same order as setupq and chol1d, so the same results.
struct Band {
    TarrayD h, v5, v6, v7, d, e1, e2, qty, u, qu;
    void reserve(int npoint);
};
void setupBand(const TarrayD& x, const TarrayD& dx, const TarrayD& y, int npoint, Band& b);
// chol1d on b; returns 36 sum((qu_i dx_i)^2), the weighted residual sum before the factor
// 1/(1 + q)^2 of smooth.
double solveBand(const Balance& bal, Band& b, const TarrayD& dx, int npoint);
inline double solveBand(double p, Band& b, const TarrayD& dx, int npoint) {
    return solveBand(Balance{p, 1 - p}, b, dx, npoint);
}

// One lane's work arrays for the leave-one-out fits of crossvalidate.
struct CrossvalScratch {
    Band band;
    TarrayD xs, ys, dys;
    TarrayDD coef;
    void reserve(int n);
};

// The leave-one-out systems of several points side by side (defined with crossvalidate).
struct LaneBand;

// Work arrays of crossvalidate for up to capacity points; after a call, sum[c] and valid[c] hold
// each candidate's sum of squared errors and whether it is valid.
struct CrossvalWork {
    std::vector<CrossvalScratch> scratch;          // one per lane of each thread
    std::vector<std::shared_ptr<LaneBand>> lanes;  // one per thread
    std::vector<double> sum, d2;                   // d2, ok: per point and candidate on threads
    std::vector<char> valid, ok;
    TarrayD xs, ys, dys;  // the scaled points
    void reserve(int n, int threads = 1);
};

// The cross-validated smoothing factor of the n sorted, distinct points: for every candidate sf
// and every interior point j the spline with S = sf^2 (n - 1) is fitted to the other n - 1
// points and (f(x_j) - y_j)^2 summed; a candidate is invalid when a fit fails (stall or no
// convergence) or, with monotoneOnly, is not monotone. The result is the valid candidate with the
// smallest sum (the smallest sf among equal sums), 0 with n <= 2, -1 when none is valid.
// The leave-one-out fits of one point share their band matrix and straight-line solve over all
// candidates, and each candidate's secant iteration starts from the previous candidate's last
// two solves, so that most candidates take one solve or none. Once a candidate is invalid, the
// later points skip it. Without the monotone restriction (and with n >= 5) the points are fitted
// eight at a time side by side in vector registers, on threads threads (0: one per CPU the
// process may use), all candidates each, and the sums are added in point order; from the first
// point where a fit fails on, the points are fitted one by one with the candidates still valid.
// The result and the sums are thus those of fitting the points one by one, to the last bit,
// whatever the thread count. Under the monotone restriction, where fits fail early and often,
// the points are fitted one by one. The fits run on the points scaled by splineScale; sum is in
// the data's units.
double crossvalidate(const TarrayD& x, const TarrayD& y, const TarrayD& dy, int n,
                     bool monotoneOnly, CrossvalWork& work, int threads = 1);

// The fitted spline for a bound S = sf^2 N on the merged points: a [1..N][1..4], its transposed
// coefficients coef [1..4][1..N - 1], the residual sum achieved, the error msgNoConvergence when
// smooth stalled or did not converge or fewer than two points were given (the values below are
// then NaN), the spline at each used row's x (expy), at the positions interpx (interpy) and
// their consecutive differences (diff).
inline constexpr const char* msgNoConvergence =
    "The smoothing spline does not converge for this smoothing factor";
// a and coef are in the units of the points scaled by sc (smoothScaled), with the breaks xs;
// splineValue evaluates the spline in the data's units.
struct Fit {
    TarrayDD a, coef;
    TarrayD xs;
    SplineScale sc;
    double f = NAN;
    QString error;
    TarrayD expy, interpy, diff;
};
Fit fit(const Merged& m, double sf, const TarrayD& x, int npoints, const TarrayD& interpx,
        int ninterp);
// The fitted spline at x (fit without error, at least two points).
double splineValue(const Fit& f, double x, SplineState& state);

// The window's standard normal deviates (polar method) drawn from the run-time library's
// generator, with the second deviate of each pair kept.
struct NormalDeviates {
    bool iset = false;
    double gset = 0;
    double next();
};

// What the bootstrap resamples: the used rows' x, y, dy (s(y)), dx1, dx2 (columns 5 and 6) and
// dy2 (column 7), the number of data columns, the evaluation positions and the band's range.
struct BootInput {
    TarrayD x, y, dy, dx1, dx2, dy2;
    int npoints = 0;
    int ncols = 2;
    TarrayD interpx;
    int ninterp = 0;
    double xlo = 0, xhi = 0;
    bool monotoneOnly = false;
    int replicates = 1000;
    int maxAttempts = 2000;
    // Threads that fit replicates (0: one per CPU the process may use). The resamples are drawn on
    // the calling thread in the serial order first, so the results do not depend on this count.
    int threads = 0;
};

inline constexpr int bandPoints = 50;

// 95 % points of the replicates' splines: at interpx (interplo/hi [1..ninterp]), of the
// differences (difflo/hi [1..ninterp - 1]) and on the band abscissae confx [1..50]; the error
// msgBootstrapFailed when maxAttempts attempts did not give the replicates.
inline constexpr const char* msgBootstrapFailed = "Bootstrapping failed";
struct BootResult {
    QString error;
    TarrayD interplo, interphi, difflo, diffhi, confx, conflo, confhi;
};

// Each replicate resamples every row (x within its boundaries or with its deviation when there
// are 6 or more columns; y + a normal deviate times dy2 with 7 or more columns, else times dy),
// sorts and merges ties as the main fit, chooses its factor by crossvalidate (an attempt without
// a valid candidate is drawn again) and is fitted with S = sf^2 N; the limits are the 25th and
// 975th of 1000 sorted values (the 2.5 and 97.5 percentage points for other counts). Progress is
// reported on the calling thread only.
BootResult bootstrap(const BootInput& in, NormalDeviates& normal, const Progress& progress = {});

}  // namespace deboor
