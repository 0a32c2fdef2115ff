# Reference brackets of the diversity bootstrap: 400000 multinomial resamples of BCI plot 1
# (vegan's BCI, 93 taxa, 448 trees) with the sample's own proportions give the bootstrap
# distribution of each index; a run of B = 9999 replicates takes its bounds at sorted positions
# 249 and 9749, i.e. near the 0.025 and 0.975 quantiles, so each bound must lie between that
# distribution's quantiles at 0.025 -+ 4 and 0.975 -+ 4 standard errors of a proportion.
# Run: Rscript tests/analyses/diversity/divboot_reference.R
suppressMessages(library(vegan))
data(BCI)
set.seed(1)
x <- as.numeric(BCI[1, ]); x <- x[x > 0]
N <- sum(x); R <- 400000
reps <- rmultinom(R, N, x / N)
stat <- function(c) {
  q <- c / N; S <- sum(c > 0); cp <- c[c > 0]; H <- -sum(q[c > 0] * log(q[c > 0]))
  D <- sum(q^2)
  c(S = S, D = D, simpson = 1 - D, H = H, even = exp(H) / S,
    brillouin = (lgamma(N + 1) - sum(lgamma(cp + 1))) / N,
    J = if (S > 1) H / log(S) else 0, berger = max(c) / N,
    chao1 = S + sum(c == 1) * (sum(c == 1) - 1) / (2 * (sum(c == 2) + 1)))
}
v <- apply(reps, 2, stat)
se <- 4 * sqrt(0.025 * 0.975 / 9999)
q <- t(apply(v, 1, quantile, probs = c(0.025 - se, 0.025 + se, 0.975 - se, 0.975 + se),
             type = 1))
options(digits = 10)
print(q)
