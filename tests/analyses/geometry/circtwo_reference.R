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

# Mardia-Watson-Wheeler W by hand. With ties across the samples the scores depend on the order
# the sort leaves tied angles in: every order of the tied angles is listed for the ants data.
# Tie-free reference: B.12 pigeons against B.10 ants set 1.
wstat <- function(a, lab, n1, n2) { N <- length(a); sc <- 2*pi*(1:N)/N
  C1 <- sum(cos(sc[lab==0])); S1 <- sum(sin(sc[lab==0])); C2 <- sum(cos(sc[lab==1])); S2 <- sum(sin(sc[lab==1]))
  2*((C1^2+S1^2)/n1 + (C2^2+S2^2)/n2) }
allw <- function(x1, x2, m) {
  a <- (m*c(x1,x2)) %% 360; lab <- c(rep(0,length(x1)), rep(1,length(x2)))
  res <- c()
  for (rep in 1:4000) { o <- order(a, runif(length(a))); res <- c(res, round(wstat(a[o], lab[o], length(x1), length(x2)), 10)) }
  sort(unique(res))
}
x1 <- c(11,3,-22,-1,-7,27,-2,15,14,-13,0)
x2 <- c(-46,10,-3,-9,19,-5,49,24,14,14,4,-14,-4,30,4,-172,24,-6,-32,-128,-68,-12,8,21,10,-11,-12,25,24,-7,18,-3)
cat("ants W by tie order, m=1:", format(allw(x1, x2, 1), digits=12), "\n")
cat("ants W by tie order, m=2:", format(allw(x1, x2, 2), digits=12), "\n")
p <- c(85,135,135,140,145,150,150,150,160,285,200,210,220,225,270)
a <- c(p, x1) %% 360; lab <- c(rep(0,15), rep(1,11)); o <- order(a)
W <- wstat(a[o], lab[o], 15, 11); cat("pigeons vs ants W", format(W, digits=12), "p", format(pchisq(W, 2, lower.tail=FALSE), digits=12), "\n")
