// The computation of the tangent-angle (Hangle) Fourier window: each closed outline is
// optionally smoothed, a smooth curve is fitted through its points segment by segment, its
// tangent angle is sampled at 1024 equally spaced arc-length positions, the trend of one full
// turn is removed, and the complex Fourier coefficients of frequencies 2..24 are kept, after a
// normalisation of the starting point on one harmonic or a matching of all outlines (HMATCH:
// greedy whole-step shifts against the mean of the others; HTREE: agglomerative alignment of
// cluster means by the best continuous shift). Rebuilding an outline from its coefficients
// integrates the angle function and closes the curve by Newton steps.
#pragma once

#include <QString>
#include <QStringList>

#include "core/arrays.h"

namespace hangle {

inline constexpr int NFFT = 1024;
inline constexpr int NCOEFF = 25;  // coefficients of frequencies 2..NCOEFF - 1 are kept

enum class Start { None = 0, Second = 1, Third = 2, Fourth = 3, Hmatch = 4, Htree = 5 };
inline constexpr int startCount = 6;
inline constexpr const char* startNames[startCount] = {
    "None",         "2nd harmonic",       "3rd harmonic",
    "4th harmonic", "Match all (Hmatch)", "Match all (Htree)"};
const QStringList& smoothNames();  // "0", "1", "5", "10", "20", "30"
// The harmonic index SUBPOS normalises on for a start option (0: none).
int normalisationIndex(Start s);

// Warnings of one computation (each given at most as the window's rules say). None stops it:
// "Error: Approach will fail as this is not a simple loop" too is a warning, and the
// coefficients stand.
struct Warnings {
    bool duplicatewarning = false;  // "Warning: Have discarded duplicate of point" given
    bool exceededwarning = false;   // the 90-degree warning given
    QStringList texts;              // the boxes to show, in order
};

// The sampled tangent angle of one outline (row values x1, y1, x2, ... with nvals values).
struct Fit {
    TarrayD AOUT;  // [1..NFFT]
    int N = 0, NM = 0, K0 = 0;
};
Fit SUBFIT(const TarrayD& values, int nvals, const QString& rowName, int NADJ, Warnings& w);

// The coefficients of frequencies 2..NCOEFF - 1 of the sampled angle, re[1..NCOEFF - 2],
// im[...] (entry m: frequency m + 1), with the starting point normalised on harmonic INDEX.
void SUBPOS(int INDEX, const TarrayD& AOUT, TarrayD& re, TarrayD& im, Warnings& w);

// Matching of all Nr outlines' coefficients coeffsre/coeffsim [1..Nr][1..NCOEFF - 2].
void HMATCH(int Nr, TarrayDD& coeffsre, TarrayDD& coeffsim);
void HTREE(int Nr, TarrayDD& coeffsre, TarrayDD& coeffsim);
// The smallest distance between coefficient sets a and b (frequency k at entry k - 1) over
// shifts of b, and that shift in (-pi, pi].
void DIST(const TarrayD& are, const TarrayD& aim, const TarrayD& bre, const TarrayD& bim,
          double& DMIN, double& SMIN);

struct Result {
    TarrayDD re, im;  // [1..Marr][1..NCOEFF - 2]
    Warnings warnings;
};
// Every outline of rows[r] (values[1..counts[r]]), then the matching of the start option.
Result compute(const std::vector<TarrayD>& rows, const std::vector<int>& counts,
               const QStringList& rowNames, Start start, int NADJ);

// The coefficient table: header "cos n", "sin n" for n = 2..24, the row names, 6 digits.
QList<QStringList> coefficientTable(const Result& r, const QStringList& rowNames);

// The outline rebuilt from frequencies 2..k + 1 of re/im (row r): NFFT + 1 points (the last
// repeating the first) centred on their mean. error says why when the closure fails.
struct Shape {
    QString error;
    std::vector<double> x, y;
};
Shape reconstruct(const TarrayD& re, const TarrayD& im, int k);

}  // namespace hangle
