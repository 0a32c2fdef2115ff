# Upper-tail probabilities P(U >= u) of Rao's spacing statistic U (degrees) for n uniform
# directions, u = 45, 50, ..., 220, for the sample sizes of the table in circoneRaoTable.cpp.
# Seeded simulation: 100000 samples per n (Monte Carlo standard error at most 0.0016), rounded
# to 3 decimals. Run:  Rscript tests/data/rao_spacing_table.R > tests/data/rao_spacing_table.tsv
set.seed(20261214)
sizes <- c(4:30, 35, 40, 45, 50, 75, 100, 150, 200, 300, 400, 500, 600, 700, 800, 900, 1000)
us <- seq(45, 220, by = 5)
reps <- 100000
chunk <- max(1, floor(2e6 / max(sizes)))
raoU <- function(n, m) {
  x <- matrix(runif(n * m, 0, 360), nrow = n)
  x <- apply(x, 2, sort)
  t <- rbind(diff(x), 360 - x[n, ] + x[1, ])
  0.5 * colSums(abs(t - 360 / n))
}
cat(c(-1, us), sep = "\t"); cat("\n")
for (n in sizes) {
  u <- numeric(0)
  left <- reps
  while (left > 0) {
    m <- min(left, max(chunk, floor(2e6 / n)))
    u <- c(u, raoU(n, m))
    left <- left - m
  }
  p <- sapply(us, function(v) mean(u >= v))
  cat(c(n, sprintf("%.3f", p)), sep = "\t"); cat("\n")
}
