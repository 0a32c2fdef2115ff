# Reference values of the beta diversity, SHE, sample rarefaction, quadrat richness, individual
# rarefaction, diversity profile, permutation test and taxonomic distinctness tests (vegan 2.6-4).
# Run with Rscript; each section prints the values its test checks.

library(vegan)
options(digits = 15)
# ---- mkdata.R
local({
# Writes tests/data/dune_taxa.tsv (t(dune): species in rows, sites 1..20 in columns) and
# tests/data/dune_taxon.dat (the same with vegan's dune.taxon as five group columns).
data(dune); data(dune.taxon)
out <- "tests/data/"  # run from the repository root
td <- t(as.matrix(dune))
colnames(td) <- paste0("S", rownames(dune))
write.table(td, paste0(out, "dune_taxa.tsv"), sep = "\t", quote = FALSE, col.names = NA)
stopifnot(identical(rownames(dune.taxon), colnames(dune)))
lines <- c(paste(c(":", "", "", rep("-", 20), rep("Group", 5)), collapse = "\t"),
           paste(c("", "", "", colnames(td), colnames(dune.taxon)), collapse = "\t"))
for (i in seq_len(nrow(td)))
  lines <- c(lines, paste(c("Black", "Dot", rownames(td)[i], td[i, ],
                            as.character(dune.taxon[i, ])), collapse = "\t"))
writeLines(lines, paste0(out, "dune_taxon.dat"))
})

# ---- ref.R
local({
data(dune); data(BCI); data(dune.taxon)
td <- t(as.matrix(dune))   # species x sites
cat("== betadiver pairwise S1,S2 (dune sites 1, 2)\n")
x <- dune[1:2, ] > 0
for (ix in c("w", "-1", "c", "I", "t", "me", "-2", "-3")) {
  v <- as.numeric(betadiver(dune[1:2, ], ix))
  if (ix == "I") v <- v / log(10)
  cat(ix, v, "\n")
}
cat("== global over all 20 sites, in column order (by formula)\n")
P <- td > 0
k <- ncol(P); e <- rowSums(P); gam <- sum(e > 0); Tt <- sum(e)
a <- colSums(P); ab <- mean(a); amax <- max(a)
A <- sum(a[a > 0] * log10(a[a > 0])); E <- sum(e[e > 0] * log10(e[e > 0]))
g <- sum(P[, 2:k] & !P[, 1:(k - 1)]); l <- sum(!P[, 2:k] & P[, 1:(k - 1)])
print(c(W = gam / ab - 1, H = (gam / ab - 1) / (k - 1), C = (g + l) / 2,
        R = log10(Tt) - E / Tt - A / Tt, WS = (g + l) / (2 * ab), M = (g + l) / (2 * ab * (k - 1)),
        H2 = (gam / amax - 1) / (k - 1), Wi = 1 - amax / gam))
})

# ---- ref2.R
local({
data(dune); data(BCI)
td <- t(as.matrix(dune))
cat("== betadiver pairwise S1,S3\n")
for (ix in c("w", "-1", "c", "I", "t", "me", "-2", "-3")) {
  v <- as.numeric(betadiver(dune[c(1, 3), ], ix)); if (ix == "I") v <- v / log(10); cat(ix, v, "\n") }
cat("== specaccum exact, dune\n")
sa <- specaccum(dune, method = "exact")
print(cbind(sa$sites, sa$richness, sa$sd))
cat("== specpool dune\n"); print(specpool(dune))
freq <- colSums(dune > 0); m <- nrow(dune); Q1 <- sum(freq == 1); Q2 <- sum(freq == 2); S <- sum(freq > 0)
kk <- (m - 1) / m
cat("Q1 Q2 S", Q1, Q2, S, "\n")
chao2 <- S + kk * Q1 * (Q1 - 1) / (2 * (Q2 + 1))
v <- kk * Q1 * (Q1 - 1) / (2 * (Q2 + 1)) + kk^2 * Q1 * (2 * Q1 - 1)^2 / (4 * (Q2 + 1)^2) +
  kk^2 * Q1^2 * Q2 * (Q1 - 1)^2 / (4 * (Q2 + 1)^4)
u <- rowSums(dune[, freq == 1, drop = FALSE] > 0)
cat("chao2", chao2, "sd", sqrt(v), "jack1 sd", sqrt(kk * (sum(u^2) - Q1^2 / m)), "\n")
})

# ---- ref3.R
local({
H <- nrow(dune); freq <- colSums(dune > 0); S <- sum(freq > 0)
s <- sapply(1:H, function(j) sum(freq == j))
al <- function(j, h) ifelse(j + h > H, 0, exp(lgamma(H - h + 1) + lgamma(H - j + 1) - lgamma(H - j - h + 1) - lgamma(H + 1)))
tau <- sapply(1:H, function(h) S - sum(al(1:H, h) * s))
St <- if (s[2] != 0) S + (H - 1) * s[1]^2 / (2 * H * s[2]) else S + (H - 1) * s[1] * (s[1] - 1) / (2 * H * (s[2] + 1))
sig <- sapply(1:H, function(h) { v <- sum((1 - al(1:H, h))^2 * s) - tau[h]^2 / St; sqrt(max(v, 0)) })
print(cbind(tau, sig, specaccum(dune, "exact")$sd))
})

# ---- ref4.R
local({
cat("== rarefy se, BCI plot 1 (N=448), sizes 1, 100, 200, 447, 448\n")
print(rarefy(BCI[1, ], c(1, 100, 200, 447, 448), se = TRUE))
cat("== rarefy se, dune site 1..2\n")
print(rarefy(dune[1:2, ], c(1, 5, 10), se = TRUE))
cat("== renyi hill, dune site 1,2 at 0, 0.04, 1, 2, 3.96\n")
print(renyi(dune[1:2, ], scales = c(0, 0.04, 0.5, 1, 2, 3.96), hill = TRUE))
cat("== taxa2dist\n")
d <- taxa2dist(dune.taxon, varstep = FALSE)
print(table(round(as.vector(d), 6)))
td <- taxondive(dune, d)
print(cbind(td$D, td$Dstar)[1:5, ])
})

# ---- ref6.R
local({
cat("== SHE fixture: taxa x samples cols (2,2,1), (4,0,0), (0.5,1,3)\n")
X <- cbind(c(2, 2, 1), c(4, 0, 0), c(0.5, 1, 3))
pool <- rep(0, 3); N <- 0
for (i in 1:3) { N <- N + sum(floor(X[, i])); pool <- pool + X[, i]; p <- pool / N; p <- p[p > 0]
  H <- -sum(p * log(p)); cat(N, log(N), log(length(p)), H, H - log(length(p)), "\n") }
cat("== unconditional rarefaction variance, dune site 2, m = 1, 5, 10, 20 (Colwell et al. 2012)\n")
x <- as.numeric(dune[2, ]); x <- x[x > 0]; N <- sum(x); S <- length(x)
f1 <- sum(x == 1); f2 <- sum(x == 2)
Sest <- if (f2 > 0) S + f1^2 / (2 * f2) else S + f1 * (f1 - 1) / (2 * (f2 + 1))
E <- as.numeric(rarefy(x, c(1, 5, 10, 20)))
for (k in seq_along(E)) { m <- c(1, 5, 10, 20)[k]
  v <- if (m == 1) 0 else sum((1 - (1 - m / N)^x)^2) - E[k]^2 / Sest
  cat(m, E[k], if (v < 1e-6) 0 else sqrt(v), "\n") }
cat("N dune2", N, "\n")
})

# ---- ref7.R
local({
cat("== unconditional rarefaction standard error, BCI plot 1 (Colwell et al. 2012 formula)\n")
x <- as.numeric(BCI[1, ]); x <- x[x > 0]; N <- sum(x); S <- length(x)
f1 <- sum(x == 1); f2 <- sum(x == 2)
Sest <- if (f2 > 0) S + f1^2 / (2 * f2) else S + f1 * (f1 - 1) / (2 * (f2 + 1))
ms <- c(1, 50, 200, 448); E <- as.numeric(rarefy(x, ms))
for (k in seq_along(E)) { m <- ms[k]
  v <- if (m == 1) 0 else sum((1 - (1 - m / N)^x)^2) - E[k]^2 / Sest
  cat(m, E[k], if (v < 1e-6) 0 else sqrt(v), "\n") }
})

# ---- ref5.R
local({
# Diversity permutation test reference: BCI plots 1 and 2 (vegan), the observed quantities and
# Monte Carlo p-values from R's r2dtable (Patefield's algorithm) with 20000 tables.
x1 <- as.numeric(BCI[1, ]); x2 <- as.numeric(BCI[2, ])
q <- function(x, Nobs) {
  S <- sum(x > 0); N <- sum(x); p <- x[x > 0] / N; H <- -sum(p * log(p)); D <- sum(p^2)
  fa <- tryCatch(fisher.alpha(x[x > 0]), error = function(e) NA)
  c(S = S, D = D, H = H, E = exp(H) / S, Simp = 1 - D, Menh = S / sqrt(Nobs),
    Marg = (S - 1) / log(Nobs), J = if (S > 1) H / log(S) else 0, alpha = fa, BP = max(x) / N)
}
o1 <- q(x1, sum(x1)); o2 <- q(x2, sum(x2)); print(rbind(o1, o2))
keep <- x1 + x2 > 0; tab <- cbind(x1[keep], x2[keep])
set.seed(1); B <- 20000
tabs <- r2dtable(B, rowSums(tab), colSums(tab))
obs <- abs(o1 - o2); cnt <- numeric(length(obs))
for (t in tabs) cnt <- cnt + (abs(q(t[, 1], sum(x1)) - q(t[, 2], sum(x2))) >= obs - 1e-12)
print((cnt + 1) / (B + 1))
})
# SHE of BCI plots 1..5 pooled in order; rarefy of BCI plot 2 at 100; renyi of dune 1..3 at 2.
library(vegan); data(BCI); data(dune); options(digits = 15)
X <- t(as.matrix(BCI[1:5, ])); pool <- 0; N <- 0
for (i in 1:5) { N <- N + sum(X[, i]); pool <- pool + X[, i]; p <- pool[pool > 0] / N
  H <- -sum(p * log(p)); cat(N, log(N), log(length(p)), H, H - log(length(p)), "\n") }
print(rarefy(BCI[2, ], 100, se = TRUE))
print(renyi(dune[1:3, ], scales = 2, hill = TRUE))
