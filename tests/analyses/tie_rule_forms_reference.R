# References of tie_rule_forms_test.cpp (Rscript tie_rule_forms_reference.R).
#
# ANOSIM with Mahalanobis distances: rows of whole numbers on a lattice, three groups of four.
# Q = e' S^-1 e is a rational of the integers, so distances equal in exact arithmetic agree to
# far more than 12 significant digits: signif(, 12) merges exactly the tied ones.
X <- matrix(c(0,0, 1,0, 0,1, 1,1,  2,0, 2,1, 0,2, 1,2,  2,2, 3,0, 3,1, 3,3), ncol = 2, byrow = TRUE)
g <- rep(1:3, each = 4)
S <- cov(X)
n <- nrow(X)
d <- matrix(0, n, n)
for (i in 1:n) for (j in 1:n) d[i, j] <- sqrt(mahalanobis(X[i, ], X[j, ], S))
low <- d[lower.tri(d)]
r <- rank(signif(low, 12))
W <- outer(g, g, "==")[lower.tri(d)]
rw <- mean(r[W]); rb <- mean(r[!W])
R <- (rb - rw) / (n * (n - 1) / 4)
cat(sprintf("Mahalanobis: R %.10f rw %.10f rb %.10f\n", R, rw, rb))
# R 0.3090277778 rw 26.0833333333 rb 36.2812500000
cat("tied runs:", sum(table(signif(low, 12)) > 1), "\n")                 # 15
u <- sort(unique(signif(low, 12)))
cat("least gap between distinct distances:", min(diff(u)), "\n")        # 0.004052852
# The lattice at 1.7E9 + ms: coordinates keep 2^-22 s = 2.4E-4 ms of a spread near 1.2 ms.
cat("spread of the columns:", sqrt(diag(S)), "\n")

# g3's x and y: the least-squares line.
x <- c(3,0,8,0,2,3,0,0,2,5,3,1); y <- c(5,7,5,4,6,4,5,3,3,5,5,3)
print(coef(lm(y ~ x)))   # 4.43450065 0.06614786
