#include "analyses/univariate/normalityCalc.h"

#include "core/descriptive.h"
#include "core/numtext.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/tests.h"

namespace normality {

bool readMonteCarloCount(const QString& text, int& n, QString& error) {
    return readWholeCount(text, 0, maxMonteCarloN, QStringLiteral("Monte Carlo N"), n, error);
}

ColumnNormality testColumn(const Tcolumn& column, int M, const Progress& progress) {
    ColumnNormality r;
    r.name = column.name;
    TarrayD x = knownValues(column);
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
