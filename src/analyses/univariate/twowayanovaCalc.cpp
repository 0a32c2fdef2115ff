#include "analyses/univariate/twowayanovaCalc.h"

#include <algorithm>
#include <map>

#include "analyses/univariate/anovaCalc.h"
#include "core/centredsums.h"
#include "core/descriptive.h"

namespace twowayanova {

TwowayResult twoanova(const Tmyarray& arr, bool nested) {
    TwowayResult t;
    t.nested = nested;
    // The rows that take part, with their level codes.
    TarrayD x{0.0};
    TarrayI a{0}, b{0};
    for (int i = 1; i <= arr.numrows; ++i) {
        const double v = arr.arr[i][1];
        if (v == missing) continue;
        const int ga = arr.group1nums[std::size_t(i)], gb = arr.group2nums[std::size_t(i)];
        if (ga == missinggroup || gb == missinggroup || ga < 1 || gb < 1) {
            t.message = "Group column can not contain unknown values";
            return t;
        }
        x.push_back(v);
        a.push_back(ga);
        b.push_back(gb);
    }
    const int M = int(x.size()) - 1;
    t.M = M;
    for (int i = 1; i <= M; ++i) {
        t.r = std::max(t.r, a[i]);
        t.c = std::max(t.c, b[i]);
    }
    for (int q = 1; q <= t.r; ++q) t.aNames << arr.group1names.value(q - 1);
    if (nested) {
        // B's levels numbered within each A level by label, in order of first appearance.
        std::vector<std::map<int, int>> within(std::size_t(t.r) + 1);
        t.c = 0;
        for (int i = 1; i <= M; ++i) {
            std::map<int, int>& m = within[std::size_t(a[i])];
            const auto it = m.emplace(b[i], int(m.size()) + 1).first;
            b[i] = it->second;
            t.c = std::max(t.c, b[i]);
        }
        for (int q = 1; q <= t.c; ++q) t.bNames << QString::number(q);
    } else {
        for (int q = 1; q <= t.c; ++q) t.bNames << arr.group2names.value(q - 1);
    }
    const int r = t.r, c = t.c;

    // The values divided by the power of two that brings the largest magnitude below 1 (exact)
    // and taken about their mean: every F and p is formed from these sums, whose squares neither
    // overflow (1E155, 1E300) nor underflow (1E-170), and which keep their digits at an offset.
    // Means, sums and mean squares are scaled back, "?" beyond the double range.
    const ScaledColumn sc = scaledColumn(x, M);
    const int e = sc.e;
    for (int i = 1; i <= M; ++i) x[i] = std::ldexp(x[i], -e) - sc.mean;

    TarrayDD nab = newMatrix(r, c), sab = newMatrix(r, c);
    TarrayD na(std::size_t(r) + 1, 0.0), sa = na, nb(std::size_t(c) + 1, 0.0), sb = nb;
    double grand = 0.0;
    for (int i = 1; i <= M; ++i) {
        nab[a[i]][b[i]] += 1;
        sab[a[i]][b[i]] += x[i];
        na[a[i]] += 1;
        sa[a[i]] += x[i];
        nb[b[i]] += 1;
        sb[b[i]] += x[i];
        grand += x[i];
    }
    t.meang = newMatrix(r, c, missing);
    TarrayDD cm = newMatrix(r, c);  // the cell means on the scale, about the mean
    bool empty = false;
    int levelsA = 0;
    for (int p = 1; p <= r; ++p) {
        if (na[p] > 0) ++levelsA;
        for (int q = 1; q <= c; ++q) {
            if (nab[p][q] > 0) {
                cm[p][q] = sab[p][q] / nab[p][q];
                t.meang[p][q] = std::ldexp(cm[p][q] + sc.mean, e);
                ++t.cells;
            } else {
                empty = true;
            }
        }
    }
    // One correction pass: a cell of one value repeated gets that value as its mean, whatever
    // its running sum rounded, and its within sum is 0.
    {
        TarrayDD dev = newMatrix(r, c);
        for (int i = 1; i <= M; ++i) dev[a[i]][b[i]] += x[i] - cm[a[i]][b[i]];
        for (int p = 1; p <= r; ++p)
            for (int q = 1; q <= c; ++q)
                if (nab[p][q] > 0) {
                    cm[p][q] += dev[p][q] / nab[p][q];
                    t.meang[p][q] = std::ldexp(cm[p][q] + sc.mean, e);
                }
    }
    if (empty && !nested) {
        t.outcome = Outcome::Fail;
        t.message = "One or more groups is empty, perhaps try nested ANOVA";
        return t;
    }
    if (M == t.cells) {
        t.message =
            "Need more than one value for each level combination (use 2-way ANOVA without "
            "replication)";
        return t;
    }

    const double mean = grand / M;
    auto meanA = [&](int p) { return sa[p] / na[p]; };
    auto meanB = [&](int q) { return sb[q] / nb[q]; };
    double ssw = 0.0, sst = 0.0, ssa = 0.0, ssb = 0.0, ssab = 0.0;
    for (int i = 1; i <= M; ++i) {
        ssw += (x[i] - cm[a[i]][b[i]]) * (x[i] - cm[a[i]][b[i]]);
        sst += (x[i] - mean) * (x[i] - mean);
    }
    for (int p = 1; p <= r; ++p)
        if (na[p] > 0) ssa += na[p] * (meanA(p) - mean) * (meanA(p) - mean);
    for (int p = 1; p <= r; ++p)
        for (int q = 1; q <= c; ++q) {
            if (nab[p][q] == 0) continue;
            const double m = cm[p][q];
            if (nested) {
                ssb += nab[p][q] * (m - meanA(p)) * (m - meanA(p));
            } else {
                const double e = m - (meanA(p) + meanB(q) - mean);
                ssab += nab[p][q] * e * e;
            }
        }
    if (!nested)
        for (int q = 1; q <= c; ++q) ssb += nb[q] * (meanB(q) - mean) * (meanB(q) - mean);

    // A within sum of squares of rounding residue alone: every cell holds one value repeated.
    const bool noWithin = anova::residueSquares(ssw, M);
    const int e2 = 2 * e;
    t.SSA = scaledOrNan(ssa, e2);
    t.SSB = scaledOrNan(ssb, e2);
    t.SSW = scaledOrNan(ssw, e2);
    t.SST = scaledOrNan(sst, e2);
    t.dfA = nested ? levelsA - 1 : r - 1;
    t.dfB = nested ? t.cells - levelsA : c - 1;
    t.dfW = M - t.cells;
    t.dfT = M - 1;
    const double msa = ssa / t.dfA, msb = ssb / t.dfB, msw = ssw / t.dfW;
    t.MSA = scaledOrNan(msa, e2);
    t.MSB = scaledOrNan(msb, e2);
    t.MSW = scaledOrNan(msw, e2);
    if (noWithin || !(msw > 0.0)) {
        t.message = "Zero variance - ANOVA failed";
        return t;
    }
    if (nested) {
        t.FA = msa / msb;
        t.pA = anova::fprob(t.FA, t.dfA, t.dfB);
    } else {
        t.dfAB = (r - 1) * (c - 1);
        const double msab = ssab / t.dfAB;
        t.SSAB = scaledOrNan(ssab, e2);
        t.MSAB = scaledOrNan(msab, e2);
        t.FA = msa / msw;
        t.pA = anova::fprob(t.FA, t.dfA, t.dfW);
        t.FAB = msab / msw;
        t.pAB = anova::fprob(t.FAB, t.dfAB, t.dfW);
    }
    t.FB = msb / msw;
    t.pB = anova::fprob(t.FB, t.dfB, t.dfW);
    t.outcome = Outcome::Ok;
    return t;
}

}  // namespace twowayanova
