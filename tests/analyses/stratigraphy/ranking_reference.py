# Hand computation of ranking and scaling for the five-well example of ranking_calc_test.cpp,
# written out step by step from the method (Hay 1972; Agterberg and Gradstein 1988): the
# superposition frequencies, the presort scores, the exchanges, and the probits, pair counts and
# binomially weighted distances of the scaling. Run with python3 (standard library only).
import math
from statistics import NormalDist

import sys
if len(sys.argv) > 1 and sys.argv[1] == "scaling":
    wells = [  # the scaling example: rows W1..W6; columns A B C D
        [1, 2, 3, 4],
        [1, 3, 2, 4],
        [2, 1, 3, 4],
        [1, 2, 4, 3],
        [1, 2, 3, 0],
        [0, 1, 2, 3],
    ]
    names = "ABCD"
else:
    wells = [  # the ranking example: rows W1..W7; columns X Y Z U W V; 0 = absent
        [1, 2, 3, 0, 4, 0],
        [3, 1, 2, 0, 3, 0],
        [3, 1, 3, 0, 2, 0],
        [1, 2, 0, 0, 0, 0],
        [1, 2, 0, 0, 0, 0],
        [0, 1, 2, 0, 3, 4],
        [0, 1, 0, 2, 0, 3],
    ]
    names = "XYZUWV"
n = len(names)

def freq(i, j):
    f = 0.0
    for w in wells:
        if w[i] and w[j]:
            f += 1 if w[i] < w[j] else 0.5 if w[i] == w[j] else 0
    return f

S = [[0 if i == j else freq(i, j) for j in range(n)] for i in range(n)]
print("s =", S)
A = []
for i in range(n):
    vs = []
    for j in range(n):
        if j != i and (S[i][j] or S[j][i]):
            v = S[i][j] / (S[i][j] + S[j][i])
            vs.append(0 if v < 0.5 else 1 if v > 0.5 else 0.5)
    A.append((n - 1) * sum(vs) / len(vs) if vs else 0)
print("presort scores", A)
order = sorted(range(n), key=lambda e: -A[e])  # no ties in this example
print("presorted", [names[e] for e in order])
# Exchanges: event at a later position q that precedes the one at p more often moves up.
exchanges = 0
p = 0
while p < n:
    for q in range(p + 1, n):
        if S[order[q]][order[p]] > S[order[p]][order[q]]:
            order[p], order[q] = order[q], order[p]
            exchanges += 1
            break
    else:
        p += 1
print("ranked", [names[e] for e in order], "exchanges", exchanges)

# Scaling, one pass over the ranked order (the order does not change in this example).
AAA = 1.645
Phi = lambda z: 0.5 * (1 + math.erf(z / math.sqrt(2)))
def zpair(i, j):  # probit of event i before event j and the number of wells with both
    a, b = S[i][j], S[j][i]
    m = a + b
    if m == 0:
        return None, 0
    f = a / m
    return (AAA if f == 1 else -AAA if f == 0 else NormalDist().inv_cdf(f)), m
def weight(z, m, saturate):
    u = Phi(z)
    if saturate and z == AAA:
        u = (m - 0.5) / m
        z = NormalDist().inv_cdf(u)
    return z, math.exp(-z * z) * m / (2 * math.pi * u * (1 - u))
def scale_pass(order):
    cums, rows = [0.0], []
    for p in range(n - 1):
        W = SD = SS = 0.0
        terms = []
        k = 0
        for side in (list(range(p - 1, -1, -1)), None, list(range(p + 2, n))):
            if side is None:
                z, m = zpair(order[p], order[p + 1])
                if z is not None and -AAA <= z <= AAA:
                    zz, w = weight(z, m, True)
                    terms.append((zz, w, True))
                    k += 1
                continue
            # A run of pairs saturated at both ends adds nothing to the count: five in a row end
            # the side, and a run at the end of the side is dropped as well.
            run = 0
            for r in side:
                if r < p:
                    (z1, m1), (z2, m2) = zpair(order[r], order[p]), zpair(order[r], order[p + 1])
                else:
                    (z1, m1), (z2, m2) = zpair(order[p], order[r]), zpair(order[p + 1], order[r])
                if z1 is None or z2 is None:
                    continue
                run = run + 1 if z1 == AAA and z2 == AAA else 0
                if run == 5:
                    k -= 4
                    break
                k += 1
                sat = z1 != z2
                a1, w1 = weight(z1, m1, sat)
                a2, w2 = weight(z2, m2, sat)
                d = a2 - a1 if r < p else a1 - a2
                terms.append((d, w1 * w2 / (w1 + w2), not (d == 0 and z1 == AAA)))
            else:
                k -= run
        for d, w, counts in terms:
            SD += d * w
            SS += d * d * w
            if counts:
                W += w
        dist = SD / W if W else 0.0
        cums.append(cums[-1] + dist)
        K = (k - 1) * W
        var = (SS - W * dist * dist) / K if K else 0.0
        sd = 999.9999 if K == 0 or k == 1 else -111.1111 if var < 0 else math.sqrt(var)
        rows.append((names[order[p]], names[order[p + 1]], k, dist, W, sd))
    return cums, rows

# Passes: re-order by cumulative distance (a stable sort, as neighbour swaps give) and estimate
# again from the frequencies in the new order, at most five passes.
passes = 0
while True:
    passes += 1
    cums, rows = scale_pass(order)
    for row in rows:
        print("  %s-%s pairs %d distance %.7f weight %.7f sd %.7f" % row)
    new = [e for _, e in sorted(zip(cums, order), key=lambda t: t[0])]
    print("pass", passes, "cumulative", ["%s %.7f" % (names[e], c) for c, e in sorted(zip(cums, order), key=lambda t: t[0])])
    if new == order or passes == 5:
        break
    order = new
print("passes", passes)
