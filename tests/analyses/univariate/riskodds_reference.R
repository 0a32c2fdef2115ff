# Risk difference, risk ratio and odds ratio of [[10, 20], [5, 25]] (Wald intervals by hand,
# prop.test(correct = FALSE) for the pooled z), and mantelhaen.test on UCBAdmissions.
a <- 10; b <- 20; c <- 5; d <- 25; N1 <- a + b; N2 <- c + d
p1 <- a/N1; p2 <- c/N2; rd <- p1 - p2; su <- sqrt(p1*(1-p1)/N1 + p2*(1-p2)/N2)
pb <- (a+c)/(N1+N2); sp <- sqrt((1/N1+1/N2)*pb*(1-pb))
print(c(rd, rd - 1.96*su, rd + 1.96*su, rd/sp, 2*pnorm(-abs(rd/sp)), rd/su, 2*pnorm(-abs(rd/su))), digits=8)
print(prop.test(c(a, c), c(N1, N2), correct=FALSE)$p.value, digits=8)
s <- sqrt(1/a - 1/N1 + 1/c - 1/N2); rr <- p1/p2
print(c(rr, rr/exp(1.96*s), rr*exp(1.96*s), log(rr)/s, 2*pnorm(-abs(log(rr)/s))), digits=8)
s <- sqrt(1/a + 1/b + 1/c + 1/d); or <- a*d/(b*c)
print(c(or, or/exp(1.96*s), or*exp(1.96*s), log(or)/s, 2*pnorm(-abs(log(or)/s))), digits=8)
m <- mantelhaen.test(UCBAdmissions); print(c(m$statistic, m$p.value, m$estimate), digits=8)
print(aperm(UCBAdmissions, c(2, 1, 3)))
m1 <- mantelhaen.test(array(c(10, 5, 20, 25, 10, 5, 20, 25), c(2, 2, 2))); print(c(m1$statistic, m1$p.value), digits=8)
# S = 0: no continuity correction, chi-square 0
m0 <- mantelhaen.test(array(c(5, 5, 5, 5, 3, 3, 3, 3), c(2, 2, 2))); print(c(m0$statistic, m0$p.value), digits=8)
# The correction (|S| - 0.5)^2/V taken always would give these strata 0.25/V = 0.1171524664
# (p 0.7321436281): a statistic above the uncorrected 0 for perfectly balanced strata.
V0 <- 1e4/(20^3 - 20^2) + 3^4*2^4/(12^3 - 12^2); print(c(V0, 0.25/V0, pchisq(0.25/V0, 1, lower.tail = FALSE)), digits = 10)
# Strata [[3, 2], [2, 4]] and [[1, 2], [2, 2]]: S = 0.4415584416 below 0.5, so no correction:
# statistic S^2/V = 0.1580530489, p 0.6909553894 (V 1.233597571); always corrected it would be
# 0.002768662838 (p 0.9580362074).
m2 <- mantelhaen.test(array(c(3, 2, 2, 4, 1, 2, 2, 2), c(2, 2, 2)))
S2 <- (3 - 5*5/11) + (1 - 3*3/7); V2 <- 5*5*6*6/(11^3 - 11^2) + 3*3*4*4/(7^3 - 7^2)
print(c(S2, V2, m2$statistic, m2$p.value, (abs(S2) - 0.5)^2/V2), digits = 10)
# Department A of UCBAdmissions: odds ratio and risk ratio of admission, male against female.
a <- 512; b <- 313; c <- 89; d <- 19; print(c(a*d/(b*c), (a/(a+b))/(c/(c+d))), digits = 6)
