# The LOESS bootstrap of bench/fitting_smoothing.cpp (BM_LowessBootstrap999) in R: one lowess
# smooth (f = 0.2, two robustness passes, delta 0) of n points, then 999 replicates of the smooth
# plus centred residuals drawn with replacement, each smoothed again, and the basic bootstrap
# interval at every point. CPU seconds (user + system), the best of 3 runs, at n = 100 and 500.
# Run: Rscript bench/fitting_smoothing_lowess.R
cpu <- function(t) t[["user.self"]] + t[["sys.self"]]
boot <- function(x, y) {
  s <- lowess(x, y, f = 0.2, iter = 2, delta = 0)
  res <- y - s$y
  m <- mean(res)
  n <- length(x)
  reps <- matrix(0, n, 999)
  for (b in 1:999) {
    ystar <- s$y + res[sample.int(n, n, replace = TRUE)] - m
    reps[, b] <- lowess(x, ystar, f = 0.2, iter = 2, delta = 0)$y
  }
  q <- apply(reps, 1, sort)
  cbind(2 * s$y - q[975, ], 2 * s$y - q[25, ])
}
set.seed(4321)
for (n in c(100, 500)) {
  x <- 10 * seq_len(n) / n
  y <- sin(x) + rnorm(n, sd = 0.3)
  t <- min(replicate(3, cpu(system.time(boot(x, y)))))
  cat(sprintf("n = %3d: smooth + 999 replicates %.3f s CPU\n", n, t))
}
