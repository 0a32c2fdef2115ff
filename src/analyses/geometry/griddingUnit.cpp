/*
 * A form that loads scattered points, fits a semivariogram model to their pair distances,
 * interpolates them onto a matrix and shows the result as a map and tables. Loading a selection
 * fills points, bins, model and the hull; the semivariogram page then edits model, and compute
 * passes points and model to the interpolation and draws from result. The model number is taken
 * from the combo box on a semivariogram redraw, the other parameters from their edits. Changes the
 * code itself makes to controls are shielded by settingEdits or blocked signals. The map and the
 * Numbers table stay untouched until the status is computed.
 */
#include "analyses/geometry/griddingUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/colors.h"
#include "core/hull.h"
#include "core/reportkit.h"
#include "core/sizelimits.h"
#include "graphics/graphcontour.h"
#include "graphics/graphmatrix.h"
#include "graphics/graphstats.h"
#include "kit/controls.h"
#include "platform/resultgrid.h"

TgriddingForm::TgriddingForm(QWidget* owner)
    : TbaseForm(owner, "Gridding (spatial interpolation)", QSize(541, 409)) {
    setObjectName("TgriddingForm");
    addProgressBar();

    // Settings.
    settingsPage = new QWidget;
    settingsPage->setObjectName("settingsPage");
    {
        auto* h = new QHBoxLayout(settingsPage);
        auto* left = new QVBoxLayout;
        h->addLayout(left);
        // The button order here fixes the indices read just below. The lambda reads NNEdit and
        // inverseRadio through this when it runs, so it may only run once both have been assigned
        // further down.
        const kit::RadioGroup algorithm = kit::addRadioGroup(
            left, "Algorithm",
            {{"inverseRadio", "Inverse distance weighting"},
             {"splineRadio", "Thin-plate spline"},
             {"multiRadio", "Multiquadric"},
             {"krigingRadio", "Kriging"}},
            0, "algorithmGroupBox", [this] { NNEdit->setEnabled(inverseRadio->isChecked()); });
        inverseRadio = algorithm.buttons[0];
        splineRadio = algorithm.buttons[1];
        multiRadio = algorithm.buttons[2];
        krigingRadio = algorithm.buttons[3];
        NNEdit = addEdit(left, "Neighbourhood:", "NNEdit", "0", 60);
        crossvalCheck = addCheck(left, "crossvalCheck", "Cross-validate (jackknife)", false);
        left->addStretch(1);
        auto* right = new QVBoxLayout;
        h->addLayout(right);
        auto* size = new QGroupBox("Matrix size");
        size->setObjectName("sizeGroupBox");
        auto* sl = new QVBoxLayout(size);
        columnEdit = addEdit(sl, "Columns:", "columnEdit", "100", 60);
        rowEdit = addEdit(sl, "Rows:", "rowEdit", "100", 60);
        right->addWidget(size);
        computeButton = addRecomputeButton(
            right, "computeButton", [this] { compute(); }, "Compute");
        right->addStretch(1);
        h->addStretch(1);
    }
    addPicturePage("Settings", settingsPage);

    // Semivariogram.
    semiPlot.attach(*this, addGraphPage("Semivariogram", "PaintBox1", "graphsetButton", QString(),
                                        QSize(381, 345)));
    {
        QVBoxLayout* panel = semiPlot.page.optionsLayout;
        panel->setSpacing(4);
        addLabel(panel, "Model:");
        // The names are in the enum's order, so an entry's index is also its model number;
        // optimButtonClick relies on this when it selects best.model by index.
        modelCombo = addOptionList(panel, "modelCombo", gridding::modelNames, gridding::spherical,
                                   [this] { semicolumnsplot(); });
        // The parameters and the error beside their captions, so that the panel fits the
        // window's height.
        const auto parameterEdit = [this, panel](const QString& caption, const QString& name,
                                                 const QString& text) {
            QLabel* label = addLabel(panel, caption);
            QLineEdit* edit = addEdit(panel, QString(), name, text, 70);
            kit::besideCaption(panel, label, edit);
            return edit;
        };
        nuggetEdit = parameterEdit("Nugget:", "nuggetEdit", "0");
        rangeEdit = parameterEdit("Range:", "rangeEdit", "1");
        scaleEdit = parameterEdit("Scale:", "scaleEdit", "0");
        // The handlers pass a reference to a field of model, so an accepted text goes straight
        // into that field. Only the range must be positive, because distances are divided by it.
        connect(nuggetEdit, &QLineEdit::textChanged, this,
                [this] { parameterEdited(nuggetEdit, model.nugget, false); });
        connect(rangeEdit, &QLineEdit::textChanged, this,
                [this] { parameterEdited(rangeEdit, model.range, true); });
        connect(scaleEdit, &QLineEdit::textChanged, this,
                [this] { parameterEdited(scaleEdit, model.scale, false); });
        optimButton = addButton(panel, "optimButton", "Optimize", [this] { optimButtonClick(); });
        QLabel* errorCaption = addLabel(panel, "SSerror:");
        r2Label = addLabel(panel, QString());
        r2Label->setObjectName("r2Label");
        kit::besideCaption(panel, errorCaption, r2Label);
        binsEdit = addEdit(panel, "Bins:", "binsEdit", "10", 50);
        // A text that is no count from 1 to maxBins is ignored without a message, so a half-typed
        // or emptied box keeps the last count: after 10, typing 0 or 1001 leaves numbins at 10.
        connect(binsEdit, &QLineEdit::textChanged, this, [this] {
            bool ok = false;
            const int k = binsEdit->text().trimmed().toInt(&ok);
            if (!ok || k <= 0 || k > gridding::maxBins) return;
            numbins = k;
            semicolumnsplot();
        });
        const auto radios =
            kit::addRadioGroup(panel, "Plot",
                               {{"semiRadio", "Semivariogram"}, {"countRadio", "Distance counts"}},
                               0, QString(), [this] { semicolumnsplot(); })
                .buttons;
        semiRadio = radios[0];
        countRadio = radios[1];
    }

    // Map.
    mapPlot.attach(
        *this, addGraphPage("Plot", "PaintBox2", "graphsetbutton2", QString(), QSize(381, 345)));
    {
        QVBoxLayout* panel = mapPlot.page.optionsLayout;
        // Points, labels and contours change only the picture, so this redraw leaves the Numbers
        // table alone. Cropping and the choice of values or standard errors also change the
        // table's cells, which is why their handlers call fillnumbers too.
        const auto redraw = [this] {
            if (computed()) columnsplot();
        };
        dataCheck = addCheck(panel, "dataCheck", "Data points", false, redraw);
        labelsCheck = addCheck(panel, "labelsCheck", "Labels", false, redraw);
        contourCheck = addCheck(panel, "contourCheck", "Contours", false, redraw);
        convexCheck = addCheck(panel, "convexCheck", "Crop to points", false, [this] {
            if (!computed()) return;
            columnsplot();
            fillnumbers();
        });
        const kit::RadioGroup map = kit::addRadioGroup(
            panel, "Map", {{"valuesRadio", "Values"}, {"stdRadio", "Std. error"}}, 0,
            "plotGroupBox", [this] {
                if (!computed()) return;
                columnsplot();
                fillnumbers();
            });
        plotGroupBox = map.box;
        valuesRadio = map.buttons[0];
        stdRadio = map.buttons[1];
    }

    numbersGrid = addTablePage("Numbers", "numbersGrid");
    numbersGrid->setDefaultColumnWidth(80);
    crossvalGrid = addTablePage("Cross validation", "crossvalGrid");
    crossvalGrid->setDefaultColumnWidth(85);
    // The error caption goes in at index 0 of the page's own layout, above the table. If that
    // layout is not a vertical box, the label is not made here.
    if (auto* l = qobject_cast<QVBoxLayout*>(crossvalGrid->parentWidget()->layout())) {
        auto* top = new QHBoxLayout;
        top->setContentsMargins(6, 2, 6, 2);
        auto* caption = new QLabel("<b>Mean squared error:</b>");
        caption->setObjectName("mseCaption");
        mseLabel = new QLabel("N/A");
        mseLabel->setObjectName("mseLabel");
        top->addWidget(caption);
        top->addWidget(mseLabel);
        top->addStretch(1);
        l->insertLayout(0, top);
    }
    pageTabs->setCurrentIndex(0);
}

TgriddingForm::~TgriddingForm() = default;

// Inverse distance weighting is the fallback when none of the other three buttons is checked.
gridding::Method TgriddingForm::method() const {
    if (splineRadio->isChecked()) return gridding::thinPlate;
    if (multiRadio->isChecked()) return gridding::multiquadric;
    if (krigingRadio->isChecked()) return gridding::kriging;
    return gridding::inverseDistance;
}

// Loads the selection and resets the semivariogram to a starting model. The points are prepared in
// a local first, so a refusal returns before points, bins or model change, and before the hold is
// told to keep the new array.
void TgriddingForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    gridding::Points p = gridding::prepare(*arr);
    if (!p.error.isEmpty()) return refuse(p.error);
    hold.keep();
    points = std::move(p);
    // No cross-validation of these points yet: every estimate 0.
    arrzjack = TarrayD(std::size_t(points.n) + 1, 0.0);
    // The default neighbourhood is 10 but never more than the number of points, as compute refuses
    // a larger K: 7 points give 7.
    NNEdit->setText(QString::number(std::min(points.n, 10)));
    NNEdit->setEnabled(inverseRadio->isChecked());
    model.model = -1;
    numbins = 10;
    // Unblocked, this text change could redraw the semivariogram with the new points and the
    // previous selection's parameters, before the new starting model exists.
    binsEdit->blockSignals(true);
    binsEdit->setText("10");
    binsEdit->blockSignals(false);
    bins = gridding::calcbins(points.dvec, points.svec, numbins, points.dmag);
    // The starting model; the edits' texts are what the model then holds.
    const gridding::Semivariogram start = gridding::startingModel(bins);
    model.nugget = start.nugget;
    model.range = start.range;
    model.scale = start.scale;
    // While the flag is set, the text changes do not reach parameterEdited. The three calls after
    // it then read the texts back, so model holds the rounded numbers the user sees rather than
    // the unrounded start values.
    settingEdits = true;
    nuggetEdit->setText(report::num(model.nugget, 5));
    rangeEdit->setText(report::num(model.range, 5));
    scaleEdit->setText(report::num(model.scale, 5));
    settingEdits = false;
    parameterEdited(nuggetEdit, model.nugget, false);
    parameterEdited(rangeEdit, model.range, true);
    parameterEdited(scaleEdit, model.scale, false);
    // The hull belongs to the points, not to a computation, so it is formed once here; cropping
    // the map, its contours and the Numbers table use it.
    convexhull(points.x, points.y, convexx, convexy);
    semicolumnsplot();
    show();
}

// Reads the text in the default locale, so the decimal sign follows it, and stores the value in
// target. Unreadable text, an empty box included, is refused with a message, but a range not above
// zero is skipped silently: typing 0.5 passes through 0, which leaves the old range until the 5 is
// in. In each of these cases target keeps its last value.
void TgriddingForm::parameterEdited(QLineEdit* edit, double& target, bool positive) {
    if (settingEdits) return;
    bool ok = false;
    const double v = QLocale().toDouble(edit->text().trimmed(), &ok);
    if (!ok) return refuse("'" + edit->text() + "' is not a valid floating point value");
    if (positive && !(v > 0.0)) return;
    target = v;
    semicolumnsplot();
}

void TgriddingForm::semicolumnsplot() {
    if (!arr || points.n < 3) return;
    const bool semi = semiRadio->isChecked();
    if (semiPlot.start()) {
        semiPlot.grc->axes = true;
        semiPlot.grc->xlabeltext = "Distance";
    }
    grcontext* g = semiPlot.grc.get();
    g->ylabeltext = semi ? "Variance" : "Number of point pairs";
    updatescale(g);
    g->xlabels = false;
    // The combo box decides the model number, so code that sets model.model must set the combo as
    // well or this line overwrites it.
    model.model = comboValue<gridding::Model>(modelCombo);
    bins = gridding::calcbins(points.dvec, points.svec, numbins, points.dmag);
    const double D = bins.maxxsemi;
    if (semi) {
        // The curve is 100 straight pieces from 0 to the largest distance D. With D = 50, k = 0
        // runs from 0 to 0.5 and k = 99 from 49.5 to 50. k * D is a double, so the division by 100
        // loses nothing.
        for (int k = 0; k < 100; ++k) {
            const double h1 = k * D / 100, h2 = (k + 1) * D / 100;
            addline(g, 1, claRed, h1, gridding::semimodel(h1, model), h2,
                    gridding::semimodel(h2, model));
        }
        plotxydots(g, bins.bindvec, bins.binsvec, claBlue, false);
    } else {
        // The bars span 0 to D in numbins classes with the slacks the bins use, so a distance on
        // an edge is counted on the same side in both.
        double start = 0.0, end = D;
        plothistogram(g, points.dvec, 1, 1, claBlue, numbins, start, end, false, false, false,
                      gridding::binSlacks(points.dvec, points.dmag));
    }
    r2Label->setText(report::num(gridding::sserror(bins, model), 5));
    // Autoscaling comes first, since it sets limits from the data; the axes are then made to start
    // at zero, and updatescale has to follow for the new starts to take effect.
    autoscale(g, true, true);
    g->xscalestart = 0.0;
    g->yscalestart = 0.0;
    updatescale(g);
    semiPlot.show();
}

// Fits to the bins of the last semivariogram redraw, so the current bin count affects the result.
// On an error, or when no model was chosen, the edits and model stay as they were.
void TgriddingForm::optimButtonClick() {
    if (!arr || points.n < 3) return;
    const gridding::Optimum optimum = gridding::optimize(bins);
    const gridding::Semivariogram& best = optimum.best;
    if (!optimum.error.isEmpty()) return refuse(optimum.error);
    if (best.model < 0) return;
    settingEdits = true;
    nuggetEdit->setText(report::num(best.nugget, 6));
    rangeEdit->setText(report::num(best.range, 6));
    scaleEdit->setText(report::num(best.scale, 6));
    settingEdits = false;
    // Here model takes the unrounded optimum, while the edits show it rounded. The combo must be
    // set before the redraw, which reads the model number back from it; its signals are blocked so
    // that the plot is drawn once.
    model = best;
    modelCombo->blockSignals(true);
    modelCombo->setCurrentIndex(best.model);
    modelCombo->blockSignals(false);
    semicolumnsplot();
}

void TgriddingForm::compute() {
    if (processing || !arr || points.n < 3) return;
    bool okM = false, okN = false;
    const int M = rowEdit->text().trimmed().toInt(&okM);
    const int N = columnEdit->text().trimmed().toInt(&okN);
    // A matrix needs two nodes each way: its first and last lie on the region's edges.
    if (!okM || M < 2 || !okN || N < 2) return refuse("Invalid numerical value");
    // The Numbers page lists every node.
    if (const QString why = sizelimits::checkCells(M, N); !why.isEmpty()) return refuse(why);
    const gridding::Method m = method();
    if (m == gridding::kriging && model.model < 0) return refuse("Semivariogram not specified");
    gridding::Options o;
    o.method = m;
    o.model = model;
    if (m == gridding::inverseDistance) {
        bool ok = false;
        o.K = NNEdit->text().trimmed().toInt(&ok);
        if (!ok || o.K < 1 || o.K > points.n) return refuse("Invalid neighbourhood value");
    }
    const bool jack = crossvalCheck->isChecked();
    // Results are collected in locals and moved to the members only after both steps succeed, so a
    // singular system in either leaves the previous map and estimates in place.
    gridding::GridResult g;
    gridding::CrossValidation cv;
    {
        Busy busy(*this);
        const Progress progress = busy.progress();
        g = gridding::interpolate(points, o, M, N, progress);
        // A singular system stops the computation.
        if (!g.error.isEmpty()) return refuse(g.error);
        if (jack) {
            cv = gridding::crossvalidate(points, o, progress);
            if (!cv.error.isEmpty()) return refuse(cv.error);
        }
    }
    result = std::move(g);
    // Without a cross-validation the table keeps the estimates of the last one.
    if (jack) arrzjack = std::move(cv.zjack);
    // The status has to be set before the drawing calls, as columnsplot and fillnumbers return at
    // once unless computed() holds. columnsplot goes before fillnumbers because it may switch the
    // map choice back to values, which fillnumbers then reads.
    setStatus(Status::Computed);
    columnsplot();
    fillnumbers();
    fillcrossval();
}

void TgriddingForm::columnsplot() {
    if (!computed()) return;
    // Only kriging yields standard errors; the matrix is 0 for the other methods. Checking one
    // radio button unchecks the other, so both are silenced, or their handler would call this
    // method again from within itself.
    if (!krigingRadio->isChecked()) {
        // Quietly: this redraw shows the values anyway.
        valuesRadio->blockSignals(true);
        stdRadio->blockSignals(true);
        valuesRadio->setChecked(true);
        valuesRadio->blockSignals(false);
        stdRadio->blockSignals(false);
    }
    plotGroupBox->setEnabled(krigingRadio->isChecked());
    if (mapPlot.start()) mapPlot.grc->axes = true;
    grcontext* g = mapPlot.grc.get();
    updatescale(g);
    g->xlabels = false;
    const TarrayDD& S = stdRadio->isChecked() ? result.varians : result.grd;
    const gridding::Region& r = result.region;
    // The colour range comes from the uncropped matrix, so turning cropping on or off does not
    // shift the colours of the cells that remain.
    const gridding::ValueRange range = gridding::matrixRange(S);
    const bool crop = convexCheck->isChecked();
    const TarrayDD shown = crop ? gridding::cropToHull(S, r, convexx, convexy, missing) : S;
    if (contourCheck->isChecked())
        plotcontours(g, S, crop, r.minx, r.miny, r.maxx, r.maxy, convexx, convexy, 10, missing,
                     missing, g->colorscheme != 0 ? claBlue : claBlack);
    addmatrix(g, shown, 0, r.minx, r.miny, r.maxx, r.maxy, maskNone, true);
    g->colorscale = true;
    g->colorscalemin = range.min;
    g->colorscalemax = range.max;
    const TAlphaColor pointColor = g->colorscheme == 1 ? claRed : claBlack;
    // Copies entries 0 to n, so the vectors keep the unused element 0 and end exactly at point n.
    const TarrayD px(points.x.begin(), points.x.begin() + points.n + 1);
    const TarrayD py(points.y.begin(), points.y.begin() + points.n + 1);
    if (dataCheck->isChecked()) {
        plotxydots(g, px, py, pointColor, false);
        plotlabels(g, px, py, pointColor, points.names, labelsCheck->isChecked(), false);
    } else if (labelsCheck->isChecked()) {
        plotlabels(g, px, py, pointColor, points.names, true, false);
    }
    // The axes are set to the region the matrix covers, so the map fills the plot whichever points
    // or labels are drawn.
    g->xscalestart = r.minx;
    g->xscaleend = r.maxx;
    g->yscalestart = r.miny;
    g->yscaleend = r.maxy;
    updatescale(g);
    mapPlot.show();
}

void TgriddingForm::fillnumbers() {
    if (!computed()) return;
    const TarrayDD& S = stdRadio->isChecked() ? result.varians : result.grd;
    numbersGrid->fillRows(
        gridding::numbersRows(S, result.region, convexCheck->isChecked(), convexx, convexy));
}

// arrzjack has n + 1 entries from execute onwards, so the table can be filled whether or not this
// computation included a cross-validation.
void TgriddingForm::fillcrossval() {
    // The estimates of the last cross-validation of these points (0 before any).
    crossvalGrid->fillRows(gridding::crossvalRows(points, &arrzjack));
    mseLabel->setText(report::num(gridding::crossvalMse(points, arrzjack), 5));
}

// The Settings page has no plot or table, so copying does nothing there; other pages go to the
// base class.
void TgriddingForm::copyButtonClick() {
    if (currentPage() == pageByCaption("Settings")) return;
    TbaseForm::copyButtonClick();
}
