/*
 * Connects the controls and the held selection to the calculation and writes the resulting texts
 * into the grid. execute() replaces the selection, then compute() reads the options, summarises
 * copies of the columns and refills the grid. The check box and the button also end in compute(),
 * so they work on the selection already held. The processing flag turns such calls away during a
 * run, and shownWithIntervals records what the grid last received.
 */
#include "analyses/univariate/unisummaryUnit.h"

#include "analyses/univariate/unisummaryReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/resampling.h"
#include "platform/resultgrid.h"

TunisummaryForm::TunisummaryForm(QWidget* owner)
    : TbaseForm(owner, "Univariate statistics", QSize(760, 480)) {
    setObjectName("TunisummaryForm");
    univarGrid = addTablePage("Statistics", "univarGrid");
    univarGrid->setSelectionMode(TGridSelectionMode::None);
    univarGrid->setDefaultColumnWidth(100);
    univarGrid->resetGrid(2, unisummary::nrows + 1);
    // The grid is the window's only result: no tab to choose.
    pageTabs->setTabBarAutoHide(true);

    QVBoxLayout* side = sidePanel(150);
    bootCheck = addCheck(side, "bootCheck", "Bootstrap", false, [this] { bootCheckChange(); });
    addLabel(side, "Bootstrap type:");
    // The items stand in BootType order and options() reads the choice back as a BootType, so the
    // list and the enum must change together.
    bootComb = addCombo(side, "bootComb", unisummary::bootTypeNames(), 0);
    bootnEdit = addCountEdit(side, "Bootstrap N:", "bootnEdit");
    bootnEdit->setMinimumWidth(0);
    bootnEdit->setMaximumWidth(QWIDGETSIZE_MAX);
    recomputeButton = addRecomputeButton(side, "Button1", [this] { recompute(); });
    addProgressBar();
}

TunisummaryForm::~TunisummaryForm() = default;

unisummary::SummaryOptions TunisummaryForm::options() const {
    unisummary::SummaryOptions o;
    o.bootstrap = bootCheck->isChecked();
    o.type = comboValue<unisummary::BootType>(bootComb);
    return o;
}

void TunisummaryForm::execute() {
    if (processing) return;
    // The earlier selection goes first, so that nothing is computed from it after a failure.
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    // Only group columns were selected.
    if (columns->numcolumns == 0 || columns->columnlist.empty())
        return refuse("No data columns selected");
    hold.keep();
    show();
    compute();
}

void TunisummaryForm::compute() {
    if (processing || !columns) return;
    unisummary::SummaryOptions o = options();
    if (o.bootstrap) {
        QString error;
        // The count is read only for a bootstrap, so an unusable text there does not block the
        // plain statistics. A refused count leaves the grid as it was.
        if (!readBootCount(bootnEdit->text(), o.nboot, error)) {
            refuse(error);
            return;
        }
    }

    std::vector<TarrayD> vecs;
    QStringList names;
    for (const TcolumnP& c : columns->columnlist) {
        // The vector is copied, so the calculation does not depend on columns afterwards.
        vecs.push_back(c->vec);
        names << c->name;
    }

    std::vector<unisummary::ColumnSummary> results;
    if (o.bootstrap) {
        // busy ends with this block, before the grid is filled.
        Busy busy(*this);
        // The bar starts again for each column and moves every 1000 replicates.
        const Progress progress = busy.progress();
        results = unisummary::summarize(vecs, names, o, progress);
    } else {
        results = unisummary::summarize(vecs, names, o);
    }

    const std::vector<QStringList> cells = unisummary::summaryCells(results, o.bootstrap);
    univarGrid->BeginUpdate();
    // Two described columns need 3 grid columns, or 7 with intervals.
    univarGrid->resetGrid(int(cells.size()), unisummary::nrows + 1);
    for (int c = 0; c < int(cells.size()); ++c)
        for (int r = 0; r < cells[c].size(); ++r) univarGrid->setCells(c, r, cells[c][r]);
    univarGrid->EndUpdate();
    shownWithIntervals = o.bootstrap;

    // A click on Bootstrap during the run started nothing: the box shows what the grid holds.
    if (bootCheck->isChecked() != shownWithIntervals) {
        // Without the blocker, setChecked would signal a change and bootCheckChange() would start
        // another compute().
        const QSignalBlocker block(bootCheck);
        bootCheck->setChecked(shownWithIntervals);
    }
}

void TunisummaryForm::bootCheckChange() {
    compute();
}

void TunisummaryForm::recompute() {
    compute();
}
