# Reference values for UnisummaryCalc.BcaCountsTiesWithTheStatisticAsTies: the BCa limits of
# the mean and the sum by the rule "c = replicates strictly below the mean", on the same
# replicates as the window draws after setseed(-2) (ran1: Park and Miller's 16807 mod 2^31 - 1
# behind a shuffle table of 32, value floor(ran1 n) + 1 of the sorted column, n draws per
# replicate). The data are kept in hundredths, as whole numbers, so every replicate sum and
# every tie is exact.
# Run: Rscript unisummary_bca_ties.R
ran1_state <- new.env()
ran1_init <- function(seed) {
  idum <- abs(seed); iv <- numeric(32)
  for (j in 39:0) { idum <- (16807 * idum) %% 2147483647; if (j < 32) iv[j + 1] <- idum }
  ran1_state$idum <- idum; ran1_state$iv <- iv; ran1_state$iy <- iv[1]
}
ran1 <- function() {
  s <- ran1_state
  s$idum <- (16807 * s$idum) %% 2147483647
  j <- floor(s$iy / 2^26)
  s$iy <- s$iv[j + 1]; s$iv[j + 1] <- s$idum
  min(s$iy / 2147483647, 0.9999999)
}
bca_mean <- function(x100, B) {
  x100 <- sort(x100); n <- length(x100)
  ran1_init(-2)
  sums <- numeric(B)
  for (j in 1:B) {
    idx <- sapply(1:n, function(i) floor(ran1() * n) + 1)
    sums[j] <- sum(x100[idx])
  }
  theta <- sum(x100)
  c <- sum(sums < theta)
  jack <- sapply(1:n, function(i) sum(x100[-i]) / (n - 1))
  d <- mean(jack) - jack
  a <- sum(d^3) / (6 * sum(d^2)^1.5)
  z <- 1.959964
  z0 <- qnorm(c / (B + 1))
  pos <- function(za) {
    zz <- z0 + (z0 + za) / (1 - a * (z0 + za))
    min(max(floor((B + 1) * pnorm(zz)), 1), B)
  }
  r <- sort(sums)
  lim <- r[c(pos(-z), pos(z))] / 100
  cat(sprintf("ties %d, below %d, positions %d %d: mean %.7g %.7g, sum %.7g %.7g\n",
              sum(sums == theta), c, pos(-z), pos(z), lim[1] / n, lim[2] / n, lim[1], lim[2]))
}
bca_mean(c(510, 490, 470, 460, 500, 540, 460), 999)
bca_mean(c(-70, -20, 10, 30, 50, -30, 40, -10), 999)
bca_mean(c(1000001, 1000002, 1000004, 1000003, 1000006, 1000002), 999)
# The end-to-end test: Sepal.Length of Anderson's iris (R's datasets::iris), in tenths.
bca_mean(round(iris$Sepal.Length * 10) * 10, 999)
