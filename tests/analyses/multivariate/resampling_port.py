# An independent port of the random steps of two permutation tests, written from the algorithms'
# descriptions and not from the C++ code (ran1 from tests/support/generators.py): the Raup-Crick
# measure, the ranking of a distance matrix, two-way ANOSIM without replication and one-way
# PERMANOVA with its pairs. Statistics are compared in exact arithmetic (Fractions), so a
# labelling equal to the observed one counts.
# The replays that use it: permanova_plantgrowth_replay.py, norep_dune_raupcrick_replay.py.
import math, bisect, os, sys
from fractions import Fraction
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from generators import Ran1

def present(v):
    return v is not None and v > 0

def euclid(rows):
    n = len(rows); ncols = len(rows[0])
    d = [[0.0] * n for _ in range(n)]
    for i in range(n):
        for j in range(n):
            s = 0.0
            for c in range(ncols):
                s += (rows[i][c] - rows[j][c]) ** 2
            d[i][j] = math.sqrt(ncols * s / ncols)
    return d

def raupcrick(rows, ran1):
    n = len(rows); ncols = len(rows[0])
    P = sum(1 for r in rows for v in r if present(v))
    cum = []; c_acc = 0.0
    for c in range(ncols):
        f = sum(1 for r in rows if present(r[c])) / P
        c_acc += f
        cum.append(c_acc)
    s = [sum(1 for v in r if present(v)) for r in rows]
    def draw(k):
        A = set()
        while len(A) < k:
            u = ran1()
            # the smallest column c with u <= cumfreq[c], else the last column
            col = min(bisect.bisect_left(cum, u), ncols - 1)
            A.add(col)
        return A
    def prob(r1, r2, s1, s2):
        obs = sum(1 for c in range(ncols) if present(rows[r1][c]) and present(rows[r2][c]))
        h = [0] * (s2 + 1)
        for rep in range(1000):
            A = draw(s1); B = draw(s2)
            h[len(A & B)] += 1
        return (h[obs] * 0.5 + sum(h[:obs])) / 1000
    d = [[0.0] * n for _ in range(n)]
    for i in range(1, n):
        for j in range(i):
            if s[i] > s[j]: r1, r2 = i, j
            else: r1, r2 = j, i
            d[i][j] = 1 - prob(r1, r2, s[r1], s[r2])
            d[j][i] = d[i][j]
    return d

def rankdist(d):
    # lower triangle in pair order (2,1),(3,1),(3,2),... ranked, ties by mean rank
    n = len(d)
    vals = [d[i][j] for i in range(1, n) for j in range(i)]
    order = sorted(range(len(vals)), key=lambda t: vals[t])
    ranks = [0.0] * len(vals)
    t = 0
    while t < len(order):
        u = t
        while u + 1 < len(order) and vals[order[u + 1]] == vals[order[t]]: u += 1
        r = (t + 1 + u + 1) / 2
        for w in range(t, u + 1): ranks[order[w]] = r
        t = u + 1
    return ranks

def mean_rho(table, K):
    # exact in Fractions: the value of the statistic in exact arithmetic
    nw = len(table); tot = Fraction(0)
    for i in range(1, nw):
        for j in range(i):
            s = sum((Fraction(table[i][k]) - Fraction(table[j][k])) ** 2 for k in range(K))
            tot += 1 - Fraction(6) * s / (K * (K * K - 1))
    return tot / Fraction(nw * (nw - 1), 2)

def norep_factor(data, nt, nw, cell, measure, P, ran1):
    # nt tested levels compared inside each of the nw levels of the other factor
    K = nt * (nt - 1) // 2
    def level_ranks(w, order):
        mat = [None] * nt
        for a in range(nt):
            mat[order[a] - 1] = cell(a + 1, w + 1) - 1
        d = measure(mat)
        return rankdist(d)
    ident = list(range(1, nt + 1))
    table = [level_ranks(w, ident) for w in range(nw)]
    R = mean_rho(table, K)
    order = list(range(1, nt + 1))
    count = 0
    for k in range(P):
        for w in range(nw):
            for t in range(nt):
                a = int(ran1() * nt) + 1
                b = int(ran1() * nt) + 1
                order[a - 1], order[b - 1] = order[b - 1], order[a - 1]
            table[w] = level_ranks(w, order)
        if mean_rho(table, K) >= R: count += 1
    return R, Fraction(count + 1, P + 1)

def norep(data, ga, gb, measure, P, ran1):
    na, nb = max(ga), max(gb)
    cells = {}
    for i in range(len(data)): cells[(ga[i], gb[i])] = i + 1
    RA, pA = norep_factor(data, na, nb, lambda t, w: cells[(t, w)], measure, P, ran1)
    RB, pB = norep_factor(data, nb, na, lambda t, w: cells[(w, t)], measure, P, ran1)
    return RA, pA, RB, pB

def permanova_oneway(values, groups, P, ran1):
    # values: one column (Euclidean distance |x - y| on a single column, squared exactly as
    # Fractions so that F is compared in exact arithmetic); groups 1..pg.
    M = len(values); pg = max(groups)
    x = [Fraction(v).limit_denominator(10**6) for v in values]
    ngs = [0] * (pg + 1)
    for g in groups: ngs[g] += 1
    def dostat(idx, lab):
        n = len(idx)
        sst = Fraction(0); ssw = Fraction(0)
        for i in range(n):
            for j in range(i + 1, n):
                d2 = (x[idx[i]] - x[idx[j]]) ** 2
                sst += d2
                if lab[i] == lab[j]: ssw += d2 / ngs[lab[i]]
        return sst / n, ssw
    lab = list(groups)
    sst, ssw = dostat(list(range(M)), lab)
    F = ((sst - ssw) / (pg - 1)) / (ssw / (M - pg))
    count = 0
    for k in range(P):
        for i in range(M, 2, -1):
            j = int(ran1() * i) + 1
            lab[j - 1], lab[i - 1] = lab[i - 1], lab[j - 1]
        s, w = dostat(list(range(M)), lab)
        if ((s - w) / (pg - 1)) / (w / (M - pg)) >= F: count += 1
    out = {'F': F, 'p': Fraction(count + 1, P + 1), 'pairs': {}}
    for g in range(2, pg + 1):
        for h in range(1, g):
            idx = [i for i in range(M) if groups[i] in (g, h)]
            n = len(idx)
            pl = [groups[i] for i in idx]
            s, w = dostat(idx, pl)
            if w == 0:
                out['pairs'][(g, h)] = (None, Fraction(1)); continue
            Fgh = (s - w) / 1 / (w / (n - 2))
            c = 0
            for k in range(P):
                for t in range(n):
                    a = int(ran1() * n) + 1
                    b = int(ran1() * n) + 1
                    pl[a - 1], pl[b - 1] = pl[b - 1], pl[a - 1]
                s2, w2 = dostat(idx, pl)
                if (s2 - w2) / 1 / (w2 / (n - 2)) >= Fgh: c += 1
            out['pairs'][(g, h)] = (Fgh, Fraction(c + 1, P + 1))
    return out
