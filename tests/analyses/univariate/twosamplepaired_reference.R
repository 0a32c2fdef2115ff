# Reference values for the paired-sample tests (R 4.2). Run: Rscript twosamplepaired_reference.R
options(digits = 15)

# Student's sleep data (Cushny and Peebles): extra sleep of ten patients under two drugs.
g1 <- c(0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0)
g2 <- c(1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4)

# The exact sign-flip p of the mean of d: every pattern of reversed signs, on integers (data
# scaled to whole numbers) so that equal sums are found exactly.
signflip <- function(d, scale) {
  di <- round(d * scale); n <- length(di)
  pat <- as.matrix(expand.grid(rep(list(c(1, -1)), n)))
  mean(abs(pat %*% di) >= abs(sum(di)))
}
# The exact p of W = max(T+, T-) over all sign patterns of the mid-ranks.
signrankexact <- function(d) {
  d <- d[d != 0]; r <- rank(abs(d)); n <- length(d)
  W <- max(sum(r[d > 0]), sum(r[d < 0]))
  pat <- as.matrix(expand.grid(rep(list(c(TRUE, FALSE)), n)))
  tp <- pat %*% r; tot <- sum(r)
  mean(pmax(tp, tot - tp) >= W)
}
report <- function(x, y, scale) {
  # Differences rounded to 9 decimals: equal in decimal arithmetic means tied.
  d <- round(x - y, 9); d0 <- d[d != 0]
  tt <- t.test(x, y, paired = TRUE)
  cat("N", length(d), "means", mean(x), mean(y), "medians", median(x), median(y), "\n")
  cat("t", tt$statistic, "p", tt$p.value, "|d|", abs(mean(d)),
      "ci", abs(mean(d)) - diff(tt$conf.int) / 2, abs(mean(d)) + diff(tt$conf.int) / 2, "\n")
  cat("exact sign-flip", signflip(d, scale), "\n")
  r <- max(sum(d0 > 0), sum(d0 < 0))
  cat("sign r", r, "p", binom.test(sum(d0 > 0), length(d0))$p.value, "\n")
  w <- suppressWarnings(wilcox.test(d, exact = FALSE, correct = FALSE))
  # wilcox.test reports V = T+ and z from it; W = max(T+, T-) has the same |z|.
  z <- qnorm(w$p.value / 2, lower.tail = FALSE)
  cat("V", w$statistic, "|z|", z, "p", w$p.value, "exact", signrankexact(d), "\n")
}

cat("== sleep\n"); report(g1, g2, 10)
# The same columns with the first cell of the first and the last cell of the second emptied:
# paired by grid row, rows 2..9 remain.
cat("== sleep, rows 2..9\n"); report(g1[2:9], g2[2:9], 10)
# Twelve pairs; |13.9 - 13.6| and |14.8 - 15.1| tie in decimal arithmetic (not after rounding).
a <- c(12.1, 14.3, 11.8, 15.2, 13.9, 12.6, 16.1, 14.8, 13.1, 12.9, 15.7, 14.0)
b <- c(11.4, 14.9, 10.1, 13.0, 13.6, 10.2, 15.0, 15.1, 11.3, 12.1, 12.9, 14.4)
cat("== twelve pairs\n"); report(a, b, 10)
print(signrankexact(round(a - b, 9)))
# Twenty pairs (the Gray-code walk over 2^19 half-patterns), two-decimal differences.
d20 <- c(0.31, -0.12, 0.45, 0.08, -0.27, 0.52, 0.19, -0.05, 0.36, 0.11,
         -0.22, 0.41, 0.03, 0.27, -0.18, 0.33, 0.09, -0.31, 0.24, 0.15)
di <- round(d20 * 100); tot <- abs(sum(di)); cnt <- 0
for (h in 0:1) {  # the first sign fixed per block: 2^19 patterns at a time
  pat <- as.matrix(expand.grid(rep(list(c(1, -1)), 19)))
  cnt <- cnt + sum(abs(pat %*% di[2:20] + (if (h == 0) 1 else -1) * di[1]) >= tot)
}
cat("== twenty differences: exact sign-flip", cnt / 2^20,
    "t", t.test(d20)$statistic, "p", t.test(d20)$p.value, "\n")
# Differences whose sums tie in decimals but not in binary (0.1 + 0.2 - 0.3 is not 0 there).
cat("== decimal ties: exact sign-flip", signflip(c(0.1, 0.2, -0.3, 0.7, 0.4, 0.6), 10), "\n")
