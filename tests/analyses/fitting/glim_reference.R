# References of the generalized linear model tests (R 4.2). For each fit: slope, intercept and
# their standard errors, the deviance D, the Pearson dispersion (estimated for gaussian and Gamma,
# 1 for binomial and poisson), G = (null deviance - D)/phi with its chi-square(1) probability, and
# the log likelihood as the window writes it, -D/(2 phi). The dispersion is Pearson's X^2 at the
# fitted means, as the window forms it (summary's uses the weights of the last iteration, a step
# behind the means: they differ where the iteration converges slowly).
ref <- function(f) {
  phi <- if (f$family$family %in% c("binomial", "poisson")) 1 else
    sum(residuals(f, type = "pearson")^2) / f$df.residual
  s <- summary(f, dispersion = phi)
  G <- max(0, (f$null.deviance - f$deviance) / phi)
  out <- c(a = coef(f)[2], b = coef(f)[1], se.a = s$coefficients[2, 2], se.b = s$coefficients[1, 2],
           D = f$deviance, phi = phi, G = G, p = pchisq(G, 1, lower.tail = FALSE),
           loglik = -f$deviance / (2 * phi))
  print(out, digits = 12)
}
# glm run until its deviance has settled, as the window's iteration is.
tight <- glm.control(epsilon = 1e-14, maxit = 100)
clotting <- data.frame(u = c(5, 10, 15, 20, 30, 40, 60, 80, 100),
                       lot1 = c(118, 58, 42, 35, 27, 25, 21, 19, 18))
clotting$lu <- log(clotting$u)
cat("cars gaussian identity\n"); ref(glm(dist ~ speed, family = gaussian, data = cars, control = tight))
cat("cars gaussian log\n"); ref(glm(dist ~ speed, family = gaussian(link = "log"), data = cars, control = tight))
cat("clotting Gamma inverse\n"); ref(glm(lot1 ~ lu, family = Gamma, data = clotting, control = tight))
cat("clotting Gamma log\n"); ref(glm(lot1 ~ lu, family = Gamma(link = "log"), data = clotting, control = tight))
cat("mtcars binomial logit\n"); ref(glm(am ~ wt, family = binomial, data = mtcars, control = tight))
cat("cars poisson log\n"); ref(glm(dist ~ speed, family = poisson, data = cars, control = tight))
cat("cars poisson identity\n"); ref(glm(dist ~ speed, family = poisson(link = "identity"), data = cars, control = tight))
cat("mtcars poisson log carb ~ hp\n"); ref(glm(carb ~ hp, family = poisson, data = mtcars, control = tight))

# Data that test the digits of the fit (x = 1..10 unless said otherwise; z a fixed noise). The
# references are computed on well-conditioned equivalents, exact in floating point: y - 0.5
# for a response near 0.5 (its trend is 1e-9 of it), x - 1000005.5 for x near 1e6, y / 2^996
# for y near 1e300. The Gamma fits with the identity link are iterated by hand as weighted
# least squares with weights 1/mu^2 (glm's IRLS for that family and link; lm's residual variance
# is then the Pearson dispersion and its vcov glm's). R's own Gamma deviance,
# -2 (log(y/mu) - (y - mu)/mu), cancels when y/mu is within about 1e-8 of 1: D and D0
# (intercept only: mu = mean(y)) are computed from r = (y - mu)/mu with r - log1p(r) summed as
# its series.
lmx <- function(r) sapply(r, function(v) if (abs(v) < 0.5) { k <- 2:80; sum((-1)^k * v^k / k) }
                                        else v - log1p(v))
# D, D0 and phi are given on the scale of the fit; unit carries them to that of y.
report <- function(a, b, se.a, se.b, D, D0, phi, unit = 1) {
  G <- max(0, (D0 - D) / phi)
  print(c(a = a, b = b, se.a = se.a, se.b = se.b, D = unit * D, D0 = unit * D0, phi = unit * phi,
          G = G, p = pchisq(G, 1, lower.tail = FALSE), loglik = -D / (2 * phi)), digits = 12)
}
# Normal errors: ys = y - yshift, xs = x - xshift, both exact; coefficients and standard errors
# carried back (times scale for a scaled y), with var(b) = var(bc) - 2 m cov + m^2 var(a).
normalFit <- function(ys, xs, xshift, yshift = 0, scale = 1) {
  f <- lm(ys ~ xs); V <- vcov(f); cf <- coef(f)
  D <- sum(residuals(f)^2); D0 <- sum((ys - mean(ys))^2)
  report(scale * cf[2], scale * (yshift + cf[1] - cf[2] * xshift), scale * sqrt(V[2, 2]),
         scale * sqrt(V[1, 1] - 2 * xshift * V[1, 2] + xshift^2 * V[2, 2]),
         D, D0, D / (length(ys) - 2), scale^2)
}
# Gamma errors, identity link: mu = yshift + fitted values of ys on xs.
gammaFit <- function(ys, xs, xshift, yshift = 0, scale = 1) {
  mu <- yshift + ys
  for (it in 1:50) {
    f <- lm(ys ~ xs, weights = 1 / mu^2)
    mu <- yshift + fitted(f)
  }
  V <- vcov(f); cf <- coef(f)
  r <- residuals(f) / mu
  m0 <- mean(ys)
  D <- sum(2 * lmx(r)); D0 <- sum(2 * lmx((ys - m0) / (yshift + m0)))
  report(scale * cf[2], scale * (yshift + cf[1] - cf[2] * xshift), scale * sqrt(V[2, 2]),
         scale * sqrt(V[1, 1] - 2 * xshift * V[1, 2] + xshift^2 * V[2, 2]), D, D0,
         sum(r^2) / (length(ys) - 2))
}
x <- 1:10
z <- c(0.31, -0.82, 1.13, -0.44, 0.27, -1.35, 0.92, 0.08, -0.61, 0.49)
cat("y varying by one part in 1e9, normal and Gamma, identity link\n")
y <- 0.5 - 5e-10 * x + 6e-10 * z
print(sprintf("%.17g", y))
normalFit(y - 0.5, x, 0, 0.5)
gammaFit(y - 0.5, x, 0, 0.5)
cat("y near 1e300 (the normal deviances and dispersion, near 1e598, are beyond a double)\n")
y <- 1e300 * (1 + 0.1 * (z + 0.25 * x))
print(sprintf("%.17g", y))
normalFit(y / 2^996, x, 0, 0, 2^996)
gammaFit(y / 2^996, x, 0, 0, 2^996)
cat("x = 1000001..1000010, y on a line with residuals near 1e-7\n")
X <- 1000000 + x
Y <- 1 + 0.5 * x + 1e-7 * z
print(sprintf("%.17g", Y))
normalFit(Y, X - 1000005.5, 1000005.5)
gammaFit(Y, X - 1000005.5, 1000005.5)

cat("y = 1 + 0.1 (z + 0.25 x), the base of the fits at any magnitude m (scaled by hand)\n")
y <- 1 + 0.1 * (z + 0.25 * x)
cat("Gamma identity\n"); ref(glm(y ~ x, family = Gamma(link = "identity"), control = tight))
cat("gaussian inverse\n"); ref(glm(y ~ x, family = gaussian(link = "inverse"), control = tight))
cat("gaussian log\n"); ref(glm(y ~ x, family = gaussian(link = "log"), control = tight))
cat("Gamma inverse\n"); ref(glm(y ~ x, family = Gamma(link = "inverse"), control = tight))
cat("Gamma log\n"); ref(glm(y ~ x, family = Gamma(link = "log"), control = tight))
cat("gaussian identity\n"); ref(glm(y ~ x, family = gaussian, control = tight))

cat("binomial proportions p v (non-integer successes: R warns and fits)\n")
v <- c(1, 3, 2, 4, 3, 6, 5, 8, 6, 9)
tightest <- glm.control(epsilon = 1e-30, maxit = 60)
for (p in c(1e-7, 1e-12)) {
  cat(p, "\n"); suppressWarnings(ref(glm(p * v ~ x, family = binomial, control = tightest)))
}
cat("the Poisson fit of v, the limit of the binomial fit of p v as p goes to 0\n")
ref(glm(v ~ x, family = poisson, control = tightest))

cat("the iteration's end and start (x = 1.. unless given)\n")
cat("counts, gaussian log (responses divided by 8 in the fit)\n")
y <- c(1, 2, 1, 3, 2, 2, 4, 3, 6, 4, 8, 7); x <- seq_along(y)
ref(glm(y ~ x, family = gaussian(link = "log"), control = tight))
cat("near-flat: gaussian logit, and gaussian inverse of responses near 400 (divided by 512)\n")
y <- c(0.51, 0.282, 0.67, 0.354, 0.494, 0.168, 0.62, 0.45, 0.31, 0.528); x <- seq_along(y)
ref(glm(y ~ x, family = gaussian(link = "logit"), control = tight))
y <- c(446, 241, 333, 411, 538, 406, 258, 436, 301, 520, 388, 572, 401, 322, 283); x <- seq_along(y)
ref(glm(y ~ x, family = gaussian(link = "inverse"), control = tight))
cat("0/1 data under the logit link, gaussian and poisson, from the binomial start\n")
for (fam in list(gaussian(link = "logit"), poisson(link = "logit")))
  ref(glm(am ~ wt, family = fam, data = mtcars, mustart = (am + 0.5) / 2, control = tight))
