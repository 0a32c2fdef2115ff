# Reference values of the two-sample table in offset_scale_twoscale_test.cpp: PlantGrowth's
# control and treatment 1 (R's datasets::PlantGrowth) as they are, every number the test takes
# from R with the call that gives it. Run: Rscript tests/analyses/offset_scale_twoscale_reference.R
options(digits = 16)
x <- c(4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14)
y <- c(4.81, 4.17, 4.41, 3.59, 5.87, 3.83, 6.03, 4.89, 4.32, 4.69)
out <- function(name, v) cat(sprintf("%-28s %.16g\n", name, v))

# "t test": the pooled and Welch tests, the difference of means, the variances, the half-widths
# of the interval of mean 1 and of the parametric interval of the difference.
a <- t.test(x, y, var.equal = TRUE); b <- t.test(x, y)
out("t", a$statistic); out("p", a$p.value); out("Welch t", b$statistic); out("Welch p", b$p.value)
out("mean 1", mean(x)); out("difference", abs(mean(x) - mean(y)))
out("variance 1", var(x)); out("variance 2", var(y))
out("interval 1 half-width", diff(t.test(x)$conf.int) / 2)
out("parametric half-width", diff(a$conf.int) / 2)
# "F test": the larger variance over the smaller.
f <- if (var(x) > var(y)) var.test(x, y) else var.test(y, x)
out("F", f$statistic); out("F p", f$p.value)
# Exact permutation tests over every split of the 20 values into 10 and 10.
z <- c(x, y); cmb <- combn(20, 10)
dm <- apply(cmb, 2, function(i) abs(mean(z[i]) - mean(z[-i])))
out("exact p means", mean(dm >= abs(mean(x) - mean(y)) - 1e-9))
vr <- apply(cmb, 2, function(i) { a <- var(z[i]); b <- var(z[-i]); max(a, b) / min(a, b) })
out("exact p variances", mean(vr >= max(var(x), var(y)) / min(var(x), var(y)) * (1 - 1e-9)))
# "Mann-Whitney": U = min(W, n1 n2 - W), the normal p with continuity correction, the exact p
# over every split of the mid-ranks.
w <- suppressWarnings(wilcox.test(x, y, exact = FALSE, correct = TRUE))
out("U", min(w$statistic, 100 - w$statistic)); out("Mann-Whitney p", w$p.value)
r <- rank(z); us <- apply(cmb, 2, function(i) sum(r[i])) - 55
u <- sum(r[1:10]) - 55
out("Mann-Whitney exact p", mean(pmin(us, 100 - us) <= min(u, 100 - u)))
# "Mood median": chi-square of the counts above and not above the pooled median.
m <- median(z)
tab <- matrix(c(sum(x > m), sum(x <= m), sum(y > m), sum(y <= m)), 2)
out("Mood chi2", suppressWarnings(chisq.test(tab, correct = FALSE))$statistic)
# "Kolmogorov-Smirnov": D and its asymptotic p, Q((ne + 0.12 + 0.11/ne) D), ne = sqrt(5).
D <- suppressWarnings(ks.test(x, y))$statistic; ne <- sqrt(5); lam <- (ne + 0.12 + 0.11 / ne) * D
out("KS D", D); out("KS p", 2 * sum((-1)^(0:99) * exp(-2 * (1:100)^2 * lam^2)))
# "Coeff. of variation": the coefficients and the Fligner-Killeen test on the log deviations
# (as cvtest in univariate/twosample_reference.R).
devs <- function(v) {
  L <- log(v); md <- median(L); cand <- which(L >= md); left <- cand[which.min(L[cand])]
  abs(L[-left] - md)
}
d <- c(devs(x), devs(y)); T <- length(d)
sc <- numeric(T); sc[order(d)] <- qnorm((T + 1 + (1:T)) / (2 * (T + 1)))^2; sc <- ave(sc, d)
S <- sum(sc[10:T]); abar <- mean(sc); V <- sum((sc - abar)^2) * 81 / (17 * 18)
out("CV 1", 100 * sd(x) / mean(x)); out("CV 2", 100 * sd(y) / mean(y))
out("T", S); out("z", (S - abar * 9) / sqrt(V)); out("CV p", 2 * pnorm(-abs((S - abar * 9) / sqrt(V))))
