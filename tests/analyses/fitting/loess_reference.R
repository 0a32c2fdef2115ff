# Reference values of loess_calc_test.cpp (R 4.2, stats::lowess).
options(digits = 17)
l <- lowess(cars$speed, cars$dist, f = 0.2, iter = 2, delta = 0)
cat(sprintf("%.17g", l$y), sep = ", "); cat("\n")
x <- 1:10; y <- c(2.1, 3.9, 6.2, 7.8, 30, 12.1, 13.8, 16.2, 18.1, 19.9)
for (f in c(0.5, 0.05, 1.5))
  cat(sprintf("%.17g", lowess(x, y, f = f, iter = 2, delta = 0)$y), sep = ", "); cat("\n")
