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
