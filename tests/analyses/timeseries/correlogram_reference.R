# Reference numbers of autocorr_calc_test.cpp and crosscorr_calc_test.cpp.
# Run: Rscript tests/analyses/timeseries/correlogram_reference.R
# Autocorrelation at lag L without gaps: Pearson's r of y[1..n-L] and y[1+L..n].
y <- c(4.1, 5.3, 6.8, 5.9, 4.2, 3.0, 3.9, 5.6, 7.1, 6.0, 4.4, 2.9, 3.7)
n <- length(y); m <- n %/% 2
cat("acf", sprintf("%.15g", sapply(0:(m - 1), function(L) cor(y[1:(n - L)], y[(1 + L):n]))), "\n")
cat("band", sprintf("%.15g", 1.76 / sqrt(m - (0:(m - 1)) + 2)), "\n")
# With gaps: each side's mean and sum of squares over its own known values, products over the
# positions where both are known.
g <- c(4.1, NA, 6.8, 5.9, 4.2, NA, 3.9, 5.6, 7.1, 6.0, 4.4, 2.9)
acfgap <- function(y, L) {
  n <- length(y); a <- y[1:(n - L)]; b <- y[(1 + L):n]
  ma <- mean(a, na.rm = TRUE); mb <- mean(b, na.rm = TRUE)
  sxy <- sum((a - ma) * (b - mb), na.rm = TRUE)
  sxy / sqrt(sum((a - ma)^2, na.rm = TRUE) * sum((b - mb)^2, na.rm = TRUE))
}
cat("acfgap", sprintf("%.15g", sapply(0:5, function(L) acfgap(g, L))), "\n")
# Cross correlation at lag L: pairs (y1[s + L], y2[s]) with both known; cor.test for p.
y1 <- c(2.3, 3.1, NA, 4.8, 5.0, 4.1, 3.3, 2.2, 2.9, 4.0, 5.2)
y2 <- c(1.0, 2.1, 2.9, 3.8, 4.9, NA, 3.6, 2.5, 1.9, 2.8)
cc <- function(L) {
  s <- 1:length(y2); s <- s[s + L >= 1 & s + L <= length(y1)]
  a <- y1[s + L]; b <- y2[s]; k <- !is.na(a) & !is.na(b)
  t <- cor.test(a[k], b[k]); c(sum(k), t$estimate, t$p.value)
}
for (L in c(-5, -2, 0, 1, 3, 5)) cat("cc", L, sprintf("%.15g", cc(L)), "\n")
