# Reference values of magnitude_cluster_test.cpp (R 4.2): hclust on the Euclidean distances of
# the first twelve states of USArrests, its root height and the cophenetic correlation, for
# UPGMA (average), single linkage and Ward's method (ward.D2; the program's Ward level is
# sqrt of the within-group sum of squares, the sum of h^2/2 over all merges, and its cophenetic
# correlation compares -d with -sqrt(wgss) of the lowest common cluster).
# Run: Rscript magnitude_cluster_reference.R
x <- as.matrix(USArrests[1:12, ])
d <- dist(x)
for (method in c("average", "single")) {
  h <- hclust(d, method = method)
  cat(sprintf("%s root %.15g coph %.15g\n", method, max(h$height), cor(cophenetic(h), d)))
}
h <- hclust(d, method = "ward.D2")
members <- list()
for (k in seq_len(nrow(h$merge))) {
  part <- function(v) if (v < 0) -v else members[[v]]
  members[[k]] <- sort(c(part(h$merge[k, 1]), part(h$merge[k, 2])))
}
wg <- sapply(seq_along(members), function(k) {
  inner <- which(sapply(members, function(s) all(s %in% members[[k]])))
  sum(h$height[inner]^2 / 2)
})
n <- nrow(x)
cc <- matrix(0, n, n)
for (k in seq_along(members)) for (a in members[[k]]) for (b in members[[k]])
  if (cc[a, b] == 0 && a != b) cc[a, b] <- sqrt(wg[k])
cat(sprintf("ward root %.15g coph %.15g\n", sqrt(max(wg)),
            cor(as.vector(as.dist(cc)), as.vector(d))))
