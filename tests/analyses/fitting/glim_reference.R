# References of the generalized linear model tests (R 4.2). For each fit: slope, intercept and
# their standard errors, the deviance D, the Pearson dispersion (estimated for gaussian and Gamma,
# 1 for binomial and poisson), G = (null deviance - D)/phi with its chi-square(1) probability, and
# the log likelihood as the window writes it, -D/(2 phi).
ref <- function(f) {
  s <- summary(f); phi <- s$dispersion
  G <- max(0, (f$null.deviance - f$deviance) / phi)
  out <- c(a = coef(f)[2], b = coef(f)[1], se.a = s$coefficients[2, 2], se.b = s$coefficients[1, 2],
           D = f$deviance, phi = phi, G = G, p = pchisq(G, 1, lower.tail = FALSE),
           loglik = -f$deviance / (2 * phi))
  print(out, digits = 12)
}
clotting <- data.frame(u = c(5, 10, 15, 20, 30, 40, 60, 80, 100),
                       lot1 = c(118, 58, 42, 35, 27, 25, 21, 19, 18))
clotting$lu <- log(clotting$u)
cat("cars gaussian identity\n"); ref(glm(dist ~ speed, family = gaussian, data = cars))
cat("cars gaussian log\n"); ref(glm(dist ~ speed, family = gaussian(link = "log"), data = cars))
cat("clotting Gamma inverse\n"); ref(glm(lot1 ~ lu, family = Gamma, data = clotting))
cat("clotting Gamma log\n"); ref(glm(lot1 ~ lu, family = Gamma(link = "log"), data = clotting))
cat("mtcars binomial logit\n"); ref(glm(am ~ wt, family = binomial, data = mtcars))
cat("cars poisson log\n"); ref(glm(dist ~ speed, family = poisson, data = cars))
cat("cars poisson identity\n"); ref(glm(dist ~ speed, family = poisson(link = "identity"), data = cars))
cat("mtcars poisson log carb ~ hp\n"); ref(glm(carb ~ hp, family = poisson, data = mtcars))
