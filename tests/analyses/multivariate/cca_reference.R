# Reference values of the canonical correspondence analysis tests: vegan::cca of the lichen
# pastures (tests/data/varechem_varespec.tsv) on the soil's Al, P and K, and on Fe, Mo and bare
# soil; and a permutation test of each eigenvalue and of their sum, written out here with free
# permutations of the sites' environmental rows (as the window shuffles them).
# Run from the repository root: Rscript tests/analyses/multivariate/cca_reference.R
suppressMessages(library(vegan))
d <- read.delim("tests/data/varechem_varespec.tsv", row.names = 1, check.names = FALSE)
spe <- d[, 15:58]
permtest <- function(env, ev, nperm) {
    ge <- integer(length(ev)); getr <- 0
    for (t in 1:nperm) {
        e <- cca(spe, env[sample(nrow(env)), ])$CCA$eig
        ge <- ge + (e >= ev - 1e-12)
        getr <- getr + (sum(e) >= sum(ev) - 1e-12)
    }
    list(axes = (ge + 1) / (nperm + 1), trace = (getr + 1) / (nperm + 1))
}

cat("== Al, P, K\n")
env <- d[, c("Al", "P", "K")]
m <- cca(spe, env)
ev <- m$CCA$eig
cat("eigenvalues:\n"); print(signif(ev, 10))
cat("percent of the constrained sum:\n"); print(signif(100 * ev / sum(ev), 10))
cat("species scores v (U / sqrt(c)), Callvulg and Cladphyl:\n")
print(signif(m$CCA$v[c("Callvulg", "Cladphyl"), ], 10))
cat("site scores wa (Vhat), sites 18 and 2:\n"); print(signif(m$CCA$wa[c("18", "2"), ], 10))
# Interset correlations as the window defines them: plain Pearson of each variable with wa.
cat("correlations of Al, P, K with wa:\n"); print(signif(cor(env, m$CCA$wa), 10))
cat("eigenvalues with K + 1000 (a shifted variable):\n")
env2 <- env; env2$K <- env2$K + 1000
print(signif(cca(spe, env2)$CCA$eig, 10))
cat("eigenvalues with the first 20 species only (Callvulg .. Ptilcili):\n")
print(signif(cca(spe[, 1:20], env)$CCA$eig, 10))
set.seed(2)
cat("vegan anova.cca of the whole model (999 permutations):\n"); print(anova(m, permutations = 999))
set.seed(1); print(permtest(env, ev, 9999))

cat("== Fe, Mo, Baresoil\n")
env <- d[, c("Fe", "Mo", "Baresoil")]
ev <- cca(spe, env)$CCA$eig
cat("eigenvalues:\n"); print(signif(ev, 10))
set.seed(1); print(permtest(env, ev, 19999))
