# Reference values of the point alignment statistics (doubled-angle mean resultant and the
# Rayleigh-type p = exp(-X/2), X = (2k - 1) R^2 + k R^4 / 2) for the hand-made patterns of
# pointalign_calc_test.cpp.
import math

def stats(pts, i, R):
    xi, yi = pts[i]
    C = S = m = 0.0
    k = 0
    for j, (x, y) in enumerate(pts):
        if j == i:
            continue
        d = math.hypot(x - xi, y - yi)
        if d < R:
            a = math.atan2(y - yi, x - xi)
            a = math.fmod(2 * (a + 2 * math.pi if a < 0 else a), 2 * math.pi)
            C += math.cos(a); S += math.sin(a); m += d; k += 1
    Rb = math.hypot(C, S) / k
    X = (2 * k - 1) * Rb ** 2 + k * Rb ** 4 / 2
    return k, Rb, math.degrees(math.atan2(S, C) / 2), math.exp(-X / 2), m / (k * R)

# Eight neighbours of (5, 5) at (distance, degrees), radius 3, in the 10 x 10 box.
polar = [(1, 10), (2, 190), (1.5, 20), (2.5, 200), (1, 100), (2, 15), (1.2, 185), (2.2, 5)]
pts = [(5, 5)] + [(5 + r * math.cos(math.radians(a)), 5 + r * math.sin(math.radians(a)))
                  for r, a in polar] + [(0, 0), (10, 10)]
print("eight", ["%.12g" % v for v in stats(pts, 0, 3)])
for a in (60, 50):  # k = 3: doubled angles 0, 0 and a
    t = math.radians(a / 2)
    p3 = [(5, 5), (6, 5), (7, 5), (5 + math.cos(t), 5 + math.sin(t)), (0, 0), (10, 10)]
    print("three", a, ["%.12g" % v for v in stats(p3, 0, 2.5)])

# The Japanese pines (tests/data/japanese_pines.tsv) with the derived radius (a tenth of the
# x range) and alpha 0.1: the alignments as the table lists them.
CRIT = {2: (0.988, 0.997, 0.9992), 3: (0.885, 0.941, 0.97), 4: (0.768, 0.847, 0.905),
        5: (0.677, 0.754, 0.816), 6: (0.618, 0.69, 0.753), 7: (0.572, 0.642, 0.702)}
import os
here = os.path.dirname(os.path.abspath(__file__))
rows = open(os.path.join(here, "../../data/japanese_pines.tsv")).read().split("\n")[1:]
pines = [(float(r.split("\t")[1]), float(r.split("\t")[2])) for r in rows if r]
xs = [p[0] for p in pines]; ys = [p[1] for p in pines]
R = (max(xs) - min(xs)) / 10
print("radius %.15g" % R)
for i, (x, y) in enumerate(pines):
    if not (min(xs) + R <= x <= max(xs) - R and min(ys) + R <= y <= max(ys) - R):
        continue
    k = sum(1 for j, q in enumerate(pines) if j != i and math.hypot(q[0] - x, q[1] - y) < R)
    if k <= 1:
        continue
    k, Rb, th, p, m = stats(pines, i, R)
    if k in CRIT:
        t1, t2, t3 = CRIT[k]
        p = 0 if Rb >= t3 else 0.03 if Rb >= t2 else 0.07 if Rb >= t1 else p
    if p < 0.1:
        print("%.5g\t%.5g\t%.5g" % (x, y, th + 180 if th < 0 else th), k, Rb, p)
