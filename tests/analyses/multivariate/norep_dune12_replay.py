# Two-way ANOSIM without replication on dune sites 1-12 (tests/data/dune_management.tsv) as a
# 4 x 3 design, A = (site - 1) mod 4 + 1, B = (site - 1) div 4 + 1, Bray-Curtis, 9999
# permutations right after setseed(-2). Prints R_A p_A R_B p_B:
#   0.00952380952380952 0.4581 -0.0833333333333333 0.6502
# Each permutation carries the order vector on from level to level with a few transpositions, so
# the orders of successive levels are not independent: p_A lies 5 standard errors from the p of
# all independent reorderings (0.4323, twowayanosimnorep_reference.R). Takes some minutes.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from resampling_port import *

here = os.path.dirname(os.path.abspath(__file__))
path = os.path.join(here, '../../data/dune_management.tsv')
rows = [l.rstrip('\n').split('\t') for l in open(path)][1:13]
data = [[float(v) for v in r[1:31]] for r in rows]
ga = [(i % 4) + 1 for i in range(12)]
gb = [(i // 4) + 1 for i in range(12)]


def bray(x, y):
    return min(1.0, sum(abs(a - b) for a, b in zip(x, y)) / sum(a + b for a, b in zip(x, y)))


B = [[bray(data[i], data[j]) for j in range(12)] for i in range(12)]


def measure(idx):
    return [[B[i][j] for j in idx] for i in idx]


ran1 = Ran1()
ran1.setseed(-2)
RA, pA, RB, pB = norep(data, ga, gb, measure, 9999, ran1)
print(float(RA), float(pA), float(RB), float(pB))
