# Reference for PairhotelCalc.TiedPatternsCountInEveryWrittenForm (pairhotel_calc_test.cpp): the
# exact sign-change count of the paired Hotelling test in rational arithmetic, eight pairs whose
# differences hold two pairs of opposite rows, so that exchanging the signs of both rows of such
# a pair gives the observed T2 again. Run with Debian's Python: python3 pairhotel_ties_reference.py
# Prints T2 2919/3011, count 178 (of 256, 8 of them ties), p 0.6953125.
from fractions import Fraction as F
x2 = [(5,7),(4,9),(6,4),(8,3),(1,1),(7,6),(3,8),(4,2)]
D  = [(3,1),(-3,-1),(-1,2),(2,-2),(1,1),(-1,-1),(4,0),(0,3)]
x1 = [(a+d, b+e) for (a,b),(d,e) in zip(x2,D)]
m = len(D); N = 2
def t2(Ds):
    mean = [F(sum(d[c] for d in Ds), m) for c in range(N)]
    S = [[F(sum((d[a]-mean[a])*(d[b]-mean[b]) for d in Ds), m-1) for b in range(N)] for a in range(N)]
    det = S[0][0]*S[1][1]-S[0][1]*S[1][0]
    if det == 0: return None
    inv = [[S[1][1]/det, -S[0][1]/det],[-S[1][0]/det, S[0][0]/det]]
    return m*sum(mean[a]*inv[a][b]*mean[b] for a in range(N) for b in range(N))
T2 = t2(D)
count = 0; ties = 0
for s in range(2**m):
    Ds = [tuple(-v for v in d) if (s>>k)&1 else d for k,d in enumerate(D)]
    t = t2(Ds)
    if t is not None and t >= T2: count += 1
    if t == T2: ties += 1
print('x1', x1); print('T2', T2, float(T2), 'count', count, 'ties', ties, 'p', count/2**m)
