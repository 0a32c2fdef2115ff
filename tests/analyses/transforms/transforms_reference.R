# Reference values of the transform tests (run with Rscript; Debian r-base-core, r-cran-mass,
# r-cran-shapes). The tests never call R; the numbers are copied beside their fixtures.
library(MASS)
options(digits = 15)

# Box-Cox: MASS::boxcox profile log-likelihood of y ~ 1 and its maximiser. MASS transforms y
# divided by its geometric mean, and Vorn's likelihood divides the residual sum of squares by
# N - 1: Vorn's is MASS's plus (N/2) ln(N - 1) minus sum(ln y), the same at every lambda.
boxcoxRef <- function(y) {
    ll <- function(la) boxcox(y ~ 1, lambda = la, plotit = FALSE)$y
    opt <- optimize(ll, c(-4, 4), maximum = TRUE, tol = 1e-12)
    n <- length(y)
    shift <- n / 2 * log(n - 1) - sum(log(y))
    cat("lambda", opt$maximum, "loglik", opt$objective + shift, "\n")
    cat("loglik at 1", ll(1) + shift, "\n")
}
cat("trees$Volume\n"); boxcoxRef(trees$Volume)
cat("0,1,2 shifted to 1,2,3\n"); boxcoxRef(c(1, 2, 3))

# Ranks with ties by their mean rank.
print(rank(c(10, 20, 20, 5), ties.method = "average"))
print(rank(c(3.1, -2, 3.1, 3.1, 0, -2, 7), ties.method = "average"))

# Procrustes: generalised Procrustes fits of shapes::procGPA (full fits with scaling, no
# reflections). Fitted configurations are compared through rotation-free numbers: the distances
# between every pair of fitted specimens after each is brought to unit centroid size.
suppressMessages(library(shapes))
unitRows <- function(rot) {
    k <- dim(rot)[1]; d <- dim(rot)[2]; n <- dim(rot)[3]
    t(sapply(1:n, function(i) { x <- rot[, , i]; x <- sweep(x, 2, colMeans(x)); as.vector(t(x)) / sqrt(sum(x^2)) }))
}
pairDist <- function(m) { d <- as.matrix(dist(m)); d[upper.tri(d)] }
layoutRows <- function(a) t(sapply(1:dim(a)[3], function(i) as.vector(t(a[, , i]))))
# Female gorilla skulls (O'Higgins and Dryden), 8 landmarks in 2-D, the first 6 specimens.
g <- gorf.dat[, , 1:6]
write.table(layoutRows(g), "../../data/gorf6.tsv", sep = "\t", row.names = FALSE, col.names = FALSE)
fit2 <- procGPA(g, scale = TRUE, reflect = FALSE, tol1 = 1e-10, tol2 = 1e-10)
cat("gorf6 pair distances\n"); print(pairDist(unitRows(fit2$rotated)))
cat("gorf6 centroid sizes\n"); print(centroid.size(g))
# Male macaque skulls (Dryden and Mardia), 7 landmarks in 3-D, all 9 specimens.
write.table(layoutRows(macm.dat), "../../data/macm.tsv", sep = "\t", row.names = FALSE, col.names = FALSE)
fit3 <- procGPA(macm.dat, scale = TRUE, reflect = FALSE, tol1 = 1e-10, tol2 = 1e-10)
cat("macm pair distances\n"); print(pairDist(unitRows(fit3$rotated)))

# Burnaby's size removal: each row projected orthogonally to the first principal axis of the
# covariance matrix (isometric on the values, allometric on their base-10 logarithms).
X <- matrix(c(10, 12, 9, 14, 11,  5, 7, 4, 8, 6,  3, 2.5, 3.5, 4, 2), ncol = 3)
burnaby <- function(X) { u <- eigen(cov(X))$vectors[, 1]; X %*% (diag(ncol(X)) - u %o% u) }
cat("isometric Burnaby\n"); print(burnaby(X))
cat("allometric Burnaby\n"); print(burnaby(log10(X)))
