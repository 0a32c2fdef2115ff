# References of glim_startstop_test.cpp: the designed steps of the generalized linear model
# (start, weights, working response, 2 x 2 system, absolute stop 1e-6 on the change of the
# deviance from a previous value of 1, guard values 1e-9 and 0.999999999) in high precision.
# Run: python3 glim_startstop_reference.py (mpmath).
import sys
from mpmath import mp, mpf, log, exp, sqrt
mp.dps = 50
NORMAL, GAMMA, BINOMIAL, POISSON = 0, 1, 2, 3
IDENTITY, RECIPROCAL, LOG, LOGIT = 0, 1, 2, 3
F = mpf('1e-9'); ONE = mpf('0.999999999')

def linkfun(l, mu):
    if l == RECIPROCAL: return 1/mu
    if l == LOG: return log(F if mu == 0 else mu)
    if l == LOGIT:
        if mu <= 0: mu = F
        if mu >= 1: mu = ONE
        return log(mu/(1-mu))
    return mu
def linkinv(l, eta):
    if l == RECIPROCAL: return 1/eta
    if l == LOG: return exp(eta)
    if l == LOGIT:
        if eta > 1000: return mpf(1)
        return exp(eta)/(exp(eta)+1)
    return eta
def linkderiv(l, mu):
    if mu == 0: mu = F
    if l == RECIPROCAL: return -1/mu**2
    if l == LOG: return 1/mu
    if l == LOGIT:
        if mu == 1: mu = ONE
        return 1/(mu*(1-mu))
    return mpf(1)
def initfun(d, y):
    return (y + mpf('0.5'))/2 if d == BINOMIAL else y
def varfun(d, mu):
    v = mpf(1)
    if d == GAMMA: v = mu*mu
    elif d == BINOMIAL: v = mu*(1-mu)
    elif d == POISSON: v = mu
    return F if v == 0 else v
def devfun(d, mu, y):
    if d == GAMMA:
        if mu == 0: mu = F
        return 2*((y-mu)/mu - log(y/mu))
    if d == BINOMIAL:
        if mu == 0: mu = F
        if mu == 1: mu = ONE
        y1 = 1 if y == 0 else y
        y2 = 1 if y == 1 else 1 - y
        return 2*(y*log(y1/mu) + (1-y)*log(y2/(1-mu)))
    if d == POISSON:
        if mu <= 0: mu = F
        yl = F if y <= 0 else y
        return 2*(y*log(yl/mu) - (y-mu))
    return (y-mu)**2
def sqresid(d, mu, y):
    if d == GAMMA:
        if mu == 0: mu = F
        return ((y-mu)/mu)**2
    if d == BINOMIAL:
        if mu == 0: mu = F
        if mu == 1: mu = ONE
        return (y-mu)**2/(mu*(1-mu))
    if d == POISSON:
        if mu <= 0: mu = F
        return (y-mu)**2/mu
    return (y-mu)**2

def fit(x, y, d, l, start=None, verbose=False, tol=mpf('1e-6'), maxit=100):
    x = [mpf(v) for v in x]; y = [mpf(v) for v in y]; N = len(x)
    mu = [initfun(d, v) for v in y] if start is None else [mpf(v) for v in start]
    eta = [linkfun(l, m) for m in mu]
    delta = mpf(1); prev = mpf(1); it = 0
    while abs(delta) > tol and it < maxit:
        it += 1
        g = [linkderiv(l, m) for m in mu]
        w = [1/(varfun(d, mu[i])*g[i]**2) for i in range(N)]
        z = [(y[i]-mu[i])*g[i] + eta[i] for i in range(N)]
        s0 = sum(w); s1 = sum(w[i]*x[i] for i in range(N)); s2 = sum(w[i]*x[i]**2 for i in range(N))
        t0 = sum(w[i]*z[i] for i in range(N)); t1 = sum(w[i]*x[i]*z[i] for i in range(N))
        det = s0*s2 - s1*s1
        inv = [[s2/det, -s1/det], [-s1/det, s0/det]]
        b = inv[0][0]*t0 + inv[0][1]*t1; a = inv[1][0]*t0 + inv[1][1]*t1
        eta = [b + a*xi for xi in x]; mu = [linkinv(l, e) for e in eta]
        D = sum(devfun(d, mu[i], y[i]) for i in range(N))
        delta = D - prev; prev = D
        if verbose: print(it, mp.nstr(a, 12), mp.nstr(b, 12), mp.nstr(D, 15), mp.nstr(delta, 5))
    conv = it < maxit
    D = sum(devfun(d, mu[i], y[i]) for i in range(N))
    X2 = sum(sqresid(d, mu[i], y[i]) for i in range(N))
    phi = mpf(1) if d in (BINOMIAL, POISSON) else X2/(N-2)
    sea = sqrt(inv[1][1]*phi); seb = sqrt(inv[0][0]*phi)
    # intercept only
    mu0 = [initfun(d, v) for v in y] if start is None else [mpf(v) for v in start]
    eta0 = [linkfun(l, m) for m in mu0]
    delta = mpf(1); prev = mpf(1); it0 = 0
    while abs(delta) > tol and it0 < maxit:
        it0 += 1
        g = [linkderiv(l, m) for m in mu0]
        w = [1/(varfun(d, mu0[i])*g[i]**2) for i in range(N)]
        z = [(y[i]-mu0[i])*g[i] + eta0[i] for i in range(N)]
        b0 = sum(w[i]*z[i] for i in range(N))/sum(w)
        eta0 = [b0]*N; mu0 = [linkinv(l, b0)]*N
        D0 = sum(devfun(d, mu0[i], y[i]) for i in range(N))
        delta = D0 - prev; prev = D0
    D0 = sum(devfun(d, mu0[i], y[i]) for i in range(N))
    G = (D0 - D)/phi
    if G < 0: G = mpf(0)
    return dict(conv=conv, iters=it, a=a, b=b, sea=sea, seb=seb, phi=phi, D=D, D0=D0, G=G,
                loglik=-D/(2*phi), iters0=it0)

def show(r):
    return " ".join("%s=%s" % (k, mp.nstr(v, 10) if not isinstance(v, (bool, int)) else v)
                    for k, v in r.items())

if __name__ == "__main__":
    # Proportions 1 - 1e-14 v (the doubles as given: 1 - y is exact), run to a change of 1e-40.
    mp.dps = 60
    v = [1, 3, 2, 4, 3, 6, 5, 8, 6, 9]
    print("near one", show(fit(list(range(1, 11)), [mpf(1 - 1e-14 * k) for k in v], BINOMIAL,
                               LOGIT, tol=mpf('1e-40'), maxit=300)))
    # Poisson, identity link: the designed stop at step 14.
    mp.dps = 40
    x = [17, 8, 42, 31, 46, 27, 25, 16, 2, 41, 36]
    y = [1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1]
    print("chaotic", show(fit(x, y, POISSON, IDENTITY, verbose=True)))
