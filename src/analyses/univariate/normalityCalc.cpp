#include "analyses/univariate/normalityCalc.h"

#include "core/descriptive.h"
#include "core/numtext.h"
#include "core/random.h"
#include "core/tests.h"

namespace normality {

bool readMonteCarloCount(const QString& text, int& n, QString& error) {
    double v = 0.0;
    if (tryStrToFloat(text, v) && v == std::floor(v) && v >= 0.0 && v <= maxMonteCarloN) {
        n = int(v);
        return true;
    }
    error = QStringLiteral("Monte Carlo N must be a whole number from 0 to %1").arg(maxMonteCarloN);
    return false;
}

ColumnNormality testColumn(const Tcolumn& column, int M, const Progress& progress) {
    ColumnNormality r;
    r.name = column.name;
    TarrayD x{0.0};
    for (int i = 1; i <= column.nall; ++i)
        if (!isMissing(column.vec[std::size_t(i)])) x.push_back(column.vec[std::size_t(i)]);
    const int n = int(x.size()) - 1;
    r.n = n;
    if (n < 1) return r;
    heapsort(n, x);

    bool init = false;
    TarrayD a(std::size_t(n / 2) + 1, 0.0);
    double w = 0.0, pw = 1.0;  // w >= 0 asks swilk for W from x
    swilk(init, x, n, n, n / 2, a, w, pw, 0);

    setgaussflag(0);
    double jb = missing, pjb = NAN, pjbmc = NAN;
    const long long total = 2LL * M;
    const Progress second = [&progress, M, total](long long done, long long) {
        reportProgress(progress, M + done, total);
    };
    jarquebera(x, n, M, jb, pjb, pjbmc, [&progress, total](long long done, long long) {
        reportProgress(progress, done, total);
    });
    double a2 = missing, pa = NAN, pamc = NAN;
    andersondarling(x, n, M, a2, pa, pamc, second);
    if (jb == missing || a2 == missing) return r;

    r.hasStatistics = true;
    r.shapiroWilk = n >= 3;
    if (r.shapiroWilk) {
        r.W = w;
        r.pW = pw;
    }
    r.A2 = a2;
    r.pA = pa;
    r.pAmc = pamc;
    r.JB = jb;
    r.pJB = pjb;
    r.pJBmc = pjbmc;
    return r;
}

}  // namespace normality
