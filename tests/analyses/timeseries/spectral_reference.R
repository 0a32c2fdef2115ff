# Reference numbers of spectral_calc_test.cpp and spectral_window_test.cpp: the normalised
# Lomb-Scargle periodogram evaluated directly (a cosine and a sine per point and frequency),
# after removing the mean and the least-squares line, on 8n frequencies j / (8 T).
# Run: Rscript tests/analyses/timeseries/spectral_reference.R
lomb <- function(t, y, ofac = 8, hifac = 2) {
  o <- order(t); t <- t[o]; y <- y[o]
  y <- residuals(lm(y ~ t))
  n <- length(t); T <- max(t) - min(t); tc <- (max(t) + min(t)) / 2
  nout <- floor(0.5 * ofac * hifac * n)
  f <- (1:nout) / (ofac * T)
  yd <- y - mean(y); v <- var(y)
  p <- sapply(f, function(fj) {
    th <- 2 * pi * fj * (t - tc)
    wtau <- 0.5 * atan2(sum(2 * sin(th) * cos(th)), sum((cos(th) - sin(th)) * (cos(th) + sin(th))))
    c <- cos(th - wtau); s <- sin(th - wtau)
    sine <- if (sum(s^2) > 1e-10 * n) sum(yd * s)^2 / sum(s^2) else 0
    0.5 * (sum(yd * c)^2 / sum(c^2) + sine) / v
  })
  fhi <- 0.5 * hifac * n / T
  ok <- which(f <= 0.49 * fhi)
  jmax <- ok[max(which(p[ok] == max(p[ok])))]
  M <- 2 * nout / ofac; e <- exp(-p[jmax])
  prob <- M * e; if (prob > 0.01) prob <- 1 - (1 - e)^M
  list(f = f, p = p, jmax = jmax, prob = prob, sig001 = log(M) - log(0.01),
       sig005 = -log(1 - exp(log(0.95) / M)))
}
show <- function(r, js) {
  for (j in js) cat(sprintf("j=%d f=%.15g p=%.15g\n", j, r$f[j], r$p[j]))
  cat(sprintf("jmax=%d fmax=%.15g pmax=%.15g prob=%.15g sig001=%.15g sig005=%.15g\n",
              r$jmax, r$f[r$jmax], r$p[r$jmax], r$prob, r$sig001, r$sig005))
}
# Unevenly sampled, times given out of order.
t <- c(5.1, 0.0, 0.7, 1.9, 2.4, 3.8, 5.5, 6.9, 8.2, 8.8, 11.0, 10.3)
y <- c(2.9, 1.2, 3.1, 0.4, -0.8, 1.7, 3.6, -0.2, -1.1, 2.4, 0.3, 2.2)
cat("uneven\n"); show(lomb(t, y), c(1, 7, 13, 30, 48, 77, 96))
# Evenly sampled, 9 values: frequency 0.5 is j = 32, where every sine vanishes.
t9 <- 1:9; y9 <- c(3, 1, 4, 1, 5, 9, 2, 6, 5)
cat("even9\n"); show(lomb(t9, y9), c(31, 32, 33, 64, 72))
# Lynx trappings 1821-1934 (R datasets::lynx), years and counts.
cat("lynx\n"); r <- lomb(as.numeric(time(lynx)), as.numeric(lynx)); show(r, c(1, 2, 10, 100, 457))
# A long uneven series (2000 points, 16000 frequencies): the far end of the frequency grid,
# where the recurrence has taken the most steps. Only the listed frequencies are evaluated.
lombAt <- function(t, y, js, ofac = 8, hifac = 2) {
  y <- residuals(lm(y ~ t)); n <- length(t); T <- max(t) - min(t); tc <- (max(t) + min(t)) / 2
  yd <- y - mean(y); v <- var(y)
  sapply(js, function(j) {
    th <- 2 * pi * j / (ofac * T) * (t - tc)
    wtau <- 0.5 * atan2(sum(sin(2 * th)), sum(cos(2 * th)))
    c <- cos(th - wtau); s <- sin(th - wtau)
    0.5 * (sum(yd * c)^2 / sum(c^2) + sum(yd * s)^2 / sum(s^2)) / v
  })
}
i <- 1:2000
tl <- cumsum(0.5 + ((i * 7919) %% 101) / 101)
yl <- sin(0.37 * tl) + 0.5 * (((i * 104729) %% 97) / 97 - 0.5)
js <- c(1, 2345, 9001, 15999, 16000)
cat("long\n"); cat(sprintf("j=%d p=%.15g\n", js, lombAt(tl, yl, js)), sep = "")
