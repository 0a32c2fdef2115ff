# Reference of deboor_e2e_test.cpp (R 4.2): the smoothing spline of the motorcycle impact data
# (MASS::mcycle) with s(y) = 0.1 sd(accel), ties merged (equal weights: the mean accel, s/sqrt(k)),
# for S = 1^2 * 94 (94 distinct times), solved densely with the exact bound S (functions of
# tests/analyses/fitting/deboor_smooth_reference.R).
source("tests/analyses/fitting/deboor_smooth_reference.R")
library(MASS)
s <- 0.1 * sd(mcycle$accel)
t <- sort(unique(mcycle$times)); a <- sapply(t, function(v) mean(mcycle$accel[mcycle$times == v]))
k <- sapply(t, function(v) sum(mcycle$times == v))
f <- fitS(t, a, s / sqrt(k), length(t))
cat("s(y)", sprintf("%.17g", s), "n", length(t), "\n")
for (v in c(2.4, 14.6, 21.4, 30.2, 57.6)) cat(v, sprintf("%.17g", f$g[t == v]), "\n")
