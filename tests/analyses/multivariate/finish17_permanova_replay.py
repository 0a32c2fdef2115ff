# Expected values of finish17_multivar_test.cpp's PERMANOVA of three columns in unbalanced groups:
# the one-way test with its pairs, Euclidean distances, 9999 permutations right after
# setseed(-2), in exact arithmetic (Fractions) from the window's written steps, the random steps
# replayed on the port of ran1 (tests/support/generators.py). The same whole numbers written as
# tenths, tenths + 1E6 or tenths + 1E9 are these values scaled and moved in exact arithmetic,
# which changes no F and no count.
# Plain Python 3: python3 tests/analyses/multivariate/finish17_permanova_replay.py
import os, sys
from fractions import Fraction
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from generators import Ran1

ROWS = [[3, 5, 2], [0, 7, 4], [8, 5, 1], [0, 4, 5], [2, 6, 3], [3, 4, 3], [0, 5, 6], [0, 3, 2],
        [2, 3, 4], [5, 5, 1], [3, 5, 2], [1, 3, 5], [4, 6, 2], [2, 2, 3], [6, 4, 4]]
GROUPS = [1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3]
P = 9999


def d2(a, b):
    return sum(Fraction(x - y) ** 2 for x, y in zip(ROWS[a], ROWS[b]))


def dostat(idx, lab, ngs):
    n = len(idx)
    sst = Fraction(0)
    ssw = Fraction(0)
    for i in range(n):
        for j in range(i + 1, n):
            v = D[idx[i]][idx[j]]
            sst += v
            if lab[i] == lab[j]:
                ssw += v / ngs[lab[i]]
    return sst / n, ssw


M = len(ROWS)
D = [[d2(i, j) for j in range(M)] for i in range(M)]
pg = max(GROUPS)
ngs = [0] * (pg + 1)
for g in GROUPS:
    ngs[g] += 1
ran1 = Ran1(-2)
lab = list(GROUPS)
sst, ssw = dostat(list(range(M)), lab, ngs)
F = ((sst - ssw) / (pg - 1)) / (ssw / (M - pg))
count = 0
for k in range(P):
    for i in range(M, 2, -1):
        j = int(ran1() * i) + 1
        lab[j - 1], lab[i - 1] = lab[i - 1], lab[j - 1]
    s, w = dostat(list(range(M)), lab, ngs)
    if ((s - w) / (pg - 1)) / (w / (M - pg)) >= F:
        count += 1
print('F', F, float(F), 'p', Fraction(count + 1, P + 1), (count + 1) / (P + 1))
for g in range(2, pg + 1):
    for h in range(1, g):
        idx = [i for i in range(M) if GROUPS[i] in (g, h)]
        n = len(idx)
        pl = [GROUPS[i] for i in idx]
        s, w = dostat(idx, pl, ngs)
        Fgh = (s - w) / (w / (n - 2))
        c = 0
        for k in range(P):
            for t in range(n):
                a = int(ran1() * n) + 1
                b = int(ran1() * n) + 1
                pl[a - 1], pl[b - 1] = pl[b - 1], pl[a - 1]
            s2, w2 = dostat(idx, pl, ngs)
            if (s2 - w2) / (w2 / (n - 2)) >= Fgh:
                c += 1
        print('pair', g, h, 'F', Fgh, float(Fgh), 'p', (c + 1) / (P + 1))
