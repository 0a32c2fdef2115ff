# The cophenetic correlation of the clustering window's Ward's method on the cars of
# offset_scale_scalemv_test.cpp (mpg, drat, wt, qsec of R's datasets::mtcars), in exact
# arithmetic: the window's passes of Ward's method as its documentation states them (not R's
# hclust, whose greedy merges give another tree here), then Pearson's r of -d against the levels
# -sqrt(within-group sum of squares) of the lowest node above each pair, to 30 digits.
# python3 tests/analyses/offset_scale_scalemv_ward.py
from fractions import Fraction as Fr
import mpmath

mpmath.mp.dps = 40
cars = """21 3.9 2.62 16.46|21 3.9 2.875 17.02|22.8 3.85 2.32 18.61|21.4 3.08 3.215 19.44|
18.7 3.15 3.44 17.02|18.1 2.76 3.46 20.22|14.3 3.21 3.57 15.84|24.4 3.69 3.19 20|
22.8 3.92 3.15 22.9|19.2 3.92 3.44 18.3|17.8 3.92 3.44 18.9|16.4 3.07 4.07 17.4|
17.3 3.07 3.73 17.6|15.2 3.07 3.78 18|10.4 2.93 5.25 17.98|10.4 3 5.424 17.82|
14.7 3.23 5.345 17.42|32.4 4.08 2.2 19.47|30.4 4.93 1.615 18.52|33.9 4.22 1.835 19.9|
21.5 3.7 2.465 20.01|15.5 2.76 3.52 16.87|15.2 3.15 3.435 17.3|13.3 3.73 3.84 15.41|
19.2 3.08 3.845 17.05|27.3 4.08 1.935 18.9|26 4.43 2.14 16.7|30.4 3.77 1.513 16.9|
15.8 4.22 3.17 14.5|19.7 3.62 2.77 15.5|15 3.54 3.57 14.6|21.4 4.11 2.78 18.6"""
x = [[Fr(v) for v in row.split()] for row in cars.replace("\n", "").split("|")]
M, N = len(x), len(x[0])


def wgss(members):
    mean = [sum(x[r][c] for r in members) / len(members) for c in range(N)]
    return sum((x[r][c] - mean[c]) ** 2 for r in members for c in range(N))


# A node: (members, level W); the clusters of a pass are the nodes without parent in list order.
nodes = [([r], Fr(0)) for r in range(M)]
current = list(range(M))
while len(current) > 1:
    W = [nodes[k][1] for k in current]
    K = len(current)
    merged = [False] * K
    made = []
    for i in range(K):
        best, b = Fr(10) ** 20, -1
        if not merged[i]:
            for j in range(1, K):  # j = 2..numclust
                if j == i or merged[j]:
                    continue
                d = wgss(nodes[current[i]][0] + nodes[current[j]][0]) - W[i] - W[j]
                if d < best:
                    best, b = d, j
        if b < 0:
            continue
        mutual = all(
            wgss(nodes[current[k]][0] + nodes[current[b]][0]) - W[b] - W[k] >= best - Fr(1, 10**10)
            for k in range(K) if k != i and k != b)
        if not mutual:
            continue
        members = nodes[current[i]][0] + nodes[current[b]][0]
        made.append((members, wgss(members)))
        merged[i] = merged[b] = True
    assert made, "no merge"
    keep = [current[i] for i in range(K) if not merged[i]]
    current = keep + list(range(len(nodes), len(nodes) + len(made)))
    nodes += made

# Lowest common node of every pair: nodes are made bottom-up, the first holding both is lowest.
s, c = [], []
for p in range(M):
    for q in range(p):
        d2 = sum((x[p][k] - x[q][k]) ** 2 for k in range(N))
        s.append(-mpmath.sqrt(mpmath.mpf(d2.numerator) / d2.denominator))
        W = next(w for mem, w in nodes[M:] if p in mem and q in mem)
        c.append(-mpmath.sqrt(mpmath.mpf(W.numerator) / W.denominator))
n = len(s)
ms, mc = sum(s) / n, sum(c) / n
sxy = sum((a - ms) * (b - mc) for a, b in zip(s, c))
sxx = sum((a - ms) ** 2 for a in s)
syy = sum((b - mc) ** 2 for b in c)
print("Ward cophenetic correlation", mpmath.nstr(sxy / mpmath.sqrt(sxx * syy), 30))
