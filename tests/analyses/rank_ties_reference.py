# Expected values of rank_ties_test.cpp: the ranking windows on whole-number data, computed in
# exact arithmetic (squared distances as integers, ranks and statistics as Fractions) from the
# windows' written steps, with the random steps replayed on the ports of the program's generators
# (tests/support/generators.py). The tenths and shifted tenths forms of the same data (and the
# millionths, tenths + 1000 and tenths + 100000) are equal in exact arithmetic to the whole
# numbers scaled (and moved), so they have these values too.
# The analog, nearest-point and contribution orders follow the core's heapsort2 on the exact
# values. Plain Python 3; prints every number the test uses. Takes about a minute.
import itertools, math, os, sys
from fractions import Fraction
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', 'support'))
sys.path.insert(0, os.path.join(here, 'multivariate'))
from generators import Ran1, MT
import resampling_port

# ---- The data (whole numbers; the test writes them also as tenths and as tenths + 0.3) ----
# One-way ANOSIM: 12 values in three groups of four, one column.
ONEWAY = [1, 3, 4, 6, 2, 5, 7, 10, 8, 9, 11, 12]
ONEWAY_G = [1] * 4 + [2] * 4 + [3] * 4
# Two-way ANOSIM: 2 x 2 cells of three rows, two columns.
TWOWAY = [[1, 2], [2, 4], [4, 3], [3, 5], [5, 6], [6, 6],
          [2, 1], [4, 2], [3, 4], [6, 3], [7, 5], [9, 6]]
TWOWAY_A = [1] * 6 + [2] * 6
TWOWAY_B = [1, 1, 1, 2, 2, 2] * 2
# Two-way ANOSIM without replication: 3 x 3 cells, row (a - 1) 3 + b, two columns.
NOREP = [[1, 1], [2, 3], [4, 2], [2, 2], [3, 5], [5, 5], [3, 3], [6, 4], [7, 6]]
# Non-metric MDS: a 2 x 3 grid of points.
NMDS = [[0, 0], [1, 0], [2, 0], [0, 1], [1, 1], [2, 1]]
# Paired tests: twelve pairs whose differences tie in absolute value with both signs.
PAIRED_1 = [5, 8, 3, 9, 12, 7, 6, 10, 4, 11, 14, 9]
PAIRED_2 = [3, 6, 5, 6, 9, 10, 9, 4, 1, 5, 13, 10]
# Modern Analog Technique: one taxon, six modern samples with their environment, two fossil
# samples; Manhattan dissimilarities, two analogs weighted by inverse rank.
MAT_MODERN = [12, 6, 3, 15, 0, 14]
MAT_ENV = [10, 20, 30, 40, 50, 60]
MAT_FOSSIL = [12, 13]
# Gridding: the nearest of five points (x, y, z) to three places, by inverse distance (K = 1).
IDW_POINTS = [(0, 0, 1), (2, 0, 2), (1, 1, 3), (0, 2, 4), (2, 2, 5)]
IDW_PLACES = [(1, 0), (1, 2), (0, 1)]
# SIMPER: two groups of two rows, four columns, Euclidean terms.
SIMPER_GROUPS = [[[3, 7, 7, 6], [2, 3, 3, 4]], [[7, 8, 9, 6], [3, 7, 4, 5]]]
P = 999  # permutations of the ANOSIM tests, right after setseed(-2)
RTL_SEED = 7  # rtlRandSeed before the paired Wilcoxon test


def d2(x, y):
    return sum((a - b) ** 2 for a, b in zip(x, y))


def midranks(vals):
    # Mean ranks of exact values (the order of the values is kept).
    order = sorted(range(len(vals)), key=lambda t: vals[t])
    r = [None] * len(vals)
    t = 0
    while t < len(order):
        u = t
        while u + 1 < len(order) and vals[order[u + 1]] == vals[order[t]]:
            u += 1
        for w in range(t, u + 1):
            r[order[w]] = Fraction(t + u + 2, 2)
        t = u + 1
    return r


def triangle(rows):
    # Squared distances of the lower triangle, pair order (2,1), (3,1), (3,2), ...
    return [d2(rows[i], rows[j]) for i in range(1, len(rows)) for j in range(i)]


def anosim_r(ranks, lab):
    n = len(lab)
    tot = W = 0
    nw = nb = 0
    k = 0
    for i in range(1, n):
        for j in range(i):
            tot += ranks[k]
            if lab[i] == lab[j]:
                W += ranks[k]
                nw += 1
            else:
                nb += 1
            k += 1
    rw = W / nw if nw else Fraction(0)
    rb = (tot - W) / nb
    return (rb - rw) / Fraction(n * (n - 1), 4), rw, rb


def transpose(lab, times, n, ran1):
    for _ in range(times):
        a = int(ran1() * n)
        b = int(ran1() * n)
        lab[a], lab[b] = lab[b], lab[a]


def oneway():
    rows = [[v] for v in ONEWAY]
    ranks = midranks(triangle(rows))
    R, rw, rb = anosim_r(ranks, ONEWAY_G)
    ran1 = Ran1(-2)
    lab = list(ONEWAY_G)
    count = 0
    for _ in range(P):
        transpose(lab, len(lab), len(lab), ran1)
        if anosim_r(ranks, lab)[0] >= R:
            count += 1
    return R, rw, rb, Fraction(count + 1, P + 1)


def twoway():
    ran1 = Ran1(-2)
    M = len(TWOWAY)
    out = []
    for tested, other in ((TWOWAY_A, TWOWAY_B), (TWOWAY_B, TWOWAY_A)):
        levels = max(other)
        S = Fraction(0)
        acc = [Fraction(0)] * P
        for b in range(1, levels + 1):
            idx = [i for i in range(M) if other[i] == b]
            ranks = midranks(triangle([TWOWAY[i] for i in idx]))
            lab = [tested[i] for i in idx]
            S += anosim_r(ranks, lab)[0]
            for k in range(P):
                transpose(lab, M, len(idx), ran1)
                acc[k] += anosim_r(ranks, lab)[0]
        R = min(S / levels, Fraction(1))
        count = sum(1 for a in acc if min(a / levels, Fraction(1)) >= R)
        out += [R, Fraction(count + 1, P + 1)]
    return out


def norep():
    ran1 = Ran1(-2)
    ga = [(i // 3) + 1 for i in range(9)]
    gb = [(i % 3) + 1 for i in range(9)]
    # Squared distances rank as the distances do.
    measure = lambda idx: [[d2(NOREP[i], NOREP[j]) for j in idx] for i in idx]
    return resampling_port.norep(NOREP, ga, gb, measure, P, ran1)


def nmds_stress():
    # The principal-coordinates start reproduces a planar configuration, so the distances of
    # the configuration keep the dissimilarities' order: each position lies inside its pair's
    # tie block, no force moves the points, and the stress is that of the tie blocks alone,
    # sqrt(sum over blocks of (0^2 + 1^2 + ... + (t - 1)^2) / sum p^2), the least any order gives.
    v = sorted(triangle(NMDS))
    num = 0
    t = 0
    while t < len(v):
        u = t
        while u + 1 < len(v) and v[u + 1] == v[t]:
            u += 1
        num += sum(k * k for k in range(u - t + 1))
        t = u + 1
    den = sum(p * p for p in range(1, len(v) + 1))
    return math.sqrt(num / den), num, den


def heapsort2(key, other):
    # The core's heapsort (sift-down, 1-based) on key, every move made in other too.
    n = len(key) - 1
    if n < 2:
        return
    l, r = n // 2 + 1, n
    while True:
        if l > 1:
            l -= 1
            v, vo = key[l], other[l]
        else:
            v, vo = key[r], other[r]
            key[r], other[r] = key[1], other[1]
            r -= 1
            if r == 1:
                key[1], other[1] = v, vo
                return
        i, j = l, l + l
        while j <= r:
            if j < r and key[j] < key[j + 1]:
                j += 1
            if v < key[j]:
                key[i], other[i] = key[j], other[j]
                i = j
                j += j
            else:
                break
        key[i], other[i] = v, vo


def paired():
    d = [a - b for a, b in zip(PAIRED_1, PAIRED_2) if a != b]
    n = len(d)
    key = [0] + [abs(x) for x in d]
    sign = [0] + [(-1 if x < 0 else 1) for x in d]
    heapsort2(key, sign)
    ranks = [None] + midranks(key[1:])
    tplus = sum(ranks[k] for k in range(1, n + 1) if sign[k] > 0)
    tminus = sum(ranks[k] for k in range(1, n + 1) if sign[k] < 0)
    W = max(tplus, tminus)
    total = tplus + tminus
    exact = Fraction(sum(1 for pat in itertools.product((0, 1), repeat=n)
                         if max(s := sum(ranks[k + 1] for k in range(n) if pat[k]), total - s) >= W),
                     2 ** n)
    mt = MT(RTL_SEED)
    count = 0
    for _ in range(99999):
        plus = minus = Fraction(0)
        for k in range(1, n + 1):
            s = sign[k]
            if mt.random() > 0.5:
                s = -s
            if s < 0:
                minus += ranks[k]
            else:
                plus += ranks[k]
        if max(plus, minus) >= W:
            count += 1
    return n, W, exact, Fraction(count + 1, 100000), sign[1:]


def mat():
    out = []
    for q in MAT_FOSSIL:
        key = [0] + [abs(q - m) for m in MAT_MODERN]
        analog = [0] + list(range(1, len(MAT_MODERN) + 1))
        heapsort2(key, analog)
        env = lambda i: MAT_ENV[analog[i] - 1]
        # A first analog at dissimilarity 0 gives its value (weights other than equal).
        out.append(Fraction(env(1)) if key[1] == 0 else
                   (env(1) + Fraction(env(2), 2)) / Fraction(3, 2))
    return out


def idw():
    out = []
    for qx, qy in IDW_PLACES:
        key = [0] + [(qx - x) ** 2 + (qy - y) ** 2 for x, y, z in IDW_POINTS]
        z = [0] + [z for x, y, z in IDW_POINTS]
        heapsort2(key, z)
        out.append(z[1])
    return out


def simper_order():
    n = len(SIMPER_GROUPS[0][0])
    c = [0] * n
    for r1 in SIMPER_GROUPS[0]:
        for r2 in SIMPER_GROUPS[1]:
            for i in range(n):
                c[i] += (r1[i] - r2[i]) ** 2
    key = [0] + [-Fraction(x, 4) for x in c]
    order = [0] + list(range(1, n + 1))
    heapsort2(key, order)
    return order[1:]


# ---- Written at another magnitude or near an offset, with the measures of 1 - x ----
# The same windows on the same data (the test writes them also as millionths, tenths + 1000 and
# tenths + 100000), and one-way ANOSIM with the Correlation and Horn measures, whose distances
# are of the form 1 - x.
# Correlation: nine rows, three of them a multiple or a shift of another (r = 1 exactly, and
# each pair of such rows equally correlated with any third row).
CORR = [[1, 2, 3, 5], [5, 3, 2, 1], [6, 2, 5, 1],
        [2, 4, 6, 10], [1, 4, 2, 3], [2, 5, 1, 4],
        [7, 5, 4, 3], [3, 1, 4, 2], [4, 10, 2, 8]]
CORR_G = [1, 1, 1, 2, 2, 2, 3, 3, 3]
# Correlation with two perfectly correlated pairs, (1, 3, 5) with (3, 6, 9) and (2, 1, 4) with
# (4, 2, 8), written as tenths: 1 - r of the first comes out 1.1E-16, of the second 0.
CORR3 = [[1, 3, 5], [3, 6, 9], [2, 1, 4], [5, 4, 1], [4, 2, 8], [1, 5, 3]]
CORR3_G = [1, 1, 1, 2, 2, 2]
# Horn: integer counts, four pairs of duplicate rows.
HORN = [[5, 0, 3, 8], [2, 7, 1, 0], [10, 4, 4, 1], [0, 3, 9, 2], [6, 6, 1, 3],
        [5, 0, 3, 8], [2, 7, 1, 0], [10, 4, 4, 1], [0, 3, 9, 2], [1, 2, 8, 8]]
HORN_G = [1, 1, 2, 2, 1, 2, 1, 2, 2, 1]


def anosim_test(ranks, groups):
    # R, mean ranks within and between, and p of P permutations right after setseed(-2).
    R, rw, rb = anosim_r(ranks, groups)
    ran1 = Ran1(-2)
    lab = list(groups)
    count = 0
    for _ in range(P):
        transpose(lab, len(lab), len(lab), ran1)
        if anosim_r(ranks, lab)[0] >= R:
            count += 1
    return R, rw, rb, Fraction(count + 1, P + 1)


def correlation_key(x, y):
    # 1 - r ascending is r descending: the key -r|r| (as a Fraction) orders the pairs as 1 - r
    # does, and equal r give equal keys.
    k = len(x)
    mx, my = Fraction(sum(x), k), Fraction(sum(y), k)
    sxx = sum((a - mx) ** 2 for a in x)
    syy = sum((b - my) ** 2 for b in y)
    sxy = sum((a - mx) * (b - my) for a, b in zip(x, y))
    return -sxy * abs(sxy) / (sxx * syy)


def horn_distance(x, y):
    # 1 - Horn's overlap at 60 digits (mpmath, Debian's python3-mpmath).
    import mpmath
    mpmath.mp.dps = 60
    xlnx = lambda v: mpmath.mpf(v) * mpmath.log(v) if v > 0 else mpmath.mpf(0)
    ni, nj = sum(v for v in x if v > 0), sum(v for v in y if v > 0)
    ti, tj = sum(xlnx(v) for v in x), sum(xlnx(v) for v in y)
    s = sum(xlnx(a + b) for a, b in zip(x, y))
    d = xlnx(ni + nj) - xlnx(ni) - xlnx(nj)
    return 1 - (s - ti - tj) / d


def midranks_near(vals, tie=1e-40, apart=1e-20):
    # Mean ranks of values known to 60 digits: values within tie of each other are equal, and
    # no two others may lie closer than apart (checked).
    order = sorted(range(len(vals)), key=lambda t: vals[t])
    r = [None] * len(vals)
    t = 0
    while t < len(order):
        u = t
        while u + 1 < len(order) and abs(vals[order[u + 1]] - vals[order[t]]) < tie:
            u += 1
        if u + 1 < len(order):
            assert vals[order[u + 1]] - vals[order[u]] > apart
        for w in range(t, u + 1):
            r[order[w]] = Fraction(t + u + 2, 2)
        t = u + 1
    return r


def pair_values(rows, f):
    return [f(rows[i], rows[j]) for i in range(1, len(rows)) for j in range(i)]


R, rw, rb, p = oneway()
print('one-way R rw rb p:', float(R), float(rw), float(rb), float(p), R)
RA, pA, RB, pB = twoway()
print('two-way RA pA RB pB:', float(RA), float(pA), float(RB), float(pB), RA, RB)
RA, pA, RB, pB = norep()
print('norep RA pA RB pB:', float(RA), float(pA), float(RB), float(pB), RA, RB)
print('nmds stress (num, den):', *nmds_stress())
n, W, exact, mc, signs = paired()
print('paired N0 W exact p, Monte Carlo p, signs in sorted order:', n, float(W), float(exact),
      exact, float(mc), signs)
print('MAT reconstructions:', [float(v) for v in mat()])
print('gridding, z of the nearest point:', idw())
print('SIMPER order:', simper_order())
R, rw, rb, p = anosim_test(midranks(pair_values(CORR, correlation_key)), CORR_G)
print('one-way ANOSIM, Correlation, R rw rb p:', float(R), float(rw), float(rb), float(p), R,
      rw, rb)
R, rw, rb, p = anosim_test(midranks(pair_values(CORR3, correlation_key)), CORR3_G)
print('one-way ANOSIM, Correlation of three columns, R p:', float(R), float(p), R)
R, rw, rb, p = anosim_test(midranks_near(pair_values(HORN, horn_distance)), HORN_G)
print('one-way ANOSIM, Horn, R p:', float(R), float(p), R)


# ---- Offset forms: the same data as whole numbers, x 1E-6, tenths + 1000, tenths + 100 000 ----
# Exact arithmetic on the whole numbers; the other forms are the whole numbers scaled and moved.
# Gridding: two clusters of five points (x, y, z), left out one at a time, each estimated by
# inverse distance from its 3 nearest others (ties in the core's heapsort2 order on the exact
# squared distances) plus the least-squares plane of all ten points (exact, by Fractions).
IDW_OFFSET_POINTS = [(3, 3, 10), (4, 3, 14), (3, 4, 13), (4, 4, 20), (2, 2, 5),
                     (2, 22, 7), (3, 22, 12), (2, 23, 9), (3, 23, 16), (1, 21, 3)]
IDW_OFFSET_K = 3
# Paired tests: eight pairs whose differences tie in many sign patterns.
PAIRED_OFFSET_1 = [6, 6, 9, 10, 8, 5, 7, 2]
PAIRED_OFFSET_2 = [2, 9, 6, 9, 7, 3, 2, 9]


def solve3(A, b):
    # Gauss-Jordan on Fractions (exact).
    M = [row[:] + [v] for row, v in zip(A, b)]
    for c in range(3):
        p = next(r for r in range(c, 3) if M[r][c] != 0)
        M[c], M[p] = M[p], M[c]
        for r in range(3):
            if r != c and M[r][c] != 0:
                f = M[r][c] / M[c][c]
                M[r] = [a - f * e for a, e in zip(M[r], M[c])]
    return [M[r][3] / M[r][r] for r in range(3)]


def idw_offset():
    pts = IDW_OFFSET_POINTS
    A = [[Fraction(0)] * 3 for _ in range(3)]
    b = [Fraction(0)] * 3
    for x, y, z in pts:
        v = (1, x, y)
        for r in range(3):
            for c in range(3):
                A[r][c] += v[r] * v[c]
            b[r] += v[r] * z
    b0, b1, b2 = solve3(A, b)
    plane = lambda x, y: b0 + b1 * x + b2 * y
    res = [z - plane(x, y) for x, y, z in pts]
    out = []
    for i, (x, y, z) in enumerate(pts):
        others = [k for k in range(len(pts)) if k != i]
        key = [0] + [(x - pts[k][0]) ** 2 + (y - pts[k][1]) ** 2 for k in others]
        r = [0] + [res[k] for k in others]
        heapsort2(key, r)
        num = sum(float(r[l]) / math.sqrt(key[l]) for l in range(1, IDW_OFFSET_K + 1))
        den = sum(1 / math.sqrt(key[l]) for l in range(1, IDW_OFFSET_K + 1))
        out.append(num / den + float(plane(x, y)))
    return out


def paired_offset():
    d = [a - b for a, b in zip(PAIRED_OFFSET_1, PAIRED_OFFSET_2)]
    obs = abs(sum(d))
    flips = Fraction(sum(1 for pat in itertools.product((1, -1), repeat=len(d))
                         if abs(sum(s * x for s, x in zip(pat, d))) >= obs), 2 ** len(d))
    nz = [x for x in d if x != 0]
    key = [0] + [abs(x) for x in nz]
    sign = [0] + [(-1 if x < 0 else 1) for x in nz]
    heapsort2(key, sign)
    ranks = [None] + midranks(key[1:])
    n = len(nz)
    tplus = sum(ranks[k] for k in range(1, n + 1) if sign[k] > 0)
    total = sum(ranks[1:])
    W = max(tplus, total - tplus)
    exact = Fraction(sum(1 for pat in itertools.product((0, 1), repeat=n)
                         if max(s := sum(ranks[k + 1] for k in range(n) if pat[k]), total - s) >= W),
                     2 ** n)
    return flips, W, exact


print('offset forms, gridding cross-validation (K = 3):', ['%.17g' % v for v in idw_offset()])
print('offset forms, paired exact sign-flip p, W, exact signed-rank p:', *paired_offset())
