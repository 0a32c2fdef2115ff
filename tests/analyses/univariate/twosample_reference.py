# Exact permutation p of the two-sample Kolmogorov-Smirnov distance for Student's sleep data,
# by enumerating all C(20, 10) splits. Run: /usr/bin/python3 twosample_reference.py
# Prints: 40 0.3968260841325857 (the distance as 10 * 10 * D, then p).
import itertools

g1 = [0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0]
g2 = [1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4]
z = g1 + g2


def distance(a, b):
    """n1 * n2 * D, the largest gap of the two empirical distribution functions."""
    a, b = sorted(a), sorted(b)
    i = j = fa = fb = d = 0
    while i < len(a) and j < len(b):
        x, y = a[i], b[j]
        if x <= y:
            i += 1
            fa = i
        if y <= x:
            j += 1
            fb = j
        d = max(d, abs(fb * len(a) - fa * len(b)))
    return d


observed = distance(g1, g2)
count = total = 0
for split in itertools.combinations(range(20), 10):
    inside = set(split)
    a = [z[i] for i in split]
    b = [z[i] for i in range(20) if i not in inside]
    total += 1
    count += distance(a, b) >= observed
print(observed, count / total)
