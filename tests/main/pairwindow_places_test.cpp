// Where the controls of the windows with pairwise tables and graphs of means stand, at each
// window's designed size with its page brought to the front: a list or note lying over its table,
// an options panel at a page's right at its width; and every page caption read whole on its tab.
// The windows open through their menu commands on small tables of their own kind (the places do
// not depend on the numbers).
#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QTabWidget>

#include "main/mainUnit.h"
#include "platform/grid.h"
#include "support/mainkit.h"

namespace {

struct Opening {
    const char* windowClass;
    const char* path;
    const char* tsv;
    const char* range;
    const char* groups;  // column letters of the group columns
    QSize size;          // the designed client size
};

// Irises (Fisher's measurements, the first rows of R's datasets::iris) by species, and small
// designs of two and three factors.
const char* const irisTsv =
    "\tSL\tSW\tPL\tPW\tSpecies\n1\t5.1\t3.5\t1.4\t0.2\ts\n2\t4.9\t3\t1.4\t0.2\ts\n"
    "3\t4.7\t3.2\t1.3\t0.2\ts\n4\t4.6\t3.1\t1.5\t0.2\ts\n5\t5\t3.6\t1.4\t0.2\ts\n"
    "6\t7\t3.2\t4.7\t1.4\tv\n7\t6.4\t3.2\t4.5\t1.5\tv\n8\t6.9\t3.1\t4.9\t1.5\tv\n"
    "9\t5.5\t2.3\t4\t1.3\tv\n10\t6.5\t2.8\t4.6\t1.5\tv\n";
const char* const twoFactorTsv =
    "\tA\tB\ty\n1\tp\tu\t1\n2\tq\tv\t4\n3\tp\tv\t3\n4\tq\tw\t8\n5\tp\tw\t5\n6\tq\tu\t2\n"
    "7\tp\tu\t2\n8\tq\tv\t6\n9\tp\tv\t3.5\n10\tq\tw\t9\n11\tp\tw\t4\n12\tq\tu\t2.5\n";
const char* const withinSubjectsTsv =
    "\tA\tB\tS\ty\n1\ta1\tb1\ts1\t3\n2\ta1\tb2\ts1\t5\n3\ta2\tb1\ts1\t4\n4\ta2\tb2\ts1\t8\n"
    "5\ta1\tb1\ts2\t2\n6\ta1\tb2\ts2\t6\n7\ta2\tb1\ts2\t5\n8\ta2\tb2\ts2\t9\n";

const Opening openings[] = {
    {"TANOVAForm",
     "Univariate>ANOVA etc. (several samples)>Several-sample tests (ANOVA, Kruskal-Wallis)",
     irisTsv,
     "A1:D10",
     "",
     {546, 409}},
    {"TonewayRepmeasForm",
     "Univariate>ANOVA etc. (several samples)>Several-sample repeated measures tests",
     irisTsv,
     "A1:D10",
     "",
     {562, 409}},
    {"TtwowayANOVAForm",
     "Univariate>ANOVA etc. (several samples)>Two-way ANOVA",
     twoFactorTsv,
     "A1:C12",
     "AB",
     {541, 409}},
    {"TtwowayrepmeasForm",
     "Univariate>ANOVA etc. (several samples)>Two-way repeated measures ANOVA",
     withinSubjectsTsv,
     "A1:D8",
     "ABC",
     {541, 409}},
    {"TmanovaForm", "Multivariate>Tests>MANOVA", irisTsv, "A1:E10", "E", {541, 364}},
    {"TanosimForm", "Multivariate>Tests>One-way ANOSIM", irisTsv, "A1:E10", "E", {}},
    {"TpermanovaForm", "Multivariate>Tests>One-way PERMANOVA", irisTsv, "A1:E10", "E", {}},
};

// Brings the page that holds w to the front, through every tab control above it, and lets the
// window lay it out.
void bringForward(QWidget* w) {
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(p);
    QApplication::processEvents();
}

// The page of the window's tab control that holds w.
QWidget* pageOf(QWidget* w) {
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<QStackedWidget*>(p->parentWidget())) return p;
    return nullptr;
}

// The nearest ancestor of w with an object name.
QWidget* namedParent(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_")) return p;
    return nullptr;
}

class PairWindowPlaces : public MainFormTest {
protected:
    QWidget* open(const char* windowClass) {
        for (const Opening& o : openings) {
            if (QString(o.windowClass) != windowClass) continue;
            grid().clearCells();
            fill(o.tsv);
            for (const char* g = o.groups; *g; ++g)
                grid().setCells(testkit::gridColumn(QString(QChar(*g))), 1, "Group");
            select(o.range);
            dialogs().clear();
            form().menuAction(o.path)->trigger();
            QApplication::processEvents();
            QWidget* w = shownWindow(windowClass);
            if (w && o.size.isValid()) {
                EXPECT_EQ(w->size(), o.size) << windowClass;
            }
            return w;
        }
        return nullptr;
    }
};

}  // namespace

// A note or list lies over its table at its place: the table fills its page from the page's
// top-left corner, the control stands at (x, y) of the table, at its width (and height, where
// one is given), and no cell of the table lies under it.
TEST_F(PairWindowPlaces, ControlsLieOverTheirTablesWhereTheyArePlaced) {
    const struct {
        const char* window;
        const char* control;
        const char* table;
        QRect place;  // height 0: the control's own
    } cases[] = {
        {"TANOVAForm", "Label7", "TMSFMXGrid1", {16, 8, 337, 41}},
        {"TANOVAForm", "mannwhitCombo", "TMSFMXGrid2", {144, 16, 265, 0}},
        {"TonewayRepmeasForm", "Label8", "TMSFMXGrid1", {16, 8, 337, 41}},
        {"TonewayRepmeasForm", "mannwhitCombo", "TMSFMXGrid2", {144, 16, 265, 0}},
        {"TmanovaForm", "pairwiseCombo", "pairGrid", {152, 16, 249, 0}},
        {"TanosimForm", "pairwiseCombo", "pairGrid", {144, 16, 265, 0}},
        {"TpermanovaForm", "pairwiseCombo", "pairGrid", {144, 16, 265, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.control);
        QWidget* w = open(c.window);
        ASSERT_NE(w, nullptr);
        auto* control = w->findChild<QWidget*>(c.control);
        auto* table = w->findChild<TGrid*>(c.table);
        ASSERT_TRUE(control && table);
        bringForward(table);
        EXPECT_TRUE(control->isVisible());
        EXPECT_EQ(namedParent(control), table);
        // Where it stands in the table, measured through the window (it may not be the table's).
        const QPoint at = control->mapTo(w, QPoint(0, 0)) - table->mapTo(w, QPoint(0, 0));
        EXPECT_EQ(at, c.place.topLeft());
        EXPECT_EQ(control->width(), c.place.width());
        if (c.place.height() > 0) {
            EXPECT_EQ(control->height(), c.place.height());
        }
        QWidget* page = pageOf(table);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(table->mapTo(page, QPoint(0, 0)), QPoint(0, 0));
        EXPECT_EQ(table->size(), page->size());
        // The table's first row of cells begins below the control.
        const int firstRow = table->viewport()->mapTo(table, QPoint(0, 0)).y();
        EXPECT_GE(firstRow, at.y() + control->height());
        w->close();
        delete w;
    }
}

// Options panels stand on the page the window gives them, at its right, at their width; the
// graph beside a panel takes the rest of the page: the window's width less the tab control's
// frame (2 pixels a side), the frame's gap of 6 between a graph and its panel, and the panel.
TEST_F(PairWindowPlaces, OptionPanelsStandAtTheRightOfTheirPageAtTheirWidth) {
    const struct {
        const char* window;
        const char* panel;   // named panel, or a control whose panel is meant
        const char* page;    // caption of the page that holds it
        int width;           // 0: the panel's own
        const char* beside;  // the paint box beside it, or ""
        int besideWidth;
    } cases[] = {
        {"TANOVAForm", "Panel2", "Residuals", 170, "PaintBox1", 546 - 4 - 6 - 170},
        {"TtwowayANOVAForm", "Panel2", "Graph of means", 160, "PaintBox1", 541 - 4 - 6 - 160},
        {"TtwowayrepmeasForm", "Panel2", "Graph of means", 160, "PaintBox1", 541 - 4 - 6 - 160},
        {"TmanovaForm", "Panel4", "Summary", 117, "", 0},
        {"TanosimForm", "corrCombo", "Summary", 0, "", 0},
        {"TpermanovaForm", "corrCombo", "Summary", 0, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.panel);
        QWidget* w = open(c.window);
        ASSERT_NE(w, nullptr);
        auto* named = w->findChild<QWidget*>(c.panel);
        ASSERT_NE(named, nullptr);
        QWidget* panel = c.width ? named : named->parentWidget();
        bringForward(panel);
        QWidget* page = pageOf(panel);
        ASSERT_NE(page, nullptr);
        auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabText(tabs->indexOf(page)), c.page);
        EXPECT_TRUE(panel->isVisible());
        if (c.width) {
            EXPECT_EQ(panel->width(), c.width);
        }
        EXPECT_EQ(panel->mapTo(page, QPoint(panel->width(), 0)).x(), page->width());
        if (*c.beside) {
            auto* box = w->findChild<QWidget*>(c.beside);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->width(), c.besideWidth);
        }
        // On every other page the panel is out of sight and the page has the window's width.
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i) == page) continue;
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            EXPECT_FALSE(panel->isVisible()) << tabs->tabText(i).toStdString();
            EXPECT_EQ(tabs->widget(i)->width(), page->width()) << tabs->tabText(i).toStdString();
        }
        w->close();
        delete w;
    }
}

// At the designed size every tab shows its whole caption: the caption fits the room the style
// leaves for text inside its tab, and every tab lies within the bar, with no scroll buttons.
TEST_F(PairWindowPlaces, EveryPageCaptionReadsWholeOnItsTab) {
    for (const Opening& o : openings) {
        SCOPED_TRACE(o.windowClass);
        QWidget* w = open(o.windowClass);
        ASSERT_NE(w, nullptr);
        auto* tabs = w->findChild<QTabWidget*>("TabControl1");
        ASSERT_NE(tabs, nullptr);
        QTabBar* bar = tabs->tabBar();
        QApplication::processEvents();
        const QFontMetrics fm(bar->font());
        for (int i = 0; i < bar->count(); ++i) {
            const QString caption = bar->tabText(i);
            QStyleOptionTab option;
            option.initFrom(bar);
            option.shape = bar->shape();
            option.rect = bar->tabRect(i);
            option.text = caption;
            const QRect text = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &option, bar);
            EXPECT_GE(text.width(), fm.size(Qt::TextShowMnemonic, caption).width())
                << caption.toStdString();
            EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << caption.toStdString();
        }
        EXPECT_LE(bar->mapTo(tabs, QPoint(bar->width(), 0)).x(), tabs->width());
        for (auto* b : bar->findChildren<QAbstractButton*>()) EXPECT_FALSE(b->isVisible());
        w->close();
        delete w;
    }
}
