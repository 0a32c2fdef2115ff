# Reference values of a sample with a value near 1E300, or of values near 1E-300, beside an
# ordinary sample: every statistic with mpmath at 60 digits on the very doubles the test uses.
# Run: python3 tests/analyses/univariate/twosample_mixed_scale_reference.py (mpmath from Debian)
from fractions import Fraction
from itertools import combinations
import mpmath as mp

mp.mp.dps = 60

def stats(x):
    x = [mp.mpf(v) for v in x]
    n = len(x); m = mp.fsum(x) / n
    v = mp.fsum((t - m) ** 2 for t in x) / (n - 1)
    return n, m, v

def tail_t(t, df):  # two-tailed p of Student's t
    return mp.betainc(df / 2, mp.mpf(1) / 2, 0, df / (df + t * t), regularized=True)

def report(x1, x2):
    n1, m1, v1 = stats(x1); n2, m2, v2 = stats(x2)
    out = {}
    out['mean1'], out['mean2'], out['var1'], out['var2'] = m1, m2, v1, v2
    for i, (n, m, v) in enumerate([(n1, m1, v1), (n2, m2, v2)], 1):
        q = mp.findroot(lambda t: mp.betainc((n - 1) / mp.mpf(2), mp.mpf(1) / 2, 0,
                                             (n - 1) / (n - 1 + t * t), regularized=True) - 0.05, 3)
        h = q * mp.sqrt(v) / mp.sqrt(n)
        out['conf%dLo' % i], out['conf%dHi' % i] = m - h, m + h
        out['cv%d' % i] = 100 * mp.sqrt(v) / m
    out['diff'] = abs(m1 - m2)
    df = n1 + n2 - 2
    pooled = ((n1 - 1) * v1 + (n2 - 1) * v2) / df
    t = (m1 - m2) / mp.sqrt(pooled * (mp.mpf(1) / n1 + mp.mpf(1) / n2))
    out['t'], out['p'] = t, tail_t(t, df)
    s1, s2 = v1 / n1, v2 / n2
    wdf = (s1 + s2) ** 2 / (s1 ** 2 / (n1 - 1) + s2 ** 2 / (n2 - 1))
    wt = (m1 - m2) / mp.sqrt(s1 + s2)
    out['welchT'], out['welchP'] = wt, tail_t(wt, wdf)
    if v1 > v2:
        F, d1, d2 = v1 / v2, n1 - 1, n2 - 1
    else:
        F, d1, d2 = v2 / v1, n2 - 1, n1 - 1
    out['F'] = F
    out['Fp'] = min(1, 2 * mp.betainc(mp.mpf(d2) / 2, mp.mpf(d1) / 2, 0, d2 / (d2 + d1 * F),
                                      regularized=True))
    return out

def exact_variance_p(x1, x2):
    # Exact rational arithmetic on the doubles; a split counts when its ratio reaches the observed
    # one to within a relative 1E-12 (ties within the rounding of the values).
    z = [Fraction(v) for v in x1 + x2]; n = len(z); k = min(len(x1), len(x2))
    def var(g):
        m = sum(g) / len(g); return sum((t - m) ** 2 for t in g) / (len(g) - 1)
    def ratio(a, b):
        va, vb = var(a), var(b)
        return None if va == 0 or vb == 0 else max(va, vb) / min(va, vb)
    obs = ratio(z[:len(x1)], z[len(x1):])
    count = valid = 0
    for sub in combinations(range(n), k):
        a = [z[i] for i in sub]; b = [z[i] for i in range(n) if i not in sub]
        r = ratio(a, b)
        if r is None: continue
        valid += 1
        if r >= obs * (1 - Fraction(1, 10 ** 12)): count += 1
    return Fraction(count, valid)

cases = {
    'big beside ordinary': ([1.0, 2.0, 1e300], [3.0, 4.0]),
    'tiny beside ordinary': ([4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14],
                             [1e-300, 3e-300, 2e-300, 5e-300]),
}
for name, (x1, x2) in cases.items():
    print('==', name)
    for key, v in report(x1, x2).items():
        print('%-8s %s' % (key, mp.nstr(v, 17)))
    print('exact variance p', exact_variance_p(x1, x2))
