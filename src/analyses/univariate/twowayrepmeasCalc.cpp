#include "analyses/univariate/twowayrepmeasCalc.h"

#include "analyses/univariate/anovaCalc.h"

#include <cmath>
#include <vector>

#include "core/centredsums.h"
#include "core/descriptive.h"

namespace twowayrepmeas {

TwoRepResult tworepanova(const Tmyarray& arr) {
    TwoRepResult t;
    const int M = arr.numrows;
    const int a = arr.numgroups1, b = arr.numgroups2, s = arr.numgroups3;
    t.M = M;
    t.a = a;
    t.b = b;
    t.s = s;
    const TarrayI* codes[3] = {&arr.group1nums, &arr.group2nums, &arr.group3nums};
    for (int i = 1; i <= M; ++i)
        for (const TarrayI* g : codes) {
            const int code = (*g)[std::size_t(i)];
            if (code == missinggroup || code < 1) {
                t.error = "Group column can not contain unknown values";
                return t;
            }
        }
    for (int i = 1; i <= M; ++i)
        if (arr.arr[i][1] == missing) {
            t.error = "Missing values not supported for repeated measures ANOVA";
            return t;
        }
    // Every subject once in every cell: as many rows as combinations, none of them twice.
    const long long combinations = (long long)a * b * s;
    bool complete = combinations == M;
    if (complete) {
        std::vector<char> seen(std::size_t(combinations), 0);
        for (int i = 1; i <= M && complete; ++i) {
            const long long key =
                (((long long)arr.group1nums[i] - 1) * b + arr.group2nums[i] - 1) * s +
                arr.group3nums[i] - 1;
            complete = !seen[std::size_t(key)];
            seen[std::size_t(key)] = 1;
        }
    }
    if (!complete) {
        t.error = "Each subject must have exactly one entry for each combination of levels";
        return t;
    }

    // The sums about the means on the values divided by a power of two: every F does not depend
    // on the scale, and the bracket terms [A] - C, ... of the totals lose every digit at a large
    // offset. With the means m_ab, m_ak, m_bk, m_a, m_b, m_k and m of the deviations:
    //   SS_A = bs sum (m_a - m)^2, SS_AB = s sum (m_ab - m_a - m_b + m)^2,
    //   SS_AS = b sum (m_ak - m_a - m_k + m)^2, SS_BS = a sum (m_bk - m_b - m_k + m)^2,
    //   SS_ABS = sum (x - m_ab - m_ak - m_bk + m_a + m_b + m_k - m)^2, SS_T = sum (x - m)^2,
    // the bracket forms in exact arithmetic for the complete design.
    std::vector<double> d(static_cast<std::size_t>(M));
    for (int i = 1; i <= M; ++i) d[std::size_t(i - 1)] = arr.arr[i][1];
    const ScaledColumn sc = scaledColumn(d.data(), M);
    TarrayDD Tab = newMatrix(a, b), Tak = newMatrix(a, s), Tbk = newMatrix(b, s);
    TarrayD Ta(std::size_t(a) + 1, 0.0), Tb(std::size_t(b) + 1, 0.0), Tk(std::size_t(s) + 1, 0.0);
    long double G = 0.0L;
    for (int i = 1; i <= M; ++i) {
        double& x = d[std::size_t(i - 1)];
        x = std::ldexp(x, -sc.e) - sc.mean;
        const int ga = arr.group1nums[i], gb = arr.group2nums[i], gk = arr.group3nums[i];
        Tab[ga][gb] += x;
        Tak[ga][gk] += x;
        Tbk[gb][gk] += x;
        Ta[ga] += x;
        Tb[gb] += x;
        Tk[gk] += x;
        G += x;
    }
    const double m = double(G / M);
    for (int p = 1; p <= a; ++p) Ta[p] /= double(b) * s;
    for (int q = 1; q <= b; ++q) Tb[q] /= double(a) * s;
    for (int k = 1; k <= s; ++k) Tk[k] /= double(a) * b;
    t.meang = newMatrix(a, b);
    for (int p = 1; p <= a; ++p)
        for (int q = 1; q <= b; ++q) {
            Tab[p][q] /= s;
            t.meang[p][q] = std::ldexp(sc.mean + Tab[p][q], sc.e);
        }
    for (int p = 1; p <= a; ++p)
        for (int k = 1; k <= s; ++k) Tak[p][k] /= b;
    for (int q = 1; q <= b; ++q)
        for (int k = 1; k <= s; ++k) Tbk[q][k] /= a;

    long double A = 0, B = 0, AB = 0, AS = 0, BS = 0, ABS = 0, T = 0;
    for (int p = 1; p <= a; ++p) A += (long double)(Ta[p] - m) * (Ta[p] - m);
    for (int q = 1; q <= b; ++q) B += (long double)(Tb[q] - m) * (Tb[q] - m);
    for (int p = 1; p <= a; ++p)
        for (int q = 1; q <= b; ++q) {
            const long double e = (long double)Tab[p][q] - Ta[p] - Tb[q] + m;
            AB += e * e;
        }
    for (int p = 1; p <= a; ++p)
        for (int k = 1; k <= s; ++k) {
            const long double e = (long double)Tak[p][k] - Ta[p] - Tk[k] + m;
            AS += e * e;
        }
    for (int q = 1; q <= b; ++q)
        for (int k = 1; k <= s; ++k) {
            const long double e = (long double)Tbk[q][k] - Tb[q] - Tk[k] + m;
            BS += e * e;
        }
    for (int i = 1; i <= M; ++i) {
        const int ga = arr.group1nums[i], gb = arr.group2nums[i], gk = arr.group3nums[i];
        const long double x = d[std::size_t(i - 1)];
        const long double e =
            x - Tab[ga][gb] - Tak[ga][gk] - Tbk[gb][gk] + Ta[ga] + Tb[gb] + Tk[gk] - m;
        ABS += e * e;
        T += (x - m) * (x - m);
    }
    const double ssA = double(A * b * s), ssB = double(B * a * s), ssAB = double(AB * s);
    const double ssAS = double(AS * b), ssBS = double(BS * a), ssABS = double(ABS);
    const int e2 = 2 * sc.e;
    t.SSA = scaledOrNan(ssA, e2);
    t.SSB = scaledOrNan(ssB, e2);
    t.SSAB = scaledOrNan(ssAB, e2);
    t.SSAS = scaledOrNan(ssAS, e2);
    t.SSBS = scaledOrNan(ssBS, e2);
    t.SSABS = scaledOrNan(ssABS, e2);
    t.SST = scaledOrNan(double(T), e2);
    t.dfA = a - 1;
    t.dfB = b - 1;
    t.dfAB = (a - 1) * (b - 1);
    t.dfAS = (a - 1) * (s - 1);
    t.dfBS = (b - 1) * (s - 1);
    t.dfABS = (a - 1) * (b - 1) * (s - 1);
    t.dfT = M - 1;
    const double msA = ssA / t.dfA, msB = ssB / t.dfB, msAB = ssAB / t.dfAB;
    const double msAS = ssAS / t.dfAS, msBS = ssBS / t.dfBS, msABS = ssABS / t.dfABS;
    t.MSA = scaledOrNan(msA, e2);
    t.MSB = scaledOrNan(msB, e2);
    t.MSAB = scaledOrNan(msAB, e2);
    t.MSAS = scaledOrNan(msAS, e2);
    t.MSBS = scaledOrNan(msBS, e2);
    t.MSABS = scaledOrNan(msABS, e2);
    // An error term of rounding residue measures nothing: its F and p are undefined.
    auto ratio = [](double ms, double msError, double ssError, double terms) {
        return anova::residueSquares(ssError, terms) ? NAN : ms / msError;
    };
    t.FA = ratio(msA, msAS, ssAS, double(a) * s);
    t.FB = ratio(msB, msBS, ssBS, double(b) * s);
    t.FAB = ratio(msAB, msABS, ssABS, M);
    t.pA = anova::fprob(t.FA, t.dfA, t.dfAS);
    t.pB = anova::fprob(t.FB, t.dfB, t.dfBS);
    t.pAB = anova::fprob(t.FAB, t.dfAB, t.dfABS);
    return t;
}

}  // namespace twowayrepmeas
