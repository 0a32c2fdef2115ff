# Reference values for distances_test.cpp (R 4.2, vegan 2.6-4, geosphere).
# Run: Rscript tests/core/distances_reference.R
suppressMessages({library(vegan); library(geosphere)})
options(digits = 17)
show <- function(name, d) {
  m <- as.matrix(d)
  cat(name, ": ", paste(sprintf("%.17g", m[lower.tri(m)]), collapse = ", "), "\n", sep = "")
}
# Abundances, 5 rows x 6 columns.
x <- matrix(c(6, 7, 4, 0, 2, 1,
              3, 1, 5, 6, 0, 2,
              0, 9, 2, 4, 3, 8,
              2, 0, 0, 1, 7, 5,
              4, 4, 4, 4, 4, 0), nrow = 5, byrow = TRUE)
show("euclidean", dist(x, "euclidean"))
show("manhattan", dist(x, "manhattan"))
show("bray", vegdist(x, "bray"))
show("chord", vegdist(x, "chord"))
show("gower", vegdist(x, "gower"))
# vegan's "horn" is the Morisita-Horn index: lambda = sum x^2 / N^2.
show("morisitahorn", vegdist(x, "horn"))
show("jaccard", vegdist(x, "jaccard", binary = TRUE))
show("correlation", as.dist(1 - cor(t(x))))
show("spearman", as.dist(1 - cor(t(x), method = "spearman")))
# Horn's (1966) information overlap, by its formula.
horn <- function(a, b) {
  xl <- function(v) sum(ifelse(v > 0, v * log(v), 0))
  Na <- sum(a); Nb <- sum(b)
  1 - (xl(a + b) - xl(a) - xl(b)) / ((Na + Nb) * log(Na + Nb) - Na * log(Na) - Nb * log(Nb))
}
h <- matrix(0, 5, 5); for (i in 1:5) for (j in 1:5) h[i, j] <- horn(x[i, ], x[j, ])
show("horn", as.dist(h))
# Horn over the common known columns of a pair with missing cells: rows 1 and 2 without column 3.
cat("horn_pair_without_col3: ", sprintf("%.17g", horn(x[1, -3], x[2, -3])), "\n", sep = "")
cat("bray_pair_without_col3: ", sprintf("%.17g", vegdist(x[1:2, -3], "bray")[1]), "\n", sep = "")

# Mahalanobis, 8 rows x 3 columns.
y <- matrix(c(2.1, 3.5, 1.0,
              4.0, 1.2, 2.2,
              3.3, 2.8, 0.4,
              5.1, 4.4, 3.0,
              1.7, 0.9, 2.5,
              2.9, 3.1, 1.8,
              4.6, 2.0, 0.7,
              3.8, 4.1, 2.9), nrow = 8, byrow = TRUE)
S <- cov(y)
mh <- matrix(0, 8, 8)
for (i in 1:8) for (j in 1:8) mh[i, j] <- sqrt(mahalanobis(y[i, ], y[j, ], S))
show("mahalanobis", as.dist(mh))

# Geodesics in metres on WGS-84; geosphere takes (longitude, latitude).
pts <- rbind(c(0, 0), c(1, 0), c(10.75, 59.91), c(2.3522, 48.8566), c(151.2093, -33.8688))
g <- matrix(0, 5, 5)
for (i in 1:5) for (j in 1:5) g[i, j] <- distVincentyEllipsoid(pts[i, ], pts[j, ])
show("vincenty", as.dist(g))

# Wider rows with missing cells (pairwise deletion through the vectorised kernels):
# 6 rows x 21 columns of digits, NA where the fixture has the missing code.
set.seed(7)
w <- matrix(sample(0:9, 6 * 21, replace = TRUE), 6, 21)
w[cbind(c(1, 2, 2, 4, 5, 6, 6), c(3, 9, 20, 17, 1, 12, 21))] <- NA
cat("wide data:\n"); for (i in 1:6) cat("{", paste(ifelse(is.na(w[i, ]), "M", w[i, ]), collapse = ", "), "},\n")
show("wide euclidean", dist(w, "euclidean"))
show("wide manhattan", dist(w, "manhattan"))
show("wide bray", vegdist(w, "bray", na.rm = TRUE))
show("wide gower", vegdist(w, "gower", na.rm = TRUE))
# The same rows without the columns that hold a missing cell: 14 complete columns.
wc <- w[, colSums(is.na(w)) == 0]
show("wide complete euclidean", dist(wc, "euclidean"))
show("wide complete bray", vegdist(wc, "bray"))
