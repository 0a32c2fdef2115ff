// Where the windows put their panels and fixed controls, and how wide or high they make them, at
// each window's designed size: a side panel at the window's right edge and as wide as designed,
// a foot panel along the bottom, a panel above the button row, a control at its designed place.
// Each window is opened through its menu command on a published data set, as a user opens it.
//
// Data: R's datasets::USArrests, iris, rat42 (NIST StRD Rat42) and vegan's dune and varespec
// with varechem's pH, as in tests/data.
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <cstdlib>
#include <vector>

#include "main/mainUnit.h"
#include "support/mainkit.h"

namespace placements_test {

namespace {

enum class Side {
    Right,         // its right edge on the window's right edge (within a tab page's frame)
    Foot,          // its bottom edge on the window's bottom edge; size is its height
    AboveButtons,  // its bottom edge on the top of the button row Panel1; size is its height
    At,            // at its designed place in its parent, at its designed size
    OnGrid,        // lies on the grid named in, over its header row, the grid filling its page
    Beside,        // on the row of the caption named in, right of it
    In,            // its nearest named parent is the panel named in
    InAtRight,     // as In, in the window's right half
};

struct Placed {
    const char* name;
    Side side;
    int size = 0;  // width at the right, height at the foot; 0 where the design gives none
    QRect at = {};
    const char* in = nullptr;  // the grid, the caption or the panel of OnGrid, Beside and In
};

struct WindowCase {
    const char* path;
    const char* data;  // in tests/data: a .dat file opened, a .tsv file pasted
    const char* range;
    std::vector<Placed> controls;
    const char* answer = nullptr;   // the input box's reply
    const char* message = nullptr;  // the one message box the data brings, if any
};

// Brings the pages holding w to the front in every tab set, and lets the layouts settle.
void bringForward(QWidget* w) {
    for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(p);
    QApplication::processEvents();
}

// A tab page lies inside its tab control's frame: a side panel on a page ends this near the
// window's edge.
constexpr int tabFrame = 4;

QRect rectIn(QWidget* window, QWidget* w) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

QLabel* captionLabel(QWidget* window, const QString& text) {
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->text() == text && l->isVisible()) return l;
    return nullptr;
}

QString namedParent(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_"))
            return p->objectName();
    return QString();
}

void expectPlaced(QWidget* window, const Placed& c) {
    SCOPED_TRACE(c.name);
    auto* w = window->findChild<QWidget*>(c.name);
    ASSERT_NE(w, nullptr);
    bringForward(w);
    ASSERT_TRUE(w->isVisible());
    const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    switch (c.side) {
        case Side::Right:
            EXPECT_LE(window->width() - (r.right() + 1), tabFrame) << r.right();
            EXPECT_GT(r.left(), window->width() / 2) << r.left();
            if (c.size > 0) {
                EXPECT_EQ(r.width(), c.size);
            }
            break;
        case Side::Foot:
            EXPECT_EQ(r.bottom() + 1, window->height());
            EXPECT_EQ(r.left(), 0);
            EXPECT_EQ(r.width(), window->width());
            if (c.size > 0) {
                EXPECT_EQ(r.height(), c.size);
            }
            break;
        case Side::AboveButtons: {
            auto* buttons = window->findChild<QWidget*>("Panel1");
            ASSERT_NE(buttons, nullptr);
            EXPECT_LE(buttons->mapTo(window, QPoint(0, 0)).y() - (r.bottom() + 1), tabFrame);
            if (c.size > 0) {
                EXPECT_EQ(r.height(), c.size);
            }
            break;
        }
        case Side::At:
            EXPECT_EQ(w->geometry(), c.at);
            break;
        case Side::OnGrid: {
            auto* grid = qobject_cast<QTableView*>(w->parentWidget());
            ASSERT_NE(grid, nullptr) << qPrintable(namedParent(w));
            EXPECT_EQ(grid->objectName(), c.in);
            // No cell lies under the control: the header row reaches below it.
            const QRect onGrid = w->geometry();
            EXPECT_GE(onGrid.top(), 0);
            EXPECT_LT(onGrid.bottom(), grid->horizontalHeader()->height()) << onGrid.bottom();
            EXPECT_LE(onGrid.right(), grid->width());
            // The grid keeps its whole page: no strip under it.
            const QRect g = rectIn(window, grid);
            const QRect page = rectIn(window, grid->parentWidget());
            EXPECT_LE(page.bottom() - g.bottom(), tabFrame) << g.bottom() << " " << page.bottom();
            break;
        }
        case Side::Beside: {
            QLabel* caption = captionLabel(window, c.in);
            ASSERT_NE(caption, nullptr) << c.in;
            const QRect l = rectIn(window, caption);
            EXPECT_GT(r.left(), l.right()) << r.left() << " " << l.right();
            EXPECT_LE(std::abs(r.center().y() - l.center().y()), 4)
                << r.center().y() << " " << l.center().y();
            break;
        }
        case Side::In:
            EXPECT_EQ(namedParent(w), c.in);
            break;
        case Side::InAtRight:
            EXPECT_EQ(namedParent(w), c.in);
            EXPECT_GT(r.left(), window->width() / 2) << r.left();
            break;
    }
}

class Placements : public MainFormTest {
protected:
    void load(const char* data) { loadDataFile(QStringLiteral(VORN_TEST_DATA) + "/" + data); }
};

}  // namespace

TEST_F(Placements, PanelsAndControlsWhereTheWindowsDesignsPutThem) {
    const WindowCase cases[] = {
        {"Geometry>Hangle Fourier (2D outlines)>Hangle coefficients",
         "mouse_t2_outlines.tsv",
         "A1:DP76",
         {{"startCombo", Side::In, 0, {}, "Panel4"}, {"shapeCombo", Side::In, 0, {}, "Panel2"}},
         nullptr,
         // The vertebrae have sharp corners.
         "Warning: Angle between segments exceed 90 degrees, row c1"},
        {"Multivariate>Ordination>Partial Least Squares (PLS)",
         "usarrests.tsv",
         "A1:D50",
         {{"Panel4", Side::Right}},
         "2"},
        {"Multivariate>Calibration>Modern Analog Technique",
         "varespec_ph.tsv",
         "A1:AS24",
         {{"Panel2", Side::Right, 171}}},
        {"Multivariate>Clustering>Classical",
         "usarrests.tsv",
         "A1:D50",
         {{"Panel2", Side::Right, 179}}},
        {"Multivariate>Ordination>Seriation",
         "dune.tsv",
         "A1:AD20",
         {{"Panel4", Side::Right, 181}}},
        {"Multivariate>Ordination>Discriminant analysis (LDA)",
         "iris.dat",
         "A1:E150",
         {{"Panel2", Side::Right, 160}}},
        {"Multivariate>Tests>Multivariate normality",
         "iris.tsv",
         "A1:D150",
         {{"Panel2", Side::AboveButtons, 37}}},
        {"Univariate>Normality tests", "usarrests.tsv", "A1:D50", {{"Panel1", Side::Foot, 81}}},
        {"Model>Nonlinear fit", "rat42.tsv", "A1:B9", {{"Panel2", Side::Right, 251}}},
        {"Edit>Counter ...",
         "iris.dat",
         "A1:E1",
         {{"Memo1", Side::Right, 100}, {"Panel1", Side::Foot, 48}}},
        {"File>About ...",
         "iris.tsv",
         "A1:A1",
         {{"HTMLText", Side::At, 0, {24, 16, 353, 209}},
          {"TMSFMXBitmap1", Side::At, 0, {304, 24, 64, 64}},
          {"closeButton", Side::At, 0, {164, 232, 93, 24}}}},
        // The lists lying on their grids.
        {"Diversity>Individual rarefaction",
         "dune_taxa.tsv",
         "A1:T30",
         {{"gridCombo", Side::OnGrid, 0, {}, "TMSFMXGrid1"}}},
        {"Diversity>Sample rarefaction (Mao's tau)",
         "dune_taxa.tsv",
         "A1:T30",
         {{"gridCombo", Side::OnGrid, 0, {}, "TMSFMXGrid1"}}},
        {"Diversity>Beta diversity",
         "dune_taxa.tsv",
         "A1:T30",
         {{"indexCombo", Side::OnGrid, 0, {}, "TMSFMXGrid1"}}},
        // Values and boxes beside their captions.
        {"Timeseries>Markov chain",
         "faithful_states.dat",
         "A1:A272",
         {{"chi2Label", Side::Beside, 0, {}, "chi2:"}, {"pLabel", Side::Beside, 0, {}, "p:"}}},
        {"Timeseries>Simple smoothers",
         "nile.tsv",
         "B1:B100",
         {{"avnSpin", Side::Beside, 0, {}, "Points:"},
          {"alphaSpin", Side::Beside, 0, {}, "Alpha:"}}},
        // Panels under the names their windows give them.
        {"Geometry>Web map",
         "nordic_cities.tsv",
         "A1:B52",
         {{"Panel1", Side::Right},
          {"labelCheck", Side::In, 0, {}, "Panel1"},
          {"closeButton", Side::InAtRight, 0, {}, "Panel1"},
          {"copyButton", Side::InAtRight, 0, {}, "Panel1"}}},
        {"Edit>Row colors/symbols ...",
         "iris.dat",
         "A1:E150",
         {{"Panel1", Side::Foot}, {"closeButton", Side::In, 0, {}, "Panel1"}}},
        {"Multivariate>Ordination>Partial Least Squares (PLS)",
         "usarrests.tsv",
         "A1:D50",
         {{"xaxisCombo", Side::In, 0, {}, "Panel2"}, {"axisCombo", Side::In, 0, {}, "Panel3"}},
         "2"},
        {"Model>Linear>Bivariate",
         "cars.tsv",
         "A1:B50",
         {{"graphsetButton", Side::In, 0, {}, "Panel2"}}},
        // "Graph settings" stands in the foot bar of the plot windows, except where a window
        // puts it on its graph page: the percentile plot's foot holds Close, Copy and Print.
        {"Plot>Percentiles",
         "usarrests.tsv",
         "A1:D50",
         {{"graphsetButton", Side::In, 0, {}, "Panel2"},
          {"closeButton", Side::In, 0, {}, "Panel1"},
          {"copyButton", Side::In, 0, {}, "Panel1"},
          {"printButton", Side::In, 0, {}, "Panel1"}}},
        {"Plot>Barchart/Boxplot",
         "usarrests.tsv",
         "A1:D50",
         {{"graphsetButton", Side::In, 0, {}, "Panel1"}}},
        {"Geometry>Landmarks (2D)>Thin-plate splines",
         "gorilla_procrustes.dat",
         "B1:Q59",
         {{"fromCombo", Side::In, 0, {}, "Panel2"}}},
        {"Multivariate>Ordination>Discriminant analysis (LDA)",
         "iris.dat",
         "A1:E150",
         {{"jackCheck", Side::In, 0, {}, "Panel3"}}},
        {"Geometry>Directional analysis>Circular, two samples",
         "desert_ants.tsv",
         "A1:B32",
         {{"orientationsCheck", Side::In, 0, {}, "Panel2"}}},
        {"Geometry>Directional analysis>Circular correlation",
         "coope_directions.tsv",
         "A1:B8",
         {{"orientationsCheck", Side::In, 0, {}, "Panel2"}}},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.path);
        load(c.data);
        select(c.range);
        dialogs().clear();
        if (c.answer) dialogs().answer(c.answer);
        form().menuAction(c.path)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(dialogs().errors(), c.message ? QStringList{c.message} : QStringList())
            << dialogs().errors().join('\n').toStdString();
        QWidget* w = commandWindow(c.path);
        ASSERT_NE(w, nullptr);
        for (const Placed& p : c.controls) expectPlaced(w, p);
        w->close();
    }
}

// The Tukey note lies over the taller header row on the page's background, as the lists over the
// other tables do: the header's column lines do not run through its text.
TEST_F(Placements, TukeyNoteHidesTheHeaderLinesBehindIt) {
    const struct {
        const char* path;
        const char* note;
    } cases[] = {
        {"Univariate>ANOVA etc. (several samples)>Several-sample tests (ANOVA, Kruskal-Wallis)",
         "Label7"},
        {"Univariate>ANOVA etc. (several samples)>Several-sample repeated measures tests",
         "Label8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        load("plantgrowth_wide.tsv");
        select("A1:C10");
        dialogs().clear();
        form().menuAction(c.path)->trigger();
        QApplication::processEvents();
        QWidget* w = commandWindow(c.path);
        ASSERT_NE(w, nullptr);
        auto* note = w->findChild<QLabel*>(c.note);
        ASSERT_NE(note, nullptr);
        bringForward(note);
        auto* grid = qobject_cast<QTableView*>(note->parentWidget());
        ASSERT_NE(grid, nullptr);
        const QImage shot = grid->grab().toImage();
        const QColor background = note->palette().color(QPalette::Window);
        const QRect place = note->geometry();
        QHeaderView* header = grid->horizontalHeader();
        int lines = 0;
        for (int s = 0; s < header->count(); ++s) {
            const int end = header->sectionViewportPosition(s) + header->sectionSize(s) - 1;
            const int x = header->mapTo(grid, QPoint(end, 0)).x();
            if (x <= place.left() + 4 || x >= place.right() - 4) continue;
            ++lines;
            // Along the line's place within the note: the background, glyphs crossing it aside.
            int plain = 0, all = 0;
            for (int y = place.top() + 2; y <= place.bottom() - 2; ++y, ++all)
                if (QColor(shot.pixel(x * shot.width() / grid->width(),
                                      y * shot.height() / grid->height())) == background)
                    ++plain;
            EXPECT_GT(plain * 2, all) << "x " << x << ": " << plain << " of " << all;
        }
        EXPECT_GT(lines, 0);
        w->close();
    }
}

}  // namespace placements_test
