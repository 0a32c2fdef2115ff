# Reference values of magnitude_distances_test.cpp (R 4.2): the Euclidean, Mahalanobis, Chord,
# Cosine, Morisita and correlation distances of the first twelve states of USArrests, for three
# pairs of rows, and the Euclidean distance of a pair with a missing cell (over the common
# columns, scaled up to all four). Run: Rscript magnitude_distances_reference.R
options(digits = 15)
x <- as.matrix(USArrests[1:12, ])
pairs <- list(c(1, 2), c(3, 7), c(11, 12))
S <- cov(x)
chord <- function(a, b) sqrt(sum((a / sqrt(sum(a^2)) - b / sqrt(sum(b^2)))^2))
cosine <- function(a, b) 1 - sum(a * b) / sqrt(sum(a^2) * sum(b^2))
morisita <- function(a, b) {
  la <- sum(a^2) / sum(a)^2; lb <- sum(b^2) / sum(b)^2
  1 - 2 * sum(a * b) / ((la + lb) * sum(a) * sum(b))
}
for (p in pairs) {
  a <- x[p[1], ]; b <- x[p[2], ]
  cat(sprintf("{%d, %d, {%.15g, %.15g, %.15g, %.15g, %.15g, %.15g}},\n", p[1], p[2],
              sqrt(sum((a - b)^2)), sqrt(mahalanobis(a, b, S)), chord(a, b), cosine(a, b),
              morisita(a, b), 1 - cor(a, b)))
}
# Row 2 with its UrbanPop missing, against row 5: sqrt(4 * sum over the three others / 3).
a <- x[2, -3]; b <- x[5, -3]
cat(sprintf("missing %.15g\n", sqrt(4 * sum((a - b)^2) / 3)))
