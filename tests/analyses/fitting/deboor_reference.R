# Reference values of deboor_calc_test.cpp (R 4.2): the natural interpolating spline and the
# weighted least-squares line, the two limits of the smoothing spline.
options(digits=17)
x <- c(0, 1, 2.5, 3, 4.5, 6, 7); y <- c(1, 2.7, 2.2, 4.1, 3.9, 6.3, 5.8); dy <- c(0.5,0.5,1,1,0.5,0.5,1)
sf <- splinefun(x, y, method = "natural")
xe <- c(0.5, 2, 2.75, 5, 6.9)
cat(sprintf("%.17g", sf(xe)), sep=", "); cat("\n")
cat(sprintf("%.17g", sf(x, deriv=1)), sep=", "); cat("\n")
m <- lm(y ~ x, weights = 1/dy^2)
cat(sprintf("%.17g", c(coef(m), sum(((y - fitted(m))/dy)^2))), sep=", "); cat("\n")
