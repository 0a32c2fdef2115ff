/*
 * Estimates the spectrum of an unevenly spaced series from overlapping segments and tests it
 * against first-order autoregressive red noise. redfit() brings the values and, if need be, the
 * times to moderate size and hands them to redfitScaled(), which builds tables that depend on the
 * times alone, takes the data's spectrum, estimates the persistence time and sends surrogate
 * series through the same tables. The surrogates' mean spectrum gives the correction of the data's
 * spectrum and their sorted values the Monte Carlo levels. Series and spectra are used from index
 * 1, the tables and block buffers from 0.
 */
#include "analyses/timeseries/redfitCalc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "analyses/timeseries/seriesCalc.h"
#include "core/constants.h"
#include "core/descriptive.h"
#include "core/distributions.h"
#include "core/fourier.h"
#include "core/minimize1d.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/roundingbounds.h"

namespace redfit {

// Pairs, centres and sorts the data, in that order. On a refusal the error text is set and the
// function returns before t, x and np are filled, so a caller has to look at error first.
RedfitSeries redfitSeries(const Tcolumns& columns) {
    RedfitSeries r;
    series::TimeSeries s = series::timeValuePairs(columns);
    if (!s.error.isEmpty()) {
        r.error = s.error;
        return r;
    }
    if (s.n > maxPoints) {
        r.error = "Max N=6000 for REDFIT ";
        return r;
    }
    if (s.n < 2) {
        r.error = "More than one value pair must be given";
        return r;
    }
    series::removeMean(s.y, s.n);
    series::sortByTime(s);
    // Equal times stand side by side only after the sort, so comparing neighbours finds them all.
    // The later steps divide by time spans and rely on strictly ascending times.
    for (int i = 2; i <= s.n; ++i)
        if (s.t[std::size_t(i)] == s.t[std::size_t(i) - 1]) {
            r.error = "Duplicate time values not supported";
            return r;
        }
    r.t = std::move(s.t);
    r.x = std::move(s.y);
    r.np = s.n;
    return r;
}

// Segments overlap by half, so n50 of them cover (n50 + 1)/2 segment lengths: 100 values in 3
// segments give nseg = trunc(200/4) = 50. With fewer than two points or no segment it returns
// before any division, with just the inputs copied.
Geometry geometry(const TarrayD& t, int np, double ofac, double hifac, int n50) {
    Geometry g;
    g.np = np;
    g.n50 = n50;
    g.ofac = ofac;
    g.hifac = hifac;
    if (np < 2 || n50 < 1) return g;
    g.avgdt = (t[std::size_t(np)] - t[1]) / (np - 1);
    g.nseg = int(std::trunc(2.0 * np / (n50 + 1)));
    g.tp = g.avgdt * g.nseg;
    g.df = 1.0 / (ofac * g.tp);
    g.wz = 2 * pi * g.df;
    g.fnyq = hifac / (2 * g.avgdt);
    // fnyq / df is hifac ofac nseg / 2 in exact arithmetic, the mean spacing cancelling; formed
    // from it, the quotient carries a few units in the last place of its products and quotients
    // (times as tenths near 1E6 give 25.999999999999996 for 26). A quotient within that rounding
    // of a whole number is that number.
    double q = g.fnyq / g.df;
    const double whole = std::nearbyint(q);
    if (tiedWith(q, whole, roundingOf(q, boundUnits))) q = whole;
    // The added one counts frequency 0: nseg = 50 with ofac = hifac = 1 gives q = 25 and nfreq =
    // 26, the last frequency being fnyq. A quotient left just below a whole number would lose that
    // last frequency.
    g.nfreq = int(std::trunc(q + 1));
    return g;
}

namespace {
// Bandwidth factors and c50 of the five windows.
constexpr double windowBandwidth[] = {1.21, 1.59, 2.00, 1.78, 2.26};
// Both tables are indexed by iwin, so their entries must keep the same order; winbw() and getdof()
// clamp the index to 0..4.
constexpr double windowC50[] = {0.500, 0.344, 0.167, 0.250, 0.096};
// Cosines and sines stepped by rotation are set afresh from their angles this often.
constexpr int resync = 64;

// The sums A[b] = sum_k x[k][b] c_k and B[b] = sum_k x[k][b] s_k of a block of series at one
// frequency (x stored point-major, stride values per point), advancing every phasor (c_k, s_k)
// to the next frequency on the way. With W the block width known at compile time the sums stay
// in registers; W = 1 with count > 1 runs the general case.
template <int W>
void blockSums(const double* x, double* c, double* s, const double* dc, const double* ds, int nseg,
               double* A, double* B, int count = W, int stride = W) {
    // This branch reads neither count nor stride and takes both to be W, so it fits only a full
    // block stored at that width. The local sums are copied out after the loop.
    if (W > 1) {
        double a[W > 1 ? W : 1] = {}, b[W > 1 ? W : 1] = {};
        for (int k = 0; k < nseg; ++k) {
            const double ck = c[k], sk = s[k];
            const double* xk = x + std::size_t(k) * std::size_t(W);
            for (int j = 0; j < W; ++j) {
                a[j] += xk[j] * ck;
                b[j] += xk[j] * sk;
            }
            // The addition theorem turns the angle by one frequency step. Both lines use the
            // copies ck and sk, because c[k] is overwritten before s[k] is formed.
            c[k] = ck * dc[k] - sk * ds[k];
            s[k] = sk * dc[k] + ck * ds[k];
        }
        for (int j = 0; j < W; ++j) {
            A[j] = a[j];
            B[j] = b[j];
        }
        return;
    }
    for (int j = 0; j < count; ++j) A[j] = B[j] = 0;
    for (int k = 0; k < nseg; ++k) {
        const double ck = c[k], sk = s[k];
        const double* xk = x + std::size_t(k) * std::size_t(stride);
        for (int j = 0; j < count; ++j) {
            A[j] += xk[j] * ck;
            B[j] += xk[j] * sk;
        }
        c[k] = ck * dc[k] - sk * ds[k];
        s[k] = sk * dc[k] + ck * ds[k];
    }
}
}  // namespace

// Fills w[1..nseg] with the window's weights at the actual times rather than at the point numbers,
// so uneven spacing is respected. w is enlarged when too short but never shrunk, and entries
// beyond nseg keep old values.
void winwgt(const TarrayD& ts, int nseg, int iwin, TarrayD& w) {
    if (int(w.size()) < nseg + 1) w.assign(std::size_t(nseg) + 1, 0.0);
    const double tfirst = ts[1], tlast = ts[std::size_t(nseg)];
    const double span = tlast - tfirst;
    double sumsq = 0;
    for (int k = 1; k <= nseg; ++k) {
        // The position runs from 0 at the first time to nseg at the last. For nseg = 50, s then
        // runs from -24.5/25.5 = -0.96 to 1, so the Welch and triangle weights end at 0. A segment
        // without a span puts every point at 0 instead of dividing by zero.
        const double j = span > 0 ? nseg * (ts[std::size_t(k)] - tfirst) / span : 0.0;
        const double s = (j - (nseg / 2.0 - 0.5)) / (nseg / 2.0 + 0.5);
        const double arg = nseg > 1 ? 2 * pi * j / (nseg - 1) : 0.0;
        double v = 1;
        switch (iwin) {
            case winWelch:
                v = 1 - s * s;
                break;
            case winHanning:
                v = 0.5 * (1 - std::cos(arg));
                break;
            case winTriangle:
                v = 1 - std::fabs(s);
                break;
            case winBlackmanHarris:
                v = 0.4243801 - 0.4973406 * std::cos(arg) + 0.0782793 * std::cos(2 * arg);
                break;
            default:
                break;
        }
        w[std::size_t(k)] = v;
        sumsq += v * v;
    }
    // Makes the squared weights sum to nseg, as they do for the rectangle, so that the choice of
    // window does not change the overall level of power. If all weights are 0 they stay so.
    const double scale = sumsq > 0 ? std::sqrt(nseg / sumsq) : 1.0;
    for (int k = 1; k <= nseg; ++k) w[std::size_t(k)] *= scale;
}

// df times ofac is 1/tp, so the bandwidth depends on the segment length and the window but not on
// the oversampling, which merely places the frequencies closer together.
double winbw(int iwin, double df, double ofac) {
    return df * ofac * windowBandwidth[std::clamp(iwin, 0, 4)];
}

// Overlapping segments are not independent, so the degrees of freedom fall short of 2 per segment.
// With n50 = 3 and c50 = 0.5, c2 is 0.5 and the result 6/(1 + 0.5 - 0.1667) = 4.5 instead of 6;
// with n50 = 1 the correction cancels and leaves 2 for every window.
double getdof(int iwin, int n50) {
    const double c50 = windowC50[std::clamp(iwin, 0, 4)];
    const double c2 = 2 * c50 * c50;
    return 2 * n50 / (1 + c2 - c2 / n50);
}

// Computes once, for each segment and frequency, all that depends on the times and not on the
// values: weights, rotation steps, phase shift and the sums of squared cosines and sines. The data
// and every surrogate then share it. Rows belong to segments, and the entries of frequency 0 stay
// 0 because spectra() does not read them.
SegmentTables buildTables(const TarrayD& t, const Geometry& g, int iwin) {
    SegmentTables tb;
    tb.g = g;
    tb.iwin = iwin;
    const int nseg = g.nseg, nfreq = g.nfreq, n50 = g.n50;
    const std::size_t points = std::size_t(n50) * std::size_t(nseg);
    const std::size_t cells = std::size_t(n50) * std::size_t(nfreq);
    tb.ww.assign(points, 0.0);
    tb.stepc.assign(points, 0.0);
    tb.steps.assign(points, 0.0);
    tb.wtau.assign(cells, 0.0);
    tb.cc.assign(cells, 0.0);
    tb.ss.assign(cells, 0.0);
    tb.tt.assign(cells, 0.0);
    TarrayD ts(std::size_t(nseg) + 1, 0.0), w(std::size_t(nseg) + 1, 0.0);
    std::vector<double> c(static_cast<std::size_t>(nseg), 0.0), s(c);
    for (int seg = 1; seg <= n50; ++seg) {
        const int start = g.start(seg);
        for (int k = 1; k <= nseg; ++k) ts[std::size_t(k)] = t[std::size_t(start + k)];
        winwgt(ts, nseg, iwin, w);
        const std::size_t p0 = std::size_t(seg - 1) * std::size_t(nseg);
        const std::size_t f0 = std::size_t(seg - 1) * std::size_t(nfreq);
        for (int k = 0; k < nseg; ++k) {
            tb.ww[p0 + std::size_t(k)] = w[std::size_t(k) + 1];
            tb.stepc[p0 + std::size_t(k)] = std::cos(g.wz * ts[std::size_t(k) + 1]);
            tb.steps[p0 + std::size_t(k)] = std::sin(g.wz * ts[std::size_t(k) + 1]);
        }
        for (int i = 2; i <= nfreq; ++i) {
            const double omega = (i - 1) * g.wz;
            // Rotation adds a little rounding error at each step, so i = 2, 66, 130 and so on
            // start again from the exact angles. The first pass always does, which also replaces
            // the phasors left over from the previous segment.
            if ((i - 2) % resync == 0) {
                for (int k = 0; k < nseg; ++k) {
                    c[std::size_t(k)] = std::cos(omega * ts[std::size_t(k) + 1]);
                    s[std::size_t(k)] = std::sin(omega * ts[std::size_t(k) + 1]);
                }
            }
            double C = 0, S = 0, TC = 0, TS = 0;
            for (int k = 0; k < nseg; ++k) {
                const double ck = c[std::size_t(k)], sk = s[std::size_t(k)];
                const double c2 = ck * ck - sk * sk, s2 = 2 * sk * ck;
                const double tk = ts[std::size_t(k) + 1];
                C += c2;
                S += s2;
                TC += tk * c2;
                TS += tk * s2;
            }
            // Half this angle is the shift at which the products of shifted cosine and sine sum to
            // zero, so the two can be fitted separately. Both sums can vanish, as for eight times
            // one unit apart at omega = pi/4; their direction would then be rounding noise, and
            // the time-weighted sums decide instead.
            const double angle = (std::fabs(S) > 0.0001 || std::fabs(C) > 0.0001)
                                     ? std::atan2(S, C)
                                     : std::atan2(-TC, TS);
            const double phi = angle / 2;
            const double cp = std::cos(phi), sp = std::sin(phi);
            double CC = 0, SS = 0, TT = 0;
            for (int k = 0; k < nseg; ++k) {
                const double ck = c[std::size_t(k)], sk = s[std::size_t(k)];
                const double a = ck * cp + sk * sp;  // cos(omega t - omega tau)
                const double b = sk * cp - ck * sp;  // sin(omega t - omega tau)
                CC += a * a;
                SS += b * b;
                TT += ts[std::size_t(k) + 1] * a * b;
                // On to the next frequency.
                const double dc = tb.stepc[p0 + std::size_t(k)], ds = tb.steps[p0 + std::size_t(k)];
                // The phasors move on only after both loops over the points have used them, since
                // the first needs them for the shift and the second for the shifted sums.
                c[std::size_t(k)] = ck * dc - sk * ds;
                s[std::size_t(k)] = sk * dc + ck * ds;
            }
            tb.wtau[f0 + std::size_t(i - 1)] = phi;
            tb.cc[f0 + std::size_t(i - 1)] = CC;
            tb.ss[f0 + std::size_t(i - 1)] = SS;
            tb.tt[f0 + std::size_t(i - 1)] = TT;
        }
    }
    return tb;
}

// Allocates the work space for one segment and up to block series, with a block below 1 raised to
// 1. Every call of spectra() overwrites these buffers, so one worker must not serve two calls at
// the same time.
SpectrumWorker::SpectrumWorker(const SegmentTables& tables, int block)
    : tb_(tables), block_(std::max(1, block)) {
    const int nseg = tb_.g.nseg;
    ts_.assign(std::size_t(nseg) + 1, 0.0);
    xs_.assign(std::size_t(nseg) + 1, 0.0);
    c_.assign(std::size_t(nseg), 0.0);
    s_.assign(std::size_t(nseg), 0.0);
    xb_.assign(std::size_t(nseg) * std::size_t(block_), 0.0);
    sumA_.assign(std::size_t(block_), 0.0);
    sumB_.assign(std::size_t(block_), 0.0);
    sumX_.assign(std::size_t(block_), 0.0);
}

// Adds up the segment spectra of up to block_ series at once; series beyond that number are not
// processed. t must be the times the tables were built from, because the shifts and sums in them
// belong to those times. Output vectors are enlarged when needed and cleared, so nothing carries
// over from an earlier call.
void SpectrumWorker::spectra(const TarrayD& t, const std::vector<const TarrayD*>& xs,
                             std::vector<TarrayD>& gxx) {
    const Geometry& g = tb_.g;
    const int nseg = g.nseg, nfreq = g.nfreq, B = block_;
    const int count = std::min(int(xs.size()), B);
    if (int(gxx.size()) < count) gxx.resize(std::size_t(count));
    for (int b = 0; b < count; ++b) {
        TarrayD& out = gxx[std::size_t(b)];
        if (int(out.size()) < nfreq + 1) out.resize(std::size_t(nfreq) + 1);
        std::fill(out.begin(), out.end(), 0.0);
    }
    const double invRoot2 = 1 / std::sqrt(2.0);
    const double rootN = std::sqrt(double(nseg));
    double* xb = xb_.data();
    double* A = sumA_.data();
    double* Bs = sumB_.data();
    double* c = c_.data();
    double* s = s_.data();
    for (int seg = 1; seg <= g.n50; ++seg) {
        const int start = g.start(seg);
        const std::size_t p0 = std::size_t(seg - 1) * std::size_t(nseg);
        const std::size_t f0 = std::size_t(seg - 1) * std::size_t(nfreq);
        for (int k = 1; k <= nseg; ++k) ts_[std::size_t(k)] = t[std::size_t(start + k)];
        for (int b = 0; b < count; ++b) {
            const TarrayD& x = *xs[std::size_t(b)];
            for (int k = 1; k <= nseg; ++k) xs_[std::size_t(k)] = x[std::size_t(start + k)];
            // Each segment is detrended on its own and weighted afterwards. The other order would
            // fit the trend to values already shaped by the window.
            detrend(ts_, xs_, nseg);
            double sum = 0;
            for (int k = 0; k < nseg; ++k) {
                const double v = xs_[std::size_t(k) + 1] * tb_.ww[p0 + std::size_t(k)];
                // Values are stored point by point, the series side by side, so blockSums() reads
                // one point of all series from neighbouring cells. The stride stays B even when
                // fewer series are present.
                xb[std::size_t(k) * std::size_t(B) + std::size_t(b)] = v;
                sum += v;
            }
            sumX_[std::size_t(b)] = sum;
            gxx[std::size_t(b)][1] += sum * sum / nseg;  // frequency 0
        }
        const double* dcs = tb_.stepc.data() + p0;
        const double* dss = tb_.steps.data() + p0;
        for (int i = 2; i <= nfreq; ++i) {
            if ((i - 2) % resync == 0) {
                const double omega = (i - 1) * g.wz;
                for (int k = 0; k < nseg; ++k) {
                    c[k] = std::cos(omega * ts_[std::size_t(k) + 1]);
                    s[k] = std::sin(omega * ts_[std::size_t(k) + 1]);
                }
            }
            // The fixed-width version serves full blocks; a shorter last block or a single series
            // takes the general one with its own count. Either call leaves the phasors at the next
            // frequency, so exactly one must run per frequency.
            if (count == redfitBlock)
                blockSums<redfitBlock>(xb, c, s, dcs, dss, nseg, A, Bs);
            else
                blockSums<1>(xb, c, s, dcs, dss, nseg, A, Bs, count, B);
            const std::size_t at = f0 + std::size_t(i - 1);
            const double phi = tb_.wtau[at];
            const double cp = std::cos(phi), sp = std::sin(phi);
            const double CC = tb_.cc[at], SS = tb_.ss[at], TT = tb_.tt[at];
            for (int b = 0; b < count; ++b) {
                // Shifting by phi here, on the finished sums, gives sum x cos(omega t - phi) and
                // sum x sin(omega t - phi) without another pass over the points.
                const double xc = cp * A[b] + sp * Bs[b];
                const double xsn = cp * Bs[b] - sp * A[b];
                const double ftrd = invRoot2 * xc / std::sqrt(CC);
                // SS can vanish: with evenly spaced times at omega = pi/spacing every shifted sine
                // is zero. Dividing by it would blow up, so the sine part is then taken from the
                // plain sum of the values if TT vanishes too, and is otherwise 0.
                double ftid;
                if (SS > 0.0001)
                    ftid = invRoot2 * xsn / std::sqrt(SS);
                else if (std::fabs(TT) <= 1e-8)
                    ftid = invRoot2 * sumX_[std::size_t(b)] / rootN;
                else
                    ftid = 0;
                // The phase rotation by omega tau keeps the modulus: the power is ftrd^2 + ftid^2.
                gxx[std::size_t(b)][std::size_t(i)] += ftrd * ftrd + ftid * ftid;
            }
        }
    }
    // Averages over the segments and turns the sums into power per unit of frequency. As ofac nseg
    // df equals 1/avgdt, the factor is 2 avgdt/n50, for example 0.667 for unit spacing and 3
    // segments.
    const double scale = 2.0 / (g.ofac * g.n50 * nseg * g.df);
    for (int b = 0; b < count; ++b)
        for (int i = 1; i <= nfreq; ++i) gxx[std::size_t(b)][std::size_t(i)] *= scale;
}

// The one-series case, run through a worker of block 1. Frequencies start at 0 in frq[1] and rise
// by df; both outputs are replaced, whatever they held.
void spectr(const SegmentTables& tables, const TarrayD& t, const TarrayD& x, TarrayD& frq,
            TarrayD& gxx) {
    SpectrumWorker worker(tables, 1);
    std::vector<TarrayD> out(1);
    worker.spectra(t, {&x}, out);
    const int nfreq = tables.g.nfreq;
    gxx = std::move(out[0]);
    frq.assign(std::size_t(nfreq) + 1, 0.0);
    for (int i = 1; i <= nfreq; ++i) frq[std::size_t(i)] = (i - 1) * tables.g.df;
}

// ---- Persistence ----

double ls(double a, const TarrayD& t, const TarrayD& x, int n) {
    // Sums the squared errors of predicting each value as a^dt times the one before it. Without
    // two values there is nothing to predict and the sum is 0.
    if (n < 2) return 0;
    // A negative base with a fractional exponent gives NaN in pow, so the power is taken of |a|
    // and the sign put back. This lets the searches try values of a below 0.
    const double sign = a > 0 ? 1 : a < 0 ? -1 : 0;
    const double mag = std::fabs(a);
    double sum = 0;
    for (int i = 2; i <= n; ++i) {
        const double r =
            x[std::size_t(i)] -
            sign * std::pow(mag, t[std::size_t(i)] - t[std::size_t(i) - 1]) * x[std::size_t(i) - 1];
        sum += r * r;
    }
    return sum;
}

namespace {

// The magnitude of ls(a)'s terms: the sum of (|x_i| + |a|^dt |x_(i-1)|)^2.
double lsMagnitude(double a, const TarrayD& t, const TarrayD& x, int n) {
    const double mag = std::fabs(a);
    double sum = 0;
    for (int i = 2; i <= n; ++i) {
        const double r = std::fabs(x[std::size_t(i)]) +
                         std::pow(mag, t[std::size_t(i)] - t[std::size_t(i) - 1]) *
                             std::fabs(x[std::size_t(i) - 1]);
        sum += r * r;
    }
    return sum;
}

}  // namespace

// Minimises ls() over a, with the times in xfunc and the values in yfunc. If the search does not
// converge, ierr is set and a notice added, but xmin and the returned sum are still those of the
// last state. ierr is not cleared here, so one failure marks the whole estimate.
double brent(double ax, double bx, double cx, double tol, double& xmin, const TarrayD& xfunc,
             const TarrayD& yfunc, int nfunc, TauState& st) {
    const minimize1d::Objective f = [&](double a) { return ls(a, xfunc, yfunc, nfunc); };
    minimize1d::BrentOptions search;
    search.tol = tol;
    search.absTol = 1e-18;
    const minimize1d::Minimum m = minimize1d::brent(ax, bx, cx, f, search);
    if (!m.converged) {
        st.ierr = 1;
        st.notices << " brent: exceed maximum iterations";
    }
    xmin = m.x;
    return m.f;
}

// Finds the a with the least ls() by three searches and sets nmu_ to 1 when they point to more
// than one minimum. After a failed search it returns without setting amin, so ierr must be checked
// before amin is used.
void minls(int n, const TarrayD& t, const TarrayD& x, double& amin, int& nmu_, TauState& st) {
    const double a1 = 0.367879441, tol = 3e-8, tol2 = 1e-6;
    nmu_ = 0;
    double x1 = 0, x2 = 0, x3 = 0;
    // The first search covers -2 to 2, the others the parts above and below a1, starting at 0.684
    // and -0.316. a1 is the value expected from the time scaling in tauest().
    const double f1 = brent(-2, a1, 2, tol, x1, t, x, n, st);
    const double f2 = brent(a1, (a1 + 1) / 2, 2, tol, x2, t, x, n, st);
    const double f3 = brent(-2, (a1 - 1) / 2, a1, tol, x3, t, x, n, st);
    if (st.ierr == 1) {
        st.notices << "Error in MINLS (call to brent)";
        return;
    }
    // A partial search without a minimum of its own runs to its border a1, which does not count. A
    // second minimum is reported only where the result differs from both the full search and a1 by
    // more than tol2.
    if ((std::fabs(x2 - x1) > tol2 && std::fabs(x2 - a1) > tol2) ||
        (std::fabs(x3 - x1) > tol2 && std::fabs(x3 - a1) > tol2))
        nmu_ = 1;
    // The smallest sum wins; of sums equal up to rounding the second search, then the third.
    // Each sum carries units in the last place of its squared terms' magnitudes,
    // (|x_i| + |a|^dt |x_(i-1)|)^2 at its own a, growing with the n terms (and covering the
    // searches' tolerance in a, whose effect on the sum is of second order).
    const double fmin = std::min({f1, f2, f3});
    const TieRounding rounding = roundingOf(
        lsMagnitude(x1, t, x, n) + lsMagnitude(x2, t, x, n) + lsMagnitude(x3, t, x, n), 8.0 + n);
    if (tiedWith(f2, fmin, rounding))
        amin = x2;
    else if (tiedWith(f3, fmin, rounding))
        amin = x3;
    else
        amin = x1;
}

// The lag-one autocorrelation as if the points were evenly spaced. No mean is subtracted, so the
// values should already be centred; here it supplies a starting scale and not the final estimate.
void rhoest(int n, const TarrayD& x, double& rho) {
    double sum1 = 0, sum2 = 0;
    for (int i = 2; i <= n; ++i) {
        sum1 += x[std::size_t(i)] * x[std::size_t(i) - 1];
        sum2 += x[std::size_t(i)] * x[std::size_t(i)];
    }
    rho = sum1 / sum2;
}

// Mean and variance in two passes. In exact arithmetic ep is 0; its term takes out the rounding
// error of the mean. n must be at least 2 because of the division by n - 1.
void avevar(const TarrayD& data, int n, double& ave, double& vvar) {
    ave = 0;
    for (int i = 1; i <= n; ++i) ave += data[std::size_t(i)];
    ave /= n;
    double ep = 0, sq = 0;
    for (int i = 1; i <= n; ++i) {
        const double d = data[std::size_t(i)] - ave;
        ep += d;
        sq += d * d;
    }
    vvar = (sq - ep * ep / n) / (n - 1);
}

// Fits the persistence time of one segment. It returns true only when tau and rhoavg have been
// set; on false, ierr tells a failed search, which stops everything, from a segment that merely
// has no usable minimum.
bool tauest(const TarrayD& t, const TarrayD& x, int n, double& tau, double& rhoavg, TauState& st) {
    TarrayD tr(std::size_t(n) + 1, 0.0), xr(std::size_t(n) + 1, 0.0);
    // Reverses the series and negates the times, so they still ascend and the spacings stay
    // positive: 1, 2, 4 become -4, -2, -1. Each value is thereby predicted from the one that
    // follows it in t.
    for (int i = 1; i <= n; ++i) {
        tr[std::size_t(i)] = -t[std::size_t(n - i + 1)];
        xr[std::size_t(i)] = x[std::size_t(n - i + 1)];
    }
    double ave = 0, var = 0;
    avevar(xr, n, ave, var);
    const double sd = std::sqrt(var);
    // Dividing by the standard deviation multiplies every ls() sum by the same factor, so it
    // leaves the position of the minimum where it was.
    for (int i = 1; i <= n; ++i) xr[std::size_t(i)] /= sd;
    const double dt = (tr[std::size_t(n)] - tr[1]) / (n - 1);
    double rho = 0;
    rhoest(n, xr, rho);
    // The logarithm below needs a rho that gives a positive time scale, so an estimate outside the
    // range is replaced by 0.05 or 0.95. showerr is shared by all segments, so only the first such
    // warning is recorded.
    if (rho <= 0) {
        rho = 0.05;
        if (st.showerr) {
            st.notices << "Warning: rho estimation: < 0";
            st.showerr = false;
        }
    } else if (rho > 1) {
        rho = 0.95;
        if (st.showerr) {
            st.notices << "Warning: rho estimation: > 1";
            st.showerr = false;
        }
    }
    // Stretches the times so that the mean spacing becomes -ln(rho). The a that reproduces rho
    // over that spacing is then e^-1 = 0.3679, whatever the units, which is where minls() starts.
    // dt is taken before the stretch and stays in the caller's units.
    const double scalt = -std::log(rho) / dt;
    for (int i = 1; i <= n; ++i) tr[std::size_t(i)] *= scalt;
    double amin = 0;
    int nmu = 0;
    minls(n, tr, xr, amin, nmu, st);
    if (st.ierr == 1) {
        st.notices << " Error in MNILS";
        return false;
    }
    QString problem;
    if (nmu == 1)
        problem = " Estimation problem: LS function has > 1 minima";
    else if (amin <= 0)
        problem = " Estimation problem: a_min =< 0";
    else if (amin >= 1)
        problem = " Estimation problem: a_min >= 1";
    if (!problem.isEmpty()) {
        if (st.showerr) {
            st.notices << problem;
            st.showerr = false;
        }
        return false;
    }
    // Undoes the stretch, as a^(scalt d) = exp(-d/tau). With rho = 0.5, dt = 1 and amin = e^-1,
    // scalt is 0.693, tau 1.443 and rhoavg again 0.5.
    tau = -1 / (scalt * std::log(amin));
    rhoavg = std::exp(-dt / tau);
    return true;
}

// Averages the persistence over half-overlapping segments and converts it to a time. NaN means no
// estimate, whether from short segments, a failed search, no usable segment or an average outside
// 0 to 1.
double gettau(const TarrayD& t, const TarrayD& x, int np, int n50, TauState& st) {
    const int nseg = int(std::trunc(2.0 * np / (n50 + 1)));
    // The correction below divides by nseg - 4, so five points are the least it can take.
    if (nseg <= 4) return NAN;
    double rhosum = 0;
    int estimated = 0;
    TarrayD ts(std::size_t(nseg) + 1, 0.0), xs(std::size_t(nseg) + 1, 0.0);
    for (int s = 1; s <= n50; ++s) {
        const int start = int(std::trunc((s - 1) * nseg / 2.0));
        for (int k = 1; k <= nseg; ++k) {
            ts[std::size_t(k)] = t[std::size_t(start + k)];
            xs[std::size_t(k)] = x[std::size_t(start + k)];
        }
        detrend(ts, xs, nseg);
        double tau = NAN, rhoavg = NAN;
        const bool ok = tauest(ts, xs, nseg, tau, rhoavg, st);
        if (st.ierr == 1) return NAN;
        // A segment without an estimate adds nothing to the average.
        if (!ok) continue;
        // Raises the estimate to offset its downward bias in short segments: rhoavg = 0.5 with
        // nseg = 50 becomes 25.5/46 = 0.554.
        rhosum += ((nseg - 1) * rhoavg + 1) / (nseg - 4);
        ++estimated;
    }
    if (estimated == 0) return NAN;
    const double rho = rhosum / estimated;
    // The correction can push a strong persistence past 1: 0.95 with nseg = 50 gives 47.55/46 =
    // 1.034, for which the logarithm yields no positive tau.
    if (!(rho > 0 && rho < 1)) return NAN;
    const double avgdt = (t[std::size_t(np)] - t[1]) / (np - 1);
    return -avgdt / std::log(rho);
}

// ---- The red-noise test ----

double NormalGenerator::next() {
    // The polar method makes two independent normal deviates from one accepted point inside the
    // unit circle, returns one and keeps the other in gset for the next call. Points with r = 0
    // are rejected because of the logarithm and the division.
    if (iset == 0) {
        double v1, v2, r;
        do {
            v1 = 2 * rtlRandom() - 1;
            v2 = 2 * rtlRandom() - 1;
            r = v1 * v1 + v2 * v2;
        } while (r >= 1 || r <= 0);
        const double f = std::sqrt(-2 * std::log(r) / r);
        gset = v1 * f;
        iset = 1;
        return v2 * f;
    }
    iset = 0;
    return gset;
}

// Makes a red-noise series at the given times with persistence tau, which must be positive; the
// times must ascend. red is enlarged when too short, and red[1..np] is overwritten.
void makear1(const TarrayD& t, int np, double tau, NormalGenerator& gen, TarrayD& red) {
    if (int(red.size()) < np + 1) red.resize(std::size_t(np) + 1);
    red[1] = gen.next();
    for (int i = 2; i <= np; ++i) {
        const double d = t[std::size_t(i)] - t[std::size_t(i) - 1];
        // Chosen so that the variance stays 1 at any spacing: exp(-2d/tau) is carried over and the
        // noise adds the rest. For d = tau the previous value counts 0.368 and the noise 0.930.
        const double sigma = std::sqrt(1 - std::exp(-2 * d / tau));
        red[std::size_t(i)] = std::exp(-d / tau) * red[std::size_t(i) - 1] + sigma * gen.next();
    }
}

namespace {

// Scales v[1..n] so that df times its sum equals target.
void scaleTo(TarrayD& v, int n, double df, double target) {
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += v[std::size_t(i)];
    // A spectrum that sums to zero cannot be brought to the target and is left as it is.
    if (sum * df == 0) return;
    const double f = target / (df * sum);
    for (int i = 1; i <= n; ++i) v[std::size_t(i)] *= f;
}

}  // namespace

namespace {

// Times whose span lies within 2^-256 .. 2^256 are analysed as they are (the algorithm's one
// threshold in time units, on the sum TT, then keeps its meaning); beyond, they are divided by
// the power of two of their span.
constexpr int timeExponentLimit = 256;

// The results of a computation on the values divided by 2^ex and the times by 2^et, in the
// units of the data: frequencies times 2^-et, spectra (values squared per unit of frequency)
// times 2^(2 ex + et), the variance times 2^(2 ex), times and tau times 2^et. A number beyond
// the double range becomes NaN (shown as "?"); the scale-free numbers stay as they are.
void unscale(RedfitResult& r, int ex, int et) {
    if (ex == 0 && et == 0) return;
    const int spectrum = 2 * ex + et;
    // Without the Monte Carlo test the ci vectors are empty and the inner loop passes over them.
    // With ex = 3 and et = 0 the spectra are multiplied by 2^6 = 64.
    for (TarrayD* v : {&r.gxx, &r.gxxc, &r.gredth, &r.ci80, &r.ci90, &r.ci95, &r.ci99})
        for (std::size_t i = 1; i < v->size(); ++i) (*v)[i] = scaledOrNan((*v)[i], spectrum);
    for (std::size_t i = 1; i < r.freq.size(); ++i) r.freq[i] = scaledOrNan(r.freq[i], -et);
    r.varx = scaledOrNan(r.varx, 2 * ex);
    r.tau = scaledOrNan(r.tau, et);
    r.bandwidth = scaledOrNan(r.bandwidth, -et);
    r.g.avgdt = scaledOrNan(r.g.avgdt, et);
    r.g.tp = scaledOrNan(r.g.tp, et);
    r.g.df = scaledOrNan(r.g.df, -et);
    r.g.wz = scaledOrNan(r.g.wz, -et);
    r.g.fnyq = scaledOrNan(r.g.fnyq, -et);
}

RedfitResult redfitScaled(const TarrayD& t, const TarrayD& x, int np, const RedfitOptions& o,
                          const Progress& progress);

}  // namespace

// Every step of the analysis is equivariant under a power of two in the values and (apart from
// the threshold on TT) in the times, and exact for such a factor: the series is analysed with
// its values near 1 and, where they lie far outside ordinary units, its times near 1, so that
// no square or sum overflows or underflows, and the results are brought back to the data's
// units.
RedfitResult redfit(const TarrayD& t, const TarrayD& x, int np, const RedfitOptions& o,
                    const Progress& progress) {
    if (np < 2 || int(t.size()) <= np || int(x.size()) <= np)
        return redfitScaled(t, x, np, o, progress);
    const int ex = scaleExponentOf(x, np);
    const double span = t[std::size_t(np)] - t[1];
    // The difference of two finite times of opposite sign can overflow. The exponent then comes
    // from the larger magnitude, plus one because the span can be up to twice as large.
    const int spanExponent =
        std::isfinite(span)
            ? scaleExponent(span)
            : scaleExponent(std::max(std::fabs(t[1]), std::fabs(t[std::size_t(np)]))) + 1;
    const int et = std::abs(spanExponent) > timeExponentLimit ? spanExponent : 0;
    TarrayD ts(t), xs(x);
    for (int i = 1; i <= np; ++i) {
        ts[std::size_t(i)] = std::ldexp(t[std::size_t(i)], -et);
        xs[std::size_t(i)] = std::ldexp(x[std::size_t(i)], -ex);
    }
    RedfitResult r = redfitScaled(ts, xs, np, o, progress);
    // Also applied when the analysis stopped with an error, so whatever was filled in before that
    // is in the data's units.
    unscale(r, ex, et);
    return r;
}

namespace {

// Runs the analysis in a fixed order, since each step uses the one before: spectrum, its area,
// tau, surrogates, theoretical red noise, correction, levels and tests. An error returns at once,
// with the fields computed so far filled in.
RedfitResult redfitScaled(const TarrayD& t, const TarrayD& x, int np, const RedfitOptions& o,
                          const Progress& progress) {
    RedfitResult r;
    r.mctest = o.mctest;
    const Geometry g = geometry(t, np, o.ofac, o.hifac, o.n50);
    r.g = g;
    if (g.nseg < 5) {
        r.error = "Too few values per segment: use fewer segments";
        return r;
    }
    const int nout = g.nfreq;
    r.nout = nout;
    const SegmentTables tables = buildTables(t, g, o.iwin);
    spectr(tables, t, x, r.freq, r.gxx);
    const double df = g.df;
    double sum = 0;
    for (int i = 1; i <= nout; ++i) sum += r.gxx[std::size_t(i)];
    // The area under the spectrum. Surrogates, their mean and the theoretical curve are all scaled
    // to this area, so that only their shapes are compared.
    r.varx = df * sum;

    TauState st;
    r.tau = gettau(t, x, np, o.n50, st);
    // Copied before the error checks, so the notices reach the caller even when no tau was found.
    r.notices = st.notices;
    if (st.ierr == 1) {
        r.error = " Error in GETTAU";
        return r;
    }
    if (!std::isfinite(r.tau) || r.tau <= 0) {
        r.error = "The persistence time could not be estimated";
        return r;
    }

    // Surrogates, a block at a time through the shared tables.
    const int nsim = o.mctest ? 1000 : 1;
    const int block = o.mctest ? redfitBlock : 1;
    SpectrumWorker worker(tables, block);
    NormalGenerator gen;
    std::vector<TarrayD> red(std::size_t(block), TarrayD(std::size_t(np) + 1, 0.0));
    std::vector<const TarrayD*> blockSeries(static_cast<std::size_t>(block), nullptr);
    std::vector<TarrayD> spectra(std::size_t(block), TarrayD(std::size_t(nout) + 1, 0.0));
    std::vector<double> sims;  // frequency-major: (i - 1) nsim + k - 1
    if (o.mctest) sims.assign(std::size_t(nout) * std::size_t(nsim), 0.0);
    TarrayD mean(std::size_t(nout) + 1, 0.0);
    for (int k0 = 0; k0 < nsim; k0 += block) {
        const int count = std::min(block, nsim - k0);
        // k0 advances by whole blocks, so progress is reported only where a block begins at a
        // multiple of 100.
        if (k0 % 100 == 0) reportProgress(progress, k0, nsim);
        blockSeries.resize(std::size_t(count));
        for (int b = 0; b < count; ++b) {
            // Surrogates are made at the data's own times, so their spectra carry the same
            // distortion from uneven spacing as the data's. The correction depends on this.
            makear1(t, np, r.tau, gen, red[std::size_t(b)]);
            blockSeries[std::size_t(b)] = &red[std::size_t(b)];
        }
        worker.spectra(t, blockSeries, spectra);
        for (int b = 0; b < count; ++b) {
            TarrayD& sp = spectra[std::size_t(b)];
            scaleTo(sp, nout, df, r.varx);
            for (int i = 1; i <= nout; ++i) {
                mean[std::size_t(i)] += sp[std::size_t(i)];
                // Values of one frequency lie next to each other, so that each frequency can be
                // sorted in place further down.
                if (o.mctest)
                    sims[std::size_t(i - 1) * std::size_t(nsim) + std::size_t(k0 + b)] =
                        sp[std::size_t(i)];
            }
        }
    }
    for (int i = 1; i <= nout; ++i) mean[std::size_t(i)] /= nsim;
    scaleTo(mean, nout, df, r.varx);

    r.rho = std::exp(-g.avgdt / r.tau);
    const double rho = r.rho;
    const double fmax = r.freq[std::size_t(nout)];
    r.gredth.assign(std::size_t(nout) + 1, 0.0);
    // The spectrum of a first-order autoregressive process, with the highest analysed frequency as
    // the end of its range. For rho = 0.5 it falls from 0.75/0.25 = 3 at frequency 0 to 0.75/2.25
    // = 0.333 at fmax, before scaling.
    for (int i = 1; i <= nout; ++i)
        r.gredth[std::size_t(i)] =
            (1 - rho * rho) /
            (1 - 2 * rho * std::cos(pi * r.freq[std::size_t(i)] / fmax) + rho * rho);
    scaleTo(r.gredth, nout, df, r.varx);

    r.corr.assign(std::size_t(nout) + 1, 0.0);
    r.gxxc.assign(std::size_t(nout) + 1, 0.0);
    for (int i = 1; i <= nout; ++i) {
        // The ratio of simulated to theoretical red noise is the distortion at this frequency.
        // Where the mean is twice the theory, a data value of 6 is corrected to 3.
        r.corr[std::size_t(i)] = mean[std::size_t(i)] / r.gredth[std::size_t(i)];
        r.gxxc[std::size_t(i)] = r.gxx[std::size_t(i)] / r.corr[std::size_t(i)];
    }

    if (o.mctest) {
        r.ci80.assign(std::size_t(nout) + 1, 0.0);
        r.ci90 = r.ci80;
        r.ci95 = r.ci80;
        r.ci99 = r.ci80;
        // Ranks counted from 1, hence the - 1 in the lookups: with 1000 surrogates the 95 % level
        // is the 950th smallest value, v[949].
        const int i80 = int(std::trunc(0.80 * nsim)), i90 = int(std::trunc(0.90 * nsim));
        const int i95 = int(std::trunc(0.95 * nsim)), i99 = int(std::trunc(0.99 * nsim));
        for (int i = 1; i <= nout; ++i) {
            double* v = sims.data() + std::size_t(i - 1) * std::size_t(nsim);
            std::sort(v, v + nsim);
            // The levels are divided by the same factor as the data's spectrum, so they are to be
            // compared with gxxc and not with gxx.
            const double c = r.corr[std::size_t(i)];
            r.ci80[std::size_t(i)] = v[i80 - 1] / c;
            r.ci90[std::size_t(i)] = v[i90 - 1] / c;
            r.ci95[std::size_t(i)] = v[i95 - 1] / c;
            r.ci99[std::size_t(i)] = v[i99 - 1] / c;
        }
    }

    r.dof = getdof(o.iwin, o.n50);
    int ierr = 0;
    // Factors by which the red-noise spectrum is multiplied to give a chi-square level. With one
    // segment dof is 2, and the 95 % factor is -ln(0.05) = 2.996.
    r.fac80 = GETCHI2(r.dof, 0.20, ierr) / r.dof;
    r.fac90 = GETCHI2(r.dof, 0.10, ierr) / r.dof;
    r.fac95 = GETCHI2(r.dof, 0.05, ierr) / r.dof;
    r.fac99 = GETCHI2(r.dof, 0.01, ierr) / r.dof;
    // Returns without an error text: spectra and Monte Carlo levels are complete, but the runs
    // test, bandwidth and false-alarm level have not been set.
    if (ierr == 1) return r;
    // One false peak is expected among nseg frequencies at this level. For nseg = 50 alpha is
    // 0.02, which makes the false-alarm level 98 %.
    const double alpha = 1.0 / g.nseg;
    r.faccrit = GETCHI2(r.dof, alpha, ierr) / r.dof;
    if (ierr == 1) return r;

    // Runs test of the signs of gxxc - gredth.
    auto sign = [&](int i) {
        // An exact tie counts as a sign of its own, so plus, zero, plus makes three runs.
        const double d = r.gxxc[std::size_t(i)] - r.gredth[std::size_t(i)];
        return d > 0 ? 1 : d < 0 ? -1 : 0;
    };
    r.runs = 1;
    for (int i = 2; i <= nout; ++i)
        if (sign(i) != sign(i - 1)) ++r.runs;
    const double h = std::sqrt(nout / 2.0);
    // Limits for the number of runs, which grow with the number of frequencies: nout = 26 gives h
    // = 3.606 and limits of 8 and 19.
    r.runsLower = int(std::nearbyint(std::pow(1.0088719 * h - 0.79557086, 2)));
    r.runsUpper = int(std::nearbyint(std::pow(0.9955133 * h + 0.75751462, 2)));
    // The runs test presumes independent neighbouring frequencies, which tapering and oversampling
    // undo. The counts are computed in any case; this flag says whether they are meant to be
    // shown.
    r.runsShown = o.iwin == winRectangle && o.ofac == 1 && o.n50 == 1 && o.mctest;

    r.bandwidth = winbw(o.iwin, df, o.ofac);
    r.falseAlarm = (1 - alpha) * 100;
    return r;
}

}  // namespace

}  // namespace redfit
