# Reference values of the discriminant analysis (discrim_calc_test.cpp, discrim_e2e_test.cpp).
# Rscript tests/analyses/multivariate/discrim_reference.R
library(MASS)
options(digits = 10)
X <- as.matrix(iris[, 1:4]); g <- iris$Species
fit <- lda(X, g, prior = c(1, 1, 1) / 3)
sc <- predict(fit)$x
cat("scores row 1:", sc[1, ], "\nrow 51:", sc[51, ], "\nrow 150:", sc[150, ], "\n")
cat("scaling:\n"); print(fit$scaling)
cat("proportion of trace:", fit$svd^2 / sum(fit$svd^2), "\n")
Xc <- scale(X, scale = FALSE)
W <- crossprod(residuals(lm(X ~ g)))
m <- apply(Xc, 2, function(v) tapply(v, g, mean))
Bm <- crossprod(sqrt(50) * m)
cat("eigenvalues of W^-1 B:", Re(eigen(solve(W) %*% Bm)$values)[1:2], "\n")
C <- W / (150 - 3)
cat("loadings (C %*% scaling):\n"); print(C %*% fit$scaling)
cls <- predict(fit)$class
cat("resubstitution confusion:\n"); print(table(g, cls))
cv <- lda(X, g, prior = c(1, 1, 1) / 3, CV = TRUE)$class
cat("leave-one-out confusion:\n"); print(table(g, cv))
cat("leave-one-out misclassified rows:", which(cv != g), "\n")
cat("resubstitution misclassified rows:", which(cls != g), "\n")
# Two groups: versicolor and virginica, one axis.
s <- droplevels(iris[51:150, ])
f2 <- lda(as.matrix(s[, 1:4]), s$Species, prior = c(.5, .5))
cat("two groups, scores rows 1, 100:", predict(f2)$x[c(1, 100), 1], "\n")
cv2 <- lda(as.matrix(s[, 1:4]), s$Species, prior = c(.5, .5), CV = TRUE)$class
cat("two groups LOO misclassified:", which(cv2 != s$Species), "\n")
