#include "analyses/multivariate/genestatUnit.h"

#include <QTabWidget>

#include "analyses/multivariate/genestatReport.h"
#include "platform/resultgrid.h"

TgenestatForm::TgenestatForm(QWidget* owner)
    : TbaseForm(owner, "Genetic sequence statistics", QSize(350, 328)) {
    setObjectName("TgenestatForm");
    // The table alone fills the window: no tab takes the height of its thirteen rows.
    pageTabs->setTabBarAutoHide(true);
    statGrid = addTablePage("Statistics", "statGrid");
    statGrid->setFixedRows(0);
    statGrid->setFixedColumns(1);
    statGrid->setSelectionMode(TGridSelectionMode::None);
    statGrid->setDefaultColumnWidth(160);
}

TgenestatForm::~TgenestatForm() = default;

void TgenestatForm::execute() {
    if (processing) return;
    // The selection is needed only here: it goes back when execute returns.
    TmyarrayP arr;
    if (!takeArray(arr)) return;
    const genestat::GenestatResult r = genestat::genestat(arr->arr, arr->numrows, arr->numcolumns);
    statGrid->fillRows(genestat::genestatTable(r));
    show();
}
