// Contour lines, colour matrices and the thin-plate spline grid. Crossing points are worked out
// by hand from the linear interpolation between nodes (noted at each case).
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "graphics/graphcontour.h"
#include "graphics/graphmatrix.h"
#include "graphics/graphtps.h"
#include "graphtestkit.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

class ContourTest : public GraphTest {
protected:
    std::vector<Points> polylines() const {
        std::vector<Points> list;
        for (const auto& o : grc->grobjects) {
            if (o->otyp != otype::Polyline) continue;
            Points p;
            for (std::size_t i = 0; i < o->pointlistx.size(); ++i)
                p.emplace_back(o->pointlistx[i], o->pointlisty[i]);
            list.push_back(p);
        }
        return list;
    }
    void contours(const TarrayDD& m, int nlevels, double min = missing, double max = missing) {
        plotcontours(grc.get(), m, false, 0, 0, double(m[0].size() - 1), double(m.size() - 1),
                     TarrayD{0.0}, TarrayD{0.0}, nlevels, min, max, 0xFF000000);
    }
};

TarrayDD matrix(std::initializer_list<std::initializer_list<double>> rows) {
    TarrayDD m{TarrayD(rows.begin()->size() + 1, 0.0)};
    for (const auto& r : rows) {
        TarrayD row{0.0};
        row.insert(row.end(), r);
        m.push_back(row);
    }
    return m;
}

Points sortedPoints(Points p) {
    std::sort(p.begin(), p.end());
    return p;
}

}  // namespace

TEST_F(ContourTest, CentreNodeAloneAboveGivesAClosedQuadrilateral) {
    const TarrayDD m = matrix({{0, 0, 0}, {0, 4, 0}, {0, 0, 0}});
    // The tracer: one ring of eight moves, two across each side of the centre node.
    TDataMatrix d(3, std::vector<double>(3, 0.0));
    d[1][1] = 4;
    TContour c;
    tracecontour(d, c, 2);
    EXPECT_EQ(c.Height, 2);
    ASSERT_EQ(c.NumOf(), 1);
    EXPECT_EQ(c.Get(1).NumOf(), 8);

    // Over (0, 0)-(3, 3) the nodes stand at 0.5, 1.5, 2.5; level 2 lies halfway between the
    // centre (4) and its neighbours (0).
    contours(m, 1);
    const auto lines = polylines();
    ASSERT_EQ(lines.size(), 1u);
    const Points& p = lines[0];
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p.front(), p.back());
    EXPECT_EQ(sortedPoints(Points(p.begin(), p.end() - 1)),
              sortedPoints({{1, 1.5}, {1.5, 2}, {2, 1.5}, {1.5, 1}}));
    EXPECT_EQ(grc->grobjects[0]->tag, 2);
}

TEST_F(ContourTest, NothingForAStripOrEqualValues) {
    contours(matrix({{1, 2, 3, 4}}), 5);
    contours(matrix({{1}, {2}, {3}}), 5);
    contours(matrix({{2, 2}, {2, 2}}), 5);
    EXPECT_TRUE(grc->grobjects.empty());
}

TEST_F(ContourTest, RegionAtTheEdgeGivesAnOpenLine) {
    // Row 1 (the top) above level 2.5: a line halfway between the first two rows (y = 2).
    contours(matrix({{5, 5, 5}, {0, 0, 0}, {0, 0, 0}}), 1);
    const auto lines = polylines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(sortedPoints(lines[0]), sortedPoints({{0.5, 2}, {1.5, 2}, {2.5, 2}}));
}

TEST_F(ContourTest, ClipPolygonCutsTheLine) {
    // The quadrilateral of the first case clipped to the left half x <= 1.5: the crossing at
    // (2, 1.5) is outside, the rest forms one piece.
    const TarrayD px = {0, 0, 1.5, 1.5, 0}, py = {0, 0, 0, 3, 3};
    plotcontours(grc.get(), matrix({{0, 0, 0}, {0, 4, 0}, {0, 0, 0}}), true, 0, 0, 3, 3, px, py, 1,
                 missing, missing, 0xFF0000FF);
    const auto lines = polylines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(sortedPoints(lines[0]), sortedPoints({{1.5, 1}, {1, 1.5}, {1.5, 2}}));
    EXPECT_EQ(grc->grobjects[0]->Color, 0xFF0000FFu);
}

TEST_F(ContourTest, TenLevelsBetweenZeroAndEleven) {
    // A ramp 0..11 along twelve columns: level k crosses at node k (values are above only when
    // strictly greater), x = k + 0.5.
    TarrayDD m = newMatrix(2, 12);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 12; ++c) m[std::size_t(r)][std::size_t(c)] = c - 1;
    contours(m, 10, 0, 11);
    const auto lines = polylines();
    ASSERT_EQ(lines.size(), 10u);
    for (int k = 1; k <= 10; ++k) {
        const Points& p = lines[std::size_t(k - 1)];
        ASSERT_EQ(p.size(), 2u);
        EXPECT_DOUBLE_EQ(p[0].first, k + 0.5);
        EXPECT_DOUBLE_EQ(p[1].first, k + 0.5);
    }
}

TEST_F(ContourTest, MissingValuesAreOutsideTheGrid) {
    // Columns 1..4 along x in four rows, one corner missing: the level is the midpoint 2.5 of
    // the known values and crosses halfway between columns 2 and 3 (x = 2) in every row.
    TarrayDD m = newMatrix(4, 4);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) m[std::size_t(r)][std::size_t(c)] = c;
    m[4][1] = missing;
    contours(m, 1);
    const auto lines = polylines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 4u);
    for (const auto& p : lines[0]) EXPECT_DOUBLE_EQ(p.first, 2);
}

TEST_F(GraphTest, MatrixCellsTakeTheColourMap) {
    setranges(0, 3, 0, 2);
    grc->colorscheme = 1;  // Grayscale: white for low values, black for high
    grc->colorscalemin = 1;
    grc->colorscalemax = 6;
    addmatrix(grc.get(), matrix({{1, 2, 3}, {4, 5, 6}}), 0, 0, 0, 3, 2, maskNone, false);
    ASSERT_EQ(grc->grobjects.size(), 1u);
    const grobject& o = *grc->grobjects[0];
    EXPECT_EQ(o.otyp, otype::Matrix);
    EXPECT_EQ(o.matrix[2][3], 6);
    drawgraph(grc.get());
    // The plot area 400 x 300 from (60, 70): cells 133 x 150 pixels; value 2 is grey 204.
    EXPECT_EQ(bitmap.pixel(126, 145), 0xFFFFFFFFu);
    EXPECT_EQ(bitmap.pixel(393, 295), 0xFF000000u);
    EXPECT_EQ(bitmap.pixel(260, 145), 0xFFCCCCCCu);
    // Sharp cells: the last pixel column of the first cell is still white.
    EXPECT_EQ(bitmap.pixel(191, 145), 0xFFFFFFFFu);
    grc->grobjects[0]->colormapped = true;
    drawgraph(grc.get());
    EXPECT_NE(bitmap.pixel(191, 145), 0xFFFFFFFFu);
    // Missing values and values beyond the limits are white.
    cleargraph(grc.get());
    addmatrix(grc.get(), matrix({{missing, 9}, {1, 6}}), 0, 0, 0, 3, 2, maskNone, false);
    drawgraph(grc.get());
    EXPECT_EQ(bitmap.pixel(100, 100), 0xFFFFFFFFu);
    EXPECT_EQ(bitmap.pixel(400, 100), 0xFFFFFFFFu);
    EXPECT_EQ(bitmap.pixel(400, 300), 0xFF000000u);
}

TEST_F(GraphTest, MatrixInSvg) {
    // x from -1 to 3 over a 400-pixel plot area: the image begins 100 pixels in.
    setranges(-1, 3, 0, 2);
    grc->colorscalemin = 1;
    grc->colorscalemax = 6;
    addmatrix(grc.get(), matrix({{1, 2, 3}, {4, 5, 6}}), 0, 0, 0, 3, 2, maskNone, false);
    QString s = svg();
    EXPECT_TRUE(wellformed(s));
    const QStringList images = linesWith(s, "<image ");
    ASSERT_EQ(images.size(), 1);
    EXPECT_TRUE(images[0].contains("x=\"160\" y=\"70\""));
    EXPECT_TRUE(images[0].contains("width=\"300\" height=\"300\""));
    EXPECT_TRUE(images[0].contains("xlink:href=\"data:image/png;base64,"));
    EXPECT_FALSE(s.contains("clip-path"));
    // A colour bar labelled "-8.67E-10" (54 pixels in this fixture's text, 12 more than the
    // room right of the bar) narrows the plot area to 388 pixels: 97 a unit.
    grc->colorscale = true;
    grc->colorscalemin = -8.67e-10;
    grc->colorscalemax = 1.3e-9;
    const QString narrow = linesWith(svg(), "<image ").value(0);
    EXPECT_TRUE(narrow.contains("x=\"157\" y=\"70\"")) << narrow.left(80).toStdString();
    EXPECT_TRUE(narrow.contains("width=\"291\" height=\"300\"")) << narrow.left(80).toStdString();
    grc->colorscale = false;

    // A masked matrix carries the clip path; the Base64 text is broken into lines of 76.
    cleargraph(grc.get());
    setranges(-90, 90, -90, 90);
    TarrayDD big = newMatrix(40, 40);
    for (int i = 1; i <= 40; ++i)
        for (int j = 1; j <= 40; ++j)
            big[std::size_t(i)][std::size_t(j)] = (i * 7 + j * 13) % 5 + 1;
    addmatrix(grc.get(), big, 0, -90, -90, 90, 90, maskCircle, true);
    s = svg();
    EXPECT_TRUE(wellformed(s));
    EXPECT_EQ(linesWith(s, "<clipPath id=\"MYCLIP\"> <ellipse").size(), 1);
    EXPECT_EQ(linesWith(s, "clip-path=\"url(#MYCLIP)\"").size(), 1);
    const int start = s.indexOf("base64,") + 7;
    const int end = s.indexOf("\"/>", start);
    const QStringList b64 = s.mid(start, end - start).split("\r\n");
    ASSERT_GT(b64.size(), 1);
    EXPECT_EQ(b64[0].size(), 76);
    // Everything outside the inscribed circle is white: the plot area's corner.
    drawgraph(grc.get());
    EXPECT_EQ(bitmap.pixel(62, 72), 0xFFFFFFFFu);
}

TEST_F(GraphTest, ThinPlateGrid) {
    const TarrayD x = {0, 0, 1, 1, 0, 0.4}, y = {0, 0, 0, 1, 1, 0.6};
    // Identity: the regular grid, every factor 1, so the colour limits are 1 .. 1.
    tpsgrid(grc.get(), x, y, x, y, 5, true, 0, 0, 1, 1, 3);
    ASSERT_EQ(grc->grobjects.size(), 4u);
    EXPECT_TRUE(grc->colorscale);
    EXPECT_NEAR(grc->colorscalemin, 1, 1e-9);
    EXPECT_NEAR(grc->colorscalemax, 1, 1e-9);
    const grobject& cell = *grc->grobjects[1];  // cell (0, 1): i = 0, j = 1
    EXPECT_EQ(cell.otyp, otype::Polygon);
    EXPECT_EQ(cell.tag, 0);
    EXPECT_EQ(cell.Color, 0xFF0000FFu);
    EXPECT_EQ(cell.fillColor, 0xFF808080u);
    EXPECT_TRUE(cell.colormapped);
    const double ex[] = {0, 0.5, 0.5, 0}, ey[] = {0.5, 0.5, 1, 1};
    ASSERT_EQ(cell.pointlistx.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(cell.pointlistx[std::size_t(k)], ex[k], 1e-9);
        EXPECT_NEAR(cell.pointlisty[std::size_t(k)], ey[k], 1e-9);
    }

    // Scaled by 2 about the origin: cells twice as large, every factor 4; two lines, one cell.
    cleargraph(grc.get());
    TarrayD x2 = x, y2 = y;
    for (std::size_t k = 1; k < x2.size(); ++k) {
        x2[k] *= 2;
        y2[k] *= 2;
    }
    tpsgrid(grc.get(), x, y, x2, y2, 5, true, 0, 0, 1, 1, 2);
    ASSERT_EQ(grc->grobjects.size(), 1u);
    EXPECT_NEAR(grc->grobjects[0]->pointlistx[2], 2, 1e-9);
    EXPECT_NEAR(grc->grobjects[0]->pointlisty[2], 2, 1e-9);
    EXPECT_NEAR(grc->grobjects[0]->fillValue, 4, 1e-9);
    EXPECT_NEAR(grc->colorscalemax, 4, 1e-9);

    // Without expansion: no fill of their own and no colour scale.
    cleargraph(grc.get());
    tpsgrid(grc.get(), x, y, x2, y2, 5, false, 0, 0, 1, 1, 20);
    EXPECT_EQ(grc->grobjects.size(), 361u);
    EXPECT_FALSE(grc->colorscale);
    EXPECT_EQ(grc->grobjects[0]->fillColor, 0u);
    EXPECT_EQ(grc->grobjects[0]->fillValue, 0);
    // One grid line: no cells.
    cleargraph(grc.get());
    tpsgrid(grc.get(), x, y, x2, y2, 5, true, 0, 0, 1, 1, 1);
    EXPECT_TRUE(grc->grobjects.empty());
}
