#include "analyses/multivariate/twowayanosimCalc.h"

#include "analyses/multivariate/anosimCalc.h"
#include "core/random.h"
#include "core/resampling.h"

namespace twowayanosim {

QString check(const Tmyarray& a) {
    // Three rows are needed; the refusal keeps the program's fixed text.
    if (a.numrows < 3) return "At least 2 rows required";
    if (a.numgroups != 2) return "Two group columns required";
    if (a.numgroups1 < 2 || a.numgroups2 < 2) return "At least 2 levels required for each factor";
    for (int i = 1; i <= a.numrows; ++i) {
        const int ga = a.group1nums[std::size_t(i)], gb = a.group2nums[std::size_t(i)];
        if (ga < 1 || ga > a.numgroups1 || gb < 1 || gb > a.numgroups2)
            return "Group column can not contain unknown values";
    }
    return QString();
}

namespace {

// The test of the factor with labels `tested` inside the levels of `within`: R and p, or the
// failure (a refusal, or measureFailureText after a distance error).
QString testFactorWithin(const Tmyarray& a, SimilarityIndex index, int P,
                         const std::function<MeasureOptions()>& options, const TarrayI& tested,
                         const TarrayI& within, int nlevels, const QString& singleRow,
                         const Progress& progress, int stage, double& R, double& p) {
    const int M = a.numrows;
    const bool square =
        index == SimilarityIndex::UserDistance || index == SimilarityIndex::UserSimilarity;
    std::vector<double> acc(std::size_t(P) + 1, 0.0);
    double S = 0.0;
    TarrayI rows(std::size_t(M) + 1, 0);
    for (int b = 1; b <= nlevels; ++b) {
        int n = 0;
        for (int i = 1; i <= M; ++i)
            if (within[std::size_t(i)] == b) rows[std::size_t(++n)] = i;
        if (n == 1) return singleRow;
        if (n == 0) continue;
        const Tmyarray sub = anosim::subarray(a, rows, n, square);
        anosim::RankedPairs ranked;
        if (!anosim::rankeddistances(index, sub, n, sub.numcolumns,
                                     options ? options() : MeasureOptions{}, ranked))
            return measureFailureText;
        TarrayI lab(std::size_t(n) + 1, 0);
        for (int i = 1; i <= n; ++i)
            lab[std::size_t(i)] = tested[std::size_t(rows[std::size_t(i)])];
        int nw = 0, nb = 0;
        for (int i = 2; i <= n; ++i)
            for (int j = 1; j < i; ++j) (lab[std::size_t(i)] == lab[std::size_t(j)] ? nw : nb)++;
        if (nb == 0) return "Insufficient group level combinations";
        S += anosim::anosimR(ranked, lab, nw, nb);
        for (int k = 1; k <= P; ++k) {
            if (k % progressInterval == 0)
                reportProgress(progress,
                               (long long)stage * nlevels * P + (long long)(b - 1) * P + k,
                               2LL * nlevels * P);
            {
                // M transpositions of the level's n labels.
                Ran1Stream random;
                for (int t = 1; t <= M; ++t) {
                    const int x = random.below(n) + 1;
                    const int y = random.below(n) + 1;
                    std::swap(lab[std::size_t(x)], lab[std::size_t(y)]);
                }
            }
            acc[std::size_t(k)] += anosim::anosimR(ranked, lab, nw, nb);
        }
    }
    R = std::min(1.0, S / nlevels);
    // Each level's R is exact for its labels, but a sum of other levels' values equal in exact
    // arithmetic rounds otherwise; the levels' R lie within [-1, 1], the scale of that residue,
    // some units in the last place of 1 per level.
    const double threshold = lowestTie(R, roundingOf(2.0, 8.0 + nlevels));
    int count = 0;
    for (int k = 1; k <= P; ++k)
        if (std::min(1.0, acc[std::size_t(k)] / nlevels) >= threshold) ++count;
    p = (count + 1.0) / (P + 1.0);
    return QString();
}

}  // namespace

TwowayAnosimResult twowayanosim(const Tmyarray& a, SimilarityIndex index, int P,
                                const std::function<MeasureOptions()>& options,
                                const Progress& progress) {
    TwowayAnosimResult r;
    r.P = P;
    r.error =
        testFactorWithin(a, index, P, options, a.group1nums, a.group2nums, a.numgroups2,
                         "Factor B contains level(s) with only one row", progress, 0, r.RA, r.pA);
    if (!r.error.isEmpty()) return r;
    r.error =
        testFactorWithin(a, index, P, options, a.group2nums, a.group1nums, a.numgroups1,
                         "Factor A contains level(s) with only one row", progress, 1, r.RB, r.pB);
    return r;
}

}  // namespace twowayanosim
