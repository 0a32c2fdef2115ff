# Reference values of the landmark regression (landlinreg_calc_test.cpp): the Procrustes
# coordinates of the 59 gorilla skulls (tests/data/gorilla_procrustes.dat) regressed on centroid
# size with lm, and the MANOVA of the first three landmarks (x1 .. y3) on size with
# summary(manova(...)) (all 16 coordinates have a singular residual matrix after Procrustes
# fitting).
d <- read.delim("../../data/gorilla_procrustes.dat", skip = 1, header = TRUE, check.names = FALSE)
X <- as.matrix(d[, 5:20]); cs <- d$CS
for (j in c(1, 2, 16)) {
  s <- summary(lm(X[, j] ~ cs))$coefficients
  cat(colnames(X)[j], sprintf("%.15g", c(s[2, 1], s[2, 2], s[1, 1], s[1, 2], s[2, 4])), "\n")
}
cat("r x1", sprintf("%.15g", cor(cs, X[, 1])), "\n")
Y <- X[, 1:6]
m <- summary(manova(Y ~ cs), test = "Wilks")$stats
print(m, digits = 15)
f <- lm(X ~ cs)
E <- crossprod(residuals(f)); H <- crossprod(sweep(fitted(f), 2, colMeans(X)))
cat("R2", sprintf("%.15g", sum(diag(H)) / (sum(diag(E)) + sum(diag(H)))),
    "MSE", sprintf("%.15g", sum(diag(E)) / (16 * 57)), "\n")
