# References of anosim_calc_test.cpp and anosim_window_test.cpp: vegan's dune meadow data with
# its Management factor (tests/data/dune_management.tsv, written here), Bray-Curtis distances.
# Rscript anosim_reference.R <tests/data folder>
suppressMessages(library(vegan))
data(dune); data(dune.env)
args <- commandArgs(TRUE)
if (length(args) > 0)
  write.table(cbind(dune, Management = as.character(dune.env$Management)),
              file.path(args[1], "dune_management.tsv"), sep = "\t", quote = FALSE,
              col.names = NA)
g <- factor(dune.env$Management, levels = unique(as.character(dune.env$Management)))
cat("levels:", levels(g), "\n")
d <- vegdist(dune, "bray")
set.seed(1)
a <- anosim(d, g, permutations = 9999)
cat(sprintf("anosim R %.15g p %.6g\n", a$statistic, a$signif))
r <- rank(d)
w <- outer(as.integer(g), as.integer(g), "==")[lower.tri(matrix(0, 20, 20))]
cat(sprintf("mean rank within %.15g between %.15g\n", mean(r[w]), mean(r[!w])))
set.seed(1)
p <- adonis2(d ~ g, permutations = 9999)
cat(sprintf("adonis2 F %.15g p %.6g SS total %.15g resid %.15g\n", p$F[1], p$`Pr(>F)`[1],
            p$SumOfSqs[3], p$SumOfSqs[2]))
for (i in 2:nlevels(g)) for (j in 1:(i - 1)) {
  keep <- g %in% levels(g)[c(i, j)]
  dd <- vegdist(dune[keep, ], "bray"); gg <- droplevels(g[keep])
  set.seed(1)
  aa <- anosim(dd, gg, permutations = 9999)
  set.seed(1)
  pp <- adonis2(dd ~ gg, permutations = 9999)
  cat(sprintf("pair %s-%s R %.15g p %.5g F %.15g p %.5g\n", levels(g)[i], levels(g)[j],
              aa$statistic, aa$signif, pp$F[1], pp$`Pr(>F)`[1]))
}
