# vegan's cca and anova.cca on the table of bench/multivariate_cca.cpp: 100 sites x 300
# species on 5 environmental variables, 999 free permutations. Median of 5 runs, in
# milliseconds (3 for the test by axis).
# Run: Rscript bench/multivariate_cca_vegan.R
suppressMessages(library(vegan))
N <- 100; M <- 5; P <- 300
i <- 1:N
X <- sapply(1:M, function(c) 10 * sin(0.37 * i * c + c) + 0.05 * c * i)
g <- 0.1 * X[, 1] + 0.05 * X[, 2]
opt <- -1.5 + 3 * (0:(P - 1)) / (P - 1)
F <- floor(20 * exp(-outer(g, opt, "-")^2 / 0.5) + 1.5 * (1 + sin(0.1 * outer(i, 1:P))))
env <- data.frame(X)
m <- cca(F ~ ., data = env)
cat("lambda1", m$CCA$eig[1], "\n")
time <- function(f, n = 5) {
  t <- replicate(n, system.time(f())[["elapsed"]])
  sprintf("%.0f ms", 1000 * median(t))
}
cat("cca                         ", time(function() cca(F ~ ., data = env)), "\n")
cat("anova.cca, 999 permutations ", time(function() anova(m, permutations = 999)), "\n")
cat("anova.cca by axis, 999      ", time(function() anova(m, by = "axis", permutations = 999), 3), "\n")
