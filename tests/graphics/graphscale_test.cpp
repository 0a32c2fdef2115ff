// Scaling: plot area, automatic ranges, the tick algorithm and decimal exponents.
#include <cmath>
#include <vector>

#include "graphtestkit.h"

TEST(Exponent10, SplitsIntoMantissaAndExponent) {
    struct Case {
        double value, mantissa;
        int exponent;
    } cases[] = {{-0.05, -5, -2}, {0, 0, 0},         {1, 1, 0},      {9.99, 9.99, 0},
                 {10, 1, 1},      {123.4, 1.234, 2}, {-7e-5, -7, -5}};
    for (const Case& c : cases) {
        double m;
        int e;
        exponent10(m, e, c.value);
        EXPECT_NEAR(m, c.mantissa, 1e-12) << c.value;
        EXPECT_EQ(e, c.exponent) << c.value;
    }
}

// Worked by hand from the tick table 1, 1.2, 1.6, 2, 2.5, 3, 4, 5, 6, 8, 10: the raw step
// (max - min)/(n - 1) reduced to its mantissa, raised to the next table entry, the ticks
// centred on the range and pinned to 0 where the range starts at 0.
TEST(Nicescale, TableOfRanges) {
    struct Case {
        int n;
        double min, max;
        double start, step, end;
        int decimals;
    } cases[] = {
        {11, 0, 1, 0, 0.1, 1, 1},
        {11, 0, 10, 0, 1, 10, 0},
        {11, 0, 7, 0, 0.8, 8, 1},
        {11, 5, 5, 0, 0.5, 5, 0},     // degenerate range works on [0, 5]; only 5 is in range
        {11, -5, -5, -5, 0.5, 0, 0},  // ... on [-5, 0]
        {11, 0, 0, 0, 0.1, 1, 0},     // ... on [0, 1]
        {6, 0, 100, 0, 20, 100, 0},
        {11, -3, 3, -3, 0.6, 3, 1},  // raw 0.6: entry 6
        {5, 1000, 2000, 1000, 250, 2000, 0},
        {11, 0.001, 0.002, 0.001, 0.0001, 0.002, 4},
    };
    for (const Case& c : cases) {
        double start = NAN, step = NAN, end = NAN;
        int err = -1, dec = -1;
        nicescale(c.n, start, step, c.min, c.max, end, err, dec);
        SCOPED_TRACE(testing::Message() << c.n << " [" << c.min << ", " << c.max << "]");
        EXPECT_EQ(err, 0);
        EXPECT_NEAR(step, c.step, 1e-12 * std::fabs(c.step) + 1e-15);
        EXPECT_NEAR(start, c.start, 1e-9 * c.step);
        EXPECT_NEAR(end, c.end, 1e-9 * c.step);
        EXPECT_NEAR(end, start + (c.n - 1) * step, 1e-9 * c.step);
        EXPECT_EQ(dec, c.decimals);
    }
}

TEST(Nicescale, NoResultLeavesOutputsAlone) {
    for (auto [n, min, max] : {std::tuple{1, 0.0, 1.0}, {0, 0.0, 1.0}, {11, 2.0, 1.0}}) {
        double start = 42, step = 42, end = 42;
        int err = 0, dec = 42;
        nicescale(n, start, step, min, max, end, err, dec);
        EXPECT_EQ(err, 1);
        EXPECT_EQ(start, 42);
        EXPECT_EQ(step, 42);
        EXPECT_EQ(end, 42);
        EXPECT_EQ(dec, 42);
    }
}

// Ranges reaching the end of the double range. [-1E308, 10]: raw step 1E307, table entry 1,
// ticks -1E308 .. 0 (the range's lower end is a tick, the upper one is covered by 0 + 1E307).
// A span beyond the double range has no ticks: err = 1, outputs untouched.
TEST(Nicescale, EndsOfTheDoubleRange) {
    double start = NAN, step = NAN, end = NAN;
    int err = -1, dec = -1;
    nicescale(11, start, step, -1e308, 10, end, err, dec);
    EXPECT_EQ(err, 0);
    EXPECT_NEAR(step, 1e307, 1e295);
    EXPECT_NEAR(start, -1e308, 1e296);
    EXPECT_NEAR(end, 0, 1e296);
    EXPECT_EQ(dec, 0);
    for (auto [min, max] : {std::pair{-1e308, 1e308},
                            {-1.7e308, 1.7e308},
                            {0.0, INFINITY},
                            {-INFINITY, 0.0},
                            {NAN, 1.0}}) {
        start = step = end = 42;
        err = 0;
        dec = 42;
        nicescale(11, start, step, min, max, end, err, dec);
        SCOPED_TRACE(testing::Message() << "[" << min << ", " << max << "]");
        EXPECT_EQ(err, 1);
        EXPECT_EQ(start, 42);
        EXPECT_EQ(step, 42);
        EXPECT_EQ(end, 42);
        EXPECT_EQ(dec, 42);
    }
}

TEST(Rangeproblem, SaysWhyARangeCannotBeDrawn) {
    const QString ok;
    struct Case {
        double start, end, pixels;
        QString problem;
    } cases[] = {
        {0, 10, 400, ok},
        {-1e308, 10, 400, ok},
        {1e-300, 2e-300, 400, ok},
        {10, 10, 400, "X start must be less than X end"},
        {10, 5, 400, "X start must be less than X end"},
        {NAN, 5, 400, "X start must be less than X end"},
        {-1e308, 1e308, 400, "The x range is too wide to draw"},
        {-INFINITY, 0, 400, "The x range is too wide to draw"},
        {0, 1e-320, 400, "The x range is too narrow to draw"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rangeproblem("x", c.start, c.end, c.pixels), c.problem)
            << c.start << ".." << c.end;
    EXPECT_EQ(rangeproblem("y", 1, 0, 300), "Y start must be less than Y end");
}

class ScaleTest : public GraphTest {};

// Autoscale counts finite coordinates only, and keeps the data's extent when the rounded one
// would overflow; data above 1E30 set the start too.
TEST_F(ScaleTest, AutoscaleAtTheEndsOfTheRange) {
    struct Case {
        std::vector<double> values;
        double start, end;
    } cases[] = {
        {{1e35, 3e35}, 1e35, 3e35},
        {{-3e35, -1e35}, -3e35, -1e35},
        {{1e308, 1.5e308}, 1e308, 1.5e308},
        {{2, INFINITY, 5, NAN}, 2, 5},
    };
    for (const Case& c : cases) {
        cleargraph(grc.get());
        for (double v : c.values) adddot(grc.get(), 2, 0xFF000000, v, v);
        autoscale(grc.get(), true, false);
        SCOPED_TRACE(testing::Message() << c.values[0] << ".." << c.values[1]);
        EXPECT_EQ(grc->yscalestart, c.start);
        EXPECT_EQ(grc->yscaleend, c.end);
        EXPECT_TRUE(std::isfinite(grc->xscalestart) && std::isfinite(grc->xscaleend));
    }
}

TEST_F(ScaleTest, UpdatescaleSetsPlotAreaAndFactors) {
    setranges(0, 10, -1, 2);
    EXPECT_EQ(grc->width, 400);
    EXPECT_EQ(grc->height, 300);
    EXPECT_DOUBLE_EQ(grc->scalex, 40);
    EXPECT_DOUBLE_EQ(grc->scaley, 100);

    // A small bitmap gives a plot area of one pixel; an empty range keeps its factor.
    bitmap = QImage(100, 100, QImage::Format_ARGB32_Premultiplied);
    grc->xscaleend = grc->xscalestart;
    updatescale(grc.get());
    EXPECT_EQ(grc->width, 1);
    EXPECT_EQ(grc->height, 1);
    EXPECT_DOUBLE_EQ(grc->scalex, 40);
    EXPECT_DOUBLE_EQ(grc->scaley, 1.0 / 3);
}

TEST_F(ScaleTest, AutoscaleRoundsOrWidens) {
    struct Case {
        double lo, hi;
        bool round;
        double start, end;
    } cases[] = {
        {0.13, 0.87, true, 0.1, 0.9},
        {1, 100, true, -8.9, 109.9},  // [0, 200] is more than twice the data
        {0, 10, true, 0, 20},         // a whole maximum still moves one step up
        {-3.2, 4.5, true, -4, 5},
        {0.13, 0.87, false, 0.13, 0.87},
    };
    for (const Case& c : cases) {
        cleargraph(grc.get());
        adddot(grc.get(), 2, 0xFF000000, c.lo, c.lo);
        adddot(grc.get(), 2, 0xFF000000, c.hi, c.hi);
        autoscale(grc.get(), c.round, false);
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi);
        EXPECT_NEAR(grc->xscalestart, c.start, 1e-12);
        EXPECT_NEAR(grc->xscaleend, c.end, 1e-12);
        EXPECT_EQ(grc->yscalestart, c.lo);  // y unflagged: the exact extent
        EXPECT_EQ(grc->yscaleend, c.hi);
        EXPECT_DOUBLE_EQ(grc->scalex, 400 / (c.end - c.start));
    }
}

TEST_F(ScaleTest, AutoscaleOnEmptyListChangesNothing) {
    setranges(2, 3, 4, 5);
    grc->scalex = 7;  // a stale factor shows whether updatescale ran
    autoscale(grc.get(), true, true);
    EXPECT_EQ(grc->xscalestart, 2);
    EXPECT_EQ(grc->yscaleend, 5);
    EXPECT_EQ(grc->scalex, 7);
}

TEST_F(ScaleTest, AutoscaleExtentOfKinds) {
    // Every layer counts, drawn or not; an ellipse by its rotated half-axes; polylines by
    // their vertices.
    addline(grc.get(), 4, 0xFF000000, -1, 0, 0, 0);
    addellipse(grc.get(), 0, 0xFF000000, 5, 5, 2, 1, M_PI / 2, TStrokeDash::Solid, 0);
    addpolyline(grc.get(), TarrayD{0, 3, 8}, TarrayD{0, -2, 1}, 1, 0xFF000000, TStrokeDash::Solid,
                false);
    autoscale(grc.get(), false, false);
    EXPECT_DOUBLE_EQ(grc->xscalestart, -1);
    EXPECT_DOUBLE_EQ(grc->xscaleend, 8);
    EXPECT_DOUBLE_EQ(grc->yscalestart, -2);
    EXPECT_NEAR(grc->yscaleend, 7, 1e-12);  // turned by 90 degrees: 2 units up
    EXPECT_NEAR(grc->xscalestart, -1, 1e-12);

    // Polylines without vertices alone leave start above end.
    cleargraph(grc.get());
    addpolyline(grc.get(), TarrayD{0}, TarrayD{0}, 1, 0xFF000000, TStrokeDash::Solid, false);
    autoscale(grc.get(), true, true);
    EXPECT_GT(grc->xscalestart, grc->xscaleend);
    EXPECT_GT(grc->yscalestart, grc->yscaleend);
}

// The 95 % confidence ellipse of 10 points with variances 4 and 1: F(2, 8) upper 5 % point
// 4.458970 (R: qf(0.95, 2, 8)), k = 4.45897 * 18 / 8 = 10.0327, half-axes 6.3349 and 3.1675.
TEST_F(ScaleTest, AutoscaleConfidenceEllipse) {
    addellipse(grc.get(), 0, 0xFF000000, 0, 0, 4, 1, 0, TStrokeDash::Solid, 10);
    autoscale(grc.get(), false, false);
    EXPECT_NEAR(grc->xscaleend, 6.334882, 1e-5);
    EXPECT_NEAR(grc->yscaleend, 3.167441, 1e-5);
    grc->ellipselevel = 50;  // R: sqrt(qf(0.5, 2, 8) * 18 / 8 * 4) = 2.609877
    autoscale(grc.get(), false, false);
    EXPECT_NEAR(grc->xscaleend, 2.609877, 1e-5);
}
