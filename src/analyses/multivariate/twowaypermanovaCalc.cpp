#include "analyses/multivariate/twowaypermanovaCalc.h"

#include <algorithm>
#include <cmath>

#include "analyses/multivariate/anosimCalc.h"
#include "core/constants.h"
#include "core/descriptive.h"
#include "core/random.h"
#include "core/resampling.h"

namespace twowaypermanova {

QString check(const Tmyarray& a) {
    const int M = a.numrows;
    // Two rows are refused as well; the message has always named two.
    if (M < 3) return "At least 2 rows required";
    if (a.numgroups != 2) return "Two group columns required";
    if (a.numgroups1 < 2 || a.numgroups2 < 2) return "At least 2 levels required for each factor";
    for (int i = 1; i <= M; ++i) {
        const int ga = a.group1nums[std::size_t(i)], gb = a.group2nums[std::size_t(i)];
        if (ga < 1 || ga > a.numgroups1 || gb < 1 || gb > a.numgroups2)
            return "Group column can not contain unknown values";
    }
    if (a.numgroups1 * a.numgroups2 >= M) return "No replication, not supported";
    TarrayII cell = newMatrixI(a.numgroups1, a.numgroups2);
    for (int i = 1; i <= M; ++i) cell[a.group1nums[std::size_t(i)]][a.group2nums[std::size_t(i)]]++;
    for (int x = 1; x <= a.numgroups1; ++x)
        for (int y = 1; y <= a.numgroups2; ++y)
            if (cell[x][y] != cell[1][1])
                return "Unequal cell sizes (unbalanced design), not supported";
    return QString();
}

namespace {

// The three within sums of one labelling: residual (same cell), within A, within B.
struct WithinSums {
    double cell = 0.0, a = 0.0, b = 0.0;
};

WithinSums withinSums(const std::vector<double>& d2, int M, const TarrayI& la, const TarrayI& lb,
                      const TarrayI& na, const TarrayI& nb, int n) {
    WithinSums w;
    const double* d = d2.data();
    for (int i = 1; i < M; ++i) {
        const int ai = la[std::size_t(i)], bi = lb[std::size_t(i)];
        double sa = 0.0, sb = 0.0, sc = 0.0;
        for (int j = i + 1; j <= M; ++j) {
            const double v = d[j - i - 1];
            const bool ea = la[std::size_t(j)] == ai, eb = lb[std::size_t(j)] == bi;
            sa += ea ? v : 0.0;
            sb += eb ? v : 0.0;
            sc += ea && eb ? v : 0.0;
        }
        w.a += sa / na[std::size_t(ai)];
        w.b += sb / nb[std::size_t(bi)];
        w.cell += sc / n;
        d += M - i;
    }
    return w;
}

}  // namespace

TwowayPermanovaResult twowaypermanova(const Tmyarray& a, SimilarityIndex index, int P,
                                      const MeasureOptions& options, const Progress& progress) {
    TwowayPermanovaResult r;
    r.P = P;
    const int M = a.numrows, fa = a.numgroups1, fb = a.numgroups2;
    TarrayDD dist;
    int err = 0;
    computeDistance(index, a, dist, M, a.numcolumns, err, options);
    if (err != 0) {
        r.error = measureFailureText;
        return r;
    }
    // The squared distances are formed on the distances divided by the power of two that brings
    // the largest finite one below 1 (exact): distances near 1E155 or 1E300 do not overflow,
    // nor do those near 1E-170 underflow. The F values do not depend on it; the sums shown go
    // back to the data's units ("?" beyond the double range).
    double largest = 0.0;
    for (int i = 1; i < M; ++i)
        for (int j = i + 1; j <= M; ++j) {
            const double d = std::fabs(dist[std::size_t(i)][std::size_t(j)]);
            if (std::isfinite(d)) largest = std::max(largest, d);
        }
    const int e = scaleExponent(largest);
    std::vector<double> d2;
    d2.reserve(std::size_t(M) * std::size_t(M - 1) / 2);
    double sum = 0.0;
    for (int i = 1; i < M; ++i)
        for (int j = i + 1; j <= M; ++j) {
            const double d = std::ldexp(dist[std::size_t(i)][std::size_t(j)], -e);
            d2.push_back(d * d);
            sum += d * d;
        }
    TarrayI la = a.group1nums, lb = a.group2nums;
    la.resize(std::size_t(M) + 1);
    lb.resize(std::size_t(M) + 1);
    TarrayI na(std::size_t(fa) + 1, 0), nb(std::size_t(fb) + 1, 0);
    for (int i = 1; i <= M; ++i) {
        na[std::size_t(la[std::size_t(i)])]++;
        nb[std::size_t(lb[std::size_t(i)])]++;
    }
    const int n = M / (fa * fb);
    const double sst = sum / M;
    Effect A, B, AB, R;
    A.df = fa - 1;
    B.df = fb - 1;
    AB.df = (fa - 1) * (fb - 1);
    R.df = M - fa * fb;
    // Rounding: every distance carries at most delta from the data it was measured from, and a
    // within sum the rounding that follows from its own size and the groups' sizes
    // (WithinSumRounding, core/resampling.h); SS_T is the within sum of one group of M rows.
    const WithinSumRounding rounding{
        std::ldexp(permanova::distanceRounding(index, a, M, a.numcolumns, dist, options.mixed),
                   -e),
        M};
    TarrayI cells(std::size_t(fa) * std::size_t(fb) + 1, n);
    cells[0] = 0;
    const double SA = withinPairWeight(na), SB = withinPairWeight(nb);
    const double SR = withinPairWeight(cells), ST = 0.5 * (M - 1);
    const double roundT = rounding.of(sst, ST);
    // With Euclidean distances every sum is a sum of squares of the coordinates' components
    // (an effect's, the residual's), and a coordinate as written carries at most u (units in the
    // last place of the largest): the rounding of a sum SS of the M N components is at most
    // 2 u sqrt(M N SS) + M N u^2, by Cauchy and Schwarz. It grows with the sum itself, so a small
    // interaction carries little, however large the within sums it is the difference of.
    const bool euclidean = index == SimilarityIndex::Euclidean;
    double largestValue = 0.0;
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= a.numcolumns; ++j) {
            const double v = a.arr[std::size_t(i)][std::size_t(j)];
            if (v != missing && std::isfinite(v)) largestValue = std::max(largestValue, std::fabs(v));
        }
    const double u = std::ldexp(machineEpsilon * largestValue, -e);
    const double cellsMN = double(M) * std::max(a.numcolumns, 1);
    const auto euclideanRounding = [u, cellsMN](double ss) {
        const double r = 2.0 * u * std::sqrt(cellsMN * std::max(ss, 0.0)) + cellsMN * u * u;
        return std::isfinite(r) ? r : 0.0;
    };
    // The sums of one labelling, with the rounding each carries.
    struct Sums {
        double a = 0, b = 0, ab = 0, r = 0;  // SS_A, SS_B, SS_AB, SS_R as computed
        double ra = 0, rb = 0, rab = 0, rr = 0;
    };
    const auto sumsOf = [&](const WithinSums& w) {
        Sums x;
        x.r = w.cell;
        x.a = sst - w.a;
        x.b = sst - w.b;
        x.ab = sst - x.a - x.b - x.r;
        if (euclidean) {
            const double arithmetic =
                double(M + 24) * machineEpsilon * (sst + w.a + w.b + w.cell);
            x.rr = euclideanRounding(x.r) + arithmetic;
            x.ra = euclideanRounding(x.a) + arithmetic;
            x.rb = euclideanRounding(x.b) + arithmetic;
            x.rab = euclideanRounding(x.ab) + arithmetic;
        } else {
            x.rr = rounding.of(w.cell, SR);
            x.ra = rounding.of(w.a, SA);
            x.rb = rounding.of(w.b, SB);
            x.rab = x.ra + x.rb + x.rr;
        }
        return x;
    };
    // The effects' sums are differences of sums near SS_T: a sum within its rounding (and that
    // of SS_T) of 0 is 0 (an interaction of additive data, say), not a small effect that a zero
    // residual would turn into an infinite F. The residual is a sum of its own squares and keeps
    // its value however small. Between labellings SS_T is one computed value: their effects'
    // sums differ by the rounding of the within sums alone.
    const auto effectSS = [](double ss, double residue) {
        return std::fabs(ss) <= residue ? 0.0 : ss;
    };
    const Sums observed = sumsOf(withinSums(d2, M, la, lb, na, nb, n));
    R.ss = observed.r;
    R.ms = R.ss / R.df;
    const auto effect = [&](Effect& x, double ss, double residue) {
        x.ss = effectSS(ss, residue);
        x.ms = x.ss / x.df;
        x.F = x.ms / R.ms;
    };
    effect(A, observed.a, roundT + observed.ra);
    effect(B, observed.b, roundT + observed.rb);
    effect(AB, observed.ab, roundT + observed.rab);
    // The bounds of F that an effect's sum ss and the residual r, each within its rounding, give:
    // a permuted F reaches the observed one when its highest value reaches the observed lowest.
    const auto lowestF = [](double ss, double rss, double r, double rr, int df, int dfr) {
        const double num = (ss - rss) / df;
        const double den = (num >= 0.0 ? r + rr : r - rr) / dfr;
        if (!(den > 0.0)) return num >= 0.0 ? (num > 0.0 ? INFINITY : 0.0) : -INFINITY;
        return num / den;
    };
    const auto highestF = [](double ss, double rss, double r, double rr, int df, int dfr) {
        const double num = (ss + rss) / df;
        const double den = (num >= 0.0 ? r - rr : r + rr) / dfr;
        if (!(den > 0.0)) return num >= 0.0 ? (num > 0.0 ? INFINITY : 0.0) : -INFINITY;
        return num / den;
    };
    const double tieA = lowestF(observed.a, observed.ra, observed.r, observed.rr, A.df, R.df);
    const double tieB = lowestF(observed.b, observed.rb, observed.r, observed.rr, B.df, R.df);
    const double tieAB =
        lowestF(observed.ab, observed.rab, observed.r, observed.rr, AB.df, R.df);
    int ca = 0, cb = 0, cab = 0;
    for (int k = 1; k <= P; ++k) {
        if (k % progressInterval == 0) reportProgress(progress, k, P);
        {
            Ran1Stream random;
            for (int i = M; i >= 3; --i) {
                const int j = random.below(i) + 1;
                std::swap(la[std::size_t(j)], la[std::size_t(i)]);
                std::swap(lb[std::size_t(j)], lb[std::size_t(i)]);
            }
        }
        const Sums x = sumsOf(withinSums(d2, M, la, lb, na, nb, n));
        if (highestF(x.a, x.ra, x.r, x.rr, A.df, R.df) >= tieA) ++ca;
        if (highestF(x.b, x.rb, x.r, x.rr, B.df, R.df) >= tieB) ++cb;
        if (highestF(x.ab, x.rab, x.r, x.rr, AB.df, R.df) >= tieAB) ++cab;
    }
    // An undefined F (no effect and no residual, or distances beyond the double range) has no p:
    // no permuted F is counted against it, and (0 + 1)/(P + 1) would read as the smallest p the
    // permutations allow.
    const auto pOf = [P](const Effect& x, int count) {
        return std::isnan(x.F) ? NAN : (count + 1.0) / (P + 1.0);
    };
    A.p = pOf(A, ca);
    B.p = pOf(B, cb);
    AB.p = pOf(AB, cab);
    // The sums and mean squares in the data's units.
    const auto shown = [e](Effect x) {
        x.ss = scaledOrNan(x.ss, 2 * e);
        x.ms = scaledOrNan(x.ms, 2 * e);
        return x;
    };
    r.A = shown(A);
    r.B = shown(B);
    r.AB = shown(AB);
    r.residual = shown(R);
    r.total = {scaledOrNan(sst, 2 * e), NAN, NAN, NAN, M - 1};
    return r;
}

}  // namespace twowaypermanova
