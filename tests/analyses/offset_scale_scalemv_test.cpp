// The multivariate tests (MANOVA with its pairwise Hotelling tests, Box's M, multivariate
// normality, the paired Hotelling test), discriminant analysis, k-means and the cophenetic
// correlation of hierarchical clustering on the same data as they are, at offsets of 1E6 and
// 1E9 and at x 1E-150 and x 1E150: every statistic that depends on neither a shift nor a scale
// of the data comes out as R gives it for the data as they are, to the digits the shifted data
// keep.
// Data: mpg, drat, wt and qsec of R's datasets::mtcars (Henderson and Velleman 1981), the cars
// grouped by their number of cylinders.
// Reference values: offset_scale_scalemv_reference.R beside this file (R on the data as they
// are; it prints the same statistics at the offsets, which agree to the digits those keep), and
// offset_scale_scalemv_ward.py for Ward's cophenetic correlation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "analyses/multivariate/boxmCalc.h"
#include "analyses/multivariate/clusterCalc.h"
#include "analyses/multivariate/discrimCalc.h"
#include "analyses/multivariate/kmeansCalc.h"
#include "analyses/multivariate/manovaCalc.h"
#include "analyses/multivariate/multinormCalc.h"
#include "analyses/multivariate/pairhotelCalc.h"
#include "core/random.h"
#include "support/offsetforms.h"
#include "support/testkit.h"

namespace {

using offsetforms::Form;

constexpr int rows = 32, cols = 4, groupCount = 3;

// mpg, drat, wt, qsec, cylinders.
const double mtcars[rows][5] = {
    {21, 3.9, 2.62, 16.46, 6},     {21, 3.9, 2.875, 17.02, 6},    {22.8, 3.85, 2.32, 18.61, 4},
    {21.4, 3.08, 3.215, 19.44, 6}, {18.7, 3.15, 3.44, 17.02, 8},  {18.1, 2.76, 3.46, 20.22, 6},
    {14.3, 3.21, 3.57, 15.84, 8},  {24.4, 3.69, 3.19, 20, 4},     {22.8, 3.92, 3.15, 22.9, 4},
    {19.2, 3.92, 3.44, 18.3, 6},   {17.8, 3.92, 3.44, 18.9, 6},   {16.4, 3.07, 4.07, 17.4, 8},
    {17.3, 3.07, 3.73, 17.6, 8},   {15.2, 3.07, 3.78, 18, 8},     {10.4, 2.93, 5.25, 17.98, 8},
    {10.4, 3, 5.424, 17.82, 8},    {14.7, 3.23, 5.345, 17.42, 8}, {32.4, 4.08, 2.2, 19.47, 4},
    {30.4, 4.93, 1.615, 18.52, 4}, {33.9, 4.22, 1.835, 19.9, 4},  {21.5, 3.7, 2.465, 20.01, 4},
    {15.5, 2.76, 3.52, 16.87, 8},  {15.2, 3.15, 3.435, 17.3, 8},  {13.3, 3.73, 3.84, 15.41, 8},
    {19.2, 3.08, 3.845, 17.05, 8}, {27.3, 4.08, 1.935, 18.9, 4},  {26, 4.43, 2.14, 16.7, 4},
    {30.4, 3.77, 1.513, 16.9, 4},  {15.8, 4.22, 3.17, 14.5, 8},   {19.7, 3.62, 2.77, 15.5, 6},
    {15, 3.54, 3.57, 14.6, 8},     {21.4, 4.11, 2.78, 18.6, 4}};

struct Formed {
    TarrayDD x;      // [1..32][1..4]
    TarrayI groups;  // 4, 6, 8 cylinders as 1, 2, 3
};

Formed carsIn(Form f) {
    Formed d;
    d.x = newMatrix(rows, cols);
    d.groups.assign(rows + 1, 0);
    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= cols; ++j) d.x[i][j] = offsetforms::apply(mtcars[i - 1][j - 1], f);
        d.groups[i] = int(mtcars[i - 1][4]) / 2 - 1;
    }
    return d;
}

Tmyarray arrayOf(const TarrayDD& x) {
    Tmyarray a;
    a.numrows = rows;
    a.numcolumns = cols;
    a.arr = x;
    for (int i = 1; i <= rows; ++i) a.rownames << QString::number(i);
    for (int j = 1; j <= cols; ++j) {
        a.colnames << QString("C%1").arg(j);
        a.datatypes << "-";
    }
    a.rowcolors.assign(rows + 1, 0xFF000000);
    return a;
}

double cophenetic(const TarrayDD& x, cluster::Algorithm algorithm) {
    cluster::ClusterOptions o;
    o.algorithm = algorithm;
    const cluster::ClusterResult r = cluster::clusterCompute(arrayOf(x), o);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    return r.cophenetic;
}

manova::ManovaSetup manovaOf(const Formed& d) {
    return manova::setup(d.x, rows, cols, d.groups, groupCount);
}

discrim::CvaResult discrimOf(const Formed& d) {
    TarrayDD x = d.x;  // centred in place
    return discrim::cva(x, rows, cols, d.groups, groupCount);
}

boxm::BoxMResult boxmOf(const Formed& d) {
    return boxm::boxm(d.x, rows, cols, d.groups, groupCount, 0);
}

multinorm::MultinormResult multinormOf(const Formed& d) {
    return multinorm::multinorm(d.x, rows, cols, d.groups, groupCount, false);
}

// The first seven four-cylinder cars paired in order with the seven six-cylinder cars.
pairhotel::PairhotelResult pairedOf(const Formed& d) {
    TarrayI g(rows + 1, 0);
    int four = 0;
    for (int i = 1; i <= rows; ++i) {
        if (d.groups[i] == 1 && ++four <= 7) g[i] = 1;
        if (d.groups[i] == 2) g[i] = 2;
    }
    return pairhotel::pairhotel(d.x, rows, cols, g, 2);
}

// One statistic of one window on the data in a form.
struct Statistic {
    const char* name;
    double reference;  // R on the data as they are
    double agreement;  // the relative agreement with R as they are (p: betai's continued fraction)
    std::function<double(const Formed&)> value;
};

const std::vector<Statistic>& statistics() {
    static const std::vector<Statistic> table{
        {"MANOVA Wilks' lambda", 0.113868569168, 1e-10,
         [](const Formed& d) { return manova::overall(manovaOf(d), 0).wilks; }},
        {"MANOVA Wilks' F", 12.7624455858, 1e-10,
         [](const Formed& d) { return manova::overall(manovaOf(d), 0).F; }},
        {"MANOVA Wilks' p", 6.08769307357e-10, 1e-6,
         [](const Formed& d) { return manova::overall(manovaOf(d), 0).pW; }},
        {"MANOVA Pillai trace", 0.927330687806, 1e-10,
         [](const Formed& d) { return manova::overall(manovaOf(d), 0).pillai; }},
        {"MANOVA Pillai p", 2.27299793375e-05, 1e-6,
         [](const Formed& d) { return manova::overall(manovaOf(d), 0).pP; }},
        {"MANOVA pair 2-1 squared distance", 9.88697404054, 1e-10,
         [](const Formed& d) { return manova::pairs(manovaOf(d), 0).stat[2][1]; }},
        {"MANOVA pair 2-1 p", 0.00128026438372, 1e-6,
         [](const Formed& d) { return manova::pairs(manovaOf(d), 0).p[2][1]; }},
        {"MANOVA pair 3-2 squared distance", 8.01848023706, 1e-10,
         [](const Formed& d) { return manova::pairs(manovaOf(d), 0).stat[3][2]; }},
        {"Discriminant eigenvalue 1", 7.37115541531, 1e-10,
         [](const Formed& d) { return discrimOf(d).eig[1]; }},
        {"Discriminant eigenvalue 2", 0.0490851307372, 1e-10,
         [](const Formed& d) { return discrimOf(d).eig[2]; }},
        {"Box's M", 39.8729062312, 1e-10, [](const Formed& d) { return boxmOf(d).M; }},
        {"Box's M F", 1.52538498998, 1e-10, [](const Formed& d) { return boxmOf(d).F; }},
        {"Box's M p", 0.0638938012963, 1e-6, [](const Formed& d) { return boxmOf(d).p; }},
        {"Mardia skewness", 4.45191002274, 1e-10,
         [](const Formed& d) { return multinormOf(d).b1p; }},
        {"Mardia kurtosis", 21.7954710999, 1e-10,
         [](const Formed& d) { return multinormOf(d).b2p; }},
        {"Doornik-Hansen Ep", 24.6913916741, 1e-10,
         [](const Formed& d) { return multinormOf(d).Ep; }},
        {"Paired Hotelling T2", 142.44380185, 1e-10,
         [](const Formed& d) { return pairedOf(d).T2; }},
        {"Paired Hotelling p", 0.0198226461313, 1e-6,
         [](const Formed& d) { return pairedOf(d).p; }},
        // 4 of the 128 sign patterns reach the observed T2, the observed one and its mirror among
        // them.
        {"Paired Hotelling exact p", 4.0 / 128, 0,
         [](const Formed& d) { return pairedOf(d).pExact; }},
        {"Cophenetic correlation, UPGMA", 0.780402655574, 1e-10,
         [](const Formed& d) { return cophenetic(d.x, cluster::Algorithm::PairedGroup); }},
        // offset_scale_scalemv_ward.py: the window's passes of Ward's method in exact arithmetic.
        {"Cophenetic correlation, Ward", 0.740521889496849, 1e-10,
         [](const Formed& d) { return cophenetic(d.x, cluster::Algorithm::Ward); }},
    };
    return table;
}

class OffsetScaleMultivariate : public VornTest {};

}  // namespace

TEST_F(OffsetScaleMultivariate, ShiftAndScaleFreeStatistics) {
    // drat varies least (2.76 to 4.93); 33.9 is the largest value.
    const double spread = 2.17, big = 33.9;
    // R's lda: the class of every car by all cars and with itself left out; R's kmeans
    // (algorithm "Lloyd") from cars 1, 3 and 5.
    const int lda[rows] = {2, 2, 1, 2, 3, 2, 3, 1, 1, 2, 2, 3, 3, 3, 3, 3,
                           3, 1, 1, 1, 1, 3, 3, 3, 3, 1, 1, 1, 3, 2, 3, 1};
    const int jackknifed[rows] = {2, 2, 1, 2, 3, 2, 3, 1, 1, 2, 2, 3, 3, 3, 3, 3,
                                  3, 1, 1, 1, 1, 3, 3, 3, 3, 1, 1, 1, 2, 3, 3, 1};
    const int kmeans[rows] = {1, 1, 1, 1, 1, 1, 3, 1, 1, 1, 1, 3, 3, 3, 3, 3,
                              3, 2, 2, 2, 1, 3, 3, 3, 1, 2, 2, 2, 3, 1, 3, 1};
    for (Form f : offsetforms::allForms) {
        SCOPED_TRACE(offsetforms::name(f));
        const Formed d = carsIn(f);
        const double kept = offsetforms::digitsKept(f, spread, big);
        for (const Statistic& s : statistics()) {
            const double tol = std::max(s.agreement, kept);
            EXPECT_NEAR(s.value(d), s.reference, tol * std::fabs(s.reference)) << s.name;
        }
        EXPECT_TRUE(manovaOf(d).error.isEmpty());
        EXPECT_FALSE(manovaOf(d).singular);
        EXPECT_TRUE(boxmOf(d).error.isEmpty()) << boxmOf(d).error.toStdString();
        EXPECT_TRUE(multinormOf(d).error.isEmpty()) << multinormOf(d).error.toStdString();
        EXPECT_FALSE(pairedOf(d).singular);

        const discrim::CvaResult c = discrimOf(d);
        EXPECT_EQ(c.errtype, 0);
        for (int i = 1; i <= rows; ++i) {
            EXPECT_EQ(c.classified[i], lda[i - 1]) << i;
            EXPECT_EQ(c.jackknifed[i], jackknifed[i - 1]) << i;
        }
        const kmeans::KmeansResult k = kmeans::lloyd(d.x, rows, cols, {0, 1, 3, 5}, 1000);
        EXPECT_TRUE(k.converged);
        for (int i = 1; i <= rows; ++i) EXPECT_EQ(k.cluster[std::size_t(i)], kmeans[i - 1]) << i;
    }
}

// Multivariate normality refuses a column without variation, a constant one or, within groups,
// one constant within each group, at every offset and magnitude (its deviations are then 0,
// however large or small the values).
TEST_F(OffsetScaleMultivariate, ColumnWithoutVariation) {
    const double v[8][2] = {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {9, 5}, {5, 5}, {2, 5}, {7, 5}};
    const TarrayI one(9, 1), two{0, 1, 1, 1, 1, 2, 2, 2, 2};
    for (Form f : offsetforms::allForms) {
        SCOPED_TRACE(offsetforms::name(f));
        TarrayDD constant = newMatrix(8, 2), withinGroups = newMatrix(8, 2);
        for (int i = 1; i <= 8; ++i) {
            constant[i][1] = withinGroups[i][1] = offsetforms::apply(v[i - 1][0], f);
            constant[i][2] = offsetforms::apply(3, f);
            withinGroups[i][2] = offsetforms::apply(v[i - 1][1], f);
        }
        EXPECT_EQ(multinorm::multinorm(constant, 8, 2, one, 1, false).error,
                  "Data contains column with zero variance");
        EXPECT_EQ(multinorm::multinorm(withinGroups, 8, 2, two, 2, true).error,
                  "Data contains column with zero variance");
        EXPECT_TRUE(multinorm::multinorm(withinGroups, 8, 2, two, 2, false).error.isEmpty());
    }
}

// K-means starts on cars near 1E-170, whose squared distances underflow: every car is a distinct
// row that is not zero, so the starts are the first three distinct cars drawn (a draw of a car
// already chosen, at distance 0 from its centre, is drawn again), as for the data as they are.
TEST_F(OffsetScaleMultivariate, KmeansStartsOfTinyData) {
    const Formed d = carsIn(Form::AsIs);
    TarrayDD tiny = d.x;
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) tiny[i][j] *= 1e-170;
    rtlRandSeed(11);
    std::vector<int> expected;
    while (expected.size() < 3) {
        const int item = rtlRandomInt(rows) + 1;
        if (std::find(expected.begin(), expected.end(), item) == expected.end())
            expected.push_back(item);
    }
    rtlRandSeed(11);
    const TarrayI starts = kmeans::randomStarts(tiny, rows, cols, 3);
    ASSERT_EQ(starts.size(), 4u);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(starts[std::size_t(c)], expected[std::size_t(c) - 1]);
}
