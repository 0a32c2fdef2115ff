// Two doubles side by side in one SSE register (GCC's and Clang's vector extension, the baseline
// of x86-64), loaded from and stored to unaligned memory. Element by element these are the same
// IEEE operations as scalar code (there is no fused multiply-add at this level), so a loop written
// with them gives the bits of its plain form, two at a time: for loops the compiler does not
// vectorise itself at the build's optimisation level.
#pragma once

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

typedef double double2 __attribute__((vector_size(16)));

inline double2 load2(const double* p) {
    double2 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store2(double* p, double2 v) {
    std::memcpy(p, &v, sizeof v);
}

// Both lanes x.
inline double2 splat2(double x) {
    return double2{x, x};
}

// The square roots of both lanes, as std::sqrt of each gives them (one IEEE operation).
inline double2 sqrt2(double2 v) {
#if defined(__SSE2__)
    return (double2)_mm_sqrt_pd((__m128d)v);
#else
    return double2{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}

// y[k] += x[k] a for k = 0..n-1 (nothing for n <= 0), two elements at a time.
inline void addScaled(double* y, const double* x, double a, int n) {
    const double2 av = splat2(a);
    int k = 0;
    for (; k + 2 <= n; k += 2) store2(y + k, load2(y + k) + load2(x + k) * av);
    for (; k < n; ++k) y[k] += x[k] * a;
}
