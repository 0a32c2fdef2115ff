# Reference for the genetic sequence statistics on ape's woodmouse alignment (Michaux et al.
# 2003: cytochrome b of 15 wood mice, 965 sites). Writes the TSV (bases as letters, "n" as an
# empty cell) and prints the statistics computed here independently of the program.
library(ape)
data(woodmouse)
m <- toupper(as.character(woodmouse))
m[m == "N"] <- NA
out <- cbind(rownames(m), m)
colnames(out) <- c("", paste0("s", seq_len(ncol(m))))
out[is.na(out)] <- ""
write.table(out, "woodmouse.tsv", sep = "\t", quote = FALSE, row.names = FALSE, col.names = TRUE)
M <- nrow(m); N <- ncol(m)
cat("length", N, "\n")
first <- m[1, ]
poly <- 0
for (k in 1:N) { f <- m[1, k]; for (i in 2:M) { x <- m[i, k]; if (xor(is.na(x), is.na(f)) || (!is.na(x) && !is.na(f) && x != f)) { poly <- poly + 1; break } } }
cat("polymorphic", poly, "\n")
cat("gap", sum(is.na(m)) / M, "A", sum(m == "A", na.rm = TRUE) / M, "T", sum(m == "T", na.rm = TRUE) / M,
    "C", sum(m == "C", na.rm = TRUE) / M, "G", sum(m == "G", na.rm = TRUE) / M, "\n")
ts <- function(x, y) (x == "A" & y == "G") | (x == "G" & y == "A") | (x == "C" & y == "T") | (x == "T" & y == "C")
ps <- c(); Ps <- c(); Qs <- c()
for (i in 2:M) for (j in 1:(i - 1)) {
  ok <- !is.na(m[i, ]) & !is.na(m[j, ]); x <- m[i, ok]; y <- m[j, ok]; n <- sum(ok)
  d <- sum(x != y); t <- sum(ts(x, y))
  ps <- c(ps, d / n); Ps <- c(Ps, t / n); Qs <- c(Qs, (d - t) / n)
}
jc <- -0.75 * log(1 - 4 * ps / 3)
cat("p", mean(ps), "JC", mean(jc), "maxJC", max(jc), "P", mean(Ps), "Q", mean(Qs), "R", mean(Ps) / mean(Qs), "\n")
# ape's own p and JC distances with pairwise deletion agree:
cat("ape p", mean(dist.dna(woodmouse, "raw", pairwise.deletion = TRUE)),
    "ape JC", mean(dist.dna(woodmouse, "JC69", pairwise.deletion = TRUE)), "\n")
