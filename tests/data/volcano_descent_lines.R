# Directions of steepest descent on Maunga Whau (R's datasets::volcano, a 10 m grid whose rows
# run from north to south and whose columns run from west to east), by central differences at
# rows 5, 13, ..., 85 and columns 5, 11, ..., 59; the nine flat nodes have no direction and are
# left out, which leaves 101 lines. Trend: the azimuth of the downhill gradient, clockwise from
# north; plunge: the slope angle.
# Run:  Rscript tests/data/volcano_descent_lines.R > tests/data/volcano_descent_lines.tsv
# It also prints (on standard error) the mean direction of the lines as the normalised
# resultant of their unit vectors, from the values as written to the file:
#   101 lines: trend 150.979460, plunge 56.216880
z <- datasets::volcano
T <- P <- numeric(0); nm <- character(0)
for (i in seq(5, 85, by = 8)) for (j in seq(5, 59, by = 6)) {
  east <- (z[i, j + 1] - z[i, j - 1]) / 20
  north <- (z[i - 1, j] - z[i + 1, j]) / 20
  if (east == 0 && north == 0) next
  T <- c(T, (atan2(-east, -north) * 180 / pi) %% 360)
  P <- c(P, atan(sqrt(east^2 + north^2)) * 180 / pi)
  nm <- c(nm, sprintf("r%dc%d", i, j))
}
T <- round(T, 4); P <- round(P, 4)
cat("\tTrend\tPlunge\n")
cat(sprintf("%s\t%.4f\t%.4f\n", nm, T, P), sep = "")
th <- (P + 90) * pi / 180; ph <- T * pi / 180
v <- colSums(cbind(sin(th) * cos(ph), sin(th) * sin(ph), cos(th))); v <- v / sqrt(sum(v^2))
col <- acos(v[3]); az <- acos(v[1] / sin(col)); if (v[2] < 0) az <- 2 * pi - az
message(sprintf("%d lines: trend %.6f, plunge %.6f", length(T), az * 180 / pi, col * 180 / pi - 90))
