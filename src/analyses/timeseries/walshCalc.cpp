#include "analyses/timeseries/walshCalc.h"

#include "analyses/timeseries/seriesCalc.h"

namespace walsh {

WalshSeries walshSeries(const Tcolumns& columns) {
    WalshSeries s;
    if (columns.numcolumns != 1 || columns.columnlist.empty()) {
        s.error = "One column must be selected";
        return s;
    }
    s.vec = knownValues(*columns.columnlist.front());
    s.n = sizeOf(s.vec);
    if (s.n < 4) s.error = "At least four values must be given";
    return s;
}

namespace {

// The bit reversal of v over bits bits.
std::size_t bitReverse(std::size_t v, int bits) {
    std::size_t r = 0;
    for (int b = 0; b < bits; ++b) {
        r = (r << 1) | (v & 1);
        v >>= 1;
    }
    return r;
}

}  // namespace

WalshResult walshSpectrum(const TarrayD& vec, int n) {
    WalshResult r;
    if (n < 1 || int(vec.size()) <= n) return r;
    std::size_t p = 1;
    int bits = 0;
    while (p < std::size_t(n)) {
        p *= 2;
        ++bits;
    }
    r.p = int(p);
    // The values are whole numbers; sums of whole numbers are exact in doubles up to 2^53, and
    // a double cannot overflow where an integer type could for extreme cell values.
    std::vector<double> h(p, 0.0);
    for (int i = 1; i <= n; ++i)
        h[std::size_t(i - 1)] = std::trunc(2.0 * vec[std::size_t(i)] - 1.0);
    // Fast Walsh-Hadamard transform in natural (Hadamard) order.
    for (std::size_t len = 1; len < p; len *= 2)
        for (std::size_t i = 0; i < p; i += 2 * len)
            for (std::size_t j = i; j < i + len; ++j) {
                const double a = h[j], b = h[j + len];
                h[j] = a + b;
                h[j + len] = a - b;
            }
    r.coef.assign(p + 1, 0.0);
    for (std::size_t w = 0; w < p; ++w)
        r.coef[w + 1] = h[bitReverse(w ^ (w >> 1), bits)] / double(p);

    const std::size_t half = p / 2;
    r.xaxis.assign(half + 2, 0.0);
    r.sequency.assign(half + 2, 0.0);
    const TarrayD& y = r.coef;
    for (std::size_t k = 0; k <= half; ++k) {
        double power;
        if (k == 0)
            power = y[1] * y[1];
        else if (k == half)
            power = y[p] * y[p];
        else
            power = y[2 * k] * y[2 * k] + y[2 * k + 1] * y[2 * k + 1];
        r.sequency[k + 1] = power;
        r.xaxis[k + 1] = double(k) / double(p);
    }
    double best = -1.0;
    for (std::size_t k = 1; k <= half; ++k)
        if (r.sequency[k + 1] > best) {
            best = r.sequency[k + 1];
            r.peak = int(k);
        }
    r.peakSequency = r.xaxis[std::size_t(r.peak) + 1];
    r.peakPower = best;
    return r;
}

}  // namespace walsh
