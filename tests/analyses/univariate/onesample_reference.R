# Reference values for the one-sample tests (R 4.2). Run: Rscript onesample_reference.R
options(digits = 15)

# Control group of R's PlantGrowth data (dried weights of plants, Dobson 1983).
x <- c(4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14)

cat("== t test, mu = 4.8\n")
tt <- t.test(x, mu = 4.8)
h <- diff(tt$conf.int) / 2
cat("mean", mean(x), "ci", tt$conf.int, "diff", abs(mean(x) - 4.8),
    "diff ci", abs(mean(x) - 4.8) - h, abs(mean(x) - 4.8) + h,
    "t", tt$statistic, "p", tt$p.value, "\n")

# Wilcoxon against a median: values equal to it are left out; W = max(T+, T-), z without
# continuity correction; the exact p from the signed-rank distribution (no ties remain).
wil <- function(x, m0) {
  d <- x[x != m0] - m0; n <- length(d); r <- rank(abs(d))
  W <- max(sum(r[d > 0]), sum(r[d < 0]))
  w <- suppressWarnings(wilcox.test(x, mu = m0, exact = FALSE, correct = FALSE))
  cat("n", n, "median", median(x), "W", W, "|z|", qnorm(w$p.value / 2, lower.tail = FALSE),
      "p", w$p.value, "exact", min(1, 2 * psignrank(n * (n + 1) / 2 - W, n)), "\n")
}
cat("== Wilcoxon, m0 = 5.17 (one value equal)\n"); wil(x, 5.17)
cat("== Wilcoxon, m0 = 4\n"); wil(x, 4)
# Seven values of which two equal m0 = 3: n = 5.
cat("== Wilcoxon, seven values, m0 = 3\n"); wil(c(3, 1.5, 3, 4.2, 5.1, 2.4, 6.3), 3)

# Single-case test (Crawford and Howell 1998): z = (x0 - mean)/s and
# t = (x0 - mean)/(s sqrt((N + 1)/N)) on N - 1 df.
cat("== single case 3.5\n")
x0 <- 3.5; s <- sd(x); N <- length(x)
z <- (x0 - mean(x)) / s; t <- (x0 - mean(x)) / (s * sqrt((N + 1) / N))
cat("z", z, "p", 2 * pnorm(-abs(z)), "t", t, "p", 2 * pt(-abs(t), N - 1), "\n")
