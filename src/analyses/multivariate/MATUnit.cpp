/*
 * Drives the Modern Analog Technique window: it turns a selection into dissimilarities,
 * reconstructions and a semivariogram, and shows them as graphs and tables. execute checks and
 * stores the selection, then calls newdistance and compute in that order, because compute reads
 * the matrices and the threshold text that newdistance leaves behind. compute stores its results
 * in members, and the plot and table methods draw from those, so a display option can change
 * without a new calculation. The semivariogram page has a loop of its own, in which edits and the
 * optimizer change params or numbins and semiplot rebins the stored pairs.
 */
#include "analyses/multivariate/MATUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/colors.h"
#include "core/descriptive.h"
#include "core/numtext.h"
#include "graphics/graphstats.h"
#include "kit/controls.h"
#include "platform/resultgrid.h"

namespace {

// A bold caption and its value side by side in a panel, the value taking the spare width.
QLabel* addBoldValueRow(QVBoxLayout* panel, const QString& caption, const QString& name) {
    auto* row = new QWidget;
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    QLabel* v = kit::addValueRow(grid, caption, name);
    // The grid is new, so the caption that addValueRow has just placed is the item at row 0,
    // column 0.
    QWidget* c = grid->itemAtPosition(0, 0)->widget();
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    grid->setColumnStretch(1, 1);
    TbaseForm::placeInPanel(panel, row);
    return v;
}

// Parses by the default locale, so with a German one "0,5" reads as 0.5. On failure v keeps its
// old value, and the caller must test the result.
bool readDouble(const QLineEdit* e, double& v) {
    bool ok = false;
    const double x = QLocale().toDouble(e->text().trimmed(), &ok);
    if (ok) v = x;
    return ok;
}

}  // namespace

// Builds the pages and ties each control to the smallest step that its change needs: the check
// boxes redraw a plot, the measure recalculates dissimilarities, and the remaining options of the
// first page wait for the compute button. The callbacks may run before there is a selection, so
// the methods behind them test for that themselves.
TMATForm::TMATForm(QWidget* owner) : TbaseForm(owner, "Modern Analog Technique", QSize(640, 480)) {
    setObjectName("TMATForm");

    const GraphPage p1 =
        addGraphPage("Plot", "PaintBox1", "graphsetButton1", QString(), QSize(469, 416));
    plotGraph.attach(*this, p1);
    QVBoxLayout* o = p1.optionsLayout;
    p1.options->setObjectName("Panel2");
    setPanelWidth(p1.options, 171);
    // Number boxes beside their captions, so that each column of options fits its page at the
    // window's designed height.
    const auto editBesideCaption = [this](QVBoxLayout* panel, const char* caption, const char* name,
                                          const QString& text) {
        QLabel* label = addLabel(panel, caption, true);
        QLineEdit* edit = addEdit(panel, QString(), name, text, 64);
        kit::besideCaption(panel, label, edit);
        return edit;
    };
    labelsCheck = addCheck(o, "labelsCheck", "Row labels", false, [this] { plot(); });
    ellipseCheck = addCheck(o, "ellipseCheck", "95% ellipses", false, [this] { plot(); });
    convexCheck = addCheck(o, "convexCheck", "Convex hulls", false, [this] { plot(); });
    addLabel(o, "Weighting", true);
    // Has no callback: a new weighting takes effect at the next compute, as do the analog count
    // and the jump settings.
    weightCombo = addOptionList(o, "weightCombo", mat::weightingNames, mat::Weighting::Equal);
    addLabel(o, "Dissimilarity measure", true);
    // A new measure replaces the matrices and the threshold text at once, but the reconstructions
    // and plots stay as they were until compute runs.
    corrCombo = addOptionList(o, "corrCombo", mat::measureNames, mat::defaultMeasure,
                              [this] { newdistance(); });
    distEdit = editBesideCaption(o, "Dist. thresh.:", "distEdit", QString());
    NanaEdit = editBesideCaption(o, "N analogs:", "NanaEdit", "5");
    jumpEdit = editBesideCaption(o, "Jump level:", "jumpEdit", "0");
    jumpCheck = addCheck(o, "jumpCheck", "Jump method");
    r2Label = addBoldValueRow(o, "R2:", "r2Label");
    computeButton = addRecomputeButton(o, "computeButton", [this] { compute(); });

    const GraphPage p2 =
        addGraphPage("Dissimilarities", "PaintBox2", "graphsetButton2", QString(), QSize(469, 416));
    dissimilarityGraph.attach(*this, p2);

    const GraphPage p3 =
        addGraphPage("Semivariogram", "PaintBox3", "graphsetButton3", QString(), QSize(469, 416));
    semivariogramGraph.attach(*this, p3);
    QVBoxLayout* s = p3.optionsLayout;
    p3.options->setObjectName("Panel3");
    addLabel(s, "Model:", true);
    // semiplot reads semiRadio, which is assigned further down; its test of computed() comes first
    // and keeps it from being reached before there are results.
    modelCombo = addOptionList(s, "modelCombo", mat::modelNames, mat::Model::Spherical,
                               [this] { semiplot(); });
    nuggetEdit = editBesideCaption(s, "Nugget:", "nuggetEdit", "0");
    rangeEdit = editBesideCaption(s, "Range:", "rangeEdit", "0");
    scaleEdit = editBesideCaption(s, "Scale:", "scaleEdit", "0");
    // Each change of the text reaches paramEdited, so the model curve follows the typing. The
    // field is passed by reference and is written only when the text is acceptable.
    connect(nuggetEdit, &QLineEdit::textChanged, this,
            [this] { paramEdited(nuggetEdit, params.nugget, false); });
    connect(rangeEdit, &QLineEdit::textChanged, this,
            [this] { paramEdited(rangeEdit, params.range, true); });
    connect(scaleEdit, &QLineEdit::textChanged, this,
            [this] { paramEdited(scaleEdit, params.scale, false); });
    optimButton = addButton(s, "optimButton", "Optimize", [this] { optimButtonClick(); });
    addBusyControl(optimButton);
    r2matLabel = addBoldValueRow(s, "SSerror:", "r2matLabel");
    binsEdit = editBesideCaption(s, "Bins:", "binsEdit", "10");
    // Waits for the end of editing, so typing 25 does not first rebin into 2.
    connect(binsEdit, &QLineEdit::editingFinished, this, [this] { binsEditChange(); });
    const kit::RadioGroup plotType = kit::addRadioGroup(
        s, "Plot", {{"semiRadio", "Semivariogram"}, {"countRadio", "Distance counts"}}, 0,
        "plotBox", [this] { semiplot(); });
    semiRadio = plotType.buttons[0];
    countRadio = plotType.buttons[1];

    reconstructionsGrid = addTablePage("Reconstructions", "TMSFMXGrid1");
    reconstructionsGrid->setFixedColumns(0);
    reconstructionsGrid->setDefaultColumnWidth(120);
    crossValidationGrid = addTablePage("Cross validation", "TMSFMXGrid2");
    crossValidationGrid->setDefaultColumnWidth(120);
    addBusyIndicator();
}

TMATForm::~TMATForm() = default;

QString TMATForm::envName() const {
    return arr ? arr->colnames.value(0) : QString();
}

// Takes a row number counted from 1, as the sample arrays are, while the name list counts from 0:
// row 1 is entry 0.
QString TMATForm::rowName(int row) const {
    return arr ? arr->rownames.value(row - 1) : QString();
}

void TMATForm::execute() {
    if (processing) return;
    setStatus(Status::Nothing);
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    // Prepared into a local, so a refused selection leaves the data of the previous one untouched.
    mat::MatData d = mat::prepare(*arr);
    if (!d.error.isEmpty()) {
        refuse(d.error);
        if (isVisible()) close();
        return;
    }
    hold.keep();
    data = std::move(d);
    newdistance();
    compute();
    show();
}

// Fills both matrices, modern by modern and downcore by modern, with the same measure, so that one
// threshold applies to both. Each comes with its rounding sizes, which recon and semiPairs need
// later and which must stay paired with their matrix.
void TMATForm::newdistance() {
    if (!arr || data.nmod < 2) return;
    const auto measure = comboValue<mat::Measure>(corrCombo);
    moddist = mat::dissimilarities(measure, data.modernarr, data.nmod, data.modernarr, data.nmod,
                                   data.ntax, &moddistRounding);
    // With 10 modern samples there are 45 pairs, and trunc(4.5) makes the 4th smallest the
    // threshold. With 4 samples or fewer the index is 0 and so is the threshold.
    threshold = mat::computeThreshold(moddist, data.nmod);
    // Overwrites a threshold the user has typed, since a value on one measure's scale means
    // nothing on another's.
    distEdit->setText(floatToStrG(threshold.dist_threshold, 4));
    crossdist = mat::dissimilarities(measure, data.palarr, data.npal, data.modernarr, data.nmod,
                                     data.ntax, &crossdistRounding);
}

// Reads and checks the options before any result is touched, so a refused entry leaves the earlier
// results in place. After that it recalculates everything that depends on the matrices and
// refreshes all pages.
void TMATForm::compute() {
    if (processing || !arr || data.nmod < 2) return;
    mat::ReconOptions o;
    // More analogs than there are modern samples (less the one left out) takes them all.
    bool ok = false;
    o.nretain = NanaEdit->text().trimmed().toInt(&ok);
    if (!ok || o.nretain < 1) {
        refuse("N analogs must be a whole number of at least 1");
        return;
    }
    if (!readDouble(jumpEdit, o.jump_threshold)) {
        refuse("Jump level must be a number");
        return;
    }
    // The threshold as the edit shows it (4 significant digits) is the one used.
    if (!readDouble(distEdit, o.dist_threshold)) {
        refuse("Dist. thresh. must be a number");
        return;
    }
    o.weighting = comboValue<mat::Weighting>(weightCombo);
    o.jump = jumpCheck->isChecked();
    {
        Busy busy(*this);
        // Cross-validation: with leaveout true each modern sample is dropped from its own analogs.
        // Otherwise it would find itself at dissimilarity 0 and largely reproduce its own value.
        modreconenv =
            mat::recon(moddist, data.env, data.nmod, data.nmod, true, o, &moddistRounding);
        palreconenv =
            mat::recon(crossdist, data.env, data.nmod, data.npal, false, o, &crossdistRounding);
        pairs = mat::semiPairs(moddist, data.env, data.nmod, &moddistRounding);
        // Each compute starts again from 10 bins and fresh model parameters, discarding those
        // edited or optimized before. If the largest dissimilarity is 2, the range starts at 1.6.
        numbins = 10;
        bins = mat::calcbins(pairs, numbins);
        params = mat::startingParams(pairs, bins, numbins, comboValue<mat::Model>(modelCombo));
    }
    // Must come before the plot calls, which return at once while computed() is false.
    setStatus(Status::Computed);
    {
        const QSignalBlocker block(binsEdit);
        binsEdit->setText("10");
    }
    showParams(5);
    plot();
    plotdistances();
    semiplot();
    fillrecon();
    fillcrossval();
}

void TMATForm::showParams(int digits) {
    // setText fires textChanged, and paramEdited would then copy the rounded text back into params
    // and redraw for each edit. At 5 digits a range of 0.123456 would become 0.12346; with the
    // flag set, params keeps its full precision.
    settingEdits_ = true;
    nuggetEdit->setText(floatToStrG(params.nugget, digits));
    rangeEdit->setText(floatToStrG(params.range, digits));
    scaleEdit->setText(floatToStrG(params.scale, digits));
    settingEdits_ = false;
}

void TMATForm::paramEdited(QLineEdit* edit, double& value, bool positiveOnly) {
    if (settingEdits_ || !computed()) return;
    double v = 0;
    // A text that is not (yet) a number, or a range that is not positive, changes nothing.
    if (!readDouble(edit, v)) return;
    // modelShape divides by the range, so 0 would give NaN at the origin of the curve.
    if (positiveOnly && v <= 0) return;
    value = v;
    semiplot();
}

// Keeps the previous count when the text is not a positive whole number. The model parameters stay
// as they are; only the bins, and with them the dots and the error sum, change.
void TMATForm::binsEditChange() {
    if (!computed()) return;
    bool ok = false;
    const int n = binsEdit->text().trimmed().toInt(&ok);
    if (!ok || n <= 0) return;
    numbins = n;
    semiplot();
}

// Plots the cross-validated values against the observed ones. The modern samples are the leading
// rows of the selection, so sample i takes the symbol, color, label and group of row i.
void TMATForm::plot() {
    if (!computed()) return;
    const bool first = plotGraph.start();
    grcontext* g = plotGraph.grc.get();
    if (first) {
        g->axes = true;
        g->xlabels = false;
    }
    g->xlabeltext = envName();
    g->ylabeltext = "Reconstructed";
    updatescale(g);
    const int n = data.nmod;
    const TarrayD& x = data.env;
    const TarrayD& y = modreconenv;
    // Both deviations divide the covariance below, so a constant variable, such as the same value
    // reconstructed for every sample, has no correlation to show.
    if (stdev(x) == 0) {
        refuse("Zero standard deviation on X");
        return;
    }
    if (stdev(y) == 0) {
        refuse("Zero standard deviation on Y");
        return;
    }
    // This is the squared linear correlation, not the agreement with the red line: observed 1, 2,
    // 3 against reconstructed 2, 4, 6 gives 1 although every value is doubled.
    const double r = covariance(x, y, n) / (stdev(x) * stdev(y));
    r2Label->setText(floatToStrG(r * r, 4));
    // Starts at + 1 because element 0 is an unused 0, which would drag the line's end down to 0
    // for observations between 12 and 25.
    const double lo = *std::min_element(x.begin() + 1, x.end());
    const double hi = *std::max_element(x.begin() + 1, x.end());
    addline(g, 1, claRed, lo, lo, hi, hi);
    plotxysymbols(g, x, y, 1, arr->rowsymbols, arr->rowcolors, false);
    plotlabels(g, x, y, claBlue, arr->rownames, labelsCheck->isChecked(), false);
    if (ellipseCheck->isChecked()) plotellipses(g, x, y, arr->group1nums, arr->rowcolors, false);
    if (convexCheck->isChecked())
        plotconvexhulls(g, x, y, arr->group1nums, arr->numgroups1, arr->rowcolors, false);
    autoscale(g, false, false);
    plotGraph.show();
}

void TMATForm::plotdistances() {
    if (!computed()) return;
    const bool first = dissimilarityGraph.start();
    grcontext* g = dissimilarityGraph.grc.get();
    if (first) {
        g->axes = true;
        g->xlabels = false;
    }
    g->xlabeltext = "Distance";
    g->ylabeltext = "Frequency";
    updatescale(g);
    // The vector is sorted ascending, so its last element is the largest dissimilarity and the
    // histogram spans them all.
    double start = 0, end = threshold.moddist_vec[std::size_t(threshold.ndist)];
    plothistogram(g, threshold.moddist_vec, 0, 1, claBlue, 50, start, end, false, false, false);
    autoscale(g, false, true);
    dissimilarityGraph.show();
}

void TMATForm::semiplot() {
    if (!computed()) return;
    const bool semivariogram = semiRadio->isChecked();
    const bool first = semivariogramGraph.start();
    grcontext* g = semivariogramGraph.grc.get();
    if (first) g->axes = true;
    g->xlabeltext = "Distance";
    g->ylabeltext = semivariogram ? "Variance" : "Number of point pairs";
    updatescale(g);
    g->xlabels = false;
    // The list decides the model, so code that changes params.model must set the list too before
    // calling here.
    params.model = comboValue<mat::Model>(modelCombo);
    bins = mat::calcbins(pairs, numbins);
    if (semivariogram) {
        // Each model shape is 0 at distance 0, so the curve starts at the nugget. It is drawn as
        // 100 straight pieces up to the largest dissimilarity.
        double px = 0, py = mat::semimodel(0, params);
        for (int k = 1; k <= 100; ++k) {
            const double x = k * bins.maxxsemi / 100, y = mat::semimodel(x, params);
            addline(g, 1, claRed, px, py, x, y);
            px = x;
            py = y;
        }
        plotxydots(g, bins.bindvec, bins.binsvec, claBlue, false);
    } else {
        // Same range and bin count as calcbins uses: with a largest dissimilarity of 2 and 10
        // bins, the third bar covers 0.4 to 0.6.
        double start = 0, end = bins.maxxsemi;
        plothistogram(g, pairs.dvec, 0, 1, claBlue, numbins, start, end, false, false, false,
                      mat::binSlacks(pairs));
    }
    // A plain sum over the bins, not a mean, so values compare between models only at the same
    // number of bins.
    r2matLabel->setText(floatToStrG(mat::sserror(bins, numbins, params), 5));
    autoscale(g, true, true);
    // autoscale picks the axis starts from what was drawn; both are then put back to 0, and
    // updatescale has to run again for that to take effect.
    g->xscalestart = 0;
    g->yscalestart = 0;
    updatescale(g);
    semivariogramGraph.show();
}

void TMATForm::optimButtonClick() {
    if (!computed() || processing) return;
    // Each fit of two parameters needs a third point for its F.
    if (numbins < 3) {
        refuse("Too few points to calculate F and p");
        return;
    }
    {
        Busy busy(*this);
        // Searches 4 models by 1001 ranges, 4004 fits, on the bins as last drawn. For a largest
        // dissimilarity of 2 the ranges run from 1 to 3 in steps of 0.002.
        params = mat::optimize(bins, numbins);
    }
    {
        // The list must show the model found before semiplot runs, which would otherwise put the
        // old choice back into params. The blocker avoids an extra redraw from the list's own
        // callback.
        const QSignalBlocker block(modelCombo);
        modelCombo->setCurrentIndex(int(params.model));
    }
    showParams(6);
    semiplot();
}

void TMATForm::fillrecon() {
    QList<QStringList> rows{{"Sample", envName()}};
    // Downcore rows follow the modern ones: with 30 modern samples, downcore sample 1 is row 31 of
    // the selection.
    for (int p = 1; p <= data.npal; ++p)
        rows << QStringList{rowName(data.nmod + p), floatToStrG(palreconenv[std::size_t(p)], 4)};
    reconstructionsGrid->fillRows(rows);
}

void TMATForm::fillcrossval() {
    QList<QStringList> rows{{"", envName(), "Reconstructed", "Residual"}};
    for (int i = 1; i <= data.nmod; ++i) {
        const double obs = data.env[std::size_t(i)], rec = modreconenv[std::size_t(i)];
        // The residual is reconstructed minus observed, so a positive one is an overestimate: 13.5
        // for an observed 12 gives 1.5. It is taken before rounding and can differ in the last
        // digit from the difference of the two shown values.
        rows << QStringList{rowName(i), floatToStrG(obs, 5), floatToStrG(rec, 5),
                            floatToStrG(rec - obs, 5)};
    }
    crossValidationGrid->fillRows(rows);
}
