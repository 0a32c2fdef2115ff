# Reference values of extreme_magnitudes_test.cpp (R 4.2). Every statistic checked is free of
# the scale and of a shift, so the tables times 1E155, 1E300 and 1E-170 and the forms written
# with tenths, offsets and time stamps must give these numbers.
# Run: Rscript extreme_magnitudes_reference.R
options(digits = 15)
# one-sample t and single case
x <- c(5.1, 4.8, 6.2, 5.9, 4.4, 5.7, 6.8, 5.3, 4.9, 6.1, 5.6, 5.0)
tt <- t.test(x, mu = 5.2); cat("t", tt$statistic, "p", tt$p.value, "\n")
x0 <- 7.4; s <- sd(x); n <- length(x)
z <- (x0 - mean(x)) / s; tsc <- (x0 - mean(x)) / (s * sqrt((n + 1) / n))
cat("single z", z, "pz", 2 * pnorm(-abs(z)), "t", tsc, "pt", 2 * pt(-abs(tsc), n - 1), "\n")
# lowess
lx <- 1:20
ly <- c(3.1, 4.0, 3.6, 5.2, 5.9, 5.1, 6.8, 7.4, 6.9, 8.3, 8.0, 9.6, 9.1, 10.8, 10.2, 11.9, 12.5, 11.7, 13.4, 14.0)
lo <- lowess(lx, ly, f = 0.5, iter = 2, delta = 0); cat("lowess", lo$y, "\n")
# two-way anova, 2 x 3 with 3 replicates
A <- factor(rep(1:2, each = 9)); B <- factor(rep(rep(1:3, each = 3), 2))
y2 <- c(12, 14, 11, 15, 17, 16, 20, 18, 21, 13, 12, 15, 18, 21, 19, 25, 24, 27)
a2 <- anova(lm(y2 ~ A * B)); cat("twoway F", a2$`F value`[1:3], "p", a2$`Pr(>F)`[1:3], "\n")
# sum of sinusoids, period 6, free phase
sx <- 1:24
sy <- c(2.3, 3.9, 4.2, 3.1, 1.2, 0.4, 2.0, 4.1, 4.5, 2.7, 1.0, 0.6, 2.5, 3.8, 4.4, 3.0, 1.4, 0.2, 2.2, 4.0, 4.3, 2.9, 1.1, 0.5)
fit <- lm(sy ~ cos(2 * pi * (sx - 1) / 6) + sin(2 * pi * (sx - 1) / 6))
rss <- sum(resid(fit)^2); a1 <- coef(fit)[1]; s0 <- sum((sy - a1)^2)
Fs <- ((s0 - rss) / 2) / (rss / (24 - 3))
cat("sin a", coef(fit), "chisq", rss, "r2", 1 - rss / s0, "F", Fs, "p", pf(Fs, 2, 21, lower.tail = FALSE), "\n")
# repeated measures, milliseconds: 6 subjects x 3 treatments
rm <- matrix(c(112, 135, 151,
               98, 121, 140,
               130, 128, 171,
               105, 140, 133,
               121, 149, 160,
               117, 119, 158), nrow = 6, byrow = TRUE)
d <- data.frame(y = as.vector(t(rm)), s = factor(rep(1:6, each = 3)), tr = factor(rep(1:3, 6)))
e <- summary(aov(y ~ tr + Error(s / tr), d))[["Error: s:tr"]][[1]]
cat("repmeas F", e$`F value`[1], "p", e$`Pr(>F)`[1], "SS", e$`Sum Sq`, "\n")
# ancova: two groups (the test adds 100 to x and 200 to y, which no F depends on)
gx1 <- c(3, 5, 8, 10, 12, 15); gy1 <- c(20, 26, 31, 37, 40, 49)
gx2 <- c(4, 6, 9, 11, 14, 16); gy2 <- c(22, 25, 34, 36, 45, 48)
g <- factor(rep(1:2, each = 6)); ax <- c(gx1, gx2); ay <- c(gy1, gy2)
an <- anova(lm(ay ~ ax + g)); cat("ancova F", an$`F value`[2], "p", an$`Pr(>F)`[2], "\n")
sl <- anova(lm(ay ~ ax + g), lm(ay ~ ax * g)); cat("slopes F", sl$F[2], "p", sl$`Pr(>F)`[2], "\n")
