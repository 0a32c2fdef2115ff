#include "kit/treepage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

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
    form.TabControl1->setTabBarAutoHide(true);
    form.TabControl1->setDocumentMode(true);
    TbaseForm::GraphPage g =
        form.addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), bitmapSize);
    slot.attach(form, g);
    TreeGraphPage t;
    t.page = g.page;
    t.PaintBox1 = g.paintBox;
    t.Panel2 = g.options;
    t.Panel2->setObjectName("Panel2");
    t.Panel2->setFixedWidth(panelWidth);
    form.Panel2 = t.Panel2;
    t.panel = g.optionsLayout;
    t.graphsetButton = g.graphsetButton;

    // The paint box moves into a scroll box that fills the page left of Panel2.
    auto* row = static_cast<QHBoxLayout*>(g.page->layout());
    row->removeWidget(t.PaintBox1);
    t.ScrollBox1 = new QScrollArea(g.page);
    t.ScrollBox1->setObjectName("ScrollBox1");
    t.ScrollBox1->setWidgetResizable(false);
    t.ScrollBox1->setWidget(t.PaintBox1);
    t.PaintBox1->setFixedSize(bitmapSize);
    row->insertWidget(0, t.ScrollBox1, 1);
    t.ScrollBox1->installEventFilter(new ResizeWatcher(t.ScrollBox1, std::move(onResize)));
    return t;
}

void finishTreePanel(TreeGraphPage& page) {
    page.panel->removeWidget(page.graphsetButton);
    TbaseForm::placeInPanel(page.panel, page.graphsetButton);
}

void sizeTreePaintBox(TreeGraphPage& page, grcontext* grc, double w, double h) {
    const int W = std::max(1, int(w)), H = std::max(1, int(h));
    page.PaintBox1->setFixedSize(W, H);
    page.PaintBox1->fitBitmap();
    if (!grc) return;
    grc->bitmap = &page.PaintBox1->bitmap;
    updatescale(grc);
    drawgraph(grc);
    page.PaintBox1->update();
    page.ScrollBox1->update();
}

QString ownerCaption(const QWidget& form) {
    const QWidget* owner = form.parentWidget();
    return owner ? owner->windowTitle() : QString();
}
