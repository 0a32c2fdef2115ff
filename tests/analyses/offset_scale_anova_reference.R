# Reference values of offset_scale_anova_test.cpp (R 4.2): the statistics of the data as they
# are. Run: Rscript offset_scale_anova_reference.R
options(digits = 15)
pr <- function(label, v) cat(label, sprintf("%.15g", v), "\n")

# A table of 5 rows (subjects, cases, row levels) by 4 columns (treatments, raters, column levels).
T <- matrix(c(4.2, 3.9, 5.1, 4.4,
              5.0, 4.1, 5.8, 4.9,
              3.8, 3.6, 4.9, 4.0,
              6.1, 5.2, 6.8, 5.9,
              4.7, 4.5, 5.5, 4.3), nrow = 5, byrow = TRUE)
long <- data.frame(v = as.vector(T), row = factor(rep(1:5, 4)), col = factor(rep(1:4, each = 5)))
s <- summary(aov(v ~ row + col, long))[[1]]
cat("== two-way without replication\n")
pr("SS rows cols error", s$`Sum Sq`); pr("F rows cols", s$`F value`[1:2]); pr("p", s$`Pr(>F)`[1:2])

cat("== intraclass correlation\n")
n <- 5; k <- 4
BMS <- s$`Mean Sq`[1]; JMS <- s$`Mean Sq`[2]; EMS <- s$`Mean Sq`[3]
WMS <- (s$`Sum Sq`[2] + s$`Sum Sq`[3]) / (n * (k - 1))
pr("F raters cases", c(JMS / EMS, BMS / EMS))
pr("ICC(1,1)", (BMS - WMS) / (BMS + (k - 1) * WMS))
pr("ICC(2,1)", (BMS - EMS) / (BMS + (k - 1) * EMS + k * (JMS - EMS) / n))
pr("ICC(3,k)", (BMS - EMS) / BMS)
Fobs <- BMS / EMS; FL <- Fobs / qf(0.975, n - 1, (n - 1) * (k - 1)); FU <- Fobs * qf(0.975, (n - 1) * (k - 1), n - 1)
pr("ICC(3,1) interval", c((FL - 1) / (FL + k - 1), (FU - 1) / (FU + k - 1)))

cat("== one-way repeated measures (rows subjects, columns treatments)\n")
r <- summary(aov(v ~ col + Error(row / col), long))
pr("F p", c(r[["Error: row:col"]][[1]]$`F value`[1], r[["Error: row:col"]][[1]]$`Pr(>F)`[1]))

cat("== one-way ANOVA and Kruskal-Wallis (the columns as samples)\n")
o <- summary(aov(v ~ col, long))[[1]]
pr("F p", c(o$`F value`[1], o$`Pr(>F)`[1]))
pr("Welch F", oneway.test(v ~ col, long)$statistic)
kw <- kruskal.test(v ~ col, long); pr("H p", c(kw$statistic, kw$p.value))

# Two within-subject factors: A (2 levels) x B (3 levels), 4 subjects, one value per cell.
v2 <- c(5.1, 5.9, 6.8, 5.6, 6.9, 8.1,
        4.6, 5.2, 6.1, 5.3, 6.1, 7.2,
        5.8, 6.1, 7.4, 6.0, 7.3, 8.8,
        4.9, 5.7, 6.0, 5.5, 6.4, 7.7)
d2 <- data.frame(v = v2, A = factor(rep(rep(1:2, each = 3), 4)), B = factor(rep(1:3, 8)),
                 S = factor(rep(1:4, each = 6)))
cat("== two-way repeated measures\n")
r2 <- summary(aov(v ~ A * B + Error(S / (A * B)), d2))
pr("F A", r2[["Error: S:A"]][[1]]$`F value`[1])
pr("F B", r2[["Error: S:B"]][[1]]$`F value`[1])
pr("F AB", r2[["Error: S:A:B"]][[1]]$`F value`[1])
pr("SS A", r2[["Error: S:A"]][[1]]$`Sum Sq`[1])
cat("== two-way ANOVA with replication (the subjects as replicates)\n")
r3 <- summary(aov(v ~ A * B, d2))[[1]]
pr("F A B AB", r3$`F value`[1:3])

cat("== one-way ANCOVA\n")
x3 <- c(1.2, 2.3, 3.1, 4.0, 5.2,  1.5, 2.1, 3.4, 4.4, 5.0,  1.1, 2.6, 3.0, 4.1, 5.5)
y3 <- c(2.9, 4.1, 4.6, 5.8, 6.9,  3.8, 4.3, 5.9, 6.7, 7.6,  4.1, 5.6, 5.7, 7.1, 8.2)
g3 <- factor(rep(1:3, each = 5))
a <- anova(lm(y3 ~ x3 + g3)); pr("F adjusted means", a$`F value`[2])
h <- anova(lm(y3 ~ x3 + g3), lm(y3 ~ x3 * g3)); pr("F slopes", h$F[2])
pr("pooled slope", coef(lm(y3 ~ x3 + g3))[2])

cat("== LOESS (lowess, f = 0.3, two robustness passes)\n")
x4 <- 1:20
y4 <- c(2.1, 2.9, 3.2, 4.8, 5.1, 5.0, 6.3, 7.7, 7.1, 8.4, 9.9, 9.2, 10.8, 11.5, 11.1, 12.9, 13.2,
        14.8, 14.1, 15.6)
l <- lowess(x4, y4, f = 0.3, iter = 2, delta = 0)
pr("residuals 1 5 20", (y4 - l$y)[c(1, 5, 20)])

cat("== smoothing spline, s(y) = 0.1 sd(y), S = 1^2 * 20, the secant iteration on q = p/(1 - p)\n")
# Dense solves of the spline system (6(1 - p) Q'D^2Q + 6 p R) u = Q'y, qu = Q u, values
# y - 6(1 - p) dy^2 qu; the iteration follows the routine's steps with these solves.
sp <- function(x, y, dy, S) {
  n <- length(x); h <- diff(x)
  Q <- matrix(0, n, n - 2); R <- matrix(0, n - 2, n - 2)
  for (i in 2:(n - 1)) {
    k <- i - 1
    Q[i - 1, k] <- 1 / h[i - 1]; Q[i, k] <- -1 / h[i - 1] - 1 / h[i]; Q[i + 1, k] <- 1 / h[i]
    R[k, k] <- (h[i - 1] + h[i]) / 3
    if (k < n - 2) { R[k, k + 1] <- h[i] / 6; R[k + 1, k] <- h[i] / 6 }
  }
  D2 <- diag(dy^2); QDQ <- t(Q) %*% D2 %*% Q; Qy <- t(Q) %*% y
  solveAt <- function(p) {
    u <- c(0, solve(6 * ((1 - p) * QDQ + p * R), Qy), 0)
    qu <- as.vector(Q %*% u[2:(n - 1)])
    list(u = u, qu = qu, f = 36 * sum((qu * dy)^2) * (1 - p)^2)
  }
  s0 <- solveAt(0); f <- s0$f; u <- s0$u
  utru <- sum(h * (u[1:(n - 1)] * (u[1:(n - 1)] + u[2:n]) + u[2:n]^2))
  oosf <- 1 / sqrt(f); ooss <- 1 / sqrt(S)
  q <- -(oosf - ooss) * f / (6 * utru * oosf); prevq <- 0; prevsf <- oosf
  repeat {
    st <- solveAt(q / (1 + q)); f <- st$f
    if (abs(f - S) <= 0.01 * S) break
    oosf <- 1 / sqrt(f)
    change <- (q - prevq) / (oosf - prevsf) * (oosf - ooss)
    prevq <- q; q <- q - change; prevsf <- oosf
  }
  list(f = f, g = y - 6 / (1 + q) * dy^2 * st$qu)
}
s5 <- sp(x4, y4, rep(0.1 * sd(y4), 20), 20)
pr("F", s5$f); pr("values 1 5 20", s5$g[c(1, 5, 20)])
