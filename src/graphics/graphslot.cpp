/*
 * Ties one graph page's paint box, settings button and form hooks to the slot's graph context. A
 * plot runs from start through the builders to show, and a resize redraws the same context at the
 * new bitmap size. The callbacks capture the slot itself and look up grc when they run, so they
 * keep working when a later start replaces a released context.
 */
#include "graphics/graphslot.h"

#include <QPushButton>

#include "graphics/graphprefUnit.h"
#include "graphics/plotform.h"
#include "platform/paintbox.h"

GraphSlot::~GraphSlot() {
    // The context's dialog is a child of the window: it goes before the window's children.
    freegraph(grc);
}

void GraphSlot::attach(TbaseForm& form, const TbaseForm::GraphPage& p) {
    form_ = &form;
    page = p;
    QObject::connect(page.graphsetButton, &QPushButton::clicked, &form, [this] { settings(); });
    page.paintBox->onResize = [this] { resize(); };
    page.paintBox->paintVectors = [this](QPainter& p) { return paintgraph(grc.get(), p); };
    form.setGraphHooks(
        page.page, [this] { return grc ? int(grc->grobjects.size()) : 0; },
        [this](const QString& path) {
            if (!grc) return false;
            QString error;
            const bool ok = savegraphsvg(grc.get(), path, &error);
            // The SVG pass runs drawgraph, which touches the bitmap too, so the box is repainted
            // whatever the result.
            page.paintBox->update();
            return ok;
        });
    form.setGraphTextsHook(page.page, [this] { return graphtexts(grc.get()); });
}

bool GraphSlot::start() {
    if (grc) {
        cleargraph(grc.get());
        return false;
    }
    grc = initgraph(&page.paintBox->bitmap, page.paintBox, form_);
    return true;
}

void GraphSlot::show() {
    if (!grc) return;
    drawgraph(grc.get());
    page.paintBox->update();
}

void GraphSlot::release() {
    freegraph(grc);
}

void GraphSlot::settings() {
    if (!grc || !grc->prefForm) return;
    grc->prefForm->init();
    grc->prefForm->show();
    grc->prefForm->raise();
}

void GraphSlot::resize() {
    fitgraphtobox(page.paintBox, grc.get());
}

void fitgraphtobox(TPaintBox* box, grcontext* grc) {
    if (!box || box->width() <= 0 || box->height() <= 0) return;
    box->fitBitmap();
    if (!grc) return;
    // The scale comes from the bitmap's size, so this must follow fitBitmap and precede drawgraph.
    updatescale(grc);
    drawgraph(grc);
    box->update();
}
