// Placement of the graph's own texts, measured with the real font that draws them: tick labels,
// axis titles, legends, category labels and ternary corner labels never overlap each other and
// never cross the bitmap's edge; where they fit, the designed positions and ticks stay.
#include <QFontMetricsF>
#include <QImage>
#include <functional>
#include <memory>

#include "graphics/graphUnit.h"
#include "support/testkit.h"
#include "support/textboxes.h"

namespace {

class GraphLayoutTest : public VornTest {
protected:
    // A graph of W x H pixels with the given ranges, set up by `setup`, rendered to SVG.
    QString render(int W, int H, double xs, double xe, double ys, double ye,
                   const std::function<void(grcontext*)>& setup) {
        bitmap = QImage(W, H, QImage::Format_ARGB32_Premultiplied);
        grc = initgraph(&bitmap, nullptr, nullptr);
        grc->xscalestart = xs;
        grc->xscaleend = xe;
        grc->yscalestart = ys;
        grc->yscaleend = ye;
        if (setup) setup(grc.get());
        updatescale(grc.get());
        QString s;
        grc->svg = true;
        grc->svgfile.openString(&s);
        drawgraph(grc.get());
        grc->svgfile.close();
        freegraph(grc);
        return s;
    }
    static QStringList texts(const QString& svg) {
        QStringList t;
        for (const testkit::TextBox& b : testkit::svgTextBoxes(svg)) t << b.text;
        return t;
    }
    QImage bitmap;
    grcontextP grc;
};

QStringList names(const QString& stem, int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << stem + QString::number(i);
    return l;
}

// The 30 species of vegan's dune data (names as the data set abbreviates them).
const QStringList duneSpecies = {
    "Achimill", "Agrostol", "Airaprae", "Alopgeni", "Anthodor", "Bellpere", "Bromhord", "Chenalbu",
    "Cirsarve", "Comapalu", "Eleopalu", "Elymrepe", "Empenigr", "Hyporadi", "Juncarti", "Juncbufo",
    "Lolipere", "Planlanc", "Poaprat",  "Poatriv",  "Ranuflam", "Rumeacet", "Sagiproc", "Salirepe",
    "Scorautu", "Trifprat", "Trifrepe", "Vicilath", "Bracruta", "Callcusp"};

void legendOf(grcontext* g, const QStringList& entries) {
    g->legend = true;
    g->legendstringlist = entries;
    g->legendcolors = TarrayCol(std::size_t(entries.size() + 1), 0xFF0000FF);
}

void categories(grcontext* g, const QStringList& labels, bool flip) {
    g->xlabels = true;
    g->flipaxes = flip;
    g->M = int(labels.size());
    g->xlabelstringlist = labels;
}

}  // namespace

// Each case overprinted or crossed the edge before the layout measured its texts.
TEST_F(GraphLayoutTest, NoTextCollidesOrCrossesTheEdge) {
    const QStringList iris = {"Sepal.Length", "Sepal.Width", "Petal.Length", "Petal.Width"};
    struct Case {
        const char* what;
        int W, H;
        double xs, xe, ys, ye;
        std::function<void(grcontext*)> setup;
    } cases[] = {
        // Nearest-neighbour distances of a unit-square pattern: ticks 0.016 apart, 3 decimals.
        {"fine x ticks", 400, 300, 0, 0.16, 0, 12,
         [](grcontext* g) { g->xlabeltext = "Distance"; }},
        // Ranks of many distances: five-digit labels beside the middle of the axis.
        {"five-digit y ticks and a title", 520, 440, 0, 6, 10000, 22000,
         [](grcontext* g) { g->ylabeltext = "Ranked distance"; }},
        {"negative three-decimal y ticks", 520, 440, 0, 0.25, -0.012, 0.006,
         [](grcontext* g) {
             g->xlabeltext = "d";
             g->ylabeltext = "L(d) - d";
         }},
        {"map coordinates", 500, 460, 178500, 181500, 329500, 334000,
         [](grcontext* g) {
             g->xlabeltext = "x";
             g->ylabeltext = "y";
         }},
        {"15 legend entries", 800, 500, 0, 1, 0, 1,
         [&](grcontext* g) { legendOf(g, duneSpecies.mid(0, 15)); }},
        {"30 legend entries", 800, 500, 0, 1, 0, 1,
         [&](grcontext* g) { legendOf(g, duneSpecies); }},
        {"30 legend entries, narrow", 400, 500, 0, 1, 0, 1,
         [&](grcontext* g) { legendOf(g, duneSpecies); }},
        {"wide legend texts", 520, 440, 0, 1, 0, 1,
         [&](grcontext* g) {
             legendOf(g, {"Sepal.Length of the first", "Sepal.Width", "x"});
         }},
        {"iris columns as categories", 520, 440, 0, 5, 0, 8,
         [&](grcontext* g) { categories(g, iris, false); }},
        {"iris columns as categories, narrow", 300, 440, 0, 5, 0, 8,
         [&](grcontext* g) { categories(g, iris, false); }},
        {"iris columns as categories, flipped", 520, 440, 0, 8, 0, 5,
         [&](grcontext* g) { categories(g, iris, true); }},
        {"150 row names", 800, 600, 0.5, 150.5, 0, 30,
         [](grcontext* g) { categories(g, names("row", 150), false); }},
        {"150 row names, flipped", 800, 600, 0, 30, 0.5, 150.5,
         [](grcontext* g) { categories(g, names("row", 150), true); }},
        {"ternary corners", 360, 380, 0, 1, 0.05, 0.92,
         [&](grcontext* g) {
             g->ternary = true;
             g->frame = false;
             g->ternarylabel1 = iris[0];
             g->ternarylabel2 = iris[1];
             g->ternarylabel3 = iris[2];
         }},
        {"colour bar of large values", 500, 460, 0, 1, 0, 1,
         [](grcontext* g) {
             g->colorscale = true;
             g->colorscalemin = -123456;
             g->colorscalemax = -0.000123;
         }},
        // Scores of a PCA on iris (PC 1 and 2) on axes through the origin: the x labels left of
        // the origin meet the y labels below it.
        {"centred axes of iris scores", 381, 346, -3.5, 4.2, -1.4, 1.4,
         [](grcontext* g) { g->centerAx = true; }},
        {"centred axes, fine ticks", 300, 300, -1.2, 1.5, -0.6, 0.6,
         [](grcontext* g) { g->centerAx = true; }},
        {"long title", 300, 300, 0, 1, 0, 1,
         [](grcontext* g) {
             g->title = "A title far longer than the graph is wide, longer than 300 pixels";
         }},
    };
    for (const Case& c : cases) {
        const QString svg = render(c.W, c.H, c.xs, c.xe, c.ys, c.ye, c.setup);
        EXPECT_EQ(testkit::textCollisions(svg).join("\n").toStdString(), "") << c.what;
    }
}

// Where the texts fit, the tick values and positions are those of the tick algorithm and the
// legend keeps its columns of three a quarter of the plot width apart.
TEST_F(GraphLayoutTest, FittingTextsKeepTheDesignedLayout) {
    const QString svg = render(800, 500, 0, 10, 0, 1, [](grcontext* g) {
        g->ylabeltext = "y";
        legendOf(g, {"a", "b", "c", "d"});
    });
    const QStringList t = texts(svg);
    for (const char* tick : {"0", "1", "5", "9", "10", "0.0", "0.1", "0.5", "1.0"})
        EXPECT_TRUE(t.contains(tick)) << tick;
    // Entry 4 heads the second column, (800 - 120) / 4 pixels to the right of the first.
    EXPECT_TRUE(svg.contains("<line x1=\"230\" y1=\"16\" x2=\"250\" y2=\"16\""));
    EXPECT_TRUE(svg.contains("<text x=\"84\" y=\"20\" "));
    // The y title where the short tick labels leave room: turned, 10 pixels from the edge.
    EXPECT_TRUE(svg.contains("<text transform=\"translate(20,"));
}

// Thinned ticks are ticks of the tick algorithm with fewer ticks asked: every label shown is a
// multiple of the longer step, and each shows as many decimals as that step needs.
TEST_F(GraphLayoutTest, ThinnedTicksStayOnTheTickAlgorithmsValues) {
    const QString svg = render(300, 300, 0, 0.16, 0, 1, nullptr);
    QStringList x;
    for (const testkit::TextBox& b : testkit::svgTextBoxes(svg))
        if (b.box.top() > 300 - 70) x << b.text;
    // 0 .. 0.16 on 180 pixels (1125 per unit); DejaVu Sans at 11 pixels: digits 7 wide, the
    // point 3.5. nicescale for n ticks, by hand: n = 11 gives the step 0.016, labels "0.000"
    // (31.5 wide) 18 pixels apart; n = 10 and 9 give 0.02, "0.00" (24.5) 22.5 apart; n = 8 gives
    // 0.025 (raw 0.0229, table entry 2.5), "0.025" 28 apart; n = 7 gives 0.03 (raw 0.0267,
    // entry 3), "0.03" 33.75 apart, which holds 24.5 + 6 pixels: ticks 0 to 0.15.
    EXPECT_EQ(x.join(' ').toStdString(), "0.00 0.03 0.06 0.09 0.12 0.15");
}

// The legend of many entries takes as many rows as it needs; the texts are whole when they fit.
TEST_F(GraphLayoutTest, LegendOfManyEntriesShowsEveryNameWhole) {
    const QString svg =
        render(800, 500, 0, 1, 0, 1, [](grcontext* g) { legendOf(g, duneSpecies); });
    const QStringList t = texts(svg);
    for (const QString& name : duneSpecies) EXPECT_TRUE(t.contains(name)) << name.toStdString();
}

// Many categories: every k-th label, evenly, from the first; few short ones upright.
TEST_F(GraphLayoutTest, CategoryLabelsAreThinnedOrUpright) {
    const QString many = render(800, 600, 0.5, 150.5, 0, 30,
                                [](grcontext* g) { categories(g, names("row", 150), false); });
    const QStringList t = texts(many);
    ASSERT_GE(t.size(), 3);
    EXPECT_EQ(t.value(0), "row1");
    const int stride = t.value(1).mid(3).toInt() - 1;
    EXPECT_GT(stride, 1);
    for (int i = 0; i < t.size() && t[i].startsWith("row"); ++i)
        EXPECT_EQ(t[i], QString("row%1").arg(1 + i * stride));
    const QString few = render(520, 440, 0, 5, 0, 8, [](grcontext* g) {
        categories(g, {"Sepal.Length", "Sepal.Width", "Petal.Length", "Petal.Width"}, false);
    });
    EXPECT_TRUE(few.contains("text-anchor=\"middle\">Sepal.Length</text>"));
    EXPECT_FALSE(
        few.contains("rotate(-90)\" font-size=\"11\" fill=\"rgb(0,0,0)\" "
                     "font-family=\"Arial\">Sepal"));
}

namespace {

// Measures with the font, as the engine does, counting the texts longer than 1000 characters.
class CountingMetrics : public GraphTextMetrics {
public:
    explicit CountingMetrics(int* longTexts) : longTexts_(longTexts) {}
    QSizeF textSize(const QFont& font, const QString& text) const override {
        if (text.size() > 1000) ++*longTexts_;
        const QFontMetricsF fm(font);
        return QSizeF(fm.horizontalAdvance(text), fm.height());
    }

private:
    int* longTexts_;
};

}  // namespace

// Names of 10 000 characters are shortened with an ellipsis to the plot's width, each found by
// a few measurements (trying every shorter beginning measured the long name once per
// character), and the shortened legend still fits above the plot.
TEST_F(GraphLayoutTest, LongLegendNamesAreShortenedWithFewMeasurements) {
    const QStringList longNames = {QString(10000, 'a'), QString(10000, 'b') + "tail",
                                   QString(9999, 'c')};
    int longTexts = 0;
    auto previous = setGraphTextMetrics(std::make_unique<CountingMetrics>(&longTexts));
    const QString svg = render(600, 400, 0, 1, 0, 1, [&](grcontext* g) { legendOf(g, longNames); });
    setGraphTextMetrics(std::move(previous));
    EXPECT_LE(longTexts, 3 * 10);
    int shortened = 0;
    for (const testkit::TextBox& b : testkit::svgTextBoxes(svg)) {
        if (!b.text.endsWith(QChar(0x2026))) continue;
        ++shortened;
        EXPECT_GT(b.text.size(), 20);
        EXPECT_LE(b.box.width(), 600 - 120 - 24 - 6 + 0.5);
        EXPECT_LT(b.box.bottom(), testkit::svgFrameTop(svg));
    }
    EXPECT_EQ(shortened, 3);
    EXPECT_EQ(testkit::textCollisions(svg).join("\n").toStdString(), "");
}

// A legend too tall for the margin above the plot area is set smaller and given rows of the
// plot: every text ends above the frame and clear of the y axis's labels. A legend that would
// take more than half the plot shows the entries that fit and an ellipsis for the rest.
TEST_F(GraphLayoutTest, TallLegendTakesRoomFromThePlot) {
    struct Case {
        const char* what;
        int W, H;
        QStringList entries;
        bool all;  // every entry shown
    } cases[] = {
        {"30 species, narrow", 400, 500, duneSpecies, true},
        {"30 species, small", 381, 345, duneSpecies, true},
        {"300 entries", 400, 400, names("entry", 300), false},
    };
    for (const Case& c : cases) {
        const QString svg = render(c.W, c.H, 0, 10, 0, 1000, [&](grcontext* g) {
            g->ylabeltext = "Diversity";
            legendOf(g, c.entries);
        });
        EXPECT_EQ(testkit::textCollisions(svg).join("\n").toStdString(), "") << c.what;
        const double top = testkit::svgFrameTop(svg);
        EXPECT_GE(c.H - 70 - top, (c.H - 140) / 2.0 - 1) << c.what;
        int shown = 0;
        bool ellipsis = false;
        for (const testkit::TextBox& b : testkit::svgTextBoxes(svg)) {
            const bool entry = c.entries.contains(b.text);
            if (b.text == QString(QChar(0x2026))) ellipsis = true;
            if (!entry && b.text != QString(QChar(0x2026))) continue;
            shown += entry;
            EXPECT_LT(b.box.bottom(), top) << c.what << ": " << b.text.toStdString();
        }
        EXPECT_EQ(shown == int(c.entries.size()), c.all) << c.what;
        EXPECT_EQ(ellipsis, !c.all) << c.what;
    }
}
