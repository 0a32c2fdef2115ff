# R's prcomp on data of the kind and size of bench/multivariate_pca.cpp: 2000 rows x 500
# columns of normal deviates with two strong directions; scores on every component (retx).
# Median of 5 runs, in milliseconds.
# Run: Rscript bench/multivariate_pca_prcomp.R
set.seed(1)
m <- 2000; n <- 500
f1 <- rnorm(m); f2 <- rnorm(m); j <- 1:n
x <- matrix(rnorm(m * n), m, n) + 3 * outer(f1, (j %% 7) / 7) + 2 * outer(f2, (j %% 5) / 5)
time <- function(f) {
  t <- replicate(5, system.time(f())[["elapsed"]])
  sprintf("%.0f ms", 1000 * median(t))
}
cat("prcomp 2000 x 500, covariance ", time(function() prcomp(x)), "\n")
cat("prcomp 2000 x 500, correlation", time(function() prcomp(x, scale. = TRUE)), "\n")
