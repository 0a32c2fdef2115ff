// The tangent-angle Fourier coefficients of outlines: invariances that hold by construction
// (position, size and orientation change only the frequencies 0 and 1; a mirror image traced
// the other way round is the same outline), the warnings, the matching of starting points and
// the rebuilt outline.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/geometry/hangleCalc.h"
#include "core/constants.h"
#include "support/testkit.h"

namespace {

// An egg-shaped outline of n points, scaled, turned, moved and started at point first.
TarrayD egg(int n, double scale = 1, double turn = 0, double dx = 0, int first = 0,
            bool clockwise = false) {
    TarrayD v = newVector(2 * n);
    for (int i = 0; i < n; ++i) {
        const int j = (i + first) % n;
        const double t = (clockwise ? -1 : 1) * 2 * pi * j / n;
        const double x = 2 * std::cos(t) + 0.3 * std::cos(2 * t), y = std::sin(t);
        v[2 * i + 1] = scale * (x * std::cos(turn) - y * std::sin(turn)) + dx;
        v[2 * i + 2] = scale * (x * std::sin(turn) + y * std::cos(turn));
    }
    return v;
}

hangle::Result run(const std::vector<TarrayD>& rows, hangle::Start start, int NADJ = 0) {
    std::vector<int> counts;
    QStringList names;
    for (const TarrayD& r : rows) {
        counts.push_back(int(r.size()) - 1);
        names << "r" + QString::number(names.size() + 1);
    }
    return hangle::compute(rows, counts, names, start, NADJ);
}

}  // namespace

using Hangle = VornTest;

TEST_F(Hangle, CoefficientsIgnorePositionSizeAndOrientation) {
    const hangle::Result r =
        run({egg(80), egg(80, 3.5, 1.1, 20), egg(80, 1, 0, 0, 0, true)}, hangle::Start::None);
    EXPECT_TRUE(r.warnings.texts.isEmpty()) << r.warnings.texts.join("; ").toStdString();
    double largest = 0;
    for (int m = 1; m <= hangle::NCOEFF - 2; ++m) {
        largest = std::max(largest, std::hypot(r.re[1][m], r.im[1][m]));
        EXPECT_NEAR(r.re[2][m], r.re[1][m], 1e-9) << m;
        EXPECT_NEAR(r.im[2][m], r.im[1][m], 1e-9) << m;
    }
    EXPECT_GT(largest, 0.05);  // the egg is no circle
    // The clockwise copy is the mirror image x -> x traced counter-clockwise: the egg is
    // symmetric about the x axis, so its coefficients are those of the egg itself.
    for (int m = 1; m <= hangle::NCOEFF - 2; ++m) {
        EXPECT_NEAR(r.re[3][m], r.re[1][m], 1e-6) << m;
        EXPECT_NEAR(r.im[3][m], r.im[1][m], 1e-6) << m;
    }
}

// The ellipse x = 2 cos t, y = sin t (400 points, counter-clockwise from (2, 0)) against its
// exact tangent angle sampled at 1024 equal arc lengths, computed in R:
//   a <- 2; b <- 1; NF <- 1024
//   tg <- seq(0, 2*pi, length.out=2000001); sp <- sqrt(a^2*sin(tg)^2 + b^2*cos(tg)^2)
//   s <- c(0, cumsum((sp[-1] + sp[-length(sp)])/2 * diff(tg))); L <- s[length(s)]
//   tG <- approx(s, tg, xout=(0:(NF-1))*L/NF)$y
//   psi <- atan2(b*cos(tG), -a*sin(tG))
//   psi <- psi[1] + c(0, cumsum(((diff(psi) + pi) %% (2*pi)) - pi))
//   cf <- fft(psi - 2*pi*(0:(NF-1))/NF)/NF; cf[3:9]    # frequencies 2..8
// Odd frequencies vanish by symmetry and the even ones are pure sine terms. Started a quarter
// turn later, normalising on frequency 2 ("3rd harmonic") restores them.
TEST_F(Hangle, EllipseCoefficientsMatchTheExactTangentAngle) {
    const int P = 400;
    const double sine[] = {-0.23539762, 0, -0.06334935, 0, -0.02330560, 0, -0.00974314};
    const struct {
        int first;
        hangle::Start start;
    } cases[] = {{0, hangle::Start::None}, {0, hangle::Start::Third}, {100, hangle::Start::Third}};
    for (const auto& c : cases) {
        TarrayD v = newVector(2 * P);
        for (int i = 0; i < P; ++i) {
            const double t = 2 * pi * (i + c.first) / P;
            v[2 * i + 1] = 2 * std::cos(t);
            v[2 * i + 2] = std::sin(t);
        }
        const hangle::Result r = run({v}, c.start);
        EXPECT_TRUE(r.warnings.texts.isEmpty());
        for (int m = 1; m <= 7; ++m) {
            EXPECT_NEAR(r.re[1][m], 0, 2e-5) << c.first << " " << m;
            EXPECT_NEAR(r.im[1][m], sine[m - 1], 2e-5) << c.first << " " << m;
        }
    }
}

TEST_F(Hangle, WarningsOfDuplicatesAndLoops) {
    // A square with its first point repeated at the end: the closing duplicate is dropped.
    TarrayD square{0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0};
    // A figure eight turns 0 times in all.
    TarrayD eight = newVector(2 * 40);
    for (int i = 0; i < 40; ++i) {
        const double t = 2 * pi * i / 40;
        eight[2 * i + 1] = std::sin(t);
        eight[2 * i + 2] = std::sin(t) * std::cos(t);
    }
    const hangle::Result r = run({square, eight}, hangle::Start::None);
    EXPECT_EQ(r.warnings.texts,
              QStringList({"Warning: Have discarded duplicate of point",
                           "Error: Approach will fail as this is not a simple loop"}));
}

TEST_F(Hangle, MatchingAlignsShiftedStarts) {
    // The same egg started at points 0 and 13 of 80.
    const std::vector<TarrayD> rows{egg(80), egg(80, 1, 0, 0, 13)};
    const hangle::Result none = run(rows, hangle::Start::None);
    double before = 0;
    for (int m = 1; m <= hangle::NCOEFF - 2; ++m)
        before += std::hypot(none.re[1][m] - none.re[2][m], none.im[1][m] - none.im[2][m]);
    EXPECT_GT(before, 0.1);
    for (hangle::Start s : {hangle::Start::Htree, hangle::Start::Hmatch}) {
        const hangle::Result r = run(rows, s);
        double after = 0;
        for (int m = 1; m <= hangle::NCOEFF - 2; ++m)
            after += std::hypot(r.re[1][m] - r.re[2][m], r.im[1][m] - r.im[2][m]);
        EXPECT_LT(after, 0.01) << int(s);
    }
    // A single outline is left as it is by both.
    const hangle::Result one = run({egg(80)}, hangle::Start::None);
    TarrayDD re = one.re, im = one.im;
    hangle::HMATCH(1, re, im);
    hangle::HTREE(1, re, im);
    EXPECT_EQ(re, one.re);
    EXPECT_EQ(im, one.im);
}

TEST_F(Hangle, RebuiltOutlineIsClosedWithPerimeterTwoPi) {
    const hangle::Result r = run({egg(80)}, hangle::Start::None);
    for (int k : {1, 5, 23}) {
        const hangle::Shape s = hangle::reconstruct(r.re[1], r.im[1], k);
        ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
        ASSERT_EQ(s.x.size(), std::size_t(hangle::NFFT + 1));
        double perimeter = 0;
        for (std::size_t i = 1; i < s.x.size(); ++i)
            perimeter += std::hypot(s.x[i] - s.x[i - 1], s.y[i] - s.y[i - 1]);
        EXPECT_NEAR(perimeter, 2 * pi, 0.01) << k;
    }
}
