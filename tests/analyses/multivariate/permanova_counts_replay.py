# Expected values of multivariate_forms_test.cpp's PERMANOVA of three columns in unbalanced
# groups: the one-way test with its pairs, Euclidean distances, 9999 permutations right after
# setseed(-2), in exact arithmetic (Fractions) from the window's written steps, the random steps
# replayed on the port of ran1 (tests/support/generators.py). The same whole numbers written as
# tenths, tenths + 1E6 or tenths + 1E9 are these values scaled and moved in exact arithmetic,
# which changes no F and no count.
# Plain Python 3: python3 tests/analyses/multivariate/permanova_counts_replay.py
import os, sys
from fractions import Fraction
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from generators import Ran1



def dostat(D, idx, lab, ngs):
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


def permanova(rows, groups, P):
    M = len(rows)
    D = [[sum(Fraction(x - y) ** 2 for x, y in zip(rows[i], rows[j])) for j in range(M)]
         for i in range(M)]
    pg = max(groups)
    ngs = [0] * (pg + 1)
    for g in groups:
        ngs[g] += 1
    ran1 = Ran1(-2)
    lab = list(groups)
    sst, ssw = dostat(D, list(range(M)), lab, ngs)
    F = ((sst - ssw) / (pg - 1)) / (ssw / (M - pg))
    count = 0
    for k in range(P):
        for i in range(M, 2, -1):
            j = int(ran1() * i) + 1
            lab[j - 1], lab[i - 1] = lab[i - 1], lab[j - 1]
        s, w = dostat(D, list(range(M)), lab, ngs)
        if ((s - w) / (pg - 1)) / (w / (M - pg)) >= F:
            count += 1
    print('F', F, float(F), 'p', Fraction(count + 1, P + 1), (count + 1) / (P + 1))
    for g in range(2, pg + 1):
        for h in range(1, g):
            idx = [i for i in range(M) if groups[i] in (g, h)]
            n = len(idx)
            pl = [groups[i] for i in idx]
            s, w = dostat(D, idx, pl, ngs)
            Fgh = (s - w) / (w / (n - 2))
            c = 0
            for k in range(P):
                for t in range(n):
                    a = int(ran1() * n) + 1
                    b = int(ran1() * n) + 1
                    pl[a - 1], pl[b - 1] = pl[b - 1], pl[a - 1]
                s2, w2 = dostat(D, idx, pl, ngs)
                if (s2 - w2) / (w2 / (n - 2)) >= Fgh:
                    c += 1
            print('pair', g, h, 'F', Fgh, float(Fgh), 'p', (c + 1) / (P + 1))


print('== 15 rows in groups of 3, 5 and 7')
permanova([[3, 5, 2], [0, 7, 4], [8, 5, 1], [0, 4, 5], [2, 6, 3], [3, 4, 3], [0, 5, 6],
           [0, 3, 2], [2, 3, 4], [5, 5, 1], [3, 5, 2], [1, 3, 5], [4, 6, 2], [2, 2, 3],
           [6, 4, 4]], [1] * 3 + [2] * 5 + [3] * 7, 9999)
print('== 24 rows of 0 to 9 in groups of 2, 8 and 14')
permanova([[2, 9, 9], [0, 7, 3], [6, 2, 4], [2, 2, 1], [5, 5, 9], [7, 4, 6], [8, 5, 2],
           [9, 4, 4], [1, 6, 0], [4, 1, 8], [9, 1, 9], [9, 1, 1], [1, 4, 0], [8, 9, 2],
           [9, 0, 1], [2, 2, 1], [1, 7, 1], [8, 1, 0], [0, 9, 6], [5, 4, 6], [2, 6, 4],
           [6, 1, 7], [3, 8, 3], [9, 6, 9]], [1] * 2 + [2] * 8 + [3] * 14, 9999)


def twoway(rows, ga, gb, P):
    # Two-way PERMANOVA of a balanced design: whole rows permuted (labels down to position 3).
    M = len(rows)
    D = [[sum(Fraction(x - y) ** 2 for x, y in zip(rows[i], rows[j])) for j in range(M)]
         for i in range(M)]
    fa, fb = max(ga), max(gb)
    na = {g: ga.count(g) for g in set(ga)}
    nb = {g: gb.count(g) for g in set(gb)}
    n = M // (fa * fb)
    sst = sum(D[i][j] for i in range(M) for j in range(i + 1, M)) / M
    dfa, dfb, dfab, dfr = fa - 1, fb - 1, (fa - 1) * (fb - 1), M - fa * fb

    def effects(la, lb):
        wa = wb = wc = Fraction(0)
        for i in range(M):
            for j in range(i + 1, M):
                if la[i] == la[j]:
                    wa += D[i][j] / na[la[i]]
                if lb[i] == lb[j]:
                    wb += D[i][j] / nb[lb[i]]
                if la[i] == la[j] and lb[i] == lb[j]:
                    wc += D[i][j] / n
        ssa, ssb = sst - wa, sst - wb
        msr = wc / dfr
        return (ssa / dfa) / msr, (ssb / dfb) / msr, ((sst - ssa - ssb - wc) / dfab) / msr

    la, lb = list(ga), list(gb)
    F = effects(la, lb)
    ran1 = Ran1(-2)
    c = [0, 0, 0]
    for k in range(P):
        for i in range(M, 2, -1):
            j = int(ran1() * i) + 1
            la[j - 1], la[i - 1] = la[i - 1], la[j - 1]
            lb[j - 1], lb[i - 1] = lb[i - 1], lb[j - 1]
        f = effects(la, lb)
        for e in range(3):
            if f[e] >= F[e]:
                c[e] += 1
    print('F', F, [float(x) for x in F], 'p', [(x + 1) / (P + 1) for x in c])


print('== two-way: 24 rows of 0 to 5 in 2 x 3 cells of four')
twoway([[2, 3, 5], [2, 4, 4], [4, 3, 4], [1, 0, 0], [2, 2, 1], [3, 2, 2], [5, 3, 2], [5, 2, 0],
        [0, 2, 1], [4, 0, 4], [5, 3, 1], [0, 2, 2], [0, 1, 1], [0, 4, 0], [0, 0, 5], [2, 2, 5],
        [5, 1, 1], [3, 3, 4], [0, 2, 0], [0, 0, 2], [0, 1, 0], [1, 3, 0], [4, 3, 2], [1, 3, 0]],
       [1] * 12 + [2] * 12, [1] * 4 + [2] * 4 + [3] * 4 + [1] * 4 + [2] * 4 + [3] * 4, 9999)
