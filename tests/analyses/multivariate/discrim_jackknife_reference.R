# Jackknifed classes of the discriminant analysis by a direct leave-one-out (discrim_calc_test.cpp):
# for each row of known group, the means and the pooled within-group covariance (divisor
# Nk - G - 1) of the other rows with a known group are recomputed and inverted, a group left
# without rows takes the mean of those rows, and the row goes to the group of least squared
# Mahalanobis distance (the first on a tie). On iris this agrees with MASS::lda(CV = TRUE) with
# equal priors.
# Rscript tests/analyses/multivariate/discrim_jackknife_reference.R
library(MASS)
jackknifed <- function(X, g, G) {
  known <- which(!is.na(g))
  Nk <- length(known)
  out <- rep(NA_integer_, nrow(X))
  for (r in known) {
    others <- setdiff(known, r)
    cm <- colMeans(X[others, , drop = FALSE])
    means <- t(sapply(1:G, function(h) {
      rows <- others[g[others] == h]
      if (length(rows) == 0) cm else colMeans(X[rows, , drop = FALSE])
    }))
    W <- matrix(0, ncol(X), ncol(X))
    for (i in others) { d <- X[i, ] - means[g[i], ]; W <- W + d %o% d }
    Si <- solve(W / (Nk - G - 1))
    d2 <- sapply(1:G, function(h) { v <- X[r, ] - means[h, ]; sum(v * (Si %*% v)) })
    out[r] <- which.min(d2)
  }
  out
}
resubstituted <- function(X, g, G) {
  known <- which(!is.na(g))
  means <- t(sapply(1:G, function(h) colMeans(X[known[g[known] == h], , drop = FALSE])))
  W <- matrix(0, ncol(X), ncol(X))
  for (i in known) { d <- X[i, ] - means[g[i], ]; W <- W + d %o% d }
  Si <- solve(W / (length(known) - G))
  sapply(1:nrow(X), function(r) which.min(sapply(1:G, function(h) {
    v <- X[r, ] - means[h, ]; sum(v * (Si %*% v)) })))
}

# Iris: misclassified rows, and the same classes from lda's leave-one-out.
X <- as.matrix(iris[, 1:4]); g <- as.integer(iris$Species)
jk <- jackknifed(X, g, 3)
cat("iris jackknifed misclassified:", which(jk != g), "\n")
cv <- as.integer(lda(X, iris$Species, prior = c(1, 1, 1) / 3, CV = TRUE)$class)
cat("iris equals lda CV:", all(cv == jk), "\n")

# Ten flowers of each species, flower 150 alone in a fourth group, flower 75 of unknown group.
rows <- c(1:10, 51:60, 101:110, 150, 75)
Xs <- X[rows, ]; gs <- c(g[rows][1:30], 4, NA)
cat("subset jackknifed:", jackknifed(Xs, gs, 4), "\n")
cat("subset classified:", resubstituted(Xs, gs, 4), "\n")

# 90 rows of 6 columns in 5 groups from the minimal standard generator: row i, column j is
# u + 0.35 [j == g or j == g + 1], u the next uniform, the rows in order, group (i - 1) %% 5 + 1.
lcg <- function(k, seed = 12345) {
  x <- numeric(k); s <- seed
  for (i in 1:k) { s <- (16807 * s) %% 2147483647; x[i] <- s / 2147483647 }
  x
}
u <- matrix(lcg(90 * 6), 90, 6, byrow = TRUE)
gl <- (0:89) %% 5 + 1
Xl <- u + 0.35 * t(sapply(gl, function(h) (1:6 == h) | (1:6 == h + 1)))
jl <- jackknifed(Xl, gl, 5); cl <- resubstituted(Xl, gl, 5)
cat("generated jackknifed:", jl, "\n")
cat("generated classified:", cl, "\n")
cat("generated rows whose jackknifed class differs:", which(jl != cl), "\n")
