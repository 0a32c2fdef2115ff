# Reference values of two-block partial least squares (pls_calc_test.cpp, pls_e2e_test.cpp):
# the singular value decomposition of the cross-covariance (cross-correlation) matrix.
# Rscript tests/analyses/multivariate/pls_reference.R
options(digits = 10)
X1 <- as.matrix(iris[, 1:2]); X2 <- as.matrix(iris[, 3:4])
s <- svd(cov(X1, X2))
cat("covariance: d", s$d, "\nu", s$u, "\nv", s$v, "\n")
cat("% covar", 100 * s$d^2 / sum(s$d^2), "\n")
sd1 <- apply(X1, 2, sd); sd2 <- apply(X2, 2, sd)
cat("sq covar %", 100 * sum(s$d^2) / sum(outer(sd1, sd2)^2), "\n")
sc <- scale(X1, scale = FALSE) %*% s$u
cat("block-1 scores of row 1", sc[1, ], "\n")
r <- svd(cor(X1, X2))
cat("correlation: d", r$d, "\nsq covar %", 100 * sum(r$d^2) / 4, "\n")
