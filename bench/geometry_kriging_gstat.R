# The road of bench/geometry_kriging.cpp in R with gstat: read the 500 points of the program's
# own format (made by the benchmark; skip its type row, drop the colour, symbol and name
# columns), remove the least-squares plane, fit a semivariogram model to 10 distance bins
# (spherical, exponential or Gaussian, gstat's fit.variogram), krige the residuals onto the same
# 100 x 100 nodes of the square region 5 % wider than the points, and write the predictions and
# standard errors as a TAB-separated table. CPU seconds (user + system), each part and the whole.
# Needs Debian's r-cran-gstat.
# Run: Rscript bench/geometry_kriging_gstat.R [/tmp/vorn_bench_kriging_500.dat]
suppressMessages(library(gstat))
args <- commandArgs(trailingOnly = TRUE)
path <- if (length(args) > 0) args[1] else "/tmp/vorn_bench_kriging_500.dat"
out <- tempfile(fileext = ".txt")
cpu <- function(t) t[["user.self"]] + t[["sys.self"]]
run <- function() {
  d <- read.delim(path, skip = 1, check.names = FALSE)
  pts <- data.frame(x = d$x, y = d$y)
  pts$r <- residuals(lm(d$z ~ d$x + d$y))
  t_fit <- system.time({
    v <- variogram(r ~ 1, locations = ~x + y, data = pts,
                   cutoff = max(dist(pts[, 1:2])), width = max(dist(pts[, 1:2])) / 10)
    m <- fit.variogram(v, vgm(c("Sph", "Exp", "Gau")))
  })
  s <- 1.05 * max(diff(range(pts$x)), diff(range(pts$y)))
  cx <- mean(range(pts$x)); cy <- mean(range(pts$y))
  nodes <- expand.grid(x = seq(cx - s / 2, cx + s / 2, length.out = 100),
                       y = seq(cy - s / 2, cy + s / 2, length.out = 100))
  t_krige <- system.time(k <- krige(r ~ 1, locations = ~x + y, data = pts, newdata = nodes,
                                    model = m, debug.level = 0))
  write.table(data.frame(k$var1.pred, sqrt(pmax(k$var1.var, 0))), out, sep = "\t",
              quote = FALSE)
  c(fit = cpu(t_fit), krige = cpu(t_krige))
}
t_all <- system.time(parts <- run())
unlink(out)
cat(sprintf("fit.variogram                      %.3f s CPU\n", parts[["fit"]]))
cat(sprintf("krige, 10 000 nodes                %.3f s CPU\n", parts[["krige"]]))
cat(sprintf("read + fit + krige + write         %.3f s CPU\n", cpu(t_all)))
