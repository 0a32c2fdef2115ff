# Reference values for the spatial autocorrelation tests (spatautocorr_calc_test.cpp): Moran's I
# and its randomization variance from spdep's moran.test with binary weights between the points
# of each pair in a distance class (n counting every point: adjust.n = FALSE) [(j - 1.5) w, (j - 0.5) w), w = D / 10, on the Meuse river
# topsoil data (sp's meuse, 155 points, log zinc). The critical level is
# 1.6452 sqrt(Var) - a / (n - 1), a = sqrt(0.5) when 4 (n - sqrt n) < S0 <= 4 (2n - 3 sqrt n + 1).
suppressMessages({ library(sp); library(spdep) })
data(meuse)
xy <- cbind(meuse$x, meuse$y); z <- log(meuse$zinc); n <- nrow(xy)
D <- max(dist(xy)); w <- D / 10
for (j in 1:4) {
  nb <- dnearneigh(xy, max(0, (j - 1.5) * w), (j - 0.5) * w, bounds = c("GE", "LT"))
  lw <- nb2listw(nb, style = "B", zero.policy = TRUE)
  m <- moran.test(z, lw, randomisation = TRUE, zero.policy = TRUE, adjust.n = FALSE)
  S0 <- sum(card(nb)); a <- if (S0 > 4 * (n - sqrt(n)) && S0 <= 4 * (2 * n - 3 * sqrt(n) + 1)) sqrt(0.5) else 1
  crit <- min(1, 1.6452 * sqrt(m$estimate[3]) - a / (n - 1))
  cat(j, sprintf("%.12g", c(m$estimate[1], m$estimate[3], crit)), "\n")
}
write.table(data.frame(x = meuse$x, y = meuse$y, logzinc = round(z, 6)), "/tmp/meuse.tsv", sep = "\t", quote = FALSE)
