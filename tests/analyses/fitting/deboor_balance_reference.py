# The smoothing spline's written steps (setupq, chol1d, smooth's secant iteration on q = p/(1 - p),
# the coefficients and ppvalu) in 50 digits on the data's own units: the reference of
# deboor_balance_test.cpp. Run: python3 deboor_balance_reference.py (mpmath).
from mpmath import mp, mpf, sqrt
mp.dps = 50

def setupq(x, dx, y, n):
    v = [[mpf(0)]*8 for _ in range(n+1)]; qty = [mpf(0)]*(n+1)
    npm1 = n-1
    v[1][4] = x[2]-x[1]
    for i in range(2, npm1+1):
        v[i][4] = x[i+1]-x[i]
        v[i][1] = dx[i-1]/v[i-1][4]
        v[i][2] = -dx[i]/v[i][4] - dx[i]/v[i-1][4]
        v[i][3] = dx[i+1]/v[i][4]
    v[n][1] = mpf(0)
    for i in range(2, npm1+1): v[i][5] = v[i][1]**2 + v[i][2]**2 + v[i][3]**2
    for i in range(3, npm1+1): v[i-1][6] = v[i-1][2]*v[i][1] + v[i-1][3]*v[i][2]
    v[npm1][6] = mpf(0)
    for i in range(4, npm1+1): v[i-2][7] = v[i-2][3]*v[i][1]
    v[npm1-1][7] = mpf(0); v[npm1][7] = mpf(0)
    prev = (y[2]-y[1])/v[1][4]
    for i in range(2, npm1+1):
        diff = (y[i+1]-y[i])/v[i][4]; qty[i] = diff-prev; prev = diff
    return v, qty

def chol1d(p, v0, qty, n):
    v = [row[:] for row in v0]
    u = [mpf(0)]*(n+2); qu = [mpf(0)]*(n+1)
    npm1 = n-1; npm2 = n-2
    six1mp = 6*(1-p); twop = 2*p
    for i in range(2, npm1+1):
        v[i][1] = six1mp*v[i][5] + twop*(v[i-1][4]+v[i][4])
        v[i][2] = six1mp*v[i][6] + p*v[i][4]
        v[i][3] = six1mp*v[i][7]
    if npm2 < 2:
        u[1] = 0; u[2] = qty[2]/v[2][1]; u[3] = 0
    else:
        for i in range(2, npm2+1):
            ratio = v[i][2]/v[i][1]
            v[i+1][1] -= ratio*v[i][2]; v[i+1][2] -= ratio*v[i][3]; v[i][2] = ratio
            ratio = v[i][3]/v[i][1]
            v[i+2][1] -= ratio*v[i][3]; v[i][3] = ratio
        u[1] = 0; v[1][3] = 0; u[2] = qty[2]
        for i in range(2, npm2+1): u[i+1] = qty[i+1] - v[i][2]*u[i] - v[i-1][3]*u[i-1]
        u[n] = 0; u[npm1] = u[npm1]/v[npm1][1]
        for i in range(npm2, 1, -1): u[i] = u[i]/v[i][1] - u[i+1]*v[i][2] - u[i+2]*v[i][3]
    prev = mpf(0)
    for i in range(2, n+1):
        qu[i] = (u[i]-u[i-1])/v[i-1][4]; qu[i-1] = qu[i]-prev; prev = qu[i]
    qu[n] = -qu[n]
    return u, qu

def smooth(x, y, dy, n, s):
    if n == 2:
        a = [[mpf(0)]*5 for _ in range(n+1)]
        a[1][1] = y[1]; a[2][1] = y[2]; a[1][2] = (y[2]-y[1])/(x[2]-x[1]); return a, 0
    v, qty = setupq(x, dy, y, n)
    p = mpf(0); six = mpf(6); f = mpf(0)
    if s <= 0:
        p = mpf(1); six = mpf(0); u, qu = chol1d(p, v, qty, n)
    else:
        u, qu = chol1d(mpf(0), v, qty, n)
        f = 36*sum((qu[i]*dy[i])**2 for i in range(1, n+1))
        if f > s:
            utru = sum(v[i-1][4]*(u[i-1]*(u[i-1]+u[i]) + u[i]**2) for i in range(2, n+1))
            oosf = 1/sqrt(f); ooss = 1/sqrt(s)
            q = -(oosf-ooss)*f/(6*utru*oosf)
            prevq = mpf(0); prevsf = oosf
            it = 0
            while True:
                it += 1
                u, qu = chol1d(q/(1+q), v, qty, n)
                f = 36*sum((qu[i]*dy[i])**2 for i in range(1, n+1))/((1+q)**2)
                if abs(f-s) <= mpf('0.01')*s: break
                oosf = 1/sqrt(f)
                if oosf == prevsf: raise Exception('stall')
                change = (q-prevq)/(oosf-prevsf)*(oosf-ooss)
                prevq = q; q = q-change; prevsf = oosf
            p = q/(1+q); six = 6/(1+q)
    a = [[mpf(0)]*5 for _ in range(n+1)]
    for i in range(1, n+1):
        a[i][1] = y[i] - six*dy[i]**2*qu[i]; a[i][3] = 6*p*u[i]
    for i in range(1, n):
        h = v[i][4]
        a[i][4] = (a[i+1][3]-a[i][3])/h
        a[i][2] = (a[i+1][1]-a[i][1])/h - (a[i][3]+a[i][4]*h/3)*h/2
    return a, f

def ppvalu(brk, a, l, x):
    # interval: largest i with brk[i] <= x, within 1..l
    i = 1
    for k in range(1, l+1):
        if brk[k] <= x: i = k
    h = x - brk[i]
    return ((a[i][4]*h/3 + a[i][3])*h/2 + a[i][2])*h + a[i][1]

def case_sparse():
    n = 60
    x = [93.0 * i + (i * 37 % 11) for i in range(1, n + 1)]
    y = [float(i * 7919 % 13) for i in range(1, n + 1)]
    return x, y, [0.5] * n

def case_dense():
    n = 2000
    x = [-10.5 + 21 * ((i * 0.6180339887498949) % 1.0) for i in range(1, n + 1)]
    y = [(i * 7919 % 23 - 11) * 0.3 + 0.3 * x[i - 1] for i in range(1, n + 1)]
    return x, y, [0.25] * n

if __name__ == "__main__":
    for name, case in (("sparse", case_sparse), ("dense", case_dense)):
        xs, ys, ds = case()
        n = len(xs)
        order = sorted(range(n), key=lambda k: xs[k])  # the x are distinct
        x = [None] + [mpf(xs[k]) for k in order]
        y = [None] + [mpf(ys[k]) for k in order]
        dy = [None] + [mpf(ds[k]) for k in order]
        a, f = smooth(x, y, dy, n, mpf(n))  # sf = 1: S = N
        rows = [1, n // 4, n // 2, n]
        print(name, "f", mp.nstr(f, 15),
              [(r, mp.nstr(ppvalu(x, a, n - 1, mpf(xs[r - 1])), 15)) for r in rows])
        # the spline between the two middle points
        t = (x[n // 2] + x[n // 2 + 1]) / 2
        print(name, "mid", mp.nstr(t, 17), mp.nstr(ppvalu(x, a, n - 1, t), 15))
