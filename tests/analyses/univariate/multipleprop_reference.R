# Exact intervals of several proportions: binom.test's conf.int.
ci <- function(x, n) print(binom.test(x, n)$conf.int[1:2], digits = 10)
ci(1, 4); ci(0, 10); ci(20, 20)
# Fleiss (1981) smokers among lung cancer patients in four studies (R's prop.test example).
smokers <- c(83, 90, 129, 70); patients <- c(86, 93, 136, 82)
print(100 * smokers / patients, digits = 15)
for (i in 1:4) ci(smokers[i], patients[i])
# Sample sizes beyond the int range: the Clopper-Pearson bounds as beta quantiles
# (binom.test(536870912, 2147483648) gives the same first pair; its p-value makes the others slow).
cp <- function(x, n) print(c(if (x == 0) 0 else qbeta(0.025, x, n - x + 1),
                             if (x == n) 1 else qbeta(0.975, x + 1, n - x)), digits = 12)
cp(536870912, 2147483648); cp(round(0.3 * 4294967296), 4294967296); cp(0, 3e9); cp(3e9, 3e9)
