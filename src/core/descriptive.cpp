#include "core/descriptive.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Number of values of a 1-based vector (element 0 ignored).
inline int countOf(const TarrayD& x) {
    return x.empty() ? 0 : int(x.size()) - 1;
}

// A count passed by the caller, kept inside the vector.
inline int clampCount(int n, const TarrayD& x) {
    return std::clamp(n, 0, countOf(x));
}

}  // namespace

// The sum in extended precision, then one correction pass (as careful statistics packages
// do): the mean of equal values is exactly that value, so their variance is exactly 0.
double mean(const TarrayD& x) {
    const int n = countOf(x);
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
    const int n = countOf(x);
    double sum = 0.0;
    for (int i = 1; i <= n; ++i)
        if (x[i] != missing) sum += x[i];
    return sum;
}

double variance(const TarrayD& x) {
    const int n = countOf(x);
    const double m = mean(x);
    double ss = 0.0;
    int k = 0;
    for (int i = 1; i <= n; ++i) {
        if (x[i] == missing) continue;
        const double d = x[i] - m;
        ss += d * d;
        ++k;
    }
    return k >= 2 ? ss / (k - 1) : 0.0;
}

double stdev(const TarrayD& x) {
    return std::sqrt(variance(x));
}

double skewness(const TarrayD& x) {
    const int n = countOf(x);
    const double m = mean(x);
    const double s = stdev(x);
    if (s == 0.0 || n <= 2) return 0.0;
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double z = (x[i] - m) / s;
        sum += z * z * z;
    }
    const double dn = n;
    return dn / ((dn - 1.0) * (dn - 2.0)) * sum;
}

double kurtosis(const TarrayD& x) {
    const int n = countOf(x);
    const double m = mean(x);
    const double s = stdev(x);
    if (s == 0.0) return 0.0;
    double q = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double z = (x[i] - m) / s;
        q += z * z * z * z;
    }
    const double dn = n;
    if (n > 3)
        return dn * (dn + 1.0) / ((dn - 1.0) * (dn - 2.0) * (dn - 3.0)) * q -
               3.0 * (dn - 1.0) * (dn - 1.0) / ((dn - 2.0) * (dn - 3.0));
    return q / dn - 3.0;
}

double geomean(const TarrayD& x) {
    const int n = countOf(x);
    if (n < 1) return 0.0;
    double sumlog = 0.0;
    for (int i = 1; i <= n; ++i) {
        if (!(x[i] > 0.0)) return 0.0;
        sumlog += std::log(x[i]);
    }
    return std::exp(sumlog / n);
}

double covariance(const TarrayD& x, const TarrayD& y, int n) {
    n = std::min(clampCount(n, x), clampCount(n, y));
    if (n < 2) return 0.0;
    double sxy = 0.0, sx = 0.0, sy = 0.0;
    for (int i = 1; i <= n; ++i) {
        sxy += x[i] * y[i];
        sx += x[i];
        sy += y[i];
    }
    const double dn = n;
    return (dn * sxy - sx * sy) / (dn * (dn - 1.0));
}

// The (n + 1)p definition of a sample quantile with linear interpolation (Hyndman and Fan's
// type 6), held to the range of the data at both ends.
double quantileinterp(const TarrayD& x, double p) {
    const int n = countOf(x);
    if (n < 1) return 0.0;
    const double h = (n + 1) * p;
    if (!(h >= 1.0)) return x[1];  // also a NaN p
    if (h >= n) return x[n];
    const int k = int(std::floor(h));
    return x[k] + (h - k) * (x[k + 1] - x[k]);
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
    const int n = countOf(x);
    if (n < 1) return 0.0;
    TarrayD copy(x);
    if (n % 2 == 1) return selectk((n + 1) / 2, n, copy);
    const double lo = selectk(n / 2, n, copy);
    const double hi = selectk(n / 2 + 1, n, copy);
    return (lo + hi) / 2.0;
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

// heapsort on key, every move repeated in other (Numerical Recipes, "sort2").
void heapsort2(int n, TarrayD& key, TarrayD& other) {
    n = std::min(clampCount(n, key), clampCount(n, other));
    if (n < 2) return;
    int l = n / 2 + 1, r = n;
    for (;;) {
        double v, vo;
        if (l > 1) {
            --l;
            v = key[l];
            vo = other[l];
        } else {
            v = key[r];
            vo = other[r];
            key[r] = key[1];
            other[r] = other[1];
            if (--r == 1) {
                key[1] = v;
                other[1] = vo;
                return;
            }
        }
        int i = l, j = l + l;
        while (j <= r) {
            if (j < r && key[j] < key[j + 1]) ++j;
            if (v < key[j]) {
                key[i] = key[j];
                other[i] = other[j];
                i = j;
                j += j;
            } else {
                break;
            }
        }
        key[i] = v;
        other[i] = vo;
    }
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
