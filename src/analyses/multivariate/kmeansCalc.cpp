#include "analyses/multivariate/kmeansCalc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analyses/multivariate/roundingsize.h"
#include "analyses/multivariate/scaledcolumns.h"
#include "core/descriptive.h"
#include "core/random.h"
#include "core/resampling.h"

namespace kmeans {

namespace {

// x[1..n][1..d], each column less its mean `centre` when one is given, divided by the one power
// of two 2^e that brings the largest finite magnitude below 1. Distances keep their order and
// ties exactly (the shift leaves them as they are and the power of two scales all of them
// alike), their squares stay within the double range whatever the data's magnitude and below
// the nearest-centre search's start value (1e20 as a distance), and means of members near a
// large offset keep the digits of the members' variation.
TarrayDD scaledData(const TarrayDD& x, int n, int d, int& e, TarrayD* centre = nullptr) {
    TarrayDD s = x;
    if (centre) {
        centre->assign(std::size_t(d) + 1, 0.0);
        std::vector<int> all(static_cast<std::size_t>(n));
        for (int i = 1; i <= n; ++i) all[std::size_t(i) - 1] = i;
        for (int k = 1; k <= d; ++k) {
            const double m = multivariate::columnMean(x, k, all);
            (*centre)[std::size_t(k)] = m;
            for (int i = 1; i <= n; ++i) s[std::size_t(i)][k] -= m;
        }
    }
    double big = 0;
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= d; ++k)
            if (std::isfinite(s[std::size_t(i)][k]))
                big = std::max(big, std::fabs(s[std::size_t(i)][k]));
    e = scaleExponent(big);
    if (e != 0)
        for (int i = 1; i <= n; ++i)
            for (int k = 1; k <= d; ++k)
                s[std::size_t(i)][k] = std::ldexp(s[std::size_t(i)][k], -e);
    return s;
}

}  // namespace

double normdiff(const TarrayD& vec1, const TarrayD& vec2, int n) {
    double s = 0;
    for (int i = 1; i <= n; ++i) {
        const double e = vec1[std::size_t(i)] - vec2[std::size_t(i)];
        s += e * e;
    }
    return std::sqrt(s);
}

int distinctNonzeroRows(const TarrayDD& x, int n, int d) {
    // The rows sorted in the order of their values, so that equal rows stand side by side.
    std::vector<const double*> rows;
    rows.reserve(std::size_t(std::max(n, 0)));
    for (int i = 1; i <= n; ++i) {
        const double* r = x[std::size_t(i)].data() + 1;
        if (std::any_of(r, r + d, [](double v) { return v != 0; })) rows.push_back(r);
    }
    const auto less = [d](const double* a, const double* b) {
        return std::lexicographical_compare(a, a + d, b, b + d);
    };
    std::sort(rows.begin(), rows.end(), less);
    int distinct = 0;
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (k == 0 || less(rows[k - 1], rows[k])) ++distinct;
    return distinct;
}

TarrayI randomStarts(const TarrayDD& data, int n, int d, int nc) {
    if (distinctNonzeroRows(data, n, d) < nc) return {};
    int e = 0;
    const TarrayDD x = scaledData(data, n, d, e);
    TarrayI starts(std::size_t(nc) + 1, 0);
    std::vector<TarrayD> centres(std::size_t(nc) + 1, TarrayD(std::size_t(d) + 1, 0.0));
    for (int c = 1; c <= nc; ++c) {
        int item = 0;
        for (;;) {
            item = rtlRandomInt(n) + 1;
            double nearest = 1e300;
            for (int j = 1; j <= nc; ++j)
                nearest =
                    std::min(nearest, normdiff(x[std::size_t(item)], centres[std::size_t(j)], d));
            if (nearest != 0) break;
        }
        starts[std::size_t(c)] = item;
        centres[std::size_t(c)] = x[std::size_t(item)];
    }
    return starts;
}

KmeansResult lloyd(const TarrayDD& data, int n, int d, const TarrayI& starts, int maxIterations) {
    const int nc = int(starts.size()) - 1;
    int e = 0;
    TarrayD mean;
    const TarrayDD x = scaledData(data, n, d, e, &mean);
    KmeansResult r;
    r.centres = newMatrix(nc, d);
    for (int c = 1; c <= nc; ++c)
        for (int k = 1; k <= d; ++k) r.centres[c][k] = x[std::size_t(starts[std::size_t(c)])][k];
    // Not a number: every centre counts as moved at first (a centred start may be 0).
    TarrayDD previous = newMatrix(nc, d);
    for (auto& row : previous) std::fill(row.begin(), row.end(), NAN);
    TarrayDD dist = newMatrix(nc, n);  // squared distances, rows of unmoved centres kept
    TarrayI assigned(std::size_t(n) + 1, 0);
    TarrayI counts(std::size_t(nc) + 1, 0);
    // Ties: the distance of a row to a centre carries the rounding of the differences of their
    // coordinates, some units in the last place of the row's coordinates and of the centre's
    // (a mean of its members, whose rounding follows the members' coordinates). Rounding sizes:
    // sqrt(d) times a row's largest magnitude, and for a centre the largest of its members', in
    // units of 32 in the last place of it (roundingsize.h).
    // Two distances of a row are tied when they differ by no more than the row's size and the
    // two centres' sizes, and some units in the last place of the two distances (each the root
    // of a sum of d squares). The sizes are those of the data as given, in the units of the
    // scaled distances.
    TarrayD rowSize(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        double m = 0.0;
        for (int k = 1; k <= d; ++k)
            if (std::isfinite(data[std::size_t(i)][k]))
                m = std::max(m, std::fabs(data[std::size_t(i)][k]));
        rowSize[std::size_t(i)] = std::ldexp(roundingOf(std::sqrt(double(d)) * m, 32.0).slack, -e);
    }
    TarrayD centreSize(std::size_t(nc) + 1, 0.0);
    for (int c = 1; c <= nc; ++c)
        centreSize[std::size_t(c)] = rowSize[std::size_t(starts[std::size_t(c)])];
    while (r.iterations < maxIterations) {
        for (int c = 1; c <= nc; ++c) {
            bool moved = false;
            for (int k = 1; k <= d && !moved; ++k) moved = r.centres[c][k] != previous[c][k];
            if (!moved) continue;
            for (int i = 1; i <= n; ++i) {
                double s = 0;
                for (int k = 1; k <= d; ++k) {
                    const double e = x[std::size_t(i)][k] - r.centres[c][k];
                    s += e * e;
                }
                dist[c][i] = s;
            }
        }
        previous = r.centres;
        int changes = 0;
        for (int i = 1; i <= n; ++i) {
            // The nearest centre; a later one only when clearly nearer, so that the lowest
            // cluster number wins a tie (distances equal in exact arithmetic differ by the
            // rounding of the means).
            double best = 1e20;  // a distance: the root of the squares' start value 1e40
            int bc = 1;
            bool found = false;
            for (int c = 1; c <= nc; ++c) {
                const double dc = std::sqrt(dist[c][i]);
                const TieRounding rounding = roundingSlack(
                    rowSize[std::size_t(i)] +
                    std::max(centreSize[std::size_t(c)], centreSize[std::size_t(bc)]) +
                    roundingOf(dc + best, 8.0 + d).slack);
                if (found ? clearlyBelow(dc, best, rounding) : dc < best) {
                    best = dc;
                    bc = c;
                    found = true;
                }
            }
            if (bc != assigned[std::size_t(i)]) ++changes;
            assigned[std::size_t(i)] = bc;
        }
        ++r.iterations;
        // The means of the members; an empty cluster keeps its centre.
        std::fill(counts.begin(), counts.end(), 0);
        TarrayDD sums = newMatrix(nc, d);
        TarrayD sizes(std::size_t(nc) + 1, 0.0);
        for (int i = 1; i <= n; ++i) {
            const int c = assigned[std::size_t(i)];
            ++counts[std::size_t(c)];
            for (int k = 1; k <= d; ++k) sums[c][k] += x[std::size_t(i)][k];
            sizes[std::size_t(c)] = std::max(sizes[std::size_t(c)], rowSize[std::size_t(i)]);
        }
        for (int c = 1; c <= nc; ++c)
            if (counts[std::size_t(c)] > 0) {
                for (int k = 1; k <= d; ++k) r.centres[c][k] = sums[c][k] / counts[std::size_t(c)];
                centreSize[std::size_t(c)] = sizes[std::size_t(c)];
            }
        if (changes == 0) {
            r.converged = true;
            break;
        }
    }
    r.cluster = assigned;
    for (int c = 1; c <= nc; ++c)
        for (int k = 1; k <= d; ++k)
            r.centres[c][k] = std::ldexp(r.centres[c][k], e) + mean[std::size_t(k)];
    return r;
}

bool readClusterCount(const QString& text, int& nc, QString& error) {
    error.clear();
    if (text.isEmpty()) return false;
    return readIntegerCount(text, nc, error);
}

}  // namespace kmeans
