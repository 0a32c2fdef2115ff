# Reference values for the intraclass correlations (R 4.2, psych 2.2.9).
# Run: Rscript intraclass_reference.R
options(digits = 15)
library(psych)

# Shrout and Fleiss (1979), Table 2: six targets rated by four judges. Their published
# coefficients: ICC(1,1) .17, ICC(2,1) .29, ICC(3,1) .71, ICC(1,4) .44, ICC(2,4) .62, ICC(3,4) .91.
sf <- matrix(c(9, 2, 5, 8,
               6, 1, 3, 2,
               8, 4, 6, 8,
               7, 1, 2, 6,
               10, 5, 6, 9,
               6, 2, 4, 7), ncol = 4, byrow = TRUE)
r <- ICC(sf, lmer = FALSE)
print(r$results[, c("type", "ICC", "lower bound", "upper bound")])
# The analysis-of-variance table: sums of squares, mean squares and F.
n <- nrow(sf); k <- ncol(sf); G <- sum(sf); C <- G^2 / (n * k)
ss <- c(raters = sum(colSums(sf)^2) / n - C, cases = sum(rowSums(sf)^2) / k - C,
        total = sum(sf^2) - C)
ss["within"] <- ss["total"] - ss["cases"]; ss["residual"] <- ss["within"] - ss["raters"]
print(ss)
ms <- c(JMS = ss[["raters"]] / (k - 1), BMS = ss[["cases"]] / (n - 1),
        WMS = ss[["within"]] / (n * k - n), EMS = ss[["residual"]] / ((n - 1) * (k - 1)))
print(ms); print(c(Fraters = ms[["JMS"]] / ms[["EMS"]], Fcases = ms[["BMS"]] / ms[["EMS"]]))

# Five cases rated by two raters.
two <- matrix(c(4, 5, 2, 3, 6, 6, 3, 5, 5, 7), ncol = 2, byrow = TRUE)
print(ICC(two, lmer = FALSE)$results[, c("type", "ICC", "lower bound", "upper bound")])
