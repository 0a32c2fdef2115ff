# Reference values of cluster_calc_test.cpp: R's hclust on the first twelve states of
# USArrests (Murder, Assault, UrbanPop, Rape), Euclidean distances.
# Each cluster is printed as its sorted row numbers and its merge height; for Ward's method the
# program's level is sqrt of the cluster's within-group sum of squares, which is the sum of
# h^2 / 2 over the merges inside the cluster (ward.D2 heights h), printed as "wgss".
x <- as.matrix(USArrests[1:12, ])
d <- dist(x)
clusters <- function(h) {
  members <- list()
  for (k in seq_len(nrow(h$merge))) {
    m <- h$merge[k, ]
    part <- function(v) if (v < 0) -v else members[[v]]
    members[[k]] <- sort(c(part(m[1]), part(m[2])))
  }
  members
}
for (method in c("average", "single", "ward.D2")) {
  h <- hclust(d, method = method)
  mem <- clusters(h)
  cat(method, "\n")
  for (k in seq_along(mem)) {
    inner <- which(sapply(mem, function(s) all(s %in% mem[[k]])))
    wgss <- sum(h$height[inner]^2 / 2)
    cat(sprintf("{{%s}, %.15g, %.15g},\n", paste(mem[[k]], collapse = ", "), h$height[k], wgss))
  }
  cat("coph", sprintf("%.15g", cor(cophenetic(h), d)), "\n")
}
# Ward: the cophenetic correlation of the program compares -d with -sqrt(wgss) of the lowest
# common cluster.
h <- hclust(d, method = "ward.D2")
mem <- clusters(h)
wg <- sapply(seq_along(mem), function(k) {
  inner <- which(sapply(mem, function(s) all(s %in% mem[[k]])))
  sum(h$height[inner]^2 / 2)
})
n <- nrow(x)
cc <- matrix(0, n, n)
for (k in seq_along(mem)) for (a in mem[[k]]) for (b in mem[[k]]) if (cc[a, b] == 0 && a != b) cc[a, b] <- sqrt(wg[k])
cat("ward coph", sprintf("%.15g", cor(as.vector(as.dist(cc)), as.vector(d))), "\n")
