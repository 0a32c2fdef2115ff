# Reference values of Box's M test (boxm_calc_test.cpp, boxm_e2e_test.cpp), by hand:
# M = (N - G) ln|S_pooled| - sum (n_i - 1) ln|S_i|, with the F approximation of Box (1949).
# Rscript tests/analyses/multivariate/boxm_reference.R
options(digits = 10)
boxM <- function(X, g) {
  g <- droplevels(as.factor(g)); N <- nrow(X); G <- nlevels(g); p <- ncol(X)
  ni <- table(g); S <- lapply(levels(g), function(l) cov(X[g == l, , drop = FALSE]))
  Sp <- Reduce(`+`, Map(function(s, n) (n - 1) * s, S, ni)) / (N - G)
  M <- (N - G) * log(det(Sp)) - sum((ni - 1) * sapply(S, function(s) log(det(s))))
  s1 <- sum(1 / (ni - 1)); s2 <- sum(1 / (ni - 1)^2)
  df1 <- (G - 1) * p * (p + 1) / 2
  c1 <- (2 * p^2 + 3 * p - 1) / (6 * (p + 1) * (G - 1)) * (s1 - 1 / (N - G))
  c2 <- (p - 1) * (p + 2) / (6 * (G - 1)) * (s2 - 1 / (N - G)^2)
  df2 <- (df1 + 2) / abs(c2 - c1^2)
  F <- M * (1 - c1 - df1 / df2) / df1
  chi <- M * (1 - c1)
  c(M = M, F = F, df1 = df1, df2 = df2, p = pf(F, df1, df2, lower.tail = FALSE),
    chisq = chi, pchisq = pchisq(chi, df1, lower.tail = FALSE))
}
print(boxM(as.matrix(iris[, 1:4]), iris$Species))
# Sepal length and width of versicolor against virginica: a moderate p, and its permutation p
# from 100000 random relabellings.
s <- iris[51:150, ]
X <- as.matrix(s[, 1:2]); g <- droplevels(s$Species)
obs <- boxM(X, g)
print(obs)
set.seed(1)
perm <- replicate(100000, boxM(X, sample(g))["M"])
cat("permutation p:", mean(perm >= obs["M"]), "\n")
