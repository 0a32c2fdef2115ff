// The normalised elliptic Fourier coefficients of single outlines.
//
// Closed forms: a closed polygon z(t) = x + iy traced at constant speed through the n vertices
// R e^{i(phi0 + 2 pi j/n)} of a regular polygon has the Fourier series
//   z(t) = sum over m = 1 (mod n) of C_m e^{i m 2 pi t/T},  C_m = R e^{i phi0} (sin(pi m/n)/(pi
//   m/n))^2
// (the linear interpolation of the samples of e^{i theta}). A term C e^{ikwt} gives
// a_k = Re C, b_k = -Im C, c_k = Im C, d_k = Re C; a term C e^{-ikwt} gives a_k = Re C,
// b_k = Im C, c_k = Im C, d_k = -Re C. Collinear points along a side leave the curve, and so
// the coefficients, unchanged.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>

#include "analyses/geometry/efacoeffCalc.h"
#include "core/constants.h"
#include "core/efa.h"
#include "support/testkit.h"

namespace {

using cplx = std::complex<double>;

// One outline as row 1 of a data matrix.
TarrayDD efacoeffOutlineRow(const std::vector<double>& x, const std::vector<double>& y) {
    const int n = int(x.size());
    TarrayDD arr = newMatrix(1, 2 * n);
    for (int i = 1; i <= n; ++i) {
        arr[1][2 * i - 1] = x[std::size_t(i - 1)];
        arr[1][2 * i] = y[std::size_t(i - 1)];
    }
    return arr;
}

double sinc2(double m, int n) {
    const double u = pi * m / n;
    return std::pow(std::sin(u) / u, 2);
}

// The coefficients of harmonic k of a regular n-gon of radius R starting at angle phi0.
std::array<double, 4> regularPolygonHarmonic(int k, int n, double R, double phi0) {
    std::array<double, 4> abcd{0, 0, 0, 0};
    const cplx rot = std::polar(R, phi0);
    if ((k - 1) % n == 0) {  // m = k
        const cplx C = rot * sinc2(k, n);
        abcd[0] += C.real(), abcd[1] -= C.imag(), abcd[2] += C.imag(), abcd[3] += C.real();
    }
    if ((k + 1) % n == 0) {  // m = -k
        const cplx C = rot * sinc2(-k, n);
        abcd[0] += C.real(), abcd[1] += C.imag(), abcd[2] += C.imag(), abcd[3] -= C.real();
    }
    return abcd;
}

// A square with corners (+-1, +-1), counter-clockwise from (1, 1), with perSide points per
// side (corners included once).
void square(int perSide, std::vector<double>& x, std::vector<double>& y) {
    const double cx[] = {1, -1, -1, 1, 1}, cy[] = {1, 1, -1, -1, 1};
    x.clear(), y.clear();
    for (int s = 0; s < 4; ++s)
        for (int j = 0; j < perSide; ++j) {
            const double f = double(j) / perSide;
            x.push_back(cx[s] + f * (cx[s + 1] - cx[s]));
            y.push_back(cy[s] + f * (cy[s + 1] - cy[s]));
        }
}

// An irregular, non-symmetric outline of 16 points.
void blob(std::vector<double>& x, std::vector<double>& y) {
    x.clear(), y.clear();
    for (int i = 0; i < 16; ++i) {
        const double t = 2 * pi * i / 16;
        const double r = 3 + 0.8 * std::cos(2 * t) + 0.5 * std::sin(3 * t) + 0.2 * std::cos(5 * t);
        x.push_back(r * std::cos(t));
        y.push_back(1.7 * r * std::sin(t));
    }
}

}  // namespace

using EfaCoefficients = VornTest;

TEST_F(EfaCoefficients, RegularPolygonsAndSquareMatchTheirClosedForms) {
    struct Case {
        const char* name;
        int n;        // vertices of the regular polygon
        int perSide;  // points per side (square only; 0 = the vertices only)
        double R, phi0;
    };
    const Case cases[] = {{"20-gon", 20, 0, 2.5, 0.0},
                          {"12-gon", 12, 0, 1.0, 0.0},
                          {"square, 3 points a side", 4, 3, std::sqrt(2.0), pi / 4},
                          {"square, 5 points a side", 4, 5, std::sqrt(2.0), pi / 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> x, y;
        if (c.perSide > 0) {
            square(c.perSide, x, y);
        } else {
            for (int j = 0; j < c.n; ++j) {
                x.push_back(7 + c.R * std::cos(c.phi0 + 2 * pi * j / c.n));
                y.push_back(-3 + c.R * std::sin(c.phi0 + 2 * pi * j / c.n));
            }
        }
        const TarrayDD arr = efacoeffOutlineRow(x, y);
        const efaoutline::Outline o =
            efaoutline::computefourier(arr, 1, int(x.size()), efaoutline::harmonics, false);
        ASSERT_TRUE(o.error.isEmpty());
        // The first harmonic is a circle of radius R sinc^2(pi/n): the size factor.
        const double size = c.R * sinc2(1, c.n);
        EXPECT_NEAR(o.size, size, 1e-12 * size);
        for (int k = 1; k <= efaoutline::harmonics; ++k) {
            const auto e = regularPolygonHarmonic(k, c.n, c.R, c.phi0);
            SCOPED_TRACE(k);
            EXPECT_NEAR(o.a[k], e[0] / size, 1e-10);
            EXPECT_NEAR(o.b[k], e[1] / size, 1e-10);
            EXPECT_NEAR(o.c[k], e[2] / size, 1e-10);
            EXPECT_NEAR(o.d[k], e[3] / size, 1e-10);
        }
    }
}

TEST_F(EfaCoefficients, EllipseHasNoEvenHarmonicsAndItsAxesInTheFirst) {
    // An ellipse with half-axes 3 and 1, turned by 30 degrees, 400 points. Central symmetry
    // kills every even harmonic. Normalised for rotation and start the first harmonic is
    // (1, 0, 0, d1), with |d1| the ratio of its ellipse's half-axes: the singular values of
    // ((a1, b1), (c1, d1)), which efacoeff_ellipse_reference.R computes by its own sums
    // (2.62448826978330 and 1.09924805843249: the outline is traced by arc length, so its first
    // harmonic is not the ellipse itself).
    std::vector<double> x, y;
    const double turn = pi / 6;
    for (int i = 0; i < 400; ++i) {
        const double t = 2 * pi * i / 400;
        const double u = 3 * std::cos(t), v = std::sin(t);
        x.push_back(u * std::cos(turn) - v * std::sin(turn));
        y.push_back(u * std::sin(turn) + v * std::cos(turn));
    }
    const efaoutline::Outline o =
        efaoutline::computefourier(efacoeffOutlineRow(x, y), 1, 400, efaoutline::harmonics, true);
    ASSERT_TRUE(o.error.isEmpty());
    EXPECT_NEAR(o.a[1], 1, 1e-12);
    EXPECT_NEAR(o.b[1], 0, 1e-12);
    EXPECT_NEAR(o.c[1], 0, 1e-12);
    EXPECT_NEAR(std::fabs(o.d[1]), 0.418842816364828, 1e-12);
    EXPECT_NEAR(o.size, 2.62448826978330, 1e-12);
    for (int k = 2; k <= efaoutline::harmonics; k += 2) {
        EXPECT_NEAR(o.a[k], 0, 1e-9) << k;
        EXPECT_NEAR(o.b[k], 0, 1e-9) << k;
        EXPECT_NEAR(o.c[k], 0, 1e-9) << k;
        EXPECT_NEAR(o.d[k], 0, 1e-9) << k;
    }
}

TEST_F(EfaCoefficients, NormalisedCoefficientsIgnoreTranslationScaleRotationAndStart) {
    std::vector<double> x0, y0;
    blob(x0, y0);
    const int n = int(x0.size());
    const auto coefficients = [n](const std::vector<double>& x, const std::vector<double>& y,
                                  bool rotinv) {
        return efaoutline::computefourier(efacoeffOutlineRow(x, y), 1, n, efaoutline::harmonics,
                                          rotinv);
    };
    const efaoutline::Outline ref = coefficients(x0, y0, false);
    const efaoutline::Outline refRot = coefficients(x0, y0, true);
    ASSERT_TRUE(ref.error.isEmpty() && refRot.error.isEmpty());
    // Moved and enlarged: only the size changes, with or without the rotation normalisation.
    std::vector<double> x1 = x0, y1 = y0;
    for (int i = 0; i < n; ++i)
        x1[std::size_t(i)] = 2.5 * x0[std::size_t(i)] + 40,
        y1[std::size_t(i)] = 2.5 * y0[std::size_t(i)] - 11;
    // Turned by 50 degrees and started four points later.
    std::vector<double> x2(std::size_t(n), 0.0), y2 = x2;
    const double t = 50 * pi / 180;
    for (int i = 0; i < n; ++i) {
        const std::size_t j = std::size_t((i + 4) % n);
        x2[std::size_t(i)] = 0.5 * (x0[j] * std::cos(t) - y0[j] * std::sin(t)) + 3;
        y2[std::size_t(i)] = 0.5 * (x0[j] * std::sin(t) + y0[j] * std::cos(t)) + 1;
    }
    const efaoutline::Outline moved = coefficients(x1, y1, false);
    const efaoutline::Outline turned = coefficients(x2, y2, true);
    EXPECT_NEAR(moved.size, 2.5 * ref.size, 1e-9);
    EXPECT_NEAR(turned.size, 0.5 * refRot.size, 1e-9);
    EXPECT_NEAR(refRot.a[1], 1, 1e-12);
    EXPECT_NEAR(refRot.b[1], 0, 1e-12);
    EXPECT_NEAR(refRot.c[1], 0, 1e-12);
    // The starting point goes to an end of the first ellipse's major axis; which end is the
    // method's known ambiguity (Kuhl and Giardina 1982): the other end multiplies harmonic k by
    // (-1)^(k + 1). One sign must fit every harmonic.
    const double flip = std::fabs(turned.a[2] - refRot.a[2]) < 1e-9 ? 1.0 : -1.0;
    for (int k = 1; k <= efaoutline::harmonics; ++k) {
        SCOPED_TRACE(k);
        const double f = k % 2 == 0 ? flip : 1.0;
        EXPECT_NEAR(moved.a[k], ref.a[k], 1e-10);
        EXPECT_NEAR(moved.b[k], ref.b[k], 1e-10);
        EXPECT_NEAR(moved.c[k], ref.c[k], 1e-10);
        EXPECT_NEAR(moved.d[k], ref.d[k], 1e-10);
        EXPECT_NEAR(turned.a[k], f * refRot.a[k], 1e-10);
        EXPECT_NEAR(turned.b[k], f * refRot.b[k], 1e-10);
        EXPECT_NEAR(turned.c[k], f * refRot.c[k], 1e-10);
        EXPECT_NEAR(turned.d[k], f * refRot.d[k], 1e-10);
    }
}

TEST_F(EfaCoefficients, ReconstructionApproachesTheOutlineAsHarmonicsGrow) {
    // The square of side 2 centred at the origin, 3 points a side: the rebuilt point i lies at
    // the fraction (i - 1)/100 of the perimeter from (1, 1), counter-clockwise.
    std::vector<double> x, y;
    square(3, x, y);
    const efaoutline::Outline o =
        efaoutline::computefourier(efacoeffOutlineRow(x, y), 1, 12, efaoutline::harmonics, false);
    ASSERT_TRUE(o.error.isEmpty());
    const auto maxError = [&](int nharm) {
        TarrayD px, py;
        efainverse(nharm, o.a, o.b, o.c, o.d, o.a0, o.c0, 100, px, py);
        double worst = 0;
        for (int i = 1; i <= 100; ++i) {
            const double s = 8.0 * (i - 1) / 100;  // arc length from (1, 1)
            const int side = int(s / 2);
            const double f = s / 2 - side;
            const double cx[] = {1, -1, -1, 1, 1}, cy[] = {1, 1, -1, -1, 1};
            const double ex = cx[side] + f * (cx[side + 1] - cx[side]);
            const double ey = cy[side] + f * (cy[side + 1] - cy[side]);
            worst = std::max(worst, std::hypot(px[i] * o.size - ex, py[i] * o.size - ey));
        }
        return worst;
    };
    const double e1 = maxError(1), e5 = maxError(5), e13 = maxError(13), e30 = maxError(30);
    EXPECT_GT(e1, e5);
    EXPECT_GT(e5, e13);
    EXPECT_GT(e13, e30);
    EXPECT_LT(e30, 0.05);
}

TEST_F(EfaCoefficients, IdenticalConsecutivePointsFailTheOutline) {
    std::vector<double> x, y;
    square(3, x, y);
    x.push_back(x.front());  // the last point repeats the first
    y.push_back(y.front());
    const efaoutline::Outline o =
        efaoutline::computefourier(efacoeffOutlineRow(x, y), 1, 13, efaoutline::harmonics, false);
    // The computation shows no box: the window shows its message.
    EXPECT_EQ(o.error, "Consecutive points identical - can not compute");
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(EfaCoefficients, SelectionChecksAndTable) {
    EXPECT_EQ(efaoutline::checkOutlineColumns(19), "At least 20 columns required (10 x,y pairs)");
    EXPECT_EQ(efaoutline::checkOutlineColumns(21), "Even number of columns required (x/y)");
    EXPECT_EQ(efaoutline::checkOutlineColumns(20), "");
    TarrayDD arr = newMatrix(3, 20, 1.0);
    EXPECT_EQ(efaoutline::firstRowWithMissing(arr, 3, 20), 0);
    arr[2][20] = missing;
    EXPECT_EQ(efaoutline::firstRowWithMissing(arr, 3, 20), 2);
    const QStringList h = efaoutline::tableHeader();
    ASSERT_EQ(h.size(), 122);
    EXPECT_EQ(h.mid(0, 6), QStringList({"", "Size", "cosx 1", "sinx 1", "cosy 1", "siny 1"}));
    EXPECT_EQ(h.last(), "siny 30");
}
