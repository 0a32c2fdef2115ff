#!/usr/bin/env python3
# Expected values of the far-row tie tests (cluster_calc_test.cpp, neighjoin_calc_test.cpp,
# kmeans_calc_test.cpp), in exact rational arithmetic: points on a line, one row far away at
# 1E6, so that the distances that decide the first join differ by far less than the far row's
# size. Run: python3 far_row_ties.py
from fractions import Fraction as F
import math

def dec(s):
    return F(s)

# ---- Hierarchical clustering: rows 0, 1, 1.9999999, 5, 1E6 (Euclidean, one column) ----
x = [dec("0"), dec("1"), dec("1.9999999"), dec("5"), dec("1000000")]
M = len(x)
sim = [[-abs(a - b) for b in x] for a in x]

def pairgroup(single):
    # The passes as the window runs them: each cluster i = 2..K takes its most similar cluster
    # (the first maximum) when no other cluster is more similar to that one.
    lst = [[k] for k in range(M)]
    joins = []
    def link(a, b):
        v = [sim[p][q] for p in a for q in b]
        return max(v) if single else sum(v) / len(v)
    while len(lst) > 1:
        K = len(lst)
        mate = [0] * K
        for i in range(1, K):
            if mate[i]:
                continue
            best, p = None, -1
            for j in range(K):
                if j != i and (best is None or link(lst[j], lst[i]) > best):
                    best, p = link(lst[j], lst[i]), j
            if all(link(lst[k], lst[p]) <= best for k in range(K) if k not in (i, p)) and not mate[p]:
                mate[i], mate[p] = p + 1, -(i + 1)
        nxt = []
        for i in range(K):
            if mate[i] < 0:
                continue
            if mate[i] == 0:
                nxt.append(lst[i])
                continue
            l, r = lst[i], lst[mate[i] - 1]
            joins.append((sorted(k + 1 for k in l + r), link(l, r)))
            nxt.append(l + r)
        lst = nxt
    return joins

for single in (False, True):
    print("single" if single else "UPGMA")
    for objs, level in pairgroup(single):
        print("  ", objs, repr(float(level)), level)

# Ward: the first join, the pair of least increase ni nj/(ni + nj) d^2 = d^2/2.
inc = {(i + 1, j + 1): (x[i] - x[j]) ** 2 / 2 for i in range(M) for j in range(i)}
(pair, least) = min(inc.items(), key=lambda t: t[1])
print("Ward first join", pair, "level", repr(-math.sqrt(least)))

# ---- Neighbour joining: rows 0, 1, 1.999997, 3, 1E6 (Euclidean, one column) ----
y = [dec("0"), dec("1"), dec("1.999997"), dec("3"), dec("1000000")]
K = len(y)
d = [[abs(a - b) for b in y] for a in y]
r = [sum(row) for row in d]
Q = {(i + 1, j + 1): d[i][j] - (r[i] + r[j]) / (K - 2) for i in range(K) for j in range(i)}
for pq, q in sorted(Q.items(), key=lambda t: t[1]):
    print("NJ Q", pq, repr(float(q)))
best = min(Q.values())
print("NJ: the least Q", [pq for pq, q in Q.items() if q == best],
      "below the first pair (2,1) by", float(Q[(2, 1)] - best))
a, b = 4, 3  # list places of rows 5 and 4
la = d[a][b] / 2 + (r[a] - r[b]) / (2 * K - 4)
print("NJ first branch lengths", float(la), float(d[a][b] - la))

# ---- K-means: rows 10, 11.9999998, 1E6, 11, starts rows 1, 2, 3 ----
z = [dec("10"), dec("11.9999998"), dec("1000000"), dec("11")]
print("k-means row 4 to the starts", [float(abs(z[3] - c)) for c in z[:3]])
c2 = (z[1] + z[3]) / 2
print("k-means centre 2 after the first pass", float(c2), "row 4 to it", float(abs(z[3] - c2)),
      "to centre 1", float(abs(z[3] - z[0])))
