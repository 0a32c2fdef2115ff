#!/usr/bin/env python3
# Replays the bootstrap of a reduced-major-axis line through the origin on the pairs (1, 1.5),
# (2, 2.2), (4, 4.9) from the generator's textbook definition, independently of the program:
# ran1 (tests/support/generators.py) seeded with -2 (Park and Miller's 16807 mod 2^31 - 1 behind
# a 32-entry Bays-Durham table, deviates capped at 0.9999999), three
# pairs drawn per replicate as trunc(ran1 * 3) + 1, the RMA slope sqrt(sum y^2 / sum x^2)
# (the means taken as 0), negated when the covariance about the means is negative; a replicate
# fails only when sum x^2 or sum y^2 is 0. 1999 replicates, basic interval
# (2 b - B[1950], 2 b - B[50]). Prints: 0.93388774 1.3338877 (and the interval with an
# intercept, 1.0006838 1.6506838, where a replicate of one pair thrice fails).
import math, os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from generators import Ran1


X = [1.0, 2.0, 4.0]
Y = [1.5, 2.2, 4.9]
n = 3


def covariance(x, y):
    mx, my = sum(x) / n, sum(y) / n
    return sum((a - mx) * (b - my) for a, b in zip(x, y)) / (n - 1)


def rma(x, y, zero):
    mx = 0.0 if zero else sum(x) / n
    my = 0.0 if zero else sum(y) / n
    sx = math.sqrt(sum((a - mx) ** 2 for a in x) / (n - 1))
    sy = math.sqrt(sum((b - my) ** 2 for b in y) / (n - 1))
    if sx == 0 or sy == 0 or (not zero and (len(set(x)) == 1 or len(set(y)) == 1)):
        return None
    b = sy / sx
    if covariance(x, y) < 0:
        b = -b
    return my - b * mx, b


for zero in (True, False):
    ran1 = Ran1(-2)
    b0 = rma(X, Y, zero)[1]
    slopes, tries = [], 1
    while len(slopes) < 1999 and tries < 9999:
        pick = [int(ran1() * n) for _ in range(n)]
        f = rma([X[j] for j in pick], [Y[j] for j in pick], zero)
        if f:
            slopes.append(f[1])
        tries += 1
    slopes.sort()
    print("%.8g %.8g" % (2 * b0 - slopes[1949], 2 * b0 - slopes[49]))
