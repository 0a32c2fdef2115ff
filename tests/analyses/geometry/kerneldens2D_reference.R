# Kernel density at chosen nodes of a 10 x 10 matrix over the square region around the
# Japanese pines, radius = x range / 20, by the four kernels.
d <- read.delim("tests/data/japanese_pines.tsv", row.names=1)
x <- d$x; y <- d$y
s <- max(1.05*diff(range(y)), 1.05*diff(range(x)))
cx <- mean(range(x)); cy <- mean(range(y))
minx <- cx - s/2; maxx <- cx + s/2; miny <- cy - s/2; maxy <- cy + s/2
r <- 0.15  # the window starts from diff(range(x))/20 = 0.048
M <- 10; N <- 10
cat(sprintf("region %.15g %.15g %.15g %.15g r %.15g\n", minx, maxx, miny, maxy, r))
for (ij in list(c(1,1), c(5,6), c(10,3), c(7,9))) {
  i <- ij[1]; j <- ij[2]
  xn <- minx + (j-1)*(maxx-minx)/(N-1); yn <- miny + (M-i)*(maxy-miny)/(M-1)
  d2 <- (xn-x)^2 + (yn-y)^2; inside <- d2 < r^2
  g <- sum(exp(-d2/(2*r^2)))/(pi*r^2)
  p <- sum(1.5*(1-d2[inside]/r^2))/(pi*r^2)
  t <- sum(2*(1-sqrt(d2[inside])/r))/(pi*r^2)
  u <- sum(inside)/(pi*r^2)
  cat(sprintf("{%d, %d, %.15g, %.15g, %.15g, %.15g},\n", i, j, g, p, t, u))
}

# The smallest and largest density of the window's default map: Gaussian kernel, radius
# diff(range(x))/20 = 0.048, 100 x 100 nodes (the colour bar's range).
r <- diff(range(x))/20
M <- 100; N <- 100
g <- matrix(0, M, N)
for (i in 1:M) for (j in 1:N) {
  xn <- minx + (j-1)*(maxx-minx)/(N-1); yn <- miny + (M-i)*(maxy-miny)/(M-1)
  g[i, j] <- sum(exp(-((xn-x)^2 + (yn-y)^2)/(2*r^2)))/(pi*r^2)
}
cat(sprintf("r %.15g min %.15g max %.15g\n", r, min(g), max(g)))
