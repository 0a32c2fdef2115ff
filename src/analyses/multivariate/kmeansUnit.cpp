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
    kmeansGrid->setSelectionMode(TGridSelectionMode::None);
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
        if (!error.isEmpty()) refuse(error);
        return;
    }
    // A count outside 2..100 computes nothing and says nothing.
    if (nc < 2 || nc > kmeans::maxClusters) return;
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
    // The table reads its texts from the names and the clusters when shown or copied: twenty
    // thousand items make no forty thousand texts, each measured with the font.
    class ClusterTable : public TCellTable {
    public:
        ClusterTable(QStringList names, TarrayI cluster)
            : names_(std::move(names)), cluster_(std::move(cluster)) {}
        QString text(int col, int row) const override {
            if (row == 0) return col == 0 ? QString("Item") : QString("Cluster");
            if (col == 0) return names_.value(row - 1);
            return QString::number(cluster_[std::size_t(row)]);
        }

    private:
        const QStringList names_;
        const TarrayI cluster_;
    };
    kmeansGrid->setCellTable(2, n + 1,
                             std::make_shared<const ClusterTable>(arr->rownames, r.cluster));
    // At least 150 pixels, wider where a text needs it.
    for (int c = 0; c < 2; ++c)
        kmeansGrid->setColumnWidth(c, std::max(150, kmeansGrid->columnWidth(c)));
}
