/*
 * Tests one observed proportion against a hypothetical one and gives its exact and normal 95%
 * intervals. readProportionInput checks the typed texts first; proportionTest relies on its
 * ranges.
 */
#include "analyses/univariate/proportionCalc.h"

#include <QLocale>

#include "core/distributions.h"
#include "core/numtext.h"
#include "core/specfun.h"

namespace proportion {

void clopperPearson(double d, double n, double& lower, double& upper) {
    // At d = 0 the first df would be 0, at d = n the second one below, so those limits are set
    // directly. For d = 3, n = 10 the df are 6 and 16 here, 8 and 14 for the upper limit.
    if (d == 0) {
        lower = 0;
    } else {
        const double F = fdtri(2.0 * d, 2.0 * (n - d + 1), 0.975);
        lower = 1 / (1 + (n - d + 1) / (F * d));
    }
    if (d == n) {
        upper = 1;
    } else {
        const double F = fdtri(2.0 * (d + 1), 2.0 * (n - d), 0.025);
        upper = 1 / (1 + (n - d) / (F * (d + 1)));
    }
}

double roundedCount(double p, double n) {
    return std::nearbyint(p * n);  // the default rounding mode: halves to even
}

ProportionInput readProportionInput(const QString& obs, const QString& n, const QString& hyp) {
    const QString obsLine = "Invalid value for observed proportion<br>";
    const QString hypLine = "Invalid value for hypothetical proportion<br>";
    const QString nLine = "Invalid value for sample size N<br>";
    ProportionInput in;
    auto refused = [&in](const QString& line) {
        in.error = line;
        return in;
    };
    if (!tryStrToFloat(obs, in.phat)) return refused(obsLine);
    if (!tryStrToFloat(hyp, in.p0)) return refused(hypLine);
    bool ok = false;
    in.N = QLocale().toInt(n.trimmed(), &ok);
    if (!ok) return refused(nLine);
    if (in.phat < 0 || in.phat > 1) return refused(obsLine);
    // The ends are excluded because p0(1 - p0) is a divisor in z; phat may be 0 or 1.
    if (in.p0 <= 0 || in.p0 >= 1) return refused(hypLine);
    if (in.N <= 1) return refused(nLine);
    return in;
}

ProportionResult proportionTest(double phat, int N, double p0) {
    ProportionResult r;
    r.phat = phat;
    r.p0 = p0;
    r.N = N;
    const double d = roundedCount(phat, N);
    // The error comes from p0 here but from phat in h below. With phat = 0.6, N = 100, p0 = 0.5, z
    // = 0.1/0.05 = 2 and p is about 0.046.
    r.z = (phat - p0) / std::sqrt(p0 * (1 - p0) / N);
    r.p = erfcc(std::fabs(r.z) / std::sqrt(2.0));
    clopperPearson(d, N, r.exactLow, r.exactHigh);
    const double h = 1.96 * std::sqrt(phat * (1 - phat) / N);
    r.normalLow = phat - h;
    r.normalHigh = phat + h;
    return r;
}

}  // namespace proportion
