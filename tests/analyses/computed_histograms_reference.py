# Exact-count references for the histograms of computed values (computed_histograms_test.cpp):
# every value, edge and count in exact fractions, so that a value on an edge in exact arithmetic
# falls in the bin the edge opens (bin Trunc(nbins (v - lo)/(hi - lo)) + 1, hi in the last bin).
# Run: python3 computed_histograms_reference.py
from fractions import Fraction as F
from math import floor

def counts(vals, nb, lo, hi, sq=False):
    # sq: vals, lo, hi are squares of non-negative values (lo = 0): compare k^2 hi vs nb^2 v
    c = [0] * nb
    on = 0
    for v in vals:
        if v == hi:
            c[-1] += 1; continue
        if sq:
            k = 0
            while (k + 1) ** 2 * hi <= nb * nb * v: k += 1
            if k * k * hi == nb * nb * v: on += 1
        else:
            q = nb * (v - lo) / (hi - lo)
            k = floor(q)
            if q == k and k > 0: on += 1
        if 0 <= k < nb: c[k] += 1
    return c, on

# ANOVA: PlantGrowth (R datasets) in hundredths of a gram
groups = [[417, 558, 518, 611, 450, 461, 517, 453, 533, 514],
          [481, 417, 441, 359, 587, 383, 603, 489, 432, 469],
          [631, 512, 554, 550, 537, 529, 492, 615, 580, 526]]
res = []
for g in groups:
    m = F(sum(g), len(g))
    res += [x - m for x in g]
for nb in (4, 8):
    print("anova", nb, *counts(res, nb, min(res), max(res)))

# Linear model: y on x, least squares
x = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]
y = [8, 11, 10, 12, 17, 17, 18, 19, 26, 26]
n = len(x)
mx, my = F(sum(x), n), F(sum(y), n)
b = sum((a - mx) * (c - my) for a, c in zip(x, y)) / sum((a - mx) ** 2 for a in x)
a0 = my - b * mx
e = [c - a0 - b * a for a, c in zip(x, y)]
print("linmod slope", b, "intercept", a0)
for nb in (4, 5):
    print("linmod", nb, *counts(e, nb, min(e), max(e)))

# Discriminant: two groups, x1 as below, each row twice with x2 = 5 - 1 and 5 + 1, so that x2
# neither separates the groups nor varies with x1 within them: the axis is x1's, the scores
# c (x1 - mean) with c > 0 or c < 0 by the axis's sign.
g1 = [0, 2, 3, 5, 6]
g2 = [8, 9, 12, 14, 20]
for nb in (5, 10):
    for sign in (1, -1):
        s1 = [sign * v for v in g1 for t in (0, 1)]; s2 = [sign * v for v in g2 for t in (0, 1)]
        lo, hi = min(s1 + s2), max(s1 + s2)
        c1, o1 = counts(s1, nb, lo, hi); c2, o2 = counts(s2, nb, lo, hi)
        print("discrim", nb, sign, c1, c2, o1 + o2)

# Nearest neighbours, default options (hull, wrap-around), squared distances exact
pts = [(0, 0), (1, 0), (0, 5), (2, 5), (10, 0), (13, 0), (10, 10), (14, 10), (5, 14),
       (5, 9), (20, 3), (20, 8), (16, 16), (19, 20)]
xs = [p[0] for p in pts]; ys = [p[1] for p in pts]
W = max(xs) - min(xs); H = max(ys) - min(ys)
d2 = []
for i in range(len(pts)):
    best = None
    for j in range(len(pts)):
        if i == j: continue
        dx = abs(xs[i] - xs[j]); dy = abs(ys[i] - ys[j])
        dx = min(dx, W - dx); dy = min(dy, H - dy)
        best = dx * dx + dy * dy if best is None else min(best, dx * dx + dy * dy)
    d2.append(best)
print("nn d^2", d2)
for nb in (5,):
    print("neighbour", nb, *counts(d2, nb, 0, max(d2), sq=True))
