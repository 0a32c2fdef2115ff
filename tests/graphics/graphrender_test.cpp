// Rendering and the SVG document: layers, frame, axes, ticks, legend, title, and the elements
// of every object kind. Geometry: a 520 x 440 bitmap, ranges 0..10 on both axes, so a data
// point (x, y) lies at pixel (40x + 60, 370 - 30y).
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

#include "graphics/graphdraw.h"
#include "graphics/graphprefUnit.h"
#include "graphtestkit.h"
#include "platform/paintbox.h"
#include "platform/printing.h"

class RenderTest : public GraphTest {
protected:
    void SetUp() override {
        GraphTest::SetUp();
        setranges(0, 10, 0, 10);
    }
    // The elements the objects wrote: the document less its head, frame and axes.
    QStringList objectlines() {
        grc->axes = false;
        grc->frame = false;
        QStringList l = lines(svg());
        l.removeFirst();  // <svg ...>
        l.removeLast();   // </svg>
        return l;
    }
};

TEST_F(RenderTest, DocumentHeadFrameAndWellFormedness) {
    adddot(grc.get(), 2, 0xFFFF0000, 5, 5);
    addtext(grc.get(), 2, 0xFF0000FF, 2, 2, "a<b & c>d", true);
    addline(grc.get(), 1, 0xFF00FF00, 1, 1, 9, 9, TStrokeDash::Dash);
    addsector(grc.get(), 1, 0xFF00FFFF, 0, 120, 4, 5, 5, TStrokeDash::Solid, false, true);
    addbubble(grc.get(), 0xFF000000, 0, 3, 3, 1);
    addellipse(grc.get(), 0, 0xFF800080, 5, 5, 2, 1, 0.3, TStrokeDash::Dash, 0);
    addrec(grc.get(), 1, 0xFF808080, 1, 0, 2, 4);
    addvertbarline(grc.get(), 1, 0xFF000000, 2, 4, 6);
    addarc(grc.get(), 1, 0xFF000000, 0, M_PI / 2, 3);
    addtextrot(grc.get(), 2, 0xFF000000, 8, 8, "rot");
    addtoplabel(grc.get(), 1, 2, 10, 0xFF000000, "top");
    grc->legend = true;
    grc->legendstringlist = QStringList{"one", "two"};
    grc->legendcolors = TarrayCol{0, 0xFFFF0000, 0xFF0000FF};
    grc->grid = true;
    grc->colorscale = true;
    grc->colorscalemax = 1;
    grc->xlabeltext = "X & Y";
    const QString doc = svg();
    QString error;
    EXPECT_TRUE(wellformed(doc, &error)) << error.toStdString();
    const QStringList l = lines(doc);
    EXPECT_EQ(l.first(),
              "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" "
              "xmlns:xlink=\"http://www.w3.org/1999/xlink\" viewBox=\"0 0 520 440\" "
              "width=\"100%\" height=\"100%\">");
    EXPECT_EQ(l[1],
              "<rect width=\"400\" height=\"300\" x=\"60\" y=\"70\" stroke=\"black\" "
              "fill=\"none\"/>");
    EXPECT_EQ(l.last(), "</svg>");
    EXPECT_TRUE(doc.contains(">a&lt;b &amp; c&gt;d</text>"));
    EXPECT_TRUE(doc.contains(">X &amp; Y</text>"));
    EXPECT_TRUE(doc.endsWith("</svg>\r\n"));
    EXPECT_FALSE(grc->thumbnail.isNull());
    EXPECT_EQ(grc->thumbnail.size(), QSize(80, 80));
}

TEST_F(RenderTest, WhiteOnlyForSmallBitmapOrEmptyRange) {
    adddot(grc.get(), 2, 0xFFFF0000, 5, 5);
    bitmap = QImage(100, 400, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::black);
    EXPECT_TRUE(svg().isEmpty());
    EXPECT_TRUE(grc->thumbnail.isNull());
    EXPECT_EQ(bitmap.pixel(50, 200), 0xFFFFFFFFu);
    EXPECT_EQ(bitmap.pixel(0, 0), 0xFFFFFFFFu);

    bitmap = QImage(520, 440, QImage::Format_ARGB32_Premultiplied);
    grc->xscaleend = grc->xscalestart;
    EXPECT_TRUE(svg().isEmpty());
}

TEST_F(RenderTest, TitleOnlyWithoutLegend) {
    grc->title = "My title";
    EXPECT_EQ(linesWith(svg(), "My title"),
              QStringList{"<text x=\"260\" y=\"45\" font-size=\"11\" text-anchor=\"middle\" "
                          "fill=\"black\" font-family=\"Arial\">My title</text>"});
    grc->legend = true;
    EXPECT_TRUE(linesWith(svg(), "My title").isEmpty());
}

TEST_F(RenderTest, AxesOffDrawsNoDecorationsButTheFrame) {
    grc->legend = true;
    grc->legendstringlist = QStringList{"L1"};
    grc->legendcolors = TarrayCol{0, 0xFFFF0000};
    grc->colorscale = true;
    grc->xlabeltext = "xtitle";
    grc->axes = false;
    const QString doc = svg();
    EXPECT_TRUE(linesWith(doc, "<text").isEmpty()) << doc.toStdString();
    EXPECT_TRUE(linesWith(doc, "<line").isEmpty());
    EXPECT_EQ(linesWith(doc, "<rect").size(), 1);
}

TEST_F(RenderTest, OnlyTheLeftAxisWithoutFrameAndHorizontalAxis) {
    grc->frame = false;
    grc->nohorizaxis = true;
    const QStringList axislines = linesWith(svg(), "stroke-width=\"1\" stroke=\"black\"/>");
    EXPECT_TRUE(axislines.contains(
        "<line x1=\"60\" y1=\"70\" x2=\"60\" y2=\"370\" stroke-width=\"1\" stroke=\"black\"/>"));
    EXPECT_TRUE(linesWith(svg(), "x2=\"460\" y2=\"370\"").isEmpty());
    // Only y ticks: 11 of them, 5 pixels long, left of the axis.
    EXPECT_EQ(linesWith(svg(), "x1=\"55\"").size(), 11);
    EXPECT_TRUE(linesWith(svg(), "text-anchor=\"middle\"").isEmpty());
}

TEST_F(RenderTest, TicksIncludeTheEndOfTheRange) {
    // A range 0..10 with 11 ticks shows 0 to 10 on both axes (repeated addition would stop at 9).
    const QString doc = svg();
    EXPECT_EQ(linesWith(doc, "<text x=\"460\" y=\"386\"").value(0),
              "<text x=\"460\" y=\"386\" font-size=\"11\" text-anchor=\"middle\" fill=\"black\" "
              "font-family=\"Arial\">10</text>");
    EXPECT_EQ(linesWith(doc, "<text x=\"52\" y=\"74\"").value(0),
              "<text x=\"52\" y=\"74\" font-size=\"11\" text-anchor=\"end\" fill=\"black\" "
              "font-family=\"Arial\">10</text>");
    EXPECT_EQ(linesWith(doc, "text-anchor=\"middle\" fill=\"black\"").size(), 12);  // + title

    // 0..1 shows 0, 0.1 .. 1 with one decimal, a point even in a locale with a decimal comma.
    testkit::setLocale("de_DE");
    setranges(0, 1, 0, 1);
    const QString d1 = svg();
    EXPECT_EQ(linesWith(d1, ">0.3</text>").size(), 2);
    EXPECT_EQ(linesWith(d1, ">1.0</text>").size(), 2);
    // In the corner the y axis's 0.0 would touch the x axis's: it shows once.
    EXPECT_EQ(linesWith(d1, ">0.0</text>").size(), 1);
    for (const QString& t : linesWith(d1, "</text>"))
        EXPECT_FALSE(t.section('>', 1).contains(',')) << t.toStdString();
}

TEST_F(RenderTest, NoTicksWhenTickCountBelowTwo) {
    grc->mintick = 1;
    grc->xlabeltext = "xt";
    const QString doc = svg();
    EXPECT_TRUE(linesWith(doc, "y2=\"375\"").isEmpty());
    EXPECT_EQ(linesWith(doc, ">xt</text>").size(), 1);
}

TEST_F(RenderTest, AbsoluteYAndCentredAxes) {
    setranges(-10, 10, -10, 0);
    grc->absolutey = true;
    grc->centerAx = true;
    const QString doc = svg();
    // The y axis through x = 0 (pixel 260), the x axis through y = 0 (the top edge, row 70).
    EXPECT_EQ(linesWith(doc, "<line x1=\"260\" y1=\"70\" x2=\"260\" y2=\"370\"").size(), 1);
    EXPECT_EQ(linesWith(doc, "<line x1=\"60\" y1=\"70\" x2=\"460\" y2=\"70\"").size(), 1);
    // -10 at the bottom is labelled 10; the 0 tick is left out on centred axes.
    EXPECT_EQ(linesWith(doc, "<text x=\"252\" y=\"374\"").value(0).contains(">10</text>"), true);
    EXPECT_TRUE(linesWith(doc, ">0</text>").isEmpty());
}

TEST_F(RenderTest, LegendColumnsOfThree) {
    grc->legend = true;
    for (int i = 1; i <= 7; ++i) grc->legendstringlist << QString("L%1").arg(i);
    grc->legendcolors = TarrayCol(8, 0xFF0000FF);
    const QString doc = svg();
    struct Entry {
        int i;
        int x, y;
    } entries[] = {{1, 60, 16}, {3, 60, 40}, {4, 160, 16}, {6, 160, 40}, {7, 260, 16}};
    for (const Entry& e : entries) {
        const QString line = QString(
                                 "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" "
                                 "stroke-width=\"1\" stroke=\"rgb(0,0,255)\"/>")
                                 .arg(e.x)
                                 .arg(e.y)
                                 .arg(e.x + 20);
        EXPECT_TRUE(lines(doc).contains(line)) << e.i;
        const QString text = QString(
                                 "<text x=\"%1\" y=\"%2\" font-size=\"11\" "
                                 "text-anchor=\"leading\" fill=\"black\" "
                                 "font-family=\"Arial\">L%3</text>")
                                 .arg(e.x + 24)
                                 .arg(e.y + 4)
                                 .arg(e.i);
        EXPECT_TRUE(lines(doc).contains(text)) << e.i;
    }
}

// The legend's rows stand 12 pixels apart and its columns a quarter of the plot width apart
// wherever the texts fit, also with a font whose text box is taller than 12 pixels (DejaVu Sans
// at 11 pixels: 12.797). Letters 6 pixels wide on a bitmap 394 wide: columns (394 - 120)/4 =
// 68.5 apart, and "epsilon" (42) fits its column with its line and gap (20 + 4 + 42 = 66).
TEST_F(RenderTest, LegendRowsTwelveApartAndQuarterColumnsWhereTheTextsFit) {
    class TallTextMetrics : public GraphTextMetrics {
    public:
        QSizeF textSize(const QFont&, const QString& text) const override {
            return QSizeF(6.0 * text.size(), 12.797);
        }
    };
    setGraphTextMetrics(std::make_unique<TallTextMetrics>());
    freegraph(grc);
    bitmap = QImage(394, 300, QImage::Format_ARGB32_Premultiplied);
    grc = initgraph(&bitmap, nullptr, nullptr);
    setranges(0, 10, 0, 10);
    grc->legend = true;
    grc->legendstringlist =
        QStringList{"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta"};
    grc->legendcolors = TarrayCol(8, 0xFF0000FF);
    const QStringList doc = lines(svg());
    for (int i = 1; i <= 7; ++i) {
        const double x = 60 + (i - 1) / 3 * 68.5;
        const int y = 16 + (i - 1) % 3 * 12;
        const QString line = QString(
                                 "<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%2\" "
                                 "stroke-width=\"1\" stroke=\"rgb(0,0,255)\"/>")
                                 .arg(x)
                                 .arg(y)
                                 .arg(x + 20);
        EXPECT_TRUE(doc.contains(line)) << line.toStdString();
        const QString text =
            QString("<text x=\"%1\" y=\"%2\" font-size=\"11\" ").arg(x + 24).arg(y + 4);
        EXPECT_EQ(linesWith(svg(), text).size(), 1) << text.toStdString();
    }
}

TEST_F(RenderTest, CategoryLabelsCutTo20Characters) {
    grc->xlabels = true;
    grc->M = 1;
    grc->xlabelstringlist = QStringList{"ABCDEFGHIJKLMNOPQRSTUVWXY"};
    // Categories 200 pixels apart hold the 120-pixel text upright, centred under px(1) = 260.
    setranges(0, 2, 0, 10);
    EXPECT_EQ(
        linesWith(svg(), "ABCDE"),
        QStringList{"<text x=\"260\" y=\"383\" font-size=\"11\" fill=\"rgb(0,0,0)\" "
                    "font-family=\"Arial\" text-anchor=\"middle\">ABCDEFGHIJKLMNOPQRST</text>"});
    // 40 pixels apart it is turned by -90 at (px(1) - 5, 370 + width + 3); the 67 pixels below
    // the plot area hold 9 characters and the ellipsis (60 pixels): (95, 433).
    setranges(0, 10, 0, 10);
    EXPECT_EQ(linesWith(svg(), "ABCDE"),
              QStringList{QString("<text transform=\"translate(105,433),rotate(-90)\" "
                                  "font-size=\"11\" fill=\"rgb(0,0,0)\" font-family=\"Arial\">"
                                  "ABCDEFGHI%1</text>")
                              .arg(QChar(0x2026))});
    // Flipped: left of the plot area, ending at x = 57 within 55 pixels. Categories 30 pixels
    // apart hold two lines of 12: the first 9 characters (54 pixels) above py(1) = 340, the rest
    // shortened below it; each baseline 10 below its top.
    grc->flipaxes = true;
    const QString flipped = svg();
    EXPECT_EQ(linesWith(flipped, "ABCDE"),
              QStringList{"<text x=\"57\" y=\"338\" font-size=\"11\" fill=\"rgb(0,0,0)\" "
                          "font-family=\"Arial\" text-anchor=\"end\">ABCDEFGHI</text>"});
    EXPECT_EQ(linesWith(flipped, "JKLMN"),
              QStringList{QString("<text x=\"57\" y=\"350\" font-size=\"11\" fill=\"rgb(0,0,0)\" "
                                  "font-family=\"Arial\" text-anchor=\"end\">JKLMNOPQ%1</text>")
                              .arg(QChar(0x2026))});
    // 20 pixels apart: one line, shortened to 8 characters and the ellipsis.
    setranges(0, 10, 0, 15);
    EXPECT_EQ(linesWith(svg(), "ABCDE"),
              QStringList{QString("<text x=\"57\" y=\"353\" font-size=\"11\" fill=\"rgb(0,0,0)\" "
                                  "font-family=\"Arial\" text-anchor=\"end\">ABCDEFGH%1</text>")
                              .arg(QChar(0x2026))});
}

TEST_F(RenderTest, LayersInOrderAndUndrawnTags) {
    adddot(grc.get(), 3, 0xFF000003, 1, 1);
    adddot(grc.get(), 1, 0xFF000001, 1, 1);
    adddot(grc.get(), 4, 0xFF000004, 1, 1);  // never drawn, but counts for autoscale
    adddot(grc.get(), 0, 0xFF000000, 1, 1);
    adddot(grc.get(), 2, 0xFF000002, 1, 1);
    addtoplabel(grc.get(), 1, 1, 2, 0xFF000000, "not on tag 2");
    QStringList colours;
    for (const QString& l : objectlines()) colours << l.section("fill=\"", 1).section('"', 0, 0);
    EXPECT_EQ(colours, (QStringList{"rgb(0,0,0)", "rgb(0,0,1)", "rgb(0,0,2)", "rgb(0,0,3)"}));
}

TEST_F(RenderTest, PointSymbols) {
    addsquare(grc.get(), 2, 0xFFFF0000, 5, 5);
    adddot(grc.get(), 2, 0xFFFF0000, 10, 0);            // on the range's corner: drawn
    adddot(grc.get(), 2, 0xFFFF0000, 10.000000001, 5);  // a hair outside: not drawn
    addcross(grc.get(), 2, 0xFF0000FF, 5, 5);
    addfilledtri(grc.get(), 2, 0xFF0000FF, 5, 5);
    addtriangle(grc.get(), 2, 0xFF0000FF, 5, 5);
    addfilldiamond(grc.get(), 2, 0xFF0000FF, 5, 5);
    addoval(grc.get(), 2, 0xFF0000FF, 5, 5);
    addbar(grc.get(), 2, 0xFF0000FF, 5, 5);
    EXPECT_EQ(objectlines(),
              (QStringList{
                  "<rect width=\"6\" height=\"6\" x=\"257\" y=\"217\" stroke=\"rgb(255,0,0)\" "
                  "fill=\"none\"/>",
                  "<circle cx=\"460\" cy=\"370\" r=\"3\" fill=\"rgb(255,0,0)\" stroke=\"none\"/>",
                  "<path d=\"M 257 220 L 263 220 M 260 217 L 260 223\" stroke-width=\"1\" "
                  "stroke=\"rgb(0,0,255)\"/>",
                  "<path d=\"M 260 217.402 L 257 222.598 263 222.598\" fill=\"rgb(0,0,255)\" "
                  "stroke=\"none\"/>",
                  "<path d=\"M 260 217.402 L 257 222.598 263 222.598 260 217.402\" "
                  "stroke=\"rgb(0,0,255)\" fill=\"none\"/>",
                  "<path d=\"M 260 217 L 257 220 260 223 263 220\" fill=\"rgb(0,0,255)\" "
                  "stroke=\"none\"/>",
                  "<ellipse cx=\"260\" cy=\"220\" rx=\"3\" ry=\"1.5\" stroke=\"rgb(0,0,255)\" "
                  "fill=\"none\"/>",
                  "<rect width=\"3\" height=\"6\" x=\"258.5\" y=\"217\" fill=\"rgb(0,0,255)\" "
                  "stroke=\"none\"/>"}));
}

TEST_F(RenderTest, PointSymbolsSwitchAndColorsOff) {
    addstar(grc.get(), 2, 0xFFFF0000, 5, 5);
    grc->pointsymbols = true;
    grc->colors = false;
    EXPECT_EQ(objectlines(), QStringList{"<circle cx=\"260\" cy=\"220\" r=\"3\" "
                                         "fill=\"rgb(0,0,0)\" stroke=\"none\"/>"});
}

TEST_F(RenderTest, PicturesAreDrawnButNotExported) {
    QImage picture(24, 24, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QImage* pictures[8] = {&picture};
    setSymbolPictures(pictures);
    addsymbol(grc.get(), 2, "Image 1", 5, 5, 0xFF000000);
    ASSERT_EQ(grc->grobjects.size(), 1u);
    EXPECT_EQ(grc->grobjects[0]->otyp, otype::Image);
    EXPECT_EQ(grc->grobjects[0]->symbol, 1);
    grc->pointsymbols = true;  // pictures ignore the switch
    EXPECT_TRUE(objectlines().isEmpty());
    // Drawn 12 x 12 (a third of its size per unit of symbol size 1.5) centred on (260, 220).
    EXPECT_EQ(qRed(bitmap.pixel(260, 220)), 255);
    EXPECT_EQ(qGreen(bitmap.pixel(260, 220)), 0);
    EXPECT_EQ(bitmap.pixel(260, 228), 0xFFFFFFFFu);
    setSymbolPictures(nullptr);
}

// Printed (through a recorded picture, as Print draws a window), the point symbols are drawn as
// shapes: the PDF holds no image however many points there are. A picture symbol stays the
// image it is.
TEST_F(RenderTest, PrintedSymbolsAreShapesAndPicturesStayImages) {
    const QStringList names = {"Dot",         "Plus",        "Square",        "X",
                               "Triangle",    "O",           "Diamond",       "Dash",
                               "Bar",         "Fill square", "Star",          "Oval",
                               "Fill triang", "Inv. triang", "Fill inv. tri", "Fill diamond"};
    for (int i = 0; i < 150; ++i)
        addsymbol(grc.get(), 2, names[i % names.size()], 0.5 + (i % 15) * 0.6, 0.5 + (i / 15) * 0.9,
                  i % 2 ? 0xFF0000FF : 0xFFFF0000);
    TPaintBox box(nullptr, bitmap.size());
    box.resize(bitmap.size());
    box.paintVectors = [this](QPainter& p) { return paintgraph(grc.get(), p); };
    QTemporaryDir dir;
    const QString pdf = dir.filePath("graph.pdf");
    auto imagesPrinted = [&] {
        dialogs().answer(pdf);
        printWidgetPicture(&box);
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly)) return -1;
        return int(
            QString::fromLatin1(f.readAll()).count(QRegularExpression("/Subtype\\s*/Image")));
    };
    EXPECT_EQ(imagesPrinted(), 0);

    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QImage* pictures[8] = {&picture};
    setSymbolPictures(pictures);
    addsymbol(grc.get(), 2, "Image 1", 5, 5, 0xFF000000);
    EXPECT_GE(imagesPrinted(), 1);
    setSymbolPictures(nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(RenderTest, LinesClippedDashedAndSkipped) {
    addline(grc.get(), 1, 0xFF000000, 5, 5, 15, 5, TStrokeDash::Dash);    // cut at x = 10
    addline(grc.get(), 1, 0xFF000000, 1, 11, 9, 12, TStrokeDash::Solid);  // wholly above
    addline(grc.get(), 1, 0xFF000000, missing, 1, 2, 3, TStrokeDash::Solid);
    EXPECT_EQ(grc->grobjects.size(), 2u);
    EXPECT_EQ(objectlines(),
              (QStringList{"<line x1=\"260\" y1=\"220\" x2=\"460\" y2=\"220\" stroke-width=\"1\" "
                           "stroke=\"rgb(0,0,0)\"",
                           " stroke-dasharray=\"5,5\"", "/>"}));
}

TEST_F(RenderTest, ErrorBarsAreNotClipped) {
    setranges(0, 10, 0, 2);
    addvertbarline(grc.get(), 1, 0xFF000000, 1, 3, 2);    // reaches beyond the top
    addhoribarline(grc.get(), 1, 0xFF000000, 11, 12, 1);  // wholly right of the range
    grc->penwidth = 2;
    EXPECT_EQ(objectlines(),
              QStringList{"<path d=\"M 140 220 L 140 -80 M 137 220 L 143 220 M 137 -80 L 143 -80\" "
                          "stroke=\"rgb(0,0,0)\" fill=\"none\" stroke-width=\"2\"/>"});
}

TEST_F(RenderTest, PolylineDropsOutsideVerticesAndSplitsLongPaths) {
    addpolyline(grc.get(), TarrayD{0, 1, 5, 9}, TarrayD{0, 1, 20, 1}, 1, 0xFF000000,
                TStrokeDash::Solid, false);
    EXPECT_EQ(objectlines(), QStringList{"<path d=\"M 100 340 L 420 340\" stroke=\"rgb(0,0,0)\" "
                                         "fill=\"none\" stroke-width=\"1\"/>"});

    cleargraph(grc.get());
    setranges(0, 70000, 0, 10);
    TarrayD x = newVector(70000), y = newVector(70000, 5);
    for (int i = 1; i <= 70000; ++i) x[i] = i - 1;
    addpolyline(grc.get(), x, y, 1, 0xFF000000, TStrokeDash::Solid, false);
    const QStringList paths = objectlines();
    ASSERT_EQ(paths.size(), 3);
    auto vertices = [](const QString& p) {
        return (p.section('"', 1, 1).split(' ', Qt::SkipEmptyParts).size() - 2) / 2;  // less M, L
    };
    EXPECT_EQ(vertices(paths[0]), 30001);  // vertices 0 .. 30000
    EXPECT_EQ(vertices(paths[1]), 30002);  // 30000 .. 60001
    EXPECT_EQ(vertices(paths[2]), 9999);   // 60001 .. 69999
}

TEST_F(RenderTest, PolygonFill) {
    auto poly = [&](TAlphaColor fill) {
        grc->grobjects.push_back(std::make_unique<grobject>());
        grobject& o = *grc->grobjects.back();
        o.otyp = otype::Polygon;
        o.tag = 0;
        o.Color = 0xFFFF0000;
        o.fillColor = fill;
        o.pointlistx = {0, 1, 1};
        o.pointlisty = {0, 0, 1};
    };
    poly(0);
    const QString expectNone =
        "<path d=\"M 60 370 L 100 370 100 340 60 370\" "
        "stroke=\"rgb(255,0,0)\" fill=\"none\" stroke-width=\"1\" "
        "fill-opacity=\"1\"/>";
    EXPECT_EQ(objectlines(), QStringList{expectNone});
    grc->filledpoly = true;
    EXPECT_TRUE(objectlines().value(0).endsWith(
        "fill=\"rgb(255,0,0)\" stroke-width=\"1\" fill-opacity=\"0.25\"/>"));
    cleargraph(grc.get());
    poly(0xFF00FF00);
    grc->colors = false;  // the fill turns grey: (0 + 255 + 0) / 3 = 85
    EXPECT_TRUE(objectlines().value(0).contains("stroke=\"rgb(0,0,0)\" fill=\"rgb(85,85,85)\""));
}

TEST_F(RenderTest, RectangleClampedToTheRange) {
    setranges(0, 10, -3, 3);
    addrec(grc.get(), 1, 0xFF0000FF, 1, 0, 2, -5);
    addrec(grc.get(), 1, 0, 3, 0, 4, 1);  // no colour: not filled
    EXPECT_EQ(objectlines(),
              (QStringList{"<rect width=\"40\" height=\"150\" x=\"100\" y=\"220\" "
                           "fill=\"rgb(0,0,255)\" stroke=\"black\" stroke-width=\"1\"/>",
                           "<rect width=\"40\" height=\"50\" x=\"180\" y=\"170\" fill=\"none\" "
                           "stroke=\"black\" stroke-width=\"1\"/>"}));
}

TEST_F(RenderTest, SectorsAndTheirLabels) {
    addsector(grc.get(), 1, 0xFF00FFFF, 0, 200, 7.9, 5, 5, TStrokeDash::Solid, false, true);
    ASSERT_EQ(grc->grobjects.size(), 2u);
    EXPECT_EQ(grc->grobjects[0]->text, "7");
    const grobject& label = *grc->grobjects[1];
    EXPECT_EQ(label.otyp, otype::Txt);
    EXPECT_EQ(label.text, "7");
    EXPECT_EQ(label.Color, 0xFF000000u);
    EXPECT_NEAR(label.x1, 5 + 0.8 * 7.9 * std::cos(100 * M_PI / 180), 1e-12);
    EXPECT_NEAR(label.y1, 5 + 0.8 * 7.9 * std::sin(100 * M_PI / 180), 1e-12);

    setranges(0, 20, 0, 20);  // 20 pixels per unit in x, 15 in y
    cleargraph(grc.get());
    addsector(grc.get(), 1, 0xFF00FFFF, 0, 200, 4, 10, 10, TStrokeDash::Solid, false, false);
    addsector(grc.get(), 1, 0xFF00FFFF, 0, 179.9, 4, 10, 10, TStrokeDash::Solid, false, false);
    const QStringList l = objectlines();
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[0], "<path d=\"M 260 220 L 340 220 A 80 60 0 ");
    EXPECT_EQ(l[1], "1");
    EXPECT_TRUE(l[2].startsWith(" 0 184.8245")) << l[2].toStdString();
    EXPECT_TRUE(
        l[2].endsWith(" z\" fill=\"rgb(0,255,255)\" stroke=\"black\" stroke-width=\"1\"/>"));
    EXPECT_EQ(l[4], "0");
}

TEST_F(RenderTest, BubblesArcsAndEllipses) {
    addbubble(grc.get(), 0xFF0000FF, 0, 5, 5, 1);
    addarc(grc.get(), 1, 0xFFFF0000, 0, M_PI / 2, 2);
    addellipse(grc.get(), 0, 0xFF000000, 5, 5, 2, 1, M_PI / 2, TStrokeDash::Solid, 0);
    addellipse(grc.get(), 0, 0xFF000000, 5, 5, 2, 1, -3 * M_PI / 2, TStrokeDash::Dash, 0);
    addellipse(grc.get(), 0, 0xFF000000, -5, 5, 2, 1, M_PI / 2, TStrokeDash::Solid, 0);  // left
    const QStringList l = objectlines();
    ASSERT_EQ(l.size(), 6) << l.join("\n").toStdString();
    // The ellipses come first (layer 0); each line of the same element.
    const QString head =
        "<ellipse cx=\"0\" cy=\"0\" rx=\"2\" ry=\"1\" "
        "transform=\"translate(60,370),scale(40,-30),translate(5,5),"
        "rotate(90,0,0)\" stroke-width=\"0.025\" stroke=\"rgb(0,0,0)\" "
        "fill-opacity=\"0.25\" fill=\"none\"";
    EXPECT_EQ(l[0], head);
    EXPECT_EQ(l[1], "/>");
    EXPECT_EQ(l[2], head);  // -3 pi / 2 is drawn as pi / 2
    EXPECT_EQ(l[3], " stroke-dasharray=\"0.125,0.125\"");
    EXPECT_EQ(l[4], "/>");
    // The bubble writes no line end; the arc follows on its line.
    EXPECT_EQ(l[5],
              "<circle cx=\"260\" cy=\"220\" r=\"40\" stroke=\"rgb(0,0,255)\" fill=\"none\" "
              "stroke-width=\"1\" fill-opacity=\"1\"/>"
              "<path d=\"M 140 370 A 80 80 0 0 0 60 290\" fill=\"none\" "
              "stroke=\"rgb(255,0,0)\" stroke-width=\"1\"/>");
}

TEST_F(RenderTest, ConfidenceEllipseFollowsTheLevel) {
    addellipse(grc.get(), 0, 0xFF000000, 5, 5, 4, 1, 0, TStrokeDash::Solid, 10);
    auto rx = [&] {
        return objectlines().value(0).section("rx=\"", 1).section('"', 0, 0).toDouble();
    };
    EXPECT_NEAR(rx(), 6.334882, 1e-5);  // R: sqrt(qf(0.95, 2, 8) * 18 / 8 * 4)
    grc->ellipselevel = 50;
    EXPECT_NEAR(rx(), 2.609877, 1e-5);  // R: sqrt(qf(0.5, 2, 8) * 18 / 8 * 4)
    grc->filledpoly = true;
    EXPECT_TRUE(objectlines().value(0).contains("fill-opacity=\"0.25\" fill=\"rgb(0,0,0)\""));
}

TEST_F(RenderTest, Texts) {
    addtext(grc.get(), 2, 0xFF0000FF, 5, 5, "shown", true);
    addtext(grc.get(), 2, 0xFF0000FF, 5, 5, "hidden", false);
    addtextright(grc.get(), 2, 0xFF0000FF, 5, 5, "right", true);
    addtextrot(grc.get(), 2, 0xFF000000, 5, 5, "rot");
    addtext(grc.get(), 2, 0xFF0000FF, 10, 10, "edge", true);
    grc->vertfontrotation = 0;
    const QStringList l = objectlines();
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0],
              "<text x=\"264\" y=\"226\" font-size=\"11\" fill=\"rgb(0,0,255)\" "
              "font-family=\"Arial\">shown</text>");
    EXPECT_EQ(l[1],
              "<text x=\"260\" y=\"230\" font-size=\"11\" fill=\"rgb(0,0,255)\" "
              "font-family=\"Arial\" text-anchor=\"end\">right</text>");
    EXPECT_EQ(l[2],
              "<text transform=\"translate(270,220),rotate(0)\" font-size=\"11\" "
              "fill=\"rgb(0,0,0)\" font-family=\"Arial\">rot</text>");
    EXPECT_TRUE(l[3].contains(">edge</text>"));
}

TEST_F(RenderTest, TopLabels) {
    addtoplabel(grc.get(), 2, 3, 10, 0xFF000000, "ABCDEFGHIJKLMNOPQRSTUVWX");
    addtoplabel(grc.get(), 1, 3, 2, 0xFF000000, "never");
    EXPECT_EQ(objectlines(),
              QStringList{"<text transform=\"translate(264,62),rotate(-90)\" font-size=\"11\" "
                          "fill=\"rgb(0,0,0)\" font-family=\"Arial\">ABCDEFGHIJKLMNOPQR</text>"});
}

TEST_F(RenderTest, GridOnWholeDecimalUnits) {
    setranges(0, 1, 0, 1);
    grc->grid = true;
    const QStringList grid = linesWith(svg(), "stroke-dasharray=\"5,5\" />");
    ASSERT_EQ(grid.size(), 20);  // 0.1 .. 1.0 on each axis, not 0
    EXPECT_EQ(grid[0],
              "<line x1=\"100\" y1=\"70\" x2=\"100\" y2=\"370\" stroke-width=\"1\" "
              "stroke=\"gray\" stroke-dasharray=\"5,5\" />");
    grc->polargrid = true;
    EXPECT_TRUE(linesWith(svg(), "stroke=\"gray\"").isEmpty());
}

TEST_F(RenderTest, ColourBar) {
    grc->colorscale = true;
    grc->colorscalemin = 0;
    grc->colorscalemax = 3;
    grc->colorscheme = 1;
    const QString doc = svg();
    // Bar height e = 300 / 3 = 100, bottom row c = (100 + 440) / 2 = 270.
    EXPECT_EQ(linesWith(doc, "stroke-width=\"1.2\"").size(), 100);
    EXPECT_EQ(linesWith(doc, "<line x1=\"465\" y1=\"269\"").value(0),
              "<line x1=\"465\" y1=\"269\" x2=\"475\" y2=\"269\" stroke-width=\"1.2\" "
              "stroke=\"rgb(255,255,255)\"/>");
}

// The colour bar carries four labels: min, 2/3 min + 1/3 max, 1/3 min + 2/3 max and max, in
// general format with 3 significant digits, at the bottom row c of the bar and a third, two
// thirds and all of its height e above it (SVG y = row + 3). Values by hand, e.g. 3.25E-9 ..
// 2.13E-7: 2/3 * 3.25E-9 + 1/3 * 2.13E-7 = 7.3167E-8, 1/3 * 3.25E-9 + 2/3 * 2.13E-7 = 1.4308E-7.
TEST_F(RenderTest, ColourBarLabelsAreTheRangeInThirds) {
    struct Case {
        double lo, hi;
        int height;          // of the bitmap
        QStringList labels;  // bottom to top
    };
    const Case cases[] = {
        {0, 3, 440, {"0", "1", "2", "3"}},
        {3.25e-9, 2.13e-7, 440, {"3.25E-9", "7.32E-8", "1.43E-7", "2.13E-7"}},
        {0, 2.1e-7, 440, {"0", "7E-8", "1.4E-7", "2.1E-7"}},
        {-1, 1, 440, {"-1", "-0.333", "0.333", "1"}},
        {0, 123456, 440, {"0", "4.12E4", "8.23E4", "1.23E5"}},
        {0.0001, 0.0123, 440, {"0.0001", "0.00417", "0.00823", "0.0123"}},
        {5, 5, 440, {"5", "5", "5", "5"}},
        {0, 3, 200, {"0", "1", "2", "3"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.lo << " .. " << k.hi << " on " << k.height);
        bitmap = QImage(520, k.height, QImage::Format_ARGB32_Premultiplied);
        updatescale(grc.get());
        grc->colorscale = true;
        grc->colorscalemin = k.lo;
        grc->colorscalemax = k.hi;
        const QStringList lines = linesWith(svg(), "text-anchor=\"leading\"");
        QStringList texts;
        for (const QString& l : lines) texts << l.section('>', 1, 1).section('<', 0, 0);
        EXPECT_EQ(texts, k.labels);
        // e = (H - 140) / 3 and c = (e + H) / 2: H 440 gives e 100, c 270; H 200 gives 20, 110.
        const double e = (k.height - 140) / 3.0, c = (e + k.height) / 2;
        for (int i = 0; i < lines.size(); ++i) {
            static const QRegularExpression y(" y=\"([^\"]+)\"");
            EXPECT_NEAR(y.match(lines[i]).captured(1).toDouble(), c - i * e / 3 + 3, 1e-9) << i;
        }
    }
}

// Each colour bar label starts right of the bar's right edge and ends inside the picture, and the
// bar stays 5 pixels clear of the plot area (this fixture's text is 6 pixels a character).
// Labels of up to 7 characters fit the 42 pixels right of the bar; a wider one widens the
// picture's right margin of 60 by what is missing, and the plot area, its frame, the axis and
// the data-to-pixel mapping end that much further left. "-8.67E-10" is 54 pixels: right margin
// 60 + 12 = 72, plot area 60 .. 448, bar 453 .. 463, labels from 466 to at most 520.
TEST_F(RenderTest, ColourBarLabelsStandRightOfTheBarInsideThePicture) {
    const struct {
        double lo, hi;
        double plotright;
    } cases[] = {{0, 3, 460},
                 {3.25e-9, 2.13e-7, 460},
                 {8.67e-10, 1.3e-9, 454},
                 {-8.67e-10, 1.3e-9, 448},
                 {-1.23e-100, 1, 442}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.lo << " .. " << k.hi);
        grc->colorscale = true;
        grc->colorscalemin = k.lo;
        grc->colorscalemax = k.hi;
        const QString doc = svg();
        static const QRegularExpression number(" (x|x1|x2|width)=\"([^\"]+)\"");
        // The frame is the plot area.
        const QString frame = linesWith(doc, "<rect ").value(0);
        const double plotright = 60 + number.match(frame).captured(2).toDouble();
        EXPECT_EQ(plotright, k.plotright) << frame.toStdString();
        double barleft = 1e9, barright = -1e9;
        for (const QString& l : linesWith(doc, "stroke-width=\"1.2\"")) {
            auto m = number.globalMatch(l);
            while (m.hasNext()) {
                const auto x = m.next();
                const double v = x.captured(2).toDouble();
                barleft = std::min(barleft, v);
                barright = std::max(barright, v);
            }
        }
        EXPECT_EQ(barleft, plotright + 5);
        EXPECT_EQ(barright - barleft, 10);
        const QStringList labels = linesWith(doc, "text-anchor=\"leading\"");
        ASSERT_EQ(labels.size(), 4);
        for (const QString& l : labels) {
            const double x = number.match(l).captured(2).toDouble();
            const double width = 6.0 * l.section('>', 1, 1).section('<', 0, 0).size();
            EXPECT_GT(x, barright) << l.toStdString();
            EXPECT_LE(x + width, 520) << l.toStdString();
        }
        // The x range 0 .. 10 spans the plot area: its end, tick and all, at the right edge.
        double x = 10, y = 0;
        toscreen(grc.get(), x, y);
        EXPECT_EQ(x, plotright);
        const QString tick = QStringLiteral("<line x1=\"%1\" y1=\"370\" x2=\"%1\" y2=\"375\"")
                                 .arg(graphdraw::num(plotright));
        EXPECT_EQ(linesWith(doc, tick).size(), 1) << tick.toStdString();
    }
}

// A colour scale whose end could not be computed labels it "?", never "-INF"; the tick texts
// of the axes take the same road.
TEST_F(RenderTest, ColourBarAndTicksNeverShowNonFiniteNumbers) {
    const struct {
        double lo, hi;
    } cases[] = {{-INFINITY, 1}, {0, INFINITY}, {NAN, 1}, {-INFINITY, INFINITY}};
    for (const auto& c : cases) {
        grc->colorscale = true;
        grc->colorscalemin = c.lo;
        grc->colorscalemax = c.hi;
        const QString doc = svg();
        const QStringList labels = linesWith(doc, "text-anchor=\"leading\"");
        ASSERT_EQ(labels.size(), 4) << c.lo << " " << c.hi;
        // The end that is not a number and every label between the two ends.
        EXPECT_EQ(labels.filter(">?</text").size(),
                  std::isfinite(c.lo) || std::isfinite(c.hi) ? 3 : 4)
            << c.lo << " " << c.hi;
        EXPECT_FALSE(doc.contains("NAN") || doc.contains("INF") || doc.contains("nan") ||
                     doc.contains("inf"))
            << c.lo << " " << c.hi;
    }
    for (double v : {double(NAN), double(INFINITY), -double(INFINITY)})
        EXPECT_EQ(graphdraw::ticktext(v, 2), "?") << v;
}

TEST_F(RenderTest, TernaryLabelsReplaceTheAxes) {
    grc->ternary = true;
    grc->ternarylabel1 = "A";
    grc->ternarylabel2 = "B";
    grc->ternarylabel3 = "C";
    const QStringList texts = linesWith(svg(), "<text");
    EXPECT_EQ(texts, (QStringList{"<text x=\"260\" y=\"74\" font-size=\"11\" fill=\"rgb(0,0,0)\" "
                                  "font-family=\"Arial\" text-anchor=\"middle\">A</text>",
                                  "<text x=\"60\" y=\"373\" font-size=\"11\" fill=\"rgb(0,0,0)\" "
                                  "font-family=\"Arial\" text-anchor=\"end\">B</text>",
                                  "<text x=\"460\" y=\"373\" font-size=\"11\" fill=\"rgb(0,0,0)\" "
                                  "font-family=\"Arial\">C</text>"}));
}

TEST_F(RenderTest, SaveSvgFileAndReportFailure) {
    adddot(grc.get(), 2, 0xFFFF0000, 5, 5);
    QTemporaryDir dir;
    const QString path = dir.filePath("g.svg");
    QString error;
    ASSERT_TRUE(savegraphsvg(grc.get(), path, &error));
    EXPECT_FALSE(grc->svg);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString doc = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(wellformed(doc));
    EXPECT_TRUE(doc.contains("<circle cx=\"260\" cy=\"220\" r=\"3\""));

    EXPECT_FALSE(savegraphsvg(grc.get(), dir.filePath("missing/folder/g.svg"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(grc->svg);
    EXPECT_FALSE(grc->svgfile.isOpen());
}

// Objects with undefined or infinite coordinates (from a computation gone wrong) are skipped
// one by one; the rest of the graph is drawn and the document holds numbers only.
TEST_F(RenderTest, UndefinedCoordinatesAreNeverDrawn) {
    const double bad[] = {NAN, INFINITY, -INFINITY};
    for (double v : bad) {
        for (int k = 0; k < 16; ++k) addsymbol(grc.get(), 2, symbolname(k), v, 5, 0xFF000000);
        adddot(grc.get(), 2, 0xFF000000, 5, v);
        addline(grc.get(), 1, 0xFF000000, 1, 1, v, 9);
        addline(grc.get(), 1, 0xFF000000, v, v, 9, 9);
        addhoribarline(grc.get(), 1, 0xFF000000, v, 9, 5);
        addvertbarline(grc.get(), 1, 0xFF000000, 1, v, 5);
        addrec(grc.get(), 1, 0xFF000000, 1, 1, v, 4);
        addarc(grc.get(), 1, 0xFF000000, 0, v, 3);
        addsector(grc.get(), 1, 0xFF00FFFF, 0, 120, v, 5, 5, TStrokeDash::Solid, false, true);
        addbubble(grc.get(), 0xFF000000, 0xFF00FF00, 3, 3, v);
        addellipse(grc.get(), 0, 0xFF000000, 5, 5, v, 1, 0.3, TStrokeDash::Dash, 0);
        addellipse(grc.get(), 0, 0xFF000000, 5, 5, 1, 1, v, TStrokeDash::Solid, 0);
        addtext(grc.get(), 2, 0xFF000000, v, 2, "t", true);
        addtextright(grc.get(), 2, 0xFF000000, 2, v, "r", true);
        addtextrot(grc.get(), 2, 0xFF000000, v, 8, "rot");
        addpolyline(grc.get(), TarrayD{0, 1, v, 3}, TarrayD{0, 1, 2, 3}, 1, 0xFF000000,
                    TStrokeDash::Solid, false);
        grobject& poly = *grc->grobjects.emplace_back(std::make_unique<grobject>());
        poly.otyp = otype::Polygon;
        poly.pointlistx = {1, v, 3};
        poly.pointlisty = {1, 2, 1};
    }
    adddot(grc.get(), 2, 0xFFFF0000, 5, 5);
    grc->filledpoly = true;
    const QString doc = svg();
    EXPECT_TRUE(wellformed(doc));
    EXPECT_FALSE(doc.contains("NAN") || doc.contains("INF") || doc.contains("nan") ||
                 doc.contains("inf"));
    EXPECT_EQ(linesWith(doc, "<circle cx=\"260\" cy=\"220\" r=\"3\"").size(), 1);
    // The polyline keeps its defined vertices.
    EXPECT_EQ(linesWith(doc, "<path d=\"M 100 340 L 180 280\"").size(), 3);
    EXPECT_EQ(qRed(bitmap.pixel(260, 220)), 255);
}

// A graph that cannot be drawn writes no file, and an existing file keeps its contents; the
// reason names the file.
TEST_F(RenderTest, NoFileFromAGraphThatCannotBeDrawn) {
    adddot(grc.get(), 2, 0xFFFF0000, 5, 5);
    QTemporaryDir dir;
    const QString path = dir.filePath("g.svg");
    struct Case {
        double xs, xe, ys, ye;
        QString problem;
    } cases[] = {
        {5, 5, 0, 10, "X start must be less than X end"},
        {0, 10, 10, 0, "Y start must be less than Y end"},
        {-1e308, 1e308, 0, 10, "The x range is too wide to draw"},
    };
    for (const Case& c : cases) {
        setranges(c.xs, c.xe, c.ys, c.ye);
        QString error;
        EXPECT_FALSE(savegraphsvg(grc.get(), path, &error));
        EXPECT_EQ(error, "Cannot write file \"" + path + "\". " + c.problem);
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_FALSE(grc->svg);
        EXPECT_EQ(graphproblem(grc.get()), c.problem);
    }
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    QString error;
    EXPECT_FALSE(savegraphsvg(grc.get(), path, &error));
    EXPECT_EQ(QFileInfo(path).size(), 3);
    // The picture shows the reason in place of the graph.
    drawgraph(grc.get());
    bool inked = false;
    for (int x = 0; x < bitmap.width() && !inked; ++x)
        for (int y = 0; y < bitmap.height() && !inked; ++y)
            inked = bitmap.pixel(x, y) != 0xFFFFFFFFu;
    EXPECT_TRUE(inked);
    setranges(0, 10, 0, 10);
    EXPECT_TRUE(savegraphsvg(grc.get(), path, &error));
    EXPECT_GT(QFileInfo(path).size(), 100);
}

// A display list whose only objects are polylines without vertices has no extent: autoscale
// leaves start above end on both axes, the picture is the white background alone (no axes, no
// frame, no message), and the graph is exported as nothing.
TEST_F(RenderTest, PolylinesWithoutVerticesDrawTheBackgroundAlone) {
    grc->axes = true;
    grc->frame = true;
    grc->title = "Empty";
    addpolyline(grc.get(), TarrayD{0}, TarrayD{0}, 1, 0xFF000000, TStrokeDash::Solid, false);
    addpolyline(grc.get(), TarrayD{0}, TarrayD{0}, 0, 0xFFFF0000, TStrokeDash::Dash, true);
    autoscale(grc.get(), true, true);
    EXPECT_EQ(grc->xscalestart, 1e30);
    EXPECT_EQ(grc->xscaleend, -1e30);
    EXPECT_EQ(grc->yscalestart, 1e30);
    EXPECT_EQ(grc->yscaleend, -1e30);
    bitmap.fill(Qt::black);
    drawgraph(grc.get());
    for (int x = 0; x < bitmap.width(); ++x)
        for (int y = 0; y < bitmap.height(); ++y)
            ASSERT_EQ(bitmap.pixel(x, y), 0xFFFFFFFFu) << x << " " << y;
    QTemporaryDir dir;
    QString error;
    // The exported SVG is the empty picture too: the document element and nothing in it.
    ASSERT_TRUE(savegraphsvg(grc.get(), dir.filePath("g.svg"), &error)) << error.toStdString();
    QFile svg(dir.filePath("g.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<svg ")));
    EXPECT_TRUE(text.trimmed().endsWith(QStringLiteral("></svg>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<text")));
    // Points added later give the graph its ranges again.
    addline(grc.get(), 1, 0xFF00FF00, 1, 2, 3, 4, TStrokeDash::Solid);
    autoscale(grc.get(), false, false);
    EXPECT_EQ(grc->xscalestart, 1);
    EXPECT_EQ(grc->yscaleend, 4);
    EXPECT_TRUE(graphproblem(grc.get()).isEmpty());
}

// A printer draws the graph with its own painter: the same picture as the bitmap, pixel for
// pixel when that painter is another bitmap's; nothing for a graph that cannot be drawn.
TEST_F(RenderTest, PaintgraphDrawsWhatDrawgraphDraws) {
    adddot(grc.get(), 2, 0xFFFF0000, 5, 5);
    addline(grc.get(), 1, 0xFF00FF00, 1, 1, 9, 9, TStrokeDash::Dash);
    addtext(grc.get(), 2, 0xFF0000FF, 2, 2, "label", true);
    grc->xlabeltext = "Frequency";
    grc->axes = true;
    drawgraph(grc.get());
    QImage other(bitmap.size(), bitmap.format());
    other.fill(Qt::black);
    {
        QPainter p(&other);
        EXPECT_TRUE(paintgraph(grc.get(), p));
    }
    EXPECT_EQ(other, bitmap);

    setranges(3, 3, 0, 10);
    QPainter p(&other);
    EXPECT_FALSE(paintgraph(grc.get(), p));
}
