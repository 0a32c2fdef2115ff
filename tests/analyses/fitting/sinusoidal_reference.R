# References for the sum-of-sinusoids fit: lm on fixed periods (R 4.x) on the annual Canadian lynx
# trappings 1821-1934 (Elton and Nicholson 1942; R's datasets::lynx, tests/data/lynx.tsv).
# Angles 2 pi (x - min x)/P. R^2 and the F test compare the fit with its own constant alone:
# S0 = sum((y - a1)^2) with a1 the fitted constant, R^2 = 1 - RSS/S0,
# F = ((S0 - RSS)/(ma - 1))/(RSS/(n - ma)). Akaike's criterion as the window writes it,
# RSS + 2d + 2d(d + 1)/(n - d - 1) with d the number of coefficients besides the constant.
about_constant <- function(fit, y) {
  cf <- coef(fit); rss <- sum(resid(fit)^2); n <- length(y); ma <- length(cf)
  s0 <- sum((y - cf[1])^2)
  F <- ((s0 - rss) / (ma - 1)) / (rss / (n - ma))
  list(rss = rss, r2 = 1 - rss / s0, p = pf(F, ma - 1, n - ma, lower.tail = FALSE))
}
t <- as.numeric(time(lynx)); y <- as.numeric(lynx); n <- length(y); t0 <- min(t)
report <- function(label, fit) {
  s <- about_constant(fit, y); d <- length(coef(fit)) - 1
  cat(sprintf("%s coef %s\n  rss %.10g r2 %.10g p %.10g aicc %.10g\n", label,
              paste(sprintf("%.10g", coef(fit)), collapse = " "), s$rss, s$r2,
              s$p, s$rss + 2 * d + 2 * d * (d + 1) / (n - d - 1)))
}
a <- function(P) 2 * pi * (t - t0) / P
f1 <- lm(y ~ cos(a(10)) + sin(a(10))); report("free P=10", f1)
cf <- coef(f1); cat(sprintf("  amplitude %.10g phase %.10g\n", sqrt(cf[2]^2 + cf[3]^2), atan2(cf[3], cf[2])))
report("free P=9.5,4.75", lm(y ~ cos(a(9.5)) + sin(a(9.5)) + cos(a(4.75)) + sin(a(4.75))))
report("cosines P=9.5,4.75", lm(y ~ cos(a(9.5)) + cos(a(4.75))))
report("sines P=9.5", lm(y ~ sin(a(9.5))))
cat(sprintf("fitted[1] P=10 %.10g\n", fitted(f1)[1]))
# The period of one free partial minimising the residual sum of squares near the 9.6-year cycle.
rss <- function(P) sum(resid(lm(y ~ cos(a(P)) + sin(a(P))))^2)
o <- optimize(rss, c(8, 12), tol = 1e-10)
cat(sprintf("best period %.8g rss %.10g\n", o$minimum, o$objective))
report("best", lm(y ~ cos(a(o$minimum)) + sin(a(o$minimum))))

# Ten pairs x = 0..9 with one free partial of period 5.5, where the fitted constant (2.7046) is
# not the mean of y (2.83): R^2 0.8967588032 and p 0.0003535783028 (about the mean they would be
# lm's 0.8962344118 and 0.0003599).
x <- 0:9; y10 <- c(3.1, 5.2, 4.0, 1.2, 0.5, 2.8, 5.5, 4.1, 1.0, 0.9)
a10 <- 2 * pi * (x - min(x)) / 5.5
f10 <- lm(y10 ~ cos(a10) + sin(a10)); s10 <- about_constant(f10, y10)
cat(sprintf("ten pairs P=5.5 coef %s rss %.10g r2 %.10g p %.10g lm r2 %.10g\n",
            paste(sprintf("%.10g", coef(f10)), collapse = " "), s10$rss, s10$r2, s10$p,
            summary(f10)$r.squared))

# Four pairs (1, 1), (2, 3), (3, 9), (4, 2), one free partial of period 3 (the window's test).
x4 <- 1:4; y4 <- c(1, 3, 9, 2); a4 <- 2 * pi * (x4 - 1) / 3
s4 <- about_constant(lm(y4 ~ cos(a4) + sin(a4)), y4)
cat(sprintf("four pairs P=3 r2 %.10g p %.10g\n", s4$r2, s4$p))
