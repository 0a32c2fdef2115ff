# Reference of twowayanosim_calc_test.cpp: the crossed two-way ANOSIM R of a factor is the mean
# of the one-way ANOSIM R (Clarke 1993, as vegan's anosim computes it; written out here because
# anosim refuses groups without replicates) inside the levels of the other factor. Dune meadows
# (tests/data/dune_management.tsv), A = Management, B = odd or even site
# number (a factor made up for the test: every level of each factor meets both of the other
# factor's kinds), Bray-Curtis.
suppressMessages(library(vegan))
data(dune); data(dune.env)
e <- dune.env
e$Use <- factor(rep(1:2, 10))
R <- function(d, g) {
  r <- rank(d); n <- attr(d, "Size")
  w <- outer(as.integer(g), as.integer(g), "==")[lower.tri(matrix(0, n, n))]
  (mean(r[!w]) - mean(r[w])) / (n * (n - 1) / 4)
}
rA <- mean(sapply(unique(e$Use), function(b) {
  k <- e$Use == b; R(vegdist(dune[k, ]), droplevels(e$Management[k])) }))
rB <- mean(sapply(unique(e$Management), function(s) {
  k <- e$Management == s; R(vegdist(dune[k, ]), droplevels(e$Use[k])) }))
cat(sprintf("R_A %.15g R_B %.15g\n", rA, rB))
