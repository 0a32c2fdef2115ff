# vegan's mantel with 9999 permutations on the matrices of multivariate_mantel.cpp.
suppressMessages(library(vegan))
i <- 1:500; j <- 1:5
x1 <- outer(i, j, function(i, j) (7 * i^2 + 3 * j^2 + 5 * i * j) %% 23)
x2 <- outer(i, j, function(i, j) (7 * i^2 + 3 * j^2 + 5 * i * j) %% 29)
t <- system.time(m <- mantel(dist(x1), dist(x2), permutations = 9999))[["elapsed"]]
cat(sprintf("vegan mantel: %.2f s (r = %.6g)\n", t, m$statistic))
