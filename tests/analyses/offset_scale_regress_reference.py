# Exact values of the regression windows' statistics on the same doubles at each form of the
# data (as is, +1E6, +1E9, x1E-150, x1E150, x1E-175, x1E175): every double taken as the exact
# fraction it is (fractions.Fraction), sums and solutions in rational arithmetic, square roots and
# p values in mpmath at 40 digits. Run with Debian's python3 (mpmath installed):
#   /usr/bin/python3 tests/analyses/offset_scale_regress_reference.py
from fractions import Fraction as Fr
from itertools import combinations
import mpmath as mp

mp.mp.dps = 40

c1 = [0.031, 0.074, 0.102, 0.139, 0.156, 0.198, 0.215, 0.247, 0.263, 0.291, 0.318, 0.342]
c2 = [0.112, 0.095, 0.160, 0.141, 0.205, 0.176, 0.238, 0.197, 0.262, 0.251, 0.233, 0.301]
c3 = [0.210, 0.305, 0.118, 0.262, 0.174, 0.331, 0.089, 0.246, 0.153, 0.287, 0.120, 0.199]
c4 = [0.044, 0.151, 0.093, 0.228, 0.187, 0.065, 0.272, 0.139, 0.301, 0.118, 0.254, 0.176]
n = len(c1)

forms = [("as is", lambda v: v), ("+1E6", lambda v: v + 1e6), ("+1E9", lambda v: v + 1e9),
         ("x1E-150", lambda v: v * 1e-150), ("x1E150", lambda v: v * 1e150),
         ("x1E-175", lambda v: v * 1e-175), ("x1E175", lambda v: v * 1e175)]


def M(q):
    return mp.mpf(q.numerator) / q.denominator


def S(a, b):
    ma, mb = sum(a) / n, sum(b) / n
    return sum((x - ma) * (y - mb) for x, y in zip(a, b))


def solve(A, b):
    """Exact Gauss-Jordan on fractions."""
    k = len(b)
    M = [list(A[i]) + [b[i]] for i in range(k)]
    for c in range(k):
        piv = next(r for r in range(c, k) if M[r][c] != 0)
        M[c], M[piv] = M[piv], M[c]
        for r in range(k):
            if r != c and M[r][c] != 0:
                f = M[r][c] / M[c][c]
                M[r] = [x - f * y for x, y in zip(M[r], M[c])]
    return [M[i][k] / M[i][i] for i in range(k)]


def det2(m):
    return m[0][0] * m[1][1] - m[0][1] * m[1][0]


def tp(r, df):
    # the windows' t with its 1e-15 terms, and the two-tailed p
    r = mp.mpf(r)
    t = r * mp.sqrt(df / ((1 - r + mp.mpf(1e-15)) * (1 + r + mp.mpf(1e-15))))
    return mp.betainc(df / 2.0, 0.5, 0, df / (df + t * t), regularized=True)


def fp(F, d1, d2):
    return mp.betainc(d2 / 2.0, d1 / 2.0, 0, d2 / (d2 + d1 * mp.mpf(F)), regularized=True)


def g(v):
    return mp.nstr(v, 17)


for name, f in forms:
    x1, x2, x3, x4 = ([Fr(f(v)) for v in c] for c in (c1, c2, c3, c4))
    out = {}
    # bivariate regression of c2 on c1: OLS slope, r, p; RMA and MA slopes
    sxx, syy, sxy = S(x1, x1), S(x2, x2), S(x1, x2)
    r = M(sxy) / mp.sqrt(M(sxx) * M(syy))
    out["slope"] = M(sxy / sxx)
    out["r"] = r
    out["p"] = tp(r, n - 2)
    out["rma"] = mp.sign(M(sxy)) * mp.sqrt(M(syy / sxx))
    d = M(syy - sxx)
    out["ma"] = (d + mp.sqrt(d * d + 4 * M(sxy) ** 2)) / (2 * M(sxy))
    # the least trimmed squares line, h = 7 of 12: of the least-squares lines of all 7-subsets
    # the one whose 7 smallest squared residuals over all 12 pairs have the least sum
    best = None
    for sub in combinations(range(n), 7):
        xs, ys = [x1[i] for i in sub], [x2[i] for i in sub]
        mx, my = sum(xs) / 7, sum(ys) / 7
        b = sum((u - mx) * (v - my) for u, v in zip(xs, ys)) / sum((u - mx) ** 2 for u in xs)
        a = my - b * mx
        obj = sum(sorted((v - a - b * u) ** 2 for u, v in zip(x1, x2))[:7])
        if best is None or obj < best[0]:
            best = (obj, b)
    out["lts"] = M(best[1])
    # comparison of the slopes of c2 on c1 and 1000 c4 on c3: the least-squares F, the initial
    # RMA common slope sqrt(Q/P) with the sign of S
    x4k = [Fr(f(v * 1000)) for v in c4]
    pairs = [(x1, x2), (x3, x4k)]
    Sk = [(S(a, a), S(b, b), S(a, b)) for a, b in pairs]
    P, Q, SS = (sum(t[i] for t in Sk) for i in range(3))
    diff = sum(t[2] ** 2 / t[0] for t in Sk) - SS ** 2 / P
    separate = Q - SS ** 2 / P - diff
    out["cmp_F"] = M(diff / (separate / (2 * n - 4)))
    out["cmp_rma0"] = (1 if SS > 0 else -1) * mp.sqrt(M(Q / P))
    # multivariate regression of c2, c3 on c1: r of c3, Wilks' lambda, R^2
    ys = [x2, x3]
    b = [S(x1, y) / sxx for y in ys]
    Syy = [[S(u, v) for v in ys] for u in ys]
    H = [[b[j] * b[l] * sxx for l in range(2)] for j in range(2)]
    E = [[Syy[j][l] - H[j][l] for l in range(2)] for j in range(2)]
    out["mv_r2"] = M(S(x1, x3)) / mp.sqrt(M(sxx) * M(S(x3, x3)))
    out["mv_lambda"] = M(det2(E) / det2(Syy))
    out["mv_R2"] = M((H[0][0] + H[1][1]) / (Syy[0][0] + Syy[1][1]))
    # multiple regression of c1 on c2, c3, c4: R^2, F
    X = [x2, x3, x4]
    A = [[S(u, v) for v in X] for u in X]
    bb = solve(A, [S(u, x1) for u in X])
    sst = S(x1, x1)
    sse = sst - sum(bj * S(u, x1) for bj, u in zip(bb, X))
    R2 = 1 - sse / sst
    out["mr_R2"] = M(R2)
    out["mr_F"] = M((R2 / 3) / ((1 - R2) / (n - 4)))
    # multivariate multiple regression of c1, c2 on c3, c4: Wilks' lambda
    X = [x3, x4]
    Y = [x1, x2]
    A = [[S(u, v) for v in X] for u in X]
    B = [solve(A, [S(u, y) for u in X]) for y in Y]  # B[k] coefficients of response k
    Syy = [[S(u, v) for v in Y] for u in Y]
    E = [[Syy[k][l] - sum(B[k][j] * S(X[j], Y[l]) for j in range(2)) for l in range(2)]
         for k in range(2)]
    out["mm_lambda"] = M(det2(E) / det2(Syy))
    # polynomial of order 2, c2 on c1: R^2 and the residual of row 1
    sq = [v * v for v in x1]
    X = [x1, sq]
    A = [[S(u, v) for v in X] for u in X]
    bb = solve(A, [S(u, x2) for u in X])
    my = sum(x2) / n
    mx = [sum(u) / n for u in X]
    sst = S(x2, x2)
    sse = sst - sum(bj * S(u, x2) for bj, u in zip(bb, X))
    out["poly_R2"] = M(1 - sse / sst)
    fitted1 = my + sum(bj * (u[0] - m) for bj, u, m in zip(bb, X, mx))
    out["poly_res1"] = M(x2[0] - fitted1)
    print(name)
    for k, v in out.items():
        print("  %-10s %s" % (k, g(v)))
