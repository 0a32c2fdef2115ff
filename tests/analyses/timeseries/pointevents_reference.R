# Reference values of the point events tests (Rscript pointevents_reference.R).
t <- sort(c(1, 2.5, 3, 7, 8.2, 9, 15, 15.5, 20, 21, 21.3, 26))
N <- length(t); d <- diff(t); g <- mean(d); T <- t[N] - t[1] + g
M <- sum((1 - d / g)[d < g]) / (N - 1)
EM <- exp(-1) - 0.189 / (N - 1); sM <- 0.2427 / sqrt(N - 1); Z <- (M - EM) / sM
mbar <- mean(t - t[1] + g / 2); U <- (mbar - T / 2) / (T * sqrt(1 / (12 * N)))
print(c(g = g, T = T, M = M, EM = EM, Z = Z, pZ = 2 * pnorm(-abs(Z)), U = U,
        pU = 2 * pnorm(-abs(U))), digits = 15)
# The exact Monte Carlo probabilities, from 10^6 uniform series on [0, T).
set.seed(1); B <- 1e6
sims <- replicate(B, {
  x <- sort(runif(N, 0, T)); dx <- diff(x)
  c(abs((sum((1 - dx / g)[dx < g]) / (N - 1) - EM) / sM) >= abs(Z),
    abs((mean(x - x[1] + g / 2) - T / 2) / (T * sqrt(1 / (12 * N)))) >= abs(U))
})
print(rowMeans(sims), digits = 6)
