# References of simper_calc_test.cpp: vegan's simper on the dune meadows by Management
# (tests/data/dune_management.tsv), Bray-Curtis. vegan gives contributions as fractions; the
# window gives them in percent (times 100).
suppressMessages(library(vegan))
data(dune); data(dune.env)
s <- simper(dune, dune.env$Management, permutations = 0)
x <- summary(s)$SF_BF
cat(sprintf("overall %.15g\n", s$SF_BF$overall))
print(head(x[, c("average", "ava", "avb", "cumsum")], 5), digits = 15)
