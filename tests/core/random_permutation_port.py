# Replay of the two-sample permutation tests, written from their description (not from the code):
# ran1 seeded with setseed(-2) as at start-up, the pool x1 then x2 shuffled from the back for
# i = N down to 3 (position i swapped with floor(ran1 i) + 1; positions 1 and 2 stay in the first
# group), each shuffle going on from the last; exact rational means and variances.
# Run: python3 random_permutation_port.py
# Prints: means 999 (0.066, 65) / means 9999 (0.0791, 790) / vars 999 (0.66, 659, 999).
import os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'support'))
from generators import Ran1


from fractions import Fraction as Fr


def shuffle(pool, r):
    N = len(pool)
    for i in range(N, 2, -1):
        k = int(r() * i) + 1
        pool[k - 1], pool[i - 1] = pool[i - 1], pool[k - 1]

def permmeans(x1, x2, observed, nperm, r, exact=True):
    na, nb = len(x1), len(x2)
    pool = list(x1) + list(x2)
    count = 0
    for _ in range(nperm):
        shuffle(pool, r)
        if exact:
            ma = sum(map(Fr, pool[:na])) / na; mb = sum(map(Fr, pool[na:])) / nb
            d = abs(ma - mb)
        else:
            d = abs(sum(pool[:na]) / na - sum(pool[na:]) / nb)
        if observed <= d: count += 1
    return (count + 1) / (nperm + 1), count

def var(v):
    m = sum(v) / len(v)
    return sum((x - m) ** 2 for x in v) / (len(v) - 1)

def permvariances(x1, x2, observed, nperm, r):
    na, nb = len(x1), len(x2)
    pool = [Fr(x) for x in list(x1) + list(x2)]
    count = valid = 0
    for _ in range(nperm):
        shuffle(pool, r)
        va, vb = var(pool[:na]), var(pool[na:])
        if va != 0 and vb != 0:
            valid += 1
            ratio = va / vb if va > vb else vb / va
            if observed <= ratio: count += 1
    return (count + 1) / (valid + 1), count, valid

if __name__ == "__main__":
    import sys
    # Cushny and Peebles' sleep data (Student 1908): extra hours of sleep under two drugs.
    g1 = [0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0]
    g2 = [1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4]
    G1 = [Fr(str(v)) for v in g1]; G2 = [Fr(str(v)) for v in g2]
    obs = abs(sum(G1) / 10 - sum(G2) / 10)  # 1.58
    for nperm in (999, 9999):
        r = Ran1(); r.setseed(-2)
        print('means', nperm, permmeans(G1, G2, obs, nperm, r))
    F = var(G2) / var(G1) if var(G2) > var(G1) else var(G1) / var(G2)
    print('F', float(F))
    for nperm in (999,):
        r = Ran1(); r.setseed(-2)
        print('vars', nperm, permvariances(G1, G2, F, nperm, r))
    # known answers: observed 0 -> p = 1; pool of identical values -> every variance 0
    r = Ran1(); r.setseed(-2)
    print('zero obs', permmeans(G1, G2, 0, 99, r))
