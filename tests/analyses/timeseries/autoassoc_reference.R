# Reference values for the autoassociation tests (autoassoc_calc_test.cpp), written apart from
# the program: association = share of equal pairs at each lag; chi-square with one degree of
# freedom and Yates' correction on the absolute difference |c - E r|; the exact test by brute
# force over every distinct arrangement without successive equal values.
assoc <- function(x, k) { n <- length(x); a <- x[1:(n - k)]; b <- x[(1 + k):n]
  ok <- !is.na(a) & !is.na(b); c(r = sum(ok), c = sum(a[ok] == b[ok])) }
chip <- function(x, k) { v <- x[!is.na(x)]; N <- length(v); f <- table(v)
  E <- (sum(f^2) - N) / (N^2 - N); rc <- assoc(x, k); r <- rc[["r"]]; c <- rc[["c"]]
  d <- max(0, abs(c - E * r) - 0.5); chi <- d^2 / ((1 - E) * r) + d^2 / (E * r)
  c(E = E, assoc = c / r, p = pchisq(chi, 1, lower.tail = FALSE)) }
perms <- function(v) { if (length(v) <= 1) return(list(v)); out <- list()
  for (u in unique(v)) { rest <- v[-match(u, v)]
    for (p in perms(rest)) out[[length(out) + 1]] <- c(u, p) }; out }
exact <- function(x) { n <- length(x); cn <- n %/% 2
  obs <- sapply(0:(cn - 1), function(k) { rc <- assoc(x, k); rc[2] / rc[1] })
  ok <- Filter(function(p) all(p[-1] != p[-n]), perms(x))
  hits <- sapply(ok, function(p) sapply(0:(cn - 1), function(k) { rc <- assoc(p, k); rc[2] / rc[1] >= obs[k + 1] - 1e-12 }))
  list(count = length(ok), p = rowMeans(hits)) }
x <- c(1, 2, 1, 3, 1, 2, 2, 3, 3, 1, 2, 1, NA, 3, 2, 1)
for (k in 0:3) print(chip(x, k), digits = 12)
y <- c(1, 2, 3, 1, 2, 1, 3, 2, 3, 1)
e <- exact(y); print(e$count); print(e$p, digits = 12)
print(exact(c(1, 1, 2, 2, 3, 3))$count)
