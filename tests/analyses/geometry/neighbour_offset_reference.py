# Reference for the nearest-neighbour window at map coordinates: 30 points in whole centimetres,
# the hull area by exact fractions (Andrew's monotone chain, an algorithm of its own), Clark and
# Evans's R, Z and p with the default options (convex hull, wrap-around) from exact squared
# distances. Run: python3 neighbour_offset_reference.py (prints the lists the test holds)
from fractions import Fraction as F
import math

# x, y in cm (a fixed list, so that the test holds it literally)
seed = 12345
pts = []
while len(pts) < 30:
    seed = (seed * 1103515245 + 12345) % 2**31
    a = seed % 61
    seed = (seed * 1103515245 + 12345) % 2**31
    b = seed % 47
    if (a, b) not in pts:
        pts.append((a, b))
print("x =", [p[0] for p in pts])
print("y =", [p[1] for p in pts])

def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

def hull(points):
    p = sorted(set(points))
    lo, up = [], []
    for q in p:
        while len(lo) >= 2 and cross(lo[-2], lo[-1], q) <= 0: lo.pop()
        lo.append(q)
    for q in reversed(p):
        while len(up) >= 2 and cross(up[-2], up[-1], q) <= 0: up.pop()
        up.append(q)
    return lo[:-1] + up[:-1]

h = hull(pts)
A2 = sum(h[i][0] * h[(i + 1) % len(h)][1] - h[(i + 1) % len(h)][0] * h[i][1] for i in range(len(h)))
A = F(A2, 2)  # cm^2
n = len(pts)
xs = [p[0] for p in pts]; ys = [p[1] for p in pts]
W = max(xs) - min(xs); H = max(ys) - min(ys)
nn = []
for i in range(n):
    best = None
    for j in range(n):
        if i == j: continue
        dx = abs(xs[i] - xs[j]); dy = abs(ys[i] - ys[j])
        dx = min(dx, W - dx); dy = min(dy, H - dy)
        d2 = dx * dx + dy * dy
        best = d2 if best is None else min(best, d2)
    nn.append(best)
for unit, name in ((F(1, 100), "m (cm data)"), (F(1, 10), "tenths")):
    Au = A * unit * unit
    dmean = sum(math.sqrt(d2) for d2 in nn) / n * float(unit)
    delta = 0.5 * math.sqrt(float(Au) / n)
    s = math.sqrt((4 - math.pi) * float(Au) / (4 * math.pi * n * n))
    R = dmean / delta; Z = (dmean - delta) / s; p = math.erfc(abs(Z) / math.sqrt(2))
    print(name, "area", Au, float(Au), "R %.10g Z %.10g p %.10g" % (R, Z, p))
