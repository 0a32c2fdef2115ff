efa1 <- function(x, y, k) {
  dx <- diff(c(x, x[1])); dy <- diff(c(y, y[1])); dt <- sqrt(dx^2 + dy^2)
  t <- cumsum(dt); tp <- c(0, t[-length(t)]); T <- sum(dt)
  f <- T / (2 * k^2 * pi^2)
  ph <- 2 * pi * k * t / T; php <- 2 * pi * k * tp / T
  c(a = f * sum(dx / dt * (cos(ph) - cos(php))), b = f * sum(dx / dt * (sin(ph) - sin(php))),
    c = f * sum(dy / dt * (cos(ph) - cos(php))), d = f * sum(dy / dt * (sin(ph) - sin(php))))
}
t <- 2 * pi * (0:399) / 400; u <- 3 * cos(t); v <- sin(t); a <- pi / 6
x <- u * cos(a) - v * sin(a); y <- u * sin(a) + v * cos(a)
s <- svd(matrix(efa1(x, y, 1), 2, byrow = TRUE))$d
print(s, digits = 15); print(s[2] / s[1], digits = 15)
