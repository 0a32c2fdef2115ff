#include "analyses/diversity/divcompareCalc.h"

#include <algorithm>

#include "analyses/diversity/diversityCalc.h"
#include "core/constants.h"
#include "core/random.h"
#include "core/reportkit.h"
#include "core/resampling.h"

namespace divcompare {

namespace {

enum Row {
    RowS = 1,
    RowN,
    RowD,
    RowH,
    RowEven,
    RowSimp,
    RowMenh,
    RowMarg,
    RowJ,
    RowAlpha,
    RowBerger
};

// Fisher's alpha of a random column: the bisection gives 0 when the root lies outside its range
// (every individual a taxon of its own), and the table is compared with that 0.
double alphaOrZero(double N, int S) {
    const double a = diversity::fisherAlpha(N, S);
    return std::isnan(a) ? 0.0 : a;
}

}  // namespace

Column observe(const TarrayD& x) {
    Column c;
    c.value.fill(NAN);
    double nmax = 0;
    bool any = false;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (isMissing(x[i])) continue;
        if (x[i] > 0) ++c.S;
        c.N += (long long)std::floor(x[i]);
        nmax = any ? std::max(nmax, x[i]) : x[i];
        any = true;
    }
    c.value[RowS] = c.S;
    c.value[RowN] = double(c.N);
    if (c.N == 0) return c;
    const double N = double(c.N);
    double H = 0, D = 0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        if (isMissing(x[i])) continue;
        const double p = x[i] / N;
        if (p > 0) H -= p * std::log(p);
        D += p * p;
    }
    c.value[RowD] = D;
    c.value[RowH] = H;
    c.value[RowEven] = std::exp(H) / c.S;
    c.value[RowSimp] = 1 - D;
    c.value[RowMenh] = c.S / std::sqrt(N);
    if (c.N > 1) c.value[RowMarg] = (c.S - 1) / std::log(N);
    if (c.S > 1) c.value[RowJ] = H / std::log(double(c.S));
    c.value[RowAlpha] = diversity::fisherAlpha(N, c.S);
    c.value[RowBerger] = std::floor(nmax) / N;
    return c;
}

Result divcompare(const TarrayD& x1, const TarrayD& x2, int rep, const Progress& progress) {
    Result r;
    r.p.fill(NAN);
    r.column[0] = observe(x1);
    if (r.column[0].N == 0) {
        r.stopped = true;
        return r;
    }
    r.column[1] = observe(x2);
    if (r.column[1].N == 0) {
        r.stopped = true;
        return r;
    }
    const Column& o1 = r.column[0];
    const Column& o2 = r.column[1];
    // The permutation draws tables of at most 30000 individuals: a larger column is refused
    // before its counts are taken as Integers.
    if (o1.N > 30000 || o2.N > 30000) {
        r.error = QStringLiteral("Error in permutation, N>30000");
        return r;
    }

    // The table: rows with at least one whole individual.
    const std::size_t n = std::min(x1.size(), x2.size());
    TarrayI rowt{0}, colt(3, 0);
    auto whole = [](double v) { return isMissing(v) || !(v >= 1) ? 0 : int(std::floor(v)); };
    for (std::size_t i = 1; i < n; ++i) {
        const int a = whole(x1[i]), b = whole(x2[i]);
        if (a < 1 && b < 1) continue;
        rowt.push_back(a + b);
        colt[1] += a;
        colt[2] += b;
    }
    const int M = int(rowt.size()) - 1;
    TarrayI jwork(3, 0);
    TarrayII matrix = newMatrixI(std::max(M, 1), 2);
    TarrayD fact;
    bool key = false;
    int ierror = 0, ntotal = 0, nrowm = 0, ncolm = 0;

    // The lowest random difference that counts as at least the observed one: differences equal
    // in exact arithmetic count however their sums were ordered. Each index is a sum of
    // non-negative terms over the M rows (or a quotient of such a sum), so it carries units in
    // the last place of its own size, growing with M; e^H/S carries besides those of H, which
    // its exponential turns into a relative rounding. A random difference tied with the
    // observed one is formed from indices of the same size (the same table, or its columns
    // swapped): twice the observed columns' magnitudes.
    std::array<double, nrows + 1> threshold{};
    for (int row = RowS; row <= RowBerger; ++row) {
        const double a = o1.value[std::size_t(row)], b = o2.value[std::size_t(row)];
        double magnitude = std::fabs(a) + std::fabs(b);
        if (row == RowEven)
            magnitude = std::fabs(a) * (1.0 + std::fabs(o1.value[RowH])) +
                        std::fabs(b) * (1.0 + std::fabs(o2.value[RowH]));
        threshold[std::size_t(row)] =
            lowestTie(std::fabs(a - b), roundingOf(2.0 * magnitude, 8.0 + M));
    }
    const double sqrtN1 = std::sqrt(double(o1.N)), sqrtN2 = std::sqrt(double(o2.N));
    const bool margalefOk = o1.N > 1 && o2.N > 1;
    const double lnN1 = margalefOk ? std::log(double(o1.N)) : 1.0,
                 lnN2 = margalefOk ? std::log(double(o2.N)) : 1.0;
    const bool jOk = o1.S > 1 && o2.S > 1;
    std::array<long long, nrows + 1> count{};

    for (int k = 1; k <= rep; ++k) {
        if (k % progressInterval == 0) reportProgress(progress, k - 1, rep);
        rcont2(M, 2, rowt, colt, jwork, matrix, key, ierror, ntotal, nrowm, ncolm, fact);
        if (ierror > 0) {
            r.error = ierror == 5 ? QStringLiteral("Error in permutation, N>30000")
                                  : QString("Error %1 in permutation").arg(ierror);
            return r;
        }
        double v[2][nrows + 1];
        for (int c = 1; c <= 2; ++c) {
            const double ni = colt[std::size_t(c)];
            int S = 0, cmax = 0;
            double H = 0, D = 0;
            for (int i = 1; i <= M; ++i) {
                const int cell = matrix[std::size_t(i)][std::size_t(c)];
                if (cell > 0) {
                    ++S;
                    const double p = cell / ni;
                    H -= p * std::log(p);
                    D += p * p;
                }
                cmax = std::max(cmax, cell);
            }
            double* w = v[c - 1];
            w[RowS] = S;
            w[RowD] = D;
            w[RowH] = H;
            w[RowEven] = std::exp(H) / S;
            w[RowMenh] = S / (c == 1 ? sqrtN1 : sqrtN2);
            w[RowMarg] = (S - 1) / (c == 1 ? lnN1 : lnN2);
            w[RowJ] = S <= 1 ? 0.0 : H / std::log(double(S));
            w[RowAlpha] = alphaOrZero(ni, S);
            w[RowBerger] = cmax / ni;
        }
        for (int row = RowS; row <= RowBerger; ++row) {
            if (row == RowN || row == RowSimp) continue;
            if (std::fabs(v[0][row] - v[1][row]) >= threshold[std::size_t(row)])
                ++count[std::size_t(row)];
        }
    }
    // (1 - D1) - (1 - D2) is D2 - D1: Simpson's index counts exactly the tables that dominance
    // counts, without the rounding of 1 - D between them.
    count[RowSimp] = count[RowD];
    for (int row = 1; row <= nrows; ++row)
        r.p[std::size_t(row)] = (count[std::size_t(row)] + 1) / double(rep + 1);
    r.p[RowN] = o1.N == o2.N ? 1.0 : 0.0;
    if (!margalefOk) r.p[RowMarg] = NAN;
    if (!jOk) r.p[RowJ] = NAN;
    if (std::isnan(o1.value[RowAlpha]) || std::isnan(o2.value[RowAlpha])) r.p[RowAlpha] = NAN;
    return r;
}

QList<QStringList> divcompareRows(const QString& name1, const QString& name2, const Result& r) {
    static const QStringList headers = {"Taxa S",       "Individuals",    "Dominance",
                                        "Shannon H",    "Evenness e^H/S", "Simpson indx",
                                        "Menhinick",    "Margalef",       "Equitability J",
                                        "Fisher alpha", "Berger-Parker"};
    QList<QStringList> rows{{QString(), name1, name2, "Perm p(eq)"}};
    for (int row = 1; row <= nrows; ++row) rows.append({headers[row - 1], {}, {}, {}});
    for (int c = 0; c < 2; ++c) {
        const Column& col = r.column[c];
        if (c == 1 && r.stopped && r.column[0].N == 0) break;
        rows[RowS][c + 1] = report::count(col.S);
        rows[RowN][c + 1] = report::count(col.N);
        if (col.N == 0) break;
        for (int row = RowD; row <= RowBerger; ++row) {
            const double v = col.value[std::size_t(row)];
            if (std::isnan(v) && (row == RowMarg || row == RowJ)) continue;
            rows[row][c + 1] = report::num(v, 4);
        }
    }
    if (r.stopped || !r.error.isEmpty()) return rows;
    rows[RowN][3] = r.p[RowN] == 1.0 ? "1" : "0";
    for (int row = 1; row <= nrows; ++row) {
        if (row == RowN || std::isnan(r.p[std::size_t(row)])) continue;
        rows[row][3] = report::num(r.p[std::size_t(row)], 4);
    }
    return rows;
}

}  // namespace divcompare
