// Systems that are singular in exact arithmetic are refused however their data are written
// (integers, tenths, tenths near 1000, 100 000 and 1E6, x 1E-7), while regular systems, however
// ill-conditioned, are solved: Gauss-Jordan elimination judges a pivot against the size of its
// row, not against a fixed floor. Beside the singular table: random regular matrices of 50 to
// 400 unknowns, a 450 x 400 regression design, thin-plate gridding of 200 to 1000 points.
//
// References: singular_systems_reference.R beside this file (R: solve, lm, kappa, on the doubles
// the same decimal texts or the same generator give); NIST StRD's certified values for Longley
// (multiple regression) and Wampler1 (polynomial and multiple regression); the random matrices
// and the gridding are checked by their residuals (A A^-1 = I, A x = b, the spline through its
// points), which need no reference.
#include <gtest/gtest.h>

#include <QAction>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "analyses/fitting/linmultipleCalc.h"
#include "analyses/fitting/linmultipleUnit.h"
#include "analyses/fitting/polynomialCalc.h"
#include "analyses/geometry/griddingCalc.h"
#include "analyses/geometry/griddingUnit.h"
#include "core/linalg.h"
#include "main/mainUnit.h"
#include "support/mainkit.h"
#include "support/offsetforms.h"

namespace singular_systems_test {

using offsetforms::allWritten;
using offsetforms::Written;
using offsetforms::written;

namespace {

constexpr const char* illConditioned = "Error in Gauss - ill conditioned matrix";
constexpr const char* notInvertible = "Matrix not invertible - multiple regression failed";

bool offset(Written f) {
    return f == Written::TenthsPlus1000 || f == Written::TenthsPlus100000 ||
           f == Written::TenthsPlus1E6;
}

TarrayDD writtenMatrix(const std::vector<std::vector<int>>& rows, Written f) {
    TarrayDD a = newMatrix(int(rows.size()), int(rows[0].size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j) a[i + 1][j + 1] = written(rows[i][j], f);
    return a;
}

// The rows as a tab-separated sheet with a header, every value in form f.
QString sheet(const std::vector<std::vector<int>>& rows, Written f) {
    QString tsv = "\t";
    for (std::size_t j = 0; j < rows[0].size(); ++j)
        tsv += QString("c%1").arg(j + 1) + (j + 1 < rows[0].size() ? "\t" : "\n");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        tsv += QString::number(i + 1);
        for (int v : rows[i]) tsv += "\t" + QString::fromStdString(offsetforms::text(v, f));
        tsv += "\n";
    }
    return tsv;
}

// ---- Gauss-Jordan elimination ----

// Row 3 is 2 row2 - row1, which a common offset of every entry keeps: singular in every form.
const std::vector<std::vector<int>> singular4 = {
    {3, 1, 4, 1}, {5, 9, 2, 6}, {7, 17, 0, 11}, {5, 3, 5, 8}};
// Row 3 is 2 row2 - row1 + (1, 0, 0, 0): regular, with a condition near 1E8 at tenths + 1E6.
const std::vector<std::vector<int>> regular4 = {
    {3, 1, 4, 1}, {5, 9, 2, 6}, {8, 17, 0, 11}, {5, 3, 5, 8}};

struct Solved {
    Written form;
    double kappa;  // R's kappa(A, exact = TRUE)
    double x[4];   // R's solve(A, c(1, 2, 3, 4))
};
const Solved regularSolutions[] = {
    {Written::Integers,
     79.641487149066876,
     {1.3877787807814457e-16, -0.10471204188481681, 0.16753926701570673, 0.43455497382198954}},
    {Written::Tenths,
     79.641487149066748,
     {-4.4408920985006262e-15, -1.047120418848166, 1.6753926701570701, 4.345549738219896}},
    {Written::TenthsPlus1000,
     116190.80631212116,
     {-1.8470703250934018e-12, -2.8295463333022375, -2.6399542806266605, 5.4712924210342226}},
    {Written::TenthsPlus100000,
     11612620.965283919,
     {6.0039150312194465e-10, -2.8301822537466776, -2.6414938772168157, 5.4716940548268074}},
    {Written::TenthsPlus1E6,
     116125622.78907208,
     {4.4910462035058869e-09, -2.8301880377849029, -2.641507880134434, 5.4716977058804748}},
    {Written::Times1E_7,
     79.641487149066677,
     {-2.7755575615628914e-10, -1047120.4188481679, 1675392.6701570677, 4345549.7382198954}},
};

}  // namespace

TEST(SingularSystems, GaussJordanRefusesASingularMatrixAndSolvesAnIllConditionedOne) {
    for (const Solved& s : regularSolutions) {
        SCOPED_TRACE(offsetforms::name(s.form));
        TarrayDD a = writtenMatrix(singular4, s.form);
        TarrayDD b = newMatrix(4, 1);
        EXPECT_EQ(gaussjError(a, 4, b, 1), illConditioned);

        TarrayDD r = writtenMatrix(regular4, s.form);
        TarrayDD rhs = newMatrix(4, 1);
        for (int i = 1; i <= 4; ++i) rhs[i][1] = i;
        ASSERT_TRUE(gaussjError(r, 4, rhs, 1).isEmpty());
        // Both solutions carry about kappa eps of the largest component.
        double big = 0.0;
        for (double v : s.x) big = std::max(big, std::fabs(v));
        for (int i = 1; i <= 4; ++i)
            EXPECT_NEAR(rhs[i][1], s.x[i - 1], 100 * s.kappa * 2.2e-16 * big) << i;
    }
    // A lone entry is judged against itself: 1e-31 is as regular as 1.
    TarrayDD tiny = newMatrix(1, 1, 1e-31), none;
    EXPECT_TRUE(gaussjError(tiny, 1, none, 0).isEmpty());
    EXPECT_DOUBLE_EQ(tiny[1][1], 1e31);
}

namespace {

// Park-Miller's minimal standard generator, s <- 16807 s mod (2^31 - 1): exact in doubles, so an
// R script reproduces every draw (singular_systems_reference.R).
struct ParkMiller {
    long long s;
    long long next() { return s = (16807 * s) % 2147483647; }
    // A standard normal deviate (Box-Muller on two draws).
    double normal() {
        const double u1 = (double(next()) + 0.5) / 2147483647.0;
        const double u2 = double(next()) / 2147483647.0;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }
};

// The largest |A X - I| entry over every eighth column of the inverse, and the largest
// |A x - b| of a solved system against the sizes it was formed from (|A| |x| row by row): a
// backward check that needs no reference solution.
struct Check {
    double identity = 0.0, residual = 0.0;
};
Check check(const TarrayDD& a, const TarrayDD& inverse, const TarrayDD& x, const TarrayDD& b,
            int n) {
    Check c;
    for (int i = 1; i <= n; ++i) {
        long double r = -b[i][1], size = std::fabs(b[i][1]);
        for (int k = 1; k <= n; ++k) {
            r += static_cast<long double>(a[i][k]) * x[k][1];
            size += std::fabs(a[i][k] * x[k][1]);
        }
        c.residual = std::max(c.residual, double(std::fabs(r) / size));
        for (int j = 1; j <= n; j += 8) {
            long double t = i == j ? -1.0L : 0.0L;
            for (int k = 1; k <= n; ++k) t += static_cast<long double>(a[i][k]) * inverse[k][j];
            c.identity = std::max(c.identity, double(std::fabs(t)));
        }
    }
    return c;
}

}  // namespace

// Beside the singular table: random Gaussian matrices of 50 to 400 unknowns (condition near n to
// 10 n) are regular and solve, A A^-1 = I and A x = b to rounding; the same sizes with their last
// row the sum of rows 1 and 2 less row 3, which every written form keeps, are refused in every
// form, and so is a singular matrix whose rows differ in size by 1E20, while the same scales on
// a regular one solve: each pivot is judged on its own row's scale.
TEST(SingularSystems, RandomRegularMatricesSolveAndTheirSingularKinRefused) {
    ParkMiller g{20261218};
    for (int n : {50, 100, 200, 300, 400}) {
        SCOPED_TRACE(n);
        TarrayDD a = newMatrix(n, n), b = newMatrix(n, 1);
        for (int i = 1; i <= n; ++i) {
            for (int j = 1; j <= n; ++j) a[i][j] = g.normal();
            b[i][1] = g.normal();
        }
        TarrayDD inverse = a, x = b;
        ASSERT_TRUE(gaussjError(inverse, n, x, 1).isEmpty());
        const Check c = check(a, inverse, x, b, n);
        EXPECT_LT(c.identity, 1e-10);
        EXPECT_LT(c.residual, n * 1e-14);
    }
    for (int n : {50, 200}) {
        std::vector<std::vector<int>> rows(static_cast<std::size_t>(n),
                                           std::vector<int>(static_cast<std::size_t>(n)));
        for (auto& row : rows)
            for (int& v : row) v = int(g.next() % 2001) - 1000;
        for (int j = 0; j < n; ++j)
            rows[std::size_t(n - 1)][std::size_t(j)] =
                rows[0][std::size_t(j)] + rows[1][std::size_t(j)] - rows[2][std::size_t(j)];
        for (Written f : allWritten) {
            SCOPED_TRACE(std::to_string(n) + " " + offsetforms::name(f));
            TarrayDD a = writtenMatrix(rows, f), none;
            EXPECT_EQ(gaussjError(a, n, none, 0), illConditioned);
        }
    }
    // Rows of 1E20 and 1E-20 beside a row near 1: singular (row 3 = row 1 1E-40 + row 2 1E-20)
    // and, with one entry moved, regular.
    for (bool singular : {true, false}) {
        SCOPED_TRACE(singular ? "singular" : "regular");
        TarrayDD a = newMatrix(3, 3), b = newMatrix(3, 1);
        const double r1[] = {3e20, 1e20, 4e20}, r2[] = {1.5, 9.25, 2.5};
        for (int j = 1; j <= 3; ++j) {
            a[1][j] = r1[j - 1];
            a[2][j] = r2[j - 1];
            a[3][j] = r1[j - 1] * 1e-40 + r2[j - 1] * 1e-20;
            b[j][1] = j;
        }
        if (!singular) a[3][2] *= 2;
        const TarrayDD a0 = a;
        if (singular) {
            EXPECT_EQ(gaussjError(a, 3, b, 1), illConditioned);
        } else {
            TarrayDD x = b;
            ASSERT_TRUE(gaussjError(a, 3, x, 1).isEmpty());
            EXPECT_LT(check(a0, a, x, b, 3).residual, 1e-15);
        }
    }
}

// ---- Multiple regression ----

namespace {

// y, x1, x2 and x3 = x1 + x2 (+ e for the regular design).
std::vector<std::vector<int>> regressionRows(bool singular) {
    const int x1[] = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8};
    const int x2[] = {2, 7, 1, 8, 2, 8, 1, 8, 2, 8, 4, 5};
    const int e[] = {0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0};
    const int y[] = {12, 15, 9, 17, 11, 25, 6, 22, 13, 18, 14, 20};
    std::vector<std::vector<int>> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back({y[i], x1[i], x2[i], x1[i] + x2[i] + (singular ? 0 : e[i])});
    return rows;
}

}  // namespace

// A total column beside its parts is refused in every form; the same design with the total off
// by one unit in two rows is regular and keeps R^2, F and the slopes' t (each column is an affine
// image of its integers, which leaves them unchanged): summary(lm(y ~ x1 + x2 + x3r)).
TEST(SingularSystems, MultipleRegressionRefusesATotalBesideItsParts) {
    const double R2 = 0.969342814078361, F = 84.3167464059738;
    const double t[] = {1.02669974334217, 1.3118462363019, 0.0718813335202213};
    for (Written f : allWritten) {
        SCOPED_TRACE(offsetforms::name(f));
        const linmultiple::Result singular =
            linmultiple::fit(writtenMatrix(regressionRows(true), f), 12, 3);
        EXPECT_EQ(singular.error, notInvertible);
        // The same in 3000 rows, whose sums of products gather the rounding of every row.
        std::vector<std::vector<int>> many;
        for (int i = 0; i < 3000; ++i) {
            const int x1 = (i * 7) % 13, x2 = (i * 11) % 17;
            many.push_back({(i * 5) % 23, x1, x2, x1 + x2});
        }
        EXPECT_EQ(linmultiple::fit(writtenMatrix(many, f), 3000, 3).error, notInvertible);

        const linmultiple::Result r =
            linmultiple::fit(writtenMatrix(regressionRows(false), f), 12, 3);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        // At an offset the tenths keep fewer digits of their variation.
        const double rel = offset(f) ? 1e-6 : 1e-11;
        EXPECT_NEAR(r.R2, R2, rel * R2);
        EXPECT_NEAR(r.F, F, rel * F);
        for (int k = 1; k <= 3; ++k)
            EXPECT_NEAR(r.coefficients[std::size_t(k)].t, t[k - 1], rel * std::fabs(t[k - 1])) << k;
    }
}

// X'X of a 450 x 400 design (condition 915 centred) is regular: R's lm on the same doubles
// (singular_systems_reference.R) gives R, R^2, F and the coefficients.
TEST(SingularSystems, MultipleRegressionOfA450By400Design) {
    const int n = 450, p = 400;
    ParkMiller g{20261218};
    TarrayDD a = newMatrix(n, p + 1);
    std::vector<std::vector<long long>> x(std::size_t(n + 1),
                                          std::vector<long long>(std::size_t(p + 1)));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= p; ++j) x[std::size_t(i)][std::size_t(j)] = g.next() % 2001 - 1000;
    for (int i = 1; i <= n; ++i) {
        long long y = 0;
        for (int j = 1; j <= p; ++j) {
            y += (j % 7 - 3) * x[std::size_t(i)][std::size_t(j)];
            a[i][j + 1] = double(x[std::size_t(i)][std::size_t(j)]) / 10;
        }
        a[i][1] = double(y + g.next() % 30001 - 15000) / 10;
    }
    const linmultiple::Result r = linmultiple::fit(a, n, p);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_NEAR(r.R, 0.995615168435388, 1e-12);
    EXPECT_NEAR(r.R2, 0.991249563618626, 1e-12);
    EXPECT_NEAR(r.F, 13.876801824621, 1e-9 * 13.876801824621);
    EXPECT_NEAR(r.coefficients[0].coeff, 24.72902136823, 1e-9 * 24.72902136823);
    EXPECT_NEAR(r.coefficients[0].se, 106.248408069779, 1e-9 * 106.248408069779);
    EXPECT_NEAR(r.coefficients[1].coeff, -5.07267114414438, 1e-10 * 5.07267114414438);
    EXPECT_NEAR(r.coefficients[400].coeff, 1.71049920559411, 1e-10 * 1.71049920559411);
}

// NIST StRD Longley (higher difficulty): employment on six economic series, whose normal
// equations have a condition near 2E19 as they stand and near 1.5E4 centred and scaled. Certified
// values; R's lm gives the same to 12 digits.
TEST(SingularSystems, LongleyKeepsItsCertifiedDigits) {
    const int data[16][7] = {{60323, 830, 234289, 2356, 1590, 107608, 1947},
                             {61122, 885, 259426, 2325, 1456, 108632, 1948},
                             {60171, 882, 258054, 3682, 1616, 109773, 1949},
                             {61187, 895, 284599, 3351, 1650, 110929, 1950},
                             {63221, 962, 328975, 2099, 3099, 112075, 1951},
                             {63639, 981, 346999, 1932, 3594, 113270, 1952},
                             {64989, 990, 365385, 1870, 3547, 115094, 1953},
                             {63761, 1000, 363112, 3578, 3350, 116219, 1954},
                             {66019, 1012, 397469, 2904, 3048, 117388, 1955},
                             {67857, 1046, 419180, 2822, 2857, 118734, 1956},
                             {68169, 1084, 442769, 2936, 2798, 120445, 1957},
                             {66513, 1108, 444546, 4681, 2637, 121950, 1958},
                             {68655, 1126, 482704, 3813, 2552, 123366, 1959},
                             {69564, 1142, 502601, 3931, 2514, 125368, 1960},
                             {69331, 1157, 518173, 4806, 2572, 127852, 1961},
                             {70551, 1169, 554894, 4007, 2827, 130081, 1962}};
    TarrayDD a = newMatrix(16, 7);
    for (int i = 1; i <= 16; ++i)
        for (int j = 1; j <= 7; ++j)
            a[i][j] =
                j == 2 ? data[i - 1][j - 1] / 10.0 : data[i - 1][j - 1];  // deflator in tenths
    const linmultiple::Result r = linmultiple::fit(a, 16, 6);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    const double b[] = {-3482258.63459582, 15.0618722713733,  -0.358191792925910E-01,
                        -2.02022980381683, -1.03322686717359, -0.511041056535807E-01,
                        1829.15146461355};
    const double se[] = {890420.383607373,  84.9149257747669,  0.334910077722432E-01,
                         0.488399681651699, 0.214274163161675, 0.226073200069370,
                         455.478499142212};
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(r.coefficients[std::size_t(k)].coeff, b[k], 1e-12 * std::fabs(b[k]));
        EXPECT_NEAR(r.coefficients[std::size_t(k)].se, se[k], 1e-10 * se[k]);
    }
    EXPECT_NEAR(r.R2, 0.995479004577296, 1e-13);
    EXPECT_NEAR(std::sqrt(r.SSE / r.df2), 304.854073561965, 1e-10 * 304.854073561965);
}

// NIST StRD Wampler1: y = 1 + x + x^2 + x^3 + x^4 + x^5 at x = 0..20, every certified coefficient
// 1 and a residual of 0, through the polynomial window and through the multiple regression on
// the columns x .. x^5 (their cross products have a condition near 2E13 centred and near 3E6
// centred and scaled). Either way round: x on y, x^2 .. x^5 is regular as well (condition of the
// design 2.1E7, of its centred and scaled cross products near 3E13), and x = y - 1 - x^2 - x^3 -
// x^4 - x^5 exactly. R's lm gives 1 and -1 to 1E-10 only (constants 1.0000000001054 and
// -0.9999999999350); the refined solution keeps the certified digits.
TEST(SingularSystems, Wampler1KeepsItsCertifiedDigits) {
    TarrayD x = newVector(21), y = newVector(21);
    TarrayDD a = newMatrix(21, 6), b = newMatrix(21, 6);
    for (int i = 1; i <= 21; ++i) {
        const double v = i - 1;
        x[i] = v;
        y[i] = 1 + v + v * v + v * v * v + v * v * v * v + v * v * v * v * v;
        a[i][1] = y[i];
        for (int j = 2; j <= 6; ++j) a[i][j] = std::pow(v, j - 1);
        b[i][1] = v;
        b[i][2] = y[i];
        for (int j = 3; j <= 6; ++j) b[i][j] = std::pow(v, j - 1);
    }
    const polynomial::Result p = polynomial::fit(x, y, 21, 5);
    ASSERT_TRUE(p.error.isEmpty());
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(double(p.a[std::size_t(k)]), 1.0, 1e-12) << k;
    EXPECT_NEAR(p.R2, 1.0, 1e-15);

    const linmultiple::Result r = linmultiple::fit(a, 21, 5);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    for (int k = 0; k <= 5; ++k) EXPECT_NEAR(r.coefficients[std::size_t(k)].coeff, 1.0, 1e-12) << k;
    EXPECT_NEAR(r.R2, 1.0, 1e-15);

    const linmultiple::Result xr = linmultiple::fit(b, 21, 5);
    ASSERT_TRUE(xr.error.isEmpty()) << xr.error.toStdString();
    const double expected[] = {-1, 1, -1, -1, -1, -1};
    for (int k = 0; k <= 5; ++k)
        EXPECT_NEAR(xr.coefficients[std::size_t(k)].coeff, expected[k], 1e-12) << k;
    EXPECT_NEAR(xr.R2, 1.0, 1e-15);
}

// ---- Gridding's plane ----

namespace {

// x, y = 2x + 1 and z; with moved, the third point is one unit off the line.
std::vector<std::vector<int>> griddingRows(bool moved) {
    const int px[] = {1, 2, 4, 5, 7, 8};
    const int pz[] = {3, 8, 4, 9, 2, 6};
    std::vector<std::vector<int>> rows;
    for (int i = 0; i < 6; ++i) rows.push_back({px[i], 2 * px[i] + 1 + (moved && i == 2), pz[i]});
    return rows;
}

// (k, 2k), k = 0 .. 5, with z 2 5 3 9 4 7.
std::vector<std::vector<int>> throughOrigin() {
    const int pz[] = {2, 5, 3, 9, 4, 7};
    std::vector<std::vector<int>> rows;
    for (int k = 0; k < 6; ++k) rows.push_back({k, 2 * k, pz[k]});
    return rows;
}

// The coordinates' written forms: the six of allWritten, millionths, and forms whose values are
// large beside their steps: 1 + v 1E-9, tenths + 1E9, 1E9 s + v ms and 1.7E9 s + v ms (time
// stamps). v >= 0.
struct CoordinateForm {
    std::string name;
    std::function<double(long long)> value;
    double unit;       // one step of v
    double magnitude;  // about the largest value
};
std::string padded(long long v, std::size_t digits) {
    const std::string t = std::to_string(v);
    return std::string(digits - std::min(digits, t.size()), '0') + t;
}
std::vector<CoordinateForm> coordinateForms() {
    using offsetforms::Stamped;
    std::vector<CoordinateForm> forms;
    const double magnitudes[] = {20, 2, 1002, 100002, 1000002, 2e-6};
    const double units[] = {1, 0.1, 0.1, 0.1, 0.1, 1e-7};
    for (std::size_t k = 0; k < allWritten.size(); ++k) {
        const Written f = allWritten[k];
        forms.push_back({offsetforms::name(f), [f](long long v) { return written(v, f); }, units[k],
                         magnitudes[k]});
    }
    forms.push_back(
        {"x 1E-6", [](long long v) { return written(v, Stamped::Millionths); }, 1e-6, 2e-5});
    forms.push_back({"1 + v 1E-9",
                     [](long long v) { return offsetforms::readText("1." + padded(v, 9)); }, 1e-9,
                     1});
    forms.push_back({"tenths + 1E9",
                     [](long long v) {
                         return offsetforms::readText(std::to_string(1000000000 + v / 10) + "." +
                                                      std::to_string(v % 10));
                     },
                     0.1, 1e9});
    forms.push_back(
        {"1E9 + ms",
         [](long long v) { return offsetforms::readText("1000000000." + padded(v, 3)); }, 1e-3,
         1e9});
    forms.push_back(
        {"1.7E9 + ms", [](long long v) { return written(v, Stamped::StampMs); }, 1e-3, 1.7e9});
    return forms;
}

Tmyarray griddingArray(const std::vector<std::vector<int>>& rows, const CoordinateForm& f) {
    Tmyarray t;
    t.numrows = int(rows.size());
    t.numcolumns = 3;
    t.arr = newMatrix(t.numrows, 3);
    for (int i = 1; i <= t.numrows; ++i)
        for (int j = 1; j <= 3; ++j)
            t.arr[i][j] = f.value(rows[std::size_t(i - 1)][std::size_t(j - 1)]);
    for (int i = 1; i <= t.numrows; ++i) t.rownames << QString::number(i);
    for (int j = 1; j <= 3; ++j) t.datatypes << "-";
    return t;
}

}  // namespace

// Points on one line leave the plane's normal equations singular in every form, also where the
// coordinates are large beside their steps and their doubles are off the line by rounding; one
// point off the line gives lm(z ~ x + y)'s slopes (x, y and z written alike keep them), to the
// digits the forms keep.
TEST(SingularSystems, GriddingRefusesCollinearPointsInEveryForm) {
    for (const CoordinateForm& f : coordinateForms()) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(gridding::prepare(griddingArray(griddingRows(false), f)).error, illConditioned);
        EXPECT_EQ(gridding::prepare(griddingArray(throughOrigin(), f)).error, illConditioned);
        const gridding::Points p = gridding::prepare(griddingArray(griddingRows(true), f));
        ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
        const double rel = std::max(1e-12, 100 * 2.2e-16 * f.magnitude / f.unit);
        EXPECT_NEAR(p.b1, 3.21505376344084, rel * 3.21505376344084);
        EXPECT_NEAR(p.b2, -1.64516129032257, rel * 1.64516129032257);
    }
}

// Thin-plate gridding of 200 to 1000 scattered points at map coordinates (metres near 5E5 and
// 6E6 over 10 km) solves; a point placed on a node is reproduced there, as an interpolating
// spline must, to the digits the system's condition leaves.
TEST(SingularSystems, ThinPlateGriddingOfScatteredPointsSolves) {
    ParkMiller g{4711};
    constexpr int M = 10, N = 10, row = 4, column = 6;
    for (int m : {200, 250, 300, 1000}) {
        SCOPED_TRACE(m);
        Tmyarray t;
        t.numrows = m;
        t.numcolumns = 3;
        t.arr = newMatrix(m, 3);
        for (int i = 1; i <= m; ++i) {
            t.arr[i][1] = 500000 + double(g.next() % 100001) / 10;
            t.arr[i][2] = 6000000 + double(g.next() % 100001) / 10;
            t.arr[i][3] = double(g.next() % 2001) / 10;
            t.rownames << QString::number(i);
        }
        for (int j = 1; j <= 3; ++j) t.datatypes << "-";
        // Corners fix the region, and with it the node the last point is moved to.
        t.arr[1][1] = 500000;
        t.arr[1][2] = 6000000;
        t.arr[2][1] = 510000;
        t.arr[2][2] = 6010000;
        const gridding::Points first = gridding::prepare(t);
        ASSERT_TRUE(first.error.isEmpty());
        const gridding::Region region = gridding::boundgridding(first.x, first.y, m);
        t.arr[m][1] = gridding::nodeX(region, column, N);
        t.arr[m][2] = gridding::nodeY(region, row, M);
        const gridding::Points p = gridding::prepare(t);
        gridding::Options o;
        o.method = gridding::thinPlate;
        const gridding::GridResult r = gridding::interpolate(p, o, M, N);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_NEAR(r.grd[row][column], t.arr[m][3], 1e-6);
    }
}

// ---- Through the windows ----

using SingularSystemsWindows = MainFormTest;

TEST_F(SingularSystemsWindows, BothWindowsShowTheirRefusalInEveryForm) {
    for (Written f : allWritten) {
        SCOPED_TRACE(offsetforms::name(f));
        fill(sheet(regressionRows(true), f));
        select("A1:D12");
        dialogs().clear();
        form().menuAction("Model>Linear>Multiple (1 dependent, n independent)")->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList{notInvertible});
        if (auto* w = form().findChild<TlinmultipleForm*>()) {
            EXPECT_FALSE(w->isVisible());
        }

        fill(sheet(griddingRows(false), f));
        select("A1:C6");
        dialogs().clear();
        form().menuAction("Geometry>Points with z values (2D+z)>Gridding")->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList{illConditioned});
        if (auto* w = form().findChild<TgriddingForm*>()) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

}  // namespace singular_systems_test
