#include "analyses/diversity/divttestCalc.h"

#include "core/specfun.h"

namespace divttest {

SampleDiversity sampleDiversity(const TarrayD& x) {
    SampleDiversity s;
    for (std::size_t i = 1; i < x.size(); ++i)
        if (!isMissing(x[i])) s.N += x[i];
    const double N = s.N;
    // m: the mean of ln x over the individuals.
    double sp2 = 0.0, sp3 = 0.0, H = 0.0, m = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (isMissing(x[i])) continue;
        const double p = x[i] / N;
        sp2 += p * p;
        sp3 += p * p * p;
        if (p > 0) {
            ++s.S;
            H -= p * std::log(p);
            m += p * std::log(x[i]);
        }
    }
    // (sum x ln^2 x - (sum x ln x)^2/N)/N^2 as the sum of squares about m, which does not
    // cancel: a sample of one taxon has a variance of exactly 0.
    double ss = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (isMissing(x[i]) || !(x[i] / N > 0)) continue;
        const double d = std::log(x[i]) - m;
        ss += x[i] / N * d * d;
    }
    s.H = H;
    s.varH = ss / N + (s.S - 1) / (2.0 * N * N);
    s.D = sp2;
    const double n1 = N * (N - 1.0);
    s.varD =
        (4.0 * n1 * (N - 2.0) * sp3 + 2.0 * n1 * sp2 - 2.0 * n1 * (2.0 * N - 3.0) * sp2 * sp2) /
        (n1 * n1);
    return s;
}

IndexTest indexTtest(double a1, double V1, double N1, double a2, double V2, double N2) {
    IndexTest r;
    // A variance that overflows (a sample of fewer than one individual in all, whose N^2
    // underflows) gives no test: t would come out 0.
    if (!std::isfinite(V1 + V2)) return r;
    if (V1 + V2 <= 0.0) {
        r.zeroVariance = true;
        return r;
    }
    r.t = (a1 - a2) / std::sqrt(V1 + V2);
    r.df = (V1 + V2) * (V1 + V2) / (V1 * V1 / N1 + V2 * V2 / N2);
    // A sample without individuals has no index: no probability either.
    if (std::isfinite(r.t) && std::isfinite(r.df) && r.df > 0.0)
        r.p = betai(r.df / 2.0, 0.5, r.df / (r.df + r.t * r.t));
    return r;
}

Result divttests(const TarrayD& x1, const TarrayD& x2) {
    Result r;
    r.sample1 = sampleDiversity(x1);
    r.sample2 = sampleDiversity(x2);
    const SampleDiversity& a = r.sample1;
    const SampleDiversity& b = r.sample2;
    r.shannon = indexTtest(a.H, a.varH, a.N, b.H, b.varH, b.N);
    r.simpson = indexTtest(a.D, a.varD, a.N, b.D, b.varD, b.N);
    return r;
}

}  // namespace divttest
