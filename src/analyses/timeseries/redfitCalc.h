// The REDFIT window's computation (Schulz and Mudelsee 2002, Computers & Geosciences 28:421):
// the spectrum of an unevenly sampled series by Lomb-Scargle periodograms averaged over
// half-overlapping segments (Welch's overlapped segment averaging) with a choice of five data
// windows, the persistence time tau of the series' AR(1) red noise fitted on its own sampling
// times, and the red-noise levels: chi-square levels of the theoretical AR(1) spectrum,
// optional Monte Carlo levels and bias correction from AR(1) surrogates, the critical
// false-alarm level and a runs test.
//
// The surrogates share the data's sampling times, so everything that depends on the times
// alone is computed once per computation (SegmentTables): window weights, the Lomb phases and
// the sums of squared cosines and sines per segment and frequency, bounded by
// n50 (nseg + 4 nfreq) values. The cosines and sines of each point are then stepped from one
// frequency to the next by rotation (no trigonometric call and no table of nseg x nfreq x n50
// values), for a block of surrogates at once.
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>
#include <vector>

#include "core/arrays.h"
#include "core/progress.h"

namespace redfit {

// The items of the "Window" list.
enum WindowKind { winRectangle = 0, winWelch, winHanning, winTriangle, winBlackmanHarris };
inline constexpr int windowKindCount = 5;
// The names of the window kinds, in the enum's order (the window's list).
inline constexpr const char* windowKindNames[windowKindCount] = {"Rectangle", "Welch", "Hanning",
                                                                 "Triangle", "Blackman-Harris"};

inline constexpr int maxPoints = 6000;
// Surrogates whose spectra are summed in one pass over the tables (divides 100 and 1000).
inline constexpr int redfitBlock = 20;

// The series of a selection of one or two columns: pairs as series::timeValuePairs gives them,
// the mean of the values removed, sorted by time. Refusals, in order: "One or two columns must
// be selected", "Equal number of values in the two columns required", "Max N=6000 for REDFIT ",
// "More than one value pair must be given", "Duplicate time values not supported".
struct RedfitSeries {
    TarrayD t{0.0}, x{0.0};  // [1..np]
    int np = 0;
    QString error;
};
RedfitSeries redfitSeries(const Tcolumns& columns);

// The segment geometry of np points (times t[1] < ... < t[np]) for the options.
struct Geometry {
    int np = 0, n50 = 0, nseg = 0, nfreq = 0;
    double ofac = 0, hifac = 0, avgdt = 0, tp = 0, df = 0, wz = 0, fnyq = 0;
    // First point of segment s (1..n50) is start(s) + 1.
    int start(int s) const { return int(std::trunc((s - 1) * nseg / 2.0)); }
};
Geometry geometry(const TarrayD& t, int np, double ofac, double hifac, int n50);

// Window weights of one segment (times ts[1..nseg]) into w[1..nseg]: by the effective position
// j = nseg (t - t_first)/(t_last - t_first), scaled so that their squares sum to nseg.
void winwgt(const TarrayD& ts, int nseg, int iwin, TarrayD& w);
// The 6-dB bandwidth df ofac factor, and the equivalent degrees of freedom of n50 segments.
double winbw(int iwin, double df, double ofac);
double getdof(int iwin, int n50);

// What the spectrum needs of the sampling times, per segment s and frequency i (flat, 0-based
// at (s - 1) nfreq + i - 1): the Lomb phase wtau and the sums CC, SS, TT of the table entries.
struct SegmentTables {
    Geometry g;
    int iwin = 0;
    std::vector<double> ww;  // (s - 1) nseg + k - 1: weight of point k of segment s
    std::vector<double> wtau, cc, ss, tt;
    std::vector<double> stepc, steps;  // (s - 1) nseg + k - 1: cos and sin of wz t_k
};
SegmentTables buildTables(const TarrayD& t, const Geometry& g, int iwin);

// Working space of the spectrum of a block of series sharing the tables: sized once, reused
// by every call (no allocation per surrogate).
class SpectrumWorker {
public:
    explicit SpectrumWorker(const SegmentTables& tables, int block = 1);
    int block() const { return block_; }
    // The segment-averaged spectra of the series xs[b][1..np], b = 0..count - 1 (count <=
    // block), with the times t[1..np] of the tables: gxx[b][1..nfreq], scaled by
    // 2/(ofac n50 nseg df).
    void spectra(const TarrayD& t, const std::vector<const TarrayD*>& xs,
                 std::vector<TarrayD>& gxx);

private:
    const SegmentTables& tb_;
    int block_;
    TarrayD ts_, xs_, c_, s_;
    std::vector<double> xb_;  // windowed values, [k][b]
    std::vector<double> sumA_, sumB_, sumX_;
};

// spectr: the segment-averaged spectrum of one series; frq[1..nfreq] = (i - 1) df.
void spectr(const SegmentTables& tables, const TarrayD& t, const TarrayD& x, TarrayD& frq,
            TarrayD& gxx);

// ---- Persistence (AR(1) fit for uneven spacing) ----

// State of one persistence estimation: the error flag, whether a warning may still be given
// (each warning given clears it) and the texts of the error boxes it wants shown, in the order
// they arose (the estimation goes on after most of them).
struct TauState {
    int ierr = 0;
    bool showerr = true;
    QStringList notices;
};
double ls(double a, const TarrayD& t, const TarrayD& x, int n);
// Brent's method on ls over the bracket (ax, bx, cx) (core/minimize1d.h, absolute tolerance
// 1e-18); after 100 iterations it sets st.ierr and adds a message.
double brent(double ax, double bx, double cx, double tol, double& xmin, const TarrayD& xfunc,
             const TarrayD& yfunc, int nfunc, TauState& st);
void minls(int n, const TarrayD& t, const TarrayD& x, double& amin, int& nmu_, TauState& st);
void rhoest(int n, const TarrayD& x, double& rho);
void avevar(const TarrayD& data, int n, double& ave, double& vvar);
// True when the segment gave an estimate (tau, rhoavg set).
bool tauest(const TarrayD& t, const TarrayD& x, int n, double& tau, double& rhoavg, TauState& st);
// The persistence time of the whole series; NAN when no segment gave an estimate, when an
// error stopped the search (st.ierr = 1), or when the mean corrected autocorrelation lies
// outside (0, 1).
double gettau(const TarrayD& t, const TarrayD& x, int np, int n50, TauState& st);

// ---- The red-noise test ----

// A standard normal deviate by the polar method on the run-time library's generator, keeping
// the second deviate of each pair.
struct NormalGenerator {
    int iset = 0;
    double gset = 0;
    double next();
};
// One AR(1) surrogate on the times t[1..np]: red[1] = N(0,1), red[i] = exp(-d/tau) red[i-1] +
// sqrt(1 - exp(-2d/tau)) N(0,1), d = t[i] - t[i-1].
void makear1(const TarrayD& t, int np, double tau, NormalGenerator& gen, TarrayD& red);

struct RedfitOptions {
    int iwin = winRectangle;
    double ofac = 2;
    int n50 = 2;
    bool mctest = false;
    double hifac = 1;
};

struct RedfitResult {
    // Why the computation stopped (a refusal of the series for these options, or the failed
    // persistence estimation), for an error box; empty when computed. Nothing else is valid then.
    QString error;
    // Error boxes of the persistence estimation, in order, shown before error; the result
    // stands after them when error is empty.
    QStringList notices;
    Geometry g;
    int nout = 0;
    double tau = NAN, rho = NAN, varx = NAN, dof = NAN;
    double fac80 = NAN, fac90 = NAN, fac95 = NAN, fac99 = NAN, faccrit = NAN;
    double bandwidth = NAN, falseAlarm = NAN;
    TarrayD freq{0.0}, gxx{0.0}, gxxc{0.0}, gredth{0.0}, corr{0.0};
    TarrayD ci80{0.0}, ci90{0.0}, ci95{0.0}, ci99{0.0};  // with the Monte Carlo test only
    bool mctest = false;
    int runs = 0, runsLower = 0, runsUpper = 0;
    bool runsShown = false;  // Rectangle, ofac 1, one segment and Monte Carlo
};

// The whole analysis. nsim = 1000 surrogates with the Monte Carlo test, else 1. Refusals
// (in error): fewer than 5 points per segment ("Too few values per segment: use fewer
// segments"). A failed persistence estimation gives its notices and the error " Error in GETTAU";
// a series whose persistence cannot be estimated otherwise is refused with "The persistence
// time could not be estimated". progress every 100 surrogates.
RedfitResult redfit(const TarrayD& t, const TarrayD& x, int np, const RedfitOptions& o,
                    const Progress& progress = {});

}  // namespace redfit
