/*
 * Turns orbital elements into a series of insolation values. transbin or transbinText must first
 * fill an OrbitalRecords with blocks of 100 entries in rising time; compute then walks through the
 * requested times, has Telor::at interpolate the elements at each, and hands them to the formula
 * for the chosen mode. The daily and monthly modes all end in cwj, which works on true longitude,
 * so wjcal and wmcal first convert from mean longitude with vraimoy and moyvrai. The perihelion
 * angle travels as cosine and sine from loading until compute joins them again. Telor keeps its
 * nodes and last result between calls, so one object must stay with one load.
 */
#include "analyses/timeseries/insolationCalc.h"

#include <QFile>
#include <QStringView>
#include <cmath>

#include "core/constants.h"

namespace insolation {

// ---- Built-in elements for t = 0 .. 101 kyr ----------------------------------------------------

namespace {

// Rows of the orbital solution for t = 0, 1, 99 and 100 kyr.
constexpr ElementsRow orbitAt0 = {0, 0.01670236225492288, 0.4090928042223415, 1.796256991128036};
constexpr ElementsRow orbitAt1 = {1, 0.0162751971497717, 0.4068337899307937, 2.098560774622779};
constexpr ElementsRow orbitAt99 = {99, 0.01445783220402744, 0.4011111855345526, 1.24676170978404};
constexpr ElementsRow orbitAt100 = {100, 0.01435426732520067, 0.4037661658869975,
                                    1.493397575729229};

}  // namespace

// Rows 2 to 4 lie on the line through rows 0 and 1: for j = 2 the eccentricity is 0.016702 + 2 *
// (0.016275 - 0.016702), about 0.01585. Rows without values are NaN, so an interpolation that
// touched one would give NaN and not a plausible number.
ElementsRow builtinRow(int j) {
    switch (j) {
        case 0:
            return orbitAt0;
        case 1:
            return orbitAt1;
        case 99:
            return orbitAt99;
        case 100:
            return orbitAt100;
        default:
            break;
    }
    if (j >= 2 && j <= 4) {
        // The interpolation of times up to the present takes its last nodes from t = 0 .. 4 kyr.
        // Beyond t = 1 kyr the elements continue along their present trend (the rates between
        // t = 0 and 1 kyr): within 4 kyr of the present the precession, obliquity and
        // eccentricity cycles (21, 41 and 100+ kyr) are close to linear.
        const ElementsRow& a = orbitAt0;
        const ElementsRow& b = orbitAt1;
        return {double(j), a.e + j * (b.e - a.e), a.eps + j * (b.eps - a.eps),
                a.varpi + j * (b.varpi - a.varpi)};
    }
    // Times after t = 4 kyr are never reached: the window computes times up to the present only.
    return {double(j), NAN, NAN, NAN};
}

// ---- Loading -------------------------------------------------------------------------------

RecordLayout recordLayout(double S, double E) {
    RecordLayout l;
    // Both ends are widened to whole millions of years plus 100 kyr, which leaves room for the
    // interpolation nodes beside the first and last times. S = -2 and E = 0 give kb = -21, iend =
    // 100 and last = 0, so 22 records; E = -1 gives iend = -900 and last = -10, the record for t =
    // -1000 to -901 kyr.
    const int ibeg = int(std::floor(S)) * 1000 - 100;
    l.iend = int(std::trunc(E)) * 1000 + 100;
    l.kb = ibeg / 100;
    l.builtin = l.iend > 0;
    l.last = l.builtin ? 0 : l.iend / 100 - 1;
    return l;
}

namespace {

// A stream of blank-separated numbers over the lines of a text, from a given line on.
class NumberStream {
public:
    // Holds a reference to the text, so the text must outlive the stream.
    explicit NumberStream(const QString& text) : text_(text) {}
    // Skips n whole lines; false when the text ends first.
    bool skipLines(long long n) {
        for (long long k = 0; k < n; ++k) {
            const qsizetype nl = text_.indexOf(QLatin1Char('\n'), pos_);
            if (nl < 0) return false;
            pos_ = nl + 1;
        }
        return true;
    }
    // The next number (a point as separator, an optional exponent); false at the end of the
    // text or at a word that is not a number.
    bool next(double& v) {
        const qsizetype n = text_.size();
        while (pos_ < n && text_[pos_].isSpace()) ++pos_;
        if (pos_ >= n) return false;
        qsizetype end = pos_;
        while (end < n && !text_[end].isSpace()) ++end;
        bool ok = false;
        v = QStringView(text_).mid(pos_, end - pos_).toDouble(&ok);
        pos_ = end;
        return ok && std::isfinite(v);
    }

private:
    const QString& text_;
    qsizetype pos_ = 0;
};

}  // namespace

LoadStatus transbinText(OrbitalRecords& rec, double S, double E, const QString& text) {
    const RecordLayout l = recordLayout(S, E);
    const int nrec = l.records();
    const int q = nrec + 1;
    // Filled as a local and moved into rec at the very end, so each failure on the way leaves the
    // earlier records usable. Index 0 is unused in all three dimensions.
    TarrayDDD bin(std::size_t(q) + 1, TarrayDD(6, TarrayD(101, 0.0)));
    NumberStream numbers(text);
    if (!numbers.skipLines(1)) return LoadStatus::Unreadable;
    // The line after the heading is t = -1 kyr, so skipping -iend lines reaches the newest entry
    // needed: with iend = -900 the next line is t = -901, which is entry 100 of record -10.
    if (l.iend < 0 && !numbers.skipLines(-l.iend)) return LoadStatus::Unreadable;
    double pasbin = 0;
    const int lastFromFile = l.builtin ? -1 : l.last;
    // The file runs from new to old, so records and entries are filled backwards and end up in
    // rising time.
    for (int k = lastFromFile; k >= l.kb; --k) {
        TarrayDD& r = bin[std::size_t(k - l.kb + 1)];
        for (int entry = 100; entry >= 1; --entry) {
            double v[4];
            for (double& x : v)
                if (!numbers.next(x)) return LoadStatus::Unreadable;
            r[1][std::size_t(entry)] = v[0];
            r[2][std::size_t(entry)] = v[1];
            r[3][std::size_t(entry)] = v[2];
            // An angle can jump by a full turn between neighbouring entries, and interpolating
            // across the jump would give a false direction. Cosine and sine stay continuous there.
            r[4][std::size_t(entry)] = std::cos(v[3]);
            r[5][std::size_t(entry)] = std::sin(v[3]);
        }
        // Years between neighbouring entries. The value that remains comes from the oldest record,
        // which is read last.
        pasbin = std::fabs(r[1][2] - r[1][1]) * 1000;
    }
    if (l.builtin) {
        // The built-in block is the newest, so it takes the last data slot, after the records from
        // the file.
        TarrayDD& r = bin[std::size_t(nrec)];
        for (int entry = 1; entry <= 100; ++entry) {
            const ElementsRow row = builtinRow(entry - 1);
            r[1][std::size_t(entry)] = row.t;
            r[2][std::size_t(entry)] = row.e;
            r[3][std::size_t(entry)] = row.eps;
            r[4][std::size_t(entry)] = std::cos(row.varpi);
            r[5][std::size_t(entry)] = std::sin(row.varpi);
        }
        if (nrec == 1) pasbin = 1000;
    }
    // Two records with one time would leave no spacing to interpolate in.
    if (!(pasbin > 0)) return LoadStatus::Unreadable;
    bin[std::size_t(q)][1][1] = S;
    bin[std::size_t(q)][1][2] = E;
    bin[std::size_t(q)][1][3] = pasbin;
    rec.binfile = std::move(bin);
    rec.numbinfile = q + 1;
    rec.layout = l;
    rec.ddate_pas = pasbin;
    // Gives Telor::at its origin: a first entry at -2100 kyr with a spacing of 1000 years makes
    // -2100.
    rec.ddate_itdebut = int(std::trunc(rec.binfile[1][1][1] * 1000 / pasbin));
    return LoadStatus::Loaded;
}

LoadStatus transbin(OrbitalRecords& rec, double S, double E, const QString& fileName) {
    // Different spans can share a layout: starts of -1.2 and -1.9 both round down to -2, so with
    // the same end the second request is met without opening the file.
    if (rec.numbinfile > 0 && rec.layout == recordLayout(S, E)) return LoadStatus::Kept;
    if (fileName.isEmpty()) return LoadStatus::NotFound;
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return LoadStatus::NotFound;
    const QString text = QString::fromLatin1(f.readAll());
    return transbinText(rec, S, E, text);
}

// ---- Interpolation -------------------------------------------------------------------------

void pint(const TarrayD& xa, const TarrayDD& ya, int n, double x, int nbf, TarrayD& y) {
    TarrayD c(std::size_t(n) + 1), d(std::size_t(n) + 1);
    for (int f = 1; f <= nbf; ++f) {
        const TarrayD& yf = ya[std::size_t(f)];
        // The sum starts from the value at the node nearest to x, and each round of the loop over
        // m adds a correction that brings in one more node.
        int ns = 1;
        double dif = std::fabs(x - xa[1]);
        for (int i = 1; i <= n; ++i) {
            const double dift = std::fabs(x - xa[std::size_t(i)]);
            if (dift < dif) {
                ns = i;
                dif = dift;
            }
            c[std::size_t(i)] = yf[std::size_t(i)];
            d[std::size_t(i)] = yf[std::size_t(i)];
        }
        double v = yf[std::size_t(ns)];
        --ns;
        for (int m = 1; m <= n - 1; ++m) {
            for (int i = 1; i <= n - m; ++i) {
                const double ho = xa[std::size_t(i)] - x;
                const double hp = xa[std::size_t(i + m)] - x;
                const double w = c[std::size_t(i + 1)] - d[std::size_t(i)];
                double den = ho - hp;
                // The denominator is the distance between two nodes and is zero only when they
                // coincide.
                if (den == 0) den = 1e-7;
                den = w / den;
                d[std::size_t(i)] = hp * den;
                c[std::size_t(i)] = ho * den;
            }
            // Choosing between c and d keeps the path through the table centred on x. With n = 8
            // and node 4 nearest, ns is 3 here: 6 < 7 takes c[4], then 6 < 6 fails and d[3]
            // follows.
            if (2 * ns < n - m) {
                v += c[std::size_t(ns + 1)];
            } else {
                v += d[std::size_t(ns)];
                --ns;
            }
        }
        y[std::size_t(f)] = v;
    }
}

bool Telor::at(const OrbitalRecords& rec, double tps, TarrayD& tel) {
    if (rec.numbinfile == 0 || !(rec.ddate_pas > 0)) return false;
    if (firstcall) {
        ttprev = -2e9;
        ittprev = -2000000;
        firstcall = false;
    }
    const double a = tps / rec.ddate_pas;
    tel.resize(5);
    // The same time as in the last successful call needs no new interpolation.
    if (a == ttprev) {
        for (int f = 1; f <= 4; ++f) tel[std::size_t(f)] = y[std::size_t(f)];
        return true;
    }
    // Times are negative, so floor is needed: -1500.5 must give -1501, the entry before the time,
    // where a plain cast would give -1500.
    const long long i = (long long)std::floor(a);
    if (i != ittprev) {
        // P counts entries from 0. With ddate_itdebut = -2100, the time -2 000 000 years gives P =
        // 100 and the nodes 97 to 104, which are t = -2003 to -1996 kyr.
        const long long P = i - rec.ddate_itdebut;
        const long long entries = 100LL * rec.layout.records();
        // The nodes are the entries P - 3 .. P + 4 of the loaded span.
        if (P - 3 < 0 || P + 4 >= entries) return false;
        for (int node = 1; node <= 8; ++node) {
            const long long g = P - 4 + node;
            // Splits the running entry number into record and entry, both counted from 1: 97 is
            // entry 98 of record 1, and 100 is entry 1 of record 2. The nodes may thus straddle
            // two records.
            const std::size_t R = std::size_t(g / 100 + 1), e = std::size_t(g % 100 + 1);
            const TarrayDD& r = rec.binfile[R];
            // The nodes are turned into years, the unit of tps.
            ta[std::size_t(node)] = r[1][e] * 1000;
            for (int f = 1; f <= 4; ++f)
                ya[std::size_t(f)][std::size_t(node)] = r[std::size_t(f + 1)][e];
        }
        // Set only once the nodes are filled, so a refused time leaves the cache valid. Steps
        // shorter than the spacing reuse the nodes.
        ittprev = i;
    }
    ttprev = a;
    pint(ta, ya, 8, tps, 4, y);
    for (int f = 1; f <= 4; ++f) tel[std::size_t(f)] = y[std::size_t(f)];
    return true;
}

// ---- Insolation ----------------------------------------------------------------------------

double cwj(double wd, double e, double pibar, double eps, double phi) {
    // The distance from the Sun in units of the semi-major axis: 1 - e when wd equals pibar, the
    // perihelion. The flux goes with 1 / rho^2.
    const double rho = (1 - e * e) / (1 + e * std::cos(wd - pibar));
    const double delta = std::asin(std::sin(eps) * std::sin(wd));
    const double halfpi = pi / 2;
    // Here the Sun rises and sets, and H0 is half the day's length as an angle. The strict bounds
    // keep the argument of acos between -1 and 1. At the equator at an equinox with rho = 1, H0 is
    // pi/2 and the result is 1368 / pi, about 435 W/m2.
    if (-(halfpi - std::fabs(delta)) < phi && phi < halfpi - std::fabs(delta)) {
        const double H0 = std::acos(-std::tan(phi) * std::tan(delta));
        return solarConstant *
               (H0 * std::sin(phi) * std::sin(delta) +
                std::cos(phi) * std::cos(delta) * std::sin(H0)) /
               (pi * rho * rho);
    }
    // The Sun does not set: the formula above with H0 = pi, where its second term vanishes.
    if (phi >= halfpi - delta || phi <= -(halfpi + delta))
        return solarConstant * std::sin(phi) * std::sin(delta) / (rho * rho);
    return 0;  // continuous night
}

double vraimoy(double hl, double e, double pibar) {
    // The mean longitude: the series inverse of moyvrai to the third order in e.
    const double v = hl - pibar;
    const double beta = std::sqrt(1 - e * e);
    const double e2 = e * e, e3 = e2 * e;
    return hl - 2 * ((e3 / 8 + e / 2) * (1 + beta) * std::sin(v) -
                     (e2 / 4) * (0.5 + beta) * std::sin(2 * v) +
                     (e3 / 8) * (1.0 / 3 + beta) * std::sin(3 * v));
}

double moyvrai(double hlm, double e, double pibar) {
    const double v = hlm - pibar;
    const double e2 = e * e, e3 = e2 * e;
    // The leading term is 2e sin v: for e = 0.0167 and v = 90 degrees the true longitude is ahead
    // by about 0.033 radians, or 1.9 degrees. For e = 0 both longitudes are equal.
    return hlm + (2 * e - e3 / 4) * std::sin(v) + 1.25 * e2 * std::sin(2 * v) +
           (13.0 / 12) * e3 * std::sin(3 * v);
}

double wjour(double date, double e, double eps, double pibarh, double phi) {
    return cwj(date * pi / 180, e, pibarh + pi, eps, phi);
}

double wjcal(double datecal, double e, double eps, double pibarh, double phi) {
    const double pib = pibarh + pi;
    // The date is counted from the vernal equinox, where the true longitude is 0; lm0 is the mean
    // longitude at that moment. Mean longitude grows evenly with time, so the date is added to it
    // before the return to true longitude.
    const double lm0 = vraimoy(0, e, pib);
    const double l = moyvrai(lm0 + datecal * pi / 180, e, pib);
    return cwj(l, e, pib, eps, phi);
}

double wmcal(int mois, double e, double eps, double pibarh, double phi, bool& converged) {
    const double pib = pibarh + pi;
    const double lm0 = vraimoy(0, e, pib);
    const double month = 30 * pi / 180;
    // A month is 30 degrees of mean longitude and month 4 starts at the vernal equinox, so month 1
    // starts 90 degrees before it. Integrating over mean longitude weights equal times equally,
    // and the division by month makes the integral a mean.
    const double a = lm0 + (mois - 4) * month;
    const auto F = [&](double hlm) { return cwj(moyvrai(hlm, e, pib), e, pib, eps, phi); };
    return qromb(F, a, a + month, converged) / month;
}

double wam(double e) {
    // The 4 is the ratio of a sphere's surface to its cross-section. A circular orbit gives 1368 /
    // 4 = 342 W/m2.
    return solarConstant / (4 * std::sqrt(1 - e * e));
}

namespace {

// Neville's interpolation through xa[l+1..l+n], ya[l+1..l+n] at x; dy the last correction.
void polint(int l, const TarrayD& xa, const TarrayD& ya, int n, double x, double& y, double& dy) {
    // Room for n up to 5, the k that qromb passes.
    double c[6], d[6];
    int ns = 1;
    double dif = std::fabs(x - xa[std::size_t(l + 1)]);
    for (int i = 1; i <= n; ++i) {
        const double dift = std::fabs(x - xa[std::size_t(l + i)]);
        if (dift < dif) {
            ns = i;
            dif = dift;
        }
        c[i] = ya[std::size_t(l + i)];
        d[i] = ya[std::size_t(l + i)];
    }
    y = ya[std::size_t(l + ns)];
    --ns;
    dy = 0;
    for (int m = 1; m <= n - 1; ++m) {
        for (int i = 1; i <= n - m; ++i) {
            const double ho = xa[std::size_t(l + i)] - x;
            const double hp = xa[std::size_t(l + i + m)] - x;
            const double w = c[i + 1] - d[i];
            double den = ho - hp;
            // Expects abscissas that fall with the index, as h does in qromb, which makes each
            // difference positive.
            if (den <= 0) den = 1e-9;
            den = w / den;
            d[i] = hp * den;
            c[i] = ho * den;
        }
        if (2 * ns < n - m) {
            dy = c[ns + 1];
        } else {
            dy = d[ns];
            --ns;
        }
        y += dy;
    }
}

}  // namespace

double qromb(const std::function<double(double)>& f, double a, double b, bool& converged) {
    constexpr int jmax = 20, k = 5;
    TarrayD s(jmax + 2, 0.0), h(jmax + 2, 0.0);
    // h stands for the squared step relative to the first one. The trapezoid error is a series in
    // the squared step, so halving the step divides h by 4, and extrapolating to h = 0 removes the
    // leading error terms.
    h[1] = 1;
    double ss = 0, dy = 0;
    int it = 1;
    converged = true;
    for (int j = 1; j <= jmax; ++j) {
        // The trapezoid refinement j.
        if (j == 1) {
            s[1] = (b - a) * (f(a) + f(b)) / 2;
            it = 1;
        } else {
            // it is the number of intervals so far, and the new points are their midpoints: one
            // for j = 2, two for j = 3, four for j = 4.
            const double del = (b - a) / it;
            double x = a + del / 2, sum = 0;
            for (int m = 1; m <= it; ++m, x += del) sum += f(x);
            // s[j] still holds the previous estimate, copied at the end of the last round. Its
            // mean with the midpoint sum is the trapezoid value for half the step, so no point is
            // evaluated twice.
            s[std::size_t(j)] = (s[std::size_t(j)] + (b - a) * sum / it) / 2;
            it *= 2;
        }
        // Five estimates are needed first, so the earliest return comes after 17 evaluations of f.
        if (j >= k) {
            polint(j - k, h, s, k, 0.0, ss, dy);
            // The test must allow equality: in continuous night f is 0 throughout, ss and dy are
            // both 0, and the integral ends here.
            if (std::fabs(dy) <= 1e-6 * std::fabs(ss)) return ss;
        }
        s[std::size_t(j + 1)] = s[std::size_t(j)];
        h[std::size_t(j + 1)] = h[std::size_t(j)] / 4;
    }
    converged = false;
    return ss;
}

// ---- The series ----------------------------------------------------------------------------

long long rowCount(const InsolationOptions& o) {
    const double S = o.start * 1e6, E = o.end * 1e6;  // years
    // From -2 to 0 myr, a step of 1000 years gives 2001 rows. A step of 300 000 gives 7.67, so 7
    // rows, the last at -200 000 years. The step must be positive, since it divides here and moves
    // compute forward.
    return (long long)std::trunc(std::fabs(E - S) / o.step + 1);
}

InsolationResult compute(const OrbitalRecords& rec, const InsolationOptions& o) {
    InsolationResult r;
    const double S = o.start * 1e6;
    const long long npts = rowCount(o);
    // Slot 0 is a placeholder, so that row u stands at index u.
    r.kyr.assign(1, 0.0);
    r.W.assign(1, 0.0);
    r.kyr.reserve(std::size_t(npts) + 1);
    r.W.reserve(std::size_t(npts) + 1);
    const double phi = o.latitude * pi / 180;
    // A fresh object for each series, so no nodes from records loaded earlier can be reused.
    Telor telor;
    TarrayD tel(5, 0.0);
    double t = S;
    for (long long u = 1; u <= npts; ++u, t += o.step) {
        if (!telor.at(rec, t, tel)) {
            r.outside = true;
            break;
        }
        const double e = tel[1], eps = tel[2];
        // Interpolated cosine and sine no longer have squares summing exactly to 1, but atan2
        // needs only their ratio and signs.
        const double varpi = std::atan2(tel[4], tel[3]);
        double W = 0;
        bool converged = true;
        switch (o.mode) {
            case 1:
                W = wjour(o.longitude, e, eps, varpi, phi);
                break;
            case 2:
                W = wjcal(o.longitude, e, eps, varpi, phi);
                break;
            case 3:
                W = wmcal(o.month, e, eps, varpi, phi, converged);
                break;
            default:
                W = wam(e);
                break;
        }
        // The row is kept with the last estimate of the integral and is only counted.
        if (!converged) ++r.unconverged;
        r.kyr.push_back(t / 1000);
        r.W.push_back(W);
    }
    return r;
}

}  // namespace insolation
