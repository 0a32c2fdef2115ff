# References of twowaypermanova_calc_test.cpp: adonis2 by terms on R's ToothGrowth (tooth length
# of 60 guinea pigs by supplement x dose, 10 per cell; tests/data/toothgrowth.dat) and on the
# balanced iris subset of the test (Euclidean distances of the four measurements).
suppressMessages(library(vegan))
tg <- ToothGrowth; tg$dose <- factor(tg$dose)
set.seed(1)
a <- adonis2(dist(tg$len) ~ supp * dose, data = tg, by = "terms", permutations = 9999)
cat(sprintf("%.12g ", a$F), "\n", sprintf("%.5g ", a$`Pr(>F)`), "\n")
ir <- iris[c(1:10, 51:60, 101:110, 11:20, 61:70, 111:120), ]
ir$B <- factor(rep(1:2, each = 30))
set.seed(1)
b <- adonis2(dist(ir[, 1:4]) ~ Species * B, data = ir, by = "terms", permutations = 9999)
cat(sprintf("%.12g ", b$F), "\n", sprintf("%.5g ", b$`Pr(>F)`), "\n")
