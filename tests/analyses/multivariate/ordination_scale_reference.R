# References of ordination_scale_test.cpp: principal coordinates (cmdscale of d^(c/2) with
# eig = TRUE) of a table in mol/L and of five points in the plane.
options(digits = 15)
# Calcium, magnesium and sodium of eight water samples, in mol/L.
x <- cbind(Ca = c(1.25e-3, 9.8e-4, 2.10e-3, 1.62e-3, 7.4e-4, 1.88e-3, 1.05e-3, 2.31e-3),
           Mg = c(4.1e-4, 3.3e-4, 6.2e-4, 5.0e-4, 2.7e-4, 5.9e-4, 3.8e-4, 7.1e-4),
           Na = c(8.7e-4, 1.12e-3, 6.5e-4, 9.9e-4, 1.31e-3, 7.2e-4, 1.05e-3, 5.8e-4))
p <- cmdscale(dist(x), k = 3, eig = TRUE)
cat("mol/L, c = 2: eigenvalues\n"); print(p$eig[1:3])
cat("coordinates (eigenvalue scale)\n"); print(p$points)
# Five points in the plane, all distances different; the tests scale this distance matrix by
# 1E155 and 1E-170 (eigenvalues scale by the square of the factor for c = 2 and by the factor
# for c = 1, coordinates by the factor and by its root).
q <- cbind(c(0, 1, 3.5, 7, 2.2), c(0, 5, 1, 2.5, 9))
d <- as.matrix(dist(q))
for (c in c(2, 1)) {
  r <- cmdscale(d^(c / 2), k = 3, eig = TRUE)
  cat("five points, c =", c, ": eigenvalues, percent of sum |eig|, coordinates\n")
  print(r$eig); print(100 * r$eig / sum(abs(r$eig))); print(r$points)
}
