#include "core/efa.h"

#include <cmath>

#include "support/testkit.h"

namespace {

struct Outline {
    TarrayD x, y;
};

struct Coefficients {
    TarrayD a, b, c, d;
    double a0 = 0, c0 = 0, period = 0;
    int error = -1;
};

// The caller's sequence: steps, then coefficients from the first point.
Coefficients analyse(const Outline& o, int nharm) {
    const int n = int(o.x.size()) - 1;
    TarrayD dx, dy, dxdt, dydt, dt;
    double xmean, ymean, x1, y1;
    efadiff(n, o.x, o.y, dx, dy, xmean, ymean, x1, y1);
    Coefficients k;
    efacoeff(1, n, dx, dy, nharm, x1, y1, k.a, k.b, k.c, k.d, k.a0, k.c0, k.period, dxdt, dydt, dt,
             k.error);
    return k;
}

Outline fromPoints(std::initializer_list<std::pair<double, double>> pts) {
    Outline o{{0}, {0}};
    for (const auto& p : pts) {
        o.x.push_back(p.first);
        o.y.push_back(p.second);
    }
    return o;
}

// An irregular closed curve r(phi) = 1 + 0.3 cos 2phi + 0.15 sin 3phi at n points.
Outline blob(int n) {
    Outline o{TarrayD(n + 1), TarrayD(n + 1)};
    for (int i = 1; i <= n; ++i) {
        const double phi = 2 * M_PI * (i - 1) / n;
        const double r = 1 + 0.3 * std::cos(2 * phi) + 0.15 * std::sin(3 * phi);
        o.x[i] = r * std::cos(phi);
        o.y[i] = r * std::sin(phi);
    }
    return o;
}

// Turned by alpha about the origin, scaled by s, moved by (tx, ty), and started `shift` points on.
Outline transformed(const Outline& o, double alpha, double s, double tx, double ty, int shift) {
    const int n = int(o.x.size()) - 1;
    Outline t{TarrayD(n + 1), TarrayD(n + 1)};
    for (int i = 1; i <= n; ++i) {
        const int from = (i - 1 + shift) % n + 1;
        t.x[i] = s * (std::cos(alpha) * o.x[from] - std::sin(alpha) * o.y[from]) + tx;
        t.y[i] = s * (std::sin(alpha) * o.x[from] + std::cos(alpha) * o.y[from]) + ty;
    }
    return t;
}

Coefficients normalised(const Outline& o, int nharm, int flags) {
    Coefficients k = analyse(o, nharm);
    double scale, psi, theta;
    efanormalize(nharm, k.a, k.b, k.c, k.d, 1, flags, flags, scale, psi, theta, k.a0, k.c0);
    return k;
}

}  // namespace

class Efa : public VornTest {};

TEST_F(Efa, DiffStepsAndCentroid) {
    const Outline o = fromPoints({{1, 2}, {4, 2}, {4, 6}});
    TarrayD dx, dy;
    double xmean, ymean, x1, y1;
    efadiff(3, o.x, o.y, dx, dy, xmean, ymean, x1, y1);
    EXPECT_EQ(dx, (TarrayD{0, 3, 0, -3}));
    EXPECT_EQ(dy, (TarrayD{0, 0, 4, -4}));
    EXPECT_DOUBLE_EQ(xmean, 3.0);
    EXPECT_DOUBLE_EQ(ymean, 10.0 / 3.0);
    EXPECT_EQ(x1, 1.0);
    EXPECT_EQ(y1, 2.0);
}

TEST_F(Efa, UnitSquareByHand) {
    // Steps (1,0), (0,1), (-1,0), (0,-1) at t = 1..4, T = 4. First harmonic, phi_p = pi p/2:
    // sum dxdt dcos = -2, dxdt dsin = 2, dydt dcos = -2, dydt dsin = -2, times T/(2 pi^2).
    // The second harmonic vanishes by symmetry.
    const Coefficients k = analyse(fromPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}}), 2);
    EXPECT_EQ(k.error, 0);
    EXPECT_DOUBLE_EQ(k.period, 4.0);
    EXPECT_NEAR(k.a0, 0.5, 1e-15);
    EXPECT_NEAR(k.c0, 0.5, 1e-15);
    const double h = 4 / (M_PI * M_PI);
    EXPECT_NEAR(k.a[1], -h, 1e-14);
    EXPECT_NEAR(k.b[1], h, 1e-14);
    EXPECT_NEAR(k.c[1], -h, 1e-14);
    EXPECT_NEAR(k.d[1], -h, 1e-14);
    for (const TarrayD* v : {&k.a, &k.b, &k.c, &k.d}) EXPECT_NEAR((*v)[2], 0.0, 1e-14);
}

TEST_F(Efa, PentagonMatchesDirectIntegration) {
    // tests/core/efa_reference.py: the Fourier integrals of x(t), y(t) by quadrature.
    const Coefficients k = analyse(fromPoints({{0, 0}, {4, -1}, {5, 2.5}, {2, 4}, {-1, 2}}), 7);
    EXPECT_NEAR(k.period, 16.958881789471384, 1e-13);
    EXPECT_NEAR(k.a0, 2.1847287747459068, 1e-12);
    EXPECT_NEAR(k.c0, 1.4518670449817483, 1e-12);
    const struct {
        int j;
        double a, b, c, d;
    } want[] = {
        {1, -2.1057963983383026, 1.7146786299590377, -1.315246447289347, -1.8462748378368947},
        {2, -0.01591073802779159, 0.1471064646783854, 0.12604639981478194, 0.04860672442186603},
        {3, -0.04563587827343206, 0.08968210304531103, -0.013861545988485612, 0.10936738547321402},
        {7, -0.025926343961992847, -0.001836649969643236, -0.012221434083990046,
         0.022274015891656583},
    };
    for (const auto& w : want) {
        EXPECT_NEAR(k.a[w.j], w.a, 1e-11) << w.j;
        EXPECT_NEAR(k.b[w.j], w.b, 1e-11) << w.j;
        EXPECT_NEAR(k.c[w.j], w.c, 1e-11) << w.j;
        EXPECT_NEAR(k.d[w.j], w.d, 1e-11) << w.j;
    }
}

TEST_F(Efa, CircleGivesOneHarmonic) {
    // Radius 2.5 about (1, -2), 360 points counter-clockwise from angle 0. The polygon's first
    // harmonic falls short of r by about (pi/N)^2/3; a regular polygon has no harmonics 2..N-2.
    const double r = 2.5;
    const int n = 360;
    Outline o{TarrayD(n + 1), TarrayD(n + 1)};
    for (int i = 1; i <= n; ++i) {
        o.x[i] = 1 + r * std::cos(2 * M_PI * (i - 1) / n);
        o.y[i] = -2 + r * std::sin(2 * M_PI * (i - 1) / n);
    }
    const Coefficients k = analyse(o, 10);
    EXPECT_NEAR(k.a[1], r, 1e-4 * r);
    EXPECT_NEAR(k.d[1], r, 1e-4 * r);
    EXPECT_NEAR(k.b[1], 0, 1e-12);
    EXPECT_NEAR(k.c[1], 0, 1e-12);
    for (int j = 2; j <= 10; ++j) {
        for (const TarrayD* v : {&k.a, &k.b, &k.c, &k.d}) EXPECT_NEAR((*v)[j], 0.0, 1e-12) << j;
    }
    EXPECT_NEAR(k.a0, 1, 1e-12);
    EXPECT_NEAR(k.c0, -2, 1e-12);
    EXPECT_NEAR(k.period, 2 * n * r * std::sin(M_PI / n), 1e-12);
}

TEST_F(Efa, NormalisationIsInvariantToPlacementSizeAndStart) {
    const int nharm = 12;
    const Outline base = blob(64);
    const Coefficients ref = normalised(base, nharm, 1);
    // The first harmonic becomes the unit ellipse along x, started at its major axis.
    EXPECT_NEAR(ref.a[1], 1.0, 1e-13);
    EXPECT_NEAR(ref.b[1], 0.0, 1e-13);
    EXPECT_NEAR(ref.c[1], 0.0, 1e-13);
    struct Case {
        double alpha, s, tx, ty;
        int shift;
    };
    for (const Case& c : {Case{0.7, 2.5, 3, -1, 0}, Case{-2.9, 0.4, -7, 5, 0}, Case{0, 1, 0, 0, 5},
                          Case{1.3, 3, 2, 2, 11}}) {
        const Coefficients k =
            normalised(transformed(base, c.alpha, c.s, c.tx, c.ty, c.shift), nharm, 1);
        EXPECT_EQ(k.error, 0);
        for (int j = 1; j <= nharm; ++j) {
            EXPECT_NEAR(k.a[j], ref.a[j], 1e-12) << c.alpha << " " << c.shift << " j " << j;
            EXPECT_NEAR(k.b[j], ref.b[j], 1e-12) << c.alpha << " " << c.shift << " j " << j;
            EXPECT_NEAR(k.c[j], ref.c[j], 1e-12) << c.alpha << " " << c.shift << " j " << j;
            EXPECT_NEAR(k.d[j], ref.d[j], 1e-12) << c.alpha << " " << c.shift << " j " << j;
        }
    }
    // Size alone: a scaled and moved copy normalises to the same numbers, a turned one does not.
    const Coefficients sized = normalised(base, nharm, 0);
    const Coefficients scaledCopy = normalised(transformed(base, 0, 3.5, 4, 4, 0), nharm, 0);
    const Coefficients turnedCopy = normalised(transformed(base, 0.5, 1, 0, 0, 0), nharm, 0);
    for (int j = 1; j <= nharm; ++j) {
        EXPECT_NEAR(scaledCopy.a[j], sized.a[j], 1e-12);
        EXPECT_NEAR(scaledCopy.d[j], sized.d[j], 1e-12);
    }
    EXPECT_GT(std::fabs(turnedCopy.c[1] - sized.c[1]), 0.1);
}

TEST_F(Efa, NormalizeReportsItsFactorsAndTurnsTheOffsets) {
    // A first harmonic with semi-axes 3 (along 30 degrees) and 1, started at the major axis:
    // x = 3 cos30 cos t - sin30 sin t, y = 3 sin30 cos t + cos30 sin t.
    const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
    TarrayD a = {0, 3 * c30}, b = {0, -s30}, c = {0, 3 * s30}, d = {0, c30};
    double a0 = 2, c0 = 1, scale, psi, theta;
    efanormalize(1, a, b, c, d, 1, 1, 1, scale, psi, theta, a0, c0);
    EXPECT_NEAR(scale, 3, 1e-14);
    EXPECT_NEAR(psi, M_PI / 6, 1e-14);
    EXPECT_NEAR(theta, 0, 1e-14);
    EXPECT_NEAR(a[1], 1, 1e-14);
    EXPECT_NEAR(b[1], 0, 1e-14);
    EXPECT_NEAR(c[1], 0, 1e-14);
    EXPECT_NEAR(d[1], 1.0 / 3, 1e-14);
    EXPECT_NEAR(a0, (c30 * 2 + s30 * 1) / 3, 1e-14);  // turned by -30 degrees, then scaled
    EXPECT_NEAR(c0, (c30 * 1 - s30 * 2) / 3, 1e-14);

    // All flags off: nothing changes.
    TarrayD a2 = {0, 1.5, -0.2}, b2 = {0, 0.3, 0.1}, c2 = {0, -0.4, 0.05}, d2 = {0, 0.9, 0.02};
    const TarrayD keep[4] = {a2, b2, c2, d2};
    a0 = 2;
    c0 = 1;
    efanormalize(2, a2, b2, c2, d2, 0, 0, 0, scale, psi, theta, a0, c0);
    EXPECT_EQ(scale, 1.0);
    EXPECT_EQ(psi, 0.0);
    EXPECT_EQ(theta, 0.0);
    EXPECT_EQ(a2, keep[0]);
    EXPECT_EQ(b2, keep[1]);
    EXPECT_EQ(c2, keep[2]);
    EXPECT_EQ(d2, keep[3]);
    EXPECT_EQ(a0, 2.0);
    EXPECT_EQ(c0, 1.0);

    // A degenerate first harmonic keeps scale 1.
    TarrayD z = {0, 0, 0.5};
    TarrayD z2 = z, z3 = z, z4 = z;
    efanormalize(2, z, z2, z3, z4, 1, 1, 1, scale, psi, theta, a0, c0);
    EXPECT_EQ(scale, 1.0);
    EXPECT_TRUE(std::isfinite(z[2]) && std::isfinite(z4[2]));
}

TEST_F(Efa, InverseRebuildsTheOutline) {
    TarrayD x, y;
    efainverse(1, {0, 1}, {0, 2}, {0, 3}, {0, 4}, 0.5, -1, 4, x, y);
    ASSERT_EQ(x.size(), 5u);
    const double wantx[4] = {1.5, 2.5, -0.5, -1.5};  // t = 0, pi/2, pi, 3pi/2
    const double wanty[4] = {2, 3, -4, -5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(x[i + 1], wantx[i], 1e-14);
        EXPECT_NEAR(y[i + 1], wanty[i], 1e-14);
    }
    efainverse(0, {0}, {0}, {0}, {0}, 3, 4, 100, x, y);  // no harmonics: the offsets only
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(x[i], 3.0);
        EXPECT_EQ(y[i], 4.0);
    }

    // Coefficients of an evenly sampled smooth outline bring its points back.
    const Outline o = blob(100);
    const Coefficients k = analyse(o, 30);
    efainverse(30, k.a, k.b, k.c, k.d, k.a0, k.c0, 100, x, y);
    EXPECT_NEAR(std::hypot(x[1] - o.x[1], y[1] - o.y[1]), 0.0, 0.01);
}

TEST_F(Efa, CoincidentConsecutivePointsStop) {
    const QString message = "Consecutive points identical - can not compute";
    for (const Outline& o : {fromPoints({{0, 0}, {1, 0}, {1, 0}, {0, 1}}),
                             fromPoints({{0, 0}, {1, 0}, {1, 1}, {0, 0}}),  // last = first
                             fromPoints({{2, 3}})}) {
        dialogs().clear();
        const Coefficients k = analyse(o, 5);
        EXPECT_EQ(k.error, 1);
        EXPECT_EQ(dialogs().errors(), QStringList{message});
    }
    // No points at all: the same refusal, and no reads outside the vectors.
    dialogs().clear();
    Coefficients k;
    TarrayD empty, dxdt, dydt, dt;
    efacoeff(1, 0, empty, empty, 5, 0, 0, k.a, k.b, k.c, k.d, k.a0, k.c0, k.period, dxdt, dydt, dt,
             k.error);
    EXPECT_EQ(k.error, 1);
    EXPECT_EQ(dialogs().errors(), QStringList{message});

    // The flag is cleared on entry.
    dialogs().clear();
    const Outline square = fromPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    TarrayD dx, dy;
    double xm, ym, x1, y1;
    efadiff(4, square.x, square.y, dx, dy, xm, ym, x1, y1);
    int error = 1;
    efacoeff(1, 4, dx, dy, 3, x1, y1, k.a, k.b, k.c, k.d, k.a0, k.c0, k.period, dxdt, dydt, dt,
             error);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}
