# Reference values of the studentized range table in tests/core/distributions_test.cpp, first
# step (R 4.2, run by hand; tests never call R): R's ptukey (nranges = 1) over a grid of q,
# means and degrees of freedom, written to ptukey_R.csv for distributions_ptukey_reference.py,
# which adds SciPy's values, picks the rows and prints them. Beyond 25000 degrees of freedom R
# takes the normal range alone (and SciPy beyond 1e5), off by up to 1e-5 from the integral at
# 1e6 with 1500 means, so the grid ends at 10000 and Inf; for two means the exact values at 1e6
# come from Student's t: P(Q <= q) = 1 - 2 pt(-q / sqrt(2), df).
rs <- c(2, 3, 5, 10, 20, 50, 100, 200, 500, 1000, 1500)
vs <- c(2, 5, 10, 20, 60, 120, 1000, 10000, Inf)
qs <- c(0.5, 1, 2, 3, 3.5, 4, 4.5, 5, 5.5, 6, 6.5, 7, 7.5, 8, 9, 10, 12, 15, 20, 30)
g <- expand.grid(q = qs, v = vs, r = rs)
g$R <- mapply(function(q, r, v) ptukey(q, r, v), g$q, g$r, g$v)
write.csv(g[, c("q", "r", "v", "R")], "ptukey_R.csv", row.names = FALSE)
print(1 - 2 * pt(-c(0.5, 2, 4, 9) / sqrt(2), 1e6), digits = 17)

# The timing of bench/univariate_tukey.cpp's table is in bench/univariate_tukey_ptukey.R.
