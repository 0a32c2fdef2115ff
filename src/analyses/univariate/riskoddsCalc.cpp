/*
 * Computes the effect measures of a single 2 x 2 table and a combined test over a stack of such
 * tables. Neither function checks its cells: riskodds divides by both row sums, so empty rows must
 * be refused before the call.
 */
#include "analyses/univariate/riskoddsCalc.h"

#include "core/specfun.h"

namespace riskodds {

namespace {
double twoTailedP(double z) {
    return erfcc(std::fabs(z) / std::sqrt(2.0));
}
}  // namespace

RiskOdds riskodds(double a, double b, double c, double d) {
    RiskOdds r;
    const double N1 = a + b, N2 = c + d;
    const double p1 = a / N1, p2 = c / N2;
    r.rd = p1 - p2;
    const double su = std::sqrt(p1 * (1 - p1) / N1 + p2 * (1 - p2) / N2);
    r.rdLow = r.rd - 1.96 * su;
    r.rdHigh = r.rd + 1.96 * su;
    const double pbar = (a + c) / (N1 + N2);
    // The pooled error assumes one common proportion, while su keeps each group's own. Cells 10 10
    // / 5 15 give rd = 0.25, su = 0.148 and sp = 0.153, so z is 1.69 unpooled and 1.63 pooled.
    const double sp = std::sqrt((1 / N1 + 1 / N2) * pbar * (1 - pbar));
    r.zPooled = r.rd / sp;
    r.pPooled = twoTailedP(r.zPooled);
    r.zUnpooled = r.rd / su;
    r.pUnpooled = twoTailedP(r.zUnpooled);

    r.rr = p1 / p2;
    double s = std::sqrt(1 / a - 1 / N1 + 1 / c - 1 / N2);
    // Dividing and multiplying by E is log(rr) -/+ 1.96 s taken back from the log scale, so the
    // limits are not symmetric about the ratio.
    double E = std::exp(1.96 * s);
    r.rrLow = r.rr / E;
    r.rrHigh = r.rr * E;
    r.zRR = std::log(r.rr) / s;
    r.pRR = twoTailedP(r.zRR);

    r.oddsRatio = a * d / (c * b);
    s = std::sqrt(1 / a + 1 / b + 1 / c + 1 / d);
    E = std::exp(1.96 * s);
    r.orLow = r.oddsRatio / E;
    r.orHigh = r.oddsRatio * E;
    r.zOR = std::log(r.oddsRatio) / s;
    r.pOR = twoTailedP(r.zOR);
    return r;
}

MantelCochran mantelcochran(const TarrayDD& arr, int numrows) {
    MantelCochran m;
    double S = 0, V = 0, num = 0, den = 0;
    // An unpaired last row is ignored: 5 rows give 2 strata.
    for (int s = 1; 2 * s <= numrows; ++s) {
        const double A = arr[2 * s - 1][1], B = arr[2 * s - 1][2];
        const double C = arr[2 * s][1], D = arr[2 * s][2];
        const double T = A + B + C + D;
        if (T <= 1) continue;
        // Observed A less its expectation from the margins: 10 10 / 5 15 adds 10 - 20 * 15 / 40 =
        // 2.5.
        S += A - (A + B) * (A + C) / T;
        V += (A + B) * (A + C) * (B + D) * (C + D) / (T * T * T - T * T);
        num += A * D / T;
        den += B * C / T;
    }
    m.S = S;
    m.V = V;
    const double corrected = std::fabs(S) >= 0.5 ? std::fabs(S) - 0.5 : std::fabs(S);
    m.chi2 = corrected * corrected / V;
    m.p = GAMMQ(0.5, m.chi2 / 2);
    m.oddsRatio = num / den;
    return m;
}

}  // namespace riskodds
