suppressMessages(library(spatstat))
X <- japanesepines  # 65 pines, unit square (Numata 1961)
x <- X$x; y <- X$y
cat(length(x), "\n")
W <- owin(range(x), range(y))
Y <- ppp(x, y, window = W)
print(clarkevans(Y, correction = c("none", "Donnelly")), digits = 10)
print(clarkevans.test(Y, correction = "none", alternative = "two.sided"))
print(clarkevans.test(Y, correction = "Donnelly", alternative = "two.sided"))
H <- convexhull.xy(x, y)
Z <- ppp(x, y, window = H)
cat("hull area", area(H), "\n")
print(clarkevans(Z, correction = "none"), digits = 10)
print(clarkevans.test(Z, correction = "none", alternative = "two.sided"))
print(mean(nndist(Y)), digits = 10)
# wrap-around by hand on the bounding box torus
w <- diff(range(x)); h <- diff(range(y))
dx <- abs(outer(x, x, "-")); dx <- pmin(dx, w - dx)
dy <- abs(outer(y, y, "-")); dy <- pmin(dy, h - dy)
d <- sqrt(dx^2 + dy^2); diag(d) <- Inf
cat("wrap mean", format(mean(apply(d, 1, min)), digits = 10), "\n")
write.table(data.frame(x = x, y = y), "/tmp/japanesepines.tsv", sep = "\t", quote = FALSE, row.names = FALSE)
n <- length(x); A <- w * h; P <- 2 * (w + h)
dm <- mean(nndist(Y))
de <- 0.5 * sqrt(A / n); s <- sqrt((4 - pi) * A / (4 * pi * n^2)); Zs <- (dm - de) / s
cat(sprintf("rect none: delta %.10g Z %.10g p %.10g\n", de, Zs, 2 * pnorm(-abs(Zs))))
dd <- de + (0.0514 + 0.0412 / sqrt(n)) * P / n; sd <- sqrt(0.07 * A / n^2 + 0.037 * P * sqrt(A / n^5)); Zd <- (dm - dd) / sd
cat(sprintf("rect Donnelly: delta %.10g R %.10g Z %.10g p %.10g\n", dd, dm / dd, Zd, 2 * pnorm(-abs(Zd))))
Ah <- area(H); deh <- 0.5 * sqrt(Ah / n); sh <- sqrt((4 - pi) * Ah / (4 * pi * n^2)); Zh <- (dm - deh) / sh
cat(sprintf("hull none: A %.10g delta %.10g R %.10g Z %.10g p %.10g\n", Ah, deh, dm / deh, Zh, 2 * pnorm(-abs(Zh))))
wm <- mean(apply(d, 1, min)); Zw <- (wm - deh) / sh
cat(sprintf("hull wrap: R %.10g Z %.10g p %.10g\n", wm / deh, Zw, 2 * pnorm(-abs(Zw))))
cat(sprintf("rect wrap: R %.10g\n", wm / de))
