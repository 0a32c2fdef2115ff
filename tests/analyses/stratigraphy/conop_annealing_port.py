# Replay of the constrained optimization's annealing, written from its description (not from
# the code): tables, coexistence, the penalty of a sequence (exact rational arithmetic, so that
# equal penalties are equal), the start from the first section, the neighbour moves and the
# acceptance, all drawing from the run-time generator (MT19937, init_genrand seeding; a uniform
# is (a >> 5, b >> 6) of two outputs over 2^53, Random(n) = floor(uniform n)).
# Run: python3 conop_annealing_port.py
# Prints for seed 17, 10 cooling steps of 20 trials from T = 400, R = 0.95:
#   BSTPRM [1, 3, 4, 2, 6, 7, 8, 5] BSTPEN 1.5, Phistory 1.5 at every step,
#   placed levels in section 2 (events 1..8): 0.1 0.1 0.4 0.1 0.7 0.7 0.7 0.7,
#   next uniform 0.1638301370959121
import math
import os
import sys
from fractions import Fraction as Fr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from generators import MT


def asort(X, N):  # Shell sort of an index list by the keys X[1..N], as described
    L = [0] + list(range(1, N + 1))
    if N < 2:
        return L
    m = 2 ** int(math.floor(math.log2(N))) - 1
    while m > 0:
        for j in range(1, N - m + 1):
            if X[L[j]] > X[L[j + m]]:
                t = L[j + m]
                L[j + m] = L[j]
                if j <= m:
                    L[j] = t
                else:
                    i = j - m
                    while True:
                        if X[t] > X[L[i]]:
                            L[i + m] = t
                            break
                        L[i + m] = L[i]
                        i -= m
                        if i < 1:
                            L[i + m] = t
                            break
        m //= 2
    return L


class Conop:
    def __init__(self, rows, seed):
        self.rng = MT(seed)
        NSCT = len(rows)
        NSPC = len(rows[0]) // 2
        self.NSCT, self.NSPC, self.TWO = NSCT, NSPC, 2 * NSPC
        A = [[Fr(0)] * (NSCT + 1) for _ in range(NSPC + 1)]
        B = [[Fr(0)] * (NSCT + 1) for _ in range(NSPC + 1)]
        EX = [[0, 0, 0] for _ in range(NSPC + 1)]
        for s in range(1, NSCT + 1):
            for c in range(1, 2 * NSPC + 1):
                v = rows[s - 1][c - 1]
                if v != 0:
                    t = (c - 1) // 2 + 1
                    if c % 2 == 1:
                        A[t][s] = Fr(str(v)); EX[t][1] = 1
                    else:
                        B[t][s] = Fr(str(v)); EX[t][2] = 1
        self.A, self.B, self.EX = A, B, EX
        # BBSCT
        self.rowsof = {}
        for s in range(1, NSCT + 1):
            X = [0] + [A[t][s] for t in range(1, NSPC + 1)] + [B[t][s] for t in range(1, NSPC + 1)]
            L = asort(X, self.TWO)
            ev = [e for e in L[1:] if X[e] != 0]
            self.rowsof[s] = [(e if e <= NSPC else e - NSPC, 1 if e <= NSPC else 2, X[e]) for e in ev]
        # FTGTS / BROREF
        self.ROWREF = {}
        for s in range(1, NSCT + 1):
            R = self.rowsof[s]
            nse = len(R)
            lol = next((r for r in range(1, nse + 1) if R[r - 1][1] == 2), 1)
            hof = next((r for r in range(nse, 0, -1) if R[r - 1][1] == 1), nse)
            for t in range(1, NSPC + 1):
                self.ROWREF[(t, 1, s)] = hof if EX[t][1] else 0
                self.ROWREF[(t, 2, s)] = lol if EX[t][2] else 0
            for r, (t, ty, lv) in enumerate(R, 1):
                self.ROWREF[(t, ty, s)] = r
        self.NOBS = sum(EX[t][1] + EX[t][2] for t in range(1, NSPC + 1))
        # BCOXST
        C = [[0] * (NSPC + 1) for _ in range(NSPC + 1)]
        for i in range(1, NSPC + 1):
            for j in range(1, NSPC + 1):
                if i == j:
                    continue
                for s in range(1, NSCT + 1):
                    ai, bi, aj, bj = A[i][s], B[i][s], A[j][s], B[j][s]
                    c1 = ai > 0 and (ai == aj or ai == bj or ai < aj <= bi or ai < bj <= bi)
                    c2 = ai > 0 and bi == 0 and (ai < aj or bj > ai)
                    c3 = bi > 0 and (bi == bj or (ai == 0 and (0 < bj < bi or 0 < aj < bi)))
                    if c1 or c2 or c3:
                        C[i][j] = C[j][i] = 1
        for i in range(1, NSPC + 1):
            for j in range(i + 1, NSPC + 1):
                if C[i][j] == 0:
                    below1 = any(0 < B[i][s] < A[j][s] for s in range(1, NSCT + 1))
                    below2 = any(0 < B[j][s] < A[i][s] for s in range(1, NSCT + 1))
                    if below1 and below2:
                        C[i][j] = C[j][i] = 1
        self.C = C

    def UNIF(self):
        return self.rng.random()

    def IRAND(self, n):
        return 1 if n == 0 else self.rng.randint(n) + 1

    def penalty(self, PERM):
        TWO, NSPC = self.TWO, self.NSPC
        bypos = sorted(range(1, TWO + 1), key=lambda e: PERM[e])
        listed = [(e if e <= NSPC else e - NSPC, 1 if e <= NSPC else 2, e) for e in reversed(bypos)]
        total = Fr(0)
        placed = {}
        for s in range(1, self.NSCT + 1):
            R = self.rowsof[s]
            nse = len(R)
            if nse == 0:
                continue
            level = lambda r: R[r - 1][2]
            tgt = [self.ROWREF[(t, ty, s)] for (t, ty, e) in listed]

            def epen(k, z):
                t, ty, e = listed[k]
                g = level(tgt[k])
                w = 1 if (self.A if ty == 1 else self.B)[t][s] != 0 else 0
                if ty == 1:
                    return 77 * (z - g) * w if z > g else (g - z) * w
                return (z - g) * w if z > g else 77 * (g - z) * w

            acc = [Fr(0)] * (nse + 2)
            row = [0] * len(listed)
            c = nse
            for k in range(len(listed)):
                if tgt[k] <= c:
                    row[k] = tgt[k]; c = tgt[k]
                else:
                    row[k] = c
                    acc[c] += epen(k, level(c))
                    while c + 1 <= nse:
                        d = Fr(0); i = k
                        while i >= 0 and row[i] == c:
                            d += epen(i, level(c + 1)); i -= 1
                        if d > acc[c]:
                            break
                        i = k
                        while i >= 0 and row[i] == c:
                            row[i] = c + 1; i -= 1
                        acc[c + 1] += d; acc[c] = Fr(0); c += 1
            total += sum(acc[1:nse + 1])
            for k, (t, ty, e) in enumerate(listed):
                placed[(e, s)] = level(row[k])
        self.placed = placed
        return total

    def start(self):
        NSPC, TWO = self.NSPC, self.TWO
        X = [0] + [self.A[t][1] for t in range(1, NSPC + 1)] + [self.B[t][1] for t in range(1, NSPC + 1)]
        nf = sum(1 for t in range(1, NSPC + 1) if X[t] == 0 and self.EX[t][1] == 1)
        nl = sum(1 for t in range(1, NSPC + 1) if X[NSPC + t] == 0 and self.EX[t][2] == 1)
        L = asort(X, TWO)
        PERM = [0] * (TWO + 1)
        for j in range(nf + nl + 1, TWO + 1):
            PERM[L[j]] = j - nl
        for count, first, pos0, ty in ((nf, 1, 1, 1), (nl, NSPC + 1, TWO - nl + 1, 2)):
            if count == 0:
                continue
            keys = [0] + [self.UNIF() for _ in range(count)]
            order = asort(keys, count)
            i = 0
            for t in range(1, NSPC + 1):
                e = first + t - 1
                if X[e] == 0 and self.EX[t][ty] == 1:
                    i += 1
                    PERM[e] = pos0 + order[i] - 1
        for t in range(1, NSPC + 1):
            if PERM[NSPC + t] > 0:
                for k in range(1, NSPC + 1):
                    if k != t and PERM[k] > PERM[NSPC + t] and self.C[t][k] == 1:
                        PERM[k], PERM[NSPC + t] = PERM[NSPC + t], PERM[k]
        return PERM

    def nabr(self, H):
        NSPC, NOBS = self.NSPC, self.NOBS
        at = {H[e]: e for e in range(1, self.TWO + 1)}
        while True:
            c = self.IRAND(NOBS)
            e = at[c]
            f = H[e + NSPC] if e <= NSPC else H[e - NSPC]
            if f == 0:
                g = self.IRAND(NOBS)
            elif e <= NSPC:
                g = self.IRAND(f - 1)
            else:
                g = f + self.IRAND(NOBS - f)
            if g == c:
                continue
            N = list(H)
            for x in range(1, self.TWO + 1):
                q = H[x]
                if x == e:
                    N[x] = g
                elif g > c and c < q <= g:
                    N[x] = q - 1
                elif g < c and g <= q < c:
                    N[x] = q + 1
            bad = any(i != j and self.C[i][j] == 1 and N[NSPC + i] < N[j]
                      for i in range(1, NSPC + 1) for j in range(1, NSPC + 1))
            if not bad:
                return N

    def anneal(self, NBIG=300, NSMALL=20, T=400.0, R=0.95):
        cur = self.start()
        pen = self.penalty(cur)
        best, bpen = list(cur), pen
        Th, Ph = [], []
        for i in range(1, NBIG + 1):
            for n in range(NSMALL):
                cand = self.nabr(cur)
                nxt = self.penalty(cand)
                delta = nxt - pen
                accept = delta <= 0
                if not accept:
                    accept = self.UNIF() < math.exp(-float(delta) / T)
                if accept:
                    cur, pen = cand, nxt
                    if nxt < bpen:
                        bpen, best = nxt, list(cand)
            T = T * R
            Th.append(T); Ph.append(bpen)
        self.penalty(best)
        return best, bpen, Th, Ph


if __name__ == "__main__":
    rows = [[0.1, 0.4, 0.2, 0.5, 0.3, 0.6, 0.2, 0.3],
            [0.2, 0.5, 0.1, 0.3, 0.4, 0.6, 0.1, 0.7],
            [0.1, 0.2, 0.3, 0.5, 0.4, 0.6, 0.3, 0.4],
            [1.1, 1.3, 1.2, 1.7, 1.1, 1.6, 1.3, 1.4]]
    c = Conop(rows, 17)
    best, bpen, Th, Ph = c.anneal(NBIG=10)
    print('BSTPRM', best[1:], 'BSTPEN', float(bpen))
    print('Phistory', [float(p) for p in Ph])
    print('section 2', [float(c.placed[(e, 2)]) for e in range(1, 9)])
    print('next uniform', repr(c.UNIF()))
