# Reference values of the MANOVA tests (manova_calc_test.cpp, manova_e2e_test.cpp).
# Rscript tests/analyses/multivariate/manova_reference.R
options(digits = 10)
fit <- manova(as.matrix(iris[, 1:4]) ~ Species, data = iris)
print(summary(fit, test = "Wilks")$stats)
print(summary(fit, test = "Pillai")$stats)
# Pairwise Hotelling's T2 with the pooled within-group covariance of all three species.
X <- as.matrix(iris[, 1:4]); g <- iris$Species
W <- crossprod(residuals(lm(X ~ g)))
C <- W / (nrow(X) - nlevels(g))
m <- apply(X, 2, function(v) tapply(v, g, mean))
n <- 4
for (a in 2:3) for (b in 1:(a - 1)) {
  d <- m[a, ] - m[b, ]
  d2 <- as.numeric(t(d) %*% solve(C) %*% d)
  ma <- 50; mb <- 50
  df2 <- ma + mb - n - 1
  F <- ma * mb * df2 * d2 / ((ma + mb) * (ma + mb - 2) * n)
  cat(a, b, "d2", d2, "F", F, "p", pf(F, n, df2, lower.tail = FALSE), "\n")
}
# Small data set: the first 5 rows of each species, 2 variables (sepal length, petal length).
s <- iris[c(1:5, 51:55, 101:105), c(1, 3, 5)]
fit2 <- manova(cbind(Sepal.Length, Petal.Length) ~ Species, data = s)
print(summary(fit2, test = "Wilks")$stats)
print(summary(fit2, test = "Pillai")$stats)
X <- as.matrix(s[, 1:2]); g <- droplevels(s$Species)
C <- crossprod(residuals(lm(X ~ g))) / (nrow(X) - 3)
m <- apply(X, 2, function(v) tapply(v, g, mean))
for (a in 2:3) for (b in 1:(a - 1)) {
  d <- m[a, ] - m[b, ]
  d2 <- as.numeric(t(d) %*% solve(C) %*% d)
  df2 <- 5 + 5 - 2 - 1
  F <- 25 * df2 * d2 / (10 * 8 * 2)
  cat(a, b, "d2", d2, "p", pf(F, 2, df2, lower.tail = FALSE), "\n")
}
