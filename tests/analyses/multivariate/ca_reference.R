# Reference values of the correspondence-analysis tests: the SVD of the standardised residuals
# from independence of vegan's dune table (tests/data/dune.tsv), checked against MASS::corresp.
# Run from the repository root: Rscript tests/analyses/multivariate/ca_reference.R
suppressMessages({library(vegan); library(MASS)})
data(dune)
X <- as.matrix(dune)
P <- X / sum(X)
r <- rowSums(P); cc <- colSums(P)
S <- (P - r %o% cc) / sqrt(r %o% cc)
s <- svd(S)
k <- 19                                  # min(20, 30) - 1 non-trivial axes
lambda <- s$d[1:k]^2
cat("eigenvalues:\n"); print(signif(lambda, 10))
cat("percent:\n"); print(signif(100 * lambda / sum(lambda), 10))
# Principal coordinates as the SVD gives them (the tests align each axis by the sign of row 1).
F <- sweep(s$u[, 1:k] / sqrt(r), 2, s$d[1:k], "*")
G <- sweep(s$v[, 1:k] / sqrt(cc), 2, s$d[1:k], "*")
cat("row principal, rows 1 and 20, axes 1-3:\n"); print(signif(F[c(1, 20), 1:3], 10))
cat("column principal, Achimill and Callcusp, axes 1-3:\n"); print(signif(G[c(1, 30), 1:3], 10))
cat("column standard (G / d), Achimill, axes 1-3:\n"); print(signif(G[1, 1:3] / s$d[1:3], 10))
# The same decomposition by MASS.
m <- corresp(X, nf = 3)
cat("MASS::corresp canonical correlations squared:\n"); print(signif(m$cor^2, 10))
cat("MASS row scores row 1 times d (principal):\n"); print(signif(m$rscore[1, ] * m$cor, 10))
