# Reference values of the Mantel correlogram end-to-end test (Rscript mantelcorr_reference.R):
# monthly deaths from lung diseases in the UK 1974-1979, males and females (R's mdeaths and
# fdeaths; Diggle 1990), as tests/data/ukdeaths.tsv. Euclidean similarity = -distance.
x <- as.matrix(read.delim("../data/ukdeaths.tsv", row.names = 1))
M <- nrow(x); s <- -as.matrix(dist(x))
r <- sapply(0:(M %/% 2), function(i) mean(s[cbind((1 + i):M, 1:(M - i))]))
print(signif(r[c(1, 2, 7, 13, 37)], 5))
L <- length(r); cc <- r - mean(r)
sp <- sapply(0:(L - 2), function(f) abs(sum(cc * cos(pi * f * (0:(L - 1)) / L))) / L)
print(signif(sp[c(1, 2, 7)], 5))
