#include "analyses/timeseries/runsCalc.h"

#include <vector>

#include "core/descriptive.h"
#include "core/random.h"
#include "core/resampling.h"
#include "core/roundingbounds.h"
#include "core/specfun.h"

namespace runs {

QString checkSelection(const Tcolumns& columns) {
    if (columns.numcolumns != 1) return "One column not selected";
    if (columns.columnlist[0]->n < 10) return "At least 10 values required";
    return QString();
}

namespace {

// Runs of one round of the two-kind model: n uniforms, first kind when u <= cut.
int bernoulliRuns(int n, double cut) {
    int h = 1;
    bool previous = ran1() <= cut;
    for (int i = 2; i <= n; ++i) {
        const bool kind = ran1() <= cut;
        if (kind != previous) ++h;
        previous = kind;
    }
    return h;
}

// Runs up and down of one round of N uniforms (a zero difference counts as down).
int upDownRuns(int N) {
    double last = ran1();
    double u = ran1();
    bool previous = u - last > 0;
    last = u;
    int h = 1;
    for (int i = 3; i <= N; ++i) {
        u = ran1();
        const bool up = u - last > 0;
        if (up != previous) ++h;
        previous = up;
        last = u;
    }
    return h;
}

}  // namespace

RunsResult runstest(const TarrayD& vec, Preprocessing pre, int rounds, const Progress& progress) {
    RunsResult r;
    const int N = sizeOf(vec);
    if (N < 2) return r;
    const int n = pre == Preprocessing::Differences ? N - 1 : N;
    // The kind of each element: the second for x > 0. About the mean, x = vec - mean compares a
    // value with a computed mean, which carries the rounding of the values' magnitudes: a value
    // within it of the mean lies on it and is of the first kind, as it is in exact arithmetic.
    std::vector<bool> second(std::size_t(n) + 1, false);
    if (pre == Preprocessing::Mean) {
        const double m = mean(vec);
        // The mean |value|, summed in parts so that values near 1E308 keep it finite.
        double magnitude = 0.0;
        for (int i = 1; i <= n; ++i) magnitude += std::fabs(vec[std::size_t(i)]) / n;
        for (int i = 1; i <= n; ++i) {
            const double v = vec[std::size_t(i)];
            second[std::size_t(i)] = clearlyAboveBound(v, m, boundSlack(std::fabs(v) + magnitude));
        }
    } else {
        for (int i = 1; i <= n; ++i)
            second[std::size_t(i)] =
                (pre == Preprocessing::Differences ? vec[std::size_t(i + 1)] - vec[std::size_t(i)]
                                                   : vec[std::size_t(i)]) > 0;
    }
    r.n = n;
    r.R = 1;
    for (int i = 1; i <= n; ++i) {
        if (second[std::size_t(i)])
            ++r.N2;
        else
            ++r.N1;
        if (i > 1 && second[std::size_t(i)] != second[std::size_t(i - 1)]) ++r.R;
    }
    const double n1 = r.N1, n2 = r.N2, nn = n;
    if (pre == Preprocessing::Differences) {
        r.E = (2.0 * N - 1) / 3;
        r.V = (16.0 * N - 29) / 90;
    } else {
        r.E = (2 * n1 * n2 + nn) / nn;
        r.V = 2 * n1 * n2 * (2 * n1 * n2 - nn) / (nn * nn * (nn - 1));
    }
    r.defined = r.V > 0;
    if (r.defined) {
        r.Z = (r.R - r.E) / std::sqrt(r.V);
        r.p = erfcc(std::fabs(r.Z) / std::sqrt(2.0));
    }

    // |h - E| and |R - E| are equal in exact arithmetic when h is R or its mirror about E: each
    // difference carries the rounding of E and of the count.
    const double observed = std::fabs(r.R - r.E);
    const TieRounding rounding = roundingOf(4.0 * std::fabs(r.E) + 2.0 * std::fabs(r.R));
    const double cut = n1 / nn;
    int count = 0;
    for (int round = 1; round <= rounds; ++round) {
        const int h = pre == Preprocessing::Differences ? upDownRuns(N) : bernoulliRuns(n, cut);
        if (notBelow(std::fabs(h - r.E), observed, rounding)) ++count;
        if (round % progressInterval == 0) reportProgress(progress, round, rounds);
    }
    r.monteCarloP = (count + 1.0) / (rounds + 1.0);
    return r;
}

}  // namespace runs
