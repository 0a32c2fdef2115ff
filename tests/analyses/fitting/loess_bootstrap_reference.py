# Reference band of loess_calc_test.cpp's bootstrap test, written from the description of the
# smooth and its bootstrap, without the program's code: Ezekiel's cars (speed, dist), f = 0.2,
# two robustness passes, delta 0, 999 replicates
#   y*_j = dist_j + res_k - mean(res),  k = trunc(u * 50) + 1,
# u the program's ran1 deviates after setseed(-2), in the order drawn (50 per replicate), read
# from a file of 49 950 numbers, one per line (printed by a throwaway program linking core's
# random.cpp: setseed(-2); for 49 950 times print ran1() with 17 digits).
# Limits: 2 ys - q(975), 2 ys - q(25) of the sorted replicate smooths at each point.
# The window holds the pairs in the order its sort of the speeds leaves them (ties not in row
# order): `order` below, the rows of the selection from first to last point, as the window's
# orgpos reports them. Each replicate's draws go to the points in that order.
# Usage: python3 loess_bootstrap_reference.py ran1_seed2.txt
import math
import sys

speed = [4, 4, 7, 7, 8, 9, 10, 10, 10, 11, 11, 12, 12, 12, 12, 13, 13, 13, 13, 14, 14, 14, 14,
         15, 15, 15, 16, 16, 17, 17, 17, 18, 18, 18, 18, 19, 19, 19, 20, 20, 20, 20, 20, 22, 23,
         24, 24, 24, 24, 25]
dist = [2, 10, 4, 22, 16, 10, 18, 26, 34, 17, 28, 14, 20, 24, 28, 26, 34, 34, 46, 26, 36, 60,
        80, 20, 26, 54, 32, 40, 32, 40, 50, 42, 56, 76, 84, 36, 46, 68, 32, 48, 52, 56, 64, 66,
        54, 70, 92, 93, 120, 85]

order = [2, 1, 3, 4, 5, 6, 7, 8, 9, 11, 10, 14, 13, 15, 12, 19, 18, 17, 16, 23, 22, 21, 20, 26,
         25, 24, 28, 27, 31, 30, 29, 35, 34, 33, 32, 38, 37, 36, 43, 42, 41, 40, 39, 44, 45, 49,
         48, 47, 46, 50]
speed = [speed[r - 1] for r in order]
dist = [dist[r - 1] for r in order]


def local_fit(x, y, n, xs, nleft, nright, rw, userw):
    """Weighted local line at xs over x[nleft..nright] (0-based), extended over ties."""
    rng = x[n - 1] - x[0]
    h = max(xs - x[nleft], x[nright] - xs)
    h9, h1 = 0.999 * h, 0.001 * h
    w = {}
    a = 0.0
    j = nleft
    while j < n:
        r = abs(x[j] - xs)
        if r <= h9:
            wj = 1.0 if r <= h1 else (1 - (r / h) ** 3) ** 3
            if userw:
                wj *= rw[j]
            w[j] = wj
            a += wj
        elif x[j] > xs:
            break
        else:
            w[j] = 0.0
        j += 1
    if a <= 0:
        return None
    for k in w:
        w[k] /= a
    if h > 0:
        xbar = sum(w[k] * x[k] for k in w)
        c = sum(w[k] * (x[k] - xbar) ** 2 for k in w)
        if math.sqrt(c) > 0.001 * rng:
            b = (xs - xbar) / c
            for k in w:
                w[k] *= 1 + b * (x[k] - xbar)
    return sum(w[k] * y[k] for k in w)


def smooth(x, y, f, nsteps=2):
    n = len(x)
    ns = max(min(int(f * n), n), 2)
    rw = [1.0] * n
    ys = [0.0] * n
    for it in range(nsteps + 1):
        nleft, nright = 0, ns - 1
        last = -1
        i = 0
        while True:
            while nright < n - 1 and x[i] - x[nleft] > x[nright + 1] - x[i]:
                nleft += 1
                nright += 1
            v = local_fit(x, y, n, x[i], nleft, nright, rw, it > 0)
            ys[i] = y[i] if v is None else v
            if last < i - 1:
                for j in range(last + 1, i):
                    alpha = (x[j] - x[last]) / (x[i] - x[last])
                    ys[j] = alpha * ys[i] + (1 - alpha) * ys[last]
            last = i
            cut = x[last]  # delta = 0
            i = last + 1
            while i < n and x[i] <= cut:
                if x[i] == x[last]:
                    ys[i] = ys[last]
                    last = i
                i += 1
            i = max(last + 1, i - 1)
            if last >= n - 1:
                break
        res = [y[j] - ys[j] for j in range(n)]
        if it == nsteps:
            break
        ar = sorted(abs(r) for r in res)
        m1 = n // 2 + 1
        m2 = n - m1 + 1
        cmad = 3 * (ar[m1 - 1] + ar[m2 - 1])
        for j in range(n):
            r = abs(res[j])
            if r <= 0.001 * cmad:
                rw[j] = 1.0
            elif r > 0.999 * cmad:
                rw[j] = 0.0
            else:
                rw[j] = (1 - (r / cmad) ** 2) ** 2
    return ys, res


u = [float(t) for t in open(sys.argv[1]).read().split()]
n = len(speed)
ys, res = smooth(speed, dist, 0.2)
m = sum(res) / n
B = 999
reps = [[] for _ in range(n)]
pos = 0
for b in range(B):
    ystar = []
    for j in range(n):
        k = int(u[pos] * n)
        pos += 1
        ystar.append(dist[j] + res[k] - m)
    yb, _ = smooth(speed, ystar, 0.2)
    for j in range(n):
        reps[j].append(yb[j])
for j in range(n):
    q = sorted(reps[j])
    print("%d %d %.17g %.17g %.17g" % (j + 1, order[j], ys[j], 2 * ys[j] - q[974],
                                       2 * ys[j] - q[24]))
