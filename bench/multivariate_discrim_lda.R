# R's lda (MASS) on data of the kind and size of bench/multivariate_discrim.cpp: 10 000 rows of
# 200 normal deviates in 4 groups whose means differ on a few columns, as a user runs it: the
# discriminant axes with the scores and classes of every row, then the leave-one-out classes.
# Run: Rscript bench/multivariate_discrim_lda.R
library(MASS)
set.seed(1)
N <- 10000; n <- 200; G <- 4
g <- factor((0:(N - 1)) %% G + 1)
x <- matrix(rnorm(N * n), N, n) + 0.5 * outer(as.integer(g), 1:n, function(h, j) j %% 10 == h)
time <- function(f) sprintf("%.0f ms", 1000 * system.time(f())[["elapsed"]])
cat("lda and its scores and classes, 10000 x 200:",
    time(function() { fit <- lda(x, g, prior = rep(1 / G, G)); predict(fit) }), "\n")
cat("lda leave-one-out (CV = TRUE), 10000 x 200:",
    time(function() lda(x, g, prior = rep(1 / G, G), CV = TRUE)), "\n")
