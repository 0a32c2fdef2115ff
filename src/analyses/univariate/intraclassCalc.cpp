#include "analyses/univariate/intraclassCalc.h"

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

    double G = 0.0, sumsq = 0.0, rowss = 0.0, colss = 0.0;
    for (int i = 1; i <= n; ++i) {
        double row = 0.0;
        for (int j = 1; j <= k; ++j) {
            row += x[i][j];
            sumsq += x[i][j] * x[i][j];
        }
        G += row;
        rowss += row * row;
    }
    for (int j = 1; j <= k; ++j) {
        double col = 0.0;
        for (int i = 1; i <= n; ++i) col += x[i][j];
        colss += col * col;
    }
    const double C = G * G / N;
    const double ssTotal = sumsq - C;
    const double ssCases = rowss / k - C;
    const double ssRaters = colss / n - C;
    const double ssResidual = ssTotal - ssCases - ssRaters;
    if (ssResidual <= 0.0) {
        r.error = "Zero error sum-of-squares, can not continue";
        return r;
    }
    r.ssTotal = ssTotal;
    r.ssCases = ssCases;
    r.ssRaters = ssRaters;
    r.ssResidual = ssResidual;
    r.ssWithin = ssTotal - ssCases;

    const double dn = n, dk = k;
    const double JMS = ssRaters / (dk - 1.0);
    const double BMS = ssCases / (dn - 1.0);
    const double WMS = r.ssWithin / (N - dn);
    const double EMS = ssResidual / ((dn - 1.0) * (dk - 1.0));
    r.JMS = JMS;
    r.BMS = BMS;
    r.WMS = WMS;
    r.EMS = EMS;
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
