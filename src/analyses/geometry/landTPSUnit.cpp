/*
 * Fits a thin-plate spline from one landmark configuration onto another and draws what it does to
 * the plane. execute() takes and checks the selection, fills the two shape lists and makes the
 * first drawing; after that each control calls columnsplot(), which reads the controls again and
 * fits the spline anew. Both work on arr, M and k, which execute() must set before anything can be
 * drawn. The grid extent xstart..yend outlives a drawing: target row 1 sets it and the other
 * targets reuse it.
 */
#include "analyses/geometry/landTPSUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/colors.h"
#include "core/numtext.h"
#include "graphics/graphtps.h"
#include "platform/paintbox.h"

TlandTPSForm::TlandTPSForm(QWidget* owner)
    : TbaseForm(owner, "Thin-plate spline deformation", QSize(541, 409)) {
    setObjectName("TlandTPSForm");
    const GraphPage g = addGraphPage("Thin-plate spline", "PaintBox1", "graphsetButton", QString(),
                                     QSize(381, 369));
    graph.attach(*this, g);
    g.options->setObjectName("Panel2");
    pageTabs->setTabBarAutoHide(true);  // the one graph fills the window beside its options
    QVBoxLayout* p = g.optionsLayout;
    const auto replot = [this] { columnsplot(); };
    addLabel(p, "From shape");
    fromCombo = addCombo(p, "fromCombo", {}, -1, replot);
    addLabel(p, "To shape");
    toCombo = addCombo(p, "toCombo", {}, -1, replot);
    vectorCheck = addCheck(p, "vectorCheck", "Vectors", true, replot);
    splineCheck = addCheck(p, "splineCheck", "Grid", true, replot);
    jacobiCheck = addCheck(p, "jacobiCheck", "Expansion factors", false, replot);
    // Nothing in the data defines links between landmarks: the box only redraws.
    linkCheck = addCheck(p, "linkCheck", "Links", false, replot);
    strainCheck = addCheck(p, "strainCheck", "Principal strains", false, replot);
    addLabel(p, "Grid lines");
    gridlinesSpin = addSpin(p, "gridlinesSpin", 4, 50, 20, replot);
    extendxCheck = addCheck(p, "extendxCheck", "Extend grid x", false, replot);
    extendyCheck = addCheck(p, "extendyCheck", "Extend grid y", false, replot);
}

TlandTPSForm::~TlandTPSForm() = default;

void TlandTPSForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    M = arr->numrows;
    // The division drops an odd last column: 7 columns give k = 3 landmarks.
    k = arr->numcolumns / 2;
    // A configuration with missing landmarks, fewer than three landmarks or a singular system
    // has no spline to draw.
    const QString error = landtps::checkSelection(arr->arr, M, arr->numcolumns);
    if (!error.isEmpty()) return refuse(error);
    // Mean shape onto row 1 is the pair the lists are set to below, so the first drawing is known
    // to have a spline before the window is shown.
    const landtps::Spline first = landtps::fitSpline(landtps::meanShape(arr->arr, M, k),
                                                     landtps::rowShape(arr->arr, 1, k), k);
    if (!first.error.isEmpty()) return refuse(first.error);
    hold.keep();
    {
        // Clearing and filling the lists changes their current index, which would call
        // columnsplot() on half-filled lists; it is called once below instead.
        const QSignalBlocker b1(fromCombo), b2(toCombo);
        fromCombo->clear();
        toCombo->clear();
        fromCombo->addItem("Mean shape");
        for (int r = 1; r <= M; ++r) {
            const QString name = arr->rownames.value(r - 1);
            fromCombo->addItem(name);
            toCombo->addItem(name);
        }
        fromCombo->setCurrentIndex(0);
        toCombo->setCurrentIndex(0);
    }
    columnsplot();
    show();
}

void TlandTPSForm::columnsplot() {
    // A control can get here before a selection has been accepted, when there are no landmarks to
    // fit.
    if (!arr || k < 3 || toCombo->count() == 0) return;
    const int from = fromCombo->currentIndex();
    // The lists are offset by one: "Mean shape" takes index 0 of fromCombo, so its index r is row
    // r, while index 0 of toCombo is already row 1.
    const int to = toCombo->currentIndex() + 1;
    source = from <= 0 ? landtps::meanShape(arr->arr, M, k) : landtps::rowShape(arr->arr, from, k);
    target = landtps::rowShape(arr->arr, to, k);
    if (graph.start()) {
        graph.grc->axes = false;
        graph.grc->frame = false;
    }
    grcontext* g = graph.grc.get();
    const bool grid = splineCheck->isChecked();
    jacobiCheck->setEnabled(grid);
    gridlinesSpin->setEnabled(grid);
    g->colorscale = false;
    plotxydots(g, target.x, target.y, claBlack, false);
    // Only the target dots are in the graph at this point, so the extent read below is theirs,
    // without grid or vectors.
    autoscale(g, true, true);
    if (to == 1) {
        xstart = g->xscalestart;
        xend = g->xscaleend;
        ystart = g->yscalestart;
        yend = g->yscaleend;
    }
    // execute() tried only the first pair; a source row chosen later can still give a singular
    // system.
    spline = landtps::fitSpline(source, target, k);
    if (!spline.error.isEmpty()) {
        // Nothing is drawn from a system without solution: the window says why instead.
        cleargraph(g);
        graph.show();
        return refuse(spline.error);
    }
    // The widening works on copies, so repeated redraws do not add up: an extent of 0..8 becomes
    // -2..10 each time.
    double x0 = xstart, x1 = xend, y0 = ystart, y1 = yend;
    if (extendxCheck->isChecked()) landtps::extendRange(x0, x1);
    if (extendyCheck->isChecked()) landtps::extendRange(y0, y1);
    if (grid)
        tpsgrid(g, source.x, source.y, target.x, target.y, k, jacobiCheck->isChecked(), x0, y0, x1,
                y1, gridlinesSpin->value());
    if (strainCheck->isChecked())
        for (int i = 1; i <= k; ++i) {
            // The strain is evaluated where the landmark lies in the source but its cross is drawn
            // at the target, where the spline takes it.
            const landtps::Strain s =
                landtps::principalStrain(spline.tps, source.x[i], source.y[i]);
            if (!s.error.isEmpty()) {
                // A collapsed neighbourhood gets no cross, without a word.
                if (s.error != landtps::collapsedStepText) refuse(s.error);
                continue;
            }
            const double tx = target.x[i], ty = target.y[i];
            const double a1 = 0.05 * s.w1, a2 = 0.05 * s.w2;
            addline(g, 1, claBlack, tx - a1 * s.u11, ty - a1 * s.u21, tx + a1 * s.u11,
                    ty + a1 * s.u21);
            addtext(g, 1, claBlack, tx - a1 * s.u11, ty - a1 * s.u21, floatToStrG(s.w1, 4), true);
            addline(g, 1, claMaroon, tx - a2 * s.u12, ty - a2 * s.u22, tx + a2 * s.u12,
                    ty + a2 * s.u22);
            addtext(g, 1, claMaroon, tx - a2 * s.u12, ty - a2 * s.u22, floatToStrG(s.w2, 3), true);
        }
    if (vectorCheck->isChecked())
        for (int i = 1; i <= k; ++i)
            addline(g, 1, claBlack, source.x[i], source.y[i], target.x[i], target.y[i]);
    // Scales again, since grid, crosses and vectors can reach beyond the target dots.
    autoscale(g, true, true);
    graph.show();
}
