# Reference values of multivariate_forms_test.cpp (R 4.2, MASS).
# Run: Rscript tests/analyses/multivariate/multivariate_forms_reference.R
# PERMANOVA's F and p come from the exact replay in ../rounding_slack_ties_reference.py.
options(digits = 15)
library(MASS)

# Discriminant analysis: three columns in three groups of four, in one unit and with x in mol/L
# (x 1E-3) and y in Pa (x 1E5). The eigenvalues of W^-1 B (solve without its tolerance, which
# refuses the mixed units) and lda's proportions of trace.
x <- c(3, 0, 8, 0, 2, 3, 0, 0, 2, 5, 3, 1); y <- c(5, 7, 5, 4, 6, 4, 5, 3, 3, 5, 5, 3)
z <- c(2, 4, 1, 5, 3, 3, 6, 2, 4, 1, 2, 5); g <- factor(rep(1:3, each = 4))
for (u in list(c(1, 1, 1), c(1e-3, 1e5, 1))) {
  d <- cbind(x = x * u[1], y = y * u[2], z = z * u[3])
  f <- lda(d, g)
  W <- Reduce(`+`, lapply(split(as.data.frame(d), g),
                          function(s) crossprod(scale(as.matrix(s), scale = FALSE))))
  gm <- scale(apply(d, 2, function(v) tapply(v, g, mean)), scale = FALSE)
  Bm <- crossprod(sqrt(4) * gm)
  cat("== lda, units", u, "\n")
  print(Re(eigen(solve(W, tol = 0) %*% Bm)$values))
  print(100 * f$svd^2 / sum(f$svd^2))
}

# Mantel: the correlation of the Euclidean distances of two blocks of 8 objects.
b1 <- cbind(c(3, 0, 8, 0, 2, 3, 0, 0), c(5, 7, 5, 4, 6, 4, 5, 3))
b2 <- cbind(c(4, 1, 9, 2, 2, 5, 1, 0), c(6, 6, 3, 4, 7, 4, 2, 3))
cat("== mantel r\n"); print(cor(as.vector(dist(b1)), as.vector(dist(b2))))

# PCA's iterative imputation on the correlation matrix, written out as pca_reference.R does:
# the stop is 1e-4 in the data's units when the widest column's deviation is 1 or more, else
# 1e-4 of that deviation.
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
    new <- t(a)[t(miss)]
    change <- sqrt(sum((prev - new)^2)); prev <- new
    if (change < stop || t == 100) return(list(a = a, iterations = t + 1))
    m <- colMeans(a)
    s <- if (correlation) apply(a, 2, sd) else rep(1, ncol(a))
    z <- sweep(sweep(a, 2, m), 2, s, "/")
  }
}
yi <- as.matrix(iris[, 1:4]); rownames(yi) <- NULL
yi[10, 2] <- NA; yi[120, 3] <- NA
for (unit in c(1, 1e-3)) {
  r <- impute(yi * unit, TRUE)
  ev <- prcomp(r$a, scale. = TRUE)$sdev^2
  cat("== iris (10,2), (120,3) missing x", unit, ", iterations", r$iterations, "\n")
  print(c(r$a[10, 2] / unit, r$a[120, 3] / unit), digits = 17)
  print(ev, digits = 17); print(100 * ev / sum(ev), digits = 17)
}
