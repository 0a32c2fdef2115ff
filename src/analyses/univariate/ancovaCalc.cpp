#include "analyses/univariate/ancovaCalc.h"

#include <algorithm>

#include "core/specfun.h"

namespace ancova {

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
    TarrayD xmeans(g1, NAN);
    double Wxx = 0, Wyy = 0, Wxy = 0, R = 0;
    double Tx = 0, Ty = 0, Txx = 0, Tyy = 0, Txy = 0;
    int N = 0;
    for (int g = 1; g <= G; ++g) {
        const Group& gr = groups[std::size_t(g - 1)];
        const int n = gr.n;
        double Sx = 0, Sy = 0, Sxx = 0, Syy = 0, Sxy = 0;
        for (int i = 1; i <= n; ++i) {
            Sx += gr.x[i];
            Sy += gr.y[i];
            Sxx += gr.x[i] * gr.x[i];
            Syy += gr.y[i] * gr.y[i];
            Sxy += gr.x[i] * gr.y[i];
        }
        const double cxx = n > 0 ? Sxx - Sx * Sx / n : 0;
        const double cyy = n > 0 ? Syy - Sy * Sy / n : 0;
        const double cxy = n > 0 ? Sxy - Sx * Sy / n : 0;
        Wxx += cxx;
        Wyy += cyy;
        Wxy += cxy;
        Tx += Sx;
        Ty += Sy;
        Txx += Sxx;
        Tyy += Syy;
        Txy += Sxy;
        N += n;
        if (cxx == 0) {
            r.error = "Group contains all equal x values";
            return r;
        }
        if (Wyy - Wxy * Wxy / Wxx == 0) {
            r.error = "Group contains all equal y values";
            return r;
        }
        R += cxy * cxy / cxx;
        const double b = cxy / cxx;
        r.slopes[g] = b;
        r.intercepts[g] = Sy / n - b * Sx / n;
        r.xmin[g] = *std::min_element(gr.x.begin() + 1, gr.x.begin() + n + 1);
        r.xmax[g] = *std::max_element(gr.x.begin() + 1, gr.x.begin() + n + 1);
        r.means[g] = Sy / n;
        xmeans[g] = Sx / n;
    }
    r.N = N;
    const double txx = Txx - Tx * Tx / N, tyy = Tyy - Ty * Ty / N, txy = Txy - Tx * Ty / N;
    r.ssTotal = tyy - txy * txy / txx;
    r.ssError = Wyy - Wxy * Wxy / Wxx;
    r.ssMeans = r.ssTotal - r.ssError;
    r.dfMeans = G - 1;
    r.dfError = N - G - 1;
    r.msMeans = r.ssMeans / r.dfMeans;
    r.msError = r.ssError / r.dfError;
    r.F = r.msMeans / r.msError;
    const double d = r.dfError, k = G - 1;
    if (d > 0) r.p = betai(d / 2, k / 2, d / (d + k * r.F));
    r.bwg = Wxy / Wxx;
    const double ssSlopes = R - Wxy * Wxy / Wxx;
    const double d2 = N - 2 * G;
    r.Fslopes = (ssSlopes / k) / ((r.ssError - ssSlopes) / d2);
    if (d2 > 0) r.pSlopes = betai(d2 / 2, k / 2, d2 / (d2 + k * r.Fslopes));
    const double xbar = Tx / N;
    for (int g = 1; g <= G; ++g) r.adjMeans[g] = r.means[g] - (xmeans[g] - xbar) * r.bwg;
    return r;
}

}  // namespace ancova
