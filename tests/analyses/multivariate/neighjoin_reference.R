# Reference values of neighjoin_calc_test.cpp: ape::nj on the Euclidean distances of the first
# twelve states of USArrests. Each edge is printed as the sorted row numbers below it and its
# length; the program moves a negative length onto the sibling edge, which ape keeps (the
# printed tree has none). ape's tree is unrooted: its splits are compared, and the two edges
# at the program's final-branch root add up to one edge of ape's tree.
library(ape)
x <- as.matrix(USArrests[1:12, ])
d <- dist(x)
t <- nj(d)
n <- length(t$tip.label)
below <- function(node) {
  if (node <= n) return(node)
  kids <- t$edge[t$edge[, 1] == node, 2]
  sort(unlist(lapply(kids, below)))
}
for (k in seq_len(nrow(t$edge))) {
  s <- below(t$edge[k, 2])
  cat(sprintf("{{%s}, %.15g},\n", paste(s, collapse = ", "), t$edge.length[k]))
}
cat("negative:", any(t$edge.length < 0), "\n")
# Three rows with a negative estimate: the program moves it onto the sibling.
y <- matrix(c(0, 0, 10, 0, 0.5, 0.1), ncol = 2, byrow = TRUE)
print(nj(dist(y))$edge.length)
