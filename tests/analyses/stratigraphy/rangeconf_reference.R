# Reference values of the range confidence intervals (Strauss and Sadler 1989):
# one-ended factor alpha = (1 - C)^(-1/(H - 1)) - 1; total-range factor = the root of
# 1 - 2 (1 + a)^-(H-1) + (1 + 2 a)^-(H-1) - C, here by uniroot to 1e-12.
options(digits = 12)
for (case in list(c(5, 0, 1), c(2, 0, 1), c(8, 10, 25))) {
  H <- case[1]; x1 <- case[2]; x2 <- case[3]; r <- x2 - x1
  for (C in c(0.8, 0.95, 0.99)) {
    a <- (1 - C)^(-1 / (H - 1)) - 1
    t <- uniroot(function(al) 1 - 2 * (1 + al)^-(H - 1) + (1 + 2 * al)^-(H - 1) - C,
                 c(0, 1e4), tol = 1e-12)$root
    cat(H, x1, x2, C, "oldest", x1 - r * a, "youngest", x2 + a * r, "total alpha", t,
        "total", x1 - r * t, x2 + r * t, "\n")
  }
}
