# Reference values for the normality tests (R 4.2). Run: Rscript normality_reference.R
options(digits = 15)
set.seed(1)

# Anderson-Darling A2 with mean and sd estimated (divisor n - 1) and Stephens' p of the
# adjusted statistic A2 (1 + 0.75/n + 2.25/n^2).
ad <- function(x) {
  x <- sort(x); n <- length(x); z <- (x - mean(x)) / sd(x)
  a2 <- -n - mean((2 * seq_len(n) - 1) * (pnorm(z, log.p = TRUE) +
                                           pnorm(rev(z), lower.tail = FALSE, log.p = TRUE)))
  s <- a2 * (1 + 0.75 / n + 2.25 / n^2)
  p <- if (s <= 0.2) 1 - exp(-13.436 + 101.14 * s - 223.73 * s^2) else
       if (s <= 0.34) 1 - exp(-8.318 + 42.796 * s - 59.938 * s^2) else
       if (s < 0.6) exp(0.9177 - 4.279 * s - 1.38 * s^2) else
       exp(1.2937 - 5.709 * s + 0.0186 * s^2)
  c(a2 = a2, p = p)
}
# Jarque-Bera with moments of divisor n and its chi-square (2 df) p.
jb <- function(x) {
  n <- length(x); d <- x - mean(x); m2 <- mean(d^2)
  s <- mean(d^3) / m2^1.5; k <- mean(d^4) / m2^2
  j <- n / 6 * (s^2 + (k - 3)^2 / 4)
  c(jb = j, p = pchisq(j, 2, lower.tail = FALSE))
}
# Monte Carlo p's from B normal samples of size n (reference for the window's M = 9999).
mc <- function(x, B = 200000) {
  n <- length(x); a <- ad(x)["a2"]; j <- jb(x)["jb"]
  sims <- replicate(B, { y <- rnorm(n); c(ad(y)["a2"], jb(y)["jb"]) })
  c(ad = mean(sims[1, ] >= a), jb = mean(sims[2, ] >= j))
}

for (v in c("Girth", "Height", "Volume")) {
  x <- trees[[v]]
  sw <- shapiro.test(x)
  cat("==", v, "n", length(x), "W", sw$statistic, "p", sw$p.value, "\n")
  print(c(ad(x), jb(x), mc(x)))
}
# Three and two values.
for (x in list(c(1, 2, 4), c(1, 3))) {
  if (length(x) >= 3) cat("W", shapiro.test(x)$statistic, "p", shapiro.test(x)$p.value, "\n")
  print(c(ad(x), jb(x)))
}
