// FIR filter design by the Parks-McClellan algorithm (Remez exchange on a dense frequency
// grid) for linear-phase filters with even symmetry, the filter types of the FIR filter window,
// the frequency response and the zero-delay application to a series. Frequencies are in
// cycles per sample, 0 to 0.5.
#pragma once

#include "core/arrays.h"

namespace filter {

// Grid points per extremal per unit of half band.
inline constexpr int gridDensity = 16;
inline constexpr int maxIterations = 80;

// The dense grid of the bands (edges bands[2b], bands[2b + 1]) with step 0.5/(16 r); returns
// its size and fills Grid, D and W.
int CreateDenseGrid(int r, int numtaps, int numband, const TarrayD& bands, const TarrayD& des,
                    const TarrayD& weight, TarrayD& Grid, TarrayD& D, TarrayD& W);
// Ext[i] := i (gridsize - 1) div r.
void InitialGuess(int r, TarrayI& Ext, int gridsize);
// x, the barycentric weights ad, and the amplitudes y at the extremals.
void CalcParms(int r, const TarrayI& Ext, const TarrayD& Grid, const TarrayD& D, const TarrayD& W,
               TarrayD& ad, TarrayD& x, TarrayD& y);
// The interpolated amplitude at freq.
double ComputeA(double freq, int r, const TarrayD& ad, const TarrayD& x, const TarrayD& y);
void CalcError(int r, const TarrayD& ad, const TarrayD& x, const TarrayD& y, int gridsize,
               const TarrayD& Grid, const TarrayD& D, const TarrayD& W, TarrayD& E);
// The new extremals into Ext (r + 1 of them).
void Search(int r, TarrayI& Ext, int gridsize, const TarrayD& E);
bool Converged(int r, const TarrayI& Ext, const TarrayD& E);
// Even-symmetry coefficients h[0..N-1] from the amplitude samples A[0..N div 2].
void FreqSample(int N, const TarrayD& A, TarrayD& h);

// Fills h[0 .. numtaps - 1]; returns false when the exchange did not converge in 80 passes
// (the coefficients of the last pass are kept).
bool remez(TarrayD& h, int numtaps, int numband, const TarrayD& bands, const TarrayD& des,
           const TarrayD& weight);

enum class Type { Lowpass, Highpass, Bandpass, Bandstop };
inline constexpr int typeCount = 4;
// The names of the filter types, in the enum's order.
inline constexpr const char* typeNames[typeCount] = {"Lowpass", "Highpass", "Bandpass", "Bandstop"};

struct Design {
    // The band parameters after the corrections of the filter type.
    double startfreq = 0.0, endfreq = 0.1, transition = 0.02;
    TarrayD bands, des, weight;
    int numband = 0;
};

// Corrects from/to for the type and builds the bands, gains and weights.
Design bandsFor(Type type, double startfreq, double endfreq, double transition);

struct Filter {
    TarrayD h;      // [0..tapn-1]
    TarrayD hspec;  // [1..specN]: gain at (k - 1) 0.5 / specN
    int specN = 0;
    // The exchange did not converge: the coefficients stand, but the window warns that the
    // filter does not seem optimal (not a failure: the data are filtered all the same).
    bool notOptimal = false;
};

// The design and its frequency response.
Filter computeFilter(const Design& d, int tapn);

// vecout[b] := sum h[i] vec[b + a - i], a = tapn div 2, terms outside 1..n counting as 0.
TarrayD filterData(const TarrayD& vec, int n, const TarrayD& h);

}  // namespace filter
