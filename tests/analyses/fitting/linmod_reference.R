# Reference values of the "Linear fit" tests (linmod_calc_test.cpp): R 4 with lmtest and
# robustbase from Debian (r-cran-lmtest, r-cran-robustbase). Run: Rscript linmod_reference.R
suppressMessages({library(lmtest); library(robustbase)})
p <- function(...) cat(sprintf("%.10g", c(...)), "\n")

# ---- cars (Ezekiel 1930): stopping distance on speed, 50 cars ----
x <- cars$speed; y <- cars$dist; n <- length(x)
f <- lm(y ~ x); s <- summary(f)$coefficients
cat("OLS slope, se, intercept, se\n"); p(s[2, 1], s[2, 2], s[1, 1], s[1, 2])
ct <- cor.test(x, y); cat("r, t, p\n"); p(ct$estimate, ct$statistic, ct$p.value)
f0 <- lm(y ~ 0 + x); s0 <- summary(f0)$coefficients
cat("OLS through origin slope, se\n"); p(s0[1, 1], s0[1, 2])
b <- sign(cor(x, y)) * sd(y) / sd(x)
cat("RMA slope, intercept\n"); p(b, mean(y) - b * mean(x))
b0 <- sqrt(sum(y^2) / sum(x^2)) * sign(cor(x, y))
cat("RMA through origin slope\n"); p(b0)
ma <- function(sxx, syy, sxy) (syy - sxx + sqrt((syy - sxx)^2 + 4 * sxy^2)) / (2 * sxy)
bm <- ma(var(x), var(y), cov(x, y))
cat("MA slope, intercept\n"); p(bm, mean(y) - bm * mean(x))
cat("MA through origin slope\n"); p(ma(sum(x^2), sum(y^2), sum(x * y)))
# Residual diagnostics: standard error of estimate sqrt(RSS/n), Durbin-Watson with Pan's exact
# p (12 terms), Koenker's studentised Breusch-Pagan.
cat("SEE\n"); p(sqrt(sum(resid(f)^2) / n))
dw <- dwtest(f, alternative = "greater", exact = TRUE, iterations = 12)
cat("DW d, p\n"); p(dw$statistic, dw$p.value)
bp <- bptest(f); cat("BP, p\n"); p(bp$statistic, bp$p.value)
# The 95 % confidence band at 11 points from the smallest to the largest x.
xs <- seq(min(x), max(x), length.out = 11)
cat("band with intercept lo, hi at x = 4, 14.5, 25\n")
pr <- predict(f, data.frame(x = xs), interval = "confidence")
p(pr[c(1, 6, 11), "lwr"], pr[c(1, 6, 11), "upr"])
cat("band through origin lo, hi at x = 4, 14.5, 25\n")
pr0 <- predict(f0, data.frame(x = xs), interval = "confidence")
p(pr0[c(1, 6, 11), "lwr"], pr0[c(1, 6, 11), "upr"])

# Bootstrap of the OLS slope by resampling pairs: quantiles of 200000 replicates.
set.seed(20240601)
B <- 200000; bs <- numeric(B)
for (k in 1:B) { i <- sample.int(n, n, replace = TRUE); bs[k] <- cov(x[i], y[i]) / var(x[i]) }
cat("bootstrap slope quantiles 0.025 .1 .25 .5 .75 .9 .975\n")
p(quantile(bs, c(0.025, 0.1, 0.25, 0.5, 0.75, 0.9, 0.975), type = 1))

# Permutation p of the correlation of trees' Girth and Height, first ten trees, by 2e6 shuffles.
g <- trees$Girth[1:10]; h <- trees$Height[1:10]
c0 <- cov(g, h); cnt <- 0
set.seed(7); M <- 2000000
for (k in 1:M) { c <- cov(g, sample(h)); if (!(c0^2 > c^2)) cnt <- cnt + 1 }
cat("permutation p (Girth, Height of trees 1..10)\n"); p(cnt / M)

# ---- LTS: exhaustive search over all h-subsets ----
lts_exhaustive <- function(x, y, origin) {
  n <- length(x); pp <- if (origin) 1 else 2; h <- floor((n + pp + 1) / 2)
  best <- Inf
  for (s in combn(n, h, simplify = FALSE)) {
    r <- if (origin) resid(lm(y[s] ~ 0 + x[s])) else resid(lm(y[s] ~ x[s]))
    best <- min(best, sum(r^2))
  }
  best
}
# Stars of the cluster CYG OB1 (Rousseeuw and Leroy 1987): log light on log temperature, the
# first 14 stars (two giants among them).
st <- starsCYG[1:14, ]
cat("LTS objective starsCYG[1:14] with intercept, through origin\n")
p(lts_exhaustive(st$log.Te, st$log.light, FALSE), lts_exhaustive(st$log.Te, st$log.light, TRUE))

# ---- Comparison of slopes: iris, sepal length on petal length by species ----
fa <- lm(Sepal.Length ~ Petal.Length + Species, iris)
fb <- lm(Sepal.Length ~ Petal.Length * Species, iris)
a <- anova(fa, fb); cat("iris slopes F, p\n"); p(a$F[2], a[2, "Pr(>F)"])

# ---- The common RMA and MA slope (Warton et al. 2006), written out from its formulas ----
common <- function(xs, ys, rma) {
  mom <- lapply(seq_along(xs), function(k) c(n = length(xs[[k]]), sx = var(xs[[k]]),
                                             sy = var(ys[[k]]), sxy = cov(xs[[k]], ys[[k]])))
  slope <- function(P, Q, S) if (rma) sqrt(Q / P) * (if (S <= 0) -1 else 1) else
                                  (Q - P + sqrt(4 * S^2 + (Q - P)^2)) / (2 * S)
  P <- sum(sapply(mom, function(m) (m["n"] - 1) * m["sx"]))
  Q <- sum(sapply(mom, function(m) (m["n"] - 1) * m["sy"]))
  S <- sum(sapply(mom, function(m) (m["n"] - 1) * m["sxy"]))
  b0 <- slope(P, Q, S); b <- b0
  tu <- function(m, b) {
    mk <- (m["n"] - 1) / (m["n"] - 2)
    t <- mk * (m["sy"] - 2 * b * m["sxy"] + b^2 * m["sx"])
    u <- if (rma) mk * (m["sy"] + 2 * b * m["sxy"] + b^2 * m["sx"]) else
      mk * (b^2 * m["sy"] + 2 * b * m["sxy"] + m["sx"])
    c(t, u, mk)
  }
  for (i in 1:500) {
    w <- sapply(mom, function(m) { v <- tu(m, b); m["n"] * (1 / v[1] + (if (rma) 1 else -1) / v[2]) })
    P <- sum(w * sapply(mom, `[`, "sx")); Q <- sum(w * sapply(mom, `[`, "sy"))
    S <- sum(w * sapply(mom, `[`, "sxy")); nb <- slope(P, Q, S); ch <- abs(b - nb); b <- nb
  }
  if (ch > 1e-4) b <- b0
  chi2 <- 0
  for (m in mom) {
    v <- tu(m, b); mk <- v[3]
    ck <- if (rma) mk * (m["sy"] - b^2 * m["sx"]) else
      mk * (b * m["sy"] + m["sxy"] - b * m["sx"] - b^2 * m["sxy"])
    rho <- (ck / sqrt(v[1] * v[2]))^2; if (rho >= 1) rho <- 0.999999999999999
    chi2 <- chi2 - (m["n"] - 2.5) * log(1 - rho)
  }
  c(b0, b, chi2, pchisq(chi2, length(xs) - 1, lower.tail = FALSE))
}
sp <- split(iris, iris$Species)
xs <- lapply(sp, `[[`, "Petal.Length"); ys <- lapply(sp, `[[`, "Sepal.Length")
cat("iris common RMA b0, b, chi2, p\n"); p(common(xs, ys, TRUE))
cat("iris common MA b0, b, chi2, p\n"); p(common(xs, ys, FALSE))

# ---- LTS of cars: the raw fit of FAST-LTS with every pair of cases as a start ----
set.seed(1)
lc <- ltsReg(dist ~ speed, data = cars, nsamp = "exact", mcd = FALSE)
cat("LTS cars raw intercept, slope, objective (h = 26)\n")
r2 <- sort((cars$dist - lc$raw.coefficients[1] - lc$raw.coefficients[2] * cars$speed)^2)
p(lc$raw.coefficients, sum(r2[1:26]))

# ---- End to end: iris as two pairs (sepal width on sepal length, petal width on length) ----
st <- data.frame(x = c(iris$Sepal.Length, iris$Petal.Length),
                 y = c(iris$Sepal.Width, iris$Petal.Width), g = factor(rep(1:2, each = 150)))
a <- anova(lm(y ~ x + g, st), lm(y ~ x * g, st))
cat("iris pairs F, p\n"); p(a$F[2], a[2, "Pr(>F)"])
s2 <- summary(lm(Petal.Width ~ Petal.Length, iris))$coefficients
cat("petal slope, se, intercept, se\n"); p(s2[2, 1], s2[2, 2], s2[1, 1], s2[1, 2])
