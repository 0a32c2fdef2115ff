# Reference values for unisummary_test.cpp: statistics, jackknife accelerations and Monte Carlo
# brackets of the bootstrap limits of a small published sample.
# Run: Rscript tests/analyses/univariate/unisummary_reference.R
library(e1071)
x <- sort(na.omit(airquality$Ozone[1:12]))  # 41 36 12 18 NA 28 23 19 8 NA 7 16
n <- length(x)

# The ten resampled statistics, in the window's order.
stats10 <- function(x) {
  n <- length(x); s <- if (n > 1) sd(x) else 0
  q <- quantile(x, c(.25, .75), type = 6, names = FALSE)
  c(mean(x), s, s^2, median(x), q,
    if (n > 2 && s > 0) skewness(x, type = 2) else 0,
    if (s == 0) 0 else if (n > 3) kurtosis(x, type = 2) else sum(((x - mean(x)) / s)^4) / n - 3,
    if (all(x > 0)) exp(mean(log(x))) else 0,
    100 * s / mean(x))
}
theta <- stats10(x)

# Jackknife accelerations, a = sum d^3 / (6 (sum d^2)^1.5), d = mean - theta_i.
jack <- t(sapply(1:n, function(i) stats10(x[-i])))
accel <- apply(jack, 2, function(t) { d <- mean(t) - t; sum(d^3) / (6 * sum(d^2)^1.5) })

# Bootstrap distribution from many resamples, the statistics vectorised over sorted rows.
set.seed(1)
B <- 400000
M <- matrix(sample(x, B * n, replace = TRUE), B, n)
M <- t(apply(M, 1, sort))
m <- rowMeans(M); v <- rowSums((M - m)^2) / (n - 1); s <- sqrt(v)
Z <- (M - m) / s
sk <- ifelse(s > 0, n / ((n - 1) * (n - 2)) * rowSums(Z^3), 0)
ku <- ifelse(s > 0, n * (n + 1) / ((n - 1) * (n - 2) * (n - 3)) * rowSums(Z^4) -
             3 * (n - 1)^2 / ((n - 2) * (n - 3)), 0)
h25 <- (n + 1) * .25; k25 <- floor(h25); h75 <- (n + 1) * .75; k75 <- floor(h75)
R <- cbind(m, s, v, (M[, n / 2] + M[, n / 2 + 1]) / 2,
           M[, k25] + (h25 - k25) * (M[, k25 + 1] - M[, k25]),
           M[, k75] + (h75 - k75) * (M[, k75 + 1] - M[, k75]),
           sk, ku, exp(rowMeans(log(M))), 100 * s / m)

# The limits of a run with 9999 replicates lie, with high probability, between the quantiles
# at alpha -+ delta of the bootstrap distribution (4 standard errors of an order statistic's
# coverage, plus room for the Monte Carlo error of z0 in BCa).
Bw <- 9999
bracket <- function(t, alpha, extra = 0) {
  d <- 4 * sqrt(alpha * (1 - alpha) / Bw) + extra
  quantile(t, c(max(alpha - d, 0), min(alpha + d, 1)), type = 1, names = FALSE)
}
z <- 1.959964
for (k in 1:10) {
  t <- R[, k]
  pl <- bracket(t, .025); pu <- bracket(t, .975)
  z0 <- qnorm(mean(t < theta[k]))
  a1 <- pnorm(z0 + (z0 - z) / (1 - accel[k] * (z0 - z)))
  a2 <- pnorm(z0 + (z0 + z) / (1 - accel[k] * (z0 + z)))
  bl <- bracket(t, a1, .004); bu <- bracket(t, a2, .004)
  cat(sprintf("{%.12g, %.12g, {%.10g, %.10g}, {%.10g, %.10g}, {%.10g, %.10g}, {%.10g, %.10g}},\n",
              theta[k], accel[k], pl[1], pl[2], pu[1], pu[2], bl[1], bl[2], bu[1], bu[2]))
}
