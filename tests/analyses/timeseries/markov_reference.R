# Reference values for the Markov chain tests (tests/analyses/timeseries/markov_calc_test.cpp).
# Independence: expected count of i -> j is rowtot[i] * rowtot[j] / total; chi-square over all
# cells, (k - 1)^2 df. Quasi-independence (embedded chain): the diagonal re-estimated from the
# row sums for 30 passes (Davis, Statistics and Data Analysis in Geology), diagonal left out,
# (k - 1)^2 - k df; the expected values use R and T as computed at the start of the last pass.
trans <- function(x) { k <- sort(unique(x)); f <- matrix(0, length(k), length(k))
  for (t in 2:length(x)) { a <- match(x[t-1], k); b <- match(x[t], k); f[a, b] <- f[a, b] + 1 }; f }
indep <- function(f) { r <- rowSums(f); e <- outer(r, r) / sum(f)
  chi <- sum((f - e)^2 / e); df <- (nrow(f) - 1)^2
  c(chi = chi, df = df, p = pchisq(chi, df, lower.tail = FALSE)) }
embedded <- function(f) { k <- nrow(f); e <- f; diag(e) <- 1000
  for (pass in 1:30) { T <- sum(e); R <- rowSums(e); diag(e) <- T * (R / T)^2 }
  ef <- T * outer(R / T, R / T); diag(ef) <- 0
  off <- row(f) != col(f); chi <- sum(((f - ef)^2 / ef)[off]); df <- (k - 1)^2 - k
  list(chi = chi, df = df, p = pchisq(chi, df, lower.tail = FALSE), ef = ef) }
x <- c(1, 2, 2, 3, 1, 1, 2, 3, 3, 3, 1, 2, 1, 3, 2, 2, 1, 1, 3, 1)
f <- trans(x); print(f); print(indep(f), digits = 12)
y <- c(1, 2, 3, 4, 1, 3, 2, 4, 1, 2, 1, 3, 4, 2, 3, 1, 4, 3, 1, 2, 4, 1)
g <- trans(y); print(g); r <- embedded(g); print(c(r$chi, r$df, r$p), digits = 12); print(r$ef[1, 2], digits = 12)
