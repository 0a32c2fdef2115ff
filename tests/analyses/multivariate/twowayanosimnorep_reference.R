# Reference of twowayanosimnorep_calc_test.cpp: two-way ANOSIM without replication written out
# by hand. Dune meadows (tests/data/dune_management.tsv) sites 1-12 as a 4 x 3 design made up for
# the test: A = (site - 1) %% 4 + 1, B = (site - 1) %/% 4 + 1, Bray-Curtis. R of a factor: the
# mean over every two levels of the other factor of Spearman's formula (no tie correction) on
# the ranked distances among the factor's levels. p exact: every independent reordering of the
# factor's levels inside each level of the other factor (24^3 and 6^4 of them).
suppressMessages(library(vegan))
data(dune)
X <- as.matrix(dune[1:12, ])
A <- (0:11) %% 4 + 1; B <- (0:11) %/% 4 + 1
perms <- function(n) if (n == 1) matrix(1) else
  do.call(rbind, lapply(1:n, function(i) cbind(i, perms(n - 1) + (perms(n - 1) >= i))))
stat <- function(tested, within) {
  nt <- max(tested); nw <- max(within); K <- nt * (nt - 1) / 2
  D <- lapply(1:nw, function(w) {
    rows <- sapply(1:nt, function(t) which(tested == t & within == w))
    as.matrix(vegdist(X[rows, ]))
  })
  ranks <- function(m) rank(m[lower.tri(m)])
  R <- function(ord) {  # ord: list of one ordering per level of the other factor
    r <- sapply(1:nw, function(w) ranks(D[[w]][ord[[w]], ord[[w]]]))
    pr <- combn(nw, 2)
    mean(apply(pr, 2, function(ij) 1 - 6 * sum((r[, ij[1]] - r[, ij[2]])^2) / (K * (K^2 - 1))))
  }
  obs <- R(rep(list(1:nt), nw))
  P <- perms(nt)
  grid <- as.matrix(expand.grid(rep(list(seq_len(nrow(P))), nw)))
  all <- apply(grid, 1, function(g) R(lapply(g, function(k) P[k, ])))
  c(R = obs, p = mean(all >= obs - 1e-12))
}
a <- stat(A, B); b <- stat(B, A)
cat(sprintf("R_A %.15g p_A %.15g R_B %.15g p_B %.15g\n", a["R"], a["p"], b["R"], b["p"]))
