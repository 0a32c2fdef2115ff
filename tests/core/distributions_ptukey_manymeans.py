# Reference values of Distributions.StudentizedRangeOfManyMeans in
# tests/core/distributions_test.cpp (Debian's python3-mpmath 1.2, run by hand; tests never call
# Python): the normal range distribution W of r means in 30 digits and the studentized range
# P(Q <= q) for 1e6 degrees of freedom as the integral of W(q s) over the density of
# s = chi_v / sqrt(v) in 20 digits. Takes some minutes.
import mpmath as mp


def W(w, r):
    w = mp.mpf(w); r = mp.mpf(r)
    f = lambda z: mp.npdf(z) * (mp.ncdf(z + w) - mp.ncdf(z)) ** (r - 1)
    c = -w / 2
    pts = [c - 12, c - 6, c - 3, c - 1.5, c - 0.5, c, c + 0.5, c + 1.5, c + 3, c + 6, c + 12]
    return r * mp.quad(f, pts)


def P(q, r, v):
    q = mp.mpf(q); r = mp.mpf(r); v = mp.mpf(v)
    lnC = mp.log(2) + (v / 2) * mp.log(v / 2) - mp.loggamma(v / 2)
    dens = lambda s: mp.exp(lnC + (v - 1) * mp.log(s) - v * s * s / 2)
    sd = 1 / mp.sqrt(2 * v)
    pts = [1 + k * sd for k in (-12, -6, -3, -1, 0, 1, 3, 6, 12)]
    return mp.quad(lambda s: dens(s) * W(q * s, r), pts)


mp.mp.dps = 30
for r, w in [(1500, 6), (1500, 6.5), (1500, 7), (1500, 8), (1000, 6), (500, 6)]:
    print(r, w, mp.nstr(W(w, r), 20), flush=True)
mp.mp.dps = 20
for q, r, v in [(6, 1500, 1e6), (4.5, 10, 1e6)]:
    print(q, r, v, mp.nstr(P(q, r, v), 16), flush=True)
