// Insolation at the top of the atmosphere from the Earth's orbital elements.
//
// The elements come from an orbital-solution text file that the user supplies (the program
// ships none): its first line is skipped; from the second line on, one line per kyr, newest
// first, starting at t = -1 kyr, each with four numbers separated by blanks: time (kyr,
// negative), eccentricity, obliquity (radians) and perihelion angle (radians; the longitude of
// perihelion minus pi), with a point as decimal separator. For a requested span the records are
// loaded in blocks of 100 entries (1 kyr apart), joined to a built-in block for t = 0 .. 99 kyr
// and interpolated by an 8-point polynomial.
#pragma once

#include <QString>
#include <functional>

#include "core/arrays.h"

namespace insolation {

inline constexpr double solarConstant = 1368.0;  // W/m2

// ---- Orbital records ---------------------------------------------------------------------------

// Records k = kb .. last of a request for start S and end E (myr, S <= E <= 0): record k holds
// the entries t = 100 k .. 100 k + 99 kyr. last = 0 (the built-in record) when E > -1, else
// ke - 1 with ke = (trunc(E) * 1000 + 100)/100; kb = (floor(S) * 1000 - 100)/100.
struct RecordLayout {
    int kb = 0, last = 0;
    int iend = 0;          // kyr: trunc(E) * 1000 + 100
    bool builtin = false;  // the last record is the built-in one
    int records() const { return last - kb + 1; }
    bool operator==(const RecordLayout& o) const {
        return kb == o.kb && last == o.last && builtin == o.builtin;
    }
};
RecordLayout recordLayout(double S, double E);

struct OrbitalRecords {
    // [record 1..q-1][column 1..5][entry 1..100]: time (kyr), e, obliquity, cos and sin of the
    // perihelion angle, records in increasing time; record q holds the request (start, end in
    // myr, spacing in years) in column 1, entries 1..3.
    TarrayDDD binfile;
    int numbinfile = 0;  // q + 1 after a load, 0 before any
    RecordLayout layout;
    double ddate_pas = 0;   // the entry spacing in years
    int ddate_itdebut = 0;  // time of entry 1 of record 1 in units of the spacing
};

enum class LoadStatus { Loaded, Kept, NotFound, Unreadable };

// Loads the records for S..E from the file (or keeps those held when they were loaded for the
// same layout). NotFound when the file can't be opened, Unreadable when it ends before the
// records needed or holds a text that is not a number; in both cases the records held stay.
// After a load (or keep) ddate_itdebut is set.
LoadStatus transbin(OrbitalRecords& rec, double S, double E, const QString& fileName);
// The same from the file's text.
LoadStatus transbinText(OrbitalRecords& rec, double S, double E, const QString& text);

// The built-in row of t = j kyr (j = 0 .. 101): e, obliquity, perihelion angle.
struct ElementsRow {
    double t, e, eps, varpi;
};
ElementsRow builtinRow(int j);

// Neville's interpolation of nbf functions ya[f][1..n] through the nodes xa[1..n] at x into
// y[1..nbf]; a zero denominator is replaced by 1e-7.
void pint(const TarrayD& xa, const TarrayDD& ya, int n, double x, int nbf, TarrayD& y);

// The 8-point interpolation of the elements in a span of loaded records, with its caches.
class Telor {
public:
    // The next call starts afresh (after a load).
    void restart() { firstcall = true; }
    // e, obliquity, cos and sin of the perihelion angle at tps (years) into tel[1..4]; false
    // (tel untouched) when the nodes would fall outside the loaded records.
    bool at(const OrbitalRecords& rec, double tps, TarrayD& tel);

private:
    bool firstcall = true;
    double ttprev = -2e9;
    long long ittprev = -2000000;
    TarrayD ta = TarrayD(9, 0.0);
    TarrayDD ya = TarrayDD(5, TarrayD(9, 0.0));
    TarrayD y = TarrayD(5, 0.0);
};

// ---- Insolation ----------------------------------------------------------------------------

// Daily insolation at true longitude wd of the Sun (from the vernal equinox) for eccentricity
// e, perihelion angle pibar (as used by the formula: the file's angle plus pi), obliquity eps
// and latitude phi; radians.
double cwj(double wd, double e, double pibar, double eps, double phi);
// True longitude (degrees) / mean longitude (degrees) / month 1..12 / annual global mean, with
// the file's perihelion angle pibarh.
double wjour(double date, double e, double eps, double pibarh, double phi);
double wjcal(double datecal, double e, double eps, double pibarh, double phi);
// converged is set false when the Romberg integration needs more than 20 refinements.
double wmcal(int mois, double e, double eps, double pibarh, double phi, bool& converged);
double wam(double e);
// True -> mean and mean -> true longitude.
double vraimoy(double hl, double e, double pibar);
double moyvrai(double hlm, double e, double pibar);

// Romberg integration of f over [a, b] (trapezoid refinements extrapolated to h = 0 over the
// last five); converged false after 20 refinements.
double qromb(const std::function<double(double)>& f, double a, double b, bool& converged);

// ---- The computation of the window -----------------------------------------------------------

struct InsolationOptions {
    double start = -2, end = 0;  // myr
    double step = 1000;          // years
    int mode = 3;                // 1 true longitude, 2 mean longitude, 3 month, 4 annual mean
    double latitude = 0;         // degrees
    double longitude = 0;        // degrees (modes 1, 2)
    int month = 1;               // mode 3
};

struct InsolationResult {
    TarrayD kyr, W;        // [1..npts]
    int unconverged = 0;   // rows whose Romberg integration did not converge
    bool outside = false;  // a time fell outside the loaded records (rows up to it are kept)
};

// Rows t = S, S + step, ... (npts = trunc(|E - S|/step + 1)) from the loaded records.
InsolationResult compute(const OrbitalRecords& rec, const InsolationOptions& o);
// The rows of the series from start to end by step: trunc(|end - start| / step + 1).
long long rowCount(const InsolationOptions& o);
// The most rows a series may have: the monthly mean, the slowest output (a Romberg integral
// per row, about 5 microseconds), computes them in under a minute on one core, and they are
// kept as 160 MB of numbers. The Output table is no data grid and makes its texts only as it
// shows or copies them, so the data grid's 2 000 000 rows do not bound it: a yearly series
// over the default two million years is 2 000 001 rows.
inline constexpr long long maxRows = 10'000'000;

}  // namespace insolation
