// K-means: Lloyd's iterations against R's kmeans(algorithm = "Lloyd") from the same starting
// rows, and the random starts.
// Data: USArrests (McNeil 1977, R's datasets::USArrests, 50 states); kmeans_reference.R.
#include <gtest/gtest.h>

#include <set>

#include "analyses/multivariate/kmeansCalc.h"
#include "core/random.h"
#include "support/testkit.h"

namespace {

const double usarrests[50][4] = {
    {13.2, 236, 58, 21.2}, {10, 263, 48, 44.5},   {8.1, 294, 80, 31},    {8.8, 190, 50, 19.5},
    {9, 276, 91, 40.6},    {7.9, 204, 78, 38.7},  {3.3, 110, 77, 11.1},  {5.9, 238, 72, 15.8},
    {15.4, 335, 80, 31.9}, {17.4, 211, 60, 25.8}, {5.3, 46, 83, 20.2},   {2.6, 120, 54, 14.2},
    {10.4, 249, 83, 24},   {7.2, 113, 65, 21},    {2.2, 56, 57, 11.3},   {6, 115, 66, 18},
    {9.7, 109, 52, 16.3},  {15.4, 249, 66, 22.2}, {2.1, 83, 51, 7.8},    {11.3, 300, 67, 27.8},
    {4.4, 149, 85, 16.3},  {12.1, 255, 74, 35.1}, {2.7, 72, 66, 14.9},   {16.1, 259, 44, 17.1},
    {9, 178, 70, 28.2},    {6, 109, 53, 16.4},    {4.3, 102, 62, 16.5},  {12.2, 252, 81, 46},
    {2.1, 57, 56, 9.5},    {7.4, 159, 89, 18.8},  {11.4, 285, 70, 32.1}, {11.1, 254, 86, 26.1},
    {13, 337, 45, 16.1},   {0.8, 45, 44, 7.3},    {7.3, 120, 75, 21.4},  {6.6, 151, 68, 20},
    {4.9, 159, 67, 29.3},  {6.3, 106, 72, 14.9},  {3.4, 174, 87, 8.3},   {14.4, 279, 48, 22.5},
    {3.8, 86, 45, 12.8},   {13.2, 188, 59, 26.9}, {12.7, 201, 80, 25.5}, {3.2, 120, 80, 22.9},
    {2.2, 48, 32, 11.2},   {8.5, 156, 63, 20.7},  {4, 145, 73, 26.2},    {5.7, 81, 39, 9.3},
    {2.6, 53, 66, 10.8},   {6.8, 161, 60, 15.6}};

TarrayDD data() {
    TarrayDD x = newMatrix(50, 4);
    for (int i = 1; i <= 50; ++i)
        for (int j = 1; j <= 4; ++j) x[i][j] = usarrests[i - 1][j - 1];
    return x;
}

class KmeansCalc : public VornTest {};

}  // namespace

TEST_F(KmeansCalc, LloydAgreesWithR) {
    const TarrayDD x = data();
    const kmeans::KmeansResult r = kmeans::lloyd(x, 50, 4, {0, 3, 17, 33}, 1000);
    ASSERT_TRUE(r.converged);
    const int expected[50] = {1, 3, 3, 1, 3, 1, 2, 1, 3, 1, 2, 2, 1, 2, 2, 2, 2,
                              1, 2, 3, 2, 1, 2, 3, 1, 2, 2, 1, 2, 2, 3, 1, 3, 2,
                              2, 2, 2, 2, 1, 3, 2, 1, 1, 2, 2, 2, 2, 2, 2, 2};
    for (int i = 1; i <= 50; ++i) EXPECT_EQ(r.cluster[std::size_t(i)], expected[i - 1]) << i;
    EXPECT_NEAR(r.centres[1][2], 219.928571428571, 1e-9);
    EXPECT_NEAR(r.centres[2][4], 16.1, 1e-12);
    EXPECT_NEAR(r.centres[3][1], 12.0777777777778, 1e-12);
}

TEST_F(KmeansCalc, AFarRowDoesNotWidenTheTiesOfNearRows) {
    // Rows 10, 11.9999998, 1E6 and 11 from the first three as starts (far_row_ties.py beside
    // this file): row 4 lies 1 from centre 1 and 0.9999998 from centre 2. Distances carry the
    // rounding of the row's and the centres' coordinates, not of row 3's 1E6: row 4 goes to
    // cluster 2, and stays there (centre 2 moves to 11.4999999).
    const TarrayDD x = {{}, {0, 10}, {0, 11.9999998}, {0, 1e6}, {0, 11}};
    const kmeans::KmeansResult r = kmeans::lloyd(x, 4, 1, {0, 1, 2, 3}, 100);
    ASSERT_TRUE(r.converged);
    EXPECT_EQ(r.cluster, (TarrayI{0, 1, 2, 3, 2}));
    EXPECT_NEAR(r.centres[2][1], 11.4999999, 1e-12);
}

TEST_F(KmeansCalc, RandomStartsAreDistinctAndNotZero) {
    // Rows 1-3 are copies and row 4 is zero: three clusters need rows from three groups.
    TarrayDD x = newMatrix(6, 2);
    const double v[6][2] = {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {5, 5}, {9, 1}};
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 2; ++j) x[i][j] = v[i - 1][j - 1];
    EXPECT_EQ(kmeans::distinctNonzeroRows(x, 6, 2), 3);
    rtlRandSeed(5);
    for (int rep = 0; rep < 20; ++rep) {
        const TarrayI s = kmeans::randomStarts(x, 6, 2, 3);
        ASSERT_EQ(s.size(), 4u);
        std::set<std::pair<double, double>> points;
        for (int c = 1; c <= 3; ++c) {
            EXPECT_NE(s[std::size_t(c)], 4);
            points.insert(
                {x[std::size_t(s[std::size_t(c)])][1], x[std::size_t(s[std::size_t(c)])][2]});
        }
        EXPECT_EQ(points.size(), 3u);
    }
    EXPECT_TRUE(kmeans::randomStarts(x, 6, 2, 4).empty());
}

TEST_F(KmeansCalc, TypedCounts) {
    int nc = 0;
    QString error;
    EXPECT_FALSE(kmeans::readClusterCount("", nc, error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(kmeans::readClusterCount("three", nc, error));
    EXPECT_EQ(error, "'three' is not a valid integer value");
    EXPECT_TRUE(kmeans::readClusterCount(" 4", nc, error));
    EXPECT_EQ(nc, 4);
}
