#include "core/tests.h"

#include <algorithm>
#include <cmath>

#include "core/centredsums.h"
#include "core/descriptive.h"
#include "core/distributions.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/specfun.h"

namespace {

// Two-tailed p of Student's t with df degrees of freedom; for a t whose square passes the double
// range the argument df/(df + t^2) is formed from sqrt(df)/|t|.
double studentTwoTailed(double t, double df) {
    const double t2 = t * t;
    if (std::isfinite(t2)) return betai(df / 2.0, 0.5, df / (df + t2));
    const double r = std::sqrt(df) / std::fabs(t);
    return betai(df / 2.0, 0.5, r * r / (1.0 + r * r));
}

// t and its p from two means, the standard error of their difference and df, with the
// degenerate cases: no difference reads as t = 0, p = 1; an undefined t as missing, p = 1. A
// difference beyond the double range is formed from the halved means (t is the same); a t
// beyond the double range is NaN (not representable) with p = 0.
void tFromDifference(double meana, double meanb, double se, double df, double& t, double& p) {
    double diff = meana - meanb;
    if (diff == 0.0) {
        t = 0.0;
        p = 1.0;
        return;
    }
    if (!std::isfinite(diff)) {
        diff = meana / 2.0 - meanb / 2.0;
        se /= 2.0;
    }
    if (!(df >= 1.0) || !std::isfinite(df) || !(se > 0.0) || !std::isfinite(se)) {
        t = missing;
        p = 1.0;
        return;
    }
    t = diff / se;
    if (!std::isfinite(t)) {
        t = NAN;
        p = 0.0;
        return;
    }
    p = studentTwoTailed(t, df);
}

}  // namespace

void ttest(int sizea, int sizeb, double& t, double variancea, double varianceb, double meana,
           double meanb, double& p) {
    if (sizea < 1 || sizeb < 1) {
        tFromDifference(meana, meanb, 0.0, 0.0, t, p);
        return;
    }
    const double df = double(sizea) + double(sizeb) - 2.0;
    double pooled = ((sizea - 1) * variancea + (sizeb - 1) * varianceb) / df;
    // Weighted the other way round where the sum passes the double range.
    if (!std::isfinite(pooled))
        pooled = (sizea - 1) / df * variancea + (sizeb - 1) / df * varianceb;
    const double c = 1.0 / sizea + 1.0 / sizeb;
    double se = std::sqrt(c * pooled);
    if (!std::isfinite(se)) se = std::sqrt(c) * std::sqrt(pooled);
    tFromDifference(meana, meanb, se, df, t, p);
}

void tutest(int sizea, int sizeb, double& t, double variancea, double varianceb, double meana,
            double meanb, double& p) {
    if (sizea < 2 || sizeb < 2) {
        tFromDifference(meana, meanb, 0.0, 0.0, t, p);
        return;
    }
    const double s1 = variancea / sizea, s2 = varianceb / sizeb;
    double df = (s1 + s2) * (s1 + s2) / (s1 * s1 / (sizea - 1) + s2 * s2 / (sizeb - 1));
    if (!(std::isfinite(df) && df > 0.0)) {
        // Squares beyond the double range: the same ratio on s1 and s2 over the larger.
        const double big = std::max(s1, s2), r1 = s1 / big, r2 = s2 / big;
        df = (r1 + r2) * (r1 + r2) / (r1 * r1 / (sizea - 1) + r2 * r2 / (sizeb - 1));
    }
    tFromDifference(meana, meanb, std::sqrt(s1 + s2), df, t, p);
}

void ftest(int sizea, int sizeb, double& f, double variancea, double varianceb, double& p) {
    if (!(variancea > 0.0) || !(varianceb > 0.0) || sizea < 2 || sizeb < 2) {
        f = missing;
        p = 1.0;
        return;
    }
    double df1, df2;
    if (variancea > varianceb) {
        f = variancea / varianceb;
        df1 = sizea - 1;
        df2 = sizeb - 1;
    } else {
        f = varianceb / variancea;
        df1 = sizeb - 1;
        df2 = sizea - 1;
    }
    // Twice the upper tail P(F > f) = I_x(df2/2, df1/2), x = df2/(df2 + df1 f), formed
    // directly: as 1 - (lower tail) it would lose its digits below about 1e-11. Above 1 it is
    // folded back (2 - p), that is twice the lower tail, again formed directly.
    p = 2.0 * betai(0.5 * df2, 0.5 * df1, df2 / (df2 + df1 * f));
    if (p > 1.0) p = 2.0 * betai(0.5 * df1, 0.5 * df2, df1 * f / (df1 * f + df2));
    p = std::min(p, 1.0);  // the incomplete beta's own error near a tail of one half
}

void kstwo(int sizea, int sizeb, TarrayD& x1, TarrayD& x2, double& d, double& p) {
    d = 0.0;
    if (sizea < 1 || sizeb < 1) {
        p = 1.0;
        return;
    }
    heapsort(sizea, x1);
    heapsort(sizeb, x2);
    const double en1 = sizea, en2 = sizeb;
    // One distinct value at a time: the distance is read only after every value equal to the
    // current one has left both samples, so that a tied run never shows a step of one sample's
    // function without the step of the other.
    int j1 = 1, j2 = 1;
    while (j1 <= sizea && j2 <= sizeb) {
        const double v = std::min(x1[j1], x2[j2]);
        while (j1 <= sizea && x1[j1] == v) ++j1;
        while (j2 <= sizeb && x2[j2] == v) ++j2;
        d = std::max(d, std::fabs((j2 - 1) / en2 - (j1 - 1) / en1));
    }
    const double ne = std::sqrt(en1 * en2 / (en1 + en2));
    p = probks((ne + 0.12 + 0.11 / ne) * d);
}

namespace {

// Mid-ranks of x[1..n] and y[1..n] paired as in the data, with the tie sums sf and sg.
void rankPairs(const TarrayD& x, const TarrayD& y, int n, TarrayD& rx, TarrayD& ry, double& sf,
               double& sg) {
    rx.assign(x.begin(), x.begin() + n + 1);
    ry.assign(y.begin(), y.begin() + n + 1);
    heapsort2(n, rx, ry);
    crank(n, rx, sf);
    heapsort2(n, ry, rx);
    crank(n, ry, sg);
}

double sumSquaredDifferences(const TarrayD& rx, const TarrayD& ry, int n) {
    double d = 0.0;
    for (int j = 1; j <= n; ++j) d += (rx[j] - ry[j]) * (rx[j] - ry[j]);
    return d;
}

}  // namespace

void spear(const TarrayD& x, const TarrayD& y, int n, double& d, double& zd, double& probd,
           double& rs, double& probrs) {
    if (n < 2) {
        d = rs = zd = 0.0;
        probd = probrs = 1.0;
        return;
    }
    TarrayD rx, ry;
    double sf, sg;
    rankPairs(x, y, n, rx, ry, sf, sg);
    d = sumSquaredDifferences(rx, ry, n);
    const double en = n;
    const double en3n = en * en * en - en;
    const double fac = (1.0 - sf / en3n) * (1.0 - sg / en3n);
    if (fac == 0.0) {
        // One variable is all tied: no correlation can be measured, and nothing is significant.
        rs = zd = 0.0;
        probd = probrs = 1.0;
        return;
    }
    const double aved = en3n / 6.0 - (sf + sg) / 12.0;
    const double vard = (en - 1.0) * en * en * (en + 1.0) * (en + 1.0) / 36.0 * fac;
    zd = (d - aved) / std::sqrt(vard);
    probd = erfcc(std::fabs(zd) / 1.4142136);
    rs = (1.0 - (6.0 / en3n) * (d + (sf + sg) / 12.0)) / std::sqrt(fac);
    const double f = (1.0 + rs) * (1.0 - rs);
    if (n < 3) {
        probrs = 1.0;  // any two points are perfectly ranked; Student's t has no df
    } else if (f <= 0.0) {
        probrs = 0.0;
    } else {
        const double t = rs * std::sqrt((en - 2.0) / f);
        const double df = en - 2.0;
        probrs = betai(0.5 * df, 0.5, df / (df + t * t));
    }
}

namespace {

// Depth-first enumeration of every assignment of the y ranks to positions 1..n, with the
// partial sum of squared rank differences carried along; counts the leaves whose |rs| is at
// least the observed one. |rs| is proportional to |2 en3n - 12 d - sf - sg|, an integer for
// mid-ranks, so the comparison is exact.
struct SpearmanEnumeration {
    const double* rx;
    double* pool;  // y ranks; positions depth..n are still free
    int n;
    double total, threshold;  // 2 en3n - sf - sg, the observed |2 en3n - 12 d - sf - sg|
    long long count = 0;

    void visit(int depth, double partial) {
        if (depth > n) {
            if (std::fabs(total - 12.0 * partial) >= threshold) ++count;
            return;
        }
        for (int k = depth; k <= n; ++k) {
            std::swap(pool[depth], pool[k]);
            const double diff = rx[depth] - pool[depth];
            visit(depth + 1, partial + diff * diff);
            std::swap(pool[depth], pool[k]);
        }
    }
};

}  // namespace

void spearexact(const TarrayD& x, const TarrayD& y, int n, double& p) {
    constexpr int largestEnumerated = 10;  // 10! = 3628800 leaves
    if (n < 2) {
        p = 1.0;
        return;
    }
    if (n > largestEnumerated) {
        double d, zd, probd, rs;
        spear(x, y, n, d, zd, probd, rs, p);
        return;
    }
    TarrayD rx, ry;
    double sf, sg;
    rankPairs(x, y, n, rx, ry, sf, sg);
    const double en = n;
    const double en3n = en * en * en - en;
    const double fac = (1.0 - sf / en3n) * (1.0 - sg / en3n);
    if (!(std::sqrt(fac) > 0.0)) {
        p = 1.0;
        return;
    }
    const double d = sumSquaredDifferences(rx, ry, n);
    SpearmanEnumeration e{rx.data(), ry.data(), n, 2.0 * en3n - sf - sg, 0.0};
    e.threshold = std::fabs(e.total - 12.0 * d);
    e.visit(1, 0.0);
    double nfact = 1.0;
    for (int i = 2; i <= n; ++i) nfact *= i;
    p = e.count / nfact;
}

void kendl1(const TarrayD& x, const TarrayD& y, int n, double& tau, double& z, double& p) {
    // Counts in doubles: n(n - 1)/2 passes the Integer range from n = 65537 on.
    double cx = 0.0, cy = 0.0, score = 0.0;
    for (int i = 1; i < n; ++i) {
        const double xi = x[i], yi = y[i];
        for (int j = i + 1; j <= n; ++j) {
            // The signs of the differences, by comparison: the product of two differences
            // underflows to 0 below about 1E-162 (and overflows above 1E154), where the order
            // is what it is at any scale.
            const int a1 = (xi > x[j]) - (xi < x[j]);
            const int a2 = (yi > y[j]) - (yi < y[j]);
            const int aa = a1 * a2;
            if (aa != 0) {
                cx += 1.0;
                cy += 1.0;
                score += aa;
            } else {
                if (a1 != 0) cx += 1.0;
                if (a2 != 0) cy += 1.0;
            }
        }
    }
    if (cx == 0.0 || cy == 0.0) {
        // Undefined tau: no score and no significance.
        tau = missing;
        z = missing;
        p = 1.0;
        return;
    }
    tau = score / (std::sqrt(cx) * std::sqrt(cy));
    const double var = (4.0 * n + 10.0) / (9.0 * n * (n - 1.0));
    z = tau / std::sqrt(var);
    p = erfcc(std::fabs(z) / 1.4142136);
}

// The sums are formed on x, y and sig divided by powers of two (exact), and those of the slope
// about the weighted means of both x and y: Sum t y with y uncentred, equal in exact arithmetic,
// loses every digit when y carries an offset near 1E9, and squares of values near 1E-160 or
// 1E160 leave the double range. Results in the data's units that pass the double range are NaN.
void linfit(const TarrayD& x, const TarrayD& y, int n, const TarrayD& sig, int mwt, double& a,
            double& b, double& siga, double& sigb, double& chi2, double& q, bool origin,
            bool& error) {
    error = false;
    b = 0.0;
    const bool weighted = mwt != 0;
    auto usable = [&](int i) { return !isMissing(x[i]) && !isMissing(y[i]); };

    // The count, the magnitudes and the weighted sums of x and y: extended precision holds the
    // sums of any doubles, and the weights 1/sig^2 of any sig, without overflow.
    int k = 0;
    double bigx = 0.0, bigy = 0.0, smallsig = INFINITY;
    bool flat = true;
    double first = 0.0;
    long double sw = 0.0L, swx = 0.0L, swy = 0.0L;
    for (int i = 1; i <= n; ++i) {
        if (!usable(i)) continue;
        if (k == 0) first = x[i];
        flat = flat && x[i] == first;
        ++k;
        bigx = std::max(bigx, std::fabs(x[i]));
        bigy = std::max(bigy, std::fabs(y[i]));
        long double w = 1.0L;
        if (weighted) {
            smallsig = std::min(smallsig, std::fabs(sig[i]));
            w = 1.0L / (static_cast<long double>(sig[i]) * sig[i]);
        }
        sw += w;
        swx += w * x[i];
        swy += w * y[i];
    }
    if (k == 0 || !(sw > 0.0L)) {
        error = true;
        return;
    }
    // x' = x 2^-ex, y' = y 2^-ey; the weights 1/sig'^2 with sig' = sig 2^-es, es that of the
    // smallest sig, so that no weight exceeds 4.
    const int ex = scaleExponent(bigx), ey = scaleExponent(bigy);
    const int es = weighted ? scaleExponent(smallsig) : 0;
    const PowerOfTwo xs(ex), ys(ey), ss(es);
    auto weight = [&](int i) {
        if (!weighted) return 1.0;
        const double s = ss(sig[i]);
        return 1.0 / (s * s);
    };
    const double S = double(std::ldexp(sw, 2 * es));  // the sum of the scaled weights
    const double mx = double(std::ldexp(swx / sw, -ex)), my = double(std::ldexp(swy / sw, -ey));
    double stt = 0.0, sty = 0.0, rxx = 0.0, rxy = 0.0, ryy = 0.0;
    for (int i = 1; i <= n; ++i) {
        if (!usable(i)) continue;
        const double w = weight(i), xi = xs(x[i]), yi = ys(y[i]);
        const double t = xi - mx;
        stt += w * t * t;
        sty += w * t * (yi - my);
        rxx += w * xi * xi;
        rxy += w * xi * yi;
        ryy += w * yi * yi;
    }
    // Equal x have no spread, whatever the rounding of their mean leaves.
    if (flat || stt == 0.0) {
        error = true;
        return;
    }

    // The line and the base of the standard errors in the scaled units: b' = b 2^(ex - ey),
    // a' = a 2^-ey, siga 2^-es and sigb 2^(ex - es) (2^-ey and 2^(ex - ey) unweighted, before
    // the residual scale).
    double bs, as, sigas, sigbs;
    if (origin) {
        as = 0.0;
        bs = rxy / rxx;
        sigas = 0.0;
        // The residual variance over sum x^2: syy (1 - r0^2) / ((k - 1) sxx). (The textbook
        // form |b| sqrt((1 - r0^2)/(k - 1)) is smaller by the factor |r0|.) 1 - r0^2 can fall a
        // hair below 0 for a perfect fit; a standard error is not negative.
        const double oneMinusR2 = ryy > 0.0 ? std::max(0.0, 1.0 - rxy * rxy / (rxx * ryy)) : 0.0;
        sigbs = std::sqrt(ryy * oneMinusR2 / ((k - 1) * rxx));
    } else {
        bs = sty / stt;
        as = my - bs * mx;
        // (1 + Sx^2/(S Stt))/S = 1/S + mean(x)^2/Stt
        sigas = std::sqrt(1.0 / S + mx * mx / stt);
        sigbs = std::sqrt(1.0 / stt);
    }

    double chi2s = 0.0;  // chi2 2^(2 es - 2 ey)
    for (int i = 1; i <= n; ++i) {
        if (!usable(i)) continue;
        const double xi = xs(x[i]), yi = ys(y[i]);
        const double r = origin ? yi - bs * xi : (yi - my) - bs * (xi - mx);
        chi2s += weight(i) * r * r;
    }
    b = scaledOrNan(bs, ey - ex);
    a = scaledOrNan(as, ey);
    chi2 = scaledOrNan(chi2s, 2 * (ey - es));

    if (weighted) {
        siga = scaledOrNan(sigas, es);
        sigb = origin ? 0.0 : scaledOrNan(sigbs, es - ex);
        q = k > 2 ? GAMMQ(0.5 * (k - 2), 0.5 * chi2) : 1.0;
        return;
    }
    q = 1.0;
    if (k <= 2) {
        // A line through two points leaves no residual degrees of freedom.
        siga = origin ? 0.0 : missing;
        sigb = origin ? scaledOrNan(sigbs, ey - ex) : missing;
        return;
    }
    const double s = std::sqrt(chi2s / (k - 2));  // in the units of y'
    siga = scaledOrNan(sigas * s, ey);
    sigb = origin ? scaledOrNan(sigbs, ey - ex) : scaledOrNan(sigbs * s, ey - ex);
}

namespace {

// The largest |value| over the standard deviation that a sample of n standard normal values
// reaches in practice (the expected largest is about sqrt(2 ln n), and 2 more sd are beyond
// any Monte Carlo's reach).
double normalSampleReach(int n) {
    return 2.0 + std::sqrt(2.0 * std::log(double(std::max(n, 1))));
}

// The Jarque-Bera statistic of v[1..n], or missing when the second moment is 0. terms and
// reach, when given, receive what its rounding is formed from: n/6 (S^2 + (K^2 + 9)/4), the
// terms the statistic sums (within a factor of three of n/6 (6|S| + 2|K - 3| sqrt K), what a
// relative change of the standardised values moves it by), and the largest standardised
// |value|, the relative rounding of the deviations at their own size.
double jarqueBeraStatistic(const double* v, int n, double* terms = nullptr,
                           double* reach = nullptr) {
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) sum += v[i];
    const double m = sum / n;
    double m2 = 0.0, m3 = 0.0, m4 = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double d = v[i] - m, d2 = d * d;
        m2 += d2;
        m3 += d2 * d;
        m4 += d2 * d2;
    }
    m2 /= n;
    m3 /= n;
    m4 /= n;
    if (m2 == 0.0) return missing;
    const double skew = m3 / std::pow(m2, 1.5);
    const double kurt = m4 / (m2 * m2);
    if (terms && reach) {
        double far = 0.0;
        for (int i = 1; i <= n; ++i) far = std::max(far, std::fabs(v[i] - m));
        *terms = n / 6.0 * (skew * skew + (kurt * kurt + 9.0) / 4.0);
        *reach = far / std::sqrt(m2);
    }
    return n / 6.0 * (skew * skew + (kurt - 3.0) * (kurt - 3.0) / 4.0);
}

}  // namespace

void jarquebera(const TarrayD& x, int n, int nsim, double& jb, double& p, double& pmc,
                const Progress& progress) {
    if (n < 1) {
        jb = missing;
        return;
    }
    double terms = 0.0, reach = 0.0;
    jb = jarqueBeraStatistic(x.data(), n, &terms, &reach);
    if (jb == missing) return;
    p = GAMMQ(1.0, jb / 2.0);
    TarrayD sample(std::size_t(n) + 1, 0.0);
    int count = 0;
    const long long step = progressStep(n);
    // A simulated statistic tied with the observed one counts (core/resampling.h). Both carry
    // units in the last place of the terms they sum (the same terms, as the statistics are
    // tied), times the relative rounding of their standardised values: the observed data's
    // reach, and the simulated sample's. The units grow with the n terms of each sum. What the
    // values' distance from 0 (an offset such as 1E5) costs their deviations is the data's
    // own: a normal sample never ties it in exact arithmetic, and counting it would make the
    // count depend on how the data are written.
    const double threshold =
        lowestTie(jb, roundingOf(3.0 * terms * (reach + normalSampleReach(n)), 8.0 + n));
    for (int s = 0; s < nsim; ++s) {
        if (s % step == 0) reportProgress(progress, s, nsim);
        for (int i = 1; i <= n; ++i) sample[i] = gasdev();
        if (jarqueBeraStatistic(sample.data(), n) >= threshold) ++count;
    }
    pmc = (count + 1.0) / (nsim + 1.0);
}

namespace {

// -n - (1/n) sum (2i - 1)(ln F_i + ln(1 - F_(n+1-i))) of a sorted sample standardised by its
// own mean and standard deviation (divisor n - 1); cdf gives F, evaluated once per value into
// f[1..n]. Missing when there is no spread. terms and reach, when given, receive what its
// rounding is formed from: n + (1/n) sum (2i - 1)(|ln F_i| + |ln(1 - F_(n+1-i))|), the
// magnitude of the terms it sums, and the largest standardised |value| (see
// jarqueBeraStatistic).
template <class Cdf>
double andersonDarlingStatistic(const double* v, int n, double* f, Cdf cdf, bool guardLogs,
                                double* terms = nullptr, double* reach = nullptr) {
    double sum = 0.0;
    for (int i = 1; i <= n; ++i) sum += v[i];
    const double m = sum / n;
    double ss = 0.0;
    for (int i = 1; i <= n; ++i) ss += (v[i] - m) * (v[i] - m);
    if (ss == 0.0) return missing;
    const double sd = std::sqrt(ss / (n - 1));
    for (int i = 1; i <= n; ++i) f[i] = cdf((v[i] - m) / sd);
    double total = 0.0, size = 0.0;
    for (int i = 1; i <= n; ++i) {
        double lo = f[i];
        double hi = 1.0 - f[n + 1 - i];
        if (guardLogs) {
            if (lo <= 0.0) lo = 1e-300;
            if (hi <= 0.0) hi = 1e-300;
        }
        const double a = std::log(lo), b = std::log(hi);
        total += (2.0 * i - 1.0) * (a + b);
        size += (2.0 * i - 1.0) * (std::fabs(a) + std::fabs(b));
    }
    if (terms && reach) {
        double far = 0.0;
        for (int i = 1; i <= n; ++i) far = std::max(far, std::fabs(v[i] - m));
        *terms = n + size / n;
        *reach = far / sd;
    }
    return -n - total / n;
}

// Stephens' approximation to the p of the modified statistic a2 (1 + 0.75/n + 2.25/n^2).
double andersonDarlingP(double a2, int n) {
    double z = a2 * (1.0 + 0.75 / n + 2.25 / (double(n) * n));
    if (z <= 0.2) return 1.0 - std::exp(-13.436 + 101.14 * z - 223.73 * z * z);
    if (z <= 0.34) return 1.0 - std::exp(-8.318 + 42.796 * z - 59.938 * z * z);
    if (z < 0.6) return std::exp(0.9177 - 4.279 * z - 1.38 * z * z);
    // The last quadratic has its minimum at 5.709/(2 * 0.0186) and climbs back beyond it (to p
    // above 1 for a sample that is all ties and one outlier); hold it at the minimum.
    constexpr double zmin = 5.709 / (2.0 * 0.0186);
    z = std::min(z, zmin);
    return std::exp(1.2937 - 5.709 * z + 0.0186 * z * z);
}

}  // namespace

void andersondarling(TarrayD& x, int n, int nsim, double& a2, double& p, double& pmc,
                     const Progress& progress) {
    if (n < 2) {
        a2 = missing;
        return;
    }
    heapsort(n, x);
    TarrayD f(std::size_t(n) + 1, 0.0);
    double terms = 0.0, reach = 0.0;
    a2 = andersonDarlingStatistic(
        x.data(), n, f.data(), [](double z) { return alnorm(z, false); }, true, &terms, &reach);
    if (a2 == missing) return;
    p = andersonDarlingP(a2, n);
    if (nsim <= 1) {
        pmc = 1.0;
        return;
    }
    TarrayD sample(std::size_t(n) + 1, 0.0);
    int count = 0;
    const long long step = progressStep(n);
    // A simulated statistic tied with the observed one counts. Each carries units in the last
    // place of the logarithms it sums, and the rounding of its standardised values moved
    // through them: d ln F(z) is at most (1 + |z|) dz, where dz is some units in the last place
    // of the reach (the observed data's, and the simulated sample's) in each of the n values,
    // whose weights (2i - 1)/n sum to n. The units grow with the n terms of each sum. As for
    // Jarque-Bera, the rounding an offset gives the data's deviations is the data's own.
    const double z = std::max(reach, normalSampleReach(n));
    const double threshold = lowestTie(
        a2, roundingOf(2.0 * terms + n * (1.0 + z) * (reach + normalSampleReach(n)), 8.0 + n));
    for (int s = 0; s < nsim; ++s) {
        if (s % step == 0) reportProgress(progress, s, nsim);
        for (int i = 1; i <= n; ++i) sample[i] = gasdev();
        heapsort(n, sample);
        const double sim = andersonDarlingStatistic(
            sample.data(), n, f.data(), [](double z) { return erfcc(-z / std::sqrt(2.0)) / 2.0; },
            false);
        if (sim >= threshold) ++count;
    }
    pmc = (count + 1.0) / (nsim + 1.0);
}

double poly(const double* c, int nord, double x) {
    double result = c[0];
    if (nord > 1) {
        double p = x * c[nord - 1];
        for (int j = nord - 2; j > 0; --j) p = (p + c[j]) * x;
        result += p;
    }
    return result;
}

// Royston, P. (1995) Remark AS R94: A remark on Algorithm AS 181: The W-test for normality.
// Applied Statistics 44, 547-551.
void swilk(bool& init, const TarrayD& x, int n, int nused, int nhalf, TarrayD& a, double& w,
           double& pw, int /*ifault*/) {
    static const double c1[6] = {0.0, 0.221157, -0.147981, -2.07119, 4.434685, -2.706056};
    static const double c2[6] = {0.0, 0.042981, -0.293762, -1.752461, 5.682633, -3.582633};
    static const double c3[4] = {0.544, -0.39978, 0.025054, -0.0006714};
    static const double c4[4] = {1.3822, -0.77857, 0.062767, -0.0020322};
    static const double c5[4] = {-1.5861, -0.31082, -0.083751, 0.0038915};
    static const double c6[3] = {-0.4803, -0.082676, 0.0030302};
    static const double c7[2] = {0.164, 0.533};
    static const double c8[2] = {0.1736, 0.315};
    static const double c9[2] = {0.256, -0.00635};
    static const double g[2] = {-2.273, 0.459};
    constexpr double z90 = 1.2816, z95 = 1.6449, z99 = 2.3263;
    constexpr double zm = 1.7509, zss = 0.56268;
    constexpr double bf1 = 0.8378, xx90 = 0.556, xx95 = 0.622;
    constexpr double sqrth = 0.70711, small = 1e-19, pi6 = 1.909859, stqr = 1.047198;

    pw = 1.0;
    if (w >= 0.0) w = 1.0;
    const double an = n;
    if (nhalf < n / 2 || n < 3) return;
    if (int(a.size()) < nhalf + 1) a.resize(std::size_t(nhalf) + 1, 0.0);

    if (!init) {
        if (n == 3) {
            a[1] = sqrth;
        } else {
            const double an25 = an + 0.25;
            double summ2 = 0.0;
            for (int i = 1; i <= nhalf; ++i) {
                a[i] = ppnd((i - 0.375) / an25);
                summ2 += a[i] * a[i];
            }
            summ2 *= 2.0;
            const double ssumm2 = std::sqrt(summ2);
            const double rsn = 1.0 / std::sqrt(an);
            const double a1 = poly(c1, 6, rsn) - a[1] / ssumm2;
            int i1;
            double fac;
            if (n > 5) {
                i1 = 3;
                const double a2 = -a[2] / ssumm2 + poly(c2, 6, rsn);
                fac = std::sqrt((summ2 - 2.0 * a[1] * a[1] - 2.0 * a[2] * a[2]) /
                                (1.0 - 2.0 * a1 * a1 - 2.0 * a2 * a2));
                a[2] = a2;
            } else {
                i1 = 2;
                fac = std::sqrt((summ2 - 2.0 * a[1] * a[1]) / (1.0 - 2.0 * a1 * a1));
            }
            a[1] = a1;
            for (int i = i1; i <= nhalf; ++i) a[i] = -a[i] / fac;
        }
        init = true;
    }

    if (nused < 3) return;
    const int ncens = n - nused;
    if (ncens < 0 || (ncens > 0 && n < 20)) return;
    const double delta = ncens / an;
    if (delta > 0.8) return;

    // The coefficient of the i-th order statistic: -a[i] in the lower half, a[n+1-i] in the
    // upper half, 0 for the middle one; j runs down from n so that i + j = n + 1.
    auto coefficient = [&](int i, int j) {
        if (i == j) return 0.0;
        return i < j ? -a[i] : a[j];
    };

    double w1;
    if (w < 0.0) {
        w1 = 1.0 + w;
    } else {
        const double range = x[nused] - x[1];
        if (range < small) return;
        double sx = x[1] / range;
        double sa = -a[1];
        for (int i = 2, j = n - 1; i <= nused; ++i, --j) {
            sx += x[i] / range;
            if (i != j) sa += (i - j > 0 ? 1.0 : -1.0) * a[std::min(i, j)];
        }
        sa /= nused;
        sx /= nused;
        double ssa = 0.0, ssx = 0.0, sax = 0.0;
        for (int i = 1, j = n; i <= nused; ++i, --j) {
            const double asa = coefficient(i, j) - sa;
            const double xsx = x[i] / range - sx;
            ssa += asa * asa;
            ssx += xsx * xsx;
            sax += asa * xsx;
        }
        const double ssassx = std::sqrt(ssa * ssx);
        w1 = (ssassx - sax) * (ssassx + sax) / (ssa * ssx);
    }
    w = 1.0 - w1;
    // An undefined W (values whose range lies beyond the double range) has no p.
    if (std::isnan(w)) {
        pw = NAN;
        return;
    }

    if (n == 3) {
        pw = std::max(0.0, pi6 * (std::asin(std::sqrt(w)) - stqr));
        return;
    }
    double y = std::log(w1);
    const double xx = std::log(an);
    double m, s;
    if (n <= 11) {
        const double gamma = poly(g, 2, an);
        if (y >= gamma) {
            pw = small;
            return;
        }
        y = -std::log(gamma - y);
        m = poly(c3, 4, an);
        s = std::exp(poly(c4, 4, an));
    } else {
        m = poly(c5, 4, xx);
        s = std::exp(poly(c6, 3, xx));
    }
    if (ncens > 0) {
        const double ld = -std::log(delta);
        const double bf = 1.0 + xx * bf1;
        const double z90f = z90 + bf * std::pow(poly(c7, 2, std::pow(xx90, xx)), ld);
        const double z95f = z95 + bf * std::pow(poly(c8, 2, std::pow(xx95, xx)), ld);
        const double z99f = z99 + bf * std::pow(poly(c9, 2, xx), ld);
        const double zfm = (z90f + z95f + z99f) / 3.0;
        const double zsd = (z90 * (z90f - zfm) + z95 * (z95f - zfm) + z99 * (z99f - zfm)) / zss;
        const double zbar = zfm - zsd * zm;
        m += zbar * s;
        s *= zsd;
    }
    pw = alnorm((y - m) / s, true);
}
