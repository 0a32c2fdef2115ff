#!/usr/bin/env python3
# Replay of the diversity permutation test on dune sites 19 and 20 (tests/data/dune_taxa.tsv),
# with the run-time generator seeded 1: python3 divcompare_replay.py dune 1. The numbers
# it prints are the expected p-values of divcompare_window_test.cpp. Written from the
# descriptions of the generator (tests/support/generators.py), of the random tables and of the
# window, not from the code.
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from generators import MT
import math
# Port of the diversity permutation test, written from the window's description: the table of
# the rows with a whole individual, rep random tables with its margins by Patefield's algorithm
# (AS 159, as the core's description gives it) drawing from the run-time generator, eleven
# quantities per column, and p = (count + 1)/(rep + 1) with ties counted in exact arithmetic:
# D, 1 - D, S and Berger-Parker as fractions, Fisher's alpha by the bisection in exact
# fractions (0 without a root), the rest in 60-digit decimals with ties below 1e-45.
from fractions import Fraction as Fr
from decimal import Decimal as Dec, getcontext
getcontext().prec = 60
TIE = Dec('1e-45')

def rcont2(nrow, ncol, nrowt, ncolt, fact, rng):
    F = lambda k: fact[k + 1]
    ntotal = sum(ncolt[1:ncol + 1])
    nrowm, ncolm = nrow - 1, ncol - 1
    matrix = [[0] * (ncol + 1) for _ in range(nrow + 1)]
    jwork = [0] + [ncolt[m] for m in range(1, ncolm + 1)]
    jc = ntotal; ib = 0
    for l in range(1, nrowm + 1):
        ia = nrowt[l]; ic = jc; jc = jc - ia
        rowdone = False
        for m in range(1, ncolm + 1):
            id_ = jwork[m]; ie = ic; ic = ic - id_; ib = ie - ia; ii = ib - id_
            if ie == 0:
                for mm in range(m, ncol + 1): matrix[l][mm] = 0
                ia = 0; rowdone = True; break
            u = rng()
            while True:
                nlm = math.floor(ia * id_ / ie + 0.5)
                x = math.exp(F(ia) + F(ib) + F(ic) + F(id_) - F(ie) - F(nlm) - F(id_ - nlm)
                             - F(ia - nlm) - F(ii + nlm))
                if x >= u: cell = nlm; break
                s = x; y = x; nll = nlm; up = down = True; cell = None
                while up or down:
                    if up:
                        if (id_ - nlm) * (ia - nlm) == 0: up = False
                        else:
                            nlm += 1
                            x = x * (id_ - nlm + 1) * (ia - nlm + 1) / (nlm * (ii + nlm))
                            s += x
                            if s >= u: cell = nlm; break
                    if down:
                        if nll * (ii + nll) == 0: down = False
                        else:
                            nll -= 1
                            y = y * (nll + 1) * (ii + nll + 1) / ((id_ - nll) * (ia - nll))
                            s += y
                            if s >= u: cell = nll; break
                if cell is not None: break
                u = s * rng()
            matrix[l][m] = cell; ia -= cell; jwork[m] -= cell
        if not rowdone: matrix[l][ncol] = ia
    for m in range(1, ncolm + 1): matrix[nrow][m] = jwork[m]
    matrix[nrow][ncol] = ib - matrix[nrow][ncolm]
    return matrix

def lnfact_table(n):
    fact = [0.0] * (n + 2)
    for k in range(2, n + 1): fact[k + 1] = fact[k] + math.log(k)
    return fact

alpha_cache = {}
def fisher_alpha(N, S):
    # The bisection in exact fractions; the sign of fx from 60-digit decimals.
    key = (N, S)
    if key in alpha_cache: return alpha_cache[key]
    def fx(a):
        ad = Dec(a.numerator) / Dec(a.denominator)
        return ad * (1 + Dec(N) / ad).ln() - S
    x1, x2, xacc = Fr(1, 10000), Fr(1000), Fr(5, 100000)
    f1, f2 = fx(x1), fx(x2)
    if f1 * f2 >= 0: r = Fr(0)
    else:
        r, d = (x1, x2 - x1) if f1 < 0 else (x2, x1 - x2)
        for _ in range(100):
            d /= 2; m = r + d; fm = fx(m)
            if fm < 0: r = m
            if abs(d) < xacc or fm == 0: break
    alpha_cache[key] = r
    return r

def quantities(col, N):
    # col: whole counts of one column; N: its own observed total (for Menhinick, Margalef).
    n = sum(col)
    S = sum(1 for c in col if c > 0)
    D = sum(Fr(c * c, n * n) for c in col)
    H = -sum((Dec(c) / n) * (Dec(c) / n).ln() for c in col if c > 0)
    cmax = max(col)
    q = {}
    q['S'] = Fr(S); q['D'] = D; q['H'] = H; q['even'] = H.exp() / S; q['simp'] = 1 - D
    q['menh'] = Dec(S) / Dec(N).sqrt()
    q['marg'] = Dec(S - 1) / Dec(N).ln() if N > 1 else None
    q['J'] = (H / Dec(S).ln()) if S > 1 else Dec(0)
    q['alpha'] = fisher_alpha(n, S)
    q['berger'] = Fr(cmax, n)
    return q

ROWS = ['S', 'D', 'H', 'even', 'simp', 'menh', 'marg', 'J', 'alpha', 'berger']

def ge(a, b):
    if isinstance(a, Dec) or isinstance(b, Dec):
        a = a if isinstance(a, Dec) else Dec(a.numerator) / Dec(a.denominator)
        b = b if isinstance(b, Dec) else Dec(b.numerator) / Dec(b.denominator)
        return a >= b - TIE
    return a >= b

def run(x1, x2, rep=9999, seed=1):
    rows = [(a, b) for a, b in zip(x1, x2) if a >= 1 or b >= 1]
    M = len(rows)
    rowt = [0] + [a + b for a, b in rows]
    colt = [0, sum(a for a, _ in rows), sum(b for _, b in rows)]
    N1, N2 = sum(x1), sum(x2)
    o1, o2 = quantities([a for a, _ in rows], N1), quantities([b for _, b in rows], N2)
    obs = {k: abs(o1[k] - o2[k]) if o1[k] is not None else None for k in ROWS}
    fact = lnfact_table(colt[1] + colt[2])
    g = MT(seed)
    count = {k: 0 for k in ROWS}
    for k in range(rep):
        m = rcont2(M, 2, rowt, colt, fact, g.random)
        q1 = quantities([m[i][1] for i in range(1, M + 1)], N1)
        q2 = quantities([m[i][2] for i in range(1, M + 1)], N2)
        for key in ROWS:
            if obs[key] is None: continue
            if ge(abs(q1[key] - q2[key]), obs[key]): count[key] += 1
    return {k: (count[k] + 1) / (rep + 1) for k in ROWS}

if __name__ == '__main__':
    which = sys.argv[1]
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    if which == 'dune':
        lines = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'dune_taxa.tsv')).read().split('\n')[1:]
        x1 = [int(l.split('\t')[19]) for l in lines if l.strip()]
        x2 = [int(l.split('\t')[20]) for l in lines if l.strip()]
    else:
        x1, x2 = [5, 3, 2, 1, 1], [0, 0, 0, 2, 1]
    print(sum(x1), sum(x2))
    p = run(x1, x2, seed=seed)
    for k in ROWS: print(k, '%.4g' % p[k])
