/*
 * Window for the tangent-angle Fourier analysis of outlines held as rows of x/y pairs. execute
 * checks and packs the selected rows, compute turns them into coefficients and fills the table,
 * and drawshape rebuilds one outline from the stored result. Changing the starting point or
 * smoothing option runs the whole chain again, while choosing another shape or number of modes
 * just redraws. The order matters: drawshape works from result and returns early until a
 * computation has succeeded.
 */
#include "analyses/geometry/hangleUnit.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/colors.h"
#include "graphics/graphUnit.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

ThangleForm::ThangleForm(QWidget* owner) : TbaseForm(owner, "Hangle Fourier shape analysis") {
    setObjectName("ThangleForm");
    coeffGrid = addTablePage("Coefficients", "coeffGrid");
    QHBoxLayout* p = addPageBottomPanel(coeffGrid->parentWidget());
    p->parentWidget()->setObjectName("Panel4");
    auto* v = new QVBoxLayout;
    placeInPanel(p, v);
    addLabel(v, "Starting point normal.:");
    startCombo = addOptionList(v, "startCombo", hangle::startNames, hangle::Start::Hmatch,
                               [this] { compute(); });
    addLabel(v, "Smooth at least N times:");
    smoothCombo = addCombo(v, "smoothCombo", hangle::smoothNames(), 2, [this] { compute(); });

    const GraphPage g =
        addGraphPage("Shapes", "PaintBox1", "graphsetButton", QString(), QSize(381, 346));
    shapeGraph.attach(*this, g);
    g.options->setObjectName("Panel2");
    addLabel(g.optionsLayout, "Shape:");
    shapeCombo = addCombo(g.optionsLayout, "shapeCombo", {}, -1, [this] { drawshape(); });
    addLabel(g.optionsLayout, "Modes:");
    // The upper limit equals NCOEFF - 2, the number of stored frequencies. The initial 5 modes
    // draw frequencies 2 to 6.
    modeSpin = addSpin(g.optionsLayout, "modeSpin", 1, 23, 5, [this] { drawshape(); });
    addBusyIndicator();
    addBusyControl(startCombo);
    addBusyControl(smoothCombo);
    enableoptions(false);
}

ThangleForm::~ThangleForm() = default;

void ThangleForm::enableoptions(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(startCombo), static_cast<QWidget*>(smoothCombo),
                       static_cast<QWidget*>(shapeCombo), static_cast<QWidget*>(modeSpin)})
        w->setEnabled(on);
}

void ThangleForm::execute() {
    if (processing) return;
    // Until this selection passes, the options have none to work on.
    setStatus(Status::Nothing);
    enableoptions(false);
    SelectionHold hold(arr2);
    if (!takeArray(arr2)) return;
    shapeGraph.release();
    Marr = arr2->numrows;
    Narr = arr2->numcolumns;
    if (Narr < 8) return refuse("At least 8 columns required (four x/y pairs)");
    // The rows are gathered in local lists, so a refusal halfway leaves rows and Nsthisrow as they
    // were.
    std::vector<TarrayD> packed;
    std::vector<int> counts;
    for (int r = 1; r <= Marr; ++r) {
        // The row's known values first, the buffer padded with zeros to the column count.
        TarrayD v = knownValues(arr2->arr[r]);
        // The count is taken before the padding, so the zeros are not read as points: with 12
        // columns and 10 known values, n is 10 and the outline has 5 points.
        const int n = sizeOf(v);
        v.resize(std::size_t(Narr) + 1, 0.0);
        const QString name = arr2->rownames.value(r - 1);
        if (n < 8) return refuse("At least 8 columns required (four x/y pairs), row" + name);
        // SUBFIT reads the values two by two, so an odd count would leave an x without its y.
        if (n % 2 != 0) return refuse("Even number of columns required (x/y pairs), row" + name);
        packed.push_back(std::move(v));
        counts.push_back(n);
    }
    hold.keep();
    rows = std::move(packed);
    Nsthisrow = std::move(counts);
    {
        // Refilling the list would otherwise call drawshape before the new coefficients exist;
        // compute draws once at the end.
        const QSignalBlocker block(shapeCombo);
        shapeCombo->clear();
        shapeCombo->addItems(arr2->rownames.mid(0, Marr));
        shapeCombo->setCurrentIndex(0);
    }
    enableoptions(true);
    show();
    compute();
}

void ThangleForm::compute() {
    if (processing || !arr2) return;
    hangle::Result r;
    {
        Busy busy(*this);
        const auto start = comboValue<hangle::Start>(startCombo);
        const int NADJ = smoothCombo->currentText().toInt();
        r = hangle::compute(rows, Nsthisrow, arr2->rownames, start, NADJ);
    }
    // These are warnings, and the coefficients are kept and shown whatever they say.
    for (const QString& m : r.warnings.texts) refuse(m);
    result = std::move(r);
    coeffGrid->fillRows(hangle::coefficientTable(result, arr2->rownames));
    // Must come before drawshape, which does nothing unless computed() holds.
    setStatus(Status::Computed);
    drawshape();
}

void ThangleForm::drawshape() {
    if (!computed() || !arr2) return;
    const int r = shapeCombo->currentIndex() + 1;
    // The list counts from 0 and the coefficient rows from 1; an empty list gives r = 0 and ends
    // here.
    if (r < 1 || r > Marr) return;
    const hangle::Shape s = hangle::reconstruct(result.re[r], result.im[r], modeSpin->value());
    if (!s.error.isEmpty()) return refuse(s.error);
    // These settings are applied just when start() returns true; other redraws leave them as the
    // graph context has them.
    if (shapeGraph.start()) {
        shapeGraph.grc->axes = false;
        shapeGraph.grc->filledpoly = true;
    }
    grcontext* g = shapeGraph.grc.get();
    updatescale(g);
    g->title = "Shape " + QString::number(r);
    g->grobjects.push_back(std::make_unique<grobject>());
    grobject& o = *g->grobjects.back();
    o.otyp = otype::Polygon;
    o.tag = 0;
    o.Color = claBlue;
    o.fillColor = 0;
    o.style = TStrokeDash::Solid;
    o.pointlistx = s.x;
    o.pointlisty = s.y;
    autoscale(g, true, true);
    // Widens the shorter axis about its middle until both cover the same span, so the outline is
    // not stretched: spans of 6 and 4 centred on 0 make y run from -3 to 3.
    const double sx = g->xscaleend - g->xscalestart, sy = g->yscaleend - g->yscalestart;
    if (sx > sy) {
        const double mid = (g->yscalestart + g->yscaleend) / 2;
        g->yscalestart = mid - sx / 2;
        g->yscaleend = mid + sx / 2;
    } else if (sy > sx) {
        const double mid = (g->xscalestart + g->xscaleend) / 2;
        g->xscalestart = mid - sy / 2;
        g->xscaleend = mid + sy / 2;
    }
    // The scale ends were changed after autoscale, so the scale is updated again before showing.
    updatescale(g);
    shapeGraph.show();
}
