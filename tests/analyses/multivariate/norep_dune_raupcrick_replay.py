# Two-way ANOSIM without replication on the 20 dune sites (tests/data/dune.tsv) as a 4 x 5
# design, A = (site - 1) div 5 + 1, B = (site - 1) mod 5 + 1, from a fresh program start
# (setseed(-2)): first a Euclidean run with 9999 permutations (the window's defaults), then
# Raup-Crick with 9. Prints R and p of both factors for both runs:
#   Euclidean 0.222857 0.0742 0.0964646 0.2298
#   Raup-Crick R_A = 71/175 (0.40571), p_A 0.1; R_B = 43/495 (0.086869), p_B 0.4
# (one of factor B's nine permuted R equals 43/495 exactly and counts). Takes some minutes.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from resampling_port import *

here = os.path.dirname(os.path.abspath(__file__))
rows = [l.rstrip('\n').split('\t') for l in open(os.path.join(here, '../../data/dune.tsv'))][1:]
data = [[float(v) for v in r[1:]] for r in rows]
ga = [(i // 5) + 1 for i in range(20)]
gb = [(i % 5) + 1 for i in range(20)]
ran1 = Ran1()
ran1.setseed(-2)
E = euclid(data)


def eu(idx):
    return [[E[i][j] for j in idx] for i in idx]


def rc(idx):
    return raupcrick([data[i] for i in idx], ran1)


RA, pA, RB, pB = norep(data, ga, gb, eu, 9999, ran1)
print('Euclidean', float(RA), float(pA), float(RB), float(pB))
RA, pA, RB, pB = norep(data, ga, gb, rc, 9, ran1)
print('Raup-Crick', RA, float(RA), float(pA), RB, float(RB), float(pB))
