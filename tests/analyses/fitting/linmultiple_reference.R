d <- stackloss
f <- lm(stack.loss ~ Air.Flow + Water.Temp + Acid.Conc., data=d)
s <- summary(f); print(s$coefficients, digits=10); print(c(s$r.squared, s$adj.r.squared, s$fstatistic), digits=10)
print(pf(s$fstatistic[1], s$fstatistic[2], s$fstatistic[3], lower.tail=FALSE), digits=10)
print(cor(d)[4,1:3]^2, digits=10)
# with two missing cells replaced by column means
d2 <- d; d2$stack.loss[3] <- NA; d2$Water.Temp[5] <- NA
for (j in 1:4) d2[is.na(d2[,j]),j] <- mean(d2[,j], na.rm=TRUE)
s2 <- summary(lm(stack.loss ~ Air.Flow + Water.Temp + Acid.Conc., data=d2)); print(s2$coefficients, digits=10); print(c(s2$r.squared, s2$fstatistic), digits=10)
write.table(d, sep="\t", quote=FALSE)
