# Mahalanobis ANOSIM reference: rows of whole numbers, three groups of four.
X <- matrix(c(0,0, 1,0, 0,1, 1,1,  2,0, 2,1, 0,2, 1,2,  2,2, 3,0, 3,1, 3,3), ncol = 2, byrow = TRUE)
g <- rep(1:3, each = 4)
S <- cov(X)
n <- nrow(X)
d <- matrix(0, n, n)
for (i in 1:n) for (j in 1:n) d[i, j] <- sqrt(mahalanobis(X[i, ], X[j, ], S))
# Equal in exact arithmetic: Q is a rational of the integers; 12 significant digits merge ties.
low <- d[lower.tri(d)]
r <- rank(signif(low, 12))
W <- outer(g, g, "==")[lower.tri(d)]
rw <- mean(r[W]); rb <- mean(r[!W])
R <- (rb - rw) / (n * (n - 1) / 4)
cat(sprintf("Mahalanobis: R %.10f rw %.10f rb %.10f\n", R, rw, rb))
cat("tied groups:", sum(table(signif(low,12)) > 1), "\n")
# The same ranks without merging ties (the rounding decides):
r2 <- rank(low); cat(sprintf("raw R %.10f\n", (mean(r2[!W]) - mean(r2[W])) / (n*(n-1)/4)))
# g3's x and y: least squares, and the least trimmed squares line (h = 7) by exact enumeration
x <- c(3,0,8,0,2,3,0,0,2,5,3,1); y <- c(5,7,5,4,6,4,5,3,3,5,5,3)
print(coef(lm(y ~ x)))
library(MASS)
f <- lqs(y ~ x, method = "lts", nsamp = "exact", quantile = 7)
print(coef(f))
