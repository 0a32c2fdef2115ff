// The Walsh spectrum against the product with a sequency-ordered Hadamard matrix, and the fast
// transform beyond 65536 values against direct sums of the Walsh functions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "analyses/timeseries/walshCalc.h"
#include "seriesfixture.h"

// Reference (SciPy 1.10): the Sylvester Hadamard matrix with its rows sorted by their number of
// sign changes is the sequency-ordered Walsh matrix W; y = W v / p.
//   import numpy as np; from scipy.linalg import hadamard
//   x = np.array([1,0,0,1,1,1,0,1,0,0], float); n = len(x); p = 16
//   v = np.zeros(p); v[:n] = np.trunc(2*x - 1); H = hadamard(p)
//   W = H[[i for c, i in sorted((np.sum(H[i,1:] != H[i,:-1]), i) for i in range(p))]]
//   y = W @ v / p
//   pw = [y[0]**2] + [y[2*k-1]**2 + y[2*k]**2 for k in range(1, p//2)] + [y[p-1]**2]
TEST(WalshSpectrum, MatchesSequencyOrderedHadamardProduct) {
    const TarrayD x = tsfixture::vec({1, 0, 0, 1, 1, 1, 0, 1, 0, 0});
    const walsh::WalshResult r = walsh::walshSpectrum(x, 10);
    ASSERT_EQ(r.p, 16);
    const double y[] = {0,     0.25,  0,     -0.25, -0.25, 0,     0.25,   0,
                        0.375, 0.375, 0.125, 0.125, 0.125, 0.125, -0.125, -0.125};
    for (int i = 0; i < 16; ++i) EXPECT_DOUBLE_EQ(r.coef[std::size_t(i) + 1], y[i]) << i;
    const double power[] = {0,       0.0625,  0.125,   0.0625,  0.140625,
                            0.15625, 0.03125, 0.03125, 0.015625};
    ASSERT_EQ(r.sequency.size(), 10u);
    for (int k = 0; k <= 8; ++k) {
        EXPECT_DOUBLE_EQ(r.sequency[std::size_t(k) + 1], power[k]) << k;
        EXPECT_DOUBLE_EQ(r.xaxis[std::size_t(k) + 1], k / 16.0);
    }
    EXPECT_EQ(r.peak, 5);
    EXPECT_DOUBLE_EQ(r.peakSequency, 0.3125);
    EXPECT_DOUBLE_EQ(r.peakPower, 0.15625);
}

TEST(WalshSpectrum, PeakRules) {
    // +1 -1 +1 -1: everything at the highest sequency.
    const walsh::WalshResult alternating = walsh::walshSpectrum(tsfixture::vec({1, 0, 1, 0}), 4);
    EXPECT_EQ(alternating.p, 4);
    EXPECT_EQ(alternating.peak, 2);
    EXPECT_DOUBLE_EQ(alternating.peakSequency, 0.5);
    EXPECT_DOUBLE_EQ(alternating.peakPower, 1.0);
    // A constant series has all its power at sequency 0, which never counts: the first of the
    // equal (zero) powers wins.
    const walsh::WalshResult constant = walsh::walshSpectrum(tsfixture::vec({1, 1, 1, 1}), 4);
    EXPECT_DOUBLE_EQ(constant.sequency[1], 1.0);
    EXPECT_EQ(constant.peak, 1);
    EXPECT_DOUBLE_EQ(constant.peakPower, 0.0);
    // 0.7 enters as trunc(0.4) = 0 and 2 as 3; five values pad to p = 8 with zeros:
    // y[1] = (0 + 3 - 1 + 1 - 1) / 8.
    const walsh::WalshResult odd = walsh::walshSpectrum(tsfixture::vec({0.7, 2, 0, 1, 0}), 5);
    EXPECT_EQ(odd.p, 8);
    EXPECT_DOUBLE_EQ(odd.coef[1], 0.25);
}

namespace {

// The Walsh function of index w at Q = j / p by its definition: start at +1 and, for every
// bit step c whose Gray-code bit (bit c-1 xor bit c of w) is set, change sign when
// trunc(2^c Q) is odd.
int walshSign(std::uint64_t w, std::uint64_t j, int bits) {
    int sign = 1;
    for (int c = 1; c <= bits + 1; ++c) {
        const bool gray = ((w >> (c - 1)) & 1) != ((w >> c) & 1);
        // trunc(2^c j / 2^bits) is odd <=> bit (bits - c) of j is set (c <= bits).
        if (gray && c <= bits && ((j >> (bits - c)) & 1)) sign = -sign;
    }
    return sign;
}

}  // namespace

TEST(WalshSpectrum, LongSeriesKeepsEveryIndex) {
    // 70000 values need p = 131072: indices above 65535 must stay distinct.
    const int n = 70000, bits = 17;
    TarrayD x{0.0};
    std::uint32_t s = 12345;
    for (int i = 0; i < n; ++i) {
        s = s * 1103515245u + 12345u;
        x.push_back((s >> 16) & 1);
    }
    const walsh::WalshResult r = walsh::walshSpectrum(x, n);
    ASSERT_EQ(r.p, 131072);
    for (std::uint64_t w : {0ull, 1ull, 2ull, 65535ull, 65536ull, 65537ull, 100001ull, 131071ull}) {
        double direct = 0;
        for (int j = 0; j < n; ++j)
            direct +=
                walshSign(w, std::uint64_t(j), bits) * std::trunc(2 * x[std::size_t(j) + 1] - 1);
        EXPECT_DOUBLE_EQ(r.coef[std::size_t(w) + 1], direct / r.p) << w;
    }
    // The Walsh functions are orthogonal: sum y^2 = sum x^2 / p = n / p.
    double energy = 0;
    for (std::size_t i = 1; i < r.coef.size(); ++i) energy += r.coef[i] * r.coef[i];
    EXPECT_NEAR(energy, double(n) / r.p, 1e-9);
}

TEST(WalshSeries, Refusals) {
    EXPECT_EQ(walsh::walshSeries(*tsfixture::columns({{1, 0}, {0, 1}})).error,
              "One column must be selected");
    EXPECT_EQ(walsh::walshSeries(*tsfixture::columns({{1, NAN, 0, 1}})).error,
              "At least four values must be given");
    const walsh::WalshSeries ok = walsh::walshSeries(*tsfixture::columns({{1, NAN, 0, 1, 1}}));
    EXPECT_TRUE(ok.error.isEmpty());
    EXPECT_EQ(ok.n, 4);
}
