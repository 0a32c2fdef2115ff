# Reference values for wavelet_calc_test.cpp (first 40 Nile flows, R's datasets::Nile).
# Run from the repository root with Debian's Python: /usr/bin/python3 tests/analyses/timeseries/wavelet_reference.py
# Torrence & Compo (1998) transform written out from the paper's formulas, with the program's
# transform conventions: forward sum x e^{+2 pi i jk/n} / (2n), inverse sum e^{-...} * 2, parts doubled.
import numpy as np
from math import gamma, factorial, lgamma
from scipy.signal import detrend
from scipy.stats import chi2
rows=[l.split('\t') for l in open('tests/data/nile.tsv').read().splitlines()[1:]]
y=detrend(np.array([float(r[2]) for r in rows])[:40])
n=40; dt=1.0; s0=2.0; dj=1/16; J=int(np.log(n/2)/np.log(2)/0.0625)-16; npad=128
x=np.zeros(npad,complex); x[:n]=y-y.mean()
X=np.fft.ifft(x)*npad/(2*npad)
k=np.zeros(npad); k[1:npad//2+1]=np.arange(1,npad//2+1)*2*np.pi/(npad*dt)
k[npad//2+1:]=-k[1:npad//2][::-1]
def daughter(mother,m,s):
    norm=np.sqrt(2*np.pi*s/dt); sk=s*k; d=np.zeros(npad); pos=np.arange(npad)<=npad//2
    if mother=='morlet':
        d[pos]=norm*np.pi**-0.25*np.exp(-(sk[pos]-m)**2/2); f=4*np.pi/(m+np.sqrt(2+m*m)); c=f/np.sqrt(2)
    elif mother=='paul':
        d[pos]=norm*2**m/np.sqrt(m*factorial(2*m-1))*sk[pos]**m*np.exp(-sk[pos]); f=4*np.pi/(2*m+1); c=f*np.sqrt(2)
    else:
        d=norm/np.sqrt(gamma(m+0.5))*sk**m*np.exp(-sk**2/2); f=2*np.pi*np.sqrt(2/(2*m+1)); c=f/np.sqrt(2)
    return d,s*f,c
print('J',J)
for mother,m,dofmin in [('morlet',6,2),('paul',4,2),('dog',2,1),('dog',6,1)]:
    out=[]
    for (i,r) in [(1,1),(20,30),(40,53)]:
        s=s0*2**((r-1)*dj); d,per,c=daughter(mother,m,s)
        W=2*np.fft.fft(X*d)*2
        out.append('%.12g, %.12g'%(W[i-1].real,W[i-1].imag))
    s=s0*2**((J-1)*dj); d,per,c=daughter(mother,m,s)
    var=np.mean((y-y.mean())**2); a=0.5
    sig=var*(1-a*a)/(1-2*a*np.cos(2*np.pi*dt/per)+a*a)*chi2.ppf(0.95,dofmin)/dofmin
    print(mother,m,' | '.join(out),'| period %.12g coi10 %.12g signifJ %.12g'%(per,dt*c*9,sig))
