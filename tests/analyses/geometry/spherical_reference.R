# References for spherical_calc_test.cpp, computed independently in R from the published
# formulas: the mean direction as the normalised resultant of the unit vectors of colatitude
# plunge + 90 and azimuth trend, and modified Kamb densities (Vollmer 1995) at two nodes of a 5 x 5 equal-area grid.
tp <- rbind(c(10,20), c(30,40), c(350,10), c(200,5), c(45,60))
dc <- function(t, p) { t <- t*pi/180; p <- p*pi/180; c(sin(t)*cos(p), cos(t)*cos(p), -sin(p)) }
D <- t(apply(tp, 1, function(r) dc(r[1], r[2])))
th <- (tp[,2] + 90)*pi/180; ph <- tp[,1]*pi/180
v <- colSums(cbind(sin(th)*cos(ph), sin(th)*sin(ph), cos(th))); v <- v/sqrt(sum(v^2))
col <- acos(v[3]); az <- acos(v[1]/sin(col)); if (v[2] < 0) az <- 2*pi - az
cat("mean direction trend", format(az*180/pi, digits=12), "plunge", format(col*180/pi - 90, digits=12), "\n")
n <- nrow(D); sigma <- 3; a <- sigma^2/(n+sigma^2); b <- sqrt(n*a*(1-a)); cc <- 1-a
node <- function(x, y) { c2 <- x^2+y^2; up <- 1-c2; d <- sqrt(abs(2-c2)); c(x*d, y*d, -up) }
for (sm in 1:3) {
  e <- switch(sm, 2/(1-cc), 3/(1-cc)^2, 2*(1+n/sigma^2)); bb <- if (sm == 3) sqrt(n*(e/2-1)/e^2) else b
  z <- function(x, y) { u <- abs(D %*% node(x, y)); s <- if (sm == 3) sum(exp(e*(u-1))) else sum(ifelse(u >= cc, if (sm == 1) e*(u-cc) else e*(u-cc)^2, 0)); (s-0.5)/bb }
  g <- outer(seq(-1,1,len=5), seq(-1,1,len=5), Vectorize(z))
  cat("smoothing", sm, "z(0,0)", format(z(0,0), digits=12), "z(0.5,0.5)", format(z(0.5,0.5), digits=12), "max", format(max(g), digits=12), "min", format(min(g), digits=12), "\n")
}
