# Reference fits of the species packing window: Gaussian response curves of lichens, mosses and
# dwarf shrubs along humus depth (vegan's varechem and varespec; Vare, Ohtonen and Oksanen 1995),
# fitted with nls.lm (minpack.lm, MINPACK's lmdif) from the window's start values: a the largest
# cover, b the cover-weighted mean depth, c the root mean square deviation about b of the sites
# where the species occurs (divisor f). Used by speciespack_calc_test.cpp and the end-to-end
# test; also writes tests/data/varespec_humdepth.tsv (humus depth and the species below).
# Run: Rscript speciespack_reference.R   (R 4.2, minpack.lm 1.2)
library(minpack.lm)
d <- read.delim("../../data/varechem_varespec.tsv", row.names = 1, check.names = FALSE)
species <- c("Callvulg", "Empenigr", "Vaccviti", "Pleuschr", "Cladarbu", "Cladstel")
x <- d$Humdepth
ctl <- nls.lm.control(ftol = 1e-15, ptol = 1e-15, gtol = 0, maxiter = 1000)
for (s in species) {
  y <- d[[s]]
  b <- sum(x * y) / sum(y); pos <- y > 0
  start <- c(max(y), b, sqrt(sum((x[pos] - b)^2) / sum(pos)))
  r <- nls.lm(start, fn = function(p) y - p[1] * exp(-(x - p[2])^2 / (2 * p[3]^2)), control = ctl)
  cat(sprintf("%-9s optimum %.10g tolerance %.10g maximum %.10g info %d\n", s, r$par[2],
              r$par[3], r$par[1], r$info))
}
out <- cbind(Humdepth = x, d[species])
write.table(out, "../../data/varespec_humdepth.tsv", sep = "\t", quote = FALSE,
            col.names = NA)

# Callvulg along Al: the curve narrows onto the one large cover (24.13 at Al 329.7) and the fit
# ends at a negative tolerance (nls.lm stops at its evaluation limit with optimum 332.98,
# tolerance -4.5949, maximum 31.148; the sum of squares is flat there, so where it stops
# depends on the minimiser, but not the sign).
x <- d$Al; y <- d$Callvulg
b <- sum(x * y) / sum(y); pos <- y > 0
start <- c(max(y), b, sqrt(sum((x[pos] - b)^2) / sum(pos)))
r <- nls.lm(start, fn = function(p) y - p[1] * exp(-(x - p[2])^2 / (2 * p[3]^2)), control = ctl)
cat(sprintf("Callvulg along Al: optimum %.10g tolerance %.10g maximum %.10g info %d\n",
            r$par[2], r$par[3], r$par[1], r$info))
