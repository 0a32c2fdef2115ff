/*
 * Reorders a matrix by repeatedly sorting rows, and optionally columns, on the mean position of
 * their positive cells, then scores how unbroken the rows' runs of presences are. In constrained
 * mode the seriated matrix is also shuffled row by row, reordered and scored again many times, and
 * the observed score is set against the mean and spread of those scores. Matrices are 1-based
 * while the name lists are 0-based, and names follow the same permutation as the cells.
 */
#include "analyses/multivariate/seriationCalc.h"

#include <cmath>
#include <limits>

#include "core/descriptive.h"
#include "core/numtext.h"
#include "core/random.h"
#include "core/specfun.h"

namespace seriation {

namespace {

// Stands in for the mean of a row or column without presences; it must exceed any real position so
// that these sort last.
constexpr double noPresence = 1e10;

// Sorts the positions 1..n by key ascending with the library's heapsort2.
std::vector<int> sortedOrder(TarrayD key, int n) {
    // The positions travel as doubles beside the keys, and come back as the old position that
    // belongs in each new place.
    TarrayD index(std::size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) index[std::size_t(i)] = i;
    heapsort2(n, key, index);
    std::vector<int> order(std::size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) order[std::size_t(i)] = int(index[std::size_t(i)]);
    return order;
}

QStringList reorderedNames(const QStringList& names, const std::vector<int>& order, int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i) out << names.value(order[std::size_t(i)] - 1);
    return out;
}

}  // namespace

double criterion(const TarrayDD& data, int M, int N) {
    double gaps = 0, spans = 0;
    for (int i = 1; i <= M; ++i) {
        int first = 0, last = 0, present = 0;
        for (int k = 1; k <= N; ++k)
            if (data[i][k] > 0) {
                if (first == 0) first = k;
                last = k;
                ++present;
            }
        // A row without presences has no span, so it weighs on neither sum. A row 1 0 1 1 adds
        // span 4 and gap 1, which alone would give 1 - 1/4 = 0.75.
        if (present == 0) continue;
        spans += last - first + 1;
        gaps += last - first + 1 - present;
    }
    return spans == 0 ? 0 : 1 - gaps / spans;
}

int aniteration(TarrayDD& data, int M, int N, bool unconstrained, QStringList* rownames,
                QStringList* colnames, bool& errflag) {
    int level = 0;
    errflag = false;
    for (;;) {
        bool changed = false;
        TarrayD centre(std::size_t(M) + 1, 0);
        for (int i = 1; i <= M; ++i) {
            double sum = 0;
            int n = 0;
            for (int k = 1; k <= N; ++k)
                if (data[i][k] > 0) {
                    sum += k;
                    ++n;
                }
            centre[std::size_t(i)] = n > 0 ? sum / n : noPresence;
        }
        const std::vector<int> rows = sortedOrder(centre, M);
        TarrayDD data2(std::size_t(M) + 1);
        for (int i = 1; i <= M; ++i)
            data2[std::size_t(i)] = data[std::size_t(rows[std::size_t(i)])];
        // Cell values are compared, not the permutation: exchanging two identical rows moves their
        // names but does not call for another pass.
        if (data2 != data) changed = true;
        data = std::move(data2);
        if (rownames) *rownames = reorderedNames(*rownames, rows, M);

        if (unconstrained) {
            TarrayD ccentre(std::size_t(N) + 1, 0);
            for (int k = 1; k <= N; ++k) {
                double sum = 0;
                int n = 0;
                for (int i = 1; i <= M; ++i)
                    if (data[i][k] > 0) {
                        sum += i;
                        ++n;
                    }
                ccentre[std::size_t(k)] = n > 0 ? sum / n : noPresence;
            }
            const std::vector<int> cols = sortedOrder(ccentre, N);
            for (int i = 1; i <= M; ++i) {
                // The row is copied because the permuted values are written back over it.
                const TarrayD row = data[std::size_t(i)];
                for (int k = 1; k <= N; ++k) {
                    const double v = row[std::size_t(cols[std::size_t(k)])];
                    if (v != row[std::size_t(k)]) changed = true;
                    data[i][k] = v;
                }
            }
            if (colnames) *colnames = reorderedNames(*colnames, cols, N);
        }
        // Counted before the test for change, so the last pass, which only confirms the order, is
        // included.
        ++level;
        if (!changed) break;
        // Reached only if this pass still moved something; an order that settles exactly on the
        // last allowed pass is not flagged.
        if (level >= maxPasses) {
            errflag = true;
            break;
        }
    }
    return level;
}

void randomdata(TarrayDD& data, int M, int N) {
    for (int i = 1; i <= M; ++i)
        for (int s = 0; s < N; ++s) {
            int a = 0, b = 0;
            // Equal positions are redrawn, so N must be at least 2 or this loop would never end.
            do {
                a = rtlRandomInt(N) + 1;
                b = rtlRandomInt(N) + 1;
            } while (a == b);
            std::swap(data[i][a], data[i][b]);
        }
}

QString cellText(const SeriationResult& r, int i, int k) {
    // + 0.0 turns the integer part of -0.5 into 0, as the int showed it.
    return floatToStrG(std::trunc(r.data[std::size_t(i)][std::size_t(k)]) + 0.0, 15);
}

SeriationResult seriate(const TarrayDD& input, int M, int N, const QStringList& rownames,
                        const QStringList& colnames, bool constrained) {
    SeriationResult r;
    r.data = input;
    r.rownames = rownames;
    r.colnames = colnames;
    r.level = aniteration(r.data, M, N, !constrained, &r.rownames, &r.colnames, r.errflag);
    r.serdata.assign(std::size_t(M) + 1, TarrayI(std::size_t(N) + 1, 0));
    for (int i = 1; i <= M; ++i)
        for (int k = 1; k <= N; ++k) {
            // Held beyond the int range at its ends (a cell of 1e308 is present, -1e308 absent).
            const double whole = std::trunc(r.data[i][k]);
            // Clamped before the cast, since converting an out-of-range double to int is
            // undefined. A cell of 0.5 becomes 0 here although the ordering treats it as a
            // presence.
            constexpr int largest = std::numeric_limits<int>::max();
            constexpr int smallest = std::numeric_limits<int>::min();
            r.serdata[i][k] = whole >= double(largest)    ? largest
                              : whole <= double(smallest) ? smallest
                              : std::isnan(whole)         ? 0
                                                          : int(whole);
        }
    r.dcrit = criterion(r.data, M, N);
    if (!constrained) return r;

    // Each random matrix starts from the state the previous one left.
    TarrayDD work = r.data;
    double value[monteCarloMatrices + 1];
    // Kept apart from r.errflag, which reports on the observed matrix alone.
    bool errflag = false;
    for (int i = 1; i <= monteCarloMatrices; ++i) {
        randomdata(work, M, N);
        // Rows only, as for the observed matrix in this mode, so that the scores are comparable.
        aniteration(work, M, N, false, nullptr, nullptr, errflag);
        value[i] = criterion(work, M, N);
    }
    double sum = 0;
    for (int i = 1; i <= monteCarloMatrices; ++i) sum += value[i];
    r.mean = sum / monteCarloMatrices;
    double ss = 0;
    for (int i = 1; i <= monteCarloMatrices; ++i) ss += (value[i] - r.mean) * (value[i] - r.mean);
    r.sd = std::sqrt(ss / (monteCarloMatrices - 1));
    // Positive when the observed criterion lies below the random mean. Identical random scores
    // give z = 0 rather than a division by zero, and hence p = 1.
    r.z = r.sd == 0 ? 0 : (r.mean - r.dcrit) / r.sd;
    // Two-sided normal probability: |z| = 1.96 gives about 0.05.
    r.p = erfcc(std::fabs(r.z) / std::sqrt(2.0));
    r.monteCarlo = true;
    return r;
}

}  // namespace seriation
