# Reference values of the point events end-to-end tests (Rscript pointevents_reference.R):
# the British coal-mining disasters 1851-1962 (boot::coal; Jarrett 1979), dates to 3 decimals
# as in tests/data/coal_disasters.tsv.
t <- sort(read.delim("../data/coal_disasters.tsv")$Date)
N <- length(t); d <- diff(t); g <- mean(d); T <- t[N] - t[1] + g
M <- sum((1 - d / g)[d < g]) / (N - 1)
EM <- exp(-1) - 0.189 / (N - 1); sM <- 0.2427 / sqrt(N - 1); Z <- (M - EM) / sM
U <- (mean(t - t[1] + g / 2) - T / 2) / (T * sqrt(1 / (12 * N)))
print(signif(c(g = g, M = M, EM = EM, Z = Z, pZ = 2 * pnorm(-abs(Z)), U = U,
               pU = 2 * pnorm(-abs(U))), 5))
# The dates multiplied by 9E304 (as the expression evaluator writes them, 15 digits): the mean
# waiting time.
x <- as.numeric(sprintf("%.15g", t * 9e304)); print(signif((x[N] - x[1]) / (N - 1), 5))
# The spectrum: periods and R (wrapping on) at trial periods 1, 250 and 500.
Tspan <- t[N] - t[1]; gs <- Tspan / (N - 1); P <- gs + (1:500) * (Tspan / 3 - gs) / 500
stat <- function(x, P) {
  K <- trunc(Tspan / P); phiK <- (Tspan - K * P) * 2 * pi / P
  th <- 2 * pi * x / P; th <- th - 2 * pi * trunc(th / (2 * pi))
  u <- ifelse(th < phiK, K / (K + 1), 1)
  # The last event ends the span: its phase is phiK itself, not below it, whatever the rounding
  # of th (at period 250 th rounds to just below phiK).
  u[length(x)] <- 1
  S <- sum(u * sin(th)) / sum(u); C <- sum(u * cos(th)) / sum(u)
  c(P = P, R = sqrt(S^2 + C^2), phase = atan2(S, C) * P / (2 * pi) + t[1])
}
for (i in c(1, 250, 500)) print(signif(stat(t - t[1], P[i]), 6), digits = 6)
