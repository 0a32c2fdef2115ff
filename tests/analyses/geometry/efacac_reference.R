# The common allometric component and residual shape components of a small coefficient matrix
# (6 rows, 4 variables, two groups), straight from their definitions.
C <- matrix(c(1.00, 0.10, -0.20, 0.70,
              0.98, 0.12, -0.25, 0.72,
              1.02, 0.05, -0.18, 0.66,
              0.95, 0.20, -0.10, 0.80,
              0.97, 0.16, -0.14, 0.77,
              0.93, 0.22, -0.05, 0.83), 6, 4, byrow = TRUE)
size <- c(10, 12, 9, 15, 14, 18)
g <- c(1, 1, 1, 2, 2, 2)
X <- C - apply(C, 2, function(col) ave(col, g))
X <- scale(X, scale = FALSE)
sv <- log(size)
a <- colSums(X * sv) / sum(sv^2)
a <- a / sqrt(sum(a^2))
R <- X - (X %*% a) %*% t(a)
ev <- prcomp(R)$sdev^2
print(signif(a, 10)); print(signif(ev, 10))
print(signif(scale(C, scale = FALSE) %*% a, 10))
