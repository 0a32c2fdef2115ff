#include "analyses/multivariate/pcaReport.h"

#include <algorithm>

#include "core/reportkit.h"

namespace pca {

TableText::TableText(int columns_, int rows_)
    : columns(columns_),
      rows(rows_),
      cells(std::size_t(std::max(rows_, 0)), QStringList(std::max(columns_, 0), QString())) {}

namespace {

QString componentHeader(int k) {
    return "PC " + QString::number(k);
}

}  // namespace

TableText summaryTable(const Analysis& a, const BootstrapResult* boot) {
    TableText t(a.bootn > 0 ? 5 : 3, a.numcomp + 1);
    t.set(0, 0, "PC");
    t.set(1, 0, "Eigenvalue");
    t.set(2, 0, "% variance");
    const bool intervals = a.bootn > 0 && boot && boot->ok;
    if (intervals) {
        t.set(3, 0, "Eig 2.5%");
        t.set(4, 0, "Eig 97.5%");
    }
    for (int k = 1; k <= a.numcomp; ++k) {
        t.set(0, k, QString::number(k));
        t.set(1, k, report::num(a.d[k], 6));
        t.set(2, k, report::num(100.0 * a.d[k] / a.total, 5));
        if (intervals) {
            t.set(3, k, report::num(boot->eiglo[k], 5));
            t.set(4, k, report::num(boot->eighi[k], 5));
        }
    }
    return t;
}

TableText scoreTable(const Analysis& a, const QStringList& rownames, bool eigenvalueScale,
                     const Progress& progress) {
    TableText t(a.numcomp + 1, a.M + 1);
    const TarrayDD s = scoreMatrix(a, eigenvalueScale);
    for (int k = 1; k <= a.numcomp; ++k) {
        reportProgress(progress, k - 1, a.numcomp);
        t.set(k, 0, componentHeader(k));
        for (int i = 1; i <= a.M; ++i) t.set(k, i, report::num(s[i][k], 5));
    }
    for (int i = 1; i <= a.M; ++i) t.set(0, i, rownames.value(i - 1));
    return t;
}

TableText loadingTable(const Analysis& a, const QStringList& colnames, bool correlations) {
    TableText t(a.numcomp + 1, a.N + 1);
    for (int k = 1; k <= a.numcomp; ++k) {
        t.set(k, 0, componentHeader(k));
        for (int i = 1; i <= a.N; ++i)
            t.set(k, i, report::num(correlations ? correlationLoading(a, i, k) : a.V[i][k], 5));
    }
    for (int i = 1; i <= a.N; ++i) t.set(0, i, colnames.value(i - 1));
    return t;
}

}  // namespace pca
