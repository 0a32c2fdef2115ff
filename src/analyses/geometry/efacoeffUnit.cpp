/*
 * Fills a table with the coefficients of the selected outlines and redraws one outline from the
 * table's own cells. execute takes and checks the selection, computeall fills the grid and sets
 * the status, and drawshape reads the chosen row back. Changing the rotation option runs
 * computeall again on the same selection. Because drawshape relies on the grid's column order, a
 * change to tableHeader or tableRow must be matched there.
 */
#include "analyses/geometry/efacoeffUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "analyses/geometry/efacoeffCalc.h"
#include "analyses/geometry/efaoutlineUnit.h"
#include "core/numtext.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"

TefacoeffForm::TefacoeffForm(QWidget* owner)
    : TbaseForm(owner, "Elliptic Fourier shape coefficients") {
    setObjectName("TefacoeffForm");
    coeffGrid = addTablePage("Coefficients", "coeffGrid");
    QHBoxLayout* p = addPageBottomPanel(coeffGrid->parentWidget());
    rotCheck =
        addCheck(p, "rotCheck", "Invariant to rotation+start", false, [this] { rotCheckChange(); });

    const GraphPage g =
        addGraphPage("Shapes", "PaintBox1", "graphsetButton", QString(), QSize(381, 346));
    shapeGraph.attach(*this, g);
    shapesBox = g.paintBox;
    addLabel(g.optionsLayout, "Shape:");
    shapeCombo = addCombo(g.optionsLayout, "shapeCombo", {}, -1, [this] { drawshape(); });
    addLabel(g.optionsLayout, "Modes:");
    modesSpin =
        addSpin(g.optionsLayout, "modesSpin", 1, efaoutline::harmonics, 5, [this] { drawshape(); });
    enableoptions(false);
}

TefacoeffForm::~TefacoeffForm() = default;

void TefacoeffForm::enableoptions(bool on) {
    rotCheck->setEnabled(on);
    shapeCombo->setEnabled(on);
    modesSpin->setEnabled(on);
}

void TefacoeffForm::execute() {
    // Until this run succeeds the options have no selection to work on.
    enableoptions(false);
    // hold is created before takeArray fills arr, and keep is called only after computeall has
    // succeeded, so a refusal on the way returns without it.
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    M = arr->numrows;
    const int N = arr->numcolumns;
    // An odd N rounds down here, but the column check below refuses it before N2 is used.
    N2 = N / 2;
    const QString columnError = efaoutline::checkOutlineColumns(N);
    if (!columnError.isEmpty()) return refuse(columnError);
    // r counts from 1 and the name list from 0, hence r - 1. value gives an empty name instead of
    // failing when the list is too short.
    if (const int r = efaoutline::firstRowWithMissing(arr->arr, M, N))
        return refuse(efaoutline::missingMessage(arr->rownames.value(r - 1)));
    if (!computeall()) return;
    hold.keep();
    {
        // Filling the combo changes its current entry, which would call drawshape in the middle of
        // the update; the single call further down draws instead.
        const QSignalBlocker block(shapeCombo);
        shapeCombo->clear();
        shapeCombo->addItems(arr->rownames.mid(0, M));
        shapeCombo->setCurrentIndex(0);
    }
    enableoptions(true);
    drawshape();
    show();
}

bool TefacoeffForm::computeall() {
    // Clears the result of an earlier run, so that failed() at the end speaks for this run alone.
    setStatus(Status::Nothing);
    QList<QStringList> rows{efaoutline::tableHeader()};
    const bool rotinv = rotCheck->isChecked();
    for (int r = 1; r <= M; ++r) {
        const efaoutline::Outline o =
            efaoutline::computefourier(arr->arr, r, N2, efaoutline::harmonics, rotinv);
        if (!o.error.isEmpty()) {
            refuse(o.error);
            setStatus(Status::Failed);
            break;
        }
        ea0 = o.a0;
        ec0 = o.c0;
        rows << efaoutline::tableRow(arr->rownames.value(r - 1), o);
    }
    // Rows before a failing outline are in the table, as they were computed.
    coeffGrid->fillRows(rows);
    return !failed();
}

void TefacoeffForm::rotCheckChange() {
    if (!arr) return;
    if (!computeall()) {
        // The table is incomplete: nothing more acts on it until a new run succeeds.
        enableoptions(false);
        return;
    }
    // The combo is not refilled, so the same outline is drawn again with the new setting.
    drawshape();
}

void TefacoeffForm::drawshape() {
    if (!arr || failed()) return;
    const int r = shapeCombo->currentIndex() + 1;
    // Grid row 0 is the header, so outline r is in grid row r. The test drops an empty combo,
    // where r is 0, and a row the table does not have.
    if (r < 1 || r >= coeffGrid->RowCount()) return;
    const int n = modesSpin->value();
    // The outline is rebuilt from the 6-digit values the table shows.
    TarrayD a = newVector(efaoutline::harmonics), b = a, c = a, d = a;
    // The full set of harmonics is read whatever the spin box shows; n limits them later, when the
    // outline is rebuilt.
    for (int k = 1; k <= efaoutline::harmonics; ++k) {
        TarrayD* parts[] = {&a, &b, &c, &d};
        for (int j = 0; j < 4; ++j) {
            double v = 0;
            // Columns 0 and 1 hold the name and the size, so harmonic k starts at column 4k - 2: k
            // = 1 reads columns 2 to 5 and k = 30 reads 118 to 121. Cells takes the column first,
            // then the row.
            tryStrToFloat(coeffGrid->Cells(4 * k - 2 + j, r), v);
            (*parts[j])[k] = v;
        }
    }
    if (shapeGraph.start()) {
        shapeGraph.grc->axes = false;
        shapeGraph.grc->filledpoly = true;
    }
    updatescale(shapeGraph.grc.get());
    plotefaoutline(shapeGraph.grc.get(), n, a, b, c, d, ea0, ec0);
    shapeGraph.show();
}
