# Reference values of the landmark PCA computation (landpca_calc_test.cpp): prcomp on the
# Procrustes coordinates of the 59 gorilla skulls (tests/data/gorilla_procrustes.dat), each
# component signed so that its coefficients sum to a non-negative value; and on the 30 females
# less their mean ("within-group" for the sex groups is prcomp on the data less group means).
d <- read.delim("../../data/gorilla_procrustes.dat", skip = 1, header = TRUE, check.names = FALSE)
X <- as.matrix(d[, 5:20])
p <- prcomp(X)
s <- sign(colSums(p$rotation)); s[s == 0] <- 1
cat("eigenvalues", sprintf("%.15g", p$sdev^2), "\n")
cat("rotation PC1", sprintf("%.15g", (p$rotation[, 1] * s[1])[1:4]), "\n")
sc <- sweep(p$x, 2, s, "*")
cat("scores rows 1,2,59 PC1,PC2", sprintf("%.15g", sc[c(1, 2, 59), 1:2]), "\n")
cat("mean shape 1..4", sprintf("%.15g", colMeans(X)[1:4]), "\n")
sex <- d$Sex
W <- X - apply(X, 2, function(col) ave(col, sex))
pw <- prcomp(W)
cat("within eigenvalues", sprintf("%.15g", pw$sdev[1:3]^2), "\n")
G <- apply(X, 2, function(col) tapply(col, sex, mean))
pb <- prcomp(G)
cat("between eigenvalue", sprintf("%.15g", pb$sdev[1]^2), "\n")
