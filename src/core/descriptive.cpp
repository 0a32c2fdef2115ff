#include "core/descriptive.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/centredsums.h"
#include "core/resampling.h"

namespace {

// A count passed by the caller, kept inside the vector.
inline int clampCount(int n, const TarrayD& x) {
    return std::clamp(n, 0, sizeOf(x));
}

}  // namespace

// The sum in extended precision, then one correction pass (as careful statistics packages
// do): the mean of equal values is exactly that value, so their variance is exactly 0.
double mean(const TarrayD& x) {
    const int n = sizeOf(x);
    long double sum = 0.0L;
    int k = 0;
    for (int i = 1; i <= n; ++i) {
        if (x[i] == missing) continue;
        sum += x[i];
        ++k;
    }
    if (k == 0) return 0.0;
    const long double m = sum / k;
    long double correction = 0.0L;
    for (int i = 1; i <= n; ++i)
        if (x[i] != missing) correction += x[i] - m;
    return double(m + correction / k);
}

double total(const TarrayD& x) {
    const int n = sizeOf(x);
    double sum = 0.0;
    for (int i = 1; i <= n; ++i)
        if (x[i] != missing) sum += x[i];
    return sum;
}

int scaleExponent(double big) {
    if (!(big > 0.0) || !std::isfinite(big)) return 0;
    int e = 0;
    std::frexp(big, &e);
    return e;
}

int scaleExponentOf(const TarrayD& v, int n) {
    double big = 0.0;
    for (int i = 1; i <= n; ++i)
        if (!isMissing(v[std::size_t(i)])) big = std::max(big, std::fabs(v[std::size_t(i)]));
    return scaleExponent(big);
}

double scaledOrNan(double v, int e) {
    if (v == 0.0 || std::isnan(v)) return v;
    const double r = std::ldexp(v, e);
    return std::isnormal(r) ? r : NAN;
}

namespace {

// The largest magnitude of the known values.
double largestKnown(const TarrayD& x) {
    double big = 0.0;
    for (int i = 1; i <= sizeOf(x); ++i)
        if (x[i] != missing) big = std::max(big, std::fabs(x[i]));
    return big;
}

// The sum of squared deviations of the known z values from their mean, and their count; z is
// x divided by a power of two, so that the squares neither overflow nor underflow.
double sumOfSquares(const TarrayD& z, int& k) {
    const double m = mean(z);
    double ss = 0.0;
    k = 0;
    for (std::size_t i = 1; i < z.size(); ++i) {
        if (z[i] == missing) continue;
        const double d = z[i] - m;
        ss += d * d;
        ++k;
    }
    return ss;
}

// x with every known value divided by 2^e (exact), missing values kept.
TarrayD scaledDown(const TarrayD& x, int e) {
    TarrayD z(x);
    for (std::size_t i = 1; i < z.size(); ++i)
        if (z[i] != missing) z[i] = std::ldexp(z[i], -e);
    return z;
}

// Sum of z^3 and z^4 over all n elements, z = (x - m)/s, on x divided by 2^e.
void standardPowers(const TarrayD& x, int e, double& s3, double& s4, double& s) {
    const TarrayD z = e == 0 ? x : scaledDown(x, e);
    const double m = mean(z);
    int k = 0;
    const double ss = sumOfSquares(z, k);
    s = k >= 2 ? std::sqrt(ss / (k - 1)) : 0.0;
    s3 = s4 = 0.0;
    if (s == 0.0) return;
    const int n = sizeOf(z);
    for (int i = 1; i <= n; ++i) {
        // A missing code enters as the value it is, scaled like the others.
        const double zi = z[i] == missing && e != 0 ? std::ldexp(missing, -e) : z[i];
        const double d = (zi - m) / s;
        s3 += d * d * d;
        s4 += d * d * d * d;
    }
}

}  // namespace

// Divided by a power of two near the largest magnitude, the squares of any finite data stay in
// range, and the result scales back exactly: for data whose squares fit the double range the
// numbers are bit for bit those of the unscaled formula.
double variance(const TarrayD& x) {
    const int e = scaleExponent(largestKnown(x));
    int k = 0;
    const double ss = sumOfSquares(scaledDown(x, e), k);
    return k >= 2 ? scaledOrNan(ss / (k - 1), 2 * e) : 0.0;
}

double stdev(const TarrayD& x) {
    const int e = scaleExponent(largestKnown(x));
    int k = 0;
    const double ss = sumOfSquares(scaledDown(x, e), k);
    return k >= 2 ? scaledOrNan(std::sqrt(ss / (k - 1)), e) : 0.0;
}

double skewnessOfSum(double s3, int n) {
    if (n <= 2) return 0.0;
    const double dn = n;
    return dn / ((dn - 1.0) * (dn - 2.0)) * s3;
}

double kurtosisOfSum(double s4, int n) {
    const double dn = n;
    if (n > 3)
        return dn * (dn + 1.0) / ((dn - 1.0) * (dn - 2.0) * (dn - 3.0)) * s4 -
               3.0 * (dn - 1.0) * (dn - 1.0) / ((dn - 2.0) * (dn - 3.0));
    return s4 / dn - 3.0;
}

double skewness(const TarrayD& x) {
    double s3 = 0.0, s4 = 0.0, s = 0.0;
    standardPowers(x, scaleExponent(largestKnown(x)), s3, s4, s);
    return s == 0.0 ? 0.0 : skewnessOfSum(s3, sizeOf(x));
}

double kurtosis(const TarrayD& x) {
    double s3 = 0.0, s4 = 0.0, s = 0.0;
    standardPowers(x, scaleExponent(largestKnown(x)), s3, s4, s);
    return s == 0.0 ? 0.0 : kurtosisOfSum(s4, sizeOf(x));
}

double geomean(const TarrayD& x) {
    const int n = sizeOf(x);
    if (n < 1) return NAN;
    double sumlog = 0.0;
    bool zero = false;
    for (int i = 1; i <= n; ++i) {
        if (x[i] == 0.0) {
            zero = true;
        } else if (x[i] > 0.0) {
            sumlog += std::log(x[i]);
        } else {
            return NAN;  // a negative value (or NaN): no real root of the product
        }
    }
    // A zero makes the product, and so its n-th root, zero.
    return zero ? 0.0 : std::exp(sumlog / n);
}

double covariance(const TarrayD& x, const TarrayD& y, int n) {
    n = std::min(clampCount(n, x), clampCount(n, y));
    if (n < 2) return 0.0;
    // The products about the means of the columns divided by powers of two: the one-pass form
    // (n Sxy - Sx Sy)/(n(n - 1)), equal in exact arithmetic, loses every digit on columns near
    // 1E9, and its products leave the double range near 1E-160 and 1E160.
    return centredSums(x, y, n).covariance();
}

// The (n + 1)p definition of a sample quantile with linear interpolation (Hyndman and Fan's
// type 6), held to the range of the data at both ends.
double quantileinterp(const TarrayD& x, double p) {
    const int n = sizeOf(x);
    return n < 1 ? 0.0 : quantileinterp(x.data(), n, p);
}

namespace {

// The mean of two values, also where their sum passes the double range.
double midpoint(double a, double b) {
    const double m = (a + b) / 2.0;
    return std::isfinite(m) ? m : a / 2.0 + b / 2.0;
}

}  // namespace

double sortedmedian(const double* x, int n) {
    if (n % 2 == 1) return x[(n + 1) / 2];
    return midpoint(x[n / 2], x[n / 2 + 1]);
}

double quantileinterp(const double* x, int n, double p) {
    const double h = (n + 1) * p;
    if (!(h >= 1.0)) return x[1];  // also a NaN p
    if (h >= n) return x[n];
    const int k = int(std::floor(h));
    const double q = x[k] + (h - k) * (x[k + 1] - x[k]);
    // A gap beyond the double range (values of both signs near the largest double).
    return std::isfinite(q) ? q : (1.0 - (h - k)) * x[k] + (h - k) * x[k + 1];
}

// Quickselect with a median-of-three pivot (Numerical Recipes, "select"); the pivot is kept at
// position l, with x[l + 1] <= x[l] <= x[r] as sentinels for the two scans.
double selectk(int k, int n, TarrayD& x) {
    n = clampCount(n, x);
    if (k < 1 || k > n) return 0.0;
    int l = 1, r = n;
    for (;;) {
        if (r <= l + 1) {
            if (r == l + 1 && x[r] < x[l]) std::swap(x[l], x[r]);
            return x[k];
        }
        std::swap(x[(l + r) / 2], x[l + 1]);
        if (x[l + 1] > x[r]) std::swap(x[l + 1], x[r]);
        if (x[l] > x[r]) std::swap(x[l], x[r]);
        if (x[l + 1] > x[l]) std::swap(x[l + 1], x[l]);
        int i = l + 1, j = r;
        const double a = x[l];
        for (;;) {
            do ++i;
            while (x[i] < a);
            do --j;
            while (x[j] > a);
            if (j < i) break;
            std::swap(x[i], x[j]);
        }
        x[l] = x[j];
        x[j] = a;
        if (j >= k) r = j - 1;
        if (j <= k) l = i;
    }
}

double median(const TarrayD& x) {
    const int n = sizeOf(x);
    if (n < 1) return 0.0;
    TarrayD copy(x);
    if (n % 2 == 1) return selectk((n + 1) / 2, n, copy);
    const double lo = selectk(n / 2, n, copy);
    const double hi = selectk(n / 2 + 1, n, copy);
    return midpoint(lo, hi);
}

void fillmissing(TarrayDD& a) {
    if (a.empty()) return;
    const int m = int(a.size()) - 1;
    const int k = int(a[0].size()) - 1;
    for (int c = 1; c <= k; ++c) {
        double sum = 0.0;
        int count = 0;
        bool anyMissing = false;
        for (int r = 1; r <= m; ++r) {
            if (c >= int(a[r].size())) continue;
            if (a[r][c] == missing)
                anyMissing = true;
            else {
                sum += a[r][c];
                ++count;
            }
        }
        // A column without a known value has no mean: it keeps its missing codes.
        if (!anyMissing || count == 0) continue;
        const double colmean = sum / count;
        for (int r = 1; r <= m; ++r)
            if (c < int(a[r].size()) && a[r][c] == missing) a[r][c] = colmean;
    }
}

void fillmissing(Tmyarray& data) {
    fillmissing(data.arr);
}

// Heapsort with sift-down, 1-based (Numerical Recipes, "hpsort"); O(n log n), in place.
void heapsort(int n, TarrayD& x) {
    n = clampCount(n, x);
    if (n < 2) return;
    int l = n / 2 + 1, r = n;
    for (;;) {
        double v;
        if (l > 1) {
            v = x[--l];
        } else {
            v = x[r];
            x[r] = x[1];
            if (--r == 1) {
                x[1] = v;
                return;
            }
        }
        int i = l, j = l + l;
        while (j <= r) {
            if (j < r && x[j] < x[j + 1]) ++j;
            if (v < x[j]) {
                x[i] = x[j];
                i = j;
                j += j;
            } else {
                break;
            }
        }
        x[i] = v;
    }
}

namespace {

// No third array: sort2By's moves of key and other alone.
struct NoCarried {
    double operator[](int) const { return 0.0; }
    void set(int, double) {}
};
// A third array whose every move follows key's.
struct Carried {
    TarrayD& v;
    double operator[](int i) const { return v[std::size_t(i)]; }
    void set(int i, double x) { v[std::size_t(i)] = x; }
};

// heapsort on key, every move repeated in other and in carried (Numerical Recipes, "sort2"),
// with below(a, carried a, b, carried b) in place of a < b.
template <class Below, class Extra>
void sort2By(int n, TarrayD& key, TarrayD& other, Extra carried, Below below) {
    n = std::min(clampCount(n, key), clampCount(n, other));
    if (n < 2) return;
    int l = n / 2 + 1, r = n;
    for (;;) {
        double v, vo, vc;
        if (l > 1) {
            --l;
            v = key[l];
            vo = other[l];
            vc = carried[l];
        } else {
            v = key[r];
            vo = other[r];
            vc = carried[r];
            key[r] = key[1];
            other[r] = other[1];
            carried.set(r, carried[1]);
            if (--r == 1) {
                key[1] = v;
                other[1] = vo;
                carried.set(1, vc);
                return;
            }
        }
        int i = l, j = l + l;
        while (j <= r) {
            if (j < r && below(key[j], carried[j], key[j + 1], carried[j + 1])) ++j;
            if (below(v, vc, key[j], carried[j])) {
                key[i] = key[j];
                other[i] = other[j];
                carried.set(i, carried[j]);
                i = j;
                j += j;
            } else {
                break;
            }
        }
        key[i] = v;
        other[i] = vo;
        carried.set(i, vc);
    }
}

}  // namespace

void heapsort2(int n, TarrayD& key, TarrayD& other) {
    sort2By(n, key, other, NoCarried{}, [](double a, double, double b, double) { return a < b; });
}

// Each key tied within the larger of the two keys' roundings (absolute slacks).
void heapsort2Rounded(int n, TarrayD& key, TarrayD& other, TarrayD& keyRounding) {
    n = std::min(n, clampCount(n, keyRounding));
    sort2By(n, key, other, Carried{keyRounding}, [](double a, double sa, double b, double sb) {
        return clearlyBelow(a, b, roundingSlack(std::max(sa, sb)));
    });
}

// Mid-ranks of an ascending vector (Numerical Recipes, "crank"); ties are exact equality.
void crank(int n, TarrayD& w, double& s) {
    n = clampCount(n, w);
    s = 0.0;
    int j = 1;
    while (j < n) {
        if (w[j + 1] != w[j]) {
            w[j] = j;
            ++j;
        } else {
            int jt = j + 1;
            while (jt <= n && w[jt] == w[j]) ++jt;
            const double rank = 0.5 * (j + jt - 1);
            for (int ji = j; ji <= jt - 1; ++ji) w[ji] = rank;
            const double t = jt - j;
            s += t * t * t - t;
            j = jt;
        }
    }
    if (j == n) w[n] = n;
}

// A tied run starts at a value and takes in the values after it while they are tied with that
// first value. Anchoring the run at its first value keeps it within one slack of the rule, so
// that a chain of close but distinct values never merges into one run, while values equal in
// exact arithmetic, which differ by rounding alone, are all tied with whichever of them sorts
// first.
template <class Tied>
static void crankTiedBy(int n, TarrayD& w, double& s, Tied tied) {
    n = clampCount(n, w);
    s = 0.0;
    for (int j = 1; j <= n;) {
        const double first = w[j];
        int jt = j + 1;
        while (jt <= n && tied(jt, first, j)) ++jt;
        const double rank = 0.5 * (j + jt - 1);
        for (int ji = j; ji < jt; ++ji) w[ji] = rank;
        const double t = jt - j;
        s += t * t * t - t;
        j = jt;
    }
}

void crankRounded(int n, TarrayD& w, double& s, const TarrayD& rounding) {
    n = std::min(clampCount(n, w), clampCount(n, rounding));
    crankTiedBy(n, w, s, [&w, &rounding](int k, double first, int j) {
        return tiedWith(
            w[k], first,
            roundingSlack(std::max(rounding[std::size_t(j)], rounding[std::size_t(k)])));
    });
}
