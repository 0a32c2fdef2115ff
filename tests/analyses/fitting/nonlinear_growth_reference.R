# References for the nonlinear window's growth curves over calendar years and time stamps
# (nonlinear_frames_test.cpp, nonlinear_window_test.cpp). One series of 30 yearly values, made
# once as
#   set.seed(119); round(98 / (1 + 25 * exp(-0.28 * (0:29))) + rnorm(30, 0, 1.6), 1)
# is fitted on k = 0..29 by nlsLM (minpack.lm, tolerances 1e-15) from the window's linearised
# start values and confirmed by nls (Gauss-Newton, whose default stop leaves the parameters about
# 1e-5 short, the RSS 1e-10); the parameters are then written by hand for x = x0 + h k:
#   exponential a exp(b k) + c:  a exp(-b x0/h), b/h, c
#   von Bertalanffy a (1 - b exp(-c k)) and logistic a / (1 + b exp(-c k)):  a, b exp(c x0/h), c/h
#   Gompertz a exp(b exp(c k)):  a, b exp(-c x0/h), c/h
#   Gaussian a exp(-(k - b)^2 / (2 c^2)):  a, x0 + h b, h c
# An Inf or 0 there is a parameter beyond the double range, which the window refuses.
# AICc = 2k + RSS + 2k(k + 1)/(N - k - 1) with k = 3, N = 30.
# Run: Rscript nonlinear_growth_reference.R   (R 4.2, minpack.lm 1.2)
library(minpack.lm)
y <- c(0.3, 5.3, 5.3, 9, 11, 13, 17.7, 17.9, 28, 33.1, 41.9, 44.3, 53.3, 57.9, 64.1, 71.4,
       75.4, 81.1, 79.3, 89.4, 91.2, 90.9, 93, 91, 95.3, 95.4, 94.5, 97.7, 98.1, 97.4)
k <- 0:29; d <- data.frame(k = k, y = y)
lf <- function(x, y) unname(coef(lm(y ~ x)))
A <- 1.001 * max(y); mk <- max(k)
fit <- function(f, start) {
  g <- nls(f, data = d, start = start, control = nls.control(maxiter = 1000))
  h <- nlsLM(f, data = d, start = start,
             control = nls.lm.control(ftol = 1e-15, ptol = 1e-15, maxiter = 1000))
  stopifnot(abs(deviance(g) - deviance(h)) < 1e-9 * deviance(g))
  h
}
s <- lf(k / mk, log(1 - y / A))
vb <- fit(y ~ a * (1 - b * exp(-c * k)), list(a = A, b = exp(s[1]), c = -s[2] / mk))
s <- lf(k / mk, log(A / y - 1))
lo <- fit(y ~ a / (1 + b * exp(-c * k)), list(a = A, b = exp(s[1]), c = -s[2] / mk))
s <- lf(k / mk, log(-log(y / A)))
go <- fit(y ~ a * exp(b * exp(c * k)), list(a = A, b = -exp(s[1]), c = s[2] / mk))
b0 <- sum(k * y) / sum(y); c0 <- sqrt(sum((k - b0)^2) / 29)
ga <- fit(y ~ a * exp(-(k - b)^2 / (2 * c^2)), list(a = max(y), b = b0, c = c0))
forms <- list(years = c(1990, 1), stamps = c(1577836800, 86400), tenths1e5 = c(1e5, 0.1),
              times1e_7 = c(0, 1e-7))
for (m in list(list("bertalanffy", vb, "b+"), list("logistic", lo, "b+"),
               list("gompertz", go, "b-"), list("gaussian", ga, "shift"))) {
  p <- coef(m[[2]]); rss <- deviance(m[[2]])
  cat(m[[1]], "RSS", sprintf("%.10g", rss), "AICc", sprintf("%.8g", 6 + rss + 24 / 26), "\n")
  for (u in names(forms)) {
    x0 <- forms[[u]][1]; h <- forms[[u]][2]
    q <- switch(m[[3]],
                "b+" = c(p[1], p[2] * exp(p[3] * x0 / h), p[3] / h),
                "b-" = c(p[1], p[2] * exp(-p[3] * x0 / h), p[3] / h),
                "shift" = c(p[1], x0 + h * p[2], h * p[3]))
    cat(" ", u, sprintf("%.15g", q), "\n")
  }
}
# The exponential from its start (a exp(b k) + c with b > 0) has no least-squares minimum with
# b > 0 on these data: the profile RSS over b falls towards the line as b -> 0+ and has its
# minimum at b < 0, the von Bertalanffy fit above (nls from the start fails: "step factor
# reduced below minFactor").
prof <- function(b) deviance(lm(y ~ exp(b * k)))
o <- optimize(prof, c(-1, -0.001), tol = 1e-12)
cat("exponential: profile minimum at b", o$minimum, "RSS", o$objective,
    "; at b = 0.001:", prof(0.001), "\n")
# The power a x^b + c over the years, fitted on t = x/2048 and written for x: a = a' 2048^-b.
# nlsLM too stops at its limit of 400 evaluations on the power's ridge (b -> 0+).
x <- 1990 + k; t <- x / 2048
s <- lf(log(t), log(y))
pw <- nlsLM(y ~ a * t^b + c, start = list(a = exp(s[1]), b = s[2], c = 0),
            control = nls.lm.control(ftol = 1e-15, ptol = 1e-15, maxiter = 1000))
p <- coef(pw)
cat("power over the years: b", p[2], "log10(a)", log10(p[1]) - p[2] * log10(2048),
    "(a double above -308)\n")
# The ends of the power's ridge over the years: the line in ln x (b -> 0+) and the line in x.
cat("lines over the years: RSS in ln x", deviance(lm(y ~ log(x))), "in x", deviance(lm(y ~ x)), "\n")
# The logistic's least-squares optimum: nlsLM's stop from the start values leaves a gradient of
# the RSS of 3.5E-5 in c; the point where it is 0 (nlsLM started there stays there), written for
# the years, has b 7.82564485E242 (the window test).
gr <- function(p) { E <- exp(-p[3] * k); D <- 1 + p[2] * E; r <- y - p[1] / D
  c(sum(r / D), sum(-r * p[1] * E / D^2), sum(r * p[1] * p[2] * k * E / D^2)) }
opt <- c(97.6576561486749, 24.9906593962633, 0.279429395233989)
cat("logistic gradient at nlsLM's stop", gr(coef(lo)), "at the optimum", gr(opt), "\n")
cat("b over the years", sprintf("%.9g", opt[2] * exp(1990 * opt[3])), "\n")
