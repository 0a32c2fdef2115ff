# EFA PCA of the mouse T2 outlines (tests/data/mouse_t2_outlines.tsv): coefficients by
# Kuhl-Giardina's sums, divided by the first harmonic's semi-major axis (no rotation), then
# prcomp on the variance-covariance matrix.
d <- read.delim("mouse_t2_outlines.tsv", row.names = 1, check.names = FALSE)
efa1 <- function(x, y, k) {
  dx <- diff(c(x, x[1])); dy <- diff(c(y, y[1])); dt <- sqrt(dx^2 + dy^2)
  t <- cumsum(dt); tp <- c(0, t[-length(t)]); T <- sum(dt)
  f <- T / (2 * k^2 * pi^2)
  ph <- 2 * pi * k * t / T; php <- 2 * pi * k * tp / T
  c(f * sum(dx / dt * (cos(ph) - cos(php))), f * sum(dx / dt * (sin(ph) - sin(php))),
    f * sum(dy / dt * (cos(ph) - cos(php))), f * sum(dy / dt * (sin(ph) - sin(php))))
}
coeffs <- function(kmax) t(apply(as.matrix(d), 1, function(r) {
  x <- r[seq(1, 119, 2)]; y <- r[seq(2, 120, 2)]
  h <- sapply(1:kmax, function(k) efa1(x, y, k))
  h / max(svd(matrix(h[, 1], 2, byrow = TRUE))$d)
}))
for (kmax in c(4, 20)) {
  p <- prcomp(coeffs(kmax))
  ev <- p$sdev^2
  cat("kmax", kmax, "\n"); print(signif(ev[1:4], 6)); print(signif(100 * ev[1:4] / sum(ev), 5))
}
