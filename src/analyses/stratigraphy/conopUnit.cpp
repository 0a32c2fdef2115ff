/*
 * Drives the annealing run from a selected array and shows its history, composite ranges and
 * section placements. Control starts in execute, which takes the array, checks its column pairs
 * and fills the section list, but computes nothing. goButtonClick then turns the option boxes into
 * conop::Options, lets conop::simana do the work and keeps the result in `run`. The three display
 * methods draw from `run` and the names in `arr`, and each returns at once unless a run has been
 * computed.
 */
#include "analyses/stratigraphy/conopUnit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/colors.h"
#include "core/numtext.h"
#include "kit/controls.h"
#include "kit/stratpage.h"
#include "platform/dialogs.h"
#include "platform/resultgrid.h"

TconopForm::TconopForm(QWidget* owner)
    : TbaseForm(owner, "Constrained optimization", QSize(640, 480)) {
    setObjectName("TconopForm");
    QGridLayout* control = stratpage::addControlPage(*this);
    coolstepsEdit = stratpage::addEditRow(control, "Cooling steps", "coolstepsEdit", "300");
    trialsEdit = stratpage::addEditRow(control, "Trials per step", "trialsEdit", "20");
    tempEdit = stratpage::addEditRow(control, "Initial temperature", "tempEdit", "400");
    // A fraction, written in the user's locale ("0.95" or "0,95").
    coolEdit = stratpage::addEditRow(control, "Cooling ratio", "coolEdit", floatToStrG(0.95, 15));
    {
        // The group spans both columns of the page's grid.
        auto* cell = new QVBoxLayout;
        control->addLayout(cell, control->rowCount(), 0, 1, 2);
        const kit::RadioGroup initial = kit::addRadioGroup(
            cell, "Intitial sequence", {{"firstRadio", "First section"}, {"randomRadio", "Random"}},
            0, "initialGroup");
        firstRadio = initial.buttons[0];
        randomRadio = initial.buttons[1];
    }
    goButton = new QPushButton("Compute");
    goButton->setObjectName("goButton");
    goButton->setAutoDefault(false);
    control->addWidget(goButton, control->rowCount(), 1);
    connect(goButton, &QPushButton::clicked, this, [this] { goButtonClick(); });
    tempLabel = kit::addValueRow(control, "Temperature:", "tempLabel", "-");
    penaltyLabel = kit::addValueRow(control, "Penalty:", "penaltyLabel", "-");
    addBusyControl(goButton);

    {
        const GraphPage p = addGraphPage("Optimization history", "PaintBox1", "graphsetButton1",
                                         QString(), QSize(424, 370));
        historyGraph.attach(*this, p);
    }
    rangeGrid = addTablePage("Composite ranges", "rangeGrid");
    {
        const GraphPage p = addGraphPage("Section ranges", "PaintBox2", "graphsetButton2",
                                         QString(), QSize(424, 370));
        rangesGraph.attach(*this, p);
        addLabel(p.optionsLayout, "Section:");
        // Choosing a section redraws only this plot from the stored run; no new annealing is
        // needed.
        sectionCombo =
            addCombo(p.optionsLayout, "sectionCombo", {}, -1, [this] { sectionsplot(); });
    }
    addProgressBar();
}

TconopForm::~TconopForm() = default;

void TconopForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    arrM = arr->numrows;
    arrN = arr->numcolumns;
    // Each taxon needs two columns, so 6 columns give 3 taxa while 5 are refused. The refusal
    // returns before hold.keep() is reached.
    if (arrN < 2 || arrN % 2 != 0)
        return refuse("Pairs of columns required: first and last appearance of each taxon");
    hold.keep();
    // Both size warnings only inform; the window opens regardless, since the slow part waits for
    // the Compute button.
    if (arrM > 20) MessageDlg(QString::number(arrM) + " sections - will be slow!", mtWarning, mbOK);
    if (arrN / 2 > 75)
        MessageDlg(QString::number(arrN / 2) + " taxa - will be slow!", mtWarning, mbOK);
    // Results of an earlier run describe the former array, so the status drops back until the next
    // Compute.
    setStatus(Status::Nothing);
    processing = false;
    {
        // Clearing and refilling the box would otherwise signal index changes and call
        // sectionsplot while the list is half built.
        const QSignalBlocker block(sectionCombo);
        sectionCombo->clear();
        sectionCombo->addItems(arr->rownames);
        sectionCombo->setCurrentIndex(0);
    }
    show();
}

void TconopForm::goButtonClick() {
    if (processing || !arr) return;
    const conop::OptionTexts t = conop::readOptions(coolstepsEdit->text(), trialsEdit->text(),
                                                    tempEdit->text(), coolEdit->text());
    // Replaced values are reported one by one, and the run then goes ahead with the replacements.
    for (const QString& w : t.warnings) MessageDlg(w, mtWarning, mbOK);
    conop::Options o = t.options;
    o.randomStart = randomRadio->isChecked();
    // The new run is kept apart so that an error from simana leaves the previous one in `run`
    // untouched.
    conop::Run fresh;
    {
        // The inner scope ends the busy state before the error is reported or the pages are drawn.
        Busy busy(*this);
        const Progress progress = busy.progress();
        // A section without an observed level is warned of before the annealing starts.
        fresh = conop::simana(
            *arr, o, progress,
            [this](double T, double best) {
                tempLabel->setText(floatToStrG(T, 4) + "       ");
                penaltyLabel->setText(floatToStrG(best, 5) + "   ");
            },
            [](const QString& w) { MessageDlg(w, mtWarning, mbOK); });
    }
    if (!fresh.error.isEmpty()) {
        refuse(fresh.error);
        return;
    }
    run = std::move(fresh);
    // The status has to be set before the three calls below, because each of them tests computed()
    // first.
    setStatus(Status::Computed);
    optimplot();
    fillrangegrid();
    sectionsplot();
}

void TconopForm::optimplot() {
    if (!computed()) return;
    if (historyGraph.start()) {
        historyGraph.grc->xlabeltext = "Cooling step";
        historyGraph.grc->ylabeltext = "T and penalty";
    }
    grcontext* grc = historyGraph.grc.get();
    // Temperature (dashed red) and best penalty (solid blue) share one y axis, hence the joint
    // axis label.
    plotseriesline(grc, run.anneal.Thistory, 1, claRed, TStrokeDash::Dash, false);
    plotseriesline(grc, run.anneal.Phistory, 1, claBlue, TStrokeDash::Solid, false);
    autoscale(grc, false, false);
    historyGraph.show();
}

void TconopForm::fillrangegrid() {
    if (!computed()) return;
    const conop::Tables& t = run.tables;
    QList<QStringList> rows{{"Taxon", "FAD", "LAD"}};
    // The name comes from the FAD column: taxon 3 owns columns 5 and 6, and column 5 has the
    // 0-based index 4. Its LAD is event NSPC + 3.
    for (int taxon = 1; taxon <= t.NSPC; ++taxon)
        rows << QStringList{arr->colnames.value(2 * taxon - 2),
                            QString::number(run.anneal.BSTPRM[taxon]),
                            QString::number(run.anneal.BSTPRM[t.NSPC + taxon])};
    rangeGrid->fillRows(rows);
}

void TconopForm::sectionsplot() {
    if (!computed() || !arr) return;
    // The combo index is 0-based and sections are 1-based; with nothing chosen the index -1 gives
    // s = 0, which the test below turns away.
    const int s = sectionCombo->currentIndex() + 1;
    const conop::Tables& t = run.tables;
    if (s < 1 || s > t.NSCT) return;
    rangesGraph.start();
    grcontext* grc = rangesGraph.grc.get();
    grc->xlabels = true;
    grc->M = t.NSPC;
    // The labels are appended on each redraw, so the list must be emptied first or it would grow
    // with every section chosen.
    grc->xlabelstringlist.clear();
    for (int taxon = 1; taxon <= t.NSPC; ++taxon)
        grc->xlabelstringlist << arr->colnames.value(2 * taxon - 2);
    grc->xlabeltext.clear();
    grc->ylabeltext = "Ranked level";
    // FADs from the top of the best sequence, each with the LAD of its taxon.
    TarrayI byPosition(std::size_t(t.TWOSPC) + 1, 0);
    // Inverts the sequence: BSTPRM[4] = 1 becomes byPosition[1] = 4.
    for (int e = 1; e <= t.TWOSPC; ++e) byPosition[run.anneal.BSTPRM[e]] = e;
    for (int p = t.TWOSPC; p >= 1; --p) {
        const int e = byPosition[p];
        // A LAD is drawn together with its FAD, so its own position is passed over.
        if (e > t.NSPC) continue;
        const double lo = run.placedLevels[e][s], hi = run.placedLevels[t.NSPC + e][s];
        // A range placed on a single level has no length to draw and gets a dot instead. In a
        // skipped section the placed levels are 0, so each taxon shows as a dot at 0.
        if (lo == hi)
            adddot(grc, 1, claBlue, e, lo);
        else
            addline(grc, 1, claBlue, e, lo, e, hi);
    }
    autoscale(grc, false, false);
    // Set after autoscale so that these limits win: taxa sit at 1..NSPC, and 12 taxa get an axis
    // from 0 to 13, one unit free at either end.
    grc->xscalestart = 0;
    grc->xscaleend = t.NSPC + 1;
    rangesGraph.show();
}
