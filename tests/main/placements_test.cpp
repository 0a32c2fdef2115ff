// Where the windows put their panels and fixed controls, and how wide or high they make them, at
// each window's designed size: a side panel at the window's right edge and as wide as designed,
// a foot panel along the bottom, a panel above the button row, a control at its designed place.
// Each window is opened through its menu command on a published data set, as a user opens it.
//
// Data: R's datasets::USArrests, iris, rat42 (NIST StRD Rat42) and vegan's dune and varespec
// with varechem's pH, as in tests/data.
#include <QApplication>
#include <QStackedWidget>
#include <QTabWidget>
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
};

struct Placed {
    const char* name;
    Side side;
    int size = 0;  // width at the right, height at the foot; 0 where the design gives none
    QRect at = {};
};

struct WindowCase {
    const char* path;
    const char* data;  // in tests/data: a .dat file opened, a .tsv file pasted
    const char* range;
    std::vector<Placed> controls;
    const char* answer = nullptr;  // the input box's reply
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
    }
}

class Placements : public MainFormTest {
protected:
    void load(const char* data) { loadDataFile(QStringLiteral(VORN_TEST_DATA) + "/" + data); }
};

}  // namespace

TEST_F(Placements, PanelsAndControlsWhereTheWindowsDesignsPutThem) {
    const WindowCase cases[] = {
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
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.path);
        load(c.data);
        select(c.range);
        dialogs().clear();
        if (c.answer) dialogs().answer(c.answer);
        form().menuAction(c.path)->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
        QWidget* w = commandWindow(c.path);
        ASSERT_NE(w, nullptr);
        for (const Placed& p : c.controls) expectPlaced(w, p);
        w->close();
    }
}

}  // namespace placements_test
