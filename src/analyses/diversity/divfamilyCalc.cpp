/*
 * Calculates diversity profiles over 100 orders, their bootstrap bands and the text rows that show
 * both. profile scales a sample and passes it to profileOf, which band also calls for each of its
 * resamples. band draws individuals by a search in cumulative counts, then sorts the replicates of
 * each order to read off the limits. Vectors and matrices are indexed from 1, and callers supply
 * the output vectors. A sample that cannot be computed yields NaN in every order, while
 * bandSizeError supplies the message for one that is too large.
 */
#include "analyses/diversity/divfamilyCalc.h"

#include <algorithm>
#include <cmath>

#include "core/descriptive.h"
#include "core/random.h"
#include "core/reportkit.h"

namespace divfamily {

namespace {

// The profile of p = x/total into value[1..100].
void profileOf(const TarrayD& x, double total, TarrayD& value) {
    for (int j = 1; j <= norders; ++j) {
        const double alpha = order(j);
        double v;
        // Row 26 has order (26 - 1)/25 = 1, where 1/(1 - alpha) is undefined; the limit there is e
        // to the Shannon index. Two taxa at 0.5 each give 2 here, as at every other order.
        if (j == 26) {
            double H = 0;
            for (std::size_t i = 1; i < x.size(); ++i) {
                const double p = x[i] / total;
                if (p > 0) H -= p * std::log(p);
            }
            v = std::exp(H);
        } else {
            double sum = 0;
            for (std::size_t i = 1; i < x.size(); ++i) {
                const double p = x[i] / total;
                // The test on p matters at order 0: pow(0, 0) is 1, so an absent taxon would be
                // counted. With it, order 0 gives the number of taxa present.
                if (p > 0) sum += std::pow(p, alpha);
            }
            v = std::exp(std::log(sum) / (1 - alpha));
        }
        value[std::size_t(j)] = v;
    }
}

}  // namespace

void profile(const TarrayD& x, TarrayD& value) {
    // The proportions are taken of the counts scaled by a power of two, which is exact: counts
    // near the top of the Double range would make the total infinite and every proportion 0.
    double largest = 0;
    for (std::size_t i = 1; i < x.size(); ++i) largest = std::max(largest, std::fabs(x[i]));
    TarrayD scaled = x;
    if (largest > 0 && std::isfinite(largest)) {
        // Brings the largest count into [1, 2): for 12 the exponent is 3, so 12 becomes 12/8 =
        // 1.5. The common factor cancels in the proportions.
        const int e = std::ilogb(largest);
        for (std::size_t i = 1; i < scaled.size(); ++i) scaled[i] = std::scalbn(x[i], -e);
    }
    double total = 0;
    for (std::size_t i = 1; i < scaled.size(); ++i) total += scaled[i];
    if (!(total > 0) || !std::isfinite(total)) {
        for (int j = 1; j <= norders; ++j) value[std::size_t(j)] = NAN;
        return;
    }
    profileOf(scaled, total, value);
}

QString bandSizeError(const TarrayDD& a, int m, int n) {
    for (int c = 1; c <= n; ++c) {
        double total = 0;
        for (int i = 1; i <= m; ++i) total += a[std::size_t(i)][std::size_t(c)];
        // Written as a negated comparison so that a NaN total is refused too.
        if (!(std::floor(total) <= maxBandIndividuals))
            return QString(
                       "Too many individuals for the bootstrap: the counts of a sample must sum "
                       "to at most %1")
                .arg(maxBandIndividuals, 0, 'f', 0);
    }
    return QString();
}

void band(const TarrayD& x, TarrayD& lo, TarrayD& hi) {
    const int m = int(x.size()) - 1;
    double total = 0;
    TarrayD cum = newVector(m);
    double running = 0;
    for (int i = 1; i <= m; ++i) {
        total += x[std::size_t(i)];
        // cum holds running sums of whole parts: counts 3, 2, 5 give 3, 5, 10, so each taxon owns
        // as many places as it has individuals.
        running += std::floor(x[std::size_t(i)]);
        cum[std::size_t(i)] = running;
    }
    // Checked before the conversion: a total of 1e308 has no integer.
    if (!(std::floor(total) >= 1) || !(std::floor(total) <= maxBandIndividuals)) {
        for (int j = 1; j <= norders; ++j) lo[std::size_t(j)] = hi[std::size_t(j)] = NAN;
        return;
    }
    // The range check above keeps this between 1 and 1000000, which fits an int.
    const int T = int(std::floor(total));
    TarrayDD reps = newMatrix(norders, nboot);
    TarrayD counts = newVector(m), value = newVector(norders);
    Mt19937& g = rtlEngine();
    for (int b = 1; b <= nboot; ++b) {
        std::fill(counts.begin(), counts.end(), 0.0);
        for (int t = 0; t < T; ++t) {
            const int r = rtlBelow(g, T);
            // Bisection for the first taxon whose cumulative count reaches r + 1. With cum 3, 5,
            // 10 and r = 3, the middle 1 fails (4 > 3), the middle 2 holds (4 <= 5), and the
            // individual goes to taxon 2. A taxon with count 0 shares its predecessor's sum and is
            // passed over.
            int lower = 0, upper = m;
            while (upper - lower > 1) {
                const int mid = (upper + lower) / 2;
                if (r + 1 > cum[std::size_t(mid)])
                    lower = mid;
                else
                    upper = mid;
            }
            counts[std::size_t(upper)] += 1;
        }
        profileOf(counts, total, value);
        for (int j = 1; j <= norders; ++j)
            reps[std::size_t(j)][std::size_t(b)] = value[std::size_t(j)];
    }
    for (int j = 1; j <= norders; ++j) {
        // Each order is sorted on its own, so the limits hold order by order and neighbouring
        // points of a band may come from different resamples.
        heapsort(nboot, reps[std::size_t(j)]);
        lo[std::size_t(j)] = reps[std::size_t(j)][50];
        hi[std::size_t(j)] = reps[std::size_t(j)][1950];
    }
}

QList<QStringList> divfamilyRows(const QStringList& names, const TarrayDD& dxy, bool withBand,
                                 const TarrayDD& bootlo, const TarrayDD& boothi) {
    const int n = int(names.size());
    QList<QStringList> rows;
    QStringList header{"alpha"};
    for (int c = 1; c <= n; ++c) {
        // names counts from 0 and the matrices from 1. With the band, each sample takes three
        // columns, and the data rows below must follow the same sequence.
        header << names[c - 1];
        if (withBand)
            header << "Boot lo"
                   << "Boot hi";
    }
    rows.append(header);
    for (int j = 1; j <= norders; ++j) {
        const std::size_t k = std::size_t(j);
        QStringList row{report::num(order(j), 5)};
        for (int c = 1; c <= n; ++c) {
            row << report::num(dxy[k][std::size_t(c)], 5);
            if (withBand)
                row << report::num(bootlo[k][std::size_t(c)], 5)
                    << report::num(boothi[k][std::size_t(c)], 5);
        }
        rows.append(row);
    }
    return rows;
}

}  // namespace divfamily
