# References for circcorr_calc_test.cpp (R 4 with Debian r-cran-circular 0.4-95): the Coope data
# set of circular::x.coope/y.coope (paired directions, radians, converted to degrees and rounded
# to 0.1 degree here), cor.circular with its Jammalamadaka-SenGupta test.
suppressMessages(library(circular))
data(coope)
x <- round(as.numeric(x.coope)*180/pi, 1); y <- round(as.numeric(y.coope)*180/pi, 1)
cat("x:", paste(x, collapse=","), "\ny:", paste(y, collapse=","), "\n")
for (m in 1:2) {
  cx <- circular(m*x, units="degrees"); cy <- circular(m*y, units="degrees")
  ct <- cor.circular(cx, cy, test=TRUE)
  cat("m", m, "r", format(ct$cor, digits=12), "T", format(ct$statistic, digits=12), "p", format(ct$p.value, digits=12), "\n")
  cat("means", format((as.numeric(mean(cx)) %% 360)/m, digits=12), format((as.numeric(mean(cy)) %% 360)/m, digits=12), "\n")
}
