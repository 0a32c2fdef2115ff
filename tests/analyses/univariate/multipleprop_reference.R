# Exact intervals of several proportions: binom.test's conf.int.
ci <- function(x, n) print(binom.test(x, n)$conf.int[1:2], digits = 10)
ci(1, 4); ci(0, 10); ci(20, 20)
# Fleiss (1981) smokers among lung cancer patients in four studies (R's prop.test example).
smokers <- c(83, 90, 129, 70); patients <- c(86, 93, 136, 82)
print(100 * smokers / patients, digits = 15)
for (i in 1:4) ci(smokers[i], patients[i])
