# Reference values for the correlation table (R 4.2). Run: Rscript correlation_reference.R
options(digits = 15)

# R's trees data (Ryan, Joiner and Ryan): girth, height and volume of 31 black cherry trees.
tr <- trees
pairs <- list(c(2, 1), c(3, 1), c(3, 2))  # the table's order: row 2..N, column 1..row - 1

cat("== Pearson: r, p\n")
for (ij in pairs) { ct <- cor.test(tr[[ij[1]]], tr[[ij[2]]]); cat(ct$estimate, ct$p.value, "\n") }
cat("== Pearson of the first ten trees (the same at any scale of each column): r, p\n")
for (ij in pairs) {
  ct <- cor.test(tr[[ij[1]]][1:10], tr[[ij[2]]][1:10]); cat(ct$estimate, ct$p.value, "\n")
}

# Spearman with ties: rs is Pearson's r of the mid-ranks (what the tie-corrected formula gives),
# its p from t with n - 2 df; D and its normal score by the formula.
spearD <- function(x, y) {
  n <- length(x); rx <- rank(x); ry <- rank(y); d <- sum((rx - ry)^2)
  tf <- function(r) sum(table(r)^3 - table(r)); sf <- tf(rx); sg <- tf(ry)
  en3n <- n^3 - n; fac <- (1 - sf / en3n) * (1 - sg / en3n)
  zd <- (d - (en3n / 6 - (sf + sg) / 12)) / sqrt((n - 1) * n^2 * (n + 1)^2 / 36 * fac)
  c(D = d, pD = 2 * pnorm(-abs(zd)))
}
cat("== Spearman: D, p(D), rs, p(rs)\n")
for (ij in pairs) {
  x <- tr[[ij[1]]]; y <- tr[[ij[2]]]
  ct <- suppressWarnings(cor.test(x, y, method = "spearman", exact = FALSE))
  cat(spearD(x, y), ct$estimate, ct$p.value, "\n")
}
# Kendall's tau-b, with z = tau / sqrt((4n + 10)/(9n(n - 1))) (no tie correction of z).
cat("== Kendall: tau, p\n")
for (ij in pairs) {
  x <- tr[[ij[1]]]; y <- tr[[ij[2]]]; n <- length(x)
  tau <- cor(x, y, method = "kendall"); z <- tau / sqrt((4 * n + 10) / (9 * n * (n - 1)))
  cat(tau, 2 * pnorm(-abs(z)), "\n")
}
# Partial correlations from the inverse of the correlation matrix, p from t on n - N df.
cat("== Partial: r, p\n")
P <- solve(cor(tr)); n <- nrow(tr); N <- ncol(tr)
for (ij in pairs) {
  r <- -P[ij[1], ij[2]] / sqrt(P[ij[1], ij[1]] * P[ij[2], ij[2]])
  t <- r * sqrt((n - N) / (1 - r^2)); cat(r, 2 * pt(-abs(t), n - N), "\n")
}

# Exact Spearman p for n <= 9: every order of one column's mid-ranks against the other's,
# counting |rs| at least the observed one.
perms <- function(v) {
  if (length(v) == 1) return(matrix(v, 1))
  do.call(rbind, lapply(seq_along(v), function(i) cbind(v[i], perms(v[-i]))))
}
exactrs <- function(x, y) {
  rx <- rank(x); ry <- rank(y); obs <- abs(cor(rx, ry))
  pm <- perms(ry); rr <- apply(pm, 1, function(p) abs(cor(rx, p)))
  c(rs = cor(rx, ry), p = mean(rr >= obs - 1e-12))
}
cat("== Exact Spearman, first 9 trees (girth, height), first 8 (height, volume)\n")
print(exactrs(tr$Girth[1:9], tr$Height[1:9]))
print(exactrs(tr$Height[1:8], tr$Volume[1:8]))
cat("== rs and t-based p, first 10 trees (girth, height)\n")
print(suppressWarnings(cor.test(tr$Girth[1:10], tr$Height[1:10], method = "spearman",
                                exact = FALSE))[c("estimate", "p.value")])

# Two-step polyserial correlation: thresholds from the ordinal margins, rho by maximum
# likelihood of the categories given the standardised continuous variable (divisor n).
polyserial2 <- function(x, y) {
  n <- length(x); cat <- y - min(y) + 1; K <- max(cat)
  tau <- qnorm(cumsum(tabulate(cat, K)) / n)
  z <- (x - mean(x)) / sqrt(mean((x - mean(x))^2))
  f <- function(rho) {
    a <- sqrt(1 - rho^2)
    up <- ifelse(cat == K, Inf, tau[pmin(cat, K)]); lo <- ifelse(cat == 1, -Inf, tau[pmax(cat - 1, 1)])
    p <- pnorm((up - rho * z) / a) - pnorm((lo - rho * z) / a)
    -sum(log(pmax(p, 1e-200)))
  }
  o <- optimize(f, c(-0.999999, 0.999999), tol = 1e-12)
  chisq <- 2 * (f(0) - o$objective)
  c(rho = o$minimum, chisq = chisq, p = pchisq(chisq, 1, lower.tail = FALSE))
}
cat("== Polyserial: mtcars mpg (continuous) and gear (ordinal)\n")
print(polyserial2(mtcars$mpg, mtcars$gear))
cat("== Polyserial: mtcars qsec and carb\n")
print(polyserial2(mtcars$qsec, mtcars$carb))
cat("== Polyserial: the first ten cars' mpg and gear (the window test)\n")
print(polyserial2(mtcars$mpg[1:10], mtcars$gear[1:10]))
