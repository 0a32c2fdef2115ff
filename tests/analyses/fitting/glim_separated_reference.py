# The generalized linear model's designed iteration on separated data (glim_startstop_test.cpp,
# SeparatedDataStopWhereTheDesignedStepsStop): dune, x Agrostol and y Airaprae (B:C), x Airaprae
# and y Alopgeni (C:D), under the log link. Every y > 0 lies at x = 0 (B:C) or every x > 0 has
# y = 0 (C:D): the slope has no finite estimate. The steps as designed: start mu = y (eta at the
# guard 1e-9 for y = 0), weights 1/(V g^2), the uncentred normal equations, until the deviance
# changes by at most 1e-6 from a previous one that starts at 1. Normal responses are fitted
# divided by the power of two s of their largest value (3 -> 2, 8 -> 8), the test on the
# deviance in the data's units (s^2 times), the intercept then ln s higher.
# Run: python3 glim_separated_reference.py
import math

B = [0, 0, 4, 8, 0, 0, 0, 4, 3, 0, 0, 4, 5, 4, 4, 7, 0, 0, 0, 5]
C = [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 3, 0]
D = [0, 2, 7, 2, 0, 0, 0, 5, 3, 0, 0, 8, 5, 0, 0, 4, 0, 0, 0, 0]


def linkfun(mu):
    return math.log(1e-9 if mu == 0 else mu)


def linkderiv(mu):
    return 1 / (1e-9 if mu == 0 else mu)


def var(dist, mu):
    v = 1.0 if dist == 'normal' else mu
    return 1e-9 if v == 0 else v


def dev(dist, mu, y):
    if dist == 'normal':
        return (y - mu) ** 2
    mu = 1e-9 if mu <= 0 else mu
    yl = 1e-9 if y <= 0 else y
    return 2 * (y * math.log(yl / mu) - (y - mu))


def run(x, y, dist, s=1.0):
    yy = [v / s for v in y]
    mu = list(yy)
    eta = [linkfun(m) for m in mu]
    delta, prev, it = 1.0, 1.0, 0
    while abs(delta) > 1e-6 and it < 100:
        it += 1
        s00 = s01 = s11 = t0 = t1 = 0.0
        for xi, yi, m, e in zip(x, yy, mu, eta):
            g = linkderiv(m)
            w = 1 / (var(dist, m) * g * g)
            z = (yi - m) * g + e
            s00 += w; s01 += w * xi; s11 += w * xi * xi; t0 += w * z; t1 += w * xi * z
        det = s00 * s11 - s01 * s01
        b = (s11 * t0 - s01 * t1) / det
        a = (s00 * t1 - s01 * t0) / det
        eta = [b + a * xi for xi in x]
        mu = [math.exp(e) for e in eta]
        D = s * s * sum(dev(dist, m, yi) for m, yi in zip(mu, yy))
        delta, prev = D - prev, D
    return it, a, b + math.log(s), D


for name, x, y in (('B:C', B, C), ('C:D', C, D)):
    s = 2.0 ** math.floor(math.log2(max(y)))
    print(name, 'normal', run(x, y, 'normal', s))
    print(name, 'poisson', run(x, y, 'poisson'))
# B:C normal (7, -5.444650629606868, -0.6931471805599242, 10.5)
# B:C poisson (7, -5.553333542375525, -0.6931471806049547, 16.295734319140347)
# C:D normal (6, -9.813280375848551, 0.6931471805675826, 124.0)
# C:D poisson (6, -10.631128671566175, 0.6931471805600739, 66.02317406979846)
