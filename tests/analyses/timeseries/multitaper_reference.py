# Reference values for multitaper_calc_test.cpp: the Nile flows at Aswan 1871-1970 (R's
# datasets::Nile) detrended, with Slepian tapers from SciPy (scipy.signal.windows.dpss),
# eigenspectra by direct FFT and the adaptive estimate, its degrees of freedom and the F test
# written out from Thomson (1982) / Percival and Walden (1993); the concentrations from the
# asymptotic formulas the program uses. Run from the repository root with Debian's Python:
#   /usr/bin/python3 tests/analyses/timeseries/multitaper_reference.py
import numpy as np
from scipy.signal import detrend
from scipy.signal.windows import dpss

rows = [l.split('\t') for l in open('tests/data/nile.tsv').read().splitlines()[1:]]
x = detrend(np.array([float(r[2]) for r in rows]))
N = len(x); NW = 3.0; klen = 256; nf = klen // 2 + 1
x = x - x.mean()


def concentrations(n, k, nw):
    ww = nw / n; d = np.pi * n * ww; r = 8 * d; f = 4 * np.sqrt(np.pi * d) * np.exp(-2 * d)
    lam = []
    for j in range(k):
        lam.append(1 - f); f = f * r / (j + 1)
    g = np.log(8 * n * np.sin(2 * np.pi * ww)) + 0.5772156649
    for j in range(k):
        b = -2 * np.pi * (n * ww - j / 2 - 0.25) / g
        lam[j] = max(1 / (1 + np.exp(np.pi * b)), lam[j])
    return np.array(lam)


for K in (5, 3):
    tap = dpss(N, NW, K, norm=2) * np.sqrt(N)
    tapsum = tap.sum(axis=1)
    lam = concentrations(N, K, NW)
    Y = np.fft.fft(tap * x, klen)[:, :nf]
    S = np.abs(Y) ** 2 / N ** 2
    avar = (x ** 2).sum() / N ** 2
    adapt = np.zeros(nf); dof = np.zeros(nf)
    for f in range(nf):
        s = S[:, f] / avar; sig = (s[0] + s[1]) / 2
        for it in range(20):
            d = np.sqrt(lam) * sig / (lam * sig + (1 - lam))
            new = (d ** 2 * s).sum() / (d ** 2).sum()
            if abs(new - sig) / sig < 0.0003:
                break
            sig = new
        d = np.sqrt(lam) * sig / (lam * sig + (1 - lam))
        adapt[f] = avar * sig; dof[f] = 2 * (d ** 2).sum() / d[0] ** 2
    ss = (tapsum ** 2).sum()
    mu = (Y * tapsum[:, None]).sum(axis=0) / ss
    F = (K - 1) * np.abs(mu) ** 2 * ss / (np.abs(Y - mu[None, :] * tapsum[:, None]) ** 2).sum(axis=0)
    at = [0, 1, 10, 37, 128]
    print('K', K, 'spec', repr(adapt[at].tolist()))
    print('K', K, 'dof', repr(dof[at].tolist()))
    print('K', K, 'F', repr(F[at].tolist()))

# The 5 % split-cosine-bell periodogram and its smoothing over k = f-3..f+3 (0 < k < nf-1).
m = int((N - 2) * 0.05)
w = np.ones(N)
for k in range(N):
    if k <= m: w[k] = 0.5 * (1 - np.cos(k * np.pi / (m + 1)))
    if k >= N - m - 2: w[k] = 0.5 * (1 - np.cos((N - k - 1) * np.pi / (m + 1)))
P = np.abs(np.fft.fft(w * x, klen)[:nf]) ** 2 / N ** 2
u = int(3.0 / N * klen) // 2
sm = np.array([P[[k for k in range(f - u, f + u + 1) if 0 < k < nf - 1]].mean() for f in range(nf)])
print('u', u, 'P', repr(P[[0, 1, 10, 37, 128]].tolist()))
print('smooth', repr(sm[[0, 1, 10, 37, 128]].tolist()))
