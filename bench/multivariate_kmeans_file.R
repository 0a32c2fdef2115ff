# The road of bench/multivariate_kmeans_file.cpp's BM_kmeans_file_run in R: read the
# 20 000 x 10 table of the program's own format (made by the benchmark; skip its type row, drop
# the colour, symbol and name columns and the empty field after the last TAB), kmeans into 5
# clusters from random starting rows, and every row's cluster written as a TAB-separated table.
# CPU seconds (user + system) of one run, in a fresh R process.
# Run: Rscript bench/multivariate_kmeans_file.R [/tmp/vorn_bench_kmeans_20000x10.dat]
args <- commandArgs(trailingOnly = TRUE)
path <- if (length(args) > 0) args[1] else "/tmp/vorn_bench_kmeans_20000x10.dat"
out <- tempfile(fileext = ".txt")
cpu <- function(t) t[["user.self"]] + t[["sys.self"]]
set.seed(1)
t_all <- system.time({
  d <- read.delim(path, skip = 1, check.names = FALSE)
  x <- as.matrix(d[, 4:13])
  t_kmeans <- system.time(k <- kmeans(x, 5))
  write.table(data.frame(Item = d[[3]], Cluster = k$cluster), out, sep = "\t", quote = FALSE,
              row.names = FALSE)
})
unlink(out)
cat(sprintf("kmeans alone                       %.3f s CPU\n", cpu(t_kmeans)))
cat(sprintf("read.delim + kmeans + write        %.3f s CPU\n", cpu(t_all)))
