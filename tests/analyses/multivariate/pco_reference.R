# References of the similarity-matrix and principal-coordinates tests.
# Data: vegan's dune meadow table (Jongman, ter Braak & van Tongeren 1987), sites 1-8, the
# first ten species.
suppressMessages(library(vegan))
data(dune)
x <- as.matrix(dune[1:8, 1:10])
write.table(x, sep = "\t", quote = FALSE)
options(digits = 10)
cat("Bray-Curtis similarity, sites 1..3 x 1..3\n"); print(1 - as.matrix(vegdist(x, "bray"))[1:3, 1:3])
cat("Euclidean\n"); print(as.matrix(dist(x))[1:3, 1:3])
cat("Jaccard similarity (presence-absence)\n"); print(1 - as.matrix(vegdist(x, "jaccard", binary = TRUE))[1:3, 1:3])
cat("Manhattan\n"); print(as.matrix(dist(x, "manhattan"))[1:3, 1:3])
# PCoA, exponent c: cmdscale of d^(c/2), all eigenvalues.
for (c in c(2, 1)) {
  d <- as.matrix(dist(x))^(c / 2)
  p <- cmdscale(d, k = 7, eig = TRUE)
  cat("c =", c, "eigenvalues\n"); print(p$eig)
  cat("percent over sum |eig|\n"); print(100 * p$eig / sum(abs(p$eig)))
  cat("coordinates (eigenvalue scale), axes 1-2\n"); print(p$points[, 1:2])
}
# Bray-Curtis, c = 2: negative eigenvalues.
p <- cmdscale(vegdist(x, "bray"), k = 7, eig = TRUE)
cat("Bray-Curtis eigenvalues\n"); print(p$eig)
