# Reference values of the offset and scale table (offset_scale_scalets_test.cpp): the twelve
# rows of four columns as the test writes them, each statistic by its textbook formula or R's
# own routine. Run: Rscript tests/analyses/offset_scale_scalets_reference.R
X <- matrix(c(2.1, 3.4, 1.9, 5.2,  3.3, 2.8, 4.1, 4.4,  4.0, 4.9, 3.2, 3.1,  1.5, 2.2, 2.7, 6.0,
              5.2, 5.5, 4.4, 2.5,  3.8, 3.1, 5.0, 3.6,  2.9, 4.2, 2.2, 4.9,  4.6, 3.9, 3.8, 2.8,
              3.1, 2.5, 3.5, 4.1,  5.9, 4.8, 4.9, 2.2,  1.2, 1.9, 1.4, 5.8,  4.4, 5.1, 3.9, 3.3),
            ncol = 4, byrow = TRUE)
n <- nrow(X); x <- X[, 1]; y <- X[, 2]
out <- function(name, v) cat(sprintf("%-30s %.16g\n", name, v))
# Autocorrelation at lag L: Pearson's r of x[1..n-L] with x[1+L..n].
out("autocorr lag 1", cor(x[1:(n - 1)], x[2:n]))
out("autocorr lag 2", cor(x[1:(n - 2)], x[3:n]))
# Cross correlation at lag L: the pairs (x[s + L], y[s]).
c0 <- cor.test(x, y); c1 <- cor.test(x[2:n], y[1:(n - 1)])
out("crosscorr lag 0 r", c0$estimate); out("crosscorr lag 0 p", c0$p.value)
out("crosscorr lag 1 r", c1$estimate); out("crosscorr lag 1 p", c1$p.value)
# Normality of column 1.
sw <- shapiro.test(x); out("Shapiro-Wilk W", sw$statistic); out("Shapiro-Wilk p", sw$p.value)
z <- sort((x - mean(x)) / sd(x)); i <- seq_len(n)
A2 <- -n - mean((2 * i - 1) * (log(pnorm(z)) + log(1 - pnorm(rev(z)))))
As <- A2 * (1 + 0.75 / n + 2.25 / n^2)
pA <- if (As <= 0.2) 1 - exp(-13.436 + 101.14 * As - 223.73 * As^2) else
      if (As <= 0.34) 1 - exp(-8.318 + 42.796 * As - 59.938 * As^2) else
      if (As < 0.6) exp(0.9177 - 4.279 * As - 1.38 * As^2) else
      exp(1.2937 - 5.709 * As + 0.0186 * As^2)
out("Anderson-Darling A2", A2); out("Anderson-Darling p", pA)
d <- x - mean(x); m2 <- mean(d^2); m3 <- mean(d^3); m4 <- mean(d^4)
JB <- n / 6 * ((m3 / m2^1.5)^2 + (m4 / m2^2 - 3)^2 / 4)
out("Jarque-Bera JB", JB); out("Jarque-Bera p", pchisq(JB, 2, lower.tail = FALSE))
# Principal components: eigenvalues of the covariance and correlation matrices.
ev <- prcomp(X)$sdev^2; out("PCA cov eigenvalue 1", ev[1]); out("PCA cov eigenvalue 2", ev[2])
ec <- prcomp(X, scale. = TRUE)$sdev^2
out("PCA corr eigenvalue 1", ec[1]); out("PCA corr eigenvalue 2", ec[2])
# Principal coordinates of Euclidean distances, c = 2.
pc <- cmdscale(dist(X), k = 3, eig = TRUE)$eig
out("PCoA eigenvalue 1", pc[1]); out("PCoA eigenvalue 2", pc[2])
out("PCoA percent 1", 100 * pc[1] / sum(abs(pc)))
# Two-block partial least squares, blocks columns 1-2 and 3-4.
pls <- function(R12, perfect) {
    s <- svd(R12)$d
    c(s[1], 100 * s[1]^2 / sum(s^2), 100 * sum(s^2) / perfect)
}
sdv <- apply(X, 2, sd)
v <- pls(cov(X[, 1:2], X[, 3:4]), sum(outer(sdv[1:2], sdv[3:4])^2))
out("PLS cov singular value 1", v[1]); out("PLS cov percent 1", v[2]); out("PLS cov sqcovar", v[3])
v <- pls(cor(X[, 1:2], X[, 3:4]), 4)
out("PLS corr singular value 1", v[1]); out("PLS corr percent 1", v[2]); out("PLS corr sqcovar", v[3])
# Principal components on the covariance matrix, axes turned to a non-negative sum: the
# correlation of column 1 with axis 1, and row 1's score on axis 1 over the axis' deviation.
p <- prcomp(X); turn <- sign(colSums(p$rotation))
out("PCA correlation loading 1,1", cor(X[, 1], p$x[, 1] * turn[1]))
out("PCA scaled score 1,1", p$x[1, 1] * turn[1] / p$sdev[1])
# Principal coordinates with the exponent c = 4: the double-centred -D^4/2.
J <- diag(n) - 1 / n; e4 <- eigen(J %*% (-0.5 * as.matrix(dist(X))^4) %*% J, symmetric = TRUE)$values
out("PCoA c=4 percent 1", 100 * e4[1] / sum(abs(e4)))
