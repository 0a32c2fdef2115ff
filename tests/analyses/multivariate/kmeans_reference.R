# Reference values of kmeans_calc_test.cpp: Lloyd's k-means of R on USArrests (50 states),
# started from rows 3, 17 and 33 as centres.
x <- as.matrix(USArrests)
k <- kmeans(x, centers = x[c(3, 17, 33), ], algorithm = "Lloyd", iter.max = 100)
cat(paste(k$cluster, collapse = ", "), "\n")
cat("iter", k$iter, "\n")
print(k$centers, digits = 15)
