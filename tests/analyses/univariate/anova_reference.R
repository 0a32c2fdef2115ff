# Reference values for the several-sample tests (R 4.2). Run: Rscript anova_reference.R
options(digits = 15)

# Levene's test by hand: the one-way F test on |x - centre of its group|.
levene <- function(y, g, centre) {
  z <- abs(y - ave(y, g, FUN = centre))
  s <- anova(lm(z ~ g)); c(F = s$`F value`[1], p = s$`Pr(>F)`[1])
}
report <- function(y, g) {
  g <- factor(g, levels = unique(g))
  fit <- aov(y ~ g); s <- summary(fit)[[1]]
  ssb <- s$`Sum Sq`[1]; ssw <- s$`Sum Sq`[2]; msw <- s$`Mean Sq`[2]; dfb <- s$Df[1]
  cat("SSB", ssb, "SSW", ssw, "MSB", s$`Mean Sq`[1], "MSW", msw, "F", s$`F value`[1],
      "p", s$`Pr(>F)`[1], "\n")
  cat("omega2", max(0, (ssb - dfb * msw) / (ssb + ssw + msw)), "\n")
  cat("levene mean", levene(y, g, mean), "median", levene(y, g, median), "\n")
  w <- oneway.test(y ~ g, var.equal = FALSE)
  cat("welch F", w$statistic, "df2", w$parameter[2], "p", w$p.value, "\n")
  e <- oneway.test(y ~ g, var.equal = TRUE); cat("oneway F", e$statistic, "p", e$p.value, "\n")
  cat("shapiro residuals", unlist(shapiro.test(residuals(fit))[1:2]), "\n")
  k <- kruskal.test(y ~ g)
  # H without the tie correction: the corrected H times the correction factor.
  r <- rank(y); N <- length(y); t <- table(r)
  cat("kruskal Hc", k$statistic, "p", k$p.value,
      "H", k$statistic * (1 - sum(t^3 - t) / (N^3 - N)), "\n")
  L <- levels(g)
  for (i in 1:(length(L) - 1)) for (j in (i + 1):length(L)) {
    m <- suppressWarnings(wilcox.test(y[g == L[i]], y[g == L[j]], exact = FALSE, correct = TRUE))
    ni <- sum(g == L[i]); nj <- sum(g == L[j])
    cat("MW", L[i], L[j], "U", min(m$statistic, ni * nj - m$statistic), "p", m$p.value, "\n")
  }
}

cat("== PlantGrowth\n")
report(PlantGrowth$weight, PlantGrowth$group)
print(TukeyHSD(aov(weight ~ group, PlantGrowth)))
tk <- TukeyHSD(aov(weight ~ group, PlantGrowth))$group
msw <- summary(aov(weight ~ group, PlantGrowth))[[1]]$`Mean Sq`[2]
cat("Tukey Q", abs(tk[, "diff"]) / sqrt(msw / 10), "p", tk[, "p adj"], "\n")

cat("== PlantGrowth without the first three of trt2 (10, 10, 7)\n")
d <- PlantGrowth[-(21:23), ]
report(d$weight, d$group)

cat("== InsectSprays C, D, E (counts with ties)\n")
d <- droplevels(subset(InsectSprays, spray %in% c("C", "D", "E")))
report(d$count, d$spray)
cat("Holm", p.adjust(c(0.00338, 0.0154, 0.497), "holm"), "\n")
