# Reference values for efa_test.cpp: the elliptic Fourier coefficients of an irregular pentagon
# by direct numerical integration of the polygon's piecewise-linear x(t), y(t) over its perimeter
# (scipy.integrate.quad on each side), independent of the closed-form sums of Kuhl and Giardina.
#   a_j = (2/T) int x(t) cos(2 pi j t/T) dt,  b_j = (2/T) int x(t) sin(2 pi j t/T) dt,
#   c_j, d_j likewise with y(t);  a0 = (1/T) int x(t) dt,  c0 = (1/T) int y(t) dt.
# Run with Debian's Python: /usr/bin/python3 tests/core/efa_reference.py
import numpy as np
from scipy.integrate import quad

pts = np.array([(0.0, 0.0), (4.0, -1.0), (5.0, 2.5), (2.0, 4.0), (-1.0, 2.0)])
n = len(pts)
steps = np.roll(pts, -1, axis=0) - pts
lengths = np.hypot(steps[:, 0], steps[:, 1])
t = np.concatenate(([0.0], np.cumsum(lengths)))
T = t[-1]


def integral(coord, weight):
    total = 0.0
    for p in range(n):
        f = lambda s, p=p: (pts[p, coord] + steps[p, coord] * (s - t[p]) / lengths[p]) * weight(s)
        total += quad(f, t[p], t[p + 1], epsabs=1e-12, epsrel=1e-12, limit=200)[0]
    return total


print("period", repr(T))
print("a0", repr(integral(0, lambda s: 1.0) / T), "c0", repr(integral(1, lambda s: 1.0) / T))
for j in (1, 2, 3, 7):
    cosw = lambda s, j=j: np.cos(2 * np.pi * j * s / T)
    sinw = lambda s, j=j: np.sin(2 * np.pi * j * s / T)
    print(j, repr([2 / T * integral(0, cosw), 2 / T * integral(0, sinw),
                   2 / T * integral(1, cosw), 2 / T * integral(1, sinw)]))
