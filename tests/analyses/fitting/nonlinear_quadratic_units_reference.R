# References for the nonlinear window's quadratic on x in the units scientists record: the same
# 30 values y against x = x0 + h k, k = 0..29. lm fits y on k and k^2 (well conditioned), and
# the coefficients are carried to x by hand: a = c2/h^2, b = c1/h - 2 x0 c2/h^2,
# c = c0 - c1 x0/h + c2 x0^2/h^2. Run: Rscript nonlinear_quadratic_units_reference.R
y <- c(112, 118, 121, 119, 127, 133, 131, 140, 146, 149, 158, 161, 170, 176, 183,
       190, 196, 209, 214, 226, 232, 245, 251, 266, 273, 289, 297, 312, 320, 338)
k <- 0:29
cf <- coef(lm(y ~ k + I(k^2)))
units <- list(years = c(1990, 1), seconds = c(0, 25000), timestamps = c(1577836800, 86400),
              pascal = c(101325, 7.5), molPerL = c(1.5e-3, 2e-5))
for (u in names(units)) {
  x0 <- units[[u]][1]; h <- units[[u]][2]
  a <- cf[3] / h^2; b <- cf[2] / h - 2 * x0 * cf[3] / h^2
  c <- cf[1] - cf[2] * x0 / h + cf[3] * x0^2 / h^2
  cat(u, sprintf("%.15g", c(a, b, c)), "\n")
}
# The years as lm fits them on x directly, for comparison.
x <- 1990 + k
print(coef(lm(y ~ x + I(x^2))), digits = 15)
