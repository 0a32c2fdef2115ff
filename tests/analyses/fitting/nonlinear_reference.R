# Reference fits of the nine equations of the nonlinear fit window on published data sets
# (R's datasets, NIST StRD Rat42, vegan's varechem/varespec), used by nonlinear_calc_test.cpp.
# The minimiser's equations are fitted with nls (Gauss-Newton) from the window's linearised
# start values and confirmed with nlsLM (minpack.lm); the line and the quadratic with lm.
# Run: Rscript nonlinear_reference.R   (R 4.2, minpack.lm 1.2)
library(minpack.lm)
options(digits = 10)
both <- function(name, f, data, start) {
  g <- nls(f, data = data, start = start, control = nls.control(maxiter = 500))
  h <- nlsLM(f, data = data, start = start,
             control = nls.lm.control(ftol = 1e-15, ptol = 1e-15, maxiter = 1000))
  cat(name, "\n nls:  ", format(coef(g), digits = 10), " RSS", deviance(g),
      "\n nlsLM:", format(coef(h), digits = 10), " RSS", deviance(h), "\n")
  invisible(g)
}
aicc <- function(rss, n, k) 2 * k + rss + 2 * k * (k + 1) / (n - k - 1)
lf <- function(x, y) unname(coef(lm(y ~ x)))  # intercept, slope

# Linear and quadratic: black cherry trees, volume against girth (datasets::trees).
t <- trees
l <- lm(Volume ~ Girth, t); cat("linear: slope, intercept", coef(l)[2], coef(l)[1],
  "AICc", aicc(deviance(l), 31, 2), "\n")
q <- lm(Volume ~ Girth + I(Girth^2), t); cat("quadratic: a, b, c", coef(q)[3], coef(q)[2],
  coef(q)[1], "AICc", aicc(deviance(q), 31, 3), "\n")

# Power a x^b + c: the same trees; start from the log-log line.
s <- lf(log(t$Girth), log(t$Volume))
p <- both("power", Volume ~ a * Girth^b + c, t, list(a = exp(s[1]), b = s[2], c = 0))
cat("power AICc", aicc(deviance(p), 31, 3), "\n")

# Exponential a exp(b x) + c: indometacin concentration after injection, subject 1
# (datasets::Indometh).
ind <- subset(Indometh, Subject == 1)
s <- lf(ind$time, log(ind$conc))
both("exponential", conc ~ a * exp(b * time) + c, ind, list(a = exp(s[1]), b = s[2], c = 0))

# von Bertalanffy a (1 - b exp(-c x)): height of loblolly pine seed source 301
# (datasets::Loblolly).
lob <- subset(Loblolly, Seed == 301)
A <- 1.001 * max(lob$height); mx <- max(lob$age)
s <- lf(lob$age / mx, log(1 - lob$height / A))
both("von Bertalanffy", height ~ a * (1 - b * exp(-c * age)), lob,
     list(a = A, b = exp(s[1]), c = -s[2] / mx))

# Michaelis-Menten a x / (b + x): Puromycin, treated cells (datasets::Puromycin).
pur <- subset(Puromycin, state == "treated")
u <- pur$rate / pur$conc; v <- pur$rate
suu <- sum((u - mean(u))^2); svv <- sum((v - mean(v))^2); suv <- sum((u - mean(u)) * (v - mean(v)))
b0 <- (mean(u) * svv - mean(v) * suv) / (mean(v) * suu - mean(u) * suv)
cat("Michaelis start", mean(v) + b0 * mean(u), b0, "\n")
m <- both("Michaelis-Menten", rate ~ a * conc / (b + conc), pur, list(a = mean(v) + b0 * mean(u), b = b0))
cat("Michaelis AICc", aicc(deviance(m), 12, 2), "\n")

# Logistic a / (1 + b exp(-c x)): NIST Rat42 (certified b1 = 7.2462237576E+01,
# b2 = 2.6180768402E+00, b3 = 6.7359200066E-02; a = b1, b = exp(b2), c = b3).
rat <- data.frame(x = c(9, 14, 21, 28, 42, 57, 63, 70, 79),
                  y = c(8.93, 10.8, 18.59, 22.33, 39.35, 56.11, 61.73, 64.62, 67.08))
A <- 1.001 * max(rat$y); mx <- max(rat$x)
s <- lf(rat$x / mx, log(A / rat$y - 1))
both("logistic", y ~ a / (1 + b * exp(-c * x)), rat, list(a = A, b = exp(s[1]), c = -s[2] / mx))
cat("exp(b2) =", exp(2.6180768402), "\n")

# Gompertz a exp(b exp(c x)): circumference of orange tree 1 (datasets::Orange).
or <- subset(Orange, Tree == 1)
A <- 1.001 * max(or$circumference); mx <- max(or$age)
s <- lf(or$age / mx, log(-log(or$circumference / A)))
both("Gompertz", circumference ~ a * exp(b * exp(c * age)), or,
     list(a = A, b = -exp(s[1]), c = s[2] / mx))

# Gaussian a exp(-(x - b)^2 / (2 c^2)): cover of Pleurozium schreberi against humus depth
# (vegan's varespec and varechem, Vare et al. 1995).
vv <- read.delim("../../data/varechem_varespec.tsv", row.names = 1)
x <- vv$Humdepth; y <- vv$Pleuschr
b0 <- sum(x * y) / sum(y); pos <- y > 0
c0 <- sqrt(sum((x[pos] - b0)^2) / (sum(pos) - 1))
both("Gaussian", y ~ a * exp(-(x - b)^2 / (2 * c^2)), data.frame(x = x, y = y),
     list(a = max(y), b = b0, c = c0))
