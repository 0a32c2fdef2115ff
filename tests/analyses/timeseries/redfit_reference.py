# Reference values for redfit_calc_test.cpp and tests/tools/redfit_e2e_test.cpp: the
# segment-averaged Lomb-Scargle spectrum and the AR(1) persistence time of Schulz and Mudelsee
# (2002) written out afresh: trigonometric tables by direct cos/sin, the least-squares AR(1)
# fit minimised by SciPy's bounded Brent search on the three brackets, chi-square quantiles
# from scipy.stats. Run from the repository root with Debian's Python:
#   /usr/bin/python3 tests/analyses/timeseries/redfit_reference.py
from fractions import Fraction

import numpy as np
from scipy.optimize import minimize_scalar
from scipy.stats import chi2

i = np.arange(1, 41)
t = i + 0.35 * np.sin(1.7 * i)                      # uneven, ascending
x = np.sin(2 * np.pi * t / 7.3) + 0.6 * np.cos(0.9 * i * i) + 0.02 * i
x = x - x.mean()
npts = len(t)


def detrend(tt, xx):
    b, a = np.polyfit(tt, xx, 1)
    return xx - (b * tt + a)


def weights(ts, iwin):
    nseg = len(ts)
    j = nseg * (ts - ts[0]) / (ts[-1] - ts[0])
    s = (j - (nseg / 2 - 0.5)) / (nseg / 2 + 0.5)
    arg = 2 * np.pi * j / (nseg - 1)
    w = [np.ones(nseg), 1 - s * s, 0.5 * (1 - np.cos(arg)), 1 - abs(s),
         0.4243801 - 0.4973406 * np.cos(arg) + 0.0782793 * np.cos(2 * arg)][iwin]
    return w * np.sqrt(nseg / (w * w).sum())


def spectrum(t, x, ofac, n50, iwin, hifac=1.0):
    avgdt = (t[-1] - t[0]) / (npts - 1)
    nseg = int(2 * npts / (n50 + 1))
    df = 1 / (ofac * avgdt * nseg)
    # fnyq / df in exact arithmetic: hifac ofac nseg / 2, the mean spacing cancelling (its
    # floating-point quotient can fall just below the whole number and lose a frequency).
    nfreq = int(Fraction(hifac) * Fraction(ofac) * nseg / 2) + 1
    gxx = np.zeros(nfreq)
    for s in range(n50):
        st = int(s * nseg / 2)
        ts = t[st:st + nseg]; xs = detrend(ts, x[st:st + nseg]) * weights(ts, iwin)
        gxx[0] += xs.sum() ** 2 / nseg
        for f in range(1, nfreq):
            w = f * 2 * np.pi * df
            C = np.cos(2 * w * ts).sum(); S = np.sin(2 * w * ts).sum()
            ang = np.arctan2(S, C) if (abs(S) > 1e-4 or abs(C) > 1e-4) else \
                np.arctan2(-(ts * np.cos(2 * w * ts)).sum(), (ts * np.sin(2 * w * ts)).sum())
            wtau = ang / 2
            c = np.cos(w * ts - wtau); sn = np.sin(w * ts - wtau)
            re = (xs * c).sum() / np.sqrt((c * c).sum()) / np.sqrt(2)
            ss = (sn * sn).sum()
            im = (xs * sn).sum() / np.sqrt(ss) / np.sqrt(2) if ss > 1e-4 else \
                (xs.sum() / np.sqrt(nseg) / np.sqrt(2) if abs((ts * c * sn).sum()) <= 1e-8 else 0)
            gxx[f] += re * re + im * im
    return gxx * 2 / (ofac * n50 * nseg * df), df, nseg, nfreq


def ls(a, tt, xx):
    return ((xx[1:] - np.sign(a) * abs(a) ** np.diff(tt) * xx[:-1]) ** 2).sum()


def tauest(ts, xs):
    n = len(ts)
    tr = -ts[::-1]; xr = xs[::-1] / np.std(xs, ddof=1)
    dt = (tr[-1] - tr[0]) / (n - 1)
    rho = (xr[1:] * xr[:-1]).sum() / (xr[1:] ** 2).sum()
    rho = 0.05 if rho <= 0 else (0.95 if rho > 1 else rho)
    scalt = -np.log(rho) / dt; tr = tr * scalt
    a1 = np.exp(-1)
    best = min((minimize_scalar(ls, bounds=b, args=(tr, xr), method='bounded',
                                options={'xatol': 1e-12}) for b in [(-2, 2), (a1, 2), (-2, a1)]),
               key=lambda r: r.fun)
    tau = -1 / (scalt * np.log(best.x))
    return tau, np.exp(-dt / tau)


def gettau(n50):
    nseg = int(2 * npts / (n50 + 1)); rs = 0
    for s in range(n50):
        st = int(s * nseg / 2)
        ts = t[st:st + nseg]; xs = detrend(ts, x[st:st + nseg])
        tau, rho = tauest(ts, xs)
        rs += ((nseg - 1) * rho + 1) / (nseg - 4)
    return -((t[-1] - t[0]) / (npts - 1)) / np.log(rs / n50)


for ofac, n50, iwin in [(2, 1, 0), (2, 2, 2), (1, 3, 4)]:
    gxx, df, nseg, nfreq = spectrum(t, x, ofac, n50, iwin)
    tau = gettau(n50)
    avgdt = (t[-1] - t[0]) / (npts - 1)
    rho = np.exp(-avgdt / tau)
    freq = np.arange(nfreq) * df
    g = (1 - rho ** 2) / (1 - 2 * rho * np.cos(np.pi * freq / freq[-1]) + rho ** 2)
    varx = df * gxx.sum(); g = g * varx / (df * g.sum())
    c50 = [0.5, 0.344, 0.167, 0.25, 0.096][iwin]; c2 = 2 * c50 ** 2
    dof = 2 * n50 / (1 + c2 - c2 / n50)
    fac = [chi2.ppf(1 - p, dof) / dof for p in (0.2, 0.1, 0.05, 0.01, 1 / nseg)]
    bw = df * ofac * [1.21, 1.59, 2.0, 1.78, 2.26][iwin]
    print('ofac', ofac, 'n50', n50, 'iwin', iwin, 'nseg', nseg, 'nfreq', nfreq, 'df', repr(df))
    print('  tau', repr(tau), 'dof', repr(dof), 'bw', repr(bw))
    print('  gxx', repr(gxx[[0, 1, 3, nfreq // 2, nfreq - 1]].tolist()))
    print('  gredth', repr(g[[0, 1, 3, nfreq // 2, nfreq - 1]].tolist()))
    print('  fac', repr(fac))

# End-to-end reference (tests/tools/redfit_e2e_test.cpp): daily ozone at Roosevelt Island,
# New York, May-September 1973 (R's datasets::airquality), one column with its empty cells,
# so the times are the positions of the known values; Welch window, ofac 2, two segments.
rows = [l.split('\t') for l in open('tests/data/airquality_ozone.tsv').read().splitlines()[1:]]
known = [(float(r[1]), float(r[2])) for r in rows if r[2] != '']
t = np.array([k[0] for k in known]); x = np.array([k[1] for k in known]); x = x - x.mean()
npts = len(t)
gxx, df, nseg, nfreq = spectrum(t, x, 2, 2, 1)
tau = gettau(2)
avgdt = (t[-1] - t[0]) / (npts - 1); rho = np.exp(-avgdt / tau)
freq = np.arange(nfreq) * df
g = (1 - rho ** 2) / (1 - 2 * rho * np.cos(np.pi * freq / freq[-1]) + rho ** 2)
g = g * df * gxx.sum() / (df * g.sum())
c2 = 2 * 0.344 ** 2; dof = 4 / (1 + c2 - c2 / 2)
print('ozone n', npts, 'nseg', nseg, 'nfreq', nfreq, 'tau %.5g' % tau, 'bw %.4g' % (df * 2 * 1.59),
      'false alarm %.4g' % ((1 - 1 / nseg) * 100))
for i in (0, 1, 6, 10):
    print('  %.5g\t%.5g\t%.5g\t%.5g\t%.5g' % (freq[i], gxx[i], g[i], g[i] * chi2.ppf(0.8, dof) / dof,
                                           g[i] * chi2.ppf(1 - 1 / nseg, dof) / dof))
