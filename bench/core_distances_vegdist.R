# R's vegdist on data of the size of bench/core_distances.cpp: 1000 rows x 200 columns of
# abundance-like counts (about a third zeros); the second set has 2 % missing cells.
# Median of 5 runs, in milliseconds.
# Run: Rscript bench/core_distances_vegdist.R
suppressMessages(library(vegan))
set.seed(12345)
n <- 1000; p <- 200
x <- matrix(ifelse(runif(n * p) < 1/3, 0, rpois(n * p, 3)), n, p)
xm <- x; xm[runif(n * p) < 0.02] <- NA  # 2 % missing cells
time <- function(f) {
  t <- replicate(5, system.time(suppressWarnings(f()))[["elapsed"]])
  sprintf("%.1f ms", 1000 * median(t))
}
cat("euclidean", time(function() vegdist(x, "euclidean")), "\n")
cat("bray     ", time(function() vegdist(x, "bray")), "\n")
cat("jaccard  ", time(function() vegdist(x, "jaccard", binary = TRUE)), "\n")
cat("gower    ", time(function() vegdist(x, "gower")), "\n")
cat("with missing values (na.rm = TRUE):\n")
cat("euclidean", time(function() vegdist(xm, "euclidean", na.rm = TRUE)), "\n")
cat("bray     ", time(function() vegdist(xm, "bray", na.rm = TRUE)), "\n")
cat("gower    ", time(function() vegdist(xm, "gower", na.rm = TRUE)), "\n")
