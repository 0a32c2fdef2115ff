# BM_PcoAtLimit of multivariate_pairwise_limits.cpp in R: cmdscale of the Euclidean distances
# of the same 5000 x 20 count table (20 axes, eigenvalues kept). CPU seconds (user + system).
# Run on one core: taskset -c 2 Rscript bench/multivariate_pairwise_limits_cmdscale.R
tab <- function(rows, cols, m) {
  v <- numeric(rows * cols); x <- 12345
  for (k in seq_along(v)) { x <- (16807 * x) %% 2147483647; v[k] <- floor(m * (x / 2147483647)^2) }
  matrix(v, rows, cols, byrow = TRUE)
}
cpu <- function(t) t[["user.self"]] + t[["sys.self"]]
for (n in c(2000, 5000)) {
  x <- tab(n, 20, 23)
  t <- cpu(system.time(p <- cmdscale(dist(x), k = 20, eig = TRUE)))
  cat(sprintf("cmdscale %d: %.2f s (first eigenvalue %.8g)\n", n, t, p$eig[1]))
}
