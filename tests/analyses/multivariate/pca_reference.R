# Reference values of pca_calc_test.cpp and pca_window_test.cpp (R 4.2, vegan 2.6).
# Run: Rscript tests/analyses/multivariate/pca_reference.R
# Eigenvectors are signed as the program signs them: each column's coefficients sum to >= 0,
# and the scores follow the signs.
options(digits = 17)
suppressMessages(library(vegan))

signed <- function(p) {
  s <- ifelse(colSums(p$rotation) < 0, -1, 1)
  p$rotation <- sweep(p$rotation, 2, s, "*")
  p$x <- sweep(p$x, 2, s, "*")
  p
}
show <- function(label, p, rows) {
  cat("==", label, "\n")
  cat("eigenvalues\n"); print(p$sdev^2)
  cat("percent\n"); print(100 * p$sdev^2 / sum(p$sdev^2))
  cat("rotation\n"); print(p$rotation)
  cat("scores of rows", rows, "\n"); print(p$x[rows, , drop = FALSE])
}

x <- as.matrix(iris[, 1:4])
pc <- signed(prcomp(x))
show("iris, variance-covariance", pc, c(1, 51, 150))
# Correlation loadings: the correlation of each variable with the scores.
cat("correlation loadings, covariance PCA\n"); print(cor(x, pc$x))
pr <- signed(prcomp(x, scale. = TRUE))
show("iris, correlation", pr, c(1, 51, 150))
cat("scores with eigenvalue scale (x / sdev), correlation, rows 1 and 150\n")
print(sweep(pr$x, 2, pr$sdev, "/")[c(1, 150), ])

# More columns than rows: 5 rows of the first 8 columns of mtcars.
w <- as.matrix(mtcars[1:5, 1:8])
pw <- signed(prcomp(w))
cat("== mtcars[1:5, 1:8], variance-covariance\n")
print(pw$sdev[1:4]^2)
print(pw$rotation[, 1])
print(pw$x[, 1])

# Broken stick of 4 and 7 components in percent.
cat("== bstick\n"); print(bstick(4, 100)); print(bstick(7, 100))

# Iterative imputation, the program's algorithm written out with R's svd. The change of the
# estimates is measured in the data's units and the stop is 1e-4 there, as the method writes it,
# whenever the widest column (the largest standard deviation of a column's known values) has a
# deviation of 1 or more; below, the stop is 1e-4 of that deviation, so that data in mol/L
# converge as well.
impute <- function(a, correlation) {
  miss <- is.na(a)
  m <- colMeans(a, na.rm = TRUE)
  sds <- apply(a, 2, sd, na.rm = TRUE)
  stop <- if (max(sds) >= 1) 1e-4 else 1e-4 * max(sds)
  s <- if (correlation) sds else rep(1, ncol(a))
  z <- sweep(sweep(a, 2, m), 2, s, "/"); z[miss] <- 0
  prev <- rep(0, sum(miss))
  for (t in 0:100) {
    d <- svd(z)
    rec <- d$u[, 1:2] %*% diag(d$d[1:2]) %*% t(d$v[, 1:2])
    z[miss] <- rec[miss]
    a <- sweep(sweep(z, 2, s, "*"), 2, m, "+")
    # cells row by row
    new <- t(a)[t(miss)]
    change <- sqrt(sum((prev - new)^2)); prev <- new
    if (change < stop || t == 100) return(list(a = a, iterations = t + 1))
    m <- colMeans(a)
    s <- if (correlation) apply(a, 2, sd) else rep(1, ncol(a))
    z <- sweep(sweep(a, 2, m), 2, s, "/")
  }
}
y <- as.matrix(iris[c(1:6, 51:56, 101:106), 1:4])
rownames(y) <- NULL
y[2, 3] <- NA; y[8, 1] <- NA; y[15, 4] <- NA; y[15, 2] <- NA
for (corr in c(FALSE, TRUE)) {
  r <- impute(y, corr)
  cat("== imputation, correlation =", corr, ", iterations", r$iterations, "\n")
  print(c(r$a[2, 3], r$a[8, 1], r$a[15, 2], r$a[15, 4]))
}

# The same 20 x 4 concentrations in mol/L and x 1E7 with two cells missing: the imputation, and
# the share of PC 1 of the variance-covariance analysis of the filled matrix. In mol/L the stop
# is 1e-4 of the widest deviation; x 1E7 the deviations exceed 1 and the stop is 1e-4 itself.
conc <- matrix(c(
  3.23, 2.02, 4.43, 1.59,  1.47, 1.00, 2.25, 0.87,  1.78, 1.03, 2.57, 1.08,
  1.66, 1.65, 2.69, 0.74,  1.64, 0.95, 2.40, 1.01,  1.54, 1.18, 2.41, 0.89,
  2.45, 1.57, 3.52, 1.30,  2.00, 1.35, 2.96, 1.12,  1.98, 1.74, 3.10, 0.95,
  3.07, 2.21, 4.36, 1.43,  2.09, 1.78, 3.20, 0.96,  3.43, 2.17, 4.63, 1.61,
  3.15, 2.16, 4.39, 1.44,  2.15, 1.61, 3.28, 1.01,  2.91, 2.15, 4.17, 1.23,
  2.18, 1.75, 3.30, 0.94,  1.65, 1.03, 2.39, 0.93,  1.74, 1.63, 2.83, 0.74,
  1.98, 1.53, 3.01, 0.97,  2.53, 1.73, 3.55, 1.37), ncol = 4, byrow = TRUE)
for (unit in c(1e-3, 1e4)) {
  cm <- conc * unit  # 1E-3 mol/L, and the same x 1E7
  cm[4, 2] <- NA; cm[13, 4] <- NA
  r <- impute(cm, FALSE)
  ev <- prcomp(r$a)$sdev^2
  cat("== concentrations x", unit, ", iterations", r$iterations, "\n")
  print(c(r$a[4, 2] / unit, r$a[13, 4] / unit, 100 * ev[1] / sum(ev)))
}

# The whole of iris with cells (10, 2) and (120, 3) missing, on the correlation matrix: the
# stop of 1e-4 in the data's units (the widest deviation is 1.765), and the same data / 1000
# (mol/L), where the stop is 1e-4 of the widest deviation.
yi <- as.matrix(iris[, 1:4]); rownames(yi) <- NULL
yi[10, 2] <- NA; yi[120, 3] <- NA
for (unit in c(1, 1e-3)) {
  r <- impute(yi * unit, TRUE)
  ev <- prcomp(r$a, scale. = TRUE)$sdev^2
  cat("== iris (10,2), (120,3) missing x", unit, ", correlation, iterations", r$iterations, "\n")
  print(c(r$a[10, 2] / unit, r$a[120, 3] / unit)); print(ev); print(100 * ev / sum(ev))
}

# Pearson correlation of two columns (corrvec).
cat("== cor\n"); print(cor(x[, 1], x[, 3]))

# Bootstrap of the correlation PCA of iris: the program's algorithm (rows drawn with
# replacement, axes matched to the analysis' by the correlation of their coefficients, signed
# alike) with 20 000 replicates; the 2.5 % and 97.5 % quantiles of the shares and of the
# coefficients of PC 1, against which the program's 2000 replicates are checked within their
# Monte Carlo error.
set.seed(1)
V <- pr$rotation
B <- 20000
P <- matrix(0, B, 4); L1 <- matrix(0, B, 4)
for (b in 1:B) {
  z <- scale(x[sample(nrow(x), replace = TRUE), ])
  d <- svd(z); lambda <- d$d^2 / (nrow(x) - 1); Vb <- d$v
  for (k in 1:4) {
    cands <- k:4
    c <- cands[which.max(abs(sapply(cands, function(c) cor(Vb[, c], V[, k]))))]
    if (c != k) { lambda[c(k, c)] <- lambda[c(c, k)]; Vb[, c(k, c)] <- Vb[, c(c, k)] }
  }
  for (k in 1:4) if (cor(Vb[, k], V[, k]) < 0) Vb[, k] <- -Vb[, k]
  P[b, ] <- 100 * lambda / sum(lambda); L1[b, ] <- Vb[, 1]
}
cat("== bootstrap quantiles of the shares (rows 2.5 %, 97.5 %)\n")
print(apply(P, 2, quantile, c(0.025, 0.975)))
cat("== bootstrap quantiles of the PC 1 coefficients\n")
print(apply(L1, 2, quantile, c(0.025, 0.975)))
