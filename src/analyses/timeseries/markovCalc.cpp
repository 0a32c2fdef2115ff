/*
 * Counts the transitions between distinct values in one or more columns and tests them against
 * independence with chi-squared. count makes the sorted list of states, the transition counts and
 * the row probabilities; compute takes that chain and adds expected values, chi-squared and p. A
 * chain with an error set must not be passed on, since its matrices may be absent or have rows
 * without transitions.
 */
#include "analyses/timeseries/markovCalc.h"

#include <cmath>

#include "core/descriptive.h"
#include "core/specfun.h"

namespace markov {

namespace {

// One row and column larger than n, so that states can be numbered from 1; index 0 is unused.
TarrayDD squareMatrix(int n) {
    return TarrayDD(std::size_t(n) + 1, TarrayD(std::size_t(n) + 1, 0.0));
}

// The state number of a value (binary search in the ascending states).
int stateOf(const TarrayD& states, int n, double v) {
    // Finds the first state not below v, which is v's own number because the states were gathered
    // from the same values. With states 2, 5, 9 and v = 5 the range shrinks from 1..3 to 1..2 to
    // 2..2.
    int lo = 1, hi = n;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (states[std::size_t(mid)] < v)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace

Chain count(const Tcolumns& columns) {
    Chain c;
    TarrayD all(1, 0.0);
    for (const TcolumnP& col : columns.columnlist) {
        const TarrayD known = knownValues(*col);
        // Skips the filler at index 0 of each column, which would otherwise become a state.
        all.insert(all.end(), known.begin() + 1, known.end());
    }
    const int N = sizeOf(all);
    if (N > 0) heapsort(N, all);
    c.states.assign(1, 0.0);
    for (int i = 1; i <= N; ++i)
        if (i == 1 || all[std::size_t(i)] != all[std::size_t(i - 1)])
            c.states.push_back(all[std::size_t(i)]);
    c.nsyms = sizeOf(c.states);
    // Four nsyms x nsyms matrices and a grid as wide: refused before they are made.
    if (c.nsyms > maxStates) {
        c.error = QString("Too many states: %1 distinct values, at most %2 can be states")
                      .arg(c.nsyms)
                      .arg(maxStates);
        return c;
    }
    const int n = c.nsyms;
    c.obsfreq = squareMatrix(n);
    c.obsprob = squareMatrix(n);
    for (const TcolumnP& col : columns.columnlist) {
        // Starts afresh for each column, so the end of one and the start of the next make no
        // transition. States begin at 1, which leaves 0 free to mean no predecessor.
        int prev = 0;
        for (int i = 1; i <= col->nall; ++i) {
            const double v = col->vec[std::size_t(i)];
            // prev is kept across a gap: 1, missing, 2 counts as a transition from 1 to 2.
            if (v == missing) continue;
            const int s = stateOf(c.states, n, v);
            if (prev > 0) c.obsfreq[std::size_t(prev)][std::size_t(s)] += 1.0;
            prev = s;
        }
    }
    c.obsrowtots.assign(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j)
            c.obsrowtots[std::size_t(i)] += c.obsfreq[std::size_t(i)][std::size_t(j)];
        c.obsgrandtot += c.obsrowtots[std::size_t(i)];
    }
    for (int i = 1; i <= n; ++i) {
        // Happens when a value occurs just at the end of its columns, as 2 does in 1, 1, 2. Its
        // row total is 0 and the division below would fail.
        if (c.obsrowtots[std::size_t(i)] == 0.0) {
            c.error = "Found states without successors - exiting";
            c.stateWithoutSuccessor = true;
            return c;
        }
        for (int j = 1; j <= n; ++j)
            c.obsprob[std::size_t(i)][std::size_t(j)] =
                c.obsfreq[std::size_t(i)][std::size_t(j)] / c.obsrowtots[std::size_t(i)];
    }
    return c;
}

Test compute(const Chain& c, bool embedded) {
    const int n = c.nsyms;
    Test t;
    t.expfreq = squareMatrix(n);
    t.expprob = squareMatrix(n);
    const auto at = [](TarrayDD& m, int i, int j) -> double& {
        return m[std::size_t(i)][std::size_t(j)];
    };
    if (!embedded) {
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                // Row totals serve as the state shares. With totals 6 and 4, the expected
                // probability of going to state 2 is 0.4 from either state, and the expected count
                // from 1 to 2 is 0.4 * 6 = 2.4.
                at(t.expprob, i, j) = c.obsrowtots[std::size_t(j)] / c.obsgrandtot;
                at(t.expfreq, i, j) = at(t.expprob, i, j) * c.obsrowtots[std::size_t(i)];
            }
    } else {
        // Quasi-independence with the diagonal excluded: the diagonal is re-estimated from the
        // row sums for 30 passes.
        TarrayDD e = c.obsfreq;
        // A starting value that replaces the observed diagonal; each pass then overwrites it with
        // the total times the squared row share.
        for (int i = 1; i <= n; ++i) at(e, i, i) = 1000.0;
        TarrayD R(std::size_t(n) + 1, 0.0);
        double T = 0.0;
        for (int pass = 0; pass < 30; ++pass) {
            T = 0.0;
            for (int i = 1; i <= n; ++i) {
                R[std::size_t(i)] = 0.0;
                for (int j = 1; j <= n; ++j) R[std::size_t(i)] += at(e, i, j);
                T += R[std::size_t(i)];
            }
            for (int i = 1; i <= n; ++i) {
                const double f = R[std::size_t(i)] / T;
                at(e, i, i) = T * f * f;
            }
        }
        for (int i = 1; i <= n; ++i) {
            double rowsum = 0.0;
            for (int j = 1; j <= n; ++j) {
                const double v = i == j ? 0.0 : (R[std::size_t(i)] / T) * (R[std::size_t(j)] / T);
                at(t.expprob, i, j) = v;
                rowsum += v;
                // Uses v before the row is rescaled below, so the counts keep to the fitted total
                // T while the probabilities of each row sum to 1.
                at(t.expfreq, i, j) = i == j ? 0.0 : T * v;
            }
            if (rowsum > 0.0)
                for (int j = 1; j <= n; ++j) at(t.expprob, i, j) /= rowsum;
        }
    }
    t.chi2 = 0.0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            // The expected diagonal is 0 in the embedded case and would divide by zero.
            if (embedded && i == j) continue;
            const double o = c.obsfreq[std::size_t(i)][std::size_t(j)], e = at(t.expfreq, i, j);
            t.chi2 += (o - e) * (o - e) / e;
        }
    // Four states give 9 degrees of freedom, or 5 when embedded. Two embedded states give -1, so p
    // is NaN.
    t.df = (n - 1) * (n - 1) - (embedded ? n : 0);
    t.p = t.df > 0 ? GAMMQ(t.df / 2.0, t.chi2 / 2.0) : NAN;
    return t;
}

}  // namespace markov
