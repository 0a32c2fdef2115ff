# Reference limits for PcaCalc.BootstrapOfWideDataMatchesAmongAllAxes and the 3-D landmark PCA's
# end-to-end test: the bootstrap of the PCA of the macaque skulls (tests/data/
# macaques_procrustes.dat, 18 specimens x 21 coordinates, variance-covariance), by its steps:
# rows drawn with the run-time generator (MT19937 seeded by init_genrand(seed), Random(M) from
# two draws as a 53-bit fraction), each replicate centred and decomposed by the Golub-Reinsch
# routine with all N right singular vectors, eigenvalues w^2/(M - 1) sorted descending, each
# axis k matched among the replicate axes c = k..N by the largest |correlation| of the
# coefficients (the first of equal ones), signs aligned, percentages of the first numcomp
# components; limits at positions trunc(0.025 B) + 1 and trunc(0.975 B) of the sorted values.
# Run from the repository or tests/data: Rscript pca_bootstrap_wide_reference.R [seed] [B]
# (seed 5489, B 1000: PC1 1.616641327 54.37273046, PC2 7.770565555 41.04726563,
# PC3 4.175261575 33.64027546, PC4 1.643019925 26.83214161, PC5 0.6057832969 14.12853202)
args <- commandArgs(TRUE)
seed <- if (length(args) >= 1) as.numeric(args[1]) else 5489
B <- if (length(args) >= 2) as.integer(args[2]) else 1000

# ---- 32-bit arithmetic on doubles ----
u32 <- function(x) x %% 4294967296
xor32 <- function(a, b) {
  ah <- a %/% 65536; al <- a %% 65536; bh <- b %/% 65536; bl <- b %% 65536
  bitwXor(ah, bh) * 65536 + bitwXor(al, bl)
}
mul32 <- function(a, b) {  # (a * b) mod 2^32
  bh <- b %/% 65536; bl <- b %% 65536
  u32(u32(a * bl) + u32((a * bh) %% 65536) * 65536)
}
# MT19937 state as init_genrand; handed to R's own Mersenne Twister, whose unif_rand is the
# 32-bit output over 2^32.
mt <- numeric(624); mt[1] <- u32(seed)
for (k in 2:624) mt[k] <- u32(mul32(xor32(mt[k - 1], mt[k - 1] %/% 2^30), 1812433253) + (k - 1))
RNGkind("Mersenne-Twister")
set.seed(1)
signed <- ifelse(mt >= 2^31, mt - 2^32, mt)
.Random.seed <<- c(.Random.seed[1], 624L, as.integer(signed))
next32 <- function() floor(runif(1) * 4294967296)
rtlRandom <- function(m) {
  a <- next32() %/% 32; b <- next32() %/% 64
  u <- (a * 67108864 + b) / 9007199254740992
  k <- floor(u * m); min(k, m - 1)
}

# ---- Golub-Reinsch decomposition (1-based, row-oriented, the classic form) ----
signab <- function(a, b) if (b >= 0) abs(a) else -abs(a)
pythag <- function(a, b) {
  aa <- abs(a); ab <- abs(b)
  if (aa > ab) { r <- ab / aa; return(aa * sqrt(1 + r * r)) }
  if (ab == 0) return(0)
  r <- aa / ab; ab * sqrt(1 + r * r)
}
svdcmp <- function(a, m, n) {
  w <- numeric(n); v <- matrix(0, n, n); rv1 <- numeric(n)
  g <- 0; scale <- 0; anorm <- 0; s <- 0; f <- 0; h <- 0; l <- 1
  for (i in 1:n) {
    l <- i + 1; rv1[i] <- scale * g; g <- 0; s <- 0; scale <- 0
    if (i <= m) {
      for (k in i:m) scale <- scale + abs(a[k, i])
      if (scale != 0) {
        for (k in i:m) { a[k, i] <- a[k, i] / scale; s <- s + a[k, i] * a[k, i] }
        f <- a[i, i]; g <- -signab(sqrt(s), f); h <- f * g - s; a[i, i] <- f - g
        if (l <= n) for (j in l:n) {
          s <- 0; for (k in i:m) s <- s + a[k, i] * a[k, j]
          f <- s / h; for (k in i:m) a[k, j] <- a[k, j] + f * a[k, i]
        }
        for (k in i:m) a[k, i] <- a[k, i] * scale
      }
    }
    w[i] <- scale * g; g <- 0; s <- 0; scale <- 0
    if (i <= m && i != n) {
      for (k in l:n) scale <- scale + abs(a[i, k])
      if (scale != 0) {
        for (k in l:n) { a[i, k] <- a[i, k] / scale; s <- s + a[i, k] * a[i, k] }
        f <- a[i, l]; g <- -signab(sqrt(s), f); h <- f * g - s; a[i, l] <- f - g
        for (k in l:n) rv1[k] <- a[i, k] / h
        if (l <= m) for (j in l:m) {
          s <- 0; for (k in l:n) s <- s + a[j, k] * a[i, k]
          for (k in l:n) a[j, k] <- a[j, k] + s * rv1[k]
        }
        for (k in l:n) a[i, k] <- a[i, k] * scale
      }
    }
    anorm <- max(anorm, abs(w[i]) + abs(rv1[i]))
  }
  for (i in n:1) {
    if (i < n) {
      if (g != 0) {
        for (j in l:n) v[j, i] <- (a[i, j] / a[i, l]) / g
        for (j in l:n) {
          s <- 0; for (k in l:n) s <- s + a[i, k] * v[k, j]
          for (k in l:n) v[k, j] <- v[k, j] + s * v[k, i]
        }
      }
      for (j in l:n) { v[i, j] <- 0; v[j, i] <- 0 }
    }
    v[i, i] <- 1; g <- rv1[i]; l <- i
  }
  for (i in min(m, n):1) {
    l <- i + 1; g <- w[i]
    if (l <= n) for (j in l:n) a[i, j] <- 0
    if (g != 0) {
      g <- 1 / g
      if (l <= n) for (j in l:n) {
        s <- 0; if (l <= m) for (k in l:m) s <- s + a[k, i] * a[k, j]
        f <- (s / a[i, i]) * g
        for (k in i:m) a[k, j] <- a[k, j] + f * a[k, i]
      }
      for (j in i:m) a[j, i] <- a[j, i] * g
    } else {
      for (j in i:m) a[j, i] <- 0
    }
    a[i, i] <- a[i, i] + 1
  }
  for (k in n:1) {
    for (its in 1:100) {
      cancel <- TRUE; nm <- 0
      for (l in k:1) {
        nm <- l - 1
        if (abs(rv1[l]) + anorm == anorm) { cancel <- FALSE; break }
        if (abs(w[nm]) + anorm == anorm) break
      }
      if (cancel) {
        cc <- 0; s <- 1
        for (i in l:k) {
          f <- s * rv1[i]; rv1[i] <- cc * rv1[i]
          if (abs(f) + anorm == anorm) break
          g <- w[i]; h <- pythag(f, g); w[i] <- h; h <- 1 / h; cc <- g * h; s <- -f * h
          for (j in 1:m) {
            y <- a[j, nm]; z <- a[j, i]
            a[j, nm] <- y * cc + z * s; a[j, i] <- z * cc - y * s
          }
        }
      }
      z <- w[k]
      if (l == k) {
        if (z < 0) { w[k] <- -z; v[, k] <- -v[, k] }
        break
      }
      if (its == 100) stop("SVD did not converge")
      x <- w[l]; nm <- k - 1; y <- w[nm]; g <- rv1[nm]; h <- rv1[k]
      f <- ((y - z) * (y + z) + (g - h) * (g + h)) / (2 * h * y)
      g <- pythag(f, 1)
      f <- ((x - z) * (x + z) + h * ((y / (f + signab(g, f))) - h)) / x
      cc <- 1; s <- 1
      for (j in l:nm) {
        i <- j + 1; g <- rv1[i]; y <- w[i]; h <- s * g; g <- cc * g
        z <- pythag(f, h); rv1[j] <- z; cc <- f / z; s <- h / z
        f <- x * cc + g * s; g <- g * cc - x * s; h <- y * s; y <- y * cc
        for (jj in 1:n) {
          xv <- v[jj, j]; zv <- v[jj, i]
          v[jj, j] <- xv * cc + zv * s; v[jj, i] <- zv * cc - xv * s
        }
        z <- pythag(f, h); w[j] <- z
        if (z != 0) { z <- 1 / z; cc <- f * z; s <- h * z }
        f <- cc * g + s * y; x <- cc * y - s * g
        for (jj in 1:m) {
          ya <- a[jj, j]; za <- a[jj, i]
          a[jj, j] <- ya * cc + za * s; a[jj, i] <- za * cc - ya * s
        }
      }
      rv1[l] <- 0; rv1[k] <- f; w[k] <- x
    }
  }
  list(w = w, v = v)
}
# Descending by selection, the last of equal maxima winning, columns along.
eigsrt <- function(d, v) {
  n <- length(d)
  for (i in 1:(n - 1)) {
    k <- i; big <- d[i]
    for (j in (i + 1):n) if (d[j] >= big) { big <- d[j]; k <- j }
    if (k != i) { d[k] <- d[i]; d[i] <- big; t <- v[, i]; v[, i] <- v[, k]; v[, k] <- t }
  }
  list(d = d, v = v)
}
corrvec <- function(u, v, M, un, vn) {
  x <- v[1:M, vn]; y <- u[1:M, un]
  sx <- 0; sy <- 0; sxy <- 0
  for (i in 1:M) { sx <- sx + x[i]; sy <- sy + y[i]; sxy <- sxy + x[i] * y[i] }
  cv <- (M * sxy - sx * sy) / (M * (M - 1))
  mx <- sx / M; my <- sy / M; ssx <- 0; ssy <- 0
  for (i in 1:M) { ssx <- ssx + (x[i] - mx)^2; ssy <- ssy + (y[i] - my)^2 }
  if (ssx == 0 || ssy == 0) return(0)
  cv / (sqrt(ssx / (M - 1)) * sqrt(ssy / (M - 1)))
}
centre <- function(x) {
  for (j in 1:ncol(x)) { s <- 0; for (i in 1:nrow(x)) s <- s + x[i, j]; x[, j] <- x[, j] - s / nrow(x) }
  x
}

# ---- The data and the analysis ----
here <- if (file.exists("macaques_procrustes.dat")) "." else "tests/data"
lines <- readLines(file.path(here, "macaques_procrustes.dat"))[-(1:2)]
X <- t(sapply(strsplit(lines, "\t"), function(f) as.numeric(f[4:24])))
M <- nrow(X); N <- ncol(X)
s0 <- svdcmp(centre(X), M, N)
e0 <- eigsrt(s0$w^2 / (M - 1), s0$v)
V <- e0$v
for (k in 1:N) if (sum(V[, k]) < 0) V[, k] <- -V[, k]
numcomp <- min(N, M - 1)
cat("percent", sprintf("%.5g", 100 * e0$d[1:4] / sum(abs(e0$d[1:numcomp]))), "\n")

P <- matrix(0, numcomp, B)
for (b in 1:B) {
  rows <- sapply(1:M, function(i) rtlRandom(M) + 1)
  R <- centre(X[rows, ])
  s <- svdcmp(R, M, N)
  e <- eigsrt(s$w^2 / (M - 1), s$v)
  lam <- e$d; Vb <- e$v
  for (k in 1:N) {
    best <- -1; bc <- k
    for (c in k:N) { cv <- abs(corrvec(Vb, V, N, c, k)); if (cv > best) { best <- cv; bc <- c } }
    if (bc != k) { t <- lam[k]; lam[k] <- lam[bc]; lam[bc] <- t; t <- Vb[, k]; Vb[, k] <- Vb[, bc]; Vb[, bc] <- t }
  }
  for (k in 1:N) if (corrvec(Vb, V, N, k, k) < 0) Vb[, k] <- -Vb[, k]
  total <- sum(abs(lam[1:numcomp]))
  P[, b] <- 100 * lam[1:numcomp] / total
}
lo <- trunc(0.025 * B) + 1; hi <- max(trunc(0.975 * B), 1)
for (k in 1:5) {
  p <- sort(P[k, ])
  cat(sprintf("PC%d %.10g %.10g\n", k, p[lo], p[hi]))
}
