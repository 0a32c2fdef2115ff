# Reference values for distances_test.cpp (Debian's SciPy).
# Run: /usr/bin/python3 tests/core/distances_reference.py
import numpy as np
from scipy.spatial.distance import pdist

x = np.array([[6, 7, 4, 0, 2, 1],
              [3, 1, 5, 6, 0, 2],
              [0, 9, 2, 4, 3, 8],
              [2, 0, 0, 1, 7, 5],
              [4, 4, 4, 4, 4, 0]], dtype=float)
# pdist's condensed order is (1,2), (1,3), ..., (2,3), ...: row by row of the upper triangle.
def show(name, d):
    print(name + ": " + ", ".join(repr(float(v)) for v in d))
show("cosine", pdist(x, "cosine"))
show("dice", pdist(x > 0, "dice"))
# Aligned sequences, codes 1 = A, 2 = T, 3 = C, 4 = G.
s = np.array([[1, 2, 3, 4, 1, 1, 3, 4, 2, 2],
              [1, 2, 3, 1, 1, 1, 3, 4, 2, 3],
              [4, 2, 2, 4, 1, 3, 3, 4, 1, 2]], dtype=float)
show("hamming", pdist(s, "hamming"))

# Jukes-Cantor, Kimura, Tajima-Nei (1984) and Tamura (1992) by their published formulas.
from math import log
def pair_stats(a, b):
    k = len(a)
    ts = sum(1 for u, v in zip(a, b) if u != v and u + v == 5)
    tv = sum(1 for u, v in zip(a, b) if u != v and u + v != 5)
    return k, ts, tv
def jukes_cantor(a, b):
    k, ts, tv = pair_stats(a, b); p = (ts + tv) / k
    return -0.75 * log(1 - 4 * p / 3)
def kimura(a, b):
    k, ts, tv = pair_stats(a, b); P, Q = ts / k, tv / k
    return -log(1 - 2 * P - Q) / 2 - log(1 - 2 * Q) / 4
def tajima_nei(a, b):
    k = len(a)
    g = [sum((list(a) + list(b)).count(u) for _ in [0]) / (2 * k) for u in (1, 2, 3, 4)]
    p = sum(1 for u, v in zip(a, b) if u != v) / k
    h = 0.0
    for i, u in enumerate((1, 2, 3, 4)):
        for j, v in enumerate((1, 2, 3, 4)):
            if u < v:
                xuv = sum(1 for s, t in zip(a, b) if (s, t) in ((u, v), (v, u))) / k
                h += xuv ** 2 / (2 * g[i] * g[j])
    b_ = (1 - sum(q * q for q in g) + p * p / h) / 2
    return -b_ * log(1 - p / b_)
def tamura(a, b):
    k, ts, tv = pair_stats(a, b)
    theta = sum(1 for c in list(a) + list(b) if c in (3, 4)) / (2 * k)
    h = 2 * theta * (1 - theta); P, Q = ts / k, tv / k
    return -h * log(1 - P / h - Q) - (1 - h) / 2 * log(1 - 2 * Q)
a, b, c = (list(map(int, r)) for r in s)
print("jukescantor:", repr(jukes_cantor(a, b)), repr(jukes_cantor(a, c)), repr(jukes_cantor(b, c)))
print("kimura(1,2), (1,3):", repr(kimura(a, b)), repr(kimura(a, c)))
print("tajimanei:", repr(tajima_nei(a, b)), repr(tajima_nei(a, c)), repr(tajima_nei(b, c)))
print("tamura(1,2), (1,3):", repr(tamura(a, b)), repr(tamura(a, c)))

# Raup-Crick: exact probabilities of the draw model (each column drawn with probability f,
# redrawn when already taken, i.e. successive sampling in proportion to the remaining weights).
from fractions import Fraction
from itertools import permutations
def set_distribution(f, s):
    dist = {}
    for order in permutations(range(len(f)), s):
        p, left = Fraction(1), Fraction(1)
        for c in order:
            p *= f[c] / left
            left -= f[c]
        key = frozenset(order)
        dist[key] = dist.get(key, 0) + p
    return dist
def raup_crick_prob(f, s1, s2, observed):
    A, B = set_distribution(f, s1), set_distribution(f, s2)
    h = {}
    for sa, pa in A.items():
        for sb, pb in B.items():
            k = len(sa & sb)
            h[k] = h.get(k, 0) + pa * pb
    return float(sum(p for k, p in h.items() if k < observed) + h.get(observed, 0) / 2)
f = [Fraction(c, 10) for c in (4, 2, 2, 1, 1)]
print("raupcrick weighted (1,2):", 1 - raup_crick_prob(f, 2, 2, 1))
print("raupcrick weighted (3,1):", 1 - raup_crick_prob(f, 4, 2, 2))
