/*
 * Computes the statistics of one sample of angles, with circone as the driver. It sums sines and
 * cosines for the mean and resultant length, has meanbootstrap resample the mean, and then
 * prepares separate sorted copies of the angles: degrees for Rao's test, radians for Watson's.
 * Axial data are handled by multiplying angles by m = 2 and dividing mean directions by it again.
 * Arrays are 1-based with element 0 unused, and raoU and watsonU2 rely on ascending input.
 */
#include "analyses/geometry/circoneCalc.h"

#include <cmath>

#include "analyses/geometry/circoneRaoTable.h"
#include "core/descriptive.h"
#include "core/random.h"
#include "core/roots.h"
#include "core/specfun.h"

namespace circone {

namespace {

// circone reads its interval at the fixed ranks 125 and 4875, so a change here needs those ranks
// changed too.
constexpr int bootstrapReplicates = 5000;

// Angle into [0, period] by whole periods (an angle of exactly period stays).
double wrapAngle(double a, double period) {
    // A far angle is reduced at once: whole periods subtracted one at a time would take forever
    // (or, past 2^53 periods, never change it). Not a number for an infinite angle.
    if (std::fabs(a) > 64 * period) a = std::fmod(a, period);
    while (a > period) a -= period;
    while (a < 0) a += period;
    return a;
}

}  // namespace

// Floored remainder, unlike std::fmod: for a positive aY the result is not negative, so fmod(-30,
// 360) is 330 where std::fmod gives -30. Unqualified calls inside this namespace reach this one.
double fmod(double aX, double aY) {
    return aX - aY * std::floor(aX / aY);
}

// Averages unit vectors rather than numbers, so 350 and 20 give 5 and not 185.
double meandirection(const TarrayD& angles, int n, int m) {
    double s = 0, c = 0;
    for (int i = 1; i <= n; ++i) {
        const double phi = m * angles[std::size_t(i)] * pi / 180;
        s += std::sin(phi);
        c += std::cos(phi);
    }
    double mean = std::atan2(s, c);
    if (mean < 0) mean += 2 * pi;
    return mean * 180 / (m * pi);
}

void meanbootstrap(const TarrayD& vec, TarrayD& boot, int n, int m, double thetaorg,
                   const Progress& progress) {
    boot.assign(bootstrapReplicates + 1, 0.0);
    const double half = 180.0 / m;
    {
        Ran1Stream random;
        for (int b = 1; b <= bootstrapReplicates; ++b) {
            double s = 0, c = 0;
            for (int i = 1; i <= n; ++i) {
                const double phi = m * vec[std::size_t(random.below(n) + 1)] * pi / 180;
                s += std::sin(phi);
                c += std::cos(phi);
            }
            double mean = std::atan2(s, c);
            if (mean < 0) mean += 2 * pi;
            // The difference is taken the short way round: a replicate mean of 5 against thetaorg
            // 355 gives -350, which becomes 10. Without this, samples near zero would get a far
            // too wide interval.
            double d = mean * 180 / (m * pi) - thetaorg;
            while (d > half) d -= 2 * half;
            while (d < -half) d += 2 * half;
            boot[std::size_t(b)] = d;
            if (b % progressInterval == 0) reportProgress(progress, b, bootstrapReplicates);
        }
    }
    // Sorting makes an index a rank, which lets the caller read percentiles directly.
    heapsort(bootstrapReplicates, boot);
}

double rayleigh(double r, int n) {
    const double z = n * r * r;
    const double p = std::exp(-z) * (1 + (2 * z - z * z) / (4.0 * n) -
                                     (24 * z - 132 * z * z + 76 * z * z * z - 9 * z * z * z * z) /
                                         (288.0 * n * n));
    if (p > 1) return 1;
    if (p > 0) return p;
    // Far in the tail of a small sample (n = 9, r = 0.96) the series falls below zero; there
    // Zar's (1999, eq. 27.4) approximation, positive for every r, takes its place.
    const double R = n * r;
    // For n = 9 and r = 0.96, R is 8.64 and the exponent is about 7.90 - 19, giving roughly
    // 0.000015.
    return std::exp(std::sqrt(1 + 4.0 * n + 4 * (double(n) * n - R * R)) - (1 + 2.0 * n));
}

// Subtracting logarithms avoids forming the Bessel functions themselves, which overflow a double
// at the upper end of the search, x = 10000.
double A(double x) {
    return std::exp(lnbessi1(x) - lnbessi0(x));
}

// A rises steadily from 0 towards 1, so this falls with x and crosses zero once, at the
// concentration whose mean resultant length is r.
double fx(double x, double r, double /*n*/) {
    return r - A(x);
}

double rtbis(double x1, double x2, double xacc, double r, double n) {
    return roots::rtbis([r, n](double x) { return fx(x, r, n); }, x1, x2, xacc,
                        roots::BisectOptions());
}

double kappaestimate(double Rbar, int n) {
    // Near Rbar = 1 the root runs off to infinity, so anything above 0.9999 gets the fixed value
    // 10000.
    double kappa = Rbar <= 0.9999 ? rtbis(0.0001, 10000, 0.0001, Rbar, n) : 10000;
    if (n <= 15) {
        if (kappa >= 2) {
            const double nd = n;
            // With n = 10, kappa = 4 shrinks to 729 * 4 / 1001, about 2.91.
            kappa = (nd - 1) * (nd - 1) * (nd - 1) * kappa / (nd * nd * nd + 1);
        } else if (kappa > 0) {
            // With n = 10, kappa 0.5 drops to 0.1, while 0.4 would reach -0.1 and is held at 0.
            // The test for kappa above 0 also keeps the division defined.
            kappa -= 2 / (n * kappa);
            if (kappa < 0) kappa = 0;
        }
    }
    return kappa;
}

// With kappa = 0 the density is constant and the sum reduces to theta / (2 pi).
double vonmises_cdf(double theta, double theta0, double kappa) {
    const double norm = 2 * pi * std::exp(lnbessi0(kappa));
    const double step = theta / 1000;
    double sum = 0;
    for (int k = 0; k < 1000; ++k) sum += std::exp(kappa * std::cos(k * step - theta0)) / norm;
    return step * sum;
}

double watsonU2(const TarrayD& sorted, int n, double theta0, double kappa) {
    double sumsq = 0, sumF = 0;
    for (int i = 1; i <= n; ++i) {
        const double F = vonmises_cdf(sorted[std::size_t(i)], theta0, kappa);
        // Compares F with the midpoint of the i-th of n equal steps: 1/8, 3/8, 5/8 and 7/8 for n =
        // 4. This is why the angles must be sorted.
        const double d = F - (2.0 * i - 1) / (2.0 * n);
        sumsq += d * d;
        sumF += F;
    }
    const double Fbar = sumF / n;
    // Removing the mean offset of F makes the statistic independent of where zero lies on the
    // circle.
    return sumsq - n * (Fbar - 0.5) * (Fbar - 0.5) + 1.0 / (12 * n);
}

QString watsonU2pText(double U2, double kappa) {
    // Critical values of U^2 for the von Mises distribution with estimated mean and
    // concentration, by kappa; columns p = 0.5, 0.25, 0.15, 0.1, 0.05, 0.025, 0.01, 0.005.
    static const double kappas[7] = {0, 0.5, 1, 1.5, 2, 4, 9999};
    static const double crit[7][8] = {{0.030, 0.040, 0.046, 0.052, 0.061, 0.069, 0.081, 0.090},
                                      {0.031, 0.042, 0.050, 0.056, 0.066, 0.077, 0.090, 0.100},
                                      {0.035, 0.049, 0.059, 0.066, 0.079, 0.092, 0.110, 0.122},
                                      {0.039, 0.056, 0.067, 0.077, 0.092, 0.108, 0.128, 0.144},
                                      {0.043, 0.061, 0.074, 0.084, 0.101, 0.119, 0.142, 0.159},
                                      {0.047, 0.067, 0.082, 0.093, 0.113, 0.132, 0.158, 0.178},
                                      {0.048, 0.069, 0.084, 0.096, 0.117, 0.137, 0.164, 0.184}};
    static const char* const texts[9] = {
        "&lt;0.005",          "0.005&lt;p&lt;0.01", "0.01&lt;p&lt;0.025",
        "0.025&lt;p&lt;0.05", "0.05&lt;p&lt;0.1",   "0.1&lt;p&lt;0.15",
        "0.15&lt;p&lt;0.25",  "0.25&lt;p&lt;0.5",   "&gt;0.5"};
    // Stopping at 5 leaves row + 1 inside the table. For kappa = 3 the row is 4 and f is 0.5,
    // halfway between the rows for 2 and 4.
    int row = 0;
    for (int i = 0; i <= 5; ++i)
        if (kappas[i] <= kappa) row = i;
    const double f = (kappa - kappas[row]) / (kappas[row + 1] - kappas[row]);
    // Runs from the smallest p upwards, so the first critical value exceeded gives the tightest
    // range. At kappa = 3, U2 = 0.11 passes 0.107 in column 4 and returns the text for 0.025 to
    // 0.05.
    for (int c = 7; c >= 0; --c) {
        const double critical = (1 - f) * crit[row][c] + f * crit[row + 1][c];
        if (U2 > critical) return texts[7 - c];
    }
    return texts[8];
}

double raoU(const TarrayD& sorted, int n) {
    if (n <= 1) return 0;
    const double lambda = 360.0 / n;
    double sum = 0;
    for (int i = 1; i < n; ++i)
        sum += std::fabs(sorted[std::size_t(i + 1)] - sorted[std::size_t(i)] - lambda);
    // The last gap closes the circle from the largest angle back to the smallest. For 0, 10, 20,
    // 30 the gaps differ from 90 by 80, 80, 80 and 240, so U is 240.
    sum += std::fabs(360 - sorted[std::size_t(n)] + sorted[1] - lambda);
    return sum / 2;
}

double raoProbability(double U, int n) {
    if (n <= 1) return 1;
    // Takes the largest tabulated size not above n, so 37 uses the row for 35; sizes 2 and 3 fall
    // back on the row for 4.
    int row = 1;
    for (int r = 1; r < raoRows; ++r)
        if (raoTable[r][0] <= n) row = r;
    const int last = raoColumns - 1;
    if (U >= raoTable[0][last]) return raoTable[row][last];
    // Below the first column the probability is at least that of the first column.
    if (U < raoTable[0][1]) return raoTable[row][1];
    int j = 1;
    for (int c = 1; c <= last; ++c)
        if (raoTable[0][c] <= U) j = c;
    // Header values are 5 apart: U = 137 lies 0.4 of the way from 135 to 140. The early return for
    // large U guarantees that column j + 1 exists.
    const double f = fmod(U, 5) / 5;
    return (1 - f) * raoTable[row][j] + f * raoTable[row][j + 1];
}

ChiSquare chsone(const TarrayD& bins, const TarrayD& ebins, int nbins, int knstrn) {
    ChiSquare r;
    double chsq = 0;
    for (int j = 1; j <= nbins; ++j) {
        if (ebins[std::size_t(j)] <= 0) {
            r.error = "error in CHSONE - bad expected number";
            return r;
        }
        const double d = bins[std::size_t(j)] - ebins[std::size_t(j)];
        chsq += d * d / ebins[std::size_t(j)];
    }
    r.df = nbins - knstrn;
    r.chsq = chsq;
    r.prob = GAMMQ(0.5 * r.df, 0.5 * chsq);
    return r;
}

CirconeResult circone(const TarrayD& angles, const CirconeOptions& options,
                      const Progress& progress) {
    CirconeResult r;
    const int n = sizeOf(angles);
    const int m = options.axial ? 2 : 1;
    r.n = n;
    r.m = m;
    if (n < 1) return r;

    // Mean direction and parametric interval on the angles as entered.
    double S1 = 0, C1 = 0, S2 = 0, C2 = 0;
    for (int i = 1; i <= n; ++i) {
        const double phi = m * angles[std::size_t(i)] * pi / 180;
        S1 += std::sin(phi);
        C1 += std::cos(phi);
        S2 += std::sin(2 * phi);
        C2 += std::cos(2 * phi);
    }
    double phibar = std::atan2(S1, C1);
    if (phibar < 0) phibar += 2 * pi;
    r.theta = phibar * 180 / (m * pi);
    // This equals the mean of cos 2(phi - phibar), expanded so that the sums already taken
    // suffice. Rounding can lift it just above 1, which would put a negative number under the root
    // below.
    double rho2 = (C2 * std::cos(2 * phibar) + S2 * std::sin(2 * phibar)) / n;
    if (rho2 > 1) rho2 = 1;
    r.Rbar = std::sqrt(S1 * S1 + C1 * C1) / n;
    const double sigma = std::sqrt((1 - rho2) / (2 * n * r.Rbar * r.Rbar));
    // asin is undefined above 1, so a wider spread is capped at 90 degrees, or 45 for axes.
    const double halfwidth =
        (1.96 * sigma <= 1 ? std::asin(1.96 * sigma) : pi / 2) * 180 / (m * pi);
    r.conflow = r.theta - halfwidth;
    r.confhigh = r.theta + halfwidth;

    TarrayD boot;
    meanbootstrap(angles, boot, n, m, r.theta, progress);
    // Ranks 125 and 4875 of 5000 cut off 2.5 % at each end.
    r.bconflow = r.theta + boot[125];
    r.bconfhigh = r.theta + boot[4875];

    // Working angles for the plot and the tests of uniformity.
    const double period = 360.0 / m;
    r.vec.assign(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        double a = angles[std::size_t(i)];
        // Only the working angles are converted; theta and its intervals stay as entered. A
        // bearing of 120 becomes -30 and wraps to 330.
        if (options.geo) a = 90 - a;
        r.vec[std::size_t(i)] = wrapAngle(a, period);
    }
    if (options.axial) {
        r.vecd.assign(2 * std::size_t(n) + 1, 0.0);
        for (int i = 1; i <= n; ++i) {
            r.vecd[std::size_t(i)] = wrapAngle(r.vec[std::size_t(i)], 360);
            r.vecd[std::size_t(n + i)] = wrapAngle(r.vec[std::size_t(i)] - 180, 360);
        }
    }
    TarrayD sorted(std::size_t(n) + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        const double a = r.vec[std::size_t(i)];
        sorted[std::size_t(i)] = options.axial ? fmod(2 * a, 360) : a;
    }
    heapsort(n, sorted);

    // Chi-square test of uniformity.
    const int k = n < 40 ? 4 : 8;
    TarrayD bins(std::size_t(k) + 1, 0.0), ebins(std::size_t(k) + 1, double(n) / k);
    ebins[0] = 0;
    for (int i = 1; i <= n; ++i) {
        // The small addition keeps an angle equal to the period in the last bin; without it the
        // index would be k + 1, past the end of bins.
        const int b = int(k * r.vec[std::size_t(i)] / (period + 0.0001)) + 1;
        bins[std::size_t(b)] += 1;
    }
    const ChiSquare chi = chsone(bins, ebins, k, 1);
    r.chiDf = chi.df;
    r.chi2 = chi.chsq;
    r.chiP = chi.prob;

    r.rayleighP = rayleigh(r.Rbar, n);
    r.raoU = raoU(sorted, n);
    r.raoP = raoProbability(r.raoU, n);

    r.kappa = kappaestimate(r.Rbar, n);

    // Watson's U^2 in the frame of the angles as entered, the frame of the mean direction:
    // the geographic convention is a display choice and must not change the test.
    TarrayD entered(std::size_t(n) + 1, 0.0);
    // Reduced to one turn in radians, because vonmises_cdf integrates from 0 up to each angle.
    for (int i = 1; i <= n; ++i)
        entered[std::size_t(i)] = fmod(m * angles[std::size_t(i)], 360) * pi / 180;
    heapsort(n, entered);
    r.U2 = watsonU2(entered, n, r.theta * m * pi / 180, r.kappa);
    r.U2p = watsonU2pText(r.U2, r.kappa);
    return r;
}

}  // namespace circone
