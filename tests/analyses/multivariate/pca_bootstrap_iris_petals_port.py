# Port of the PCA bootstrap's random steps, written from the method's description: rows drawn
# with the run-time generator (MT19937, init_genrand(seed), Random(M) = trunc(u M) with u a
# 53-bit fraction of two outputs), each replicate centred, its eigenvalues w^2/(M-1) sorted
# descending, axis k matched among the replicate axes k..N by the largest |correlation| of the
# coefficients (first of tied ones wins: a later one must exceed by more than 1e-12), signs
# aligned by the correlation, percentages of the numcomp components; limits at positions
# trunc(0.025 B)+1 and trunc(0.975 B) of the ascending values. Iris petal length and width
# (tests/data/iris.tsv), variance-covariance. Run: python3 pca_bootstrap_iris_petals_port.py
# [seed] [B]; seed 5489, B 1000 prints:
#   PC1 98.72757008 99.27237904
#   PC2 0.7276209598 1.272429916
#   load[1][1] 0.9149625764 0.9277273643
#   load[2][1] 0.3732585399 0.4035387017
#   load[1][2] -0.4035387017 -0.3732585399
#   load[2][2] 0.9149625764 0.9277273643
import os
import sys
import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'support'))
from generators import MT

seed = int(sys.argv[1]) if len(sys.argv) > 1 else 5489
B = int(sys.argv[2]) if len(sys.argv) > 2 else 1000

rows = [l.rstrip("\n").split("\t") for l in open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "iris.tsv"))][1:]
X = np.array([[float(r[3]), float(r[4])] for r in rows])
M, N = X.shape

def eig(Xc):
    _, w, vt = np.linalg.svd(Xc, full_matrices=True)
    lam = np.zeros(N); lam[:len(w)] = w**2 / (M - 1)
    order = np.argsort(-lam, kind="stable")
    return lam[order], vt.T[:, order]

def corrvec(y, x):
    m = len(x)
    sx, sy, sxy = x.sum(), y.sum(), (x * y).sum()
    cov = (m * sxy - sx * sy) / (m * (m - 1))
    ssx = ((x - x.mean())**2).sum(); ssy = ((y - y.mean())**2).sum()
    # a spread below 1e-12 of the values' magnitude is none
    if np.sqrt(ssx / (m - 1)) <= 1e-12 * abs(x).max() or np.sqrt(ssy / (m - 1)) <= 1e-12 * abs(y).max():
        return 0.0
    return cov / (np.sqrt(ssx / (m - 1)) * np.sqrt(ssy / (m - 1)))

lam0, V = eig(X - X.mean(axis=0))
for k in range(N):
    if V[:, k].sum() < 0: V[:, k] = -V[:, k]
numcomp = min(N, M - 1)
print("analysis %", 100 * lam0[:numcomp] / abs(lam0[:numcomp]).sum())

rnd = MT(seed).randint

P = np.zeros((numcomp, B)); L = np.zeros((N, numcomp, B))
for b in range(B):
    idx = [rnd(M) for _ in range(M)]
    R = X[idx, :]
    lam, Vb = eig(R - R.mean(axis=0))
    for k in range(numcomp):
        best, bc = -1.0, k
        for c in range(k, N):
            r = abs(corrvec(Vb[:, c], V[:, k]))
            if r > best + 1e-12 * max(abs(best), 0):
                best, bc = r, c
        if bc != k:
            lam[[k, bc]] = lam[[bc, k]]; Vb[:, [k, bc]] = Vb[:, [bc, k]]
    for k in range(N):
        if corrvec(Vb[:, k], V[:, k]) < 0: Vb[:, k] = -Vb[:, k]
    tot = abs(lam[:numcomp]).sum()
    P[:, b] = 100 * lam[:numcomp] / tot
    L[:, :, b] = Vb[:, :numcomp]

lo, hi = int(0.025 * B) + 1, int(0.975 * B)
for k in range(numcomp):
    s = np.sort(P[k]); print("PC%d %.10g %.10g" % (k + 1, s[lo - 1], s[hi - 1]))
for k in range(numcomp):
    for i in range(N):
        s = np.sort(L[i, k]); print("load[%d][%d] %.10g %.10g" % (i + 1, k + 1, s[lo - 1], s[hi - 1]))
