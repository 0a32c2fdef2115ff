# Reference values of the multivariate normality tests (multinorm_calc_test.cpp,
# multinorm_window_test.cpp, multinorm_e2e_test.cpp), by hand: Mardia's skewness and kurtosis
# with the covariance divisor n - 1, and the Doornik-Hansen omnibus test (Doornik and Hansen
# 2008) on the variables standardised and rotated by R^(-1/2).
# Rscript tests/analyses/multivariate/multinorm_reference.R
options(digits = 10)
tests <- function(X) {
  X <- as.matrix(X); n <- nrow(X); p <- ncol(X)
  Xc <- scale(X, scale = FALSE)
  C <- crossprod(Xc) / (n - 1)
  D <- Xc %*% solve(C) %*% t(Xc)
  b1 <- sum(D^3) / n^2; b2 <- sum(diag(D)^2) / n
  df <- p * (p + 1) * (p + 2) / 6
  A <- n * b1 / 6
  k <- (p + 1) * (n + 1) * (n + 3) / (n * ((n + 1) * (p + 1) - 6))
  z <- (b2 - p * (p + 2)) / sqrt(8 * p * (p + 2) / n)
  R <- cov2cor(C); e <- eigen(R, symmetric = TRUE)
  Rih <- e$vectors %*% diag(1 / sqrt(e$values)) %*% t(e$vectors)
  Y <- Xc %*% diag(1 / sqrt(diag(C))) %*% Rih
  Ep <- 0
  for (a in 1:p) {
    y <- Y[, a]
    rb1 <- sqrt(n) * sum(y^3) / sum(y^2)^1.5; bb1 <- rb1^2; bb2 <- n * sum(y^4) / sum(y^2)^2
    beta <- 3 * (n^2 + 27 * n - 70) * (n + 1) * (n + 3) / ((n - 2) * (n + 5) * (n + 7) * (n + 9))
    w2 <- sqrt(2 * (beta - 1)) - 1
    delta <- 1 / sqrt(log(sqrt(w2)))
    yy <- rb1 * sqrt((w2 - 1) / 2 * (n + 1) * (n + 3) / (6 * n - 12))
    z1 <- delta * log(yy + sqrt(yy^2 + 1))
    d <- (n - 3) * (n + 1) * (n^2 + 15 * n - 4)
    aa <- (n - 2) * (n + 5) * (n + 7) * (n^2 + 27 * n - 70) / (6 * d)
    cc <- (n - 7) * (n + 5) * (n + 7) * (n^2 + 2 * n - 5) / (6 * d)
    kk <- (n + 5) * (n + 7) * (n^3 + 37 * n^2 + 11 * n - 313) / (12 * d)
    alpha <- aa + bb1 * cc
    chi <- abs(2 * kk * (bb2 - 1 - bb1))
    z2 <- ((chi / (2 * alpha))^(1 / 3) - 1 + 1 / (9 * alpha)) * sqrt(9 * alpha)
    Ep <- Ep + z1^2 + z2^2
  }
  c(b1p = b1, A = A, pA = pchisq(A, df, lower.tail = FALSE), Ac = A * k,
    pAc = pchisq(A * k, df, lower.tail = FALSE), b2p = b2, z = z, pz = 2 * pnorm(-abs(z)),
    Ep = Ep, pEp = pchisq(Ep, 2 * p, lower.tail = FALSE))
}
print(tests(iris[1:50, 1:3]))
# Within species: the residuals from the species means of all 150 flowers.
X <- as.matrix(iris[, 1:4]); res <- X - apply(X, 2, function(v) ave(v, iris$Species))
print(tests(res))
# All four measurements of the 150 flowers (multinorm_e2e_test.cpp).
print(tests(iris[, 1:4]))
