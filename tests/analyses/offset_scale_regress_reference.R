# The as-is values of offset_scale_regress_reference.py by R's own routines (R 4.2):
#   Rscript tests/analyses/offset_scale_regress_reference.R
# (At +1E9 R's QR keeps too few digits for a reference: lm gives the slope 0.018 and R^2 0 there,
# while cor.test still gives r 0.910835839579 and p 3.81544325873e-05; the exact fractions of the
# Python script are the reference at the offsets.)
c1 <- c(0.031, 0.074, 0.102, 0.139, 0.156, 0.198, 0.215, 0.247, 0.263, 0.291, 0.318, 0.342)
c2 <- c(0.112, 0.095, 0.160, 0.141, 0.205, 0.176, 0.238, 0.197, 0.262, 0.251, 0.233, 0.301)
c3 <- c(0.210, 0.305, 0.118, 0.262, 0.174, 0.331, 0.089, 0.246, 0.153, 0.287, 0.120, 0.199)
c4 <- c(0.044, 0.151, 0.093, 0.228, 0.187, 0.065, 0.272, 0.139, 0.301, 0.118, 0.254, 0.176)
wilks <- function(Y, fit) det(crossprod(resid(fit))) / det(crossprod(scale(Y, scale = FALSE)))
f <- lm(c2 ~ c1); ct <- cor.test(c1, c2)
m <- summary(lm(c1 ~ c2 + c3 + c4))
mv <- summary(manova(cbind(c2, c3) ~ c1), test = "Wilks")
mm <- wilks(cbind(c1, c2), lm(cbind(c1, c2) ~ c3 + c4))
po <- lm(c2 ~ c1 + I(c1^2))
E <- crossprod(resid(lm(cbind(c2, c3) ~ c1))); T <- crossprod(scale(cbind(c2, c3), scale = FALSE))
print(c(slope = unname(coef(f)[2]), r = unname(ct$estimate), p = ct$p.value,
        mv_r2 = cor(c1, c3), mv_lambda = mv$stats[1, 2], mv_R2 = 1 - sum(diag(E)) / sum(diag(T)),
        mr_R2 = m$r.squared, mr_F = unname(m$fstatistic[1]), mm_lambda = mm,
        poly_R2 = summary(po)$r.squared, poly_res1 = unname(resid(po)[1])), digits = 12)
# The comparison of the slopes of c2 on c1 and 1000 c4 on c3: F of the interaction
x <- c(c1, c3); y <- c(c2, c4 * 1000); g <- factor(rep(1:2, each = 12))
print(anova(lm(y ~ g + x), lm(y ~ g * x))$F[2], digits = 12)
