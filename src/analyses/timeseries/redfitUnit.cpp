/*
 * Runs the window in which a series is taken from the selected columns, analysed on request and
 * shown as a plot and a table. execute() checks the selection and stores the series in t, x and
 * np; compute() reads the options, calls redfit::redfit and, on success, puts the outcome in
 * result. The labels, columnsplot() and fillgrid() draw on that stored result, so ticking a
 * significance line redraws without computing again. The status must be Computed before
 * columnsplot() draws anything.
 */
#include "analyses/timeseries/redfitUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "analyses/timeseries/redfitReport.h"
#include "core/colors.h"
#include "kit/controls.h"
#include "platform/processmessages.h"
#include "platform/resultgrid.h"

TredfitForm::TredfitForm(QWidget* owner) : TbaseForm(owner, "REDFIT spectral analysis") {
    setObjectName("TredfitForm");
    addProgressBar();
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(419, 380)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    addLabel(panel, "Window:");
    // compute() casts the chosen entry back to WindowKind, so the names must stay in the enum's
    // order.
    winCombo = addOptionList(panel, "winCombo", redfit::windowKindNames, redfit::winRectangle);
    addLabel(panel, "Oversample:");
    ofacSpinBox = addSpin(panel, "ofacSpinBox", 1, 10, 2);
    addLabel(panel, "Segments:");
    segSpinBox = addSpin(panel, "segSpinBox", 1, 10, 2);
    monteCheck = addCheck(panel, "monteCheck", "Monte Carlo", false);
    computeButton = addRecomputeButton(
        panel, "computeButton", [this] { computeButtonClick(); }, "Compute");

    // The collapsed expander "Significance lines".
    sigExpander = new QToolButton;
    sigExpander->setObjectName("sigExpander");
    sigExpander->setText("Significance lines");
    sigExpander->setCheckable(true);
    sigExpander->setChecked(false);
    sigExpander->setArrowType(Qt::RightArrow);
    sigExpander->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    sigPanel = new QWidget;
    auto* sigLayout = new QVBoxLayout(sigPanel);
    sigLayout->setContentsMargins(8, 0, 0, 0);
    placeInPanel(panel, sigExpander);
    placeInPanel(panel, sigPanel);
    // Hidden explicitly, since the handler connected below runs only when the button's state
    // changes and the button starts unchecked.
    sigPanel->setVisible(false);
    connect(sigExpander, &QToolButton::toggled, this, [this](bool open) {
        sigPanel->setVisible(open);
        sigExpander->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    // Shared by the ten line boxes. Before the first computation a tick has no effect on the plot,
    // because columnsplot() returns at once.
    auto redraw = [this] { columnsplot(); };
    AR1Check = addCheck(sigLayout, "AR1Check", "Theoretical AR(1)", false, redraw);
    chi80Check = addCheck(sigLayout, "chi80Check", "80% level chi2", false, redraw);
    chi90Check = addCheck(sigLayout, "chi90Check", "90% level chi2", false, redraw);
    chi95Check = addCheck(sigLayout, "chi95Check", "95% level chi2", false, redraw);
    chi99Check = addCheck(sigLayout, "chi99Check", "99% level chi2", false, redraw);
    chicritCheck = addCheck(sigLayout, "chicritCheck", "Critical level chi2", false, redraw);
    mc80Check = addCheck(sigLayout, "mc80Check", "80% Monte Carlo", false, redraw);
    mc90Check = addCheck(sigLayout, "mc90Check", "90% Monte Carlo", false, redraw);
    mc95Check = addCheck(sigLayout, "mc95Check", "95% Monte Carlo", false, redraw);
    mc99Check = addCheck(sigLayout, "mc99Check", "99% Monte Carlo", false, redraw);

    auto* values = new QGridLayout;
    placeInPanel(panel, values);
    tauLabel = kit::addValueRow(values, "tau:", "tauLabel");
    bwLabel = kit::addValueRow(values, "Bandwidth:", "bwLabel");
    alLabel = kit::addValueRow(values, "False-alarm:", "alLabel");
    redNoiseCaption = addLabel(panel, "Red-noise test:");
    auto* runsValues = new QGridLayout;
    placeInPanel(panel, runsValues);
    runsLabel = kit::addValueRow(runsValues, "Runs:", "runsLabel");
    runsintLabel = kit::addValueRow(runsValues, "5% interval:", "runsintLabel");
    // The captions are fetched from column 0 of the grid so that compute() can grey them; rows 0
    // and 1 must therefore remain "Runs:" and "5% interval:" in that order.
    runsCaption = qobject_cast<QLabel*>(runsValues->itemAtPosition(0, 0)->widget());
    runsintCaption = qobject_cast<QLabel*>(runsValues->itemAtPosition(1, 0)->widget());

    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->setFixedColumns(0);
    numbersGrid->setDefaultColumnWidth(90);
}

TredfitForm::~TredfitForm() = default;

// Only an accepted series reaches hold.keep(), and t, x and np are replaced together after it, so
// np matches the arrays whenever it is above zero.
void TredfitForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    redfit::RedfitSeries s = redfit::redfitSeries(*columns);
    if (!s.error.isEmpty()) {
        // Compute never works on a refused selection: the held series goes too.
        np = 0;
        return refuse(s.error);
    }
    hold.keep();
    t = std::move(s.t);
    x = std::move(s.x);
    np = s.np;
    show();
}

// The computation lets pending events through, so a click can arrive while one is still running;
// the guard keeps it from starting a second.
void TredfitForm::computeButtonClick() {
    if (processing) return;
    compute();
}

void TredfitForm::compute() {
    // np is 0 before the first accepted selection and again after a refused one, which makes
    // Compute do nothing then.
    if (np < 2) return;
    redfit::RedfitOptions o;
    o.ofac = ofacSpinBox->value();
    o.n50 = segSpinBox->value();
    o.iwin = comboValue<redfit::WindowKind>(winCombo);
    o.mctest = monteCheck->isChecked();
    redfit::RedfitResult r;
    {
        // The inner block ends the busy state before any message box is shown or any result
        // displayed; r is declared outside it to outlive it.
        Busy busy(*this, {monteCheck, ofacSpinBox, winCombo, segSpinBox});
        processMessages();
        r = redfit::redfit(t, x, np, o, busy.progress());
    }
    // The persistence estimation's boxes come first, also when the computation went on.
    // A failed computation leaves the previous results standing.
    if (showFailure(r.notices, r.error)) return;
    // From here on the new result is in place. It and the status are set before the controls below
    // are touched, so a redraw set off by clearing a tick already shows the new spectrum.
    result = std::move(r);
    setStatus(Status::Computed);
    // Taken from the options the computation used, not from the controls, which the user may
    // change afterwards.
    n50 = o.n50;
    mctest = o.mctest;
    tauLabel->setText(redfit::tauText(result.tau));
    bwLabel->setText(redfit::labelText(result.bandwidth));
    alLabel->setText(redfit::labelText(result.falseAlarm));
    // When the runs test does not apply, the captions stay visible but grey and the values are
    // hidden, so numbers from an earlier computation cannot be taken for current ones.
    const bool runs = result.runsShown;
    redNoiseCaption->setEnabled(runs);
    runsCaption->setEnabled(runs);
    runsintCaption->setEnabled(runs);
    runsLabel->setVisible(runs);
    runsintLabel->setVisible(runs);
    if (runs) {
        runsLabel->setText(QString::number(result.runs));
        // Bounds of 40 and 61 read "40-61".
        runsintLabel->setText(QString::number(result.runsLower) + "-" +
                              QString::number(result.runsUpper));
    }
    // The Monte Carlo levels exist only after a run with surrogates. A run without them clears and
    // disables these boxes, so a later Monte Carlo run starts with them unticked.
    for (QCheckBox* c : {mc80Check, mc90Check, mc95Check, mc99Check}) {
        if (!mctest) c->setChecked(false);
        c->setEnabled(mctest);
    }
    columnsplot();
    fillgrid();
}

void TredfitForm::columnsplot() {
    if (!computed()) return;
    // The axis settings are applied only when start() returns true; other redraws leave them as
    // they stand.
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->xlabeltext = "Frequency";
        plot.grc->ylabeltext = "Power";
    }
    grcontext* g = plot.grc.get();
    updatescale(g);
    const redfit::RedfitResult& r = result;
    const TarrayD& f = r.freq;
    // The same choice of spectrum as the Power column of the Numbers grid, so plot and table
    // agree.
    addpolyline(g, f, r.mctest ? r.gxxc : r.gxx, 2, claBlack, TStrokeDash::Solid, false);
    if (AR1Check->isChecked()) addpolyline(g, f, r.gredth, 2, claRed, TStrokeDash::Solid, false);
    const std::pair<QCheckBox*, double> chi[] = {{chi80Check, r.fac80},
                                                 {chi90Check, r.fac90},
                                                 {chi95Check, r.fac95},
                                                 {chi99Check, r.fac99},
                                                 {chicritCheck, r.faccrit}};
    for (const auto& [box, fac] : chi) {
        if (!box->isChecked()) continue;
        // Scales a copy, because gredth itself serves the other levels and the table: a red-noise
        // value of 0.5 with a factor of 3 draws the line at 1.5.
        TarrayD level = r.gredth;
        for (double& v : level) v *= fac;
        addpolyline(g, f, level, 2, claGreen, TStrokeDash::Solid, false);
    }
    // Unlike the chi-square lines, these levels have their own value at each frequency and are
    // drawn as stored, through pointers into result.
    if (r.mctest) {
        const std::pair<QCheckBox*, const TarrayD*> mc[] = {
            {mc80Check, &r.ci80}, {mc90Check, &r.ci90}, {mc95Check, &r.ci95}, {mc99Check, &r.ci99}};
        for (const auto& [box, level] : mc)
            if (box->isChecked()) addpolyline(g, f, *level, 2, claRed, TStrokeDash::Solid, false);
    }
    // Comes after the last curve is added, so that the ticked level lines can count in the scaling
    // too.
    autoscale(g, false, true);
    plot.show();
}

// Needs a computed result; compute() calls it last, after a successful run.
void TredfitForm::fillgrid() {
    numbersGrid->fillColumns(redfit::numbersCells(result));
}
