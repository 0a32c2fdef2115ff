// Windows open at their designed client size, and at that size every text they show is whole:
// no panel, graph or page foot holds a window larger than its design, and nothing is cut to
// make it fit. Opened through the menu on real data, as a user opens them.
//
// Data: R's datasets::iris (Fisher's iris measurements) and vegan's dune (Jongman et al.'s
// dune meadow vegetation), as in tests/data.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include "kit/measurechooser.h"
#include "main/importfileUnit.h"
#include "main/importsettingsUnit.h"
#include "main/mainUnit.h"
#include "scripting/scriptoutputUnit.h"
#include "support/mainkit.h"

namespace {

QString dataText(const char* name) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/" + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Brings forward each page of every tab set of the window, in turn, and calls f on it.
void eachPage(QWidget* window, const std::function<void(const QString&)>& f) {
    const auto sets = window->findChildren<QTabWidget*>();
    if (sets.isEmpty()) f(QString());
    for (QTabWidget* tabs : sets)
        for (int i = 0; i < tabs->count(); ++i) {
            for (QWidget* p = tabs; p && p != window; p = p->parentWidget())
                if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget()))
                    if (auto* outer = qobject_cast<QTabWidget*>(stack->parentWidget()))
                        outer->setCurrentWidget(p);
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            f(tabs->tabText(i));
        }
}

// The texts of the window that are cut: a caption, label or list narrower or lower than its
// text needs.
QStringList cutTexts(QWidget* window) {
    QStringList cut;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->wordWrap() || l->text().isEmpty()) continue;
            text = l->text();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty()) continue;
            text = b->text();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            text = c->currentText();
        } else {
            continue;
        }
        QSize need = w->minimumSizeHint().expandedTo(w->sizeHint());
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // The text it shows, with the frame and arrow its longest item has.
            const QFontMetrics fm(c->font());
            int widest = 0;
            for (int i = 0; i < c->count(); ++i)
                widest = std::max(widest, fm.horizontalAdvance(c->itemText(i)));
            need.setWidth(c->sizeHint().width() - widest + fm.horizontalAdvance(text));
        }
        if (w->width() < need.width() || w->height() < w->minimumSizeHint().height())
            cut << QString("%1 \"%2\" %3x%4 for %5x%6")
                       .arg(w->objectName(), text)
                       .arg(w->width())
                       .arg(w->height())
                       .arg(need.width())
                       .arg(w->minimumSizeHint().height());
    }
    return cut;
}

}  // namespace

class WindowSizesTest : public MainFormTest {};

TEST_F(WindowSizesTest, AnalysisWindowsOpenAtTheirDesignedSizeWithEveryTextWhole) {
    const struct {
        const char* data;
        const char* range;
        const char* path;
        const char* windowClass;
        QSize size;
        const char* answer;
    } cases[] = {
        {"iris.tsv",
         "A:D",
         "Univariate>ANOVA etc. (several samples)>Several-sample tests (ANOVA, Kruskal-Wallis)",
         "TANOVAForm",
         {546, 409},
         nullptr},
        {"iris.tsv",
         "A1:D30",
         "Multivariate>Ordination>Principal coordinates (PCoA)",
         "TpcoForm",
         {541, 409},
         nullptr},
        {"iris.tsv",
         "A1:D30",
         "Multivariate>Ordination>Non-metric MDS",
         "TnmdsForm",
         {600, 450},
         nullptr},
        {"dune.tsv",
         "A1:AD20",
         "Multivariate>Ordination>Correspondence (CA)",
         "TcorrespondForm",
         {541, 420},
         nullptr},
        {"dune.tsv",
         "A1:AD20",
         "Multivariate>Ordination>Detrended correspondence (DCA)",
         "TdetrendForm",
         {550, 430},
         nullptr},
        {"dune.tsv",
         "A1:AD20",
         "Multivariate>Ordination>Canonical correspondence (CCA)",
         "TccaForm",
         {570, 438},
         "2"},
        {"dune.tsv",
         "A1:B20",
         "Diversity>Diversity permutation test",
         "TdivcompareForm",
         {429, 286},
         nullptr},
        {"iris.tsv",
         "A:B",
         "Geometry>Point pattern analysis (2D)>Kernel density",
         "Tkerneldens2DForm",
         {541, 444},
         nullptr},
        {"iris.tsv",
         "A:C",
         "Geometry>Points with z values (2D+z)>Gridding",
         "TgriddingForm",
         {541, 409},
         nullptr},
        // vegan's varespec with varechem's pH: 20 modern samples, the last 4 as downcore ones.
        {"varespec_ph.tsv",
         "A1:AS24",
         "Multivariate>Calibration>Modern Analog Technique",
         "TMATForm",
         {640, 480},
         nullptr},
        // R's datasets::lynx (Canadian lynx trappings). The frame's default size, 800 x 600, held
        // to the 800-pixel wide test screen less the window frame's edges.
        {"lynx.tsv", "B1:B114", "Timeseries>ARMA", "TarmaForm", {784, 600}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowClass);
        fill(dataText(c.data));
        select(c.range);
        dialogs().clear();
        if (c.answer) dialogs().answer(c.answer);
        form().menuAction(c.path)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(dialogs().errors().join("; ").toStdString(), "");
        QWidget* w = shownWindow(c.windowClass);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->size(), c.size);
        // It can be made as small as its design, not only opened so.
        EXPECT_LE(w->minimumSize().width(), c.size.width());
        EXPECT_LE(w->minimumSize().height(), c.size.height());
        eachPage(w, [&](const QString& page) {
            EXPECT_EQ(cutTexts(w).join("; ").toStdString(), "") << page.toStdString();
        });
        w->close();
        delete w;
    }
}

// The windows made at start-up and the small dialogs open at their designed client size with
// every text whole; the script output window shows a script's text, graph and table.
TEST_F(WindowSizesTest, StartUpWindowsAndDialogsOpenAtTheirDesignedSize) {
    auto* output = startupScriptoutputForm(&form());
    output->tablesize(3, 2);
    output->tableout(0, 0, "Sample");
    output->textMemo->appendPlainText("Sepal.Length 5.843333");
    const struct {
        QWidget* window;
        QSize size;
    } cases[] = {
        {new TimportsettingsForm(&form()), {449, 190}},
        {new TimportfileForm(&form()), {449, 295}},
        {new TmixeddistForm(&form()), {283, 276}},
        {output, {568, 418}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window->metaObject()->className());
        c.window->show();
        QApplication::processEvents();
        EXPECT_EQ(c.window->size(), c.size);
        EXPECT_LE(c.window->minimumSize().width(), c.size.width());
        EXPECT_LE(c.window->minimumSize().height(), c.size.height());
        eachPage(c.window, [&](const QString& page) {
            EXPECT_EQ(cutTexts(c.window).join("; ").toStdString(), "") << page.toStdString();
        });
        c.window->hide();
    }
    // The output window's graph panel at the right, 160 wide, above the 40-pixel button row.
    auto* panel = output->findChild<QWidget*>("Panel2");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 160);
    output->show();
    QApplication::processEvents();
    QWidget* graphPage = output->findChild<QWidget*>("PaintBox1")->parentWidget();
    output->findChild<QTabWidget*>("TabControl1")->setCurrentWidget(graphPage);
    QApplication::processEvents();
    EXPECT_EQ(panel->mapTo(output, QPoint(panel->width(), 0)).x() + 2, output->width());
    EXPECT_EQ(output->findChild<QWidget*>("Panel1")->height(), 40);
}

// The main window opens at its designed client area where the tool bar and the thirteen menus
// fit in it, and as much wider as the menu titles need in the font in use: no menu is folded
// behind the menu bar's extension.
TEST_F(WindowSizesTest, MainWindowOpensAtItsDesignedSizeWithEveryMenuWhole) {
    QMenuBar* bar = form().menuBar();
    ASSERT_EQ(bar->actions().size(), 13);
    auto* toolBar = form().findChild<QWidget*>("ToolBar1");
    ASSERT_NE(toolBar, nullptr);
    const int least = std::max({768, bar->sizeHint().width(), toolBar->minimumSizeHint().width()});
    EXPECT_EQ(form().size(), QSize(least, 576));
    // The bar across that width (the test screen is narrower than the window, so the bar is laid
    // out here rather than shown): every menu title lies inside it, none folded away.
    bar->resize(form().width(), bar->sizeHint().height());
    for (QAction* a : bar->actions()) {
        const QRect r = bar->actionGeometry(a);
        EXPECT_TRUE(r.isValid() && bar->rect().contains(r)) << a->text().toStdString();
    }
}
