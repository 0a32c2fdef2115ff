# References of mantel_calc_test.cpp: vegan's lichen pastures (varespec, varechem; Vare et al.
# 1995) as blocks of one selection (tests/data/vare_blocks.tsv, written here): rows 1-24 the 44
# species (block 1), rows 25-48 the 14 soil variables (block 2), rows 49-72 N, P and K (block 3),
# the block number in column "Block".
# Rscript mantel_reference.R <tests/data folder>
suppressMessages(library(vegan))
data(varespec); data(varechem)
args <- commandArgs(TRUE)
if (length(args) > 0) {
  out <- matrix("", 72, 45)
  out[1:24, 1:44] <- as.matrix(varespec)
  out[25:48, 1:14] <- as.matrix(varechem)
  out[49:72, 1:3] <- as.matrix(varechem[, c("N", "P", "K")])
  out[, 45] <- rep(1:3, each = 24)
  colnames(out) <- c(sprintf("V%d", 1:44), "Block")
  rownames(out) <- c(rownames(varespec), paste0("chem", rownames(varechem)),
                     paste0("npk", rownames(varechem)))
  write.table(out, file.path(args[1], "vare_blocks.tsv"), sep = "\t", quote = FALSE,
              col.names = NA)
}
d1 <- vegdist(varespec, "bray"); d2 <- dist(varechem); d3 <- dist(varechem[, c("N", "P", "K")])
set.seed(1)
m <- mantel(d1, d2, permutations = 9999)
cat(sprintf("mantel r %.15g p %.5g\n", m$statistic, m$signif))
set.seed(1)
mp <- mantel.partial(d1, d2, d3, permutations = 9999)
cat(sprintf("partial r %.15g p %.5g\n", mp$statistic, mp$signif))
