/*
 * Computes the diversity indices of one sample and hands them out for grids and plots. Raw columns
 * go through positiveCounts first, because computeone takes the vector's length as the number of
 * taxa. computeone gathers the sums and the costlier indices into one SampleIndices, from which
 * gridValue and plotValue derive the rest on request. Vectors are 1-based throughout, with element
 * 0 unused.
 */
#include "analyses/diversity/diversityCalc.h"

#include <algorithm>

#include "core/roots.h"
#include "core/specfun.h"

namespace diversity {

// Element 0 is a filler, so the number of taxa is size() - 1: cells 3, 0, missing, 2 give {0, 3,
// 2} and two taxa.
TarrayD positiveCounts(const TarrayD& vec) {
    TarrayD x{0.0};
    for (std::size_t i = 1; i < vec.size(); ++i)
        if (!isMissing(vec[i]) && vec[i] > 0) x.push_back(vec[i]);
    return x;
}

bool hasFractionalCounts(const TarrayD& vec) {
    for (std::size_t i = 1; i < vec.size(); ++i)
        if (!isMissing(vec[i]) && vec[i] != std::floor(vec[i])) return true;
    return false;
}

// Zero where alpha ln(1 + N/alpha) equals S. That term grows with alpha towards N but stays below
// it, so S >= N has no root. For N = 100 and S = 20 the root is near 7.5, as 7.5 ln(14.33) is
// about 19.97.
double fx(double alpha, double N, int S) {
    return alpha * std::log(1.0 + N / alpha) - S;
}

// NaN stands for "no root between x1 and x2", so callers must test for it before using the result.
double rtbis(double x1, double x2, double xacc, double N, int S) {
    roots::BisectOptions options;
    options.keepZeroMidpoint = true;
    options.noSignChange = NAN;
    options.nanIsNoSignChange = true;
    return roots::rtbis([N, S](double alpha) { return fx(alpha, N, S); }, x1, x2, xacc, options);
}

double fisherAlpha(double N, int S) {
    return rtbis(fisherLow, fisherHigh, fisherAcc, N, S);
}

double dominance(const TarrayD& x, double total) {
    double D = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        const double p = x[i] / total;
        D += p * p;
    }
    return D;
}

double shannon(const TarrayD& x, double total) {
    double H = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) {
        // p ln p tends to 0 as p does, but the logarithm of 0 would turn the sum into NaN.
        if (!(x[i] > 0)) continue;
        const double p = x[i] / total;
        H -= p * std::log(p);
    }
    return H;
}

double lnfactorial(double x) {
    if (x == 0.0 || x == 1.0) return 0.0;
    // Adding 1 to so small an x would round away most of its digits, so the series works on x
    // itself.
    if (x < 1e-5) {
        // -gamma x + zeta(2)/2 x^2 - zeta(3)/3 x^3
        constexpr double eulerGamma = 0.57721566490153286, zeta2 = 1.6449340668482264,
                         zeta3 = 1.2020569031595943;
        return x * (-eulerGamma + x * (zeta2 / 2 - x * zeta3 / 3));
    }
    return lngamma(x + 1.0);
}

// N is the whole number of individuals and total the plain sum of the counts; they differ when
// counts are fractional. Counts 2 and 1 give (ln 3! - ln 2! - ln 1!)/3 = 0.366.
double brillouin(const TarrayD& x, double N, double total) {
    double lnfacts = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) lnfacts += lnfactorial(x[i]);
    return (lnfactorial(N) - lnfacts) / total;
}

// An empty string means the sample is accepted. The limit applies to the sum of the whole parts,
// the same N that computeone forms.
QString sampleError(const TarrayD& x) {
    double N = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) N += std::floor(x[i]);
    if (tinyTotal(x, int(x.size()) - 1)) return tinyCountsMessage;
    if (N <= maxIndividuals) return QString();
    return QString(
               "Too many individuals in a sample: the counts of a column must sum to at most %1")
        .arg(maxIndividuals, 0, 'f', 0);
}

// Each x[i] must be positive, or S counts absent taxa. Whole parts are taken per taxon, not from
// the total: counts 1, 2.5 and 0.5 give sum = 4 but N = 1 + 2 + 0 = 3.
SampleIndices computeone(const TarrayD& x) {
    SampleIndices s;
    s.S = int(x.size()) - 1;
    double xmax = 0.0;
    for (int i = 1; i <= s.S; ++i) {
        const double v = x[std::size_t(i)];
        s.sum += v;
        s.N += (long long)std::floor(v);
        xmax = std::max(xmax, v);
        // Exact matches only: a fractional count such as 1.5 is neither a singleton nor a
        // doubleton.
        if (v == 1.0) ++s.F1;
        if (v == 2.0) ++s.F2;
    }
    s.nmax = (long long)std::floor(xmax);
    s.D = dominance(x, s.sum);
    s.H = shannon(x, s.sum);
    s.brillouin = brillouin(x, double(s.N), s.sum);
    s.chao1 = chao1(s.S, s.F1, s.F2);
    s.alpha = fisherAlpha(s.sum, s.S);
    return s;
}

// This list, indexNames and plotTitles name the same thirteen indices in the same order, so a
// change of order must be made in all three.
const QStringList& gridHeaders() {
    static const QStringList h = {"Taxa_S",    "Individuals",    "Dominance_D",  "Simpson_1-D",
                                  "Shannon_H", "Evenness_e^H/S", "Brillouin",    "Menhinick",
                                  "Margalef",  "Equitability_J", "Fisher_alpha", "Berger-Parker",
                                  "Chao-1"};
    return h;
}

const QStringList& indexNames() {
    // "Equitabiliy" is the item's text as the program has always written it.
    static const QStringList n = {"Taxa S",    "Individuals", "Dominance D",    "Simpson 1-D",
                                  "Shannon H", "Evenness",    "Brillouin",      "Menhinick",
                                  "Margalef",  "Equitabiliy", "Fisher's alpha", "Berger-Parker",
                                  "Chao-1"};
    return n;
}

const QStringList& plotTitles() {
    static const QStringList t = {"S",        "N",         "D",         "1-D",      "H",
                                  "exp(H)/S", "Brillouin", "Menhinick", "Margalef", "J",
                                  "alpha",    "Berger",    "Chao-1"};
    return t;
}

namespace {

// A ratio that has no value (a total of 0) is NaN rather than an infinity.
double ratio(double a, double b) {
    const double r = a / b;
    return std::isfinite(r) ? r : NAN;
}

}  // namespace

// Menhinick and Berger-Parker divide by the plain sum here, while Margalef uses the whole N.
double gridValue(const SampleIndices& s, Index index) {
    switch (index) {
        case Index::TaxaS:
            return s.S;
        case Index::Individuals:
            return double(s.N);
        case Index::Dominance:
            return s.D;
        case Index::Simpson:
            return 1.0 - s.D;
        case Index::Shannon:
            return s.H;
        case Index::Evenness:
            return evenness(s.H, s.S);
        case Index::Brillouin:
            return s.brillouin;
        case Index::Menhinick:
            return menhinick(s.S, s.sum);
        case Index::Margalef:
            return margalef(s.S, double(s.N));
        case Index::Equitability:
            // With one taxon ln S is 0, so equitability has no value to show.
            return s.S <= 1 ? NAN : equitability(s.H, s.S);
        case Index::FisherAlpha:
            return s.alpha;
        case Index::BergerParker:
            return ratio(double(s.nmax), s.sum);
        case Index::Chao1:
            return s.chao1;
    }
    return NAN;
}

// Differs from gridValue in three indices: Menhinick and Berger-Parker use the whole N, and
// equitability is passed through without the NaN for S <= 1. For counts 1, 2.5 and 0.5,
// Berger-Parker is 2/3 here but 2/4 in the grid.
double plotValue(const SampleIndices& s, Index index) {
    switch (index) {
        case Index::Menhinick:
            return ratio(s.S, std::sqrt(double(s.N)));
        case Index::Equitability:
            return equitability(s.H, s.S);
        case Index::BergerParker:
            return ratio(double(s.nmax), double(s.N));
        default:
            return gridValue(s, index);
    }
}

}  // namespace diversity
