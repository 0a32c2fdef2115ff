/*
 * Designs linear-phase FIR filters and applies them to a series. bandsFor turns a filter type and
 * its frequencies into bands, gains and weights; computeFilter passes these to remez and derives
 * the gain curve from the coefficients; filterData convolves a series with them. Inside remez a
 * dense grid is built once, then each pass interpolates through the current extremals, evaluates
 * the weighted error on the grid and moves the extremals to its peaks, until the peaks are equally
 * high. Coefficients and grids count from 0, the series and hspec from 1.
 */
#include "analyses/timeseries/filterCalc.h"

#include <cmath>

#include "core/constants.h"
#include "core/fourier.h"

namespace filter {

int CreateDenseGrid(int r, int /*numtaps*/, int numband, const TarrayD& bands, const TarrayD& des,
                    const TarrayD& weight, TarrayD& Grid, TarrayD& D, TarrayD& W) {
    // With r = 10 the step is 0.5 / 160 = 0.003125, so a band from 0 to 0.1 gets 32 points.
    const double delf = 0.5 / (gridDensity * r);
    int gridsize = 0;
    for (int b = 0; b < numband; ++b)
        gridsize += int(std::trunc(2.0 * r * gridDensity *
                                       (bands[std::size_t(2 * b + 1)] - bands[std::size_t(2 * b)]) +
                                   0.5));
    Grid.assign(std::size_t(gridsize), 0.0);
    D.assign(std::size_t(gridsize), 0.0);
    W.assign(std::size_t(gridsize), 0.0);
    int j = 0;
    // The size above and k below round the same quantity by different formulas; the tests on j
    // keep a difference of one from writing past the arrays.
    for (int b = 0; b < numband && j < gridsize; ++b) {
        const double lower = bands[std::size_t(2 * b)], upper = bands[std::size_t(2 * b + 1)];
        const int k = int(std::trunc((upper - lower) / delf + 0.5));
        for (int i = 0; i < k && j < gridsize; ++i, ++j) {
            Grid[std::size_t(j)] = lower + i * delf;
            D[std::size_t(j)] = des[std::size_t(b)];
            W[std::size_t(j)] = weight[std::size_t(b)];
        }
        // The last point is moved onto the band edge, where the error often peaks: in the band 0
        // to 0.1 with r = 10 from 0.096875 to 0.1.
        if (k > 0) Grid[std::size_t(j - 1)] = upper;
    }
    return gridsize;
}

void InitialGuess(int r, TarrayI& Ext, int gridsize) {
    Ext.assign(std::size_t(r) + 1, 0);
    // Spreads r + 1 indices evenly, both grid ends included: r = 4 and 33 points give 0, 8, 16,
    // 24, 32. The product is formed in long long so that it cannot overflow an int.
    for (int i = 0; i <= r; ++i) Ext[std::size_t(i)] = int((long long)i * (gridsize - 1) / r);
}

// In x = cos(2 pi f) a sum of cosines is a polynomial, so the amplitude can be interpolated
// through the extremals without solving for its coefficients.
void CalcParms(int r, const TarrayI& Ext, const TarrayD& Grid, const TarrayD& D, const TarrayD& W,
               TarrayD& ad, TarrayD& x, TarrayD& y) {
    ad.assign(std::size_t(r) + 1, 0.0);
    x.assign(std::size_t(r) + 1, 0.0);
    y.assign(std::size_t(r) + 1, 0.0);
    for (int i = 0; i <= r; ++i)
        x[std::size_t(i)] = std::cos(2.0 * pi * Grid[std::size_t(Ext[std::size_t(i)])]);
    // The products are taken with a stride so that they neither overflow nor underflow early.
    const int ld = (r - 1) / 15 + 1;
    for (int i = 0; i <= r; ++i) {
        double denom = 1.0;
        const double xi = x[std::size_t(i)];
        for (int j = 0; j < ld; ++j)
            for (int k = j; k <= r; k += ld)
                if (k != i) denom *= 2.0 * (xi - x[std::size_t(k)]);
        if (std::fabs(denom) < 0.00001) denom = 0.00001;
        ad[std::size_t(i)] = 1.0 / denom;
    }
    double numer = 0.0, den = 0.0;
    double sign = 1.0;
    for (int i = 0; i <= r; ++i) {
        const std::size_t e = std::size_t(Ext[std::size_t(i)]);
        numer += ad[std::size_t(i)] * D[e];
        den += sign * ad[std::size_t(i)] / W[e];
        sign = -sign;
    }
    // delta is the one deviation for which a polynomial of the allowed degree has errors of equal
    // weighted size and alternating sign at all r + 1 extremals.
    const double delta = numer / den;
    sign = 1.0;
    for (int i = 0; i <= r; ++i) {
        const std::size_t e = std::size_t(Ext[std::size_t(i)]);
        // Makes the weighted error W (D - y) equal to +delta, -delta, +delta and so on along the
        // extremals.
        y[std::size_t(i)] = D[e] - sign * delta / W[e];
        sign = -sign;
    }
}

double ComputeA(double freq, int r, const TarrayD& ad, const TarrayD& x, const TarrayD& y) {
    const double xc = std::cos(2.0 * pi * freq);
    double numer = 0.0, denom = 0.0;
    for (int i = 0; i <= r; ++i) {
        double c = xc - x[std::size_t(i)];
        // On a node the formula would divide by 0 or nearly so; the amplitude there is already
        // known.
        if (std::fabs(c) < 1.0e-7) return y[std::size_t(i)];
        c = ad[std::size_t(i)] / c;
        denom += c;
        numer += c * y[std::size_t(i)];
    }
    return numer / denom;
}

void CalcError(int r, const TarrayD& ad, const TarrayD& x, const TarrayD& y, int gridsize,
               const TarrayD& Grid, const TarrayD& D, const TarrayD& W, TarrayD& E) {
    E.resize(std::size_t(gridsize));
    for (int i = 0; i < gridsize; ++i) {
        const std::size_t s = std::size_t(i);
        E[s] = W[s] * (D[s] - ComputeA(Grid[s], r, ad, x, y));
    }
}

void Search(int r, TarrayI& Ext, int gridsize, const TarrayD& E) {
    const int most = 2 * r + 1;
    TarrayI found;
    found.reserve(std::size_t(most));
    const auto take = [&](int i) {
        if (int(found.size()) < most) found.push_back(i);
    };
    const auto e = [&](int i) { return E[std::size_t(i)]; };
    // The grid ends have one neighbor each and are tested apart from the interior points; a peak
    // counts only when it points away from zero.
    if ((e(0) > 0.0 && e(0) > e(1)) || (e(0) < 0.0 && e(0) < e(1))) take(0);
    for (int i = 1; i < gridsize - 1; ++i)
        if ((e(i) >= e(i - 1) && e(i) > e(i + 1) && e(i) > 0.0) ||
            (e(i) <= e(i - 1) && e(i) < e(i + 1) && e(i) < 0.0))
            take(i);
    const int j = gridsize - 1;
    if ((e(j) > 0.0 && e(j) > e(j - 1)) || (e(j) < 0.0 && e(j) < e(j - 1))) take(j);
    // Too many extremals: drop the smallest of a non-alternating pair, or an end one.
    while (int(found.size()) > r + 1) {
        const int k = int(found.size());
        const int extra = k - (r + 1);
        bool up = e(found[0]) > 0.0;
        bool alt = true;
        int l = 0;
        for (int m = 1; m < k; ++m) {
            if (std::fabs(e(found[std::size_t(m)])) < std::fabs(e(found[std::size_t(l)]))) l = m;
            if (up && e(found[std::size_t(m)]) < 0.0)
                up = false;
            else if (!up && e(found[std::size_t(m)]) > 0.0)
                up = true;
            else {
                alt = false;
                break;
            }
        }
        // With one too many and the signs alternating, dropping an end keeps the alternation,
        // which dropping an inner one would break. The end with the smaller error goes.
        if (alt && extra == 1)
            l = std::fabs(e(found[0])) > std::fabs(e(found[std::size_t(k - 1)])) ? k - 1 : 0;
        found.erase(found.begin() + l);
    }
    for (int i = 0; i <= r && i < int(found.size()); ++i)
        Ext[std::size_t(i)] = found[std::size_t(i)];
}

bool Converged(int r, const TarrayI& Ext, const TarrayD& E) {
    double mx = 0.0, mn = HUGE_VAL;
    for (int i = 0; i <= r; ++i) {
        const double a = std::fabs(E[std::size_t(Ext[std::size_t(i)])]);
        mx = std::max(mx, a);
        mn = std::min(mn, a);
    }
    // Equal peaks mean the exchange has settled: 0.02 and 0.019999 differ by 0.00005 of the larger
    // and pass. The test on mx avoids dividing by 0 when all errors are 0.
    return mx > 0.0 && (mx - mn) / mx < 0.0001;
}

void FreqSample(int N, const TarrayD& A, TarrayD& h) {
    h.assign(std::size_t(N), 0.0);
    const double M = (N - 1) / 2.0;
    // For N = 5 the sum runs to k = 2. For N = 6 it also stops at 2, as A[3] belongs to frequency
    // 0.5, where an even-length symmetric filter has zero amplitude.
    const int last = N % 2 == 1 ? int(std::trunc(M)) : N / 2 - 1;
    for (int n = 0; n < N; ++n) {
        double v = A[0];
        // Measured from the center M, so h[n] and h[N - 1 - n] get opposite x and, cosine being
        // even, the same value.
        const double x = 2.0 * pi * (n - M) / N;
        for (int k = 1; k <= last; ++k) v += 2.0 * A[std::size_t(k)] * std::cos(x * k);
        h[std::size_t(n)] = v / N;
    }
}

bool remez(TarrayD& h, int numtaps, int numband, const TarrayD& bands, const TarrayD& des,
           const TarrayD& weight) {
    // The number of free cosine terms: 11 for 21 taps, 10 for 20. It must be at least 1, since
    // InitialGuess divides by it.
    const int r = numtaps / 2 + (numtaps % 2 == 1 ? 1 : 0);
    TarrayD Grid, D, W, E, ad, x, y;
    const int gridsize = CreateDenseGrid(r, numtaps, numband, bands, des, weight, Grid, D, W);
    TarrayI Ext;
    InitialGuess(r, Ext, gridsize);
    // Even length: a cosine polynomial times cos(pi f).
    if (numtaps % 2 == 0)
        for (int i = 0; i < gridsize; ++i) {
            const double c = std::cos(pi * Grid[std::size_t(i)]);
            // Dividing D and multiplying W by c leaves the weighted error as it was: W c (D / c -
            // P) = W (D - c P).
            D[std::size_t(i)] /= c;
            W[std::size_t(i)] *= c;
        }
    bool converged = false;
    for (int iter = 0; iter < maxIterations && !converged; ++iter) {
        CalcParms(r, Ext, Grid, D, W, ad, x, y);
        CalcError(r, ad, x, y, gridsize, Grid, D, W, E);
        Search(r, Ext, gridsize, E);
        converged = Converged(r, Ext, E);
    }
    // Search has moved the extremals since the last CalcParms, so the interpolation is rebuilt
    // before sampling.
    CalcParms(r, Ext, Grid, D, W, ad, x, y);
    TarrayD A(std::size_t(numtaps / 2) + 1, 0.0);
    for (int i = 0; i <= numtaps / 2; ++i) {
        // Puts back the cosine factor taken out of the even-length problem, here at the frequency
        // i / numtaps.
        const double c = numtaps % 2 == 1 ? 1.0 : std::cos(pi * i / numtaps);
        A[std::size_t(i)] = ComputeA(double(i) / numtaps, r, ad, x, y) * c;
    }
    FreqSample(numtaps, A, h);
    return converged;
}

Design bandsFor(Type type, double f, double t, double tr) {
    Design d;
    // Keeps at least 0.005 of band above the transition: tr = 0.02 gives top = 0.475 and an upper
    // band from 0.495 to 0.5.
    const double top = 0.5 - tr - 0.005;
    switch (type) {
        case Type::Lowpass:
            f = 0.0;
            if (t <= 0.0) t = 0.01;
            if (!(t < top)) t = top;
            d.bands = {0.0, t, t + tr, 0.5};
            d.des = {1.0, 0.0};
            // The weight 5 holds the stopband deviation to a fifth of the passband's.
            d.weight = {1.0, 5.0};
            break;
        case Type::Highpass:
            t = 0.5;
            if (f <= 0.0) f = 0.01;
            if (!(f < top)) f = top;
            d.bands = {0.0, f, f + tr, 0.5};
            d.des = {0.0, 1.0};
            d.weight = {5.0, 1.0};
            break;
        case Type::Bandpass:
        case Type::Bandstop:
            // Keeps the lowest band at least 0.005 wide: f = 0.01 with tr = 0.02 becomes 0.025,
            // and the band ends at 0.005.
            if (f - tr < 0.005) f = tr + 0.005;
            if (t + tr > 0.495) t = top;
            if (!(t > f)) t = f + (type == Type::Bandpass ? 0.01 : 0.005);
            // The transitions lie outside f .. t, so the middle band keeps its full width.
            d.bands = {0.0, f - tr, f, t, t + tr, 0.5};
            if (type == Type::Bandpass) {
                d.des = {0.0, 1.0, 0.0};
                d.weight = {5.0, 1.0, 5.0};
            } else {
                d.des = {1.0, 0.0, 1.0};
                d.weight = {1.0, 5.0, 1.0};
            }
            break;
    }
    d.startfreq = f;
    d.endfreq = t;
    d.transition = tr;
    d.numband = int(d.des.size());
    return d;
}

Filter computeFilter(const Design& d, int tapn) {
    Filter out;
    out.notOptimal = !remez(out.h, tapn, d.numband, d.bands, d.des, d.weight);
    int m = 2;
    while (m < tapn) m *= 2;
    // m is the smallest power of two not below tapn, and at least 2. For 21 taps m = 32, c = 1024
    // and specN = 512; the padding gives a finely spaced curve.
    const int c = 32 * m;
    out.specN = c / 2;
    // The coefficients padded to c points; the transform's 1/(2c) scaling undone.
    TarrayD data(std::size_t(2 * c), 0.0);
    // Complex numbers are stored as real and imaginary neighbors; the imaginary parts stay 0.
    for (int i = 0; i < tapn; ++i) data[std::size_t(2 * i)] = out.h[std::size_t(i)];
    fft(data, c, true);
    // The first half of the transform is enough, since real input gives a spectrum whose second
    // half mirrors it.
    out.hspec.assign(std::size_t(out.specN) + 1, 0.0);
    for (int k = 0; k < out.specN; ++k)
        out.hspec[std::size_t(k + 1)] =
            2.0 * c * std::hypot(data[std::size_t(2 * k)], data[std::size_t(2 * k + 1)]);
    return out;
}

TarrayD filterData(const TarrayD& vec, int n, const TarrayD& h) {
    const int tapn = int(h.size());
    // Shifts the output back by the filter's delay: with 21 taps a = 10, and the middle
    // coefficient h[10] meets vec[b] itself.
    const int a = tapn / 2;
    TarrayD out(std::size_t(n) + 1, 0.0);
    for (int b = 1; b <= n; ++b) {
        double s = 0.0;
        for (int i = 0; i < tapn; ++i) {
            const int j = b + a - i;
            // With 5 taps and b = 1, j runs 3, 2, 1, 0, -1 and the last two terms drop out. The
            // other weights are not rescaled, so values near the ends rest on fewer terms.
            if (j >= 1 && j <= n) s += h[std::size_t(i)] * vec[std::size_t(j)];
        }
        out[std::size_t(b)] = s;
    }
    return out;
}

}  // namespace filter
