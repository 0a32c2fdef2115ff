# References for circtwo_calc_test.cpp (R 4 with Debian r-cran-circular 0.4-95): Fisher (1993)
# data set B.10, directions of desert ants, sets 1 and 2.
suppressMessages(library(circular))
data(fisherB10); x1 <- fisherB10$set1; x2 <- fisherB10$set2
cat("set1:", paste(x1, collapse=","), "\nset2:", paste(x2, collapse=","), "\n")
A1f <- function(k) besselI(k,1,expon.scaled=TRUE)/besselI(k,0,expon.scaled=TRUE)
two <- function(x1, x2, m) {
  n1 <- length(x1); n2 <- length(x2); N <- n1 + n2
  r <- function(x) { a <- m*x*pi/180; c(sum(sin(a)), sum(cos(a))) }
  s1 <- r(x1); s2 <- r(x2)
  R1 <- sqrt(sum(s1^2)); R2 <- sqrt(sum(s2^2)); R <- sqrt(sum((s1+s2)^2))
  mean1 <- (atan2(s1[1], s1[2]) %% (2*pi))*180/(m*pi); mean2 <- (atan2(s2[1], s2[2]) %% (2*pi))*180/(m*pi)
  Rw <- (R1 + R2)/N
  k <- uniroot(function(k) A1f(k) - Rw, c(1e-4, 2000), tol=1e-12)$root
  if (N/2 <= 15 && k >= 2) k <- k*(N/2-1)^3/((N/2)^3+1)
  F0 <- (N-2)*(R1+R2-R)/(N-R1-R2)
  # circular's statistic is g F0 with g = 1 + 3/(8 kappa.all): recover F0 from it
  g <- factor(c(rep(1,n1), rep(2,n2)))
  ww <- suppressWarnings(watson.williams.test(circular(m*c(x1,x2), units="degrees"), g))
  kt <- circular:::EqualKappaTestRad(m*c(x1,x2)*pi/180, g)
  cat("package F0", format(ww$statistic/(1+3/(8*kt$kappa.all)), digits=12), " formula F0", format(F0, digits=12), "\n")
  F <- if (R/N < 0.45) F0/(1 - k^2/8 + 2/(2*N*k^2)) else if (R/N < 0.95) F0*(1+3/(8*k)) else F0
  p <- pf(F, 1, N-2, lower.tail=FALSE)
  # Mardia-Watson-Wheeler with uniform scores
  a <- ((m*c(x1,x2)) %% 360); o <- order(a); lab <- c(rep(0,n1), rep(1,n2))[o]
  sc <- 2*pi*(1:N)/N
  C1 <- sum(cos(sc[lab==0])); S1 <- sum(sin(sc[lab==0])); C2 <- sum(cos(sc[lab==1])); S2 <- sum(sin(sc[lab==1]))
  W <- 2*((C1^2+S1^2)/n1 + (C2^2+S2^2)/n2)
  cat("mean1", format(mean1, digits=12), "mean2", format(mean2, digits=12), "R1", format(R1, digits=12), "R2", format(R2, digits=12), "\n")
  cat("kappa", format(k, digits=12), "R", format(R, digits=12), "R/N", R/N, "F", format(F, digits=12), "p", format(p, digits=12), "\n")
  cat("W", format(W, digits=12), "p", format(pchisq(W, 2, lower.tail=FALSE), digits=12), "\n")
}
cat("== B.10 sets 1, 2\n"); two(x1, x2, 1)
cat("== B.10 sets 1, 2 axial\n"); two(x1, x2, 2)
