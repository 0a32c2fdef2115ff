#include "analyses/univariate/normalityCalc.h"

#include <algorithm>
#include <cmath>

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
    // Equal values have no statistics, whatever residue their sums about a rounded mean leave
    // (values near 1E9). No normal deviate is drawn for them.
    if (x[1] == x[std::size_t(n)]) {
        setgaussflag(0);
        return r;
    }
    // W, A2 and JB do not depend on the scale: the values are divided by the power of two that
    // brings the largest magnitude below 1 (exact), so that the range test of Shapiro-Wilk does
    // not take values near 1E-150 for equal ones and the fourth powers of Jarque-Bera neither
    // underflow nor overflow.
    const int e = scaleExponent(std::max(std::fabs(x[1]), std::fabs(x[std::size_t(n)])));
    for (int i = 1; i <= n; ++i) x[std::size_t(i)] = std::ldexp(x[std::size_t(i)], -e);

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
