# Reference values of the diversity indices: vegan 2.6-4 on its BCI data (Condit et al. 2002,
# trees of 50 one-hectare plots of Barro Colorado Island; tests/data/bci.tsv holds t(BCI), plots
# as columns P1..P50). Run: Rscript tests/analyses/diversity/diversity_reference.R
suppressMessages(library(vegan))
data(BCI)
options(digits = 15)
# Fisher's alpha to 1e-12 (fisher.alpha's uniroot stops at its default tolerance, about 1e-4).
fa <- function(N, S) uniroot(function(a) a * log(1 + N / a) - S, c(1e-6, 1e6), tol = 1e-12)$root
indices <- function(x) {
  x <- x[x > 0]
  S <- length(x); N <- sum(x)
  H <- diversity(x, "shannon")
  D <- 1 - diversity(x, "simpson")
  F1 <- sum(x == 1); F2 <- sum(x == 2)
  c(S = S, N = N, D = D, simpson = diversity(x, "simpson"), H = H, even = exp(H) / S,
    brillouin = (lgamma(N + 1) - sum(lgamma(x + 1))) / N,
    menhinick = S / sqrt(N), margalef = (S - 1) / log(N), J = H / log(S),
    alpha = fa(N, S), vegan_alpha = fisher.alpha(x), berger = max(x) / N,
    # Chao-1 as the program defines it; vegan's estimateR multiplies the second term by (N-1)/N.
    chao1 = S + F1 * (F1 - 1) / (2 * (F2 + 1)),
    vegan_chao1 = unname(estimateR(x)["S.chao1"]))
}
for (i in 1:5) { cat("P", i, "\n", sep = ""); print(indices(as.numeric(BCI[i, ]))) }
# A small sample by hand: counts 5, 3, 1, 1 (S 4, N 10, F1 2, F2 0).
print(indices(c(5, 3, 1, 1)))
# Fisher's alpha from S = alpha ln(1 + N/alpha) directly, where fisher.alpha's bracket fails:
# S = 1 of N = 10, S = 9 of N = 10, and S = 99 of N = 100 (root near 4950, beyond the
# program's search range of 0.0001..1000).
print(c(fa(10, 1), fa(10, 9), fa(100, 99)))
