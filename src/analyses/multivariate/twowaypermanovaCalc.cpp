#include "analyses/multivariate/twowaypermanovaCalc.h"

#include <cmath>

#include "analyses/multivariate/roundingsize.h"
#include "core/constants.h"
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
    std::vector<double> d2;
    d2.reserve(std::size_t(M) * std::size_t(M - 1) / 2);
    double sum = 0.0;
    for (int i = 1; i < M; ++i)
        for (int j = i + 1; j <= M; ++j) {
            const double d = dist[std::size_t(i)][std::size_t(j)];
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
    r.total = {sst, NAN, NAN, NAN, M - 1};
    r.A.df = fa - 1;
    r.B.df = fb - 1;
    r.AB.df = (fa - 1) * (fb - 1);
    r.residual.df = M - fa * fb;
    // Rounding: every squared distance carries that of the data it was measured from, and a
    // within sum of any labelling at most withinSumRounding of them (core/resampling.h); SS_T
    // the mean of all of them.
    std::vector<double> rounding =
        multivariate::squaredDistanceRoundings(index, a, M, a.numcolumns, dist, options.mixed);
    long double allRounding = 0.0L;
    for (double w : rounding) allRounding += w;
    const double roundT = double(allRounding / M);
    TarrayI cells(std::size_t(fa) * std::size_t(fb) + 1, n);
    cells[0] = 0;
    const double roundA = withinSumRounding(rounding, na);
    const double roundB = withinSumRounding(rounding, nb);
    const double roundR = withinSumRounding(rounding, cells);
    // The effects' sums are differences of sums near SS_T: a sum within their rounding of 0 is
    // 0 (an interaction of additive data, say), not a small effect that a zero residual would
    // turn into an infinite F. The residual is a sum of its own squares and keeps its value
    // however small.
    const double residueA = roundT + roundA, residueB = roundT + roundB;
    const double residueAB = roundT + roundA + roundB + roundR;
    const auto effectSS = [](double ss, double residue) {
        return std::fabs(ss) <= residue ? 0.0 : ss;
    };
    // The F values of one labelling.
    const auto effects = [&](const WithinSums& w, Effect& A, Effect& B, Effect& AB, Effect& R) {
        R.ss = w.cell;
        R.ms = R.ss / R.df;
        const double ssa = sst - w.a, ssb = sst - w.b;
        A.ss = effectSS(ssa, residueA);
        A.ms = A.ss / A.df;
        A.F = A.ms / R.ms;
        B.ss = effectSS(ssb, residueB);
        B.ms = B.ss / B.df;
        B.F = B.ms / R.ms;
        AB.ss = effectSS(sst - ssa - ssb - R.ss, residueAB);
        AB.ms = AB.ss / AB.df;
        AB.F = AB.ms / R.ms;
    };
    effects(withinSums(d2, M, la, lb, na, nb, n), r.A, r.B, r.AB, r.residual);
    // A permuted F equal to the observed one in exact arithmetic may have its effect's sum lower
    // and the residual higher by twice their rounding: the lowest F that counts is formed from
    // those (from a lower residual when the effect's sum is below 0).
    const auto tiedF = [&](const Effect& e, double roundEffect) -> double {
        const double ss = e.ss - 2.0 * roundEffect;
        const double res = ss >= 0.0 ? r.residual.ss + 2.0 * roundR : r.residual.ss - 2.0 * roundR;
        if (std::isnan(e.F)) return NAN;
        if (!(res > 0.0)) return -INFINITY;
        return (ss / e.df) / (res / r.residual.df);
    };
    const double tieA = tiedF(r.A, roundA), tieB = tiedF(r.B, roundB);
    const double tieAB = tiedF(r.AB, roundA + roundB + roundR);
    Effect pa = r.A, pb = r.B, pab = r.AB, pr = r.residual;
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
        effects(withinSums(d2, M, la, lb, na, nb, n), pa, pb, pab, pr);
        if (pa.F >= tieA) ++ca;
        if (pb.F >= tieB) ++cb;
        if (pab.F >= tieAB) ++cab;
    }
    // An undefined F (no effect and no residual) has no p: no permuted F is counted against it,
    // and (0 + 1)/(P + 1) would read as the smallest p the permutations allow.
    const auto pOf = [P](const Effect& e, int count) {
        return std::isnan(e.F) ? NAN : (count + 1.0) / (P + 1.0);
    };
    r.A.p = pOf(r.A, ca);
    r.B.p = pOf(r.B, cb);
    r.AB.p = pOf(r.AB, cab);
    return r;
}

}  // namespace twowaypermanova
