// WideSvd: the singular values and every right vector of a wide matrix the same to the last bit
// as svdcmp gives them, whether the decomposition formed the vector or it was formed on request,
// on random matrices, matrices with equal or zero rows, and shapes from one row to one row short
// of square; the products through the reflections against those of the vectors; a matrix that is
// not finite fails as svdcmp fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "core/linalg.h"
#include "support/testkit.h"

namespace {

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Normal deviates; rows beyond distinct repeat the first ones, a zero row when asked.
TarrayDD wideMatrix(int m, int n, unsigned seed, int distinct, bool zeroRow) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> normal;
    TarrayDD a = newMatrix(m, n);
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= n; ++j) a[i][j] = normal(gen);
    for (int i = distinct + 1; i <= m; ++i) a[i] = a[1 + (i - 1) % distinct];
    if (zeroRow) std::fill(a[m].begin(), a[m].end(), 0.0);
    return a;
}

}  // namespace

using WideSvdTest = VornTest;

TEST_F(WideSvdTest, EveryVectorAsSvdcmpToTheBit) {
    struct Case {
        int m, n;
        unsigned seed;
        int distinct;  // rows with values of their own
        bool zeroRow;
    };
    const Case cases[] = {{1, 2, 1, 1, false},  {1, 7, 2, 1, false},  {3, 4, 3, 3, false},
                          {5, 40, 4, 5, false}, {8, 30, 5, 3, false}, {6, 9, 6, 6, true},
                          {6, 7, 7, 6, false},  {4, 60, 8, 2, true},  {12, 200, 9, 12, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m << " x " << c.n << ", seed " << c.seed);
        const TarrayDD a = wideMatrix(c.m, c.n, c.seed, c.distinct, c.zeroRow);
        TarrayDD u = a, v;
        TarrayD w;
        int error = 0;
        svdcmp(u, c.m, c.n, w, v, error);
        ASSERT_EQ(error, 0);
        TarrayDD b = a;
        WideSvd s;
        s.decompose(b, c.m, c.n, error);
        ASSERT_EQ(error, 0);
        EXPECT_EQ(s.formed(), c.m + 1);
        std::vector<double> x(std::size_t(c.n)), px(std::size_t(c.n));
        std::mt19937 gen(c.seed + 100);
        std::normal_distribution<double> normal;
        for (double& e : x) e = normal(gen);
        s.project(x.data(), px.data());
        std::vector<double> vj(std::size_t(c.n));
        for (int j = 1; j <= c.n; ++j) {
            EXPECT_TRUE(sameBits(s.w()[j], w[j])) << "w " << j;
            s.axis(j, vj.data());
            double dot = 0.0;
            for (int k = 1; k <= c.n; ++k) {
                EXPECT_TRUE(sameBits(vj[std::size_t(k - 1)], v[k][j])) << "V " << k << ", " << j;
                dot += x[std::size_t(k - 1)] * v[k][j];
            }
            if (j > s.formed()) {
                EXPECT_NEAR(px[std::size_t(j - 1)], dot, 1e-12) << "product " << j;
            }
        }
    }
}

TEST_F(WideSvdTest, AMatrixThatIsNotFiniteFailsAsSvdcmp) {
    TarrayDD a = wideMatrix(3, 8, 11, 3, false);
    a[2][5] = NAN;
    TarrayDD u = a, v;
    TarrayD w;
    int error = 0;
    svdcmp(u, 3, 8, w, v, error, {});
    EXPECT_EQ(error, 1);
    const QStringList boxes = dialogs().errors();
    WideSvd s;
    int wideError = 0;
    s.decompose(a, 3, 8, wideError);
    EXPECT_EQ(wideError, 1);
    EXPECT_EQ(dialogs().errors(), boxes + boxes);
    EXPECT_EQ(boxes, QStringList{"SVD did not converge"});
}
