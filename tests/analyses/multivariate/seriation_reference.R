# Seriation of the dune meadow vegetation (Jongman, ter Braak & van Tongeren 1995; vegan's
# dune, tests/data/dune.tsv) as presence-absence: the fill criterion of the matrix as it stands
# (constrained seriation moves only rows, which leaves every row's span as it is).
library(vegan)
data(dune)
x <- as.matrix(dune) > 0
crit <- function(m) {
  g <- 0; s <- 0
  for (i in seq_len(nrow(m))) {
    k <- which(m[i, ])
    if (length(k) == 0) next
    span <- max(k) - min(k) + 1
    s <- s + span; g <- g + span - length(k)
  }
  if (s == 0) 0 else 1 - g / s
}
cat("constrained", format(crit(x), digits = 6), "\n")
# Unconstrained seriation is not checked here: dune has rows (and columns) with equal mean
# positions, whose order depends on the sort.
