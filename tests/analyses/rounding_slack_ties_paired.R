# References of rounding_slack_ties_test.cpp for the paired tests (Rscript this file). The
# whole-number table's differences are those of the time stamps in milliseconds; t, its p and
# the signed-rank statistics are free of the scale, so both have these values.
d <- c(-45, 46, 32, 14, -2, 34, 43, 3)          # milliseconds; also the whole-number table's a - b
tt <- t.test(d)
cat(sprintf("t %.15g p %.15g mean %.15g\n", tt$statistic, tt$p.value, mean(d)))
ci <- tt$conf.int; cat(sprintf("conf %.15g %.15g\n", ci[1], ci[2]))
# exact sign-flip: patterns whose |sum| reaches |sum(d)|
pats <- as.matrix(expand.grid(rep(list(c(1, -1)), 8)))
sums <- abs(pats %*% d)
cat("signflip count", sum(sums >= abs(sum(d))), "of", nrow(pats), "\n")
w <- wilcox.test(d, exact = TRUE)
V <- unname(w$statistic); cat(sprintf("V %g W %g p %.15g\n", V, max(V, 36 - V), w$p.value))
# the three pairs near 1E9: differences 301, 300, 300 thousandths
t3 <- t.test(c(301, 300, 300)); cat(sprintf("t3 %.15g p3 %.15g\n", t3$statistic, t3$p.value))
