# Reference for the white-noise significance test in wavelet_calc_test.cpp.
# Run from the repository root with Debian's Python:
#   /usr/bin/python3 tests/analyses/timeseries/wavelet_noise_reference.py
# Writes tests/data/white_noise_512.tsv (512 values of Gaussian white noise, NumPy's default
# generator seeded with 20261214) unless it exists, then computes Torrence and Compo's (1998)
# transform and 5 % level (chi-square test per scale, lag 0) from the paper's formulas: the
# level is that of |W|^2, with W = ifft(fft(x) * psi_hat). Prints, per mother wavelet, the level
# at the first scale and the fraction of the N x J cells whose |W|^2 lies above it.
import os
import numpy as np
from math import gamma, factorial
from scipy.stats import chi2

path = 'tests/data/white_noise_512.tsv'
if not os.path.exists(path):
    y = np.random.default_rng(20261214).standard_normal(512)
    with open(path, 'w') as f:
        f.write('noise\n' + ''.join('%.17g\n' % v for v in y))
y = np.array([float(l) for l in open(path).read().split()[1:]])
n = len(y)
t = np.arange(1, n + 1)
y = y - np.polyval(np.polyfit(t, y, 1), t)      # least-squares line removed
dt = 1.0; s0 = 2.0; dj = 1 / 16
J = int(np.log(n / 2) / np.log(2) / 0.0625) - 16
a = 1
while a * 2 <= n: a *= 2
npad = 4 * a
x = np.zeros(npad); x[:n] = y - y.mean()
xhat = np.fft.fft(x)
k = np.zeros(npad); k[1:npad // 2 + 1] = np.arange(1, npad // 2 + 1) * 2 * np.pi / (npad * dt)
k[npad // 2 + 1:] = -k[1:npad // 2][::-1]
var = np.mean((y - y.mean()) ** 2)
for name, mother, m, dofmin in [('Morlet', 'morlet', 6, 2), ('DOG, m=2', 'dog', 2, 1)]:
    above = 0
    for r in range(1, J + 1):
        s = s0 * 2 ** ((r - 1) * dj)
        norm = np.sqrt(2 * np.pi * s / dt); sk = s * k
        if mother == 'morlet':
            d = np.where(k >= 0, norm * np.pi ** -0.25 * np.exp(-(sk - m) ** 2 / 2), 0)
        else:
            d = norm / np.sqrt(gamma(m + 0.5)) * sk ** m * np.exp(-sk ** 2 / 2)
        W = np.fft.ifft(xhat * d)[:n]
        level = var * chi2.ppf(0.95, dofmin) / dofmin
        above += np.sum(np.abs(W) ** 2 > level)
        if r == 1: level1 = level
    print('%s J %d level1 %.10g fraction above %.6f' % (name, J, level1, above / (n * J)))
