# The tables of multivariate_ordination.cpp: cmdscale on Euclidean distances of 1000 x 20 and
# metaMDS (monoMDS, Bray-Curtis, the metric start plus 10 random starts, at most 500
# iterations each) on 500 x 30. CPU seconds.
suppressMessages(library(vegan))
tab <- function(rows, cols, m) {
  v <- numeric(rows * cols); x <- 12345
  for (k in seq_along(v)) { x <- (16807 * x) %% 2147483647; v[k] <- floor(m * (x / 2147483647)^2) }
  matrix(v, rows, cols, byrow = TRUE)
}
x <- tab(1000, 20, 23)
t <- system.time(p <- cmdscale(dist(x), k = 20, eig = TRUE))[["user.self"]]
cat(sprintf("cmdscale 1000: %.2f s (first eigenvalue %.8g)\n", t, p$eig[1]))
y <- tab(500, 30, 9)
set.seed(1)
t <- system.time(m <- metaMDS(y, distance = "bray", k = 2, try = 10, trymax = 10, maxit = 500,
                              autotransform = FALSE, wascores = FALSE, trace = 0))[["user.self"]]
cat(sprintf("metaMDS 500, 11 runs: %.2f s (stress %.4g)\n", t, m$stress))
