# Reference numbers of smooth_calc_test.cpp: windows cut at the ends (zoo's rollapply with
# partial windows), the Gaussian kernel by its formula, exponential smoothing by TTR's EMA
# (stats::filter, recursive, started at the first value).
# Run: Rscript tests/analyses/timeseries/smooth_reference.R
suppressMessages(library(zoo))
x <- c(1120, 1160, 963, 1210, 1160, 1160, 813, 1230, 1370, 1140, 995, 935)  # Nile 1871-1882
p <- function(label, v) cat(label, sprintf("%.10g", v), "\n")
p("mean5", rollapply(x, 5, mean, partial = TRUE, align = "center"))
p("median5", rollapply(x, 5, median, partial = TRUE, align = "center"))
p("median4", rollapply(x, 5, median, partial = TRUE, align = "center"))  # 4 points act as 5
gauss <- function(x, h) { s <- (h + 1) / 5; n <- length(x)
  sapply(1:n, function(i) { j <- max(1, i - h):min(n, i + h); w <- exp(-(j - i)^2 / (2 * s^2))
    sum(w * x[j]) / sum(w) }) }
p("gauss5", gauss(x, 2))
p("ar1 alpha 0.3", stats::filter(0.7 * x, 0.3, method = "recursive", init = x[1]))
# A gap at position 4 stays a gap and takes no part in its neighbours' windows.
g <- x; g[4] <- NA
m <- rollapply(g, 3, function(v) mean(v, na.rm = TRUE), partial = TRUE, align = "center")
m[is.na(g)] <- NA
p("meangap3", m)
