#include "analyses/univariate/onewayRepmeasCalc.h"

#include <algorithm>
#include <cmath>

#include "analyses/univariate/friedmanTables.h"
#include "analyses/univariate/signedRankCalc.h"
#include "analyses/univariate/twowaynorepCalc.h"
#include "core/descriptive.h"
#include "core/specfun.h"

namespace onewayrepmeas {

namespace {

// Column j of x[1..n] as a 1-based vector.
TarrayD column(const TarrayDD& x, int n, int j) {
    TarrayD c(std::size_t(n) + 1, 0.0);
    for (int s = 1; s <= n; ++s) c[s] = x[s][j];
    return c;
}

// Wilcoxon's signed-rank test of columns i and j: W and its p (exact below 20 differences).
void signedRankPair(const TarrayDD& x, int n, int i, int j, double& W, double& p) {
    TarrayD d{0.0}, scale{0.0};
    for (int s = 1; s <= n; ++s)
        if (x[s][i] != x[s][j]) {
            d.push_back(x[s][i] - x[s][j]);
            scale.push_back(std::max(std::fabs(x[s][i]), std::fabs(x[s][j])));
        }
    const int m = int(d.size()) - 1;
    if (m == 0) {
        // One sign pattern, whose larger sum 0 reaches W = 0.
        W = 0.0;
        p = 1.0;
        return;
    }
    const signedrank::SignedRanks r = signedrank::signedRanks(d, scale);
    W = r.W;
    p = m < 20 ? signedrank::exactP(r) : r.p;
}

}  // namespace

RepmeasResult repmeasanova(const TarrayDD& x, int n, int k) {
    RepmeasResult r;
    r.n = n;
    r.k = k;
    anova::Samples cols;
    TarrayD means(std::size_t(k) + 1, 0.0), var(std::size_t(k) + 1, 0.0);
    for (int j = 1; j <= k; ++j) {
        cols.push_back(column(x, n, j));
        var[j] = variance(cols.back());
        if (var[j] == 0.0) {
            r.error = "Column contains all equal values (no variance)";
            return r;
        }
        means[j] = mean(cols.back());
    }
    // The sums about the means on the values divided by a power of two (tableSums, subjects as
    // rows): SSB the treatments', SS_subj the subjects', SS_err the residual sum
    // sum (x - subject mean - treatment mean + mean)^2 and SSW = SS_subj + SS_err, the sum
    // within treatments; the same in exact arithmetic as SSW - SS_subj, without its residue.
    const twowaynorep::TableSums ts = twowaynorep::tableSums(x, n, k);
    const int e2 = 2 * ts.e;
    const double ssw = ts.rows + ts.residual;
    r.SSB = scaledOrNan(ts.cols, e2);
    r.SSW = scaledOrNan(ssw, e2);
    r.SSsubj = scaledOrNan(ts.rows, e2);
    r.SSerr = scaledOrNan(ts.residual, e2);
    r.dfb = k - 1;
    r.dfw = n * k - k;
    r.dfsubj = n - 1;
    r.dferr = r.dfw - r.dfsubj;
    const double msb = ts.cols / r.dfb, mserr = ts.residual / r.dferr;
    r.MSB = scaledOrNan(msb, e2);
    r.MSW = scaledOrNan(ssw / r.dfw, e2);
    r.MSsubj = scaledOrNan(ts.rows / r.dfsubj, e2);
    r.MSerr = scaledOrNan(mserr, e2);
    // An error of rounding residue alone measures nothing.
    const bool noError = !(r.dferr > 0) || anova::residueSquares(ts.residual, double(n) * k);
    if (!noError) {
        r.F = msb / mserr;
        r.p = anova::fprob(r.F, r.dfb, r.dferr);
    }
    r.leveneMeans = anova::levene(cols, false);
    r.leveneMedians = anova::levene(cols, true);
    // Tukey's Q on the scaled means and mean square (Q does not depend on the scale).
    TarrayD scaledMeans(means.size(), 0.0);
    for (int j = 1; j <= k; ++j) scaledMeans[j] = std::ldexp(means[j], -ts.e);
    r.tukey = pairwise::tukey(scaledMeans, k, noError ? NAN : mserr, n, r.dferr);
    return r;
}

double friedmanExactP(int k, int n, double chi2) {
    if (std::isnan(chi2)) return NAN;
    for (const friedmantables::Table& t : friedmantables::tables()) {
        if (t.k != k || t.n != n) continue;
        const double scale = 3.0 / (double(n) * k * (k + 1));
        auto x = [&](int i) { return scale * t.values[i].s4; };
        auto p = [&](int i) { return double(t.values[i].tail) / double(t.total); };
        const int last = t.size - 1;
        if (chi2 >= x(last)) return p(last);
        int c = 1;
        while (!(chi2 < x(c))) ++c;
        return p(c - 1) + (chi2 - x(c - 1)) * (p(c) - p(c - 1)) / (x(c) - x(c - 1));
    }
    return NAN;
}

bool hasExactTable(int k, int n) {
    for (const friedmantables::Table& t : friedmantables::tables())
        if (t.k == k && t.n == n) return true;
    return false;
}

FriedmanResult friedman(const TarrayDD& x, int n, int k, const Progress& progress) {
    FriedmanResult f;
    f.n = n;
    f.k = k;
    f.df = k - 1;
    f.exactTable = hasExactTable(k, n);

    // Ranks within each row, ties averaged.
    TarrayD R(std::size_t(k) + 1, 0.0), rank(std::size_t(k) + 1, 0.0), col(std::size_t(k) + 1, 0.0);
    double T = 0.0;
    for (int s = 1; s <= n; ++s) {
        for (int j = 1; j <= k; ++j) {
            rank[j] = x[s][j];
            col[j] = j;
        }
        heapsort2(k, rank, col);
        double t = 0.0;
        crank(k, rank, t);
        T += t;
        for (int j = 1; j <= k; ++j) R[std::size_t(col[j])] += rank[j];
    }
    const double dn = n, dk = k;
    double S = 0.0;
    for (int j = 1; j <= k; ++j)
        S += (R[j] - dn * (dk + 1.0) / 2.0) * (R[j] - dn * (dk + 1.0) / 2.0);
    f.chi2 = 12.0 * S / (dn * dk * (dk + 1.0));
    const double C = 1.0 - T / (dn * dk * (dk * dk - 1.0));
    if (C > 0.0) {
        f.chi2t = f.chi2 / C;
        f.chi2cc = std::max(
            0.0, 12.0 * (dk - 1.0) * dn * (S - 1.0) / (dn * dn * dk * (dk * dk - 1.0) + 24.0) / C);
        f.pAsymptotic = GAMMQ(f.df / 2.0, f.chi2cc / 2.0);
        f.pExact = friedmanExactP(k, n, f.chi2t);
    }

    f.wilcoxon = pairwise::newPairTable(k);
    const long long pairs = (long long)k * (k - 1) / 2;
    long long done = 0;
    for (int i = 1; i <= k; ++i)
        for (int j = 1; j < i; ++j) {
            double W = NAN, p = NAN;
            signedRankPair(x, n, i, j, W, p);
            pairwise::setPair(f.wilcoxon, i, j, p, W);
            reportProgress(progress, ++done, pairs);
        }
    pairwise::seqbonferroni(f.wilcoxon);
    return f;
}

}  // namespace onewayrepmeas
