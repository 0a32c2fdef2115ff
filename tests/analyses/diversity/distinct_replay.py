#!/usr/bin/env python3
# Replay of the taxonomic distinctness limits on dune with genus, family and order as the three
# levels (tests/data/dune_taxon.dat, its first three group columns), ran1 seeded -2 as the main
# window seeds it: python3 distinct_replay.py 3. The numbers it prints are the expected cells
# of distinct_window_test.cpp. Written from the descriptions of the window; ran1 from
# tests/support/generators.py.
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from generators import Ran1
import math
# Port of the taxonomic distinctness subsamples, written from the window's description:
# n_r exchanges of entries i and floor(ran1*Tot)+1 of the list of individual numbers (never
# reset), THEN each of the first n_r entries assigned to its taxon by the running pooled sums;
# 1000 subsamples per sample, limits = elements 25 and 975 of the ascending values.
# A subsample with P = 0 (left open) is drawn again, as the program chooses.

def read_dune(path, levels):
    rows = open(path).read().split('\n')[2:]
    counts, groups, names = [], [], []
    for line in rows:
        if not line.strip(): continue
        c = line.split('\t')
        names.append(c[2])
        counts.append([float(v) for v in c[3:23]])
        groups.append(c[23:23+levels])
    return counts, groups

def weights(groups, levels):
    M = len(groups)
    w = [[0]*M for _ in range(M)]
    for i in range(M):
        for j in range(M):
            if i == j: continue
            v = levels + 1
            for g in range(levels):
                if groups[i][g] == groups[j][g]: v = g + 1; break
            w[i][j] = v
    return w

def values(y, w):
    M = len(y)
    P = W = Q = 0
    for i in range(M):
        Q += y[i]*(y[i]-1)//2 if float(y[i]).is_integer() else y[i]*(y[i]-1)/2
        for j in range(i):
            P += y[i]*y[j]; W += w[i][j]*y[i]*y[j]
    if P == 0: return None
    return W/(P+Q), W/P

def run(counts, w, nrep=1000, seed=-2):
    g = Ran1(); g.setseed(seed)
    M, N = len(counts), len(counts[0])
    pooled = [sum(counts[i]) for i in range(M)]
    Tot = int(sum(math.floor(counts[i][r]) for i in range(M) for r in range(N)))
    lst = list(range(Tot+1))
    out = []
    for r in range(N):
        y = [counts[i][r] for i in range(M)]
        v = values([int(t) if float(t).is_integer() else t for t in y], w)
        if v is None: out.append(None); continue
        n = int(sum(math.floor(t) for t in y))
        dl, ds = [], []
        redrawn = 0
        while len(dl) < nrep:
            for i in range(1, n+1):
                k = int(g()*Tot) + 1
                lst[i], lst[k] = lst[k], lst[i]
            sub = [0]*M
            for i in range(1, n+1):
                e = lst[i]; run_ = 0
                for t in range(M):
                    run_ += pooled[t]
                    if run_ >= e: sub[t] += 1; break
            vv = values(sub, w)
            if vv is None: redrawn += 1; continue
            dl.append(vv[0]); ds.append(vv[1])
        dl.sort(); ds.sort()
        out.append((v[0], dl[24], dl[974], v[1], ds[24], ds[974], redrawn))
    return out

if __name__ == '__main__':
    levels = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    counts, groups = read_dune(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'dune_taxon.dat'), levels)
    w = weights(groups, levels)
    for r, o in enumerate(run(counts, w)):
        # The grid's cells of the sample, 4 significant digits: Delta, its limits, Delta*, its
        # limits; and the subsamples drawn again for a P of 0.
        print('S%d' % (r+1), ' '.join('%.4g' % x for x in o[:6]), 'redrawn', o[6])
