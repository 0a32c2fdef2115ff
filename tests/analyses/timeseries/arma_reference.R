# Reference values for the ARMA tests (arma_calc_test.cpp): R's exact ML of zero-mean ARMA
# models. R writes y_t = phi y_{t-1} + e_t + theta e_{t-1}; the program stores alpha = -phi and
# beta = theta. loglik at fixed coefficients (transform.pars = FALSE) checks the likelihood
# recursion exactly; the free fits check the simplex within its tolerance.
y <- as.numeric(lh) - mean(lh)   # luteinizing hormone, 48 samples (Diggle 1990)
f <- function(order, fixed) arima(y, order = order, include.mean = FALSE, method = "ML",
                                  fixed = fixed, transform.pars = FALSE)$loglik
print(f(c(1, 0, 1), c(0.5, 0.3)), digits = 15)
print(f(c(2, 0, 1), c(0.4, -0.2, -0.5)), digits = 15)
print(f(c(0, 0, 2), c(0.6, 0.2)), digits = 15)
print(f(c(3, 0, 0), c(0.6, -0.1, -0.2)), digits = 15)
for (ord in list(c(1, 0, 0), c(1, 0, 1), c(3, 0, 0))) {
  m <- arima(y, order = ord, include.mean = FALSE, method = "ML")
  print(coef(m), digits = 10); print(m$loglik, digits = 12); print(m$aic, digits = 12)
}
print(n <- length(y)); print(-0.5 * n * (log(sum(y^2) / n) + log(2 * pi) + 1), digits = 15)
