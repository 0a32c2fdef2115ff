# Writes mouse_t2_outlines.tsv (tests/data/): the 76 T2 vertebra outlines (60 points each) of
# Dryden and Mardia's mouse data, R package shapes (data(mice)), and prints the first-harmonic
# size of the first outlines by an independent Kuhl-Giardina computation.
suppressMessages(library(shapes))
data(mice)
o <- mice$outlines
n <- dim(o)[3]
nm <- paste0(as.character(mice$group), seq_len(n))
hdr <- c("", as.vector(rbind(paste0("x", 1:60), paste0("y", 1:60))))
lines <- paste(hdr, collapse = "\t")
for (s in 1:n) lines <- c(lines, paste(c(nm[s], as.vector(t(o[, , s]))), collapse = "\t"))
writeLines(lines, "mouse_t2_outlines.tsv")
efa1 <- function(x, y, k) {
  dx <- diff(c(x, x[1])); dy <- diff(c(y, y[1])); dt <- sqrt(dx^2 + dy^2)
  t <- cumsum(dt); tp <- c(0, t[-length(t)]); T <- sum(dt)
  f <- T / (2 * k^2 * pi^2)
  ph <- 2 * pi * k * t / T; php <- 2 * pi * k * tp / T
  c(a = f * sum(dx / dt * (cos(ph) - cos(php))), b = f * sum(dx / dt * (sin(ph) - sin(php))),
    c = f * sum(dy / dt * (cos(ph) - cos(php))), d = f * sum(dy / dt * (sin(ph) - sin(php))))
}
for (s in 1:3) {
  h <- efa1(o[, 1, s], o[, 2, s], 1)
  cat(nm[s], "size", format(max(svd(matrix(h, 2, byrow = TRUE))$d), digits = 10), "\n")
}
s <- 1; sz <- max(svd(matrix(efa1(o[, 1, s], o[, 2, s], 1), 2, byrow = TRUE))$d)
for (k in 1:2) print(signif(efa1(o[, 1, s], o[, 2, s], k) / sz, 6))
