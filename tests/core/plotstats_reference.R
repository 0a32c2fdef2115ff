# Reference values of tests/core/plotstats_test.cpp (R 4.2, run by hand; tests never call R).
options(digits = 17)
x13 <- faithful$eruptions[1:13]  # Old Faithful eruption durations (R's datasets::faithful)
x12 <- faithful$eruptions[1:12]
x9 <- precip[1:9]                # annual precipitation of US cities (R's datasets::precip)
# For n = 4k + 1 the quartiles of type 7 are the order statistics Trunc(0.25n + 1) and
# Trunc(0.75n + 1), so bw.nrd0 itself is the bandwidth of the rule.
bw.nrd0(x13); bw.nrd0(x9)
# Other n: the rule written out with those order statistics.
n <- 12; s <- sort(x12); 0.9 * min(sd(x12), (s[trunc(0.75*n+1)] - s[trunc(0.25*n+1)])/1.34) * n^-0.2
# Histogram bins: Scott's width with the robust spread, rounded half to even.
hb <- function(x) { n <- length(x); s <- sort(x); q1 <- s[trunc(0.25*n+1)]; q3 <- s[trunc(0.75*n+1)]
  w <- 3.49 * min(sd(x), (q3 - q1)/1.349) * n^(-1/3); max(round((max(x) - min(x))/w), 2) }
hb(x13); hb(faithful$eruptions)
# Interpolated order statistics at h = (n + 1)p: quantile type 6.
quantile(x13, c(.25, .5, .75), type = 6); quantile(x12, c(.25, .5, .75), type = 6)
quantile(x12, c(0.01, 0.1, 0.37, 0.5, 0.9, 0.99), type = 6)
# Counts in five equal bins, left-closed, the maximum in the last bin.
hist(x13, breaks = seq(min(x13), max(x13), length.out = 6), right = FALSE,
     include.lowest = TRUE, plot = FALSE)$counts
# Gaussian kernel density at three points.
bw <- bw.nrd0(x13); for (x0 in c(1.5, 3, 4.5)) print(sum(dnorm((x0 - x13)/bw))/(13*bw))
