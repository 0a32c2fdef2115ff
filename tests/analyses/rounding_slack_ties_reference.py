# Expected values of rounding_slack_ties_test.cpp that need the random steps: one-way PERMANOVA
# with its pairs, two-way PERMANOVA and one-way ANOSIM of Bray-Curtis distances of counts near
# 1E6, each right after setseed(-2), computed in exact arithmetic (Fractions) from the windows'
# written steps with the random steps replayed on the port of ran1 (tests/support/generators.py)
# and of one-way PERMANOVA (multivariate/resampling_port.py). The tenths, tenths + 1000,
# + 100 000, + 1E6 and x 1E-7 forms of the whole numbers are equal to them in exact arithmetic
# scaled and moved, which changes no F and no rank: they have these values too.
# Plain Python 3; prints every number the test uses.
import os, sys
from fractions import Fraction
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, '..', 'support'))
sys.path.insert(0, os.path.join(here, 'multivariate'))
from generators import Ran1
from resampling_port import permanova_oneway

P = 999

# ---- One-way PERMANOVA: 12 whole numbers in three groups of four, one column (Euclidean) ----
ONEWAY = [1, 3, 4, 6, 2, 5, 7, 10, 8, 9, 11, 12]
ONEWAY_G = [1] * 4 + [2] * 4 + [3] * 4
out = permanova_oneway(ONEWAY, ONEWAY_G, P, Ran1(-2))
print('one-way PERMANOVA F', out['F'], float(out['F']), 'p', out['p'], float(out['p']))
for k, (F, p) in sorted(out['pairs'].items()):
    print('  pair', k, 'F', F, float(F), 'p', p, float(p))


# ---- Two-way PERMANOVA: 2 x 2 cells of three rows, one column (Euclidean) ----
# Values of 1 to 3: about one permutation in six ties with the observed F of each effect.
TWOWAY = [3, 2, 3, 3, 1, 2, 1, 2, 3, 2, 2, 3]
TWOWAY_A = [1] * 6 + [2] * 6
TWOWAY_B = [1, 1, 1, 2, 2, 2] * 2


def twoway_effects(x, la, lb, na, nb, n):
    M = len(x)
    sst = Fraction(0)
    wa = wb = wc = Fraction(0)
    for i in range(M):
        for j in range(i + 1, M):
            d2 = Fraction(x[i] - x[j]) ** 2
            sst += d2
            if la[i] == la[j]:
                wa += d2 / na[la[i]]
            if lb[i] == lb[j]:
                wb += d2 / nb[lb[i]]
            if la[i] == la[j] and lb[i] == lb[j]:
                wc += d2 / n
    sst /= M
    fa, fb = max(la), max(lb)
    dfa, dfb, dfab, dfr = fa - 1, fb - 1, (fa - 1) * (fb - 1), M - fa * fb
    ssa, ssb = sst - wa, sst - wb
    ssab = sst - ssa - ssb - wc
    msr = wc / dfr
    return (ssa / dfa) / msr, (ssb / dfb) / msr, (ssab / dfab) / msr


def twoway_permanova(x, ga, gb, P, ran1):
    M = len(x)
    na = {g: ga.count(g) for g in set(ga)}
    nb = {g: gb.count(g) for g in set(gb)}
    n = M // (len(na) * len(nb))
    la, lb = list(ga), list(gb)
    F = twoway_effects(x, la, lb, na, nb, n)
    count = [0, 0, 0]
    for _ in range(P):
        for i in range(M, 2, -1):
            j = int(ran1() * i) + 1
            la[j - 1], la[i - 1] = la[i - 1], la[j - 1]
            lb[j - 1], lb[i - 1] = lb[i - 1], lb[j - 1]
        Fp = twoway_effects(x, la, lb, na, nb, n)
        for e in range(3):
            if Fp[e] >= F[e]:
                count[e] += 1
    return F, [Fraction(c + 1, P + 1) for c in count]


F, p = twoway_permanova(TWOWAY, TWOWAY_A, TWOWAY_B, P, Ran1(-2))
print('two-way PERMANOVA F (A, B, AB)', [float(f) for f in F], F)
print('  p (A, B, AB)', [float(q) for q in p], p)


# ---- One-way ANOSIM, Bray-Curtis, one column of counts near 1E6 in two groups of two ----
COUNTS = [1000000, 1000001, 999999, 1000003]
COUNTS_G = [1, 1, 2, 2]


def midranks(vals):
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


def anosim_r(ranks, lab):
    n = len(lab)
    tot = W = Fraction(0)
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
    return ((tot - W) / nb - W / nw) / (Fraction(n * (n - 1)) / 4)


bray = [Fraction(abs(COUNTS[i] - COUNTS[j]), COUNTS[i] + COUNTS[j])
        for i in range(1, 4) for j in range(i)]
ranks = midranks(bray)
R = anosim_r(ranks, COUNTS_G)
ran1 = Ran1(-2)
lab = list(COUNTS_G)
count = 0
for _ in range(P):
    for _ in range(4):
        a = int(ran1() * 4)
        b = int(ran1() * 4)
        lab[a], lab[b] = lab[b], lab[a]
    if anosim_r(ranks, lab) >= R:
        count += 1
print('ANOSIM Bray-Curtis of counts near 1E6: ranks', ranks, 'R', R, 'p',
      Fraction(count + 1, P + 1), float(Fraction(count + 1, P + 1)))


# ---- SIMPER, Euclidean terms: two groups of two rows, three columns ----
# Columns 1 and 2 contribute 22/4 each in exact arithmetic, column 3 32/4; the order is the
# core's heap sort (sift-down, 1-based, as rank_ties_reference.py ports it) on the exact keys.
SIMPER_ROWS = [[6, 4, 9], [4, 7, 9], [8, 5, 5], [5, 8, 9]]


def heapsort2(key, other):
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


c = [0, 0, 0]
for r1 in SIMPER_ROWS[:2]:
    for r2 in SIMPER_ROWS[2:]:
        for i in range(3):
            c[i] += (r1[i] - r2[i]) ** 2
key = [0] + [-Fraction(x, 4) for x in c]
order = [0, 1, 2, 3]
heapsort2(key, order)
print('SIMPER contributions', [Fraction(x, 4) for x in c], 'order', order[1:])
