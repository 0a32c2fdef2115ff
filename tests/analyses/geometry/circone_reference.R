# References for circone_calc_test.cpp (R 4 with Debian r-cran-circular 0.4-95).
# The bootstrap reference at the end: 200000 resamples of the pigeon data and the Monte Carlo
# spread of the 125th and 4875th of 5000 sorted deviations.
suppressMessages(library(circular))
A1f <- function(k) besselI(k,1,expon.scaled=TRUE)/besselI(k,0,expon.scaled=TRUE)
ref <- function(x, m) {
  n <- length(x)
  cat("data:", paste(x, collapse=","), "\n")
  xc <- circular(m*x, units="degrees", template="none")
  mu <- (as.numeric(mean(xc)) %% 360)
  cat("mean", format(mu/m, digits=12), "\n")
  R <- rho.circular(xc); cat("Rbar", format(R, digits=12), "\n")
  cat("rayleigh p", format(rayleigh.test(xc)$p.value, digits=12), "\n")
  k <- if (R > 0.9999) 1e4 else uniroot(function(k) A1f(k)-R, c(1e-4, 1e4), tol=1e-12)$root
  kc <- k
  if (n <= 15) { if (k >= 2) kc <- (n-1)^3*k/(n^3+1) else if (k > 0) kc <- max(0, k - 2/(n*k)) }
  cat("kappa uncorrected", format(k, digits=12), "corrected", format(kc, digits=12), "\n")
  th <- sort(((m*x) %% 360))
  cat("rao U", format(rao.spacing.test(circular(th, units="degrees"))$statistic, digits=12), "\n")
  F <- sapply(th*pi/180, function(t) integrate(function(u) exp(kc*cos(u-mu*pi/180))/(2*pi*besselI(kc,0)), 0, t, rel.tol=1e-12)$value)
  i <- 1:n
  U2 <- sum((F-(2*i-1)/(2*n))^2) - n*(mean(F)-0.5)^2 + 1/(12*n)
  cat("U2", format(U2, digits=12), "\n")
  kb <- if (n < 40) 4 else 8
  per <- 360/m
  b <- table(factor(floor(kb*(x %% per)/(per+0.0001))+1, levels=1:kb))
  cs <- sum((b-n/kb)^2/(n/kb)); cat("chi2", format(cs, digits=12), "df", kb-1, "p", format(pchisq(cs, kb-1, lower.tail=FALSE), digits=12), "\n")
  phi <- m*x*pi/180; C2 <- sum(cos(2*phi)); S2 <- sum(sin(2*phi)); mr <- mu*pi/180
  rho2 <- min(1, (C2*cos(2*mr)+S2*sin(2*mr))/n)
  sig <- sqrt((1-rho2)/(2*n*R^2)); hw <- (if (1.96*sig <= 1) asin(1.96*sig) else pi/2)*180/(m*pi)
  cat("conf", format(mu/m-hw, digits=12), format(mu/m+hw, digits=12), "\n")
}
data(fisherB12); cat("== fisherB12 pigeons\n"); ref(as.numeric(fisherB12), 1)
data(fisherB13); cat("== fisherB13 set1 termite mounds, axial\n"); ref(as.numeric(fisherB13$set1), 2)
cat("== rayleigh series n=5 r=0.3\n"); print(rayleigh.test(circular(c(0,0,0,0,0)))$p.value)
x <- c(85,135,135,140,145,150,150,150,160,285,200,210,220,225,270); n <- length(x)
set.seed(1); mu <- 172.118575326
md <- function(a) { m <- atan2(sum(sin(a*pi/180)), sum(cos(a*pi/180)))*180/pi; m %% 360 }
d <- replicate(200000, { v <- md(sample(x, n, TRUE)) - mu; ((v + 180) %% 360) - 180 })
q <- quantile(d, c(0.025, 0.975)); print(mu + q)
# Monte Carlo SD of the 125th/4875th of 5000
qq <- replicate(400, { s <- sort(sample(d, 5000)); c(s[125], s[4875]) }); print(apply(qq, 1, sd))
cat("== kappa roots\n"); A1f <- function(k) besselI(k,1,expon.scaled=TRUE)/besselI(k,0,expon.scaled=TRUE); for (R in c(0.5,0.9)) print(format(uniroot(function(k) A1f(k)-R, c(1e-4,1e4), tol=1e-13)$root, digits=12))

# The window's own choices, by hand: the 180 of axial data stays in the last chi-square bin, the
# Rayleigh series for every n (the package uses it only below n = 50), and U^2 with the left
# Riemann sum of 1000 steps.
wrapk <- function(a, per) { while (any(a > per)) a[a > per] <- a[a > per] - per; while (any(a < 0)) a[a < 0] <- a[a < 0] + per; a }
x <- c(161,182,179,193,164,166,144,175,163,187,177,161,170,169,144,179,175,185,211,176,184,149,166,173,144,174,202,170,164,160,163,218,181,161,180,218,18,202,152,140,244,187,203,187,180,230,190,200,194,181,192,168,164,171,179,166,174,164,166,257,215,208,187,212,177,186,171,196,188,188,163,201,204,184,218,220,178,316,161,182,180,200,211,228,168,197,202,273,158,150,157,182,189,174,136,202,202,167,181,193)
n <- 100; kb <- 8; b <- table(factor(floor(kb*wrapk(x,180)/180.0001)+1, levels=1:kb)); cs <- sum((b-n/kb)^2/(n/kb))
cat("chi2", format(cs, digits=12), "p", format(pchisq(cs, 7, lower.tail=FALSE), digits=12), "\n")
R <- 0.720800468355; z <- n*R^2
cat("rayleigh series", format(exp(-z)*(1+(2*z-z^2)/(4*n)-(24*z-132*z^2+76*z^3-9*z^4)/(288*n^2)), digits=12), "\n")
# U2 with the left Riemann sum of 1000 steps of the von Mises cdf from 0
riem <- function(th, mu, k) sapply(th, function(t) { u <- (0:999)*t/1000; t/1000*sum(exp(k*cos(u-mu))/(2*pi*besselI(k,0))) })
u2 <- function(th, mu, k) { n <- length(th); F <- riem(th, mu, k); i <- 1:n; sum((F-(2*i-1)/(2*n))^2) - n*(mean(F)-0.5)^2 + 1/(12*n) }
cat("U2 riemann termites", format(u2(sort((2*x) %% 360)*pi/180, 2*0.644311171508*pi/180, 2.14909825916), digits=12), "\n")
p <- c(85,135,135,140,145,150,150,150,160,285,200,210,220,225,270)
cat("U2 riemann pigeons", format(u2(sort(p)*pi/180, 172.118575326*pi/180, 1.59953206978), digits=12), "\n")
