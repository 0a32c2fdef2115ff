// The Graph window through the menu: series per column in five styles, the value transforms,
// flip and row labels, selection errors, resizing, Graph settings, Copy, Print and Save as.
// Expected coordinates and ranges are worked out by hand from the series and the engine's
// rounding rule (noted at each check).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "graphics/graphprefUnit.h"
#include "analyses/plots/graphformUnit.h"
#include "analyses/plots/plotwindowkit.h"
#include "graphics/graphtestkit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/paintbox.h"
#include "support/mainkit.h"

namespace {

struct Seg {
    double x1, y1, x2, y2;
};

// The Plot-menu tests' fixture (text metrics, display-list and SVG helpers), with Plot > Graph.
class GraphFormTest : public PlotWindowTest {
protected:
    // Runs Plot > Graph on the selection; the window (hidden when the run failed), or null.
    TgraphForm* run(const QString& range) {
        select(range);
        form().menuAction("Plot>Graph")->trigger();
        const auto all = form().findChildren<TgraphForm*>();
        return all.isEmpty() ? nullptr : all.last();
    }

    static std::vector<Seg> lines(const TgraphForm* g) {
        std::vector<Seg> s;
        for (const grobject* o : objects(g, otype::Line)) s.push_back({o->x1, o->y1, o->x2, o->y2});
        return s;
    }
};

void expectSegs(const std::vector<Seg>& got, const std::vector<Seg>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_DOUBLE_EQ(got[i].x1, want[i].x1) << i;
        EXPECT_DOUBLE_EQ(got[i].y1, want[i].y1) << i;
        EXPECT_DOUBLE_EQ(got[i].x2, want[i].x2) << i;
        EXPECT_DOUBLE_EQ(got[i].y2, want[i].y2) << i;
    }
}

}  // namespace

TEST_F(GraphFormTest, OneColumnIsALineWithItsNameAsTitle) {
    fill("\tLen\nr1\t1\nr2\t4\nr3\t2\n");
    TgraphForm* g = run("A1:A3");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->windowTitle(), "Graph");
    EXPECT_TRUE(dialogs().errors().isEmpty());
    ASSERT_TRUE(g->grc);
    EXPECT_EQ(g->grc->grobjects.size(), 2u);
    expectSegs(lines(g), {{1, 1, 2, 4}, {2, 4, 3, 2}});
    for (const grobject* o : objects(g, otype::Line)) {
        EXPECT_EQ(o->tag, 1);
        EXPECT_EQ(o->Color, 0xFF000000u);
    }
    EXPECT_FALSE(g->grc->legend);
    EXPECT_TRUE(g->grc->axes);
    EXPECT_EQ(g->grc->title, "Len");
    // Series axis exact 1..3; values 1..4 round to whole units 1..5 (the data fill 3 of 4).
    expectRanges(g, 1, 3, 1, 5);
    // The test driver's hooks see the same graph.
    EXPECT_EQ(g->graphObjectCount(g->plotPage), 2);
    const QString svg = svgOf(g);
    EXPECT_TRUE(wellformed(svg));
    EXPECT_EQ(linesWith(svg, ">Len</text>").size(), 1);
}

TEST_F(GraphFormTest, SeveralColumnsGetALegendInPaletteColoursAndStartAtOne) {
    // B's first value is in the second row; its series still starts at position 1.
    fill("\tA\tB\tC\nr1\t1\t\t7\nr2\t2\t5\t8\nr3\t3\t6\t9\n");
    TgraphForm* g = run("A1:C3");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->grc->legend);
    EXPECT_EQ(g->grc->legendstringlist, QStringList({"A", "B", "C"}));
    ASSERT_EQ(g->grc->legendcolors.size(), 4u);
    EXPECT_EQ(g->grc->legendcolors[1], 0xFF000000u);  // black
    EXPECT_EQ(g->grc->legendcolors[2], 0xFFFF0000u);  // red
    EXPECT_EQ(g->grc->legendcolors[3], 0xFF0000FFu);  // blue
    EXPECT_TRUE(g->grc->title.isEmpty());
    expectSegs(lines(g), {{1, 1, 2, 2}, {2, 2, 3, 3}, {1, 5, 2, 6}, {1, 7, 2, 8}, {2, 8, 3, 9}});
    EXPECT_EQ(objects(g, otype::Line)[2]->Color, 0xFFFF0000u);
    EXPECT_EQ(objects(g, otype::Line)[3]->Color, 0xFF0000FFu);
    const QString svg = svgOf(g);
    for (const char* name : {">A</text>", ">B</text>", ">C</text>"})
        EXPECT_EQ(linesWith(svg, name).size(), 1) << name;
}

TEST_F(GraphFormTest, EachStyleDrawsItsObjects) {
    // 2, 5, missing, 3: the missing value is a gap for symbols, bars and steps; the line joins
    // across it.
    fill("\tA\nr1\t2\nr2\t5\nr3\t?\nr4\t3\n");
    grid().setCells(2, 4, "Square");  // the symbol of data row 2
    TgraphForm* g = run("A1:A4");
    ASSERT_NE(g, nullptr);
    struct Case {
        GraphStyle style;
        std::vector<otype> kinds;  // the display list in order
        double xs, xe;             // series-axis range
    };
    const std::vector<Case> cases = {
        {GraphStyle::Line, {otype::Line, otype::Line}, 1, 4},
        {GraphStyle::Points, {otype::Dot, otype::Square, otype::Dot}, 1, 4},
        {GraphStyle::LinePoints,
         {otype::Line, otype::Line, otype::Dot, otype::Square, otype::Dot},
         1,
         4},
        {GraphStyle::Barchart, {otype::Rec, otype::Rec, otype::Rec}, 0, 5},
        {GraphStyle::Steps, {otype::Line, otype::Line, otype::Line, otype::Line}, 1, 5},
    };
    for (const Case& c : cases) {
        g->typeComboBox->setCurrentIndex(int(c.style));
        SCOPED_TRACE(g->typeComboBox->currentText().toStdString());
        std::vector<otype> kinds;
        for (const auto& o : g->grc->grobjects) kinds.push_back(o->otyp);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_DOUBLE_EQ(g->grc->xscalestart, c.xs);
        EXPECT_DOUBLE_EQ(g->grc->xscaleend, c.xe);
    }
    EXPECT_EQ(g->typeComboBox->count(), 5);

    g->typeComboBox->setCurrentIndex(int(GraphStyle::Line));
    expectSegs(lines(g), {{1, 2, 2, 5}, {2, 5, 4, 3}});

    g->typeComboBox->setCurrentIndex(int(GraphStyle::Points));
    const auto squares = objects(g, otype::Square);
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_DOUBLE_EQ(squares[0]->x1, 2);
    EXPECT_DOUBLE_EQ(squares[0]->y1, 5);
    EXPECT_EQ(squares[0]->Color, 0xFF000000u);  // the series colour
    EXPECT_EQ(squares[0]->tag, 2);

    // Steps: a level over [i, i + 1] and a riser to the next value where that is known.
    g->typeComboBox->setCurrentIndex(int(GraphStyle::Steps));
    expectSegs(lines(g), {{1, 2, 2, 2}, {2, 2, 2, 5}, {2, 5, 3, 5}, {4, 3, 5, 3}});
    // Values 2..5 round to 2..6.
    EXPECT_DOUBLE_EQ(g->grc->yscalestart, 2);
    EXPECT_DOUBLE_EQ(g->grc->yscaleend, 6);
}

TEST_F(GraphFormTest, BarchartPutsTheColumnsSideBySide) {
    fill(
        "\tA\tB\tC\n"
        "r1\t1\t2\t3\nr2\t2\t3\t4\nr3\t3\t4\t5\nr4\t4\t5\t6\nr5\t5\t6\t7\n");
    TgraphForm* g = run("A1:C5");
    ASSERT_NE(g, nullptr);
    g->typeComboBox->setCurrentText("Barchart");
    const auto bars = objects(g, otype::Rec);
    ASSERT_EQ(bars.size(), 15u);
    // Series axis 0 .. numrows + 1; values 1..7 (with the bars' feet at 0) round to 0..8.
    expectRanges(g, 0, 6, 0, 8);
    // Position p holds three slots of width 1/6 from p - 0.25: series k from
    // p - 0.25 + (k - 1)/6 to p - 0.25 + k/6.
    for (int k = 1; k <= 3; ++k)
        for (int p = 1; p <= 5; ++p) {
            const grobject* b = bars[std::size_t((k - 1) * 5 + p - 1)];
            EXPECT_NEAR(b->x1, p - 0.25 + (k - 1) / 6.0, 1e-12);
            EXPECT_NEAR(b->x2, p - 0.25 + k / 6.0, 1e-12);
            EXPECT_DOUBLE_EQ(b->y1, 0);
            EXPECT_DOUBLE_EQ(b->y2, p + k - 1);
        }
    EXPECT_EQ(bars[5]->Color, 0xFFFF0000u);
    // Flipped, the fixed range moves to y.
    g->flipCheck->setChecked(true);
    EXPECT_DOUBLE_EQ(g->grc->yscalestart, 0);
    EXPECT_DOUBLE_EQ(g->grc->yscaleend, 6);
    EXPECT_DOUBLE_EQ(objects(g, otype::Rec)[0]->y1, 0.75);
}

TEST_F(GraphFormTest, LogAndAverageTransformTheValues) {
    fill("\tA\tB\tC\tD\nr1\t0\t3\t3\t10\nr2\t-3\t6\t?\t100\nr3\t100\t9\t9\t1000\n");
    TgraphForm* g = run("A1:A3");
    ASSERT_NE(g, nullptr);
    g->typeComboBox->setCurrentText("Points");
    auto values = [&] {
        std::vector<double> v;
        for (const auto& o : g->grc->grobjects) v.push_back(o->y1);
        return v;
    };
    g->logCheck->setChecked(true);
    EXPECT_EQ(values(), std::vector<double>({0, 0, 2}));

    // The options stay as they were set for the next run of the window.
    g = run("B1:B3");
    EXPECT_TRUE(g->logCheck->isChecked());
    g->logCheck->setChecked(false);
    g->avgCheck->setChecked(true);
    EXPECT_EQ(values(), std::vector<double>({4, 6, 8}));

    // A missing neighbour counts as the centre value again.
    g = run("C1:C3");
    EXPECT_EQ(values(), std::vector<double>({3, 9}));

    // The average is taken of the logarithms: 1, 2, 3 give 4/3, 2, 8/3.
    g = run("D1:D3");
    g->logCheck->setChecked(true);
    const std::vector<double> v = values();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[0], 4.0 / 3, 1e-12);
    EXPECT_NEAR(v[1], 2, 1e-12);
    EXPECT_NEAR(v[2], 8.0 / 3, 1e-12);
}

TEST(GraphTransforms, LogAndAverageEdgeCases) {
    TarrayD y = {0, 0.001, missing, 1, 1e6};
    logValues(y);
    EXPECT_EQ(y, TarrayD({0, -3, missing, 0, 6}));
    // One value, and a run of missing values on both sides of a known one.
    TarrayD one = {0, 7};
    threePointAverage(one);
    EXPECT_EQ(one, TarrayD({0, 7}));
    TarrayD gaps = {0, missing, 4, missing, 1, 2};
    threePointAverage(gaps);
    EXPECT_EQ(gaps, TarrayD({0, missing, 4, missing, 4.0 / 3, 5.0 / 3}));
    TarrayD empty = {0};
    threePointAverage(empty);
    EXPECT_EQ(empty.size(), 1u);
}

TEST_F(GraphFormTest, FlipSwapsCoordinatesAndTheRoundedAxis) {
    fill("\tA\nr1\t1\nr2\t4\nr3\t2\n");
    TgraphForm* g = run("A1:A3");
    ASSERT_NE(g, nullptr);
    expectRanges(g, 1, 3, 1, 5);
    g->flipCheck->setChecked(true);
    EXPECT_TRUE(g->grc->flipaxes);
    expectSegs(lines(g), {{1, 1, 4, 2}, {4, 2, 2, 3}});
    expectRanges(g, 1, 5, 1, 3);
    g->flipCheck->setChecked(false);
    EXPECT_FALSE(g->grc->flipaxes);
    expectRanges(g, 1, 3, 1, 5);
}

TEST_F(GraphFormTest, RowLabelsShowTheRowNames) {
    fill("\tA\nfirst\t1\nsecond\t4\nthird\t2\n");
    TgraphForm* g = run("A1:A3");
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->grc->xlabels);
    EXPECT_TRUE(linesWith(svgOf(g), ">second</text>").isEmpty());
    g->xlabelsCheck->setChecked(true);
    EXPECT_TRUE(g->grc->xlabels);
    EXPECT_EQ(g->grc->M, 3);
    EXPECT_EQ(g->grc->xlabelstringlist, QStringList({"first", "second", "third"}));
    EXPECT_EQ(linesWith(svgOf(g), ">second</text>").size(), 1);
    g->xlabelsCheck->setChecked(false);
    EXPECT_FALSE(g->grc->xlabels);
}

TEST_F(GraphFormTest, AllEqualValuesOrOneRowStillShow) {
    fill("\tA\tB\nr1\t3\t0\nr2\t3\t0\nr3\t3\t0\n");
    TgraphForm* g = run("A1:A3");
    ASSERT_NE(g, nullptr);
    // The rounding rule leaves 3 .. 3; widened by a tenth of the value.
    expectRanges(g, 1, 3, 2.7, 3.3);
    EXPECT_GT(linesWith(svgOf(g), "<line").size(), 2);
    g = run("B1:B3");
    expectRanges(g, 1, 3, -1, 1);
    // One row: the series axis is a single position.
    g = run("A1:A1");
    g->typeComboBox->setCurrentText("Points");
    expectRanges(g, 0.9, 1.1, 2.7, 3.3);
}

TEST_F(GraphFormTest, BadSelectionsShowTheSelectionErrorsAndNoWindow) {
    fill("\tA\tB\nr1\t1\tx\nr2\t?\t2\n");
    const struct {
        const char* range;
        const char* error;
    } cases[] = {
        {"B1:B2", "Invalid value \"X\" in row r1 column B"},  // as read
        {"A2:A2", "No valid data in column A"},
        {"D1:E2", "No data columns selected"},
    };
    for (const auto& c : cases) {
        dialogs().clear();
        TgraphForm* g = run(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error})) << c.range;
        ASSERT_NE(g, nullptr);
        EXPECT_FALSE(g->isVisible()) << c.range;
        EXPECT_FALSE(g->grc) << c.range;
        EXPECT_FALSE(g->columns) << c.range;
    }
    // A window open from an earlier run is hidden by a failed run, and its options then act on
    // nothing.
    TgraphForm* g = run("A1:A1");
    ASSERT_TRUE(g->isVisible());
    dialogs().clear();
    run("B1:B2");
    EXPECT_EQ(dialogs().errors().size(), 1);
    EXPECT_FALSE(g->isVisible());
    EXPECT_FALSE(g->grc);
    g->flipCheck->setChecked(true);
    g->graphsetButton->click();
    EXPECT_FALSE(g->grc);
    EXPECT_EQ(form().findChildren<TgraphForm*>().size(), 1);
}

TEST_F(GraphFormTest, GroupColumnsAloneGiveAnEmptyGraph) {
    fill("\tG\nr1\tx\nr2\ty\n");
    grid().setCells(4, 1, "Group");
    TgraphForm* g = run("A1:A2");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->grc->grobjects.size(), 0u);
    EXPECT_FALSE(g->grc->legend);
}

TEST_F(GraphFormTest, SettingsActOnTheDrawingAndLastUntilTheNextRun) {
    fill("\tA\tB\nr1\t1\t10\nr2\t4\t20\nr3\t2\t30\n");
    // Before the first plot there is no graph: the button and a resize draw nothing.
    {
        TgraphForm fresh(&form());
        fresh.graphsetButton->click();
        EXPECT_FALSE(fresh.grc);
        fresh.resize(900, 700);
        fresh.paintBox->resize(500, 400);
        EXPECT_EQ(fresh.bitmap().size(), QSize(392, 360));
    }
    TgraphForm* g = run("A1:A3");
    ASSERT_NE(g, nullptr);
    g->graphsetButton->click();
    TgraphprefForm* pref = g->grc->prefForm.get();
    ASSERT_NE(pref, nullptr);
    EXPECT_TRUE(pref->isVisible());
    EXPECT_EQ(pref->yendEdit->text(), "5");
    EXPECT_FALSE(pref->gridCheck->isChecked());

    pref->gridCheck->setChecked(true);
    EXPECT_TRUE(g->grc->grid);
    pref->yendEdit->setText("10");
    EXPECT_DOUBLE_EQ(g->grc->yscaleend, 10);
    EXPECT_DOUBLE_EQ(g->grc->scaley, g->grc->height / 9);
    pref->symbolsizeSpin->setValue(5);
    EXPECT_DOUBLE_EQ(g->grc->symbolsize, 2.5);
    pref->FontSizePicker1->setCurrentText("14");
    EXPECT_FLOAT_EQ(g->grc->fontsize, 14);
    EXPECT_FALSE(linesWith(svgOf(g), "font-size=\"14\"").isEmpty());

    // A replot keeps the settings but takes its ranges anew.
    g->avgCheck->setChecked(true);
    EXPECT_TRUE(g->grc->grid);
    EXPECT_FLOAT_EQ(g->grc->fontsize, 14);
    EXPECT_DOUBLE_EQ(g->grc->yscaleend, 3);  // values 2, 7/3, 8/3 round to 2..3

    // A new run starts from the engine's defaults with the new selection.
    g->avgCheck->setChecked(false);
    TgraphForm* again = run("B1:B3");
    EXPECT_EQ(again, g);
    EXPECT_FALSE(g->grc->grid);
    EXPECT_FLOAT_EQ(g->grc->fontsize, 11);
    EXPECT_EQ(g->grc->title, "B");
    EXPECT_DOUBLE_EQ(g->grc->yscaleend, 40);  // 10..30 round to 10..40
}

TEST_F(GraphFormTest, ResizeRedrawsAtTheNewSize) {
    fill("\tA\nr1\t1\nr2\t4\nr3\t2\n");
    TgraphForm* g = run("A1:A3");
    ASSERT_NE(g, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(g->bitmap().size(), g->paintBox->size());
    g->resize(g->width() + 200, g->height() + 100);
    QApplication::processEvents();
    QSize s = g->paintBox->size();
    EXPECT_EQ(g->bitmap().size(), s);
    EXPECT_DOUBLE_EQ(g->grc->width, s.width() - 120);
    EXPECT_DOUBLE_EQ(g->grc->height, s.height() - 140);
    EXPECT_DOUBLE_EQ(g->grc->scalex, (s.width() - 120) / 2.0);
    EXPECT_EQ(g->grc->grobjects.size(), 2u);
    // The size boxes of Graph settings resize the window and so the graph.
    g->graphsetButton->click();
    g->grc->prefForm->widthNumberBox->setValue(s.width() + 50);
    g->grc->prefForm->heightNumberBox->setValue(s.height() - 30);
    QApplication::processEvents();
    EXPECT_EQ(g->bitmap().size(), QSize(s.width() + 50, s.height() - 30));
    s = g->bitmap().size();
    EXPECT_DOUBLE_EQ(g->grc->width, s.width() - 120);
    // The drawing fills the new bitmap: the frame is the bitmap less its margins.
    const QString svg = svgOf(g);
    EXPECT_FALSE(linesWith(svg, QString("width=\"%1\"").arg(s.width() - 120)).isEmpty());
}

TEST_F(GraphFormTest, CopyPrintAndSaveAs) {
    fill("\tA\nr1\t1\nr2\t4\nr3\t2\n");
    TgraphForm* g = run("A1:A3");
    ASSERT_NE(g, nullptr);
    QApplication::processEvents();

    g->copyButton->click();
    EXPECT_EQ(QApplication::clipboard()->image().size(), g->bitmap().size());

    const int printed = dialogs().printCount;
    g->printButton->click();
    EXPECT_EQ(dialogs().printCount, printed + 1);
    EXPECT_TRUE(QFile::exists(dialogs().printFile));

    QTemporaryDir dir;
    g->graphsetButton->click();
    TgraphprefForm* pref = g->grc->prefForm.get();
    dialogs().answer(dir.filePath("graph.svg"));
    pref->expImageButton->click();
    QFile svg(dir.filePath("graph.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(wellformed(text));
    EXPECT_EQ(linesWith(text, ">A</text>").size(), 1);
    dialogs().answer(dir.filePath("graph.png"));
    pref->expImageButton->click();
    EXPECT_EQ(QImageReader(dir.filePath("graph.png")).size(), g->bitmap().size());
    EXPECT_TRUE(dialogs().messages.empty());

    // The driver's SVG hook writes the same graph.
    EXPECT_TRUE(g->saveGraphSvg(g->plotPage, dir.filePath("hook.svg")));
    EXPECT_TRUE(QFile::exists(dir.filePath("hook.svg")));
}

// Values at the ends of the double range: 1E308 and -1E308 span a width beyond it, which no
// style and no flip can scale into pixels; the picture says why and no export writes a file.
// 1E308 and 1.5E308 span 5E307, which scales: the rounded range would overflow, so the data's
// own extent is kept.
TEST_F(GraphFormTest, ValuesAtTheEndsOfTheDoubleRange) {
    fill("\tA\tB\nr1\t1E308\t1E308\nr2\t-1E308\t1.5E308\n");
    QTemporaryDir dir;
    for (const char* range : {"A1:A2", "B1:B2"}) {
        const bool tooWide = QString(range) == "A1:A2";
        TgraphForm* g = run(range);
        ASSERT_NE(g, nullptr);
        for (bool flip : {false, true}) {
            g->flipCheck->setChecked(flip);
            for (int style = 0; style < g->typeComboBox->count(); ++style) {
                g->typeComboBox->setCurrentIndex(style);
                SCOPED_TRACE(testing::Message() << range << " flip " << flip << " "
                                                << g->typeComboBox->currentText().toStdString());
                const QString value = flip ? "x" : "y";
                const QString problem = graphproblem(g->grc.get());
                const QString svg = svgOf(g);
                EXPECT_FALSE(svg.contains("NAN") || svg.contains("INF"));
                const QString path = dir.filePath("page.svg");
                QFile::remove(path);
                const bool saved = g->saveGraphSvg(g->plotPage, path);
                if (tooWide) {
                    EXPECT_EQ(problem, "The " + value + " range is too wide to draw");
                    EXPECT_TRUE(svg.isEmpty());
                    EXPECT_FALSE(saved);
                    EXPECT_FALSE(QFile::exists(path));
                    // The picture carries the message: something besides white is drawn.
                    const QImage& b = g->bitmap();
                    bool inked = false;
                    for (int x = 0; x < b.width() && !inked; ++x)
                        for (int y = 0; y < b.height() && !inked; ++y)
                            inked = b.pixel(x, y) != 0xFFFFFFFFu;
                    EXPECT_TRUE(inked);
                } else {
                    EXPECT_EQ(problem, "");
                    EXPECT_TRUE(wellformed(svg));
                    EXPECT_TRUE(saved);
                    EXPECT_GT(QFileInfo(path).size(), 0);
                    const double lo = flip ? g->grc->xscalestart : g->grc->yscalestart;
                    const double hi = flip ? g->grc->xscaleend : g->grc->yscaleend;
                    EXPECT_LE(lo, 1e308);
                    EXPECT_GE(hi, 1.5e308);
                    EXPECT_TRUE(std::isfinite(hi));
                }
            }
        }
        EXPECT_TRUE(dialogs().errors().isEmpty());
    }
}
