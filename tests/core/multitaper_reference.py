# Reference values for multitaper_test.cpp, computed independently of the C++ code:
# Slepian tapers from SciPy (scipy.signal.windows.dpss, an eigen-solver of its own), transforms
# from numpy.fft, and the estimates written out from their published formulas.
# Run with Debian's Python: /usr/bin/python3 tests/core/multitaper_reference.py
import numpy as np
from scipy.signal.windows import dpss

np.set_printoptions(precision=17)


def concentrations(n, k, nw):
    # Asymptotic concentration values (Slepian; Thomson 1982).
    ww = nw / n
    d = np.pi * n * ww
    r = 8 * d
    f = 4 * np.sqrt(np.pi * d) * np.exp(-2 * d)
    lam = []
    for j in range(k):
        lam.append(1 - f)
        f = f * r / (j + 1)
    g = np.log(8 * n * np.sin(2 * np.pi * ww)) + 0.5772156649
    for j in range(k):
        b = -2 * np.pi * (n * ww - j / 2 - 0.25) / g
        lam[j] = max(1 / (1 + np.exp(np.pi * b)), lam[j])
    return np.array(lam)


# 1. Tapers n = 64, nw = 4, k = 7 scaled to unit root mean square; exact concentration ratios.
w, ratios = dpss(64, 4, 7, norm=2, return_ratios=True)
w = w * np.sqrt(64)
print("taper samples at 0, 10, 31, 50, 63 (sign as SciPy):")
for j in range(7):
    print(j, repr(w[j][[0, 10, 31, 50, 63]].tolist()))
print("tapsum", repr(w.sum(axis=1).tolist()))
print("scipy ratios", repr(ratios.tolist()))
print("asymptotic", repr(concentrations(64, 7, 4).tolist()))

# 2. Sine plus pseudo-noise, N = 64, K = 5, NW = 3, klen = 128, inorm = 1, dt = 1.
N, K, NW, klen = 64, 5, 3.0, 128
nf = klen // 2 + 1
t = np.arange(N)
x = np.sin(2 * np.pi * 24 / 128 * t) + 0.5 * (((t * 7919) % 101) / 101.0 - 0.5)
tap = dpss(N, NW, K, norm=2) * np.sqrt(N)
tapsum = tap.sum(axis=1)
lam = concentrations(N, K, NW)
Y = np.fft.fft(tap * x, klen)[:, :nf]  # conjugate of the exp(+) transform: same statistics
S = np.abs(Y) ** 2 / N ** 2

hires = np.sqrt((S / (K * lam[:, None])).sum(axis=0))

avar = (x ** 2).sum() / N ** 2
adapt = np.zeros(nf)
dof = np.zeros(nf)
for f in range(nf):
    s = S[:, f] / avar
    sig = (s[0] + s[1]) / 2
    for it in range(20):
        d = np.sqrt(lam) * sig / (lam * sig + (1 - lam))
        new = (d ** 2 * s).sum() / (d ** 2).sum()
        if abs(new - sig) / sig < 0.0003:
            break
        sig = new
    d = np.sqrt(lam) * sig / (lam * sig + (1 - lam))
    adapt[f] = avar * sig
    dof[f] = 2 * (d ** 2).sum() / d[0] ** 2

ss = (tapsum ** 2).sum()
mu = (Y * tapsum[:, None]).sum(axis=0) / ss
resid = (np.abs(Y - mu[None, :] * tapsum[:, None]) ** 2).sum(axis=0)
F = (K - 1) * np.abs(mu) ** 2 * ss / resid

for name, v in (("hires", hires), ("adaptive", adapt), ("dof", dof), ("F", F)):
    print(name, "argmax", int(np.argmax(v)))
    print(name, repr(v[[0, 5, 20, 23, 24, 25, 40, 64]].tolist()))

# 3. A long series: n = 16384, nw = 3, k = 5, samples at 0, 4000, 8192, 16383.
w = dpss(16384, 3, 5, norm=2) * np.sqrt(16384)
for j in range(5):
    print("n16384", j, repr(w[j][[0, 4000, 8192, 16383]].tolist()))
