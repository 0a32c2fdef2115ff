# References for singular_systems_test.cpp: the same systems written as integers, tenths,
# tenths + 1000 / 100000 / 1E6 and x 1E-7, read from their decimal texts as the grid reads them.
# Run: Rscript singular_systems_reference.R
written <- function(v, form) {
  tenths <- function(w) as.numeric(sprintf("%s%d.%d", ifelse(w < 0, "-", ""), abs(w) %/% 10, abs(w) %% 10))
  switch(form,
         integers = as.numeric(sprintf("%d", v)),
         tenths = tenths(v),
         plus1000 = tenths(v + 10000L),
         plus100000 = tenths(v + 1000000L),
         plus1e6 = tenths(v + 10000000L),
         times1e_7 = as.numeric(sprintf("%dE-7", v)))
}
forms <- c("integers", "tenths", "plus1000", "plus100000", "plus1e6", "times1e_7")
options(digits = 17)

# A regular matrix whose third row is 2 row2 - row1 + (1, 0, 0, 0): ill-conditioned near an
# offset, solved for b = (1, 2, 3, 4) from the doubles of each form.
A <- rbind(c(3L, 1L, 4L, 1L), c(5L, 9L, 2L, 6L), c(8L, 17L, 0L, 11L), c(5L, 3L, 5L, 8L))
for (f in forms) {
  Af <- matrix(written(as.vector(A), f), 4, 4)
  cat(f, "kappa", kappa(Af, exact = TRUE), "solution", sprintf("%.17g", solve(Af, c(1, 2, 3, 4))), "\n")
}

# Multiple regression: x3r = x1 + x2 + e is regular (R^2, F and the slopes' t do not depend on
# the written form, since each column is an affine image of its integers).
x1 <- c(3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8)
x2 <- c(2, 7, 1, 8, 2, 8, 1, 8, 2, 8, 4, 5)
e  <- c(0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0)
y  <- c(12, 15, 9, 17, 11, 25, 6, 22, 13, 18, 14, 20)
x3r <- x1 + x2 + e
s <- summary(lm(y ~ x1 + x2 + x3r))
cat("R2", sprintf("%.15g", s$r.squared), "F", sprintf("%.15g", s$fstatistic[1]), "\n")
cat("t", sprintf("%.15g", s$coefficients[, 3]), "\n")
cat("kappa of the centred design", kappa(scale(cbind(x1, x2, x3r), scale = FALSE), exact = TRUE), "\n")

# Gridding's plane: a point off the line keeps the plane regular; written in one form for x, y
# and z alike, the slopes do not change.
px <- c(1, 2, 4, 5, 7, 8)
py <- 2 * px + 1
pz <- c(3, 8, 4, 9, 2, 6)
py2 <- py; py2[3] <- py2[3] + 1
print(coef(lm(pz ~ px + py2)), digits = 15)

# The 450 x 400 design of MultipleRegressionOfA450By400Design: Park-Miller's generator
# s <- 16807 s mod (2^31 - 1) from the seed 20261218 (exact in doubles), x[i, j] =
# (s mod 2001 - 1000) / 10 row by row, then for each row the noise s mod 30001 - 15000 and
# y = (sum_j ((j mod 7) - 3) 10 x[i, j] + noise) / 10.
s <- 20261218
nextS <- function() { s <<- (16807 * s) %% 2147483647; s }
n <- 450; p <- 400
X <- matrix(0, n, p)
for (i in 1:n) for (j in 1:p) X[i, j] <- (nextS() %% 2001) - 1000
cj <- ((1:p) %% 7) - 3
yi <- numeric(n)
for (i in 1:n) yi[i] <- sum(cj * X[i, ]) + (nextS() %% 30001) - 15000
X <- X / 10; y <- yi / 10
f <- lm(y ~ X)
sm <- summary(f)
cat("R", sprintf("%.15g", sqrt(sm$r.squared)), "R2", sprintf("%.15g", sm$r.squared),
    "F", sprintf("%.15g", sm$fstatistic[1]), "\n")
cat("constant", sprintf("%.15g", coef(f)[1]), "se", sprintf("%.15g", sm$coefficients[1, 2]),
    "slope1", sprintf("%.15g", coef(f)[2]), "slope400", sprintf("%.15g", coef(f)[401]), "\n")
cat("kappa of the centred cross products", kappa(crossprod(scale(X, scale = FALSE)), exact = TRUE), "\n")

# Wampler1 either way round: R's lm keeps 1 and -1 to about 1E-10 (the tests ask for the
# certified digits, which x = y - 1 - x^2 - x^3 - x^4 - x^5 gives exactly).
x <- 0:20; yw <- 1 + x + x^2 + x^3 + x^4 + x^5
print(coef(lm(yw ~ x + I(x^2) + I(x^3) + I(x^4) + I(x^5))), digits = 17)
print(coef(lm(x ~ yw + I(x^2) + I(x^3) + I(x^4) + I(x^5))), digits = 17)
cat("kappa of the design", kappa(cbind(1, yw, x^2, x^3, x^4, x^5), exact = TRUE), "\n")
