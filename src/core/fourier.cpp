#include "core/fourier.h"

#include <cmath>
#include <utility>

#include "core/constants.h"

namespace {

constexpr double twoPi = 2.0 * pi;
// four1 has always used this rounded constant for 2 pi; its results are kept to the last bit.
constexpr double twoPiFour1 = 6.28318530717959;

// The Danielson-Lanczos transform of nn complex points at a[0..2nn-1] (0-based interleaved).
// Each stage turns by the angle theta(mmax) = sign * circle / mmax; the twiddle factors are
// advanced by the trigonometric recurrence, one sine pair per stage.
void complexTransform(double* a, int nn, double sign, double circle) {
    const int n = 2 * nn;
    int j = 0;
    for (int i = 0; i < n; i += 2) {
        if (j > i) {
            std::swap(a[j], a[i]);
            std::swap(a[j + 1], a[i + 1]);
        }
        int m = nn;
        while (m >= 2 && j >= m) {
            j -= m;
            m >>= 1;
        }
        j += m;
    }
    int mmax = 2;
    while (n > mmax) {
        const int istep = 2 * mmax;
        const double theta = sign * circle / mmax;
        const double wtemp = std::sin(0.5 * theta);
        const double wpr = -2.0 * wtemp * wtemp;
        const double wpi = std::sin(theta);
        double wr = 1.0;
        double wi = 0.0;
        for (int m = 0; m < mmax; m += 2) {
            for (int i = m; i < n; i += istep) {
                const int k = i + mmax;
                const double tr = wr * a[k] - wi * a[k + 1];
                const double ti = wr * a[k + 1] + wi * a[k];
                a[k] = a[i] - tr;
                a[k + 1] = a[i + 1] - ti;
                a[i] += tr;
                a[i + 1] += ti;
            }
            const double wold = wr;
            wr = wr + wr * wpr - wi * wpi;
            wi = wi + wi * wpr + wold * wpi;
        }
        mmax = istep;
    }
}

// realft on n real values at a[0..n-1] (a[i-1] holds the value the 1-based form calls data[i]).
void realTransform(double* a, int n, int isign) {
    auto at = [a](int i) -> double& { return a[i - 1]; };
    const double c1 = 0.5;
    double c2;
    double theta = pi / double(n / 2);
    if (isign == 1) {
        c2 = -0.5;
        complexTransform(a, n / 2, 1.0, twoPiFour1);
    } else {
        c2 = 0.5;
        theta = -theta;
    }
    const double wtemp = std::sin(0.5 * theta);
    const double wpr = -2.0 * wtemp * wtemp;
    const double wpi = std::sin(theta);
    double wr = 1.0 + wpr;
    double wi = wpi;
    const int n4 = n / 4;
    for (int i = 2; i <= n4; ++i) {
        const int i1 = 2 * i - 1;
        const int i2 = i1 + 1;
        const int i3 = n + 3 - i2;
        const int i4 = i3 + 1;
        const double h1r = c1 * (at(i1) + at(i3));
        const double h1i = c1 * (at(i2) - at(i4));
        const double h2r = -c2 * (at(i2) + at(i4));
        const double h2i = c2 * (at(i1) - at(i3));
        at(i1) = h1r + wr * h2r - wi * h2i;
        at(i2) = h1i + wr * h2i + wi * h2r;
        at(i3) = h1r - wr * h2r + wi * h2i;
        at(i4) = -h1i + wr * h2i + wi * h2r;
        const double wold = wr;
        wr = wr + wr * wpr - wi * wpi;
        wi = wi + wi * wpr + wold * wpi;
    }
    const double first = at(1);
    if (isign == 1) {
        at(1) = first + at(2);
        at(2) = first - at(2);
    } else {
        at(1) = c1 * (first + at(2));
        at(2) = c1 * (first - at(2));
        complexTransform(a, n / 2, -1.0, twoPiFour1);
    }
}

bool fitsOneBased(const TarrayD& data, int count) {
    return data.size() >= std::size_t(count) + 1;
}

}  // namespace

bool isPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

void four1(TarrayD& data, int nn, int isign) {
    if (!isPowerOfTwo(nn) || !fitsOneBased(data, 2 * nn)) return;
    complexTransform(data.data() + 1, nn, double(isign), twoPiFour1);
}

void fftcomplex(TarrayD& data, int nn, int isign) {
    if (!isPowerOfTwo(nn) || !fitsOneBased(data, 2 * nn) || isign == 0) return;
    // The angle 2 pi/(isign mmax) equals sign(isign) 2 pi/(|isign| mmax).
    complexTransform(data.data() + 1, nn, 1.0 / double(isign), twoPi);
}

void bitreverse(TarrayD& data, int n) {
    const int nn = n / 2;
    if (!isPowerOfTwo(nn) || data.size() < std::size_t(n)) return;
    int j = 0;
    for (int i = 0; i < n; i += 2) {
        if (i < j) {
            std::swap(data[j], data[i]);
            std::swap(data[j + 1], data[i + 1]);
        }
        int m = nn;
        while (m >= 2 && j >= m) {
            j -= m;
            m >>= 1;
        }
        j += m;
    }
}

void fft(TarrayD& data, int n, bool forward) {
    if (!isPowerOfTwo(n) || data.size() < std::size_t(2) * n) return;
    complexTransform(data.data(), n, forward ? 1.0 : -1.0, twoPi);
    const double scale = forward ? 1.0 / (2.0 * n) : 2.0;
    for (int i = 0; i < 2 * n; ++i) data[i] *= scale;
}

void realft(TarrayD& data, int n, int isign) {
    if (n < 2 || !isPowerOfTwo(n) || !fitsOneBased(data, n)) return;
    realTransform(data.data() + 1, n, isign);
}

void padrealft(const TarrayD& x, int count, int n, TarrayD& y) {
    if (n < 2 || !isPowerOfTwo(n)) return;
    if (y.size() < std::size_t(n) + 1) y.resize(std::size_t(n) + 1, 0.0);
    if (count > n) count = n;
    if (count > int(x.size())) count = int(x.size());
    if (count < 0) count = 0;
    for (int i = 0; i < count; ++i) y[i] = x[i];
    for (int i = count; i < n; ++i) y[i] = 0.0;
    realTransform(y.data(), n, 1);
}

void zerofill(TarrayD& data, int start, int finish) {
    if (start < 0) start = 0;
    if (finish > int(data.size())) finish = int(data.size());
    for (int i = start; i < finish; ++i) data[i] = 0.0;
}

double detrend(const TarrayD& x, TarrayD& y, int n) {
    if (n > int(x.size()) - 1) n = int(x.size()) - 1;
    if (n > int(y.size()) - 1) n = int(y.size()) - 1;
    if (n < 1) return 0.0;
    // The line is formed about the means, in extended precision (whose range also holds the
    // squares of any double): times near 1.7E9 or values near 1E9 leave residuals as accurate as
    // those of the same series near 0, and values near 1E300 or 1E-300 do not overflow or
    // underflow.
    long double sx = 0.0L;
    long double sy = 0.0L;
    for (int i = 1; i <= n; ++i) {
        sx += x[i];
        sy += y[i];
    }
    const long double xmean = sx / n;
    const long double ymean = sy / n;
    long double stt = 0.0L;
    long double sty = 0.0L;
    for (int i = 1; i <= n; ++i) {
        const long double t = x[i] - xmean;
        stt += t * t;
        sty += t * (y[i] - ymean);
    }
    // Without spread in x the line is undefined; a zero slope removes the mean only.
    const long double b = stt > 0.0L ? sty / stt : 0.0L;
    for (int i = 1; i <= n; ++i) y[i] = double((y[i] - ymean) - b * (x[i] - xmean));
    return double(b);
}
