// Builders: what each adds to the display list, the group overlays, the spanning tree and the
// label placer.
#include <cmath>

#include "graphtestkit.h"

class BuilderTest : public GraphTest {
protected:
    const grobject& at(std::size_t i) const { return *grc->grobjects.at(i); }
    std::size_t count() const { return grc->grobjects.size(); }
};

TEST_F(BuilderTest, NewObjectsHoldOnlyTheirFields) {
    adddot(grc.get(), 2, 0xFF123456, 3, 4);
    const grobject& o = at(0);
    EXPECT_EQ(o.otyp, otype::Dot);
    EXPECT_EQ(o.tag, 2);
    EXPECT_EQ(o.x1, 3);
    EXPECT_EQ(o.x2, 3);
    EXPECT_EQ(o.y1, 4);
    EXPECT_EQ(o.y2, 4);
    EXPECT_EQ(o.Color, 0xFF123456u);
    EXPECT_EQ(o.x1r, 0);
    EXPECT_EQ(o.r, 0);
    EXPECT_EQ(o.fillColor, 0u);
    EXPECT_EQ(o.style, TStrokeDash::Solid);
    EXPECT_FALSE(o.visible);
    EXPECT_TRUE(o.text.isEmpty());
    EXPECT_TRUE(o.pointlistx.empty());
    EXPECT_FALSE(o.bitmap);
}

TEST_F(BuilderTest, AddsymbolByExactName) {
    const std::pair<const char*, otype> names[] = {{"Dot", otype::Dot},
                                                   {"Plus", otype::Cross},
                                                   {"Square", otype::Square},
                                                   {"X", otype::Crossx},
                                                   {"Triangle", otype::Triangle},
                                                   {"O", otype::Circle},
                                                   {"Diamond", otype::Diamond},
                                                   {"Dash", otype::Linesymbol},
                                                   {"Bar", otype::Bar},
                                                   {"Fill square", otype::Filledsq},
                                                   {"Star", otype::Star},
                                                   {"Oval", otype::Oval},
                                                   {"Fill triang", otype::Filledtri},
                                                   {"Inv. triang", otype::Invtri},
                                                   {"Fill inv. tri", otype::Fillinvtri},
                                                   {"Fill diamond", otype::Filldiamond},
                                                   {"Image 8", otype::Image}};
    for (const auto& [name, kind] : names) {
        cleargraph(grc.get());
        addsymbol(grc.get(), 1, name, 2, 3, 0xFF0000FF);
        ASSERT_EQ(count(), 1u) << name;
        EXPECT_EQ(at(0).otyp, kind) << name;
        EXPECT_EQ(at(0).tag, 1);
    }
    EXPECT_EQ(at(0).symbol, 8);
    cleargraph(grc.get());
    for (const char* bad : {"dot", "Circle", "", "Image 9", "Image 0"})
        addsymbol(grc.get(), 1, bad, 2, 3, 0xFF0000FF);
    EXPECT_EQ(count(), 0u);
}

TEST_F(BuilderTest, PointsSkipMissingAndFlip) {
    const TarrayD x{0, 1, missing, 3, 4}, y{0, 10, 20, missing, 40};
    plotxydots(grc.get(), x, y, 0xFF000000, false);
    ASSERT_EQ(count(), 2u);
    EXPECT_EQ(at(1).x1, 4);
    EXPECT_EQ(at(1).tag, 2);
    cleargraph(grc.get());
    plotxysymbols(grc.get(), x, y, 3, {"Dot", "O", "X", "Square"},
                  TarrayCol{0, 0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004}, true);
    ASSERT_EQ(count(), 2u);
    EXPECT_EQ(at(1).otyp, otype::Square);
    EXPECT_EQ(at(1).x1, 40);
    EXPECT_EQ(at(1).y1, 4);
    EXPECT_EQ(at(1).Color, 0xFF000004u);
    cleargraph(grc.get());
    plotseriesdots(grc.get(), TarrayD{0, 5, missing, 7}, 3, 0xFF000000, false);
    ASSERT_EQ(count(), 2u);
    EXPECT_EQ(at(1).x1, 5);  // position start + i - 1
    EXPECT_EQ(at(1).y1, 7);
}

TEST_F(BuilderTest, SeriesLineBridgesMissing) {
    plotseriesline(grc.get(), TarrayD{0, 5, missing, 7}, 1, 0xFF0000FF, TStrokeDash::Dash, false);
    ASSERT_EQ(count(), 1u);
    EXPECT_EQ(at(0).otyp, otype::Line);
    EXPECT_EQ(at(0).tag, 1);
    EXPECT_EQ(at(0).x1, 1);
    EXPECT_EQ(at(0).y1, 5);
    EXPECT_EQ(at(0).x2, 3);
    EXPECT_EQ(at(0).y2, 7);
    EXPECT_EQ(at(0).style, TStrokeDash::Dash);
}

TEST_F(BuilderTest, BarsShareTheHalfUnitSlot) {
    plotbars(grc.get(), TarrayD{0, 3, missing}, 1, 1, 2, 0xFF0000FF, false);
    plotbars(grc.get(), TarrayD{0, 4}, 2, 1, 2, 0xFF0000FF, false);
    ASSERT_EQ(count(), 2u);
    EXPECT_DOUBLE_EQ(at(0).x1, 0.75);
    EXPECT_DOUBLE_EQ(at(0).x2, 1);
    EXPECT_EQ(at(0).y1, 0);
    EXPECT_EQ(at(0).y2, 3);
    EXPECT_DOUBLE_EQ(at(1).x1, 1);
    EXPECT_DOUBLE_EQ(at(1).x2, 1.25);
    cleargraph(grc.get());
    plotbars(grc.get(), TarrayD{0, 3}, 1, 1, 1, 0xFF0000FF, true);
    EXPECT_EQ(at(0).x1, 0);
    EXPECT_EQ(at(0).x2, 3);
    EXPECT_DOUBLE_EQ(at(0).y1, 0.75);
    EXPECT_DOUBLE_EQ(at(0).y2, 1.25);
}

TEST_F(BuilderTest, Steps) {
    plotsteps(grc.get(), TarrayD{0, 2, 5, missing}, 0xFF000000, 0, false);
    // (0,2)-(1,2), (1,2)-(1,5), (1,5)-(2,5); the riser to the missing value is not added.
    ASSERT_EQ(count(), 3u);
    EXPECT_EQ(at(1).x1, 1);
    EXPECT_EQ(at(1).y1, 2);
    EXPECT_EQ(at(1).x2, 1);
    EXPECT_EQ(at(1).y2, 5);
    EXPECT_EQ(at(2).x1, 1);
    EXPECT_EQ(at(2).x2, 2);
}

TEST_F(BuilderTest, PolylineAndLabels) {
    addpolyline(grc.get(), TarrayD{0, 1, 2, missing}, TarrayD{0, 5, 6, 7}, 2, 0xFF000000,
                TStrokeDash::Solid, true);
    ASSERT_EQ(count(), 1u);
    EXPECT_EQ(at(0).pointlistx, (std::vector<double>{5, 6}));
    EXPECT_EQ(at(0).pointlisty, (std::vector<double>{1, 2}));
    cleargraph(grc.get());
    addpolyline(grc.get(), TarrayD{0}, TarrayD{0}, 2, 0, TStrokeDash::Solid, false);
    EXPECT_EQ(count(), 1u);  // added even without vertices

    cleargraph(grc.get());
    plotlabelsoffset(grc.get(), TarrayD{0, 1, 2}, TarrayD{0, 3, missing}, 0xFF0000FF,
                     {"a", "b", "c"}, 1, false, false);
    ASSERT_EQ(count(), 1u);
    EXPECT_EQ(at(0).otyp, otype::Txt);
    EXPECT_EQ(at(0).text, "b");
    EXPECT_FALSE(at(0).visible);
    EXPECT_EQ(at(0).x1r, 1);
    EXPECT_EQ(at(0).y1r, 3);
}

TEST_F(BuilderTest, ConvexHullsCounterClockwiseFromTheLowestPoint) {
    // Group 1: a square with an inner point and a repeated corner; group 2: two points;
    // group 3: collinear points.
    const TarrayD x{0, 0, 2, 2, 0, 1, 2, 5, 6, 0, 1, 2};
    const TarrayD y{0, 2, 2, 0, 0, 1, 0, 5, 6, 9, 9, 9};
    const TarrayI g{0, 1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 3};
    TarrayCol col(12, 0xFF00FF00);
    col[1] = 0xFFFF0000;
    plotconvexhulls(grc.get(), x, y, g, 3, col, false);
    ASSERT_EQ(count(), 1u);
    const grobject& h = at(0);
    EXPECT_EQ(h.otyp, otype::Polygon);
    EXPECT_EQ(h.tag, 0);
    EXPECT_EQ(h.Color, 0xFFFF0000u);  // the colour of the group's first point
    EXPECT_EQ(h.fillColor, 0u);
    EXPECT_EQ(h.pointlistx, (std::vector<double>{2, 2, 0, 0}));
    EXPECT_EQ(h.pointlisty, (std::vector<double>{0, 2, 2, 0}));

    cleargraph(grc.get());
    plotconvexhulls(grc.get(), x, y, g, 3, col, true);  // flipped: the same square, mirrored
    ASSERT_EQ(count(), 1u);
    EXPECT_EQ(at(0).pointlistx.size(), 4u);
}

TEST_F(BuilderTest, GroupEllipsesAndLabels) {
    // Group 1: (0,0), (4,0), (0,1), (4,1); group 2 has only two points.
    const TarrayD x{0, 0, 4, 0, 4, 9, 9};
    const TarrayD y{0, 0, 0, 1, 1, 9, 8};
    const TarrayI g{0, 1, 1, 1, 1, 2, 2};
    plotellipses(grc.get(), x, y, g, TarrayCol(7, 0xFF0000FF), false);
    ASSERT_EQ(count(), 1u);  // group 2 has two points
    const grobject& e = at(0);
    EXPECT_EQ(e.otyp, otype::Ellipse);
    EXPECT_DOUBLE_EQ(e.x1, 2);
    EXPECT_DOUBLE_EQ(e.y1, 0.5);
    // Variances with divisor 3: x 16/3, y 1/3, no covariance; the first axis lies along x.
    EXPECT_NEAR(e.x1r, 16.0 / 3, 1e-12);
    EXPECT_NEAR(e.y1r, 1.0 / 3, 1e-12);
    EXPECT_NEAR(std::fabs(std::sin(e.r)), 0, 1e-12);
    EXPECT_EQ(e.a1, 4);

    cleargraph(grc.get());
    plotgrouplabels(grc.get(), x, y, g, {"first", "second"}, true);
    ASSERT_EQ(count(), 1u);
    EXPECT_EQ(at(0).text, "first");
    EXPECT_EQ(at(0).tag, 3);
    EXPECT_EQ(at(0).Color, 0xFFFF0000u);
    EXPECT_TRUE(at(0).visible);
    EXPECT_DOUBLE_EQ(at(0).x1, 0.5);  // flipped centroid
    EXPECT_DOUBLE_EQ(at(0).y1, 2);
}

TEST_F(BuilderTest, TiltedEllipseAngle) {
    // Points on both sides of y = x: the major axis lies at 45 degrees.
    const TarrayD x{0, 0, 1, 2, 3, 1, 2};
    const TarrayD y{0, 0, 1, 2, 3, 2, 1};
    const TarrayI g{0, 1, 1, 1, 1, 1, 1};
    plotellipses(grc.get(), x, y, g, TarrayCol(7, 0xFF0000FF), false);
    ASSERT_EQ(count(), 1u);
    EXPECT_NEAR(std::tan(at(0).r), 1, 1e-9);
    EXPECT_GT(at(0).x1r, at(0).y1r);
}

TEST(Mst, HeapsortAndKruskal) {
    const auto tree = minspantree({0, 1, 3}, {0, 0, 0});
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].j, 0);
    EXPECT_EQ(tree[0].k, 1);
    EXPECT_EQ(tree[1].j, 1);
    EXPECT_EQ(tree[1].k, 2);

    std::vector<TMstEdge> e = {{0, 1, 5}, {0, 2, 1}, {1, 2, 3}, {2, 3, 2}, {1, 3, 4}};
    heapsortedges(e);
    for (std::size_t i = 1; i < e.size(); ++i) EXPECT_LE(e[i - 1].length, e[i].length);

    // A square with a centre: four spokes of length sqrt(2), total 4 sqrt(2).
    const auto t2 = minspantree({0, 2, 2, 0, 1}, {0, 0, 2, 2, 1});
    ASSERT_EQ(t2.size(), 4u);
    double total = 0;
    for (const TMstEdge& k : t2) total += k.length;
    EXPECT_NEAR(total, 4 * std::sqrt(2.0), 1e-12);
}

TEST_F(BuilderTest, PlotmstAddsGreyLines) {
    plotmst(grc.get(), TarrayD{0, 0, 1, missing, 3}, TarrayD{0, 0, 0, 5, 0}, 4, false);
    ASSERT_EQ(count(), 2u);
    EXPECT_EQ(at(0).Color, 0xFF808080u);
    EXPECT_EQ(at(0).tag, 1);
    EXPECT_EQ(at(0).x1, 0);
    EXPECT_EQ(at(0).x2, 1);
    EXPECT_EQ(at(1).x1, 1);
    EXPECT_EQ(at(1).x2, 3);
}

TEST(Palette, SixteenColours) {
    TarrayCol c;
    initcolors(c);
    ASSERT_EQ(c.size(), 16u);
    EXPECT_EQ(c[0], 0xFF000000u);
    EXPECT_EQ(c[1], 0xFFFF0000u);
    EXPECT_EQ(c[14], 0xFF87CEEBu);
    EXPECT_EQ(c[15], 0xFFC0C0C0u);
}

// Label placement with fixed metrics: texts 6 pixels per character, 12 high. Ranges 0..10, so
// point (x, y) is at pixel (40x + 60, 370 - 30y).
class PlacerTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        setranges(0, 10, 0, 10);
    }
    // Pixel of the top-left corner a label was given.
    QPoint placed(std::size_t i) {
        double x = grc->grobjects[i]->x1, y = grc->grobjects[i]->y1;
        toscreen(grc.get(), x, y);
        return QPoint(int(std::lround(x)), int(std::lround(y)));
    }
};

TEST_F(PlacerTest, LonelyLabelStaysRightOfItsAnchor) {
    addtext(grc.get(), 2, 0xFF000000, 5, 5, "abc", true);
    drawgraph(grc.get());
    EXPECT_EQ(placed(0), QPoint(264, 216));  // left ax + 4, top ay - 4
}

TEST_F(PlacerTest, OverlappingLabelsMoveApart) {
    // Two labels 1 pixel apart in y: the second one cannot stay right of its anchor.
    addtext(grc.get(), 2, 0xFF000000, 5, 5, "first", true);
    addtext(grc.get(), 2, 0xFF000000, 5, 5 - 1.0 / 30, "second", true);
    drawgraph(grc.get());
    const QPoint a = placed(0), b = placed(1);
    const QRect ra(a, QSize(30, 12)), rb(b, QSize(36, 12));
    EXPECT_FALSE(ra.intersects(rb)) << a.x() << "," << a.y() << " " << b.x() << "," << b.y();
    // The anchors are unchanged.
    EXPECT_EQ(grc->grobjects[1]->y1r, 5 - 1.0 / 30);
}

TEST_F(PlacerTest, LabelsWhoseBoxesStillMeetAreSeparated) {
    // Anchors at pixel x 260, y 220 and 227 (227.5 cut): both start right of the anchor, 4
    // above it (tops 216 and 223), more than half a text height apart, so the passes keep
    // them although the 12-pixel boxes share 5 rows. The second one then takes its first free
    // candidate box: right of the anchor and 6 above (top 221) still meets the first, left of
    // it (260 - 36 - 4 = 220) does not. A label far from both stays where the passes put it.
    addtext(grc.get(), 2, 0xFF000000, 5, 5, "first", true);
    addtext(grc.get(), 2, 0xFF000000, 5, 4.75, "second", true);
    addtext(grc.get(), 2, 0xFF000000, 1, 9, "apart", true);
    drawgraph(grc.get());
    EXPECT_EQ(placed(0), QPoint(264, 216));
    EXPECT_EQ(placed(1), QPoint(220, 221));
    EXPECT_EQ(placed(2), QPoint(104, 96));  // anchor (100, 100)
}

TEST_F(PlacerTest, LabelThatFitsNowhereGoesBackToItsAnchor) {
    // A label wider than the bitmap fits no candidate box.
    addtext(grc.get(), 2, 0xFF000000, 5, 5, QString(100, 'w'), true);
    drawgraph(grc.get());
    EXPECT_EQ(grc->grobjects[0]->x1, 5);
    EXPECT_EQ(grc->grobjects[0]->y1, 5);
}

// A scale gone wild puts an anchor inside the range millions of pixels off the bitmap (more
// than an int holds): that label stays at its anchor, and the others are placed as usual.
TEST_F(PlacerTest, AnchorsFarOffTheBitmapStayWhereTheyStand) {
    for (double scale : {1e7, 1e12, 1e300}) {
        grc->grobjects.clear();
        setranges(0, 10, 0, 10);
        addtext(grc.get(), 2, 0xFF000000, 0, 5, "near", true);
        addtext(grc.get(), 2, 0xFF000000, 9, 9, "far", true);
        grc->scalex = scale;  // as a window that changes the range without updatescale
        drawgraph(grc.get());
        EXPECT_EQ(placed(0).x(), 64) << scale;  // at x = 0 the scale does not matter
        EXPECT_EQ(grc->grobjects[1]->x1, 9) << scale;
        EXPECT_EQ(grc->grobjects[1]->y1, 9) << scale;
    }
}

TEST_F(PlacerTest, AtMost200LabelsArePlaced) {
    // Spread over the plot area, 20 pixels apart sideways and 27 vertically.
    for (int i = 0; i < 201; ++i)
        addtext(grc.get(), 2, 0xFF000000, 0.5 * (i % 20), 0.9 * (i / 20), "x", true);
    drawgraph(grc.get());
    EXPECT_EQ(grc->grobjects[0]->x1, 0);  // 201: none moved
    grc->grobjects.pop_back();
    drawgraph(grc.get());
    EXPECT_EQ(placed(0), QPoint(64, 366));  // 200: placed
}
