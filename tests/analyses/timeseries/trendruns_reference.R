# Reference numbers of mannkendall_calc_test.cpp and runs_calc_test.cpp.
# Run: Rscript tests/analyses/timeseries/trendruns_reference.R
mkS <- function(x) { x <- x[!is.na(x)]; n <- length(x); s <- 0
  for (i in 1:(n - 1)) for (j in (i + 1):n) s <- s + sign(x[j] - x[i]); s }
mkNormal <- function(x) { x <- x[!is.na(x)]; n <- length(x); S <- mkS(x)
  t <- table(x); t <- t[t > 1]
  v <- (n * (n - 1) * (2 * n + 5) - sum(t * (t - 1) * (2 * t + 5))) / 18
  z <- (abs(S) - 1) / sqrt(v); c(S, v, z, 2 * pnorm(-abs(z))) }
# Exact: Kendall's tau against the order; cor.test gives the exact two-sided p without ties.
x7 <- c(1.2, 0.8, 2.5, 3.1, 2.9, 4.0, 3.6)
cat("n7 S", mkS(x7), "exact p", sprintf("%.6g", cor.test(seq_along(x7), x7, method = "kendall", exact = TRUE)$p.value), "\n")
x10 <- c(5.5, 4.9, 5.1, 4.2, 4.8, 3.9, 4.0, 3.1, 3.5, 2.8)
cat("n10 S", mkS(x10), "exact p", sprintf("%.6g", cor.test(seq_along(x10), x10, method = "kendall", exact = TRUE)$p.value), "\n")
# Normal approximation with ties (14 values, two runs of ties).
x14 <- c(10, 12, 11, 12, 14, 13, 13, 15, 13, 16, 18, 17, 19, 12)
cat("n14 S var Z p", sprintf("%.10g", mkNormal(x14)), "\n")
# No trend at all: S = 0 (11 values, five pairs of ties).
x11 <- c(1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1)
cat("n11 S var Z p", sprintf("%.10g", mkNormal(x11)), "\n")
# Runs test about the mean: Wald-Wolfowitz moments.
ww <- function(x) { k <- x > 0; n <- length(k); n1 <- sum(!k); n2 <- sum(k)
  R <- 1 + sum(k[-1] != k[-n]); E <- (2 * n1 * n2 + n) / n
  V <- 2 * n1 * n2 * (2 * n1 * n2 - n) / (n^2 * (n - 1)); z <- (R - E) / sqrt(V)
  c(n1, n2, R, E, V, z, 2 * pnorm(-abs(z))) }
alt <- rep(c(0, 1), 5)
cat("alternating", sprintf("%.10g", ww(alt)), "\n")
nile <- as.numeric(Nile)
cat("nile mean", sprintf("%.10g", ww(nile - mean(nile))), "\n")
# Runs up and down of N values: E = (2N - 1)/3, V = (16N - 29)/90.
ud <- function(v) { d <- diff(v); k <- d > 0; n <- length(k); N <- length(v)
  R <- 1 + sum(k[-1] != k[-n]); E <- (2 * N - 1) / 3; V <- (16 * N - 29) / 90
  z <- (R - E) / sqrt(V); c(sum(!k), sum(k), R, E, V, z, 2 * pnorm(-abs(z))) }
cat("nile updown", sprintf("%.10g", ud(nile)), "\n")
x12 <- c(5, 7, 7, 6, 8, 9, 4, 3, 6, 8, 8, 2)
cat("x12 updown", sprintf("%.10g", ud(x12)), "\n")
# Monte Carlo reference of the up-and-down p of x12 (R = 6, N = 12): the share of random orders
# of 12 values whose runs h satisfy |h - E| >= |R - E|, from 10^6 simulated orders.
set.seed(1)
E <- 23 / 3; obs <- abs(6 - E)
h <- replicate(1e6, { k <- diff(runif(12)) > 0; 1 + sum(k[-1] != k[-11]) })
cat("x12 updown Monte Carlo", mean(abs(h - E) >= obs - 1e-12), "\n")
