# Reference values of mat_calc_test.cpp: squared-chord distances and analog means worked
# directly, and the semivariogram grid search by the normal equations of the two-parameter fit.
import math
sq=lambda x,y: sum((math.sqrt(a)-math.sqrt(b))**2 for a,b in zip(x,y))
M=[(0.5,0.5,0),(0.25,0.25,0.5),(0,0.5,0.5),(0.75,0.25,0)]; env=[10,20,30,5]
p=(0.5,0.25,0.25)
d=[sq(p,m) for m in M]; print("d",d)
o=sorted(range(4),key=lambda i:d[i]); print(o)
top=o[:3]
print("equal",sum(env[i] for i in top)/3)
w=[1/d[i] for i in top]; print("invd",sum(wi*env[i] for wi,i in zip(w,top))/sum(w))
w=[1/(k+1) for k in range(3)]; print("invr",sum(wi*env[i] for wi,i in zip(w,top))/sum(w))
D=[[sq(a,b) for b in M] for a in M]
for r in D: print(r)
for i in range(4):
    oo=sorted([j for j in range(4) if j!=i],key=lambda j:D[i][j])[:2]
    print(i, oo, [D[i][j] for j in oo], sum(env[j] for j in oo)/2)
import math
def shape(x,m,r):
    h=x/r
    if m==0: return 1.5*h-0.5*h**3 if h<=1 else 1
    if m==1: return 1-math.exp(-h)
    if m==2: return 1-math.exp(-h*h)
    return 7*h*h-8.75*h**3+3.5*h**5-0.75*h**7 if h<=1 else 1
bx=[0,1,2,4]; by=[0,2,18,8]; mx=4
def model(x,m,c0,r,c): return c0+c*shape(x,m,r)
print("sse start", sum((y-model(x,0,0,3.2,18))**2 for x,y in zip(bx,by)))
print("model at 2", model(2,0,0,3.2,18), "cubic h=.5", shape(0.5,3,1))
best=(2147483647.0,)
for m in range(4):
    for i in range(1001):
        r=mx/2+mx*i/1000
        s=[shape(x,m,r) for x in bx]; n=len(bx)
        sx=sum(s); sxx=sum(v*v for v in s); sy=sum(by); sxy=sum(a*b for a,b in zip(s,by))
        det=n*sxx-sx*sx
        a2=(n*sxy-sx*sy)/det; a1=(sy-a2*sx)/n
        chi=sum((y-a1-a2*v)**2 for v,y in zip(s,by))
        if chi<best[0]: best=(chi,m,r,a1,a2)
print("best chisq %r model %d range %r nugget %r scale %r"%best)
