#include "analyses/univariate/ancovaCalc.h"

#include <algorithm>

#include "analyses/univariate/anovaCalc.h"
#include "core/centredsums.h"
#include "core/descriptive.h"
#include "core/specfun.h"

namespace ancova {

namespace {

// One group's sums about its means, brought to the common scale 2^ex, 2^ey of all groups.
struct GroupSums {
    double mx = 0, my = 0, sxx = 0, syy = 0, sxy = 0;
};

GroupSums onCommonScale(const CentredSums& c, int ex, int ey) {
    GroupSums g;
    const int dx = c.x.e - ex, dy = c.y.e - ey;
    g.mx = std::ldexp(c.x.mean, dx);
    g.my = std::ldexp(c.y.mean, dy);
    g.sxx = std::ldexp(c.sxx, 2 * dx);
    g.syy = std::ldexp(c.syy, 2 * dy);
    g.sxy = std::ldexp(c.sxy, dx + dy);
    return g;
}

// The magnitude of the rounding that residual sums of squares carry from a group's values, on
// the common scale. A residual sum Syy - Sxy^2/Sxx about a line of slope b through the means
// (mx, my) carries each value's own rounding through its residual e = dy - b dx: 2 |e| |y| from
// y and 2 |b e| |x| from x (a rounding of the means shifts every residual alike and cancels, as
// the residuals sum to 0), and the sums' own rounding, Syy + b^2 Sxx + 2 |b| |Sxy|. The
// difference of two such sums about lines 1 and 2 carries 2 |e1 - e2| |y| + 2 |b1 e1 - b2 e2| |x|
// and both sums' own. Values near 1.7E9 a millisecond from their line carry the rounding of
// 1.7E9 times that millisecond, not that of 1.7E9 times their spread.
struct Line {
    double mx = 0, my = 0, b = 0;
};

double sumsRounding(double syy, double sxx, double sxy, double b) {
    return syy + b * b * sxx + 2.0 * std::fabs(b) * std::fabs(sxy);
}

double differenceRounding(const Group& gr, int ex, int ey, const Line& one, const Line* two) {
    const PowerOfTwo downX(ex), downY(ey);
    double values = 0, own = 0;
    for (int pass = 0; pass < (two ? 2 : 1); ++pass) {
        const Line& l = pass == 0 ? one : *two;
        double syy = 0, sxx = 0, sxy = 0;
        for (int i = 1; i <= gr.n; ++i) {
            const double dx = downX(gr.x[std::size_t(i)]) - l.mx;
            const double dy = downY(gr.y[std::size_t(i)]) - l.my;
            syy += dy * dy;
            sxx += dx * dx;
            sxy += dx * dy;
        }
        own += sumsRounding(syy, sxx, sxy, l.b);
    }
    for (int i = 1; i <= gr.n; ++i) {
        const double x = downX(gr.x[std::size_t(i)]), y = downY(gr.y[std::size_t(i)]);
        const double e1 = (y - one.my) - one.b * (x - one.mx);
        const double e2 = two ? (y - two->my) - two->b * (x - two->mx) : 0.0;
        const double b2 = two ? two->b : 0.0;
        values +=
            std::fabs(e1 - e2) * std::fabs(y) + std::fabs(one.b * e1 - b2 * e2) * std::fabs(x);
    }
    return 2.0 * values + own;
}

double residualRounding(const Group& gr, int ex, int ey, double mx, double my, double b) {
    return differenceRounding(gr, ex, ey, Line{mx, my, b}, nullptr);
}

}  // namespace

Result ancova(const std::vector<Group>& groups) {
    Result r;
    const int G = int(groups.size());
    r.G = G;
    const std::size_t g1 = std::size_t(G) + 1;
    r.intercepts.assign(g1, NAN);
    r.slopes.assign(g1, NAN);
    r.xmin.assign(g1, NAN);
    r.xmax.assign(g1, NAN);
    r.means.assign(g1, NAN);
    r.adjMeans.assign(g1, NAN);
    // The sums of every group about its own means, each on its columns divided by a power of two
    // (centredSums), then brought to the largest of those powers, so that the within-group and
    // total sums neither lose their digits at a large offset nor overflow at extreme magnitudes.
    // Every F does not depend on the scale; sums and means in the data's units are the scaled
    // ones times 2^(2 ey) or 2^ey.
    std::vector<CentredSums> sums(static_cast<std::size_t>(G));
    int ex = -100000, ey = -100000;
    for (int g = 1; g <= G; ++g) {
        const Group& gr = groups[std::size_t(g - 1)];
        CentredSums& c = sums[std::size_t(g - 1)];
        c = centredSums(gr.x, gr.y, gr.n);
        if (gr.n < 1) continue;
        ex = std::max(ex, c.x.e);
        ey = std::max(ey, c.y.e);
    }
    std::vector<GroupSums> scaled(static_cast<std::size_t>(G));
    double Wxx = 0, Wyy = 0, Wxy = 0, R = 0, Sx = 0, Sy = 0;
    int N = 0;
    for (int g = 1; g <= G; ++g) {
        const Group& gr = groups[std::size_t(g - 1)];
        const int n = gr.n;
        const CentredSums& c = sums[std::size_t(g - 1)];
        GroupSums& s = scaled[std::size_t(g - 1)];
        if (n > 0) s = onCommonScale(c, ex, ey);
        Wxx += s.sxx;
        Wyy += s.syy;
        Wxy += s.sxy;
        Sx += n * s.mx;
        Sy += n * s.my;
        N += n;
        if (!c.xVaries) {
            r.error = "Group contains all equal x values";
            return r;
        }
        // Points on lines of one slope leave a residual sum of rounding residue alone: within the
        // rounding that the values carry into the sums (not a fraction of the sums, which at
        // time stamps with milliseconds is wider than what they measure).
        double pooledRounding = 0.0;
        for (int h = 1; h <= g; ++h) {
            const GroupSums& sh = scaled[std::size_t(h - 1)];
            pooledRounding +=
                residualRounding(groups[std::size_t(h - 1)], ex, ey, sh.mx, sh.my, Wxy / Wxx);
        }
        if (anova::residueDifference(Wyy - Wxy * Wxy / Wxx, pooledRounding)) {
            r.error = "Group contains all equal y values";
            return r;
        }
        R += s.sxy * s.sxy / s.sxx;
        r.slopes[g] = c.slope();
        r.means[g] = c.meanY();
        r.intercepts[g] = r.means[g] - r.slopes[g] * c.meanX();
        r.xmin[g] = *std::min_element(gr.x.begin() + 1, gr.x.begin() + n + 1);
        r.xmax[g] = *std::max_element(gr.x.begin() + 1, gr.x.begin() + n + 1);
    }
    r.N = N;
    // Totals about the grand means: the within-group sums and the group means' spread.
    const double mx = Sx / N, my = Sy / N;
    double txx = Wxx, tyy = Wyy, txy = Wxy;
    for (int g = 1; g <= G; ++g) {
        const GroupSums& s = scaled[std::size_t(g - 1)];
        const double n = groups[std::size_t(g - 1)].n;
        txx += n * (s.mx - mx) * (s.mx - mx);
        tyy += n * (s.my - my) * (s.my - my);
        txy += n * (s.mx - mx) * (s.my - my);
    }
    const double ssTotal = tyy - txy * txy / txx;
    const double ssError = Wyy - Wxy * Wxy / Wxx;
    // The rounding each residual sum carries: about the pooled slope within the groups, about
    // the total slope around the grand means, and about each group's own slope.
    const double bwg = Wxy / Wxx;
    double errorRounding = 0.0, separateRounding = 0.0, totalRounding = 0.0, slopesRounding = 0.0;
    for (int g = 1; g <= G; ++g) {
        const Group& gr = groups[std::size_t(g - 1)];
        const GroupSums& s = scaled[std::size_t(g - 1)];
        const Line pooled{s.mx, s.my, bwg}, own{s.mx, s.my, s.sxy / s.sxx};
        errorRounding += differenceRounding(gr, ex, ey, pooled, nullptr);
        separateRounding += differenceRounding(gr, ex, ey, own, nullptr);
        slopesRounding += differenceRounding(gr, ex, ey, pooled, &own);
        totalRounding += residualRounding(gr, ex, ey, mx, my, txy / txx);
    }
    // A difference of two sums that is rounding residue is 0 (equal adjusted means), not a
    // negative sum or an F of residue.
    const double ssMeansDiff = ssTotal - ssError;
    const double ssMeans =
        anova::residueDifference(ssMeansDiff, totalRounding + errorRounding) ? 0.0 : ssMeansDiff;
    const int e2 = 2 * ey;
    r.ssTotal = scaledOrNan(ssTotal, e2);
    r.ssError = scaledOrNan(ssError, e2);
    r.ssMeans = scaledOrNan(ssMeans, e2);
    r.dfMeans = G - 1;
    r.dfError = N - G - 1;
    const double msMeans = ssMeans / r.dfMeans, msError = ssError / r.dfError;
    r.msMeans = scaledOrNan(msMeans, e2);
    r.msError = scaledOrNan(msError, e2);
    r.F = msMeans / msError;
    const double d = r.dfError, k = G - 1;
    if (d > 0) r.p = betai(d / 2, k / 2, d / (d + k * r.F));
    r.bwg = scaledOrNan(bwg, ey - ex);
    // Each group's own line leaves ssError - ssSlopes; when that is rounding residue, the test
    // has no error to measure the slopes' differences against.
    const double ssSlopesDiff = R - Wxy * Wxy / Wxx;
    const double ssSlopes =
        anova::residueDifference(ssSlopesDiff, slopesRounding) ? 0.0 : ssSlopesDiff;
    const double d2 = N - 2 * G;
    if (!anova::residueDifference(ssError - ssSlopes, separateRounding)) {
        r.Fslopes = (ssSlopes / k) / ((ssError - ssSlopes) / d2);
        if (d2 > 0) r.pSlopes = betai(d2 / 2, k / 2, d2 / (d2 + k * r.Fslopes));
    }
    for (int g = 1; g <= G; ++g) {
        const GroupSums& s = scaled[std::size_t(g - 1)];
        r.adjMeans[g] = std::ldexp(s.my - (s.mx - mx) * bwg, ey);
    }
    return r;
}

}  // namespace ancova
