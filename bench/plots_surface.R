# The frame of bench/plots_surface.cpp (BM_SurfaceFrame) in R: the same 100 x 100 hill beside a
# valley drawn as a shaded, height-coloured surface with persp() into a 626 x 532 PNG, the size of
# the surface window's view. Milliseconds per frame (elapsed), the best of 3 runs of 20 frames.
# Run: Rscript bench/plots_surface.R
n <- 100
x <- (seq_len(n) - 50.5) / 15
z <- outer(x, x, function(a, b) exp(-(a - 1)^2 - b^2) - exp(-(a + 1)^2 - b^2))
facet <- (z[-1, -1] + z[-1, -n] + z[-n, -1] + z[-n, -n]) / 4
ramp <- colorRampPalette(c("blue", "cyan", "green", "yellow", "red"))(360)
cols <- ramp[cut(facet, 360)]
frames <- 20
best <- Inf
for (run in 1:3) {
  t <- system.time({
    for (k in 1:frames) {
      png(tempfile(fileext = ".png"), width = 626, height = 532)
      persp(x, x, z, theta = 40, phi = 30, col = cols, shade = 0.5, border = NA, box = TRUE)
      dev.off()
    }
  })
  best <- min(best, t[["elapsed"]])
}
cat(sprintf("persp, %d x %d, one frame: %.1f ms\n", n, n, 1000 * best / frames))
