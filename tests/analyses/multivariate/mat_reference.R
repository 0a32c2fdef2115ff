# The Modern Analog Technique on vegan's varespec lichen pastures (Väre, Ohtonen & Oksanen 1995):
# soil pH (varechem$pH) reconstructed from the 44 species' cover. The first 20 sites are the
# modern samples; the last 4 play the downcore samples (their pH left empty). Writes
# tests/data/varespec_ph.tsv and prints, worked directly: the squared-chord threshold, the
# reconstructions with 5 analogs and equal weights, the cross-validation and its r^2, and the
# semivariogram's starting SSerror.
library(vegan)
data(varespec); data(varechem)
env <- varechem$pH
out <- data.frame(pH = env, varespec, check.names = FALSE)
outc <- cbind(rownames(out), format(out, trim = TRUE, drop0trailing = TRUE))
outc[21:24, 2] <- ""
colnames(outc)[1] <- ""
write.table(outc, "../../data/varespec_ph.tsv", sep = "\t", quote = FALSE, row.names = FALSE)
p <- as.matrix(varespec / rowSums(varespec))
mod <- p[1:20, ]; pal <- p[21:24, ]; e <- env[1:20]
chord <- function(a, b) outer(seq_len(nrow(a)), seq_len(nrow(b)),
  Vectorize(function(i, j) sum((sqrt(a[i, ]) - sqrt(b[j, ]))^2)))
D <- chord(mod, mod); X <- chord(pal, mod)
v <- sort(D[lower.tri(D)])
thr <- signif(v[trunc(0.1 * length(v))], 4)
cat("threshold", thr, "\n")
rec <- function(d, leaveout) {
  o <- order(d); if (leaveout) o <- o[-1]
  dd <- d[o]
  if (dd[1] > thr) return(e[o[1]])
  k <- o[1:5][dd[1:5] <= thr]
  mean(e[k])
}
pal_rec <- apply(X, 1, rec, leaveout = FALSE)
cv <- apply(D, 1, rec, leaveout = TRUE)
cat("downcore", rownames(varespec)[21:24], "\n")
cat("recon", signif(pal_rec, 4), "\n")
cat("cv", signif(cv, 5), "\n")
cat("r2", signif(cor(e, cv)^2, 4), "\n")
# Semivariogram: pairs j > i, 10 bins from 0 to the largest dissimilarity.
dv <- D[lower.tri(D)]; sv <- outer(e, e, function(a, b) (a - b)^2 / 2)[lower.tri(D)]
mx <- max(dv); b <- pmin(floor(dv / (mx / 10)) + 1, 10)
bd <- sapply(1:10, function(k) if (any(b == k)) mean(dv[b == k]) else 0)
bs <- sapply(1:10, function(k) if (any(b == k)) mean(sv[b == k]) else 0)
rng <- 0.8 * mx; sc <- max(bs)
sph <- function(x) { h <- x / rng; ifelse(h <= 1, sc * (1.5 * h - 0.5 * h^3), sc) }
cat("range", signif(rng, 5), "scale", signif(sc, 5), "sserror", signif(sum((bs - sph(bd))^2), 5), "\n")
