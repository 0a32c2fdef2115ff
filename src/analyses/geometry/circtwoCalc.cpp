#include "analyses/geometry/circtwoCalc.h"

#include <cmath>

#include "core/constants.h"
#include "core/descriptive.h"
#include "core/roots.h"
#include "core/specfun.h"

namespace circtwo {

double A(double x) {
    return std::exp(lnbessi1(x) - lnbessi0(x));
}

double fx(double x, double r, double /*n*/) {
    return r - A(x);
}

double rtbis(double x1, double x2, double xacc, double r, double n) {
    return roots::rtbis([r, n](double x) { return fx(x, r, n); }, x1, x2, xacc,
                        roots::BisectOptions());
}

CirctwoResult circtwo(const TarrayD& vec1, const TarrayD& vec2, bool axial) {
    CirctwoResult r;
    const int m = axial ? 2 : 1;
    const int n1 = sizeOf(vec1), n2 = sizeOf(vec2);
    r.n1 = n1;
    r.n2 = n2;
    if (n1 < 1 || n2 < 1) return r;
    const int N = n1 + n2;
    const int k = 2;

    double S[2] = {0, 0}, C[2] = {0, 0};
    for (int j = 0; j < 2; ++j) {
        const TarrayD& v = j == 0 ? vec1 : vec2;
        for (std::size_t i = 1; i < v.size(); ++i) {
            const double a = m * v[i] * pi / 180;
            S[j] += std::sin(a);
            C[j] += std::cos(a);
        }
    }
    const auto direction = [&](int j) {
        double a = std::atan2(S[j], C[j]);
        if (a < 0) a += 2 * pi;
        return a * 180 / (m * pi);
    };
    r.mean1 = direction(0);
    r.mean2 = direction(1);
    r.R1 = std::sqrt(S[0] * S[0] + C[0] * C[0]);
    r.R2 = std::sqrt(S[1] * S[1] + C[1] * C[1]);

    const double Rw = (r.R1 + r.R2) / N;
    const double halfN = N / 2.0;
    double kappa = rtbis(0.0001, 2000, 0.0001, Rw, halfN);
    if (halfN <= 15 && kappa >= 2)
        kappa = kappa * std::pow(halfN - 1, 3) / (std::pow(halfN, 3) + 1);
    r.kappa = kappa;

    // Watson-Williams: F of the between- and within-sample resultant lengths, corrected for the
    // concentration. When every angle of both samples coincides with its sample's mean the
    // within term vanishes and F has no value.
    r.R = std::sqrt((S[0] + S[1]) * (S[0] + S[1]) + (C[0] + C[1]) * (C[0] + C[1]));
    const double within = N - r.R1 - r.R2;
    if (within > 1e-9 * N) {
        double F = (N - k) * (r.R1 + r.R2 - r.R) / ((k - 1) * within);
        if (F < 0) F = 0;  // rounding when both means coincide
        const double RN = r.R / N;
        if (RN < 0.45)
            F /= 1 - kappa * kappa / 8 + k / (2 * N * kappa * kappa);
        else if (RN < 0.95)
            F *= 1 + 3 / (8 * kappa);
        r.F = F;
        r.p = betai((N - k) / 2.0, (k - 1) / 2.0, (N - k) / ((N - k) + (k - 1) * F));
    }

    // Mardia-Watson-Wheeler: uniform scores of the pooled, sorted sample.
    TarrayD angles(std::size_t(N) + 1, 0.0), labels(std::size_t(N) + 1, 0.0);
    for (int i = 1; i <= N; ++i) {
        const bool first = i <= n1;
        double a = m * (first ? vec1[std::size_t(i)] : vec2[std::size_t(i - n1)]) * pi / 180;
        // A far angle is reduced at once: whole turns subtracted one at a time would take
        // forever (or, past 2^53 turns, never change it).
        if (std::fabs(a) > 64 * pi) a = std::fmod(a, 2 * pi);
        while (a >= 2 * pi) a -= 2 * pi;
        while (a < 0) a += 2 * pi;
        angles[std::size_t(i)] = a;
        labels[std::size_t(i)] = first ? 0 : 1;
    }
    heapsort2(N, angles, labels);
    double c1 = 0, s1 = 0, c2 = 0, s2 = 0;
    for (int l = 1; l <= N; ++l) {
        const double score = 2 * pi * l / N;
        if (labels[std::size_t(l)] == 0) {
            c1 += std::cos(score);
            s1 += std::sin(score);
        } else {
            c2 += std::cos(score);
            s2 += std::sin(score);
        }
    }
    r.W = 2 * ((c1 * c1 + s1 * s1) / n1 + (c2 * c2 + s2 * s2) / n2);
    r.pW = GAMMQ(1, r.W / 2);
    return r;
}

}  // namespace circtwo
