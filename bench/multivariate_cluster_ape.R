# Neighbour joining of 500 rows in R with ape's nj, as BM_neighjoin in
# bench/multivariate_cluster.cpp: 500 rows of 10 columns scattered around 7 centres, the
# Euclidean distances and the tree. CPU seconds (user + system), the best of 5 runs of each.
# Needs Debian's r-cran-ape.
# Run: Rscript bench/multivariate_cluster_ape.R
suppressMessages(library(ape))
set.seed(7)
M <- 500; N <- 10
centre <- seq_len(M) %% 7
x <- outer(centre * 1.3, seq_len(N), function(c, j) 3 * sin(c + j)) + rnorm(M * N)
cpu <- function(t) t[["user.self"]] + t[["sys.self"]]
best <- function(f) min(replicate(5, cpu(system.time(f()))))
d <- dist(x)
cat(sprintf("nj alone                %.4f s CPU\n", best(function() nj(d))))
cat(sprintf("dist + nj               %.4f s CPU\n", best(function() nj(dist(x)))))
