# Reference values for the gridding tests (R with Debian's r-cran-gstat and r-cran-sp).
# The interpolators work on the residuals from the least-squares plane and add the plane back.
suppressMessages({library(sp); library(gstat)})
data(meuse)
d <- data.frame(x = meuse$x, y = meuse$y, z = log(meuse$zinc))
fit <- lm(z ~ x + y, data = d)
cat("plane", sprintf("%.15g", coef(fit)), "\n")
d$r <- residuals(fit)
# the square region 5 % wider than the longer side of the bounding box
cx <- (min(d$x) + max(d$x)) / 2; cy <- (min(d$y) + max(d$y)) / 2
s <- max(1.05 * diff(range(d$x)), 1.05 * diff(range(d$y)))
minx <- cx - s / 2; maxx <- cx + s / 2; miny <- cy - s / 2; maxy <- cy + s / 2
cat("region", sprintf("%.15g", c(minx, maxx, miny, maxy)), "\n")
M <- 3; N <- 4
nodes <- expand.grid(j = 1:N, i = 1:M)
nodes$x <- minx + (nodes$j - 1) * (maxx - minx) / (N - 1)
nodes$y <- miny + (M - nodes$i) * (maxy - miny) / (M - 1)
pts <- d; coordinates(pts) <- ~x + y
nd <- nodes; coordinates(nd) <- ~x + y
plane <- function(x, y) coef(fit)[1] + coef(fit)[2] * x + coef(fit)[3] * y
# inverse distance weighting, power 1, the K = 10 nearest points
idw10 <- idw(r ~ 1, pts, nd, idp = 1, nmax = 10, debug.level = 0)
cat("idw10", sprintf("%.15g", idw10$var1.pred + plane(nodes$x, nodes$y)), "\n")
cv10 <- krige.cv(r ~ 1, pts, nmax = 10, set = list(idp = 1), debug.level = 0)
cat("idwcv10 first5", sprintf("%.15g", cv10$var1.pred[1:5] + plane(d$x, d$y)[1:5]), "\n")
cat("idwcv10 mse", sprintf("%.15g", mean((d$z - cv10$var1.pred - plane(d$x, d$y))^2)), "\n")
# ordinary kriging of the residuals with a fixed spherical model
m <- vgm(psill = 0.5, model = "Sph", range = 900, nugget = 0.05)
ok <- krige(r ~ 1, pts, nd, model = m, debug.level = 0)
cat("ok pred", sprintf("%.15g", ok$var1.pred + plane(nodes$x, nodes$y)), "\n")
cat("ok se", sprintf("%.15g", sqrt(ok$var1.var)), "\n")
cvk <- krige.cv(r ~ 1, pts, model = m, debug.level = 0)
cat("okcv first5", sprintf("%.15g", cvk$var1.pred[1:5] + plane(d$x, d$y)[1:5]), "\n")
# exponential and gaussian models
for (mod in c("Exp", "Gau")) {
  m2 <- vgm(psill = 0.4, model = mod, range = 500, nugget = 0.1)
  k2 <- krige(r ~ 1, pts, nd, model = m2, debug.level = 0)
  cat(mod, "pred", sprintf("%.15g", k2$var1.pred[1:4] + plane(nodes$x[1:4], nodes$y[1:4])), "\n")
  cat(mod, "se", sprintf("%.15g", sqrt(k2$var1.var[1:4])), "\n")
}
# the empirical semivariogram of the residuals in 10 bins, and the least-squares model fits
n <- nrow(d); ij <- t(combn(n, 2))
dd <- sqrt((d$x[ij[, 1]] - d$x[ij[, 2]])^2 + (d$y[ij[, 1]] - d$y[ij[, 2]])^2)
ss <- 0.5 * (d$r[ij[, 1]] - d$r[ij[, 2]])^2
D <- max(dd); nb <- 10
bin <- floor(dd / (D / nb)) + 1; keep <- bin <= nb
bd <- tapply(dd[keep], factor(bin[keep], levels = 1:nb), mean); bd[is.na(bd)] <- 0
bs <- tapply(ss[keep], factor(bin[keep], levels = 1:nb), mean); bs[is.na(bs)] <- 0
cat("D", sprintf("%.15g", D), "\n")
cat("bindvec", sprintf("%.15g", bd), "\n")
cat("binsvec", sprintf("%.15g", bs), "\n")
shape <- function(t, m) switch(m + 1, ifelse(t <= 1, 1.5 * t - 0.5 * t^3, 1), 1 - exp(-t),
  1 - exp(-t^2), ifelse(t <= 1, 7 * t^2 - 8.75 * t^3 + 3.5 * t^5 - 0.75 * t^7, 1))
f <- lm(bs ~ shape(bd / 1000, 0))
cat("sph1000", sprintf("%.15g", c(coef(f), sum(residuals(f)^2))), "\n")
best <- c(Inf, NA, NA, NA, NA)
for (m in 0:3) for (k in 0:1000) {
  rr <- D / 2 + k * D / 1000
  f <- lm(bs ~ shape(bd / rr, m)); s <- sum(residuals(f)^2)
  if (s < best[1]) best <- c(s, m, rr, coef(f))
}
cat("best", sprintf("%.15g", best), "\n")
# thin-plate spline and multiquadric radial basis functions of the residuals with a linear part,
# coordinates divided by 1000, solved with solve()
rbf <- function(phi) {
  X <- d$x / 1000; Y <- d$y / 1000
  A <- phi(as.matrix(dist(cbind(X, Y))))
  P <- cbind(1, X, Y)
  L <- rbind(cbind(A, P), cbind(t(P), matrix(0, 3, 3)))
  s <- solve(L, c(d$r, 0, 0, 0))
  w <- s[1:n]; a <- s[n + 1:3]
  sapply(seq_len(nrow(nodes)), function(k) {
    nx <- nodes$x[k] / 1000; ny <- nodes$y[k] / 1000
    a[1] + a[2] * nx + a[3] * ny + sum(w * phi(sqrt((nx - X)^2 + (ny - Y)^2))) +
      plane(nodes$x[k], nodes$y[k])
  })
}
tps <- function(r) ifelse(r > 0, r^2 * log(pmax(r, 1e-300)), 0)
cat("tps", sprintf("%.15g", rbf(tps)), "\n")
cat("mq", sprintf("%.15g", rbf(function(r) r)), "\n")
# ordinary kriging onto a wider matrix (2 x 19: nodes kriged in blocks that do not divide the
# row), the spherical model of "ok" above
M2 <- 2; N2 <- 19
wide <- expand.grid(j = 1:N2, i = 1:M2)
wide$x <- minx + (wide$j - 1) * (maxx - minx) / (N2 - 1)
wide$y <- miny + (M2 - wide$i) * (maxy - miny) / (M2 - 1)
wd <- wide; coordinates(wd) <- ~x + y
mw <- vgm(psill = 0.5, model = "Sph", range = 900, nugget = 0.05)
okw <- krige(r ~ 1, pts, wd, model = mw, debug.level = 0)
cat("okwide pred", sprintf("%.15g", okw$var1.pred + plane(wide$x, wide$y)), "\n")
cat("okwide se", sprintf("%.15g", sqrt(okw$var1.var)), "\n")
