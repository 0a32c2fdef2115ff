// Symbol names, colour maps, grey, range tests, clipping and the pixel transform.
#include "graphtestkit.h"

TEST(Symbols, NamesAndIndices) {
    EXPECT_EQ(symbolname(12), "Fill triang");
    EXPECT_EQ(symbolname(0), "Dot");
    EXPECT_EQ(symbolname(15), "Fill diamond");
    EXPECT_EQ(symbolname(16), "");
    EXPECT_EQ(symbolname(-1), "");
    for (int i = 0; i < 16; ++i) EXPECT_EQ(symbolindex(symbolname(i)), i);
    EXPECT_EQ(symbolindex("Fill diamond"), 15);
    EXPECT_NE(symbolindex("dot"), 0);
    EXPECT_EQ(symbolindex("Image 3"), -1);
}

TEST(Colors, GrayAndSvgColor) {
    EXPECT_EQ(graycolor(0xFF102030), 0xFF202020u);
    EXPECT_EQ(graycolor(0x00FFFFFF), 0xFFFFFFFFu);  // input alpha ignored
    EXPECT_EQ(svgcolor(0x80FF8001), "rgb(255,128,1)");
}

class ColorMapTest : public GraphTest {};

// Components by hand from the map table: t((d - 1/3) * 3 * 255.9) etc., truncated.
TEST_F(ColorMapTest, MapsAtEndsAndMiddle) {
    struct Case {
        int scheme;
        double d;
        quint32 rgb;
    } cases[] = {
        {0, 0.5, 0x7FFF7F},
        {1, 0.5, 0x7F7F7F},
        {2, 0.5, 0xFF3F32},
        {3, 0.5, 0xFF0000},
        {0, 1, 0xFF0000},
        {0, 0, 0x0000FF},
        {1, 0, 0xFFFFFF},
        {1, 1, 0x000000},
        {2, 0, 0x000032},
        {2, 1, 0xFFFFFE},     // (1 - 0.8) * 1025 + 50 is 254.99999...   {3, 0,
                              // 0x9B0000},   {3, 1, 0xFFFF00},
        {0, 0.25, 0x00BFFF},  // G = t(0.75 * 255.9) = 191
    };
    grc->colorscalemin = 10;
    grc->colorscalemax = 20;
    for (const Case& c : cases) {
        grc->colorscheme = c.scheme;
        EXPECT_EQ(scalecolor(grc.get(), 10 + 10 * c.d), 0xFF000000u | c.rgb)
            << c.scheme << " " << c.d;
    }
    // Equal limits give the middle colour for any value; outside values and missing are white.
    grc->colorscheme = 0;
    EXPECT_EQ(scalecolor(grc.get(), missing), 0xFFFFFFFFu);
    EXPECT_EQ(scalecolor(grc.get(), 9.99), 0xFFFFFFFFu);
    grc->colorscalemax = 10;
    EXPECT_EQ(scalecolor(grc.get(), -1e9), 0xFF7FFF7Fu);
}

class ClipTest : public GraphTest {};

TEST_F(ClipTest, OutsideAndSegments) {
    setranges(0, 10, 0, 10);
    EXPECT_FALSE(outside(grc.get(), 10, 10));  // edges are inside
    EXPECT_TRUE(outside(grc.get(), 10.0000001, 5));
    EXPECT_TRUE(outside(grc.get(), NAN, 5));
    EXPECT_TRUE(segoutside(grc.get(), -1, 2, -3, 8));
    EXPECT_FALSE(segoutside(grc.get(), -1, 2, 3, 8));
    EXPECT_TRUE(segoutside(grc.get(), 1, 11, 9, 12));
}

TEST(Clipline, CohenSutherland) {
    double x1 = -5, y1 = 5, x2 = 15, y2 = 5;
    ASSERT_TRUE(clipline(x1, y1, x2, y2, 0, 10, 0, 10));
    EXPECT_DOUBLE_EQ(x1, 0);
    EXPECT_DOUBLE_EQ(x2, 10);
    x1 = -5, y1 = -5, x2 = 15, y2 = 15;
    ASSERT_TRUE(clipline(x1, y1, x2, y2, 0, 10, 0, 10));
    EXPECT_DOUBLE_EQ(x1, 0);
    EXPECT_DOUBLE_EQ(y1, 0);
    EXPECT_DOUBLE_EQ(x2, 10);
    EXPECT_DOUBLE_EQ(y2, 10);
    // Passing by the corner (the line x + y = 21 misses the square) without entering it.
    x1 = 8, y1 = 13, x2 = 13, y2 = 8;
    EXPECT_FALSE(clipline(x1, y1, x2, y2, 0, 10, 0, 10));
    x1 = 2, y1 = 3, x2 = 4, y2 = 5;
    ASSERT_TRUE(clipline(x1, y1, x2, y2, 0, 10, 0, 10));
    EXPECT_EQ(x1, 2);
    EXPECT_EQ(y2, 5);
}

TEST_F(ClipTest, ToscreenMapsCornersOfThePlotArea) {
    setranges(-2, 8, 100, 400);
    double x = -2, y = 100;
    toscreen(grc.get(), x, y);
    EXPECT_DOUBLE_EQ(x, 60);
    EXPECT_DOUBLE_EQ(y, 370);  // bottom of the plot area: height + 70
    x = 8, y = 400;
    toscreen(grc.get(), x, y);
    EXPECT_DOUBLE_EQ(x, 460);
    EXPECT_DOUBLE_EQ(y, 70);
    x = 0.5, y = 175;
    toscreen(grc.get(), x, y);
    EXPECT_DOUBLE_EQ(x, 160);
    EXPECT_DOUBLE_EQ(y, 295);
}
