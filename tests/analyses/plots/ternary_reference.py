# Reference values of tests/analyses/plots/ternary_bubble_window_test.cpp (Debian python3-scipy 1.10,
# run by hand; tests never call Python): the gridded map of a fourth column over the ternary
# triangle, radial basis functions with the linear kernel and a linear trend.
import numpy as np
from scipy.interpolate import RBFInterpolator
rows = np.array([[1,0,0,1],[0,1,0,2],[0,0,1,3],[1,1,1,2.5],[2,5,3,0.5],[10,0,0,5]])
# the last row coincides with the first: merged, z = mean(1, 5) = 3
pts = {}
order = []
for a,b,c,d in rows:
    s = a+b+c; x = (c + a/2)/s; y = np.sqrt(3)/2*a/s
    key = (x, y)
    if key in pts: pts[key].append(d)
    else: pts[key] = [d]; order.append(key)
P = np.array(order); Z = np.array([np.mean(pts[k]) for k in order])
print(P, Z)
f = RBFInterpolator(P, Z, kernel='linear', degree=1)
h = np.sqrt(3)/2
for i, j in [(35, 41), (60, 20), (60, 60), (1, 40)]:
    x = (j-1)/79; y = (69-i)/68*h
    v = f([[x, y]])[0]
    print(i, j, repr(x), repr(y), repr(v), repr(min(max(v, Z.min()), Z.max())))
