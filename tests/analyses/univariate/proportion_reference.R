# Single proportion: binom.test's exact interval and prop.test(correct = FALSE)'s p.
ci <- function(x, n) print(binom.test(x, n)$conf.int[1:2], digits = 10)
ci(2, 10); ci(0, 10); ci(10, 10); ci(1, 4); ci(37, 80)
p <- function(x, n, p0) print(prop.test(x, n, p = p0, correct = FALSE)$p.value, digits = 10)
p(2, 10, 0.5); p(37, 80, 0.3)
print((37/80 - 0.3) / sqrt(0.3 * 0.7 / 80), digits = 10)
# Mendel's peas (R's binom.test example): 682 giant of 925 against 3/4.
ci(682, 925); p(682, 925, 0.75); print(682/925, digits = 15)
