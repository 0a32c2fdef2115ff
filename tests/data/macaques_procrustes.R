# Makes macaques_procrustes.dat: the skulls of 9 female and 9 male macaques (Dryden and Mardia;
# R package shapes, macf.dat and macm.dat, seven landmarks in 3-D), fitted by generalised
# Procrustes analysis (shapes::procGPA, scaled), with the sex as group column, and prints the
# reference values of the 3-D landmark PCA: prcomp on the fitted coordinates.
# Run: Rscript macaques_procrustes.R
library(shapes)
x <- abind::abind(macf.dat, macm.dat, along = 3)
g <- procGPA(x, scale = TRUE)
n <- dim(x)[3]
coords <- t(apply(g$rotated, 3, function(m) as.vector(t(m))))
sex <- c(rep("female", 9), rep("male", 9))
names <- c(paste0("F", 1:9), paste0("M", 1:9))
cols <- paste0(rep(c("x", "y", "z"), 7), rep(1:7, each = 3))
con <- file("macaques_procrustes.dat", "w")
cat(":\t\t\t", paste(rep("-", 21), collapse = "\t"), "\tGroup\t\n", sep = "", file = con)
cat("\t\t\t", paste(cols, collapse = "\t"), "\tSex\t\n", sep = "", file = con)
for (i in 1:n)
  cat("Black\tDot\t", names[i], "\t", paste(sprintf("%.12g", coords[i, ]), collapse = "\t"),
      "\t", sex[i], "\t\n", sep = "", file = con)
close(con)
X <- coords
p <- prcomp(X)
cat("eigenvalues", sprintf("%.6g", p$sdev[1:4]^2), "\n")
cat("percent", sprintf("%.5g", 100 * p$sdev[1:4]^2 / sum(p$sdev[1:17]^2)), "\n")
