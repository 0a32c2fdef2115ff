// The Euclidean distance and the measures whose sums of squares or products leave the double
// range beyond about 1E154 or below 1E-154 (Mahalanobis, Chord, Cosine, Morisita, Correlation):
// the table times 1E300, 1E155, 1E-170 and 1E-300 gives the table's distances (times the factor
// for the Euclidean distance), and a power of two gives them to the bit.
// Reference values: R 4.2, magnitude_distances_reference.R beside this file.
#include <gtest/gtest.h>

#include <cmath>

#include "core/distances.h"
#include "support/usarrests.h"

namespace {

using usarrests::table;

enum Measure { Euclidean, Mahalanobis, Chord, Cosine, Morisita, Correlation, measureCount };

TarrayDD distances(const Tmyarray& a, Measure m) {
    TarrayDD d;
    int err = 0;
    switch (m) {
        case Euclidean:
            disteuclid(a, d, a.numrows, a.numcolumns, err);
            break;
        case Mahalanobis:
            distmahal(a, d, a.numrows, a.numcolumns, err);
            break;
        case Chord:
            distchord(a, d, a.numrows, a.numcolumns, err, true);
            break;
        case Cosine:
            distcosine(a, d, a.numrows, a.numcolumns, err, true);
            break;
        case Morisita:
            distmorisita(a, d, a.numrows, a.numcolumns, err, true);
            break;
        case Correlation:
            distcorr(a, d, a.numrows, a.numcolumns, err, true);
            break;
        case measureCount:
            break;
    }
    EXPECT_EQ(err, 0);
    return d;
}

const double factors[] = {1.0, 1e300, 1e155, 1e-170, 1e-300};

}  // namespace

TEST(MagnitudeDistances, ScaleFreeAtEveryMagnitude) {
    // Euclidean, Mahalanobis, Chord, Cosine, Morisita, 1 - r.
    const struct {
        int i, j;
        double d[measureCount];
    } pairs[] = {
        {1,
         2,
         {37.1770090243957, 3.12968611523438, 0.0996755614973677, 0.00496760877990776,
          0.00497086520060785, 0.00907497590994932}},
        {3,
         7,
         {185.159525814904, 2.31715329919835, 0.342292170453752, 0.0585819649769701,
          0.0635367694518097, 0.108345730056232}},
        {11,
         12,
         {79.7514263195336, 3.12678774238145, 0.630926207143787, 0.199033939430423,
          0.202882590214519, 0.457774220297797}},
    };
    for (double f : factors) {
        SCOPED_TRACE(f);
        const Tmyarray a = table(f);
        for (int m = 0; m < measureCount; ++m) {
            SCOPED_TRACE(m);
            const TarrayDD d = distances(a, Measure(m));
            const double unit = m == Euclidean ? f : 1.0;
            for (const auto& p : pairs) {
                const double expected = p.d[m] * unit;
                EXPECT_NEAR(d[p.i][p.j], expected, 1e-12 * expected) << p.i << ", " << p.j;
                EXPECT_EQ(d[p.j][p.i], d[p.i][p.j]);
            }
            EXPECT_EQ(d[5][5], 0.0);
        }
    }
}

TEST(MagnitudeDistances, EuclideanWithAMissingCellAtEveryMagnitude) {
    for (double f : factors) {
        SCOPED_TRACE(f);
        Tmyarray a = table(f);
        a.arr[2][3] = missing;
        const TarrayDD d = distances(a, Euclidean);
        EXPECT_NEAR(d[2][5], 15.7145367945309 * f, 1e-12 * 15.7145367945309 * f);
    }
}

// A table divided or multiplied by 2^600 gives the distances of the table divided or multiplied
// by it exactly: the scaled sums are the plain ones times a power of two, summed in one order.
TEST(MagnitudeDistances, APowerOfTwoKeepsEveryBit) {
    const Tmyarray plain = table(1.0);
    for (int e : {-600, 600}) {
        SCOPED_TRACE(e);
        const Tmyarray scaled = table(std::ldexp(1.0, e));
        for (int m = 0; m < measureCount; ++m) {
            SCOPED_TRACE(m);
            const TarrayDD d0 = distances(plain, Measure(m));
            const TarrayDD d1 = distances(scaled, Measure(m));
            for (int i = 1; i <= 12; ++i)
                for (int j = 1; j <= 12; ++j)
                    EXPECT_EQ(d1[i][j], m == Euclidean ? std::ldexp(d0[i][j], e) : d0[i][j]);
        }
    }
}
