# References of the polynomial regression tests (R 4.2).
aic <- function(f, k) { n <- length(resid(f)); rss <- sum(resid(f)^2)
  c(rss = rss, aic = rss + 2 * k, aicc = rss + 2 * k + 2 * k * (k + 1) / (n - k - 1)) }
show <- function(f, k) { s <- summary(f); print(coef(f), digits = 12); print(c(s$r.squared, s$fstatistic), digits = 12)
  print(pf(s$fstatistic[1], s$fstatistic[2], s$fstatistic[3], lower.tail = FALSE), digits = 12); print(aic(f, k), digits = 12) }
# women: average heights and weights of American women aged 30-39 (datasets::women)
for (k in 1:5) { cat("women order", k, "\n"); show(lm(weight ~ poly(height, k, raw = TRUE), data = women), k + 1) }
# cars: speed and stopping distance (Ezekiel 1930, datasets::cars)
for (k in c(2, 3)) { cat("cars order", k, "\n"); show(lm(dist ~ poly(speed, k, raw = TRUE), data = cars), k + 1) }
print(predict(lm(dist ~ poly(speed, 2, raw = TRUE), data = cars))[1:3], digits = 12)
