# Reference values of ancova_calc_test.cpp (R 4.2): one-way ANCOVA of sepal width (y) on sepal
# length (x) in the first ten flowers of each iris species (Anderson 1935, Fisher 1936; R's
# datasets::iris). Adjusted means F: anova(lm(y ~ x), lm(y ~ x + g)); slope homogeneity:
# anova(lm(y ~ x + g), lm(y ~ x * g)).
options(digits = 17)
d <- iris[c(1:10, 51:60, 101:110), ]
x <- d$Sepal.Length; y <- d$Sepal.Width; g <- factor(d$Species)
a1 <- anova(lm(y ~ x), lm(y ~ x + g)); print(a1)
cat("means F", sprintf("%.17g", a1$F[2]), "p", sprintf("%.17g", a1[["Pr(>F)"]][2]),
    "SS", sprintf("%.17g", a1[["Sum of Sq"]][2]), "RSS", sprintf("%.17g", a1$RSS), "\n")
a2 <- anova(lm(y ~ x + g), lm(y ~ x * g)); print(a2)
cat("slopes F", sprintf("%.17g", a2$F[2]), "p", sprintf("%.17g", a2[["Pr(>F)"]][2]), "\n")
m <- lm(y ~ x + g); bw <- coef(m)["x"]
cat("pooled slope", sprintf("%.17g", bw), "\n")
cat("means", sprintf("%.17g", tapply(y, g, mean)), "\n")
cat("adjusted", sprintf("%.17g", tapply(y, g, mean) - (tapply(x, g, mean) - mean(x)) * bw), "\n")
cat("slopes", sprintf("%.17g", sapply(levels(g), function(l) coef(lm(y ~ x, subset = g == l))[2])), "\n")
cat("x:", x, "\ny:", y, "\n")
# The end-to-end test (tests/tools/ancova_e2e_test.cpp): all 150 flowers.
x <- iris$Sepal.Length; y <- iris$Sepal.Width; g <- iris$Species
a1 <- anova(lm(y ~ x), lm(y ~ x + g)); a2 <- anova(lm(y ~ x + g), lm(y ~ x * g))
cat("all: SS", sprintf("%.6g", c(a1[["Sum of Sq"]][2], a1$RSS[2], a1$RSS[1])), "F", sprintf("%.4g", a1$F[2]),
    "p", sprintf("%.4g", a1[["Pr(>F)"]][2]), "slopes F", sprintf("%.4g", a2$F[2]), "p", sprintf("%.4g", a2[["Pr(>F)"]][2]), "\n")
bw <- coef(lm(y ~ x + g))["x"]
cat("adjusted", sprintf("%.5g", tapply(y, g, mean) - (tapply(x, g, mean) - mean(x)) * bw), "\n")
