# References for the mixture analysis: EM by hand (R 4.x) on Old Faithful's eruption durations
# (Azzalini and Bowman 1990; R's datasets::faithful$eruptions, tests/data/faithful.tsv) and on
# the yearly numbers of great discoveries 1860-1959 (R's datasets::discoveries).
em <- function(x, p, mu, s, dens, normal, iter = 100000, tol = 1e-13) {
  K <- length(p); L0 <- -Inf
  for (it in 1:iter) {
    f <- sapply(1:K, function(j) p[j] * dens(x, mu[j], s[j]))
    T <- rowSums(f); L <- sum(log(T)); w <- f / T
    S1 <- colSums(w); mu.old <- mu
    mu <- colSums(w * x) / S1; p <- S1 / length(x)
    if (normal) s <- sqrt(colSums(w * outer(x, mu.old, "-")^2) / S1)
    if (abs(L - L0) < tol) break
    L0 <- L
  }
  list(p = p, mu = mu, s = s, L = L)
}
aicc <- function(L, k, n) 2 * k - 2 * L + 2 * k * (k + 1) / (n - k - 1)
x <- faithful$eruptions; n <- length(x)
r <- em(x, c(0.5, 0.5), c(2, 4.5), c(1, 1), function(x, m, s) dnorm(x, m, s), TRUE)
cat(sprintf("faithful K=2 normal p %.8g %.8g mu %.8g %.8g sd %.8g %.8g L %.8g AICc %.8g\n",
            r$p[1], r$p[2], r$mu[1], r$mu[2], r$s[1], r$s[2], r$L, aicc(r$L, 6, n)))
cat(sprintf("faithful K=1 normal mean %.10g sdN %.10g L %.10g\n", mean(x), sqrt(mean((x - mean(x))^2)),
            sum(dnorm(x, mean(x), sqrt(mean((x - mean(x))^2)), log = TRUE))))
cat(sprintf("faithful K=1 exponential mean %.10g L %.10g\n", mean(x), sum(dexp(x, 1 / mean(x), log = TRUE))))
d <- as.numeric(discoveries)
r <- em(d, c(0.5, 0.5), c(1, 5), c(1, 1), function(x, m, s) dpois(x, m), FALSE)
cat(sprintf("discoveries K=2 poisson p %.8g %.8g mu %.8g %.8g L %.8g AICc %.8g\n",
            r$p[1], r$p[2], r$mu[1], r$mu[2], r$L, aicc(r$L, 4, length(d))))
cat("discoveries", d, "\n")
# first assignment row of faithful (3.6): weighted densities of the two components
r <- em(x, c(0.5, 0.5), c(2, 4.5), c(1, 1), function(x, m, s) dnorm(x, m, s), TRUE)
cat(sprintf("faithful row1 %.6g %.6g\n", r$p[1] * dnorm(3.6, r$mu[1], r$s[1]), r$p[2] * dnorm(3.6, r$mu[2], r$s[2])))
