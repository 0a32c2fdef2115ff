# References of offset_scale_glm_test.cpp (R 4.2): glm run until its deviance has settled on the
# data as they are, and on the same doubles at the offsets and scales of the test, where glm
# manages them. Each line: slope a, a over its standard error, G = (null deviance - D)/phi and
# its chi-square(1) tail, phi being Pearson's X^2/(N - 2) at the fitted means (gaussian, Gamma)
# or 1.
tight <- glm.control(epsilon = 1e-14, maxit = 100)
x <- 1:10
y <- c(1, 2, 1, 3, 2, 2, 4, 3, 6, 4)
y01 <- c(0, 0, 0, 1, 0, 1, 1, 0, 1, 1)
stats <- function(f) {
  phi <- if (f$family$family %in% c("binomial", "poisson")) 1 else
    sum(residuals(f, type = "pearson")^2) / f$df.residual
  se <- sqrt(summary(f, dispersion = phi)$cov.scaled[2, 2])
  G <- max(0, (f$null.deviance - f$deviance) / phi)
  sprintf("a %.12e  z %.12e  G %.12e  p %.12e", coef(f)[2], coef(f)[2] / se, G,
          pchisq(G, 1, lower.tail = FALSE))
}
fits <- list(
  list("normal identity", gaussian(), y), list("normal log", gaussian(link = "log"), y),
  list("normal reciprocal", gaussian(link = "inverse"), y),
  list("Gamma identity", Gamma(link = "identity"), y), list("Gamma log", Gamma(link = "log"), y),
  list("Gamma reciprocal", Gamma(), y), list("Poisson log", poisson(), y),
  list("binomial logit", binomial(), y01), list("normal logit", gaussian(link = "logit"), y01))
forms <- list("as is" = function(v) v, "+1E6" = function(v) v + 1e6, "+1E9" = function(v) v + 1e9,
              "x1E-150" = function(v) v * 1e-150, "x1E150" = function(v) v * 1e150)
for (fit in fits) {
  cat(fit[[1]], "\n")
  resp <- fit[[3]]
  start <- if (fit[[2]]$link == "logit") (resp + 0.5) / 2 else NULL
  for (form in names(forms)) {
    xs <- forms[[form]](x)
    r <- tryCatch(stats(suppressWarnings(glm(resp ~ xs, family = fit[[2]], mustart = start,
                                             control = tight))),
                  error = function(e) conditionMessage(e))
    cat(sprintf("  x %-8s %s\n", form, r))
  }
  if (fit[[1]] %in% c("binomial logit", "normal logit")) next
  for (form in names(forms)[-1]) {
    ys <- forms[[form]](resp)
    r <- tryCatch(stats(suppressWarnings(glm(ys ~ x, family = fit[[2]], control = tight))),
                  error = function(e) conditionMessage(e))
    cat(sprintf("  y %-8s %s\n", form, r))
  }
}

# The written forms' table (ResponsesInEveryWrittenForm..., PredictorsInEveryWrittenForm...):
# the fits of the integers.
x <- 1:12
line <- c(103, 198, 301, 402, 499, 598, 703, 801, 899, 1002, 1101, 1199)
f <- glm(line ~ x, family = gaussian(), control = tight)
cat("line, normal identity: ", stats(f), " loglik",
    -f$deviance / (2 * sum(residuals(f, type = "pearson")^2) / f$df.residual), "\n")
xi <- seq(0, 9000, by = 1000)
rising <- c(1, 2, 1, 3, 2, 2, 4, 3, 6, 4)
cat("rising, Poisson log:   ", stats(glm(rising ~ xi, family = poisson(), control = tight)), "\n")
cat("rising, Gamma inverse: ", stats(glm(rising ~ xi, family = Gamma(), control = tight)), "\n")
