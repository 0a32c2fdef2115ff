# Reference values of the diversity t tests, by hand from Hutcheson's (1970) formulas (natural
# logarithms) and the variance of Simpson's index as the window defines it, on plots 1 and 2 of
# vegan's BCI data (Condit et al. 2002) and on a small table with zeros and a missing cell.
# Run: Rscript tests/analyses/diversity/divttest_reference.R
suppressMessages(library(vegan))
data(BCI)
options(digits = 15)
one <- function(x) {
  x <- x[!is.na(x)]; N <- sum(x); p <- x / N; xp <- x[x > 0]; S <- length(xp)
  H <- -sum(p[p > 0] * log(p[p > 0]))
  varH <- (sum(xp * log(xp)^2) - sum(xp * log(xp))^2 / N) / N^2 + (S - 1) / (2 * N^2)
  D <- sum(p^2)
  varD <- (4 * N * (N - 1) * (N - 2) * sum(p^3) + 2 * N * (N - 1) * sum(p^2) -
           2 * N * (N - 1) * (2 * N - 3) * sum(p^2)^2) / (N * (N - 1))^2
  c(N = N, H = H, varH = varH, D = D, varD = varD)
}
test <- function(a1, v1, n1, a2, v2, n2) {
  t <- (a1 - a2) / sqrt(v1 + v2); df <- (v1 + v2)^2 / (v1^2 / n1 + v2^2 / n2)
  c(t = t, df = df, p = 2 * pt(-abs(t), df))
}
both <- function(x1, x2) {
  a <- one(x1); b <- one(x2)
  print(rbind(a, b))
  print(test(a["H"], a["varH"], a["N"], b["H"], b["varH"], b["N"]))
  print(test(a["D"], a["varD"], a["N"], b["D"], b["varD"], b["N"]))
}
both(as.numeric(BCI[1, ]), as.numeric(BCI[2, ]))
both(c(10, 0, 4, 3, NA, 1), c(2, 6, 6, 0, 5, 3))
