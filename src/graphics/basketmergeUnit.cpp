#include "graphics/basketmergeUnit.h"

#include <QLayout>

#include "graphics/basketUnit.h"

TbasketmergeForm::TbasketmergeForm(QWidget* owner)
    : TplotForm(owner, "Merged basket graphics", QSize(392, 360)) {
    setObjectName("TbasketmergeForm");
    // Its own size: an empty options panel of 148 pixels beside the 392-pixel paint box.
    setPanelWidth(optionsPanel, 148);
    // The paint box meets the panel: no gap between them, the strip is the panel alone.
    if (QLayout* l = plotPage->layout()) l->setSpacing(0);
    resize(540, 400);
}

TbasketmergeForm::~TbasketmergeForm() = default;

TbasketForm* TbasketmergeForm::basketWindow() const {
    if (auto* b = qobject_cast<TbasketForm*>(parentWidget())) return b;
    return basketForm;
}

void TbasketmergeForm::execute(int index) {
    // Every showing starts from a new context with the engine's defaults.
    releasegraph();
    indx = index;
    columnsplot();
    show();
}

void TbasketmergeForm::columnsplot() {
    startgraph();
    const TbasketForm* b = basketWindow();
    if (b) {
        if (indx < 0) {
            for (const auto& g : b->basket) mergegraph(grc.get(), g->grobjects);
        } else if (indx < int(b->basket.size())) {
            const grcontext& g = *b->basket[size_t(indx)];
            mergegraph(grc.get(), g.grobjects);
            grc->xscalestart = g.xscalestart;
            grc->yscalestart = g.yscalestart;
            grc->ellipselevel = g.ellipselevel;
            grc->symbolsize = g.symbolsize;
            grc->xscaleend = g.xscaleend;
            grc->yscaleend = g.yscaleend;
        }
    }
    updatescale(grc.get());
    if (indx == -1) autoscale(grc.get(), true, true);
    showgraph();
}
