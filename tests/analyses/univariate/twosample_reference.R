# Reference values for the two-sample tests (R 4.2). Run: Rscript twosample_reference.R
options(digits = 15)

# Student's sleep data (Cushny and Peebles), the two drugs as two samples.
g1 <- c(0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0.0, 2.0)
g2 <- c(1.9, 0.8, 1.1, 0.1, -0.1, 4.4, 5.5, 1.6, 4.6, 3.4)
# A small sample pair without ties.
s1 <- c(1.2, 3.4, 2.2, 5.1, 0.3)
s2 <- c(2.9, 4.4, 1.1, 3.3, 2.0, 6.5)

cat("== t tests, sleep\n")
for (x in list(g1, g2)) {
  tt <- t.test(x); cat("mean", mean(x), "var", var(x), "ci", tt$conf.int, "\n")
}
a <- t.test(g1, g2, var.equal = TRUE); print(c(a$statistic, a$p.value, a$conf.int))
b <- t.test(g1, g2, var.equal = FALSE); print(c(b$statistic, b$p.value, b$parameter))
f <- var.test(g1, g2); print(c(f$statistic, f$p.value))
# var.test reports var1/var2; the window reports larger over smaller.
f2 <- var.test(g2, g1); print(c(f2$statistic, f2$p.value))

exactperm <- function(x, y) {
  z <- c(x, y); n <- length(z); k <- min(length(x), length(y))
  obsd <- abs(mean(x) - mean(y))
  obsf <- max(var(x), var(y)) / min(var(x), var(y))
  cmb <- combn(n, k)
  dm <- apply(cmb, 2, function(i) abs(mean(z[i]) - mean(z[-i])))
  vr <- apply(cmb, 2, function(i) { a <- var(z[i]); b <- var(z[-i]); c(a, b) })
  ok <- vr[1, ] > 0 & vr[2, ] > 0
  rat <- pmax(vr[1, ], vr[2, ]) / pmin(vr[1, ], vr[2, ])
  c(pmeans = mean(dm >= obsd - 1e-9), pvars = sum(rat[ok] >= obsf * (1 - 1e-9)) / sum(ok))
}
cat("== exact permutation, sleep\n"); print(exactperm(g1, g2))
cat("== exact permutation, small\n"); print(exactperm(s1, s2))

cat("== Mann-Whitney\n")
w <- suppressWarnings(wilcox.test(g1, g2, exact = FALSE, correct = TRUE)); print(c(w$statistic, w$p.value))
w <- wilcox.test(s1, s2, exact = FALSE, correct = TRUE); print(c(w$statistic, w$p.value))
w <- wilcox.test(s1, s2, exact = TRUE); print(c(w$statistic, w$p.value))
# Exact p with ties: every n1-subset of the mid-ranks.
exactmw <- function(x, y) {
  r <- rank(c(x, y)); n1 <- length(x); n2 <- length(y)
  u1 <- sum(r[1:n1]) - n1 * (n1 + 1) / 2; u <- min(u1, n1 * n2 - u1)
  us <- apply(combn(n1 + n2, n1), 2, function(i) sum(r[i])) - n1 * (n1 + 1) / 2
  c(U = u, meanrank1 = mean(r[1:n1]), meanrank2 = mean(r[-(1:n1)]),
    p = mean(pmin(us, n1 * n2 - us) <= u))
}
print(exactmw(g1, g2)); print(exactmw(s1, s2))

cat("== Mood median\n")
mood <- function(x, y) {
  m <- median(c(x, y))
  tab <- matrix(c(sum(x > m), sum(x <= m), sum(y > m), sum(y <= m)), 2)
  r <- chisq.test(tab, correct = FALSE); c(r$statistic, r$p.value)
}
print(suppressWarnings(mood(g1, g2))); print(suppressWarnings(mood(s1, s2)))

cat("== Kolmogorov-Smirnov\n")
print(suppressWarnings(ks.test(g1, g2))$statistic); print(ks.test(s1, s2)$statistic)
ksd <- function(x, y) { e <- sort(unique(c(x, y))); max(abs(ecdf(x)(e) - ecdf(y)(e))) }
z <- c(s1, s2); obs <- ksd(s1, s2)
ds <- apply(combn(11, 5), 2, function(i) ksd(z[i], z[-i]))
cat("exact permutation p of D, small:", mean(ds >= obs - 1e-9), "\n")

cat("== Coefficient of variation test\n")
# PlantGrowth: control and treatment 1 (equal sizes), and control against the first seven
# values of treatment 2 (sample 2 larger).
ctrl <- c(4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14)
trt1 <- c(4.81, 4.17, 4.41, 3.59, 5.87, 3.83, 6.03, 4.89, 4.32, 4.69)
trt2 <- c(6.31, 5.12, 5.54, 5.50, 5.37, 5.29, 4.92)
cvtest <- function(x, y) {
  devs <- function(v) {
    L <- log(v); m <- median(L); cand <- which(L >= m); left <- cand[which.min(L[cand])]
    abs(L[-left] - m)
  }
  d <- c(devs(x), devs(y)); T <- length(d)
  a <- numeric(T); a[order(d)] <- qnorm((T + 1 + (1:T)) / (2 * (T + 1)))^2
  a <- ave(a, d)
  n1 <- length(x); n2 <- length(y)
  if (n1 < n2) { idx <- 1:(n1 - 1); n <- n1 } else { idx <- n1:T; n <- n2 }
  S <- sum(a[idx]); abar <- mean(a); E <- abar * (n - 1)
  V <- sum((a - abar)^2) * (n1 - 1) * (n2 - 1) / ((n1 + n2 - 3) * (n1 + n2 - 2))
  z <- (S - E) / sqrt(V)
  c(cv1 = 100 * sd(x) / mean(x), cv2 = 100 * sd(y) / mean(y), T = S, E = E, z = z,
    p1 = pnorm(-abs(z)), p2 = 2 * pnorm(-abs(z)))
}
print(cvtest(ctrl, trt1)); print(cvtest(trt2, ctrl))
# Two values each: one deviation per sample.
print(cvtest(c(2, 3), c(5, 9)))

cat("== Bootstrap intervals (basic), B = 2e5, and the spread of an end at B = 9999\n")
set.seed(1)
bootd <- function(B) {
  r <- replicate(B, mean(sample(g2, replace = TRUE)) - mean(sample(g1, replace = TRUE)))
  D <- abs(mean(g1) - mean(g2)); q <- sort(r)
  c(2 * D - q[floor((B + 1) * 0.975)], 2 * D - q[floor((B + 1) * 0.025)])
}
bootcv <- function(x, B) {
  r <- replicate(B, { s <- sample(x, replace = TRUE); 100 * sd(s) / mean(s) })
  cv <- 100 * sd(x) / mean(x); q <- sort(r)
  c(2 * cv - q[floor((B + 1) * 0.975)], 2 * cv - q[floor((B + 1) * 0.025)])
}
print(bootd(200000)); print(apply(replicate(100, bootd(9999)), 1, sd))
print(bootcv(ctrl, 200000)); print(apply(replicate(100, bootcv(ctrl, 9999)), 1, sd))
print(bootcv(trt1, 200000)); print(apply(replicate(100, bootcv(trt1, 9999)), 1, sd))
