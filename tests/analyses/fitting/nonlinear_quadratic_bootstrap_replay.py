#!/usr/bin/env python3
# Replays the quadratic's bootstrap on the pairs (1, 2), (2, 3), (4, 7) in exact arithmetic,
# independently of the program: the run-time library's generator (MT of tests/support/
# generators.py) seeded with 5, three pairs drawn per replicate as randint(3), 1999 replicates.
# A resample with three distinct x is interpolated exactly; one with fewer gets the minimum-norm
# least-squares coefficients of 1, x, x^2 (the pseudo-inverse of the design 1, x, x^2, whose
# cut-off of 1e-5 of the largest singular value drops nothing that is not zero here). The basic
# intervals (2 p - P[1950], 2 p - P[50]) around the full fit a = 1/3, b = 0, c = 5/3.
# Prints: a (0, 0.5952) b (-0.8333, 0) c (1.667, 3.308)
import os, sys
from fractions import Fraction as F
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from generators import MT

X = [F(1), F(2), F(4)]
Y = [F(2), F(3), F(7)]


def solve(m, v):
    # Gauss-Jordan on a small regular system of Fractions.
    n = len(v)
    a = [row[:] + [v[i]] for i, row in enumerate(m)]
    for c in range(n):
        p = next(r for r in range(c, n) if a[r][c] != 0)
        a[c], a[p] = a[p], a[c]
        for r in range(n):
            if r != c and a[r][c] != 0:
                f = a[r][c] / a[c][c]
                a[r] = [x - f * y for x, y in zip(a[r], a[c])]
    return [a[i][n] / a[i][i] for i in range(n)]


def minnorm(xs, ys):
    # beta = R^T g with R the distinct rows (1, x, x^2), which span the design's row space;
    # g solves (R U^T U R^T) g = R U^T y.
    rows = [[F(1), x, x * x] for x in sorted(set(xs))]
    U = [[F(1), x, x * x] for x in xs]
    RU = [[sum(r[k] * u[k] for k in range(3)) for u in U] for r in rows]  # R U^T
    M = [[sum(p[i] * q[i] for i in range(len(U))) for q in RU] for p in RU]
    v = [sum(p[i] * ys[i] for i in range(len(U))) for p in RU]
    g = solve(M, v)
    beta = [sum(g[j] * rows[j][k] for j in range(len(rows))) for k in range(3)]
    return beta[2], beta[1], beta[0]  # a (x^2), b (x), c (1)


def g4(v):
    return '%.4g' % v


def replay(seed):
    mt = MT(seed)
    A, B, C = [], [], []
    for _ in range(1999):
        idx = [mt.randint(3) for _ in range(3)]
        a, b, c = minnorm([X[j] for j in idx], [Y[j] for j in idx])
        A.append(a); B.append(b); C.append(c)
    out = []
    for name, P, est in (('a', A, F(1, 3)), ('b', B, F(0)), ('c', C, F(5, 3))):
        P.sort()
        lo, hi = P[49], P[1949]
        out.append('%s (%s, %s)' % (name, g4(float(2 * est - hi)), g4(float(2 * est - lo))))
    return ' '.join(out)


print(replay(5))
