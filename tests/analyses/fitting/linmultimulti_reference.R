# References of the multivariate multiple regression tests (R 4.2): Wilks' lambda with Rao's F
# for the whole regression and for each independent variable (full model against the model
# without it), and the univariate fits of each dependent variable.
mm <- function(d, dep, ind) {
  Y <- as.matrix(d[, dep]); X <- d[, ind, drop = FALSE]
  full <- lm(Y ~ ., data = X); null <- lm(Y ~ 1, data = X)
  a <- anova(full, null, test = "Wilks"); print(a[2, c("Wilks", "approx F", "num Df", "den Df", "Pr(>F)")], digits = 10)
  for (u in ind) { red <- lm(Y ~ ., data = X[, setdiff(ind, u), drop = FALSE])
    if (length(ind) == 1) red <- null
    cat(u, "\n"); print(anova(full, red, test = "Wilks")[2, c("Wilks", "approx F", "num Df", "den Df", "Pr(>F)")], digits = 10) }
  for (k in dep) { s <- summary(lm(d[[k]] ~ ., data = X)); cat(k, "\n")
    print(c(s$r.squared, s$fstatistic), digits = 10); print(s$coefficients, digits = 10) }
}
cat("mtcars: mpg, qsec ~ wt, hp, disp\n"); mm(mtcars, c("mpg", "qsec"), c("wt", "hp", "disp"))
cat("iris: Sepal.Length, Sepal.Width ~ Petal.Length, Petal.Width\n")
mm(iris, c("Sepal.Length", "Sepal.Width"), c("Petal.Length", "Petal.Width"))
