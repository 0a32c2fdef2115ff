# Reference values of the thin-plate spline window (landtps_calc_test.cpp): the spline from the
# mean shape of the 59 Procrustes-fitted gorilla skulls (tests/data/gorilla_procrustes.dat) onto
# the first one (F1), from a direct solve of the bordered system L W = V, and the principal
# strains at two landmarks from the singular values of [[1, u], [0, v]].
d <- read.delim("../../data/gorilla_procrustes.dat", skip = 1, header = TRUE, check.names = FALSE)
X <- as.matrix(d[, 5:20])
k <- 8
src <- cbind(colMeans(X)[seq(1, 16, 2)], colMeans(X)[seq(2, 16, 2)])
tgt <- cbind(X[1, seq(1, 16, 2)], X[1, seq(2, 16, 2)])
U <- function(r) ifelse(r > 0, r^2 * log(r), 0)
K <- U(as.matrix(dist(src)))
P <- cbind(1, src)
L <- rbind(cbind(K, P), cbind(t(P), matrix(0, 3, 3)))
W <- solve(L, rbind(tgt, matrix(0, 3, 2)))
print(W, digits = 15)
f <- function(x, y) {
  r <- sqrt((x - src[, 1])^2 + (y - src[, 2])^2)
  c(W[9, 1] + W[10, 1] * x + W[11, 1] * y + sum(W[1:8, 1] * U(r)),
    W[9, 2] + W[10, 2] * x + W[11, 2] * y + sum(W[1:8, 2] * U(r)))
}
for (i in c(1, 5)) {
  h <- 1e-5
  f0 <- f(src[i, 1], src[i, 2]); d1 <- f(src[i, 1] + h, src[i, 2]) - f0
  d2 <- f(src[i, 1], src[i, 2] + h) - f0
  u <- sum(d1 * d2) / sum(d1^2); v <- (d1[1] * d2[2] - d1[2] * d2[1]) / sum(d1^2)
  print(svd(matrix(c(1, 0, u, v), 2))$d, digits = 15)
}
