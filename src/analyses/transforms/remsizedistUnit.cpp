/*
 * Shows a choice of three methods and overwrites the selected measurements with their size-free
 * values. execute keeps the filled selection in arr and a reading of the grid in reading_; the OK
 * button runs burnaby on them and then closes the window. The arithmetic is left to
 * remsizedist::burnaby, whose error stops the write before a cell changes.
 */
#include "analyses/transforms/remsizedistUnit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analyses/transforms/remsizedistCalc.h"
#include "core/descriptive.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/grid.h"

TremsizedistForm::TremsizedistForm(QWidget* owner)
    : TtoolForm(owner, "Remove size from distances") {
    setObjectName("remsizedistForm");
    auto* v = new QVBoxLayout(this);
    auto* box = new QGroupBox("Method", this);
    auto* bl = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    // Each button joins the exclusive group, so one method stays checked and burnaby can treat
    // isometric as the remaining case.
    auto radio = [&](const char* name, const QString& text, bool checked) {
        auto* r = new QRadioButton(text, box);
        r->setObjectName(name);
        r->setChecked(checked);
        group->addButton(r);
        bl->addWidget(r);
        return r;
    };
    RadioIsoBurnaby = radio("RadioIsoBurnaby", "Isometric Burnaby", true);
    RadioAlloBurnaby = radio("RadioAlloBurnaby", "Allometric Burnaby", false);
    RadioAlloStandard = radio("RadioAlloStandard", "Allometric vs. standard", false);
    v->addWidget(box);
    const ToolButtons b = addButtonBar(
        this, v, "OK", [this] { computeButtonClick(); }, ButtonsAt::Fill);
    computeButton = b.action;
    closeButton = b.close;
}

void TremsizedistForm::execute() {
    arr.reset();
    if (!main().getarray(arr)) return;
    reading_.takeSelection(*main().MainGrid, arr->firstrow, arr->numrows, arr->firstcol);
    // The calculation accepts no missing values, so gaps are filled here.
    fillmissing(*arr);
    show();
    raise();
}

void TremsizedistForm::computeButtonClick() {
    burnaby();
    close();
}

void TremsizedistForm::burnaby() {
    if (!arr) return;
    using remsizedist::Method;
    const Method method = RadioAlloStandard->isChecked()  ? Method::allometricStandard
                          : RadioAlloBurnaby->isChecked() ? Method::allometricBurnaby
                                                          : Method::isometricBurnaby;
    const remsizedist::SizeResult r =
        remsizedist::burnaby(arr->arr, arr->numrows, arr->numcolumns, method);
    if (!r.error.isEmpty()) {
        refuse(r.error);
        return;
    }
    TmainForm& m = main();
    // The reading is checked before the GridChange is made, so a refusal leaves no change begun.
    if (!reading_.checkOrRefuse(*m.MainGrid)) return;
    GridChange change(m);
    // The result has the shape of the selection, so each value returns to its own cell; i counts
    // from 1, hence firstrow + i - 1.
    for (int i = 1; i <= arr->numrows; ++i)
        for (int j = 1; j <= arr->numcolumns; ++j)
            m.MainGrid->setCells(arr->datacolnums[std::size_t(j)], arr->firstrow + i - 1,
                                 gridNumberText(r.values[std::size_t(i)][std::size_t(j)], 7));
    change.commit(true);
}
