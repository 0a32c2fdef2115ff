# One-way PERMANOVA of R's PlantGrowth (weight by group; Euclidean distance), 9999
# permutations from a fresh program start (setseed(-2)); F compared in exact arithmetic.
import os, sys, time
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from resampling_port import *
ctrl = [4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14]
trt1 = [4.81, 4.17, 4.41, 3.59, 5.87, 3.83, 6.03, 4.89, 4.32, 4.69]
trt2 = [6.31, 5.12, 5.54, 5.50, 5.37, 5.29, 4.92, 6.15, 5.80, 5.26]
vals = ctrl + trt1 + trt2
groups = [1] * 10 + [2] * 10 + [3] * 10
ran1 = Ran1(); ran1.setseed(-2)
t = time.time()
out = permanova_oneway(vals, groups, 9999, ran1)
print('F', float(out['F']), 'p', out['p'], float(out['p']))
for k, (F, p) in out['pairs'].items():
    print(k, float(F), p, float(p), 'bonf', min(1.0, float(p) * 3))
print(time.time() - t)
