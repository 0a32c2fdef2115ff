# The PCA bootstrap of two variables on the correlation matrix in exact arithmetic, written from
# the method's description: rows drawn with the run-time generator (MT19937, init_genrand(seed),
# Random(M) = trunc(u M) with u a 53-bit fraction of two outputs). Two standardised variables of
# correlation r have the axes (1, 1)/sqrt 2 and (1, -1)/sqrt 2 whatever r, with eigenvalues
# 1 + r and 1 - r; iris sepal length and width correlate -0.118, so the analysis' first axis is
# (1, -1)/sqrt 2. In every replicate the axis (1, 1)/sqrt 2 has coefficients without spread and
# correlates 0 with it, the other +-1: PC 1 takes the replicate's axis (1, -1)/sqrt 2, whose share
# is 50 (1 - r_b), whichever is larger. The replicate's r_b is formed from the decimals exactly
# (Fractions) and divided in doubles. Limits at positions trunc(0.025 B)+1 and trunc(0.975 B) of the
# ascending values. Iris sepal length and width (tests/data/iris.tsv). Plain Python 3.
# Run: python3 pca_bootstrap_iris_sepals_port.py [seed] [B]; seed 5489, B 1000 prints:
#   PC1 48.26564154 62.66749912
#   PC2 37.33250088 51.73435846
import math
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from generators import MT
from fractions import Fraction as F
seed = int(sys.argv[1]) if len(sys.argv) > 1 else 5489
B = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
rows = [l.rstrip("\n").split("\t") for l in open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "iris.tsv"))][1:]
X = [(F(r[1]), F(r[2])) for r in rows]
M = len(X)
rnd = MT(seed).randint
shares = []
for b in range(B):
    idx = [rnd(M) for _ in range(M)]
    xs = [X[i][0] for i in idx]
    ys = [X[i][1] for i in idx]
    mx = sum(xs) / M
    my = sum(ys) / M
    sxy = sum((a - mx) * (c - my) for a, c in zip(xs, ys))
    sxx = sum((a - mx) ** 2 for a in xs)
    syy = sum((c - my) ** 2 for c in ys)
    r = float(sxy) / math.sqrt(float(sxx) * float(syy))
    shares.append(50 * (1 - r))
lo, hi = int(0.025 * B) + 1, int(0.975 * B)
s = sorted(shares)
print("PC1 %.10g %.10g" % (s[lo - 1], s[hi - 1]))
s = sorted(100 - v for v in shares)
print("PC2 %.10g %.10g" % (s[lo - 1], s[hi - 1]))
