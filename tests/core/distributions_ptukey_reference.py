# Reference values of the studentized range table in tests/core/distributions_test.cpp, second
# step (Debian's python3-scipy 1.10, run by hand; tests never call Python): reads ptukey_R.csv
# from distributions_ptukey_reference.R, adds scipy.stats.studentized_range.cdf (an independent
# numerical integration), keeps for each number of means and degrees of freedom the three q
# whose probability is nearest 0.05, 0.5 and 0.95, and prints the rows {q, r, v, R, SciPy}.
import csv
import math

from scipy.stats import studentized_range

rows = []
with open("ptukey_R.csv") as f:
    for row in csv.DictReader(f):
        q, r, v, R = (float(row[k]) for k in ("q", "r", "v", "R"))
        S = studentized_range.cdf(q, r, v)
        rows.append((q, r, v, R, S))

groups = {}
for row in rows:
    groups.setdefault((row[1], row[2]), []).append(row)
for (r, v), grid in groups.items():
    chosen = []
    for target in (0.05, 0.5, 0.95):
        best = min(grid, key=lambda row: abs(row[4] - target))
        if best not in chosen:
            chosen.append(best)
    for q, r, v, R, S in sorted(chosen):
        vtext = "INFINITY" if math.isinf(v) else "%g" % v
        print("{%g, %g, %s, %.12g, %.12g}," % (q, r, vtext, R, S))
