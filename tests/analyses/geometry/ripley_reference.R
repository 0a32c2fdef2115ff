suppressMessages(library(spatstat))
x <- japanesepines$x; y <- japanesepines$y; N <- length(x)
cx <- mean(range(x)); cy <- mean(range(y))
hw <- diff(range(x)) / 2 * 1.001; hh <- diff(range(y)) / 2 * 1.001
W <- owin(c(cx - hw, cx + hw), c(cy - hh, cy + hh))
X <- ppp(x, y, window = W)
dmax <- min(2 * hw, 2 * hh) / 2
d <- (1:100) * dmax / 100
K <- Kest(X, r = c(0, d), correction = "isotropic")
k <- K$iso[-1] * (N - 1) / N
for (l in c(1, 10, 25, 50, 75, 100)) cat(sprintf("{%d, %.12g},\n", l, k[l]))
cat(sprintf("area %.12g dmax %.12g\n", area(W), dmax))
