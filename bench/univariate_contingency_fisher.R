# fisher.test on the benchmark's tables: p values and time per call.
t28 <- rbind(c(3,9,4,8,6,7,5,10), c(9,5,8,4,7,6,10,5))
t45 <- rbind(c(2,5,3,6,4), c(7,1,4,3,5), c(3,6,2,8,4), c(5,4,9,2,3))
for (t in list(t28, t45)) {
  p <- fisher.test(t, workspace = 2e8)$p.value
  s <- system.time(for (i in 1:5) fisher.test(t, workspace = 2e8))[["elapsed"]] / 5
  cat(sprintf("%d x %d: p = %.10g, %.1f ms per call\n", nrow(t), ncol(t), p, 1000 * s))
}
