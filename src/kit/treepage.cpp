#include "kit/treepage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include "graphics/graphdendrogram.h"
#include "platform/paintbox.h"

namespace {

// Calls a function after every resize of the watched widget.
class ResizeWatcher : public QObject {
public:
    ResizeWatcher(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && f_) f_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> f_;
};

}  // namespace

TreeGraphPage addTreeGraphPage(TbaseForm& form, QSize bitmapSize, int panelWidth, GraphSlot& slot,
                               std::function<void()> onResize) {
    form.pageTabs->setTabBarAutoHide(true);
    form.pageTabs->setDocumentMode(true);
    TbaseForm::GraphPage g =
        form.addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), bitmapSize);
    slot.attach(form, g);
    TreeGraphPage t;
    t.page = g.page;
    t.paintBox = g.paintBox;
    t.optionsPanel = g.options;
    t.optionsPanel->setObjectName("Panel2");
    setPanelWidth(t.optionsPanel, panelWidth);
    form.optionsPanel = t.optionsPanel;
    t.panel = g.optionsLayout;
    t.graphsetButton = g.graphsetButton;

    // The paint box moves into a scroll box that fills the page left of Panel2.
    auto* row = static_cast<QHBoxLayout*>(g.page->layout());
    row->removeWidget(t.paintBox);
    t.scrollBox = new QScrollArea(g.page);
    t.scrollBox->setObjectName("ScrollBox1");
    t.scrollBox->setWidgetResizable(false);
    t.scrollBox->setWidget(t.paintBox);
    t.paintBox->setFixedSize(bitmapSize);
    row->insertWidget(0, t.scrollBox, 1);
    // The viewport, not the scroll box: the scroll box hears of its resize before it lays out
    // its viewport, so the tree would be fitted to the size before.
    t.scrollBox->viewport()->installEventFilter(
        new ResizeWatcher(t.scrollBox, std::move(onResize)));
    return t;
}

void finishTreePanel(TreeGraphPage& page) {
    page.panel->removeWidget(page.graphsetButton);
    TbaseForm::placeInPanel(page.panel, page.graphsetButton);
}

void sizeTreePaintBox(TreeGraphPage& page, grcontext* grc, double w, double h) {
    const int W = std::max(1, int(w)), H = std::max(1, int(h));
    page.paintBox->setFixedSize(W, H);
    page.paintBox->fitBitmap();
    if (!grc) return;
    grc->bitmap = &page.paintBox->bitmap;
    updatescale(grc);
    drawgraph(grc);
    page.paintBox->update();
    page.scrollBox->update();
}

double leafLabelRoom(const grcontext* grc, int leaves) {
    // Turned labels stand a line height wide; two pixels keep neighbours from touching.
    const double line = graphtextheight(grc);
    return 120 + (leaves + 1) * (line + 2);
}
