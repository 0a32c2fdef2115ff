# The reference numbers of offset_bounds_test.cpp, in exact arithmetic on the integers: bins and
# classes decided on the squared distances (integers), runs and fences on the integer data.
# Rscript offset_bounds_reference.R
options(digits=15)
# Runs about the mean
v <- c(3,6,4,7,1,3,7,0,3,6,1,7)
k <- ifelse(v - mean(v) <= 0, 1, 2); n <- length(v)
N1 <- sum(k==1); N2 <- sum(k==2); R <- 1 + sum(diff(k)!=0)
E <- (2*N1*N2+n)/n; V <- 2*N1*N2*(2*N1*N2-n)/(n^2*(n-1)); Z <- (R-E)/sqrt(V)
cat("runs", N1, N2, R, E, Z, 2*pnorm(-abs(Z)), "\n")
# Box plot fences (rounded ranks): Q1 = x[4], Q3 = x[11] for n = 14 (ranks 3.75, 11.25)
x <- c(3,5,8,15,15,16,16,19,20,21,23,26,35,47); q1 <- x[4]; q3 <- x[11]; iqr <- q3 - q1
inner <- c(q1 - 1.5*iqr, q3 + 1.5*iqr); outer <- c(q1 - 3*iqr, q3 + 3*iqr)
cat("box fences", inner, outer, "\n")
within <- x >= inner[1] & x <= inner[2]
cat("box whiskers above the minimum", min(x[within]) - x[1], max(x[within]) - x[1],
    "outliers", sum(!within), "stars", sum(x < outer[1] | x > outer[2]), "\n")
options(digits=17)
# ---- Gridding: 5 x 4 grid at spacing 2, z as below; bins of width D/10 = 1 decided on the
# squared distances (integers), start model: nugget 0, range 0.8 D, scale = largest bin mean;
# SSerror of the spherical model over the bins, empty ones as (0, 0).
g <- expand.grid(x = c(0,2,4,6,8), y = c(0,2,4,6))
g$z <- c(5,3,8,6,2, 7,4,9,1,6, 3,8,5,7,4, 9,2,6,3,8)
r <- resid(lm(z ~ x + y, data = g))
n <- nrow(g); s2 <- c(); sv <- c()
for (i in 2:n) for (j in 1:(i-1)) { s2 <- c(s2, (g$x[i]-g$x[j])^2 + (g$y[i]-g$y[j])^2); sv <- c(sv, 0.5*(r[i]-r[j])^2) }
D2 <- max(s2); D <- sqrt(D2); nb <- 10
# bin c: (c-1) D/nb <= d < c D/nb  <=>  (c-1)^2 D2 <= nb^2 s2 < c^2 D2
bin <- sapply(s2, function(s) { c <- 0; for (k in 1:nb) if ((k-1)^2*D2 <= nb^2*s && nb^2*s < k^2*D2) c <- k; c })
bd <- sapply(1:nb, function(k) if (any(bin==k)) mean(sqrt(s2[bin==k])) else 0)
bs <- sapply(1:nb, function(k) if (any(bin==k)) mean(sv[bin==k]) else 0)
cat("grid counts", tabulate(bin, nb), "\n")
cat("grid bindvec", format(bd, digits=17), "\n")
cat("grid binsvec", format(bs, digits=17), "\n")
sph <- function(h, a, c, rr) { t <- h/rr; ifelse(t <= 1, a + c*(1.5*t - 0.5*t^3), a + c) }
cat("grid SSerror", format(sum((bs - sph(bd, 0, max(bs), 0.8*D))^2), digits=17), "\n")
# ---- MAT: 11 samples of two taxa (10 - k, k), Manhattan on proportions = 0.2 |k - k'|
env <- c(3, 5, 4, 8, 9, 7, 12, 11, 14, 13, 17); k <- 0:10
m <- c(); sv <- c()
for (j in 2:11) for (i in 1:(j-1)) { m <- c(m, abs(k[j]-k[i])); sv <- c(sv, (env[j]-env[i])^2/2) }
# D = 2 (m = 10), width 0.2: bin b holds m = b - 1; the last bin also m = 10
bin <- pmin(m + 1, 10)
cat("mat counts", tabulate(bin, 10), "\n")
bd <- sapply(1:10, function(b) if (any(bin==b)) mean(0.2*m[bin==b]) else 0)
bs <- sapply(1:10, function(b) if (any(bin==b)) mean(sv[bin==b]) else 0)
cat("mat bindvec", format(bd, digits=17), "\n")
cat("mat binsvec", format(bs, digits=17), "\n")
cat("mat SSerror", format(sum((bs - sph(bd, 0, max(bs), 0.8*2))^2), digits=17), "\n")
# ---- Spatial autocorrelation: transect x = 0..20, y = 0; D = 20, w = 2;
# class j: (j - 1.5) w <= d < (j - 0.5) w
z <- c(4, 7, 5, 9, 8, 6, 3, 2, 5, 7, 9, 6, 4, 3, 5, 8, 9, 7, 4, 2, 3)
nn <- length(z); zc <- z - mean(z); den <- sum(zc^2)/nn; b2 <- nn*sum(zc^4)/sum(zc^2)^2
d <- c(); cp <- c(); pi_ <- c(); pj <- c()
for (i in 2:nn) for (j in 1:(i-1)) { d <- c(d, i - j); cp <- c(cp, zc[i]*zc[j]); pi_ <- c(pi_, i); pj <- c(pj, j) }
w <- 2
for (j in 1:10) {
  sel <- which((j-1.5)*w <= d & d < (j-0.5)*w); kk <- length(sel)
  if (kk == 0) { cat("class", j, "empty\n"); next }
  I <- (sum(cp[sel])/kk)/den
  deg <- tabulate(c(pi_[sel], pj[sel]), nn)
  S0 <- 2*kk; S1 <- 4*kk; S2 <- sum((2*deg)^2)
  dd <- (nn-1)*(nn-2)*(nn-3)*S0^2
  E1 <- nn*((nn^2-3*nn+3)*S1 - nn*S2 + 3*S0^2)/dd
  V <- E1 - b2*((nn^2-nn)*S1 - 2*nn*S2 + 6*S0^2)/dd - 1/(nn-1)^2
  a <- if (S0 > 4*(nn-sqrt(nn)) && S0 <= 4*(2*nn-3*sqrt(nn)+1)) sqrt(0.5) else 1
  crit <- min(1.6452*sqrt(V) - a/(nn-1), 1)
  cat("class", j, kk, format(mean(d[sel]), digits=17), format(I, digits=17), format(crit, digits=17), "\n")
}
# Moran's I of class 2 by the textbook formula with a weight matrix (ape-free check)
W <- outer(1:nn, 1:nn, function(a, b) as.numeric(abs(a-b) >= 1 & abs(a-b) < 3))
cat("moran class 2 (weights)", format((nn/sum(W))*sum(W*outer(zc,zc))/sum(zc^2), digits=17), "\n")
