# Checks the NIST StRD data typed into levenberg_calc_test.cpp: R's nls.lm (minpack.lm, MINPACK's
# lmdif) fitted from the second NIST start must give the certified parameters and residual sums
# of squares (MGH10 excepted: it stops short of the minimum there, as many codes do, so the
# residual sum of squares at the certified parameters is printed instead).
# Run: Rscript levenberg_reference.R   (R 4.2, minpack.lm 1.2)
library(minpack.lm)
options(digits = 11)
ctl <- nls.lm.control(ftol = 1e-15, ptol = 1e-15, maxiter = 1000)
show <- function(name, f, data, start) {
  fit <- nlsLM(f, data = data, start = start, control = ctl)
  cat(name, "\n"); print(coef(fit)); cat("RSS", deviance(fit), "\n")
}
misra <- data.frame(
  x = c(77.6, 114.9, 141.1, 190.8, 239.9, 289.0, 332.8, 378.4, 434.8, 477.3, 536.8, 593.1, 689.1, 760.0),
  y = c(10.07, 14.73, 17.94, 23.93, 29.61, 35.18, 40.02, 44.82, 50.76, 55.05, 61.01, 66.40, 75.47, 81.78))
show("Misra1a (certified 2.3894212918E+02 5.5015643181E-04, RSS 1.2455138894E-01)",
     y ~ b1 * (1 - exp(-b2 * x)), misra, list(b1 = 250, b2 = 5e-4))
show("Misra1d (certified 4.3736970754E+02 3.0227324449E-04, RSS 5.6419295283E-02)",
     y ~ b1 * b2 * x / (1 + b2 * x), misra, list(b1 = 450, b2 = 3e-4))
rat42 <- data.frame(x = c(9, 14, 21, 28, 42, 57, 63, 70, 79),
                    y = c(8.93, 10.8, 18.59, 22.33, 39.35, 56.11, 61.73, 64.62, 67.08))
show("Rat42 (certified 7.2462237576E+01 2.6180768402E+00 6.7359200066E-02, RSS 8.0565229338E+00)",
     y ~ b1 / (1 + exp(b2 - b3 * x)), rat42, list(b1 = 75, b2 = 2.5, b3 = 0.07))
thurber <- data.frame(
  x = c(-3.067, -2.981, -2.921, -2.912, -2.840, -2.797, -2.702, -2.699, -2.633, -2.481, -2.363,
        -2.322, -1.501, -1.460, -1.274, -1.212, -1.100, -1.046, -0.915, -0.714, -0.566, -0.545,
        -0.400, -0.309, -0.109, -0.103, 0.010, 0.119, 0.377, 0.790, 0.963, 1.006, 1.115, 1.572,
        1.841, 2.047, 2.200),
  y = c(80.574, 84.248, 87.264, 87.195, 89.076, 89.608, 89.868, 90.101, 92.405, 95.854, 100.696,
        101.060, 401.672, 390.724, 567.534, 635.316, 733.054, 759.087, 894.206, 990.785, 1090.109,
        1080.914, 1122.643, 1178.351, 1260.531, 1273.514, 1288.339, 1327.543, 1353.863, 1414.509,
        1425.208, 1421.384, 1442.962, 1464.350, 1468.705, 1447.894, 1457.628))
show("Thurber (certified 1.2881396800E+03 1.4910792535E+03 5.8323836877E+02 7.5416644291E+01 9.6629502864E-01 3.9797285797E-01 4.9727297349E-02, RSS 5.6427082397E+03)",
     y ~ (b1 + b2 * x + b3 * x^2 + b4 * x^3) / (1 + b5 * x + b6 * x^2 + b7 * x^3), thurber,
     list(b1 = 1300, b2 = 1500, b3 = 500, b4 = 75, b5 = 1, b6 = 0.4, b7 = 0.05))
mgh10 <- data.frame(x = seq(50, 125, by = 5),
                    y = c(34780, 28610, 23650, 19630, 16370, 13720, 11540, 9744, 8261, 7030, 6005,
                          5147, 4427, 3820, 3307, 2872))
b <- c(5.6096364710E-03, 6.1813463463E+03, 3.4522363462E+02)
cat("MGH10 RSS at the certified parameters (certified 8.7945855171E+01):",
    sum((mgh10$y - b[1] * exp(b[2] / (mgh10$x + b[3])))^2), "\n")
