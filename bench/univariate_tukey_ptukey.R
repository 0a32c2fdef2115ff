# Tukey's table of bench/univariate_tukey.cpp through R's ptukey: 500 groups of five
# overlapping values, x_ij = 10 + 0.8 sin(0.7 i) + sin(1.3 i j + j); every pair's
# Q = |mean_i - mean_j| / sqrt(MSE / 5) and p = 1 - ptukey(Q, 500, df = 2000).
# R 4.2 on the build machine: 124750 pairs in 8.0 s (64 us a pair).
k <- 500; n <- 5
x <- outer(1:k, 1:n, function(i, j) 10 + 0.8 * sin(0.7 * i) + sin(1.3 * i * j + j))
m <- rowMeans(x); df <- k * (n - 1); mse <- sum((x - m)^2) / df
q <- abs(outer(m, m, "-"))[upper.tri(diag(k))] / sqrt(mse / n)
cat(sprintf("MSE %.10g, Q from %.4g to %.4g, median %.4g\n", mse, min(q), max(q), median(q)))
s <- system.time(p <- 1 - ptukey(q, k, df))[["elapsed"]]
cat(sprintf("%d pairs in %.1f s (%.0f us a pair); p < 0.05 in %d pairs\n",
            length(q), s, 1e6 * s / length(q), sum(p < 0.05)))
