/*
 * Draws outlines from harmonics and holds the pages, checks and state behind the outline PCA
 * windows. plotDeformation shifts the mean coefficients along a loading and hands them to
 * plotefaoutline, which rebuilds the points and evens out the axes. A derived window builds its
 * summary page, Compute button and result pages in its constructor; takeOutlines needs that
 * button, so it can run only afterwards. takeOutlines prepares the selection for recompute, and
 * refuseFailedOutline ends a recompute whose coefficients failed. enableoptions switches the
 * widgets collected in resultOptions together.
 */
#include "analyses/geometry/efaoutlineUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "analyses/geometry/efacoeffCalc.h"
#include "core/colors.h"
#include "core/efa.h"
#include "graphics/graphUnit.h"
#include "kit/pcapages.h"

void plotefaoutline(grcontext* grc, int nharm, const TarrayD& a, const TarrayD& b, const TarrayD& c,
                    const TarrayD& d, double a0, double c0) {
    constexpr int npts = 100;
    TarrayD px, py;
    efainverse(nharm, a, b, c, d, a0, c0, npts, px, py);
    // grc owns the polygon. It has to be in the list before autoscale runs, so that the limits
    // take it in.
    grc->grobjects.push_back(std::make_unique<grobject>());
    grobject& o = *grc->grobjects.back();
    o.otyp = otype::Polygon;
    o.tag = 0;
    o.Color = claBlue;
    o.fillColor = 0;
    o.style = TStrokeDash::Solid;
    o.colormapped = false;
    // px and py count from 1, so entry 0 is skipped and points 1 to 100 are copied.
    o.pointlistx.assign(px.begin() + 1, px.begin() + 1 + npts);
    o.pointlisty.assign(py.begin() + 1, py.begin() + 1 + npts);
    autoscale(grc, true, true);
    // Equal spans keep the outline from looking stretched. With x from -1 to 1 and y from -0.4 to
    // 0.6, sx is 2 and sy is 1; the y centre 0.1 stays and y becomes -0.9 to 1.1. Spans that are
    // already equal are left alone.
    const double sx = grc->xscaleend - grc->xscalestart;
    const double sy = grc->yscaleend - grc->yscalestart;
    if (sx > sy) {
        const double mid = (grc->yscalestart + grc->yscaleend) / 2;
        grc->yscalestart = mid - sx / 2;
        grc->yscaleend = mid + sx / 2;
    } else if (sy > sx) {
        const double mid = (grc->xscalestart + grc->xscaleend) / 2;
        grc->xscalestart = mid - sy / 2;
        grc->xscaleend = mid + sy / 2;
    }
    // The limits may have changed since autoscale, so the scale is brought up to date once more.
    updatescale(grc);
}

namespace efaoutline {

void addModesControls(TbaseForm& form, QBoxLayout* panel, QSpinBox*& modesSpin,
                      QCheckBox*& rotCheck) {
    form.addLabel(panel, "Modes:");
    modesSpin = form.addSpin(panel, "modesSpin", 4, 40, 20);
    rotCheck = form.addCheck(panel, "rotCheck", "Invariant to rotation+start");
}

TbaseForm::GraphPage addDeformationPage(TbaseForm& form, GraphSlot& slot, QComboBox*& shapeCombo,
                                        QDoubleSpinBox*& scoreSpin, QCheckBox*& eigenvalCheck,
                                        std::function<void()> redraw) {
    const TbaseForm::GraphPage g = form.addGraphPage("Deformations", "PaintBox2", "graphsetButton2",
                                                     QString(), pcapages::graphSize());
    slot.attach(form, g);
    QVBoxLayout* p = g.optionsLayout;
    form.addLabel(p, "Component:");
    // The list starts empty, because the number of components is known only after an analysis.
    shapeCombo = form.addCombo(p, "shapeCombo", {}, -1, redraw);
    form.addLabel(p, "Score");
    scoreSpin = pcapages::addScoreSpin(form, p, 0.01, redraw);
    eigenvalCheck = form.addCheck(p, "eigenvalCheck", "Eigenvalue scale", false, redraw);
    TbaseForm::keepGraphButtonsLast(g, false);
    return g;
}

TarrayD scaledLoading(const TarrayDD& V, const TarrayD& d, int c, int km, bool eigenvalueScale) {
    TarrayD loading = newVector(km);
    double f = 1.0;
    // An eigenvalue is the variance along its component, so its square root makes a score of 1
    // mean one standard deviation: d[c] = 0.04 gives f = 0.2. Rounding can leave an eigenvalue
    // slightly below 0, whose root would be NaN; f = 0 then yields the mean outline at any score.
    if (eigenvalueScale) f = d[c] > 0 ? std::sqrt(d[c]) : 0.0;
    for (int i = 1; i <= km; ++i) loading[i] = f * V[i][c];
    return loading;
}

void plotDeformation(GraphSlot& slot, const TarrayD& meanshape, const TarrayD& loading,
                     double score, int kmax, const efapca::Coefficients& coefficients) {
    if (slot.start()) {
        slot.grc->axes = false;
        slot.grc->filledpoly = true;
    }
    grcontext* g = slot.grc.get();
    updatescale(g);
    TarrayD a, b, c, d;
    efapca::deformation(meanshape, loading, score, kmax, a, b, c, d);
    // The score moves the harmonics but not the two offsets, so changing it alters the shape
    // without shifting the outline's centre.
    plotefaoutline(g, kmax, a, b, c, d, coefficients.ea0, coefficients.ec0);
    slot.show();
}

// The order of the tests decides which message appears: a single row of 15 columns is refused for
// its columns, not for its rows. The scan of the cells comes last, after the quick tests of the
// dimensions.
QString checkOutlines(const Tmyarray& arr, bool columnLimit) {
    const int M = arr.numrows, N = arr.numcolumns;
    const QString columnError = checkOutlineColumns(N);
    if (!columnError.isEmpty()) return columnError;
    if (M < 2) return "At least 2 rows required";
    // Exactly 10,000 columns still pass.
    if (columnLimit && N > 10000) return "PCA handles maximum 10,000 columns";
    if (const int r = firstRowWithMissing(arr.arr, M, N))
        return missingMessage(arr.rownames.value(r - 1));
    return QString();
}

}  // namespace efaoutline

TefaOutlineBase::TefaOutlineBase(QWidget* owner, const QString& caption)
    : TbaseForm(owner, caption, QSize(541, 409)) {}

TefaOutlineBase::~TefaOutlineBase() = default;

QVBoxLayout* TefaOutlineBase::buildSummaryPage() {
    summaryGrid = addTablePage("Summary", "summaryGrid");
    QVBoxLayout* options = pcapages::addSummaryPanel(summaryGrid);
    efaoutline::addModesControls(*this, options, modesSpin, rotCheck);
    return options;
}

// The button calls the virtual recompute, so a press reaches the derived window's version.
// recompute is pure in this class and must not be called while the base is being constructed.
void TefaOutlineBase::addComputeButton(QVBoxLayout* options) {
    recomputeButton = addRecomputeButton(
        options, "recomputeButton", [this] { recompute(); }, "Compute");
}

TResultGrid* TefaOutlineBase::buildResultPages(bool loadings) {
    pcapages::ScatterSetup setup;
    setup.full = false;
    setup.replot = [this] { drawScatter(); };
    pcapages::addScatterPage(*this, scatterGraph, *this, setup);
    // addScatterPage has to run first: it sets these pointers, and the list copies their values as
    // they are at this moment.
    resultOptions = {pc1Combo,    pc2Combo, scaleCheck, ellipseCheck,
                     convexCheck, mstCheck, labelsCheck};
    scoresGrid = addTablePage("Scores", "TMSFMXGrid1");
    efaoutline::addDeformationPage(*this, deformGraph, shapeCombo, scoreSpin, eigenvalCheck,
                                   [this] { drawDeformation(); });
    // Appended only now for the same reason: addDeformationPage has just created these three
    // widgets.
    resultOptions.insert(resultOptions.end(), {shapeCombo, scoreSpin, eigenvalCheck});
    // Without loadings no page is added and the caller gets a null pointer.
    TResultGrid* loadingsGrid = loadings ? addTablePage("Loadings", "TMSFMXGrid2") : nullptr;
    pcapages::addScreePage(*this, screeGraph, QString(), false, brstickCheck,
                           [this] { drawScree(); });
    resultOptions.push_back(brstickCheck);
    addBusyIndicator();
    // Must follow the last addition to resultOptions; a widget added later would stay enabled
    // until the next call.
    enableoptions(false);
    return loadingsGrid;
}

void TefaOutlineBase::enableoptions(bool on) {
    for (QWidget* w : resultOptions) w->setEnabled(on);
}

// A true result tells recompute to stop. The caller must not have replaced its stored results
// before this call, since the options may be turned back on for the earlier analysis.
bool TefaOutlineBase::refuseFailedOutline(const efapca::Coefficients& c) {
    if (c.error.isEmpty()) return false;
    refuse(c.error);
    refuse("Error in EFA");
    enableoptions(computed());
    return true;
}

bool TefaOutlineBase::takeOutlines(bool columnLimit) {
    // Until this selection passes, neither Compute nor the options have one to work on.
    setStatus(Status::Nothing);
    enableoptions(false);
    // Stays off even when this method succeeds; the window's execute turns it on after a true
    // return.
    recomputeButton->setEnabled(false);
    // A refusal returns without reaching keep, so the selection is held only once it has passed
    // the checks.
    SelectionHold hold(arr);
    if (!takeArray(arr)) return false;
    M = arr->numrows;
    N = arr->numcolumns;
    // Rounds down for an odd N, which checkOutlines refuses before N2 is used.
    N2 = N / 2;
    const QString error = efaoutline::checkOutlines(*arr, columnLimit);
    if (!error.isEmpty()) {
        refuse(error);
        return false;
    }
    hold.keep();
    return true;
}
