# Makes gorilla_procrustes.dat: the skulls of 30 female and 29 male gorillas (O'Higgins and
# Dryden 1993; R package shapes, gorf.dat and gorm.dat, eight landmarks in 2-D), fitted by
# generalised Procrustes analysis (shapes::procGPA, scaled), with each specimen's centroid size
# in the first column and the sex as group column. Run: Rscript gorilla_procrustes.R
library(shapes)
x <- abind::abind(gorf.dat, gorm.dat, along = 3)
g <- procGPA(x, scale = TRUE)
n <- dim(x)[3]
coords <- t(apply(g$rotated, 3, function(m) as.vector(t(m))))
cs <- apply(x, 3, centroid.size)
sex <- c(rep("female", 30), rep("male", 29))
names <- c(paste0("F", 1:30), paste0("M", 1:29))
cols <- c("CS", paste0(rep(c("x", "y"), 8), rep(1:8, each = 2)))
con <- file("gorilla_procrustes.dat", "w")
cat(":\t\t\t", paste(rep("-", 17), collapse = "\t"), "\tGroup\t\n", sep = "", file = con)
cat("\t\t\t", paste(cols, collapse = "\t"), "\tSex\t\n", sep = "", file = con)
for (i in 1:n)
  cat("Black\tDot\t", names[i], "\t", paste(sprintf("%.12g", c(cs[i], coords[i, ])), collapse = "\t"),
      "\t", sex[i], "\t\n", sep = "", file = con)
close(con)
# The reference values of the 2-D landmark PCA end-to-end test: prcomp on the fitted coordinates.
p <- prcomp(coords)
cat("eigenvalues", sprintf("%.6g", p$sdev[1:4]^2), "\n")
cat("percent", sprintf("%.5g", 100 * p$sdev[1:4]^2 / sum(p$sdev[1:16]^2)), "\n")
