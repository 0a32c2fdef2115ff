# The period search of extreme_magnitudes_test.cpp replayed (R 4.2): the coarse scan of 1000
# periods and the fine scan of 1000 between the neighbours of the best, each keeping the first
# smallest residual sum. y is the test's y divided by 10 (no residual sum's order depends on it).
# Run: Rscript extreme_magnitudes_search.R
options(digits = 15)
sx <- 1:24
sy <- c(2.3, 3.9, 4.2, 3.1, 1.2, 0.4, 2.0, 4.1, 4.5, 2.7, 1.0, 0.6, 2.5, 3.8, 4.4, 3.0, 1.4, 0.2, 2.2, 4.0, 4.3, 2.9, 1.1, 0.5)
rss <- function(P) sum(resid(lm(sy ~ cos(2 * pi * (sx - 1) / P) + sin(2 * pi * (sx - 1) / P)))^2)
per <- function(b) 23 / (11.5 * b / 1000 + 1)
r <- sapply(0:999, function(b) rss(per(b))); b <- which.min(r) - 1
cc <- per(b + 1); dd <- per(b - 1)
f <- sapply(0:999, function(i) rss(cc + (i / 1000) * (dd - cc))); i <- which.min(f) - 1
cat("coarse b", b, "fine i", i, "period", cc + (i / 1000) * (dd - cc), "\n")
