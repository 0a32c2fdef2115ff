# References for the spiral fit (R 4.x): points along r = 2 exp(0.15 theta) about (3, -1), theta
# from 0 to 3 pi in 12 steps, radii perturbed by the fixed factors below; the centre minimising
# the rms radial misfit by optim (Nelder-Mead, tight tolerance), a and b from lm at that centre.
th <- seq(0, 3 * pi, length.out = 13)
e <- c(0.02, -0.03, 0.01, 0.04, -0.02, 0.00, 0.03, -0.04, 0.02, -0.01, 0.03, -0.02, 0.01)
r <- 2 * exp(0.15 * th) * (1 + e)
x <- round(3 + r * cos(th), 4); y <- round(-1 + r * sin(th), 4)
cat("x", sprintf("%.4f", x), "\ny", sprintf("%.4f", y), "\n")
unwrap <- function(t) { for (i in 2:length(t)) { while (t[i] - t[i-1] < -pi) t[i] <- t[i] + 2*pi; while (t[i] - t[i-1] > pi) t[i] <- t[i] - 2*pi }; t }
fitAt <- function(c, type) {
  rr <- sqrt((x - c[1])^2 + (y - c[2])^2); t <- unwrap(atan2(y - c[2], x - c[1]))
  if (type == 1) { f <- coef(lm(log(rr) ~ t)); a <- exp(f[1]); b <- f[2]; m <- a * exp(b * t) }
  else { f <- coef(lm(rr ~ t)); a <- f[1]; b <- f[2]; m <- a + b * t }
  list(rms = sqrt(mean((rr - m)^2)), a = unname(a), b = unname(b), t = t)
}
for (type in 1:2) {
  o <- optim(c(3.2, -0.8), function(c) fitAt(c, type)$rms, method = "Nelder-Mead",
             control = list(reltol = 1e-14, maxit = 10000))
  o <- optim(o$par, function(c) fitAt(c, type)$rms, method = "Nelder-Mead", control = list(reltol = 1e-14, maxit = 10000))
  f <- fitAt(o$par, type)
  cat(sprintf("type %d centre %.8g %.8g rms %.8g a %.8g b %.8g angle %.8g W %.8g\n", type, o$par[1], o$par[2],
              f$rms, f$a, f$b, diff(range(f$t)) * 180 / pi, exp(2 * pi * abs(f$b))))
}
