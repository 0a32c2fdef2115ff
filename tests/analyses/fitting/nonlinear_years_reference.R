# References for the growth curves of a saturating series over 0..29, calendar years, 1E6 + i and
# 1E6 + i/10 (nonlinear_frames_test.cpp, GrowthFitsOfASteepSeriesInEveryForm). The series rises with rate
# 0.42, so that b exp(c x) of the logistic at calendar years lies beyond 1E308. Fitted on
# k = 0..29 by nlsLM (minpack.lm, tolerances 1e-15) from the window's linearised start values;
# the test writes the parameters for x = x0 + k as nonlinear_growth_reference.R does.
# Run: Rscript nonlinear_years_reference.R   (R 4.2, minpack.lm 1.2)
library(minpack.lm)
y <- c(1.8, 3.6, 5.3, 7.3, 10.8, 14.9, 18.8, 24.5, 29.8, 34.5, 38.9, 42.2, 44.4, 46.3, 47.3,
       48.3, 49, 49.5, 50, 50, 49.5, 50, 49.7, 49.8, 50, 50.4, 49.9, 50.5, 50, 50.2)
k <- 0:29; d <- data.frame(k = k, y = y)
lf <- function(x, y) unname(coef(lm(y ~ x)))
A <- 1.001 * max(y); mk <- max(k)
fit <- function(f, start)
  nlsLM(f, data = d, start = start,
        control = nls.lm.control(ftol = 1e-15, ptol = 1e-15, maxiter = 1000))
s <- lf(k / mk, log(1 - y / A))
vb <- fit(y ~ a * (1 - b * exp(-c * k)), list(a = A, b = exp(s[1]), c = -s[2] / mk))
s <- lf(k / mk, log(A / y - 1))
lo <- fit(y ~ a / (1 + b * exp(-c * k)), list(a = A, b = exp(s[1]), c = -s[2] / mk))
s <- lf(k / mk, log(-log(y / A)))
go <- fit(y ~ a * exp(b * exp(c * k)), list(a = A, b = -exp(s[1]), c = s[2] / mk))
b0 <- sum(k * y) / sum(y); c0 <- sqrt(sum((k - b0)^2) / 29)
ga <- fit(y ~ a * exp(-(k - b)^2 / (2 * c^2)), list(a = max(y), b = b0, c = c0))
for (m in list(list("bertalanffy", vb), list("logistic", lo), list("gompertz", go),
               list("gaussian", ga)))
  cat(m[[1]], sprintf("%.12g", coef(m[[2]])), "RSS", sprintf("%.10g", deviance(m[[2]])), "\n")
# The logistic over the years: b exp(c 1990) with c near 0.42 is exp(844), no double.
cat("logistic b exp(1990 c):", log10(coef(lo)[2]) + 1990 * coef(lo)[3] / log(10), "(log10)\n")
# The Gaussian at 1E6 + i/10: the doubles x carry a rounding of about 1E-10 (x - 1E6 is exact and
# differs from i/10 by up to 4.7E-11), and the least-squares fit of those doubles, fitted on
# x - 1E6, has the digits of the fit over i/10 (a 54.592002, centre 1E6 + 2.1299232, c 1.1060396,
# RSS 618.16194452). nlsLM on x itself stops short (centre 1E6 + 2.1299292, c 1.1060438): its
# difference step of b, 1E-7 of 1E6, is 0.1.
x <- 1e6 + k / 10; u <- x - 1e6
for (v in list(k / 10, u)) {
  b0 <- sum(v * y) / sum(y); c0 <- sqrt(sum((v - b0)^2) / 29)
  g <- nlsLM(y ~ a * exp(-(v - b)^2 / (2 * c^2)), start = list(a = max(y), b = b0, c = c0),
             control = nls.lm.control(ftol = 1e-15, ptol = 1e-15, maxiter = 1000))
  cat("gaussian on", if (identical(v, u)) "x - 1E6" else "i/10", sprintf("%.12g", coef(g)),
      "RSS", sprintf("%.11g", deviance(g)), "\n")
}
