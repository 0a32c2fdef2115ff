# Reference values of offset_scale_scalemv_test.cpp: the multivariate tests, discriminant
# analysis, k-means and the cophenetic correlation of UPGMA clustering on R's datasets::mtcars
# (Henderson and Velleman 1981): mpg, drat, wt and qsec of the 32 cars, grouped by cylinders
# (4, 6, 8: 11, 7 and 14 cars).
# Rscript tests/analyses/offset_scale_scalemv_reference.R
# The same statistics on the doubles at the offsets 1E6 and 1E9 are printed too: R agrees with
# the data as they are to the digits the offset data keep.
library(MASS)
options(digits = 12)
X0 <- as.matrix(mtcars[, c("mpg", "drat", "wt", "qsec")]); g <- factor(mtcars$cyl)
run <- function(X) {
  N <- nrow(X); G <- 3; p <- ncol(X); ng <- as.vector(table(g))
  fit <- manova(X ~ g)
  w <- summary(fit, test = "Wilks")$stats[1, ]; pl <- summary(fit, test = "Pillai")$stats[1, ]
  W <- crossprod(residuals(lm(X ~ g))); C <- W / (N - G)
  m <- apply(X, 2, function(v) tapply(v, g, mean))
  hot <- function(a, b) {
    d <- m[a, ] - m[b, ]; d2 <- as.numeric(t(d) %*% solve(C) %*% d)
    na <- ng[a]; nb <- ng[b]
    df2 <- na + nb - p - 1; F <- na * nb * df2 * d2 / ((na + nb) * (na + nb - 2) * p)
    c(d2 = d2, p = pf(F, p, df2, lower.tail = FALSE))
  }
  cat("MANOVA wilks", w[2], "F", w[3], "p", w[6], "pillai", pl[2], "F", pl[3], "p", pl[6], "\n")
  cat("pair 2-1", hot(2, 1), "pair 3-2", hot(3, 2), "\n")
  Xc <- scale(X, scale = FALSE); mc <- apply(Xc, 2, function(v) tapply(v, g, mean))
  Bm <- crossprod(sqrt(ng) * mc)
  cat("LDA eigenvalues", Re(eigen(solve(W) %*% Bm)$values)[1:2], "\n")
  fl <- lda(X, g, prior = c(1, 1, 1) / 3)
  cat("LDA class", as.integer(predict(fl)$class), "\n")
  cat("LDA jackknifed", as.integer(lda(X, g, prior = c(1, 1, 1) / 3, CV = TRUE)$class), "\n")
  # Box's M (boxm_reference.R)
  ni <- table(g); S <- lapply(levels(g), function(l) cov(X[g == l, , drop = FALSE]))
  Sp <- Reduce(`+`, Map(function(s, n) (n - 1) * s, S, ni)) / (N - G)
  M <- (N - G) * log(det(Sp)) - sum((ni - 1) * sapply(S, function(s) log(det(s))))
  s1 <- sum(1 / (ni - 1)); s2 <- sum(1 / (ni - 1)^2)
  df1 <- (G - 1) * p * (p + 1) / 2
  c1 <- (2 * p^2 + 3 * p - 1) / (6 * (p + 1) * (G - 1)) * (s1 - 1 / (N - G))
  c2 <- (p - 1) * (p + 2) / (6 * (G - 1)) * (s2 - 1 / (N - G)^2)
  df2 <- (df1 + 2) / abs(c2 - c1^2)
  F <- M * (1 - c1 - df1 / df2) / df1
  cat("BoxM", M, "F", F, "p", pf(F, df1, df2, lower.tail = FALSE), "\n")
  # Multivariate normality (multinorm_reference.R): Mardia's skewness and kurtosis
  n <- N; Xc <- scale(X, scale = FALSE); Cn <- crossprod(Xc) / (n - 1)
  D <- Xc %*% solve(Cn) %*% t(Xc)
  b1 <- sum(D^3) / n^2; b2 <- sum(diag(D)^2) / n
  R <- cov2cor(Cn); e <- eigen(R, symmetric = TRUE)
  Rih <- e$vectors %*% diag(1 / sqrt(e$values)) %*% t(e$vectors)
  Y <- Xc %*% diag(1 / sqrt(diag(Cn))) %*% Rih
  Ep <- 0
  for (a in 1:p) {
    y <- Y[, a]
    rb1 <- sqrt(n) * sum(y^3) / sum(y^2)^1.5; bb1 <- rb1^2; bb2 <- n * sum(y^4) / sum(y^2)^2
    beta <- 3 * (n^2 + 27 * n - 70) * (n + 1) * (n + 3) / ((n - 2) * (n + 5) * (n + 7) * (n + 9))
    w2 <- sqrt(2 * (beta - 1)) - 1
    delta <- 1 / sqrt(log(sqrt(w2)))
    yy <- rb1 * sqrt((w2 - 1) / 2 * (n + 1) * (n + 3) / (6 * n - 12))
    z1 <- delta * log(yy + sqrt(yy^2 + 1))
    d <- (n - 3) * (n + 1) * (n^2 + 15 * n - 4)
    aa <- (n - 2) * (n + 5) * (n + 7) * (n^2 + 27 * n - 70) / (6 * d)
    cc <- (n - 7) * (n + 5) * (n + 7) * (n^2 + 2 * n - 5) / (6 * d)
    kk <- (n + 5) * (n + 7) * (n^3 + 37 * n^2 + 11 * n - 313) / (12 * d)
    alpha <- aa + bb1 * cc
    chi <- abs(2 * kk * (bb2 - 1 - bb1))
    z2 <- ((chi / (2 * alpha))^(1 / 3) - 1 + 1 / (9 * alpha)) * sqrt(9 * alpha)
    Ep <- Ep + z1^2 + z2^2
  }
  cat("Mardia b1p", b1, "b2p", b2, "Ep", Ep, "\n")
  # Paired Hotelling (pairhotel_reference.R): the first seven four-cylinder cars against the
  # seven six-cylinder cars, in order
  t2 <- function(D) { d <- colMeans(D); nrow(D) * as.numeric(t(d) %*% solve(cov(D)) %*% d) }
  Dd <- X[which(g == "4")[1:7], ] - X[which(g == "6"), ]; T2 <- t2(Dd); mm <- 7
  Fh <- (mm - p) * T2 / (p * (mm - 1))
  cnt <- 0
  for (s in 0:(2^mm - 1)) {
    sg <- ifelse(bitwAnd(s, 2^(0:(mm - 1))) > 0, -1, 1)
    if (t2(Dd * sg) >= T2 * (1 - 1e-12)) cnt <- cnt + 1
  }
  cat("Hotelling T2", T2, "p", pf(Fh, p, mm - p, lower.tail = FALSE), "exact count", cnt, "\n")
  # K-means from rows 1, 3 and 5 (Lloyd's iterations)
  km <- kmeans(X, centers = X[c(1, 3, 5), ], algorithm = "Lloyd", iter.max = 100)
  cat("kmeans", km$cluster, "\n")
  # The cophenetic correlation of UPGMA on Euclidean distances (Ward's method of the window
  # merges in passes that give another tree than hclust's: offset_scale_scalemv_ward.py)
  dd <- dist(X)
  cat("UPGMA coph", cor(cophenetic(hclust(dd, method = "average")), dd), "\n")
}
for (offset in c(0, 1e6, 1e9)) {
  cat("---- offset", offset, "\n")
  run(X0 + offset)
}
