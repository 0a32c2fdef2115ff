# vegan's anosim and adonis2 with 9999 permutations on the table of multivariate_anosim.cpp.
# CPU seconds (user + system) of this process, and the wall time beside them.
suppressMessages(library(vegan))
i <- 1:200; j <- 1:50
x <- outer(i, j, function(i, j) (7 * i^2 + 3 * j^2 + 5 * i * j) %% 23)
g <- factor(rep(1:2, each = 100))
d <- vegdist(x, "bray")
cpu <- function(t) t[["user.self"]] + t[["sys.self"]]
t <- system.time(a <- anosim(d, g, permutations = 9999))
cat(sprintf("vegan anosim: %.2f s CPU, %.2f s wall (R = %.6g)\n", cpu(t), t[["elapsed"]],
            a$statistic))
t <- system.time(p <- adonis2(d ~ g, permutations = 9999))
cat(sprintf("vegan adonis2: %.2f s CPU, %.2f s wall (F = %.6g)\n", cpu(t), t[["elapsed"]], p$F[1]))
