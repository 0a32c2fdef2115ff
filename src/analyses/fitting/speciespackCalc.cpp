/*
 * Finds a start estimate for each taxon's Gaussian from moments of its data, refines it with the
 * minimiser, and samples the result for drawing. The fit first copies the gradient and its range
 * into the result, then gathers the usable pairs of one taxon at a time. NaN parameters mark a
 * taxon that could not be started, and a single predicate reads that mark both for the sampling
 * and for the refusal text.
 */
#include "analyses/fitting/speciespackCalc.h"

#include <algorithm>

#include "analyses/fitting/levenbergCalc.h"

namespace speciespack {

namespace {

constexpr int gaussianKind = 8;

// Fits one taxon to x[1..n], y[1..n]; a, b, c NaN when the start values are not defined.
void fittaxon(const TarrayD& x, const TarrayD& y, int n, levenberg::LmWork& work, double& a,
              double& b, double& c) {
    a = b = c = NAN;
    double top = -missing, sy = 0.0, sxy = 0.0;
    for (int i = 1; i <= n; ++i) {
        top = std::max(top, y[i]);
        sy += y[i];
        sxy += x[i] * y[i];
    }
    // A zero sum would make the weighted mean a division by zero, so the three parameters stay
    // NaN.
    if (n < 1 || sy == 0.0) return;
    const double centre = sxy / sy;
    int f = 0;
    double ss = 0.0;
    for (int i = 1; i <= n; ++i)
        if (y[i] > 0.0) {
            ++f;
            ss += (x[i] - centre) * (x[i] - centre);
        }
    if (f == 0) return;
    // With x = 1, 2, 3 and y = 1, 2, 1 the start is top 2, centre 8 / 4 = 2 and width sqrt(2 / 3),
    // about 0.816.
    const double width = std::sqrt(ss / f);
    // Written as a negated comparison so that a NaN width is rejected along with a zero one.
    if (!(width > 0.0) || !std::isfinite(centre) || !std::isfinite(width)) return;
    double par[3] = {top, centre, width};
    levenberg::lmcontrol control = levenberg::lmcontroldefault;
    levenberg::lmstatus status;
    // par goes in as the start and comes back as the fit; status is not read, so whatever par then
    // holds becomes the taxon's result.
    levenberg::lmminimize(3, par, x, y, n, gaussianKind, control, status, false, work);
    a = par[0];
    b = par[1];
    c = par[2];
}

}  // namespace

Result compute(const TarrayDD& arr, int M, int N) {
    Result r;
    r.M = M;
    r.N = N;
    r.tvec.assign(std::size_t(M) + 1, 0.0);
    r.avec.assign(std::size_t(N) + 1, 0.0);
    r.bvec.assign(std::size_t(N) + 1, 0.0);
    r.cvec.assign(std::size_t(N) + 1, 0.0);
    for (int i = 1; i <= M; ++i) {
        const double t = arr[i][1];
        r.tvec[i] = t;
        if (isMissing(t)) continue;
        r.minx = std::min(r.minx, t);
        r.maxx = std::max(r.maxx, t);
        r.hasRange = true;
    }
    // These buffers serve all taxa in turn. Only entries 1..n belong to the current taxon; entries
    // past n may be left over from an earlier one.
    TarrayD x(std::size_t(M) + 1, 0.0), y(std::size_t(M) + 1, 0.0);
    levenberg::LmWork work;
    for (int j = 1; j <= N; ++j) {
        int n = 0;
        for (int i = 1; i <= M; ++i) {
            const double v = arr[i][j + 1];
            if (isMissing(r.tvec[i]) || isMissing(v)) continue;
            ++n;
            x[n] = r.tvec[i];
            y[n] = v;
        }
        fittaxon(x, y, n, work, r.avec[j], r.bvec[j], r.cvec[j]);
    }
    return r;
}

bool hasCurve(const Result& r, int s) {
    const double a = r.avec[s], b = r.bvec[s], c = r.cvec[s];
    // curve divides by c squared, hence the test for zero; a negative c passes.
    return r.hasRange && std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && c != 0.0;
}

bool curve(const Result& r, int s, TarrayD& x, TarrayD& y) {
    if (!hasCurve(r, s)) return false;
    const double a = r.avec[s], b = r.bvec[s], c = r.cvec[s];
    x.assign(curvePoints + 1, 0.0);
    y.assign(curvePoints + 1, 0.0);
    for (int i = 1; i <= curvePoints; ++i) {
        // i = 1 gives minx and i = 200 gives maxx. The real factor comes first, so the division by
        // 199 is not an integer one.
        x[i] = r.minx + (r.maxx - r.minx) * (i - 1) / (curvePoints - 1);
        y[i] = a * std::exp(-(x[i] - b) * (x[i] - b) / (2.0 * c * c));
    }
    return true;
}

QString checkFitted(const Result& r) {
    for (int s = 1; s <= r.N; ++s)
        if (hasCurve(r, s)) return QString();
    return QStringLiteral(
        "No taxon can be fitted: a Gaussian curve needs positive abundances at two or more "
        "different gradient values");
}

}  // namespace speciespack
