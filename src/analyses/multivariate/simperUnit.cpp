/*
 * Lets the user pick two groups, or all, and shows each column's share of their dissimilarity.
 * execute() checks the selection, fills the group lists and runs compute() once; after that the
 * choices take effect through the recompute button, because the lists and the check box are given
 * no callback. compute() reads the controls afresh and works on the kept selection.
 */
#include "analyses/multivariate/simperUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/multivariate/simperReport.h"
#include "core/reportkit.h"
#include "platform/resultgrid.h"

TsimperForm::TsimperForm(QWidget* owner) : TbaseForm(owner, "SIMPER") {
    setObjectName("TsimperForm");
    simperGrid = addTablePage("SIMPER", "simperGrid");
    // The table is the window's only page: no tab to choose.
    pageTabs->setTabBarAutoHide(true);
    simperGrid->setFixedColumns(0);
    simperGrid->setDefaultColumnWidth(90);
    QVBoxLayout* side = sidePanel();
    addLabel(side, "Group 1", true);
    groupCombo1 = addCombo(side, "groupCombo1", {});
    addLabel(side, "Group 2", true);
    groupCombo2 = addCombo(side, "groupCombo2", {});
    poolCheck = addCheck(side, "poolCheck", "Or pool all groups");
    addLabel(side, "Distance/similarity measure", true);
    distCombo = addOptionList(side, "distCombo", simper::measureNames, simper::Measure::BrayCurtis);
    recomputeButton = addRecomputeButton(side, "recomputeButton", [this] { compute(); });
    deltaLabel = addValueLabel(side, "Overall average dissimilarity:", "deltaLabel", true);
}

TsimperForm::~TsimperForm() = default;

void TsimperForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    const QString error = simper::check(*arr);
    if (!error.isEmpty()) return refuse(error);
    hold.keep();
    const QStringList names = arr->group1names.mid(0, arr->numgroups1);
    for (QComboBox* c : {groupCombo1, groupCombo2}) {
        c->clear();
        c->addItems(names);
    }
    // check() has made sure of two groups. Different ones are preset because, without pooling,
    // compute() would be refused for equal ones.
    groupCombo1->setCurrentIndex(0);
    groupCombo2->setCurrentIndex(1);
    compute();
    show();
}

void TsimperForm::compute() {
    if (!arr) return;
    // List positions start at 0, group numbers at 1.
    const simper::SimperResult r = simper::simper(
        *arr, comboValue<simper::Measure>(distCombo), groupCombo1->currentIndex() + 1,
        groupCombo2->currentIndex() + 1, poolCheck->isChecked());
    if (!r.error.isEmpty()) {
        // The previous table and average stay on show.
        refuse(r.error);
        return;
    }
    deltaLabel->setText(report::num(r.delta, 4));
    simperGrid->fillRows(simper::tableRows(*arr, r));
}
