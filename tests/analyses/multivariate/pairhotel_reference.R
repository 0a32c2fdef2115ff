# Reference values of the paired Hotelling's test (pairhotel_calc_test.cpp,
# pairhotel_window_test.cpp, pairhotel_e2e_test.cpp): Hotelling's T2 of the paired differences
# and its exact sign-change distribution, enumerated here (p = count/2^m, the observed pattern
# included).
# Rscript tests/analyses/multivariate/pairhotel_reference.R
options(digits = 10)
t2 <- function(D) { d <- colMeans(D); nrow(D) * as.numeric(t(d) %*% solve(cov(D)) %*% d) }
run <- function(A, B) {
  D <- A - B; m <- nrow(D); N <- ncol(D)
  T2 <- t2(D); F <- (m - N) * T2 / (N * (m - 1))
  cat("T2", T2, "F", F, "p", pf(F, N, m - N, lower.tail = FALSE), "\n")
  if (m <= 16) {
    cnt <- 0
    for (s in 0:(2^m - 1)) {
      sg <- ifelse(bitwAnd(s, 2^(0:(m - 1))) > 0, -1, 1)
      v <- tryCatch(t2(D * sg), error = function(e) -Inf)  # a singular pattern is not counted
      if (v >= T2 * (1 - 1e-12)) cnt <- cnt + 1
    }
    cat("exact p (count/2^m)", cnt / 2^m, "count", cnt, "\n")
  }
}
# Sepal length and width of the first ten setosa and versicolor flowers (R's datasets::iris),
# paired by order.
run(as.matrix(iris[1:10, 1:2]), as.matrix(iris[51:60, 1:2]))
# Sepal length and width of flowers 1-6 against 7-12: a small difference.
run(as.matrix(iris[1:6, 1:2]), as.matrix(iris[7:12, 1:2]))
# All four measurements of setosa against versicolor, paired by order (pairhotel_e2e_test.cpp).
run(as.matrix(iris[1:50, 1:4]), as.matrix(iris[51:100, 1:4]))
