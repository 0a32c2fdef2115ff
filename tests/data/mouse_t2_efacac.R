# EFA common allometric component of the mouse T2 outlines (tests/data/mouse_t2_outlines.tsv),
# all outlines one group, 20 harmonics: coefficients by Kuhl-Giardina's sums divided by the
# first harmonic's semi-major axis (the size), the regression on log size, prcomp of the rest.
d <- read.delim("mouse_t2_outlines.tsv", row.names = 1, check.names = FALSE)
efa1 <- function(x, y, k) {
  dx <- diff(c(x, x[1])); dy <- diff(c(y, y[1])); dt <- sqrt(dx^2 + dy^2)
  t <- cumsum(dt); tp <- c(0, t[-length(t)]); T <- sum(dt)
  f <- T / (2 * k^2 * pi^2)
  ph <- 2 * pi * k * t / T; php <- 2 * pi * k * tp / T
  c(f * sum(dx / dt * (cos(ph) - cos(php))), f * sum(dx / dt * (sin(ph) - sin(php))),
    f * sum(dy / dt * (cos(ph) - cos(php))), f * sum(dy / dt * (sin(ph) - sin(php))))
}
kmax <- 20
res <- t(apply(as.matrix(d), 1, function(r) {
  x <- r[seq(1, 119, 2)]; y <- r[seq(2, 120, 2)]
  h <- sapply(1:kmax, function(k) efa1(x, y, k))
  s <- max(svd(matrix(h[, 1], 2, byrow = TRUE))$d)
  c(s, h / s)
}))
size <- res[, 1]; C <- res[, -1]
X <- scale(C, scale = FALSE)
sv <- log(size)
a <- colSums(X * sv) / sum(sv^2); a <- a / sqrt(sum(a^2))
R <- X - (X %*% a) %*% t(a)
ev <- prcomp(R)$sdev^2
print(signif(ev[1:3], 6)); print(signif(100 * ev[1:3] / sum(ev[1:75]), 5))
print(signif((X %*% a)[1:2], 5))
