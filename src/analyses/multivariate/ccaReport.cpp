/*
 * Turns a finished analysis, and its permutation test, into rows of formatted text that the window
 * puts straight into its grids. Nothing is computed here beyond the percentages: scores come from
 * speciesScore and siteScore, the rest from the result structures. Numbers there count from 1
 * while the name lists count from 0, hence the k and j - 1 pairs.
 */
#include "analyses/multivariate/ccaReport.h"

#include "core/numtext.h"

namespace cca {

TableText scoreTable(const Result& r, const QStringList& speciesnames, const QStringList& rownames,
                     const QStringList& envnames, bool type2) {
    TableText t;
    QStringList header{QString()};
    for (int k = 1; k <= r.numaxes; ++k) header << "Axis " + QString::number(k);
    t << header;
    // value() gives an empty text when a name is absent, so a short name list leaves a blank cell
    // instead of an index failure.
    for (int j = 1; j <= r.P; ++j) {
        QStringList row{speciesnames.value(j - 1)};
        for (int k = 1; k <= r.numaxes; ++k) row << floatToStrG(speciesScore(r, j, k, type2), 6);
        t << row;
    }
    for (int i = 1; i <= r.N; ++i) {
        QStringList row{rownames.value(i - 1)};
        for (int k = 1; k <= r.numaxes; ++k) row << floatToStrG(siteScore(r, i, k, type2), 6);
        t << row;
    }
    for (int c = 1; c <= r.M; ++c) {
        QStringList row{envnames.value(c - 1)};
        for (int k = 1; k <= r.numaxes; ++k) row << floatToStrG(r.Cor[c][k], 6);
        t << row;
    }
    return t;
}

TableText eigenvalueTable(const Result& r) {
    TableText t;
    t << QStringList{"Axis", "Eigenvalue", "%"};
    // With eigenvalues 0.5, 0.3 and 0.2 the sum is 1.0 and the first row shows 50.
    const double sum = r.trace();
    for (int k = 1; k <= r.numaxes; ++k)
        t << QStringList{QString::number(k), floatToStrG(r.lambda[k], 5),
                         floatToStrG(100.0 * r.lambda[k] / sum, 4)};
    return t;
}

TableText permutationTable(const Result& r, const PermutationResult& p) {
    TableText t;
    t << QStringList{"Axis", "Eigenval", "p"};
    // pvec is read up to r.numaxes, so p has to come from a test of this same r.
    for (int k = 1; k <= r.numaxes; ++k)
        t << QStringList{QString::number(k), floatToStrG(r.lambda[k], 4),
                         floatToStrG(p.pvec[k], 4)};
    return t;
}

}  // namespace cca
