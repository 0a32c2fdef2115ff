# The sample of the mixture replay (tests/data/mixture_normal200.tsv): 200 values of N(10, 2)
# rounded to 0.01, in R 4.x:
#   Rscript mixture_replay.R > ../../data/mixture_normal200.tsv
# The expected fits come from mixture_replay_port.c beside this file (an independent replay of
# the five EM starts, seeded 10): with three normal components the best start (the first) needs
# 5313 iterations; cut at 5000 it would lose to the second start.
set.seed(9)
x <- round(rnorm(200, 10, 2), 2)
cat("\tx\n")
cat(sprintf("%d\t%s\n", seq_along(x), format(x, nsmall = 2, trim = TRUE)), sep = "")
