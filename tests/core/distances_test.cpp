// Distance and similarity measures. Reference values come from R (dist, vegan::vegdist,
// mahalanobis, geosphere) and SciPy, produced by distances_reference.R and
// distances_reference.py beside this file; sequence distances from the published formulas in
// distances_reference.py.
#include <cmath>
#include <initializer_list>

#include "core/distances.h"
#include "support/testkit.h"

namespace {

constexpr double M = missing;

Tmyarray makeArray(std::initializer_list<std::initializer_list<double>> rows) {
    Tmyarray a;
    a.arr.push_back({});
    for (const auto& r : rows) {
        TarrayD row{0.0};
        row.insert(row.end(), r.begin(), r.end());
        a.arr.push_back(row);
    }
    a.numrows = int(rows.size());
    a.numcolumns = int(rows.begin()->size());
    for (int c = 0; c < a.numcolumns; ++c) a.datatypes << "-";
    return a;
}

// The abundance fixture of the reference scripts: 5 rows x 6 columns.
Tmyarray abundances() {
    return makeArray({{6, 7, 4, 0, 2, 1},
                      {3, 1, 5, 6, 0, 2},
                      {0, 9, 2, 4, 3, 8},
                      {2, 0, 0, 1, 7, 5},
                      {4, 4, 4, 4, 4, 0}});
}

// Eight rows of three measurements: the Mahalanobis fixture of the R references.
Tmyarray mahalanobisTable() {
    return makeArray({{2.1, 3.5, 1.0},
                      {4.0, 1.2, 2.2},
                      {3.3, 2.8, 0.4},
                      {5.1, 4.4, 3.0},
                      {1.7, 0.9, 2.5},
                      {2.9, 3.1, 1.8},
                      {4.6, 2.0, 0.7},
                      {3.8, 4.1, 2.9}});
}

// Aligned sequences (1 = A, 2 = T, 3 = C, 4 = G).
Tmyarray sequences() {
    return makeArray({{1, 2, 3, 4, 1, 1, 3, 4, 2, 2},
                      {1, 2, 3, 1, 1, 1, 3, 4, 2, 3},
                      {4, 2, 2, 4, 1, 3, 3, 4, 1, 2}});
}

// Compares the pairs (2,1), (3,1), ..., (n,1), (3,2), ... (R's dist order, also SciPy's
// condensed order) and checks symmetry and the diagonal.
void expectPairs(const TarrayDD& d, int n, const std::vector<double>& expected, double tol,
                 bool exactSymmetry = true) {
    std::size_t p = 0;
    for (int j = 1; j <= n; ++j)
        for (int i = j + 1; i <= n; ++i, ++p) {
            ASSERT_LT(p, expected.size());
            EXPECT_NEAR(d[i][j], expected[p], tol * std::max(1.0, std::fabs(expected[p])))
                << "pair " << i << "," << j;
            if (exactSymmetry)
                EXPECT_EQ(d[i][j], d[j][i]) << "symmetry " << i << "," << j;
            else
                EXPECT_NEAR(d[i][j], d[j][i], tol * d[i][j]) << "symmetry " << i << "," << j;
        }
    EXPECT_EQ(p, expected.size());
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(d[i][i], 0.0, 1e-14) << "diagonal " << i;
}

TarrayDD compute(SimilarityIndex index, const Tmyarray& a, int& err, bool quiet = false) {
    TarrayDD d;
    err = 0;
    MeasureOptions options;
    options.quiet = quiet;
    computeDistance(index, a, d, int(a.arr.size()) - 1, int(a.arr[1].size()) - 1, err, options);
    return d;
}

}  // namespace

class Distances : public VornTest {};

TEST_F(Distances, QuantitativeAndPresenceMeasuresMatchReferences) {
    struct Case {
        SimilarityIndex index;
        std::vector<double> expected;
    };
    using S = SimilarityIndex;
    const Case cases[] = {
        // dist(x, "euclidean")
        {S::Euclidean,
         {9.3273790530888157, 10.488088481701515, 11.090536506409418, 5.8309518948453007,
          11.445523142259598, 10.488088481701515, 5.9160797830996161, 11.090536506409418,
          10.488088481701515, 8.8881944173155887}},
        // dist(x, "manhattan")
        {S::Manhattan, {19, 22, 25, 12, 25, 22, 13, 23, 20, 21}},
        // vegdist(x, "bray")
        {S::BrayCurtis,
         {0.51351351351351349, 0.47826086956521741, 0.7142857142857143, 0.29999999999999999,
          0.58139534883720934, 0.6875, 0.35135135135135137, 0.56097560975609762,
          0.43478260869565216, 0.59999999999999998}},
        // vegdist(x, "chord")
        {S::Chord,
         {0.97249593845267901, 0.86500817891213433, 1.1499892074759799, 0.59108838383133233,
          0.98339008613241363, 1.195147929686432, 0.67142137403945756, 0.94403124020860241,
          0.88288486989105275, 0.99684040304691945}},
        // vegdist(x, "gower")
        {S::Gower,
         {0.46289682539682536, 0.55112433862433863, 0.60423280423280423, 0.2906746031746032,
          0.58346560846560847, 0.58101851851851849, 0.30912698412698408, 0.52996031746031746,
          0.46084656084656084, 0.52189153439153435}},
        // vegdist(x, "horn"): vegan's Morisita-Horn is our Morisita
        {S::Morisita,
         {0.47290299172081673, 0.37418587529025316, 0.66456266907123529, 0.18279569892473124,
          0.48353237082367873, 0.71742305948723117, 0.2319277108433736, 0.4522116818289863,
          0.39456662354463135, 0.5161290322580645}},
        // Horn's (1966) overlap by its formula in R
        {S::Horn,
         {0.34044310808025291, 0.32400534258923597, 0.49922548167664915, 0.15946139251298375,
          0.33557850294586555, 0.52872411492094784, 0.20879981869465869, 0.35850875035649654,
          0.29605878718936751, 0.4338750266381487}},
        // vegdist(x, "jaccard", binary = TRUE)
        {S::Jaccard,
         {0.33333333333333337, 0.33333333333333337, 0.5, 0.33333333333333337, 0.33333333333333337,
          0.5, 0.33333333333333337, 0.5, 0.33333333333333337, 0.5}},
        // 1 - cor(t(x))
        {S::Correlation,
         {1.2975493830106775, 1.033932830612369, 1.4702720592161473, 0.59244424318229261,
          1.3615312350523043, 1.6143169521250316, 0.8237731557874397, 1, 1.5128776445321725,
          1.4251151509488518}},
        // 1 - cor(t(x), method = "spearman")
        {S::Rho,
         {1.3714285714285714, 1.0857142857142856, 1.4348282767393363, 0.6072077975752137,
          1.3142857142857143, 1.4638168285219588, 0.8690692658584046, 1.144942758913112,
          1.3927922024247863, 1.3985266984930429}},
        // scipy pdist(x, "cosine")
        {S::Cosine,
         {0.4728741751534785, 0.3741195747924435, 0.6612375886556162, 0.17469273875016833,
          0.483528030751758, 0.7141892869168824, 0.2254033307585167, 0.445597491244896,
          0.3897428467412707, 0.4968453945733724}},
        // scipy pdist(x > 0, "dice")
        {S::Dice, {0.2, 0.2, 1 / 3., 0.2, 0.2, 1 / 3., 0.2, 1 / 3., 0.2, 1 / 3.}},
    };
    const Tmyarray a = abundances();
    for (const Case& c : cases) {
        SCOPED_TRACE(similarityIndexName(c.index).toStdString());
        int err = 0;
        const TarrayDD d = compute(c.index, a, err);
        EXPECT_EQ(err, 0);
        expectPairs(d, 5, c.expected, 1e-13);
    }
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(Distances, WideRowsWithMissingCellsMatchR) {
    // 21 columns take the vectorised kernels and their tails; the missing cells are left out
    // pair by pair, as R's dist (scaled up to all columns) and vegdist(na.rm = TRUE) do.
    const Tmyarray a = makeArray({{9, 7, M, 5, 6, 0, 8, 4, 7, 4, 7, 8, 6, 1, 8, 7, 1, 1, 5, 5, 2},
                                  {2, 7, 9, 5, 1, 3, 4, 7, M, 8, 5, 7, 6, 8, 5, 7, 4, 7, 7, M, 3},
                                  {6, 2, 2, 4, 3, 8, 5, 9, 6, 6, 9, 5, 1, 9, 3, 8, 6, 4, 9, 9, 9},
                                  {1, 7, 3, 3, 5, 2, 7, 7, 4, 7, 7, 5, 0, 0, 7, 1, M, 0, 1, 6, 0},
                                  {M, 7, 7, 5, 7, 4, 8, 9, 5, 1, 6, 3, 0, 7, 3, 2, 3, 4, 3, 6, 5},
                                  {5, 5, 1, 9, 7, 7, 1, 9, 2, 1, 8, M, 0, 8, 5, 1, 1, 8, 0, 9, M}});
    const struct {
        SimilarityIndex index;
        std::vector<double> expected;
    } cases[] = {
        {SimilarityIndex::Euclidean,
         {16.62828914831589, 20.236106344848061, 15.089208412846441, 15.943980880438533,
          22.00378755275252, 16.047626484607427, 19.017535767461215, 16.129682782580279,
          20.703793343818166, 21.149468078417481, 15.940514420808384, 17.841406600200674,
          14.33802452810083, 19.078784028338912, 14.124446891825535}},
        {SimilarityIndex::Manhattan,
         {59.5, 81.900000000000006, 53.05263157894737, 59.684210526315788, 89.833333333333343, 63,
          70, 59.5, 80.294117647058826, 77.700000000000003, 60.900000000000006, 64.10526315789474,
          50.842105263157897, 70, 50.166666666666671}},
        {SimilarityIndex::BrayCurtis,
         {0.27567567567567569, 0.35135135135135137, 0.28235294117647058, 0.29999999999999999,
          0.43502824858757061, 0.26760563380281688, 0.36585365853658536, 0.27272727272727271,
          0.38011695906432746, 0.38947368421052631, 0.27358490566037735, 0.29591836734693877,
          0.28048780487804881, 0.38961038961038963, 0.25443786982248523}},
        {SimilarityIndex::Gower,
         {0.42151675485008816, 0.62591269841269848, 0.38586048454469501, 0.45824979114452802,
          0.66402116402116407, 0.4673558897243108, 0.47180335097001769, 0.43686067019400354,
          0.58118580765639594, 0.54170634920634919, 0.45791666666666664, 0.47307852965747704,
          0.35079365079365077, 0.50125661375661368, 0.38494268077601412}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(similarityIndexName(c.index).toStdString());
        int err = 0;
        expectPairs(compute(c.index, a, err), 6, c.expected, 1e-13);
        EXPECT_EQ(err, 0);
    }

    // The 14 columns without a missing cell, through the kernels for complete rows.
    Tmyarray complete;
    complete.arr.push_back({});
    for (int i = 1; i <= 6; ++i) {
        TarrayD row{0.0};
        for (int c = 1; c <= 21; ++c) {
            bool known = true;
            for (int r = 1; r <= 6; ++r) known = known && a.arr[r][c] != M;
            if (known) row.push_back(a.arr[i][c]);
        }
        ASSERT_EQ(row.size(), 15u);
        complete.arr.push_back(row);
    }
    int err = 0;
    expectPairs(compute(SimilarityIndex::Euclidean, complete, err), 6,
                {13.30413469565007, 16.763054614240211, 10.908712114635714, 13.674794331177344,
                 18.920887928424502, 11.135528725660043, 16.124515496597098, 14.071247279470288,
                 16.278820596099706, 17.4928556845359, 13.341664064126334, 15.652475842498529,
                 11.832159566199232, 16.703293088490067, 10.63014581273465},
                1e-13);
    expectPairs(compute(SimilarityIndex::BrayCurtis, complete, err), 6,
                {0.26174496644295303, 0.36912751677852351, 0.25203252032520324, 0.3037037037037037,
                 0.46376811594202899, 0.22500000000000001, 0.35820895522388058, 0.28767123287671231,
                 0.34228187919463088, 0.40298507462686567, 0.27397260273972601, 0.31543624161073824,
                 0.28333333333333333, 0.3983739837398374, 0.21481481481481482},
                1e-13);
}

TEST_F(Distances, PresenceIndicesOfOnePair) {
    // a = 2, b = 1, c = 1.
    const Tmyarray a = makeArray({{1, 0, 1, 1}, {1, 1, 0, 1}});
    const struct {
        SimilarityIndex index;
        double expected;
    } cases[] = {{SimilarityIndex::Dice, 1 - 4 / 6.},
                 {SimilarityIndex::Jaccard, 0.5},
                 {SimilarityIndex::Ochiai, 1 - 2 / 3.},
                 {SimilarityIndex::Kulczynski, 1 - 2 / 3.},
                 {SimilarityIndex::Simpson, 1 - 2 / 3.}};
    for (const auto& c : cases) {
        int err = 0;
        const TarrayDD d = compute(c.index, a, err);
        EXPECT_NEAR(d[2][1], c.expected, 1e-15) << similarityIndexName(c.index).toStdString();
        EXPECT_EQ(d[1][1], 0.0);
    }
    // Rows without any presence: every index gives 1, on the diagonal too.
    const Tmyarray empty = makeArray({{0, 0, M}, {0, -1, 0}});
    for (SimilarityIndex index :
         {SimilarityIndex::Dice, SimilarityIndex::Jaccard, SimilarityIndex::Ochiai,
          SimilarityIndex::Kulczynski, SimilarityIndex::Simpson}) {
        int err = 0;
        const TarrayDD d = compute(index, empty, err);
        EXPECT_EQ(err, 0);
        EXPECT_EQ(d[1][2], 1.0);
        EXPECT_EQ(d[1][1], 1.0);
    }
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(Distances, PresenceIndicesSkipMissingCells) {
    // A missing cell leaves its column out of the pair: rows 1 1 ? 0 and 1 0 1 1 compare
    // over columns 1, 2, 4 (a = 1, b = 1, c = 1).
    const Tmyarray a = makeArray({{1, 1, M, 0}, {1, 0, 1, 1}});
    int err = 0;
    EXPECT_NEAR(compute(SimilarityIndex::Jaccard, a, err)[1][2], 1 - 1 / 3., 1e-15);
    EXPECT_NEAR(compute(SimilarityIndex::Dice, a, err)[1][2], 0.5, 1e-15);

    // 130 columns span three words of the packed presences. Row 1 is present in every third
    // column, row 2 in every second, row 1 misses column 70: a = 21 (multiples of 6),
    // b = 43 - 21 = 22, c = 65 - 21 - 1 = 43 (column 70 left out).
    Tmyarray wide;
    wide.arr = newMatrix(2, 130);
    for (int c = 1; c <= 130; ++c) {
        wide.arr[1][c] = c % 3 == 0 ? 2.5 : 0.0;
        wide.arr[2][c] = c % 2 == 0 ? 1.0 : -1.0;
    }
    wide.arr[1][70] = M;
    EXPECT_NEAR(compute(SimilarityIndex::Jaccard, wide, err)[2][1], 1 - 21.0 / 86, 1e-15);
    EXPECT_NEAR(compute(SimilarityIndex::Simpson, wide, err)[2][1], 1 - 21.0 / 43, 1e-15);
}

TEST_F(Distances, MahalanobisMatchesR) {
    const Tmyarray a = mahalanobisTable();
    int err = 0;
    const TarrayDD d = compute(SimilarityIndex::Mahalanobis, a, err);
    EXPECT_EQ(err, 0);
    // sqrt(mahalanobis(y[i, ], y[j, ], cov(y)))
    expectPairs(d, 8,
                {3.2140603034122899, 1.5282303424256221, 3.0253881861902969, 2.7753597660386946,
                 1.1792210476489187, 2.9293437487989626, 2.22118026744619,   2.5436073693928174,
                 2.5074308967357863, 2.0858869175273038, 2.1716285341694062, 1.821356898069155,
                 2.4811083640547018, 2.846403837926613,  3.0665017307472331, 1.5140118172602843,
                 1.5443670669639395, 2.5473594361315701, 3.4505797191040166, 2.0923373078666327,
                 2.7431967883551183, 1.1164851911612101, 2.0853458745052822, 3.3443798459083212,
                 2.6924532054926744, 2.331100102908549,  1.3104000157054481, 2.9350186637293514},
                1e-12);
}

// The distance does not depend on a column's units: the same table with column 1 times 1E-8
// and column 3 times 1E8 (and 1E-100, 1E100) gives R's distances, with no box.
TEST_F(Distances, MahalanobisInEveryColumnsUnits) {
    for (double s : {1e8, 1e100}) {
        SCOPED_TRACE(s);
        Tmyarray a = mahalanobisTable();
        for (int i = 1; i <= 8; ++i) {
            a.arr[i][1] /= s;
            a.arr[i][3] *= s;
        }
        int err = 0;
        const TarrayDD d = compute(SimilarityIndex::Mahalanobis, a, err);
        EXPECT_EQ(err, 0);
        EXPECT_TRUE(dialogs().errors().isEmpty());
        // MahalanobisMatchesR's distances of (1, 2), (1, 8) and (7, 8).
        EXPECT_NEAR(d[2][1], 3.2140603034122899, 1e-12);
        EXPECT_NEAR(d[8][1], 2.22118026744619, 1e-12);
        EXPECT_NEAR(d[8][7], 2.9350186637293514, 1e-12);
    }
}

TEST_F(Distances, MahalanobisScalesByKnownColumnsAndRefusesSingularCovariance) {
    Tmyarray a = mahalanobisTable();
    // With a cell of row 1 missing, the pair (1,2) uses columns 2 and 3 only: Q over them,
    // scaled by 3/2. The covariance changes too (pairwise), so recompute it here by hand:
    // with complete data first, and check the scaling on a pair that loses no column.
    int err = 0;
    const TarrayDD full = compute(SimilarityIndex::Mahalanobis, a, err);
    a.arr[1][1] = M;
    const TarrayDD part = compute(SimilarityIndex::Mahalanobis, a, err);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(std::isfinite(part[1][2]));
    EXPECT_NE(part[1][2], full[1][2]);

    // A constant column makes the covariance matrix singular: the Gauss-Jordan message.
    const Tmyarray flat = makeArray({{1, 5}, {2, 5}, {3, 5}});
    const TarrayDD d = compute(SimilarityIndex::Mahalanobis, flat, err);
    EXPECT_EQ(err, 1);
    ASSERT_EQ(dialogs().errors().size(), 1);
    EXPECT_TRUE(dialogs().errors()[0].startsWith("Error in Gauss"));
}

TEST_F(Distances, GeographicalDistanceMatchesVincentyOfGeosphere) {
    // Rows: latitude, longitude.
    const Tmyarray a =
        makeArray({{0, 0}, {0, 1}, {59.91, 10.75}, {48.8566, 2.3522}, {-33.8688, 151.2093}});
    int err = 0;
    const TarrayDD d = compute(SimilarityIndex::Geographical, a, err);
    EXPECT_EQ(err, 0);
    // distVincentyEllipsoid(p1, p2) with (longitude, latitude) points
    expectPairs(d, 5,
                {111319.49079243522, 6709063.4353615688, 5418401.7242144886, 15210188.52698336,
                 6697585.4178743195, 5415241.1178549267, 15144834.9852587, 1343430.3247934675,
                 15939985.414166074, 16957527.235484585},
                1e-11, false);  // Vincenty's iteration is not bit-symmetric
}

TEST_F(Distances, GeographicalDistanceMarksFailedPairsWithNaN) {
    // Nearly antipodal points do not converge; a missing coordinate has no distance. Both give
    // NaN and the error flag without a message, and the other pairs are still computed.
    const Tmyarray a = makeArray({{0, 0}, {0.5, 179.7}, {10, 10}, {M, 5}});
    int err = 0;
    const TarrayDD d = compute(SimilarityIndex::Geographical, a, err);
    EXPECT_EQ(err, 1);
    EXPECT_TRUE(std::isnan(d[1][2]));
    EXPECT_TRUE(std::isnan(d[2][1]));
    EXPECT_TRUE(std::isnan(d[1][4]));
    EXPECT_TRUE(std::isnan(d[4][4]));
    EXPECT_GT(d[1][3], 1.5e6);
    EXPECT_EQ(d[3][3], 0.0);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(Distances, PairwiseDeletionScalesToAllColumns) {
    // The only common known column holds 3 and 5, ncols = 4.
    const Tmyarray a = makeArray({{3, M, 1, M}, {5, 2, M, 7}});
    int err = 0;
    EXPECT_DOUBLE_EQ(compute(SimilarityIndex::Euclidean, a, err)[1][2], 4.0);
    EXPECT_DOUBLE_EQ(compute(SimilarityIndex::Manhattan, a, err)[1][2], 8.0);
    EXPECT_EQ(err, 0);

    // Bray-Curtis of rows 1 and 2 of the abundances without column 3:
    // vegdist(x[1:2, -3], "bray")
    Tmyarray b = abundances();
    b.arr[1][3] = M;
    EXPECT_NEAR(compute(SimilarityIndex::BrayCurtis, b, err)[1][2], 0.6428571428571429, 1e-15);
}

TEST_F(Distances, HornSkipsMissingCells) {
    // Row 1 of the abundances with column 3 missing compares with row 2 over the five other
    // columns: Horn's formula in R on x[1, -3] and x[2, -3]. Reading the missing code as an
    // abundance would give a different, meaningless value.
    Tmyarray a = abundances();
    a.arr[1][3] = M;
    int err = 0;
    const TarrayDD d = compute(SimilarityIndex::Horn, a, err);
    EXPECT_EQ(err, 0);
    EXPECT_NEAR(d[1][2], 0.44291127708791012, 1e-13);
    EXPECT_NEAR(d[2][1], 0.44291127708791012, 1e-13);
    // Pairs without the missing cell are untouched.
    EXPECT_NEAR(d[3][2], 0.33557850294586555, 1e-13);
    // Identical rows of whole numbers: 0.
    const Tmyarray same = makeArray({{3, 0, 2, M}, {3, 0, 2, 5}});
    EXPECT_NEAR(compute(SimilarityIndex::Horn, same, err)[1][2], 0.0, 1e-15);
}

TEST_F(Distances, NoCommonKnownValues) {
    const Tmyarray a = makeArray({{1, M, 2}, {M, 3, M}});
    const QString text = "Matrix contains pairs of rows with no common known values";
    using S = SimilarityIndex;
    // Shown always by Euclidean, Manhattan, Mahalanobis; unless quiet by Gower and the
    // sequence distances.
    for (S index : {S::Euclidean, S::Manhattan, S::Gower, S::Hamming, S::JukesCantor, S::Kimura}) {
        for (bool quiet : {false, true}) {
            dialogs().clear();
            int err = 0;
            compute(index, a, err, quiet);
            EXPECT_EQ(err, 1) << similarityIndexName(index).toStdString();
            const bool always = index == S::Euclidean || index == S::Manhattan;
            const QStringList expected = !quiet || always ? QStringList{text} : QStringList{};
            EXPECT_EQ(dialogs().errors(), expected)
                << similarityIndexName(index).toStdString() << " quiet " << quiet;
        }
    }
    // Mahalanobis, with a covariance matrix that can be inverted: rows 5 and 6 share no column.
    dialogs().clear();
    int err = 0;
    compute(S::Mahalanobis, makeArray({{1, 2}, {2, 1}, {3, 5}, {4, 3}, {M, 7}, {6, M}}), err, true);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(dialogs().errors(), QStringList{text});
    // Measures with fixed values for such a pair.
    dialogs().clear();
    const struct {
        S index;
        double value;
    } fixed[] = {{S::Chord, 1},       {S::BrayCurtis, 0}, {S::Cosine, 1},
                 {S::Correlation, 1}, {S::Jaccard, 1},    {S::Horn, 1}};
    for (const auto& f : fixed) {
        err = 0;
        const TarrayDD d = compute(f.index, a, err);
        EXPECT_EQ(err, 0);
        EXPECT_EQ(d[1][2], f.value) << similarityIndexName(f.index).toStdString();
    }
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(Distances, DegenerateRows) {
    using S = SimilarityIndex;
    int err = 0;
    // Zero rows.
    const Tmyarray zeros = makeArray({{0, 0, 0}, {0, 0, 0}, {1, 2, 3}});
    EXPECT_EQ(compute(S::BrayCurtis, zeros, err)[1][2], 0.0);
    EXPECT_EQ(compute(S::Cosine, zeros, err)[1][3], 1.0);
    EXPECT_EQ(compute(S::Chord, zeros, err)[3][1], 1.0);
    EXPECT_EQ(compute(S::Chord, zeros, err)[1][1], 1.0);
    EXPECT_EQ(compute(S::Morisita, zeros, err)[1][3], 1.0);
    EXPECT_EQ(compute(S::Horn, zeros, err)[1][3], 1.0);
    // Correlation: one common column gives 1, a constant row 1, its diagonal 0.
    const Tmyarray flat = makeArray({{2, 2, 2}, {1, 5, 3}, {4, M, M}});
    TarrayDD d = compute(S::Correlation, flat, err);
    EXPECT_EQ(d[1][2], 1.0);
    EXPECT_EQ(d[2][3], 1.0);
    EXPECT_EQ(d[1][1], 0.0);
    EXPECT_EQ(d[3][3], 0.0);
    // Rho: a constant row gives rs = 0; a row's missing cells take its own mean.
    d = compute(S::Rho, flat, err);
    EXPECT_EQ(d[1][2], 1.0);
    EXPECT_EQ(d[1][1], 1.0);
    EXPECT_EQ(d[3][3], 1.0);  // (4, 4, 4) after filling
    EXPECT_EQ(d[2][2], 0.0);
    const Tmyarray filled = makeArray({{1, M, 3, 9}, {1, 2, 3, 4}});
    // Row 1 becomes 1, 13/3, 3, 9 with ranks 1, 3, 2, 4 against 1, 2, 3, 4: rs = 0.8.
    EXPECT_NEAR(compute(S::Rho, filled, err)[1][2], 0.2, 1e-15);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(Distances, IdenticalRowsGiveZero) {
    const Tmyarray a = makeArray({{1.5, 3, 2, 7}, {1.5, 3, 2, 7}, {2, 1, 4, 1}});
    using S = SimilarityIndex;
    for (S index : {S::Euclidean, S::Gower, S::Chord, S::Manhattan, S::BrayCurtis, S::Cosine,
                    S::Morisita, S::Correlation, S::Rho, S::Hamming}) {
        int err = 0;
        EXPECT_NEAR(compute(index, a, err)[1][2], 0.0, 1e-15)
            << similarityIndexName(index).toStdString();
    }
    // Horn counts integer parts: 1.5 counts as 1, so identical rows are not at 0.
    int err = 0;
    EXPECT_GT(std::fabs(compute(S::Horn, a, err)[1][2]), 0.01);
}

TEST_F(Distances, SimilarityTwinsTransformEveryEntry) {
    const Tmyarray a = abundances();
    const int n = 5, ncols = 6;
    for (SimilarityIndex index : similarityIndexList(true)) {
        if (index == SimilarityIndex::RaupCrick || index == SimilarityIndex::Mixed ||
            index == SimilarityIndex::UserSimilarity || index == SimilarityIndex::UserDistance)
            continue;  // random, or tested with their own fixtures
        SCOPED_TRACE(similarityIndexName(index).toStdString());
        const bool sequence = index >= SimilarityIndex::Hamming && index <= SimilarityIndex::Tamura;
        const Tmyarray data = sequence ? sequences() : a;
        const int rows = sequence ? 3 : n, cols = sequence ? 10 : ncols;
        TarrayDD d, s;
        int err1 = 0, err2 = 0;
        computeDistance(index, data, d, rows, cols, err1);
        computeSimilarity(index, data, s, rows, cols, err2);
        if (index == SimilarityIndex::Kimura) {
            // Pair (2,3) of the sequences is saturated (1 - 2P - Q = 0): the fixed value 1.
            EXPECT_EQ(d[2][3], 1.0);
        }
        ASSERT_EQ(err1, err2);
        if (err1 != 0) continue;
        const double base = isDistanceMeasure(index) ? 0.0 : 1.0;
        for (int i = 1; i <= rows; ++i)
            for (int j = 1; j <= rows; ++j) {
                const double expected = hasSimilarityTwin(index) ? base - d[i][j] : d[i][j];
                EXPECT_EQ(s[i][j], expected) << i << "," << j;
                EXPECT_FALSE(std::signbit(s[i][j]) && s[i][j] == 0.0) << "negative zero";
            }
    }
}

TEST_F(Distances, SimilarityTwinLeavesMatrixAfterError) {
    const Tmyarray a = makeArray({{1, M}, {M, 2}});
    TarrayDD d;
    int err = 1;  // already set: the twin must not transform
    simgower(a, d, 2, 2, err, true);
    EXPECT_EQ(err, 1);
    simeuclid(abundances(), d, 5, 6, err);
    EXPECT_NEAR(d[2][1], 9.3273790530888157, 1e-13);  // the distance, not its negation
}

TEST_F(Distances, SequenceDistancesMatchPublishedFormulas) {
    const Tmyarray s = sequences();
    int err = 0;
    // scipy pdist(s, "hamming")
    expectPairs(compute(SimilarityIndex::Hamming, s, err), 3, {0.2, 0.4, 0.6}, 1e-15);
    expectPairs(compute(SimilarityIndex::JukesCantor, s, err), 3,
                {0.2326161962278796, 0.5716050390351726, 1.2070784343255752}, 1e-14);
    expectPairs(compute(SimilarityIndex::Kimura, s, err), 3,
                {0.25541281188299536, 0.5858517718785752, 1.0}, 1e-14);
    expectPairs(compute(SimilarityIndex::TajimaNei, s, err), 3,
                {0.25887114869444966, 0.6464166478664407, 3.683872979561195}, 1e-13);
    const TarrayDD t = compute(SimilarityIndex::Tamura, s, err);
    EXPECT_NEAR(t[2][1], 0.2587183203516898, 1e-14);
    EXPECT_NEAR(t[3][1], 0.5875728061533083, 1e-14);
    EXPECT_EQ(t[2][3], t[3][2]);
    EXPECT_EQ(err, 0);

    // One transition in four sites.
    const Tmyarray one = makeArray({{1, 2, 3, 4}, {4, 2, 3, 4}});
    EXPECT_DOUBLE_EQ(compute(SimilarityIndex::Hamming, one, err)[1][2], 0.25);
    EXPECT_DOUBLE_EQ(compute(SimilarityIndex::JukesCantor, one, err)[1][2],
                     -0.75 * std::log(2.0 / 3.0));
    EXPECT_DOUBLE_EQ(compute(SimilarityIndex::Kimura, one, err)[1][2], -std::log(0.5) / 2);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(Distances, SequenceDistanceMessages) {
    using S = SimilarityIndex;
    const struct {
        S index;
        Tmyarray data;
        bool quiet;
        QString message;  // empty: none
    } cases[] = {
        // p = 0.75 exactly: undefined, shown even when quiet.
        {S::JukesCantor, makeArray({{1, 2, 3, 4}, {2, 3, 4, 4}}), true,
         "Undefined Jukes-Cantor distance (p>0.75)"},
        // Code 5 stops Tajima-Nei and Tamura before any pair.
        {S::TajimaNei, makeArray({{1, 2, 5}, {1, 2, 3}}), false,
         "Matrix contains unknown sequence codes"},
        {S::Tamura, makeArray({{1, 2, 3}, {1, 2, 0.5}}), false,
         "Matrix contains unknown sequence codes"},
        {S::Tamura, makeArray({{1, 2, 5}, {1, 2, 3}}), true, ""},
        // Only A and T in the pair.
        {S::Tamura, makeArray({{1, 2, 1, 2}, {2, 2, 1, 1}}), false,
         "No C or G in data - Tamura can not be computed"},
        // No G in either sequence.
        {S::TajimaNei, makeArray({{1, 2, 3, 3}, {1, 2, 3, 2}}), false,
         "Matrix contains row with missing nucleotides"},
        {S::TajimaNei, makeArray({{1, 2, 3, 3}, {1, 2, 3, 2}}), true, ""},
        // Saturated: p/b >= 1, shown even when quiet.
        {S::TajimaNei, makeArray({{1, 2, 3, 4, 1, 2, 3, 4}, {2, 3, 4, 1, 2, 3, 4, 1}}), true,
         "Undefined Tajima-Nei distance (p/b>1)"},
    };
    for (const auto& c : cases) {
        dialogs().clear();
        int err = 0;
        compute(c.index, c.data, err, c.quiet);
        EXPECT_EQ(err, 1) << c.message.toStdString();
        EXPECT_EQ(dialogs().errors(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
    // Hamming and Jukes-Cantor take code 5 as a value like any other.
    dialogs().clear();
    int err = 0;
    const Tmyarray five = makeArray({{1, 2, 5, 4}, {1, 2, 3, 4}});
    EXPECT_DOUBLE_EQ(compute(S::Hamming, five, err)[1][2], 0.25);
    EXPECT_GT(compute(S::JukesCantor, five, err)[1][2], 0.0);
    EXPECT_EQ(err, 0);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(Distances, KimuraIsSymmetricWithForeignValues) {
    // A difference against a value that is no code 1..4 is neither a transition nor a
    // transversion, from whichever side it is seen.
    const Tmyarray a = makeArray({{1, 2, 3, 4}, {7, 2, 3, 1}});
    int err = 0;
    const TarrayDD d = compute(SimilarityIndex::Kimura, a, err);
    EXPECT_EQ(d[1][2], d[2][1]);
    // Column 4 is a transition (G-A) of four sites; column 1 counts in k only.
    EXPECT_DOUBLE_EQ(d[1][2], -std::log(0.5) / 2);
}

TEST_F(Distances, RaupCrickWithEqualFrequenciesIsHypergeometric) {
    // Every column is present in two rows, so the draws are uniform without replacement and
    // the shared count of two rows with 3 presences out of 6 columns is hypergeometric:
    // P(0..3) = 1, 9, 9, 1 over 20. prob = P(X < obs) + P(X = obs)/2.
    const Tmyarray a =
        makeArray({{1, 1, 1, 0, 0, 0}, {1, 1, 0, 1, 0, 0}, {0, 0, 1, 0, 1, 1}, {0, 0, 0, 1, 1, 1}});
    const int runs = 40;
    TarrayDD mean = newMatrix(4, 4);
    for (int r = 0; r < runs; ++r) {
        int err = 0;
        const TarrayDD d = compute(SimilarityIndex::RaupCrick, a, err);
        EXPECT_EQ(err, 0);
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 4; ++j) mean[i][j] += d[i][j] / runs;
        EXPECT_EQ(d[1][2], d[2][1]);
        EXPECT_EQ(d[3][3], 0.0);
    }
    // Standard errors of the mean of 40 x 1000 replicates: at most 0.0023; allow 4.
    EXPECT_NEAR(mean[2][1], 1 - 14.5 / 20, 0.009);  // 2 shared
    EXPECT_NEAR(mean[3][1], 1 - 5.5 / 20, 0.009);   // 1 shared
    EXPECT_NEAR(mean[4][1], 1 - 0.5 / 20, 0.004);   // none shared
    EXPECT_NEAR(mean[4][3], 1 - 14.5 / 20, 0.009);  // 2 shared
}

TEST_F(Distances, RaupCrickWeightsColumnsByFrequency) {
    // Column frequencies 0.4, 0.2, 0.2, 0.1, 0.1; exact probabilities of the draw model by
    // enumeration in distances_reference.py.
    const Tmyarray a =
        makeArray({{1, 1, 0, 0, 0}, {1, 0, 1, 0, 0}, {1, 1, 1, 1, 0}, {1, 0, 0, 0, 1}});
    const int runs = 40;
    double d21 = 0, d31 = 0;
    for (int r = 0; r < runs; ++r) {
        int err = 0;
        const TarrayDD d = compute(SimilarityIndex::RaupCrick, a, err);
        d21 += d[2][1] / runs;
        d31 += d[3][1] / runs;
    }
    EXPECT_NEAR(d21, 0.4721604938271605, 0.01);
    EXPECT_NEAR(d31, 0.35376102292768963, 0.01);

    // Two rows without presences share none, as observed: 1 - 0.5.
    const Tmyarray none = makeArray({{0, 0, 0}, {0, 0, 0}});
    int err = 0;
    EXPECT_EQ(compute(SimilarityIndex::RaupCrick, none, err)[2][1], 0.5);
}

TEST_F(Distances, RankdistAndAnosimRanks) {
    TarrayDD d = newMatrix(3, 3);
    d[2][1] = 5;
    d[3][1] = 2;
    d[3][2] = 2;
    d[1][2] = 99;  // upper triangle left alone
    rankdist(d, 3);
    EXPECT_EQ(d[2][1], 3.0);
    EXPECT_EQ(d[3][1], 1.5);
    EXPECT_EQ(d[3][2], 1.5);
    EXPECT_EQ(d[1][2], 99.0);
    EXPECT_EQ(d[1][1], 0.0);

    // Four rows in groups 1 1 2 2; ranks of the lower triangle by row: 1..6.
    TarrayDD r = newMatrix(4, 4);
    double v = 0;
    for (int i = 2; i <= 4; ++i)
        for (int j = 1; j < i; ++j) r[i][j] = 10 - (++v);  // descending values
    rankdist(r, 4);
    EXPECT_EQ(r[2][1], 6.0);
    EXPECT_EQ(r[4][3], 1.0);
    const TarrayI groups = {0, 1, 1, 2, 2};
    double rb = 0, rw = 0;
    int err = 0;
    // Within: (2,1) rank 6 and (4,3) rank 1; total 21.
    anosimranks(r, groups, 4, 2, 4, rb, rw, 21, err);
    EXPECT_DOUBLE_EQ(rw, 3.5);
    EXPECT_DOUBLE_EQ(rb, 14.0 / 4);
    // No within-group pair.
    anosimranks(r, {0, 1, 2, 3, 4}, 4, 0, 6, rb, rw, 21, err);
    EXPECT_EQ(rw, 0.0);
    EXPECT_DOUBLE_EQ(rb, 3.5);
    EXPECT_EQ(err, 0);
    // Too small to rank: nothing happens.
    TarrayDD single = newMatrix(1, 1);
    rankdist(single, 1);
    EXPECT_EQ(single[1][1], 0.0);
}

// Beyond about a million pairs the ranking sorts pieces and merges them pairwise: 1500 rows
// (1 124 250 pairs) of the values (7919 p mod 1000)/8 in row order, each of the 1000 values
// about 1124 times, get the ranks counted directly, the number of smaller values plus
// (count + 1)/2; the same with rounding sizes of 0, and a NaN ranks last.
TEST_F(Distances, RankflatOfMoreThanAMillionPairs) {
    const int n = 1500;
    const std::size_t m = std::size_t(n) * (n - 1) / 2;
    std::vector<double> v(m);
    std::vector<long long> count(1000, 0);
    for (std::size_t p = 0; p < m; ++p) {
        const std::size_t k = (7919 * p) % 1000;
        v[p] = double(k) / 8;
        ++count[k];
    }
    std::vector<double> expected(1000);
    long long below = 0;
    for (std::size_t k = 0; k < 1000; ++k) {
        expected[k] = double(below) + double(count[k] + 1) / 2;
        below += count[k];
    }
    const TarrayD zero(std::size_t(n) + 1, 0.0);
    for (const TarrayD* rounding : {static_cast<const TarrayD*>(nullptr), &zero}) {
        std::vector<double> r = v;
        r[5] = NAN;  // value 595/8 (7919 * 5 mod 1000) once fewer; the NaN last
        long long progressCalls = 0, lastDone = 0, lastTotal = 0;
        rankflat(r, n, rounding, [&](long long done, long long total) {
            ++progressCalls;
            lastDone = done;
            lastTotal = total;
        });
        EXPECT_EQ(r[5], double(m));
        int wrong = 0;
        for (std::size_t p = 0; p < m; ++p) {
            if (p == 5) continue;
            const std::size_t k = (7919 * p) % 1000;
            // The NaN took one 595/8 away: the values above it rank half a place (those of
            // 595/8) or a whole place (larger ones) lower.
            const double shift = k == 595 ? 0.5 : k > 595 ? 1.0 : 0.0;
            wrong += r[p] != expected[k] - shift;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(progressCalls, 1);
        EXPECT_LE(lastDone, lastTotal);
    }
}

TEST_F(Distances, UserSuppliedMatrices) {
    const Tmyarray s = makeArray({{1, 0.4, 0.2}, {0.4, 1, 0.7}, {0.2, 0.7, 1}});
    TarrayDD d;
    distusersim(s, d, 3, 3);
    EXPECT_DOUBLE_EQ(d[2][1], 0.6);
    EXPECT_EQ(d[3][3], 0.0);
    simusersim(s, d, 3, 3);
    EXPECT_DOUBLE_EQ(d[3][1], -0.8);
    distuser(s, d, 3, 3);
    EXPECT_EQ(d[3][2], 0.7);
    simuser(s, d, 3, 3);
    EXPECT_EQ(d[3][2], -0.7);
    simusersim(s, d, 3, 3);
    EXPECT_FALSE(std::signbit(d[2][2]));  // 1 - 1 is +0

    // A matrix narrower than its rows, or with a blank cell, is refused.
    int err = 0;
    computeDistance(SimilarityIndex::UserDistance, makeArray({{0, 1}, {1, 0}, {2, 3}}), d, 3, 2,
                    err);
    EXPECT_EQ(err, 1);
    err = 0;
    computeSimilarity(SimilarityIndex::UserSimilarity, makeArray({{1, M}, {0.5, 1}}), d, 2, 2, err);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(dialogs().errors().size(), 2);
}

TEST_F(Distances, MeasureListsAndDispatch) {
    const QStringList standard = similarityIndexNames();
    ASSERT_EQ(standard.size(), 25);
    EXPECT_EQ(standard.first(), "Euclidean");
    EXPECT_EQ(standard[4], "Bray-Curtis");
    EXPECT_EQ(standard[17], "Hamming/p-distance");
    EXPECT_EQ(standard[21], "Tamura");
    EXPECT_EQ(standard[22], "Mixed");
    EXPECT_EQ(standard.last(), "User-supplied distance");
    const QStringList withGeo = similarityIndexNames(true);
    ASSERT_EQ(withGeo.size(), 26);
    EXPECT_EQ(withGeo[22], "Geographical distance");
    EXPECT_EQ(withGeo[23], "Mixed");
    EXPECT_EQ(similarityIndexAt(22), SimilarityIndex::Mixed);
    EXPECT_EQ(similarityIndexAt(22, true), SimilarityIndex::Geographical);
    EXPECT_EQ(similarityIndexAt(25, true), SimilarityIndex::UserDistance);
    EXPECT_EQ(similarityIndexAt(99), SimilarityIndex::Euclidean);
    EXPECT_FALSE(hasSimilarityTwin(SimilarityIndex::Tamura));
    EXPECT_TRUE(isDistanceMeasure(SimilarityIndex::Gower));
    EXPECT_FALSE(isDistanceMeasure(SimilarityIndex::Morisita));

    // The dispatch reaches the named routine.
    const Tmyarray a = abundances();
    TarrayDD viaList, direct;
    int err = 0;
    computeDistance(similarityIndexAt(4), a, viaList, 5, 6, err);
    distbray(a, direct, 5, 6, err, false);
    EXPECT_EQ(viaList, direct);
}

TEST_F(Distances, SmallAndMalformedInput) {
    int err = 0;
    // One row: a 1 x 1 matrix.
    const Tmyarray one = makeArray({{1, 2, 3}});
    MeasureOptions quiet;
    quiet.quiet = true;
    for (SimilarityIndex index : similarityIndexList(true)) {
        if (index == SimilarityIndex::Mahalanobis || index == SimilarityIndex::Mixed) continue;
        TarrayDD d;
        err = 0;
        computeDistance(index, one, d, 1, 3, err, quiet);
        ASSERT_EQ(d.size(), 2u) << similarityIndexName(index).toStdString();
        EXPECT_TRUE(std::isfinite(d[1][1])) << similarityIndexName(index).toStdString();
    }
    // A shape the caller should never pass (more rows or columns than the data hold) sets the
    // flag without reading beyond the arrays.
    TarrayDD d;
    err = 0;
    disteuclid(one, d, 3, 3, err);
    EXPECT_EQ(err, 1);
    err = 0;
    distbray(one, d, 1, 5, err, false);
    EXPECT_EQ(err, 1);
    EXPECT_EQ(d.size(), 2u);
}
