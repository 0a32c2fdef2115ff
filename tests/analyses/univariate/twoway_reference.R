# Reference values for the two-way analyses of variance (R 4.2). Run: Rscript twoway_reference.R
options(digits = 15)
library(MASS)

tab <- function(s) for (i in seq_len(nrow(s)))
  cat(sprintf("%-12s", rownames(s)[i]), "SS", s$`Sum Sq`[i], "df", s$Df[i], "MS", s$`Mean Sq`[i],
      "F", s$`F value`[i], "p", s$`Pr(>F)`[i], "\n")

# Crossed: tooth length of 60 guinea pigs by supplement (OJ, VC) and dose (0.5, 1, 2 mg/day).
cat("== ToothGrowth crossed\n")
d <- ToothGrowth; d$dose <- factor(d$dose)
tab(summary(aov(len ~ supp * dose, d))[[1]])
cat("total SS", sum((d$len - mean(d$len))^2), "\n")
print(with(d, tapply(len, list(supp, dose), mean)))

# Nested: the doses taken as levels within each supplement (labels unique within supp).
cat("== ToothGrowth, dose nested in supp\n")
d$dn <- factor(paste(d$supp, d$dose))
s <- summary(aov(len ~ supp / dn, d))[[1]]; tab(s)
# The supplement is tested against the dose-within-supplement mean square.
FA <- s$`Mean Sq`[1] / s$`Mean Sq`[2]
cat("F_A over B(A)", FA, "p", pf(FA, s$Df[1], s$Df[2], lower.tail = FALSE), "\n")

# Without replication: Virginia death rates per 1000 in 1940 by age group and population group.
cat("== VADeaths\n")
v <- data.frame(rate = as.vector(VADeaths), age = factor(rep(rownames(VADeaths), 4)),
                grp = factor(rep(colnames(VADeaths), each = 5)))
tab(summary(aov(rate ~ age + grp, v))[[1]])

# Two-way repeated measures: blood pressure change of 5 rabbits under two treatments and six
# doses (MASS::Rabbit), subject strata as in Error(Animal/(Treatment*Dose)).
cat("== Rabbit\n")
r <- Rabbit; r$Dose <- factor(r$Dose)
s <- summary(aov(BPchange ~ Treatment * Dose + Error(Animal / (Treatment * Dose)), r))
for (st in names(s)) { cat(st, "\n"); tab(s[[st]][[1]]) }
cat("total SS", sum((r$BPchange - mean(r$BPchange))^2), "\n")
print(with(r, tapply(BPchange, list(Treatment, Dose), mean)))
