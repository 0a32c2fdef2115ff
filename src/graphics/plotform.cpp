/*
 * Runs a plot window around one graph context, grc, which stays null until the first plot. A
 * derived window's columnsplot calls startgraph, fills the context and ends with showgraph, which
 * draws into the paint box's bitmap. Changes to the option controls come back through replot to
 * columnsplot, while a resize of the paint box refits the existing graph without rebuilding it.
 * The hooks set in the constructor read grc at the time they are called, so they follow a context
 * that is freed and created again.
 */
#include "graphics/plotform.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "graphics/graphprefUnit.h"
#include "graphics/graphslot.h"
#include "platform/paintbox.h"

namespace {

// The width of the options panel that addGraphPage makes.
constexpr int optionsWidth = 170;

}  // namespace

TplotForm::TplotForm(QWidget* owner, const QString& caption, QSize bitmapSize,
                     const QString& pageCaption, GraphsetPlace graphsetPlace)
    : TbaseForm(owner, caption,
                QSize(bitmapSize.width() + optionsWidth + 8, bitmapSize.height() + 48)) {
    // A single graph needs no tab: the bar shows only when a window adds a second page.
    pageTabs->setTabBarAutoHide(true);
    pageTabs->setDocumentMode(true);

    GraphPage page =
        addGraphPage(pageCaption, "PaintBox1", "graphsetButton", QString(), bitmapSize);
    plotPage = page.page;
    paintBox = page.paintBox;
    optionsPanel = page.options;
    optionsPanel->setObjectName("Panel2");

    graphsetButton = page.graphsetButton;
    if (graphsetPlace == GraphsetPlace::Foot) {
        // At the foot with the other buttons, before Print.
        page.optionsLayout->removeWidget(graphsetButton);
        // Taking the button out of the layout leaves its parent unchanged, so it has to be moved
        // to the foot bar explicitly. Should the print button not be in that layout, indexOf gives
        // -1 and the button goes in at the end.
        graphsetButton->setParent(buttonBar);
        if (auto* foot = qobject_cast<QHBoxLayout*>(buttonBar->layout()))
            foot->insertWidget(foot->indexOf(printButton), graphsetButton);
    }
    connect(graphsetButton, &QPushButton::clicked, this, [this] { graphsetButtonClick(); });

    paintBox->onResize = [this] { PaintBox1Resize(); };
    paintBox->paintVectors = [this](QPainter& p) { return paintgraph(grc.get(), p); };

    // The page asks for its object count and its SVG export through these two callbacks. Before
    // the first plot they answer 0 and false.
    setGraphHooks(
        plotPage, [this] { return grc ? int(grc->grobjects.size()) : 0; },
        [this](const QString& path) {
            if (!grc) return false;
            QString error;
            const bool ok = savegraphsvg(grc.get(), path, &error);
            paintBox->update();
            return ok;
        });
    setGraphTextsHook(plotPage, [this] { return graphtexts(grc.get()); });
}

TplotForm::~TplotForm() {
    // The context's dialog is a child of this window: free it before the window's children go.
    freegraph(grc);
}

QImage& TplotForm::bitmap() {
    return paintBox->bitmap;
}

void TplotForm::PaintBox1Resize() {
    fitgraphtobox(paintBox, grc.get());
}

// The rule is kept for resizeEvent and also applied at once, so it must be callable already at
// this point. Results below 1 are raised to 1.
void TplotForm::followBoxHeight(std::function<int()> height) {
    boxHeight_ = std::move(height);
    paintBox->setMaximumHeight(std::max(1, boxHeight_()));
}

// The panel counts with the larger of its size hint and minimum width, and a negative layout
// spacing counts as 0. A window 800 wide with a panel of 170 and a spacing of 6 leaves 624.
int TplotForm::boxWidthFor(int windowWidth) const {
    const int panel = optionsPanel->sizeHint().expandedTo(optionsPanel->minimumSize()).width();
    const int spacing = plotPage->layout() ? std::max(0, plotPage->layout()->spacing()) : 0;
    return windowWidth - panel - spacing;
}

void TplotForm::resizeEvent(QResizeEvent* event) {
    TbaseForm::resizeEvent(event);
    // Before the layout places the box at the new size.
    if (boxHeight_) paintBox->setMaximumHeight(std::max(1, boxHeight_()));
}

// The dialog is filled from the context before it is shown, so it opens with current values.
void TplotForm::graphsetButtonClick() {
    if (!grc || !grc->prefForm) return;
    grc->prefForm->init();
    grc->prefForm->show();
    grc->prefForm->raise();
}

void TplotForm::releasegraph() {
    freegraph(grc);
}

// The result lets columnsplot tell a new context, which still needs its starting settings, from a
// reused one whose settings must survive.
bool TplotForm::startgraph() {
    if (grc) {
        cleargraph(grc.get());
        return false;
    }
    grc = initgraph(&paintBox->bitmap, paintBox, this);
    return true;
}

// Drawing comes first because update only schedules a repaint of the bitmap. A context must exist,
// so startgraph has to run before this.
void TplotForm::showgraph() {
    drawgraph(grc.get());
    paintBox->update();
}

void TplotForm::replot() {
    // Option controls act only on a graph that has been plotted from a selection.
    if (grc) columnsplot();
}

QLabel* TplotForm::addOptionLabel(const QString& text, bool bold) {
    return addLabel(sidePanel(), text, bold);
}

QCheckBox* TplotForm::addOptionCheck(const QString& name, const QString& text, bool checked) {
    // The callback goes through replot, so a change made before the first plot draws nothing; the
    // control's state is simply there when columnsplot reads it.
    return addCheck(sidePanel(), name, text, checked, [this] { replot(); });
}

QComboBox* TplotForm::addOptionCombo(const QString& name, const QStringList& items, int index) {
    return addCombo(sidePanel(), name, items, index, [this] { replot(); });
}

QSpinBox* TplotForm::addOptionSpin(const QString& name, int min, int max, int value) {
    return addSpin(sidePanel(), name, min, max, value, [this] { replot(); });
}

// With the button in the foot bar its parent is not the options panel, and nothing happens.
void TplotForm::keepGraphsetLast() {
    QBoxLayout* panel = sidePanel();
    if (graphsetButton->parentWidget() != optionsPanel || panel->indexOf(graphsetButton) < 0)
        return;
    panel->removeWidget(graphsetButton);
    placeInPanel(panel, graphsetButton);
}

QStringList graphtexts(const grcontext* grc) {
    QStringList texts;
    if (!grc) return texts;
    auto add = [&texts](const char* kind, const QString& text) {
        if (!text.isEmpty()) texts << QString::fromLatin1(kind) + ": " + text;
    };
    // The drawing layers 0 to 3, each in display-list order.
    for (int layer = 0; layer <= 3; ++layer)
        for (const grobjectP& o : grc->grobjects) {
            // The list is scanned once per layer, so an object of layer 0 comes before one of
            // layer 1 wherever the two stand in the list.
            if (o->tag != layer) continue;
            if (o->otyp == otype::Txt || o->otyp == otype::TxtRight) {
                // The range test uses the anchor x1r, y1r, since placelabels may have moved x1,
                // y1.
                if (o->visible && !outside(grc, o->x1r, o->y1r)) add("text", o->text);
            } else if (o->otyp == otype::TxtRot) {
                if (!outside(grc, o->x1, o->y1)) add("text", o->text);
            }
        }
    if (grc->axes) {
        if (grc->ternary) {
            add("ternary label", grc->ternarylabel1);
            add("ternary label", grc->ternarylabel2);
            add("ternary label", grc->ternarylabel3);
        } else {
            // Categories count from 1 but the list from 0. A missing entry reads as an empty
            // string, which add drops.
            if (grc->xlabels)
                for (int k = 1; k <= grc->M; ++k)
                    add("category", grc->xlabelstringlist.value(k - 1).left(20));
            // Category labels replace the title of the axis they stand on: the horizontal one
            // normally, the vertical one with flipped axes. Flipping also swaps which text belongs
            // to which axis.
            if ((!grc->xlabels || grc->flipaxes) && !grc->nohorizaxis)
                add("x axis", grc->flipaxes ? grc->ylabeltext : grc->xlabeltext);
            if (!grc->xlabels || !grc->flipaxes)
                add("y axis", grc->flipaxes ? grc->xlabeltext : grc->ylabeltext);
            if (grc->legend)
                for (const QString& t : grc->legendstringlist) add("legend", t);
        }
    }
    for (const grobjectP& o : grc->grobjects)
        if (o->otyp == otype::Toplabel && o->tag == 10) add("top label", o->text.left(18));
    if (!grc->legend) add("title", grc->title);
    return texts;
}
