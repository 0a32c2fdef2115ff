#include "analyses/univariate/twowayrepmeasCalc.h"

#include "analyses/univariate/anovaCalc.h"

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

    TarrayDD Tab = newMatrix(a, b), Tak = newMatrix(a, s), Tbk = newMatrix(b, s);
    double Y = 0.0, sum = 0.0;
    for (int i = 1; i <= M; ++i) {
        const double x = arr.arr[i][1];
        const int ga = arr.group1nums[i], gb = arr.group2nums[i], gk = arr.group3nums[i];
        Tab[ga][gb] += x;
        Tak[ga][gk] += x;
        Tbk[gb][gk] += x;
        Y += x * x;
        sum += x;
    }
    TarrayD Ta(std::size_t(a) + 1, 0.0), Tb(std::size_t(b) + 1, 0.0), Tk(std::size_t(s) + 1, 0.0);
    t.meang = newMatrix(a, b);
    for (int p = 1; p <= a; ++p)
        for (int q = 1; q <= b; ++q) {
            Ta[p] += Tab[p][q];
            Tb[q] += Tab[p][q];
            t.meang[p][q] = Tab[p][q] / s;
        }
    for (int p = 1; p <= a; ++p)
        for (int k = 1; k <= s; ++k) Tk[k] += Tak[p][k];
    double G = 0.0;
    for (int p = 1; p <= a; ++p) G += Ta[p];

    auto squares = [](const TarrayD& v) {
        double q = 0.0;
        for (std::size_t i = 1; i < v.size(); ++i) q += v[i] * v[i];
        return q;
    };
    auto squares2 = [&](const TarrayDD& m) {
        double q = 0.0;
        for (std::size_t i = 1; i < m.size(); ++i) q += squares(m[i]);
        return q;
    };
    const double A = squares(Ta) / (double(b) * s), B = squares(Tb) / (double(a) * s);
    const double AB = squares2(Tab) / s, S = squares(Tk) / (double(a) * b);
    const double AS = squares2(Tak) / b, BS = squares2(Tbk) / a;
    const double C = G * G / (double(a) * b * s);
    t.SSA = A - C;
    t.SSB = B - C;
    t.SSAB = AB - A - B + C;
    t.SSAS = AS - A - S + C;
    t.SSBS = BS - B - S + C;
    t.SSABS = Y - AB - AS - BS + A + B + S - C;
    t.SST = Y - sum * sum / M;
    t.dfA = a - 1;
    t.dfB = b - 1;
    t.dfAB = (a - 1) * (b - 1);
    t.dfAS = (a - 1) * (s - 1);
    t.dfBS = (b - 1) * (s - 1);
    t.dfABS = (a - 1) * (b - 1) * (s - 1);
    t.dfT = M - 1;
    t.MSA = t.SSA / t.dfA;
    t.MSB = t.SSB / t.dfB;
    t.MSAB = t.SSAB / t.dfAB;
    t.MSAS = t.SSAS / t.dfAS;
    t.MSBS = t.SSBS / t.dfBS;
    t.MSABS = t.SSABS / t.dfABS;
    t.FA = t.MSA / t.MSAS;
    t.FB = t.MSB / t.MSBS;
    t.FAB = t.MSAB / t.MSABS;
    t.pA = anova::fprob(t.FA, t.dfA, t.dfAS);
    t.pB = anova::fprob(t.FB, t.dfB, t.dfBS);
    t.pAB = anova::fprob(t.FAB, t.dfAB, t.dfABS);
    return t;
}

}  // namespace twowayrepmeas
