// Gridding on the Meuse river topsoil data (sp's meuse: 155 points, log zinc) against R: the
// trend plane with lm(z ~ x + y), inverse distance weighting of the residuals with gstat
// (power 1, nmax = K), ordinary kriging predictions and standard errors with gstat for the same
// model, leave-one-out estimates with krige.cv and the semivariogram fits with lm
// (gridding_reference.R), the radial basis systems with solve(); the models, bins, exact
// interpolation and solver failures by hand.
#include <gtest/gtest.h>

#include <QFile>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analyses/geometry/griddingCalc.h"
#include "core/messages.h"
#include "support/numkit.h"

namespace gridding {
using numkit::vec;

namespace {

Tmyarray griddingMeuse() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/meuse.dat");
    f.open(QIODevice::ReadOnly);
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    Tmyarray a;
    a.numcolumns = 3;
    a.arr.assign(1, TarrayD());
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList c = lines[i].split('\t');
        a.arr.push_back({0.0, c[3].toDouble(), c[4].toDouble(), c[5].toDouble()});
        a.rownames << c[2];
    }
    a.numrows = int(a.arr.size()) - 1;
    return a;
}

Tmyarray griddingRows(const std::vector<std::array<double, 3>>& rows) {
    Tmyarray a;
    a.numcolumns = 3;
    a.arr.assign(1, TarrayD());
    for (const auto& r : rows) {
        a.arr.push_back({0.0, r[0], r[1], r[2]});
        a.rownames << QString::number(a.arr.size() - 1);
    }
    a.numrows = int(rows.size());
    return a;
}

Points griddingPrepared(const Tmyarray& a) {
    Points p = prepare(a);
    EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    return p;
}

// Node values of a 3 x 4 matrix in R's order (row 1 left to right, then row 2, ...).
void expectMatrix(const TarrayDD& m, const std::vector<double>& expected, double tol) {
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j)
            EXPECT_NEAR(m[std::size_t(i)][std::size_t(j)],
                        expected[std::size_t((i - 1) * 4 + j - 1)], tol)
                << "node " << i << "," << j;
}

}  // namespace

TEST(GriddingCalc, MeusePlaneRegionAndInverseDistance) {
    const Points p = griddingPrepared(griddingMeuse());
    ASSERT_EQ(p.n, 155);
    EXPECT_NEAR(p.b0, -42.8702491311074, 1e-6);
    EXPECT_NEAR(p.b1, -0.000945016979483819, 1e-12);
    EXPECT_NEAR(p.b2, 0.000659952872724773, 1e-12);
    const Region r = boundgridding(p.x, p.y, p.n);
    EXPECT_NEAR(r.minx, 177951.575, 1e-6);
    EXPECT_NEAR(r.maxx, 182043.425, 1e-6);
    EXPECT_NEAR(r.miny, 329616.575, 1e-6);
    EXPECT_NEAR(r.maxy, 333708.425, 1e-6);

    Options o;
    o.method = inverseDistance;
    o.K = 10;
    const GridResult g = interpolate(p, o, 3, 4);
    ASSERT_TRUE(g.error.isEmpty());
    expectMatrix(g.grd,
                 {9.43609408131087, 8.52357934280884, 7.04846728822235, 5.32791538271312,
                  8.15870253197676, 6.31516241144431, 4.88804335004455, 3.76992295868213,
                  6.6537282223507, 5.67186520054518, 4.70775916652524, 3.11469760428306},
                 1e-8);
    const CrossValidation cv = crossvalidate(p, o);
    ASSERT_TRUE(cv.error.isEmpty());
    const std::vector<double> first = {6.49960214258723, 6.46925690631832, 6.25475139818418,
                                       5.98255812269286, 5.61057402182357};
    for (int i = 1; i <= 5; ++i)
        EXPECT_NEAR(cv.zjack[std::size_t(i)], first[std::size_t(i - 1)], 1e-8);
    EXPECT_NEAR(crossvalMse(p, cv.zjack), 0.211469428256762, 1e-9);
}

TEST(GriddingCalc, MeuseOrdinaryKriging) {
    const Points p = griddingPrepared(griddingMeuse());
    Options o;
    o.method = kriging;
    o.model = {spherical, 0.05, 0.5, 900.0};
    const GridResult g = interpolate(p, o, 3, 4);
    ASSERT_TRUE(g.error.isEmpty());
    expectMatrix(g.grd,
                 {9.49780729101112, 8.20885138184416, 7.43590923735018, 5.61282535771825,
                  8.1475932098817, 7.09639502030261, 4.72221519873484, 4.28072548238085,
                  6.79976552078404, 6.18077707582932, 4.33586061732532, 2.93051140125143},
                 1e-7);
    expectMatrix(g.varians,
                 {0.76419914409159, 0.76419914409159, 0.670184705060405, 0.762926372614609,
                  0.76419914409159, 0.495630194619301, 0.558819517614469, 0.76419914409159,
                  0.764119859979207, 0.484021891243729, 0.748599432379377, 0.76419914409159},
                 1e-7);
    const CrossValidation cv = crossvalidate(p, o);
    ASSERT_TRUE(cv.error.isEmpty());
    const std::vector<double> first = {6.83505219782619, 6.8106315476611, 6.29899174529196,
                                       6.03746682512896, 5.58079579668441};
    for (int i = 1; i <= 5; ++i)
        EXPECT_NEAR(cv.zjack[std::size_t(i)], first[std::size_t(i - 1)], 1e-7);

    // The exponential and Gaussian models, the first matrix row.
    struct Case {
        Model model;
        std::array<double, 4> pred, se;
    };
    const Case cases[] = {
        {exponential,
         {9.56283039932009, 8.34257293768876, 7.27637678419203, 5.58359676061093},
         {0.741086459315934, 0.734066082099946, 0.640196216380031, 0.713432486868873}},
        {gaussian,
         {9.5745557600136, 8.28581718883678, 7.66618352062651, 5.67623035147697},
         {0.73315541986967, 0.733150831616959, 0.596871360039807, 0.726604918165145}},
    };
    for (const Case& c : cases) {
        o.model = {c.model, 0.1, 0.4, 500.0};
        const GridResult k = interpolate(p, o, 3, 4);
        for (int j = 1; j <= 4; ++j) {
            EXPECT_NEAR(k.grd[1][std::size_t(j)], c.pred[std::size_t(j - 1)], 1e-7) << c.model;
            EXPECT_NEAR(k.varians[1][std::size_t(j)], c.se[std::size_t(j - 1)], 1e-7) << c.model;
        }
    }
}

TEST(GriddingCalc, MeuseKrigingWideMatrix) {
    // 2 x 19 nodes, whose rows the kriging takes in blocks that do not divide them; gstat's
    // predictions and standard errors ("okwide" in gridding_reference.R).
    const Points p = griddingPrepared(griddingMeuse());
    Options o;
    o.method = kriging;
    o.model = {spherical, 0.05, 0.5, 900.0};
    const GridResult g = interpolate(p, o, 2, 19);
    ASSERT_TRUE(g.error.isEmpty());
    const double pred[38] = {
        9.49780729101112, 9.28298130614993, 9.06815532128879, 8.85332933642763, 8.63850335156649,
        8.42367736670533, 8.20885138184416, 7.994025396983,   7.77919941212186, 7.5643734272607,
        7.42037385154262, 7.45256017140594, 7.43590923735018, 7.2356989044401,  6.75795977296434,
        6.14351781885139, 5.86488618062006, 5.75976908854096, 5.61282535771825, 6.79976552078404,
        6.67317770490962, 6.62357934372094, 6.50854077723032, 6.46685228483468, 6.3511197575696,
        6.18077707582932, 5.70079504938573, 5.28510729884599, 4.96383276242984, 4.77765721147168,
        4.57815004240012, 4.33586061732532, 4.08365644357053, 3.81173488444388, 3.57498935583489,
        3.36016337097373, 3.14533738611259, 2.93051140125143};
    const double se[38] = {
        0.76419914409159,  0.76419914409159,  0.76419914409159,  0.76419914409159,
        0.76419914409159,  0.76419914409159,  0.76419914409159,  0.76419914409159,
        0.76419914409159,  0.76419914409159,  0.761744254992686, 0.735978135131269,
        0.670184705060405, 0.550886277745876, 0.479141386031313, 0.580989585896325,
        0.680397582175839, 0.741353416542,    0.762926372614609, 0.764119859979207,
        0.755667909449904, 0.712238931108018, 0.621759644807075, 0.53448707863203,
        0.47711603930649,  0.484021891243729, 0.577579652905135, 0.675783381523047,
        0.738228094407509, 0.75749021050962,  0.752129760451412, 0.748599432379377,
        0.755836201631161, 0.762812980647717, 0.76419914409159,  0.76419914409159,
        0.76419914409159,  0.76419914409159};
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 19; ++j) {
            const std::size_t k = std::size_t((i - 1) * 19 + j - 1);
            EXPECT_NEAR(g.grd[std::size_t(i)][std::size_t(j)], pred[k], 1e-7) << i << "," << j;
            EXPECT_NEAR(g.varians[std::size_t(i)][std::size_t(j)], se[k], 1e-7) << i << "," << j;
        }
}

TEST(GriddingCalc, MeuseRadialBasisFunctions) {
    // The bordered systems solved with R's solve() (gridding_reference.R).
    const Points p = griddingPrepared(griddingMeuse());
    Options o;
    o.method = thinPlate;
    expectMatrix(interpolate(p, o, 3, 4).grd,
                 {18.9991432078005, 14.2165594564156, 8.90141251211962, 4.81244707565431,
                  14.1799171751157, 8.28951218811916, 4.49411229318738, 3.85757690698551,
                  9.1985454565974, 6.61086700898002, 6.1195145292517, 3.70562733721065},
                 1e-6);
    o.method = multiquadric;
    expectMatrix(interpolate(p, o, 3, 4).grd,
                 {11.8090072445273, 10.0775551519914, 7.93250287996131, 5.19539644956081,
                  9.64632459907972, 7.25232110657069, 4.57992967043208, 3.69675877832622,
                  7.85315281714128, 6.41194789193384, 5.476799455061, 3.27116195729279},
                 1e-6);
}

TEST(GriddingCalc, MeuseSemivariogramBinsAndFits) {
    const Points p = griddingPrepared(griddingMeuse());
    const Bins b = calcbins(p.dvec, p.svec, 10);
    EXPECT_NEAR(b.maxxsemi, 4440.76434862288, 1e-8);
    const TarrayD d = vec({285.238255043695, 670.115908201644, 1100.50469292747, 1549.47067257906,
                           1982.96414050835, 2434.36046010729, 2880.07435111654, 3314.62222489966,
                           3735.62849991393, 4149.30284502837});
    const TarrayD s =
        vec({0.230726736520498, 0.376498228941292, 0.474870387112368, 0.472508433089578,
             0.386617247261873, 0.401563534596611, 0.328686770318409, 0.240825751374703,
             0.25326803439474, 0.331310164094824});
    for (int k = 1; k <= 10; ++k) {
        EXPECT_NEAR(b.bindvec[std::size_t(k)], d[std::size_t(k)], 1e-8);
        EXPECT_NEAR(b.binsvec[std::size_t(k)], s[std::size_t(k)], 1e-9);
    }
    const SemiFit f = svdfit(b, spherical, 1000.0);
    EXPECT_TRUE(f.error.isEmpty());
    EXPECT_NEAR(f.nugget, 0.152844778038376, 1e-9);
    EXPECT_NEAR(f.scale, 0.21232167909381, 1e-9);
    EXPECT_NEAR(f.chisq, 0.057690296881438, 1e-10);
    const Optimum optimum = optimize(b);
    const Semivariogram& best = optimum.best;
    EXPECT_TRUE(optimum.error.isEmpty());
    EXPECT_EQ(best.model, gaussian);
    EXPECT_NEAR(best.range, 6661.14652293432, 1e-6);
    EXPECT_NEAR(best.nugget, 0.39403230104524, 1e-8);
    EXPECT_NEAR(best.scale, -0.345734374973842, 1e-8);
    EXPECT_NEAR(sserror(b, best), 0.0578203777492781, 1e-10);
}

TEST(GriddingCalc, ModelsByHand) {
    // nugget 0.1, scale 2, range 10; t = 0.5 and t = 1 worked out by hand.
    struct Case {
        int model;
        double h, expected;
    };
    const Case cases[] = {
        {spherical, 0.0, 0.1},
        {spherical, 5.0, 1.475},
        {spherical, 20.0, 2.1},
        {exponential, 0.0, 0.1},
        {exponential, 10.0, 0.1 + 2 * (1 - std::exp(-1.0))},
        {gaussian, 5.0, 0.1 + 2 * (1 - std::exp(-0.25))},
        {cubic, 5.0, 1.61953125},
        {cubic, 10.0, 2.1},
        {cubic, 30.0, 2.1},
        {7, 5.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(semimodel(c.h, {c.model, 0.1, 2.0, 10.0}), c.expected, 1e-14)
            << c.model << " at " << c.h;
}

TEST(GriddingCalc, BinsByHand) {
    // Six pairs; D = 4 lies in no bin. Two bins: [0, 2) holds d = 1, 1; [2, 4) holds 2, 3, 2.
    const TarrayD d = vec({1, 2, 1, 4, 3, 2}), s = vec({10, 20, 30, 40, 50, 60});
    const Bins two = calcbins(d, s, 2);
    EXPECT_DOUBLE_EQ(two.maxxsemi, 4.0);
    EXPECT_DOUBLE_EQ(two.bindvec[1], 1.0);
    EXPECT_DOUBLE_EQ(two.binsvec[1], 20.0);
    EXPECT_DOUBLE_EQ(two.bindvec[2], 7.0 / 3);
    EXPECT_DOUBLE_EQ(two.binsvec[2], 130.0 / 3);
    // Four bins: the first is empty and reads (0, 0); the pair at D still in none.
    const Bins four = calcbins(d, s, 4);
    EXPECT_EQ(four.bindvec, vec({0, 1, 2, 3}));
    EXPECT_EQ(four.binsvec, vec({0, 20, 40, 50}));
    // A distance that overflowed to infinity (points near the largest Double) is D itself:
    // d/D is 0 for the finite pairs (bin 1 of 2) and not a number for it, which lies in none.
    const Bins overflowed = calcbins(vec({1, HUGE_VAL, 3}), vec({10, 20, 30}), 2);
    EXPECT_EQ(overflowed.bindvec[1], 2.0);
    EXPECT_EQ(overflowed.binsvec[1], 20.0);
    EXPECT_EQ(overflowed.bindvec[2], 0.0);
    // Empty bins take part in the sum of squares as (0, 0): the model's nugget there.
    EXPECT_DOUBLE_EQ(sserror(four, {spherical, 1.0, 0.0, 1.0}),
                     1.0 + 19.0 * 19 + 39.0 * 39 + 49.0 * 49);
}

TEST(GriddingCalc, InverseDistanceNeighbourhood) {
    Points p;
    p.n = 3;
    p.x = vec({1, 2, 4});
    p.y = vec({0, 0, 0});
    p.z = vec({1, 4, 10});
    TarrayD dist(5), res(5);
    // (1/1 + 4/2) / (1 + 1/2) = 2; K = 1 the nearest; on a point its own value.
    EXPECT_DOUBLE_EQ(idwAt(p, 2, 0, 0, 0, dist, res), 2.0);
    EXPECT_DOUBLE_EQ(idwAt(p, 1, 0, 0, 0, dist, res), 1.0);
    EXPECT_DOUBLE_EQ(idwAt(p, 3, 2, 0, 0, dist, res), 4.0);
    // Leaving point 1 out with K = 3 uses the other two: (4/2 + 10/4) / (1/2 + 1/4) = 6.
    EXPECT_DOUBLE_EQ(idwAt(p, 3, 0, 0, 1, dist, res), 6.0);
}

TEST(GriddingCalc, ExactAtDataPointsAndPlanesReproduced) {
    // A point at the centre of the region is node (2, 2) of a 3 x 3 matrix.
    const Points p =
        griddingPrepared(griddingRows({{0, 0, 1}, {10, 0, 2}, {0, 10, 4}, {10, 10, 3}, {5, 5, 7}}));
    Options o;
    o.K = 5;
    o.model = {spherical, 0.0, 1.0, 20.0};
    for (Method m : {inverseDistance, thinPlate, multiquadric, kriging}) {
        o.method = m;
        const GridResult g = interpolate(p, o, 3, 3);
        ASSERT_TRUE(g.error.isEmpty()) << m;
        EXPECT_NEAR(g.grd[2][2], 7.0, 1e-9) << m;
    }
    o.method = kriging;
    EXPECT_NEAR(interpolate(p, o, 3, 3).varians[2][2], 0.0, 1e-6);
    // With a nugget the node value uses gamma(0) = nugget while G's diagonal is 0.
    o.model.nugget = 0.5;
    EXPECT_GT(std::fabs(interpolate(p, o, 3, 3).grd[2][2] - 7.0), 1e-3);

    // z = 1 + 2x - 3y: zero residuals, every interpolator returns the plane.
    const Points q = griddingPrepared(
        griddingRows({{0, 0, 1}, {3, 1, 4}, {1, 4, -9}, {5, 5, -4}, {2, 7, -16}, {6, 2, 7}}));
    const Region r = boundgridding(q.x, q.y, q.n);
    o.model = {spherical, 0.1, 1.0, 5.0};
    for (Method m : {inverseDistance, thinPlate, multiquadric, kriging}) {
        o.method = m;
        const GridResult g = interpolate(q, o, 4, 5);
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 5; ++j)
                EXPECT_NEAR(g.grd[std::size_t(i)][std::size_t(j)],
                            1 + 2 * nodeX(r, j, 5) - 3 * nodeY(r, i, 4), 1e-8)
                    << m;
    }
}

// The radial-basis surfaces are scale-equivariant: 25 points with their coordinates times 1E-4
// (degrees over a few metres), 1E-6, 1E-8 or 1E8 give the nodes and the cross-validation of
// the same points unscaled.
TEST(GriddingCalc, RadialBasisSurfacesInEveryCoordinateUnit) {
    std::vector<std::array<double, 3>> rows;
    for (int i = 0; i < 25; ++i)
        rows.push_back({(i % 5) * 2.5 + (i * 7 % 11) / 10.0, (i / 5) * 2.5 + (i * 5 % 13) / 10.0,
                        double(i * 17 % 23)});
    for (Method m : {thinPlate, multiquadric}) {
        Options o;
        o.method = m;
        const Points p = griddingPrepared(griddingRows(rows));
        const GridResult ref = interpolate(p, o, 3, 4);
        const CrossValidation refCv = crossvalidate(p, o);
        ASSERT_TRUE(ref.error.isEmpty());
        for (double s : {1e-4, 1e-6, 1e-8, 1e8}) {
            SCOPED_TRACE(std::to_string(m) + " x " + std::to_string(s));
            std::vector<std::array<double, 3>> scaledRows = rows;
            for (auto& r : scaledRows) {
                r[0] *= s;
                r[1] *= s;
            }
            const Points q = griddingPrepared(griddingRows(scaledRows));
            const GridResult g = interpolate(q, o, 3, 4);
            ASSERT_TRUE(g.error.isEmpty()) << g.error.toStdString();
            for (int i = 1; i <= 3; ++i)
                for (int j = 1; j <= 4; ++j)
                    EXPECT_NEAR(g.grd[std::size_t(i)][std::size_t(j)],
                                ref.grd[std::size_t(i)][std::size_t(j)], 1e-7)
                        << i << "," << j;
            const CrossValidation cv = crossvalidate(q, o);
            ASSERT_TRUE(cv.error.isEmpty());
            for (int i = 1; i <= 25; ++i)
                EXPECT_NEAR(cv.zjack[std::size_t(i)], refCv.zjack[std::size_t(i)], 1e-7) << i;
        }
    }
}

TEST(GriddingCalc, SingularSystemsStop) {
    // The computation shows no box of its own: it returns the solver's message.
    QStringList shown;
    const MessageHook previous =
        setMessageHook([&](MessageKind, const QString& text) { shown << text; });
    // Two points at one place: the radial-basis system has two equal rows.
    const Points p =
        griddingPrepared(griddingRows({{0, 0, 1}, {4, 0, 2}, {0, 4, 5}, {4, 0, 3}, {2, 3, 1}}));
    Options o;
    o.method = thinPlate;
    QStringList errors{interpolate(p, o, 3, 3).error};
    o.method = multiquadric;
    errors << crossvalidate(p, o).error;
    // Zero residuals and a model of nugget 0 and scale 0: G is zero inside its border.
    const Points q = griddingPrepared(griddingRows({{0, 0, 1}, {3, 1, 4}, {1, 4, -9}, {5, 5, -4}}));
    o.method = kriging;
    o.model = {spherical, 0.0, 0.0, 5.0};
    errors << interpolate(q, o, 3, 3).error;
    setMessageHook(previous);
    EXPECT_TRUE(shown.isEmpty());
    for (const QString& s : errors)
        EXPECT_TRUE(s.startsWith("Error in Gauss - ")) << s.toStdString();
}

TEST(GriddingCalc, MapRangeHullCropAndStartingModel) {
    // The colour scale spans the matrix's values; an empty matrix has the range 0 to 0.
    const TarrayDD s = {{}, {0, 1, -2}, {0, 3, 0.5}};
    const ValueRange v = matrixRange(s);
    EXPECT_EQ(v.min, -2.0);
    EXPECT_EQ(v.max, 3.0);
    const ValueRange none = matrixRange(TarrayDD(1));
    EXPECT_EQ(none.min, 0.0);
    EXPECT_EQ(none.max, 0.0);

    // Region 0..2 each way cut into 2 x 2 cells: centres x = 0.5, 1.5 (columns), y = 1.5, 0.5
    // (rows, row 1 at the top). The unit square holds only the centre (0.5, 0.5): row 2,
    // column 1.
    const Region r{0.0, 2.0, 0.0, 2.0};
    const TarrayD hx = vec({0, 1, 1, 0}), hy = vec({0, 0, 1, 1});
    const TarrayDD c = cropToHull(s, r, hx, hy, -99);
    EXPECT_EQ(c, (TarrayDD{{}, {0, -99, -99}, {0, 3, -99}}));
    const QList<QStringList> rows = numbersRows(s, r, true, hx, hy);
    EXPECT_EQ(rows[1], (QStringList{"1.5", "0", "0"}));
    EXPECT_EQ(rows[2], (QStringList{"0.5", "3", "0"}));
    // Centres on the hull's edges and corner count as inside.
    const TarrayD bx = vec({0, 1.5, 1.5, 0}), by = vec({0, 0, 1.5, 1.5});
    EXPECT_EQ(cropToHull(s, r, bx, by, -99), s);
    EXPECT_TRUE(cellInHull(r, 1, 2, 2, 2, bx, by));

    // The starting model: nugget 0, range 0.8 of the largest distance, the largest bin mean.
    Bins b;
    b.numbins = 3;
    b.maxxsemi = 10.0;
    b.binsvec = vec({2, 5, 3});
    const Semivariogram m = startingModel(b);
    EXPECT_EQ(m.nugget, 0.0);
    EXPECT_DOUBLE_EQ(m.range, 8.0);
    EXPECT_EQ(m.scale, 5.0);
}

TEST(GriddingCalc, SelectionRules) {
    // Rows with a missing value are dropped; two complete rows are too few.
    EXPECT_EQ(prepare(griddingRows({{0, 0, 1}, {1, missing, 2}, {2, 1, 3}})).error,
              "At least 3 rows required");
    const Points p = prepare(griddingRows({{0, 0, 1}, {1, missing, 2}, {2, 1, 3}, {0, 3, 5}}));
    EXPECT_TRUE(p.error.isEmpty());
    EXPECT_EQ(p.n, 3);
    EXPECT_EQ(p.names, (QStringList{"1", "3", "4"}));
    Tmyarray two = griddingRows({{0, 0, 1}});
    two.numcolumns = 2;
    EXPECT_EQ(prepare(two).error, "Three columns required (x, y, z)");
    // Points on one line: the plane's normal equations are singular.
    QStringList shown;
    const MessageHook previous =
        setMessageHook([&](MessageKind, const QString& text) { shown << text; });
    const Points line = prepare(griddingRows({{0, 0, 1}, {1, 1, 2}, {2, 2, 3}, {3, 3, 1}}));
    setMessageHook(previous);
    EXPECT_TRUE(line.error.startsWith("Error in Gauss - ")) << line.error.toStdString();
    EXPECT_TRUE(shown.isEmpty());
    // Points 10 wide and 2 high: a square 10.5 wide centred on the box.
    const Region r = boundgridding(vec({0, 10, 3}), vec({0, 2, 1}), 3);
    EXPECT_DOUBLE_EQ(r.minx, -0.25);
    EXPECT_DOUBLE_EQ(r.maxx, 10.25);
    EXPECT_DOUBLE_EQ(r.miny, -4.25);
    EXPECT_DOUBLE_EQ(r.maxy, 6.25);
}

}  // namespace gridding
