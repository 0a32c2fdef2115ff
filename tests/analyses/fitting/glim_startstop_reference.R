# References of glim_startstop_test.cpp: R 4.2 glm, Rscript glim_startstop_reference.R.
# Logit fits of responses v * c near 0 under normal, Gamma and Poisson errors: for c -> 0 the
# logit is ln(mu) + mu + ..., so at c = 1e-50 and below the fit is the log-link fit of v with
# ln(c) added to the intercept (quasi families give the same estimates as the named ones).
x <- 1:10; v <- c(1, 3, 2, 4, 3, 6, 5, 8, 6, 9)
for (fam in list(gaussian(link="log"), Gamma(link="log"), poisson(link="log"))) {
  f <- glm(v ~ x, family=fam, control=glm.control(epsilon=1e-14, maxit=100))
  s <- summary(f)
  phi <- if (fam$family %in% c("poisson")) 1 else sum(residuals(f, "pearson")^2)/f$df.residual
  cat(fam$family, sprintf("%.12g", c(coef(f), sqrt(diag(vcov(f, dispersion=phi))), phi, (f$null.deviance - f$deviance)/phi)), "\n")
}
# The Poisson fit under the reciprocal link of y = 2 + x/10 with y = 1000 at x = 11: glm refuses
# from its own start, and from a start near the fit creeps to it.
x <- 1:20; y <- 2 + 0.1 * x; y[11] <- 1000
print(tryCatch(glm(y ~ x, family = poisson(link = "inverse")), error = conditionMessage))
f <- glm(y ~ x, family = poisson(link = "inverse"), start = c(0.02, -1e-4),
         control = glm.control(epsilon = 1e-12, maxit = 1000))
print(c(coef(f), iter = f$iter), digits = 10)
