/*
 * Splits shape variation into a part that follows log size and a remainder. analyse centres the
 * coefficients within groups, regresses them on log size for the CAC, projects that direction out
 * and decomposes the residual into the RSCs. The score and table functions read the finished
 * Analysis, so they need one whose error is empty. Scores use the coefficients centred on the
 * overall means, so differences between groups remain visible in them.
 */
#include "analyses/geometry/efaCACCalc.h"

#include "core/linalg.h"
#include "core/numtext.h"

namespace efacac {

Analysis analyse(const TarrayDD& coeffs, const TarrayD& sizes, int M, int KM,
                 const TarrayI& group1nums, int ng, const Progress& progress) {
    Analysis r;
    r.M = M;
    r.KM = KM;
    if (M < 2) {
        r.error = "At least 2 rows required";
        return r;
    }
    if (KM < 1) {
        r.error = "At least one harmonic required";
        return r;
    }
    TarrayD mean = newVector(KM);
    for (int j = 1; j <= KM; ++j) {
        for (int i = 1; i <= M; ++i) mean[j] += coeffs[i][j];
        mean[j] /= M;
    }
    r.efacenter = newMatrix(M, KM);
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= KM; ++j) r.efacenter[i][j] = coeffs[i][j] - mean[j];

    // Centred within groups (one group when there is no group column), then on the means.
    const auto groupOf = [&](int i) {
        if (ng < 1) return 1;
        const int g = i < int(group1nums.size()) ? group1nums[i] : 0;
        return g >= 1 && g <= ng ? g : 0;
    };
    const int groups = std::max(ng, 1);
    TarrayDD X = newMatrix(M, KM);
    for (int g = 1; g <= groups; ++g) {
        int n = 0;
        TarrayD gm = newVector(KM);
        for (int i = 1; i <= M; ++i)
            if (groupOf(i) == g) {
                ++n;
                for (int j = 1; j <= KM; ++j) gm[j] += coeffs[i][j];
            }
        if (n == 0) continue;
        for (int i = 1; i <= M; ++i)
            if (groupOf(i) == g)
                for (int j = 1; j <= KM; ++j) X[i][j] = coeffs[i][j] - gm[j] / n;
    }
    // The deviations of each group already sum to zero, so this pass only removes what rounding
    // has left.
    for (int j = 1; j <= KM; ++j) {
        double s = 0;
        for (int i = 1; i <= M; ++i) s += X[i][j];
        for (int i = 1; i <= M; ++i) X[i][j] -= s / M;
    }

    // The regression on log size through the origin, made a unit vector.
    TarrayD sv = newVector(M);
    // Log size is not centred, but X sums to zero within each group, so the products below equal
    // those with group-centred log size. S divides every coefficient alike and drops out when the
    // vector is normalised.
    double S = 0;
    for (int i = 1; i <= M; ++i) {
        sv[i] = std::log(sizes[i]);
        S += sv[i] * sv[i];
    }
    r.a = newVector(KM);
    double norm = 0;
    if (S > 0)
        for (int j = 1; j <= KM; ++j) {
            for (int i = 1; i <= M; ++i) r.a[j] += X[i][j] * sv[i];
            r.a[j] /= S;
            norm += r.a[j] * r.a[j];
        }
    // The negated test also catches NaN: a size of 0 has an infinite logarithm, which makes the
    // coefficients NaN and ends here.
    if (!(norm > 0) || !std::isfinite(norm)) {
        r.error = undefinedCacText;
        return r;
    }
    norm = std::sqrt(norm);
    for (int j = 1; j <= KM; ++j) r.a[j] /= norm;

    // The residual shape, centred.
    TarrayDD R = newMatrix(M, KM);
    // p is the row's length along the CAC. With a = (0.6, 0.8) and a row (1, 2), p is 2.2 and the
    // residual (-0.32, 0.24), which is at right angles to a.
    for (int i = 1; i <= M; ++i) {
        double p = 0;
        for (int j = 1; j <= KM; ++j) p += X[i][j] * r.a[j];
        for (int j = 1; j <= KM; ++j) R[i][j] = X[i][j] - p * r.a[j];
    }
    for (int j = 1; j <= KM; ++j) {
        double s = 0;
        for (int i = 1; i <= M; ++i) s += R[i][j];
        for (int i = 1; i <= M; ++i) R[i][j] -= s / M;
    }
    TarrayD w = newVector(KM);
    r.V = newMatrix(KM, KM);
    r.error = svdcmpError(R, M, KM, w, r.V, progress);
    if (!r.error.isEmpty()) return r;
    r.d = newVector(KM);
    // Squared singular values over M - 1 are the variances of the centred residuals: w = 6 with 10
    // rows gives 36 / 9 = 4.
    for (int k = 1; k <= KM; ++k) r.d[k] = w[k] * w[k] / (M - 1);
    // The sort must precede the axis count and the total below, which both take the leading
    // components.
    eigsrt(r.d, r.V, KM);
    // The CAC takes one of the numcomp places: 10 rows and 40 coefficients give 9, so 8 RSCs. With
    // 2 rows or a single coefficient no RSC remains, the total is 0 and the analysis stops with an
    // error.
    r.numcomp = std::min(KM, M - 1);
    while (r.naxes < r.numcomp - 1 && r.d[r.naxes + 1] >= 1e-30) ++r.naxes;
    r.total = 0;
    for (int k = 1; k <= r.numcomp - 1; ++k) r.total += std::fabs(r.d[k]);
    if (r.total == 0) {
        r.error = "Total variance is zero";
        return r;
    }
    // The sign of an eigenvector is arbitrary; turning each to a non-negative sum settles the
    // direction of scores and deformations.
    for (int k = 1; k <= KM; ++k) {
        double s = 0;
        for (int j = 1; j <= KM; ++j) s += r.V[j][k];
        if (s < 0)
            for (int j = 1; j <= KM; ++j) r.V[j][k] = -r.V[j][k];
    }
    return r;
}

double cacScore(const Analysis& a, int r) {
    double s = 0;
    for (int j = 1; j <= a.KM; ++j) s += a.efacenter[r][j] * a.a[j];
    return s;
}

double rscScore(const Analysis& a, int r, int k, bool eigenvalueScale) {
    double f = 1;
    // An eigenvalue of 4 halves the scores; the zero case avoids a division by zero.
    if (eigenvalueScale) f = a.d[k] == 0 ? 0.0 : 1.0 / std::sqrt(a.d[k]);
    double s = 0;
    for (int j = 1; j <= a.KM; ++j) s += a.efacenter[r][j] * a.V[j][k];
    return f * s;
}

QList<QStringList> summaryTable(const Analysis& a) {
    QList<QStringList> rows{{"RSC", "Eigenvalue", "% variance"}};
    // total sums these same components, so the percentages add up to 100 apart from rounding.
    for (int k = 1; k <= a.numcomp - 1; ++k)
        rows << QStringList{QString::number(k), floatToStrG(a.d[k], 6),
                            floatToStrG(100.0 * a.d[k] / a.total, 5)};
    return rows;
}

QList<QStringList> scoreTable(const Analysis& a, const QStringList& rownames,
                              bool eigenvalueScale) {
    QStringList header{QString(), "CAC"};
    for (int k = 1; k <= a.numcomp - 1; ++k) header << "RSC " + QString::number(k);
    QList<QStringList> rows{header};
    for (int r = 1; r <= a.M; ++r) {
        QStringList row{rownames.value(r - 1), floatToStrG(cacScore(a, r), 5)};
        for (int k = 1; k <= a.numcomp - 1; ++k)
            row << floatToStrG(rscScore(a, r, k, eigenvalueScale), 5);
        rows << row;
    }
    return rows;
}

}  // namespace efacac
