# References for the sum-of-sinusoids fit: lm on fixed periods (R 4.x) on the annual Canadian lynx
# trappings 1821-1934 (Elton and Nicholson 1942; R's datasets::lynx, tests/data/lynx.tsv).
# Angles 2 pi (x - min x)/P; Akaike's criterion as the window writes it,
# RSS + 2d + 2d(d + 1)/(n - d - 1) with d the number of coefficients besides the constant.
t <- as.numeric(time(lynx)); y <- as.numeric(lynx); n <- length(y); t0 <- min(t)
report <- function(label, fit) {
  s <- summary(fit); rss <- sum(resid(fit)^2); d <- length(coef(fit)) - 1
  f <- s$fstatistic
  cat(sprintf("%s coef %s\n  rss %.10g r2 %.10g p %.10g aicc %.10g\n", label,
              paste(sprintf("%.10g", coef(fit)), collapse = " "), rss, s$r.squared,
              pf(f[1], f[2], f[3], lower.tail = FALSE), rss + 2 * d + 2 * d * (d + 1) / (n - d - 1)))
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
