# Reference values of the point events spectrum (Rscript pointspectrum_reference.R).
t <- c(0.3, 2.1, 3.9, 6.2, 8.0, 9.7, 12.1, 14.0, 15.8, 18.1)
N <- length(t); T <- t[N] - t[1]; g <- T / (N - 1)
P <- g + (1:500) * (T / 3 - g) / 500
stat <- function(x, P, wrap) {
  K <- trunc(T / P); phiK <- (T - K * P) * 2 * pi / P
  th <- 2 * pi * x / P; th <- th - 2 * pi * trunc(th / (2 * pi))
  u <- ifelse(wrap & th < phiK, K / (K + 1), 1)
  S <- sum(u * sin(th)) / sum(u); C <- sum(u * cos(th)) / sum(u)
  c(R = sqrt(S^2 + C^2), phase = atan2(S, C) * P / (2 * pi))
}
for (i in c(1, 100, 250, 500)) for (wrap in c(TRUE, FALSE)) {
  s <- stat(t - t[1], P[i], wrap)
  cat(i, wrap, format(P[i], digits = 15), format(s[1], digits = 15),
      format(s[2] + t[1], digits = 15), "\n")
}
# The 95 % level at period 1 and 500 (wrapping on) from 100000 series of each gamma shape, and
# the spread of the 950th of 1000 (the standard deviation of 200 such estimates).
set.seed(2)
sim <- function(k) {
  if (k == 1) return(runif(N) * T)
  x <- c(0, cumsum(rgamma(N - 1, shape = k))); x * T / x[N]
}
for (k in 1:3) for (i in c(1, 500)) {
  r <- replicate(100000, stat(sim(k), P[i], TRUE)[1])
  est <- replicate(200, sort(sample(r, 1000))[950])
  cat("k", k, "period", i, "q95", format(quantile(r, 0.95), digits = 6), "sd", format(sd(est), digits = 3), "\n")
}
# The last event lies at the end of the span, at phase phi_K itself (exactly, whatever the
# rounding of 2 pi x / P), so it is not below phi_K and keeps weight 1. Periods 3, 6 and 7 are
# ones where the rounded phase of the last event falls just below phi_K.
x <- t - t[1]
stat_end <- function(p) {
  K <- trunc(T / p); phiK <- (T - K * p) * 2 * pi / p
  th <- 2 * pi * x / p; th <- th - 2 * pi * trunc(th / (2 * pi))
  u <- ifelse(th < phiK, K / (K + 1), 1); u[N] <- 1
  S <- sum(u * sin(th)) / sum(u); C <- sum(u * cos(th)) / sum(u)
  c(R = sqrt(S^2 + C^2), phase = atan2(S, C) * p / (2 * pi) + t[1])
}
for (i in c(3, 6, 7)) cat(i, format(P[i], digits = 15), format(stat_end(P[i]), digits = 15), "\n")
