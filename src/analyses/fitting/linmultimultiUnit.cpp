/*
 * Runs the regression window: it takes the selected columns, asks how many of the leading ones are
 * dependent, fits the model and fills five labels and one grid. The input step stores the counts
 * in members, which the compute step then reads together with the array, so they must be set
 * before it runs. The window is shown only if the fit did not fail.
 */
#include "analyses/fitting/linmultimultiUnit.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

#include "analyses/fitting/linmultimultiReport.h"
#include "core/descriptive.h"
#include "kit/controls.h"
#include "platform/dialogs.h"
#include "platform/resultgrid.h"

TlinmultimultiForm::TlinmultimultiForm(QWidget* owner)
    : TbaseForm(owner, "Multivariate multiple linear regression") {
    setObjectName("TlinmultimultiForm");
    // One grid fills the window: the single page shows no tab.
    pageTabs->setTabBarAutoHide(true);
    pageTabs->setDocumentMode(true);
    resultsGrid = addTablePage("Results", "TMSFMXGrid1");
    resultsGrid->setDefaultColumnWidth(79);
    resultsGrid->setFixedRows(0);
    resultsGrid->setFixedColumns(0);
    QWidget* page = resultsGrid->parentWidget();

    auto* top = new QGroupBox("Overall MANOVA", page);
    auto* grid = new QGridLayout(top);
    // Places one caption and its value in row 0; the factor 2 leaves two grid columns for each
    // pair, so pair 4 starts at column 8.
    auto value = [&](int col, const QString& caption, const QString& name) {
        return kit::addValueRow(grid, caption, name, QString(), kit::ValueText::Selectable, 0,
                                2 * col);
    };
    lambdaLabel = value(0, "Wilks' lambda:", "lambdaLabel");
    FLabel = value(1, "F:", "FLabel");
    df1Label = value(2, "df1:", "df1Label");
    df2Label = value(3, "df2:", "df2Label");
    pregLabel = value(4, "p(regression)", "pregLabel");
    // Index 0 puts the overall test above the results grid already on the page.
    if (auto* layout = qobject_cast<QBoxLayout*>(page->layout())) layout->insertWidget(0, top);
}

TlinmultimultiForm::~TlinmultimultiForm() = default;

void TlinmultimultiForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    QString answer;
    // Cancelling and a blank answer both end quietly; any other text is checked below and refused
    // with a message if unusable.
    if (!InputQuery("Linear regression", "Number of dep. vars:", answer) ||
        answer.trimmed().isEmpty())
        return;
    // The typed count is checked: it must leave at least one independent column.
    QString problem;
    int m = 0;
    if (!linmultimulti::readDependentCount(answer, arr->numcolumns, m, problem))
        return refuse(problem);
    // The independent columns must be fewer than the rows: 5 columns with 2 dependent leave 3, so
    // 3 rows are refused.
    if (arr->numcolumns - m >= arr->numrows)
        return refuse("Need more rows than independent variables");
    // Reached only once the input checks have passed; every earlier return leaves the hold without
    // this call.
    hold.keep();
    depn = m;
    n = arr->numrows;
    p = arr->numcolumns - depn;
    // The fit expects missing values already replaced by column means, so this must precede the
    // computation.
    fillmissing(*arr);
    // Clears the status of an earlier run, since the check after the computation decides whether
    // to show the window.
    setStatus(Status::Nothing);
    compute();
    if (!failed()) show();
}

void TlinmultimultiForm::compute() {
    const linmultimulti::Result r = linmultimulti::fit(arr->arr, n, depn, p);
    // Returns before any label or grid cell is touched, so a failed fit writes no partial results.
    if (!r.error.isEmpty()) {
        setStatus(Status::Failed);
        return refuse(r.error);
    }
    // Only a notice, with no return: the lambda tests read "error", but the tests on dependent
    // variables and the coefficients are still filled in.
    if (r.tooFewCases) refuse("Need two more cases than variables for MANOVA");
    const linmultimulti::OverallTexts t = linmultimulti::overallTexts(r);
    lambdaLabel->setText(t.lambda);
    FLabel->setText(t.F);
    df1Label->setText(t.df1);
    df2Label->setText(t.df2);
    pregLabel->setText(t.p);
    const QList<QStringList> rows = linmultimulti::gridRows(r, arr->colnames);
    resultsGrid->BeginUpdate();
    resultsGrid->fillRows(rows);
    // The three section titles span the table.
    for (int row : {0, p + 2, p + depn + 4}) resultsGrid->MergeCells(0, row, 7, 1);
    resultsGrid->EndUpdate();
}
