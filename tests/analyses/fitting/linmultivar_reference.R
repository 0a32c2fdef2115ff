# References of the multivariate linear regression tests (R 4.2): per dependent variable the
# least-squares line with its standard errors and the correlation with x (cor.test), and the
# MANOVA of all the dependent variables on x, summary(manova(), test = "Wilks").
mv <- function(d, x, dep) {
  for (k in dep) { f <- summary(lm(d[[k]] ~ d[[x]])); ct <- cor.test(d[[k]], d[[x]]); cat(k, "\n")
    print(c(slope = f$coefficients[2, 1], se.slope = f$coefficients[2, 2], intercept = f$coefficients[1, 1],
            se.intercept = f$coefficients[1, 2], r = unname(ct$estimate), p = ct$p.value), digits = 10) }
  m <- manova(as.matrix(d[, dep]) ~ d[[x]]); print(summary(m, test = "Wilks")$stats, digits = 10)
  fit <- fitted(m); res <- resid(m)
  cat("R2", sum(diag(crossprod(scale(fit, scale = FALSE)))) / (sum(diag(crossprod(res))) + sum(diag(crossprod(scale(fit, scale = FALSE))))),
      "MSE", sum(res^2) / (length(dep) * (nrow(d) - 2)), "\n")
}
cat("iris: sepal width, petal length and width on sepal length\n")
mv(iris, "Sepal.Length", c("Sepal.Width", "Petal.Length", "Petal.Width"))
cat("mtcars[1:8]: mpg, qsec on wt\n"); mv(mtcars[1:8, ], "wt", c("mpg", "qsec"))
