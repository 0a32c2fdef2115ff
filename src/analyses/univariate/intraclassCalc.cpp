#include "analyses/univariate/intraclassCalc.h"

#include "analyses/univariate/anovaCalc.h"
#include "analyses/univariate/twowaynorepCalc.h"
#include "core/descriptive.h"
#include "core/distributions.h"

namespace intraclass {

namespace {

// The F value whose upper tail is 0.025.
double F(double a, double b) {
    return fdtri(a, b, 0.025);
}

}  // namespace

IccResult coefficients(const TarrayDD& x, int n, int k) {
    IccResult r;
    if (n < 2 || k < 2) {
        r.error = "At least 2 rows and 2 columns required";
        return r;
    }
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= k; ++j)
            if (isMissing(x[i][j])) {
                r.error = "Missing values not supported";
                return r;
            }
    r.n = n;
    r.k = k;
    const double N = double(n) * k;

    // The sums about the means on the values divided by a power of two (tableSums): the
    // coefficients, F ratios and intervals do not depend on the scale and are formed from the
    // scaled mean squares; the table's sums and mean squares are given in the data's units.
    const twowaynorep::TableSums s = twowaynorep::tableSums(x, n, k);
    if (anova::residueSquares(s.residual, N)) {
        r.error = "Zero error sum-of-squares, can not continue";
        return r;
    }
    const int e2 = 2 * s.e;
    // Within cases: sum (x - row mean)^2, the raters' and the residual sums.
    const double ssWithin = s.cols + s.residual;
    r.ssTotal = scaledOrNan(s.total, e2);
    r.ssCases = scaledOrNan(s.rows, e2);
    r.ssRaters = scaledOrNan(s.cols, e2);
    r.ssResidual = scaledOrNan(s.residual, e2);
    r.ssWithin = scaledOrNan(ssWithin, e2);

    const double dn = n, dk = k;
    const double JMS = s.cols / (dk - 1.0);
    const double BMS = s.rows / (dn - 1.0);
    const double WMS = ssWithin / (N - dn);
    const double EMS = s.residual / ((dn - 1.0) * (dk - 1.0));
    r.JMS = scaledOrNan(JMS, e2);
    r.BMS = scaledOrNan(BMS, e2);
    r.WMS = scaledOrNan(WMS, e2);
    r.EMS = scaledOrNan(EMS, e2);
    r.Fraters = JMS / EMS;
    r.Fcases = BMS / EMS;

    auto& icc = r.icc;
    icc[icc11] = (BMS - WMS) / (BMS + (dk - 1.0) * WMS);
    icc[icc1k] = (BMS - WMS) / BMS;
    icc[icc21] = (BMS - EMS) / (BMS + (dk - 1.0) * EMS + dk * (JMS - EMS) / dn);
    icc[icc2k] = (BMS - EMS) / (BMS + (JMS - EMS) / dn);
    icc[icc31] = (BMS - EMS) / (BMS + (dk - 1.0) * EMS);
    icc[icc3k] = (BMS - EMS) / BMS;

    // Models 1 and 3: from the observed F ratio and its quantiles.
    auto fromF = [&](Coefficient single, Coefficient mean, double Fobs, double df1, double df2) {
        const double FL = Fobs / F(df1, df2);
        const double FU = Fobs * F(df2, df1);
        r.lower[single] = (FL - 1.0) / (FL + dk - 1.0);
        r.upper[single] = (FU - 1.0) / (FU + dk - 1.0);
        r.lower[mean] = 1.0 - 1.0 / FL;
        r.upper[mean] = 1.0 - 1.0 / FU;
    };
    fromF(icc11, icc1k, BMS / WMS, dn - 1.0, dn * (dk - 1.0));
    fromF(icc31, icc3k, BMS / EMS, dn - 1.0, (dn - 1.0) * (dk - 1.0));

    // Model 2: Satterthwaite's degrees of freedom for the denominator.
    const double rho = icc[icc21];
    const double Fj = JMS / EMS;
    const double a = dk * rho * Fj;
    const double c = dk * rho;
    const double z = dn * (1.0 + (dk - 1.0) * rho);
    const double nu = (z + a - c) * (z + a - c) * (dn - 1.0) * (dk - 1.0) /
                      ((dn - 1.0) * a * a + (z - c) * (z - c));
    const double Fstar = F(dn - 1.0, nu);
    const double Fstar2 = F(nu, dn - 1.0);
    const double lo =
        dn * (BMS - Fstar * EMS) / (Fstar * (dk * JMS + (dk * dn - dk - dn) * EMS) + dn * BMS);
    const double hi =
        dn * (Fstar2 * BMS - EMS) / (dk * JMS + (dk * dn - dk - dn) * EMS + dn * Fstar2 * BMS);
    r.lower[icc21] = lo;
    r.upper[icc21] = hi;
    r.lower[icc2k] = dk * lo / (1.0 + (dk - 1.0) * lo);
    r.upper[icc2k] = dk * hi / (1.0 + (dk - 1.0) * hi);
    return r;
}

}  // namespace intraclass
