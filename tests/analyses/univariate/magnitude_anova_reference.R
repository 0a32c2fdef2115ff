# Reference values of magnitude_anova_test.cpp (R 4.2): the one-way ANOVA of PlantGrowth with
# the first three values of trt2 left out (unequal sizes), and the one-way repeated-measures
# ANOVA of five subjects under four treatments. Every statistic checked is scale-free, so the
# tables times 1E300, 1E155, 1E-170 and 1E-300 must give these numbers.
# Run: Rscript magnitude_anova_reference.R
options(digits = 15)
levene <- function(y, g, centre) {
  z <- abs(y - ave(y, g, FUN = centre))
  anova(lm(z ~ g))$`Pr(>F)`[1]
}
ctrl <- c(4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14)
trt1 <- c(4.81, 4.17, 4.41, 3.59, 5.87, 3.83, 6.03, 4.89, 4.32, 4.69)
trt2 <- c(5.50, 5.37, 5.29, 4.92, 6.15, 5.80, 5.26)
y <- c(ctrl, trt1, trt2)
g <- factor(rep(c("ctrl", "trt1", "trt2"), c(10, 10, 7)))
s <- summary(aov(y ~ g))[[1]]
ssb <- s$`Sum Sq`[1]; ssw <- s$`Sum Sq`[2]; msw <- s$`Mean Sq`[2]; dfb <- s$Df[1]; dfw <- s$Df[2]
cat("oneway F", s$`F value`[1], "p", s$`Pr(>F)`[1], "SSB", ssb, "SSW", ssw, "\n")
cat("omega2", max(0, (ssb - dfb * msw) / (ssb + ssw + msw)), "\n")
cat("levene means", levene(y, g, mean), "medians", levene(y, g, median), "\n")
w <- oneway.test(y ~ g, var.equal = FALSE)
cat("welch F", w$statistic, "df2", w$parameter[2], "p", w$p.value, "\n")
# Tukey's Q with the harmonic mean size for every pair, p from the studentized range.
m <- tapply(y, g, mean); nh <- 3 / sum(1 / table(g))
for (i in 1:2) for (j in (i + 1):3) {
  q <- abs(m[i] - m[j]) / sqrt(msw / nh)
  cat("tukey", i, j, "Q", q, "p", ptukey(q, 3, dfw, lower.tail = FALSE), "\n")
}

x <- matrix(c(4.2, 3.9, 5.1, 4.4,
              5.0, 4.1, 5.8, 4.9,
              3.8, 3.6, 4.9, 4.0,
              6.1, 5.2, 6.8, 5.9,
              4.7, 4.5, 5.5, 4.3), nrow = 5, byrow = TRUE)
d <- data.frame(y = as.vector(t(x)), subject = factor(rep(1:5, each = 4)),
                treat = factor(rep(1:4, 5)))
e <- summary(aov(y ~ treat + Error(subject / treat), d))[["Error: subject:treat"]][[1]]
mserr <- e$`Mean Sq`[2]; dferr <- e$Df[2]
cat("repmeas F", e$`F value`[1], "p", e$`Pr(>F)`[1], "\n")
cat("repmeas levene means", levene(d$y, d$treat, mean), "medians",
    levene(d$y, d$treat, median), "\n")
mt <- colMeans(x)
for (i in 1:3) for (j in (i + 1):4) {
  q <- abs(mt[i] - mt[j]) / sqrt(mserr / 5)
  cat("repmeas tukey", i, j, "Q", q, "p", ptukey(q, 4, dferr, lower.tail = FALSE), "\n")
}

# The intraclass correlation of the same table: five cases (rows) rated by four raters.
s2 <- summary(aov(y ~ subject + treat, d))[[1]]
n <- 5; k <- 4
BMS <- s2$`Mean Sq`[1]; JMS <- s2$`Mean Sq`[2]; EMS <- s2$`Mean Sq`[3]
WMS <- (s2$`Sum Sq`[2] + s2$`Sum Sq`[3]) / (n * (k - 1))
cat("icc F raters", JMS / EMS, "cases", BMS / EMS, "\n")
cat("ICC(1,1)", (BMS - WMS) / (BMS + (k - 1) * WMS), "ICC(2,1)",
    (BMS - EMS) / (BMS + (k - 1) * EMS + k * (JMS - EMS) / n), "ICC(3,k)", (BMS - EMS) / BMS, "\n")
