# Reference values for the repeated-measures tests (R 4.2). Run: Rscript onewayrepmeas_reference.R
options(digits = 15)

# Hollander & Wolfe (1973, p. 140): times of 22 baseball players rounding first base by three
# methods (R's example data of friedman.test).
RT <- matrix(c(5.40, 5.50, 5.55, 5.85, 5.70, 5.75, 5.20, 5.60, 5.50, 5.55, 5.50, 5.40,
               5.90, 5.85, 5.70, 5.45, 5.55, 5.60, 5.40, 5.40, 5.35, 5.45, 5.50, 5.35,
               5.25, 5.15, 5.00, 5.85, 5.80, 5.70, 5.25, 5.20, 5.10, 5.65, 5.55, 5.45,
               5.60, 5.35, 5.45, 5.05, 5.00, 4.95, 5.50, 5.50, 5.40, 5.45, 5.55, 5.50,
               5.55, 5.55, 5.35, 5.45, 5.50, 5.55, 5.50, 5.45, 5.25, 5.65, 5.60, 5.40,
               5.70, 5.65, 5.55, 6.30, 6.30, 6.25), nrow = 22, byrow = TRUE)

# The exact p of W = max(T+, T-) over all 2^m sign patterns of the mid-ranks.
signrankexact <- function(d) {
  d <- d[d != 0]; r <- rank(abs(d)); m <- length(d)
  W <- max(sum(r[d > 0]), sum(r[d < 0]))
  pat <- as.matrix(expand.grid(rep(list(c(TRUE, FALSE)), m)))
  tp <- pat %*% r; tot <- sum(r)
  c(W = W, m = m, p = mean(pmax(tp, tot - tp) >= W))
}
# Exact tail of Friedman's statistic for k columns and n rows without ties, by brute force over
# all (k!)^n arrangements, and its linear interpolation at x.
friedmanexact <- function(k, n, x) {
  P <- as.matrix(expand.grid(rep(list(1:k), k))); P <- P[apply(P, 1, function(r) all(sort(r) == 1:k)), ]
  sums <- matrix(0, 1, k)
  for (i in 1:n) sums <- do.call(rbind, lapply(seq_len(nrow(P)), function(p) sweep(sums, 2, P[p, ], "+")))
  st <- round(12 * rowSums((sums - n * (k + 1) / 2)^2) / (n * k * (k + 1)), 10)
  v <- sort(unique(c(0, st))); tail <- sapply(v, function(s) mean(st >= s))
  if (x >= max(v)) tail[length(v)] else approx(v, tail, x)$y
}
report <- function(X) {
  n <- nrow(X); k <- ncol(X)
  d <- data.frame(y = as.vector(X), treat = factor(rep(1:k, each = n)), subj = factor(rep(1:n, k)))
  s <- summary(aov(y ~ treat + Error(subj / treat), d))
  e <- s[["Error: subj:treat"]][[1]]; b <- s[["Error: subj"]][[1]]
  cat("SSB", e$`Sum Sq`[1], "SSerr", e$`Sum Sq`[2], "F", e$`F value`[1], "p", e$`Pr(>F)`[1],
      "SSsubj", b$`Sum Sq`[1], "\n")
  fr <- friedman.test(X)
  # chi2 without the tie correction, and the continuity-corrected statistic.
  R <- colSums(t(apply(X, 1, rank))); S <- sum((R - n * (k + 1) / 2)^2)
  C <- fr$statistic / (12 * S / (n * k * (k + 1)))
  chi2cc <- max(0, 12 * (k - 1) * n * (S - 1) / (n^2 * k * (k^2 - 1) + 24) / (1 / C))
  cat("friedman chi2", 12 * S / (n * k * (k + 1)), "chi2t", fr$statistic, "chi2cc", chi2cc,
      "p asympt", pchisq(chi2cc, k - 1, lower.tail = FALSE), "\n")
  for (i in 2:k) for (j in 1:(i - 1)) {
    dd <- round(X[, i] - X[, j], 9); m <- sum(dd != 0)  # equal in decimal means tied
    if (m < 20) cat("pair", i, j, signrankexact(dd), "\n")
    else {
      w <- suppressWarnings(wilcox.test(dd, exact = FALSE, correct = FALSE))
      cat("pair", i, j, "m", m, "normal p", w$p.value, "\n")
    }
  }
}
cat("== RoundingTimes\n"); report(RT)
cat("== RoundingTimes, first seven players\n"); report(RT[1:7, ])
X <- RT[1:7, ]; R <- colSums(t(apply(X, 1, rank))); S <- sum((R - 7 * 2)^2)
C <- 1 - sum(apply(X, 1, function(r) { t <- table(r); sum(t^3 - t) })) / (7 * 3 * 8)
cat("exact p from the table at chi2t", friedmanexact(3, 7, 12 * S / (7 * 3 * 4) / C), "\n")
cat("exact (4, 3) at 2.2, 5, 9.5:", friedmanexact(4, 3, 2.2), friedmanexact(4, 3, 5),
    friedmanexact(4, 3, 9.5), "; between 2.6 and 3.4 at 3:", friedmanexact(4, 3, 3), "\n")
# Two columns whose differences are i/10 with every third negated (i = 1..19), the twentieth
# difference 0 (m = 19, exact) or 2 (m = 20, normal approximation).
i <- 1:19; d <- ifelse(i %% 3 == 0, -1, 1) * i / 10
cat("m19", signrankexact(c(d, 0)), "\n")
w <- wilcox.test(c(d, 2), rep(0, 20), paired = TRUE, exact = FALSE, correct = FALSE)
cat("m20 normal p", w$p.value, "\n")
