# References for the abundance distribution models on BCI plot 1 (vegan's BCI, tests/data/bci.tsv
# column P1). R 4.x with vegan.
library(vegan)
data(BCI)
a <- as.numeric(BCI[1, ]); a <- sort(a[a > 0], decreasing = TRUE)
S <- length(a); N <- sum(a)
cat("S", S, "N", N, "\n")
# Geometric series: least squares of log10 abundance on rank.
r <- 1:S; g <- lm(log10(a) ~ r)
k <- 1 - 10^coef(g)[2]; E <- 10^fitted(g)
u <- E >= 2; chi <- sum((a[u] - E[u])^2 / E[u])
cat(sprintf("geometric k %.10g chi %.10g p %.10g df %d\n", k, chi, pchisq(chi, sum(u) - 2, lower.tail = FALSE), sum(u) - 2))
# Broken stick (vegan's bstick/radfit null model): E_r = N/S sum_{k=r}^S 1/k.
E <- N / S * rev(cumsum(1 / (S:1)))
u <- E >= 2; chi <- sum((a[u] - E[u])^2 / E[u])
cat(sprintf("brokenstick E1 %.10g ES %.10g chi %.10g p %.10g df %d\n", E[1], E[S], chi, pchisq(chi, sum(u) - 1, lower.tail = FALSE), sum(u) - 1))
# Fisher's log series.
ff <- fisherfit(a)
alpha <- ff$estimate; x <- N / (N + alpha)
cat(sprintf("fisher alpha %.10g x %.10g\n", alpha, x))
# Expected abundance of rank j: alpha E1(c A) = j, c = log(1 + alpha/N), rescaled to sum N.
E1 <- function(z) integrate(function(t) exp(-t) / t, z, Inf)$value
cc <- log(1 + alpha / N)
A <- sapply(1:S, function(j) uniroot(function(A) alpha * E1(cc * A) - j, c(1e-6, 10 * N))$root)
E <- A * N / sum(A)
cat(sprintf("logseries E1 %.6g E2 %.6g E10 %.6g ES %.6g\n", E[1], E[2], E[10], E[S]))
# Truncated log-normal on octaves by Cohen's method with the exact theta.
z <- function(xi) dnorm(xi) / pnorm(xi, lower.tail = FALSE)
gam <- function(xi) (1 + xi * z(xi) - z(xi)^2) / (z(xi) - xi)^2
theta <- function(g) { xi <- uniroot(function(xi) gam(xi) - g, c(-30, 6), tol = 1e-14)$root; z(xi) / (z(xi) - xi) }
for (g in c(0.099, 0.249, 0.489, 0.705, 0.859)) cat(sprintf("theta(%g) = %.6g\n", g, theta(g)))
b <- a[a >= 1 & a < 32768]; l <- log10(b); n <- length(b)
m <- mean(l); v <- var(l); x0 <- log10(0.5)
gg <- v / (m - x0)^2
# the window interpolates linearly between exact values at 0.001 steps
bb <- trunc((gg - 0.04899999) * 1000); t0 <- theta(0.049 + bb / 1000); t1 <- theta(0.049 + (bb + 1) / 1000)
th <- t0 + (t1 - t0) * ((gg - 0.04899999) * 1000 - bb)
mu <- m - th * (m - x0); s2 <- v + th * (m - x0)^2; sg <- sqrt(s2)
Nstar <- n / (1 - pnorm((x0 - mu) / sg))
cat(sprintf("lognormal gamma %.10g theta %.10g mu %.10g var %.10g Nstar %.10g\n", gg, th, mu, s2, Nstar))
obs <- tabulate(floor(log2(b)) + 1, 16)
u <- c(0.5, 2^(1:15) - 0.5, 65533)
C <- Nstar * pnorm((log10(u) - mu) / sg)
E <- diff(C)
w <- E >= 2; chi <- sum((obs[w] - E[w])^2 / E[w])
cat("octaves", obs, "\n")
cat(sprintf("lognormal E1 %.6g E3 %.6g chi %.6g p %.6g df %d\n", E[1], E[3], chi, pchisq(chi, sum(w) - 2, lower.tail = FALSE), sum(w) - 2))
