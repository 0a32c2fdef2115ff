/*
 * Replaces a selected series in the grid with one at evenly spaced positions, once the user has
 * chosen a number of points or a spacing. execute has to accept a selection first: it fills arr,
 * M, N and xvals, from which the two Apply handlers derive newM and newdt. Both handlers then call
 * compute, which checks the grid, resamples and writes, and they close the window only after it
 * returns true. A refusal shows its message and leaves the cells untouched.
 */
#include "analyses/transforms/reginterpolUnit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "analyses/transforms/reginterpolCalc.h"
#include "core/colors.h"
#include "core/descriptive.h"
#include "core/numtext.h"
#include "kit/controls.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"

namespace {
// More points than any grid can hold are refused with the box of a wrong count.
constexpr int maxPoints = 1'000'000;
}  // namespace

TreginterpolForm::TreginterpolForm(QWidget* owner) : TtoolForm(owner, "Regular interpolation") {
    setObjectName("reginterpolForm");
    auto* v = new QVBoxLayout(this);
    auto* info = new QGridLayout;
    nLabel = kit::addValueRow(info, "N:", "nLabel");
    dtLabel = kit::addValueRow(info, "Mean spacing:", "dtLabel");
    v->addLayout(info);
    const kit::RadioGroup method = kit::addRadioGroup(
        v, "Interpolation method",
        {{"nearestRadio", "Nearest"}, {"linearRadio", "Linear"}, {"quadRadio", "Quadratic"}});
    // The buttons are taken in the order of the list above, so a reordered list needs these three
    // indices changed with it.
    nearestRadio = method.buttons[0];
    linearRadio = method.buttons[1];
    quadRadio = method.buttons[2];
    auto* apply = new QGridLayout;
    apply->addWidget(new QLabel("New N:", this), 0, 0);
    nEdit = new QLineEdit(this);
    nEdit->setObjectName("nEdit");
    apply->addWidget(nEdit, 0, 1);
    nButton = new QPushButton("Apply", this);
    nButton->setObjectName("nButton");
    apply->addWidget(nButton, 0, 2);
    apply->addWidget(new QLabel("New spacing:", this), 1, 0);
    dtEdit = new QLineEdit(this);
    dtEdit->setObjectName("dtEdit");
    apply->addWidget(dtEdit, 1, 1);
    dtButton = new QPushButton("Apply", this);
    dtButton->setObjectName("dtButton");
    apply->addWidget(dtButton, 1, 2);
    v->addLayout(apply);
    closeButton = addButtonBar(this, v, QString(), {}, ButtonsAt::Right).close;
    connect(nButton, &QPushButton::clicked, this, [this] { nButtonClick(); });
    connect(dtButton, &QPushButton::clicked, this, [this] { dtButtonClick(); });
}

// Loads the selection and opens the window. Each refusal below resets arr first, so that a later
// compute finds no record and returns false instead of working on a rejected selection.
void TreginterpolForm::execute() {
    arr.reset();
    if (!main().getarray(arr)) return;
    reading_.takeSelection(*main().MainGrid, arr->firstrow, arr->numrows, arr->firstcol);
    // resample accepts no missing values, so the gaps are filled before anything is derived from
    // the record.
    fillmissing(*arr);
    M = arr->numrows;
    newM = M;
    N = arr->numcolumns;
    if (N < 2) {
        arr.reset();
        refuse("Need at least two selected columns");
        return;
    }
    // One row has no spacing to keep.
    if (M < 2) {
        arr.reset();
        refuse("At least 2 rows required");
        return;
    }
    const reginterpol::SortedPositions s = reginterpol::sortPositions(arr->arr, M);
    // Positions without a spacing would be written back as a column of one unknown position.
    const QString positionsError = reginterpol::positionsError(s.xvals, M);
    if (!positionsError.isEmpty()) {
        arr.reset();
        refuse(positionsError);
        return;
    }
    xvals = s.xvals;
    index = s.index;
    // M positions enclose M - 1 intervals: 0, 3 and 10 give (10 - 0) / 2 = 5. Because xvals is
    // sorted, its ends are the extremes whatever the row order in the grid.
    meandt = (xvals[std::size_t(M)] - xvals[1]) / (M - 1);
    newdt = meandt;
    nLabel->setText(QString::number(M));
    nEdit->setText(QString::number(M));
    dtLabel->setText(floatToStrG(meandt, 4));
    // dtButtonClick parses this text and does not read meandt, so the spacing applied is the
    // rounded one on display.
    dtEdit->setText(floatToStrG(meandt, 4));
    show();
    raise();
}

// Takes the count as given and derives the spacing, so that the series spans the old range: 5
// points from 0 to 10 give 10 / 4 = 2.5. A single point has no interval to divide by and gets
// spacing 0.
void TreginterpolForm::nButtonClick() {
    bool ok = false;
    newM = nEdit->text().trimmed().toInt(&ok);
    if (!ok) newM = -1;
    if (newM > 0 && newM <= maxPoints) {
        newdt = newM > 1 ? (xvals[std::size_t(M)] - xvals[1]) / (newM - 1) : 0;
        if (compute()) close();
        return;
    }
    refuse("Invalid N value");
    newM = M;
}

// Takes the spacing as given and derives the count. The last point may fall short of the largest
// position: 0 to 10 in steps of 3 gives trunc(3.33) + 1 = 4 points, at 0, 3, 6 and 9.
void TreginterpolForm::dtButtonClick() {
    double dt = 0;
    // A spacing must move forward, and give no more points than a grid can hold.
    const bool ok = tryStrToFloat(dtEdit->text(), dt) && dt > 0 &&
                    (xvals[std::size_t(M)] - xvals[1]) / dt < maxPoints;
    if (!ok) {
        refuse("Invalid numerical value");
        return;
    }
    newdt = dt;
    // The check above keeps the quotient below maxPoints, so the conversion to int cannot overflow
    // and the count is at most maxPoints.
    newM = int(std::trunc((xvals[std::size_t(M)] - xvals[1]) / newdt)) + 1;
    if (compute()) close();
}

bool TreginterpolForm::compute() {
    if (!arr) return false;
    TmainForm& m = main();
    if (!reading_.checkOrRefuse(*m.MainGrid)) return false;
    {
        // The series may grow the table downwards: never past what the grid holds.
        int maxrow = 0, maxcol = 0;
        m.boundgrid(maxrow, maxcol);
        // The sum is taken in 64 bits so that it cannot overflow before the limit is tested. With
        // firstrow 3 and 10 points the last row is 12, and the row count tested is 14, the same
        // count that setRowCount may request below.
        const qint64 lastRow = qint64(arr->firstrow) + newM - 1;
        const QString why = TmainForm::gridLimitRefusal(
            std::max<qint64>(m.MainGrid->RowCount(), lastRow + 2), m.MainGrid->ColumnCount(),
            std::max<qint64>(maxrow, lastRow), maxcol);
        if (!why.isEmpty()) {
            refuse(why);
            return false;
        }
    }
    reginterpol::Method method = reginterpol::Method::nearest;
    if (linearRadio->isChecked()) method = reginterpol::Method::linear;
    if (quadRadio->isChecked()) method = reginterpol::Method::quadratic;
    const reginterpol::Resampled series =
        reginterpol::resample(arr->arr, M, N, newM, newdt, method);
    if (!series.error.isEmpty()) {
        refuse(series.error);
        return false;
    }
    const TarrayDD& out = series.values;
    TGrid& g = *m.MainGrid;
    GridChange change(m);
    // The whole old block is blanked first, since a shorter series would otherwise leave old
    // values below its end: 20 rows resampled to 8 must leave 12 empty.
    for (int j = 1; j <= N; ++j)
        for (int i = 1; i <= M; ++i)
            g.setCells(arr->datacolnums[std::size_t(j)], arr->firstrow + i - 1, QString());
    if (g.RowCount() < arr->firstrow + newM) {
        // The old count is also the index of the first added row, as rows count from 0. It has to
        // be read before the grid grows, or the loop would not reach the new rows that need their
        // leading columns filled.
        const int old = g.RowCount();
        g.setRowCount(arr->firstrow + newM + 1);
        for (int r = old; r <= arr->firstrow + newM - 1; ++r) {
            g.setCells(0, r, QString::number(r - 2));
            g.setCells(1, r, "Black");
            g.setColors(1, r, claBlack);
            g.setCells(2, r, "Dot");
            g.setCells(3, r, QString::number(r - 2));
        }
    }
    for (int j = 1; j <= newM; ++j) {
        const int row = arr->firstrow + j - 1;
        g.setCells(arr->datacolnums[1], row, gridNumberText(out[std::size_t(j)][1], 5));
        for (int c = 2; c <= N; ++c)
            g.setCells(arr->datacolnums[std::size_t(c)], row,
                       gridNumberText(out[std::size_t(j)][std::size_t(c)], 15));
    }
    change.commit(true);
    return true;
}
