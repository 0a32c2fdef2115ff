# The whole road of bench/multivariate_pca.cpp's BM_pca_file_run in R: read the 2000 x 500
# table of the program's own format (made by the benchmark; skip its type row, drop the colour,
# symbol and name columns and the empty field after the last TAB), prcomp, and every score
# written as a TAB-separated table. CPU seconds (user + system) of one run.
# Run: Rscript bench/multivariate_pca_file.R [/tmp/vorn_bench_pca_2000x500.dat]
args <- commandArgs(trailingOnly = TRUE)
path <- if (length(args) > 0) args[1] else "/tmp/vorn_bench_pca_2000x500.dat"
out <- tempfile(fileext = ".txt")
cpu <- function(t) t[["user.self"]] + t[["sys.self"]]
t_read <- system.time(d <- read.delim(path, skip = 1, check.names = FALSE))
t_all <- system.time({
  d <- read.delim(path, skip = 1, check.names = FALSE)
  x <- as.matrix(d[, 4:503])
  rownames(x) <- d[[3]]
  p <- prcomp(x)
  write.table(p$x, out, sep = "\t", quote = FALSE)
})
unlink(out)
cat(sprintf("read.delim alone                   %.2f s CPU\n", cpu(t_read)))
cat(sprintf("read.delim + prcomp + write scores %.2f s CPU\n", cpu(t_all)))
