# Reference values of deboor_calc_test.cpp's smoothing-spline checks (R 4.2), solved independently
# of the band LDL' of the routines: the natural cubic spline with values g and second derivatives
# gam minimising p sum(((y - g)/dy)^2) + (1 - p) int f''^2 is g = (W + a K)^-1 W y with
# W = diag(1/dy^2), K = Q R^-1 Q', a = (1 - p)/p (Green & Silverman 1994, ch. 2-3), gam = R^-1 Q' g.
options(digits = 17)
fitp <- function(x, y, dy, p) {
  n <- length(x); h <- diff(x)
  Q <- matrix(0, n, n - 2); R <- matrix(0, n - 2, n - 2)
  for (i in 2:(n - 1)) {
    k <- i - 1
    Q[i - 1, k] <- 1 / h[i - 1]; Q[i, k] <- -1 / h[i - 1] - 1 / h[i]; Q[i + 1, k] <- 1 / h[i]
    R[k, k] <- (h[i - 1] + h[i]) / 3
    if (k < n - 2) { R[k, k + 1] <- h[i] / 6; R[k + 1, k] <- h[i] / 6 }
  }
  # Reinsch's form of the same solution (well conditioned also for p near 0):
  # g = y - (1 - p) D^2 Q (p R + (1 - p) Q' D^2 Q)^-1 Q' y, D = diag(dy).
  D2 <- diag(dy^2)
  g <- as.vector(y - (1 - p) * D2 %*% Q %*% solve(p * R + (1 - p) * t(Q) %*% D2 %*% Q, t(Q) %*% y))
  list(g = g, gam = c(0, as.vector(solve(R, t(Q) %*% g)), 0))
}
Fof <- function(x, y, dy, p) sum(((y - fitp(x, y, dy, p)$g) / dy)^2)
line <- function(x, y, dy) { m <- lm(y ~ x, weights = 1 / dy^2); list(g = fitted(m), gam = rep(0, length(x))) }
# The fit whose weighted residual sum is exactly S.
fitS <- function(x, y, dy, S) {
  n <- length(x)
  if (n == 2 || S <= 0) return(if (n == 2) line(x, y, dy) else fitp(x, y, dy, 1))
  l <- line(x, y, dy)
  if (sum(((y - l$g) / dy)^2) <= S) return(l)
  p <- uniroot(function(p) Fof(x, y, dy, p) - S, c(1e-12, 1 - 1e-15), tol = 1e-15)$root
  fitp(x, y, dy, p)
}
# The natural cubic spline (g, gam) at t.
evalspline <- function(x, g, gam, t) {
  i <- max(which(x <= t)); if (i == length(x)) i <- i - 1
  h <- x[i + 1] - x[i]; a <- t - x[i]; b <- x[i + 1] - t
  (b * g[i] + a * g[i + 1]) / h - a * b / 6 * ((1 + a / h) * gam[i + 1] + (1 + b / h) * gam[i])
}
if (sys.nframe() == 0) {
x <- c(0, 1, 2.5, 3, 4.5, 6, 7); y <- c(1, 2.7, 2.2, 4.1, 3.9, 6.3, 5.8); dy <- c(0.5,0.5,1,1,0.5,0.5,1)
pr <- function(v) cat(sprintf("%.17g", v), sep = ", ", fill = FALSE); nl <- function() cat("\n")
for (p in c(0.3, 0.9)) {
  f <- fitp(x, y, dy, p); cat("p =", p, "\n"); pr(f$g); nl(); pr(f$gam); nl()
  n <- length(x); h <- diff(x); Q <- matrix(0, n, n - 2); R <- matrix(0, n - 2, n - 2)
  for (i in 2:(n - 1)) { k <- i - 1; Q[i - 1, k] <- 1 / h[i - 1]; Q[i, k] <- -1 / h[i - 1] - 1 / h[i]
    Q[i + 1, k] <- 1 / h[i]; R[k, k] <- (h[i - 1] + h[i]) / 3
    if (k < n - 2) { R[k, k + 1] <- h[i] / 6; R[k + 1, k] <- h[i] / 6 } }
  W <- diag(1 / dy^2); K <- Q %*% solve(R) %*% t(Q)
  cat("Green-Silverman form, max difference:", max(abs(solve(W + (1 - p) / p * K, W %*% y) - f$g)), "\n")
}
for (S in c(0.5, 2, 5)) { f <- fitS(x, y, dy, S); cat("S =", S, "\n"); pr(f$g); nl() }
# Leave-one-out cross-validation over sf = 0.025 i, S = sf^2 (n - 1), exact S.
cv <- function(x, y, dy) {
  n <- length(x); sfs <- 0.025 * (0:400)
  score <- sapply(sfs, function(sf) {
    s <- 0
    for (j in 2:(n - 1)) {
      f <- fitS(x[-j], y[-j], dy[-j], sf^2 * (n - 1))
      s <- s + (evalspline(x[-j], f$g, f$gam, x[j]) - y[j])^2
    }
    sqrt(s)
  })
  list(sf = sfs[which.min(score)], score = min(score), scores = score)
}
r <- cv(x, y, dy); cat("cv sf", r$sf, "score", sprintf("%.17g", r$score), "\n")
cat("score at sf 0, 1, 2:", sprintf("%.17g", r$scores[c(1, 41, 81)]), "\n")
}
# A curve with an interior cross-validation minimum: twelve points of sin(x) + noise, s(y) = 0.2.
if (sys.nframe() == 0) {
  x2 <- c(0, 0.5, 1.1, 1.6, 2.0, 2.7, 3.1, 3.5, 4.2, 4.6, 5.3, 6.0)
  y2 <- round(sin(x2) + c(0.12, -0.2, 0.05, 0.18, -0.1, 0.03, -0.15, 0.2, -0.05, 0.1, -0.12, 0.08), 3)
  dy2 <- rep(0.2, 12)
  cat("y2:", sprintf("%.17g", y2), "\n")
  r2 <- cv(x2, y2, dy2)
  cat("cv sf", r2$sf, "score", sprintf("%.17g", r2$score), "\n")
  cat("score at sf 0.5, 1, 2, 4:", sprintf("%.17g", r2$scores[c(21, 41, 81, 161)]), "\n")
}
