# Mardia's skewness on 400 rows of 100 columns (multinorm_calc_test.cpp, ManyColumns): the
# skewness is a chi-square of 171 700 df. The rows are pairs of uniforms of the minimal standard
# generator (s <- 16807 s mod (2^31 - 1) from 12345, u = s/(2^31 - 1)) turned into normal
# deviates by Box and Muller, sqrt(-2 ln u1) cos(2 pi u2), filled row by row.
# Rscript tests/analyses/multivariate/multinorm_manycolumns_reference.R
lcg <- function(k, seed = 12345) {
  x <- numeric(k); s <- seed
  for (i in 1:k) { s <- (16807 * s) %% 2147483647; x[i] <- s / 2147483647 }
  x
}
n <- 400; p <- 100
u <- lcg(2 * n * p)
z <- sqrt(-2 * log(u[seq(1, 2 * n * p, 2)])) * cos(2 * pi * u[seq(2, 2 * n * p, 2)])
X <- matrix(z, n, p, byrow = TRUE)
Xc <- scale(X, scale = FALSE); C <- crossprod(Xc) / (n - 1)
D <- Xc %*% solve(C) %*% t(Xc)
b1p <- sum(D^3) / n^2; df <- p * (p + 1) * (p + 2) / 6; A <- n * b1p / 6
k <- (p + 1) * (n + 1) * (n + 3) / (n * ((n + 1) * (p + 1) - 6))
cat(sprintf("b1p %.12g df %.12g A %.12g p %.12g Acorr %.12g pcorr %.12g\n", b1p, df, A,
            pchisq(A, df, lower.tail = FALSE), A * k, pchisq(A * k, df, lower.tail = FALSE)))
