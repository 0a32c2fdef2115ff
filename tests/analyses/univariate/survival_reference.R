# Reference values of survival_calc_test.cpp (R 4.2, survival 3.x): Kaplan-Meier estimates with
# survfit, the log-rank chi^2 with survdiff, and the Gehan-Breslow (weight n) and Tarone-Ware
# (weight sqrt n) chi^2 written out from the risk sets R(t) = #{time >= t}.
library(survival)
options(digits = 17)
weighted <- function(time, status, group, w) {
  tt <- sort(unique(time[status == 1])); U <- 0; V <- 0
  for (t in tt) {
    R1 <- sum(time >= t & group == 1); R2 <- sum(time >= t & group == 2); n <- R1 + R2
    d1 <- sum(time == t & status == 1 & group == 1); d2 <- sum(time == t & status == 1 & group == 2)
    d <- d1 + d2; wt <- w(n)
    U <- U + wt * (d2 - d * R2 / n)
    if (n > 1) V <- V + wt^2 * R1 * R2 * d * (n - d) / (n^2 * (n - 1))
  }
  c(chi2 = U^2 / V, p = pchisq(U^2 / V, 1, lower.tail = FALSE))
}
report <- function(time, status, group) {
  f <- survfit(Surv(time, status) ~ group)
  print(summary(f)$table[, c("records", "events")])
  s <- summary(f); for (g in 1:2) { k <- s$strata == levels(s$strata)[g]
    cat("group", g, "t:", s$time[k], "\n  S:", sprintf("%.17g", s$surv[k]), "\n") }
  sd <- survdiff(Surv(time, status) ~ group)
  cat("log-rank", sprintf("%.17g", sd$chisq), sprintf("%.17g", pchisq(sd$chisq, 1, lower.tail = FALSE)), "\n")
  cat("log-rank by hand", sprintf("%.17g", weighted(time, status, group, function(n) 1)), "\n")
  cat("Gehan-Breslow", sprintf("%.17g", weighted(time, status, group, function(n) n)), "\n")
  cat("Tarone-Ware", sprintf("%.17g", weighted(time, status, group, function(n) sqrt(n))), "\n")
}
# Acute myelogenous leukaemia (Miller 1981; survival's aml): group 1 maintained, 2 not.
report(aml$time, aml$status, ifelse(aml$x == "Maintained", 1, 2))
# Subjects censored before the first event time (1, 2 and 2.5).
time <- c(1, 2, 4, 6, 8, 10, 2.5, 3, 5, 5, 7, 9)
status <- c(0, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 1)
report(time, status, rep(1:2, each = 6))
