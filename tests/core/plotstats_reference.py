# Reference values of tests/core/plotstats_test.cpp and thinplate_test.cpp (Debian's
# python3-scipy 1.10, run by hand; tests never call Python).
import numpy as np
from scipy import stats
from scipy.interpolate import RBFInterpolator

# Normal probability plot: probplot's abscissae are the normal quantiles of Filliben's order
# statistic medians, r the correlation of the plot.
x13 = np.array([3.6, 1.8, 3.333, 2.283, 4.533, 2.883, 4.7, 3.6, 1.95, 4.35, 1.833, 3.917, 4.2])
(osm, osr), (slope, intercept, r) = stats.probplot(x13, dist="norm")
print(repr(osm), repr(r))
print(repr(stats.probplot([1.0, 5.0], dist="norm")[0][0]))

# Radial basis functions with the linear kernel and a linear trend.
px = np.array([0.5, 0.0, 1.0, 0.5, 0.3]); py = np.array([0.866, 0.0, 0.0, 0.2887, 0.4])
pz = np.array([1.0, 2.0, 3.0, 2.5, 0.5])
f = RBFInterpolator(np.c_[px, py], pz, kernel='linear', degree=1)
print(repr(f(np.array([[0.5, 0.3], [0.2, 0.1], [0.7, 0.35]]))))

# Thin-plate spline (kernel r^2 log r, affine part) and its area expansion by central differences.
sx = np.array([0., 1., 1., 0., 0.5]); sy = np.array([0., 0., 1., 1., 0.5])
tx = np.array([0., 1.1, 1.0, -0.1, 0.6]); ty = np.array([0., 0.1, 1.2, 0.9, 0.45])
g = RBFInterpolator(np.c_[sx, sy], np.c_[tx, ty], kernel='thin_plate_spline', degree=1)
q = np.array([[0.25, 0.25], [0.75, 0.5], [0.1, 0.9]])
print(repr(g(q)))
e = 1e-6
for p in q[:2]:
    jx = (g(np.array([p + [e, 0]])) - g(np.array([p - [e, 0]])))[0] / (2 * e)
    jy = (g(np.array([p + [0, e]])) - g(np.array([p - [0, e]])))[0] / (2 * e)
    print(repr(abs(jx[0] * jy[1] - jx[1] * jy[0])))
