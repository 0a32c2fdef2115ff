# Reference values of the detrended correspondence analysis tests: vegan::decorana on the dune
# table (tests/data/dune.tsv), without down-weighting of rare species, with detrending by 26
# segments (and 10 for the segment-count test), and as plain reciprocal averaging.
# Axis length = range of the site scores (they start at 0). The window lists trunc(100 x score).
# Run from the repository root: Rscript tests/analyses/multivariate/dca_reference.R
suppressMessages(library(vegan))
data(dune)
show <- function(d) {
    cat("decorana values:\n"); print(signif(d$evals.decorana, 10))
    rs <- scores(d, display = "sites", origin = FALSE)
    cs <- scores(d, display = "species", origin = FALSE)
    cat("axis lengths:\n"); print(signif(apply(rs, 2, max) - apply(rs, 2, min), 10))
    cat("site 1, 20 x100 truncated:\n"); print(trunc(100 * rs[c(1, 20), 1:3]))
    cat("species Achimill, Callcusp x100 truncated:\n"); print(trunc(100 * cs[c(1, 30), 1:3]))
}
cat("== detrended, 26 segments\n"); show(decorana(dune, iweigh = 0))
cat("== detrended, 10 segments\n"); show(decorana(dune, iweigh = 0, mk = 10))
cat("== reciprocal averaging\n"); d <- decorana(dune, iweigh = 0, ira = 1)
cat("eigenvalues:\n"); print(signif(d$evals, 10))
