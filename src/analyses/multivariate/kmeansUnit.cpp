#include "analyses/multivariate/kmeansUnit.h"

#include "analyses/multivariate/kmeansCalc.h"
#include "core/descriptive.h"
#include "platform/dialogs.h"
#include "platform/resultgrid.h"

TkmeansForm::TkmeansForm(QWidget* owner) : TbaseForm(owner, "K-means clustering", QSize(341, 400)) {
    setObjectName("TkmeansForm");
    pageTabs->setTabBarAutoHide(true);
    pageTabs->setDocumentMode(true);
    kmeansGrid = addTablePage("Clusters", "kmeansGrid");
    kmeansGrid->setFixedColumns(0);
}

TkmeansForm::~TkmeansForm() = default;

void TkmeansForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    fillmissing(*arr);
    QString answer;
    if (!InputQuery("K-means clustering", "Number of clusters", answer)) return;
    QString error;
    if (!kmeans::readClusterCount(answer, nc, error)) {
        if (!error.isEmpty()) MessageDlg(error, mtError, mbOK);
        return;
    }
    if (nc < 2 || nc > kmeans::maxClusters)
        return refuse(
            QString("The number of clusters must be from 2 to %1").arg(kmeans::maxClusters));
    n = arr->numrows;
    if (nc >= n) return refuse("Need more items than clusters");
    d = arr->numcolumns;
    // Starts must be distinct rows that are not all zero; with fewer the draw would not end.
    if (kmeans::distinctNonzeroRows(arr->arr, n, d) < nc)
        return refuse("Not enough distinct non-zero items for the number of clusters");
    hold.keep();
    compute();
    show();
}

void TkmeansForm::compute() {
    const TarrayI starts = kmeans::randomStarts(arr->arr, n, d, nc);
    if (starts.empty()) return;
    const kmeans::KmeansResult r =
        kmeans::lloyd(arr->arr, n, d, starts, kmeans::maxLloydIterations);
    kmeansGrid->resetGrid(2, n + 1);
    kmeansGrid->setColumnWidth(0, 150);
    kmeansGrid->setColumnWidth(1, 150);
    kmeansGrid->setCells(0, 0, "Item");
    kmeansGrid->setCells(1, 0, "Cluster");
    for (int i = 1; i <= n; ++i) {
        kmeansGrid->setCells(0, i, arr->rownames.value(i - 1));
        kmeansGrid->setCells(1, i, QString::number(r.cluster[std::size_t(i)]));
    }
}
