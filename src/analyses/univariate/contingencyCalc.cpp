#include "analyses/univariate/contingencyCalc.h"

#include <algorithm>

#include "core/random.h"
#include "core/resampling.h"
#include "core/specfun.h"

namespace contingency {

namespace {

// The chi-square statistics of a table of whole counts held as int or as double (counts past
// the int range); the totals are summed in double.
struct Margins {
    std::vector<double> rowTot, colTot;
    double N = 0;
};

template <class Table>
Margins marginsOf(const Table& nn, int ni, int nj) {
    Margins m;
    m.rowTot.assign(std::size_t(ni) + 1, 0.0);
    m.colTot.assign(std::size_t(nj) + 1, 0.0);
    for (int i = 1; i <= ni; ++i)
        for (int j = 1; j <= nj; ++j) {
            m.rowTot[std::size_t(i)] += nn[i][j];
            m.colTot[std::size_t(j)] += nn[i][j];
            m.N += nn[i][j];
        }
    return m;
}

template <class Table>
ChiSquare chiSquareOf(const Table& nn, int ni, int nj) {
    ChiSquare r;
    const Margins m = marginsOf(nn, ni, nj);
    const std::vector<double>&rowTot = m.rowTot, &colTot = m.colTot;
    const double N = m.N;
    int nni = 0, nnj = 0;
    for (int i = 1; i <= ni; ++i)
        if (rowTot[i] != 0) ++nni;
    for (int j = 1; j <= nj; ++j)
        if (colTot[j] != 0) ++nnj;
    r.df = nni * nnj - nni - nnj + 1;
    double chisq = 0;
    for (int i = 1; i <= ni; ++i)
        for (int j = 1; j <= nj; ++j) {
            const double E = N > 0 ? rowTot[i] * colTot[j] / N : 0.0;
            chisq += (nn[i][j] - E) * (nn[i][j] - E) / (E + 1e-10);
        }
    r.chisq = chisq;
    r.p = r.df != 0 ? GAMMQ(0.5 * r.df, 0.5 * chisq) : 1.0;
    const int k = std::min(nni, nnj) - 1;
    r.cramrv = k != 0 && N > 0 ? std::sqrt(chisq / (N * k)) : 0.0;
    r.ccc = std::sqrt(chisq / (chisq + N));
    return r;
}

template <class Table>
TarrayDD residualsOf(const Table& nn, int ni, int nj, Residual kind) {
    TarrayDD res(ni + 1, TarrayD(nj + 1, 0.0));
    const Margins m = marginsOf(nn, ni, nj);
    const std::vector<double>&rowTot = m.rowTot, &colTot = m.colTot;
    const double N = m.N;
    for (int i = 1; i <= ni; ++i)
        for (int j = 1; j <= nj; ++j) {
            const double E = N > 0 ? colTot[j] * rowTot[i] / N : 0.0;
            const double raw = nn[i][j] - E;
            double v = raw;
            switch (kind) {
                case Residual::Raw:
                    break;
                case Residual::Standardized:
                    v = E > 0 ? raw / std::sqrt(E) : NAN;
                    break;
                case Residual::Adjusted: {
                    const double d = E * (1 - rowTot[i] / N) * (1 - colTot[j] / N);
                    v = d > 0 ? raw / std::sqrt(d) : NAN;
                    break;
                }
                case Residual::Expected:
                    v = E;
                    break;
            }
            res[i][j] = v;
        }
    return res;
}

// The refusal of the table drawer for these margins, checked in 64 bits before any total is
// held in an int: 0 when a table can be drawn, else its error code (1 one row, 2 one column,
// 3 a row total below 1, 4 a column total of 0 or less, 5 more than 30000 counts).
int drawRefusal(const TarrayII& nn, int ni, int nj) {
    if (ni <= 1) return 1;
    if (nj <= 1) return 2;
    std::vector<long long> rowTot(ni + 1, 0), colTot(nj + 1, 0);
    for (int i = 1; i <= ni; ++i)
        for (int j = 1; j <= nj; ++j) {
            rowTot[i] += nn[i][j];
            colTot[j] += nn[i][j];
        }
    long long total = 0;
    for (int i = 1; i <= ni; ++i)
        if (rowTot[i] < 1) return 3;
    for (int j = 1; j <= nj; ++j) {
        if (colTot[j] <= 0) return 4;
        total += colTot[j];
    }
    return total > 30000 ? 5 : 0;
}

}  // namespace

ChiSquare cntab1(const TarrayII& nn, int ni, int nj) {
    return chiSquareOf(nn, ni, nj);
}

ChiSquare cntab1(const TarrayDD& nn, int ni, int nj) {
    return chiSquareOf(nn, ni, nj);
}

MonteCarlo montecarl(const TarrayII& nn, int ni, int nj, double chisqorg, int N,
                     const Progress& progress) {
    MonteCarlo r;
    if (N <= 0) {  // no replicate: the observed table alone
        r.p = 1;
        return r;
    }
    // The margins are checked before they are summed into ints, which counts near the top of
    // the int range would overflow.
    switch (drawRefusal(nn, ni, nj)) {
        case 0:
            break;
        case 1:
        case 2:
            r.reason = QStringLiteral("fewer than two rows or columns");
            return r;
        case 3:
            r.error = "Error in Monte Carlo: zero row total";
            r.reason = QStringLiteral("zero row total");
            return r;
        case 4:
            r.error = "Error in Monte Carlo: zero column total";
            r.reason = QStringLiteral("zero column total");
            return r;
        default:
            r.error = "Error in Monte Carlo: total count > 30000";
            r.reason = QStringLiteral("total count > 30000");
            return r;
    }
    TarrayI nrowt(ni + 1, 0), ncolt(nj + 1, 0), jwork(nj + 1, 0);
    for (int i = 1; i <= ni; ++i)
        for (int j = 1; j <= nj; ++j) {
            nrowt[i] += nn[i][j];
            ncolt[j] += nn[i][j];
        }
    TarrayII matrix(ni + 1, TarrayI(nj + 1, 0));
    TarrayD fact(30002, 0.0);
    bool key = false;
    int ierror = 0, ntotal = 0, nrowm = 0, ncolm = 0;
    // A table's chi-square is a sum of ni nj non-negative terms, each some units in the last
    // place of itself: tables equal in exact arithmetic differ by that of the sum, in other
    // orders.
    const TieRounding rounding = roundingOf(2.0 * chisqorg, 8.0 + double(ni) * nj);
    long long count = 0;
    for (int rep = 1; rep <= N; ++rep) {
        rcont2(ni, nj, nrowt, ncolt, jwork, matrix, key, ierror, ntotal, nrowm, ncolm, fact);
        if (ierror != 0) return r;  // the margins were checked above
        if (notBelow(cntab1(matrix, ni, nj).chisq, chisqorg, rounding)) ++count;
        if (rep % progressInterval == 0) reportProgress(progress, rep, N);
    }
    r.p = double(count + 1) / (N + 1);
    return r;
}

GoodnessOfFit chiExpected(const TarrayD& o, const TarrayD& e, int n) {
    GoodnessOfFit g;
    double chisq = 0;
    for (int i = 1; i <= n; ++i)
        if (e[i] > 0) chisq += (o[i] - e[i]) * (o[i] - e[i]) / e[i];
    g.chisq = chisq;
    g.df = n - 1;
    if (g.df > 0) g.p = GAMMQ(0.5 * g.df, 0.5 * chisq);
    return g;
}

MonteCarlo montecarl_exp(const TarrayD& o, const TarrayD& e, int n, int N,
                         const Progress& progress) {
    MonteCarlo r;
    double X = 0, draws = 0, E = 0;
    TarrayD S(n + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        if (e[i] < 0) {
            r.error = "Error in Monte Carlo: negative expected value";
            r.reason = QStringLiteral("negative expected value");
            return r;
        }
        if (e[i] != 0) X += (o[i] - e[i]) * (o[i] - e[i]) / e[i];
        draws += std::trunc(o[i]);
        E += e[i];
        S[i] = E;
    }
    if (draws > maxExpDraws) {
        r.error = "Error in Monte Carlo: total count > 30000";
        r.reason = QStringLiteral("total count > 30000");
        return r;
    }
    const int nd = int(std::max(0.0, draws));
    // x is a sum of n non-negative terms formed alike: the slack of the sum in another order.
    const TieRounding rounding = roundingOf(2.0 * X, 8.0 + n);
    TarrayI k(n + 1, 0);
    long long count = 0;
    for (int rep = 1; rep <= N; ++rep) {
        std::fill(k.begin(), k.end(), 0);
        for (int d = 0; d < nd; ++d) {
            const double u = rtlRandom() * E;
            const int l = int(std::lower_bound(S.begin() + 1, S.begin() + n + 1, u) - S.begin());
            ++k[std::min(l, n)];
        }
        double x = 0;
        for (int i = 1; i <= n; ++i)
            if (e[i] != 0) x += (k[i] - e[i]) * (k[i] - e[i]) / e[i];
        if (notBelow(x, X, rounding)) ++count;
        if (rep % 100 == 0) reportProgress(progress, rep, N);
    }
    r.p = double(count + 1) / (N + 1);
    return r;
}

TarrayDD residuals(const TarrayII& nn, int ni, int nj, Residual kind) {
    return residualsOf(nn, ni, nj, kind);
}

TarrayDD residuals(const TarrayDD& nn, int ni, int nj, Residual kind) {
    return residualsOf(nn, ni, nj, kind);
}

bool hasExpectedResiduals(Residual kind) {
    return kind == Residual::Raw || kind == Residual::Standardized;
}

TarrayD expectedResiduals(const TarrayDD& table, int n, Residual kind) {
    TarrayD res(n + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        const double o = table[i][1], e = table[i][2];
        const double d = o - e;
        res[i] = kind == Residual::Raw ? d : (e > 0 ? d / std::sqrt(e) : NAN);
    }
    return res;
}

}  // namespace contingency
