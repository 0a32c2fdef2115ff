// The landmark PCA computation on the Procrustes-fitted gorilla skulls against prcomp
// (landpca_reference.R beside this file): eigenvalues, signed loadings and scores, the mean
// shape, the group modes; the refusals of the selection and of pairwise deletion; the mean
// shape after imputation.
#include "analyses/geometry/landpcaCalc.h"

#include "gorillatestdata.h"
#include "support/numkit.h"
#include "support/testkit.h"

namespace {

Tmyarray gorillaArray() {
    const gorilla::Data g = gorilla::load();
    Tmyarray a;
    a.arr = g.coords;
    a.numrows = g.M;
    a.numcolumns = 16;
    for (int j = 1; j <= 8; ++j) a.colnames << QString("x%1").arg(j) << QString("y%1").arg(j);
    a.rownames = g.names;
    a.group1nums = g.sex;
    a.numgroups1 = 2;
    a.group1names = QStringList{"female", "male"};
    return a;
}

}  // namespace

using LandPcaCalc = VornTest;

TEST_F(LandPcaCalc, GorillaSkullsAgainstPrcomp) {
    const Tmyarray data = gorillaArray();
    ASSERT_EQ(data.numrows, 59);
    const pca::Analysis a = landpca::analyse(data, {});
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_EQ(a.numcomp, 16);
    const double eig[] = {96.2858499646354, 35.4589857288872, 22.2374209014216, 13.2292713785432,
                          11.004281394544,  7.92343353950662, 6.16252607694984, 5.26782615293614,
                          4.79373262789321, 3.25769748041487, 2.25494471192849, 1.52932709670239};
    for (int k = 1; k <= 12; ++k) EXPECT_NEAR(a.d[k], eig[k - 1], 1e-9 * eig[0]) << k;
    // Rotation and scaling leave the fitted shapes near a 12-dimensional space (prcomp: 0.228,
    // 4.6e-07); translation removes two dimensions exactly.
    EXPECT_NEAR(a.d[13], 0.228383158187845, 1e-9);
    EXPECT_NEAR(a.d[14], 4.55657720954343e-07, 1e-12);
    for (int k = 15; k <= 16; ++k) EXPECT_LT(a.d[k], 1e-12) << k;
    const double v1[] = {-0.401272123973972, -0.0366103945740294, -0.212445589927877,
                         -0.216150410075812};
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(a.V[j][1], v1[j - 1], 1e-9) << j;
    const struct {
        int row, pc;
        double score;
    } scores[] = {{1, 1, 7.27889926592421}, {2, 1, 3.50831154149631},  {59, 1, -19.1983366860793},
                  {1, 2, 1.88938151815798}, {2, 2, -5.21353479561072}, {59, 2, -1.82771958722894}};
    for (const auto& c : scores)
        EXPECT_NEAR(pca::score(a, c.row, c.pc, false), c.score, 1e-8) << c.row << " " << c.pc;
    const TarrayD mean = landpca::meanShape(data, a);
    const double m[] = {4.24075079091538, 129.211668365068, 5.10464927296168, -115.830623561525};
    for (int j = 1; j <= 4; ++j) EXPECT_NEAR(mean[j], m[j - 1], 1e-10) << j;

    // The shape moved along PC 1 by a score of 2 on the eigenvalue scale.
    const TarrayD w = landpca::loadings(a, 1, true);
    const TarrayD moved = landpca::deformedShape(mean, w, 2, 16);
    EXPECT_NEAR(moved[1], m[0] + 2 * std::sqrt(eig[0]) * v1[0], 1e-8);
}

TEST_F(LandPcaCalc, GroupModesAgainstPrcomp) {
    const Tmyarray data = gorillaArray();
    landpca::Options within;
    within.groups = pca::GroupMode::WithinGroup;
    const pca::Analysis w = landpca::analyse(data, within);
    ASSERT_TRUE(w.error.isEmpty()) << w.error.toStdString();
    EXPECT_NEAR(w.d[1], 56.0575125909431, 1e-8);
    EXPECT_NEAR(w.d[2], 24.1112915639258, 1e-8);
    EXPECT_NEAR(w.d[3], 22.2026932072062, 1e-8);
    landpca::Options between;
    between.groups = pca::GroupMode::BetweenGroup;
    between.bootn = 10;
    const pca::Analysis b = landpca::analyse(data, between);
    ASSERT_TRUE(b.error.isEmpty()) << b.error.toStdString();
    EXPECT_EQ(b.numcomp, 1);
    EXPECT_NEAR(b.d[1], 115.613936059116, 1e-8);
    // No bootstrap of group modes.
    EXPECT_TRUE(b.bootRefused);
    EXPECT_EQ(b.bootn, 0);
}

TEST_F(LandPcaCalc, MissingValuesAndRefusals) {
    Tmyarray data;
    data.numrows = 4;
    data.numcolumns = 4;
    data.colnames = QStringList{"x1", "y1", "x2", "y2"};
    data.arr = {TarrayD(), numkit::vec({0, 0, 1, 0}), numkit::vec({0, 1, 1, 1}),
                numkit::vec({1, 0, missing, 2}), numkit::vec({1, 1, 2, 3})};
    EXPECT_TRUE(landpca::checkSelection(data, 2).isEmpty());
    EXPECT_EQ(landpca::checkSelection(data, 6), "At least 2 rows and 6 columns required");

    landpca::Options o;
    o.missing = landpca::Missing::Pairwise;
    const pca::Analysis refused = landpca::analyse(data, o);
    EXPECT_EQ(refused.error, landpca::pairwiseRefusal);
    EXPECT_TRUE(refused.notices.isEmpty());

    // Mean imputation keeps the column means of the known values: x2 (1 + 1 + 2)/3.
    o.missing = landpca::Missing::MeanValue;
    const pca::Analysis filled = landpca::analyse(data, o);
    ASSERT_TRUE(filled.error.isEmpty()) << filled.error.toStdString();
    EXPECT_NEAR(landpca::meanShape(data, filled)[3], 4.0 / 3, 1e-12);
    EXPECT_NEAR(landpca::meanShape(data, filled)[4], 1.5, 1e-12);

    // Groups {1, 2} and {3, 4}: x2 of row 3 is missing; with row 4's too, the second group has
    // no x2 for its mean.
    Tmyarray grouped = data;
    grouped.group1nums = TarrayI{0, 1, 1, 2, 2};
    grouped.numgroups1 = 2;
    grouped.group1names = QStringList{"first", "second"};
    o.groups = pca::GroupMode::WithinGroup;
    EXPECT_TRUE(landpca::analyse(grouped, o).error.isEmpty());
    grouped.arr[4][3] = missing;
    const pca::Analysis lacking = landpca::analyse(grouped, o);
    EXPECT_EQ(lacking.error, "No values for variable x2 in group second");
    EXPECT_TRUE(lacking.notices.isEmpty());

    Tmyarray empty = data;
    for (int i = 1; i <= 4; ++i) empty.arr[i][2] = missing;
    EXPECT_EQ(landpca::checkSelection(empty, 2), "No values for variable y1");
}

TEST_F(LandPcaCalc, SceneBoxOfTwoLandmarksApartInZ) {
    // Landmarks at (1, 2, 0) and (1, 2, 4): the enlarged box is 1.1 x half their distance.
    const TarrayD x = numkit::vec({1, 1}), y = numkit::vec({2, 2}), z = numkit::vec({0, 4});
    const landpca::SceneBox b = landpca::sceneBox(x, y, z, 2);
    EXPECT_DOUBLE_EQ(b.radius, 2.2);
    EXPECT_DOUBLE_EQ(b.minz2, 2 - 2.2);
    const landpca::Point3 p = landpca::toScene(b, 1, 2, 4);
    EXPECT_DOUBLE_EQ(p.x, 0);
    EXPECT_DOUBLE_EQ(p.z, 0);
    EXPECT_DOUBLE_EQ(p.y, -2 / 2.2);  // up is the scene's negative y
    // One landmark: no extent, unit scale.
    EXPECT_DOUBLE_EQ(landpca::sceneBox(x, y, z, 1).radius, 1);
}
