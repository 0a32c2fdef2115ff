/*
 * Checks the fast Fourier transforms, the zero filling and the straight-line detrending against
 * stored reference values and small cases worked out by hand. Complex data travels as interleaved
 * real and imaginary doubles in two layouts: four1, fftcomplex and realft leave element 0 unused
 * and start at index 1, while fft and bitreverse start at index 0. The helpers build these layouts
 * from the constant series, which stays untouched because the transforms overwrite the vector they
 * are given. The routines also scale differently, so each round trip is compared with its own
 * multiple of the input.
 */
#include "core/fourier.h"

#include <cmath>
#include <complex>
#include <functional>

#include "support/testkit.h"

namespace {

using cd = std::complex<double>;

// The complex test series and its transforms, from R 4.2:
//   z <- complex(real=c(1,-2,3.5,0.25,-1,2,0,4), imaginary=c(0.5,1,-1,2,0,-3,1.5,-0.5))
//   fft(z, inverse=TRUE)   # sum x_j exp(+2 pi i jk/n)
//   fft(z)                 # sum x_j exp(-2 pi i jk/n)
const cd series8[8] = {{1, 0.5}, {-2, 1}, {3.5, -1}, {0.25, 2},
                       {-1, 0},  {2, -3}, {0, 1.5},  {4, -0.5}};
// Both tables are indexed by frequency k. Entry 0 is the plain sum of the series, 7.75 + 0.5i, and
// changing the sign of the exponent only mirrors the order: minus8[k] equals plus8[(8 - k) % 8] up
// to rounding.
const cd plus8[8] = {{7.75, 0.5},  {-0.27297077300919526, -0.41941738241592219},
                     {0.0, -4.25}, {-4.9194173824159222, -9.5407377259755624},
                     {-0.75, 1.5}, {9.2729707730091953, 8.4194173824159204},
                     {-7.0, 4.25}, {3.9194173824159235, 3.5407377259755641}};
const cd minus8[8] = {{7.75, 0.5},  {3.9194173824159217, 3.5407377259755650},
                      {-7.0, 4.25}, {9.2729707730091953, 8.4194173824159222},
                      {-0.75, 1.5}, {-4.9194173824159204, -9.5407377259755641},
                      {0.0, -4.25}, {-0.27297077300919437, -0.41941738241592308}};

// Point k sits at 2k+1 (real) and 2k+2 (imaginary), so 8 points take 17 elements and point 3 is at
// 7 and 8.
TarrayD oneBased(const cd* z, int nn) {
    TarrayD d(2 * nn + 1, 0.0);
    for (int k = 0; k < nn; ++k) {
        d[2 * k + 1] = z[k].real();
        d[2 * k + 2] = z[k].imag();
    }
    return d;
}

// The same interleaving without the spare element: 8 points take 16 elements and point 3 is at 6
// and 7.
TarrayD zeroBased(const cd* z, int n) {
    TarrayD d(2 * n, 0.0);
    for (int k = 0; k < n; ++k) {
        d[2 * k] = z[k].real();
        d[2 * k + 1] = z[k].imag();
    }
    return d;
}

// The scale multiplies the reference, not the data, so tol applies to the values as the transform
// left them.
void expectOneBased(const TarrayD& d, const cd* want, int nn, double scale, double tol) {
    for (int k = 0; k < nn; ++k) {
        EXPECT_NEAR(d[2 * k + 1], scale * want[k].real(), tol) << "point " << k;
        EXPECT_NEAR(d[2 * k + 2], scale * want[k].imag(), tol) << "point " << k;
    }
}

}  // namespace

TEST(Four1, MatchesReferenceInBothDirections) {
    for (int isign : {1, -1}) {
        TarrayD d = oneBased(series8, 8);
        // A marker in the spare element; it must come back exactly, which shows that the transform
        // neither reads it as data nor writes to it.
        d[0] = 99.0;
        four1(d, 8, isign);
        expectOneBased(d, isign == 1 ? plus8 : minus8, 8, 1.0, 1e-13);
        EXPECT_EQ(d[0], 99.0);  // element 0 is not part of the layout
    }
}

TEST(Four1, FftcomplexGivesTheSameNumbers) {
    for (int isign : {1, -1}) {
        TarrayD a = oneBased(series8, 8);
        TarrayD b = a;
        four1(a, 8, isign);
        fftcomplex(b, 8, isign);
        for (int i = 1; i <= 16; ++i) EXPECT_NEAR(a[i], b[i], 1e-13) << i;
    }
}

TEST(Four1, RoundTripMultipliesByLengthAndImpulseIsFlat) {
    TarrayD d = oneBased(series8, 8);
    four1(d, 8, 1);
    four1(d, 8, -1);
    // Neither direction divides by the length, so both together multiply by 8: point 0, 1 + 0.5i,
    // comes back as 8 + 4i.
    expectOneBased(d, series8, 8, 8.0, 1e-13);

    // A one at point 0 has the factor exp(0) = 1 at every frequency, so each output is 1 + 0i.
    TarrayD impulse(2 * 16 + 1, 0.0);
    impulse[1] = 1.0;
    four1(impulse, 16, 1);
    for (int k = 0; k < 16; ++k) {
        EXPECT_NEAR(impulse[2 * k + 1], 1.0, 1e-15);
        EXPECT_NEAR(impulse[2 * k + 2], 0.0, 1e-15);
    }
}

TEST(Fft, ScaledForwardAndInverse) {
    // Forward uses exp(+...) and divides by 2n: R's fft(z, inverse=TRUE)/16.
    TarrayD d = zeroBased(series8, 8);
    fft(d, 8, true);
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(d[2 * k], plus8[k].real() / 16.0, 1e-14);
        EXPECT_NEAR(d[2 * k + 1], plus8[k].imag() / 16.0, 1e-14);
    }
    // The factors cancel: 1/(2n) from the forward call, 2 from this one, and n from summing both
    // ways, here 1/16 * 2 * 8 = 1.
    fft(d, 8, false);  // exp(-...) times 2 brings the input back
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(d[2 * k], series8[k].real(), 1e-14);
        EXPECT_NEAR(d[2 * k + 1], series8[k].imag(), 1e-14);
    }
    // The inverse alone: R's fft(z) times 2.
    TarrayD e = zeroBased(series8, 8);
    fft(e, 8, false);
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(e[2 * k], 2.0 * minus8[k].real(), 1e-13);
        EXPECT_NEAR(e[2 * k + 1], 2.0 * minus8[k].imag(), 1e-13);
    }

    // A constant series has only frequency 0: the sum 32 divided by 2n = 64 gives 0.5, and the
    // other terms cancel.
    TarrayD ones(2 * 32, 0.0);
    for (int k = 0; k < 32; ++k) ones[2 * k] = 1.0;
    fft(ones, 32, true);
    EXPECT_NEAR(ones[0], 0.5, 1e-15);
    for (int i = 1; i < 64; ++i) EXPECT_NEAR(ones[i], 0.0, 1e-15) << i;
}

TEST(Fft, BitreverseOfEightPoints) {
    // Point k goes to the position of k with its three bits reversed.
    TarrayD d(16);
    // The imaginary part is the negated index, so a swap that moved only one half of a pair would
    // show up.
    for (int k = 0; k < 8; ++k) {
        d[2 * k] = k;
        d[2 * k + 1] = -k;
    }
    // The length here counts doubles, not complex points: 16 for 8 points.
    bitreverse(d, 16);
    // For example 1 = 001 becomes 100 = 4 and 3 = 011 becomes 110 = 6, while 0, 2, 5 and 7 read
    // the same both ways and stay put.
    const int want[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(d[2 * k], want[k]);
        EXPECT_EQ(d[2 * k + 1], -want[k]);
    }
}

TEST(Realft, FourValuesAndInverse) {
    TarrayD d = {0, 1, 2, 3, 4};
    // F(0) and F(n/2) of real data have no imaginary part, so F(2) = 1 - 2 + 3 - 4 = -2 takes the
    // slot where the imaginary part of F(0) would be. F(1) = 1 + 2i - 3 - 4i = -2 - 2i.
    realft(d, 4, 1);
    EXPECT_NEAR(d[1], 10.0, 1e-15);  // F(0)
    EXPECT_NEAR(d[2], -2.0, 1e-15);  // F(2)
    EXPECT_NEAR(d[3], -2.0, 1e-15);  // Re F(1)
    EXPECT_NEAR(d[4], -2.0, 1e-15);  // Im F(1)
    // The inverse returns n/2 times the input, here twice.
    realft(d, 4, -1);
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(d[i], 2.0 * i, 1e-14);
}

TEST(Realft, PackedSpectrumOfSixteenValues) {
    // R: x <- c(3,1,4,1,5,9,2,6,5,3,5,8,9,7,9,3); fft(x, inverse=TRUE)[1:9]
    const double x[16] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3};
    // Frequencies 0 to n/2 are enough, because for real input the rest are complex conjugates of
    // these.
    const cd want[9] = {{80, 0},
                        {-5.82090786672295657, -13.8935684796837222},
                        {-14.48528137423856954, -10.4852813742385713},
                        {0.15885794365684802, 1.1804424448443549},
                        {2, 2},
                        {-12.64413931789541579, 4.4941509438291147},
                        {2.48528137423857132, -6.4852813742385695},
                        {10.30618924096152433, 5.4201400193010372},
                        {4, 0}};
    TarrayD d(17, 0.0);
    for (int i = 0; i < 16; ++i) d[i + 1] = x[i];
    realft(d, 16, 1);
    EXPECT_NEAR(d[1], want[0].real(), 1e-12);
    EXPECT_NEAR(d[2], want[8].real(), 1e-12);
    for (int k = 1; k < 8; ++k) {
        EXPECT_NEAR(d[2 * k + 1], want[k].real(), 1e-12) << k;
        EXPECT_NEAR(d[2 * k + 2], want[k].imag(), 1e-12) << k;
    }
    // n/2 = 8 is the factor left by the round trip.
    realft(d, 16, -1);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(d[i + 1], 8.0 * x[i], 1e-12);
}

TEST(Realft, PadrealftZeroPadsAndPacksFromIndexZero) {
    // R: xp <- c(0.5,-1.25,2,3,-0.75,1.5, rep(0,10)); fft(xp, inverse=TRUE)[1:9]
    const cd want[9] = {{5, 0},
                        {1.33338929528162109, 4.34331716821752245},
                        {-2.81586399182264779, 2.17677669529663653},
                        {-2.77838715159638738, -0.71271129890891727},
                        {-2.25, -2.75},
                        {0.94996002685019731, -5.04113842365510756},
                        {5.31586399182264913, -1.82322330470336302},
                        {2.49503782946456898, 3.01489004347133349},
                        {-1.5, 0}};
    const TarrayD x = {0.5, -1.25, 2, 3, -0.75, 1.5, 77, 77};  // beyond count: not read
    // The output starts out filled with 5 so that leftovers in the padded part would spoil the
    // spectrum.
    TarrayD y(17, 5.0);
    // The packed spectrum fills indices 0 to 15, so this last element must survive.
    y[16] = 42.0;
    padrealft(x, 6, 16, y);
    EXPECT_NEAR(y[0], want[0].real(), 1e-13);
    EXPECT_NEAR(y[1], want[8].real(), 1e-13);
    for (int k = 1; k < 8; ++k) {
        EXPECT_NEAR(y[2 * k], want[k].real(), 1e-13) << k;
        EXPECT_NEAR(y[2 * k + 1], want[k].imag(), 1e-13) << k;
    }
    EXPECT_EQ(y[16], 42.0);

    TarrayD shortY;  // enlarged to n + 1 elements
    padrealft(x, 6, 16, shortY);
    ASSERT_EQ(shortY.size(), 17u);
    EXPECT_NEAR(shortY[0], 5.0, 1e-13);
}

TEST(Fourier, InvalidLengthsLeaveTheDataAlone) {
    // 17 elements hold 8 complex or 16 real values. The "too long" cases pass a power of two that
    // this vector cannot hold; the other transform cases pass a bad length or sign.
    const TarrayD original = oneBased(series8, 8);
    struct Case {
        const char* what;
        std::function<void(TarrayD&)> call;
    };
    const Case cases[] = {
        {"four1 nn=6", [](TarrayD& d) { four1(d, 6, 1); }},
        {"four1 nn=0", [](TarrayD& d) { four1(d, 0, 1); }},
        {"four1 nn=-4", [](TarrayD& d) { four1(d, -4, 1); }},
        {"four1 too long", [](TarrayD& d) { four1(d, 16, 1); }},
        {"fftcomplex nn=12", [](TarrayD& d) { fftcomplex(d, 12, -1); }},
        {"fftcomplex isign=0", [](TarrayD& d) { fftcomplex(d, 8, 0); }},
        {"fft n=3", [](TarrayD& d) { fft(d, 3, true); }},
        {"fft too long", [](TarrayD& d) { fft(d, 16, true); }},
        {"bitreverse n=12", [](TarrayD& d) { bitreverse(d, 12); }},
        {"realft n=12", [](TarrayD& d) { realft(d, 12, 1); }},
        {"realft n=1", [](TarrayD& d) { realft(d, 1, 1); }},
        {"realft too long", [](TarrayD& d) { realft(d, 32, 1); }},
        {"zerofill empty range", [](TarrayD& d) { zerofill(d, 5, 5); }},
        {"zerofill reversed", [](TarrayD& d) { zerofill(d, 9, 3); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one failure from spreading to the next.
        TarrayD d = original;
        c.call(d);
        EXPECT_EQ(d, original) << c.what;
    }
    // These lengths are valid in themselves; only the size of the vector rules them out.
    TarrayD empty;
    four1(empty, 1, 1);
    fft(empty, 1, true);
    realft(empty, 2, 1);
    EXPECT_TRUE(empty.empty());
}

TEST(Fourier, SmallestLengths) {
    TarrayD one = {0, 3, -4};  // one complex point: the transform is the identity
    four1(one, 1, 1);
    EXPECT_EQ(one, (TarrayD{0, 3, -4}));
    TarrayD z = {3, -4};
    fft(z, 1, true);  // only the scaling 1/(2n)
    EXPECT_EQ(z, (TarrayD{1.5, -2}));
    TarrayD two = {0, 5, 2};  // two real values: F(0) = 7, F(1) = 3
    realft(two, 2, 1);
    EXPECT_EQ(two, (TarrayD{0, 7, 3}));
}

TEST(Fourier, ZerofillClearsTheHalfOpenRange) {
    TarrayD d = {1, 2, 3, 4, 5, 6};
    zerofill(d, 2, 5);
    EXPECT_EQ(d, (TarrayD{1, 2, 0, 0, 0, 6}));
    // Only index 5 changes here, since index 4 was already zero.
    zerofill(d, 4, 100);  // stops at the end of the vector
    EXPECT_EQ(d, (TarrayD{1, 2, 0, 0, 0, 0}));
}

TEST(Detrend, MatchesLeastSquaresResiduals) {
    // R: tx <- c(1,2,4,5,7,8.5,10); ty <- c(2.1,3.9,4.2,7.7,8.1,12.4,11.0)
    //    residuals(lm(ty ~ tx))
    const TarrayD x = {0, 1, 2, 4, 5, 7, 8.5, 10};
    TarrayD y = {0, 2.1, 3.9, 4.2, 7.7, 8.1, 12.4, 11.0};
    const double want[7] = {-0.18632938643702787, 0.51872981700753473,  -1.37115177610333761,
                            1.03390742734122676,  -0.75597416576964538, 1.90161463939720177,
                            -1.14079655543595204};
    const TarrayD xcopy = x;
    detrend(x, y, 7);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(y[i + 1], want[i], 1e-13);
    EXPECT_EQ(x, xcopy);

    // The x values are unevenly spaced, so fitting against the index instead of x would leave
    // residuals.
    TarrayD line = {0, 3, 5, 9, 11, 21};  // y = 2x + 1 on x = 1, 2, 4, 5, 10
    detrend(TarrayD{0, 1, 2, 4, 5, 10}, line, 5);
    for (int i = 1; i <= 5; ++i) EXPECT_NEAR(line[i], 0.0, 1e-13);
}

TEST(Detrend, NoSpreadInXRemovesTheMean) {
    TarrayD y = {0, 1, 2, 6};
    // With equal x the sum of squared deviations is zero and no slope can be computed, so only the
    // mean is subtracted: (1 + 2 + 6)/3 = 3 gives -2, -1, 3. A single point is the same case and
    // ends at 0.
    detrend(TarrayD{0, 4, 4, 4}, y, 3);
    EXPECT_EQ(y, (TarrayD{0, -2, -1, 3}));
    TarrayD single = {0, 7.5};
    detrend(TarrayD{0, 1}, single, 1);
    EXPECT_EQ(single, (TarrayD{0, 0}));
    TarrayD none = {0};
    detrend(TarrayD{0}, none, 5);  // n beyond the vectors is cut to their length
    EXPECT_EQ(none, (TarrayD{0}));
}
