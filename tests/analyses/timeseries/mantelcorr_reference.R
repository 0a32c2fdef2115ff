# Reference values of the Mantel correlogram tests (Rscript mantelcorr_reference.R).
# Euclidean similarity = -(Euclidean distance); Bray-Curtis similarity = 1 - vegdist(bray).
x <- matrix(c(1, 2,  3, 1,  4, 4,  2, 5,  6, 3,  5, 7,  8, 2), ncol = 2, byrow = TRUE)
M <- nrow(x)
corrgram <- function(s) sapply(0:(M %/% 2), function(i) mean(s[cbind((1 + i):M, 1:(M - i))]))
spec <- function(r) {
  L <- length(r); c <- r - mean(r)
  sapply(0:(L - 2), function(f) abs(sum(c * cos(pi * f * (0:(L - 1)) / L))) / L)
}
arch <- function(s) {
  T <- matrix(NA, M, M)
  for (i in 2:M) for (j in 1:(i - 1)) T[(i + j) %/% 2, i - j] <- s[i, j]
  w2 <- matrix(NA, M, M)
  for (d in 1:M) for (p in 1:M) if (!is.na(T[p, d])) {
    h <- d / 4; k <- trunc(h); q <- max(1, p - k):min(M, p + k); q <- q[!is.na(T[q, d])]
    w <- exp(-((q - p) / h)^2); w2[d, p] <- sum(w * T[q, d]) / sum(w)
  }
  w2
}
s <- -as.matrix(dist(x))
r <- corrgram(s); print(r, digits = 15); print(spec(r), digits = 15)
print(arch(s), digits = 15)
print(range(s[, 1:(M - 1)]), digits = 15)
library(vegan)
sb <- 1 - as.matrix(vegdist(x, "bray"))
rb <- corrgram(sb); print(rb, digits = 15); print(spec(rb), digits = 15)
# A 12-row sequence for the Gaussian smoothing of distance 4 (h = 1, k = 1).
set.seed(1); y <- matrix(round(runif(24, 0, 10)), ncol = 2); M <- 12
print(y); print(arch(-as.matrix(dist(y)))[4, ], digits = 15)
