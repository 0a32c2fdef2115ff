#!/usr/bin/env python3
# Replay of the two-sample window's random steps, written from the window's written steps (not
# from the code), with the ports of ran1 and of the run-time library generator in
# tests/support/generators.py. It produced the expected numbers of the replay tests in
# twosample_calc_test.cpp and twosample_ranktests_test.cpp: ran1 seeded with -2 before each
# routine (as those fixtures do), the run-time generator seeded with 5489, 999 replicates; and
# ("window") the Monte Carlo p's of tests/tools/twosample_e2e_test.cpp, the window's pages from a
# fresh start with their default counts.
# Plain Python 3, no packages.
import math, os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from generators import Ran1, MT

def heapsort2(n, key, other=None):
    if n < 2: return
    l = n // 2 + 1; r = n
    while True:
        if l > 1:
            l -= 1; v = key[l]; vo = other[l] if other is not None else None
        else:
            v = key[r]; vo = other[r] if other is not None else None
            key[r] = key[1]
            if other is not None: other[r] = other[1]
            r -= 1
            if r == 1:
                key[1] = v
                if other is not None: other[1] = vo
                return
        i = l; j = 2 * l
        while j <= r:
            if j < r and key[j] < key[j + 1]: j += 1
            if v < key[j]:
                key[i] = key[j]
                if other is not None: other[i] = other[j]
                i = j; j = 2 * j
            else:
                break
        key[i] = v
        if other is not None: other[i] = vo

def heapsort(n, x): heapsort2(n, x, None)

def crank(n, w):
    s = 0.0; j = 1
    while j < n:
        if w[j + 1] != w[j]:
            w[j] = j; j += 1
        else:
            jt = j + 1
            while jt <= n and w[jt] == w[j]: jt += 1
            rank = (j + jt - 1) / 2
            for k in range(j, jt): w[k] = rank
            t = jt - j; s += t ** 3 - t; j = jt
    if j == n: w[n] = n
    return s
from fractions import Fraction
TIE = 1e-12
def positions(B):
    return int(Fraction(B + 1) * Fraction(1, 40)), int(Fraction(B + 1) * Fraction(39, 40))
def mean(v): return sum(v) / len(v)
def var(v):
    m = mean(v); return sum((x - m) ** 2 for x in v) / (len(v) - 1)

def boot_diff(x1, x2, B, ran1):
    n1, n2 = len(x1), len(x2); m1, m2 = mean(x1), mean(x2); D = abs(m1 - m2)
    reps = [0.0]
    for j in range(B):
        s1 = [x1[int(ran1() * n1)] for _ in range(n1)]
        s2 = [x2[int(ran1() * n2)] for _ in range(n2)]
        d = mean(s1) - mean(s2)
        reps.append(d if m1 > m2 else -d)
    heapsort(B, reps); lo, hi = positions(B)
    return 2 * D - reps[hi], 2 * D - reps[lo]

def shuffle(pool, ran1, last):
    for i in range(len(pool) - 1, last - 1, -1):   # pool is 1-based: pool[0] unused
        r = int(ran1() * i) + 1
        pool[r], pool[i] = pool[i], pool[r]

def permmeans(x1, x2, observed, P, ran1):
    na = len(x1); pool = [0.0] + x1 + x2; count = 0
    for _ in range(P):
        shuffle(pool, ran1, 3)
        d = abs(mean(pool[1:na + 1]) - mean(pool[na + 1:]))
        if d >= observed - TIE * max(observed, max(abs(v) for v in pool[1:])): count += 1
    return (count + 1) / (P + 1)

def permvariances(x1, x2, observed, P, ran1):
    na = len(x1); pool = [0.0] + x1 + x2; count = valid = 0
    for _ in range(P):
        shuffle(pool, ran1, 3)
        va, vb = var(pool[1:na + 1]), var(pool[na + 1:])
        if va != 0 and vb != 0:
            valid += 1
            ratio = va / vb if va > vb else vb / va
            if ratio >= observed * (1 - TIE): count += 1
    return (count + 1) / (valid + 1)

def ftest_f(v1, v2): return v1 / v2 if v1 > v2 else v2 / v1

def cv(v): return 100 * math.sqrt(var(v)) / mean(v)
def boot_cv(x, B, ran1):
    n = len(x); reps = [0.0]
    for _ in range(B):
        reps.append(cv([x[int(ran1() * n)] for _ in range(n)]))
    heapsort(B, reps); lo, hi = positions(B); c = cv(x)
    return 2 * c - reps[hi], 2 * c - reps[lo]

def mannwhitney_mc(x1, x2, permn, mt):
    n1, n2 = len(x1), len(x2); N = n1 + n2
    rank = [0.0] + x1 + x2; mark = [0.0] + [0.0] * n1 + [1.0] * n2
    heapsort2(N, rank, mark)
    pos1 = [i for i in range(1, N + 1) if mark[i] == 0]
    pos2 = [i for i in range(1, N + 1) if mark[i] == 1]
    crank(N, rank)
    R1 = sum(rank[p] for p in pos1)
    c1 = n1 * (n1 + 1) / 2; U1 = R1 - c1; U = min(U1, n1 * n2 - U1)
    count = 0
    for _ in range(permn):
        for _ in range(N):
            a = mt.randint(n1); b = mt.randint(n2)
            pos1[a], pos2[b] = pos2[b], pos1[a]
        u1 = sum(rank[p] for p in pos1) - c1
        if min(u1, n1 * n2 - u1) <= U * (1 + TIE): count += 1
    return U, (count + 1) / (permn + 1)

def ks_distance(A, B):
    # the merge of the two sorted samples, the distance read once a run of equal values has
    # left both samples (the two-sample Kolmogorov-Smirnov routine's tie-safe reading)
    n1, n2 = len(A) - 1, len(B) - 1; i = j = 1; d = 0.0
    while i <= n1 and j <= n2:
        v = min(A[i], B[j])
        while i <= n1 and A[i] == v: i += 1
        while j <= n2 and B[j] == v: j += 1
        d = max(d, abs((j - 1) / n2 - (i - 1) / n1))
    return d

def kstwoperm(x1, x2, P, ran1):
    # the pool is sample 1 then sample 2 as the distance routine left them: sorted
    n1 = len(x1); A = [0.0] + x1; B = [0.0] + x2
    heapsort(n1, A); heapsort(len(x2), B)
    D = ks_distance(A, B)
    pool = A + B[1:]; count = 0
    for _ in range(P):
        shuffle(pool, ran1, 3)
        A = [0.0] + pool[1:n1 + 1]; B = [0.0] + pool[n1 + 1:]
        heapsort(len(A) - 1, A); heapsort(len(B) - 1, B)
        if ks_distance(A, B) >= D * (1 - TIE): count += 1
    return D, (count + 1) / (P + 1)

# Data: R's datasets::sleep, extra of group 1 and of group 2 (Student 1908), and, for the
# coefficient of variation (positive values), R's datasets::women, height and weight.
g1 = [0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0]
g2 = [1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4]
height = [58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72]
weight = [115, 117, 120, 123, 126, 129, 132, 135, 139, 142, 146, 150, 154, 159, 164]
if __name__ == "__main__":
    B = P = 999
    def fresh():
        r = Ran1(); r.setseed(-2); return r
    r = fresh()
    print('boot diff %r %r' % boot_diff(g1, g2, B, r))
    print('permmeans %.10g' % permmeans(g1, g2, abs(mean(g1) - mean(g2)), P, r))
    print('permvariances %.10g' % permvariances(g1, g2, ftest_f(var(g1), var(g2)), P, fresh()))
    print('mann-whitney U %.10g p %.10g' % mannwhitney_mc(g1, g2, P, MT(5489)))
    print('ks D %.10g p %.10g' % kstwoperm(g1, g2, P, fresh()))
    r = fresh()
    h = [float(v) for v in height]; w = [float(v) for v in weight]
    print('cv1 %r %r' % boot_cv(h, B, r)); print('cv2 %r %r' % boot_cv(w, B, r))

    # The window from a fresh start with its default counts (9999): the t test page's bootstrap
    # and permutations, then the F test page's, then (after the run-time generator's
    # Mann-Whitney page) the Kolmogorov-Smirnov page's, all from one ran1 stream.
    B = P = 9999
    r = fresh()
    boot_diff(g1, g2, B, r)
    print('window t %.10g' % permmeans(g1, g2, abs(mean(g1) - mean(g2)), P, r))
    print('window F %.10g' % permvariances(g1, g2, ftest_f(var(g1), var(g2)), P, r))
    print('window KS %.10g' % kstwoperm(g1, g2, P, r)[1])

    # Wide data in exact rational arithmetic: the mean-difference tests on 1000000, 0, 0.000002
    # against 0.000001, 0.000003, 0.000004 (Monte Carlo from a fresh start, 9999 shuffles, and
    # every split), and the exact variance test on 1000, 0, 0.002 against 0.001, 0.003, 0.004.
    from fractions import Fraction as Fr
    from itertools import combinations
    def splits(pool, k):
        for sub in combinations(range(len(pool)), k):
            yield [pool[i] for i in sub], [pool[i] for i in range(len(pool)) if i not in sub]
    w1 = [Fr('1000000'), Fr(0), Fr('0.000002')]; w2 = [Fr('0.000001'), Fr('0.000003'), Fr('0.000004')]
    D = abs(mean(w1) - mean(w2))
    pool = [0] + w1 + w2; count = 0; r = fresh()
    for _ in range(P):
        shuffle(pool, r, 3)
        if abs(mean(pool[1:4]) - mean(pool[4:])) >= D: count += 1
    print('wide means Monte Carlo %.10g' % ((count + 1) / (P + 1)))
    all_ = list(splits(w1 + w2, 3))
    print('wide means exact %.10g' % (sum(abs(mean(a) - mean(b)) >= D for a, b in all_) / len(all_)))
    v1 = [Fr('1000'), Fr(0), Fr('0.002')]; v2 = [Fr('0.001'), Fr('0.003'), Fr('0.004')]
    F = ftest_f(var(v1), var(v2))
    valid = [(var(a), var(b)) for a, b in splits(v1 + v2, 3) if var(a) != 0 and var(b) != 0]
    print('wide variances exact %.10g' % (sum(ftest_f(a, b) >= F for a, b in valid) / len(valid)))
    v1 = [Fr('10000'), Fr(0), Fr('0.2')]; v2 = [Fr('0.1'), Fr('0.3'), Fr('0.4')]
    F = ftest_f(var(v1), var(v2))
    valid = [(var(a), var(b)) for a, b in splits(v1 + v2, 3) if var(a) != 0 and var(b) != 0]
    print('wide variances, far value, exact %.10g (%d at F exactly)'
          % (sum(ftest_f(a, b) >= F for a, b in valid) / len(valid),
             sum(ftest_f(a, b) == F for a, b in valid)))
